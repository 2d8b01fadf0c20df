/*
 * Checks the bitmap class that opens and saves pictures by file extension, and that either loads a
 * large image whole or leaves it behind a viewer that reads zones on demand. Paging is tested with
 * a fake viewer that logs the requested zones, so images of hundreds of megabytes cost almost no
 * memory. File formats are tested by building the bytes of a file in memory or saving a small
 * bitmap in a temporary folder, then opening it and comparing pixels or the exact error text.
 * Error strings are part of what is checked, so rewording one breaks these tests.
 */
#include "drawing/Dibig_format.h"

#include "base/Carpeta_fichero_ulx.h"
#include "base/Config_base.h"
#include "base/Internet_ulx.h"
#include "base/Monitor_proc.h"
#include "base/Ziper.h"
#include "drawing/Bmp_prueba.h"
#include "drawing/Filtro_dib.h"
#include "drawing/Ico_prueba.h"
#include "drawing/Rect4_ig.h"
#include "drawing/Visor_grandes_bitmaps.h"

#include <gtest/gtest.h>

#include <QImage>

#include <vector>

namespace {

// A viewer of a picture of any size that reads nothing: it records the zones
// asked for and answers each with a one-column bitmap of the zone's rows.
struct Visor_Falso : TVisorGrandesBitmaps {
    // Sets the depth of the answered zones as well as the reported depth, so a test must change it
    // before handing the viewer over.
    int bits = 24;
    // Not owned. The viewer is moved into the bitmap under test, so the log lives in the test,
    // where it can still be read after the viewer is gone, and must be declared to outlive it.
    std::vector<std::pair<TRect, TRect>>* zonas;
    explicit Visor_Falso(int w, int h, std::vector<std::pair<TRect, TRect>>* z) : zonas(z)
    {
        ancho = w;
        alto = h;
    }
    void Cierra() override {}
    bool Abre(const char*, DString&, uint8_t) override { return true; }
    // Only the height of the answer follows the request. One column is enough to check how rows
    // are split, and it avoids allocating the full width.
    bool Lee_Zona(const TRect& o, const TRect& d, TParamsSubTDib& p) override
    {
        zonas->push_back({o, d});
        return p.destino->Crea(1, d.Height(), bits, 0, nullptr);
    }
    int32_t Bits_Pixel() override { return bits; }
    // The low bytes of the coordinates become red and green, so a returned colour shows which
    // position was asked for.
    TColorIG Color_Pixel(int32_t x, int32_t y, int32_t) override
    {
        return Color_RGB(uint8_t(x), uint8_t(y), 1);
    }
};

// Turns every pixel's red to 255, at 24 bits.
struct Filtro_Rojo : TFiltroDib {
    // The copy gives the target its size and depth, and the fill then replaces the copied colours.
    bool Aplica(TDibIG& o, TDibIG& d, VectorP<TDibIG>*, double, TMonitorProc*) override
    {
        d.Copia_De(o);
        d.Rellena(Color_RGB(255, 0, 0));
        return true;
    }
    int Bits_Salida() override { return 24; }
};

// Builds a Sun raster file: eight big-endian words, 32 bytes in all, then the colour map and the
// pixels. Both length words are taken from the strings passed in, so a test spoils the file by
// passing strings that do not fit the size and depth, or by cutting the result afterwards.
std::string Ras(uint32_t w, uint32_t h, uint32_t depth, uint32_t type, const std::string& mapa,
                const std::string& px)
{
    Bytes b;
    b.be32(0x59A66A95).be32(w).be32(h).be32(depth).be32(uint32_t(px.size())).be32(type).be32(1);
    b.be32(uint32_t(mapa.size()));
    return b.b + mapa + px;
}

} // namespace

