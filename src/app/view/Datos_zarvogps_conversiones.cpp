// The document's conversions between routes and tracks, the ground altitudes of
// tracks, the terrain profile of a route and the datum change of every set.
#include "app/view/Datos_zarvogps.h"

#include "app/view/Servicio_mapas_raster.h"
#include "app/view/Servicio_relieves.h"
#include "base/Idioma_zarvogps.h"
#include "base/Temps.h"
#include "data/Baliza.h"
#include "data/Cjto_balizas.h"
#include "data/Contenedor.h"
#include "data/Polilinea_coords.h"
#include "data/Ruta.h"
#include "data/Ruta_on_road.h"
#include "tracks/Conversiones_tracks.h"
#include "tracks/Punt_vol.h"
#include "tracks/Vol_gps.h"

#include <algorithm>
#include <memory>

namespace {

// Speed of a route turned into a track where the route gives none, m/s.
constexpr double Velocidad_Defecto = 10.0;
// A route or road point this close to the last track point adds no point, metres.
constexpr double Distancia_Mismo_Punto = 0.9;
// A route point this far or farther from every eligible track point has no match.
constexpr double Distancia_Maxima_Subtrack = 300.0;
// A ground altitude above this was found; the query's default is -1.
constexpr double Altura_Hallada = -0.5;
enum : int { Linea_Sin_Relieve = 1, Linea_Altitudes_Calculadas = 117 };

// The speed of leg k of the road route, or the default for a leg it does not hold.
double Velocidad_Tramo(const TRuta& ruta, int k)
{
    if (!ruta.ruta_carretera || k < 0 || k >= ruta.ruta_carretera->puntos.Num()) return Velocidad_Defecto;
    const double v = ruta.ruta_carretera->puntos.Elem(k).velocidad;
    return v > 0 ? v : Velocidad_Defecto;
}

bool Tiene_Tramos_Carretera(const TRuta& ruta)
{
    for (int k = 0; k < ruta.Num_Balizas(); k++)
        if (ruta.Retorna_Baliza(k).polilinea_tramo) return true;
    return false;
}

bool Lejos_Del_Ultimo(const TVolGPS& track, const TPuntoCoord& posicion)
{
    return track.Num() == 0 ||
           track.Punto(track.Num() - 1).Posicion.Distancia(posicion, 1) > Distancia_Mismo_Punto;
}

// A new last point at the position and altitude, timed after the last one at the
// speed (the first at the start time).
TPuntVol& Anyade_Punto(TVolGPS& track, const TPuntoCoord& posicion, double altitud, double velocidad,
                       const TTempsUTC& inicio)
{
    auto* p = new TPuntVol(&track);
    p->Posicion = posicion;
    p->Hora = inicio;
    if (track.Num() > 0) {
        const TPuntVol& ultimo = track.Punto(track.Num() - 1);
        const double d = std::max(0.0, ultimo.Posicion.Distancia(posicion, 1));
        p->Hora = ultimo.Hora + TDifTemps(d / velocidad);
    }
    // Waypoints and polylines mark a missing altitude with a value the track reads
    // as none too.
    p->Altitud_GPS = p->Altitud_Baro = static_cast<float>(altitud);
    track.Anyadir_Punto(p, -1, false);
    return *p;
}

// The points of the route and of its road legs, each timed at its leg's speed.
void Puntos_De_Ruta(TRuta& ruta, TVolGPS& track, const TTempsUTC& inicio)
{
    for (int k = 0; k < ruta.Num_Balizas(); k++) {
        TBaliza& b = ruta.Retorna_Baliza(k);
        TPuntVol& p = Lejos_Del_Ultimo(track, b.coord)
                          ? Anyade_Punto(track, b.coord, b.altitud, Velocidad_Tramo(ruta, k - 1), inicio)
                          : track.Punto(track.Num() - 1);
        p.Tramo().Nombre = b.nombre;
        b.Carga_Icono();
        if (b.contenedor) {
            if (!p.Adjuntos) p.Adjuntos = new TContenedor(&p);
            p.Adjuntos->Copia(*b.contenedor);
        }
        if (!b.polilinea_tramo) continue;
        const TPolilineaCoords& camino = *b.polilinea_tramo;
        const double salida = Velocidad_Tramo(ruta, k);
        for (int i = 0; i < camino.puntos.Num(); i++)
            if (Lejos_Del_Ultimo(track, camino.puntos.Elem(i)))
                Anyade_Punto(track, camino.puntos.Elem(i), camino.Altitud(i), salida, inicio);
    }
}

} // namespace

