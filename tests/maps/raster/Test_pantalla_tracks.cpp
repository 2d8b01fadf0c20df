// The device-position index of the hit tests: the grid's nearest point against a
// plain scan of the same positions, and the viewer's nearest track point from the
// positions of its paint against projecting every point, over generated flights on
// the blank chart of their extent.

#include "app/view/Indice_pantalla.h"
#include "common/Visor_sin_ventana.h"
#include "drawing/Imagen_ig.h"
#include "maps/raster/Instala_mapas_raster.h"
#include "tracks/Vol_gps.h"

#include "../../../bench/Vuelo_sintetico.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>
#include <vector>

namespace {

// The nearest position within radio by a scan in numbering order.
struct TCercano {
    int elemento = -1, indice = -1;
    double distancia = -1;
    bool operator==(const TCercano&) const = default;
};

TCercano Escaneo(const std::vector<std::vector<vector2D>>& puntos, const vector2D& p, double radio)
{
    TCercano c;
    for (int e = 0; e < int(puntos.size()); e++)
        for (int i = 0; i < int(puntos[size_t(e)].size()); i++) {
            const vector2D& q = puntos[size_t(e)][size_t(i)];
            const double d = std::hypot(q.x - p.x, q.y - p.y);
            if (d < radio && (c.distancia < 0 || d < c.distancia)) c = {e, i, d};
        }
    return c;
}

TCercano Indexado(const TIndicePantalla& indice, const vector2D& p, double radio)
{
    TCercano c;
    EXPECT_TRUE(indice.Cercano(p, radio, c.elemento, c.indice, c.distancia));
    return c;
}

TEST(IndicePantalla, FindsWhatAScanFindsWithTiesToTheFirstPoint)
{
    const TRect rect(0, 0, 200, 100);
    std::mt19937 rng(11);
    std::uniform_real_distribution<double> x(-40, 240), y(-40, 140);
    // An empty element between two, repeated positions inside an element and across
    // elements, and positions off the rectangle or that the view cannot place.
    std::vector<std::vector<vector2D>> puntos(4);
    for (int i = 0; i < 3000; i++) puntos[0].emplace_back(x(rng), y(rng));
    for (int i = 0; i < 500; i++) puntos[2].push_back(puntos[0][size_t(i * 3)]);
    for (int i = 0; i < 100; i++) puntos[2].emplace_back(50.25, 20.5);
    puntos[3] = {{1e12, 5}, {NAN, 5}, {60, 60}, {-5000, -5000}};
    std::vector<int> tamanyos;
    for (const auto& e : puntos) tamanyos.push_back(int(e.size()));
    TIndicePantalla indice;
    indice.Construye(rect, tamanyos, [&](int e, int i, vector2D& p) {
        p = puntos[size_t(e)][size_t(i)];
        return !(e == 3 && i == 3);
    });
    std::uniform_real_distribution<double> qx(0, 200), qy(0, 100);
    for (int k = 0; k < 2000; k++) {
        const vector2D p(std::round(qx(rng)), std::round(qy(rng)));
        EXPECT_EQ(Indexado(indice, p, 10), Escaneo(puntos, p, 10)) << p.x << "," << p.y;
    }
    // Repeated positions answer the first element and the first index.
    const TCercano c = Indexado(indice, puntos[0][30], 10);
    EXPECT_EQ(c.elemento, 0);
    EXPECT_EQ(c.indice, 30);
    EXPECT_EQ(Indexado(indice, vector2D(50, 20), 10), (TCercano{2, 500, std::hypot(0.25, 0.5)}));
    EXPECT_EQ(Indexado(indice, vector2D(60, 61), 1), (TCercano{}));
    EXPECT_EQ(Indexado(indice, vector2D(60, 61), 1.5).elemento, 3);
}

TEST(IndicePantalla, ACircleReachingPastTheMarginCannotBeAnswered)
{
    TIndicePantalla indice;
    int e = 0, i = 0;
    double d = 0;
    EXPECT_FALSE(indice.Cercano(vector2D(50, 50), 10, e, i, d)) << "nothing indexed yet";
    indice.Construye(TRect(0, 0, 100, 100), {1}, [](int, int, vector2D& q) {
        q = vector2D(-20, 50);
        return true;
    });
    ASSERT_TRUE(indice.Cercano(vector2D(-12, 50), 10, e, i, d));
    EXPECT_EQ(e, 0);
    EXPECT_DOUBLE_EQ(d, 8);
    EXPECT_TRUE(indice.Cercano(vector2D(0, 50), TIndicePantalla::Margen, e, i, d));
    EXPECT_FALSE(indice.Cercano(vector2D(0, 50), TIndicePantalla::Margen + 1, e, i, d));
    EXPECT_FALSE(indice.Cercano(vector2D(110, 120), 30, e, i, d));
}

// Two copies of a generated flight, the second the same points again, in a 800 x
// 600 view fitted to them and painted into a picture.
class PantallaTracks : public ::testing::Test {
protected:
    static void SetUpTestSuite() { Instala_Mapas_Raster(); }
    void SetUp() override
    {
        TRectCoord rect;
        for (int k = 0; k < 2; k++) {
            auto* t = new TVolGPS(&v.Vuelos);
            Llena_Vuelo_Sintetico(*t, Puntos);
            t->Calcula_Extension(rect);
            v.Vuelos.Anyadir(t, -1);
            tracks.push_back(t);
        }
        v.Ajusta_Vista(rect);
        ASSERT_FALSE(v.Sin_Referencia());
        ASSERT_TRUE(ventana.Crea(800, 600, -1));
        v.Vista.SetHDC(ventana.Retorna_HDC());
        Pinta();
    }
    void TearDown() override { v.Vista.SetHDC(nullptr); }
    // A full paint of the window, as a changed view or track list asks for.
    void Pinta()
    {
        v.Vista.repintado_total = 1;
        v.Pinta();
    }
    TPointIG Pixel_De(TVolGPS& t, int i)
    {
        TPointIG p;
        EXPECT_TRUE(v.Vista.Coord_a_Pixel(t.Punto(i).Posicion, p));
        return p;
    }
    // Pixels at random and beside random points of the first flight.
    std::vector<TPointIG> Pixeles(int n)
    {
        std::mt19937 rng(7);
        std::uniform_int_distribution<int> x(0, 799), y(0, 599), i(0, Puntos - 1), d(-6, 6);
        std::vector<TPointIG> pixeles;
        for (int k = 0; k < n; k++) {
            TPointIG p(x(rng), y(rng));
            if (k % 2 && v.Vista.Coord_a_Pixel(tracks[0]->Punto(i(rng)).Posicion, p))
                p = {p.x + d(rng), p.y + d(rng)};
            pixeles.push_back(p);
        }
        return pixeles;
    }
    // The nearest point at each pixel is the one projecting finds. The positions of
    // the paint answer it when pintada, at the pixels of the view; else they must
    // not answer.
    void Iguales(bool pintada, int pixeles = 1000)
    {
        int aciertos = 0;
        const TRect vista = v.Vista.GetRect();
        for (const TPointIG& p : Pixeles(pixeles)) {
            const bool dentro =
                p.x >= vista.left && p.x < vista.right && p.y >= vista.top && p.y < vista.bottom;
            int t1 = -9, i1 = -9, t2 = -9, i2 = -9;
            double d1 = -9;
            const bool respondida = v.Busca_Punto_Track_Pintado(p, t1, i1, d1);
            if (dentro || !pintada) {
                ASSERT_EQ(respondida, pintada) << p.x << "," << p.y;
            }
            if (!respondida) d1 = v.Busca_Punto_Track_Cercano(p, t1, i1);
            const double d2 = v.Busca_Punto_Track_Proyectando(p, t2, i2);
            ASSERT_EQ(std::vector<double>({double(t1), double(i1), d1}),
                      std::vector<double>({double(t2), double(i2), d2}))
                << p.x << "," << p.y;
            if (t1 >= 0) aciertos++;
        }
        EXPECT_GT(aciertos, pixeles / 2) << "the pixels near the flight should find it";
    }

