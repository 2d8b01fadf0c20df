#pragma once
// The system clock and time-zone rules: calendar fields of an instant in universal
// or local time, the zone offset in force at a given date, and setting the clock.

#include <cstdint>
#include <string>

namespace platform {

// Calendar fields of one instant; day of week 0 = Sunday .. 6 = Saturday.
struct Campos_Reloj {
    int anyo = 0;
    int mes = 0;
    int dia_semana = 0;
    int dia = 0;
    int hora = 0;
    int minuto = 0;
    int segundo = 0;
    int milisegundo = 0;
};

// Seconds since 1970-01-01 00:00:00 of universal-time fields; fields out of their
// range carry over (day 32 is the first of the next month). Milliseconds ignored.
int64_t Segundos_De_Campos_UTC(const Campos_Reloj& c);
// Universal-time fields of seconds since 1970; false when the year is out of range.
bool Campos_UTC_De_Segundos(int64_t segundos, Campos_Reloj& c);

// The clock now, in universal and in local time.
Campos_Reloj Reloj_UTC();
Campos_Reloj Reloj_Local();
// Sets the system clock to universal-time fields; false (with the reason) when the
// fields are not a valid date or the process may not set the clock.
bool Pon_Reloj_UTC(const Campos_Reloj& c, std::string& error);

// Universal minus local time in seconds now, after reading the zone setting (TZ)
// again.
int32_t Desfase_Zona_Actual();
// Universal minus local time in seconds, daylight saving included, in force at the
// instant given as seconds since 1970.
int32_t Desfase_Zona_En_Instante(int64_t segundos);
// The same for a local date and time, whose daylight saving is decided by the zone
// rules of that date (mktime with an unknown daylight flag).
int32_t Desfase_Zona_En_Hora_Local(const Campos_Reloj& c);

} // namespace platform
