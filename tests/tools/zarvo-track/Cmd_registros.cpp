// zarvo-track log-dump and log-convert: a track of a log, instrument, heart-rate or
// MapSource text file opened by its extension, its points as CSV (number, WGS 84
// latitude and longitude, altitude, UTC time with milliseconds, pulse), and its
// saving as a Magellan or GGA log (or a GIS export, which is not available). A
// reader's warning goes to stderr as "warning: TEXT".

#include "Runner.h"
#include "Vista_mapa.h"

#include "app/settings/Config.h"
#include "base/Dstring.h"
#include "tracks/Vol_gps.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace {

bool Abre(TVolGPS& track, const std::string& nombre, std::string& error)
{
    Crea_Config_Global();
    if (!runner::Prepara_Datos_Programa(error)) return false;
    const TStringNomFitx fichero{DString(nombre.c_str())};
    DString e;
    if (!TVolGPS::Es_Formato_Registro(fichero, false)) e = "not a log, instrument or text track file";
    if (!e.Es_Vacia() || !track.Abre_Registro(fichero, e, nullptr)) {
        error = e.Std();
        return false;
    }
    track.Recalculate();
    if (!e.Es_Vacia()) std::fprintf(stderr, "warning: %s\n", e.c_str());
    return true;
}

int Dump(const runner::Args& args)
{
    if (args.size() != 1) return runner::Fail("usage: log-dump FILE");
    TVolGPS track(nullptr);
    std::string error;
    if (!Abre(track, args[0], error)) return runner::Fail(error);
    std::printf("No,Latitude,Longitude,Altitude,Time,Pulse\n");
    for (int i = 0; i < track.Num(); i++) {
        const TPuntVol& p = track.Punto(i);
        TPuntoCoord c = p.Posicion;
        c.Cambia_Datum(-1, 0);
        std::string altitud;
        if (p.Tiene_Altitudes()) altitud = std::to_string(p.Retorna_Altitud());
        const long long ms = std::llround(double(p.Hora.Segundos) * 1000);
        std::printf("%d,%.7f,%.7f,%s,%04d-%02d-%02dT%02d:%02d:%02lld.%03lld,%d\n", i + 1, double(c.latitud),
                    double(c.longitud), altitud.c_str(), p.Hora.Anyo, p.Hora.Mes, p.Hora.Dia, p.Hora.Hora,
                    p.Hora.Minuto, ms / 1000, ms % 1000, int(p.Pulso));
    }
    return 0;
}

int Convierte(const runner::Args& args)
{
    if (args.size() != 2) return runner::Fail("usage: log-convert IN OUT");
    TVolGPS track(nullptr);
    std::string error;
    if (!Abre(track, args[0], error)) return runner::Fail(error);
    const TStringNomFitx salida{DString(args[1].c_str())};
    if (!TVolGPS::Es_Formato_Registro(salida, true)) return runner::Fail("not a log file to save: " + args[1]);
    DString e;
    if (!track.Guarda_Registro(salida, e, nullptr)) return runner::Fail(e.Std());
    return 0;
}

runner::Runner_Command log_dump_command("log-dump", "FILE", Dump);
runner::Runner_Command log_convert_command("log-convert", "IN OUT", Convierte);

} // namespace
