#include "drawing/Gif.h"

#include "base/Carpeta_fichero_ulx.h"
#include "base/Dstring.h"
#include "drawing/Bmp_prueba.h"
#include "drawing/Dib_ig.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A palette bitmap of w x h with n colours whose pixel (x, y) is (x + 3 y) mod n.
void Patron(TDibIG& d, int w, int h, int bits, int n)
{
    std::vector<uint32_t> t(static_cast<size_t>(n));
    for (int i = 0; i < n; i++) t[size_t(i)] = uint32_t(i * 0x010305) & 0xFFFFFF;
    ASSERT_TRUE(d.Crea(w, h, bits, n, t.data()));
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) d.Pon_Indice(x, y, (x + 3 * y) % n);
}

// The palette bitmap written and read back, with the file's bytes.
std::string Ida_Y_Vuelta(TDibIG& d, TDibIG& r, const Carpeta_Temporal& dir)
{
    DString e;
    const std::string p = dir.Ruta("g.gif");
    EXPECT_TRUE(Graba_GIF(p.c_str(), d, e)) << e.c_str();
    EXPECT_TRUE(Lee_GIF(p.c_str(), r, e)) << e.c_str();
    return Carpeta_Temporal::Lee(p);
}

} // namespace

TEST(Gif, DepthFollowsTheTableAndPixelsRoundTrip)
{
    Carpeta_Temporal dir;
    const struct {
        int bits, colores, leidos;
    } casos[] = {{1, 2, 1}, {2, 4, 4}, {4, 16, 4}, {8, 200, 8}};
    for (const auto& c : casos) {
        TDibIG d, r;
        Patron(d, 37, 11, c.bits, c.colores);
        const std::string bytes = Ida_Y_Vuelta(d, r, dir);
        EXPECT_EQ(bytes.substr(0, 6), "GIF87a");
        // Exactly 2^b entries in the table; the minimum code size is b, at least 2.
        const int b = c.bits;
        EXPECT_EQ(uint8_t(bytes[10]), 0x80 | (b - 1) << 4 | (b - 1));
        EXPECT_EQ(uint8_t(bytes[13 + 3 * (1 << b) + 10]), std::max(b, 2));
        EXPECT_EQ(r.Retorna_Bits_Pixel(), c.leidos);
        EXPECT_EQ(r.Indice_Transparente(), -1);
        for (int y = 0; y < 11; y++)
            for (int x = 0; x < 37; x++) ASSERT_EQ(r.Retorna_Pixel(x, y), d.Retorna_Pixel(x, y)) << c.bits;
    }
}

TEST(Gif, TransparentIndexIsKeptWithWhiteFilling)
{
    Carpeta_Temporal dir;
    TDibIG d, r;
    Patron(d, 8, 8, 4, 16);
    d.Pon_Indice_Transparente(5);
    const std::string bytes = Ida_Y_Vuelta(d, r, dir);
    EXPECT_EQ(bytes.substr(0, 6), "GIF89a");
    EXPECT_EQ(r.Indice_Transparente(), 5);
    EXPECT_EQ(r.Retorna_Bits_Pixel(), 4);
    EXPECT_EQ(r.Num_Colores(), 256);
    EXPECT_EQ(r.Color_Paleta(16), TColorIG(0xFFFFFF));
    EXPECT_EQ(r.Color_Paleta(255), TColorIG(0xFFFFFF));
    // 256 colours and no white: colour 255 becomes white.
    TDibIG g, rg;
    Patron(g, 20, 20, 8, 256);
    g.Pon_Indice_Transparente(0);
    Ida_Y_Vuelta(g, rg, dir);
    EXPECT_EQ(rg.Color_Paleta(255), TColorIG(0xFFFFFF));
    EXPECT_EQ(rg.Color_Paleta(254), g.Color_Paleta(254));
}

TEST(Gif, LongImagesRestartTheCodeTable)
{
    // Noise fills 4096 codes several times over: the writer clears and restarts.
    Carpeta_Temporal dir;
    TDibIG d, r;
    ASSERT_TRUE(d.Crea(300, 200, 8, 256, nullptr));
    uint32_t s = 12345;
    for (int y = 0; y < 200; y++)
        for (int x = 0; x < 300; x++) {
            s = s * 1103515245 + 12345;
            d.Pon_Indice(x, y, int(s >> 16) & 0xFF);
        }
    Ida_Y_Vuelta(d, r, dir);
    for (int y = 0; y < 200; y++)
        for (int x = 0; x < 300; x++)
            ASSERT_EQ(r.Retorna_Indice(x, y), d.Retorna_Indice(x, y)) << x << "," << y;
}

