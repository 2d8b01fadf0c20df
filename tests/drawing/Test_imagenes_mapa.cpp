// Chart pictures read whole by extension: JPEG and PNG through Qt's reader, TIFF
// through GDAL (fixtures made with GDAL's tools from pictures written here), the
// size read from headers, and the viewers installed by the raster maps.

#include "drawing/Dibig_format.h"

#include "base/Carpeta_fichero_ulx.h"
#include "base/Monitor_proc.h"
#include "drawing/Gif.h"
#include "drawing/Visor_grandes_bitmaps.h"

#include <gtest/gtest.h>

#include <QImage>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>
#include <zlib.h>

namespace {

// Each channel depends on the position in its own way, so swapped channels, flipped rows or
// shifted columns change the colours. Pixel (1, 2) is red 35, green 83, blue 14. qRgb keeps only
// the low 8 bits of each value, so pictures wider than 8 pixels wrap around instead of failing.
QRgb Patron(int x, int y)
{
    return qRgb(x * 30 + 5, y * 40 + 3, (x * y * 7) & 255);
}

// qRgb sets alpha to 255, so an ARGB32 picture made here is opaque until a test changes single
// pixels.
QImage Imagen_Patron(int w, int h, QImage::Format formato = QImage::Format_RGB32)
{
    QImage img(w, h, formato);
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) img.setPixel(x, y, Patron(x, y));
    return img;
}

// An indexed picture: index (x + y) % 3 of the table.
QImage Imagen_Paleta(const QList<QRgb>& tabla)
{
    // The width of 5 is not a multiple of 4, so the 8-bit rows need padding in the bitmap.
    QImage img(5, 4, QImage::Format_Indexed8);
    // The table goes in before the pixels, because setPixel refuses an index that the table does
    // not hold.
    img.setColorTable(tabla);
    for (int y = 0; y < 4; y++)
        for (int x = 0; x < 5; x++) img.setPixel(x, y, uint((x + y) % 3));
    return img;
}

// Returns the path so that calls can be nested in Abre or in a command line. A failed save is
// reported but does not stop the caller. The 95 is the JPEG quality; PNG stays lossless whatever
// it is.
std::string Guarda(const QImage& img, const Carpeta_Temporal& dir, const std::string& nombre,
                   const char* formato)
{
    const std::string p = dir.Ruta(nombre);
    EXPECT_TRUE(img.save(QString::fromStdString(p), formato, 95)) << p;
    return p;
}

// Runs a GDAL tool quietly.
void Gdal(const std::string& linea)
{
    // ASSERT needs a void function and leaves only this helper, so after a failed command the
    // calling test goes on and fails again when it opens the output.
    ASSERT_EQ(std::system((linea + " >/dev/null 2>&1").c_str()), 0) << linea;
}

// The colour of picture row y from the top: the bitmap keeps its rows bottom-up.
TColorIG Pixel(const TDibIG& d, int x, int y)
{
    // Retorna_Alto must be positive for the row flip below to hold. With a height of 5, picture
    // row 1 is stored row 5 - 1 - 1 = 3.
    EXPECT_GT(d.Retorna_Alto(), 0);
    return d.Retorna_Pixel(x, d.Retorna_Alto() - 1 - y);
}

// Alpha is dropped here, so tests that care about transparency look at the raw bytes instead.
TColorIG Color(QRgb c)
{
    return Color_RGB(uint8_t(qRed(c)), uint8_t(qGreen(c)), uint8_t(qBlue(c)));
}

// The sizes are asserted first, since the loops take their limits from the Qt picture and would
// otherwise ask the bitmap for pixels it lacks. Only red, green and blue are compared.
void Compara_Con(const TDibIG& d, const QImage& img)
{
    ASSERT_EQ(d.Retorna_Ancho(), img.width());
    ASSERT_EQ(d.Retorna_Alto(), img.height());
    for (int y = 0; y < img.height(); y++)
        for (int x = 0; x < img.width(); x++)
            ASSERT_EQ(Pixel(d, x, y), Color(img.pixel(x, y))) << x << "," << y;
}

