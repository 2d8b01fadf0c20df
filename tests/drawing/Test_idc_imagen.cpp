#include "Superficie_prueba.h"

#include "drawing/Colores_idc.h"

#include <gtest/gtest.h>

namespace {

TEST(Idc_Imagen, EndWithoutStartChangesNothing)
{
    Superficie s;
    TImagenIG out;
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
    s.dc.Acaba_Pintar_XOR();
    EXPECT_FALSE(s.imagen.bitmap.Imagen()->Qimage() == before);
    s.dc.Acaba_Metafile();
    EXPECT_TRUE(s.imagen.bitmap.Imagen()->Qimage() == before);

    TMetafileIG own;
    s.dc.Inicia_Pintar_XOR(own);
    s.dc.Marco_Rect(TRect(5, 5, 60, 60));
    s.dc.Acaba_Pintar_XOR(own);
    EXPECT_FALSE(own.Vacio());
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

} // namespace
