// Colour ramps and the elevation filter:
//   ramp SOURCE [--range A,B] [--seed N] [--write F.dat] [--stops] [VALUE...]
//        SOURCE: default|hypso|thermal|redgreen|palette or a ramp file; prints per
//        value "VALUE RRGGBB RRGGBB" (exact lookup, fast lookup of the truncated
//        value); --stops prints "VALUE FIXED RRGGBB" per stop.
//   dem RAW W H OUT.png --spacing S [--step N] [--shade 0|1] [--contours 0|1]
//        [--big-endian] [--nodata V] [--ramp F.dat]
//        int16 heights, rows north first, through the elevation filter.

#include "Argumentos_draw.h"
#include "Runner.h"
#include "base/Config_base.h"
#include "drawing/Color_variable.h"
#include "drawing/Dib_ig.h"
#include "drawing/Filtro_dib_dem.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

// Registers two commands, one that looks values up in a colour ramp and one that turns a raw
// height grid into a coloured PNG. Both check their arguments before doing any work and end
// through runner::Fail on bad input. Ramp fills a ramp of its own through Carga_Rampa, then may
// rescale, write and list it before the lookups. Dem hands most of its choices to the filter
// indirectly, through the shared settings and the shared hypsometric ramp, so those must be set
// before the filter is applied.
bool Carga_Rampa(TColorVariableParams& rampa, const std::string& fuente, uint32_t semilla, std::string& error)
{
    if (fuente == "default")
        rampa.Inicia_Defecto();
    else if (fuente == "hypso")
        rampa.Inicia_Hipsometrico(true);
    else if (fuente == "thermal")
        rampa.Inicia_Termicas();
    else if (fuente == "redgreen")
        rampa.Inicia_Rojo_Verde();
    else if (fuente == "palette")
        rampa.Inicia_Paleta(semilla);
    else {
        DString e;
        if (!rampa.Lee(TStringNomFitx(fuente.c_str()), e)) {
            error = e.c_str();
            return false;
        }
    }
    return true;
}

int Ramp(const runner::Args& args)
{
    TArgumentos o;
    std::string error;
    if (!Separa_Argumentos(args, {"--range", "--seed", "--write"}, {"--stops"}, o, error))
        return runner::Fail(error);
    if (o.sueltos.empty())
        return runner::Fail(
            "usage: ramp SOURCE [--range A,B] [--seed N] [--write F.dat] [--stops] [VALUE...]");
    double a = 0, b = 0, semilla = 1;
    if (o.Tiene("--range") && !Lee_Par(o.valores["--range"], ',', a, b))
        return runner::Fail("bad range " + o.valores["--range"]);
    // A double holds every 32-bit integer exactly, so a seed within these limits survives the
    // later cast to uint32_t unchanged.
    if (!o.Numero("--seed", semilla, 1, 4294967295.0, error)) return runner::Fail(error);
    std::vector<double> valores;
    // Loose argument 0 is the source, so the values start at 1: "hypso 100 250.5" looks up 100 and
    // 250.5.
    for (size_t i = 1; i < o.sueltos.size(); i++) {
        double v = 0;
        if (!Lee_Numero(o.sueltos[i], v)) return runner::Fail("bad value " + o.sueltos[i]);
        valores.push_back(v);
    }
    const bool rango = o.Tiene("--range"), paradas = o.Tiene("--stops");
    const std::string escribe = o.valores["--write"];
    TColorVariableParams rampa;
    if (!Carga_Rampa(rampa, o.sueltos[0], uint32_t(semilla), error)) return runner::Fail(error);
    // The range goes in after the source has filled the ramp and before the write, so the written
    // file, the listed stops and the lookups all reflect it.
    if (rango) rampa.Pon_Rango(a, b);
    if (!escribe.empty()) {
        DString e;
        if (!rampa.Graba(TStringNomFitx(escribe.c_str()), e)) return runner::Fail("cannot write " + escribe);
    }
    if (paradas)
        for (int i = 0; i < rampa.colores.Num(); i++) {
            const TColorDeg& c = rampa.colores[i];
            std::printf("%.10g %d %s\n", c.Valor(), int(c.fijo), Texto_Color(c.color).c_str());
        }
    // Has to follow the last change to the ramp and come before the first lookup.
    rampa.Prepara_Tablas();
    for (double v : valores) {
        // Converting a double beyond the range of int is undefined, so large values are clamped
        // first: 3e9 becomes 2147483647, while -2.7 is truncated to -2. The lowest int is written
        // as a subtraction because 2147483648 does not fit an int literal.
        const int entero = v >= 2147483647.0 ? 2147483647 : v <= -2147483648.0 ? -2147483647 - 1 : int(v);
        std::printf("%.10g %s %s\n", v, Texto_Color(rampa.Retorna_Color(v)).c_str(),
                    Texto_Color(rampa.Retorna_Color_Rapido(entero)).c_str());
    }
    return 0;
}

