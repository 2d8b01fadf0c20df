// A track turned into a route whose legs follow it.

#include "flight/Calculos_rutas_tracks.h"

#include "data/Baliza.h"
#include "data/Contenedor.h"
#include "data/Polilinea_coords.h"
#include "data/Ruta.h"
#include "tracks/Punt_vol.h"
#include "tracks/Reductor_puntos.h"
#include "tracks/Vol_gps.h"

#include <memory>

namespace {

// Speed in m/s of the times given to a track without usable ones.
constexpr double Velocidad_Sin_Horas = 100.0;
// Attachment kind of a symbol picture.
constexpr int32_t Tipo_Adjunto_Simbolo = 3;

// Adjuntos may be null or an empty list, and both count as no attachments. Copia_Adjuntos
// dereferences the pointer, so it may be called only where this holds.
bool Tiene_Adjuntos(const TPuntVol& p) { return p.Adjuntos && p.Adjuntos->Num() > 0; }

// The new waypoint takes copies of the point's attachments, and a symbol picture
// among them as its symbol.
void Copia_Adjuntos(const TPuntVol& p, TBaliza& b)
{
    b.Crea_Contenedor();
    b.contenedor->Copia(*p.Adjuntos);
    for (int k = 0; k < p.Adjuntos->Num(); k++)
        if (p.Adjuntos->Elem(k).tipo == Tipo_Adjunto_Simbolo) b.simbolo = p.Adjuntos->Elem(k).fichero.c_str();
}

} // namespace

// Walks the points once, collecting positions in the open polyline until a point gets a name; that
// point closes the leg and also opens the next one, so adjoining legs share it. The last point is
// named "End" whatever it carries.
void Convierte_Track_A_Ruta(const TVolGPS& track, TRuta& ruta, double puntos, TMonitorProc*)
{
    const TVolGPS* origen = &track;
    TVolGPS con_horas(nullptr);
    // The walk below pairs reduced points with track points by their time, so a track without
    // usable times first gets artificial ones in a copy; the caller's track stays unchanged.
    if (track.Sin_Hora != 0 || track.Retorna_Duracion().Segundos < 2) {
        track.Copia_Tramo(con_horas, 0, -1);
        TTempsUTC ahora;
        ahora.Ahora();
        con_horas.Asigna_Tiempos_Velocidad(ahora, Velocidad_Sin_Horas);
        origen = &con_horas;
    }
    TVolGPS reducido(nullptr);
    int r = 0;
    if (const int n = int(puntos); n >= 1) {
        origen->Copia_Tramo(reducido, 0, -1);
        Fuente_Reduccion fuente;
        fuente.Track = &reducido;
        TReductorPuntosTrack(fuente).Reduce(n);
        r = reducido.Num();
    }
    int con_adjuntos = 0;
    for (int i = 0; i < origen->Num(); i++) con_adjuntos += Tiene_Adjuntos(origen->Punto(i));
    // Three or more points with attachments replace the reduced waypoints; with one or two, both
    // sorts are mixed.
    if (con_adjuntos >= 3) r = 0;

    ruta.Vacia();
    // Reduced point 0 is passed over because the route already begins with "Start".
    int k = 1;
    std::unique_ptr<TPolilineaCoords> abierta;
    const int ultimo = origen->Num() - 1;
    for (int i = 0; i <= ultimo; i++) {
        const TPuntVol& p = origen->Punto(i);
        if (i == 0) {
            ruta.Anyade_Punto(p.Posicion, "Start");
            abierta = std::make_unique<TPolilineaCoords>(&ruta);
        }
        abierta->puntos.Nuevo() = p.Posicion;
        DString nombre;
        // Attachment names go first. A reduced point due here does not advance k, so the next
        // point without attachments takes it.
        if (Tiene_Adjuntos(p))
            nombre = p.Adjuntos->Texto_Nombres();
        else if (r >= 1 && k < r && reducido.Punto(k).Hora <= p.Hora)
            nombre.Formatea("%d", k++);
        if (i == ultimo) nombre = "End";
        if (nombre.Es_Vacia()) continue;
        // The leg belongs to the waypoint it starts from, so it is assigned before the next is
        // added: with only "Start" present the index is 1 - 1 = 0.
        ruta.Asigna_Polilinea_Tramo(abierta.release(), ruta.Num_Balizas() - 1);
        ruta.Anyade_Punto(p.Posicion, nombre.c_str());
        if (Tiene_Adjuntos(p)) Copia_Adjuntos(p, ruta.Retorna_Baliza(ruta.Num_Balizas() - 1));
        abierta = std::make_unique<TPolilineaCoords>(&ruta);
        abierta->puntos.Nuevo() = p.Posicion;
    }
}
