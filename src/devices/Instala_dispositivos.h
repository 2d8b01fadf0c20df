#pragma once
// Fills the protocol registry and installs it with the device facade where the
// settings and the document reach them.

void Instala_Dispositivos();

class TElementoGPS;
// Makes the element that receives a downloaded almanac (the library of the device
// protocols installs it); without one the download runs without element.
using TFabricaAlmanaque = TElementoGPS* (*)();
void Instala_Fabrica_Almanaque(TFabricaAlmanaque fabrica);
