// The flight logbook: a logbook file of 10,000 flights (each row with its reduced
// track of 20 fixes and a flight file of 300 fixes) loaded whole, beside SQLite
// reading the same columns in the same run; and storing one flight of 300 fixes
// (row and flight file in one transaction, the contest score and the reduced track
// computed); the year and month tree rebuilt over the 10,000 flights and the total
// distance per month as bars. With --write-logbook PATH the program only writes that logbook (for
// bench/logbook_vs_sqlite3.sh, which times the runner's list against sqlite3).
#include "app/settings/Config.h"
#include "coords/Datums.h"
#include "flight/Basedatos_logbook.h"
#include "flight/Libro_de_vuelo.h"
#include "graphs/Graficas_barras.h"
#include "platform/db/Sqlite_db.h"
#include "tracks/Punt_vol.h"
#include "tracks/Vol_gps.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

// Sets the rows Escribe_Libro writes and the count that the load and the SQLite reading are
// checked against. Dates depend on it too: the last row falls in year 2000 + 10000 / 365 = 2027,
// so a much larger value would pass the fixed 2030 date of the tree benchmark.
constexpr int Num_Vuelos = 10000;
// FicheroVuelo is left out, so the SQLite reading never fetches the flight files, only the reduced
// tracks in IGCReducido2.
const char* const Columnas_Lectura =
    "Id,IdVuelo,lenf,FormatoFicheroTexto,NumeroVuelo,HoraDespegue,Duracion,HorasAcumuladas,NombreSitio,"
    "Comentario,desnivel_desp_att,desnivel_max_min,ascension_acumulada,ganancia_maxima,altura_maxima,"
    "altura_minima,max_vario,min_vario,distancia_lineal,distancia_total,velocidad_maxima,velocidad_media,"
    "pasajero,UrlServer,IGCReducido,PilotName,GliderType,GliderId,IntroDate,distancia_optimizada,puntos_olc,"
    "NecesitaRevision,MobileID,TiempoParado,IGCReducido2,ShortName,Category";

// Builds n IGC position records, one second apart from 10:00:00, with positions shifted by the
// seed so that flights differ. The modulo 60000 keeps the minutes, written in thousandths, below
// 60. Seed 1 and i = 1 give latitude 7 + 13 = 20 and longitude 11 + 17 = 28, so the record is
// B1000014600020N00700028EA0100101001.
std::string Registros_B(int n, int semilla)
{
    std::string t;
    char b[64];
    for (int i = 0; i < n; i++) {
        std::snprintf(b, sizeof b, "B%02d%02d%02d46%05dN007%05dEA%05d%05d\r\n", 10 + i / 3600, i / 60 % 60, i % 60,
                      (semilla * 7 + i * 13) % 60000, (semilla * 11 + i * 17) % 60000, 1000 + i % 500,
                      1000 + i % 500);
        t += b;
    }
    return t;
}

