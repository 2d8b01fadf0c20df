// zarvo-draw grid: a map view with the grid overlay and its labels, the compass
// rose and the scale bar drawn through the real drawing context into a PNG; --dump
// prints the view's centre and corners and the grid lines drawn with their screen
// points.

#include "Argumentos_draw.h"
#include "Runner.h"
#include "Vista_draw.h"
#include "base/Dstring.h"
#include "coords/Proyeccion.h"
#include "coords/Punt_coords.h"
#include "drawing/Brujula.h"
#include "drawing/Colores_idc.h"
#include "drawing/Idc_zarvogps.h"
#include "drawing/Imagen_ig.h"
#include "drawing/Rejillas.h"
#include "platform/gdi/Gdi_contexto.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace {

struct Opciones {
    std::string proyeccion, centro, salida;
    double lon = 0, lat = 0, metros_pixel = 0;
    int ancho = 0, alto = 0;
    double km = 1, grados = 0;
    bool dump = false;
};

// The scales a map view can take (its zoom is kept within 0.00001 .. 5000 pixels
// a metre).
constexpr double Min_Metros_Pixel = 0.0002, Max_Metros_Pixel = 100000;

bool Lee_Opciones(const runner::Args& args, Opciones& o, std::string& error)
{
    std::string& centro = o.centro;
    std::string tamano;
    for (size_t i = 0; i < args.size(); i++) {
        const std::string& a = args[i];
        const bool con_valor =
            a == "--proj" || a == "--center" || a == "--mpp" || a == "--size" || a == "--km" || a == "--deg";
        if (con_valor && i + 1 >= args.size()) {
            error = a + " needs a value";
            return false;
        }
        bool ok = true;
        if (a == "--proj")
            o.proyeccion = args[++i];
        else if (a == "--center")
            centro = args[++i];
        else if (a == "--size")
            tamano = args[++i];
        else if (a == "--mpp")
            ok = Lee_Numero(args[++i], o.metros_pixel) && o.metros_pixel >= Min_Metros_Pixel &&
                 o.metros_pixel <= Max_Metros_Pixel;
        else if (a == "--km")
            ok = Lee_Numero(args[++i], o.km) && o.km >= 0;
        else if (a == "--deg")
            ok = Lee_Numero(args[++i], o.grados) && o.grados >= 0;
        else if (a == "--dump")
            o.dump = true;
        else if (o.salida.empty() && a.rfind("--", 0) != 0)
            o.salida = a;
        else
            ok = false;
        if (!ok) {
            error = "bad argument " + a + (con_valor ? " " + args[i] : "");
            return false;
        }
    }
    double w = 0, h = 0;
    if (o.proyeccion.empty() || centro.empty() || tamano.empty() || o.metros_pixel <= 0 || o.salida.empty()) {
        error = "usage: grid --proj TEXT --center LON,LAT --mpp M --size WxH OUT.png";
        return false;
    }
    if (!Lee_Par(centro, ',', o.lon, o.lat) || o.lon < -180 || o.lon > 180 || o.lat < -90 || o.lat > 90) {
        error = "bad centre " + centro;
        return false;
    }
    if (!Lee_Par(tamano, 'x', w, h) || w < 16 || h < 16 || w > 8000 || h > 8000) {
        error = "bad size " + tamano;
        return false;
    }
    o.ancho = int(w);
    o.alto = int(h);
    return true;
}

// First the exact pixel of the view's centre (the view is centred to a whole
// pixel), then the positions of the picture's top-left and bottom-right corners,
// then one line per grid line: type, zone, value and screen points.
void Vuelca(IDC_ZarvoGPS& dc, const TPuntoCoord& centro, const Opciones& o, const TTrazasRejilla& trazas)
{
    vector2D c(0, 0);
    dc.Coord_a_Pixel(centro, c);
    std::printf("C %.4f %.4f\n", c.x, c.y);
    TPuntoCoord a, b;
    dc.Pixel_a_Coord(vector2D(0, 0), a);
    dc.Pixel_a_Coord(vector2D(o.ancho, o.alto), b);
    std::printf("V %.7f %.7f %.7f %.7f\n", a.longitud, a.latitud, b.longitud, b.latitud);
    for (const TLineaRejilla& l : trazas) {
        std::printf("%c %d %.0f", l.tipo, l.zona, l.valor);
        for (const TPointIG& p : l.puntos) std::printf(" %d,%d", p.x, p.y);
        std::printf("\n");
    }
}

int Rejilla(const runner::Args& args)
{
    Opciones o;
    std::string error;
    if (!Lee_Opciones(args, o, error)) return runner::Fail(error);
    TCarpetaPropia carpeta;
    if (!carpeta.Valida()) return runner::Fail("cannot make a settings folder");

    TProyeccion proyeccion;
    if (!Prepara_Proyeccion(o.proyeccion, proyeccion, error)) return runner::Fail(error);
    Ajusta_Rejilla(o.km, o.grados, proyeccion.Retorna_Tipo());

    gdi::Pon_Familia_Fija("DejaVu Sans");
    TImagenIG imagen;
    if (!imagen.Crea(o.ancho, o.alto, -1)) return runner::Fail("cannot make the picture");
    IDC_ZarvoGPS dc;
    dc.SetHDC(imagen.Retorna_HDC());
    dc.viewport_explicito = 1;
    dc.rect_viewport = TRect(0, 0, o.ancho, o.alto);
    dc.Set_Proyeccion(proyeccion);
    dc.Calcula_Matrices();
    const TPuntoCoord centro(float(o.lon), float(o.lat));
    dc.Centra_Coord_Escala(centro, 1 / o.metros_pixel);
    // The centre must come back from its pixel: off its projection's domain (a pole,
    // the far side of a transverse Mercator) the picture would show nothing true.
    vector2D en_vista;
    TPuntoCoord vuelta;
    if (!dc.Coord_a_Pixel(centro, en_vista) || !dc.Pixel_a_Coord(en_vista, vuelta) ||
        !(centro.Distancia(vuelta, 1) <= 2 * o.metros_pixel + 1))
        return runner::Fail("the centre " + o.centro + " is not on the projection " + o.proyeccion);
    dc.Borra(ColorIG_White());

    TTrazasRejilla trazas;
    Dibuja_Rejillas(dc, -1, &trazas);
    TBrujulaEscala brujula;
    brujula.Pinta(dc, true);
    dc.SetHDC(nullptr);
    if (!imagen.bitmap.Imagen()->Qimage().save(QString::fromStdString(o.salida), "PNG"))
        return runner::Fail("cannot write " + o.salida);
    if (o.dump) Vuelca(dc, centro, o, trazas);
    return 0;
}

runner::Runner_Command
    rejilla("grid", "--proj TEXT --center LON,LAT --mpp M --size WxH [--km K] [--deg D] [--dump] OUT.png",
            Rejilla);

} // namespace
