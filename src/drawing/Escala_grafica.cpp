/*
 * Draws a value axis in three stages: Prepara turns the field's limits into user units and pixel
 * lengths, Paso_Redondo picks a round tick step, and Dibuja places the ticks through
 * Fila_de_Valor. The state is shared in the public fields, so Prepara must run before
 * Fila_de_Valor, which divides by rango.
 */
#include "drawing/Escala_grafica.h"

#include "base/Dstring.h"
#include "coords/Unidades.h"
#include "drawing/Idc.h"
#include "drawing/Info_campos.h"
#include "drawing/Interfaz_grafico.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

// Needs a positive x. It takes the largest 1-2-5 step below about 2x: for x = 30, y is 60, b is 10
// and c is 6, so the step is 50.
double Paso_Redondo(double x)
{
    const double y = 2 * x;
    const double l = std::log10(y);
    // Truncation rounds towards zero, so a negative logarithm needs one less: for y = 0.6 the
    // power is 0.1, not 1.
    const double b = std::pow(10.0, std::trunc(l) - (l < 0 ? 1 : 0));
    const double c = y / b;
    return c > 5 ? 5 * b : c > 2 ? 2 * b : b;
}

bool TEscalaGrafica::Prepara()
{
    inicio = TPointIG(rectangulo.left, rectangulo.bottom);
    if (orientacion == 0)
        fin = TPointIG(rectangulo.left, rectangulo.top);
    else if (orientacion == 1)
        fin = TPointIG(rectangulo.right, rectangulo.bottom);
    else
        return false;
    // One of the two differences is zero, so the sum is the axis length.
    longitud = std::abs(double(inicio.x) - fin.x) + std::abs(double(inicio.y) - fin.y);
    const int tipo = Info_Campos_Dibujo().Tipo_Unidad_Campo(campo);
    minimo_usuario = TUnidades::Convierte_a_Usuario(minimo, tipo);
    maximo_usuario = TUnidades::Convierte_a_Usuario(maximo, tipo);
    if (minimo_usuario > 0 && maximo_usuario > 0) minimo_usuario = 0;
    if (minimo_usuario < 0 && maximo_usuario < 0) maximo_usuario = 0;
    rango = maximo_usuario - minimo_usuario;
    return true;
}

double TEscalaGrafica::Fila_de_Valor(double v) const
{
    // Rows grow downwards: with bottom 200, length 150 and values 0 to 100, the value 50 falls on
    // row 125.
    return rectangulo.bottom - (v - minimo_usuario) * longitud / rango;
}

void TEscalaGrafica::Dibuja(IDC& dc)
{
    if (!Prepara()) return;
    dc.SetPen(TColorIG(0), 1, 0);
    dc.Linea(inicio, fin);
    if (longitud < 10 || std::fabs(rango) < 0.001) return;
    // Aims at a tick about every 15 pixels.
    const int n = int(longitud / 15);
    const double d = n > 1 ? rango / n : rango / 2;
    const int decimales = Info_Campos_Dibujo().Decimales_Campo(campo);
    // A step finer than the field's decimals would repeat the same label.
    const double paso = std::max(Paso_Redondo(d), std::pow(10.0, -decimales));
    const double v0 = paso * std::trunc(minimo_usuario / paso);
    // Counted ticks: a step below the precision of far values still ends.
    for (int k = 0; k < 5 * std::max(n, 2) + 10; k++) {
        const double v = v0 + k * paso;
        if (v > maximo_usuario) break;
        const int y = Trunca_Dispositivo(Fila_de_Valor(v));
        dc.Linea(rectangulo.left, y, rectangulo.left - 5, y);
        DString texto;
        if (d > 0.8 || decimales < 1)
            texto.Formatea("%d", Trunca_Dispositivo(v));
        else
            texto.Formatea("%.*f", decimales, v);
        const int ancho = dc.GetTextExtent(texto.c_str()).cx;
        dc.TextOut(rectangulo.left - ancho - 10, y - 5, texto.c_str());
    }
}
