// zarvo-view route-to-track ROUTE OUT: the route's first route turned into a track by
// the document and saved by OUT's extension; "points N", then per point
// "LON LAT ALT YYYY-MM-DDTHH:MM:SS.sssZ" (the GPS altitude; -999 or below: none).
// zarvo-view subtrack TRACK ROUTE: the part of the track between the route's ends,
// "first I last J", or "error: no part" when a route point lies 300 m or more from
// the track.
#include "Entorno_view.h"

#include "data/Ruta.h"
#include "tracks/Punt_vol.h"
#include "tracks/Vol_gps.h"

#include <cmath>
#include <cstdio>
#include <ctime>
#include <memory>
#include <string>

namespace {

template <class T> bool Abre(T& elemento, const std::string& fichero, std::string& error)
{
    DString texto;
    if (elemento.Abre(TStringNomFitx(fichero.c_str()), texto, nullptr)) return true;
    error = fichero + ": " + texto.Std();
    return false;
}

// UTC with milliseconds, from the seconds since 1970.
std::string Hora_ISO(const TTempsUTC& hora)
{
    const double s = hora.A_Segundos_1970();
    const double entero = std::floor(s);
    const auto t = static_cast<std::time_t>(entero);
    std::tm tm{};
    gmtime_r(&t, &tm);
    const int ms = std::min(999, static_cast<int>(std::lround((s - entero) * 1000)));
    char texto[40];
    std::snprintf(texto, sizeof texto, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", tm.tm_year + 1900, tm.tm_mon + 1,
                  tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, ms);
    return texto;
}

int Ruta_A_Track(const runner::Args& entrada)
{
    runner::Args args = entrada;
    std::string error;
    if (!view_runner::Prepara(args, error)) return runner::Fail(error);
    if (args.size() != 2) return runner::Fail("usage: route-to-track [--set SECTION/KEY=VALUE] ROUTE OUT");
    view_runner::TDocumentoSinVista documento;
    TRuta ruta(nullptr);
    if (!Abre(ruta, args[0], error)) return runner::Fail(error);
    TVolGPS track(nullptr);
    track.fichero = TStringNomFitx(args[1].c_str());
    documento.Ruta_a_Track(&ruta, &track);
    DString texto;
    if (!track.Guarda_Como(track.fichero, texto, nullptr)) return runner::Fail(args[1] + ": " + texto.Std());
    std::printf("points %d\n", track.Num());
    for (int i = 0; i < track.Num(); i++) {
        const TPuntVol& p = track.Punto(i);
        std::printf("%.7f %.7f %.2f %s\n", p.Posicion.longitud, p.Posicion.latitud, p.Altitud_GPS,
                    Hora_ISO(p.Hora).c_str());
    }
    return 0;
}

int Subtrack(const runner::Args& entrada)
{
    runner::Args args = entrada;
    std::string error;
    if (!view_runner::Prepara(args, error)) return runner::Fail(error);
    if (args.size() != 2) return runner::Fail("usage: subtrack [--set SECTION/KEY=VALUE] TRACK ROUTE");
    TVolGPS track(nullptr);
    TRuta ruta(nullptr);
    if (!Abre(track, args[0], error) || !Abre(ruta, args[1], error)) return runner::Fail(error);
    int primero, ultimo;
    if (!TDatos_ZarvoGPS::Extremos_Ruta_En_Track(track, ruta, primero, ultimo)) return runner::Fail("no part");
    std::printf("first %d last %d\n", primero, ultimo);
    return 0;
}

runner::Runner_Command route_to_track_command("route-to-track", "[--set SECTION/KEY=VALUE] ROUTE OUT", Ruta_A_Track);
runner::Runner_Command subtrack_command("subtrack", "[--set SECTION/KEY=VALUE] TRACK ROUTE", Subtrack);

} // namespace
