#include "maps/raster/Puntos_union.h"

TPuntosUnion::TPuntosUnion() : VectorP<TPuntoUnion>(2, 8, true)
{
    Inserta(new TPuntoUnion);
    Inserta(new TPuntoUnion);
}
