#include "drawing/Dib_ig.h"

#include "base/Carpeta_fichero_ulx.h"
#include "base/Dstring.h"
#include "base/Fichero_ulx.h"
#include "drawing/Bmp_prueba.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

struct Lectura {
    bool ok;
    std::string error;
    TDibIG dib;
};

void Lee(const std::string& bytes, Lectura& r)
{
    TFicheroULXdatos f(FITX_ULX_LECTURA | FITX_ULX_BINARIO, bytes.data(), int32_t(bytes.size()));
    DString e;
    r.ok = r.dib.Lee_BMP(f, true, e);
    r.error = e.c_str();
}

const std::string Prefijo = "Error reading the BMP file.";

} // namespace

TEST(Dib_Bmp, FiveSixFiveRoundTripsWithMasksAfterTheHeader)
{
    Carpeta_Temporal dir;
    TDibIG d;
    ASSERT_TRUE(d.Crea(5, 3, 16, 565, nullptr));
    for (int y = 0; y < 3; y++)
        for (int x = 0; x < 5; x++) d.Pon_Indice(x, y, (x * 7919 + y * 104729) & 0xFFFF);
    const std::string path = dir.Ruta("s.bmp");
    ASSERT_TRUE(d.Guarda_BMP(path.c_str()));
    const std::string bytes = Carpeta_Temporal::Lee(path);
    EXPECT_EQ(uint8_t(bytes[10]), 66) << "pixel-data offset";
    TDibIG r;
    DString e;
    ASSERT_TRUE(r.Lee_Fichero_BMP(path.c_str(), e)) << e.c_str();
    EXPECT_EQ(r.Codigo_Formato_16(), 565);
    EXPECT_EQ(std::memcmp(r.Bits(), d.Bits(), size_t(d.Bytes_Imagen())), 0);
}

TEST(Dib_Bmp, ImageSizeIsRecomputedAndTopDownStays)
{
    Lectura r;
    // A 2 x 2 top-down 24-bit file whose header says image size 0.
    std::string px =
        std::string("\x01\x02\x03\x04\x05\x06\0\0", 8) + std::string("\x07\x08\x09\x0a\x0b\x0c\0\0", 8);
    std::string bmp = Bmp(2, -2, 24, 0, {}, px);
    bmp[34] = bmp[35] = bmp[36] = bmp[37] = 0;
    Lee(bmp, r);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.dib.Tamano_Imagen(), 16u);
    EXPECT_EQ(r.dib.Retorna_Alto(), -2);
    EXPECT_EQ(r.dib.Retorna_Pixel(1, 0), Color_RGB(6, 5, 4));
    Carpeta_Temporal dir;
    ASSERT_TRUE(r.dib.Guarda_BMP(dir.Ruta("t.bmp").c_str()));
    int32_t w, h;
    int bits;
    ASSERT_TRUE(TDibIG::Lee_Fichero_BMP_Info(dir.Ruta("t.bmp").c_str(), w, h, bits));
    EXPECT_EQ(h, -2);
    EXPECT_EQ(bits, 24);
}

TEST(Dib_Bmp, Os2TablesAreWidenedAndGapsSkipped)
{
    // OS/2 1.x: 12-byte header, 3-byte entries.
    Bytes f;
    f.raw("BM").u32(0).u32(0).u32(14 + 12 + 6 + 4);
    f.u32(12).u16(2).u16(1).u16(1).u16(1);
    f.u8(0x10).u8(0x20).u8(0x30).u8(0x40).u8(0x50).u8(0x60);
    f.n(4, 0xEE); // gap before the pixels
    f.u8(0x40).n(3);
    Lectura r;
    Lee(f.b, r);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.dib.Color_Paleta(0), Color_RGB(0x30, 0x20, 0x10));
    EXPECT_EQ(r.dib.Color_Paleta(1), Color_RGB(0x60, 0x50, 0x40));
    EXPECT_EQ(r.dib.Paleta()[7], 0) << "reserved byte";
    EXPECT_EQ(r.dib.Retorna_Indice(0, 0), 0);
    EXPECT_EQ(r.dib.Retorna_Indice(1, 0), 1);
    // An offset inside the table causes no skip.
    Lee(Bmp(1, 1, 24, 0, {}, std::string("\x01\x02\x03\0", 4), 20), r);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.dib.Retorna_Pixel(0, 0), Color_RGB(3, 2, 1));
}

