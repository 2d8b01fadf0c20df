// Text import of waypoints: rows of a CSV as gpsbabel writes them (No, Latitude,
// Longitude, Name, Altitude) with its header line, 10,000 to 160,000 rows, and the
// same header before 100,000 empty lines. Time per row stays flat as the rows grow
// (40,000 rows once took 23 s: each waypoint read recomputed the extent of the set).
#include "coords/Proyeccion.h"
#include "data/Avisos_lectura.h"
#include "data/Campos.h"
#include "data/Cjto_balizas.h"
#include "exchange/Importa_texto.h"

#include "Entorno_bench.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

TCarpetaBench& Carpeta()
{
    static TCarpetaBench c("importa_texto");
    return c;
}

std::string Csv(int filas, int vacias)
{
    std::string t = "No,Latitude,Longitude,Name,Altitude,Description\n";
    char linea[128];
    for (int i = 0; i < filas; i++) {
        std::snprintf(linea, sizeof linea, "%d,%.6f,%.6f,\"W%d\",%.1f,\"row %d\"\n", i + 1,
                      42 + (i % 1000) * 1e-3, -71 + (i / 1000) * 1e-3, i, 100.0 + i % 500, i);
        t += linea;
    }
    t.append(size_t(vacias), '\n');
    return t;
}

void Importa(benchmark::State& state, const std::string& texto, int filas)
{
    Carpeta();
    TProyeccion grados;
    grados.Set_Tipo(1);
    grados.Set_Metros_LatLon(false);
    TCampos campos;
    for (int id : {-1, Campo_Importa_Y, Campo_Importa_X, 701, 707, 702}) campos.Inserta(new TDatosCampo(id));
    TOpcionesImportaTexto o;
    o.campos = &campos;
    o.separadores = ",";
    o.proyeccion = &grados;
    for (auto _ : state) {
        TBalizas set(nullptr);
        TAvisosLectura avisos;
        Importa_Balizas_Texto(texto, o, set, avisos);
        if (set.Num_Balizas() != filas) state.SkipWithError("wrong count of waypoints");
    }
    state.SetItemsProcessed(state.iterations() * (filas > 0 ? filas : 1));
}

void BM_Importa_Filas(benchmark::State& state)
{
    const int filas = int(state.range(0));
    Importa(state, Csv(filas, 0), filas);
}
BENCHMARK(BM_Importa_Filas)->Arg(10000)->Arg(40000)->Arg(160000)->Unit(benchmark::kMillisecond);

void BM_Importa_Lineas_Vacias(benchmark::State& state)
{
    Importa(state, Csv(0, 100000), 0);
}
BENCHMARK(BM_Importa_Lineas_Vacias)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
