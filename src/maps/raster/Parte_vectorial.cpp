#include "maps/raster/Parte_vectorial.h"

namespace {
TCreaParteVectorial creador = nullptr;
TCreaParteVectorialVacia creador_vacia = nullptr;
} // namespace

void Instala_Creador_Parte_Vectorial(TCreaParteVectorial crea)
{
    creador = crea;
}

TParteVectorial* Crea_Parte_Vectorial(TElementoGPS* chart, const TStringNomFitx& fichero)
{
    return creador ? creador(chart, fichero) : nullptr;
}

void Instala_Creador_Parte_Vectorial_Vacia(TCreaParteVectorialVacia crea)
{
    creador_vacia = crea;
}

TParteVectorial* Crea_Parte_Vectorial_Vacia(TElementoGPS* chart, const TRectCoord& extension,
                                            const TProyeccion& proyeccion)
{
    return creador_vacia ? creador_vacia(chart, extension, proyeccion) : nullptr;
}
