/*
 * Checks drawing that passes through an intermediate image or recording before it reaches the
 * surface, and the pixel copies underneath. Off-screen drawing and XOR recording both come as a
 * start and an end call; between them the surface stays unchanged, and afterwards the device
 * context must be the one from before. The last two tests work on gdi::Imagen directly and compute
 * the expected pixels themselves.
 */
#include "Superficie_prueba.h"

#include "drawing/Colores_idc.h"
#include "platform/gdi/Gdi_contexto.h"
#include "platform/gdi/Gdi_pixeles.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

TEST(Idc_Imagen, EndWithoutStartChangesNothing)
{
    Superficie s;
    TImagenIG out;
    // An end call without its start must not take anything off the stack of contexts, so the count
    // stays at 0.
    EXPECT_FALSE(s.dc.Acaba_Pintar_Imagen(out));
    EXPECT_EQ(s.dc.Num_HDC_Apilados(), 0);
    EXPECT_FALSE(out.Creada());
}

TEST(Idc_Imagen, OffScreenDrawingIsHandedOverAndCopiedBack)
{
    Superficie s;
    ASSERT_TRUE(s.dc.Inicia_Pintar_Imagen(TRect(20, 30, 60, 50)));
    s.dc.SetPen(ColorIG_Red(), 1, 0);
    s.dc.SetBrush(ColorIG_Red());
    // Coordinates count from the image's own corner. Painted back at (20, 30), image pixel (5, 5)
    // appears at (25, 35), while (35, 35) is image pixel (15, 5), outside this rectangle.
    s.dc.Rectangle(TRect(0, 0, 10, 10));
    EXPECT_TRUE(s.Vacia()) << "drawn into the image, not the surface";
    TImagenIG out;
    ASSERT_TRUE(s.dc.Acaba_Pintar_Imagen(out));
    EXPECT_EQ(s.dc.Num_HDC_Apilados(), 0);
    EXPECT_EQ(out.rect, TRect(20, 30, 60, 50));
    EXPECT_EQ(out.Ancho(), 40);
    ASSERT_TRUE(s.dc.Pinta_Imagen(out));
    EXPECT_EQ(s.Pixel(25, 35), ColorIG_Red());
    EXPECT_EQ(s.Pixel(35, 35), ColorIG_Black()) << "new image pixels are black";
}

TEST(Idc_Imagen, CaptureNormalisesTheRectangleAndRestores)
{
    Superficie s;
    s.dc.SetPen(ColorIG_Blue(), 1, 0);
    s.dc.SetBrush(ColorIG_Blue());
    s.dc.Rectangle(TRect(10, 10, 20, 20));
    TImagenIG saved;
    // The corners come in reverse order and are swapped in saved.rect. That rectangle holds the
    // whole blue square, so after the wipe all of its 10 x 10 pixels return.
    ASSERT_TRUE(s.dc.Captura_Imagen(saved, TRect(30, 40, 5, 5)));
    EXPECT_EQ(saved.rect, TRect(5, 5, 30, 40));
    s.dc.Borra(ColorIG_White());
    ASSERT_TRUE(s.dc.Pinta_Imagen(saved));
    EXPECT_EQ(s.Cuenta(ColorIG_Blue()), 100);
}

TEST(Idc_Imagen, MakingTheSameSizeAgainKeepsTheBitmap)
{
    TImagenIG image;
    ASSERT_TRUE(image.Crea(30, 20, -1));
    gdi::Imagen* first = image.bitmap.Imagen();
    ASSERT_TRUE(image.Crea(30, 20, -1));
    // The same pointer shows that the bitmap was kept. After the change of size only the width is
    // checked, since a new bitmap could happen to get the old address.
    EXPECT_EQ(image.bitmap.Imagen(), first);
    ASSERT_TRUE(image.Crea(31, 20, -1));
    EXPECT_EQ(image.Ancho(), 31);
    EXPECT_FALSE(image.Crea(0, 20, -1));
}

TEST(Idc_Imagen, XorDrawingIsErasedByPlayingItAgain)
{
    Superficie s;
    s.dc.SetPen(ColorIG_DarkGreen(), 1, 0);
    s.dc.SetBrush(ColorIG_Cyan());
    s.dc.Rectangle(TRect(0, 0, 50, 100));
    QImage before = s.imagen.bitmap.Imagen()->Qimage().copy();

    s.dc.Inicia_Pintar_XOR();
    s.dc.SetPen(ColorIG_Red(), 5, 0);
    s.dc.Linea(10, 10, 90, 90);
    s.dc.Circulo(TPointIG(40, 60), 20);
    EXPECT_TRUE(s.imagen.bitmap.Imagen()->Qimage() == before) << "recorded, not drawn yet";
    // Plays the recording once in XOR. Acaba_Metafile then plays it a second time, which restores
    // the surface because (p ^ c) ^ c = p; drawing on the surface between the two would leave
    // traces.
    s.dc.Acaba_Pintar_XOR();
    EXPECT_FALSE(s.imagen.bitmap.Imagen()->Qimage() == before);
    s.dc.Acaba_Metafile();
    EXPECT_TRUE(s.imagen.bitmap.Imagen()->Qimage() == before);

    TMetafileIG own;
    s.dc.Inicia_Pintar_XOR(own);
    s.dc.Marco_Rect(TRect(5, 5, 60, 60));
    s.dc.Acaba_Pintar_XOR(own);
    EXPECT_FALSE(own.Vacio());
    // With a recording held by the caller, erasing also empties it, so it cannot be played a third
    // time by mistake.
    s.dc.Borra_XOR(own);
    EXPECT_TRUE(own.Vacio());
    EXPECT_TRUE(s.imagen.bitmap.Imagen()->Qimage() == before);
}

