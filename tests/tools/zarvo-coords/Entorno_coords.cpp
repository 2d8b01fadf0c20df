#include "Entorno_coords.h"

#include "base/Dstring.h"
#include "base/Idioma_zarvogps.h"
#include "base/Nom_fitx.h"
#include "coords/Datums.h"
#include "coords/Lista_proyecciones.h"

namespace coords_runner {

bool Prepara(std::string& error)
{
    DString e;
    if (Lista_Datums().Num_Datums() == 0 && !Lista_Datums().Lee(e)) {
        error = e.Std();
        return false;
    }
    // Projection and unit names come from the language file beside the program;
    // without it they read as placeholders, which no subcommand needs to refuse.
    static TIdiomaDefGPS idioma((Retorna_Directorio_Exe() + "/Idioma.DEF").c_str());
    [[maybe_unused]] static const bool cargado = idioma.Inicializa(0, e, 0);
    if (ListaProyecciones.Num() == 0) ListaProyecciones.Rellena();
    return true;
}

} // namespace coords_runner
