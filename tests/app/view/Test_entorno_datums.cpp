// The document tests measure tracks and routes through UTM.
#include "coords/Entorno_datums.h"
