#pragma once
// TFrame_Tabla_Rutas: the leg table of a route: one row per point with its number,
// name, leg distance, distance from the start, leg bearing and glide ratio, one
// empty row after the last point, the totals line below, and the buttons that move
// the selected point up and down.
#include "data/Campos.h"

#include <QFrame>

class QLabel;
class QPushButton;
class QTableWidget;
class TRuta;

class TFrame_Tabla_Rutas : public QFrame {
public:
    explicit TFrame_Tabla_Rutas(QWidget* padre = nullptr);

    // Binds the table to the route and fills it (the layout flag and the width have
    // no effect).
    void Configura(TRuta* ruta, bool vertical, int ancho);
    void Rellena();
    // The selected point, -1 when the current row shows none.
    int Punto_Seleccionado() const;
    // Makes row i + 1 current when 0 <= i <= number of points.
    void Selecciona_Punto(int i);
    // Swap the selected point with the one before or after it.
    void BotSubirClick();
    void BotBajarClick();

    QTableWidget* StringGridRuta() const { return grid_; }
    QLabel* LabelDistTotal() const { return totales_; }
    QPushButton* BotSubir() const { return subir_; }
    QPushButton* BotBajar() const { return bajar_; }

    TRuta* Ruta = nullptr;
    // Set while the table is filled or activated: selection events are not the user's.
    bool Rellenando = true;
    TCampos Campos_Ruta;

private:
    int Num_Puntos() const;
    void Intercambia(int a, int b);

    QTableWidget* grid_;
    QLabel* totales_;
    QPushButton* subir_;
    QPushButton* bajar_;
};

// The totals line of a route: the short name and value with unit of each field that
// has a value, separated by blanks.
DString Texto_Totales(TRuta& ruta, const TCampos& campos);
