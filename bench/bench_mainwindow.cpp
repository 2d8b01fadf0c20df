// The command-state refresh of the main window: the main form offscreen with the
// default menus, toolbars and side panel built from the shipped command lists, and
// one Actu_Checks_Global over all of them (nothing open; and with a track open).
#include "app/mainwindow/Unit_form_principal.h"
#include "app/mainwindow/Unit_form_recursos.h"
#include "app/settings/Config.h"
#include "app/settings/Listas_comandas.h"
#include "base/Vector_comandas.h"
#include "maps/raster/Instala_mapas_raster.h"
#include "tracks/Vec_vuelos.h"
#include "platform/ui/Aplicacion_ui.h"

#include "Entorno_bench.h"

#include <benchmark/benchmark.h>

#include <QApplication>

#include <cstdlib>
#include <memory>

namespace {

// The base class is constructed before this body, so the bench folder comes first. The application
// must exist before any form, and the services and raster maps are installed before the form is
// created.
struct TEntornoForm : TCarpetaBench {
    TEntornoForm() : TCarpetaBench("mainwindow")
    {
        ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
        // Qt keeps references to argc and argv for the life of the application, so they must not
        // be locals that vanish with the constructor.
        static int argc = 1;
        static char nombre[] = "bench_mainwindow";
        static char* argv[] = {nombre, nullptr};
        ui::Crea_Aplicacion(argc, argv);
        TAForm_Pentaloc::Prepara_Servicios();
        Instala_Mapas_Raster();
        form = std::make_unique<TAForm_Pentaloc>();
        if (form->FormCreate() != TAForm_Pentaloc::Creacion_Completa) std::abort();
        Form_Recursos().Carga_Botones();
        form->Recrea_Barras();
        form->show();
        // Handles the events left by show here, so that they do not fall into the first timed
        // refresh.
        QApplication::processEvents();
    }
    std::unique_ptr<TAForm_Pentaloc> form;
};

TEntornoForm& Entorno()
{
    static TEntornoForm e;
    return e;
}

void BM_Actu_Checks_Global(benchmark::State& state)
{
    TAForm_Pentaloc& f = *Entorno().form;
    for (auto _ : state) f.Actu_Checks_Global();
}
// Registered before the variant with a track, because both share one form and the track opened
// there stays open.
BENCHMARK(BM_Actu_Checks_Global)->Unit(benchmark::kMillisecond);

void BM_Actu_Checks_Global_Con_Track(benchmark::State& state)
{
    TAForm_Pentaloc& f = *Entorno().form;
    const char* datos = std::getenv("ZARVO_TESTDATA");
    // The ZARVO_TESTDATA variable wins over the folder fixed at build time.
    const std::string tri = std::string(datos ? datos : ZARVO_TESTDATA_DIR) + "/flights/tri.igc";
    f.Abre_Archivo_o_URL(tri.c_str());
    // Without a track the loop would only repeat the measurement of the empty form.
    if (f.Datos.Vuelos.Vuelos.Num() == 0) {
        state.SkipWithError("tri.igc not opened");
        return;
    }
    for (auto _ : state) f.Actu_Checks_Global();
}
BENCHMARK(BM_Actu_Checks_Global_Con_Track)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
