/*
 * Connects the layer list and the address search to the main window by handing it functions that
 * build each form on the stack and run it modally, so no form outlives its call.
 */
#include "maps/vector/forms/Instala_vector_forms.h"

#include "app/mainwindow/Formularios_mapas.h"
#include "app/view/Servicio_edicion_vectorial.h"
#include "app/view/Visor_zarvogps.h"
#include "maps/vector/Mapa_vectorial_base.h"
#include "maps/vector/forms/Unit_form_edit_capas.h"
#include "maps/vector/forms/Unit_frame_geocodes.h"

#include <QApplication>

namespace {

void Muestra_Capas(TVisor_ZarvoGPS& visor, TElementoGPS* mapa)
{
    auto* vectorial = dynamic_cast<TMapaVectorialBase*>(mapa);
    // An element that is not a vector map opens nothing.
    if (!vectorial) return;
    TForm_Edit_Capas form(QApplication::activeWindow());
    form.Muestra(*vectorial, &visor);
}

} // namespace

void Instala_Vector_Forms()
{
    Instala_Dialogo_Capas(Muestra_Capas);
    // The current set is copied, one entry replaced and the whole put back, so forms installed
    // earlier by others are kept.
    TFormulariosMapas f = Formularios_Mapas();
    f.Busca_Direccion = [](QWidget* padre, TVisor_ZarvoGPS& visor, TGeoCode& direccion) {
        TFrame_GeoCodes frame;
        return frame.Ejecuta(&visor, &direccion, padre);
    };
    Instala_Formularios_Mapas(f);
}
