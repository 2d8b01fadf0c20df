// zarvo-ui dialog wait --steps N --step-ms MS [--ignore-cancel]: a slow task of N
// steps of MS milliseconds each behind the wait window; prints "done", "cancelled"
// or "not responding"; as every waited task, it shows the window once it has run
// for 300 ms. With --ignore-cancel a cancelled task stops advancing but
// runs on for the rest of its time, as a task that hangs would.

#include "Dialogo_ui.h"

#include "app/mainwindow/Unit_form_esperar_proceso.h"

#include <chrono>
#include <cstdio>
#include <thread>

namespace {

struct Tarea {
    int pasos = 0;
    int ms = 0;
    bool ignora_cancelar = false;
};

bool Ejecuta(void* datos, DString& error, TMonitorProc* monitor)
{
    // Copied: an abandoned task may outlive the runner's data.
    const Tarea tarea = *static_cast<const Tarea*>(datos);
    monitor->Pon_Total(tarea.pasos);
    monitor->Avanza(-monitor->Hechos()); // from no count to none done
    for (int i = 0; i < tarea.pasos; i++) {
        monitor->Texto = ("Step " + std::to_string(i + 1) + " of " + std::to_string(tarea.pasos)).c_str();
        std::this_thread::sleep_for(std::chrono::milliseconds(tarea.ms));
        if (!monitor->Cancelado())
            monitor->Avanza(1);
        else if (!tarea.ignora_cancelar) {
            error = "";
            return false;
        }
    }
    return true;
}

int Espera(const zarvo_ui::Opciones_Dialogo& opciones)
{
    Tarea tarea;
    tarea.ignora_cancelar = opciones.Tiene("--ignore-cancel");
    if (!opciones.Tiene("--steps") || !opciones.Tiene("--step-ms") || !opciones.Entero("--steps", tarea.pasos) ||
        !opciones.Entero("--step-ms", tarea.ms) || tarea.pasos < 0 || tarea.ms < 0)
        return runner::Fail("wait needs --steps N (0 or more) and --step-ms MS (0 or more)");
    Instala_Form_Esperar_Proceso();
    DString error;
    const bool hecho = Ejecuta_Proceso_Lento(Ejecuta, &tarea, error, "Counting the steps", "zarvo-ui wait", true, true, false);
    Instala_Ventana_Espera(nullptr);
    if (hecho)
        std::printf("done\n");
    else if (error == "The thread does not respond")
        std::printf("not responding\n");
    else
        std::printf("cancelled\n");
    return 0;
}

zarvo_ui::Tipo_Dialogo wait("wait", "--steps N --step-ms MS [--ignore-cancel]", {"--ignore-cancel"}, Espera);

} // namespace
