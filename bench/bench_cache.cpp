// The general tile cache under a 20000 x 20000 RGB source that makes its pixels
// (a ramp, row by row): zones of 1024 x 768 at 1:1 and at 1:16 read cold (a new
// viewer, so every tile is read from the source) and warm (every tile cached), and
// lookups of tiles already held with 5000 tiles in the cache.
#include "maps/raster/Cache_celdas_general.h"
#include "maps/raster/Visor_cache.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <random>

namespace {

constexpr int32_t Lado = 20000;

class TFuenteRampa : public TVisorGrandesBitmaps {
public:
    void Cierra() override {}
    bool Abre(const char*, DString&, uint8_t) override
    {
        ancho = Lado;
        alto = -Lado;
        return true;
    }
    int32_t Bits_Pixel() override { return 24; }
    bool Lee_Zona(const TRect& o, const TRect& d, TParamsSubTDib& p) override
    {
        TDibIG& t = *p.destino;
        if (t.Vacio() && !t.Crea(d.right, -d.bottom, 24, 0, nullptr)) return false;
        for (int32_t y = d.top; y < d.bottom; y++) {
            uint8_t* fila = t.Bits() + int64_t(y) * t.Bytes_Fila();
            std::memset(fila + 3 * d.left, (o.top + y) & 0xFF, size_t(3 * d.Width()));
        }
        p.resultado = 1;
        return true;
    }
};

std::unique_ptr<TVisorZarvoGPSFormat_Cache> Visor(int32_t celda = 256)
{
    auto v = std::make_unique<TVisorZarvoGPSFormat_Cache>(
        std::make_unique<TFuenteRampa>(), TVisorZarvoGPSFormat_Cache::TOpciones{celda, celda});
    DString e;
    v->Abre("rampa", e, 1);
    return v;
}

void Lee(TVisorZarvoGPSFormat_Cache& v, int32_t x, int32_t y, int32_t escala)
{
    TDibIG dib;
    TParamsSubTDib p;
    p.destino = &dib;
    v.Lee_Zona(TRect(x, y, x + 1024 * escala - 1, y + 768 * escala - 1), TRect(0, 0, 1024, 768), p);
    benchmark::DoNotOptimize(dib.Bits());
}

void BM_ZonaFria(benchmark::State& state)
{
    const int32_t escala = int32_t(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto v = Visor();
        state.ResumeTiming();
        Lee(*v, 1000, 2000, escala);
        state.PauseTiming();
        v.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ZonaFria)->Arg(1)->Arg(16)->Unit(benchmark::kMillisecond);

void BM_ZonaCaliente(benchmark::State& state)
{
    const int32_t escala = int32_t(state.range(0));
    auto v = Visor();
    Lee(*v, 1000, 2000, escala);
    for (auto _ : state) Lee(*v, 1000, 2000, escala);
}
BENCHMARK(BM_ZonaCaliente)->Arg(1)->Arg(16)->Unit(benchmark::kMillisecond);

void BM_Busquedas5000(benchmark::State& state)
{
    // Tiles of 16 x 16 pixels, so that 5000 of them stay within the budget.
    auto v = Visor(16);
    TCapaRaster_BASE* capa = v->Capas()[0].get();
    TParamsSubTDib p;
    for (int i = 0; i < 5000; i++) {
        TBlockerCelda pin;
        Cache_General().Busca_o_Crea(capa, i / 70, i % 70, p, pin);
    }
    std::mt19937 azar(5);
    for (auto _ : state) {
        const int i = int(azar() % 5000);
        TBlockerCelda pin;
        benchmark::DoNotOptimize(Cache_General().Busca(capa, i / 70, i % 70, pin));
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["tiles"] = Cache_General().Numero_Celdas();
}
BENCHMARK(BM_Busquedas5000);

} // namespace

BENCHMARK_MAIN();