// Lets the program's own creator make the empty logbook, so the tables are the ones it expects,
// then fills TablaVuelos through plain SQL. An older file at the path is deleted first. The result
// is false as soon as one step fails.
bool Escribe_Libro(const std::string& ruta)
{
    std::filesystem::remove(ruta);
    DString e;
    if (!TBasedatosLogbook::Crea(TStringNomFitx(ruta.c_str()), e)) return false;
    platform::TBaseSqlite b;
    std::string error;
    // One transaction holds all the inserts. Without it SQLite would commit each row on its own,
    // which makes the writing far slower.
    if (!b.Abre(ruta, false, error) || !b.Ejecuta("BEGIN", error)) return false;
    // Prepared once and run for each row. The parameter numbers count only the question marks:
    // lenf, the comment, the format and the pilot are literals, so the takeoff time is 2 and the
    // flight file is 8.
    platform::TSentenciaSqlite s(b, "INSERT INTO TablaVuelos (IdVuelo,lenf,HoraDespegue,Duracion,NombreSitio,"
                                    "Comentario,altura_maxima,distancia_total,IGCReducido2,FicheroVuelo,"
                                    "FormatoFicheroTexto,PilotName,distancia_optimizada,puntos_olc)"
                                    " VALUES (?,0,?,?,?,'',?,?,?,?,'IGC','Pilot',?,?)");
    for (int i = 1; i <= Num_Vuelos; i++) {
        char fecha[32];
        // Days stay within 1 to 28, valid in any month. Row 400 becomes 2001-03-09 10:40:00.
        // Months turn every 28 rows and years every 365, so row 336 is back in January 2000: row
        // order is not date order, and sorting by HoraDespegue has work to do.
        std::snprintf(fecha, sizeof fecha, "%04d-%02d-%02d 10:%02d:00", 2000 + i / 365, 1 + i / 28 % 12,
                      1 + i % 28, i % 60);
        // SQLite refuses new bindings on a statement that has run and was not reset, so this comes
        // before the first one.
        s.Reinicia();
        s.Liga_Entero(1, i);
        s.Liga_Texto(2, fecha);
        s.Liga(3, platform::TValorDB::De_Real(3600 + i % 1000));
        s.Liga_Texto(4, "Site " + std::to_string(i % 50));
        s.Liga_Entero(5, 1500 + i % 700);
        s.Liga(6, platform::TValorDB::De_Real(20000 + i));
        // The same seed serves both tracks, so the reduced track equals the first 20 fixes of the
        // flight file bound below.
        s.Liga_Texto(7, Registros_B(20, i));
        s.Liga(8, platform::TValorDB::De_Bytes("AXXX001\r\nHFDTE010120\r\n" + Registros_B(300, i)));
        s.Liga(9, platform::TValorDB::De_Real(15000 + i));
        s.Liga(10, platform::TValorDB::De_Real(30 + i % 10));
        if (!s.Ejecuta()) return false;
    }
    return b.Ejecuta("COMMIT", error);
}

// Builds the temporary home, the settings, the datums and the big logbook in that order. The
// environment variables are set before the settings are created, so that these already see the
// bench folder and UTC.
struct TEntorno {
    std::filesystem::path carpeta;
    std::string libro;
    TEntorno()
    {
        // The process number keeps two runs at the same time out of each other's folder.
        carpeta = std::filesystem::temp_directory_path() / ("zarvo_bench_logbook_" + std::to_string(::getpid()));
        std::filesystem::create_directories(carpeta);
        ::setenv("ZARVOGPS_HOME", carpeta.c_str(), 1);
        ::setenv("TZ", "UTC", 1);
        Crea_Config_Global();
        DString e;
        Lista_Datums().Lee(e);
        libro = (carpeta / "LOGBOOK.db").string();
        if (!Escribe_Libro(libro)) std::abort();
    }
    ~TEntorno() { std::filesystem::remove_all(carpeta); }
};

// Built at the first call and kept until the program ends, when the destructor deletes the folder.
// The --write-logbook mode never calls it and so creates no bench folder.
TEntorno& Entorno()
{
    static TEntorno e;
    return e;
}

// A new logbook object in each iteration makes the time cover opening, loading and releasing all
// the flights.
void BM_Carga_Libro(benchmark::State& state)
{
    const std::string& ruta = Entorno().libro;
    for (auto _ : state) {
        TLibro_de_Vuelos libro;
        DString e;
        // The count is compared too, because a partial load would otherwise be reported as a fast
        // one.
        if (!libro.Abre_Libro(TStringNomFitx(ruta.c_str()), e) || libro.Num_Vuelos() != Num_Vuelos) {
            state.SkipWithError(e.c_str());
            return;
        }
        benchmark::DoNotOptimize(libro.Vuelo(Num_Vuelos - 1).Num_Reducido);
    }
}
BENCHMARK(BM_Carga_Libro)->Unit(benchmark::kMillisecond);

// The logbook of the 10,000 flights, opened once.
TLibro_de_Vuelos& Libro_Abierto()
{
    static TLibro_de_Vuelos libro;
    // The flag keeps the result of the opening, so later calls return the loaded logbook at once,
    // while a failed opening is tried again by the next caller.
    if (!libro.Cargado) {
        DString e;
        libro.Cargado = libro.Abre_Libro(TStringNomFitx(Entorno().libro.c_str()), e);
    }
    return libro;
}

