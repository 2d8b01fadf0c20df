#pragma once
// The machine's power status, read from /sys/class/power_supply: whether it runs on
// mains and the charge of its batteries.

#include <string>

namespace platform {

struct Estado_Energia {
    bool conocido = false;    // some battery reports its charge
    bool en_red = false;      // a mains supply is online
    int porcentaje = -1;      // mean charge of the batteries, 0..100
};

// Reads the status now from the folder (the system's by default).
Estado_Energia Lee_Estado_Energia(const std::string& carpeta = "/sys/class/power_supply");

} // namespace platform
