// The map catalogue: a table of 10,000 entries with multilingual texts loaded from
// its SQLite file, its texts put into one language and the entries that cover a
// view marked.
#include "net/Lista_mapas_descargar.h"
#include "platform/db/Sqlite_db.h"

#include <benchmark/benchmark.h>

#include <QDir>

#include <string>

namespace {

// Measures two costs of the catalogue separately, over one generated SQLite file that is made when
// a benchmark first asks for its path. Loading builds a new list and translates it in each
// iteration, while filtering loads a single list beforehand and times just the marking against a
// fixed view. Both report entries per second.
constexpr int Num_Entradas = 10000;

const std::string& Catalogo()
{
    static const std::string ruta = [] {
        const std::string r = QDir::tempPath().toStdString() + "/bench_catalogue.sqlite";
        // A file left by an earlier run would make CREATE TABLE fail and the inserted ids collide
        // with its primary keys.
        QDir().remove(QString::fromStdString(r));
        platform::TBaseSqlite db;
        std::string e;
        db.Abre(r, true, e);
        db.Ejecuta("CREATE TABLE Mapas (IdMapa INTEGER PRIMARY KEY, Tipo INTEGER, Nombre TEXT, Escala REAL,"
                   " Descripcion TEXT, Precio TEXT, URL TEXT, URLprivate TEXT, URLicon TEXT, URLexample TEXT,"
                   " DLLDownload TEXT, DLLDownloadVersion INTEGER, DLLDownloadParam TEXT, DLLMap TEXT,"
                   " DLLMapVersion INTEGER, Proto INTEGER, VersionZarvo INTEGER, Lat1 REAL, Lon1 REAL, Lat2 REAL,"
                   " Lon2 REAL, LocalName TEXT)",
                   e);
        // One transaction for all the rows: SQLite would otherwise commit each insert by itself,
        // which is far slower for 10,000 of them.
        db.Inicia_Transaccion(e);
        platform::TSentenciaSqlite s(db, "INSERT INTO Mapas VALUES (?,2,?,2.5,?,'|0=free|1=gratis','http://w/m.html',"
                                         "'','w/i.png','','P.so',1,'','',0,0,633,?,?,?,?,'')");
        for (int i = 0; i < Num_Entradas; i++) {
            // A statement that has been stepped must be reset before SQLite accepts new bindings.
            // Parameters count from 1.
            s.Reinicia();
            s.Liga_Entero(1, i + 1);
            s.Liga_Texto(2, "|0=Map " + std::to_string(i) + "|1=Mapa " + std::to_string(i) + "|4=Karte");
            s.Liga_Texto(3, "|0=A map of the area with its roads and paths|1=Un mapa de la zona");
            // Each entry covers one degree by one degree, starting at latitudes -60 to 59 and
            // longitudes -170 to 169. For i = 130 the latitude is -60 + 10 = -50 and the longitude
            // -170 + 910 % 340 = 60.
            const double lat = -60 + (i % 120), lon = -170 + (i * 7 % 340);
            s.Liga(4, platform::TValorDB::De_Real(lat));
            s.Liga(5, platform::TValorDB::De_Real(lon));
            s.Liga(6, platform::TValorDB::De_Real(lat + 1));
            s.Liga(7, platform::TValorDB::De_Real(lon + 1));
            s.Ejecuta();
        }
        db.Confirma(e);
        return r;
    }();
    return ruta;
}

void BM_Carga(benchmark::State& state)
{
    const std::string& r = Catalogo();
    for (auto _ : state) {
        TListaMapaDownload lista;
        DString error;
        lista.Carga(r.c_str(), error);
        lista.Traduce(1);
        benchmark::DoNotOptimize(lista.Num());
    }
    state.SetItemsProcessed(state.iterations() * Num_Entradas);
}

void BM_Filtra(benchmark::State& state)
{
    TListaMapaDownload lista;
    DString error;
    lista.Carga(Catalogo().c_str(), error);
    TRectCoord vista;
    vista.Set_Grados(-5, 35, 10, 45);
    for (auto _ : state) {
        lista.Calcula_Visibles(vista);
        benchmark::DoNotOptimize(lista[0].visible);
    }
    state.SetItemsProcessed(state.iterations() * Num_Entradas);
}

} // namespace

BENCHMARK(BM_Carga)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Filtra)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