    static constexpr int Puntos = 5000;
    TVisorSinVentana v;
    TImagenIG ventana;
    std::vector<TVolGPS*> tracks;
};

TEST_F(PantallaTracks, ThePaintedPositionsAnswerAsProjectingDoesWithTheFirstCopyWinning)
{
    Iguales(true);
    int t = -1, i = -1;
    EXPECT_GE(v.Busca_Punto_Track_Cercano(Pixel_De(*tracks[1], 1234), t, i), 0);
    EXPECT_EQ(t, v.Vuelos.Vuelos.Primero());
}

TEST_F(PantallaTracks, AChangedViewOrTrackListIsAnsweredByProjectingUntilPaintedAgain)
{
    const auto cambios = std::vector<std::function<void()>>{
        [&] {
            TPuntoCoord c;
            ASSERT_TRUE(v.Vista.Pixel_a_Coord(TPointIG(437, 311), c));
            v.Vista.Centra_Coord_Escala(c, v.Vista.Retorna_Escala());
        },
        [&] { v.Vista.Centra_Coord_Escala(tracks[0]->Punto(500).Posicion, v.Vista.Retorna_Escala() * 3); },
        [&] { tracks[0]->Pon_Flag(Flag_Visible, false); },
        [&] {
            tracks[0]->Pon_Flag(Flag_Visible, true);
            TPuntVol& p = tracks[0]->Puntos.Nuevo();
            p.Pon_Padre(tracks[0]);
            p.Posicion = tracks[1]->Punto(100).Posicion;
        },
        [&] { v.Vista.Fija_Tamano(640, 480); },
    };
    for (size_t k = 0; k < cambios.size(); k++) {
        SCOPED_TRACE(k);
        cambios[k]();
        Iguales(false, 200);
        Pinta();
        Iguales(true, 200);
    }
}

} // namespace
