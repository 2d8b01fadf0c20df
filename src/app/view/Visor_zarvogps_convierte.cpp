// The conversion table between element kinds that dropping an element on another
// and pasting use: a track into a route, a route into a track or a waypoint file,
// a thermal into a waypoint, a track section into a polyline.

#include "app/view/Pregunta_texto.h"
#include "app/view/Visor_zarvogps.h"
#include "base/Idioma_zarvogps.h"
#include "data/Baliza.h"
#include "data/Cjto_balizas.h"
#include "data/Polilinea_coords.h"
#include "data/Ruta.h"
#include "tracks/Conversiones_tracks.h"
#include "tracks/Punt_vol.h"
#include "tracks/Tramos_track.h"
#include "tracks/Vol_gps.h"

#include <algorithm>
#include <cstdlib>

namespace {

enum : int { Linea_Titulo = 1, Linea_Puntos_Ruta = 36, Linea_Termica = 185 };
constexpr int Puntos_Ruta_Minimo = 3;

// Asks the user how many points the route gets. A refused question returns false before anything
// is allocated, so nuevo stays null as the caller set it.
bool Track_En_Ruta(const TVolGPS& track, TElementoGPS*& nuevo)
{
    DString respuesta = "10";
    if (!Pregunta_Texto(IdiomaRutas.Texto(Linea_Puntos_Ruta), IdiomaGPS.Texto(Linea_Titulo), respuesta))
        return false;
    auto* ruta = new TRuta(nullptr);
    // Text that is not a number becomes 0 through atoi and is raised to the minimum: an answer of
    // "2" gives 3 points, "25" stays 25.
    Track_a_Ruta(track, *ruta, std::max(Puntos_Ruta_Minimo, std::atoi(respuesta.c_str())));
    nuevo = ruta;
    return true;
}

// A waypoint under the waypoint file at the thermal's start.
bool Termica_En_Baliza(const TTramoTrack& tramo, TElementoGPS* destino, TElementoGPS*& nuevo)
{
    auto* baliza = new TBaliza(destino);
    baliza->nombre = IdiomaVuelos.Texto(Linea_Termica);
    baliza->coord = tramo.Pos_Inicio;
    // The altitude comes from the track point, so it is set only if the section still has its
    // track and its start index exists there; the waypoint is made either way.
    if (tramo.Vol && tramo.Vol->Puntos.Existe(tramo.Indice_Inicio))
        baliza->altitud = tramo.Vol->Puntos.Elem(tramo.Indice_Inicio).Retorna_Altitud();
    nuevo = baliza;
    return true;
}

bool Tramo_En_Polilinea(const TTramoTrack& tramo, TElementoGPS*& nuevo)
{
    if (!tramo.Rango_Valido()) return false;
    auto* polilinea = new TPolilineaCoords(nullptr);
    // Both ends belong to the section: indices 10 to 14 give five points. Each pass adds one
    // position and one altitude, which keeps the two lists parallel by index.
    for (int i = tramo.Indice_Inicio; i <= tramo.Indice_Final; i++) {
        const TPuntVol& p = tramo.Vol->Puntos.Elem(i);
        polilinea->puntos.Anyadir(new TPuntoCoord(p.Posicion));
        polilinea->altitudes.push_back(float(p.Retorna_Altitud()));
    }
    // The extremes depend on the points, so they are worked out once the list is complete.
    polilinea->Calcula_Extremos();
    nuevo = polilinea;
    return true;
}

} // namespace

// On true, nuevo holds a newly allocated element that nobody else owns yet, so the caller must
// take it over; on false it is null.
bool TVisor_ZarvoGPS::Convierte_Elemento(TElementoGPS* origen, TElementoGPS* destino, int tipo, TElementoGPS*& nuevo)
{
    nuevo = nullptr;
    if (!origen || tipo == origen->Tipo()) return false;
    switch (origen->Tipo()) {
    case Tipo_Track: {
        auto* track = dynamic_cast<TVolGPS*>(origen);
        // The target kind is tested before the conversion runs, so an unsupported target never
        // brings up the question.
        return track && tipo == Tipo_Ruta && Track_En_Ruta(*track, nuevo);
    }
    case Tipo_Ruta: {
        auto* ruta = dynamic_cast<TRuta*>(origen);
        if (!ruta) return false;
        if (tipo == Tipo_Track) {
            auto* track = new TVolGPS(nullptr);
            Ruta_a_Track(ruta, track);
            nuevo = track;
            return true;
        }
        if (tipo == Tipo_Balizas) {
            auto* balizas = new TBalizas(nullptr);
            Copia_Balizas_Ruta(ruta, balizas);
            nuevo = balizas;
            return true;
        }
        return false;
    }
    case Tipo_Tramo_Track: {
        auto* tramo = dynamic_cast<TTramoTrack*>(origen);
        if (!tramo) return false;
        if (tipo == Tipo_Polilinea) return Tramo_En_Polilinea(*tramo, nuevo);
        // A polyline needs no destination, but a waypoint does: here the kind of destino decides,
        // tipo is not consulted, and sections other than thermals are refused.
        const bool a_balizas = destino && (destino->Tipo() == Tipo_Balizas || destino->Tipo() == Tipo_Vec_Balizas);
        return a_balizas && tramo->Tipo_Tramo == Tramo_Termica && Termica_En_Baliza(*tramo, destino, nuevo);
    }
    default:
        return false;
    }
}
