// zarvo-graph chart, hover and drag: track files opened into a viewer bound to no
// window and graphed by the chart frame's core at a fixed size; the chart drawn into
// a PNG with its layout printed, the point and labels under a pointer, and the
// selection and axes after a drag with one of the tools.
#include "Entorno_ajustes.h"
#include "Runner.h"

#include "../../common/Visor_sin_ventana.h"
#include "app/settings/Config.h"
#include "drawing/Imagen_ig.h"
#include "graphs/Graficas_2005.h"
#include "platform/gdi/Gdi_contexto.h"
#include "tracks/Vec_vuelos.h"
#include "tracks/Vol_gps.h"

#include <QString>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

// Flights read without a colour of their own take these in turn (VCL colours).
const uint32_t Colores_Vuelos[] = {0x0000FF, 0xFF0000, 0x008000, 0x800080};

// What the command line asks for, filled by Lee_Opciones and shared by the three subcommands. The
// initial values are those of a run without options: uno at -1 means no single flight, and an
// empty campos leaves the choice of fields to the graph.
struct TOpciones {
    std::vector<int> campos;
    int uno = -1, ancho = 900, alto = 400;
    bool solapadas = false;
    std::vector<double> zooms;
    std::vector<std::pair<int, int>> cursores;
    // Both ends in seconds since 1970, meaningful only when seleccion is true.
    double sel1 = 0, sel2 = 0;
    bool seleccion = false;
    std::string herramienta = "select";
    std::vector<std::string> ficheros;
};

// Reads whole numbers between commas and skips empty pieces: "6,,3" gives 6 and 3, while "," alone
// gives nothing and returns false. Numbers read before a bad piece stay in v.
bool Lee_Lista_Enteros(const std::string& t, std::vector<int>& v)
{
    size_t i = 0;
    while (i < t.size()) {
        size_t f = t.find(',', i);
        // The last piece has no comma after it, so the end of the text closes it. For "6,3" the
        // pieces start at 0 and 2, and the next start, 4, ends the loop.
        if (f == std::string::npos) f = t.size();
        double n = 0;
        if (f > i && !runner::Lee_Numero(t.substr(i, f - i), n)) return false;
        if (f > i) v.push_back(int(n));
        i = f + 1;
    }
    return !v.empty();
}

// Sorts the arguments into options and plain names, keeping the names in their order, which later
// decides flight numbers and colours. error must be empty on entry, as a text already there would
// stop the parse at the first argument.
bool Lee_Opciones(const runner::Args& args, TOpciones& o, std::string& error)
{
    for (size_t i = 0; i < args.size(); i++) {
        const std::string& a = args[i];
        const bool con_valor = a.rfind("--", 0) == 0;
        // Tested before any branch runs, so the ++i in the branches below cannot go past the last
        // argument.
        if (con_valor && i + 1 >= args.size()) {
            error = a + " needs a value";
            return false;
        }
        double x = 0, y = 0;
        if (a == "--fields") {
            if (!Lee_Lista_Enteros(args[++i], o.campos)) error = "bad --fields";
        } else if (a == "--x") {
            const std::string k = args[++i];
            if (k != "time" && k != "distance") error = "--x takes time or distance";
            // This one goes straight to the program's settings and not into o, so the settings
            // must be prepared before parsing and the graph activated after it.
            ConfigGPS->ParamX_Graficas = k == "time" ? 0 : 1;
        } else if (a == "--overlap") {
            o.solapadas = true;
            i--;
        } else if (a == "--one") {
            if (!runner::Lee_Numero(args[++i], x)) error = "bad --one";
            o.uno = int(x);
        } else if (a == "--size") {
            // The value is written as in 900x400; a side under 50 pixels is refused.
            if (!runner::Lee_Par(args[++i], 'x', x, y) || x < 50 || y < 50) error = "bad --size";
            o.ancho = int(x);
            o.alto = int(y);
        } else if (a == "--zoom") {
            if (!runner::Lee_Numero(args[++i], x) || x <= 0) error = "bad --zoom";
            // Zooms and cursors add up when the option is repeated, and are applied in the order
            // given.
            o.zooms.push_back(x);
        } else if (a == "--cursor") {
            if (!runner::Lee_Par(args[++i], ',', x, y)) error = "bad --cursor";
            o.cursores.push_back({int(x), int(y)});
        } else if (a == "--select") {
            if (!runner::Lee_Par(args[++i], ',', o.sel1, o.sel2)) error = "bad --select";
            o.seleccion = true;
        } else if (a == "--tool") {
            o.herramienta = args[++i];
            // An unknown name is refused here, so Drag can treat whatever it does not test for as
            // "select".
            if (o.herramienta != "select" && o.herramienta != "move" && o.herramienta != "zoom" &&
                o.herramienta != "edit")
                error = "--tool takes select, move, zoom or edit";
        } else if (con_valor) {
            error = "unknown option " + a;
        } else {
            o.ficheros.push_back(a);
        }
        // The branches only set error; this single check ends the parse for all of them. Some have
        // stored a value by then, so o is not to be used after false.
        if (!error.empty()) return false;
    }
    return true;
}

