/*
 * Answers the old-Windows question with a constant, without querying the system.
 */
#include "base/Sistema_ulx.h"

bool Es_Windows_9x()
{
    return false;
}
