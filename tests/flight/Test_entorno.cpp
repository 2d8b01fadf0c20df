// The flight tests need the language texts, the datum list and the program's
// settings, in a settings folder of their own.
#include "common/Entorno_config.h"
#include "common/Entorno_prueba.h"
#include "coords/Entorno_datums.h"

ZARVO_ENTORNO_PRUEBA("flight")
ZARVO_ENTORNO_CONFIG()
