#pragma once
// Month names in the language of the system's time locale (LC_TIME, LC_ALL, LANG).

#include <string>

namespace platform {

// The full name of month 1 to 12; empty for another number.
std::string Nombre_Mes_Sistema(int mes);

} // namespace platform
