// The address index searched letter by letter: cities and streets of one city by
// 1 to 6 typed letters, as each keystroke in the address frame searches, against
// SQLite's LIKE scan of the same street table in the same run.
//
//   bench_geocodes MAP.mpvf STREETS.csv [benchmark flags]
//
// bench/geocodes_vs_sqlite3.sh makes both files from the generated table of the
// address tests and times the whole processes too.

#include "coords/Punt_coords.h"
#include "Entorno_bench.h"
#include "maps/vector/Instala_mapas_vectoriales.h"
#include "maps/vector/Mapa_vectorial_fast.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

// main fills both before the benchmarks run, because Carga reads them on the first call to Datos.
std::string mapa_fichero, tabla_fichero;

// Members are destroyed in reverse order, so the map goes before the folder declared above it.
struct TDatos {
    TCarpetaBench carpeta{"geocodes"};
    std::unique_ptr<TMapaVectorialFast> mapa;
    sqlite3* db = nullptr;
    // Cities and (city, street) pairs of the table, in its order.
    std::vector<std::string> ciudades;
    // One entry per table row kept, repeats included, so a city with many rows is drawn more
    // often.
    std::vector<std::pair<std::string, std::string>> calles;
};

// Fills the map, the SQLite table and the name lists from the two files. A map that can't be
// opened ends the program, as there would be nothing to compare.
bool Carga(TDatos& r)
{
    {
        DString error;
        Instala_Mapas_Vectoriales();
        r.mapa = std::make_unique<TMapaVectorialFast>(nullptr);
        if (!r.mapa->Abre_Cabecera(mapa_fichero.c_str(), error, nullptr, nullptr, false)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            std::exit(1);
        }
        sqlite3_open(":memory:", &r.db);
        // The index on city serves the equality test of the street query. It can't help a LIKE
        // pattern that begins with %, which has to look at every candidate name.
        sqlite3_exec(
            r.db, "create table tramos (city, prefix, street, suffix); create index ciudad on tramos(city)",
            nullptr, nullptr, nullptr);
        sqlite3_stmt* insert = nullptr;
        sqlite3_prepare_v2(r.db, "insert into tramos values (?, ?, ?, ?)", -1, &insert, nullptr);
        std::ifstream in(tabla_fichero);
        std::string linea;
        // Skips the line of column titles.
        std::getline(in, linea);
        // One transaction around all the inserts, which spares a commit per row.
        sqlite3_exec(r.db, "begin", nullptr, nullptr, nullptr);
        while (std::getline(in, linea)) {
            std::vector<std::string> c;
            std::stringstream s(linea);
            // A plain split at commas: quotes have no special meaning, and an empty field after a
            // final comma is not produced. Rows left with fewer than 7 fields are skipped.
            for (std::string campo; std::getline(s, campo, ',');) c.push_back(campo);
            if (c.size() < 7) continue;
            for (int k = 0; k < 4; k++) {
                // k = 0 takes field 3, the city; k = 1, 2, 3 take fields 4, 5 and 6: prefix,
                // street and suffix.
                const std::string& v = c[size_t(k == 0 ? 3 : k + 3)];
                sqlite3_bind_text(insert, k + 1, v.c_str(), int(v.size()), SQLITE_TRANSIENT);
            }
            sqlite3_step(insert);
            sqlite3_reset(insert);
            // Compares with the last city only, so each name appears once if the rows come grouped
            // by city; otherwise it repeats.
            if (r.ciudades.empty() || r.ciudades.back() != c[3]) r.ciudades.push_back(c[3]);
            r.calles.emplace_back(c[3], c[5]);
        }
        sqlite3_exec(r.db, "commit", nullptr, nullptr, nullptr);
        sqlite3_finalize(insert);
    }
    return true;
}

TDatos& Datos()
{
    static TDatos d;
    // Runs Carga once, after d has been built; later calls go straight to the return.
    [[maybe_unused]] static const bool cargado = Carga(d);
    return d;
}

// The first n bytes of the k-th name of a spread of names (whole characters).
std::string Letras(const std::string& nombre, int n)
{
    // n counts characters, not bytes. Each step takes a lead byte and then its UTF-8 continuation
    // bytes (10xxxxxx). For "Évora" and n = 1, fin goes to 1 and then past the second byte of É to
    // 2, so the letter stays whole. A name shorter than n comes back complete.
    size_t fin = 0;
    for (int i = 0; i < n && fin < nombre.size(); i++) {
        fin++;
        while (fin < nombre.size() && (static_cast<unsigned char>(nombre[fin]) & 0xC0) == 0x80) fin++;
    }
    return nombre.substr(0, fin);
}

