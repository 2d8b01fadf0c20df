#include "data/forms/Instala_data_forms.h"

#include "data/forms/Formularios_tracks_ventana.h"

void Instala_Data_Forms()
{
    Instala_Formularios_Tracks_Ventana();
}
