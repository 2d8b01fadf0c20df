#pragma once
// A viewer bound to no window whose reference is the blank chart of tri.igc, opened
// and fitted, and the view's conversions between pixels and positions.

#include "common/Visor_sin_ventana.h"
#include "tracks/Vol_gps.h"

#include <gtest/gtest.h>

// The track is hidden unless visible, so that it does not answer the hit tests.
inline TVolGPS& Abre_Track_Tri(TVisorSinVentana& v, bool visible)
{
    v.Abre_Archivo(TStringNomFitx(ZARVO_TESTDATA "/flights/tri.igc"), false, nullptr, nullptr, nullptr);
    EXPECT_FALSE(v.Sin_Referencia());
    TVolGPS& t = v.Vuelos.Vuelo(v.Vuelos.Vuelos.Primero());
    t.Pon_Flag(Flag_Visible, visible);
    return t;
}

inline TPuntoCoord Coord_Vista(TVisorSinVentana& v, int x, int y)
{
    TPuntoCoord c;
    EXPECT_TRUE(v.Vista.Pixel_a_Coord(TPointIG(x, y), c));
    return c;
}

inline TPointIG Pixel_Vista(TVisorSinVentana& v, const TPuntoCoord& c)
{
    TPointIG p;
    EXPECT_TRUE(v.Vista.Coord_a_Pixel(c, p));
    return p;
}
