// The moving map's cost of one fix, from the record handed to the followed mobile to
// the end of the repaint that shows it: a 1920 x 1080 viewer with tri.igc open,
// centre mode 2 track-up, positions of a drive at 10 m/s sent 10 or 50 times a
// second. The whole process with the reading thread and a pty is
// "zarvo-rt moving-map --port PTY --size 1920x1080 tri.igc".
#include "app/settings/Config.h"
#include "app/view/Moving_map_visor.h"
#include "app/view/Servicio_tiempo_real.h"
#include "common/Visor_sin_ventana.h"
#include "navigation/Instala_navegacion.h"
#include "platform/ui/Aplicacion_ui.h"
#include "tracks/Datos_gps_actual.h"

#include "Entorno_bench.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>

namespace {

struct TEntornoMovingMap : TCarpetaBench {
    TEntornoMovingMap() : TCarpetaBench("moving_map")
    {
        static int argc = 1;
        static char nombre[] = "bench_moving_map";
        static char* argv[] = {nombre, nullptr};
        ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
        ui::Crea_Aplicacion(argc, argv);
        Crea_Config_Global();
        Instala_Navegacion();
        ConfigGPS->GravarTrack_MovingMap = false;
    }
};

void BM_Fijo_Hasta_Repintado(benchmark::State& state)
{
    static TEntornoMovingMap entorno;
    const double hz = double(state.range(0));
    TVisorSinVentana visor(1920, 1080);
    const char* datos = std::getenv("ZARVO_TESTDATA");
    const std::string tri = std::string(datos ? datos : ZARVO_TESTDATA_DIR) + "/flights/tri.igc";
    if (!visor.Abre_Archivo(TStringNomFitx(tri.c_str()), false, nullptr, nullptr, nullptr) || !visor.Flota) {
        state.SkipWithError("tri.igc not opened");
        return;
    }
    const int movil = visor.Flota->Inicia_Simulacion();
    TTempsUTC hora;
    hora.Ahora();
    TImagenIG imagen;
    DString fallo;
    long i = 0;
    for (auto _ : state) {
        // North-east at 10 m/s from the start of tri.igc.
        const double d = 10.0 * double(i++) / hz;
        TDatosGPSActual r;
        r.Coord = TPuntoCoord(float(5.8879 + d * 0.7071 / (111195.0 * 0.7042)), float(45.3069 + d * 0.7071 / 111195.0));
        hora.Suma_Segundos(TDifTemps(1 / hz));
        r.Hora = hora;
        r.Posicion_Valida = true;
        r.Estado = TDatosGPSActual::Estado_Datos;
        r.Rumbo = std::atan(1.0);
        const int completos = visor.Vista.Repintados_Completos;
        Nuevo_Punto_Moving_Map(visor, movil, r, true);
        if (visor.Vista.Repintados_Completos != completos) visor.Imagen_Base.reset();
        visor.Pinta_Imagen_Vista(imagen, fallo);
    }
}
BENCHMARK(BM_Fijo_Hasta_Repintado)->Arg(10)->Arg(50)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
