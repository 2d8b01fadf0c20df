// Writing a fast vector map of 2,000,000 points: a road net of 20,000 lines of 80
// points and 4,000 polygons of 100 points (each with a hole) over 0.5° × 0.5°,
// in the default levels for that count (32 × 42 down to 1 × 1), all at once or
// level by level in 8 bands of rows. Counters: the file's bytes and the process's
// peak resident memory (run one case a process, with --benchmark_filter, for the
// peak of that case alone).

#include "coords/Punt_coords.h"
#include "Entorno_bench.h"

#include "maps/production/Conversion_mapa_fast.h"
#include "maps/production/Mapa_vectorial_fast_creator.h"
#include "maps/production/Params_create_vect.h"
#include "maps/vector/Instala_mapas_vectoriales.h"
#include "maps/vector/Polilineas.h"

#include <cmath>
#include <filesystem>
#include <memory>
#include <random>

#include <sys/resource.h>

namespace {

// South-west corner and side, in degrees, of the square that bounds the source lines and is also
// the extension given to the writer, so the geometry has to stay inside it.
constexpr double Lon = 2.0, Lat = 41.0, Lado = 0.5;

// Built on the first call and kept for both cases, so its cost stays out of the timed loop. The
// fixed seed gives every run the same map.
TCjtoPolilineasCoords& Fuente()
{
    static std::unique_ptr<TCjtoPolilineasCoords> cjto = [] {
        auto c = std::make_unique<TCjtoPolilineasCoords>();
        std::mt19937 rnd(5);
        // The 0.02 margin keeps the polygons inside the square without clamping: the largest
        // radius, at i % 7 = 6, is 0.002 + 0.06 / 7, about 0.0106.
        std::uniform_real_distribution<double> u(0.02, Lado - 0.02), giro(-0.4, 0.4);
        for (int i = 0; i < 20000; i++) {
            auto* p = new TPolilineaCoords;
            double x = Lon + u(rnd), y = Lat + u(rnd), rumbo = giro(rnd) * 8;
            for (int k = 0; k < 80; k++) {
                p->puntos.Nuevo() = TPuntoCoord(float(x), float(y));
                // Each step turns at most 0.4 rad, so the line bends like a road. Its 0.0004°
                // steps can add up to more than the 0.02 margin, hence the clamps below.
                rumbo += giro(rnd);
                x = std::clamp(x + 0.0004 * std::cos(rumbo), Lon, Lon + Lado);
                y = std::clamp(y + 0.0004 * std::sin(rumbo), Lat, Lat + Lado);
            }
            p->id_capa = 1;
            // Integer division gives three successive lines the same name: 0, 1 and 2 are all
            // "Calle 0".
            p->nombre = ("Calle " + std::to_string(i / 3)).c_str();
            p->Calcula_Extremos();
            p->Calcula_Longitud();
            c->Anyade_Polilinea(p);
        }
        for (int i = 0; i < 4000; i++) {
            auto* p = new TPolilineaCoords;
            const double cx = Lon + u(rnd), cy = Lat + u(rnd), r = 0.002 + 0.01 * (i % 7) / 7;
            for (int anillo = 0; anillo < 2; anillo++)
                for (int k = 0; k <= 49; k++) {
                    // k % 49 brings k = 49 back to the angle of k = 0, so each ring closes exactly
                    // on its first point: 50 points, 49 distinct. The hole runs the opposite way
                    // at a third of the radius.
                    const double a = 2 * M_PI * (k % 49) / 49 * (anillo ? -1 : 1), s = anillo ? r / 3 : r;
                    p->puntos.Nuevo() = TPuntoCoord(float(cx + s * std::cos(a)), float(cy + s * std::sin(a)));
                }
            p->partes = std::make_unique<TPolyCounts>();
            // The sizes must add up to the points stored above, outer ring first: 50 + 50 = 100.
            p->partes->tamanos = {50, 50};
            p->partes->explicita = 1;
            p->tipo = Polilinea_Poligono;
            p->id_capa = 2;
            p->Calcula_Extremos();
            p->Calcula_Longitud();
            c->Anyade_Polilinea(p);
        }
        c->Asigna_Capas();
        return c;
    }();
    return *cjto;
}

void Escribe(benchmark::State& state)
{
    static TCarpetaBench carpeta("vmap_write");
    Instala_Mapas_Vectoriales();
    TCjtoPolilineasCoords& fuente = Fuente();
    TRectCoord extension;
    extension.Set_Grados(Lon, Lat, Lon + Lado, Lat + Lado);
    TProyeccion mercator;
    DString error;
    mercator.Lee_IMP("Mercator", error);
    const std::string fichero = (carpeta.carpeta / "bench.mpvf").string();
    for (auto _ : state) {
        TParamsCreateVect p;
        // The count matches Fuente: 20,000 × 80 + 4,000 × 100 = 2,000,000. Change both together.
        p.Niveles_Defecto(extension, 2000000, -1, nullptr);
        TMapaVectorialFastCreator mapa(nullptr);
        if (!Escribe_Cjtos_Fast(mapa, {&fuente}, fichero.c_str(), extension, mercator, p, int(state.range(0)), error,
                                nullptr))
            state.SkipWithError(error.c_str());
    }
    // ru_maxrss is in KiB on Linux, hence the 1024. It is a high-water mark that never falls and
    // includes the source lines in memory.
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    state.counters["bytes"] = double(std::filesystem::file_size(fichero));
    state.counters["peak_MiB"] = double(uso.ru_maxrss) / 1024;
}

BENCHMARK(Escribe)->ArgName("bands")->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
