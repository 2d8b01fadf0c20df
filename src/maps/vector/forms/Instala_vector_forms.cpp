#include "maps/vector/forms/Instala_vector_forms.h"

#include "app/mainwindow/Formularios_mapas.h"
#include "maps/vector/forms/Unit_frame_geocodes.h"

void Instala_Vector_Forms()
{
    TFormulariosMapas f = Formularios_Mapas();
    f.Busca_Direccion = [](QWidget* padre, TVisor_ZarvoGPS& visor, TGeoCode& direccion) {
        TFrame_GeoCodes frame;
        return frame.Ejecuta(&visor, &direccion, padre);
    };
    Instala_Formularios_Mapas(f);
}
