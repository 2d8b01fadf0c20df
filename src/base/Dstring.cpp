#include "base/Dstring.h"
