#include "navigation/forms/Instala_navigation_forms.h"

#include "navigation/Frame_center_thermals.h"
#include "navigation/forms/Unit_frame_visor_campos.h"

void Instala_Navigation_Forms()
{
    Instala_Termicas_Panel();
    Instala_Frame_Visor_Campos([](QWidget* padre) -> TFrameVisorCamposBase* { return new TFrame_Visor_Campos(padre); });
}
