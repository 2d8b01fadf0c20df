// Tracing a drawn line in an image.

#include "drawing/Dib_ig.h"
#include "maps/vector/Vectorizador.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

// White, with a black line 1 pixel wide from (x1, y) to (x2, y), y from the top
// (the image holds its rows bottom-up).
void Imagen_Linea(TDibIG& d, int x1, int x2, int y)
{
    // A failed ASSERT here leaves only this helper, so the calling test would go on with an image
    // that was not created.
    ASSERT_TRUE(d.Crea(60, 30, 24, 0, nullptr));
    for (int j = 0; j < 30; j++)
        for (int i = 0; i < 60; i++) d.Pon_Pixel(i, j, TColorIG(0xFFFFFF));
    // Rows are flipped here: y = 10 from the top is written to row 19.
    for (int i = x1; i <= x2; i++) d.Pon_Pixel(i, 29 - y, TColorIG(0));
}

void Dos_Puntos(VectorP<vector3D>& p, double x1, double y1, double x2, double y2)
{
    p.Inserta(new vector3D(x1, y1, 0));
    p.Inserta(new vector3D(x2, y2, 0));
}

} // namespace

TEST(Vectorizador, RechazaSinDosPuntosSeparados)
{
    TDibIG d;
    Imagen_Linea(d, 10, 40, 10);
    VectorP<vector3D> cerca, tres;
    // The two points are 9 pixels apart, too close to trace between; the refusal must leave the
    // list as it was.
    Dos_Puntos(cerca, 10, 10, 19, 10);
    EXPECT_FALSE(Vectoriza_Linea(d, cerca));
    EXPECT_EQ(cerca.Num(), 2);
    // The ends are 30 pixels apart, so here it is the third point that causes the refusal.
    Dos_Puntos(tres, 10, 10, 30, 10);
    tres.Inserta(new vector3D(40, 10, 0));
    EXPECT_FALSE(Vectoriza_Linea(d, tres));
    EXPECT_EQ(tres.Num(), 3);
}

TEST(Vectorizador, SigueUnaLineaRecta)
{
    TDibIG d;
    Imagen_Linea(d, 10, 40, 10);
    VectorP<vector3D> p;
    Dos_Puntos(p, 10, 10, 40, 10);
    ASSERT_TRUE(Vectoriza_Linea(d, p));
    ASSERT_GT(p.Num(), 3);
    EXPECT_EQ(p.Elem(p.Num() - 1).x, 40);
    // Traced points advance 3 pixels at a time; the last point is left out because the gap before
    // it may be shorter.
    for (int i = 1; i + 1 < p.Num(); i++) {
        EXPECT_NEAR(p.Elem(i).x - p.Elem(i - 1).x, 3, 1e-9) << i;
        EXPECT_NEAR(p.Elem(i).y, 10, 1e-9) << i;
    }
    const vector3D& ultimo = p.Elem(p.Num() - 2);
    EXPECT_LT(std::fabs(40 - ultimo.x), 3);
    EXPECT_LT(std::fabs(10 - ultimo.y), 4);
}

TEST(Vectorizador, UnaLineaQueAcabaAntesSigueHastaElFinal)
{
    TDibIG d;
    Imagen_Linea(d, 10, 25, 10);
    VectorP<vector3D> p;
    Dos_Puntos(p, 10, 10, 50, 10);
    EXPECT_TRUE(Vectoriza_Linea(d, p));
    EXPECT_GT(p.Num(), 2);
    EXPECT_EQ(p.Elem(p.Num() - 1).x, 50);
}

TEST(Vectorizador, PuntuacionDeLosRayos)
{
    TDibIG d;
    Imagen_Linea(d, 10, 40, 10);
    TRayosVectorizador r;
    // Along the line every sample matches; straight back the factor is -1.
    r.Calcula_Rayos(d, vector2D(20, 10), vector2D(17, 10), TColorIG(0), false);
    EXPECT_DOUBLE_EQ(r.puntuacion[0], 6);
    EXPECT_DOUBLE_EQ(r.puntuacion[8], -6);
    // Ray 4 leaves the line, so its six samples are white on black: each scores 1 - 765/16777215,
    // and the direction factor is 255/256. The total, about 5.976, stays just below the 6 of ray
    // 0.
    EXPECT_NEAR(r.puntuacion[4] / (6 * (1 - 765.0 / 16777215)), 0.99609375, 1e-12);
    vector2D siguiente;
    ASSERT_TRUE(r.Elige_Rayo(siguiente));
    // Ray 0 wins and continues the step from 17 to 20, giving 23.
    EXPECT_DOUBLE_EQ(siguiente.x, 23);
    EXPECT_EQ(Distancia_Color(TColorIG(0xFFFFFF), TColorIG(0)), 765);
}
