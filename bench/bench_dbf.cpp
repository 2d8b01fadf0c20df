// dBase tables: a table of 1,000,000 records (a name, a whole number, a real with 3
// decimals, a date and a logical) read field by field from the file and from its
// memory copy, and the copy ordered by the whole-number column and searched 10,000
// times. With --write-table PATH the program only writes that table (for
// bench/dbf_vs_gdal.sh, which times the runner's dump against ogr2ogr on it).
#include "maps/vector/Parser_dbf.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

constexpr int Num_Registros = 1000000;

// The fields: name, type, length, decimals.
struct TColumna {
    const char* nombre;
    char tipo;
    int longitud, decimales;
};
// The order and widths here must match the format string in Escribe_Tabla, and BM_Ordena_Y_Busca
// relies on ID being column 1, counting from 0.
constexpr TColumna Columnas[] = {
    {"NAME", 'C', 24, 0}, {"ID", 'N', 10, 0}, {"VALUE", 'N', 14, 3}, {"DAY", 'D', 8, 0}, {"OK", 'L', 1, 0}};

void Escribe_Tabla(const std::string& ruta)
{
    const int n = int(std::size(Columnas));
    // Starts at 1 for the deletion flag that precedes the fields of a dBase record: 1 + 24 + 10 +
    // 14 + 8 + 1 = 58 bytes.
    int largo = 1;
    for (const TColumna& c : Columnas) largo += c.longitud;
    // 32 bytes of fixed header, 32 per field and one closing byte: 193 for five fields.
    const int cabecera = 32 * n + 33;
    std::string b(size_t(cabecera), '\0');
    b[0] = 3, b[1] = 124, b[2] = 1, b[3] = 1;
    std::memcpy(&b[4], &Num_Registros, 4);
    // Both lengths go in low byte first, as dBase stores them: 193 becomes 193, 0 and 58 becomes
    // 58, 0.
    b[8] = char(cabecera), b[9] = char(cabecera >> 8), b[10] = char(largo), b[11] = char(largo >> 8);
    for (int i = 0; i < n; i++) {
        char* d = &b[size_t(32 + 32 * i)];
        // Copied without its terminator; the zero-filled buffer already pads the rest of the name.
        std::memcpy(d, Columnas[i].nombre, std::strlen(Columnas[i].nombre));
        d[11] = Columnas[i].tipo;
        d[16] = char(Columnas[i].longitud);
        d[17] = char(Columnas[i].decimales);
    }
    b[size_t(cabecera - 1)] = '\r';
    std::ofstream f(ruta, std::ios::binary | std::ios::trunc);
    f << b;
    char registro[128];
    // A fixed seed, so every run writes the same records.
    uint32_t x = 12345;
    for (int r = 0; r < Num_Registros; r++) {
        x = x * 1103515245u + 12345u;
        // After the shift x is below 2^24, so the cast can't go negative and id falls within
        // 100000 to 999999. A million records share 900,000 possible values, so some ids repeat.
        const int id = int(x >> 8) % 900000 + 100000;
        // The leading blank marks the record as not deleted. The real runs from -1000.000 to
        // 999.999, and the day stops at 28 so that it exists in every month. Record 0 gets
        // 19900101 and T. Each value fits its column, which keeps the text at exactly 58
        // characters; a wider one would shift all the fields after it.
        std::snprintf(registro, sizeof registro, " %-24s%10d%14.3f%04d%02d%02d%c",
                      ("Street " + std::to_string(r)).c_str(), id, double(int(x % 2000000)) / 1000 - 1000,
                      1990 + r % 30, 1 + r % 12, 1 + r % 28, "TF?"[r % 3]);
        f.write(registro, largo);
    }
    f << '\x1a';
}

const std::string& Tabla()
{
    // The table is written on the first call and later calls return the same path. The process id
    // in the name keeps simultaneous runs from sharing a file.
    static const std::string ruta = [] {
        const std::string r = (std::filesystem::temp_directory_path() /
                               ("zarvo_bench_dbf_" + std::to_string(::getpid()) + ".dbf"))
                                  .string();
        Escribe_Tabla(r);
        return r;
    }();
    return ruta;
}

// Every pass starts with a new parser, so opening the table, and with copia also loading it into
// memory, is part of the measured time.
void Lee_Todo(benchmark::State& state, bool copia)
{
    for (auto _ : state) {
        TParserDBF p;
        DString error, t;
        if (!p.Abre(Tabla().c_str(), error)) state.SkipWithError(error.c_str());
        if (copia) p.Cache_To_Ram(nullptr, 0);
        int64_t bytes = 0;
        for (int r = 0; r < p.Num_Registros(); r++)
            for (int c = 0; c < p.campos.Num(); c++) {
                p.Lee_Valor(r, c, t);
                // Adding up the lengths gives the reads a result that DoNotOptimize can hold on
                // to.
                bytes += t.Longitud();
            }
        benchmark::DoNotOptimize(bytes);
    }
    state.SetItemsProcessed(state.iterations() * Num_Registros);
}

void BM_Lee_Fichero(benchmark::State& state)
{
    Lee_Todo(state, false);
}
BENCHMARK(BM_Lee_Fichero)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_Lee_Copia(benchmark::State& state)
{
    Lee_Todo(state, true);
}
BENCHMARK(BM_Lee_Copia)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Ordena_Y_Busca(benchmark::State& state)
{
    TParserDBF p;
    DString error;
    if (!p.Abre(Tabla().c_str(), error)) state.SkipWithError(error.c_str());
    int encontrados = 0;
    for (auto _ : state) {
        p.Cache_To_Ram(nullptr, 0);
        p.Ordena_Cache(1);
        for (int k = 0; k < 10000; k++) {
            int a, b;
            DString clave;
            // The keys go from 100000 to 999910 in steps of 90, covering the whole range of ids. A
            // key need not be present, so encontrados counts only the searches that give a
            // non-negative a.
            clave << 100000 + k * 90;
            p.Busca_Rango(clave, a, b);
            encontrados += a >= 0;
        }
    }
    benchmark::DoNotOptimize(encontrados);
}
BENCHMARK(BM_Ordena_Y_Busca)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    // Handled before the benchmark library sees the arguments, so no benchmark runs and the table
    // is kept.
    if (argc == 3 && std::strcmp(argv[1], "--write-table") == 0) {
        Escribe_Tabla(argv[2]);
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    std::filesystem::remove(Tabla());
    return 0;
}
