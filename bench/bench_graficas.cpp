// Track graphs: building the chart of a 66,000-point flight with three fields
// (altitude, speed, vertical speed) and its first paint at 900 x 400, and one
// replay step (the time marker moved, the chart painted again; goal 30 ms); the
// self-painted graph of the same flight with two fields (altitude, vertical
// speed) at 900 x 300, and the lower-panel profile's redraw of its image.
// bench/bench_graficas.py times zarvo-graph drawing the same chart beside
// matplotlib plotting the same series, each as a whole process, in one run.
#include "../tests/common/Visor_sin_ventana.h"

#include "Entorno_bench.h"
#include "Vuelo_sintetico.h"

#include "app/settings/Config.h"
#include "drawing/Idc.h"
#include "drawing/Imagen_ig.h"
#include "graphs/Graficas_2005.h"
#include "graphs/Graficas_gps2.h"
#include "graphs/Graficas_inferior.h"
#include "data/Campos.h"
#include "drawing/Colores_idc.h"
#include "tracks/Vec_vuelos.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int Num_Puntos = 66000, Ancho = 900, Alto = 400;

struct TEntorno {
    TCarpetaBench carpeta{"graficas"};
    TVisorSinVentana visor;
    TImagenIG imagen;
    IDCdir dc;

    TEntorno()
    {
        Crea_Config_Global();
        ConfigGPS->ParamX_Graficas = 0;
        auto* t = new TVolGPS(&visor.Vuelos);
        Llena_Vuelo_Sintetico(*t, Num_Puntos);
        visor.Vuelos.Anyadir(t, -1);
        imagen.Crea(Ancho, Alto, -1);
        dc.ancho = Ancho;
        dc.alto = Alto;
        dc.SetHDC(imagen.Retorna_HDC());
    }
};

TEntorno& Entorno()
{
    static TEntorno e;
    return e;
}

const std::vector<int> Campos = {6, 3, 10};

void BM_Construye_Y_Pinta(benchmark::State& state)
{
    TEntorno& e = Entorno();
    for (auto _ : state) {
        TGraficas_2005 g;
        g.Chart.Ancho = Ancho;
        g.Chart.Alto = Alto;
        g.Activate(nullptr, &e.visor, nullptr, &Campos);
        g.Pinta(e.dc);
        benchmark::DoNotOptimize(g.Series1->Puntos.data());
    }
}
BENCHMARK(BM_Construye_Y_Pinta)->Unit(benchmark::kMillisecond);

void BM_Paso_Replay(benchmark::State& state)
{
    TEntorno& e = Entorno();
    TGraficas_2005 g;
    g.Chart.Ancho = Ancho;
    g.Chart.Alto = Alto;
    g.Activate(nullptr, &e.visor, nullptr, &Campos);
    TVolGPS& vol = e.visor.Vuelos.Vuelo(0);
    int i = 0;
    for (auto _ : state) {
        g.Pon_Tiempo_Actual(vol.Hora_Punto(i));
        g.Pinta(e.dc);
        i = (i + 37) % Num_Puntos;
    }
}
BENCHMARK(BM_Paso_Replay)->Unit(benchmark::kMillisecond);

void BM_Grafica_Old_Pinta(benchmark::State& state)
{
    TEntorno& e = Entorno();
    TVolGPS& vol = e.visor.Vuelos.Vuelo(0);
    TGraficasGPS2 g(&vol, nullptr, false);
    TCampos campos;
    campos.Anyadir_Campo(6);
    campos.Anyadir_Campo(10);
    g.Pon_Campos_Y(campos);
    g.Superficie.SetHDC(e.imagen.Retorna_HDC());
    g.Superficie.Ancho = Ancho;
    g.Superficie.Alto = 300;
    for (auto _ : state) {
        g.Superficie.Borra(ColorIG_White());
        TSizeIG size;
        g.Pinta(size);
        benchmark::DoNotOptimize(size);
    }
    g.Superficie.SetHDC(nullptr);
}
BENCHMARK(BM_Grafica_Old_Pinta)->Unit(benchmark::kMillisecond);

void BM_Perfil_Inferior_Redibujo(benchmark::State& state)
{
    TEntorno& e = Entorno();
    TVolGPS& vol = e.visor.Vuelos.Vuelo(0);
    TFrameGraficasInferior_Ruta f;
    f.Lee_Movil = [&](TMovilPerfil& m) {
        m.Track = &vol;
        m.Distancia_Track = vol.Retorna_Distancia_Total();
        return true;
    };
    f.Actualiza();
    int alto = 120;
    for (auto _ : state) {
        // A new height redraws the image at once.
        alto = alto == 120 ? 121 : 120;
        f.Pinta(e.dc, TRect(0, 0, 600, alto));
        benchmark::DoNotOptimize(f.Duracion_Pintado);
    }
}
BENCHMARK(BM_Perfil_Inferior_Redibujo)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