TEST(Idc_Imagen, CancelledRecordingLeavesTheSurfaceCurrent)
{
    Superficie s;
    s.dc.Inicia_Pintar_XOR();
    s.dc.Cancela_Metafile();
    EXPECT_EQ(s.dc.Num_HDC_Apilados(), 0);
    EXPECT_EQ(s.dc.Retorna_HDC(), s.imagen.Retorna_HDC());
}

// Every pixel of a 9 x 7 image a colour of its own.
void Llena_Distintos(gdi::Imagen& imagen)
{
    QImage& q = imagen.Qimage();
    // Red gives the column and green the row, so no two pixels match, and none is black, the
    // colour expected for parts outside the source.
    for (int y = 0; y < q.height(); y++)
        for (int x = 0; x < q.width(); x++) q.setPixel(x, y, qRgb(10 + 20 * x, 15 + 30 * y, 7 * x + y));
}

// A part copied from another image, inside it, partly outside (zeros there), mirrored
// (a negative width ends at dx), and within one image over itself (the pixels as they were before the copy).
TEST(Idc_Imagen, CopiedPartsReadTheSourceAsItWasBefore)
{
    struct Caso {
        int dx, dy, dw, dh, sx, sy;
        bool misma;
    };
    // The two cases within one image shift the part down and right, then up and left. A copy in
    // one fixed pixel order would overwrite source pixels before reading them in one of the two.
    const Caso casos[] = {{1, 2, 5, 4, 3, 1, false}, {0, 0, 6, 5, 5, 4, false}, {6, 1, -5, 4, 1, 2, false},
                          {2, 1, 6, 5, 0, 0, true},  {0, 0, 6, 5, 2, 1, true}};
    for (const Caso& c : casos) {
        gdi::Imagen origen(9, 7), destino(9, 7);
        Llena_Distintos(origen);
        Llena_Distintos(destino);
        gdi::Imagen& a = c.misma ? destino : origen;
        // Both copies are taken before the blit; in the cases within one image the source changes
        // while it is drawn.
        const QImage antes = a.Qimage().copy(), fondo = destino.Qimage().copy();
        const int w = std::abs(c.dw);
        ASSERT_TRUE(destino.Ctx().Copia(c.dx, c.dy, c.dw, c.dh, a.Ctx(), c.sx, c.sy, w, c.dh, 0));
        ASSERT_TRUE(destino.Ctx().Termina());
        const QImage& d = destino.Qimage();
        for (int y = 0; y < 7; y++)
            for (int x = 0; x < 9; x++) {
                // Position inside the destination part, counted from its left edge. For dx = 6 and
                // dw = -5 the part covers columns 1 to 5, so x = 1 gives i = 0.
                const int i = x - std::min(c.dx, c.dx + c.dw), j = y - c.dy;
                QRgb esperado = fondo.pixel(x, y);
                if (i >= 0 && i < w && j >= 0 && j < c.dh) {
                    // Mirroring reads the columns backwards: with sx = 1 and w = 5, i = 0 takes
                    // source column 5 and i = 4 takes column 1.
                    const int sx = c.sx + (c.dw < 0 ? w - 1 - i : i), sy = c.sy + j;
                    esperado = antes.rect().contains(sx, sy) ? antes.pixel(sx, sy) : qRgb(0, 0, 0);
                }
                EXPECT_EQ(d.pixel(x, y), esperado) << c.dx << "," << c.dy << " " << c.sx << "," << c.sy << " at "
                                                   << x << "," << y;
            }
    }
}

// A 32-bit picture's words go over with their alpha byte set, as Qt's own conversion
// to ARGB32 gives them, whatever other code wrote into that byte; both row orders.
TEST(Idc_Imagen, PixelWordsCopiedAsTheirArgbConversion)
{
    gdi::Imagen imagen(5, 3);
    QImage& q = imagen.Qimage();
    for (int y = 0; y < 3; y++) {
        auto* fila = reinterpret_cast<uint32_t*>(q.scanLine(y));
        // Leaves varied values in the alpha byte: the first word is 0x01234567 and must arrive as
        // 0xFF234567.
        for (int x = 0; x < 5; x++) fila[x] = 0x01234567u * uint32_t(1 + x + 5 * y) ^ uint32_t(x << 24);
    }
    const QImage argb = q.convertToFormat(QImage::Format_ARGB32);
    for (bool abajo_arriba : {false, true}) {
        // Five pixels take 20 bytes of each 24-byte row; the 0xEE filling makes a write into the
        // last four visible.
        std::vector<uint8_t> bytes(3 * 24, 0xEE);
        gdi::Copia_Pixeles_32(imagen, bytes.data(), 24, abajo_arriba);
        for (int y = 0; y < 3; y++) {
            // With bottom-up output, image row 0 is found in the last of the three rows of bytes.
            const uint8_t* fila = bytes.data() + 24 * (abajo_arriba ? 2 - y : y);
            for (int x = 0; x < 5; x++) {
                uint32_t p;
                std::memcpy(&p, fila + 4 * x, 4);
                EXPECT_EQ(p, argb.pixel(x, y)) << x << "," << y;
            }
            EXPECT_EQ(fila[20], 0xEE) << "the row's padding is left as it was";
        }
    }
}

} // namespace
