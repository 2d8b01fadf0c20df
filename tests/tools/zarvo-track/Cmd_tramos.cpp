// zarvo-track sections: a track file opened by its extension and recalculated with
// its analysis; one line per section: KIND FIRST LAST DURATION CLIMB TURNS RADIUS
// DRIFT_SPEED DRIFT_DIR (the last four "-" but for thermals; DRIFT_DIR in radians).
// With a picture, the track and the sections' markers drawn in the view given.
#include "Runner.h"
#include "Vista_mapa.h"

#include "app/settings/Config.h"
#include "base/Dstring.h"
#include "tracks/Termicas.h"
#include "tracks/Vol_gps.h"

#include <cstdio>
#include <string>

namespace {

// Loads one track, rebuilds its sections and prints them to standard output, then passes the same
// track to Dibuja_Marcas if anything follows FILE. The listing is complete before the picture is
// attempted, so a drawing error still leaves every section line printed.
const char* const Uso = "sections FILE [OUT.png --size WxH --proj TEXT --center LON,LAT --mpp M]";

// Works on the section list as Sections left it, so the track must already be recalculated. View
// options are read from index 1 because args[0] is the track file.
bool Dibuja_Marcas(TVolGPS& track, const runner::Args& args, std::string& error)
{
    runner::Opciones_Vista o;
    if (!runner::Lee_Opciones_Vista(args, 1, o, error, Uso)) return false;
    runner::TVistaMapa vista;
    if (!vista.Prepara(o, error)) return false;
    // The track goes down first so that the section markers are painted over it.
    track.Pinta_Rango(0, vista.dc, -1, -1, nullptr, true, 0, false);
    const TListaTtramosVol& tramos = track.Retorna_Tramos();
    for (int i = tramos.Primero(); i < tramos.Num(); i++)
        if (tramos.Existe(i)) tramos.Elem(i).Pinta_Marca(vista.dc);
    if (vista.Guarda(o.salida)) return true;
    error = "cannot write " + o.salida;
    return false;
}

int Sections(const runner::Args& args)
{
    if (args.empty()) return runner::Fail(std::string("usage: ") + Uso);
    Crea_Config_Global();
    std::string error;
    if (!runner::Prepara_Datos_Programa(error)) return runner::Fail(error);
    TVolGPS track(nullptr);
    DString e;
    // A failed open may leave e empty, so a general message with the file name stands in for it.
    if (!track.Abre(TStringNomFitx(DString(args[0].c_str())), e, nullptr))
        return runner::Fail(e.Es_Vacia() ? "cannot open " + args[0] : e.Std());
    // An open can succeed and still leave text in e; it goes to standard error to keep the section
    // lines on standard output clean for parsing.
    if (!e.Es_Vacia()) std::fprintf(stderr, "warning: %s\n", e.c_str());
    track.Recalcular = 1;
    track.Recalculate(true);
    const TListaTtramosVol& tramos = track.Retorna_Tramos();
    for (int i = tramos.Primero(); i < tramos.Num(); i++) {
        // The index range may have holes, so each index is tested before Elem is used.
        if (!tramos.Existe(i)) continue;
        TTramoTrack& s = tramos.Elem(i);
        const char* tipo = dynamic_cast<TTermica*>(&s)         ? "thermal"
                           : dynamic_cast<TTransicion*>(&s)    ? "transition"
                                                               : "segment";
        std::printf("%s %d %d %.1f %.3f", tipo, s.Indice_Inicio, s.Indice_Final, s.Duracion.Segundos,
                    s.Vel_Vertical_Media);
        // Both branches print four columns, so a line has nine fields whatever its kind.
        if (auto* t = dynamic_cast<TTermica*>(&s))
            std::printf(" %d %.2f %.3f %.4f\n", t->Num_Vueltas, t->Radio_Medio, t->Velocidad_Deriva,
                        t->Rumbo_Deriva);
        else
            std::printf(" - - - -\n");
    }
    if (args.size() > 1 && !Dibuja_Marcas(track, args, error)) return runner::Fail(error);
    return 0;
}

const runner::Runner_Command comando("sections", "FILE [OUT.png --size WxH --proj TEXT --center LON,LAT --mpp M]",
                                     Sections);

} // namespace
