// The chart tests need the language texts (the name of a new chart), the datum list
// and the program's settings, in a settings folder of their own.
#include "common/Entorno_config.h"
#include "common/Entorno_prueba.h"
#include "coords/Entorno_datums.h"

ZARVO_ENTORNO_PRUEBA("maps_raster")
ZARVO_ENTORNO_CONFIG()
