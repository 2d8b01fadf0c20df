// The lower-panel profile of a mobile that the document's fleet navigates along a
// route: the route is graphed in place of the live track, the mobile stands at its
// distance along the route, and the target's line stands at the next waypoint.
#include "app/settings/Config.h"
#include "data/Baliza.h"
#include "data/Ruta.h"
#include "drawing/Imagen_ig.h"
#include "graphs/Graficas_gps2.h"
#include "graphs/Graficas_inferior.h"
#include "navigation/Control_flota.h"
#include "navigation/Datos_movil_moving_map.h"
#include "navigation/Instala_navegacion.h"
#include "platform/gdi/Gdi_contexto.h"

#include "common/Datums_prueba.h"
#include "common/Visor_sin_ventana.h"
#include "navigation/Registro_prueba.h"

#include <gtest/gtest.h>

#include <QImage>

namespace {

TBaliza* Baliza_Norte(TRuta& ruta, double norte, double altitud, const char* nombre)
{
    auto* b = new TBaliza(&ruta);
    b->coord = Registro(norte, 0, 0).Coord;
    b->altitud = altitud;
    b->nombre = nombre;
    return b;
}

// Pixels of a colour in column x of the image, from row y0 to y1.
int Pixeles_Columna(const QImage& q, int x, int y0, int y1, QRgb color)
{
    int n = 0;
    for (int y = y0; y < y1; y++) n += (q.pixel(x, y) & 0xFFFFFF) == (color & 0xFFFFFF);
    return n;
}

} // namespace

TEST(PerfilFlota, TheFollowedMobileOnItsRouteShowsTheRouteAndTheTargetLine)
{
    if (!ConfigGPS) Crea_Config_Global();
    Instala_Navegacion();
    ConfigGPS->GravarTrack_MovingMap = false;
    TVisorSinVentana visor;
    auto* flota = dynamic_cast<TControlFlota*>(visor.Flota.get());
    ASSERT_TRUE(flota);
    auto* ruta = new TRuta(&visor.Rutas);
    ruta->Anyadir_Baliza(Baliza_Norte(*ruta, 0, 500, "A"), -1, false);
    ruta->Anyadir_Baliza(Baliza_Norte(*ruta, 1000, 900, "B"), -1, false);
    ruta->Anyadir_Baliza(Baliza_Norte(*ruta, 2000, 600, "C"), -1, false);
    visor.Rutas.Anyadir_Ruta(ruta, -1);

    // The mobile flies north along the route at 20 m/s; it follows the route from
    // its fifth fix.
    for (int s = 0; s < 30; s++) {
        TDatosGPSActual d = Registro(100 + 20.0 * s, 0, s);
        d.Altitud_GPS = 700;
        d.Hay_Altitud_GPS = true;
        ASSERT_TRUE(flota->Anyade_Datos(0, d)) << s;
        flota->Atiende();
        if (s == 4) {
            ASSERT_EQ(flota->Num_Moviles(), 1);
            flota->Pon_Movil_Seguido(0);
            ASSERT_TRUE(flota->Sigue_Ruta(ruta, false));
        }
    }
    auto* movil = dynamic_cast<TDatosMovilMovingMap*>(flota->Movil(0));
    ASSERT_TRUE(movil);
    ASSERT_EQ(movil->Ruta_Seguida(), ruta);
    const auto nav = movil->Navegacion_Copia();
    ASSERT_EQ(movil->Objetivo_Actual(), &ruta->Elemento_Balizas->Retorna_Baliza(1));
    EXPECT_NEAR(nav.Distancia_Objetivo, 320, 5);

    TFrameGraficasInferior_Ruta f;
    f.Pon_Datos(&visor);
    f.Actualiza();
    EXPECT_EQ(f.Elemento, ruta);
    EXPECT_NEAR(f.Distancia_Total, 2000, 5);
    // The last fix lies 680 m along the route, 320 m before B.
    EXPECT_NEAR(f.Distancia_Actual, 680, 5);

    TImagenIG im;
    ASSERT_TRUE(im.Crea(400, 120, -1));
    IDCdir dc;
    dc.ancho = 400;
    dc.alto = 120;
    dc.SetHDC(im.Retorna_HDC());
    f.Pinta(dc, TRect(0, 0, 400, 120));
    dc.SetHDC(nullptr);
    ASSERT_TRUE(f.Grafica);
    const QImage& q = im.bitmap.Imagen()->Qimage();
    const int x_movil = int(f.Grafica->Distancia_a_Pixel(f.Distancia_Actual));
    const int x_destino = int(f.Grafica->Distancia_a_Pixel(f.Distancia_Actual + nav.Distancia_Objetivo));
    // The target B lies 1000 m along the route.
    EXPECT_NEAR(x_destino, int(f.Grafica->Distancia_a_Pixel(1000)), 1);
    EXPECT_GT(x_destino, x_movil + 10);
    // The mobile's red line runs down the whole profile; the target's black line
    // from B's altitude up to the top.
    EXPECT_GE(Pixeles_Columna(q, x_movil, 0, 120, qRgb(255, 0, 0)), 100);
    const int y_destino = int(f.Grafica->Valor_a_Pixel_Y(900));
    ASSERT_GT(y_destino, 10);
    EXPECT_GE(Pixeles_Columna(q, x_destino, 12, y_destino, qRgb(0, 0, 0)), y_destino - 14);
    // The route's profile rises from A to B: the curve's row at B lies above its row at A.
    EXPECT_LT(y_destino, int(f.Grafica->Valor_a_Pixel_Y(500)));
}
