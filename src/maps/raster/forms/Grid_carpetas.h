#pragma once
// TGridCarpetas: a list of folders edited in a two-column grid (row number and
// folder), as the map folder page and the TOP50 folder dialog show it: cells typed
// into, and the add, modify and remove buttons with the folder dialog.

#include "base/Dstring.h"
#include "base/Vectores_dg.h"

#include <vector>

class QTableWidget;
class QWidget;

class TGridCarpetas {
public:
    // Sets the grid up: two columns of widths 32 and 300, rows of 18 pixels, no
    // header; typing into a cell marks the grid edited.
    explicit TGridCarpetas(QTableWidget* grid);

    // Shows the list: as many rows as folders, at least one.
    void Rellena();
    // Takes typed cells back into the list when the grid was edited; a folder typed
    // into the empty first row of an empty list is kept. True when it was edited.
    bool Toma();
    // The buttons, each with the folder dialog titled so; true when the list changed.
    // Modifying needs the current row to hold a folder; the last folder stays.
    bool Anyade(QWidget* owner, const char* titulo);
    bool Modifica(QWidget* owner, const char* titulo);
    bool Quita();

    // Split at ";" (empty parts dropped) and joined by it.
    void Lee(const char* texto);
    DString Texto() const;

    std::vector<DString> carpetas;
    bool editado = false;

private:
    QTableWidget* grid_;
};
