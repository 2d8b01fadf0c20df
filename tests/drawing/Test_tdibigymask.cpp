#include "drawing/Tdibigymask.h"

#include "base/Carpeta_fichero_ulx.h"
#include "base/Ziper.h"
#include "drawing/Ico_prueba.h"
#include "drawing/Icono_ig.h"

#include <gtest/gtest.h>

namespace {

// A 16 x 16 symbol on magenta: a red square from (4, 4) to (11, 11), picture rows.
uint32_t Simbolo(int x, int y)
{
    // The bounds are half open, giving 8 x 8 = 64 red pixels; zero means background and is not a
    // colour to draw.
    return x >= 4 && x < 12 && y >= 4 && y < 12 ? 0xFFC81E1E : 0x00000000;
}

void Guarda_Simbolo(const std::string& path, TColorIG fondo = Color_RGB(255, 0, 255))
{
    TDibIG d;
    // A failed ASSERT here leaves this helper and not the calling test, which goes on to its own
    // load and fails there.
    ASSERT_TRUE(d.Crea(16, 16, 24, 0, nullptr));
    for (int y = 0; y < 16; y++)
        for (int x = 0; x < 16; x++)
            d.Pon_Pixel(x, 15 - y, Simbolo(x, y) ? Color_De_Palabra(Simbolo(x, y)) : fondo);
    ASSERT_TRUE(d.Guarda_BMP(path.c_str()));
}

int Transparentes(TDibIGyMask& m)
{
    // Adding up the indices counts pixels because the mask holds 0 or 1.
    int n = 0;
    for (int y = 0; y < m.Retorna_Alto(); y++)
        for (int x = 0; x < m.Retorna_Ancho(); x++) n += m.Mascara().Retorna_Indice(x, y);
    return n;
}

} // namespace

TEST(Dib_Y_Mascara, TheKeyColourOfTheTopRightPixelBecomesTheMask)
{
    Carpeta_Temporal dir;
    Guarda_Simbolo(dir.Ruta("s.bmp"));
    TDibIGyMask m;
    DString e;
    ASSERT_TRUE(m.Lee_Fichero(dir.Ruta("s.bmp").c_str(), e)) << e.c_str();
    EXPECT_EQ(m.color_transparente, Color_RGB(255, 0, 255));
    // All 256 pixels less the 64 of the red square, 192 in all.
    EXPECT_EQ(Transparentes(m), 256 - 64);
    EXPECT_EQ(m.Mascara().Retorna_Indice(0, 0), 1);
    EXPECT_EQ(m.Imagen().Retorna_Pixel(0, 0), TColorIG(0));
    EXPECT_EQ(m.Mascara().Retorna_Indice(5, 5), 0);
    EXPECT_EQ(m.Imagen().Retorna_Pixel(5, 5), Color_RGB(0xC8, 0x1E, 0x1E));
    // Saved over a background, the transparent pixels take it.
    ASSERT_TRUE(m.Guarda_BMP(dir.Ruta("o.bmp").c_str(), Color_RGB(0, 0, 255)));
    TDibIG o;
    ASSERT_TRUE(o.Lee_Fichero_BMP(dir.Ruta("o.bmp").c_str(), e));
    EXPECT_EQ(o.Retorna_Pixel(0, 0), Color_RGB(0, 0, 255));
}

TEST(Dib_Y_Mascara, TurningKeepsOneCopyAndSmallAnglesDoNothing)
{
    Carpeta_Temporal dir;
    Guarda_Simbolo(dir.Ruta("s.bmp"));
    TDibIGyMask m;
    DString e;
    ASSERT_TRUE(m.Lee_Fichero(dir.Ruta("s.bmp").c_str(), e));
    ASSERT_TRUE(m.Gira(0.01));
    // While there is no turned copy both accessors give the same object, so comparing addresses
    // tells whether one is in use.
    EXPECT_EQ(&m.Imagen(), &m.Imagen_Sin_Girar());
    ASSERT_TRUE(m.Gira(0.5));
    EXPECT_NE(&m.Imagen(), &m.Imagen_Sin_Girar());
    // The turned picture grows beyond 16 pixels to hold the corners of the square.
    EXPECT_GT(m.Retorna_Ancho(), 16);
    // The corners outside the turned picture are black and transparent.
    EXPECT_EQ(m.Imagen().Retorna_Pixel(0, 0), TColorIG(0));
    EXPECT_EQ(m.Mascara().Retorna_Indice(0, 0), 1);
    // The angle counts from the unturned picture, so 0 undoes the 0.5 instead of being added to
    // it.
    ASSERT_TRUE(m.Gira(0));
    EXPECT_EQ(&m.Imagen(), &m.Imagen_Sin_Girar());
    ASSERT_TRUE(m.Gira(0.5));
    EXPECT_NE(&m.Imagen(), &m.Imagen_Sin_Girar());
}

