// Reading OpenAir airspace files: a 5 MB file of 4,600 airspaces of 40 points and a
// circle each, read into the editable map in this process; then, in the same run,
// the whole processes a user starts: zarvo-vmap info of the file, and, since GDAL no
// longer reads OpenAir, zarvo-vmap info and ogrinfo -al -so of the same outlines
// written as GML (the circles as their points), with each process's peak memory.
#include "maps/vector/Instala_mapas_vectoriales.h"
#include "maps/vector/Mapa_vectorial.h"

#include "Entorno_bench.h"
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>

namespace {

constexpr int Num_Espacios = 4600;
constexpr int Num_Puntos = 40;

// Created at first use and shared by all the benchmarks, so the files written once by Prepara stay
// available to each of them.
TCarpetaBench& Carpeta()
{
    static TCarpetaBench c("openair");
    return c;
}

std::string Ruta(const char* nombre)
{
    return (Carpeta().carpeta / nombre).string();
}

// Writes degrees, minutes and seconds, cutting off the fraction of a second: 43.3125 gives
// 43:18:45. Meant for angles from zero up, since the caller adds the N or E itself.
std::string Angulo(double grados)
{
    const int g = int(grados), m = int((grados - g) * 60);
    char b[32];
    std::snprintf(b, sizeof b, "%02d:%02d:%02d", g, m, int(((grados - g) * 60 - m) * 60));
    return b;
}

// The OpenAir file, then the GML of the outlines the program reads from it.
void Prepara()
{
    // The initialiser of a local static runs once, so every benchmark can call Prepara and only
    // the first call writes the files. The vector maps are installed before the first map is
    // opened.
    static const bool hecho = [] {
        Instala_Mapas_Vectoriales();
        std::ofstream f(Ruta("espacios.txt"), std::ios::binary);
        uint32_t x = 70;
        for (int i = 0; i < Num_Espacios; i++) {
            // Places the airspaces on a grid of 60 columns, 0.1 degrees apart. Number 125 is in
            // column 5 and row 2, at longitude 5.5 and latitude 43.2.
            const double lon = 5 + (i % 60) * 0.1, lat = 43 + (i / 60) * 0.1;
            f << "AC " << (i % 3 ? "R" : "C") << "\r\nAN AIRSPACE " << i << "\r\nAL " << (i % 7) * 500
              << "ft\r\nAH FL" << 50 + i % 100 << "\r\n";
            for (int k = 0; k < Num_Puntos; k++) {
                // Unsigned arithmetic wraps around by definition, so the sequence, and with it the
                // file, is the same in every run.
                x = x * 1103515245u + 12345u;
                // The radius varies between 0.02 and just under 0.03 degrees, less than half the
                // grid step, so neighbouring outlines do not touch.
                const double a = 6.2831853 * k / Num_Puntos, r = 0.02 + (x % 1000) * 1e-5;
                f << "DP " << Angulo(lat + r * std::sin(a)) << " N " << Angulo(lon + r * std::cos(a)) << " E\r\n";
            }
            // In OpenAir the V X= line sets the centre that the following DC circle uses, so it
            // must come first.
            f << "V X=" << Angulo(lat + 0.05) << " N " << Angulo(lon + 0.05) << " E\r\nDC 1\r\n";
        }
        // Closing writes out what is still buffered. Otherwise the map opened next could read a
        // file cut short.
        f.close();
        TMapaVectorial mapa(nullptr);
        DString error;
        const std::string txt = Ruta("espacios.txt");
        // The GML is written from what the map reader returns, so both files hold the same
        // outlines, with the circles already turned into points.
        if (!mapa.Abre_Cabecera(txt.c_str(), error, nullptr, nullptr, true)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            std::exit(1);
        }
        std::ofstream g(Ruta("espacios.gml"), std::ios::binary);
        g << "<?xml version=\"1.0\"?>\n<gml:FeatureCollection xmlns:gml=\"http://www.opengis.net/gml\">\n";
        char b[64];
        for (int i = 0; i < mapa.polilineas.Num_Polilineas(); i++) {
            const TPolilineaCoords& p = mapa.polilineas.Polilinea(i);
            g << "<gml:featureMember><A><rtn1>" << p.nombre.c_str()
              << "</rtn1><gml:multiPolygonProperty><gml:MultiPolygon srsName=\"EPSG:4326\"><gml:polygonMember>"
                 "<gml:Polygon><gml:outerBoundaryIs><gml:LinearRing><gml:coordinates>";
            // Runs one step past the last point, and the modulo brings back the first, because a
            // GML ring must be closed: 40 points give 41 coordinates.
            for (int k = 0; k <= p.puntos.Num(); k++) {
                const TPuntoCoord& c = p.puntos.Elem(k % p.puntos.Num());
                // Longitude goes first, and a space separates every pair but the first. Seven
                // decimals keep about a centimetre.
                std::snprintf(b, sizeof b, "%s%.7f,%.7f", k ? " " : "", double(c.longitud), double(c.latitud));
                g << b;
            }
            g << "</gml:coordinates></gml:LinearRing></gml:outerBoundaryIs></gml:Polygon></gml:polygonMember>"
                 "</gml:MultiPolygon></gml:multiPolygonProperty></A></gml:featureMember>\n";
        }
        g << "</gml:FeatureCollection>\n";
        return true;
    }();
    (void)hecho;
}

void BM_Lee_OpenAir(benchmark::State& state)
{
    Prepara();
    const std::string f = Ruta("espacios.txt");
    for (auto _ : state) {
        TMapaVectorial mapa(nullptr);
        DString error;
        if (!mapa.Abre_Cabecera(f.c_str(), error, nullptr, nullptr, true)) state.SkipWithError(error.c_str());
        benchmark::DoNotOptimize(mapa.polilineas.Num_Polilineas());
    }
    // Turns the iterations into a reading speed, taking the real size of the file written.
    state.SetBytesProcessed(state.iterations() * int64_t(std::filesystem::file_size(f)));
}
BENCHMARK(BM_Lee_OpenAir)->Unit(benchmark::kMillisecond)->Iterations(3);

void Proceso(benchmark::State& state, std::vector<std::string> args)
{
    // Makes sure that the input exists before the measuring starts. The callers only build its
    // path.
    Prepara();
    Mide_Proceso(state, std::move(args), Ruta("pico.txt"));
}

void BM_Proceso_Zarvo_OpenAir(benchmark::State& state)
{
    Proceso(state, {Runner_Bench("zarvo-vmap"), "info", Ruta("espacios.txt")});
}
// The work is done in a child process, which this process's own CPU time would not show, so the
// elapsed time is used.
BENCHMARK(BM_Proceso_Zarvo_OpenAir)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void BM_Proceso_Zarvo_Gml(benchmark::State& state)
{
    Proceso(state, {Runner_Bench("zarvo-vmap"), "info", Ruta("espacios.gml")});
}
BENCHMARK(BM_Proceso_Zarvo_Gml)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void BM_Proceso_Ogrinfo_Gml(benchmark::State& state)
{
    // Visits all the layers but prints only their summary, so that printing thousands of outlines
    // does not weigh on the comparison.
    Proceso(state, {"ogrinfo", "-ro", "-al", "-so", Ruta("espacios.gml")});
}
BENCHMARK(BM_Proceso_Ogrinfo_Gml)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
