/*
 * Turns tracks into polylines or routes and polylines into track points, and merges several tracks
 * into one. Une_Tracks checks the whole list, then picks a join by time or by nearest ends; both
 * grow element 0 of the list in place, so the caller finds the result there. A route conversion
 * installed at run time sits in one variable shared by the whole program and takes precedence over
 * the built-in point reduction.
 */
#include "tracks/Conversiones_tracks.h"

#include "base/Formato_seguro.h"
#include "base/Idioma_zarvogps.h"
#include "data/Polilinea_coords.h"
#include "data/Polilineas_util.h"
#include "data/Ruta.h"
#include "tracks/Reductor_puntos.h"
#include "tracks/Vol_gps.h"

#include <memory>

namespace {

enum : int { Linea_Solapan = 234, Linea_Pocos_Tracks = 243 };
constexpr double Hueco_Maximo_Vuelo = 600;
constexpr uint32_t Sin_Color = 0xFFFFFFFFu;

} // namespace

// Later steps override earlier ones: the track's style, then the segment data of point i, then the
// polygon kind. The width in metres stays the track's even when the segment supplies colour,
// pixels and name. An index without a point keeps the track's values.
void Copia_Atributos_Track_a_Polilinea(const TVolGPS& track, int i, TPolilineaCoords& polilinea)
{
    polilinea.tipo = Polilinea_Linea;
    polilinea.Crea_Atributos();
    TAttrLines& a = *polilinea.atributos;
    a.color_linea = track.Color;
    a.ancho_pixels = track.Ancho_Linea;
    a.ancho_metros = static_cast<float>(track.Ancho_Linea_Metros);
    polilinea.nombre = track.fichero.Nombre_Sin_Ext();
    if (track.Puntos.Existe(i) && track.Punto(i).Datos_Tramo) {
        const TDatosTramoTrack& d = *track.Punto(i).Datos_Tramo;
        a.color_linea = d.Color;
        a.ancho_pixels = d.Ancho_Linea;
        polilinea.nombre = d.Nombre;
    }
    if (track.Tipo_Track_Ozi == 10 || track.Tipo_Track_Ozi == 20) {
        polilinea.tipo = Polilinea_Poligono;
        a.estilo_relleno = static_cast<int8_t>(track.Estilo_Relleno_Ozi & 0xFF);
        a.color_relleno = static_cast<uint32_t>(track.Color_Relleno_Ozi);
    }
}

void Copia_Atributos_Polilinea_a_Track(const TPolilineaCoords& polilinea, TVolGPS& track)
{
    if (polilinea.atributos) {
        track.Color = polilinea.atributos->color_linea;
        track.Ancho_Linea = polilinea.atributos->ancho_pixels;
        track.Ancho_Linea_Metros = polilinea.atributos->ancho_metros;
    }
    track.fichero = TStringNomFitx(polilinea.nombre);
    if (track.Color == Sin_Color) track.Color = 0;
}

// A track of fewer than 2 points leaves the polyline untouched. With 5 points, a = -3 and b = 9
// become 0 and 4, so all five positions are copied.
void Convierte_Tramo_Track_a_Polilinea(const TVolGPS& track, TPolilineaCoords& polilinea, int a, int b)
{
    const int n = track.Num();
    if (n < 2) return;
    if (a < 0) a = 0;
    if (b < 0 || b >= n) b = n - 1;
    polilinea.id_capa = 0;
    Copia_Atributos_Track_a_Polilinea(track, a, polilinea);
    for (int i = a; i <= b; i++) polilinea.puntos.Nuevo() = track.Punto(i).Posicion;
    polilinea.Borra_Proyectados();
    polilinea.Calcula_Extremos();
}

