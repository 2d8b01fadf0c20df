/*
 * Keeps the old cell values of an edit in a grid allocated at the first saved cell, and looks up
 * or undoes the records of a group.
 */
#include "maps/raster/Undo_raster.h"

#include <algorithm>

TRasterUndo::TRasterUndo(void* o) : objetivo(o) {}

int32_t TRasterUndo::Guarda_Valor(int32_t columna, int32_t fila, int32_t valor)
{
    if (!valores) {
        origen_x = origen_y = 0;
        paso_fila = ancho;
        filas = alto;
        const size_t n = size_t(std::max(ancho, 0)) * size_t(std::max(alto, 0));
        valores = std::make_unique<int32_t[]>(n);
        std::fill_n(valores.get(), n, marca_vacia);
    }
    // Slots run row by row: with rows of 10, column 3 of row 2 is slot 23. A filled slot keeps its
    // first value.
    int32_t& slot = valores[size_t(fila) * size_t(paso_fila) + size_t(columna)];
    if (slot == marca_vacia) slot = valor;
    return marca_vacia;
}

TRasterUndo* TRasterUndoGroup::Busca(const void* objetivo) const
{
    for (int i = 0; i < registros.Num(); i++)
        if (registros.Existe(i) && registros.Elem(i).objetivo == objetivo) return &registros.Elem(i);
    return nullptr;
}

bool TRasterUndoGroup::Deshaz()
{
    bool alguno = false;
    for (int i = 0; i < registros.Num(); i++)
        if (registros.Existe(i) && registros.Elem(i).Deshaz()) alguno = true;
    return alguno;
}