// The viewer with the flights and the graph core activated on them.
struct TGraficaRun {
    // The graph is activated with a pointer to the viewer, so the viewer is declared first and
    // outlives it.
    TVisorSinVentana visor;
    TGraficas_2005 g;

    // Opens the files into the viewer, then activates the graph on them, then applies the zooms.
    // On false the object may hold some of the flights and should be dropped.
    bool Prepara(const TOpciones& o, std::string& error)
    {
        for (size_t i = 0; i < o.ficheros.size(); i++) {
            auto vol = std::make_unique<TVolGPS>(nullptr);
            DString e;
            if (!vol->Abre_Ex(TStringNomFitx(DString(o.ficheros[i].c_str())), e, nullptr, 0, nullptr)) {
                // The open call can fail without giving a text, and an empty error would tell the
                // user nothing.
                error = e.Es_Vacia() ? "cannot open " + o.ficheros[i] : e.Std();
                return false;
            }
            vol->Recalculate();
            // The colour goes by position and starts again after four: the fifth file, i = 4, gets
            // the first colour.
            vol->Color = Colores_Vuelos[i % 4];
            // release passes the track on to the viewer's list; until this point a failed open
            // frees it through the unique_ptr.
            visor.Vuelos.Anyadir(vol.release(), -1);
        }
        if (o.ficheros.empty()) {
            error = "no flight file";
            return false;
        }
        g.Chart.Ancho = o.ancho;
        g.Chart.Alto = o.alto;
        // An index outside the list becomes null, the same as no --one at all: with two files,
        // --one 5 graphs as if the option were absent.
        TVolGPS* uno = o.uno >= 0 && o.uno < visor.Vuelos.Vuelos.Num() ? &visor.Vuelos.Vuelo(o.uno) : nullptr;
        if (!g.Activate(uno, &visor, nullptr, o.campos.empty() ? nullptr : &o.campos)) {
            error = "nothing to graph";
            return false;
        }
        if (o.solapadas) g.Pon_Solapadas(true);
        for (double z : o.zooms)
            if (!g.Paso_Zoom(z, z >= 100 ? 1 : -1)) std::printf("zoom %g refused\n", z);
        // Calculated after the zooms, so that the axes read later belong to the final view.
        g.Chart.Calcula();
        return true;
    }
};

// The colour holds red in its lowest byte, so the bytes are written from low to high: 0x0000FF
// gives "#ff0000". The buffer fits the seven characters and the closing null exactly.
std::string Hex(uint32_t c)
{
    char t[8];
    std::snprintf(t, sizeof t, "#%02x%02x%02x", c & 0xFF, c >> 8 & 0xFF, c >> 16 & 0xFF);
    return t;
}

// Prints the bottom axis and then the vertical ones from the chart's current values, so Calcula or
// a drawing must come before it.
void Imprime_Ejes(TGraficas_2005& g)
{
    const TChartZarvo& c = g.Chart;
    const bool tiempo = c.Inferior.Tiempo;
    // Time positions are turned into UTC seconds; distances pass through unchanged.
    auto x = [&](double v) { return tiempo ? g.Segundos_UTC(v) : v; };
    // On a time axis the step is in days, so it is multiplied by the seconds in a day: 1/24 prints
    // as 3600.
    std::printf("axis bottom %s %.6f %.6f %.6f %s", tiempo ? "time" : "distance", x(c.Inferior.Minimo),
                x(c.Inferior.Maximo), tiempo ? c.Inferior.Paso * 86400 : c.Inferior.Paso,
                c.Inferior.Formato.c_str());
    for (double m : c.Inferior.Marcas) std::printf(" %.6f", x(m));
    std::printf("\n");
    // With no list of vertical axes the left one stands in as the only entry, so the loop below
    // serves both cases.
    const std::vector<TEjeVertical> ejes = c.Ejes.empty() ? std::vector<TEjeVertical>{c.Izquierdo} : c.Ejes;
    for (size_t k = 0; k < ejes.size(); k++) {
        const TEjeVertical& e = ejes[k];
        // With more axes than fields the last field is repeated: for fields 6 and 3, a third axis
        // prints 3. The empty case comes first because size() - 1 would wrap round to a huge
        // number.
        const int campo = g.Campos.empty() ? 6 : g.Campos[std::min(k, g.Campos.size() - 1)];
        std::printf("axis %zu %d %g %g %.6f %.6f %.6f", k, campo, e.Inicio, e.Fin, e.Minimo, e.Maximo,
                    e.Paso);
        for (double m : e.Marcas) std::printf(" %.6f", m);
        std::printf("\n");
    }
}