// Builds a PNG chunk: length, type, data and CRC, with both numbers written high byte first. The
// argument must start with the four-letter type, or the length below would wrap around.
std::string Chunk_Png(const std::string& tipo_y_datos)
{
    std::string c;
    // The length counts the data without the type, so "IDAT" alone gives 0.
    for (int s = 24; s >= 0; s -= 8) c += char((tipo_y_datos.size() - 4) >> s);
    // The CRC covers the type as well as the data, but not the length.
    const uLong crc =
        crc32(0, reinterpret_cast<const Bytef*>(tipo_y_datos.data()), uInt(tipo_y_datos.size()));
    c += tipo_y_datos;
    for (int s = 24; s >= 0; s -= 8) c += char(crc >> s);
    return c;
}

// A PNG of any size whose pixel data are empty.
std::string Png_Sin_Pixeles(uint32_t w, uint32_t h)
{
    std::string ihdr = "IHDR";
    // PNG stores its numbers high byte first: 30000 is written as 00 00 75 30.
    for (uint32_t v : {w, h}) ihdr += {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
    // The explicit length keeps the zero bytes, which would end the literal if it were read as a C
    // string.
    ihdr += std::string("\x08\x02\x00\x00\x00", 5);
    return "\x89PNG\r\n\x1a\n" + Chunk_Png(ihdr) + Chunk_Png("IDAT") + Chunk_Png("IEND");
}

} // namespace

TEST(Imagenes_Mapa, JpegAndPngPixelsAsQtDecodesThem)
{
    Carpeta_Temporal dir;
    // An odd width pads the 24-bit rows.
    const QImage img = Imagen_Patron(7, 5);
    // The upper-case, four-letter extension checks that JPEG is recognised in that spelling too.
    const std::string png = Guarda(img, dir, "p.png", "PNG"), jpg = Guarda(img, dir, "p.JPEG", "JPEG");
    TDibIGformat f;
    DString e;
    ASSERT_TRUE(f.Abre(png.c_str(), e)) << e.c_str();
    EXPECT_EQ(f.Retorna_Bits_Pixel(), 24);
    Compara_Con(f, img);

    // The same object is opened again without being released, so each successful read has to
    // replace the previous picture.
    ASSERT_TRUE(f.Abre(jpg.c_str(), e)) << e.c_str();
    EXPECT_EQ(f.Retorna_Bits_Pixel(), 24);
    // JPEG loses detail, so the reference is Qt's own decoding of the file and not the picture
    // that was saved.
    Compara_Con(f, QImage(QString::fromStdString(jpg)));

    // From memory, and a PNG named as a JPEG, by their content.
    const std::string bytes = Carpeta_Temporal::Lee(png);
    // The name says JPEG while the bytes are PNG. The exact comparison with the source picture
    // passes only if the content decides the decoder.
    ASSERT_TRUE(f.Lee_Imagen(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), "tile.jpg", e))
        << e.c_str();
    Compara_Con(f, img);
    ASSERT_TRUE(f.Abre(dir.Crea("mislabelled.jpg", bytes).c_str(), e)) << e.c_str();
    Compara_Con(f, img);

    // Grey JPEG and 1-bit PNG pictures: 8 bits over a table of greys.
    const std::string gris = Guarda(img.convertToFormat(QImage::Format_Grayscale8), dir, "g.jpg", "JPEG");
    ASSERT_TRUE(f.Abre(gris.c_str(), e)) << e.c_str();
    EXPECT_EQ(f.Retorna_Bits_Pixel(), 8);
    EXPECT_TRUE(f.Es_Paleta_Grises());
    Compara_Con(f, QImage(QString::fromStdString(gris)));
    // Nine 1-bit pixels take two bytes per row, so pixel 8 is the first bit of the second byte and
    // pixel 7 the last bit of the first. A mistake when unpacking across the byte limit shows in
    // one of the two checks below.
    QImage mono(9, 2, QImage::Format_Mono);
    mono.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    mono.fill(0);
    mono.setPixel(8, 0, 1);
    ASSERT_TRUE(f.Abre(Guarda(mono, dir, "m.png", "PNG").c_str(), e)) << e.c_str();
    EXPECT_EQ(f.Retorna_Bits_Pixel(), 8);
    EXPECT_EQ(Pixel(f, 8, 0), Color_RGB(255, 255, 255));
    EXPECT_EQ(Pixel(f, 7, 0), Color_RGB(0, 0, 0));
}

