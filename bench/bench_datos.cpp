// The element hold taken with nobody else holding the element, beside a shared mutex
// doing the same; and the formatting of field values, beside snprintf of the same
// number with its unit.
#include "base/Dstring.h"
#include "base/Idioma_zarvogps.h"
#include "base/Nom_fitx.h"
#include "data/Campos.h"
#include "data/Catalogo_campos.h"
#include "data/Elemento_gps.h"
#include "data/Thread_block_elem.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <mutex>
#include <shared_mutex>

namespace {

void BM_Hold(benchmark::State& state)
{
    TElementoGPS e(Tipo_Track, nullptr);
    const bool escritor = state.range(0) != 0;
    for (auto _ : state) {
        TThreadBlockElem hold(&e, escritor);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Hold)->Arg(1)->Arg(0)->ArgNames({"writer"});

void BM_Shared_Mutex(benchmark::State& state)
{
    std::shared_mutex m;
    const bool escritor = state.range(0) != 0;
    for (auto _ : state) {
        if (escritor) {
            std::unique_lock<std::shared_mutex> l(m);
            benchmark::ClobberMemory();
        } else {
            std::shared_lock<std::shared_mutex> l(m);
            benchmark::ClobberMemory();
        }
    }
}
BENCHMARK(BM_Shared_Mutex)->Arg(1)->Arg(0)->ArgNames({"writer"});

// Field, value in base units: a distance, an altitude, a heading and a duration.
const struct {
    int id;
    double valor;
} Valores[] = {{14, 12500}, {6, 1234.56}, {16, 0.0872664626}, {1005, 3600}};

void Prepara_Idioma()
{
    static TIdiomaDefGPS idioma((Retorna_Directorio_Exe() + "/Idioma.DEF").c_str());
    static const bool cargado = [] {
        DString error;
        return idioma.Inicializa(0, error, 0);
    }();
    (void)cargado;
}

void BM_Formatea_Val_Campo(benchmark::State& state)
{
    Prepara_Idioma();
    const auto& c = Valores[state.range(0)];
    for (auto _ : state) {
        TValCampo v(c.valor, "", nullptr);
        Formatea_Val_Campo(c.id, v, false, true);
        benchmark::DoNotOptimize(v.texto.c_str());
    }
}
BENCHMARK(BM_Formatea_Val_Campo)->DenseRange(0, 3)->ArgNames({"field"});

void BM_Snprintf(benchmark::State& state)
{
    const auto& c = Valores[state.range(0)];
    char texto[64];
    for (auto _ : state) {
        std::snprintf(texto, sizeof texto, "%.2f %s", c.valor / 1000, "Km");
        benchmark::DoNotOptimize(texto);
    }
}
BENCHMARK(BM_Snprintf)->DenseRange(0, 3)->ArgNames({"field"});

} // namespace

BENCHMARK_MAIN();
