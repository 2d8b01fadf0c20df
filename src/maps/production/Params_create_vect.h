#pragma once
// TParamsCreateVect: the levels of a fast vector map to write (scale range, cell
// grid and coordinate bits of each), level 0 the most detailed, with the
// compression flag. TParamsCreateVectCapa: one level.

#include "base/Vectores_dg.h"

#include <cstdint>

class TCapasPolilineas;
class TRectCoord;

struct TParamsCreateVectCapa {
    double escala_min = 0;
    // Written into the level header; the reader picks levels by it.
    double escala_max = 0;
    int32_t celdas_x = 1;
    int32_t celdas_y = 1;
    int32_t bits = 12;
};

class TParamsCreateVect {
public:
    // Cells across and down below 1 become 1.
    void Anyade_Nivel(double escala_min, double escala_max, int celdas_x, int celdas_y, int bits);
    // About 1500 points a cell at level 0, each coarser level a third of the cells
    // each way; one level per class when the class tree has two or more entries.
    // `escala_minima` is the smallest layer maximum scale, negative for none.
    void Niveles_Defecto(const TRectCoord& extension, int64_t puntos, double escala_minima,
                         const TCapasPolilineas* clases);
    int Num() const { return niveles.Num(); }
    TParamsCreateVectCapa& Nivel(int i) const { return niveles.Elem(i); }
    void Quita_Nivel(int i) { niveles.Borra(i); }

    VectorP<TParamsCreateVectCapa> niveles{10, 10, true};
    int32_t comprimir = 1;
};
