// zarvo-wpt route, route-convert, follow and route-draw: route files opened by their
// extension with their totals and legs, written in another format, followed by
// positions read from standard input, and drawn into a PNG. Every subcommand works
// in a settings folder of its own run.
//
// A route prints as "route", NAME, waypoint count, total, FAI distance and signed
// area, then one line per waypoint: NAME, LAT, LON, ALT, RADIUS, the leg to the next
// waypoint and the vertex count of its leg geometry; separated by tabs, degrees on
// WGS 84 with 9 decimals, metres with 3, ALT "-" when the waypoint has none.

#include "Entrada_lineas.h"
#include "Runner.h"
#include "Vista_mapa.h"
#include "base/Dstring.h"
#include "coords/Proyeccion.h"
#include "coords/Punt_coords.h"
#include "coords/Punto_utm.h"
#include "data/Polilinea_coords.h"
#include "data/Ruta.h"
#include "data/Vec_rutas.h"

#include <cstdio>
#include <string>

namespace {

// The settings folder, the program's data and the routes opened from a file.
class TEntornoRutas {
    // First, so that the routes' settings are read from it.
    runner::TCarpetaPropia carpeta_;

public:
    bool Prepara(std::string& error)
    {
        if (!carpeta_.Valida()) {
            error = "cannot make a settings folder";
            return false;
        }
        return runner::Prepara_Datos_Programa(error);
    }
    // The file's route and its sub-routes go into the set, also when the open fails
    // part way, so that what was read can be shown.
    bool Abre(const std::string& nombre, bool fai, std::string& error)
    {
        auto* r = new TRuta(&rutas);
        DString e;
        const bool ok = r->Abre(TStringNomFitx(DString(nombre.c_str())), e, nullptr);
        rutas.Anyadir_Ruta(r, -1);
        if (fai)
            for (int i = 0; i < rutas.Num(); i++) rutas.Ruta(i).Asigna_Val_Campo_Texto(1207, "", 1);
        if (!ok) error = e.Std();
        return ok;
    }