void BM_Arbol_Anys_Meses(benchmark::State& state)
{
    TLibro_de_Vuelos& libro = Libro_Abierto();
    // A fixed day, later than the last flight in 2027, keeps the tree independent of the day the
    // bench is run.
    const TTempsLocal hoy(2030, 1, 1, 0, 0, 0);
    for (auto _ : state) {
        libro.Actualiza_Anys_Meses(hoy);
        benchmark::DoNotOptimize(libro.Anys.size());
    }
}
BENCHMARK(BM_Arbol_Anys_Meses)->Unit(benchmark::kMillisecond);

void BM_Estadistica_Mensual(benchmark::State& state)
{
    TLibro_de_Vuelos& libro = Libro_Abierto();
    TDatosGraficasBarras peticion;
    peticion.Campo = 1008;
    for (auto _ : state) {
        TValoresBarras barras;
        libro.Estadistica_Periodos(barras, peticion, nullptr);
        benchmark::DoNotOptimize(barras.Num_Barras);
    }
}
BENCHMARK(BM_Estadistica_Mensual)->Unit(benchmark::kMillisecond);

// The peer in process: SQLite's own statement over the same columns, every value
// taken as the logbook takes it.
void BM_Sqlite_Columnas(benchmark::State& state)
{
    const std::string& ruta = Entorno().libro;
    for (auto _ : state) {
        platform::TBaseSqlite b;
        std::string error;
        b.Abre(ruta, false, error);
        // Opening and preparing are repeated in each iteration, to match the load benchmark, which
        // also opens the file each time.
        platform::TSentenciaSqlite s(b, std::string("SELECT ") + Columnas_Lectura +
                                            " FROM TablaVuelos ORDER BY HoraDespegue");
        size_t bytes = 0;
        int filas = 0;
        while (s.Paso()) {
            // Adding up the text lengths makes use of every column read, so the reading cannot be
            // dropped as unused.
            for (int c = 0; c < s.Columnas(); c++) bytes += s.Columna(c).texto.size();
            filas++;
        }
        if (filas != Num_Vuelos) state.SkipWithError("rows");
        benchmark::DoNotOptimize(bytes);
    }
}
BENCHMARK(BM_Sqlite_Columnas)->Unit(benchmark::kMillisecond);

void BM_Guarda_Vuelo(benchmark::State& state)
{
    // A logbook of its own: storing into the shared one would change the row count that the other
    // benchmarks check.
    const std::string ruta = (Entorno().carpeta / "store.db").string();
    std::filesystem::remove(ruta);
    DString e;
    TBasedatosLogbook::Crea(TStringNomFitx(ruta.c_str()), e);
    TLibro_de_Vuelos libro;
    libro.Abre_Libro(TStringNomFitx(ruta.c_str()), e);
    int dia = 0;
    for (auto _ : state) {
        // Only Guarda_Vuelo is timed. Building the 300 points and recalculating the track happen
        // while the clock is stopped.
        state.PauseTiming();
        TVolGPS track(nullptr);
        // Each iteration moves the takeoff one day on, so no two stored flights start at the same
        // time: the third one starts on 3 January 2001 at 10:00.
        const TTempsUTC inicio = TTempsUTC(2001, 1, 1, 10, 0, 0) + TDifTemps(86400.0 * dia++);
        for (int i = 0; i < 300; i++) {
            auto* p = new TPuntVol(&track);
            p->Posicion = TPuntoCoord(float(7.0 + 0.0003 * i), float(46.0 + 0.0002 * (i % 40)));
            p->Hora = inicio + TDifTemps(double(i));
            p->Pon_Altitudes(1000 + i % 90);
            track.Anyadir_Punto(p, -1, false);
        }
        track.Recalculate();
        state.ResumeTiming();
        int id = -1;
        if (!libro.Guarda_Vuelo(track, e, id, true, true)) {
            state.SkipWithError(e.c_str());
            return;
        }
    }
}
BENCHMARK(BM_Guarda_Vuelo)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Tested before the benchmark library sees the arguments. Any other combination goes on to the
    // library as its own options.
    if (argc == 3 && std::strcmp(argv[1], "--write-logbook") == 0) {
        ::setenv("ZARVOGPS_HOME", std::filesystem::temp_directory_path().c_str(), 0);
        return Escribe_Libro(argv[2]) ? 0 : 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
