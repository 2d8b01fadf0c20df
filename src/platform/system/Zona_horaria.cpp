/*
 * Converts between clock fields, seconds since 1970 and zone offsets, and reads and sets the
 * system clock. UTC fields become seconds by arithmetic on a day count; the way back and the local
 * time go through the C library's tm, whose years count from 1900 and months from 0. Pon_Reloj_UTC
 * uses both directions to check its fields before it touches the clock.
 */
#include "platform/system/Zona_horaria.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <ctime>

namespace platform {
namespace {

// a - b held within the int range.
int Resta(int a, int b)
{
    // The subtraction is done in long long, since INT_MIN - 1 would overflow an int.
    return static_cast<int>(std::clamp<long long>(static_cast<long long>(a) - b, INT_MIN, INT_MAX));
}

std::tm A_Tm(const Campos_Reloj& c)
{
    std::tm t{};
    t.tm_year = Resta(c.anyo, 1900);
    t.tm_mon = Resta(c.mes, 1);
    t.tm_mday = c.dia;
    t.tm_hour = c.hora;
    t.tm_min = c.minuto;
    t.tm_sec = c.segundo;
    // A negative value lets mktime work out whether daylight saving time applies.
    t.tm_isdst = -1;
    return t;
}

Campos_Reloj De_Tm(const std::tm& t, int milisegundo)
{
    Campos_Reloj c;
    c.anyo = t.tm_year + 1900;
    c.mes = t.tm_mon + 1;
    c.dia_semana = t.tm_wday;
    c.dia = t.tm_mday;
    c.hora = t.tm_hour;
    c.minuto = t.tm_min;
    c.segundo = t.tm_sec;
    c.milisegundo = milisegundo;
    return c;
}

Campos_Reloj Reloj(bool local)
{
    timespec ahora{};
    clock_gettime(CLOCK_REALTIME, &ahora);
    std::tm t{};
    if (local)
        localtime_r(&ahora.tv_sec, &t);
    else
        gmtime_r(&ahora.tv_sec, &t);
    return De_Tm(t, static_cast<int>(ahora.tv_nsec / 1000000));
}

} // namespace

// Days from 1 January 1970 to a date of the proleptic Gregorian calendar (month 1 to
// 12), by eras of 400 years.
int64_t Dias_Desde_1970(int64_t anyo, int64_t mes, int64_t dia)
{
    // January and February count as the end of the year before, which puts the leap day last in
    // its year.
    anyo -= mes <= 2;
    // Rounds down for negative years too: year -1 belongs to era -1, as year 399 of it.
    const int64_t era = (anyo >= 0 ? anyo : anyo - 399) / 400;
    const int64_t anyo_era = anyo - era * 400;
    // Days since 1 March, with March as month 0: 1 January is month 10, (153 * 10 + 2) / 5 = 306.
    const int64_t dia_anyo = (153 * (mes + (mes > 2 ? -3 : 9)) + 2) / 5 + dia - 1;
    const int64_t dia_era = anyo_era * 365 + anyo_era / 4 - anyo_era / 100 + dia_anyo;
    // For 1 January 1970, era 4 and day 135080 of it give 584388 + 135080 - 719468 = 0.
    return era * 146097 + dia_era - 719468;
}

// Computed here rather than by timegm, which takes the zone lock and costs most of a
// track recalculation. As timegm, fields outside their range carry into the larger.
int64_t Segundos_De_Campos_UTC(const Campos_Reloj& c)
{
    int64_t mes = int64_t(c.mes) - 1;
    // Division rounding down: month 0 (mes -1) becomes December of the year before, month 13
    // January of the next.
    const int64_t anyo = int64_t(c.anyo) + (mes >= 0 ? mes / 12 : -((11 - mes) / 12));
    mes = (mes % 12 + 12) % 12;
    const int64_t dias = Dias_Desde_1970(anyo, mes + 1, 1) + int64_t(c.dia) - 1;
    return dias * 86400 + int64_t(c.hora) * 3600 + int64_t(c.minuto) * 60 + c.segundo;
}

bool Campos_UTC_De_Segundos(int64_t segundos, Campos_Reloj& c)
{
    const time_t s = static_cast<time_t>(segundos);
    std::tm t{};
    if (!gmtime_r(&s, &t)) return false;
    c = De_Tm(t, 0);
    return true;
}

Campos_Reloj Reloj_UTC()
{
    return Reloj(false);
}

Campos_Reloj Reloj_Local()
{
    return Reloj(true);
}

bool Pon_Reloj_UTC(const Campos_Reloj& c, std::string& error)
{
    const int64_t s = Segundos_De_Campos_UTC(c);
    Campos_Reloj vuelta;
    // Fields out of range carry over, so they come back different: 31 February returns as a day in
    // March and is refused. The weekday is not compared.
    if (c.milisegundo < 0 || c.milisegundo > 999 || !Campos_UTC_De_Segundos(s, vuelta) ||
        vuelta.anyo != c.anyo || vuelta.mes != c.mes || vuelta.dia != c.dia || vuelta.hora != c.hora ||
        vuelta.minuto != c.minuto || vuelta.segundo != c.segundo) {
        error = "invalid date or time";
        return false;
    }
    timespec t{};
    t.tv_sec = static_cast<time_t>(s);
    t.tv_nsec = static_cast<long>(c.milisegundo) * 1000000;
    if (clock_settime(CLOCK_REALTIME, &t) != 0) {
        error = std::strerror(errno);
        return false;
    }
    return true;
}

int32_t Desfase_Zona_Actual()
{
    // localtime_r need not reread the zone settings, so they are refreshed first.
    tzset();
    return Desfase_Zona_En_Instante(static_cast<int64_t>(std::time(nullptr)));
}

int32_t Desfase_Zona_En_Instante(int64_t segundos)
{
    const time_t s = static_cast<time_t>(segundos);
    std::tm t{};
    if (!localtime_r(&s, &t)) return 0;
    // tm_gmtoff counts seconds east of UTC and the result has the opposite sign: one hour east
    // gives -3600. A failed conversion gives 0, the same as UTC.
    return static_cast<int32_t>(-t.tm_gmtoff);
}

int32_t Desfase_Zona_En_Hora_Local(const Campos_Reloj& c)
{
    std::tm t = A_Tm(c);
    errno = 0;
    // -1 is also the valid time one second before 1970, so errno tells a failure apart.
    if (mktime(&t) == static_cast<time_t>(-1) && errno != 0) return 0;
    return static_cast<int32_t>(-t.tm_gmtoff);
}

} // namespace platform