TEST(Dib_Y_Mascara, EightBitSymbolsGainBlackBeforeTheirKeyIsBlackened)
{
    Carpeta_Temporal dir;
    TDibIG d;
    // The palette has no black, so blackening the key needs a fourth entry.
    const uint32_t t[3] = {0xFF00FF, 0x00FF00, 0xFFFFFF};
    ASSERT_TRUE(d.Crea(4, 4, 8, 3, t));
    d.Rellena_Indice(1);
    d.Pon_Indice(3, 3, 0);
    d.Pon_Indice(0, 0, 0);
    ASSERT_TRUE(d.Guarda_BMP(dir.Ruta("p.bmp").c_str()));
    TDibIGyMask m;
    DString e;
    ASSERT_TRUE(m.Lee_Fichero(dir.Ruta("p.bmp").c_str(), e));
    EXPECT_EQ(m.Imagen().Colores_Usados(), 4u);
    // The added black took the first free index, 3, and the key pixels were moved to it from index
    // 0.
    EXPECT_EQ(m.Imagen().Retorna_Indice(0, 0), 3);
    EXPECT_EQ(m.Imagen().Retorna_Pixel(0, 0), TColorIG(0));
    EXPECT_EQ(Transparentes(m), 2);
}

TEST(Dib_Y_Mascara, OtherExtensionsAndTheZipArchiveOfTheFolder)
{
    Carpeta_Temporal dir;
    TDibIGyMask m;
    // A preset text shows that an extension the loader does not take returns false without writing
    // a message.
    DString e = "unchanged";
    EXPECT_FALSE(m.Lee_Fichero(dir.Ruta("s.png").c_str(), e));
    EXPECT_STREQ(e.c_str(), "unchanged");
    // The file exists with a white key; the archive named after its folder holds
    // a magenta one, which is taken.
    std::filesystem::create_directory(dir.dir / "pack");
    Guarda_Simbolo((dir.dir / "pack" / "s.bmp").string(), Color_RGB(255, 255, 255));
    Guarda_Simbolo(dir.Ruta("magenta.bmp"));
    // The entry is stored as s.bmp although its source is magenta.bmp, so it matches the loose
    // file by name and the key colour reveals which of the two was read.
    ASSERT_TRUE(Comprime_Archivo_Zip(dir.Ruta("pack.zip").c_str(), "s.bmp", dir.Ruta("magenta.bmp").c_str()));
    ASSERT_TRUE(m.Lee_Fichero((dir.dir / "pack" / "s.bmp").c_str(), e)) << e.c_str();
    EXPECT_EQ(m.color_transparente, Color_RGB(255, 0, 255));
    // Named inside the archive's folder only, it is read from the archive too.
    std::filesystem::remove(dir.dir / "pack" / "s.bmp");
    // A new object, so nothing kept from the previous load can satisfy the check.
    TDibIGyMask z;
    ASSERT_TRUE(z.Lee_Fichero((dir.dir / "pack" / "s.bmp").c_str(), e)) << e.c_str();
    EXPECT_EQ(Transparentes(z), 256 - 64);
}

