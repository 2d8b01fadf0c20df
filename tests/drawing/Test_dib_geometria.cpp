/*
 * Checks rotation, reduction, scaling, cropping, row order and key-colour masks of a bitmap on
 * pictures of a few pixels a side. A typical test allocates with Crea, paints a known pattern,
 * derives a second bitmap and compares chosen pixels with the source position worked out by hand.
 * ASSERT guards the steps that later lines depend on, since pixels read from a failed result would
 * say nothing. The sign of the height carries the row order, so several tests use Alto_Absoluto
 * for loop limits.
 */
#include "drawing/Dib_ig.h"

#include "drawing/Bmp_prueba.h"
#include "drawing/Rect4_ig.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

TEST(Dib_Geometria, TurningByZeroKeepsThePicture)
{
    TDibIG d, r;
    ASSERT_TRUE(d.Crea(7, 5, 24, 0, nullptr));
    Rellena_Patron(d);
    ASSERT_TRUE(r.Rota(d, 0, 0, true, 0, nullptr));
    ASSERT_EQ(r.Retorna_Ancho(), 7);
    ASSERT_EQ(r.Retorna_Alto(), 5);
    for (int y = 0; y < 5; y++)
        for (int x = 0; x < 7; x++) EXPECT_EQ(r.Retorna_Pixel(x, y), d.Retorna_Pixel(x, y));
}

TEST(Dib_Geometria, QuarterTurnsMoveEveryPixelOnce)
{
    // Each turned pixel takes the pixel under its centre: a right angle loses no row
    // or column and repeats none, whatever the rounding of its cosine.
    TDibIG d;
    ASSERT_TRUE(d.Crea(7, 5, 24, 0, nullptr));
    Rellena_Patron(d);
    for (double a : {M_PI / 2, -M_PI / 2, M_PI}) {
        TDibIG r;
        ASSERT_TRUE(r.Rota(d, a, Color_RGB(255, 0, 0), true, 0, nullptr));
        // True for both quarter turns, which swap 7x5 into 5x7, and false for the half turn, which
        // keeps 7x5.
        const bool cuarto = std::fabs(std::fabs(a) - M_PI / 2) < 1e-9;
        ASSERT_EQ(r.Retorna_Ancho(), cuarto ? 5 : 7) << a;
        ASSERT_EQ(r.Alto_Absoluto(), cuarto ? 7 : 5) << a;
        std::set<uint32_t> vistos;
        for (int y = 0; y < r.Alto_Absoluto(); y++)
            for (int x = 0; x < r.Retorna_Ancho(); x++) vistos.insert(uint32_t(r.Retorna_Pixel(x, y)));
        // 35 pixels holding 35 different values means no source pixel was taken twice. The red
        // check that follows shows that none came from outside the source.
        EXPECT_EQ(vistos.size(), 35u) << a;
        EXPECT_FALSE(vistos.count(uint32_t(Color_RGB(255, 0, 0)))) << a;
    }
    // A positive quarter turn is counter-clockwise on the picture: the top-left pixel
    // of a top-down picture goes to the bottom-left.
    TDibIG arriba, r;
    ASSERT_TRUE(arriba.Crea(7, -5, 24, 0, nullptr));
    Rellena_Patron(arriba);
    ASSERT_TRUE(r.Rota(arriba, M_PI / 2, 0, true, 0, nullptr));
    // With the top row stored first, the turn sends (x, y) to (y, 6 - x): (0, 0) lands on (0, 6)
    // and (6, 4) lands on (4, 0).
    EXPECT_EQ(r.Retorna_Pixel(0, 6), arriba.Retorna_Pixel(0, 0));
    EXPECT_EQ(r.Retorna_Pixel(4, 0), arriba.Retorna_Pixel(6, 4));
}

TEST(Dib_Geometria, TopDownTurnsLikeItsBottomUpTwin)
{
    TDibIG arriba, abajo;
    ASSERT_TRUE(arriba.Crea(9, 6, 24, 0, nullptr));
    Rellena_Patron(arriba);
    ASSERT_TRUE(abajo.Copia_De(arriba));
    // Changing the row order negates the height and also reverses the rows in memory, so the
    // picture stays the same while the row numbers change.
    abajo.Pon_Ydown(false);
    ASSERT_EQ(abajo.Retorna_Alto(), -6);
    TDibIG ra, rb;
    ASSERT_TRUE(ra.Rota(arriba, 0.6, 0, false, 0, nullptr));
    ASSERT_TRUE(rb.Rota(abajo, 0.6, 0, false, 0, nullptr));
    // Back to the row order of ra, so that equal coordinates mean the same place in both pictures.
    rb.Pon_Ydown(true);
    ASSERT_EQ(ra.Retorna_Ancho(), rb.Retorna_Ancho());
    int iguales = 0, total = 0;
    for (int y = 0; y < ra.Alto_Absoluto(); y++)
        for (int x = 0; x < ra.Retorna_Ancho(); x++, total++)
            iguales += ra.Retorna_Pixel(x, y) == rb.Retorna_Pixel(x, y);
    // The two turns sample from opposite row orders, so nearest-pixel rounding may differ at some
    // places. Four fifths of exact matches is enough to tell the right direction of turn from a
    // mirrored one.
    EXPECT_GT(iguales, total * 8 / 10);
}

