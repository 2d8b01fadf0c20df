#pragma once
// What a test of the main form needs before it makes one: the application, the
// settings and the windows' services; the form's automation server listens in the
// test's own settings folder.
#include "platform/ui/Aplicacion_prueba.h"

#include "app/mainwindow/Botones_estandar.h"
#include "app/settings/Config.h"

#include <cstdlib>

inline void Prepara_Form_Prueba()
{
    ::unsetenv("XDG_RUNTIME_DIR");
    App_Prueba();
    Crea_Config_Global();
    Instala_Interfaz_Ventanas();
}
