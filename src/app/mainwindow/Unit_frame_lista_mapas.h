#pragma once
// The list of open charts: an element list with rows of 32 pixels for the map
// thumbnails, units in the header and, when asked, the up and down buttons.

#include "app/mainwindow/Listbox_iconos.h"

#include <QWidget>

class TCampos;
class TFrame_Lista_Elementos;
class TInterfazCjtoCharts;

class TFrame_Lista_Mapas : public QWidget {
public:
    static constexpr int Alto_Fila = 32;
    static constexpr int Alto_Cabecera = 18;

    explicit TFrame_Lista_Mapas(QWidget* parent = nullptr);

    // The charts of the set in load order, with the fields as columns; the chart at
    // the index becomes current.
    void Rellena(TInterfazCjtoCharts& charts, const TCampos& campos, bool botones, int indice);
    int Fila_Actual() const;
    void Pon_Fila(int indice);

    TFrame_Lista_Elementos* Frame_Lista_ElemMapas;
    TListaImagenes ImageListMapas{32};
};
