// The drawing tests run in a settings folder of their own, with the shipped texts.
#include "common/Entorno_prueba.h"

ZARVO_ENTORNO_PRUEBA("drawing")
