// zarvo-view blank: the chart a new document shows, calibrated over a rectangle of
// WGS 84 degrees with a virtual image of at most the size asked for. It prints the
// chart's projection and image size, then the image pixel of every "LON LAT" line of
// standard input (WGS 84 degrees).

#include "Entorno_view.h"
#include "Entrada_lineas.h"
#include "Runner.h"

#include "app/view/Servicio_mapas_raster.h"
#include "coords/Punto_proy.h"
#include "maps/raster/Instala_mapas_raster.h"
#include "maps/raster/Mapa.h"

#include <cstdio>
#include <memory>
#include <string>

namespace {

constexpr const char* Uso = "blank [--set SECTION/KEY=VALUE] --rect LON1,LAT1,LON2,LAT2 --size WxH";
// The virtual image is never allocated; the bound keeps the pixel values sensible.
constexpr double Max_Pixels = 1e7;

// A WGS 84 position in degrees on the working datum, in double precision.
TPuntoProy Posicion(double lon, double lat)
{
    TPuntoProy p;
    p.sistema = Sistema_Grados;
    p.x = lon;
    p.y = lat;
    p.Cambia_Datum(0, -1);
    return p;
}

bool Lee_Rect(const std::string& texto, TRectCoord& rect)
{
    double v[4];
    std::string resto = texto;
    for (int i = 0; i < 4; i++) {
        const size_t coma = resto.find(',');
        if ((coma == std::string::npos) != (i == 3)) return false;
        if (!runner::Lee_Numero(resto.substr(0, coma), v[i])) return false;
        if (coma != std::string::npos) resto = resto.substr(coma + 1);
    }
    for (int i = 0; i < 4; i += 2)
        if (v[i] < -180 || v[i] > 180 || v[i + 1] < -90 || v[i + 1] > 90) return false;
    rect.p1 = Posicion(v[0], v[1]);
    rect.p2 = Posicion(v[2], v[3]);
    rect.valido = 1;
    return true;
}

int Blank(const runner::Args& argumentos)
{
    runner::Args args = argumentos;
    std::string error;
    if (!view_runner::Prepara(args, error)) return runner::Fail(error);
    TRectCoord rect;
    double ancho = 0, alto = 0;
    bool hay_rect = false, hay_tamano = false;
    for (size_t i = 0; i < args.size(); i++) {
        if (i + 1 >= args.size()) return runner::Fail(std::string("usage: ") + Uso);
        const std::string& valor = args[i + 1];
        if (args[i] == "--rect") {
            if (!Lee_Rect(valor, rect)) return runner::Fail("bad rectangle " + valor);
            hay_rect = true;
        } else if (args[i] == "--size") {
            if (!runner::Lee_Par(valor, 'x', ancho, alto) || ancho < 1 || alto < 1 || ancho > Max_Pixels ||
                alto > Max_Pixels)
                return runner::Fail("bad size " + valor);
            hay_tamano = true;
        } else {
            return runner::Fail("bad argument " + args[i]);
        }
        i++;
    }
    if (!hay_rect || !hay_tamano) return runner::Fail(std::string("usage: ") + Uso);
    Instala_Mapas_Raster();
    std::unique_ptr<TInterfazMapa> chart(Fabrica_Mapas_Raster().Crea_Mapa(nullptr));
    auto* mapa = dynamic_cast<TMapa*>(chart.get());
    if (!mapa) return runner::Fail("no chart maker installed");
    if (!mapa->Calibra_Rectangulo(rect, ancho, alto, nullptr)) return runner::Fail("the rectangle gives no chart");
    std::printf("proj %s\nimage %d %d\n", mapa->proyeccion.Nombre().c_str(), mapa->ancho, mapa->alto);

    runner::Entrada_Lineas entrada;
    std::string_view linea;
    while (entrada.Siguiente(linea)) {
        double v[2];
        vector2D pixel;
        if (runner::Numeros_Linea(linea, v, 2) != 2) return runner::Fail("bad line: " + std::string(linea));
        if (!mapa->Coord_a_Pixel(Posicion(v[0], v[1]), pixel))
            return runner::Fail("the position is not on the chart's projection: " + std::string(linea));
        runner::Escribe_Fijos({pixel.x, pixel.y}, 6);
    }
    return 0;
}

runner::Runner_Command blank("blank", Uso, Blank);

} // namespace
