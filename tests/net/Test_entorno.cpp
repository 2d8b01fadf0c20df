// The net tests need the language texts (the tracking server's error texts) and the
// program's settings, in a settings folder of their own.
#include "common/Entorno_config.h"
#include "common/Entorno_prueba.h"

ZARVO_ENTORNO_PRUEBA("net")
ZARVO_ENTORNO_CONFIG()