TEST(Imagenes_Mapa, CancelledReadLeavesNoPicture)
{
    Carpeta_Temporal dir;
    const QImage img = Imagen_Patron(7, 5);
    // Colour pictures are decoded whole into the bitmap, grey ones row by row.
    for (const std::string& ruta :
         {Guarda(img, dir, "c.jpg", "JPEG"), Guarda(img, dir, "c.png", "PNG"),
          Guarda(img.convertToFormat(QImage::Format_Grayscale8), dir, "g.jpg", "JPEG")}) {
        // Cancelled as soon as the reading has started.
        struct : TMonitorProc {
            // The reader announces its total through this call, which makes it a fixed point at
            // which to cancel, with no dependence on timing.
            void Pon_Total(int n) override
            {
                TMonitorProc::Pon_Total(n);
                Cancela();
            }
        } monitor;
        TDibIGformat f;
        DString e;
        // Cancelling counts as failure, and the bitmap must not be left holding a partly decoded
        // picture.
        EXPECT_FALSE(f.Lee_Imagen(ruta.c_str(), e, &monitor)) << ruta;
        EXPECT_TRUE(f.Vacio()) << ruta;
    }
}

TEST(Imagenes_Mapa, PalettePngsStayIndexedAndAlphaIsKept)
{
    Carpeta_Temporal dir;
    TDibIGformat f;
    DString e;
    const QList<QRgb> tabla = {qRgb(200, 0, 0), qRgb(0, 150, 0), qRgb(1, 2, 250)};
    ASSERT_TRUE(f.Abre(Guarda(Imagen_Paleta(tabla), dir, "i.png", "PNG").c_str(), e)) << e.c_str();
    EXPECT_EQ(f.Retorna_Bits_Pixel(), 8);
    EXPECT_EQ(f.Num_Colores(), 3);
    EXPECT_EQ(f.Indice_Transparente(), -1);
    // The index written at picture (4, 1) is (4 + 1) % 3 = 2, and with a height of 4 that row is
    // stored as 4 - 1 - 1 = 2. Retorna_Indice takes the stored row, unlike Pixel.
    EXPECT_EQ(f.Retorna_Indice(4, 2), 2) << "picture (4, 1) is stored row 2";
    EXPECT_EQ(Pixel(f, 2, 0), Color_RGB(1, 2, 250));

    // One fully transparent entry is the transparent index.
    ASSERT_TRUE(f.Abre(
        Guarda(Imagen_Paleta({tabla[0], qRgba(0, 0, 0, 0), tabla[2]}), dir, "t.png", "PNG").c_str(), e));
    // A single entry with alpha 0 can be expressed as a transparent index, so the picture need not
    // grow to 32 bits.
    EXPECT_EQ(f.Retorna_Bits_Pixel(), 8);
    EXPECT_EQ(f.Indice_Transparente(), 1);

    // Any other alpha gives straight 32-bit pixels: blue, green, red, alpha.
    const QImage mitad = Imagen_Paleta({tabla[0], qRgba(10, 20, 30, 128), tabla[2]});
    QImage rgba(3, 2, QImage::Format_ARGB32);
    rgba.fill(qRgba(250, 100, 50, 255));
    // The same colour stands at (1, 0) in both pictures, by index 1 in the first and directly in
    // this one, so one check serves both.
    rgba.setPixel(1, 0, qRgba(10, 20, 30, 128));
    rgba.setPixel(2, 0, qRgba(0, 0, 0, 0));
    for (const QImage& img : {mitad, rgba}) {
        ASSERT_TRUE(f.Abre(Guarda(img, dir, "a.png", "PNG").c_str(), e)) << e.c_str();
        ASSERT_EQ(f.Retorna_Bits_Pixel(), 32);
        EXPECT_EQ(f.Compresion(), uint32_t(Dib_RGB)) << "no colour masks";
        // Picture (1, 0), in the last stored row.
        const uint8_t* p = f.Bits() + int64_t(f.Retorna_Alto() - 1) * f.Bytes_Fila() + 4;
        // The colour 10, 20, 30 comes back unscaled beside its alpha of 128. Premultiplied pixels
        // would hold about half of each value.
        EXPECT_EQ(std::vector<int>(p, p + 4), (std::vector<int>{30, 20, 10, 128}));
    }
    // The bitmap still holds the last picture of the loop, 3 pixels wide, so a row takes 12 bytes.
    // Picture row 0 is the second stored row, and the alpha of its pixel 2 is at 12 + 2 * 4 + 3,
    // which is 12 + 11.
    EXPECT_EQ(f.Bits()[12 + 11], 0) << "picture (2, 0) is transparent";
    // Byte 3 is the alpha of the first stored pixel, picture (0, 1), which the fill left opaque.
    EXPECT_EQ(f.Bits()[3], 255);
}

