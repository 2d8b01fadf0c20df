// The waypoint tests move positions between datums and to UTM.
#include "coords/Entorno_datums.h"
