#pragma once
// A 400 x 400 map context on a northern UTM zone, for the tests of the map side.

#include "coords/Proy_utm.h"
#include "coords/Proyeccion.h"
#include "coords/Punt_coords.h"
#include "coords/Punto_utm.h"
#include "drawing/Idc_zarvogps.h"

inline void Prepara_Vista_UTM(IDC_ZarvoGPS& v, int zona)
{
    v.viewport_explicito = 1;
    v.rect_viewport = {0, 0, 400, 400};
    TProyeccion p;
    TProyeccionUTM utm(zona, true);
    utm.Calcula();
    p.Set_Proyeccion(&utm);
    v.Set_Proyeccion(p);
    v.Calcula_Matrices();
}

// The same on zone 31, centred at 500000 E 4600000 N at the scale given (pixels a
// metre).
inline void Prepara_Vista_UTM_Centrada(IDC_ZarvoGPS& v, double escala)
{
    Prepara_Vista_UTM(v, 31);
    TPuntoCoord c;
    c.Set_UTM(TPuntoUTM(500000, 4600000, 31, 'T'));
    v.Centra_Coord_Escala(c, escala);
}