void Anyade_Polilinea_a_Track(const TPolilineaCoords& polilinea, std::optional<uint32_t> color_capa,
                              TVolGPS& track, bool nuevo_tramo, bool recalcula)
{
    // Owns the segment data until a point takes it; for a polyline without points it is freed on
    // return.
    std::unique_ptr<TDatosTramoTrack> tramo;
    if (nuevo_tramo) {
        tramo = std::make_unique<TDatosTramoTrack>();
        if (polilinea.atributos) {
            tramo->Color = polilinea.atributos->color_linea;
            tramo->Ancho_Linea = static_cast<int16_t>(polilinea.atributos->ancho_pixels & 0xFFFF);
        }
        tramo->Nombre = polilinea.nombre;
        // The colour falls back in order: the polyline's, the layer's when given, then 0.
        if (tramo->Color == Sin_Color && color_capa) tramo->Color = *color_capa;
        if (tramo->Color == Sin_Color) tramo->Color = 0;
    } else {
        Copia_Atributos_Polilinea_a_Track(polilinea, track);
    }
    for (int i = 0; i < polilinea.puntos.Num(); i++) {
        auto* p = new TPuntVol(&track);
        p->Posicion = polilinea.puntos.Elem(i);
        // True for the first point only: release() hands the data to that point and empties the
        // pointer, so the later points carry no segment data.
        if (tramo) {
            p->Conectado = 0;
            p->Datos_Tramo = tramo.release();
        }
        track.Anyadir_Punto(p, -1, false);
    }
    if (recalcula) track.Recalculate();
    track.Pon_Flag(Flag_Nuevo, true);
}

// Pairings 0 and 1 insert before the base's first point, 2 and 3 after its last; 0 and 2 reverse
// the other track so that the matched ends become neighbours. Base A-B and other C-D with pairing
// 0 give D-C-A-B. Values outside 0 to 3 change nothing.
void Une_Track_por_Extremos(TVolGPS& base, const TVolGPS& otro, int emparejamiento)
{
    if (emparejamiento < 0 || emparejamiento > 3) return;
    const bool al_final = emparejamiento >= 2;
    const bool invertido = emparejamiento == 0 || emparejamiento == 2;
    base.Inserta_Puntos_Track(otro, 0, otro.Num() - 1, al_final, invertido);
    // A join is an edit: a kept foreign-signed file no longer matches the points.
    base.Anula_Firma_IGC();
}

namespace {

// The geometric join: the nearest candidate ends first, the earlier of equals.
void Une_Por_Extremos(VectorP<TVolGPS>& tracks)
{
    TVolGPS& base = tracks.Elem(0);
    VectorP<TVolGPS> pendientes(tracks.Num(), 10, false);
    for (int i = 1; i < tracks.Num(); i++) pendientes.Inserta(&tracks.Elem(i));
    // Each round measures again, because the previous join may have moved an end of the base.
    while (pendientes.Num() > 0) {
        int elegido = -1, emparejamiento = -1;
        double mejor = 0;
        for (int i = 0; i < pendientes.Num(); i++) {
            const TVolGPS& c = pendientes.Elem(i);
            double d = 0;
            const int e = Emparejamiento_Extremos(base.Punto(0).Posicion, base.Punto(base.Num() - 1).Posicion,
                                                  c.Punto(0).Posicion, c.Punto(c.Num() - 1).Posicion, d);
            if (elegido < 0 || d < mejor) {
                elegido = i;
                emparejamiento = e;
                mejor = d;
            }
        }
        Une_Track_por_Extremos(base, pendientes.Elem(elegido), emparejamiento);
        pendientes.Quita(elegido);
    }
}

// The join by time; false, with the list sorted by start, when two tracks overlap.
bool Une_Por_Hora(VectorP<TVolGPS>& tracks, DString& error, bool& es_vuelo)
{
    const int n = tracks.Num();
    for (int i = 0; i < n; i++) {
        int k = i;
        for (int j = i + 1; j < n; j++)
            if (tracks.Elem(j).Retorna_Hora_Inicio() < tracks.Elem(k).Retorna_Hora_Inicio()) k = j;
        if (k != i) tracks.Intercambia(i, k);
    }
    // Stays true only when each track has flight state 1 and no gap exceeds 600 seconds: an end at
    // 10:00:00 and a start at 10:10:00 pass, 10:10:01 does not. A long gap only clears the flag,
    // while an overlap stops the join.
    es_vuelo = true;
    for (int i = 0; i < n; i++) {
        const TVolGPS& t = tracks.Elem(i);
        if (t.Estado_Vuelo() != 1) es_vuelo = false;
        if (i == 0) continue;
        const TVolGPS& anterior = tracks.Elem(i - 1);
        if (anterior.Retorna_Hora_Final() > t.Retorna_Hora_Inicio()) {
            error = Formatea_Seguro(IdiomaVuelos.Texto(Linea_Solapan), {anterior.fichero.c_str(), t.fichero.c_str()});
            return false;
        }
        if (TTemps::Diferencia(t.Retorna_Hora_Inicio(), anterior.Retorna_Hora_Final()).Segundos > Hueco_Maximo_Vuelo)
            es_vuelo = false;
    }
    // Runs after all neighbours have passed, so an overlap leaves the points as they were. The
    // sort has made element 0 the earliest, and the rest are appended in order of start.
    for (int i = 1; i < n; i++) tracks.Elem(0).Inserta_Puntos_Track(tracks.Elem(i), 0, tracks.Elem(i).Num() - 1, true, false);
    return true;
}

} // namespace

