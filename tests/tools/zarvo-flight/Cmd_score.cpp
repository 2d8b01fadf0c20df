// zarvo-flight: the contest scoring of a flight, its claim file and the track to
// route conversion.
//   score FILE [--kind K|auto] [--rule R]: the route found, its distances and points;
//   claim FILE OUT.olc [--kind K|auto] [--rule R]: the claim file of that scoring;
//   readclaim FILE.olc: the waypoints a claim file holds;
//   toroute FILE [--points N]: the route whose legs follow the track.

#include "Entorno_ajustes.h"
#include "Runner.h"

#include "base/Monitor_proc.h"
#include "coords/Ajustes_coord.h"
#include "coords/Datums.h"
#include "data/Baliza.h"
#include "data/Polilinea_coords.h"
#include "data/Ruta.h"
#include "flight/Olc.h"
#include "tracks/Vol_gps.h"

#include <cstdio>
#include <memory>

namespace {

// The datum is set after the settings are prepared, so WGS 84 stands whatever they brought in.
// Each subcommand of this tool goes through here before it reads or converts coordinates.
bool Prepara(runner::Args& args, std::string& error)
{
    if (!runner::Prepara_Ajustes(args, error)) return false;
    Ajustes_Coord().Pon_Datum(Lista_Datums().Busca_Datum("WGS 84"));
    return true;
}

// Returns the opened track, owned by the caller, or null with the reason in error.
std::unique_ptr<TVolGPS> Abre(const std::string& fichero, std::string& error)
{
    auto t = std::make_unique<TVolGPS>(nullptr);
    DString e;
    if (t->Abre(TStringNomFitx(fichero.c_str()), e, nullptr)) return t;
    error = e.Std();
    return nullptr;
}

// Prints one line for each waypoint, longitude before latitude. indices gives the track point
// behind each waypoint and may be null, as it is for a route read from a claim or converted from a
// track.
void Escribe_Ruta(TRuta& r, const int* indices)
{
    for (int k = 0; k < r.Num_Balizas(); k++) {
        const TBaliza& b = r.Retorna_Baliza(k);
        const TPolilineaCoords* g = b.polilinea_tramo.get();
        std::printf("waypoint %d %s %.7f %.7f", k, b.nombre.c_str(), b.coord.longitud, b.coord.latitud);
        // The index array has Max_Indices_Ruta places, so a waypoint beyond them prints -1 and the
        // array is not read past its end.
        if (indices) std::printf(" point %d", k < Max_Indices_Ruta ? indices[k] : -1);
        // Only a waypoint with a polyline for its leg gets this part; the number is how many
        // points that polyline has.
        if (g) std::printf(" leg %d", g->puntos.Num());
        std::printf("\n");
    }
}

// Scores the flight of the arguments: kind and rule from the options.
struct TPuntuacion {
    // The claim is given pointers to the track and the route, so it is declared after them and
    // destroyed before them. For the same reason this object should not be copied or moved once
    // Calcula has run.
    std::unique_ptr<TVolGPS> track;
    TRuta ruta{nullptr};
    TDatosOLC claim;

