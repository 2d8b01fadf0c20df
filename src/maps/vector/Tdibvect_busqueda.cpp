// Queries of a decoded cell: the element nearest a point (point features win
// unless a line is clearly nearer) and the border flags by which the map follows
// an element into the neighbouring cells. Packed cells measure in cell units.

#include "maps/vector/Tdibvect.h"

#include "base/Segmentos.h"
#include "maps/vector/Capas.h"

#include <cmath>

namespace {

// Compared with squared distances, so 10000 stands for a reach of 100 units: cell units in a
// packed cell, map units in a float one.
constexpr double Distancia_Inicial = 10000;
constexpr int Margen_Caja = 10;

} // namespace

// Lowers mejor, a squared distance, and returns whether element i improved on it. Bit 1 of que
// tries the vertices and bit 2 the segments; vertice becomes the vertex index within the element,
// or -1 when the inside of a segment is nearer.
bool TDibVect::Distancia_Polilinea(int i, const vector2D& p, double& vertice, double& mejor, int que)
{
    const TPolilineaFast& e = polilineas.Elem(i);
    const vector2D q = empaquetados_ ? mapa_a_celda_.Transforma(p) : p;
    auto punto = [&](int k) {
        const int j = e.primer_punto + k;
        return empaquetados_ ? vector2D(empaquetados_[j].X(), empaquetados_[j].Y())
                             : vector2D(flotantes_[j].x, flotantes_[j].y);
    };
    bool mejora = false;
    if (que & 1)
        for (int k = 0; k < e.num_puntos; k++) {
            const double d2 = (punto(k) - q).Modulo2();
            if (d2 < mejor) {
                mejor = d2;
                vertice = k;
                mejora = true;
            }
        }
    if (que & 2) {
        // The segments start from the best vertex distance, so one replaces a vertex only when
        // strictly nearer. The box widened by limite spares the exact distance for far segments.
        double limite = std::sqrt(mejor);
        for (int k = 1; k < e.num_puntos; k++) {
            const vector2D a = punto(k - 1), b = punto(k);
            TRectDouble caja(a, b);
            caja.Amplia(limite, limite);
            if (!caja.Contiene(q)) continue;
            const double d = Distancia_Punto_Segmento(q, a, b);
            if (d < limite && d > 0.0001) {
                limite = d;
                mejor = d * d;
                vertice = -1;
                mejora = true;
            }
        }
    }
    return mejora;
}

void TDibVect::Busca_Polilinea_Cercana(const vector2D& p, int& indice, double& vertice, double metros_pixel,
                                       bool todos)
{
    indice = -1;
    vertice = 0;
    double mejor_linea = Distancia_Inicial, mejor_punto = Distancia_Inicial;
    int punto = -1;
    // The element boxes are in cell units even when the points are floats, so the box test needs
    // the converted point.
    const vector2D c = mapa_a_celda_.Transforma(p);
    for (int i = 0; i < polilineas.Num(); i++) {
        const TPolilineaFast& e = polilineas.Elem(i);
        if (!todos && e.capa && !e.capa->Visible_Escala(metros_pixel)) continue;
        if (c.x < e.caja_x1 - Margen_Caja || c.x > e.caja_x2 + Margen_Caja || c.y < e.caja_y1 - Margen_Caja ||
            c.y > e.caja_y2 + Margen_Caja)
            continue;
        double v = 0;
        if (!todos && e.num_puntos == 1) {
            if (Distancia_Polilinea(i, p, v, mejor_punto, 3)) punto = i;
        } else if (!(todos && e.Es_Area()) && Distancia_Polilinea(i, p, v, mejor_linea, 3)) {
            indice = i;
            vertice = v;
        }
    }
    // Both values are squares, so a line wins only when over 3.16 times nearer. With a point at 30
    // (900), a line at 10 gives 1000 > 900 and the point wins; a line at 9 gives 810 and the line
    // stays.
    if (punto >= 0 && (indice < 0 || 10 * mejor_linea > mejor_punto)) {
        indice = punto;
        vertice = 0;
    }
}

// Bits are 8 left, 4 right, 1 bottom and 2 top; a corner point sets two. An index outside the
// points gives 0.
int TDibVect::Flags_Borde(int i) const
{
    int flags = 0;
    if (i < 0 || i >= num_puntos) return 0;
    if (empaquetados_) {
        const int x = empaquetados_[i].X(), y = empaquetados_[i].Y();
        if (x <= 3) flags |= 8;
        if (x >= maximo_ - 1) flags |= 4;
        if (y <= 3) flags |= 1;
        if (y >= maximo_ - 1) flags |= 2;
    } else if (flotantes_) {
        const double x = flotantes_[i].x, y = flotantes_[i].y, t = tolerancia;
        if (x - t <= rectangulo.left) flags |= 8;
        if (x + t >= rectangulo.right) flags |= 4;
        if (y - t <= rectangulo.bottom) flags |= 1;
        if (y + t >= rectangulo.top) flags |= 2;
    }
    return flags;
}

// Only the two end points count: an inner vertex on the border sets nothing.
int TDibVect::Toca_Borde(int i) const
{
    const TPolilineaFast& e = polilineas.Elem(i);
    if (e.num_puntos < 2) return 0;
    return Flags_Borde(e.primer_punto) | Flags_Borde(e.primer_punto + e.num_puntos - 1);
}
