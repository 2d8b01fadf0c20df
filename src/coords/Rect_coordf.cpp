/*
 * Answers containment and overlap on the four float limits in degrees, and turns them into
 * coordinate points or a TRectCoord.
 */
#include "coords/Rect_coordf.h"

#include "coords/Punt_coords.h"
#include "coords/Punto_proy.h"

// Strict comparisons: with tolerance 0 a point on the border is outside.
bool TRectCoordf::Contiene(const TPuntoCoord& c, double tolerancia) const
{
    return lon_min - tolerancia < c.longitud && c.longitud < lon_max + tolerancia &&
           lat_min - tolerancia < c.latitud && c.latitud < lat_max + tolerancia;
}

bool TRectCoordf::Intersecta(const TRectCoordf& otro) const
{
    return otro.lon_max >= lon_min && lon_max >= otro.lon_min && otro.lat_max >= lat_min &&
           lat_max >= otro.lat_min;
}

bool TRectCoordf::Centro(TPuntoCoord& c) const
{
    // An empty extent leaves c untouched.
    if (!Es_Valido()) return false;
    c = TPuntoCoord((lon_min + lon_max) / 2, (lat_min + lat_max) / 2);
    return true;
}

void TRectCoordf::Esquina_Max(TPuntoCoord& c) const
{
    c = TPuntoCoord(lon_max, lat_max);
}

void TRectCoordf::A_RectCoord(TRectCoord& r) const
{
    if (!Es_Valido()) {
        r.Vacia();
        return;
    }
    // Fresh points clear any altitude and zone left in r, since Set_XY_Float writes only x and y.
    r.p1 = TPuntoProy();
    r.p2 = TPuntoProy();
    r.p1.Set_XY_Float(lon_min, lat_min);
    r.p2.Set_XY_Float(lon_max, lat_max);
    r.p1.sistema = r.p2.sistema = Sistema_Grados;
    r.valido = 1;
}
