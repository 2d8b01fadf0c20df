/*
 * Supplies the fallback behaviour of vector maps: field queries, layer walks and point tests
 * answer false unless a derived map overrides them. Moving works on whatever set the virtual
 * Polilineas() returns, and address searches go to indice_geocodes when one is set.
 */
#include "maps/vector/Mapa_vectorial_base.h"

#include "base/Fichero_ulx.h"
#include "base/Idioma_zarvogps.h"
#include "coords/Datums.h"
#include "data/Campos.h"
#include "data/Polilinea_coords.h"
#include "maps/vector/Polilineas.h"

TPolylineInterator::~TPolylineInterator()
{
    // A nonzero propia makes the cursor the owner of actual; copying is deleted, so two cursors
    // cannot free the same polyline.
    if (propia) delete actual;
}

bool TMapaVectorialBase::Retorna_Val_Campo_Global(int, TValCampo&, bool, bool)
{
    return false;
}

int TMapaVectorialBase::Busca_GeoCode(const TGeoCode& consulta, VectorP<TGeoCode>& resultado, int a, int b,
                                      DString& error)
{
    // Without an index, resultado and error stay untouched.
    return indice_geocodes ? indice_geocodes->Busca(consulta, resultado, a, b, error) : 0;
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

bool TMapaVectorialBase::Lee_Datum(TFicheroULX& f, DString& error)
{
    DString nombre;
    f >> nombre;
    // Assigned before the checks, so a failed call also replaces the previous datum.
    datum = Lista_Datums().Busca_Datum(nombre.c_str());
    if (!f.Hay_Fallo() && datum >= 0) return true;
    error = DString(IdiomaGPS.Texto(56)) + nombre;
    return false;
}

bool TMapaVectorialBase::Desplaza_Metros(double este, double norte)
{
    TCjtoPolilineasCoords* cjto = Polilineas();
    if (!cjto) return false;
    // Indices may have gaps, hence the Existe test.
    for (int i = 0; i < cjto->Num_Polilineas(); i++)
        if (cjto->Existe(i)) cjto->Polilinea(i).Desplaza_Metros(vector3D(este, norte, 0));
    // The extents must follow the moves, since they derive from the new positions.
    cjto->Calcula_Extremos();
    Marca_Modificado();
    return true;
}
