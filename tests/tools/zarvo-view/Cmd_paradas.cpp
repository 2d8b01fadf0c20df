// zarvo-view stops TRACK: runs the stop analysis (command 790) on the track through
// the viewer's command chain and prints "mark INDEX FILE DESCRIPTION" per file then
// attached to a point, in point order (FILE without its folder).
#include "Entorno_view.h"
#include "Runner.h"

#include "../../common/Visor_sin_ventana.h"
#include "base/Nom_fitx.h"
#include "data/Contenedor.h"
#include "tracks/Punt_vol.h"
#include "tracks/Vol_gps.h"

#include <cstdio>

namespace {

constexpr const char* Uso = "TRACK";
constexpr int Comanda_Paradas = 790;

int Stops(const runner::Args& args)
{
    runner::Args resto = args;
    std::string error;
    if (!view_runner::Prepara(resto, error)) return runner::Fail(error);
    if (resto.size() != 1) return runner::Fail(std::string("usage: stops ") + Uso);

    TVisorSinVentana visor(800, 600);
    visor.Abre_Archivo(TStringNomFitx(resto[0].c_str()), false, nullptr, nullptr, nullptr);
    if (visor.Vuelos.Vuelos.Num() == 0) return runner::Fail("no track in " + resto[0]);
    TVolGPS& track = visor.Vuelos.Vuelo(0);
    visor.Ejecuta_Comanda_Elemento(Comanda_Paradas, &track, 0, nullptr);
    for (int i = 0; i < track.Num(); i++) {
        const TContenedor* adjuntos = track.Punto(i).Adjuntos;
        for (int j = 0; adjuntos && j < adjuntos->Num(); j++) {
            const TFitxCont& f = adjuntos->Elem(j);
            std::printf("mark %d %s %s\n", i, f.fichero.Nombre().c_str(),
                        f.descripcion.c_str());
        }
    }
    return 0;
}

const runner::Runner_Command paradas("stops", Uso, Stops);

} // namespace
