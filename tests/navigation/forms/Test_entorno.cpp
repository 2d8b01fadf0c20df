// The pages read the settings, take their captions from the shipped language file
// and need the application object before any widget is made.
#include "common/Entorno_config.h"
#include "common/Entorno_prueba.h"
#include "platform/ui/Aplicacion_prueba.h"

ZARVO_ENTORNO_PRUEBA("navigation_forms")
ZARVO_ENTORNO_CONFIG()
ZARVO_ENTORNO_APLICACION()
