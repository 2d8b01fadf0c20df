#include "data/Polilinea_coords.h"

#include "coords/Punto_proy.h"

TPolilineaCoords::TPolilineaCoords(TElementoGPS* padre) : TElementoGPS(Tipo_Polilinea, padre) {}

void TPolilineaCoords::Calcula_Extremos()
{
    extremos.Vacia();
    for (int i = 0; i < puntos.Num(); i++)
        if (puntos.Existe(i)) extremos.Anyadir_Punto(puntos.Elem(i));
}

void TPolilineaCoords::Retorna_Nombre(DString& texto)
{
    texto = nombre;
}

void TPolilineaCoords::Cambia_Datum(int datum_anterior, int datum_nuevo)
{
    for (int i = 0; i < puntos.Num(); i++)
        if (puntos.Existe(i)) puntos.Elem(i).Cambia_Datum(datum_anterior, datum_nuevo);
    Calcula_Extremos();
}

bool TPolilineaCoords::Calcula_Extension(TRectCoord& rect)
{
    if (!extremos.Es_Valido() && puntos.Num() > 0) Calcula_Extremos();
    if (!extremos.Es_Valido()) return false;
    rect.Anyadir_Punto(TPuntoCoord(extremos.lon_min, extremos.lat_min), 0, false);
    rect.Anyadir_Punto(TPuntoCoord(extremos.lon_max, extremos.lat_max), 0, false);
    return true;
}
