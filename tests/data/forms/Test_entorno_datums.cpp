// The waypoint files of the tree tests name their datums.
#include "coords/Entorno_datums.h"