void BM_Indice_Ciudades(benchmark::State& state)
{
    TDatos& d = Datos();
    size_t k = 0;
    for (auto _ : state) {
        TGeoCode q;
        // The stride jumps about the list instead of trying neighbouring names: with 1000 cities
        // it picks 0, 919, 838. BM_Sqlite_Ciudades also starts at k = 0 with this stride, so both
        // search the same sequence.
        q.city = DString(Letras(d.ciudades[(k++ * 7919) % d.ciudades.size()], int(state.range(0))));
        VectorP<TGeoCode> r{100, 100, true};
        DString letras;
        benchmark::DoNotOptimize(d.mapa->Busca_GeoCode(q, r, 0, 20, letras));
    }
}

void BM_Indice_Calles(benchmark::State& state)
{
    TDatos& d = Datos();
    size_t k = 0;
    for (auto _ : state) {
        const auto& [ciudad, calle] = d.calles[(k++ * 7919) % d.calles.size()];
        TGeoCode q;
        // The city is given in full and only the street is cut to the typed letters, as in
        // BM_Sqlite_Calles.
        q.city = DString(ciudad);
        q.street = DString(Letras(calle, int(state.range(0))));
        VectorP<TGeoCode> r{100, 100, true};
        DString letras;
        benchmark::DoNotOptimize(d.mapa->Busca_GeoCode(q, r, 0, 20, letras));
    }
}

int Filas(sqlite3_stmt* s)
{
    int n = 0;
    while (sqlite3_step(s) == SQLITE_ROW) n++;
    // Without the reset the next sqlite3_bind_text on this statement would be refused.
    sqlite3_reset(s);
    return n;
}

void BM_Sqlite_Ciudades(benchmark::State& state)
{
    TDatos& d = Datos();
    sqlite3_stmt* s = nullptr;
    // The table has a row per street entry, so the grouping is what returns each city once.
    sqlite3_prepare_v2(d.db, "select city from tramos where city like ? group by city limit 21", -1, &s,
                       nullptr);
    size_t k = 0;
    for (auto _ : state) {
        // The % on both sides matches the letters anywhere in the name. A % or _ within the name
        // itself would act as a wildcard too.
        const std::string patron =
            "%" + Letras(d.ciudades[(k++ * 7919) % d.ciudades.size()], int(state.range(0))) + "%";
        sqlite3_bind_text(s, 1, patron.c_str(), int(patron.size()), SQLITE_TRANSIENT);
        benchmark::DoNotOptimize(Filas(s));
    }
    sqlite3_finalize(s);
}

void BM_Sqlite_Calles(benchmark::State& state)
{
    TDatos& d = Datos();
    sqlite3_stmt* s = nullptr;
    // The city equality narrows the rows through the index, and LIKE then filters the streets of
    // that city alone.
    sqlite3_prepare_v2(d.db,
                       "select prefix, street, suffix from tramos where city = ? and street like ?"
                       " group by street, prefix, suffix limit 21",
                       -1, &s, nullptr);
    size_t k = 0;
    for (auto _ : state) {
        const auto& [ciudad, calle] = d.calles[(k++ * 7919) % d.calles.size()];
        const std::string patron = "%" + Letras(calle, int(state.range(0))) + "%";
        sqlite3_bind_text(s, 1, ciudad.c_str(), int(ciudad.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(s, 2, patron.c_str(), int(patron.size()), SQLITE_TRANSIENT);
        benchmark::DoNotOptimize(Filas(s));
    }
    sqlite3_finalize(s);
}

BENCHMARK(BM_Indice_Ciudades)->DenseRange(1, 6)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Sqlite_Ciudades)->DenseRange(1, 6)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Indice_Calles)->DenseRange(1, 6)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Sqlite_Calles)->DenseRange(1, 6)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: bench_geocodes MAP.mpvf STREETS.csv [benchmark flags]\n");
        return 2;
    }
    mapa_fichero = argv[1];
    tabla_fichero = argv[2];
    // Drops the two file names while keeping the program name first: {prog, MAP, STREETS, --flag}
    // with argc 4 becomes {prog, --flag} with argc 2. The paths must be copied beforehand, since
    // this overwrites the second one.
    argv[2] = argv[0];
    argc -= 2;
    argv += 2;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
