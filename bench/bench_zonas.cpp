// Opening vector maps: a shapefile of 100,000 lines with a table (made through the
// editable map's own writer) and the same map as a zone file, read into the editable
// map in this process; then, in the same run, the whole processes that a user
// starts: zarvo-vmap info of each file beside ogrinfo -al -so of the shapefile, with
// the peak memory of each process (kilobytes) as a counter.
#include "maps/vector/Instala_mapas_vectoriales.h"
#include "maps/vector/Mapa_vectorial.h"

#include "Entorno_bench.h"
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr int Num_Lineas = 100000;

TCarpetaBench& Carpeta()
{
    static TCarpetaBench c("zonas");
    return c;
}

std::string Ruta(const char* nombre)
{
    return (Carpeta().carpeta / nombre).string();
}

// The shapefile and the zone, written once.
void Prepara()
{
    static const bool hecho = [] {
        Instala_Mapas_Vectoriales();
        TMapaVectorial mapa(nullptr);
        mapa.polilineas.proyeccion.Set_Tipo(1);
        uint32_t x = 70;
        for (int i = 0; i < Num_Lineas; i++) {
            auto* p = new TPolilineaCoords();
            const float lon = 2.0f + float(i % 400) * 0.0025f, lat = 41.0f + float(i / 400) * 0.004f;
            for (int k = 0; k < 6; k++) {
                x = x * 1103515245u + 12345u;
                p->puntos.Nuevo() = TPuntoCoord(lon + 0.0004f * float(k), lat + float(x % 1000) * 1e-6f);
            }
            p->nombre.Formatea("road %d", i);
            mapa.polilineas.Anyade_Polilinea(p);
        }
        mapa.Recalcula_Extremos(nullptr);
        DString error;
        if (!mapa.Guarda_Como(TStringNomFitx(Ruta("lineas.shp").c_str()), error, nullptr) ||
            !mapa.Guarda_Como(TStringNomFitx(Ruta("lineas.zna").c_str()), error, nullptr)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            std::exit(1);
        }
        return true;
    }();
    (void)hecho;
}

void Abre(benchmark::State& state, const char* nombre)
{
    Prepara();
    const std::string f = Ruta(nombre);
    for (auto _ : state) {
        TMapaVectorial mapa(nullptr);
        DString error;
        if (!mapa.Abre_Cabecera(f.c_str(), error, nullptr, nullptr, false)) state.SkipWithError(error.c_str());
        benchmark::DoNotOptimize(mapa.polilineas.Num_Polilineas());
    }
    state.SetItemsProcessed(state.iterations() * Num_Lineas);
}

void BM_Abre_Shp(benchmark::State& state)
{
    Abre(state, "lineas.shp");
}
BENCHMARK(BM_Abre_Shp)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Abre_Zna(benchmark::State& state)
{
    Abre(state, "lineas.zna");
}
BENCHMARK(BM_Abre_Zna)->Unit(benchmark::kMillisecond)->Iterations(3);

void Proceso(benchmark::State& state, std::vector<std::string> args)
{
    Prepara();
    Mide_Proceso(state, std::move(args), Ruta("pico.txt"));
}

void BM_Proceso_Zarvo_Shp(benchmark::State& state)
{
    Proceso(state, {Runner_Bench("zarvo-vmap"), "info", Ruta("lineas.shp")});
}
BENCHMARK(BM_Proceso_Zarvo_Shp)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void BM_Proceso_Zarvo_Zna(benchmark::State& state)
{
    Proceso(state, {Runner_Bench("zarvo-vmap"), "info", Ruta("lineas.zna")});
}
BENCHMARK(BM_Proceso_Zarvo_Zna)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void BM_Proceso_Ogrinfo_Shp(benchmark::State& state)
{
    Proceso(state, {"ogrinfo", "-ro", "-al", "-so", Ruta("lineas.shp")});
}
BENCHMARK(BM_Proceso_Ogrinfo_Shp)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
