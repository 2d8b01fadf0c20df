// zarvo-map turn: the chart's image turned as a view turned by DEG degrees draws it,
// written as a picture, with the turned image's size and the offsets of its corner.

#include "Entorno_map.h"

#include "drawing/Dibig_format.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

const char* const Uso = "turn FILE DEG OUT";

int Cmd_Turn(const runner::Args& dados)
{
    if (dados.size() != 3) return runner::Fail(std::string("usage: ") + Uso);
    char* fin = nullptr;
    const double grados = std::strtod(dados[1].c_str(), &fin);
    if (fin == dados[1].c_str() || *fin || !std::isfinite(grados))
        return runner::Fail("the angle is not a number: " + dados[1]);
    runner::Args args = {dados[0]};
    TMapa mapa(nullptr);
    std::string error;
    if (!map_runner::Abre(args, 1, Uso, mapa, error) || !map_runner::Carga(mapa, 1, error))
        return runner::Fail(error);
    if (!mapa.Prepara_Giro(grados * M_PI / 180, false, true, nullptr) || !mapa.imagen_dibujada)
        return runner::Fail("the image could not be turned");
    TDibIGformat salida;
    DString e;
    if (!salida.Copia_De(*mapa.imagen_dibujada) || !salida.Guarda(dados[2].c_str(), e))
        return runner::Fail(e.Es_Vacia() ? "the turned image could not be written" : e.Std());
    std::printf("size %d %d\noffset %.6f %.6f\n", int(salida.Retorna_Ancho()), int(salida.Alto_Absoluto()),
                mapa.giro_m_x, mapa.giro_m_y);
    return 0;
}

runner::Runner_Command c("turn", "FILE DEG OUT  (OUT: the turned image; out: size W H, offset MX MY)", Cmd_Turn);

} // namespace