void TDatos_ZarvoGPS::Ruta_de_Track(TVolGPS* track, int num_puntos, double)
{
    if (!track) return;
    auto ruta = std::make_unique<TRuta>(&Rutas);
    Track_a_Ruta(*track, *ruta, num_puntos);
    ruta->Marca_Modificado();
    Rutas.Anyadir_Ruta(ruta.release(), -1);
}

void TDatos_ZarvoGPS::Ruta_a_Track(TRuta* ruta, TVolGPS* track)
{
    if (!ruta || !track) return;
    track->Puntos.Vacia();
    TTempsUTC inicio;
    inicio.Ahora();
    const bool datos_tramos = ruta->ruta_carretera && ruta->ruta_carretera->puntos.Num() > 0;
    const bool hay_perfil = ruta->perfil && ruta->perfil->puntos.Num() > 0;
    const bool desde_perfil = hay_perfil && !Tiene_Tramos_Carretera(*ruta);
    if (desde_perfil) {
        const TPolilineaCoords& perfil = *ruta->perfil;
        for (int i = 0; i < perfil.puntos.Num(); i++)
            Anyade_Punto(*track, perfil.puntos.Elem(i), perfil.Altitud(i), Velocidad_Defecto, inicio);
    } else {
        Puntos_De_Ruta(*ruta, *track, inicio);
    }
    track->Color = ruta->Color_Ruta;
    // A route without a file gives no name: ".trk" alone would be a hidden file.
    if (track->fichero.Es_Vacia() && !ruta->fichero.Es_Vacia()) {
        track->fichero = ruta->fichero;
        track->fichero.Quita_Extension();
        track->fichero += ".trk";
    }
    DString mensaje;
    Calcula_Altitud_Suelo_Track(track, &mensaje, false, false);
    // Without leg data, and for the profile's samples, which carry no times, every
    // point is timed from the start at the default speed by distance.
    if (!datos_tramos || desde_perfil) track->Asigna_Tiempos_Velocidad(inicio, Velocidad_Defecto);
    track->Recalcular = 1;
    track->Recalculate();
}

bool TDatos_ZarvoGPS::Extremos_Ruta_En_Track(const TVolGPS& track, const TRuta& ruta, int& primero, int& ultimo)
{
    primero = ultimo = -1;
    for (int k = 0; k < ruta.Num_Balizas(); k++) {
        const int i = track.Busca_Punto_Cercano(std::max(ultimo, 0), ruta.Retorna_Baliza(k).coord,
                                                Distancia_Maxima_Subtrack);
        if (i < 0) return false;
        if (k == 0) primero = i;
        ultimo = i;
    }
    return primero >= 0;
}

bool TDatos_ZarvoGPS::Subtrack_Ruta(TVolGPS* origen, TRuta* ruta, TVolGPS* destino)
{
    int primero, ultimo;
    if (!origen || !ruta || !destino || !Extremos_Ruta_En_Track(*origen, *ruta, primero, ultimo)) return false;
    origen->Copia_Tramo(*destino, primero, ultimo);
    return true;
}

void TDatos_ZarvoGPS::Copia_Balizas_Ruta(TRuta* ruta, TElementoGPS* destino)
{
    auto* balizas = dynamic_cast<TBalizasBase*>(destino);
    if (!ruta || !balizas) return;
    for (int k = 0; k < ruta->Num_Balizas(); k++) {
        auto copia = std::make_unique<TBaliza>(balizas);
        copia->Copia(ruta->Retorna_Baliza(k));
        balizas->Anyadir_Baliza(copia.release(), -1, true);
    }
}

