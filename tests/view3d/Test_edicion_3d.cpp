// Moving the selected waypoint with the mouse in the 3-D view (commands 1359 and
// 1360) and marking the clicked ground point (command 867).
#include "Visor_prueba.h"

#include "data/Baliza.h"
#include "data/Cjto_balizas.h"
#include "data/Vec_balizas.h"
#include "drawing/Dib_ig.h"

#include <QColor>

#include <cmath>

namespace {

// The bottom rows that hold the compass.
constexpr int Alto_Brujula = 80;
// The waypoint's altitude, in the middle of the first view.
constexpr double Altitud = 60;

// The viewer whose host selection is the test's.
class TVisorEdicion : public TVisorPrueba {
public:
    TElementoGPS* Seleccionado() override { return seleccion; }
    TElementoGPS* seleccion = nullptr;
};

struct TEscenaEdicion : TEscenaCon<TVisorEdicion> {
    TBaliza* w = nullptr;
    bool Abre()
    {
        auto* fichero = new TBalizas(nullptr);
        w = new TBaliza(fichero);
        w->coord = TPuntoCoord(6.5f, 45.5f);
        w->altitud = Altitud;
        fichero->Anyadir_Baliza(w, -1, false);
        documento.Balizas.balizas.Inserta(fichero);
        if (!TEscenaCon::Abre()) return false;
        visor.Repintate(false, false);
        return true;
    }
    TPuntoRaton Pixel(const TPuntoCoord& c, double altitud) { return Pixel_De(visor.Camara(), c, altitud); }
    // The red pixels of a fresh frame above the compass (the marker's sphere adds
    // them); the
    // frame's pixels are blue, green, red.
    int Rojos()
    {
        visor.Repintate(false, false);
        TDibIG d;
        EXPECT_TRUE(visor.Camara().MakeCurrent() && visor.Camara().Captura(d));
        int n = 0;
        for (int y = Alto_Brujula; y < d.Alto_Absoluto(); ++y)
            for (int x = 0; x < d.Retorna_Ancho(); ++x) {
                const QRgb c = d.Retorna_Pixel(x, y).color;
                n += qBlue(c) > 200 && qGreen(c) < 80 && qRed(c) < 80;
            }
        return n;
    }
    // Command id, a press at the waypoint, a drag to the point and the release.
    void Arrastra(int id, TPuntoRaton hasta)
    {
        visor.Ejecuta_Comanda(id, false);
        const TPuntoRaton desde = Pixel(w->coord, w->altitud);
        visor.Raton_Pulsado(desde, TBotonesRaton{});
        visor.Raton_Movido(hasta, TBotonesRaton{});
        visor.Raton_Soltado(hasta);
    }
};

TEST(Edicion3D, SinSeleccionNoSeMueveNada)
{
    TEscenaEdicion e;
    ASSERT_TRUE(e.Abre());
    e.visor.Ejecuta_Comanda(1359, false);
    EXPECT_EQ(e.visor.Modo_Objeto(), 0);
}

TEST(Edicion3D, EnHorizontalConservaLaAltitudYEnVerticalLaPosicion)
{
    TEscenaEdicion e;
    ASSERT_TRUE(e.Abre());
    e.visor.seleccion = e.w;
    // Horizontally to the ground position seen 40 pixels to the right: it lands at
    // the point of its altitude's plane under that pixel, still at its altitude.
    const TPuntoRaton p = e.Pixel(e.w->coord, Altitud);
    const TPuntoRaton derecha{p.x + 40, p.y};
    e.Arrastra(1359, derecha);
    EXPECT_EQ(e.visor.Modo_Objeto(), 0);
    EXPECT_DOUBLE_EQ(e.w->altitud, Altitud);
    EXPECT_GT(e.w->coord.Distancia(TPuntoCoord(6.5f, 45.5f), 1), 10);
    const TPuntoRaton llegada = e.Pixel(e.w->coord, Altitud);
    EXPECT_LE(std::abs(llegada.x - derecha.x) + std::abs(llegada.y - derecha.y), 1);
    // Vertically, 30 pixels up: higher, at the same place.
    const TPuntoCoord antes = e.w->coord;
    const TPuntoRaton q = e.Pixel(e.w->coord, Altitud);
    e.Arrastra(1360, {q.x, q.y - 30});
    EXPECT_GT(e.w->altitud, Altitud);
    EXPECT_EQ(e.w->coord.longitud, antes.longitud);
    EXPECT_EQ(e.w->coord.latitud, antes.latitud);
    EXPECT_TRUE(e.w->Esta_Modificado());
}

TEST(Edicion3D, MientrasSeMueveMarcaDondeQuedaSinTocarlo)
{
    TEscenaEdicion e;
    ASSERT_TRUE(e.Abre());
    e.visor.seleccion = e.w;
    const int antes = e.Rojos();
    e.visor.Ejecuta_Comanda(1360, false);
    ASSERT_EQ(e.visor.Modo_Objeto(), 2);
    const TPuntoRaton p = e.Pixel(e.w->coord, Altitud);
    e.visor.Raton_Pulsado(p, TBotonesRaton{});
    e.visor.Raton_Movido({p.x, p.y - 20}, TBotonesRaton{});
    // The waypoint is not changed before the release; the marker paints.
    EXPECT_DOUBLE_EQ(e.w->altitud, Altitud);
    EXPECT_GT(e.visor.Altitud_Movida(), Altitud);
    EXPECT_GT(e.Rojos(), antes + 20);
    e.visor.Raton_Soltado({p.x, p.y - 20});
    EXPECT_EQ(e.Rojos(), antes);
}

} // namespace