// Reads the viewer's selection and not the chart's, so it shows what a drag or --select left in
// the shared state.
void Imprime_Seleccion(TGraficaRun& r)
{
    const TSeleccionTrack& s = r.visor.Seleccion_Track;
    if (s.Es_Vacia())
        std::printf("selection none\n");
    else
        std::printf("selection %.0f %.0f\n", s.Hora_Inicio.A_Segundos_1970(), s.Hora_Final.A_Segundos_1970());
}

int Chart(const runner::Args& argumentos)
{
    runner::Args args = argumentos;
    std::string error;
    if (!runner::Prepara_Ajustes(args, error)) return runner::Fail(error);
    TOpciones o;
    if (!Lee_Opciones(args, o, error)) return runner::Fail(error);
    if (o.ficheros.size() < 2) return runner::Fail("usage: chart [options] FILE... OUT.png");
    // The last plain name is the picture to write. It is removed before Prepara, which would
    // otherwise try to open it as a flight.
    const std::string salida = o.ficheros.back();
    o.ficheros.pop_back();
    TGraficaRun r;
    if (!r.Prepara(o, error)) return runner::Fail(error);
    TGraficas_2005& g = r.g;
    if (o.seleccion) {
        TSeleccionTrack s;
        s.Hora_Inicio.Desde_Segundos_1970(o.sel1);
        s.Hora_Final.Desde_Segundos_1970(o.sel2);
        // The times are stored in the viewer first, as the graph call that follows is given none
        // of them.
        r.visor.Seleccion_Track = s;
        g.Rellena_Seleccion(0, 0);
    }
    for (auto [px, py] : o.cursores) {
        // Inserta_Cursor takes no position, so the point must be set again before each call.
        g.Punto_Menu = TPointIG(px, py);
        g.Inserta_Cursor();
    }
    TImagenIG imagen;
    if (!g.Exporta_Imagen(o.ancho, o.alto, imagen)) return runner::Fail("cannot draw the chart");
    // The picture can be missing even after a successful export, so it is tested before its QImage
    // is used. save returns false when the file cannot be written.
    if (!imagen.bitmap.Imagen() ||
        !imagen.bitmap.Imagen()->Qimage().save(QString::fromStdString(salida), "PNG"))
        return runner::Fail("cannot write " + salida);
    const TChartZarvo& c = g.Chart;
    std::printf("plot %d %d %d %d\n", c.Plot.left, c.Plot.top, c.Plot.right, c.Plot.bottom);
    Imprime_Ejes(g);
    for (size_t v = 0; v < g.Series_Vols.size(); v++) {
        const TVol_Serie& vs = *g.Series_Vols[v];
        for (size_t k = 0; k < vs.Series_Y.size(); k++) {
            const TSerieChart& s = *vs.Series_Y[k];
            // Points carry colours of their own, so the first one speaks for the series; the
            // series colour is used only when there are no points.
            const uint32_t color = s.Puntos.empty() ? s.Color : s.Puntos[0].Color;
            std::printf("series %zu %d %s %zu %d\n", v, g.Campos[std::min(k, g.Campos.size() - 1)],
                        Hex(color).c_str(), s.Puntos.size(), g.Paso_Puntos);
        }
    }
    for (const TMarkPoint& m : g.Marcas) std::printf("mark %s %.6f %.6f\n", m.Nombre.c_str(), m.X, m.Y);
    for (const TCreueta& k : g.Cursores)
        std::printf("cursor %.6f %.6f %s\n", c.Inferior.Tiempo ? g.Segundos_UTC(k.X) : k.X, k.Y,
                    g.Texto_Cursor(k).c_str());
    // Printed only when --select was given, so the output of other charts has no selection line.
    if (o.seleccion) Imprime_Seleccion(r);
    return 0;
}

