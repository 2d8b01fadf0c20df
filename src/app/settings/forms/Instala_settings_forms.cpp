/*
 * Connects the main window's dialog hooks to the settings forms by installing one lambda for each.
 * Most lambdas build a form on the stack, run it modally and let it go on return, so such a form
 * keeps nothing from one call to the next.
 */
#include "app/settings/forms/Instala_settings_forms.h"

#include "app/mainwindow/Dialogos_opciones.h"
#include "app/mainwindow/Editor_comandas.h"
#include "app/settings/forms/Unit_form_opciones.h"
#include "app/settings/forms/Unit_form_seleccion_idioma.h"

void Instala_Settings_Forms()
{
    Instala_Dialogo_Opciones([](QWidget* dueno, TDatos_ZarvoGPS* visor, const TFramesOpciones& frames) {
        bool barras = false;
        TForm_Opciones form(dueno);
        // The caller gets the flag the pages set through this address, not whether the dialog was
        // accepted.
        form.Ejecuta(visor, frames, nullptr, &barras);
        return barras;
    });
    Instala_Opciones_Comm([](QWidget* dueno) { return TForm_Opciones(dueno).Ejecuta_Comm(); });
    Instala_Opciones_Simulador([](QWidget* dueno) { return TForm_Opciones(dueno).Ejecuta_Simulador(); });
    Instala_Opciones_Track_MovingMap([](QWidget* dueno) { return TForm_Opciones(dueno).Ejecuta_Track_MovingMap(); });
    // The 3-D view's texture settings: the terrain page.
    Instala_Opciones_3D([](QWidget* dueno, TDatos_ZarvoGPS* visor, const TFramesOpciones& frames) {
        return TForm_Opciones(dueno).Ejecuta_3D(visor, frames, "TFrame_Opciones3D_Montanyas");
    });
    Instala_Seleccion_Idioma([](QWidget* dueno) { return TForm_Seleccion_Idioma(dueno).Ejecuta(); });
    // The key editor's dialog is made once and reused; every call rebuilds its pages.
    Instala_Editor_Comandas([](int tipo) {
        // The pages are handed the address of a local flag, so the call has to stay modal: the
        // flag must still exist while the dialog is open.
        static TForm_Opciones* form = new TForm_Opciones;
        bool cambiadas = false;
        form->Ejecuta_Teclas(tipo, &cambiadas, true);
        return cambiadas;
    });
}
