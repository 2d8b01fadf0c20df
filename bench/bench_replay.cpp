// The replay: one step and paint of 20 flights over a full-HD view (goal 10 ms),
// and the replay web page of 10 flights of 36,000 points (goal 1 s). With
// ZARVO_BENCH_REPLAY set to a folder the page is written there and kept.
#include "coords/Punt_coords.h"
#include "Entorno_bench.h"
#include "Vuelo_sintetico.h"

#include "app/settings/Config.h"
#include "flight/Animador.h"
#include "flight/Pagina_animacion.h"
#include "tracks/Vec_vuelos.h"

#include <memory>

namespace {

// Times one replay step with its paint for 20 synthetic flights, and the making of a web page from
// 10 long ones. Both benchmarks start from the same folder object, whose first use also creates
// the global configuration, so either can run alone or first. The 20 flights are built once before
// the timed loop, while the page's flights are built inside it, so filling them counts in the
// page's time.
TCarpetaBench& Carpeta()
{
    static TCarpetaBench c("replay", "ZARVO_BENCH_REPLAY");
    static const bool config = [] {
        Crea_Config_Global();
        return true;
    }();
    (void)config;
    return c;
}

void BM_Avanza_Pinta_20_Vuelos(benchmark::State& state)
{
    Carpeta();
    TVistaBench vista;
    TVecVuelos vuelos;
    for (int i = 0; i < 20; i++) {
        auto* t = new TVolGPS(nullptr);
        Llena_Vuelo_Sintetico(*t, 3600 + 100 * i);
        t->fichero = ("pilot" + std::to_string(i) + ".igc").c_str();
        t->Pon_Flag(Flag_Visible, true);
        vuelos.Anyadir(t, -1);
    }
    TAnimador animador;
    animador.Asigna_Vuelos(&vuelos);
    animador.Inicia();
    // The animator is not restarted between iterations: each step goes on from the state the last
    // one left.
    for (auto _ : state) {
        animador.Avanza(vista.dc, true, 200);
        animador.Pinta(vista.dc);
    }
}
BENCHMARK(BM_Avanza_Pinta_20_Vuelos)->Unit(benchmark::kMillisecond);

void BM_Pagina_10x36000(benchmark::State& state)
{
    TCarpetaBench& c = Carpeta();
    const TStringNomFitx pagina((c.carpeta / "Replay.html").c_str());
    for (auto _ : state) {
        TPaginaAnimacion p;
        p.Pon_Imagen("Replay.jpg");
        for (int v = 0; v < 10; v++) {
            auto vuelo = std::make_unique<TVolAnimacioWeb>(("pilot " + std::to_string(v)).c_str(), "");
            vuelo->Puntos.reserve(36000);
            TTemps t(2024, 7, 3, 8, 0, v * 60);
            for (int i = 0; i < 36000; i++) {
                TPuntAnimacioWeb punto(t);
                // Synthetic pixels within 1920 x 1080: x moves on by one a point and y by one
                // every seven, both wrapping. For v = 2 and i = 7000, x = 7000 % 1920 = 1240 and y
                // = (1000 + 100) % 1080 = 20.
                punto.x = i % 1920;
                punto.y = (i / 7 + v * 50) % 1080;
                vuelo->Anyadir_Punto(punto);
                t.Suma_Segundos(TDifTemps(1.0));
            }
            p.Anyadir_Vuelo(std::move(vuelo));
        }
        // Later iterations write to the path the first one used, so the question is answered with
        // yes and the run needs nobody to reply.
        p.Pregunta_Reemplazar = [] { return true; };
        DString error;
        if (!p.Escribe(pagina, error)) state.SkipWithError(error.c_str());
    }
}
BENCHMARK(BM_Pagina_10x36000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
