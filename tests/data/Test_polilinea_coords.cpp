#include "coords/Datums.h"
#include "coords/Punto_proy.h"
#include "data/Baliza.h"
#include "data/Polilinea_coords.h"

#include <gtest/gtest.h>

TEST(PolilineaCoords, ExtensionYCambioDeDatum)
{
    TPolilineaCoords p;
    EXPECT_EQ(p.Tipo(), Tipo_Polilinea);
    EXPECT_FALSE(p.extremos.Es_Valido());
    TRectCoord r;
    EXPECT_FALSE(p.Calcula_Extension(r));
    for (auto [lon, lat] : {std::pair{2.0f, 41.0f}, {3.0f, 42.5f}, {2.5f, 40.0f}})
        p.puntos.Nuevo() = TPuntoCoord(lon, lat);
    ASSERT_TRUE(p.Calcula_Extension(r));
    double lon1, lat1, lon2, lat2;
    r.Limites_Grados(lon1, lat1, lon2, lat2);
    EXPECT_NEAR(lon1, 2, 1e-5);
    EXPECT_NEAR(lat1, 40, 1e-5);
    EXPECT_NEAR(lon2, 3, 1e-5);
    EXPECT_NEAR(lat2, 42.5, 1e-5);

    // A waypoint's road polyline moves with it.
    const int ed50 = Lista_Datums().Busca_Datum("European 1950");
    ASSERT_GE(ed50, 0);
    TBaliza b(nullptr);
    b.coord = TPuntoCoord(2, 41);
    b.polilinea_tramo = std::make_unique<TPolilineaCoords>(&b);
    b.polilinea_tramo->puntos.Nuevo() = TPuntoCoord(2, 41);
    b.Cambia_Datum(0, ed50);
    EXPECT_NE(b.coord.longitud, 2.0f);
    EXPECT_EQ(b.polilinea_tramo->puntos.Elem(0).longitud, b.coord.longitud);
    EXPECT_TRUE(b.polilinea_tramo->extremos.Es_Valido());
}
