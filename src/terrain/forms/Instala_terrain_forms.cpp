/*
 * Registers a callback that builds a line dialog on the stack for each call and returns whether it
 * was accepted.
 */
#include "terrain/forms/Instala_terrain_forms.h"

#include "app/mainwindow/Formularios_relieves.h"
#include "terrain/forms/Unit_form_edit_linea.h"

void Instala_Terrain_Forms()
{
    Instala_Dialogo_Linea_Relieve([](QWidget* padre, TPolilineaCoords& linea, int numero) {
        TForm_Edit_Linea dialogo(padre);
        return dialogo.Edita(&linea, numero);
    });
}
