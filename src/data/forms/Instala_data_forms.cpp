#include "data/forms/Instala_data_forms.h"

#include "app/mainwindow/Arbol_datos_ppal.h"
#include "app/mainwindow/Frame_propiedades_base.h"
#include "data/forms/Formularios_tracks_ventana.h"
#include "data/forms/Unit_form_buscar_prox.h"
#include "data/forms/Unit_frame_arbol_datos.h"
#include "data/forms/Unit_frame_propiedades.h"

void Instala_Data_Forms()
{
    Instala_Frame_Propiedades([]() -> TFramePropiedadesBase* { return new TFrame_Propiedades; });
    Instala_Arbol_Datos([]() -> TInterfazArbolDatos* { return new TFrame_Arbol_Datos; });
    Instala_Busca_Proximidad(&TForm_Buscar_Prox::Busca);
    Instala_Formularios_Tracks_Ventana();
}