TEST(Dibig_Format, LargeImagesStayPagedBehindTheirViewer)
{
    std::vector<std::pair<TRect, TRect>> zonas;
    TDibIGformat d;
    DString e;
    Filtro_Rojo rojo;
    // This viewer does not offer loading in one piece, so the bitmap keeps it. The size, including
    // the negative height, comes from the viewer while the bitmap itself holds no pixels.
    ASSERT_TRUE(d.Carga_De_Visor(std::make_unique<Visor_Falso>(3000, -500, &zonas), "big", e, nullptr));
    EXPECT_TRUE(d.Tiene_Visor());
    EXPECT_TRUE(d.Vacio());
    EXPECT_EQ(d.Retorna_Ancho(), 3000);
    EXPECT_EQ(d.Retorna_Alto(), -500);
    EXPECT_EQ(d.Retorna_Pixel(7, 9), Color_RGB(7, 9, 1));
    // There are no pixels to change yet. The filter is kept and runs on the zones read later,
    // which is why the zone below comes back red.
    d.Aplica_Filtro(rojo);
    TDibIG zona;
    TParamsSubTDib p;
    // The caller supplies the bitmap that receives the zone, and Lee_Zona fills it through this
    // pointer.
    p.destino = &zona;
    ASSERT_TRUE(d.Lee_Zona(TRect(0, 0, 10, 10), TRect(0, 0, 5, 5), p));
    EXPECT_EQ(zona.Retorna_Pixel(0, 0), Color_RGB(255, 0, 0)) << "the viewer's filter ran on the zone";
    // A source rectangle of zero width is refused.
    EXPECT_FALSE(d.Lee_Zona(TRect(0, 0, 0, 10), TRect(0, 0, 5, 5), p));
    d.Libera();
    EXPECT_FALSE(d.Tiene_Visor());
}

TEST(Dibig_Format, WholeReadsSplitIntoStripsOrRefuseOversizedImages)
{
    std::vector<std::pair<TRect, TRect>> zonas;
    TDibIGformat d;
    DString e;
    // Allows loading in one piece, which makes Carga_De_Visor read the picture at once and drop
    // the viewer.
    struct Entero : Visor_Falso {
        using Visor_Falso::Visor_Falso;
        bool Se_Puede_Cargar_Entero() override { return true; }
    };
    // 20000 x 12000 x 3 bytes is 720,000,000, read as four strips. A strip has 12000 / 4 + 1 =
    // 3001 rows, so the last starts at 3 * 3001 = 9003 and has 2997.
    ASSERT_TRUE(d.Carga_De_Visor(std::make_unique<Entero>(20000, 12000, &zonas), "x", e, nullptr));
    EXPECT_FALSE(d.Tiene_Visor());
    ASSERT_EQ(d.Tiras().Num(), 4);
    ASSERT_EQ(zonas.size(), 4u);
    EXPECT_EQ(zonas[0].first, TRect(0, 0, 19999, 3001));
    EXPECT_EQ(zonas[3].first, TRect(0, 9003, 19999, 12000));
    EXPECT_EQ(d.Tiras()[3].Retorna_Alto(), 2997);
    EXPECT_EQ(d.Retorna_Ancho(), 20000);
    EXPECT_EQ(d.Tamano_Imagen(), 720000000u);

    e = "";
    // 40000 x 20000 x 3 is 2,400,000,000 bytes, above 2^31 - 1, so even strips are refused. The
    // message divides by 2^30, which gives 2.2.
    EXPECT_FALSE(d.Carga_De_Visor(std::make_unique<Entero>(40000, 20000, &zonas), "x", e, nullptr));
    EXPECT_STREQ(e.c_str(),
                 "This image is too big to be loaded. Other image formatscan be loaded by paging, but "
                 "not this one 2.2 GB");

    // Small images are read whole, at 7874 pixels per metre.
    zonas.clear();
    ASSERT_TRUE(d.Carga_De_Visor(std::make_unique<Entero>(100, 80, &zonas), "x", e, nullptr));
    // One zone means that no split took place, and the target rectangle is the whole picture.
    ASSERT_EQ(zonas.size(), 1u);
    EXPECT_EQ(zonas[0].second, TRect(0, 0, 100, 80));
    EXPECT_EQ(d.Cabecera().pixels_metro_x, 7874);
}

TEST(Dibig_Format, TallNarrowImagesMakeNoEmptyStrip)
{
    // 400,000,002 bytes over 3 rows: three strips of 2 rows would leave none for the third.
    std::vector<std::pair<TRect, TRect>> zonas;
    struct Entero : Visor_Falso {
        using Visor_Falso::Visor_Falso;
        bool Se_Puede_Cargar_Entero() override { return true; }
    };
    TDibIGformat d;
    DString e;
    // Kept in a variable first because the depth has to be set before ownership moves to the
    // bitmap.
    auto v = std::make_unique<Entero>(133333334, 3, &zonas);
    v->bits = 8;
    ASSERT_TRUE(d.Carga_De_Visor(std::move(v), "x", e, nullptr));
    // Two rows in the first strip leave one for the second, and the count stops there instead of
    // at three.
    ASSERT_EQ(d.Tiras().Num(), 2);
    EXPECT_EQ(d.Tiras()[1].Retorna_Alto(), 1);
}

