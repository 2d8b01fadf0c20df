#include "maps/vector/Mapa_vectorial_base.h"

#include "data/Campos.h"
#include "data/Polilinea_coords.h"

TPolylineInterator::~TPolylineInterator()
{
    if (propia) delete actual;
}

bool TMapaVectorialBase::Retorna_Val_Campo_Global(int, TValCampo&, bool, bool)
{
    return false;
}

int TMapaVectorialBase::Busca_GeoCode(const TGeoCode&, VectorP<TGeoCode>&, int, int, DString&)
{
    return 0;
}

bool TMapaVectorialBase::Abre_Con_Proyeccion(const char*, TProyeccion&, int, DString&, TMonitorProc*, int)
{
    return false;
}

bool TMapaVectorialBase::Contiene_Punto(const TPuntoCoord&, TProyeccion*)
{
    return false;
}

bool TMapaVectorialBase::Primera_Polilinea_Capa(int, TRectCoord&, TPolilineaCoords*&, TMonitorProc*)
{
    return false;
}

bool TMapaVectorialBase::Polilineas_Capa(TCapaPolilineas*, int, TPolylineInterator&)
{
    return false;
}

bool TMapaVectorialBase::Siguiente_Polilinea_Capa(TPolylineInterator&)
{
    return false;
}