// A point whose ground altitude is not found keeps its own altitudes, overwritten or not.
bool TDatos_ZarvoGPS::Calcula_Altitud_Suelo_Track(TVolGPS* track, DString* mensaje, bool marca_modificado,
                                                  bool sobreescribe)
{
    if (!track) return false;
    const bool pon_altitudes = sobreescribe || !track->Hay_Altitudes();
    bool hallada = false;
    for (int i = 0; i < track->Num(); i++) {
        TPuntVol& p = track->Punto(i);
        const double h = Altura(p.Posicion, -1.0);
        p.Altitud_Suelo = static_cast<float>(h);
        if (h <= Altura_Hallada) continue;
        hallada = true;
        if (pon_altitudes) p.Altitud_GPS = p.Altitud_Baro = static_cast<float>(h);
    }
    if (marca_modificado) track->Marca_Modificado();
    track->Recalcular = 1;
    track->Recalculate();
    if (mensaje)
        *mensaje = hallada ? IdiomaVuelos.Texto(Linea_Altitudes_Calculadas) : IdiomaRelieves.Texto(Linea_Sin_Relieve);
    return hallada;
}

void TDatos_ZarvoGPS::Recalcula_Altitudes_Tracks()
{
    if (Relieves->Num() == 0 || !Relieves->Todos_Rejilla()) return;
    for (int i = 0; i < Vuelos.Vuelos.Num(); i++) {
        TVolGPS& track = Vuelos.Vuelo(i);
        if (!track.Hay_Altitud_Suelo) Calcula_Altitud_Suelo_Track(&track, nullptr, false, false);
    }
}

bool TDatos_ZarvoGPS::Calcula_Altimetria_Ruta(TRuta* ruta)
{
    if (!ruta || Relieves->Num() == 0) return false;
    TInterfazRelieve* primero = Relieves->Relieve(0);
    if (!primero) return false;
    TPolilineaCoords& perfil = ruta->Polilinea_Perfil();
    perfil.Vacia();
    for (int k = 0; k < ruta->Num_Balizas(); k++) {
        TBaliza& b = ruta->Retorna_Baliza(k);
        const double suelo = Altura(b.coord, 0.0);
        if (b.altitud < suelo) b.altitud = static_cast<float>(suelo);
    }
    for (int j = 1; j < ruta->Num_Balizas(); j++) {
        TBaliza& a = ruta->Retorna_Baliza(j - 1);
        TBaliza& b = ruta->Retorna_Baliza(j);
        if (a.polilinea_tramo) {
            primero->Altitudes_Polilinea(*a.polilinea_tramo);
            const TPolilineaCoords& camino = *a.polilinea_tramo;
            for (int i = 0; i < camino.puntos.Num(); i++) {
                perfil.puntos.Nuevo() = camino.puntos.Elem(i);
                perfil.Pon_Altitud(perfil.puntos.Num() - 1, camino.Altitud(i));
            }
        } else {
            primero->Perfil_Linea(a.coord, a.altitud, b.coord, b.altitud, perfil, true);
        }
    }
    perfil.Borra_Proyectados();
    perfil.Calcula_Extremos();
    return true;
}

void TDatos_ZarvoGPS::Cambia_Datum(int datum_anterior, int datum_nuevo)
{
    // The point-of-interest files are shown on the map too: their positions move
    // with the others.
    for (TVecBalizas* ficheros : {&Balizas, &Balizas_POI})
        for (int i = 0; i < ficheros->Num(); i++) ficheros->Balizas(i).Cambia_Datum(datum_anterior, datum_nuevo);
    for (int i = 0; i < Vuelos.Vuelos.Num(); i++) Vuelos.Vuelo(i).Cambia_Datum(datum_anterior, datum_nuevo);
    for (int i = 0; i < Rutas.Num(); i++) Rutas.Ruta(i).Cambia_Datum(datum_anterior, datum_nuevo);
    Cjto_Charts->Cambia_Datum(datum_anterior, datum_nuevo);
    Relieves->Cambia_Datum(datum_anterior, datum_nuevo);
    Indice_Mapas->Cambia_Datum(datum_anterior, datum_nuevo);
}
