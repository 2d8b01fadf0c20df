// The document: a generated GPX track of 200,000 points opened into the track set and
// the extent of the open data computed, as opening a file from the command line does.
// bench/document_vs_gpsbabel.sh times gpsbabel reading the same file in the same run.
// With ZARVO_BENCH_DOCUMENTO set to a folder the file is made there and kept;
// "bench_document --write-gpx FILE" only writes the file.
#include "app/settings/Config.h"
#include "app/view/Datos_zarvogps.h"
#include "app/view/Servicio_intercambio.h"
#include "coords/Punto_proy.h"

#include "Entorno_bench.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <random>

namespace {

constexpr int Num_Puntos = 200000;

class TDocumentoBench : public TDatos_ZarvoGPS {
public:
    TDocumentoBench() : TDatos_ZarvoGPS(nullptr) {}
    void Actualiza_Vista(int, void*) override {}
    void Repinta_Todo(TModoRepintado*) override {}
    void Repinta(TModoRepintado*) override {}
};

// A winding flight of one point a second across some 20 km, with altitudes.
bool Escribe_GPX(const char* fichero)
{
    FILE* f = std::fopen(fichero, "w");
    if (!f) return false;
    std::fprintf(f, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<gpx version=\"1.1\" creator=\"bench\" "
                    "xmlns=\"http://www.topografix.com/GPX/1/1\">\n<trk><name>bench</name><trkseg>\n");
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> giro(-0.05, 0.05);
    double lon = 6.0, lat = 45.0, rumbo = 0.4, alt = 1500;
    for (int i = 0; i < Num_Puntos; i++) {
        rumbo += giro(rng);
        lon += 1.5e-4 * std::sin(rumbo) * std::sin(i * 1e-4);
        lat += 1.5e-4 * std::cos(rumbo) * std::cos(i * 1.3e-4);
        alt += 3 * std::sin(i * 0.01);
        const int s = i % 60, m = (i / 60) % 60, h = (i / 3600) % 24, d = 1 + i / 86400;
        std::fprintf(f,
                     "<trkpt lat=\"%.7f\" lon=\"%.7f\"><ele>%.1f</ele>"
                     "<time>2024-05-%02dT%02d:%02d:%02dZ</time></trkpt>\n",
                     lat, lon, alt, d, h, m, s);
    }
    std::fprintf(f, "</trkseg></trk>\n</gpx>\n");
    return std::fclose(f) == 0;
}

void BM_Abre_GPX_Y_Extension(benchmark::State& state)
{
    static TCarpetaBench carpeta("documento", "ZARVO_BENCH_DOCUMENTO");
    Crea_Config_Global();
    const std::string gpx = (carpeta.carpeta / "documento_200000.gpx").string();
    if (!std::filesystem::exists(gpx) && !Escribe_GPX(gpx.c_str())) {
        state.SkipWithError("cannot write the GPX file");
        return;
    }
    for (auto _ : state) {
        TDocumentoBench documento;
        auto* track = new TVolGPS(&documento.Vuelos);
        DString error;
        if (!Abre_Elemento(*track, gpx.c_str(), error)) {
            delete track;
            state.SkipWithError(error.c_str());
            return;
        }
        documento.Vuelos.Anyadir(track, -1);
        TRectCoord extension;
        documento.Calcula_Extension_Datos(&extension, true);
        benchmark::DoNotOptimize(extension.Es_Valido());
        state.counters["points"] = track->Num();
    }
}
BENCHMARK(BM_Abre_GPX_Y_Extension)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], "--write-gpx") == 0) return Escribe_GPX(argv[2]) ? 0 : 1;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
