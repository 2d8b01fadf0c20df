/*
 * Decides whether a planned allocation fits the memory limit for maps. Inicia_Memoria_Mapas stores
 * a usage callback, its argument and a computed budget; the two tests then compare against the
 * setting or that budget, strictly below it, with 0 meaning no limit.
 */
#include "base/Memoria_mapas.h"

#include "base/Config_base.h"
#include "platform/system/Memoria_fisica.h"

#include <atomic>

namespace {

constexpr int64_t MiB = 1024 * 1024;

std::atomic<TFuncionMemoriaMapas> funcion_uso{nullptr};
std::atomic<void*> visor_mapas{nullptr};
std::atomic<int64_t> presupuesto{0};

// The limit in bytes: the setting when it is 1 MiB or more, else the budget.
int64_t Limite()
{
    const int64_t megas = Config_Base().Maximum_MegaRAM_for_Maps.Valor();
    return megas >= 1 ? megas * MiB : presupuesto.load();
}

} // namespace

int64_t Presupuesto_Memoria_Mapas(uint64_t disponible, uint64_t total)
{
    // In 64 bits: the sum of machines with more than 4 GiB must not wrap.
    const uint64_t s = disponible + total;
    // The two formulas meet at 400 MiB, where both give 100 MiB; 1000 MiB gives 400 and 200 MiB
    // gives 50.
    return s >= 400 * MiB ? static_cast<int64_t>(s / 2) - 100 * MiB : static_cast<int64_t>(s / 4);
}

int64_t Presupuesto_Memoria_Mapas()
{
    return presupuesto.load();
}

void Inicia_Memoria_Mapas(TFuncionMemoriaMapas funcion, void* visor, uint64_t disponible, uint64_t total)
{
    funcion_uso = funcion;
    visor_mapas = visor;
    presupuesto = Presupuesto_Memoria_Mapas(disponible, total);
}

void Inicia_Memoria_Mapas(TFuncionMemoriaMapas funcion, void* visor)
{
    platform::Estado_Memoria e;
    // When the figures cannot be read, zeros give a budget of 0, so only the setting can limit.
    if (!platform::Lee_Estado_Memoria(e)) e = {};
    Inicia_Memoria_Mapas(funcion, visor, e.disponible, e.total);
}

bool Cabe_En_Memoria(int64_t bytes)
{
    const TFuncionMemoriaMapas f = funcion_uso.load();
    const int64_t uso = f ? f(visor_mapas.load()) : 0;
    const int64_t limite = Limite();
    return limite == 0 || uso + bytes < limite;
}

bool Memoria_Disponible(int64_t bytes)
{
    const int64_t limite = Limite();
    return limite == 0 || bytes < limite;
}
