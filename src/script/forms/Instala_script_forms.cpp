#include "script/forms/Instala_script_forms.h"

#include "app/mainwindow/Formularios_script.h"
#include "app/mainwindow/Unit_form_principal.h"
#include "app/settings/Peticion_zarvo_api.h"
#include "base/Config_base.h"
#include "platform/ui/Aplicacion_ui.h"
#include "script/Zarvoscript.h"
#include "script/forms/Unit_form_script.h"

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>

namespace {

// Seconds the automation request waits beyond the script's time limit (the user's
// time in its dialogs does not count there), and in all without a time limit.
constexpr int Margen_Espera_API = 10, Espera_API_Sin_Limite = 600;

// One automation script request, shared by the server thread that waits for it and
// the user-interface thread that runs it: either may be the last to hold it.
struct TPeticionScriptAPI {
    std::mutex bloqueo;
    std::condition_variable fin;
    bool hecha = false;
    // The server thread gave up: a run not yet started is dropped, a running one stopped.
    bool abandonada = false;
    TZarvoScript* corriendo = nullptr;
    DString respuesta;
};

// Runs the request on the user-interface thread. Another program sent the text, so
// what it opens goes through the open hub as a download (nothing runs, no program
// starts) and it runs under the limits of scripts from outside.
void Corre_Peticion(TPeticionScriptAPI& p, const DString& texto)
{
    TZarvoScript script;
    {
        std::lock_guard<std::mutex> l(p.bloqueo);
        if (p.abandonada) return;
        p.corriendo = &script;
    }
    DString error, salida, respuesta;
    TAForm_Pentaloc* f = AForm_Pentaloc();
    if (!f) respuesta = "Error:no main window";
    else if (f->Ejecuta_Script(texto.c_str(), error, salida, &script, true)) respuesta = salida;
    else (respuesta = "Error:") += error;
    std::lock_guard<std::mutex> l(p.bloqueo);
    p.corriendo = nullptr;
    p.respuesta = respuesta;
    p.hecha = true;
    p.fin.notify_all();
}

// The automation script request, from the server thread: the run goes on the
// user-interface thread, and the answer comes by the time limit and a margin at the
// latest, so that the server thread never waits for ever on a run.
void Script_API(void*, const char* script, DString& respuesta)
{
    auto peticion = std::make_shared<TPeticionScriptAPI>();
    if (ui::Es_Hilo_Interfaz()) {
        Corre_Peticion(*peticion, script);
        respuesta = peticion->respuesta;
        return;
    }
    ui::En_Hilo_Interfaz([peticion, texto = DString(script)] { Corre_Peticion(*peticion, texto); });
    const int limite = Config_Base().Script_Max_Segundos.Valor();
    const auto espera = std::chrono::seconds(limite > 0 ? limite + Margen_Espera_API : Espera_API_Sin_Limite);
    std::unique_lock<std::mutex> l(peticion->bloqueo);
    if (peticion->fin.wait_for(l, espera, [&] { return peticion->hecha; })) {
        respuesta = peticion->respuesta;
        return;
    }
    peticion->abandonada = true;
    if (peticion->corriendo) peticion->corriendo->monitor.Cancela();
    respuesta.Formatea("Error:the script gave no answer in %d seconds",
                       int(std::chrono::duration_cast<std::chrono::seconds>(espera).count()));
}

} // namespace

void Instala_Script_Forms()
{
    Instala_Editor_Script([](const char* fichero, TAForm_Pentaloc& form) { Form_Script().Abre_Editor(fichero, &form); });
    Instala_Script_API(Script_API);
}