TEST(Imagenes_Mapa, TiffPixelsAsWritten)
{
    Carpeta_Temporal dir;
    TDibIGformat f;
    DString e;
    const QImage img = Imagen_Patron(7, 5);
    Gdal("gdal_translate -of GTiff " + Guarda(img, dir, "rgb.png", "PNG") + " " + dir.Ruta("rgb.tif"));
    ASSERT_TRUE(f.Abre(dir.Ruta("rgb.tif").c_str(), e)) << e.c_str();
    EXPECT_EQ(f.Retorna_Bits_Pixel(), 24);
    Compara_Con(f, img);

    QImage rgba = Imagen_Patron(4, 3, QImage::Format_ARGB32);
    // Row 2 is the last of three, so it comes first in the bitmap, and its alpha can be read near
    // the start of the bits.
    rgba.setPixel(1, 2, qRgba(9, 8, 7, 60));
    Gdal("gdal_translate -of GTiff -co ALPHA=YES " + Guarda(rgba, dir, "rgba.png", "PNG") + " " +
         dir.Ruta("rgba.TIFF"));
    ASSERT_TRUE(f.Abre(dir.Ruta("rgba.TIFF").c_str(), e)) << e.c_str();
    ASSERT_EQ(f.Retorna_Bits_Pixel(), 32);
    Compara_Con(f, rgba);
    // Compara_Con ignores alpha, so this byte is what shows that the fourth band was kept: pixel 1
    // starts at byte 4 and its alpha is 3 further on.
    EXPECT_EQ(f.Bits()[4 + 3], 60) << "picture (1, 2) is stored row 0";

    const QList<QRgb> tabla = {qRgb(200, 0, 0), qRgb(0, 150, 0), qRgb(1, 2, 250)};
    Gdal("gdal_translate -of GTiff " + Guarda(Imagen_Paleta(tabla), dir, "i.png", "PNG") + " " +
         dir.Ruta("i.tif"));
    ASSERT_TRUE(f.Abre(dir.Ruta("i.tif").c_str(), e)) << e.c_str();
    EXPECT_EQ(f.Retorna_Bits_Pixel(), 8);
    // Same picture and same place as in the PNG test: the TIFF must keep both the indices and the
    // bottom-up order.
    EXPECT_EQ(f.Retorna_Indice(4, 2), 2);
    EXPECT_EQ(Pixel(f, 4, 1), Color_RGB(1, 2, 250));
    EXPECT_EQ(Pixel(f, 0, 0), Color_RGB(200, 0, 0));

    // Bilevel scans: the values 0 and 1 are black and white, not two dark greys.
    QImage bilevel(9, 2, QImage::Format_Grayscale8);
    bilevel.fill(0);
    // Grey 1 is stored as the sample value 1, which NBITS=1 then writes as a set bit. Column 8
    // again falls in the second byte of a 1-bit row.
    bilevel.setPixel(8, 1, qRgb(1, 1, 1));
    Gdal("gdal_translate -of GTiff -co NBITS=1 -co COMPRESS=CCITTFAX4 " +
         Guarda(bilevel, dir, "b.png", "PNG") + " " + dir.Ruta("b.tif"));
    ASSERT_TRUE(f.Abre(dir.Ruta("b.tif").c_str(), e)) << e.c_str();
    EXPECT_EQ(Pixel(f, 8, 1), Color_RGB(255, 255, 255));
    EXPECT_EQ(Pixel(f, 7, 1), Color_RGB(0, 0, 0));
}

