#include "script/forms/Instala_script_forms.h"

#include "app/mainwindow/Formularios_script.h"
#include "script/forms/Unit_form_script.h"

void Instala_Script_Forms()
{
    Instala_Editor_Script([](const char* fichero, TAForm_Pentaloc& form) { Form_Script().Abre_Editor(fichero, &form); });
}
