// The preview of a file as a file dialog shows it: the time from asking the painter
// for a 200,000-point flight (an IGC and a TRK file) until its answer is final,
// the worker reading and drawing the file off the asking thread. No peer previews
// these files; the whole process is "zarvo-exchange preview FILE OUT.png".

// The flight first: the bench environment uses the position types it brings.
#include "Vuelo_sintetico.h"
#include "Entorno_bench.h"

#include "common/Visor_sin_ventana.h"
#include "exchange/Vista_previa.h"

#include <chrono>
#include <thread>

namespace {

constexpr int Puntos = 200000;
constexpr int Lado = 230;

TCarpetaBench& Carpeta()
{
    static TCarpetaBench c("preview");
    return c;
}

// The synthetic flight written once in the format of the extension.
std::string Fichero(const char* extension)
{
    const std::string nombre = (Carpeta().carpeta / ("vuelo." + std::string(extension))).string();
    if (!std::filesystem::exists(nombre)) {
        TVolGPS t(nullptr);
        Llena_Vuelo_Sintetico(t, Puntos);
        DString e;
        if (!t.Guarda_Como(TStringNomFitx(nombre.c_str()), e, nullptr)) std::fprintf(stderr, "%s\n", e.c_str());
    }
    return nombre;
}

void Hasta_Final(benchmark::State& state, const char* extension)
{
    const std::string fichero = Fichero(extension);
    TVisorSinVentana visor;
    IDCdir dc;
    for (auto _ : state) {
        TFileThumbPaintZarvo pintor(&visor);
        while (!pintor.Pinta(TRect(0, 0, Lado, Lado), dc, fichero.c_str()))
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        if (pintor.Hilo()->Fondo() != TFondoVista::Dibujo) state.SkipWithError("no picture drawn");
    }
}

void BM_Vista_Previa_IGC(benchmark::State& state)
{
    Hasta_Final(state, "igc");
}
void BM_Vista_Previa_TRK(benchmark::State& state)
{
    Hasta_Final(state, "trk");
}
BENCHMARK(BM_Vista_Previa_IGC)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Vista_Previa_TRK)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
