#pragma once
// Month and weekday names in the language of the system's time locale (LC_TIME,
// LC_ALL, LANG).

#include <string>

namespace platform {

// The full name of month 1 to 12; empty for another number.
std::string Nombre_Mes_Sistema(int mes);
// The short name of weekday 1 (Monday) to 7 (Sunday); empty for another number.
std::string Nombre_Dia_Sistema(int dia);

} // namespace platform
