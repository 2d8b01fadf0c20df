// Thinning, area, point-in-polygon and densifying of a coordinate polyline.

#include "base/Segmentos.h"
#include "coords/Proyeccion.h"
#include "data/Polilinea_coords.h"

#include <cmath>
#include <utility>
#include <vector>

namespace {

// Distance from p to the segment: perpendicular when the foot falls on it, else
// to the nearer end. No tolerance: the thinning of lines in degrees works on
// differences far below any fixed one.
double Distancia_Punto_Tramo(const vector2D& p, const vector2D& a, const vector2D& b)
{
    // A negative result is taken to mean that the foot falls outside the segment, and the nearer
    // end decides.
    const double d = Distancia_Pie_Segmento(p, a, b);
    if (d >= 0) return d;
    return std::min(std::hypot(p.x - a.x, p.y - a.y), std::hypot(p.x - b.x, p.y - b.y));
}

// Douglas-Peucker between a and b on an explicit stack, so that long lines cannot
// exhaust the call stack; the ranges are taken in the order the recursion would
// take them. Returns the number of points marked for removal.
int Simplifica_Tramo(const VectorQ<vector2D>& p, std::vector<char>& conserva, double tolerancia, int a, int b)
{
    int quitados = 0;
    std::vector<std::pair<int, int>> pila{{a, b}};
    while (!pila.empty()) {
        const auto [i, j] = pila.back();
        pila.pop_back();
        // Ranges without inner points end here, including the reversed one that an empty part
        // produces (from j to j - 1).
        if (i + 1 >= j) continue;
        const vector2D &pa = p.Elem(i), &pb = p.Elem(j);
        // Starting below zero lets the first candidate win even at distance 0, as with points in a
        // straight line.
        double maximo = -1.0;
        int k_max = -1;
        for (int k = i + 1; k < j; k++) {
            if (!conserva[k]) continue;
            const double d = Distancia_Punto_Tramo(p.Elem(k), pa, pb);
            if (d > maximo) {
                maximo = d;
                k_max = k;
            }
        }
        if (maximo > tolerancia) {
            // The farthest point stays and splits the range. The right half is pushed first so
            // that the left one is taken next.
            pila.emplace_back(k_max, j);
            pila.emplace_back(i, k_max);
            continue;
        }
        // No inner point is farther than the tolerance, so all of them go. Both ends of the range
        // are kept.
        for (int k = i + 1; k < j; k++) {
            if (conserva[k]) quitados++;
            conserva[k] = 0;
        }
    }
    return quitados;
}

} // namespace

// Thins each part on its own, so that no part's ends are lost to a neighbour. True tells the
// caller that the first ring collapsed or that the polygon's area is under area_minima; a failed
// projection gives false.
bool TPolilineaCoords::Simplifica(TProyeccion* proyeccion, double tolerancia, double area_minima)
{
    Calcula_Partes();
    const int n = puntos.Num();
    std::vector<char> conserva(n, 1);
    if (Num_Partes() > 0) {
        if (!Calcula_Proyectados(proyeccion, false)) return false;
        int j = 0;
        for (int c = 0; c < partes->Num() && j < n; c++) {
            int32_t& m = partes->tamanos[c];
            const int fin = std::min(j + m, n) - 1;
            m -= Simplifica_Tramo(proyectados, conserva, tolerancia, j, fin);
            // A closed ring needs at least four points, three corners and the repeated first. If
            // the first ring falls short the work stops with true; a later one is dropped whole,
            // ends included, and its size becomes 0.
            if (m < 4) {
                if (c == 0) {
                    Borra_Proyectados();
                    return true;
                }
                for (int k = j; k <= fin; k++) conserva[k] = 0;
                m = 0;
            }
            // The next part starts after the old extent, not the reduced size, because the points
            // have not been removed yet: a first part cut from 10 to 6 still puts the second at
            // index 10.
            j = fin + 1;
        }
    } else if (n > 2) {
        if (!Calcula_Proyectados(proyeccion, false)) return false;
        Simplifica_Tramo(proyectados, conserva, tolerancia, 0, n - 1);
    }
    VectorQ<TPuntoCoord> quedan(1000, 1000, 1);
    std::vector<float> alturas;
    const bool con_altitudes = altitudes.size() == static_cast<size_t>(n);
    for (int i = 0; i < n; i++) {
        if (!conserva[i]) continue;
        quedan.Nuevo() = puntos.Elem(i);
        if (con_altitudes) alturas.push_back(altitudes[i]);
    }
    // If nothing was removed, points and altitudes stay as they are. Otherwise both are replaced
    // together to keep one altitude per point.
    if (quedan.Num() != n) {
        puntos.Vacia();
        puntos.Reserva(quedan.Num(), true);
        for (int i = 0; i < quedan.Num(); i++) puntos.Nuevo() = quedan.Elem(i);
        altitudes = std::move(alturas);
    }
    if (Num_Partes() > 0) Calcula_Partes();
    bool quitar = false;
    if (tipo == Polilinea_Poligono && area_minima > 0.1) {
        const double a = Area();
        // The area is signed, so a zero or negative one does not ask for removal.
        quitar = a < area_minima && a > 0.00001;
    }
    // Dropped last, because Area works on the projected points.
    Borra_Proyectados();
    return quitar;
}

