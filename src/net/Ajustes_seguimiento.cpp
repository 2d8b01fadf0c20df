#include "net/Ajustes_seguimiento.h"

#include "app/settings/Config.h"

#include <mutex>
#include <vector>

TAjustesSeguimiento& Ajustes_Seguimiento()
{
    static std::mutex bloqueo;
    // The items unregister from their settings object when destroyed: they are kept
    // for the whole run, as the settings objects they belong to may be.
    static auto* hechos = new std::vector<std::pair<TConfiguracion*, TAjustesSeguimiento*>>;
    std::lock_guard<std::mutex> l(bloqueo);
    for (const auto& [config, ajustes] : *hechos)
        if (config == ConfigGPS) return *ajustes;
    hechos->emplace_back(ConfigGPS, new TAjustesSeguimiento(ConfigGPS));
    return *hechos->back().second;
}