int Dem(const runner::Args& args)
{
    TArgumentos o;
    std::string error;
    double espaciado = -1, paso = 0, sombra = 1, curvas = 0, sin_dato = -32768, w = 0, h = 0;
    if (!Separa_Argumentos(args, {"--spacing", "--step", "--shade", "--contours", "--nodata", "--ramp"},
                           {"--big-endian"}, o, error) ||
        !o.Numero("--spacing", espaciado, 0, 1e9, error) || !o.Numero("--step", paso, -1e9, 1e9, error) ||
        !o.Numero("--shade", sombra, 0, 1, error) || !o.Numero("--contours", curvas, 0, 1, error) ||
        !o.Numero("--nodata", sin_dato, -1e9, 1e9, error))
        return runner::Fail(error);
    // A spacing still at -1 means the option was not given, since its lower limit is 0. The
    // product is taken in double and cannot overflow; with both sides at least 1, the limit of 1e8
    // also keeps each side within int.
    if (o.sueltos.size() != 4 || espaciado < 0 || !Lee_Numero(o.sueltos[1], w) ||
        !Lee_Numero(o.sueltos[2], h) || w < 1 || h < 1 || w * h > 1e8)
        return runner::Fail(
            "usage: dem RAW W H OUT.png --spacing S [--step N] [--shade 0|1] [--contours 0|1] "
            "[--big-endian] [--nodata V] [--ramp F.dat]");
    const std::string raw = o.sueltos[0], rampa = o.valores["--ramp"];
    const int ancho = int(w), alto = int(h);
    std::ifstream f(raw, std::ios::binary);
    std::vector<char> datos((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    const size_t fila = size_t(ancho) * 2;
    // The iterators read the stream buffer directly and leave the stream's flags alone, so this
    // catches a file that did not open. A short file is caught by the size test below.
    if (!f.eof() && !f) return runner::Fail("cannot read " + raw);
    // The size must match exactly, as the file has no header to check: a 1200 by 1200 grid takes
    // 2880000 bytes.
    if (datos.size() != fila * size_t(alto))
        return runner::Fail("the file does not hold W x H int16 samples");
    if (!rampa.empty()) {
        DString e;
        if (!ColoresHipsometricos().Lee(TStringNomFitx(rampa.c_str()), e)) return runner::Fail(e.c_str());
    }
    TConfigBase& c = Config_Base();
    c.Salto_Color_Todo_DEM.Pon(paso);
    // The option takes any number from 0 to 1, but just 1 switches shading on; 0.5 counts as off.
    // Contours work the same way.
    c.Sombreado_Todo_DEM.Pon(sombra == 1);
    c.Pintar_Curvas_Nivel_DEM.Pon(curvas == 1);
    // Rows top-down, so that the first row of the file (the northern one) is row 0.
    TDibIG alturas, color;
    if (!alturas.Crea(ancho, -alto, 16, 0, nullptr)) return runner::Fail("the grid is too large");
    // Rows are copied singly because a DIB pads its rows to four bytes: at a width of 3 the file
    // has 6 bytes per row and the picture 8.
    for (int y = 0; y < alto; y++)
        std::copy_n(datos.data() + fila * size_t(y), fila,
                    alturas.Bits() + int64_t(y) * alturas.Bytes_Fila());
    TFiltroDibDem filtro;
    // The samples were copied without swapping bytes, so the filter has to be told their order.
    filtro.orden_host = o.Tiene("--big-endian") ? 0 : 1;
    // The fraction is dropped, so a spacing of 30.9 is applied as 30.
    filtro.espaciado = int32_t(espaciado);
    filtro.sin_dato = int32_t(sin_dato);
    if (!filtro.Aplica(alturas, color, nullptr, 1.0, nullptr)) return runner::Fail("the filter failed");
    if (!Guarda_Png(color, o.sueltos[3], error)) return runner::Fail(error);
    std::printf("%d %d\n", color.Retorna_Ancho(), color.Alto_Absoluto());
    return 0;
}

runner::Runner_Command ramp("ramp", "SOURCE [--range A,B] [--seed N] [--write F.dat] [--stops] [VALUE...]",
                            Ramp);
runner::Runner_Command
    dem("dem",
        "RAW W H OUT.png --spacing S [--step N] [--shade 0|1] [--contours 0|1] [--big-endian] "
        "[--nodata V] [--ramp F.dat]",
        Dem);

} // namespace
