#include "maps/raster/Parte_vectorial.h"

namespace {
TCreaParteVectorial creador = nullptr;
}

void Instala_Creador_Parte_Vectorial(TCreaParteVectorial crea)
{
    creador = crea;
}

TParteVectorial* Crea_Parte_Vectorial(TElementoGPS* chart, const TStringNomFitx& fichero)
{
    return creador ? creador(chart, fichero) : nullptr;
}
