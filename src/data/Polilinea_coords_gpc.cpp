/*
 * Turns the polyline into a clipper polygon on the projection's XY plane and takes a clipper
 * result back as its points. Going out, each part becomes a contour, and a line without parts
 * gives a single one. Coming back, open contours are closed by repeating their first point, and
 * part sizes are stored only for more than one contour. Both directions need the same projection
 * for the points to return to their place.
 */
#include "base/Gpc_polygon.h"
#include "coords/Proyeccion.h"
#include "data/Polilinea_coords.h"

#include <cmath>

int TPolilineaCoords::Convierte_a_Gpc(Tgpc_polygon& poligono, const TProyeccion& proyeccion) const
{
    std::vector<int> tamanos;
    if (partes) tamanos.assign(partes->tamanos.begin(), partes->tamanos.end());
    if (tamanos.empty()) tamanos.push_back(puntos.Num());
    poligono.Dimensiona(static_cast<int>(tamanos.size()), tamanos.data());
    int i = 0;
    for (size_t c = 0; c < tamanos.size(); c++)
        for (int k = 0; k < tamanos[c]; k++) {
            vector2D v(0, 0);
            // A part running past the last point raises the container's error.
            proyeccion.Coord_a_XY(puntos.Elem(i++), v, -1);
            poligono.Pon_Vertice(static_cast<int>(c), k, v);
        }
    return poligono.Num_Contornos();
}

void TPolilineaCoords::Asigna_Gpc(const Tgpc_polygon& poligono, const TProyeccion& proyeccion)
{
    const int n = poligono.Num_Contornos();
    // An empty result leaves the polyline unchanged.
    if (n == 0) return;
    puntos.Vacia();
    partes.reset();
    std::vector<int32_t> tamanos;
    for (int c = 0; c < n; c++) {
        const int m = poligono.Num_Vertices(c);
        for (int k = 0; k < m; k++) {
            TPuntoCoord& p = puntos.Nuevo();
            proyeccion.XY_a_Coord(poligono.Vertice(c, k), p, -1);
        }
        int tamano = m;
        if (m > 1) {
            const vector2D a = poligono.Vertice(c, 0), b = poligono.Vertice(c, m - 1);
            // Ends within this tolerance count as already closed; an open square of 4 vertices
            // becomes a part of 5 points.
            if (std::hypot(a.x - b.x, a.y - b.y) > 0.000001) {
                const TPuntoCoord primero = puntos.Elem(puntos.Num() - m);
                puntos.Nuevo() = primero;
                tamano++;
            }
        }
        tamanos.push_back(tamano);
    }
    if (n > 1) {
        partes = std::make_unique<TPolyCounts>();
        partes->tamanos = std::move(tamanos);
    }
    Borra_Proyectados();
    Calcula_Extremos();
}
