#include "Entorno_wpt.h"

#include "base/Dstring.h"
#include "base/Idioma_zarvogps.h"
#include "base/Nom_fitx.h"
#include "data/Catalogo_campos.h"

#include <charconv>

namespace wpt_runner {

void Prepara()
{
    // Without the language file the names read as placeholders, which no
    // subcommand needs to refuse.
    static const bool cargado = [] {
        DString error;
        IdiomaDefGPS().Inicializa(0, error, 0);
        Instala_Catalogo_Campos();
        return true;
    }();
    (void)cargado;
}

bool Entero(const std::string& texto, int& valor)
{
    const char* fin = texto.data() + texto.size();
    auto r = std::from_chars(texto.data(), fin, valor);
    return r.ec == std::errc() && r.ptr == fin;
}

} // namespace wpt_runner
