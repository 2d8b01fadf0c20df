/*
 * Holds one atomic program-wide flag, off at start, behind two functions.
 */
#include "base/Modo_prototipo.h"

#include <atomic>

namespace {
std::atomic<bool> prototipo{false};
}

bool Modo_Prototipo()
{
    return prototipo.load();
}

void Pon_Modo_Prototipo(bool activo)
{
    prototipo.store(activo);
}