TEST(Dibig_Format, ExtensionsDecideHowFilesOpenAndSave)
{
    Carpeta_Temporal dir;
    TDibIG d;
    ASSERT_TRUE(d.Crea(4, 3, 32, 0, nullptr));
    Rellena_Patron(d);
    // The mixed-case extension checks that case is ignored when the format is chosen.
    ASSERT_TRUE(d.Guarda_BMP(dir.Ruta("a.Bmp").c_str()));
    TDibIGformat f;
    DString e;
    ASSERT_TRUE(f.Abre(dir.Ruta("a.Bmp").c_str(), e)) << e.c_str();
    EXPECT_EQ(f.Retorna_Pixel(3, 2), d.Retorna_Pixel(3, 2));
    // The file does not exist, yet the message is about the extension: that is decided before the
    // file is touched.
    EXPECT_FALSE(f.Abre(dir.Ruta("a.xyz").c_str(), e));
    EXPECT_EQ(std::string(e.c_str()), "Unknown bitmap file extension: " + dir.Ruta("a.xyz"));
    // A scheme in capitals is a file name, not a download.
    EXPECT_FALSE(f.Abre("HTTP://example.invalid/a.xyz", e));
    EXPECT_STREQ(e.c_str(), "Unknown bitmap file extension: HTTP://example.invalid/a.xyz");
    EXPECT_FALSE(f.Abre(dir.Ruta("m.ecw").c_str(), e));
    EXPECT_EQ(std::string(e.c_str()), "ECW images are not available: " + dir.Ruta("m.ecw"));

    // Loads the 32-bit picture again as the starting point for the saving checks.
    ASSERT_TRUE(f.Abre(dir.Ruta("a.Bmp").c_str(), e));
    ASSERT_EQ(f.Retorna_Bits_Pixel(), 32);
    // The marker shows that refusing .mpr leaves the caller's text as it was, unlike the unknown
    // extension below, which replaces it and names the file without its folder.
    e = "kept";
    EXPECT_FALSE(f.Guarda(dir.Ruta("a.mpr").c_str(), e));
    EXPECT_STREQ(e.c_str(), "kept");
    EXPECT_FALSE(f.Guarda(dir.Ruta("a.xyz").c_str(), e));
    EXPECT_STREQ(e.c_str(), "Error saving image: Extension not recognized: a.xyz");
    ASSERT_TRUE(f.Guarda(dir.Ruta("b.bmp").c_str(), e));
    EXPECT_EQ(f.Retorna_Bits_Pixel(), 24) << "saved as 24 bits and kept so";
    int32_t w, h;
    int bits;
    // A static call that fills size and depth from the file, so no bitmap object is needed. It
    // confirms that the file on disk has 24 bits, not just the object in memory.
    ASSERT_TRUE(TDibIGformat::Lee_Info(dir.Ruta("b.bmp").c_str(), w, h, bits));
    EXPECT_EQ(bits, 24);
    // The picture now has 24 bits, more than the palette of a GIF can index, and it is refused
    // rather than reduced.
    EXPECT_FALSE(f.Guarda(dir.Ruta("c.gif").c_str(), e));
    EXPECT_NE(std::string(e.c_str()).find("more than 8 bits"), std::string::npos);
}

TEST(Dibig_Format, BmpMissingBesideItsFolderArchiveIsReadFromIt)
{
    Carpeta_Temporal dir;
    TDibIG d;
    ASSERT_TRUE(d.Crea(2, 2, 24, 0, nullptr));
    d.Rellena(Color_RGB(1, 2, 3));
    ASSERT_TRUE(d.Guarda_BMP(dir.Ruta("sheet.bmp").c_str()));
    // The entry sheet.bmp goes into maps.zip, next to where a folder named maps would be. That
    // folder is never created, so opening maps/sheet.bmp can only succeed through the archive.
    ASSERT_TRUE(
        Comprime_Archivo_Zip(dir.Ruta("maps.zip").c_str(), "sheet.bmp", dir.Ruta("sheet.bmp").c_str()));
    TDibIGformat f;
    DString e;
    ASSERT_TRUE(f.Abre((dir.dir / "maps" / "sheet.bmp").c_str(), e)) << e.c_str();
    EXPECT_EQ(f.Retorna_Pixel(1, 1), Color_RGB(1, 2, 3));
}

