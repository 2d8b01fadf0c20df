// The route alternatives on the map: the arrow of each road, the click that picks
// one (within 20 pixels city-block of its arrow end) and the colours they are drawn in.

#include "common/Datums_prueba.h"
#include "drawing/Vista_imagen_prueba.h"

#include "routing/Alternativas_ruta.h"

#include <gtest/gtest.h>

namespace {

class Alternativas : public TVistaImagenPrueba {
protected:
    Alternativas() : TVistaImagenPrueba("alternativas") {}
    void SetUp() override
    {
        TVistaImagenPrueba::SetUp();
        // 1 pixel a metre around 500000 E 4600000 N.
        centro.Set_UTM(TPuntoUTM(500000, 4600000, 31, 'T'));
        v.Centra_Coord_Escala(centro, 1);
        v.Borra(TColorIG(0xFFFFFF));
        set.posicion = centro;
    }
    // A road from the centre to the metres east and north of it (points every 50 m).
    TAlternativaRuta* Carretera(double este, double norte, int puntos = 5)
    {
        auto* a = new TAlternativaRuta;
        for (int i = 0; i < puntos; i++) {
            TPuntoCoord c;
            const double f = puntos > 1 ? double(i) / (puntos - 1) : 0;
            c.Set_UTM(TPuntoUTM(500000 + f * este, 4600000 + f * norte, 31, 'T'));
            a->geometria.puntos.Nuevo() = c;
        }
        a->geometria.Calcula_Extremos();
        a->geometria.Calcula_Longitud();
        set.Anyade(a);
        return a;
    }
    TPointIG En_Pantalla(const TPuntoCoord& c)
    {
        TPointIG p;
        v.Coord_a_Pixel(c, p);
        return p;
    }

    TPuntoCoord centro;
    TAlternativasRuta set;
};

TEST_F(Alternativas, LaFlechaMide40PixelsYElClicCercaLaElige)
{
    Carretera(200, 0);
    Carretera(0, 200);
    const TPointIG c = En_Pantalla(centro);
    TPointIG a, b;
    ASSERT_TRUE(set.Alternativa(0).Puntos_Flecha(v, a, b));
    EXPECT_EQ(a, c);
    EXPECT_NEAR(b.x - c.x, 40, 1);
    EXPECT_NEAR(b.y, c.y, 1);
    // Clicks 19 and 21 pixels (city-block) from the east arrow's end.
    EXPECT_EQ(set.Busca_Punto(v, TPointIG(b.x + 10, b.y + 9)), 0);
    EXPECT_EQ(set.Busca_Punto(v, TPointIG(b.x + 11, b.y + 10)), -1);
    EXPECT_EQ(set.Busca_Punto(v, TPointIG(c.x, c.y - 40)), 1);
    // A far click clears a selection and changes nothing without one.
    EXPECT_TRUE(set.Selecciona_Punto(v, TPointIG(c.x, c.y - 40)));
    EXPECT_EQ(set.Seleccionada(), 1);
    EXPECT_TRUE(set.Selecciona_Punto(v, TPointIG(0, 0)));
    EXPECT_EQ(set.Seleccionada(), -1);
    EXPECT_FALSE(set.Selecciona_Punto(v, TPointIG(0, 0)));
}

TEST_F(Alternativas, ColoresYUnPuntoSoloNoSeDibuja)
{
    Carretera(0, 0, 1);
    set.Alternativa(0).Pinta(v, false);
    EXPECT_EQ(No_Blancos(), 0);
    set.Vacia();
    TAlternativaRuta* este = Carretera(200, 0);
    TAlternativaRuta* norte = Carretera(0, 200);
    este->continuacion = 1;
    norte->bifurcacion = 1;
    set.Selecciona(0);
    set.Pinta(v);
    const TPointIG c = En_Pantalla(centro);
    // Mid-shaft of each arrow: the selected continuation red, the fork dark green.
    EXPECT_EQ(Pixel(c.x + 18, c.y), TColorIG(0x0000FF));
    EXPECT_EQ(Pixel(c.x, c.y - 18), TColorIG(0x007700));
    // The node's mark, black within its white ring.
    EXPECT_EQ(Pixel(c.x, c.y), TColorIG(0));
}

} // namespace
