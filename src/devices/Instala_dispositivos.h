#pragma once
// Fills the protocol registry and installs it with the device facade where the
// settings and the document reach them.

void Instala_Dispositivos();
