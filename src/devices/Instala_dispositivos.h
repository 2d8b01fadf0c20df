#pragma once
// Fills the protocol registry and installs it with the device facade where the
// settings and the document reach them.

void Instala_Dispositivos();

class TElementoGPS;
// Makes the almanac element that a download fills and a send takes from a file (the
// library of the device protocols installs it); without one the download runs
// without element and there is nothing to send.
using TFabricaAlmanaque = TElementoGPS* (*)();
void Instala_Fabrica_Almanaque(TFabricaAlmanaque fabrica);
