// zarvo-score: the contest scoring of a flight, its claim and the track to route
// conversion.
//   route FILE --kind K [--rule R] [--metric sphere|wgs84]: the best route of a kind;
//   auto FILE --rule R [--metric M]: the kind of the most points, then its route;
//   describe FILE --kind K --rule R: the description for the user;
//   claim FILE --kind K --rule R [--olc OUT.olc]: the claim string (and file);
//   read-olc FILE.olc: the waypoints of a claim file;
//   to-route FILE --points N OUT.gpx: the route whose legs follow the track.
// Distances in km; "--metric wgs84" puts every leg on the WGS 84 ellipsoid.

#include "Entorno_ajustes.h"
#include "Runner.h"

#include "base/Monitor_proc.h"
#include "coords/Ajustes_coord.h"
#include "coords/Datums.h"
#include "data/Baliza.h"
#include "data/Ruta.h"
#include "flight/Olc.h"
#include "tracks/Vol_gps.h"

#include <chrono>
#include <cstdio>
#include <memory>

namespace {

// WGS 84 is chosen after the settings are prepared, so that a datum loaded with them cannot
// replace it.
bool Prepara(runner::Args& args, std::string& error)
{
    if (!runner::Prepara_Ajustes(args, error)) return false;
    Ajustes_Coord().Pon_Datum(Lista_Datums().Busca_Datum("WGS 84"));
    return true;
}

// Returns null with the reason in error when the track does not open; otherwise the caller owns
// it.
std::unique_ptr<TVolGPS> Abre(const std::string& fichero, std::string& error)
{
    auto t = std::make_unique<TVolGPS>(nullptr);
    DString e;
    if (t->Abre(TStringNomFitx(fichero.c_str()), e, nullptr)) return t;
    error = e.Std();
    return nullptr;
}

// The flight of the arguments scored: kind (or the automatic choice), rule and metric
// from the options.
struct TPuntuacion {
    // The claim is given the raw pointer of this track and the address of ruta, so the object must
    // stay in place once Calcula has run.
    std::unique_ptr<TVolGPS> track;
    TRuta ruta{nullptr};
    TDatosOLC claim;
    // Milliseconds spent in the optimisation alone; opening the track is not included.
    double ms = 0;
    std::string olc;

    // Must succeed before claim, ruta or ms is used. With automatico the kind is left to the
    // optimiser, and a --kind given is taken out but not read.
    bool Calcula(runner::Args& args, bool automatico, std::string& error)
    {
        std::string tipo, regla, metrica;
        if (!Prepara(args, error) || !runner::Saca_Opcion(args, "--kind", tipo, error) ||
            !runner::Saca_Opcion(args, "--rule", regla, error) ||
            !runner::Saca_Opcion(args, "--metric", metrica, error) || !runner::Saca_Opcion(args, "--olc", olc, error))
            return false;
        double k = 0, r = 0;
        // An empty rule stays 0 and a valid one lies from 0 up to, but not including,
        // Num_Reglas_Concurso. An empty metric counts as the sphere.
        if (args.size() != 1 || (!automatico && !runner::Lee_Numero(tipo, k)) ||
            (!regla.empty() && !runner::Lee_Numero(regla, r)) || r < 0 || r >= double(Num_Reglas_Concurso) ||
            (!metrica.empty() && metrica != "sphere" && metrica != "wgs84")) {
            error = "bad arguments";
            return false;
        }
        track = Abre(args[0], error);
        if (!track) return false;
        claim.Inicializa(track.get(), &ruta, nullptr);
        // Rule and metric are set after Inicializa, so that its initial values cannot overwrite
        // them, and before the optimisation, which depends on them.
        claim.Regla = int(r);
        claim.Elipsoide = metrica == "wgs84";
        TMonitorProc monitor;
        const auto t0 = std::chrono::steady_clock::now();
        if (automatico)
            claim.Optimiza_Automatico(int(r), &monitor);
        else
            claim.Optimiza(int(k), &monitor);
        ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        return true;
    }

