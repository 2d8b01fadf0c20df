// zarvo-graph old, bars and panel: the self-painted graph of one track, a bar chart
// of values given on the command line, and the lower-panel profile of a track with
// a stand-in followed mobile; each drawn into a PNG with its layout printed.
#include "Entorno_ajustes.h"
#include "Bandera_runner.h"
#include "Runner.h"

#include "data/Campos.h"
#include "data/Catalogo_campos.h"
#include "drawing/Colores_idc.h"
#include "drawing/Imagen_ig.h"
#include "graphs/Graficas_barras.h"
#include "graphs/Graficas_inferior.h"
#include "graphs/Graficas_gps2.h"
#include "platform/gdi/Gdi_contexto.h"
#include "tracks/Vol_gps.h"

#include <QImage>
#include <QString>

#include <cstdio>
#include <memory>
#include <string>

namespace {

// An empty text leaves the caller's own default in place, 900 by 300 for two of the subcommands
// and 600 by 120 for panel. On false the two sizes are untouched.
bool Lee_Tamano(const std::string& t, int& ancho, int& alto, std::string& error)
{
    if (t.empty()) return true;
    double x = 0, y = 0;
    if (!runner::Lee_Par(t, 'x', x, y) || x < 50 || y < 50) {
        error = "bad --size";
        return false;
    }
    ancho = int(x);
    alto = int(y);
    return true;
}

// Fills a track that the caller owns and recalculates it, so it is ready to be graphed on return.
bool Abre_Track(const std::string& fichero, TVolGPS& vol, std::string& error)
{
    DString e;
    if (!vol.Abre_Ex(TStringNomFitx(DString(fichero.c_str())), e, nullptr, 0, nullptr)) {
        // A failure without a text of its own gets one naming the file.
        error = e.Es_Vacia() ? "cannot open " + fichero : e.Std();
        return false;
    }
    vol.Recalculate();
    return true;
}

// A white image of the size, its context bound to the surface.
bool Prepara_Imagen(TImagenIG& imagen, IDCgraficas& s, int ancho, int alto)
{
    // The surface is bound to the image's context and only then cleared. The image belongs to the
    // caller, who must set the context back to null once the drawing is done.
    if (!imagen.Crea(ancho, alto, -1)) return false;
    s.SetHDC(imagen.Retorna_HDC());
    s.Ancho = ancho;
    s.Alto = alto;
    s.Borra(ColorIG_White());
    return true;
}

// Returns 0 when the picture was written and otherwise the code from runner::Fail; callers stop on
// anything but 0.
int Guarda(TImagenIG& imagen, const std::string& salida)
{
    if (!imagen.bitmap.Imagen() || !imagen.bitmap.Imagen()->Qimage().save(QString::fromStdString(salida), "PNG"))
        return runner::Fail("cannot write " + salida);
    return 0;
}

// Draws the graph once and then prints the layout that the drawing left in the graph object. The
// options that change the layout must all be set before Pinta.
int Old(const runner::Args& argumentos)
{
    runner::Args args = argumentos;
    std::string error, campos, eje, tamano;
    if (!runner::Prepara_Ajustes(args, error) || !runner::Saca_Opcion(args, "--fields", campos, error) ||
        !runner::Saca_Opcion(args, "--x", eje, error) || !runner::Saca_Opcion(args, "--size", tamano, error))
        return runner::Fail(error);
    // The flags are taken out before the count of arguments below, which should find just FILE and
    // OUT.
    const bool superpuestas = runner::Saca_Bandera(args, "--overlay"), compacta = runner::Saca_Bandera(args, "--compact");
    int ancho = 900, alto = 300;
    if (!Lee_Tamano(tamano, ancho, alto, error)) return runner::Fail(error);
    if (args.size() != 2) return runner::Fail("usage: old [options] FILE OUT.png");
    TVolGPS vol(nullptr);
    if (!Abre_Track(args[0], vol, error)) return runner::Fail(error);
    // The graph is given a pointer to the track, so vol is declared before it and lives longer.
    TGraficasGPS2 g(&vol, nullptr, compacta);
    // Without --fields the graph keeps the fields it chose for itself.
    if (!campos.empty()) {
        TCampos c;
        c.Lee_Texto(campos.c_str());
        g.Pon_Campos_Y(c);
    }
    // Set only when asked for, so that without the flag the graph's own value stays.
    if (superpuestas) g.Superpuestas = true;
    g.Fila_Etiquetas = vol.Hay_Tramos_Con_Nombre();
    if (eje == "time")
        g.Modo_X = 0;
    else if (eje == "distance")
        g.Modo_X = 1;
    else if (eje.rfind("field:", 0) == 0) {
        // The id is what follows the six characters of "field:": "field:12" gives mode 2 with
        // field 12. Without --x none of these branches runs and the mode stays as it was.
        double id = 0;
        if (!runner::Lee_Numero(eje.substr(6), id)) return runner::Fail("bad --x field");
        g.Modo_X = 2;
        g.Campo_Eje_X = int(id);
    } else if (!eje.empty())
        return runner::Fail("--x takes time, distance or field:ID");
    TImagenIG imagen;
    if (!Prepara_Imagen(imagen, g.Superficie, ancho, alto)) return runner::Fail("cannot make the image");
    // The font is chosen after the surface has been bound to the image it will draw on.
    if (compacta) g.Superficie.SetFont("Arial", 11, 0, 0, 0, 0);
    TSizeIG size;
    g.Pinta(size);
    // The image is declared after the graph and so destroyed first; unbinding keeps the surface
    // from holding the context of an image that is gone.
    g.Superficie.SetHDC(nullptr);
    if (const int r = Guarda(imagen, args[1])) return r;
    const IDCgraficas& s = g.Superficie;
    const char* modos[] = {"time", "distance", "field"};
    // In time mode the two ends are seconds since 1970. In the others they are the offset and the
    // offset plus the range: 10 and a range of 5 print 10 and 15.
    std::printf("xaxis %s %.3f %.3f %.3f %.3f %.9f %g %g", modos[g.Modo_X],
                g.Modo_X == 0 ? g.Eje_X.Inicio.A_Segundos_1970() : g.Eje_X.Desplazamiento,
                g.Modo_X == 0 ? g.Eje_X.Final.A_Segundos_1970() : g.Eje_X.Desplazamiento + g.Eje_X.Rango,
                g.Eje_X.Rango, g.Margen_Izquierdo, s.Escala_X, g.Paso_X, g.Principal_X);
    for (double m : g.Marcas_X) std::printf(" %.3f", m);
    std::printf("\n");
    for (size_t k = 0; k < g.Series.size(); k++) {
        const TVisualizacionY& v = *g.Series[k];
        // The last two numbers are the bottom and top of the axis on the surface. The top lies
        // Rango * Escala above the base, which is subtracted because rows grow downwards; both
        // then go through the surface's vertical scale and offset.
        std::printf("yaxis %zu %d %g %g %g %.3f %.3f %.3f", k, v.Campo, v.Minimo, v.Maximo, v.Paso, v.Pos_Eje,
                    v.Base * s.Escala_Y + s.Desplazamiento_Y,
                    (v.Base - v.Rango * v.Escala) * s.Escala_Y + s.Desplazamiento_Y);
        for (double e : v.Etiquetas) std::printf(" %g", e);
        std::printf("\n");
    }
    std::printf("size %d %d\n", size.cx, size.cy);
    return 0;
}

// Charts the values typed on the command line, so it needs no track.
int Bars(const runner::Args& argumentos)
{
    runner::Args args = argumentos;
    std::string error, campo, tamano;
    if (!runner::Prepara_Ajustes(args, error) || !runner::Saca_Opcion(args, "--field", campo, error) ||
        !runner::Saca_Opcion(args, "--size", tamano, error))
        return runner::Fail(error);
    const bool textos = runner::Saca_Bandera(args, "--texts");
    int ancho = 900, alto = 300;
    if (!Lee_Tamano(tamano, ancho, alto, error)) return runner::Fail(error);
    // At least one bar and the picture name must remain.
    if (args.size() < 2) return runner::Fail("usage: bars [--field ID] [--texts] [--size WxH] LABEL=VALUE... OUT.png");
    // The field used when --field is absent.
    double id = 14;
    if (!campo.empty() && !runner::Lee_Numero(campo, id)) return runner::Fail("bad --field");
    Instala_Catalogo_Campos();
    TGraficasBarras b;
    // The last argument is the picture, so the bars are one fewer than the arguments. This call
    // must precede the loop, which writes Valores by index.
    b.Inicializa_Barras(int(id), int(args.size() - 1));
    for (size_t i = 0; i + 1 < args.size(); i++) {
        // The first equals sign splits label from value: "Jan=12.5" gives the label "Jan" and the
        // value 12.5. With --texts the value is also kept exactly as typed.
        const size_t igual = args[i].find('=');
        double v = 0;
        if (igual == std::string::npos || !runner::Lee_Numero(args[i].substr(igual + 1), v))
            return runner::Fail("bad bar " + args[i]);
        b.Etiquetas.push_back(args[i].substr(0, igual));
        b.Valores[i] = v;
        if (textos) b.Textos_Valor.push_back(args[i].substr(igual + 1));
    }
    b.Titulo = "Title";
    b.Titulo_X = "Period";
    TImagenIG imagen;
    if (!Prepara_Imagen(imagen, b.Superficie, ancho, alto)) return runner::Fail("cannot make the image");
    b.Pinta();
    b.Superficie.SetHDC(nullptr);
    if (const int r = Guarda(imagen, args.back())) return r;
    std::printf("plot %d %d %d %d\n", b.Plot.left, b.Plot.top, b.Plot.right, b.Plot.bottom);
    std::printf("axis %g %g", b.Escala.minimo_usuario, b.Escala.maximo_usuario);
    std::printf("\n");
    // The bars are listed after Pinta, in the pixel positions of the picture just written.
    for (size_t i = 0; i < b.Barras.size(); i++) {
        const auto& r = b.Barras[i];
        std::printf("bar %zu %d %d %d %.3f %.3f\n", i, r.Centro, r.X0, r.X1, r.Fila_Valor, r.Fila_Cero);
    }
    return 0;
}

// Draws the profile with a followed mobile that stays fixed at one point of the track.
int Panel(const runner::Args& argumentos)
{
    runner::Args args = argumentos;
    std::string error, en, tamano;
    if (!runner::Prepara_Ajustes(args, error) || !runner::Saca_Opcion(args, "--at", en, error) ||
        !runner::Saca_Opcion(args, "--size", tamano, error))
        return runner::Fail(error);
    int ancho = 600, alto = 120;
    if (!Lee_Tamano(tamano, ancho, alto, error)) return runner::Fail(error);
    if (args.size() != 2) return runner::Fail("usage: panel FILE [--at INDEX] [--size WxH] OUT.png");
    TVolGPS vol(nullptr);
    if (!Abre_Track(args[0], vol, error)) return runner::Fail(error);
    // Starts at the last point, so a track of 100 points uses 99 without --at; a given index must
    // lie from 0 to 99.
    double indice = vol.Num() - 1;
    if (!en.empty() && (!runner::Lee_Numero(en, indice) || indice < 0 || indice >= vol.Num()))
        return runner::Fail("bad --at");
    TFrameGraficasInferior_Ruta f;
    // The callback holds references to vol and indice, which are declared before f and outlive it.
    // It has to be in place before Actualiza.
    f.Lee_Movil = [&](TMovilPerfil& m) {
        m.Track = &vol;
        m.Distancia_Track = vol.Distancia_Punto(int(indice));
        // The altitude is read from field 6 at the same point as the distance, so that the two
        // describe one position on the profile.
        Valor_Campo_Elemento(vol, 6, int(indice), false, m.Altitud);
        return true;
    };
    f.Actualiza();
    TImagenIG imagen;
    if (!imagen.Crea(ancho, alto, -1)) return runner::Fail("cannot make the image");
    IDCdir dc;
    // The size is set by hand here, since Prepara_Imagen works on another type of surface and is
    // not used.
    dc.ancho = ancho;
    dc.alto = alto;
    dc.SetHDC(imagen.Retorna_HDC());
    f.Pinta(dc, TRect(0, 0, ancho, alto));
    // Unbinds the image before it is saved, as the other two subcommands do.
    dc.SetHDC(nullptr);
    if (const int r = Guarda(imagen, args[1])) return r;
    std::printf("redraw %u\n", f.Duracion_Pintado);
    return 0;
}

// The usage texts here repeat the options that each function takes out of its arguments, so the
// two must be kept in step.
runner::Runner_Command old("old", "[--fields 6,12] [--x time|distance|field:ID] [--overlay] [--compact] [--size WxH] FILE OUT.png", Old);
runner::Runner_Command bars("bars", "[--field ID] [--texts] [--size WxH] LABEL=VALUE... OUT.png", Bars);
runner::Runner_Command panel("panel", "FILE [--at INDEX] [--size WxH] OUT.png", Panel);

} // namespace
