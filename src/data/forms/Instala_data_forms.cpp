#include "data/forms/Instala_data_forms.h"

#include "app/mainwindow/Frame_propiedades_base.h"
#include "data/forms/Unit_frame_propiedades.h"

void Instala_Data_Forms()
{
    Instala_Frame_Propiedades([]() -> TFramePropiedadesBase* { return new TFrame_Propiedades; });
}
