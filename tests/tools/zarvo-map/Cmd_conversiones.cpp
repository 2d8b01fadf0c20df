// zarvo-map px2ll, ll2px, px2proj and proj2px: one answer line per stdin line of
// two numbers (pixels, degrees or plane coordinates), "fail" when it does not convert.

#include "Entorno_map.h"
#include "Entrada_lineas.h"

#include "coords/Punto_proy.h"

#include <cmath>
#include <cstdio>

namespace {

using Conversion = bool (*)(TMapa& mapa, const vector2D& dado, vector2D& resultado);

// Two steps that must both succeed: the chart gives a projected point, which is then turned into
// degrees with the longitude in r.x.
bool Pixel_a_Grados(TMapa& mapa, const vector2D& pixel, vector2D& r)
{
    TPuntoProy c;
    return mapa.Pixel_a_Coord(pixel, c) && map_runner::Grados(c, r.x, r.y);
}

bool Grados_a_Pixel(TMapa& mapa, const vector2D& g, vector2D& pixel)
{
    // Written as a negated "within range" so that NaN, which fails each comparison, is refused
    // along with values such as a latitude of 91.
    if (!(std::fabs(g.x) <= 180 && std::fabs(g.y) <= 90)) return false;
    TPuntoProy c;
    c.sistema = Sistema_Grados;
    c.x = g.x;
    c.y = g.y;
    return mapa.Coord_a_Pixel(c, pixel);
}

bool Pixel_a_Plano(TMapa& mapa, const vector2D& pixel, vector2D& r)
{
    // The chart answers with a 3D point; only its x and y are kept.
    vector3D p;
    if (!mapa.Pixel_a_Proy(pixel, p)) return false;
    r = vector2D(p.x, p.y);
    return true;
}

// Gives the chart's own call the signature of Conversion, so Convierte can take it like the
// others.
bool Plano_a_Pixel(TMapa& mapa, const vector2D& p, vector2D& pixel)
{
    return mapa.Proy_a_Pixel(p, pixel);
}

// The shared body of the four commands, which differ only in usage text, conversion and decimals.
int Convierte(const runner::Args& dados, const char* uso, Conversion conversion, int decimales)
{
    runner::Args args = dados;
    TMapa mapa(nullptr);
    std::string error;
    if (!map_runner::Abre(args, 1, uso, mapa, error)) return runner::Fail(error);
    runner::Entrada_Lineas entrada;
    std::string_view linea;
    while (entrada.Siguiente(linea)) {
        double v[2];
        vector2D r;
        // Each input line gets exactly one output line, so answers can be paired with questions by
        // position. A result that is not finite counts as a failure even if the conversion
        // returned true.
        if (runner::Numeros_Linea(linea, v, 2) == 2 && conversion(mapa, vector2D(v[0], v[1]), r) &&
            std::isfinite(r.x) && std::isfinite(r.y))
            runner::Escribe_Fijos({r.x, r.y}, decimales);
        else
            std::printf("fail\n");
    }
    return 0;
}

int Cmd_Px2ll(const runner::Args& a)
{
    // Nine decimals because the output is in degrees: the last one is about 0.1 mm on the ground.
    // The other three commands print pixels or plane coordinates with six.
    return Convierte(a, "px2ll [--proj P] [--datum D] FILE", Pixel_a_Grados, 9);
}
int Cmd_Ll2px(const runner::Args& a)
{
    return Convierte(a, "ll2px [--proj P] [--datum D] FILE", Grados_a_Pixel, 6);
}
int Cmd_Px2proj(const runner::Args& a)
{
    return Convierte(a, "px2proj [--proj P] [--datum D] FILE", Pixel_a_Plano, 6);
}
int Cmd_Proj2px(const runner::Args& a)
{
    return Convierte(a, "proj2px [--proj P] [--datum D] FILE", Plano_a_Pixel, 6);
}

// The order of the two numbers is part of each command's contract: degrees go longitude first,
// both in and out.
runner::Runner_Command c1("px2ll", "[--proj P] [--datum D] FILE  (stdin: px py; out: lon lat on WGS 84)", Cmd_Px2ll);
runner::Runner_Command c2("ll2px", "[--proj P] [--datum D] FILE  (stdin: lon lat on WGS 84; out: px py)", Cmd_Ll2px);
runner::Runner_Command c3("px2proj", "[--proj P] [--datum D] FILE  (stdin: px py; out: x y)", Cmd_Px2proj);
runner::Runner_Command c4("proj2px", "[--proj P] [--datum D] FILE  (stdin: x y; out: px py)", Cmd_Proj2px);

} // namespace
