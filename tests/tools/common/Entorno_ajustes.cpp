/*
 * Settles where the settings live, creates the configuration, applies each --set in order and then
 * loads the program data.
 */
#include "Entorno_ajustes.h"

#include "Vista_mapa.h"
#include "app/settings/Config.h"

#include <cstdlib>
#include <memory>

namespace runner {

bool Prepara_Ajustes(Args& args, std::string& error)
{
    // Static, so the folder lasts until the process exits. Its constructor sets ZARVOGPS_HOME,
    // which has to happen before Crea_Config_Global.
    static std::unique_ptr<TCarpetaPropia> propia;
    const char* home = std::getenv("ZARVOGPS_HOME");
    if (!home || !*home) {
        propia = std::make_unique<TCarpetaPropia>();
        if (!propia->Valida()) {
            error = "cannot make a settings folder";
            return false;
        }
    }
    Crea_Config_Global();
    Args resto;
    for (size_t i = 0; i < args.size(); i++) {
        if (args[i] != "--set") {
            resto.push_back(args[i]);
            continue;
        }
        if (i + 1 >= args.size()) {
            error = "--set needs SECTION/KEY=VALUE";
            return false;
        }
        if (!Asigna_Ajuste(args[++i], error)) return false;
    }
    // Reached only when each --set was good: on an error the caller's arguments stay whole.
    args = resto;
    return Prepara_Datos_Programa(error);
}

} // namespace runner
