#pragma once
// How the cells of a fast vector map are filled: TEstadisticasCelda the counts of
// one cell, TEstadisticasNivel their maxima and totals over a level, and the
// "stat2" report that reads every cell of an open map back.

#include "base/Dstring.h"

#include <cstdint>

class TDibVect;
class TMapaVectorialFast;
class TMonitorProc;

struct TEstadisticasCelda {
    int32_t memoria = 0, registros = 0, puntos = 0, caracteres = 0, labels = 0, caracteres_labels = 0;

    // Memory estimate = points × 3 + records × 7 + characters + labels × 16 + label
    // characters.
    static TEstadisticasCelda De(const TDibVect& celda);
};

class TEstadisticasNivel {
public:
    void Acumula(const TEstadisticasCelda& celda);
    // Empty cells, totals, maxima and averages over the non-empty cells of n.
    void Texto(int n, DString& texto) const;

    TEstadisticasCelda maximos, totales;
    int32_t no_vacias = 0;
};

// The "stat2" report beside the map file: per level its grid, scale and counts
// read back from every cell; each layer's feature count and first cell are kept in
// the layer tree. Nothing is written when the file cannot be created.
void Escribe_Estadisticas_MPVF(TMapaVectorialFast& mapa, TMonitorProc* monitor);
// One level's section of the report; nothing more is appended once the monitor cancels.
void Estadisticas_Leidas(TMapaVectorialFast& mapa, int nivel, DString& texto, TMonitorProc* monitor);