    TVecRutas rutas;
};

void Imprime(TRuta& r)
{
    const int n = r.Num_Balizas();
    std::printf("route\t%s\t%d\t%.3f\t%.3f\t%.3f\n", r.fichero.Nombre().c_str(), n, r.Retorna_Distancia_Total(),
                r.Distancia_FAI(), r.Area());
    for (int i = 0; i < n; i++) {
        const TBaliza& b = r.Retorna_Baliza(i);
        TPuntoCoord c = b.coord;
        c.Cambia_Datum(-1, 0);
        char altitud[32] = "-";
        if (b.Tiene_Altitud()) std::snprintf(altitud, sizeof altitud, "%.3f", b.altitud);
        const double tramo = i + 1 < n ? r.Distancia_Entre_Balizas(i, i + 1) : 0;
        std::printf("%s\t%.9f\t%.9f\t%s\t%.3f\t%.3f\t%d\n", b.nombre.c_str(), double(c.latitud), double(c.longitud),
                    altitud, double(b.radio), tramo, b.polilinea_tramo ? b.polilinea_tramo->puntos.Num() : 0);
    }
}

int Ruta(const runner::Args& args)
{
    const bool fai = !args.empty() && args[0] == "--fai";
    if (args.size() != (fai ? 2u : 1u)) return runner::Fail("usage: route [--fai] FILE");
    TEntornoRutas e;
    std::string error;
    if (!e.Prepara(error)) return runner::Fail(error);
    const bool ok = e.Abre(args.back(), fai, error);
    for (int i = 0; i < e.rutas.Num(); i++) Imprime(e.rutas.Ruta(i));
    return ok ? 0 : runner::Fail(error);
}

int Convierte(const runner::Args& args)
{
    const bool magellan = !args.empty() && args[0] == "--magellan";
    if (args.size() != (magellan ? 3u : 2u)) return runner::Fail("usage: route-convert [--magellan] IN OUT");
    TEntornoRutas e;
    std::string error;
    if (!e.Prepara(error) || !e.Abre(args[args.size() - 2], false, error)) return runner::Fail(error);
    TRuta& r = e.rutas.Ruta(0);
    const TStringNomFitx salida(DString(args.back().c_str()));
    DString d;
    const bool ok = magellan ? TRuta::Escribe_Magellan(r, salida, d) : r.Guarda_Como(salida, d, nullptr);
    if (!ok) return runner::Fail(d.Std());
    std::printf("%d waypoints\n", r.Num_Balizas());
    return 0;
}

// Each "lon lat" line (WGS 84 degrees) moves the follower on; legs with geometry are
// searched in the UTM zone of the first waypoint.
int Sigue(const runner::Args& args)
{
    if (args.size() != 1) return runner::Fail("usage: follow FILE");
    TEntornoRutas e;
    std::string error;
    if (!e.Prepara(error) || !e.Abre(args[0], false, error)) return runner::Fail(error);
    TRuta& r = e.rutas.Ruta(0);
    if (r.Num_Balizas() == 0) return runner::Fail("the route has no waypoints");
    TPuntoUTM u;
    r.Retorna_Baliza(0).coord.Get_UTM(u, -1);
    DString zona;
    zona.Formatea("UTM%d%c", int(u.zona), u.Banda_Sur() ? 'S' : 'N');
    TProyeccion plano;
    if (!plano.Set_Nombre(zona.c_str()) || !plano.Calcula()) return runner::Fail("no UTM plane for the route");
    double progreso = -1, distancia = -1;
    runner::Entrada_Lineas entrada;
    std::string_view linea;
    while (entrada.Siguiente(linea)) {
        double v[2];
        if (runner::Numeros_Linea(linea, v, 2) != 2) return runner::Fail("bad line: " + std::string(linea));
        TPuntoCoord p{float(v[0]), float(v[1])};
        p.Cambia_Datum(0, -1);
        bool en_geometria = false;
        TPuntoCoord punto;
        const bool respuesta = r.Avanza_Posicion(progreso, distancia, p, en_geometria, punto, &plano);
        std::printf("%.4f\t%.3f\t%d\n", progreso, distancia, respuesta ? 1 : 0);
    }
    return 0;
}

int Dibuja(const runner::Args& args)
{
    constexpr const char* uso =
        "route-draw FILE --proj TEXT --center LON,LAT --mpp M --size WxH [--fai] [--contest] OUT.png";
    if (args.empty()) return runner::Fail(std::string("usage: ") + uso);
    bool fai = false, concurso = false;
    runner::Args resto;
    for (size_t i = 1; i < args.size(); i++) {
        if (args[i] == "--fai")
            fai = true;
        else if (args[i] == "--contest")
            concurso = true;
        else
            resto.push_back(args[i]);
    }
    runner::Opciones_Vista o;
    std::string error;
    if (!runner::Lee_Opciones_Vista(resto, 0, o, error, uso)) return runner::Fail(error);
    TEntornoRutas e;
    runner::TVistaMapa vista;
    if (!e.Prepara(error) || !e.Abre(args[0], fai, error) || !vista.Prepara(o, error)) return runner::Fail(error);
    for (int i = 0; i < e.rutas.Num(); i++) {
        TRuta& r = e.rutas.Ruta(i);
        if (concurso) r.triangulo_concurso = 1;
        r.Pinta(vista.dc, 4, -1, -1, nullptr);
    }
    if (!vista.Guarda(o.salida)) return runner::Fail("cannot write " + o.salida);
    return 0;
}

runner::Runner_Command route("route", "[--fai] FILE", Ruta);
runner::Runner_Command route_convert("route-convert", "[--magellan] IN OUT", Convierte);
runner::Runner_Command follow("follow", "FILE", Sigue);
runner::Runner_Command route_draw("route-draw",
                                  "FILE --proj TEXT --center LON,LAT --mpp M --size WxH [--fai] [--contest] OUT.png",
                                  Dibuja);

} // namespace