TEST(Dib_Bmp, RefusedFilesGiveTheirTexts)
{
    const std::string px(8, '\0');
    struct Caso {
        std::string bytes, detalle;
    } casos[] = {
        {"XX" + Bmp(1, 1, 24, 0, {}, px).substr(2), " 1"},
        {Bmp(1, 1, 24, 0, {}, px, 0, 108), " 3"},
        {Bmp(1, 1, 24, 0, {}, px, 0, 124), " 3"},
        {Bmp(1, 1, 24, 0, {}, px).substr(0, 20), " Invalid PM 1.x DIB Header"},
        {Bmp(16, 16, 24, 0, {}, std::string(700, '\0')), "Could not read DIB bits"},
        {Bmp(4, 4, 8, 2, {}, px), "Unsupported DIB compression"},
        {Bmp(4, 4, 4, 1, {}, px), "Unsupported DIB compression"},
        {Bmp(4, -4, 4, 2, {}, px), "Unsupported DIB compression"},
        {Bmp(4, 4, 8, 4, {}, px), "Unsupported DIB compression"},
        {Bmp(1, 1, 8, 3, {}, px), "Unsupported DIB compression"},
        {Bmp(1, 1, 8, 0, std::vector<uint32_t>(257, 0), px), "Invalid DIB color table"},
        {Bmp(1, 1, 8, 0, std::vector<uint32_t>(10, 0), "").substr(0, 70), "Could not read DIB color table"},
        // A size that claims gigabytes is refused against the file, before anything is allocated.
        {Bmp(40000, 40000, 32, 0, {}, px), " Error alocating memory for the bitmap."},
        {Bmp(10000, 10000, 24, 0, {}, px), "Could not read DIB bits"},
        // Run-length data too: rows that could never be expanded, and more pixels
        // than the bytes present could code.
        {Bmp(0x7FFFFFFF, 2, 8, 1, {}, std::string(1200, '\x01')), " Error alocating memory for the bitmap."},
        {Bmp(65536, 65536, 8, 1, {}, std::string(178, '\x01')), " Error alocating memory for the bitmap."},
        {Bmp(8192, 8192, 8, 1, {}, std::string(1200, '\xFF')), "Could not read DIB bits"},
        {Bmp(16384, 16384, 4, 2, {}, std::string(1200, '\xFF')), "Could not read DIB bits"},
        {Bmp(0, 5, 24, 0, {}, px), "Invalid size of DIB"},
    };
    for (const Caso& c : casos) {
        Lectura r;
        Lee(c.bytes, r);
        EXPECT_FALSE(r.ok) << c.detalle;
        EXPECT_EQ(r.error, Prefijo + c.detalle);
        EXPECT_TRUE(r.dib.Vacio());
    }
    TDibIG d;
    DString e;
    EXPECT_FALSE(d.Lee_Fichero_BMP("/no/such/file.bmp", e));
    EXPECT_STREQ(e.c_str(), "Error: File not found: /no/such/file.bmp");
}

TEST(Dib_Bmp, RunLengthDataExpandWithinTheImage)
{
    // 4 x 3: a run, an absolute run, end of line, a delta (right 1, down 1), a run
    // that would cross the row end, then end of bitmap.
    Bytes rle;
    rle.u8(2).u8(5).u8(0).u8(3).u8(7).u8(8).u8(9).u8(0); // 5 5 7 8 | (then 9: one too many, clipped)
    rle.u8(0).u8(0);                                     // next row
    rle.u8(0).u8(2).u8(1).u8(1);                         // delta
    rle.u8(9).u8(6);                                     // 6 from column 1 of row 2, clipped
    rle.u8(0).u8(1);
    Lectura r;
    Lee(Bmp(4, 3, 8, 1, std::vector<uint32_t>(10, 0x111111), rle.b), r);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_TRUE(r.dib.Es_Comprimido());
    r.dib.Expande_RLE8();
    ASSERT_FALSE(r.dib.Es_Comprimido());
    const int want[3][4] = {{5, 5, 7, 8}, {0, 0, 0, 0}, {0, 6, 6, 6}};
    for (int y = 0; y < 3; y++)
        for (int x = 0; x < 4; x++) EXPECT_EQ(r.dib.Retorna_Indice(x, y), want[y][x]) << x << "," << y;
    // Data that end inside an absolute run stop there.
    Lee(Bmp(4, 1, 8, 1, std::vector<uint32_t>(2, 0), std::string("\0\x09\x01", 3)), r);
    ASSERT_TRUE(r.ok) << r.error;
    r.dib.Expande_RLE8();
    EXPECT_EQ(r.dib.Retorna_Indice(0, 0), 1);
    EXPECT_EQ(r.dib.Retorna_Indice(1, 0), 0);
}

