#pragma once
// Conversions between waypoints, routes and coordinate polylines, the end-to-end
// join of polylines and the clipping of a polyline to a rectangle. The conversions
// that take or give tracks are in tracks/Conversiones_tracks.h.

#include "base/Vectores_dg.h"

class TBaliza;
class TPolilineaCoords;
class TRectCoord;
class TRuta;

// The polyline becomes the waypoint's one-point image (kind 9) in the layer.
void Convierte_Baliza_a_Polilinea(TBaliza& baliza, TPolilineaCoords& polilinea, int id_capa);
// The route as a line through its waypoints and the road geometry of its legs.
void Convierte_Ruta_a_Polilinea(TRuta& ruta, TPolilineaCoords& polilinea);
// The route becomes "Start"-"End" with the polyline as the geometry of its one leg.
void Convierte_Polilinea_a_Ruta(const TPolilineaCoords& polilinea, TRuta& ruta);

// The index of the smallest value (the first of equals); -1 for none.
int Indice_Minimo(const double* valores, int n);
// The pairing 0-3 of the nearest ends of two lines, a's first or last point against
// b's first or last (0 first-first, 1 first-last, 2 last-last, 3 last-first), and
// its distance in metres.
template <class Punto> int Emparejamiento_Extremos(const Punto& a0, const Punto& a1, const Punto& b0,
                                                   const Punto& b1, double& distancia)
{
    const double d[4] = {a0.Distancia(b0, 1), a0.Distancia(b1, 1), a1.Distancia(b1, 1), a1.Distancia(b0, 1)};
    const int k = Indice_Minimo(d, 4);
    distancia = d[k];
    return k;
}

// The first polyline takes the points of the others, each joined by its nearest
// ends to the growing line. Always 0.
int Une_Polilineas(VectorP<TPolilineaCoords>& lista);

// The pieces of the polyline inside the rectangle are appended to the list (owning):
// a polygon's intersection with it, or the runs of a line inside it ending on its
// border; the geometry is done in degrees.
void Recorta_Polilinea_Rectangulo(const TPolilineaCoords& polilinea, const TRectCoord& rect,
                                  VectorP<TPolilineaCoords>& salida);
