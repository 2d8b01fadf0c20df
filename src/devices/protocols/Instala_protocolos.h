#pragma once
// Puts the protocols of this library into the device registry (under the names and
// places the registry keeps for them) and among the candidates of Auto-Detect.
// Runs before the registry fills.

void Instala_Protocolos_Dispositivos();
