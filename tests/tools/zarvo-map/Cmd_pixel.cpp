// zarvo-map pixel: the colour of the loaded chart image at each position of
// standard input, as RRGGBB (white where the chart has no image).

#include "Entorno_map.h"
#include "Entrada_lineas.h"

#include "coords/Punt_coords.h"

#include <cmath>
#include <cstdio>

namespace {

int Cmd_Pixel(const runner::Args& dados)
{
    runner::Args args = dados;
    TMapa mapa(nullptr);
    std::string error;
    if (!map_runner::Abre(args, 1, "pixel [--proj P] [--datum D] FILE", mapa, error) ||
        !map_runner::Carga(mapa, 1, error))
        return runner::Fail(error);
    runner::Entrada_Lineas entrada;
    std::string_view linea;
    while (entrada.Siguiente(linea)) {
        double v[2];
        if (runner::Numeros_Linea(linea, v, 2) != 2 || !(std::fabs(v[0]) <= 180 && std::fabs(v[1]) <= 90)) {
            std::printf("fail\n");
            continue;
        }
        const TColorIG c = mapa.Color_en_Coord(TPuntoCoord(float(v[0]), float(v[1])));
        std::printf("%02X%02X%02X\n", c.Rojo(), c.Verde(), c.Azul());
    }
    return 0;
}

runner::Runner_Command c("pixel", "[--proj P] [--datum D] FILE  (stdin: lon lat on WGS 84; out: RRGGBB)",
                         Cmd_Pixel);

} // namespace