TEST(Gif, InterlacedRowsAreReordered)
{
    Carpeta_Temporal dir;
    for (int alto : {1, 2, 4, 5, 9}) {
        // A two-colour image whose line k of the stream is all k % 2: the rows
        // arrive in the order 0, 8, ...; 4, ...; 2, 6, ...; 1, 3, ...
        std::vector<int> orden;
        for (int start : {0, 4, 2, 1})
            for (int r = start; r < alto; r += start == 0 ? 8 : start * 2) orden.push_back(r);
        TDibIG plano;
        const uint32_t t[2] = {0x000000, 0xFFFFFF};
        ASSERT_TRUE(plano.Crea(3, int32_t(orden.size()), 1, 2, t));
        for (size_t k = 0; k < orden.size(); k++)
            for (int x = 0; x < 3; x++) plano.Pon_Indice(x, plano.Alto_Absoluto() - 1 - int(k), int(k % 2));
        const std::string p = dir.Ruta("i.gif");
        DString e;
        ASSERT_TRUE(Graba_GIF(p.c_str(), plano, e));
        std::string bytes = Carpeta_Temporal::Lee(p);
        bytes[13 + 6 + 9] |= 0x40; // the interlace flag of the image descriptor
        dir.Crea("i.gif", bytes);
        TDibIG r;
        ASSERT_TRUE(Lee_GIF(p.c_str(), r, e)) << e.c_str();
        for (size_t k = 0; k < orden.size(); k++)
            EXPECT_EQ(r.Retorna_Indice(1, alto - 1 - orden[k]), int(k % 2)) << alto << " line " << k;
    }
}

TEST(Gif, FailuresAndTruncatedData)
{
    Carpeta_Temporal dir;
    TDibIG d, r;
    DString e;
    EXPECT_FALSE(Lee_GIF(dir.Ruta("none.gif").c_str(), r, e));
    EXPECT_EQ(std::string(e.c_str()), "Error opening gif:" + dir.Ruta("none.gif"));
    const std::string png = dir.Crea("p.gif", "\x89PNG\r\n\x1a\n0000000000");
    EXPECT_FALSE(Lee_GIF(png.c_str(), r, e));
    EXPECT_EQ(std::string(e.c_str()), "Error 2 opening gif " + png);
    // A screen without any image decodes nothing.
    const std::string vacio = dir.Crea("v.gif", std::string("GIF89a\x02\0\x02\0\0\0\0;", 14));
    EXPECT_FALSE(Lee_GIF(vacio.c_str(), r, e));
    EXPECT_EQ(std::string(e.c_str()), "Error 3 opening gif " + vacio);

    ASSERT_TRUE(d.Crea(5, 5, 24, 0, nullptr));
    EXPECT_FALSE(Graba_GIF(dir.Ruta("x.gif").c_str(), d, e));
    EXPECT_NE(std::string(e.c_str()).find("more than 8 bits"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(dir.Ruta("x.gif")));

    // Cut anywhere after the code size, a file still decodes what it holds.
    TDibIG g;
    Patron(g, 40, 30, 8, 256);
    const std::string p = dir.Ruta("t.gif");
    ASSERT_TRUE(Graba_GIF(p.c_str(), g, e));
    const std::string bytes = Carpeta_Temporal::Lee(p);
    const size_t datos = 13 + 768 + 10 + 1;
    for (size_t n = datos + 10; n < bytes.size(); n += 97) {
        const std::string cortado = dir.Crea("c.gif", bytes.substr(0, n));
        ASSERT_TRUE(Lee_GIF(cortado.c_str(), r, e)) << n;
        EXPECT_EQ(r.Retorna_Pixel(0, r.Alto_Absoluto() - 1), g.Retorna_Pixel(0, g.Alto_Absoluto() - 1)) << n;
    }
}

TEST(Gif, ImagesLargerThanTheirDataCouldHoldAreRefused)
{
    // A 2-colour image whose data are a clear code, one pixel and the end code.
    auto gif = [](int w, int h) {
        Bytes b;
        b.raw("GIF89a").u16(unsigned(w)).u16(unsigned(h)).u8(0x80).u8(0).u8(0);
        b.u8(0).u8(0).u8(0).u8(255).u8(255).u8(255);
        b.u8(0x2C).u16(0).u16(0).u16(unsigned(w)).u16(unsigned(h)).u8(0);
        b.u8(2).u8(2).u8(0x44).u8(0x01).u8(0).u8(0x3B);
        return b.b;
    };
    Carpeta_Temporal dir;
    TDibIG r;
    DString e;
    const std::string grande = dir.Crea("big.gif", gif(65535, 65535));
    EXPECT_FALSE(Lee_GIF(grande.c_str(), r, e));
    EXPECT_EQ(std::string(e.c_str()), "Error 3 opening gif " + grande);
    EXPECT_TRUE(r.Vacio());
    // Up to 8 million pixels need no data to speak of.
    const std::string limite = dir.Crea("limit.gif", gif(4096, 2048));
    ASSERT_TRUE(Lee_GIF(limite.c_str(), r, e)) << e.c_str();
    EXPECT_EQ(r.Retorna_Ancho(), 4096);
    EXPECT_EQ(r.Retorna_Pixel(0, r.Alto_Absoluto() - 1), Color_RGB(0, 0, 0));
}
