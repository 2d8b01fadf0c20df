// The navigation tests keep their settings in a folder of their own: they change
// drawing and sound settings that tests running beside them read.
#include "common/Entorno_prueba.h"

ZARVO_ENTORNO_PRUEBA("navigation")