bool Une_Tracks(VectorP<TVolGPS>& tracks, DString& error)
{
    if (tracks.Num() < 2) {
        error = IdiomaVuelos.Texto(Linea_Pocos_Tracks);
        return false;
    }
    bool sin_horas = false;
    for (int i = 0; i < tracks.Num(); i++) {
        TVolGPS& t = tracks.Elem(i);
        // The geometric join relies on this: it reads the ends as Punto(0) and Punto(Num() - 1),
        // which an empty track lacks.
        if (t.Num() == 0) {
            error = Formatea_Seguro("El tracks %s no tiene puntos. Este track no puede unirse.", {t.fichero.Nombre()});
            return false;
        }
        // One track without valid times sends the whole list to the geometric join, where the base
        // is the caller's first track and not the earliest.
        if (t.Horas_No_Validas()) sin_horas = true;
    }
    bool es_vuelo = false;
    if (sin_horas)
        Une_Por_Extremos(tracks);
    else if (!Une_Por_Hora(tracks, error, es_vuelo))
        return false;
    TVolGPS& unido = tracks.Elem(0);
    // A join is an edit: a kept foreign-signed file no longer matches the points.
    unido.Anula_Firma_IGC();
    unido.Marca_Modificado();
    unido.fichero.Cambia_Nombre(unido.fichero.Nombre_Sin_Ext() + "_unified." + unido.fichero.Retorna_Extension());
    unido.Pon_Flag(Flag_Nuevo, true);
    if (es_vuelo) unido.Marca_Vuelo();
    return true;
}

namespace {
TConvierteTrackRuta conversion_instalada = nullptr;
} // namespace

void Instala_Conversion_Track_Ruta(TConvierteTrackRuta convierte)
{
    conversion_instalada = convierte;
}

void Track_a_Ruta(const TVolGPS& track, TRuta& ruta, int num_puntos)
{
    if (conversion_instalada) {
        conversion_instalada(track, ruta, num_puntos, nullptr);
        return;
    }
    TVolGPS copia(nullptr);
    track.Copia_Tramo(copia, 0, -1);
    Fuente_Reduccion fuente;
    fuente.Track = &copia;
    TReductorPuntosTrack(fuente).Reduce(num_puntos);
    for (int i = 0; i < copia.Num(); i++) {
        const TPuntVol& p = copia.Punto(i);
        ruta.Anyade_Punto(p.Posicion, nullptr);
        // The waypoint just added is the last one, hence the index; a point without altitudes
        // leaves the waypoint's altitude alone.
        if (p.Tiene_Altitudes()) ruta.Retorna_Baliza(ruta.Num_Balizas() - 1).altitud = p.Retorna_Altitud();
    }
}
