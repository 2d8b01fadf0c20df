// The track tests measure legs, headings and areas through UTM.
#include "coords/Entorno_datums.h"
