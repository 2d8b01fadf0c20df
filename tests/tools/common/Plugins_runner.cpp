/*
 * Loads the plug-ins of the folder given and then installs their file reader for tracks and
 * waypoints.
 */
#include "Plugins_runner.h"

#include "data/Lector_plugins.h"
#include "maps/raster/Lista_plugins.h"

#include <cstdio>

namespace runner {

bool Saca_PlugIns(Args& args, std::string& error)
{
    std::string carpeta;
    if (!Saca_Opcion(args, "--plugins", carpeta, error)) return false;
    if (carpeta.empty()) return true;
    DString errores;
    ListaMapasPlugIn().Carga_PlugIns(errores, DString(carpeta.c_str()));
    // A plug-in that fails to load does not stop the run.
    if (!errores.Es_Vacia()) std::fprintf(stderr, "%s", errores.c_str());
    Instala_Lector_PlugIns(&Lector_Ficheros_PlugIn());
    return true;
}

} // namespace runner