// Each bad file gives its reader's reason after the name and leaves no image.
TEST(Imagenes_Mapa, BadImagesGiveTheReasonAndNoImage)
{
    Carpeta_Temporal dir;
    const QImage img = Imagen_Patron(40, 30);
    const std::string jpg = Carpeta_Temporal::Lee(Guarda(img, dir, "ok.jpg", "JPEG"));
    // This file must exist before the tiled TIFF is made from it, and it is also the good picture
    // opened ahead of each bad one.
    const std::string png = Carpeta_Temporal::Lee(Guarda(img, dir, "ok.png", "PNG"));
    Gdal("gdal_create -of GTiff -outsize 4 4 -ot UInt16 " + dir.Ruta("u16.tif"));
    Gdal("gdal_create -of GTiff -outsize 4 4 -ot Float32 " + dir.Ruta("f32.tif"));
    Gdal("gdal_create -of GTiff -outsize 4 4 -bands 2 " + dir.Ruta("b2.tif"));
    Gdal("gdal_translate -of GTiff -co TILED=YES " + dir.Ruta("ok.png") + " " + dir.Ruta("ok.tif"));
    const std::string tif = Carpeta_Temporal::Lee(dir.Ruta("ok.tif"));
    // Empty bytes mean that no file is written from the table: the GDAL fixtures are already on
    // disk, and missing.jpg must stay absent.
    const struct {
        std::string nombre, bytes, motivo;
    } malos[] = {
        {"half.jpg", jpg.substr(0, jpg.size() / 2), "Premature end of JPEG file"},
        {"header.jpg", jpg.substr(0, 40), "Premature end of JPEG file"},
        {"half.png", png.substr(0, png.size() / 2), "Unable to read image data"},
        {"text.png", "not a picture", "not a PNG or JPEG picture"},
        {"u16.tif", "",
         "only TIFF images of 8-bit samples can be loaded; this one has 16-bit integer samples"},
        {"f32.tif", "",
         "only TIFF images of 8-bit samples can be loaded; this one has 32-bit floating-point samples"},
        {"b2.tif", "", "TIFF images of 2 bands cannot be loaded"},
        {"png.tif", png, "not recognized as"},
        {"cut.tif", tif.substr(0, tif.size() - 200), "the image is larger than the data its file holds"},
        {"missing.jpg", "", "No such file or directory"},
    };
    for (const auto& m : malos) {
        const std::string ruta = m.bytes.empty() ? dir.Ruta(m.nombre) : dir.Crea(m.nombre, m.bytes);
        TDibIGformat f;
        DString e;
        // A good picture is loaded first, so that Vacio below proves the failed read discarded it
        // and did not merely leave an unused object empty.
        ASSERT_TRUE(f.Abre(dir.Ruta("ok.png").c_str(), e));
        EXPECT_FALSE(f.Abre(ruta.c_str(), e)) << m.nombre;
        // rfind with position 0 can match only at the start, so this tests that the message begins
        // with the full path.
        EXPECT_EQ(std::string(e.c_str()).rfind(ruta + ": ", 0), 0u) << e.c_str();
        // Only part of the reason is looked for, because the rest of the text may come from the
        // library that read the file.
        EXPECT_NE(std::string(e.c_str()).find(m.motivo), std::string::npos) << e.c_str();
        EXPECT_TRUE(f.Vacio()) << m.nombre;
    }
    // Names that GDAL would take for another source are not handed to it.
    for (const std::string& ruta :
         {std::string("/vsicurl/http://127.0.0.1:1/x.tif"), "GTIFF_DIR:1:" + dir.Ruta("ok.tif")}) {
        TDibIGformat f;
        DString e;
        EXPECT_FALSE(f.Abre(ruta.c_str(), e));
        // The plain missing-file message shows that the name was treated as an ordinary path. GDAL
        // would have tried the network for the first, and for the second the directory of a TIFF
        // that does exist.
        EXPECT_EQ(std::string(e.c_str()), ruta + ": No such file or directory");
    }
}

