#include "data/forms/Instala_data_forms.h"

#include "app/view/Datos_ruvarovevov.h"
#include "app/mainwindow/Unit_form_principal.h"
#include "data/forms/Unit_form_edit_baliza.h"
#include "data/forms/Unit_form_proyectar_waypoint.h"
#include "data/forms/Unit_frame_edit_ruta.h"

#include <QPointer>

void Instala_Data_Forms()
{
    Instala_Editor_Ruta([](QWidget* padre) -> TEditorRuta* { return new TFrame_Edit_Ruta(padre); });
    TVentanasVisor ventanas = Ventanas_Visor();
    ventanas.Edita_Baliza = [](TBaliza* baliza, int, TVisor_ZarvoGPS& visor) {
        return Edita_Baliza(Form_Edit_Baliza(), baliza, true, &visor, false, &visor, visor.Balizas_Activas());
    };
    Instala_Ventanas_Visor(ventanas);
    Instala_Proyeccion_Baliza([](TBaliza* baliza, TBalizas* balizas, TVisor_ZarvoGPS* visor) {
        // One form for the whole run: it keeps its last positions while hidden.
        static QPointer<TForm_Proyectar_Waypoint> form;
        if (!form) form = new TForm_Proyectar_Waypoint(AForm_Pentaloc());
        form->Muestra(baliza, balizas, visor);
    });
}
