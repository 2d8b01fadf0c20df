// zarvo-draw grid: a map view with the grid overlay and its labels, the compass
// rose and the scale bar drawn through the real drawing context into a PNG; --dump
// prints the view's centre and corners and the grid lines drawn with their screen
// points.

#include "Runner.h"
#include "Vista_draw.h"
#include "Vista_mapa.h"
#include "coords/Punt_coords.h"
#include "drawing/Brujula.h"
#include "drawing/Idc_zarvogps.h"
#include "drawing/Rejillas.h"

#include <cstdio>
#include <string>

namespace {

struct Opciones {
    runner::Opciones_Vista vista;
    double km = 1, grados = 0;
};

// First the exact pixel of the view's centre (the view is centred to a whole
// pixel), then the positions of the picture's top-left and bottom-right corners,
// then one line per grid line: type, zone, value and screen points.
void Vuelca(IDC_ZarvoGPS& dc, const TPuntoCoord& centro, const runner::Opciones_Vista& o,
            const TTrazasRejilla& trazas)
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
    const auto extra = [&o](const std::string& nombre, const std::string& valor) {
        double& v = nombre == "--km" ? o.km : o.grados;
        return runner::Lee_Numero(valor, v) && v >= 0;
    };
    if (!runner::Lee_Opciones_Vista(args, 0, o.vista, error,
                                    "grid --proj TEXT --center LON,LAT --mpp M --size WxH OUT.png",
                                    {"--km", "--deg"}, extra))
        return runner::Fail(error);
    runner::TCarpetaPropia carpeta;
    if (!carpeta.Valida()) return runner::Fail("cannot make a settings folder");
    runner::TVistaMapa vista;
    if (!runner::Prepara_Datos_Programa(error) || !vista.Prepara(o.vista, error)) return runner::Fail(error);
    Ajusta_Rejilla(o.km, o.grados, vista.proyeccion.Retorna_Tipo());
    IDC_ZarvoGPS& dc = vista.dc;
    const TPuntoCoord centro(float(o.vista.lon), float(o.vista.lat));

    TTrazasRejilla trazas;
    Dibuja_Rejillas(dc, -1, &trazas);
    TBrujulaEscala brujula;
    brujula.Pinta(dc, true);
    if (!vista.Guarda(o.vista.salida)) return runner::Fail("cannot write " + o.vista.salida);
    if (o.vista.dump) Vuelca(dc, centro, o.vista, trazas);
    return 0;
}

runner::Runner_Command
    rejilla("grid", "--proj TEXT --center LON,LAT --mpp M --size WxH [--km K] [--deg D] [--dump] OUT.png",
            Rejilla);

} // namespace
