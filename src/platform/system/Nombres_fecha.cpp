#include "platform/system/Nombres_fecha.h"

#include <langinfo.h>
#include <locale.h>

namespace platform {

std::string Nombre_Mes_Sistema(int mes)
{
    if (mes < 1 || mes > 12) return {};
    // The environment's locale once; the C locale when it names none installed.
    static const locale_t local = [] {
        locale_t l = newlocale(LC_TIME_MASK, "", locale_t(0));
        return l ? l : newlocale(LC_TIME_MASK, "C", locale_t(0));
    }();
    const char* nombre = nl_langinfo_l(nl_item(MON_1 + mes - 1), local);
    return nombre ? nombre : "";
}

} // namespace platform
