#pragma once
// A track of one point added to the viewer's tracks under the file name, as the
// main form's tests make them.
#include "app/view/Visor_zarvogps.h"
#include "tracks/Punt_vol.h"
#include "tracks/Vol_gps.h"

inline TVolGPS& Track_En_Visor(TVisor_ZarvoGPS& v, const char* nombre)
{
    auto* t = new TVolGPS(&v.Vuelos);
    t->fichero = nombre;
    t->Anyadir_Punto(new TPuntVol(t), -1, false);
    v.Vuelos.Anyadir(t, -1);
    return *t;
}
