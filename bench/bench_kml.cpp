// KML writing of a 200,000-point track: in the process (Graba_KML of the track read
// from GPX) and as whole processes in the same run, "zarvo-exchange convert IN.gpx
// OUT.kml" beside "ogr2ogr -f KML OUT.kml IN.gpx" of the same file. The runner is
// looked for in the bin folder beside this program's folder.

// The flight first: the bench environment uses the position types it brings.
#include "Vuelo_sintetico.h"
#include "Entorno_bench.h"

#include "app/view/Sesion_gpx_kml.h"
#include "exchange/Kml_kmz.h"

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

constexpr int Puntos = 200000;

TCarpetaBench& Carpeta()
{
    static TCarpetaBench c("kml");
    return c;
}

std::string Gpx()
{
    const std::string nombre = (Carpeta().carpeta / "vuelo.gpx").string();
    if (!std::filesystem::exists(nombre)) {
        VectorP<TElementoGPS> lista(1, 1, true);
        auto* t = new TVolGPS(nullptr);
        Llena_Vuelo_Sintetico(*t, Puntos);
        lista.Inserta(t);
        DString e;
        if (!Graba_GPX(TStringNomFitx(nombre.c_str()), lista, e)) std::fprintf(stderr, "%s\n", e.c_str());
    }
    return nombre;
}

std::string Runner()
{
    return (std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "bin" / "zarvo-exchange")
        .string();
}

void BM_Graba_KML(benchmark::State& state)
{
    VectorP<TElementoGPS> lista(1, 1, true);
    DString e;
    if (!Lee_GPX_Datos(TStringNomFitx(Gpx().c_str()), lista, e, nullptr)) return state.SkipWithError(e.c_str());
    const std::string salida = (Carpeta().carpeta / "dentro.kml").string();
    for (auto _ : state)
        if (!Graba_KML(salida.c_str(), "dentro.kml", lista, e)) state.SkipWithError(e.c_str());
}

void Proceso(benchmark::State& state, const std::string& orden)
{
    for (auto _ : state)
        if (std::system(orden.c_str()) != 0) state.SkipWithError(orden.c_str());
}

void BM_Proceso_Zarvo(benchmark::State& state)
{
    const std::string salida = (Carpeta().carpeta / "zarvo.kml").string();
    Proceso(state, Runner() + " convert " + Gpx() + " " + salida + " > /dev/null");
}

void BM_Proceso_Ogr2ogr(benchmark::State& state)
{
    const std::string salida = (Carpeta().carpeta / "ogr.kml").string();
    Proceso(state, "rm -f " + salida + " && ogr2ogr -f KML " + salida + " " + Gpx() + " tracks > /dev/null");
}

BENCHMARK(BM_Graba_KML)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Proceso_Zarvo)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Proceso_Ogr2ogr)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