TEST(Dib_Bmp, FourBitRunLengthDataExpand)
{
    // 5 x 2: a run alternating 1 and 2, an absolute run of three (two bytes), end of
    // line, a delta (right 2, down 0), a run of 3 that the row end clips, end of bitmap.
    Bytes rle;
    rle.u8(2).u8(0x12).u8(0).u8(3).u8(0x34).u8(0x50); // 1 2 3 4 5
    rle.u8(0).u8(0);
    rle.u8(0).u8(2).u8(2).u8(0);
    rle.u8(5).u8(0x67); // 6 7 6 from column 2
    rle.u8(0).u8(1);
    Lectura r;
    Lee(Bmp(5, 2, 4, 2, std::vector<uint32_t>(16, 0), rle.b), r);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_TRUE(r.dib.Es_Comprimido());
    r.dib.Expande_RLE8();
    ASSERT_FALSE(r.dib.Es_Comprimido());
    EXPECT_EQ(r.dib.Retorna_Bits_Pixel(), 4);
    const int want[2][5] = {{1, 2, 3, 4, 5}, {0, 0, 6, 7, 6}};
    for (int y = 0; y < 2; y++)
        for (int x = 0; x < 5; x++) EXPECT_EQ(r.dib.Retorna_Indice(x, y), want[y][x]) << x << "," << y;

    // An image of a few million pixels may be all end-of-bitmap.
    Lee(Bmp(4096, 2048, 4, 2, std::vector<uint32_t>(16, 0), std::string("\0\1", 2)), r);
    ASSERT_TRUE(r.ok) << r.error;
    r.dib.Expande_RLE8();
    EXPECT_FALSE(r.dib.Es_Comprimido());
    EXPECT_EQ(r.dib.Retorna_Indice(4095, 2047), 0);
}

TEST(Dib_Bmp, PixelsUnderAnyMasksAreDecoded)
{
    struct Caso {
        int bits;
        std::vector<uint32_t> masks;
        std::string pixel;
        TColorIG want;
        int depth;
    } casos[] = {
        // Masks the pixel code reads stay as they are.
        {16, {0xF800, 0x07E0, 0x001F}, std::string("\x1F\xF8", 2), Color_RGB(248, 0, 248), 16},
        {32, {0xFF0000, 0xFF00, 0xFF}, "\x10\x20\x30\x00", Color_RGB(0x30, 0x20, 0x10), 32},
        // Three zero masks: the plain layout.
        {32, {0, 0, 0}, "\x10\x20\x30\x00", Color_RGB(0x30, 0x20, 0x10), 32},
        // Any other masks: each channel scaled to 8 bits, in 24-bit rows.
        {32, {0xFF000000, 0xFF0000, 0xFF00}, "\x44\x33\x22\x11", Color_RGB(0x11, 0x22, 0x33), 24},
        {24, {0xFF0000, 0xFF00, 0xFF}, "\x10\x20\x30", Color_RGB(0x30, 0x20, 0x10), 24},
        {16, {0x0F00, 0x00F0, 0x000F}, std::string("\x80\x0F", 2), Color_RGB(255, 136, 0), 24},
        {32, {0x3FF00000, 0xFFC00, 0x3FF}, std::string("\x00\x00\xF8\x3F", 4), Color_RGB(255, 128, 0), 24},
        {16, {0x1, 0x0, 0x8000}, std::string("\x01\x80", 2), Color_RGB(255, 0, 255), 24},
    };
    for (const Caso& c : casos) {
        std::string fila = c.pixel;
        fila.resize(4, '\0');
        Lectura r;
        Lee(Bmp(1, 1, c.bits, 3, c.masks, fila), r);
        ASSERT_TRUE(r.ok) << c.bits << " " << c.masks[0] << ": " << r.error;
        EXPECT_EQ(r.dib.Retorna_Pixel(0, 0), c.want) << c.bits << " " << c.masks[0];
        EXPECT_EQ(r.dib.Retorna_Bits_Pixel(), c.depth) << c.bits << " " << c.masks[0];
    }
    // Decoded rows keep the orientation and the resolution.
    Bytes filas;
    filas.u32(0x000000FF).u32(0xFF000000);
    Lectura r;
    Lee(Bmp(1, -2, 32, 3, {0xFF, 0xFF00, 0xFF000000}, filas.b), r);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.dib.Retorna_Alto(), -2);
    EXPECT_EQ(r.dib.Retorna_Pixel(0, 0), Color_RGB(255, 0, 0));
    EXPECT_EQ(r.dib.Retorna_Pixel(0, 1), Color_RGB(0, 0, 255));
}

TEST(Dib_Bmp, OversizedTablesOfOwnBitmapsAreNotWritten)
{
    // A 4-bit bitmap holding 256 entries (a GIF with a transparent colour) writes 16.
    TDibIG d;
    ASSERT_TRUE(d.Crea(3, 2, 4, 256, nullptr));
    d.Pon_Color_Paleta(3, 0x123456);
    d.Pon_Indice(2, 1, 3);
    Carpeta_Temporal dir;
    ASSERT_TRUE(d.Guarda_BMP(dir.Ruta("p.bmp").c_str()));
    TDibIG r;
    DString e;
    ASSERT_TRUE(r.Lee_Fichero_BMP(dir.Ruta("p.bmp").c_str(), e)) << e.c_str();
    EXPECT_EQ(r.Colores_Usados(), 16u);
    EXPECT_EQ(r.Retorna_Pixel(2, 1), TColorIG(0x123456));
}
