// Charts: a 6000 x 6000 JPEG calibrated by a north-up UTM 31 MAP file (5 m a pixel),
// written at start, opened into a viewer bound to no window that fits the 1920 x 1080
// view to it, as "zarvo-view render" does; then painted: the base in full, and the
// base after moving the view by 150 pixels (to and fro, so that it stays on the
// chart). "bench_charts --write-chart DIR" only writes the chart into DIR (for
// bench/charts_vs_gdal.sh).
#include "../tests/common/Visor_sin_ventana.h"
#include "app/settings/Config.h"
#include "app/view/Servicio_mapas_raster.h"
#include "drawing/Dibig_format.h"
#include "drawing/Imagen_ig.h"
#include "maps/raster/Instala_mapas_raster.h"

#include "Entorno_bench.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

constexpr int Lado = 6000, Bloque = 150;
constexpr double Este_0 = 430000, Norte_0 = 4583000, Paso = 5;
constexpr int Ancho_Pintado = 1920, Alto_Pintado = 1080, Desplazamiento = 150;

// Blocks of colour with a ramp across each, so that the JPEG is no flat picture.
void Rellena_Carta(TDibIG& d)
{
    for (int fila = 0; fila < Lado; fila++) {
        uint8_t* p = d.Bits() + int64_t(fila) * d.Bytes_Fila();
        const int y = Lado - 1 - fila, by = y / Bloque;
        for (int x = 0; x < Lado; x++, p += 3) {
            const int bx = x / Bloque;
            p[0] = uint8_t((bx + by) % 2 ? 255 - x % Bloque : x % Bloque);
            p[1] = uint8_t(23 * by + y % Bloque / 3);
            p[2] = uint8_t(17 * bx);
        }
    }
}

// An OziExplorer MAP file of three UTM 31 points at the image's corners.
bool Escribe_MAP(const std::filesystem::path& fichero, const char* imagen)
{
    FILE* f = std::fopen(fichero.c_str(), "w");
    if (!f) return false;
    std::fprintf(f,
                 "OziExplorer Map Data File Version 2.2\r\nbench\r\n%s\r\n1 ,Map Code,\r\n"
                 "WGS 84,WGS 84,   0.0000,   0.0000,WGS 84\r\nReserved 1\r\nReserved 2\r\n"
                 "Magnetic Variation,,,E\r\n"
                 "Map Projection,(UTM) Universal Transverse Mercator,PolyCal,No,AutoCalOnly,No,BSBUseWPX,No\r\n",
                 imagen);
    const struct {
        int x, y;
        double e, n;
    } puntos[] = {{0, 0, Este_0, Norte_0},
                  {Lado, 0, Este_0 + Lado * Paso, Norte_0},
                  {0, Lado, Este_0, Norte_0 - Lado * Paso}};
    for (int i = 0; i < 30; i++) {
        if (i < 3)
            std::fprintf(f, "Point%02d,xy,%5d,%5d,in, deg,    ,        ,N,    ,        ,E, grid,   31,%12.1f,%12.1f,N\r\n",
                         i + 1, puntos[i].x, puntos[i].y, puntos[i].e, puntos[i].n);
        else
            std::fprintf(f, "Point%02d,xy,     ,     ,in, deg,    ,        ,,    ,        ,, grid,   ,           ,"
                            "           ,\r\n",
                         i + 1);
    }
    std::fprintf(f, "Projection Setup,,,,,,,,,,\r\nMM0,Yes\r\nMOP,Map Open Position,0,0\r\n"
                    "IWH,Map Image Width/Height,%d,%d\r\n",
                 Lado, Lado);
    return std::fclose(f) == 0;
}

// carta.jpg and carta.map in the folder.
bool Escribe_Carta(const char* carpeta)
{
    const std::filesystem::path dir(carpeta);
    TDibIGformat d;
    if (!d.Crea(Lado, Lado, 24, 0, nullptr)) return false;
    Rellena_Carta(d);
    DString e;
    if (!d.Guarda((dir / "carta.jpg").c_str(), e)) {
        std::fprintf(stderr, "%s\n", e.c_str());
        return false;
    }
    return Escribe_MAP(dir / "carta.map", "carta.jpg");
}

struct TCarta : TCarpetaBench {
    TStringNomFitx map;
    bool escrita;

    TCarta() : TCarpetaBench("charts")
    {
        Crea_Config_Global();
        Instala_Mapas_Raster();
        gdi::Pon_Familia_Fija("DejaVu Sans");
        escrita = Escribe_Carta(carpeta.c_str());
        map = TStringNomFitx(DString((carpeta / "carta.map").c_str()));
    }
};

TCarta& Carta()
{
    static TCarta c;
    return c;
}

// The chart open in a 1920 x 1080 view fitted to it, painted into an image that
// stands for the window.
struct TCartaPintada {
    // The settings and catalogues first: the viewer is built over them.
    TCarta& carta = Carta();
    TVisorSinVentana visor{Ancho_Pintado, Alto_Pintado};
    TImagenIG imagen;
    bool valida = false;

    TCartaPintada()
    {
        if (!carta.escrita || !visor.Abre_Archivo(carta.map, false, nullptr, nullptr, nullptr) ||
            !visor.Cjto_Charts || visor.Cjto_Charts->Num() != 1)
            return;
        imagen.Crea(Ancho_Pintado, Alto_Pintado, 32);
        visor.Vista.SetHDC(imagen.Retorna_HDC());
        valida = true;
    }
    ~TCartaPintada() { visor.Vista.SetHDC(nullptr); }

    void Pinta_Base()
    {
        visor.Vista.repintado_total = 1;
        visor.Pinta();
    }
};

void BM_PaintChartBase(benchmark::State& state)
{
    TCartaPintada c;
    if (!c.valida) {
        state.SkipWithError("the chart did not open");
        return;
    }
    for (auto _ : state) c.Pinta_Base();
    state.SetItemsProcessed(state.iterations() * Ancho_Pintado * Alto_Pintado);
}
BENCHMARK(BM_PaintChartBase)->Unit(benchmark::kMillisecond);

void BM_PaintChartPan(benchmark::State& state)
{
    TCartaPintada c;
    if (!c.valida) {
        state.SkipWithError("the chart did not open");
        return;
    }
    c.Pinta_Base();
    int sentido = 1;
    for (auto _ : state) {
        c.visor.Vista.Desplaza(TPointIG(sentido * Desplazamiento, sentido * Desplazamiento / 2));
        sentido = -sentido;
        c.Pinta_Base();
    }
    state.SetItemsProcessed(state.iterations() * Ancho_Pintado * Alto_Pintado);
}
BENCHMARK(BM_PaintChartPan)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return Main_Con_Escritura(argc, argv, "--write-chart", Escribe_Carta);
}