    void Escribe() const
    {
        const TDatosOLC& c = claim;
        for (int k = 0; k < ruta.Num_Balizas(); k++) {
            const TBaliza& b = ruta.Retorna_Baliza(k);
            // Indices holds Max_Indices_Ruta entries, so waypoints beyond it get -1. An index
            // without a track point prints the hour of a default TTemps instead of reading outside
            // the track.
            const int i = k < Max_Indices_Ruta ? c.Indices[k] : -1;
            std::printf("tp %s %d %s %.7f %.7f\n", b.nombre.c_str(), i,
                        Hora_Olc(track->Existe_Punto(i) ? track->Punto(i).Hora : TTemps()).c_str(), b.coord.latitud,
                        b.coord.longitud);
        }
        // The lengths are in metres, so 12345 prints 12.345.
        for (double l : c.Tramos) std::printf("leg %.3f\n", l / 1000);
        // Without stored legs they are measured between consecutive waypoints: four waypoints give
        // three legs.
        if (c.Tramos.empty())
            for (int k = 1; k < ruta.Num_Balizas(); k++)
                std::printf("leg %.3f\n", c.Distancia_Balizas(k - 1, k) / 1000);
        std::printf("closing %.3f\ncourse %.3f\nscored %.3f\npoints %.3f\nclosed %s\nms %.1f\n",
                    c.Distancia_Cierre / 1000, c.Distancia_Recorrido / 1000, c.Distancia_Puntuada / 1000, c.Puntos,
                    c.No_Cerrado ? "no" : "yes", ms);
        if (!c.Texto_Nula.Es_Vacia()) std::printf("void %s\n", c.Texto_Nula.c_str());
    }
};

int Cmd_Route(const runner::Args& dados)
{
    runner::Args args = dados;
    std::string error;
    TPuntuacion p;
    if (!p.Calcula(args, false, error))
        return runner::Fail(error + "\nusage: route FILE --kind K [--rule R] [--metric sphere|wgs84]");
    p.Escribe();
    return 0;
}

// The kind printed is the one the optimiser left in the claim, not an argument.
int Cmd_Auto(const runner::Args& dados)
{
    runner::Args args = dados;
    std::string error;
    TPuntuacion p;
    if (!p.Calcula(args, true, error)) return runner::Fail(error + "\nusage: auto FILE --rule R [--metric M]");
    std::printf("kind %d\n", p.claim.Tipo_Ruta);
    p.Escribe();
    return 0;
}

int Cmd_Describe(const runner::Args& dados)
{
    runner::Args args = dados;
    std::string error;
    TPuntuacion p;
    if (!p.Calcula(args, false, error)) return runner::Fail(error + "\nusage: describe FILE --kind K --rule R");
    DString texto;
    p.claim.Texto_Descripcion(texto);
    std::printf("%s\n", texto.c_str());
    return 0;
}

// The string is printed before the file is written, so if writing fails it is already on the
// output and the command still ends in error.
int Cmd_Claim(const runner::Args& dados)
{
    runner::Args args = dados;
    std::string error;
    TPuntuacion p;
    if (!p.Calcula(args, false, error))
        return runner::Fail(error + "\nusage: claim FILE --kind K --rule R [--olc OUT.olc]");
    DString cadena, e;
    p.claim.Compone_String_OLC(cadena);
    std::printf("%s\n", cadena.c_str());
    if (!p.olc.empty() && !p.claim.Obten_String_OLC(TStringNomFitx(p.olc.c_str()), e)) return runner::Fail(e.Std());
    return 0;
}

int Cmd_Read_Olc(const runner::Args& dados)
{
    runner::Args args = dados;
    std::string error;
    if (!Prepara(args, error)) return runner::Fail(error);
    if (args.size() != 1) return runner::Fail("usage: read-olc FILE.olc");
    TRuta ruta(nullptr);
    TDatosOLC c;
    // There is no track here: the claim only needs a route to put the waypoints read from the file
    // into.
    c.Ruta = &ruta;
    DString e;
    if (!c.Lee_Fichero_OLC(TStringNomFitx(args[0].c_str()), e)) return runner::Fail(e.Std());
    for (int k = 0; k < ruta.Num_Balizas(); k++) {
        const TBaliza& b = ruta.Retorna_Baliza(k);
        // An unnamed waypoint prints "-", so the line keeps its four columns.
        std::printf("tp %s %.7f %.7f\n", b.nombre.Es_Vacia() ? "-" : b.nombre.c_str(), b.coord.latitud,
                    b.coord.longitud);
    }
    return 0;
}

// Both files are positional, input first and output second, so exactly two arguments must remain
// once --points is taken out.
int Cmd_To_Route(const runner::Args& dados)
{
    runner::Args args = dados;
    std::string error, puntos;
    if (!Prepara(args, error) || !runner::Saca_Opcion(args, "--points", puntos, error)) return runner::Fail(error);
    double n = 0;
    if (args.size() != 2 || !runner::Lee_Numero(puntos, n))
        return runner::Fail("usage: to-route FILE --points N OUT.gpx");
    const auto track = Abre(args[0], error);
    if (!track) return runner::Fail(error);
    TRuta ruta(nullptr);
    Convierte_Track_A_Ruta(*track, ruta, n, nullptr);
    DString e;
    if (!ruta.Guarda_Como(TStringNomFitx(args[1].c_str()), e, nullptr)) return runner::Fail(e.Std());
    // Prints the number of waypoints the route really has, which need not be the N asked for.
    std::printf("waypoints %d\n", ruta.Num_Balizas());
    return 0;
}

// The names c1 to c6 can be repeated in other command sources because the unnamed namespace keeps
// them local to this one.
runner::Runner_Command c1("route", "FILE --kind K [--rule R] [--metric sphere|wgs84]  (kinds 0-8; rules 0 HG/PG OLC, "
                                   "1 gliders, 2 CFD)",
                          Cmd_Route);
runner::Runner_Command c2("auto", "FILE --rule R [--metric sphere|wgs84]", Cmd_Auto);
runner::Runner_Command c3("describe", "FILE --kind K --rule R", Cmd_Describe);
runner::Runner_Command c4("claim", "FILE --kind K --rule R [--olc OUT.olc]", Cmd_Claim);
runner::Runner_Command c5("read-olc", "FILE.olc", Cmd_Read_Olc);
runner::Runner_Command c6("to-route", "FILE --points N OUT.gpx", Cmd_To_Route);

} // namespace
