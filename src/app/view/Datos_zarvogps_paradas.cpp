// The stop analysis of a track: symbols attached to the points where the track
// starts, stops, moves on again and ends, each with a short description.

#include "app/view/Datos_zarvogps.h"

#include "base/Nom_fitx.h"
#include "base/Temps.h"
#include "data/Contenedor.h"
#include "tracks/Punt_vol.h"
#include "tracks/Tramos_track.h"
#include "tracks/Vol_gps.h"

namespace {

// Finds stops by alternating two searches: a point slower than the speed limit opens a stop, and
// the next point farther from it than the radius closes it. Crea_Paradas_Marchas first empties the
// track's sections and point attachments, then marks the start and hands each pair to
// Marca_Parada, which drops the short ones. The results live in the points themselves, as symbol
// files with a text.
constexpr double Velocidad_Parada = 0.277; // m/s
constexpr double Radio_Parada = 50.0;      // m
constexpr double Duracion_Minima = 151.0;  // s; a stop must last longer
constexpr int Puntos_Minimos_Final = 11;
constexpr int32_t Modo_Simbolo = 3;

// The local time of a point, "HH:MM:SS".
DString Hora_Local(TVolGPS& track, int i)
{
    const TTempsUTC utc = track.Hora_Punto(i);
    // The zone is looked up for the point's own time, not for the present.
    const TTempsLocal local(utc, Zona_Horaria_En_UTC(utc));
    DString texto;
    texto.Formatea("%02d:%02d:%02d", local.Hora, local.Minuto, int(local.Segundos));
    return texto;
}

// Whole minutes; over an hour as hours and the rest.
DString Texto_Duracion(double segundos)
{
    const int m = int(segundos / 60);
    DString texto;
    // Exactly 60 minutes still reads "60m "; 3700 s gives m = 61 and so "1h 1m ".
    if (m > 60)
        texto.Formatea("%dh %dm ", m / 60, m % 60);
    else
        texto.Formatea("%dm ", m);
    return texto;
}

void Adjunta_Simbolo(TPuntVol& punto, const char* simbolo, const char* descripcion)
{
    TStringNomFitx fichero(simbolo);
    fichero.Pon_Dir_Programa();
    fichero.Cambia_Dir_Relativo("symbols/internal");
    if (!punto.Adjuntos) punto.Adjuntos = new TContenedor(&punto);
    punto.Adjuntos->Anyadir_Fitx(fichero.c_str(), Modo_Simbolo, descripcion);
}

void Adjunta_Inicio(TVolGPS& track)
{
    DString descripcion("Inicio: ");
    descripcion << Hora_Local(track, 0) << " \"\"";
    Adjunta_Simbolo(track.Punto(0), "start.bmp", descripcion.c_str());
}

} // namespace

void TDatos_ZarvoGPS::Crea_Paradas_Marchas(TVolGPS* track)
{
    if (!track) return;
    track->Retorna_Tramos().Vacia();
    for (int i = 0; i < track->Num(); i++) {
        TPuntVol& p = track->Punto(i);
        // The pointer must be null after the delete, since Adjunta_Simbolo creates a container
        // only when it finds none.
        delete p.Adjuntos;
        p.Adjuntos = nullptr;
    }
    const int n = track->Num();
    if (n > 1) Adjunta_Inicio(*track);
    int inicio = 0;
    bool ultima = false;
    for (;;) {
        const int a = Busca_Inicio_Parada(track, inicio);
        if (a < 0) break;
        const int b = Busca_Fin_Parada(track, a);
        // The track ends inside the radius, so this stop has no departure to mark; the last point
        // gets the end symbol below if there are enough points.
        if (b < 0) break;
        // A stop left only at one of the last two points closes the track: with n = 100, b = 98 or
        // 99.
        if (b >= n - 2) ultima = true;
        Marca_Parada(track, a, b, ultima);
        // b is past a, so the search start grows on every turn and the loop must end.
        inicio = b + 1;
        if (ultima) break;
    }
    if (!ultima && n >= Puntos_Minimos_Final) Adjunta_Simbolo(track->Punto(n - 1), "end.bmp", "End");
}

void TDatos_ZarvoGPS::Marca_Parada(TVolGPS* track, int a, int b, bool ultima)
{
    const double duracion = TTemps::Diferencia(track->Hora_Punto(b), track->Hora_Punto(a)).Segundos;
    if (duracion > Duracion_Minima) {
        DString descripcion("Parada: ");
        descripcion << Hora_Local(*track, a) << "  " << Texto_Duracion(duracion) << "  \"\"";
        // A stop at point 0 adds no symbol there, which leaves that point to the start symbol.
        if (a > 0) Adjunta_Simbolo(track->Punto(a), ultima ? "end.bmp" : "stop.bmp", descripcion.c_str());
        Adjunta_Simbolo(track->Punto(b), "marcha.bmp", "Marcha");
    }
    // Does nothing when point 0 already has its start symbol, as in a call from
    // Crea_Paradas_Marchas.
    if (track->Num() >= 2 && !track->Punto(0).Adjuntos) Adjunta_Inicio(*track);
}

int TDatos_ZarvoGPS::Busca_Inicio_Parada(TVolGPS* track, int a)
{
    for (int i = a < 0 ? 0 : a; i < track->Num(); i++)
        if (track->Retorna_Velocidad(i) < Velocidad_Parada) return i;
    return -1;
}

int TDatos_ZarvoGPS::Busca_Fin_Parada(TVolGPS* track, int a)
{
    const TPuntoCoord& origen = track->Punto(a).Posicion;
    // Distance is measured from the opening point, not between neighbours, so a slow drift ends
    // the stop too.
    for (int i = a + 1; i < track->Num(); i++)
        if (track->Punto(i).Posicion.Distancia(origen, 1) > Radio_Parada) return i;
    return -1;
}
