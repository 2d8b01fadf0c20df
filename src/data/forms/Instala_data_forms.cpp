/*
 * Connects the main window and the viewer to the concrete data forms by installing factories and
 * callbacks. Frames are created anew whenever their factory is called, while dialogs are either
 * built for one call or taken from a shared form. The viewer's callbacks are gathered in a
 * TVentanasVisor, which is completed here and then installed as a whole.
 */
#include "data/forms/Instala_data_forms.h"

#include "app/mainwindow/Arbol_datos_ppal.h"
#include "app/mainwindow/Frame_propiedades_base.h"
#include "app/mainwindow/Unit_form_principal.h"
#include "app/view/Datos_ruvarovevov.h"
#include "data/forms/Formularios_tracks_ventana.h"
#include "data/forms/Unit_form_alternativas_ruta.h"
#include "data/forms/Unit_form_anillos.h"
#include "data/forms/Unit_form_buscar_prox.h"
#include "data/forms/Unit_form_edit_baliza.h"
#include "data/forms/Unit_form_proyectar_waypoint.h"
#include "data/forms/Unit_form_seleccion_baliza.h"
#include "data/forms/Unit_form_seleccion_objetos.h"
#include "data/forms/Unit_frame_arbol_datos.h"
#include "data/forms/Unit_frame_edit_ruta.h"
#include "data/forms/Unit_frame_propiedades.h"

#include <QPointer>

#include <memory>

void Instala_Data_Forms()
{
    Instala_Frame_Propiedades([]() -> TFramePropiedadesBase* { return new TFrame_Propiedades; });
    Instala_Arbol_Datos([]() -> TInterfazArbolDatos* { return new TFrame_Arbol_Datos; });
    Instala_Busca_Proximidad(&TForm_Buscar_Prox::Busca);
    Instala_Formularios_Tracks_Ventana();
    Instala_Editor_Ruta([](QWidget* padre) -> TEditorRuta* { return new TFrame_Edit_Ruta(padre); });
    // Starts from the current set and replaces five of its entries, so that callbacks installed
    // earlier for other entries survive. The change takes effect with Instala_Ventanas_Visor
    // below.
    TVentanasVisor ventanas = Ventanas_Visor();
    ventanas.Edita_Baliza = [](TBaliza* baliza, int, TVisor_ZarvoGPS& visor) {
        return Edita_Baliza(Form_Edit_Baliza(), baliza, true, &visor, false, &visor, visor.Balizas_Activas());
    };
    ventanas.Edita_Anillo = [](bool variable) {
        // The base pointer lets both ring dialogs share one exec and one result; the dialog is
        // destroyed on return.
        std::unique_ptr<TForm_Anillo> form;
        if (variable)
            form = std::make_unique<TForm_Anillo_Variable>(AForm_Pentaloc());
        else
            form = std::make_unique<TForm_Anillo_Fijo>(AForm_Pentaloc());
        return form->exec() == QDialog::Accepted;
    };
    ventanas.Crea_Alternativas = [](void* dueno, std::function<void(int)> elegida,
                                    std::function<void(int)> aceptada) -> TVentanaAlternativasRuta* {
        // A static_cast from void* adjusts nothing, so the caller must pass a pointer that was a
        // QWidget* when it was converted, not one to another base of the same object.
        return new TForm_Alternativas_Ruta(static_cast<QWidget*>(dueno), std::move(elegida), std::move(aceptada));
    };
    ventanas.Elige_Baliza = [](TBalizasBase& balizas, int& indice) {
        return Form_Seleccion_Baliza().Ejecuta(indice, &balizas, false);
    };
    ventanas.Elige_Ruta_o_Track = [](TVisor_ZarvoGPS& visor) {
        TForm_Seleccion_Objetos form(AForm_Pentaloc());
        return form.Selecciona_Ruta_o_Track(visor);
    };
    Instala_Ventanas_Visor(ventanas);
    Instala_Proyeccion_Baliza([](TBaliza* baliza, TBalizas* balizas, TVisor_ZarvoGPS* visor) {
        // One form for the whole run: it keeps its last positions while hidden.
        static QPointer<TForm_Proyectar_Waypoint> form;
        // QPointer turns null when the form is deleted, for instance together with its parent, so
        // the next call builds a new one instead of using a dead pointer.
        if (!form) form = new TForm_Proyectar_Waypoint(AForm_Pentaloc());
        form->Muestra(baliza, balizas, visor);
    });
}
