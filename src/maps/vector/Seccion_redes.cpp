#include "maps/vector/Seccion_redes.h"

namespace {
TFabricaRedes fabrica_redes;
}

void Instala_Fabrica_Redes(const TFabricaRedes& fabrica)
{
    fabrica_redes = fabrica;
}

std::unique_ptr<TSeccionRedes> Crea_Redes()
{
    return std::unique_ptr<TSeccionRedes>(fabrica_redes.Crea_Redes ? fabrica_redes.Crea_Redes() : nullptr);
}
