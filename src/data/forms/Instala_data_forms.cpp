#include "data/forms/Instala_data_forms.h"

#include "app/mainwindow/Arbol_datos_ppal.h"
#include "data/forms/Unit_form_buscar_prox.h"
#include "data/forms/Unit_frame_arbol_datos.h"

void Instala_Data_Forms()
{
    Instala_Arbol_Datos([]() -> TInterfazArbolDatos* { return new TFrame_Arbol_Datos; });
    Instala_Busca_Proximidad(&TForm_Buscar_Prox::Busca);
}
