/*
 * Draws a chart of vertical bars on its own surface from values the owner has filled in
 * beforehand. Inicializa_Barras sizes the two value arrays, the owner fills Valores and the texts,
 * and Pinta asks Extremos for the range, sets up the value axis and then places the bars, labels
 * and titles. Plot, Escala and Barras are left over from the paint for the owner to read, so they
 * follow the values only after Pinta has run again.
 */
#include "graphs/Graficas_barras.h"

#include "coords/Unidades.h"
#include "drawing/Info_campos.h"
#include "drawing/Colores_idc.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int Izquierda = 80;

// Null for an index past the end as well as for an empty text, so the label lists may be shorter
// than Num_Barras. The pointer leads into v and lasts only while v is unchanged.
const std::string* Entrada(const std::vector<std::string>& v, size_t i)
{
    return i < v.size() && !v[i].empty() ? &v[i] : nullptr;
}

} // namespace

void TValoresBarras::Inicializa_Barras(int campo, int n)
{
    Campo = campo;
    // The arrays treat a negative n as zero, while Num_Barras keeps it as given; Extremos and
    // Pinta stop on counts below 1.
    Valores.assign(size_t(std::max(0, n)), 0.0);
    Valores2.assign(size_t(std::max(0, n)), 0.0);
    Num_Barras = n;
}

bool TGraficasBarras::Extremos(double& maximo, double& minimo) const
{
    if (Num_Barras < 1 || Valores.empty()) return false;
    maximo = minimo = Valores[0];
    for (int i = 0; i < Num_Barras && size_t(i) < Valores.size(); i++)
        maximo = std::max(maximo, Valores[size_t(i)]), minimo = std::min(minimo, Valores[size_t(i)]);
    // Each extreme is limited on one side only, the minimum from below and the maximum from above.
    minimo = std::max(minimo, -1e12);
    maximo = std::min(maximo, 1e12);
    return true;
}

void TGraficasBarras::Pinta()
{
    Barras.clear();
    if (Num_Barras < 1) return;
    IDCgraficas& dc = Superficie;
    const bool con_textos = std::any_of(Textos_Valor.begin(), Textos_Valor.end(),
                                        [](const std::string& t) { return !t.empty(); });
    Plot = TRect(Izquierda, con_textos ? 30 : 20, dc.Ancho - 5, dc.Alto - 50);
    dc.SetPen(ColorIG_Black(), 1, 0);
    dc.Linea(Izquierda, Plot.bottom, Plot.right, Plot.bottom);
    dc.Linea(Izquierda, Plot.bottom, Izquierda, Plot.top);
    double maximo = 0, minimo = 0;
    // The axis takes in zero, so one bar or bars of one non-zero value still draw.
    if (!Extremos(maximo, minimo) || std::max(maximo, 0.0) - std::min(minimo, 0.0) < 0.0001) return;

    Escala = TEscalaGrafica();
    Escala.rectangulo = Plot;
    Escala.campo = Campo;
    Escala.minimo = minimo;
    Escala.maximo = maximo;
    Escala.orientacion = 0;
    dc.SetBkMode(Fondo_Transparente);
    Escala.Dibuja(dc);

    const int tipo = Info_Campos_Dibujo().Tipo_Unidad_Campo(Campo);
    // Each bar gets an equal slot and fills 80% of it. With a plot from 80 to 480 and 4 bars, w is
    // 100, so bar 0 is centred on 130 and runs from 90 to 170.
    const double w = double(Plot.right - Izquierda) / Num_Barras;
    int fin_etiqueta = 0;
    for (int i = 0; i < Num_Barras; i++) {
        TBarra b;
        const double c = Izquierda + i * w + w / 2;
        // Edges on the nearest pixel boundaries.
        b.Centro = int(std::lround(c));
        b.X0 = int(std::lround(c - 0.4 * w));
        b.X1 = int(std::lround(c + 0.4 * w));
        // The scale got its limits in base units, but rows are asked for in the user's unit, hence
        // the conversion here.
        const double v = TUnidades::Convierte_a_Usuario(Valores[size_t(i)], tipo);
        b.Fila_Valor = Escala.Fila_de_Valor(v);
        b.Fila_Cero = Escala.Fila_de_Valor(0);
        dc.SetPen(ColorIG_Black(), 1, 0);
        dc.SetBrush(ColorIG_DarkBlue());
        // A negative value lies below the zero row, so the two rows are sorted to give the
        // rectangle its top first.
        const int y0 = int(std::lround(std::min(b.Fila_Valor, b.Fila_Cero)));
        const int y1 = int(std::lround(std::max(b.Fila_Valor, b.Fila_Cero)));
        dc.Rectangle(TRect(b.X0, y0, b.X1, y1));
        int tick = 6;
        if (const std::string* e = Entrada(Etiquetas, size_t(i))) {
            const int t = dc.GetTextExtent(e->c_str()).cx;
            const int x = b.Centro - t / 2;
            // A label that would overlap the previous one is left out.
            if (x > fin_etiqueta) {
                dc.TextOut(x, Plot.bottom + 15, e->c_str());
                // Keeps 10 pixels free before the next label. A labelled bar also gets the longer
                // tick, 10 instead of 6.
                fin_etiqueta = x + t + 10;
                tick = 10;
            }
        }
        dc.Linea(b.Centro, Plot.bottom, b.Centro, Plot.bottom + tick);
        if (const std::string* e = Entrada(Textos_Valor, size_t(i))) {
            const int t = dc.GetTextExtent(e->c_str()).cx;
            // A text wider than its bar is left out, so neighbouring texts can't run into each
            // other.
            if (b.X1 - b.X0 >= t) dc.TextOut(b.Centro - t / 2, int(b.Fila_Valor) - 15, e->c_str());
        }
        Barras.push_back(b);
    }
    dc.SetBkMode(Fondo_Opaco);
    dc.SetBkColor(ColorIG_White());
    dc.SetTextColor(ColorIG_Black());
    const int medio = (Izquierda + Plot.right) / 2;
    dc.TextOut(medio - dc.GetTextExtent(Titulo_X.c_str()).cx / 2, Plot.bottom + 30, Titulo_X.c_str());
    dc.TextOut(dc.Ancho / 2 - dc.GetTextExtent(Titulo.c_str()).cx / 2, 0, Titulo.c_str());
    dc.SetBkMode(Fondo_Transparente);
}