TEST(Dibig_Format, PermanentDownloadsAlreadyThereAreNotFetched)
{
    Carpeta_Temporal dir;
    // Obtained by reference and shared, so the settings changed here reach Abre without being
    // passed to it.
    TConfigBase& c = Config_Base();
    c.Save_Downloads_Permanent.Pon(true);
    c.dir_downloads.Pon(dir.dir.c_str());
    TDibIG d;
    ASSERT_TRUE(d.Crea(2, 2, 24, 0, nullptr));
    const char* url = "http://zarvogps.invalid/x/tile.bmp";
    // Stored under the name that the download code derives from the address, which is how Abre
    // finds it again without a request.
    ASSERT_TRUE(d.Guarda_BMP(dir.Ruta(Nombre_Fichero_Descarga(url).c_str()).c_str()));
    TDibIGformat f;
    DString e;
    // The host does not exist: only the file in the downloads folder can answer.
    EXPECT_TRUE(f.Abre(url, e)) << e.c_str();
    // Nothing is stored under this name, so a fetch is needed, and names under .invalid never
    // resolve.
    EXPECT_FALSE(f.Abre("http://zarvogps.invalid/x/other.bmp", e));
    c.Save_Downloads_Permanent.Pon(false);
    // With permanent downloads off, the stored file is not used even though it is still in the
    // folder.
    EXPECT_FALSE(f.Abre(url, e));
    EXPECT_FALSE(e.Es_Vacia());
}

TEST(Dibig_Format, StripWritingWithoutAWriter)
{
    Carpeta_Temporal dir;
    TDibIGformat f;
    DString e;
    TParamsEscritura extra;
    // A value other than the expected 0, so that the check below proves Crea_Escritura sets it.
    extra.salidas[0] = 7;
    int bits = 24;
    ASSERT_TRUE(f.Crea_Escritura(dir.Ruta("o.bmp").c_str(), 4, 4, bits, 0, nullptr, extra, e));
    EXPECT_EQ(extra.salidas[0], 0);
    EXPECT_EQ(extra.salidas[1], -1);
    TDibIG tira;
    // The file was declared 4 rows high, so a strip of 3 rows is rejected. The writing stays open
    // and the correct strip below is still accepted.
    ASSERT_TRUE(tira.Crea(4, 3, 24, 0, nullptr));
    EXPECT_FALSE(f.Escribe_Tira(tira, e, nullptr));
    EXPECT_STREQ(e.c_str(), "Error in stripe size");
    // The depth may differ from that of the file: a 32-bit strip goes into a 24-bit BMP.
    ASSERT_TRUE(tira.Crea(4, 4, 32, 0, nullptr));
    tira.Rellena(Color_RGB(9, 8, 7));
    ASSERT_TRUE(f.Escribe_Tira(tira, e, nullptr)) << e.c_str();
    EXPECT_FALSE(f.Fin_Nivel(0, e, nullptr));
    // Passing true asks to abort, which is reported as a failure with the text STOP. The later
    // call with false still completes the file, as reading it back shows.
    EXPECT_FALSE(f.Cierra_Escritura(true, e, nullptr));
    EXPECT_STREQ(e.c_str(), "STOP");
    ASSERT_TRUE(f.Cierra_Escritura(false, e, nullptr)) << e.c_str();
    TDibIG r;
    ASSERT_TRUE(r.Lee_Fichero_BMP(dir.Ruta("o.bmp").c_str(), e));
    EXPECT_EQ(r.Retorna_Pixel(3, 3), Color_RGB(9, 8, 7));
    EXPECT_FALSE(f.Crea_Escritura(dir.Ruta("o.tif").c_str(), 4, 4, bits, 0, nullptr, extra, e));
    EXPECT_STREQ(e.c_str(), "Unknown extension");
}

