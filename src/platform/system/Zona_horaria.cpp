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

int64_t Segundos_De_Campos_UTC(const Campos_Reloj& c)
{
    std::tm t = A_Tm(c);
    t.tm_isdst = 0;
    return static_cast<int64_t>(timegm(&t));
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
    tzset();
    return Desfase_Zona_En_Instante(static_cast<int64_t>(std::time(nullptr)));
}

int32_t Desfase_Zona_En_Instante(int64_t segundos)
{
    const time_t s = static_cast<time_t>(segundos);
    std::tm t{};
    if (!localtime_r(&s, &t)) return 0;
    return static_cast<int32_t>(-t.tm_gmtoff);
}

int32_t Desfase_Zona_En_Hora_Local(const Campos_Reloj& c)
{
    std::tm t = A_Tm(c);
    errno = 0;
    if (mktime(&t) == static_cast<time_t>(-1) && errno != 0) return 0;
    return static_cast<int32_t>(-t.tm_gmtoff);
}

} // namespace platform
