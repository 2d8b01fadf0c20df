#pragma once
// The memory budget for maps: set up by the main viewer from the physical memory,
// or replaced by the setting Maximum_MegaRAM_for_Maps; chart-loading threads ask it
// before they allocate large blocks.

#include <cstdint>

// The number of bytes that the viewer's open maps occupy now.
using TFuncionMemoriaMapas = int64_t (*)(void* visor);

// Stores the usage function and its viewer and computes the budget from the
// machine's physical memory now.
void Inicia_Memoria_Mapas(TFuncionMemoriaMapas funcion, void* visor);
// The same from given figures of available and total physical memory in bytes.
void Inicia_Memoria_Mapas(TFuncionMemoriaMapas funcion, void* visor, uint64_t disponible, uint64_t total);
// The budget of those figures: half their sum less 100 MiB when the sum reaches
// 400 MiB, otherwise a quarter of it.
int64_t Presupuesto_Memoria_Mapas(uint64_t disponible, uint64_t total);
// The budget in bytes computed by the last Inicia_Memoria_Mapas (0: no limit).
int64_t Presupuesto_Memoria_Mapas();

// True when the maps' current usage plus bytes stays below the limit.
bool Cabe_En_Memoria(int64_t bytes);
// True when a single block of bytes stays below the limit, whatever the usage.
bool Memoria_Disponible(int64_t bytes);
