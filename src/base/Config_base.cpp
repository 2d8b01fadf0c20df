#include "base/Config_base.h"

#include <atomic>
#include <memory>
#include <mutex>

namespace {

std::atomic<TConfigBase*> instalada{nullptr};

} // namespace

TConfigBase& Config_Base()
{
    if (TConfigBase* c = instalada) return *c;
    // Kept for the whole run: callers may hold references into it.
    static std::unique_ptr<TConfigBase> propia;
    static std::once_flag once;
    std::call_once(once, [] { propia = std::make_unique<TConfigBase>(Nombre_En_Carpeta_Config("gps.ini")); });
    TConfigBase* c = instalada;
    return c ? *c : *propia;
}

void Instala_Config_Base(TConfigBase* config)
{
    instalada = config;
}