TEST(Dib_Geometria, OutsideCornersTakeTheOutsideColourOrKeepTheFill)
{
    TDibIG d;
    ASSERT_TRUE(d.Crea(10, 10, 24, 0, nullptr));
    d.Rellena(Color_RGB(1, 2, 3));
    for (bool pinta : {true, false}) {
        TDibIG r;
        // At 45 degrees the 10x10 square spans 14.14 pixels, rounded up to 15. The corners fall
        // outside the source: they get the red outside colour when pinta is true and keep the blue
        // fill when it is false.
        ASSERT_TRUE(r.Rota(d, M_PI / 4, Color_RGB(255, 0, 0), pinta, Color_RGB(0, 0, 255), nullptr));
        EXPECT_EQ(r.Retorna_Ancho(), 15);
        EXPECT_EQ(r.Retorna_Pixel(0, 0), pinta ? Color_RGB(255, 0, 0) : Color_RGB(0, 0, 255));
        EXPECT_EQ(r.Retorna_Pixel(7, 7), Color_RGB(1, 2, 3));
    }
    // Three bytes for each of 15 x 15 pixels, 675 in total, with no row padding counted.
    EXPECT_EQ(d.Memoria_Rotacion(M_PI / 4), 3 * 15 * 15);
    // A palette bitmap turns by index; its outside index is an exact match.
    TDibIG p, rp;
    // Entries are 0x00RRGGBB, so index 0 is green and matches the outside colour passed to Rota,
    // while the picture itself is filled with index 1.
    const uint32_t t[2] = {0x00FF00, 0xFF0000};
    ASSERT_TRUE(p.Crea(4, 4, 1, 2, t));
    p.Rellena_Indice(1);
    ASSERT_TRUE(rp.Rota(p, 1.0, Color_RGB(0, 255, 0), true, 0, nullptr));
    EXPECT_EQ(rp.Retorna_Indice(0, 0), 0);
    EXPECT_EQ(rp.Retorna_Indice(rp.Retorna_Ancho() / 2, rp.Alto_Absoluto() / 2), 1);
}

TEST(Dib_Geometria, ReducedCopiesNeverEnlargeNorReadOutside)
{
    TDibIG d, r;
    ASSERT_TRUE(d.Crea(8, 6, 24, 0, nullptr));
    Rellena_Patron(d);
    // The requested width of 20 exceeds the 8 available, so the result stays at the full 8x6 and
    // the smaller height of 3 is not applied either.
    ASSERT_TRUE(d.Copia_Reducida(TRect(0, 0, 20, 3), TRect(0, 0, 8, 6), r, 0, nullptr));
    EXPECT_EQ(r.Retorna_Ancho(), 8);
    EXPECT_EQ(r.Retorna_Alto(), 6);
    ASSERT_TRUE(d.Copia_Reducida(TRect(0, 0, 4, 3), TRect(0, 0, 8, 6), r, 0, nullptr));
    // Halving in both directions maps (1, 1) to source (2, 2).
    EXPECT_EQ(r.Retorna_Pixel(1, 1), d.Retorna_Pixel(2, 2));
    // A source rectangle partly outside the bitmap leaves those pixels unread.
    ASSERT_TRUE(d.Copia_Reducida(TRect(0, 0, 4, 4), TRect(-4, -4, 4, 4), r, 0, nullptr));
    // Eight source pixels go into four, starting at -4: target 0 reads source -4, which is outside
    // and stays black, and target 2 reads source 0.
    EXPECT_EQ(r.Retorna_Pixel(0, 0), TColorIG(0));
    EXPECT_EQ(r.Retorna_Pixel(2, 2), d.Retorna_Pixel(0, 0));
    // Reduced from strips as well.
    d.Divide_En_Tiras(d.Memoria_Ocupada() / 2);
    TDibIG solo;
    // Only the header is set up here. The pixels come from the strips inserted below, so the
    // reduction has to find its rows through them.
    ASSERT_TRUE(solo.Reserva_Cabecera(d.Cabecera(), false));
    for (int i = 0; i < d.Tiras().Num(); i++) {
        auto t = std::make_unique<TDibIG>();
        t->Copia_De(d.Tiras()[i]);
        solo.Tiras().Inserta(t.release());
    }
    ASSERT_TRUE(solo.Copia_Reducida(TRect(0, 0, 4, 3), TRect(0, 0, 8, 6), r, 0, nullptr));
    EXPECT_EQ(r.Retorna_Pixel(3, 2), d.Retorna_Pixel(6, 4));
}

