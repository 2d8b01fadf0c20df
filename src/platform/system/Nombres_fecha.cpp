#include "platform/system/Nombres_fecha.h"

#include <langinfo.h>
#include <locale.h>

namespace platform {
namespace {

// The environment's locale once; the C locale when it names none installed.
locale_t Local()
{
    static const locale_t local = [] {
        locale_t l = newlocale(LC_TIME_MASK, "", locale_t(0));
        return l ? l : newlocale(LC_TIME_MASK, "C", locale_t(0));
    }();
    return local;
}

std::string Texto(nl_item item)
{
    const char* texto = nl_langinfo_l(item, Local());
    return texto ? texto : "";
}

} // namespace

std::string Nombre_Mes_Sistema(int mes)
{
    if (mes < 1 || mes > 12) return {};
    return Texto(nl_item(MON_1 + mes - 1));
}

std::string Nombre_Dia_Sistema(int dia)
{
    if (dia < 1 || dia > 7) return {};
    // The system counts from Sunday.
    return Texto(nl_item(ABDAY_1 + dia % 7));
}

} // namespace platform