    // Does all the work shared by score and claim. ficheros is how many plain arguments must
    // remain once the options are out: 1 for score, 2 for claim.
    bool Calcula(runner::Args& args, size_t ficheros, std::string& error)
    {
        std::string tipo, regla;
        if (!Prepara(args, error) || !runner::Saca_Opcion(args, "--kind", tipo, error) ||
            !runner::Saca_Opcion(args, "--rule", regla, error))
            return false;
        double k = 0, r = 0;
        // A number is parsed only when its option was given, so k and r otherwise stay 0. The rule
        // must lie from 0 up to, but not including, Num_Reglas_Concurso.
        if (args.size() != ficheros || (!tipo.empty() && tipo != "auto" && !runner::Lee_Numero(tipo, k)) ||
            (!regla.empty() && !runner::Lee_Numero(regla, r)) || r < 0 || r >= double(Num_Reglas_Concurso)) {
            error = "bad arguments";
            return false;
        }
        track = Abre(args[0], error);
        if (!track) return false;
        claim.Inicializa(track.get(), &ruta, nullptr);
        // The rule is stored in the claim before optimising, because the call for a fixed kind
        // receives no rule of its own.
        claim.Regla = int(r);
        TMonitorProc monitor;
        if (tipo.empty() || tipo == "auto")
            claim.Optimiza_Automatico(int(r), &monitor);
        else
            claim.Optimiza(int(k), &monitor);
        // True says that the search has run, not that the flight scored: Cmd_Score still looks at
        // Texto_Nula for a void one.
        return true;
    }
};

// Prints the scoring as lines that each start with a keyword.
int Cmd_Score(const runner::Args& dados)
{
    runner::Args args = dados;
    std::string error;
    TPuntuacion p;
    if (!p.Calcula(args, 1, error)) return runner::Fail(error + "\nusage: score FILE [--kind K|auto] [--rule R]");
    const TDatosOLC& c = p.claim;
    // Kind and rule are read back from the claim, so with "auto" the line shows the kind held
    // there after the search and not the option.
    std::printf("points %d\nkind %d %s\nrule %d %s\n", p.track->Num(), c.Tipo_Ruta, Nombre_Tipo_Ruta_OLC(c.Tipo_Ruta),
                c.Regla, Nombre_Regla_Concurso(c.Regla));
    Escribe_Ruta(p.ruta, c.Indices);
    // The last value is turned round: No_Cerrado true prints closed 0.
    std::printf("free %.3f\ncourse %.3f\nclosing %.3f\nscored %.3f\nscore %.3f\nclosed %d\n", c.Distancia_Libre,
                c.Distancia_Recorrido, c.Distancia_Cierre, c.Distancia_Puntuada, c.Puntos, c.No_Cerrado ? 0 : 1);
    for (double l : c.Tramos) std::printf("leg %.3f\n", l);
    if (!c.Texto_Nula.Es_Vacia()) std::printf("void %s\n", c.Texto_Nula.c_str());
    return 0;
}

// Repeats the scoring and writes its claim file; OUT is first used after the scoring has
// succeeded.
int Cmd_Claim(const runner::Args& dados)
{
    runner::Args args = dados;
    std::string error;
    TPuntuacion p;
    if (!p.Calcula(args, 2, error))
        return runner::Fail(error + "\nusage: claim FILE OUT.olc [--kind K|auto] [--rule R]");
    DString e;
    if (!p.claim.Obten_String_OLC(TStringNomFitx(args[1].c_str()), e)) return runner::Fail(e.Std());
    std::printf("written %s\n", args[1].c_str());
    return 0;
}

int Cmd_Readclaim(const runner::Args& dados)
{
    runner::Args args = dados;
    std::string error;
    if (!Prepara(args, error)) return runner::Fail(error);
    if (args.size() != 1) return runner::Fail("usage: readclaim FILE.olc");
    TRuta ruta(nullptr);
    TDatosOLC c;
    // There is no track here, so Inicializa is not called and the route is attached by hand. It
    // must be in place before the read, since the waypoints are printed from it afterwards.
    c.Ruta = &ruta;
    DString e;
    if (!c.Lee_Fichero_OLC(TStringNomFitx(args[0].c_str()), e)) return runner::Fail(e.Std());
    Escribe_Ruta(ruta, nullptr);
    return 0;
}

// Converts the track to a route and prints it; no file is written.
int Cmd_Toroute(const runner::Args& dados)
{
    runner::Args args = dados;
    std::string error, puntos;
    if (!Prepara(args, error) || !runner::Saca_Opcion(args, "--points", puntos, error)) return runner::Fail(error);
    // Stays 0 without --points, and that 0 is what the conversion receives.
    double n = 0;
    if (args.size() != 1 || (!puntos.empty() && !runner::Lee_Numero(puntos, n)))
        return runner::Fail("usage: toroute FILE [--points N]");
    const auto track = Abre(args[0], error);
    if (!track) return runner::Fail(error);
    TRuta ruta(nullptr);
    Convierte_Track_A_Ruta(*track, ruta, n, nullptr);
    Escribe_Ruta(ruta, nullptr);
    return 0;
}

// The rules listed in this text are plain words, while Calcula checks against Num_Reglas_Concurso;
// a new rule needs both to agree.
runner::Runner_Command c1("score", "FILE [--kind K|auto] [--rule R]  (kinds 0-8; rules 0 HG/PG OLC, 1 gliders, 2 CFD)",
                          Cmd_Score);
runner::Runner_Command c2("claim", "FILE OUT.olc [--kind K|auto] [--rule R]", Cmd_Claim);
runner::Runner_Command c3("readclaim", "FILE.olc", Cmd_Readclaim);
runner::Runner_Command c4("toroute", "FILE [--points N]", Cmd_Toroute);

} // namespace
