// The document tests read the shipped language texts of their messages.
#include "common/Entorno_prueba.h"

ZARVO_ENTORNO_PRUEBA("app_view")