// Sends one pointer move to the graph without any button and prints what it reported. The position
// must be the first argument, before the options.
int Hover(const runner::Args& argumentos)
{
    runner::Args args = argumentos;
    std::string error;
    if (!runner::Prepara_Ajustes(args, error)) return runner::Fail(error);
    double px = 0, py = 0;
    if (args.size() < 2 || !runner::Lee_Par(args[0], ',', px, py))
        return runner::Fail("usage: hover PX,PY FILE...");
    TOpciones o;
    if (!Lee_Opciones(runner::Args(args.begin() + 1, args.end()), o, error)) return runner::Fail(error);
    TGraficaRun r;
    if (!r.Prepara(o, error)) return runner::Fail(error);
    int vuelo = -1, punto = -1;
    // The graph answers through this callback, which must be set before the move is sent. If it is
    // not called, punto stays -1 and "point none" is printed.
    r.g.Senyala_Punto = [&](TVolGPS* vol, int i) {
        vuelo = r.g.Indice_Vol(vol);
        punto = i;
    };
    r.g.Raton_Mueve(false, false, false, int(px), int(py));
    if (punto >= 0) {
        TVolGPS& v = r.visor.Vuelos.Vuelo(vuelo);
        std::printf("point %d %d %.0f\n", vuelo, punto, v.Hora_Punto(punto).A_Segundos_1970());
    } else {
        std::printf("point none\n");
    }
    // The two labels are printed whether or not a point was found.
    std::printf("%s\n%s\n", r.g.Texto_X.c_str(), r.g.Texto_Y.c_str());
    return 0;
}

// Plays a whole drag, from press through moves to release, then prints the selection and axes that
// result. Both positions come before the options, and no picture is written.
int Drag(const runner::Args& argumentos)
{
    runner::Args args = argumentos;
    std::string error;
    if (!runner::Prepara_Ajustes(args, error)) return runner::Fail(error);
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    if (args.size() < 3 || !runner::Lee_Par(args[0], ',', x1, y1) || !runner::Lee_Par(args[1], ',', x2, y2))
        return runner::Fail("usage: drag PX1,PY1 PX2,PY2 [--tool select|move|zoom|edit] FILE...");
    TOpciones o;
    if (!Lee_Opciones(runner::Args(args.begin() + 2, args.end()), o, error)) return runner::Fail(error);
    TGraficaRun r;
    if (!r.Prepara(o, error)) return runner::Fail(error);
    TGraficas_2005& g = r.g;
    // "select" has no branch: the graph keeps the tool it has after activation.
    if (o.herramienta == "move")
        g.Pon_Herramienta(Boton_Mou);
    else if (o.herramienta == "zoom")
        g.Pon_Herramienta(Boton_Lupa);
    else if (o.herramienta == "edit")
        g.Modo_Edicion_Puntos(1);
    g.Raton_Pulsa(Raton_Izquierdo, false, int(x1), int(y1));
    // The pointer passes on the way, as a hand moves it.
    const int pasos = 8;
    // The move count starts at 1 and ends at pasos, so the last move falls on the end point
    // itself. From x 100 to 180 the moves are at 110, 120 and so on up to 180.
    for (int i = 1; i <= pasos; i++)
        g.Raton_Mueve(true, false, false, int(x1 + (x2 - x1) * i / pasos), int(y1 + (y2 - y1) * i / pasos));
    g.Raton_Suelta(Raton_Izquierdo, int(x2), int(y2));
    // Brings the chart up to date with the drag before its axes are read.
    g.Chart.Calcula();
    Imprime_Seleccion(r);
    Imprime_Ejes(g);
    return 0;
}

// These usage texts are only descriptions; the options themselves are recognised in Lee_Opciones,
// which the three subcommands share.
runner::Runner_Command
    chart("chart",
          "[--fields 6,3] [--x time|distance] [--overlap] [--one N] [--size WxH] [--zoom PCT]... "
          "[--cursor PX,PY]... [--select T1,T2] FILE... OUT.png",
          Chart);
runner::Runner_Command hover("hover", "PX,PY FILE...", Hover);
runner::Runner_Command drag("drag", "PX1,PY1 PX2,PY2 [--tool select|move|zoom|edit] FILE...", Drag);

} // namespace
