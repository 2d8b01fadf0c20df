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

bool TParteVectorial::Calcula_Ruta(const TPuntoCoord&, double, const TPuntoCoord&, TRuta&, TMonitorProc*,
                                   DString& error, TCjtoPolilineasCoords*)
{
    error = "The map has no road network";
    return false;
}

int TParteVectorial::Test_Routing(int, const TStringNomFitx&, TMonitorProc*, DString& error)
{
    error = "The map has no road network";
    return -1;
}