TEST(Dib_Geometria, ScaledCopyClipsToTheDestination)
{
    TDibIG fuente, d;
    ASSERT_TRUE(fuente.Crea(4, 4, 24, 0, nullptr));
    Rellena_Patron(fuente);
    ASSERT_TRUE(d.Crea(6, 6, 24, 0, nullptr));
    d.Rellena(Color_RGB(9, 9, 9));
    // The target is 8 wide from column 4 but the bitmap ends at 6, so only columns 4 and 5 are
    // written. The scale still comes from the whole rectangle: (5, 3) reads column (5 - 4) / 2 = 0
    // and row 3 / 2 = 1.
    ASSERT_TRUE(d.Copia_Escalado(TRect(4, 0, 12, 8), TRect(0, 0, 4, 4), fuente));
    EXPECT_EQ(d.Retorna_Pixel(3, 0), Color_RGB(9, 9, 9));
    EXPECT_EQ(d.Retorna_Pixel(5, 3), fuente.Retorna_Pixel(0, 1));
    // Source rectangles outside the source are refused.
    EXPECT_FALSE(d.Copia_Escalado(TRect(0, 0, 2, 2), TRect(-1, 0, 3, 4), fuente));
    EXPECT_FALSE(d.Copia_Escalado(TRect(0, 0, 2, 2), TRect(0, 0, 5, 4), fuente));
    // Different depths go colour by colour.
    TDibIG p;
    ASSERT_TRUE(p.Crea(6, 6, 16, 565, nullptr));
    ASSERT_TRUE(p.Copia_Escalado(TRect(0, 0, 6, 6), TRect(0, 0, 4, 4), fuente));
    // Target 5 of 6 reads source 5 * 4 / 6 = 3. Green has six bits in 565, hence the 0xFC mask.
    EXPECT_EQ(p.Retorna_Pixel(5, 5).Verde(), fuente.Retorna_Pixel(3, 3).Verde() & 0xFC);
}

TEST(Dib_Geometria, CroppingAndRowOrder)
{
    TDibIG d, c;
    ASSERT_TRUE(d.Crea(5, 4, 16, 0, nullptr));
    // 248 and 8 are multiples of 8, so they pass through five-bit channels unchanged and can be
    // compared exactly after the crop to 24 bits.
    d.Pon_Pixel(3, 2, Color_RGB(248, 0, 8));
    ASSERT_TRUE(d.Recorta(c, TRect(2, 1, 5, 4)));
    EXPECT_EQ(c.Retorna_Bits_Pixel(), 24);
    EXPECT_EQ(c.Retorna_Ancho(), 3);
    EXPECT_EQ(c.Retorna_Pixel(1, 1), Color_RGB(248, 0, 8));
    const TColorIG antes = d.Retorna_Pixel(3, 2);
    d.Pon_Ydown(true); // already bottom-up
    EXPECT_EQ(d.Retorna_Pixel(3, 2), antes);
    d.Pon_Ydown(false);
    EXPECT_EQ(d.Retorna_Alto(), -4);
    // Row 2 of 4 becomes row 4 - 1 - 2 = 1 once the rows are reversed.
    EXPECT_EQ(d.Retorna_Pixel(3, 1), antes);
}

TEST(Dib_Geometria, MaskOfAKeyColourBlackensItsPixels)
{
    TDibIG d, m;
    ASSERT_TRUE(d.Crea(16, 16, 24, 0, nullptr));
    Rellena_Patron(d);
    const TColorIG magenta = Color_RGB(255, 0, 255);
    d.Pon_Pixel(15, 15, magenta);
    d.Pon_Pixel(4, 9, magenta);
    // This changes both bitmaps: the mask gets index 1 where the source has the key colour, and
    // those source pixels turn black.
    m.Crea_Mascara(d, magenta);
    ASSERT_EQ(m.Retorna_Bits_Pixel(), 1);
    int unos = 0;
    for (int y = 0; y < 16; y++)
        for (int x = 0; x < 16; x++) unos += m.Retorna_Indice(x, y);
    EXPECT_EQ(unos, 2);
    EXPECT_EQ(m.Retorna_Indice(4, 9), 1);
    EXPECT_EQ(d.Retorna_Pixel(4, 9), TColorIG(0));
    EXPECT_EQ(m.Color_Paleta(1), TColorIG(0xFFFFFF));
}
