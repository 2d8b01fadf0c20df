#pragma once
// Undo records of grid edits: a record keeps the value every changed cell had
// before the first change of the edit; a group bundles the records of one edit,
// one for every edited grid.

#include "base/Vectores_dg.h"
#include "data/Undo_virtual.h"

#include <cstdint>
#include <memory>

class TRasterUndo : public TUndoVirtual {
public:
    // Not owned: the grid whose cells are recorded.
    void* objetivo;
    int32_t origen_x = 0;
    int32_t origen_y = 0;
    // The grid's size, set by the subclass before the first recorded cell.
    int32_t ancho = 0;
    int32_t alto = 0;
    int32_t paso_fila = 0;
    int32_t filas = 0;
    // One slot per cell from the first recorded one on.
    std::unique_ptr<int32_t[]> valores;
    // The value of a slot that holds no old value.
    int32_t marca_vacia = 0;

    explicit TRasterUndo(void* objetivo);
    // Keeps the old value of the cell unless it was recorded before; returns the
    // empty marker.
    int32_t Guarda_Valor(int32_t columna, int32_t fila, int32_t valor);
};

class TRasterUndoGroup : public TUndoVirtual {
public:
    VectorP<TRasterUndo> registros{10, 10, true};

    // The group's record of that grid, or null.
    TRasterUndo* Busca(const void* objetivo) const;
    bool Hay_Registros() const { return registros.Num() > 0; }
    bool Refiere_A(const void* objeto) const override { return Busca(objeto) != nullptr; }
    // Undoes every record in order; true when one of them restored something.
    bool Deshaz() override;
};
