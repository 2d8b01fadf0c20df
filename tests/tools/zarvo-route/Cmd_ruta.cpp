// zarvo-route route search: route finds the road route between two points of a map's
// networks, snap puts a point on its first network, reroute drives the background
// re-routing thread along positions, selftest routes between random node pairs.

#include "Red_runner.h"
#include "Runner.h"

#include "base/Modo_prototipo.h"
#include "base/Nom_fitx.h"
#include "data/Baliza.h"
#include "data/Ruta.h"
#include "data/Ruta_on_road.h"
#include "maps/vector/Mapa_vectorial_fast.h"
#include "maps/vector/Polilineas.h"
#include "routing/Alternativas_ruta.h"
#include "routing/Camino_corto.h"
#include "routing/Red_mapa.h"
#include "routing/Simbolos_navegacion.h"
#include "routing/Thread_routing.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <numbers>
#include <sstream>
#include <thread>

namespace {

// A point: "LON,LAT" or "#NODE" of the first network.
bool Lee_Punto(const std::string& texto, TRedMapa& red, TPuntoCoord& c, std::string& error)
{
    double lon = 0, lat = 0;
    // A leading # chooses a node. The number must be whole and below the number of nodes: with 500
    // nodes, #499 is accepted, while #500 and #1.5 are refused.
    if (!texto.empty() && texto[0] == '#') {
        double n = -1;
        if (!runner::Lee_Numero(texto.substr(1), n) || n < 0 || n >= red.numnodes || n != std::floor(n)) {
            error = "no node " + texto;
            return false;
        }
        // Node positions come from the network's data and can throw TXErrorRouting, which is why
        // the commands call this function inside a try.
        c = red.Posicion_Nodo(int32_t(n));
        return true;
    }
    // Split at the first comma, longitude first: "2.17,41.38" is longitude 2.17 and latitude
    // 41.38.
    const size_t coma = texto.find(',');
    if (coma == std::string::npos || !runner::Lee_Numero(texto.substr(0, coma), lon) ||
        !runner::Lee_Numero(texto.substr(coma + 1), lat)) {
        error = "a point is LON,LAT or #NODE: " + texto;
        return false;
    }
    c = TPuntoCoord(float(lon), float(lat));
    return true;
}

// Takes a switch out of the arguments; true when it was there.
bool Saca_Bandera(runner::Args& args, const char* nombre)
{
    // Takes out the first occurrence only. A repeated switch stays among the arguments and makes
    // the count test of the command fail.
    const auto k = std::find(args.begin(), args.end(), nombre);
    if (k == args.end()) return false;
    args.erase(k);
    return true;
}

// Joins the sounds with one space between them and none at the ends; no sounds give an empty text.
std::string Juntos(const Vector<DString>& sonidos)
{
    std::string t;
    for (int i = 0; i < sonidos.Num(); i++) t += (i ? " " : "") + sonidos.Elem(i).Std();
    return t;
}

// The length along the roads when the route has a road path, otherwise the route's own total
// distance.
double Longitud_Ruta(TRuta& ruta)
{
    return ruta.ruta_carretera ? ruta.ruta_carretera->Longitud_Total() : ruta.Retorna_Distancia_Total();
}

// "wpt NAME<TAB>CODE<TAB>SYMBOL<TAB>SOUNDS" per waypoint.
void Lista_Maniobras(TRuta& ruta)
{
    for (int i = 0; i < ruta.Num_Balizas(); i++) {
        const TBaliza& b = ruta.Retorna_Baliza(i);
        // A new list for each waypoint, so the sounds of one manoeuvre cannot mix with those of
        // the one before.
        Vector<DString> sonidos;
        Sonidos_Maniobra(b.icono_garmin, sonidos);
        // A waypoint without a symbol prints "none", so that the column is not empty.
        std::printf("wpt %s\t%d\t%s\t%s\n", b.nombre.c_str(), int(b.icono_garmin),
                    b.simbolo.Es_Vacia() ? "none" : b.simbolo.c_str(), Juntos(sonidos).c_str());
    }
}

// redes is a plain pointer got from mapa, so the struct must live as long as anything that uses
// the networks.
struct TMapaRed {
    std::unique_ptr<TMapaVectorialFast> mapa;
    TRedesMapa* redes = nullptr;
};

// On true the first network exists and has data; the commands rely on that and use
// *m.redes->primera without testing it. A map without any networks and one whose first network is
// empty give the same error.
bool Abre_Red(const std::string& fichero, TMapaRed& m, std::string& error)
{
    m.mapa = red_runner::Abre(fichero, error);
    if (!m.mapa) return false;
    m.redes = red_runner::Redes(*m.mapa);
    if (m.redes && m.redes->primera && m.redes->primera->Tiene_Datos()) return true;
    error = "the map has no road network";
    return false;
}

// The search tree of the debug set as "LAYER,NAME,WKT" lines.
bool Escribe_Arbol(TCjtoPolilineasCoords& arbol, const std::string& fichero)
{
    std::ofstream out(fichero);
    out << "LAYER,NAME,WKT\n";
    for (int i = 0; i < arbol.Num_Polilineas(); i++) {
        TPolilineaCoords& p = arbol.Polilinea(i);
        // The lookup can find no layer, in which case the first column is left empty.
        const TCapaPolilineas* capa = arbol.capas.Busca_Capa(p.id_capa);
        // The geometry has commas of its own, so it goes between quotes. A line reads:
        // arbol0,"","LINESTRING (2.5000000 41.2500000, 2.7500000 41.5000000)".
        out << (capa ? capa->nombre.c_str() : "") << ",\"" << p.nombre.c_str() << "\",\"LINESTRING (";
        for (int k = 0; k < p.puntos.Num(); k++) {
            // Room enough for a separator and two coordinates in degrees with seven decimals,
            // which take under 30 characters.
            char xy[64];
            std::snprintf(xy, sizeof xy, "%s%.7f %.7f", k ? ", " : "", double(p.puntos.Elem(k).longitud),
                          double(p.puntos.Elem(k).latitud));
            out << xy;
        }
        out << ")\"\n";
    }
    std::printf("tree %d\n", arbol.Num_Polilineas());
    // Tells a failed opening too: the stream then refuses all the writes and is still in error
    // here.
    return bool(out);
}

int Cmd_Route(const runner::Args& dados)
{
    runner::Args args = dados;
    std::string metrica, rumbo, opciones, gpx, depuracion, error;
    const char* uso = "usage: route FILE FROM TO [--metric distance|time] [--heading DEG] [--options N] [--gpx OUT] "
                      "[--maneuvers] [--debug OUT.csv]";
    // Taken out before the count test below, which expects just FILE, FROM and TO to remain.
    const bool maniobras = Saca_Bandera(args, "--maneuvers");
    double grados = -1, bits = -1;
    // All options are taken out before the count is tested. --options must lie between 0 and 127,
    // that is, fit in seven bits; the metric is one of two words or absent.
    if (!runner::Saca_Opcion(args, "--metric", metrica, error) || !runner::Saca_Opcion(args, "--heading", rumbo, error) ||
        !runner::Saca_Opcion(args, "--options", opciones, error) || !runner::Saca_Opcion(args, "--gpx", gpx, error) ||
        !runner::Saca_Opcion(args, "--debug", depuracion, error) || args.size() != 3 || (!metrica.empty() && metrica != "distance" && metrica != "time") ||
        (!rumbo.empty() && !runner::Lee_Numero(rumbo, grados)) ||
        (!opciones.empty() && (!runner::Lee_Numero(opciones, bits) || bits < 0 || bits > 127)))
        return runner::Fail(uso);
    TMapaRed m;
    if (!Abre_Red(args[0], m, error)) return runner::Fail(error);
    // Declared before datos, which keeps a pointer to it, so the route outlives the request.
    TRuta ruta(nullptr);
    TDadesCamiCurt datos;
    try {
        if (!Lee_Punto(args[1], *m.redes->primera, datos.inicio, error) ||
            !Lee_Punto(args[2], *m.redes->primera, datos.fin, error))
            return runner::Fail(error);
    } catch (const TXErrorRouting&) {
        return runner::Fail("Error reading routing info");
    }
    // Set only when the option was given, so otherwise the request keeps its own default; the same
    // goes for the parameters and the heading.
    if (!metrica.empty()) datos.opciones.algoritmo = metrica == "time" ? 1 : 0;
    if (!opciones.empty()) datos.opciones.parametros = int(bits);
    // Brings any angle into 0 to 360 before turning it into radians. For -90 the inner fmod gives
    // -90, adding 360 gives 270, and the result is about 4.712; for 450 it is 90, or about 1.571.
    // The second fmod is what brings 450 back, since the addition can go past 360.
    if (!rumbo.empty()) datos.rumbo_inicio = std::fmod(std::fmod(grados, 360) + 360, 360) * std::numbers::pi / 180;
    datos.ruta = &ruta;
    // The listing wants every manoeuvre, not the first batch.
    if (maniobras) datos.anticipacion = 0;
    TCjtoPolilineasCoords arbol;
    if (!depuracion.empty()) {
        // The layers have to exist before the search, so that the lines of the tree can belong to
        // them and Escribe_Arbol can find their names by identifier.
        for (const char* capa : {"arbol0", "arbol1", "arbol0-G", "arbol1-G", "guia"})
            arbol.capas.Anyade_Capa_Nombre(capa, true, 0, nullptr, nullptr, 1.0f, -1);
        datos.mapa_debug = &arbol;
    }
    bool hecha = false;
    {
        // Searches on the same networks take turns through this mutex. The block ends right after
        // the search, so the lock is not held while files are written.
        std::lock_guard<std::mutex> cierre(m.redes->busqueda);
        hecha = m.redes->Calcula_Ruta(datos);
    }
    // Comes before the test of hecha on purpose of order: a search that finds no route still
    // leaves its tree, which is when it is most wanted.
    if (!depuracion.empty() && !Escribe_Arbol(arbol, depuracion)) return runner::Fail("cannot write " + depuracion);
    if (!hecha) {
        // A route not found is an answer of the command, so it goes to standard output in the form
        // "error TEXT", with exit status 1.
        std::printf("error %s\n", datos.error.c_str());
        return 1;
    }
    // The time is 0 when the route has no road path to take it from.
    std::printf("pass %d\nlength %.3f\ntime %.3f\ncost %.6g\nsettled %lld\npool-max %d\n", datos.pasada,
                Longitud_Ruta(ruta), ruta.ruta_carretera ? ruta.ruta_carretera->Tiempo_Total() : 0.0,
                double(datos.coste), static_cast<long long>(datos.asentados), datos.max_candidatos);
    if (maniobras) Lista_Maniobras(ruta);
    if (!gpx.empty()) {
        DString e;
        // Saved after the figures are printed, so a failure here still leaves them in the output.
        if (!ruta.Guarda_Como(TStringNomFitx(gpx.c_str()), e, nullptr)) return runner::Fail(e.Std());
    }
    return 0;
}

int Cmd_Snap(const runner::Args& args)
{
    std::string error;
    if (args.size() != 2) return runner::Fail("usage: snap FILE LON,LAT");
    TMapaRed m;
    if (!Abre_Red(args[0], m, error)) return runner::Fail(error);
    TRedMapa& red = *m.redes->primera;
    try {
        TPuntoCoord c;
        if (!Lee_Punto(args[1], red, c, error)) return runner::Fail(error);
        // The search radius of route requests: 30 km.
        const double grados = 30000.0 * 0.00000015625 * 180.0 / std::numbers::pi;
        // Stays at -1 unless the search ends on a node; the branches below use that to choose
        // between printing the node and printing the position on a road held in p.
        int32_t nodo = -1;
        TPosicionRed p;
        // The radius goes squared, in square degrees: 30,000 m over a radius of 6,400,000 m is
        // 0.0046875 radians, about 0.2686 degrees, and squared about 0.0721.
        if (!red.Busca_Cercano(c, grados * grados, false, nodo, p)) std::printf("none\n");
        else if (nodo >= 0) {
            const TPuntoCoord q = red.Posicion_Nodo(nodo);
            std::printf("node %d %.7f %.7f\n", int(nodo), double(q.longitud), double(q.latitud));
        } else
            std::printf("position %.5f road %d nodes %d %d %.7f %.7f\n", double(p.posicion), int(p.carretera),
                        int(p.desde), int(p.hasta), double(p.punto.longitud), double(p.punto.latitud));
    } catch (const TXErrorRouting&) {
        return runner::Fail("Error reading routing info");
    }
    return 0;
}

// Lines "LON,LAT[,COURSE[,WAIT]]": course in degrees, WAIT 0 asks for the next
// position without waiting for this search.
int Cmd_Reroute(const runner::Args& dados)
{
    runner::Args args = dados;
    std::string error;
    std::string carpeta;
    if (!runner::Saca_Opcion(args, "--debug", carpeta, error) || args.size() != 3)
        return runner::Fail("usage: reroute FILE ROUTE.gpx POSITIONS.csv [--debug DIR]");
    // Failed searches are kept in the folder, as prototype mode does.
    if (!carpeta.empty()) Pon_Modo_Prototipo(true);
    TMapaRed m;
    if (!Abre_Red(args[0], m, error)) return runner::Fail(error);
    // Declared before the thread object, like the map, because requests point to it. Locals are
    // destroyed in reverse order, so the thread object goes first.
    TRuta seguida(nullptr);
    DString e;
    if (!seguida.Abre(TStringNomFitx(args[1].c_str()), e, nullptr)) return runner::Fail("cannot read " + args[1]);
    std::ifstream posiciones(args[2]);
    if (!posiciones) return runner::Fail("cannot read " + args[2]);
    TRedesMapa* redes = m.redes;
    // The first function does the search on the map's networks. The second is given the two ends
    // and the text of a search that failed, and does something only when a folder was named. The
    // pointer and the folder name are captured by value, so neither function refers to a local
    // variable.
    TThreadRouting hilo([redes](const TPuntoCoord& a, double rumbo, const TPuntoCoord& b, TRuta& ruta,
                                TMonitorProc* monitor,
                                DString& texto) { return redes->Calcula_Ruta(a, rumbo, b, ruta, monitor, texto); },
                        [carpeta](const TPuntoCoord& a, const TPuntoCoord& b, const DString& texto) {
                            if (!carpeta.empty()) Guarda_Debug_Camino(TStringNomFitx(carpeta.c_str()), a, b, texto);
                        });
    // Number of the last accepted request whose outcome has not been printed, or -1 when there is
    // none.
    int pendiente = -1;
    // Waits until no search is running, looking once every millisecond, then prints the outcome
    // under the number in pendiente. That number is cleared last because the printing needs it.
    const auto recoge = [&]() {
        while (!hilo.Sin_Busqueda()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        // No route to collect means that the search failed, and the thread object keeps the
        // reason.
        if (TRuta* r = hilo.Recoge_Resultado()) std::printf("result %d length %.3f\n", pendiente, Longitud_Ruta(*r));
        else std::printf("error %s\n", hilo.Error().c_str());
        pendiente = -1;
    };
    std::string linea;
    // k counts the lines of the file from 0, refused positions included, so a request number leads
    // back to its line.
    for (int k = 0; std::getline(posiciones, linea); k++) {
        std::stringstream campos(linea);
        std::string lon, lat, curso, espera;
        // A getline with nothing left to read leaves its text empty. So "2.17,41.38" gives no
        // course and no wait field, which means no heading and waiting for the search.
        std::getline(campos, lon, ',');
        std::getline(campos, lat, ',');
        std::getline(campos, curso, ',');
        std::getline(campos, espera, ',');
        double x = 0, y = 0, grados = -1;
        // A line that cannot be read ends the whole command and is quoted in the message;
        // positions before it have already been requested.
        if (!runner::Lee_Numero(lon, x) || !runner::Lee_Numero(lat, y) ||
            (!curso.empty() && !runner::Lee_Numero(curso, grados)))
            return runner::Fail("a position is LON,LAT[,COURSE[,WAIT]]: " + linea);
        // A missing or negative course becomes -1, which stands for no heading; 90 degrees becomes
        // about 1.571 radians.
        const double rumbo = grados < 0 ? -1 : grados * std::numbers::pi / 180;
        const bool aceptada = hilo.Pide_Recalculo(&seguida, TPuntoCoord(float(x), float(y)), rumbo);
        std::printf("request %d %s\n", k, aceptada ? "accepted" : "refused");
        // A refused request leaves the number alone, so the outcome is still printed under the
        // request that started the search.
        if (aceptada) pendiente = k;
        if (pendiente >= 0 && espera != "0") recoge();
    }
    // When the last positions asked not to wait, a search may still be unreported; its outcome is
    // collected before the command ends.
    if (pendiente >= 0) recoge();
    return 0;
}

int Cmd_Maneuver(const runner::Args& args)
{
    double codigo = 0;
    if (args.size() != 1 || !runner::Lee_Numero(args[0], codigo)) return runner::Fail("usage: maneuver CODE");
    DString simbolo, voz;
    Vector<DString> sonidos;
    // The code is read as a floating-point number like the other numeric arguments, and any
    // fraction is cut off here.
    const int32_t c = int32_t(codigo);
    // Symbol, voice and sounds are looked up separately, so a code can have one and lack another;
    // the first two print "none" when their lookup returns false.
    std::printf("symbol %s\n", Simbolo_Navegacion(c, simbolo) ? simbolo.c_str() : "none");
    std::printf("voice %s\n", Texto_Navegacion(c, voz) ? voz.c_str() : "none");
    Sonidos_Maniobra(c, sonidos);
    std::printf("sounds %s\n", Juntos(sonidos).c_str());
    return 0;
}

int Cmd_Sounds(const runner::Args& args)
{
    double metros = 0;
    if (args.size() != 1 || !runner::Lee_Numero(args[0], metros)) return runner::Fail("usage: sounds METRES");
    Vector<DString> sonidos;
    // Fills the list of sound files that say this distance; the command prints them in that order
    // on one line.
    Sonidos_Distancia(metros, sonidos);
    std::printf("sounds %s\n", Juntos(sonidos).c_str());
    return 0;
}

// The roads the viewer offers at a clicked point, through the map's networks as the
// viewer asks them.
int Cmd_Alternatives(const runner::Args& dados)
{
    runner::Args args = dados;
    std::string radio, error;
    // The default radius in metres, kept when --radius is absent; a given one must be above zero.
    double metros = 30;
    if (!runner::Saca_Opcion(args, "--radius", radio, error) || args.size() != 2 ||
        (!radio.empty() && (!runner::Lee_Numero(radio, metros) || metros <= 0)))
        return runner::Fail("usage: alternatives FILE LON,LAT [--radius M]");
    TMapaRed m;
    if (!Abre_Red(args[0], m, error)) return runner::Fail(error);
    TPuntoCoord c;
    // Only a point given as #NODE reads the network here, and that reading can throw.
    try {
        if (!Lee_Punto(args[1], *m.redes->primera, c, error)) return runner::Fail(error);
    } catch (const TXErrorRouting&) {
        return runner::Fail("Error reading routing info");
    }
    // Metres to degrees of arc on a sphere of 6,400,000 m: 30 m is about 0.000269 degrees. The
    // search below takes it squared, as in snap.
    const double grados = metros / 6400000.0 * 180.0 / std::numbers::pi;
    TAlternativasRuta alternativas;
    TPuntoCoord ajustado;
    // Moves the point onto the network and gathers the roads that leave the place found. Finding
    // nothing within the radius is a normal answer, "none" with exit status 0.
    if (!m.redes->Punto_Red_Cercano(c, grados * grados, ajustado, &alternativas)) {
        std::printf("none\n");
        return 0;
    }
    std::printf("at %.7f %.7f links %d\n", double(ajustado.longitud), double(ajustado.latitud),
                int(alternativas.num_enlaces));
    for (int i = 0; i < alternativas.Num(); i++) {
        TAlternativaRuta& a = alternativas.Alternativa(i);
        // Roads are numbered from 1. The length goes from metres to kilometres, and the stored
        // speed times the network's unit is metres per second, so 3.6 makes it km/h: a product of
        // 25 prints as 90.
        std::printf("alt %d\t%s\t%.3f\t%.0f\n", i + 1, a.geometria.nombre.c_str(), a.geometria.longitud * 0.001,
                    a.velocidad * m.redes->primera->Velocidad_Unidad() * 3.6);
    }
    return 0;
}

int Cmd_Selftest(const runner::Args& dados)
{
    runner::Args args = dados;
    std::string veces, carpeta, error;
    double n = 0;
    // Both options are required here, so an empty text counts as wrong usage instead of choosing a
    // default.
    if (!runner::Saca_Opcion(args, "--count", veces, error) || !runner::Saca_Opcion(args, "--out", carpeta, error) ||
        args.size() != 1 || veces.empty() || carpeta.empty() || !runner::Lee_Numero(veces, n) || n < 1)
        return runner::Fail("usage: selftest FILE --count N --out DIR");
    TMapaRed m;
    if (!Abre_Red(args[0], m, error)) return runner::Fail(error);
    DString e;
    // A negative return means the test could not be carried out and e holds the reason. Otherwise
    // it is the number of failed routes: 3 out of 100 prints "ok 97 failed 3", and the exit status
    // is still 0.
    const int fallos = m.redes->Test_Routing(int(n), TStringNomFitx(carpeta.c_str()), nullptr, e);
    if (fallos < 0) return runner::Fail(e.Std());
    std::printf("ok %d failed %d\n", int(n) - fallos, fallos);
    return 0;
}

// The options are described here and again in the usage text inside Cmd_Route, so a new one has to
// be added to both.
const runner::Runner_Command route("route",
                                   "route FILE FROM TO [--metric distance|time] [--heading DEG] [--options N] "
                                   "[--gpx OUT.gpx]: pass, length, time, cost, settled and pool-max of the road "
                                   "route (a point is LON,LAT or #NODE), or error TEXT; with --maneuvers one "
                                   "line wpt NAME<TAB>CODE<TAB>SYMBOL<TAB>SOUNDS per waypoint; --debug writes the "
                                   "search tree as LAYER,NAME,WKT lines and prints tree N",
                                   Cmd_Route);
const runner::Runner_Command maneuver("maneuver",
                                      "maneuver CODE: symbol PATH|none, voice FILE|none, sounds F1 F2 ... of a "
                                      "manoeuvre code",
                                      Cmd_Maneuver);
const runner::Runner_Command alternatives("alternatives",
                                          "alternatives FILE LON,LAT [--radius M]: at LON LAT links N, then alt "
                                          "I<TAB>NAME<TAB>KM<TAB>KMH per road leaving the snapped place (radius 30 m "
                                          "by default), or none",
                                          Cmd_Alternatives);
const runner::Runner_Command sounds("sounds", "sounds METRES: sounds F1 F2 ... that say the distance", Cmd_Sounds);
const runner::Runner_Command snap("snap", "snap FILE LON,LAT: node I LON LAT, position P road R nodes A B LON LAT, "
                                          "or none",
                                  Cmd_Snap);
const runner::Runner_Command reroute("reroute",
                                     "reroute FILE ROUTE.gpx POSITIONS.csv [--debug DIR]: request K "
                                     "accepted|refused per position (LON,LAT[,COURSE[,WAIT]]), result K length M "
                                     "or error TEXT per finished search; with --debug each failed search leaves "
                                     "its start and end waypoints in DIR",
                                     Cmd_Reroute);
const runner::Runner_Command selftest("selftest", "selftest FILE --count N --out DIR: routes between random node "
                                                  "pairs, the waypoints in DIR/wpt_test_100.wpt",
                                      Cmd_Selftest);

} // namespace
