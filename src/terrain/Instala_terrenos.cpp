/*
 * Registers the two factory functions through which TRelieves and TRelieve objects are created
 * behind their interface types.
 */
#include "terrain/Relieve.h"
#include "terrain/Relieves.h"

namespace {

TInterfazRelieves* Crea_Relieves()
{
    return new TRelieves();
}

TInterfazRelieve* Crea_Relieve(TElementoGPS* padre)
{
    return new TRelieve(padre);
}

} // namespace

void Instala_Terrenos()
{
    Instala_Fabrica_Relieves(TFabricaRelieves{Crea_Relieves, Crea_Relieve});
}
