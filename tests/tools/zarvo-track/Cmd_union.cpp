// zarvo-track join: the tracks opened by extension, joined into the first one and
// saved under its new name: "PATH\tPOINTS". The settings are those of the settings
// folder, as for the other track commands.
#include "Runner.h"
#include "Vista_mapa.h"

#include "app/settings/Config.h"
#include "tracks/Conversiones_tracks.h"
#include "tracks/Vol_gps.h"

#include <cstdio>
#include <string>

namespace {

int Une(const runner::Args& args)
{
    Crea_Config_Global();
    std::string preparacion;
    if (!runner::Prepara_Datos_Programa(preparacion)) return runner::Fail(preparacion);
    VectorP<TVolGPS> tracks(10, 10, true);
    DString error;
    for (const std::string& fichero : args) {
        auto* t = new TVolGPS(nullptr);
        tracks.Inserta(t);
        if (!t->Abre(TStringNomFitx(fichero.c_str()), error, nullptr))
            return runner::Fail(fichero + ": " + error.Std());
    }
    if (!Une_Tracks(tracks, error)) return runner::Fail(error.Std());
    TVolGPS& unido = tracks.Elem(0);
    const TStringNomFitx nombre = unido.fichero;
    if (!unido.Guarda_Como(nombre, error, nullptr)) return runner::Fail(error.Std());
    std::printf("%s\t%d\n", nombre.c_str(), unido.Num());
    return 0;
}

runner::Runner_Command join_command("join", "TRACK...", Une);

} // namespace