TEST(Icono, TheThirtyTwoEntryIsChosenAndMasksComeFromTheFile)
{
    // A 16 x 16 entry first, then a 32 x 32 one with transparent corners.
    auto pequena = [](int, int) { return 0xFF0000FFu; };
    // Alpha is the top byte of the word: 0 leaves the 8 x 8 corner transparent, 0xFF makes the
    // rest opaque.
    auto grande = [](int x, int y) { return x < 8 && y < 8 ? 0u : 0xFF20C040u; };
    const std::string ico =
        Ico({{16, 16, Entrada_32(16, 16, pequena)}, {32, 32, Entrada_32(32, 32, grande)}});
    TIconIG icono;
    // The directory is loaded first, then Extrae_Bitmaps makes the picture and mask that the
    // accessors give.
    ASSERT_TRUE(icono.Carga_Datos(reinterpret_cast<const uint8_t*>(ico.data()), ico.size()));
    ASSERT_TRUE(icono.Extrae_Bitmaps());
    const TDibIG& img = *icono.Imagen();
    const TDibIG& masc = *icono.Mascara();
    ASSERT_EQ(img.Retorna_Ancho(), 32);
    EXPECT_GT(img.Retorna_Alto(), 0) << "bottom-up";
    EXPECT_EQ(masc.Retorna_Indice(0, 31), 1) << "top-left is transparent";
    EXPECT_EQ(img.Retorna_Pixel(0, 31), TColorIG(0));
    EXPECT_EQ(masc.Retorna_Indice(20, 20), 0);
    EXPECT_EQ(img.Retorna_Pixel(20, 20), Color_RGB(0x20, 0xC0, 0x40));
}

TEST(Icono, PaletteAndPngEntries)
{
    const std::vector<uint32_t> tabla = {0x000000, 0xFF0000, 0x00FF00, 0x0000FF};
    const std::string ico4 =
        Ico({{8, 8,
              Entrada_4(
                  8, 8, tabla, [](int x, int) { return x % 4; }, [](int x, int y) { return x == y; })}});
    TIconIG a;
    ASSERT_TRUE(a.Carga_Datos(reinterpret_cast<const uint8_t*>(ico4.data()), ico4.size()));
    ASSERT_TRUE(a.Extrae_Bitmaps());
    EXPECT_EQ(a.Imagen()->Retorna_Pixel(1, 7), Color_RGB(0xFF, 0, 0));
    EXPECT_EQ(a.Mascara()->Retorna_Indice(3, 7 - 3), 1);
    // Picture pixel (3, 3) has index 3, a blue, but it is on the masked diagonal and so comes out
    // black.
    EXPECT_EQ(a.Imagen()->Retorna_Pixel(3, 7 - 3), TColorIG(0));

    const std::string icop =
        Ico({{24, 20, Entrada_PNG(24, 20, [](int x, int) { return x < 12 ? 0x80FFFFFFu : 0xFF3060A0u; })}});
    TIconIG b;
    ASSERT_TRUE(b.Carga_Datos(reinterpret_cast<const uint8_t*>(icop.data()), icop.size()));
    ASSERT_TRUE(b.Extrae_Bitmaps());
    EXPECT_EQ(b.Imagen()->Retorna_Ancho(), 24);
    EXPECT_EQ(b.Mascara()->Retorna_Indice(2, 5), 0) << "alpha 128 is opaque";
    EXPECT_EQ(b.Imagen()->Retorna_Pixel(20, 5), Color_RGB(0x30, 0x60, 0xA0));

    // Damaged directories and entries are refused.
    for (size_t n : {size_t(3), size_t(6 + 16), ico4.size() - 10}) {
        TIconIG c;
        EXPECT_FALSE(c.Carga_Datos(reinterpret_cast<const uint8_t*>(ico4.data()), n)) << n;
        // After a refused load there is nothing to extract, so this step must fail as well.
        EXPECT_FALSE(c.Extrae_Bitmaps());
    }
}

TEST(Icono, IcoFilesGiveTheirAndMaskAsTheMask)
{
    Carpeta_Temporal dir;
    const std::string ico =
        Ico({{32, 32, Entrada_32(32, 32, [](int x, int y) { return x < 8 && y < 8 ? 0u : 0xFF20C040u; })}});
    TDibIGyMask m;
    DString e;
    ASSERT_TRUE(m.Lee_Fichero(dir.Crea("i.ico", ico).c_str(), e));
    EXPECT_EQ(m.Mascara().Retorna_Indice(0, 31), 1);
    // The top right pixel has this same green. Were it taken as the key colour, as for a bitmap,
    // this pixel would be transparent; the 0 shows that the icon's own mask was used.
    EXPECT_EQ(m.Mascara().Retorna_Indice(31, 0), 0);
    EXPECT_EQ(m.Imagen().Retorna_Pixel(31, 0), Color_RGB(0x20, 0xC0, 0x40));
}
