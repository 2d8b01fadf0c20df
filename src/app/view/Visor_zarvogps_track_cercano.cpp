// The track point nearest to a view point: from the device positions of the last
// paint while the view and the visible tracks are as painted, else by projecting
// every point of the visible tracks.

#include "app/view/Visor_zarvogps.h"

#include "drawing/Idc_zarvogps.h"
#include "tracks/Vol_gps.h"

#include <cmath>

namespace {

// The slots of the tracks that the search looks into, in its order.
std::vector<int> Tracks_Buscados(TVecVuelos& vuelos)
{
    std::vector<int> slots;
    for (int t = vuelos.Vuelos.Primero(); t < vuelos.Vuelos.Primero() + vuelos.Vuelos.Num(); t++)
        if (vuelos.Vuelo(t).Tiene_Flag(Flag_Visible)) slots.push_back(t);
    return slots;
}

// Makes a short record of each track for comparing with the last paint: the object, its number of
// points and the addresses of its first and last point. An empty track has no point to take an
// address from, so it gets nulls.
std::vector<TElementoPantalla> Elementos(TVecVuelos& vuelos, const std::vector<int>& slots)
{
    std::vector<TElementoPantalla> elementos;
    for (int t : slots) {
        TVolGPS& vol = vuelos.Vuelo(t);
        const int n = vol.Num_Puntos();
        elementos.push_back({&vol, n, n > 0 ? &vol.Punto(0) : nullptr, n > 0 ? &vol.Punto(n - 1) : nullptr});
    }
    return elementos;
}

} // namespace

// Returns the distance in pixels, or -1 with track and indice at -1 if the projecting search finds
// no point within the tolerance.
double TVisor_ZarvoGPS_Comun::Busca_Punto_Track_Cercano(const TPointIG& punto, int& track, int& indice)
{
    if (double distancia = -1; Busca_Punto_Track_Pintado(punto, track, indice, distancia)) return distancia;
    return Busca_Punto_Track_Proyectando(punto, track, indice);
}

double TVisor_ZarvoGPS_Comun::Busca_Punto_Track_Proyectando(const TPointIG& punto, int& track, int& indice)
{
    track = indice = -1;
    double mejor = -1;
    const double radio = Visor->Tolerancia_Seleccion;
    for (int t : Tracks_Buscados(Visor->Vuelos)) {
        TVolGPS& vol = Visor->Vuelos.Vuelo(t);
        for (int i = 0; i < vol.Num_Puntos(); i++) {
            vector2D p;
            if (!IDC_Vista->Coord_a_Pixel(vol.Punto(i).Posicion, p)) continue;
            const double d = std::hypot(p.x - punto.x, p.y - punto.y);
            // The distance must be under the tolerance, and on a tie the earlier point stays: with
            // a radius of 8 and distances 5, 3 and 3, the second point is returned.
            if (d < radio && (mejor < 0 || d < mejor)) {
                mejor = d;
                track = t;
                indice = i;
            }
        }
    }
    return mejor;
}

// The result tells whether the stored positions could answer, not whether a point was found: true
// with track at -1 means that none was. False sends the caller to the search that projects every
// point.
bool TVisor_ZarvoGPS_Comun::Busca_Punto_Track_Pintado(const TPointIG& punto, int& track, int& indice,
                                                      double& distancia)
{
    TVecVuelos& vuelos = Visor->Vuelos;
    const std::vector<int> slots = Tracks_Buscados(vuelos);
    if (!Estado_Pantalla_Tracks.Igual(*IDC_Vista, Elementos(vuelos, slots))) return false;
    // The positions are built at the first search after a paint and reused by the following ones,
    // so a paint that no search follows costs no projection.
    if (Pantalla_Tracks.Vacio()) {
        std::vector<int> puntos;
        for (int t : slots) puntos.push_back(vuelos.Vuelo(t).Num_Puntos());
        Pantalla_Tracks.Construye(IDC_Vista->GetRect(), puntos, [&](int e, int i, vector2D& p) {
            return IDC_Vista->Coord_a_Pixel(vuelos.Vuelo(slots[size_t(e)]).Punto(i).Posicion, p);
        });
    }
    int e = -1;
    if (!Pantalla_Tracks.Cercano(vector2D(punto.x, punto.y), Visor->Tolerancia_Seleccion, e, indice,
                                 distancia))
        return false;
    // The index numbers tracks by their place in slots, so the place is turned back into the
    // viewer's slot: with slots 2 and 5, e = 1 gives track 5.
    track = e >= 0 ? slots[size_t(e)] : -1;
    return true;
}

// Must run after the tracks are painted: it drops the old positions and records the new state,
// without which the searches would fall back to projecting.
void TVisor_ZarvoGPS_Comun::Tracks_Pintados()
{
    Pantalla_Tracks.Vacia();
    Estado_Pantalla_Tracks.Fija(*IDC_Vista, Elementos(Visor->Vuelos, Tracks_Buscados(Visor->Vuelos)));
}
