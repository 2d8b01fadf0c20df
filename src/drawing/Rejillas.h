#pragma once
// The map grid overlay: a kilometre grid (UTM zones or the projected system of the
// settings) and a latitude/longitude graticule, drawn through a map drawing context
// with labels where the lines cross the edges of the view. TGestorTags collects
// and writes the labels of one grid.

#include "base/Dstring.h"
#include "base/Vectores_dg.h"
#include "drawing/Rect4_ig.h"

#include <vector>

class IDCcoord;
class TRectCoord;

// One label: its centre on the screen and its text.
struct TLabelsTag {
    int x = 0, y = 0;
    DString texto;
};

class TGestorTags {
public:
    TGestorTags(const TRect& vista, const char* muestra, IDCcoord& dc);
    void Prepara_Fuente(IDCcoord& dc);
    void Anyade_Cortes(const TPointIG* puntos, int n, const char* texto);
    void Cortes_Linea_Horizontal(const TPointIG* puntos, int n, const char* texto, int y);
    void Cortes_Linea_Vertical(const TPointIG* puntos, int n, const char* texto, int x);
    // Writes the labels, none when 40 or more were collected.
    void Dibuja(IDCcoord& dc);
    int Num() const { return labels_.Num(); }
    const TLabelsTag& Label(int i) const { return labels_.Elem(i); }

private:
    int left_, top_, right_, bottom_;
    double margen_h_ = 0, margen_v_ = 0;
    VectorP<TLabelsTag> labels_{100, 100, true};
};

// A grid line as drawn, for checks and for the runner's dump: 'N' a line of
// constant northing, 'E' of constant easting, 'B' a zone boundary, 'P' a parallel,
// 'M' a meridian; its zone (0 for a projected system and the graticule), its value,
// the text of its labels and its screen points.
struct TLineaRejilla {
    char tipo = 'N';
    int zona = 0;
    double valor = 0;
    DString texto;
    std::vector<TPointIG> puntos;
};
using TTrazasRejilla = std::vector<TLineaRejilla>;

// Draws the grids the settings ask for; the datum is -1 (working datum) or the
// datum the grid lines are computed on. The lines drawn are recorded in trazas.
void Dibuja_Rejillas(IDCcoord& dc, int datum, TTrazasRejilla* trazas = nullptr);
void Dibuja_Rejilla_UTM(IDCcoord& dc, int datum, TTrazasRejilla* trazas);
void Dibuja_Zona_UTM(IDCcoord& dc, int zona, double y1, double y2, double x1, double x2, int datum,
                     TTrazasRejilla* trazas);
void Dibuja_Rejilla_Proyeccion(IDCcoord& dc, const TRectCoord& extension, int datum, TTrazasRejilla* trazas);
void Dibuja_Rejilla_Grados(IDCcoord& dc, int datum, TTrazasRejilla* trazas);

// The middle point of the left side.
TPointIG Rect_Medio_Izq(const TRect& r);