TEST(Dibig_Format, SunRasterFiles)
{
    Carpeta_Temporal dir;
    TDibIGformat f;
    DString e;
    // 24 bits without a map: top-down, rows copied (blue, green, red).
    const std::string px24 =
        std::string("\x01\x02\x03\x04\x05\x06", 6) + std::string("\x07\x08\x09\x0a\x0b\x0c", 6);
    // Rows of 6 bytes are already even, so no padding is involved. Pixel (1, 1) is the last three
    // bytes, 0a 0b 0c, read as blue, green and red.
    ASSERT_TRUE(f.Abre(dir.Crea("a.ras", Ras(2, 2, 24, 1, "", px24)).c_str(), e)) << e.c_str();
    EXPECT_EQ(f.Retorna_Alto(), -2);
    EXPECT_EQ(f.Retorna_Pixel(1, 1), Color_RGB(0x0c, 0x0b, 0x0a));
    // An 8-bit map of 768 bytes: entry k takes red k, green 256 + k, blue 512 + k.
    std::string mapa(768, '\0');
    // The map is stored as three planes, not as triples. Green runs downwards and blue is
    // constant, so a mix-up of planes shows: index 5 must give (5, 255 - 5, 7).
    for (int k = 0; k < 256; k++)
        mapa[size_t(k)] = char(k), mapa[size_t(256 + k)] = char(255 - k), mapa[size_t(512 + k)] = 7;
    // Also covers the short extension .rs.
    ASSERT_TRUE(f.Abre(dir.Crea("b.rs", Ras(2, 1, 8, 1, mapa, std::string("\x05\x00", 2))).c_str(), e));
    EXPECT_EQ(f.Num_Colores(), 256);
    EXPECT_EQ(f.Retorna_Pixel(0, 0), Color_RGB(5, 250, 7));
    // 32 bits are X, B, G, R; 1 bit without a map has 1 black.
    ASSERT_TRUE(
        f.Abre(dir.Crea("c.ras", Ras(1, 1, 32, 1, "", std::string("\xff\x10\x20\x30", 4))).c_str(), e));
    EXPECT_EQ(f.Retorna_Pixel(0, 0), Color_RGB(0x30, 0x20, 0x10));
    // Eight pixels fill one byte, and a second pads the row to an even length. 0x80 sets only the
    // leftmost pixel, which is black, and the clear bits are white.
    ASSERT_TRUE(f.Abre(dir.Crea("d.ras", Ras(8, 1, 1, 1, "", std::string("\x80\x00", 2))).c_str(), e));
    EXPECT_EQ(f.Retorna_Pixel(0, 0), TColorIG(0));
    EXPECT_EQ(f.Retorna_Pixel(1, 0), TColorIG(0xFFFFFF));

    // In order: an unsupported type, a wrong last byte in the magic number, 10 pixel bytes where
    // 12 are needed, a file cut at 40 bytes, a depth of 4, a width of 0, a 9-byte map where two
    // colours take at most 6, and a size of 30,000,000,000 bytes that must be refused before it is
    // allocated.
    const struct {
        std::string bytes, error;
    } malos[] = {
        {Ras(2, 2, 24, 2, "", px24), "Error reading RAS: Wrong Type"},
        {"\x59\xa6\x6a\x96" + Ras(2, 2, 24, 1, "", px24).substr(4), "Error reading RAS: Wrong Magic number"},
        {Ras(2, 2, 24, 1, "", px24.substr(0, 10)), "Error reading RAS: Wrong size"},
        {Ras(2, 2, 24, 1, "", px24).substr(0, 40), "Error reading RAS: Wrong size"},
        {Ras(2, 2, 4, 1, "", px24), "Error reading RAS: Wrong size"},
        {Ras(0, 2, 24, 1, "", px24), "Error reading RAS: Wrong size"},
        {Ras(1, 1, 1, 1, std::string(9, '\1'), std::string(2, '\0')), "Error reading RAS: Wrong size"},
        {Ras(100000, 100000, 24, 1, "", px24), "Error reading RAS: Wrong size"},
    };
    for (const auto& m : malos) {
        EXPECT_FALSE(f.Abre(dir.Crea("m.ras", m.bytes).c_str(), e));
        EXPECT_EQ(std::string(e.c_str()), m.error);
        // The object still held the previous picture, so this shows that a failed open leaves it
        // empty.
        EXPECT_TRUE(f.Vacio());
    }
}

