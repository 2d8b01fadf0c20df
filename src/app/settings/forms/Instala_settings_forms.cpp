#include "app/settings/forms/Instala_settings_forms.h"

#include "app/mainwindow/Editor_comandas.h"
#include "app/settings/forms/Unit_form_opciones.h"

void Instala_Settings_Forms()
{
    // The dialog is made once and reused; every call rebuilds its pages.
    Instala_Editor_Comandas([](int tipo) {
        static TForm_Opciones* form = new TForm_Opciones;
        bool cambiadas = false;
        form->Ejecuta_Teclas(tipo, &cambiadas, true);
        return cambiadas;
    });
}
