// Reading and writing one dense fast-map cell: a road network of 2,000 chained
// lines of 10 points (20,000 points) with names in runs, format 12, compressed.

#include "base/Fichero_ulx.h"
#include "maps/vector/Capas.h"
#include "maps/vector/Tdibvect.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>

namespace {

// Times the coding of a vector cell in memory, with no disk involved. A deterministic generator
// fills the cell; the read benchmark encodes it once and decodes those bytes in each iteration,
// while the write benchmark refills it off the clock and encodes it. Both directions use the same
// layer table and format numbers.
constexpr int Lineas = 2000, Puntos = 10;

TCapasPolilineasMain& Capas()
{
    static TCapasPolilineasMain capas(nullptr);
    // The layer is added on the first call only; its id must match the id_capa that the lines
    // carry.
    if (capas.Num() == 0) capas.Anyade_Capa_Id(5).clase_routing = 1;
    return capas;
}

void Llena(TDibVect& d)
{
    d.Borra();
    d.rectangulo = TRectDouble(0, 10000, 10000, 0);
    TPuntoFloat* f = d.Crea_Flotantes(Lineas * Puntos);
    double x = 5000, y = 5000;
    for (int i = 0; i < Lineas; i++) {
        TPolilineaFast& p = d.polilineas.Nuevo();
        p.Inicializa();
        p.tipo = Tipo_Fast_Linea;
        p.id_capa = 5;
        p.id_elemento = uint32_t(i);
        p.num_puntos = Puntos;
        p.primer_punto = i * Puntos;
        p.nombre = (std::string("Calle ") + std::to_string(i / 4)).c_str();
        for (int k = 0; k < Puntos; k++) {
            f[i * Puntos + k] = {float(x), float(y)};
            // x advances by 4 to 10 and y by 1 to 9, so neither turns negative, and fmod wraps
            // them at the cell's side.
            x = std::fmod(x + 7 + 3 * std::sin(i + k), 10000);
            y = std::fmod(y + 5 + 4 * std::cos(i * k), 10000);
        }
        // The loop has stepped past the last stored point; going back to it makes the next line
        // start where this one ends (point 10 equals point 9).
        x = f[i * Puntos + Puntos - 1].x;
        y = f[i * Puntos + Puntos - 1].y;
    }
}

std::string Bloque()
{
    TDibVect d;
    Llena(d);
    TFicheroULXdatos f(FITX_ULX_ESCRITURA | FITX_ULX_BINARIO);
    DString error;
    d.Escribe(f, 1, &Capas(), 12, 12, error);
    int32_t n = 0;
    // The extracted buffer is owned here and freed with delete[]; n receives its length, needed
    // because binary data may hold zero bytes.
    std::unique_ptr<char[]> p(f.Extrae_Datos(n));
    return std::string(p.get(), n);
}

void Lee_Celda(benchmark::State& state)
{
    const std::string bloque = Bloque();
    for (auto _ : state) {
        TFicheroULXdatos f(FITX_ULX_LECTURA | FITX_ULX_BINARIO, bloque.data(), int32_t(bloque.size()));
        TDibVect d;
        benchmark::DoNotOptimize(d.Lee(f, 1, &Capas(), 12, 12));
    }
    state.counters["block_bytes"] = double(bloque.size());
    state.counters["points_per_s"] = benchmark::Counter(double(Lineas * Puntos), benchmark::Counter::kIsIterationInvariantRate);
}

void Escribe_Celda(benchmark::State& state)
{
    TDibVect d;
    for (auto _ : state) {
        state.PauseTiming();
        Llena(d);
        state.ResumeTiming();
        TFicheroULXdatos f(FITX_ULX_ESCRITURA | FITX_ULX_BINARIO);
        DString error;
        benchmark::DoNotOptimize(d.Escribe(f, 1, &Capas(), 12, 12, error));
    }
    state.counters["points_per_s"] = benchmark::Counter(double(Lineas * Puntos), benchmark::Counter::kIsIterationInvariantRate);
}

} // namespace

BENCHMARK(Lee_Celda)->Unit(benchmark::kMicrosecond);
BENCHMARK(Escribe_Celda)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
