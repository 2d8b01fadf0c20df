/*
 * Prints the time's fields as they stand, without converting zones; a fraction of a second is cut,
 * not rounded.
 */
#include "Texto_hora.h"

#include "base/Temps.h"

#include <cstdio>

namespace runner {

std::string Hora_ISO(const TTemps& t)
{
    if (t.Es_Nulo()) return "none";
    char texto[64];
    std::snprintf(texto, sizeof texto, "%04d-%02d-%02dT%02d:%02d:%02dZ", t.Anyo, t.Mes, t.Dia, t.Hora, t.Minuto,
                  int(t.Segundos));
    return texto;
}

} // namespace runner
