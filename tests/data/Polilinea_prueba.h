#pragma once
// What the polyline tests share: positions in metres on UTM zone 31, polylines
// filled from a list of points, and a map view at 10 m a pixel, so that the float
// positions fall within a tenth of a pixel.

#include "coords/Punto_utm.h"
#include "data/Polilinea_coords.h"
#include "drawing/Vista_prueba.h"

#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace polilinea_prueba {

using Puntos = std::vector<std::pair<double, double>>;

// Metres east and north of 500000 E 4600000 N, the view's centre.
inline TPuntoCoord Utm(double x, double y)
{
    TPuntoCoord c;
    c.Set_UTM(TPuntoUTM(500000 + x, 4600000 + y, 31, 'T'));
    return c;
}

// The points in UTM metres or in degrees; extent and parts computed.
inline void Llena(TPolilineaCoords& p, int8_t tipo, const Puntos& puntos, bool utm)
{
    p.tipo = tipo;
    for (const auto& [x, y] : puntos) p.puntos.Nuevo() = utm ? Utm(x, y) : TPuntoCoord(float(x), float(y));
    p.Calcula_Extremos();
    p.Calcula_Partes();
}

class VistaPolilineas : public ::testing::Test {
protected:
    void SetUp() override { Prepara_Vista_UTM_Centrada(v, 0.1); }
    vector2D Pantalla(const TPuntoCoord& c)
    {
        vector2D s;
        v.Coord_a_Pixel(c, s);
        return s;
    }

    IDC_ZarvoGPS v;
};

} // namespace polilinea_prueba