// Sums the trapezoids under the edges on the projected plane. With y upwards a clockwise ring is
// positive: (0,0), (0,10), (10,10), (10,0) gives 100, and the same square the other way round
// -100. Rings of opposite direction therefore subtract.
double TPolilineaCoords::Area()
{
    if (proyeccion_cache) Calcula_Proyectados(proyeccion_cache, false);
    const int n = proyectados.Num();
    // Each part is a ring of its own: one running sum over all points would add the
    // area enclosed by the jumps between the rings' starts.
    double a = 0;
    int inicio = 0;
    for (int k = 0; inicio < n; k++) {
        const int m =
            Num_Partes() > 0 && k < Num_Partes() ? std::min(partes->Tamano(k), n - inicio) : n - inicio;
        // d starts at the last point of the ring, so the closing edge counts whether or not the
        // first point is repeated; if it is, that edge adds 0.
        for (int i = inicio, d = inicio + m - 1; i < inicio + m; d = i++) {
            const vector2D &p = proyectados.Elem(i), &q = proyectados.Elem(d);
            a += (q.y + p.y) * 0.5 * (p.x - q.x);
        }
        inicio += std::max(m, 1);
    }
    return a;
}

int TPolilineaCoords::Cuenta_Cruces(const vector2D& fuera, const vector2D& dentro) const
{
    const TSegmento2D rayo(dentro, fuera);
    const int n = proyectados.Num();
    int cruces = 0;
    vector2D x;
    auto cruza = [&](int a, int b) {
        return TSegmento2D::Interseccion(rayo, TSegmento2D(proyectados.Elem(a), proyectados.Elem(b)), x,
                                         -1) == 1;
    };
    // The step from the end of one part to the start of the next is not a drawn edge and must not
    // count as a crossing.
    for (int i = 1; i < n; i++)
        if (!Es_Fin_Parte(i - 1) && cruza(i - 1, i)) cruces++;
    // A line of this type does not need to repeat its first point, so the edge from last to first
    // is tested separately.
    if (tipo == Polilinea_Cerrada && n > 2 && cruza(0, n - 1)) cruces++;
    return cruces;
}

bool TPolilineaCoords::Punto_Dentro(const TPuntoCoord& punto, TProyeccion* proyeccion)
{
    if (!Calcula_Proyectados(proyeccion, false)) return false;
    vector3D p, esquina;
    if (!proyeccion->Coord_a_Proy(punto, p, -1)) return false;
    // The ray needs an end outside the line. It is taken beyond the corner of the extents, which
    // must therefore be up to date, and an odd number of crossings means the point is inside.
    if (!proyeccion->Coord_a_Proy(TPuntoCoord(extremos.lon_max, extremos.lat_max), esquina, -1)) return false;
    const double d = proyeccion->Es_Metrica() ? 10000 : 100;
    return Cuenta_Cruces(vector2D(esquina.x + d, esquina.y + d), vector2D(p.x, p.y)) % 2 == 1;
}

void TPolilineaCoords::Densifica(double metros)
{
    if (metros < 1) return;
    VectorQ<TPuntoCoord> nuevos(1000, 1000, 1);
    const int n = puntos.Num();
    for (int j = 0; j < n; j++) {
        const TPuntoCoord& b = puntos.Elem(j);
        if (j > 0) {
            const TPuntoCoord& a = puntos.Elem(j - 1);
            const double l = a.Distancia(b, 5);
            if (l > metros) {
                // A stretch of 250 with metros at 100 gives k = 2, with points at 1/3 and 2/3 and
                // pieces of about 83. Dividing by k + 1 keeps the pieces equal and below the
                // limit.
                const int k = static_cast<int>(l / metros);
                for (int i = 1; i <= k; i++) {
                    const double f = double(i) / (k + 1);
                    nuevos.Nuevo() = TPuntoCoord(float(a.longitud + (b.longitud - a.longitud) * f),
                                                 float(a.latitud + (b.latitud - a.latitud) * f));
                }
            }
        }
        nuevos.Nuevo() = b;
    }
    // An equal count means that no stretch was too long, and the line keeps its altitudes.
    // Otherwise they are cleared, as they would no longer match the points.
    if (nuevos.Num() == n) return;
    puntos.Vacia();
    puntos.Reserva(nuevos.Num(), true);
    for (int i = 0; i < nuevos.Num(); i++) puntos.Nuevo() = nuevos.Elem(i);
    altitudes.clear();
    Marca_Modificado();
}