TEST(Imagenes_Mapa, ImagesTooBigForMemoryAreRefusedBeforeDecoding)
{
    Carpeta_Temporal dir;
    // Neither file holds pixels: any decoding would fail with another reason.
    Gdal("gdal_create -of GTiff -outsize 30000 30000 -bands 3 -co SPARSE_OK=TRUE " + dir.Ruta("big.tif"));
    for (const std::string& ruta :
         {dir.Crea("big.png", Png_Sin_Pixeles(30000, 20000)), dir.Ruta("big.tif")}) {
        TDibIGformat f;
        DString e;
        EXPECT_FALSE(f.Abre(ruta.c_str(), e));
        // At 3 bytes per pixel the PNG would need 1.8 thousand million bytes and the TIFF 2.7. The
        // refusal must come from the header sizes alone, and its text starts the message, with no
        // path before it.
        EXPECT_EQ(std::string(e.c_str()).rfind("This image is too big to be loaded.", 0), 0u) << e.c_str();
        EXPECT_TRUE(f.Vacio());
    }
}

TEST(Imagenes_Mapa, SizeFromTheHeaderOfEachFormat)
{
    Carpeta_Temporal dir;
    const QImage img = Imagen_Patron(7, 5);
    TDibIGformat d;
    // The negative height is deliberate: the size read back from the BMP must be 4, without the
    // sign.
    ASSERT_TRUE(d.Crea(6, -4, 8, 0, nullptr));
    ASSERT_TRUE(d.Guarda_BMP(dir.Ruta("a.bmp").c_str()));
    DString e;
    ASSERT_TRUE(Graba_GIF(dir.Ruta("a.gif").c_str(), d, e)) << e.c_str();
    // Guarda writes a.png while the command line is being built, so the file is there for the
    // table below as well as for GDAL.
    Gdal("gdal_translate -of GTiff " + Guarda(img, dir, "a.png", "PNG") + " " + dir.Ruta("a.tif"));
    const struct {
        std::string nombre;
        int32_t ancho, alto;
    } casos[] = {
        {Guarda(img, dir, "a.jpg", "JPEG"), 7, 5},
        {dir.Ruta("a.png"), 7, 5},
        {dir.Ruta("a.tif"), 7, 5},
        {dir.Ruta("a.bmp"), 6, 4},
        {dir.Ruta("a.gif"), 6, 4},
        {dir.Crea("big.png", Png_Sin_Pixeles(30000, 20000)), 30000, 20000},
    };
    for (const auto& c : casos) {
        // Starting from -1 makes a reader that returns true without filling the outputs fail the
        // comparisons.
        int32_t w = -1, h = -1;
        ASSERT_TRUE(Lee_Tamano_Imagen(c.nombre.c_str(), w, h)) << c.nombre;
        EXPECT_EQ(w, c.ancho) << c.nombre;
        EXPECT_EQ(h, c.alto) << c.nombre;
    }
    int32_t w, h;
    // Failures of several kinds: content that is no picture, a header cut after three bytes, and
    // files that do not exist.
    EXPECT_FALSE(Lee_Tamano_Imagen(dir.Crea("x.jpg", "text").c_str(), w, h));
    EXPECT_FALSE(Lee_Tamano_Imagen(dir.Crea("x.gif", "GIF").c_str(), w, h));
    EXPECT_FALSE(Lee_Tamano_Imagen(dir.Ruta("missing.tif").c_str(), w, h));
    EXPECT_FALSE(Lee_Tamano_Imagen(dir.Ruta("a.ras").c_str(), w, h));
    // A BMP whose height is -2^31 has no size (the height is at byte 22).
    std::ifstream in(dir.Ruta("a.bmp"), std::ios::binary);
    // The extra parentheses round the first iterator keep the line from being parsed as a function
    // declaration.
    std::string bmp((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const int32_t minimo = INT32_MIN;
    // The bytes go in as they lie in memory, which matches the file only on a little-endian
    // machine, as BMP is little-endian. The value is tested because 2^31, its size without the
    // sign, does not fit in int32_t.
    bmp.replace(22, 4, reinterpret_cast<const char*>(&minimo), 4);
    EXPECT_FALSE(Lee_Tamano_Imagen(dir.Crea("min.bmp", bmp).c_str(), w, h));
}

namespace {

// A large image that answers every pixel with one colour.
struct Visor_Liso : TVisorGrandesBitmaps {
    void Cierra() override {}
    bool Abre(const char*, DString&, uint8_t) override
    {
        // The name is ignored and the size is set on the base class, so the tests can open paths
        // that do not exist.
        ancho = 3000;
        alto = 3000;
        return true;
    }
    int32_t Bits_Pixel() override { return 24; }
    // A fixed colour that no file supplied, so reading it through TDibIGformat proves that the
    // call reached the viewer.
    TColorIG Color_Pixel(int32_t, int32_t, int32_t) override { return Color_RGB(1, 2, 3); }
};

// A writer that takes 8 bits whatever it is asked and keeps what it is given.
struct Visor_Escritor : TVisorGrandesBitmaps {
    // Static because the factory gives the viewer away and the test never holds the instance.
    // Nothing empties the list, so entries from every writer in the process add up.
    static inline std::vector<std::string> llamadas;
    void Cierra() override {}
    bool Abre(const char*, DString&, uint8_t) override { return false; }
    int32_t Bits_Pixel() override { return 8; }
    bool Crea_Fichero(const char* nombre, int32_t w, int32_t h, int& bits, int, const uint32_t*,
                      TParamsEscritura& extra, DString&) override
    {
        ancho = w;
        alto = h;
        // Written through the reference, so the caller's 24 becomes 8; salidas carries a second
        // result back in the same way.
        bits = 8;
        extra.salidas[0] = 1;
        // Only the file name is logged, since the temporary directory differs between runs.
        llamadas.push_back(std::string("crea ") + TStringNomFitx(nombre).Nombre().c_str() + " " +
                           extra.opcion_texto.c_str());
        return true;
    }
    bool Anyade_Lineas(TDibIG& tira, DString&, TMonitorProc*) override
    {
        // The absolute height is logged, so a strip created with height -50 appears as 50.
        llamadas.push_back("lineas " + std::to_string(tira.Alto_Absoluto()));
        return true;
    }
    bool Siguiente_Capa(int, DString&, TMonitorProcHijo*) override
    {
        llamadas.push_back("capa");
        return true;
    }
    bool Cierra_Fichero(bool para, DString&, TMonitorProc*) override
    {
        llamadas.push_back(para ? "para" : "cierra");
        return true;
    }
};

// Chooses by extension alone. The null result is how it declines a name, and TDibIGformat turns
// that into its own error text.
std::unique_ptr<TVisorGrandesBitmaps> Fabrica_Prueba(const char* nombre)
{
    if (TStringNomFitx(nombre).Es_Extension("ECW") || TStringNomFitx(nombre).Es_Extension("PLG"))
        return std::make_unique<Visor_Liso>();
    if (TStringNomFitx(nombre).Es_Extension("RMAP")) return std::make_unique<Visor_Escritor>();
    return nullptr;
}

// Installs the factory for one scope. It is set on the class and not on an object, so the
// destructor must remove it, even when an ASSERT leaves the test early, or later tests would find
// viewers where they expect none.
struct Con_Fabrica {
    Con_Fabrica() { TDibIGformat::Instala_Fabrica_Visores(Fabrica_Prueba); }
    ~Con_Fabrica() { TDibIGformat::Instala_Fabrica_Visores(nullptr); }
};

} // namespace

TEST(Imagenes_Mapa, ViewerFormatsAreAskedOfTheInstalledFactory)
{
    TDibIGformat f;
    DString e;
    // With no factory installed the format is known but unavailable, which has its own message,
    // different from the two further down.
    EXPECT_FALSE(f.Abre("/m/sheet.ecw", e));
    EXPECT_STREQ(e.c_str(), "ECW images are not available: /m/sheet.ecw");
    {
        Con_Fabrica fabrica;
        // Its viewer keeps the large image paged; a name it declines is refused as before.
        for (const char* nombre : {"/m/sheet.ecw", "/m/sheet.plg"}) {
            ASSERT_TRUE(f.Abre(nombre, e)) << nombre;
            EXPECT_TRUE(f.Tiene_Visor());
            EXPECT_EQ(f.Retorna_Ancho(), 3000);
            EXPECT_EQ(f.Retorna_Pixel(10, 10), Color_RGB(1, 2, 3));
        }
        // Two kinds of refusal: jp2 is a known viewer format that this factory declines, while xyz
        // is not a known extension at all.
        EXPECT_FALSE(f.Abre("/m/sheet.jp2", e));
        EXPECT_STREQ(e.c_str(), "No viewer is available for this image format: /m/sheet.jp2");
        EXPECT_FALSE(f.Abre("/m/sheet.xyz", e));
        EXPECT_STREQ(e.c_str(), "Unknown bitmap file extension: /m/sheet.xyz");
    }
    // The guard has gone out of scope, so the name that opened inside the block is refused again.
    EXPECT_FALSE(f.Abre("/m/sheet.ecw", e));
    EXPECT_FALSE(f.Tiene_Visor());
}

// Strips go to the viewer that the factory makes for the name; a bitmap that
// already stands in front of a viewer writes nothing.
TEST(Imagenes_Mapa, ViewerFormatsAreWrittenByTheirViewer)
{
    Carpeta_Temporal dir;
    Con_Fabrica fabrica;
    TDibIGformat f;
    DString e;
    TParamsEscritura extra;
    // This text should appear in the first log entry, which shows that the options reach the
    // writer.
    extra.opcion_texto = "calibrated";
    int bits = 24;
    // The depth asked for is 24 and the height is negative. Both bits and extra are also outputs,
    // checked just below.
    ASSERT_TRUE(f.Crea_Escritura(dir.Ruta("o.rmap").c_str(), 300, -200, bits, 0, nullptr, extra, e))
        << e.c_str();
    EXPECT_EQ(bits, 8) << "the writer's depth comes back";
    EXPECT_EQ(extra.salidas[0], 1);
    EXPECT_TRUE(f.Tiene_Visor());
    EXPECT_EQ(f.Retorna_Ancho(), 300);
    TParamsSubTDib p;
    EXPECT_FALSE(f.Lee_Zona(TRect(0, 0, 10, 10), TRect(0, 0, 10, 10), p)) << "a writer is not read";
    TDibIG tira;
    // The strip has the 8 bits that the writer settled on, not the 24 first asked for.
    ASSERT_TRUE(tira.Crea(300, -50, 8, 256, nullptr));
    EXPECT_TRUE(f.Escribe_Tira(tira, e, nullptr));
    EXPECT_TRUE(f.Fin_Nivel(0, e, nullptr));
    // The first writer is still open, so a second creation must be refused before the factory's
    // viewer is asked to create anything: the final log has no entry for p.rmap.
    EXPECT_FALSE(f.Crea_Escritura(dir.Ruta("p.rmap").c_str(), 3, 3, bits, 0, nullptr, extra, e));
    EXPECT_STREQ(e.c_str(), "Error, bitmap should be void!");
    // The false reaches the viewer as para, so the log ends in "cierra" and not in "para".
    EXPECT_TRUE(f.Cierra_Escritura(false, e, nullptr));
    EXPECT_FALSE(f.Tiene_Visor());
    // The whole list is compared, so a missing, repeated or reordered call fails too.
    EXPECT_EQ(Visor_Escritor::llamadas,
              (std::vector<std::string>{"crea o.rmap calibrated", "lineas 50", "capa", "cierra"}));

    // A viewer opened for reading blocks writing just as a writer does, even for a PNG name.
    ASSERT_TRUE(f.Abre("/m/sheet.ecw", e));
    EXPECT_FALSE(f.Crea_Escritura(dir.Ruta("o.png").c_str(), 3, 3, bits, 0, nullptr, extra, e));
    EXPECT_STREQ(e.c_str(), "Error, bitmap should be void!");
    // Libera drops the viewer. Without it the next call would stop at the same message and never
    // reach the check for a viewer.
    f.Libera();
    EXPECT_FALSE(f.Crea_Escritura(dir.Ruta("o.jp2").c_str(), 3, 3, bits, 0, nullptr, extra, e));
    EXPECT_EQ(std::string(e.c_str()), "No viewer is available for this image format: " + dir.Ruta("o.jp2"));
}
