/*
 * Sets glibc's malloc parameters; fixing a threshold also stops glibc adjusting it by itself.
 */
#include "platform/system/Politica_memoria.h"

#include <malloc.h>

namespace platform {

void Fija_Politica_Memoria()
{
    mallopt(M_ARENA_MAX, 1);
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 128 << 20);
}

} // namespace platform
