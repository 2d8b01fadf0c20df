#include "drawing/Rejillas.h"

#include "base/Config_base.h"
#include "coords/Catalogo_prueba.h"
#include "coords/Proy_utm.h"
#include "coords/Punt_coords.h"
#include "coords/Punto_utm.h"
#include "drawing/Idc_zarvogps.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <utility>

namespace {

// A 400 x 400 UTM view with a kilometre grid switched on.
class Rejilla : public ::testing::Test {
protected:
    static void SetUpTestSuite() { Carga_Catalogo(); }
    void SetUp() override
    {
        Config_Base().Escala_Rejilla_UTM.Pon(1.0);
        Config_Base().Pinta_Rejilla_UTM.Pon(true);
        Config_Base().Pinta_Rejilla_Grados.Pon(false);
        Config_Base().Sistema.Pon(0);
    }
    void Vista(int zona, double x, double y, double metros_pixel)
    {
        v.viewport_explicito = 1;
        v.rect_viewport = {0, 0, 400, 400};
        TProyeccion p;
        TProyeccionUTM utm(zona, true);
        utm.Calcula();
        p.Set_Proyeccion(&utm);
        v.Set_Proyeccion(p);
        v.Calcula_Matrices();
        TPuntoCoord c;
        c.Set_UTM(TPuntoUTM(x, y, zona, 'T'));
        v.Centra_Coord_Escala(c, 1 / metros_pixel);
    }
    TTrazasRejilla Dibuja()
    {
        TTrazasRejilla t;
        Dibuja_Rejillas(v, -1, &t);
        return t;
    }
    IDC_ZarvoGPS v;
};

} // namespace

TEST_F(Rejilla, KilometreLinesFallOnTheirPixels)
{
    Vista(31, 500000, 4600000, 10);
    const TTrazasRejilla t = Dibuja();
    int este = 0, norte = 0;
    for (const TLineaRejilla& l : t) {
        if (l.tipo == 'B') continue;
        ASSERT_GE(l.puntos.size(), 2u);
        for (const TPointIG& p : l.puntos) {
            if (l.tipo == 'E') {
                EXPECT_NEAR(p.x, (l.valor - 500000) / 10 + 200, 1) << l.valor;
            } else {
                EXPECT_NEAR(p.y, 200 - (l.valor - 4600000) / 10, 1) << l.valor;
            }
        }
        (l.tipo == 'E' ? este : norte)++;
    }
    // The view spans 4 km each way; the lines run a step beyond it.
    EXPECT_GE(este, 5);
    EXPECT_GE(norte, 5);
}

TEST_F(Rejilla, NotDrawnWithoutSpacingOrWhenTooDense)
{
    Vista(31, 500000, 4600000, 10);
    Config_Base().Escala_Rejilla_UTM.Pon(0.0);
    EXPECT_TRUE(Dibuja().empty());
    Config_Base().Escala_Rejilla_UTM.Pon(1.0);
    Vista(31, 500000, 4600000, 51); // 1 km under 20 pixels
    EXPECT_TRUE(Dibuja().empty());
    Vista(31, 500000, 4600000, 2000); // diagonal beyond 700 km
    EXPECT_TRUE(Dibuja().empty());
}

TEST_F(Rejilla, ViewAcrossAZoneBoundaryDrawsBothZones)
{
    // Zone 31 begins at 0 degrees, at an easting of about 267700 at 46 N.
    for (const auto& [km, metros_pixel] : {std::pair{10.0, 200.0}, {1.0, 10.0}}) {
        Config_Base().Escala_Rejilla_UTM.Pon(km);
        Vista(31, 267700, 5100000, metros_pixel);
        std::set<int> zonas;
        for (const TLineaRejilla& l : Dibuja())
            if (l.tipo == 'E') zonas.insert(l.zona);
        EXPECT_EQ(zonas, (std::set<int>{30, 31})) << km << " km";
    }
}

TEST_F(Rejilla, SouthernNorthingsAreLabelledAsSouthernUTM)
{
    Config_Base().Pinta_Labels_Rejilla_Proy.Pon(true);
    // 33.9 S lies at a continuous northing of about -3760000.
    Vista(31, 500000, -3760000, 10);
    bool vista = false;
    for (const TLineaRejilla& l : Dibuja())
        if (l.tipo == 'N' && l.valor < 0) vista = true;
    EXPECT_TRUE(vista);
    TGestorTags tags(v.GetRect(), "4524000", v);
    const TPointIG linea[2] = {{-10, 100}, {410, 100}};
    tags.Anyade_Cortes(linea, 2, "6240000");
    ASSERT_EQ(tags.Num(), 2);
    EXPECT_STREQ(tags.Label(0).texto.c_str(), "6240000");
    Config_Base().Pinta_Labels_Rejilla_Proy.Pon(false);
}
