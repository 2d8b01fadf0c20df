// The viewer tests read and write the program's settings.
#include "common/Entorno_config.h"

ZARVO_ENTORNO_CONFIG()