TEST(Dibig_Format, IconsBecomeEightBitsWithTheirTransparentIndex)
{
    Carpeta_Temporal dir;
    TDibIGformat f;
    DString e;
    // Pixels near the top-left corner, where x + y is below 6, are fully transparent. The rest are
    // opaque, with red x * 16 and green 0x40, so at most 16 colours are needed.
    const std::string ico = Ico({{16, 16, Entrada_32(16, 16, [](int x, int y) {
                                      return x + y < 6 ? 0u : 0xFF000000u | uint32_t(x * 16) << 16 | 0x4000;
                                  })}});
    ASSERT_TRUE(f.Abre(dir.Crea("i.ico", ico).c_str(), e)) << e.c_str();
    EXPECT_TRUE(e.Es_Vacia());
    EXPECT_EQ(f.Retorna_Bits_Pixel(), 8);
    EXPECT_GT(f.Retorna_Alto(), 0);
    EXPECT_EQ(f.Indice_Transparente(), 255);
    EXPECT_EQ(f.Color_Paleta(255), TColorIG(0xFFFFFF));
    // The result is bottom-up, so row 15 is the top of the icon and holds its transparent corner.
    // Row 0 is the bottom, where x = 15 gives red 240.
    EXPECT_EQ(f.Retorna_Indice(0, 15), 255);
    EXPECT_EQ(f.Retorna_Pixel(15, 0), Color_RGB(240, 0x40, 0));
    // 255 colours do not fit.
    const std::string muchos = Ico(
        {{16, 16, Entrada_32(16, 16, [](int x, int y) { return 0xFF000000u | uint32_t(y * 16 + x) << 8; })}});
    EXPECT_FALSE(f.Abre(dir.Crea("m.ico", muchos).c_str(), e));
    EXPECT_STREQ(e.c_str(), "Error extracting icon");
    // A file that is no icon at all gives a different message, with its full path.
    EXPECT_FALSE(f.Abre(dir.Crea("n.ico", "not an icon").c_str(), e));
    EXPECT_EQ(std::string(e.c_str()), "Error loading " + dir.Ruta("n.ico"));
}

TEST(Dibig_Format, SkinBitmapsCarryTheirPlane)
{
    Carpeta_Temporal dir;
    for (int bits : {32, 24, 8}) {
        TDibIGformat f;
        const uint32_t blanco[1] = {0xFFFFFF};
        // Eight bits need a table, here a single white entry, while the other depths get none.
        ASSERT_TRUE(f.Crea(3, 2, bits, 1, bits == 8 ? blanco : nullptr));
        f.Rellena(Color_RGB(255, 255, 255));
        if (bits == 32) f.Pon_Color_Transparente(0, 0); // every pixel opaque
        // Makes the first pixel half transparent. It is the only one whose alpha differs from 255,
        // so it alone should differ in the stored plane.
        if (bits == 32) f.Bits()[3] = 128;
        DString e;
        const std::string p = dir.Ruta("s.vbmp");
        ASSERT_TRUE(f.Guarda_VBMP(p.c_str(), e)) << e.c_str();
        const std::string b = Carpeta_Temporal::Lee(p);
        ASSERT_EQ(b.substr(0, 20), "ZarvoGPS Bitmap file");
        // Puts the value together byte by byte, low byte first, because the fields lie at offsets
        // such as 22 that are not aligned for a direct 32-bit read.
        auto i32 = [&](size_t o) {
            return int32_t(uint8_t(b[o]) | uint8_t(b[o + 1]) << 8 | uint8_t(b[o + 2]) << 16 |
                           uint8_t(b[o + 3]) << 24);
        };
        EXPECT_EQ(i32(22), 3);
        EXPECT_EQ(i32(26), 2);
        EXPECT_EQ(i32(30), 16);
        EXPECT_EQ(i32(34), bits == 32 ? 8 : 0) << bits;
        // Three pixels of 16 bits take 6 bytes, padded to 8 per row.
        EXPECT_EQ(i32(42), 16) << "two rows of 8 bytes";
        // Length of the compressed pixels, which start at byte 50. What follows them is therefore
        // found relative to P.
        const int32_t P = i32(46);
        std::vector<uint8_t> px(16);
        int64_t n = 16;
        ASSERT_TRUE(Descomprime_Memoria(reinterpret_cast<const uint8_t*>(b.data()) + 50, P, px.data(), n));
        // Premultiplied: white at alpha 128 gives 127 in each channel.
        EXPECT_EQ(px[0] | px[1] << 8, bits == 32 ? Color_RGB(127, 127, 127).A_565() : 0xFFFF);
        if (bits == 32) {
            EXPECT_EQ(i32(50 + P), 8) << "half the pixel bytes";
            std::vector<uint8_t> plano(8);
            int64_t q = 8;
            ASSERT_TRUE(Descomprime_Memoria(reinterpret_cast<const uint8_t*>(b.data()) + 58 + P, i32(54 + P),
                                            plano.data(), q));
            // The plane stores 255 minus alpha: 128 becomes 127 and an opaque 255 becomes 0.
            EXPECT_EQ(plano[0], 127);
            EXPECT_EQ(plano[1], 0);
        } else {
            // Without alpha the file ends right after the compressed pixels.
            EXPECT_EQ(b.size(), size_t(50 + P));
        }
    }
}

