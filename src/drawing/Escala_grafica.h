#pragma once
// TEscalaGrafica: the vertical value axis of the bar charts, with ticks at 1-2-5
// steps in the user's unit of a data field. The chart fills the first five fields;
// Prepara computes the rest.

#include "drawing/Rect4_ig.h"

#include <cstdint>

class IDC;

// The round step (1, 2 or 5 times a power of ten) for a spacing of about x.
double Paso_Redondo(double x);

class TEscalaGrafica {
public:
    // The plot rectangle; the axis runs along its left edge.
    TRect rectangulo;
    int32_t campo = 0;
    // In base units.
    double minimo = 0, maximo = 0;
    // 0: bottom-left to top-left; 1: bottom-left to bottom-right; other: nothing.
    int32_t orientacion = 0;

    double minimo_usuario = 0, maximo_usuario = 0;
    double longitud = 0;
    double rango = 0;
    TPointIG inicio, fin;

    // False for an orientation it does not draw. Data of one sign get zero on the axis.
    bool Prepara();
    void Dibuja(IDC& dc);
    // The row of a value in user units.
    double Fila_de_Valor(double v) const;
};
