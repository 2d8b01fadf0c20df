// Adding a day of 1 Hz positions to a moving object that records its live track, in
// each recording mode: the cost per point stays flat as the track grows.

#include "app/settings/Config.h"
#include "navigation/Datos_movil_moving_map.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>

namespace {

void Anyade_Dia(benchmark::State& estado)
{
    Crea_Config_Global();
    const int modo = int(estado.range(0));
    const int puntos = int(estado.range(1));
    const auto carpeta = std::filesystem::temp_directory_path() / "bench_anyade";
    std::filesystem::create_directories(carpeta);
    ConfigGPS->GravarTrack_MovingMap = true;
    ConfigGPS->Modo_Intervalo_Grabacion = modo;
    for (auto _ : estado) {
        estado.PauseTiming();
        TVolGPS track(nullptr);
        track.fichero = (carpeta / "dia.trk").c_str();
        TDatosMovilMovingMap movil(nullptr, nullptr, "");
        movil.Inicializa(0, &track);
        TTempsUTC t;
        t.Ahora();
        t.Suma_Segundos(TDifTemps(-double(puntos)));
        estado.ResumeTiming();
        for (int i = 0; i < puntos; i++) {
            TDatosGPSActual d;
            // A slow wandering circle: the course turns, the distance grows.
            const double a = i * 0.01;
            d.Coord.latitud = float(42.0 + 0.01 * std::sin(a) + i * 1e-6);
            d.Coord.longitud = float(1.5 + 0.01 * std::cos(a));
            d.Hora = t;
            d.Posicion_Valida = true;
            benchmark::DoNotOptimize(movil.Anyade(true, d));
            t.Suma_Segundos(TDifTemps(1.0));
        }
        estado.PauseTiming();
        movil.Para();
        estado.ResumeTiming();
    }
    estado.SetItemsProcessed(estado.iterations() * puntos);
    std::filesystem::remove_all(carpeta);
}

BENCHMARK(Anyade_Dia)
    ->ArgsProduct({{0, 1, 2}, {21600, 86400}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

} // namespace

BENCHMARK_MAIN();
