// The large-image viewer's defaults: which images load whole, single pixels read
// through strips of whole lines, the whole-image read.

#include "drawing/Visor_grandes_bitmaps.h"

#include "drawing/Dibig_format.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A viewer of a computed picture: pixel (x, line) is Tono(x, line). It answers
// every zone read at the source's size into a bottom-up bitmap and records it.
struct Visor_Contado : TVisorGrandesBitmaps {
    int32_t bits;
    std::vector<TRect> lecturas;
    TParamsSubTDib ultimos;

    Visor_Contado(int32_t w, int32_t h, int32_t b = 24) : bits(b)
    {
        ancho = w;
        alto = h;
    }
    static uint8_t Tono(int x, int linea) { return uint8_t(x * 7 + linea * 13); }

    void Cierra() override {}
    bool Abre(const char*, DString&, uint8_t) override { return true; }
    int32_t Bits_Pixel() override { return bits; }
    bool Lee_Zona(const TRect& o, const TRect& d, TParamsSubTDib& p) override
    {
        lecturas.push_back(o);
        ultimos = p;
        TDibIG& z = *p.destino;
        const int n = d.Height();
        if (!z.Crea(d.Width(), n, bits, bits == 8 ? 256 : 0, nullptr)) return false;
        for (int l = 0; l < n; l++)
            for (int x = 0; x < d.Width(); x++) {
                const uint8_t t = Tono(o.left + x, o.top + l);
                if (bits == 8)
                    z.Pon_Indice(x, n - 1 - l, t);
                else
                    z.Pon_Pixel(x, n - 1 - l, Color_RGB(t, 1, 2));
            }
        return true;
    }
};

// A viewer that reads no zones.
struct Visor_Mudo : TVisorGrandesBitmaps {
    Visor_Mudo()
    {
        ancho = 50;
        alto = 40;
    }
    void Cierra() override {}
    bool Abre(const char*, DString&, uint8_t) override { return true; }
    int32_t Bits_Pixel() override { return 24; }
};

} // namespace

TEST(Visor_Grandes_Bitmaps, ImagesUnder2000PixelsASideLoadWhole)
{
    const struct {
        int32_t ancho, alto;
        bool entero;
    } casos[] = {
        {1999, 1999, true}, {2000, 10, false}, {10, 2000, false}, {1999, -1999, true}, {10, -2000, false},
    };
    for (const auto& c : casos)
        EXPECT_EQ(Visor_Contado(c.ancho, c.alto).Se_Puede_Cargar_Entero(), c.entero)
            << c.ancho << "x" << c.alto;
}

// A strip spans 128,000 pixels' worth of whole lines (one at least) from the line
// asked for, and stops at the last line of the image.
TEST(Visor_Grandes_Bitmaps, PixelStripsHoldTheLineAskedAndNothingPastTheImage)
{
    const struct {
        int32_t ancho, alto, x, y;
        TRect tira;
    } casos[] = {
        {200000, 5, 199999, 2, TRect(0, 2, 199999, 2)},  {64000, 3, 5, 0, TRect(0, 0, 63999, 1)},
        {1000, 1000, 3, 0, TRect(0, 0, 999, 127)},       {1000, -1000, 3, 950, TRect(0, 950, 999, 999)},
        {1000, 1000, 999, 999, TRect(0, 999, 999, 999)}, {300, 1, 0, 0, TRect(0, 0, 299, 0)},
    };
    for (const auto& c : casos) {
        Visor_Contado v(c.ancho, c.alto);
        EXPECT_EQ(v.Color_Pixel(c.x, c.y, 0), Color_RGB(Visor_Contado::Tono(c.x, c.y), 1, 2)) << c.ancho;
        ASSERT_EQ(v.lecturas.size(), 1u) << c.ancho;
        EXPECT_EQ(v.lecturas[0], c.tira) << c.ancho << "x" << c.alto << " at line " << c.y;
        EXPECT_EQ(v.rect_tira, c.tira);
        ASSERT_TRUE(v.tira);
        EXPECT_EQ(v.tira->Alto_Absoluto(), c.tira.bottom - c.tira.top + 1);
        EXPECT_EQ(v.ultimos.dc, nullptr);
    }
}