// PNG keeps every pixel, JPEG keeps the colours close, both top row first whatever
// the row order of the bitmap; a folder that does not exist fails with the name.
TEST(Dibig_Format, PngAndJpegPicturesWrittenByExtension)
{
    Carpeta_Temporal dir;
    TDibIGformat f;
    ASSERT_TRUE(f.Crea(16, 8, 24, 0, nullptr));
    // Red and blue halves; stored row 1 in colours of every channel.
    auto color = [](int x, int y) {
        if (y == 0 && x == 0) return 0x00FF00u;
        if (y == 1) return uint32_t(x * 0x0F1D2B + 0x102030) & 0xFFFFFFu;
        return x < 8 ? 0xFF0000u : 0x0000FFu;
    };
    // Written row by row in stored order, with y = 0 at the bottom because the height is positive.
    // The single green pixel at (0, 0) marks one corner, so a flip in either direction would be
    // noticed.
    for (int y = 0; y < 8; y++) {
        std::vector<uint32_t> fila(16);
        for (int x = 0; x < 16; x++) fila[size_t(x)] = color(x, y);
        f.Escribe_Fila(y, fila.data());
    }
    DString e;
    ASSERT_TRUE(f.Guarda(dir.Ruta("v.png").c_str(), e)) << e.c_str();
    // The capital extension must select JPEG just as the lower-case one would.
    ASSERT_TRUE(f.Guarda(dir.Ruta("v.JPG").c_str(), e)) << e.c_str();
    // Qt reads the files back, so the check does not rely on the reading code of the class under
    // test.
    const QImage png(QString::fromStdString(dir.Ruta("v.png"))),
        jpg(QString::fromStdString(dir.Ruta("v.JPG")));
    ASSERT_EQ(png.size(), QSize(16, 8));
    ASSERT_EQ(jpg.size(), QSize(16, 8));
    // Stored row 0 of a bottom-up bitmap is the bottom row of the picture.
    EXPECT_EQ(png.pixel(0, 7) & 0xFFFFFF, 0x00FF00u);
    // Picture row 3 is stored row 4. The mask drops the alpha byte that QImage adds.
    EXPECT_EQ(png.pixel(3, 3) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(png.pixel(12, 3) & 0xFFFFFF, 0x0000FFu);
    for (int y = 0; y < 8; y++)
        for (int x = 0; x < 16; x++) EXPECT_EQ(png.pixel(x, 7 - y) & 0xFFFFFF, color(x, y)) << x << "," << y;
    // JPEG is lossy, so only the dominant channel is checked, at points well away from the edge
    // between red and blue at column 8.
    EXPECT_GT(qRed(jpg.pixel(2, 2)), 200);
    EXPECT_GT(qBlue(jpg.pixel(13, 2)), 200);

    EXPECT_FALSE(f.Guarda((dir.Ruta("none") + "/v.png").c_str(), e));
    EXPECT_NE(std::string(e.c_str()).find(dir.Ruta("none") + "/v.png"), std::string::npos) << e.c_str();
}
