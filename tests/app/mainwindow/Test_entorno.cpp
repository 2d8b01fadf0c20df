// The dialogs take their captions from the shipped language file, and need the
// application object before any form is made.
#include "common/Entorno_prueba.h"
#include "platform/ui/Aplicacion_prueba.h"

ZARVO_ENTORNO_PRUEBA("mainwindow")
ZARVO_ENTORNO_APLICACION()
