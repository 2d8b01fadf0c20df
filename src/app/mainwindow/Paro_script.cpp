/*
 * Lets the user cancel a script that occupies the user-interface thread. The constructor hooks the
 * script's heartbeat; each beat runs Latido(), which opens the wait window once the delay has
 * passed, turns the event loop and passes a cancel from monitor_ on to the script's own monitor.
 */
#include "app/mainwindow/Paro_script.h"

#include "app/mainwindow/Unit_form_esperar_proceso.h"
#include "base/Idioma_zarvogps.h"
#include "platform/ui/Aplicacion_ui.h"
#include "script/Zarvoscript_base.h"

#include <QApplication>

namespace {

constexpr int Linea_Script_Corriendo = 621;

} // namespace

TParoScript::TParoScript(TZarvoScriptBase& script) : script_(script)
{
    // activo_ stays false on this way out, so the destructor does not clear a heartbeat that this
    // object never set.
    if (!QApplication::instance() || !ui::Es_Hilo_Interfaz()) return;
    activo_ = true;
    inicio_ = std::chrono::steady_clock::now();
    // Steps done 0 of an unknown total: the window offers Cancel.
    monitor_.Avanza();
    script_.Al_Latido = [this] { Latido(); };
}

TParoScript::~TParoScript()
{
    if (!activo_) return;
    // The lambda holds this, so it has to go before the object does.
    script_.Al_Latido = nullptr;
    monitor_.Pon_Terminado(true);
    if (ventana_) ventana_->Libera();
}

void TParoScript::Latido()
{
    if (!ventana_ && std::chrono::steady_clock::now() - inicio_ >= std::chrono::duration<double>(Segundos_Sin_Ventana)) {
        ventana_ = new TForm_Esperar_Proceso(QApplication::activeWindow());
        ventana_->setWindowModality(Qt::ApplicationModal);
        bool no_responde = false;
        ventana_->Muestra(monitor_, IdiomaGPS.Texto(Linea_Script_Corriendo), IdiomaGPS.Texto(1), no_responde, false);
    }
    if (!ventana_) return;
    // Up to 50 ms of events per beat; without them a click on Cancel would not arrive while the
    // script holds the thread.
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    if (monitor_.Cancelado()) script_.monitor.Cancela();
}
