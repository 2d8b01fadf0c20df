#include "script/forms/Instala_script_forms.h"

#include "app/mainwindow/Formularios_script.h"
#include "app/mainwindow/Unit_form_principal.h"
#include "app/settings/Peticion_zarvo_api.h"
#include "platform/ui/Aplicacion_ui.h"
#include "script/forms/Unit_form_script.h"

namespace {

// The automation script request, from the server thread: the run goes on the
// user-interface thread. Another program sent the text, so what it opens goes through
// the open hub as a download (nothing runs, no program starts).
void Script_API(void*, const char* script, DString& respuesta)
{
    ui::En_Hilo_Interfaz_Espera([&] {
        TAForm_Pentaloc* f = AForm_Pentaloc();
        DString error, salida;
        if (!f) respuesta = "Error:no main window";
        else if (f->Ejecuta_Script(script, error, salida, nullptr, true)) respuesta = salida;
        else (respuesta = "Error:") += error;
    });
}

} // namespace

void Instala_Script_Forms()
{
    Instala_Editor_Script([](const char* fichero, TAForm_Pentaloc& form) { Form_Script().Abre_Editor(fichero, &form); });
    Instala_Script_API(Script_API);
}
