#pragma once
// Installs the transfer wait dialog as the executor of device operations.

void Instala_Devices_Forms();
