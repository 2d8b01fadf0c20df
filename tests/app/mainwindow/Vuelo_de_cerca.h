#pragma once
// The flight of the context-menu tests: tri.igc opened in the viewer over the raster
// charts and seen closely around one of its points, where the menu opened.
#include "app/view/Servicio_mapas_raster.h"
#include "app/view/Visor_zarvogps.h"
#include "coords/Punto_proy.h"
#include "drawing/Idc_zarvogps.h"
#include "maps/raster/Instala_mapas_raster.h"
#include "tracks/Punt_vol.h"
#include "tracks/Vol_gps.h"

// The opened track, or null when it did not open or the point is not on the view.
inline TVolGPS* Abre_Vuelo_De_Cerca(TVisor_ZarvoGPS& v, int punto)
{
    Instala_Mapas_Raster();
    v.Cjto_Charts.reset(Fabrica_Mapas_Raster().Crea_Cjto_Charts(nullptr));
    v.Abre_Archivo(TStringNomFitx(ZARVO_TESTDATA "/flights/tri.igc"), false, nullptr, nullptr, nullptr);
    if (v.Sin_Referencia()) return nullptr;
    TVolGPS& track = v.Vuelos.Vuelo(0);
    TRectCoord cerca;
    cerca.Anyadir_Punto(track.Punto(punto).Posicion, 0, true);
    cerca.Amplia(20);
    v.Zoom_A_Rect(cerca, 0);
    if (!v.IDC_Vista->Coord_a_Pixel(track.Punto(punto).Posicion, v.Punto_Raton_Popup)) return nullptr;
    return &track;
}
