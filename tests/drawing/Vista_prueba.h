#pragma once
// A 400 x 400 map context on a northern UTM zone, for the tests of the map side.

#include "coords/Proy_utm.h"
#include "coords/Proyeccion.h"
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