// Reading every pixel left to right, top to bottom reads each strip once; going
// back to a line left behind reads again.
TEST(Visor_Grandes_Bitmaps, ScanningCostsOneZoneReadAStrip)
{
    for (int32_t bits : {24, 8}) {
        Visor_Contado v(500, -600, bits); // strips of 256 lines: 0-255, 256-511, 512-599
        bool iguales = true;
        for (int y = 0; y < 600; y++)
            for (int x = 0; x < 500; x++) {
                const uint8_t t = Visor_Contado::Tono(x, y);
                if (bits == 8)
                    iguales &= v.Valor_Pixel(x, y, 0) == t;
                else
                    iguales &= v.Color_Pixel(x, y, 0) == Color_RGB(t, 1, 2) &&
                               v.Valor_Pixel(x, y, 0) == int32_t(uint32_t(Color_RGB(t, 1, 2)));
            }
        EXPECT_TRUE(iguales) << bits;
        ASSERT_EQ(v.lecturas.size(), 3u) << bits;
        EXPECT_EQ(v.lecturas[1], TRect(0, 256, 499, 511));
        EXPECT_EQ(v.lecturas[2], TRect(0, 512, 499, 599));
        v.Color_Pixel(0, 10, 0);
        EXPECT_EQ(v.lecturas.size(), 4u);
        EXPECT_EQ(v.lecturas[3], TRect(0, 10, 499, 265));
    }
}

TEST(Visor_Grandes_Bitmaps, PixelsOutsideTheImageAreBlackAndReadNothing)
{
    Visor_Contado v(30, 20);
    for (const TPointIG& p : {TPointIG(-1, 0), TPointIG(30, 0), TPointIG(0, -1), TPointIG(0, 20)}) {
        EXPECT_EQ(v.Color_Pixel(p.x, p.y, 0), TColorIG(0)) << p.x << "," << p.y;
        EXPECT_EQ(v.Valor_Pixel(p.x, p.y, 0), 0);
    }
    EXPECT_TRUE(v.lecturas.empty());
}

TEST(Visor_Grandes_Bitmaps, AViewerThatReadsNoZonesDrawsNothing)
{
    Visor_Mudo v;
    TDibIGformat destino;
    TParamsSubTDib p;
    p.destino = &destino;
    EXPECT_FALSE(v.Lee_Zona(TRect(0, 0, 49, 39), TRect(0, 0, 50, 40), p));
    EXPECT_TRUE(destino.Vacio());
    EXPECT_EQ(p.resultado, 0);
    EXPECT_EQ(v.Color_Pixel(3, 3, 0), TColorIG(0));
    EXPECT_FALSE(v.tira) << "a failed read keeps no strip";
    DString e;
    EXPECT_FALSE(v.Leer_Entero(destino, e));
    EXPECT_TRUE(destino.Vacio());
}

TEST(Visor_Grandes_Bitmaps, WholeReadsTakeEveryLineAtOnce)
{
    Visor_Contado v(40, -30);
    TDibIG d;
    DString e;
    ASSERT_TRUE(v.Leer_Entero(d, e));
    ASSERT_EQ(v.lecturas.size(), 1u);
    EXPECT_EQ(v.lecturas[0], TRect(0, 0, 39, 29));
    EXPECT_EQ(v.ultimos.destino, &d);
    EXPECT_EQ(v.ultimos.multithread, 0);
    EXPECT_EQ(v.ultimos.dc, nullptr);
    EXPECT_EQ(d.Retorna_Ancho(), 40);
    EXPECT_EQ(d.Alto_Absoluto(), 30);
}
