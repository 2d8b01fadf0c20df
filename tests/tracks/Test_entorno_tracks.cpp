#include "common/Entorno_prueba.h"

ZARVO_ENTORNO_PRUEBA("tracks")
