// The settings tests read the shipped language texts (captions, port descriptions).
#include "common/Entorno_prueba.h"

ZARVO_ENTORNO_PRUEBA("settings")
