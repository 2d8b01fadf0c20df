// How a chart is composed with the charts beneath: the transparency query and
// applying the transparent colour to the image, through the colour fields too.

#include "drawing/Dibig_format.h"
#include "drawing/Idc.h"
#include "drawing/Imagen_ig.h"
#include "drawing/Visor_grandes_bitmaps.h"
#include "data/Campos.h"
#include "maps/raster/Mapa.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// A chart holding an image of that size and depth under the name, pixels given or
// only the header.
void Pon_Imagen(TMapa& m, const char* nombre, int ancho, int alto, int bits, bool con_pixeles = true)
{
    m.imagen = std::make_unique<TDibIGformat>();
    ASSERT_TRUE(m.imagen->Crea_Bloque(ancho, alto, bits, 0, nullptr, con_pixeles));
    // imagen owns the image and imagen_dibujada only points to it, so the two are set together; a
    // pointer left from an earlier image would dangle.
    m.imagen_dibujada = m.imagen.get();
    m.nombre_imagen = nombre;
}

// A viewer that only records the transparent colour it is given.
struct Visor_Clave : TVisorGrandesBitmaps {
    // Points at a variable of the test, which can't reach the viewer once the image has taken it
    // over. The variable must live as long as colours may be set.
    TColorIG* clave;
    explicit Visor_Clave(TColorIG* c) : clave(c)
    {
        ancho = 5000;
        alto = 5000;
    }
    void Cierra() override {}
    bool Abre(const char*, DString&, uint8_t) override { return true; }
    int32_t Bits_Pixel() override { return 24; }
    void Pon_Color_Transparente(TColorIG c, uint8_t) override { *clave = c; }
};

// What Modo_Transparencia writes through its reference parameters, gathered so that a test can
// query and check in one expression.
struct Modo {
    bool especial = false, vectorial = false, alfa = false;
    double opacidad = 0;
};

Modo Consulta(TMapa& m, IDC* dc = nullptr)
{
    Modo r;
    m.Modo_Transparencia(dc, r.especial, r.vectorial, r.alfa, r.opacidad);
    return r;
}

TEST(MapaTransparencia, QueryByImageDepthFileAndFlag)
{
    // Two independent causes are crossed here: 32 bits in a file other than a BMP gives both
    // especial and alfa, while translucido alone gives especial without alfa. The upper-case
    // "a.BMP" also checks that the extension's case doesn't matter.
    struct Caso {
        const char* nombre; // null: no image
        int bits;
        bool translucido;
        bool especial, alfa;
    } casos[] = {
        {nullptr, 0, false, false, false},
        {nullptr, 0, true, true, false},
        {"a.png", 32, false, true, true},
        // The fourth byte of a BMP is no alpha.
        {"a.BMP", 32, false, false, false},
        {"a.bmp", 32, true, true, false},
        {"a.png", 24, false, false, false},
        {"a.png", 24, true, true, false},
    };
    for (const Caso& c : casos) {
        TMapa m(nullptr);
        if (c.nombre) Pon_Imagen(m, c.nombre, 4, 4, c.bits);
        m.translucido = c.translucido;
        m.opacidad = 0.4;
        const Modo r = Consulta(m);
        EXPECT_EQ(r.especial, c.especial) << (c.nombre ? c.nombre : "-") << " " << c.bits << c.translucido;
        EXPECT_EQ(r.alfa, c.alfa) << (c.nombre ? c.nombre : "-") << " " << c.bits << c.translucido;
        EXPECT_FALSE(r.vectorial);
        // The opacity comes back as set, even for a chart that is not translucent.
        EXPECT_EQ(r.opacidad, 0.4);
    }

    // Drawing into a 16-bit image there is no alpha to blend with.
    TMapa m(nullptr);
    // The same image gave especial in the table above, where no view was passed, so the target's
    // depth alone changes the answer.
    Pon_Imagen(m, "a.png", 4, 4, 32);
    TImagenIG imagen16;
    ASSERT_TRUE(imagen16.Crea(8, 8, 16));
    IDCdir dc;
    dc.ancho = dc.alto = 8;
    dc.Push_Imagen(imagen16);
    ASSERT_TRUE(dc.Tiene_Rasterizador());
    EXPECT_FALSE(Consulta(m, &dc).especial);
    dc.Pop_HDC();
}

TEST(MapaTransparencia, AViewerImageIsSpecialOnlyWithATransparentColourWhichItTakes)
{
    TMapa m(nullptr);
    // A start value other than white, so that finding it unchanged later proves that the viewer
    // received no colour.
    TColorIG clave(0x123456);
    auto dib = std::make_unique<TDibIGformat>();
    DString error;
    ASSERT_TRUE(dib->Carga_De_Visor(std::make_unique<Visor_Clave>(&clave), "big.ecw", error, nullptr));
    ASSERT_TRUE(dib->Tiene_Visor());
    m.imagen = std::move(dib);
    m.imagen_dibujada = m.imagen.get();
    m.nombre_imagen = "big.ecw";
    EXPECT_FALSE(Consulta(m).especial);
    // No colour: the viewer is left as it is.
    EXPECT_TRUE(m.Aplica_Color_Transparente(error));
    EXPECT_EQ(clave.color, 0x123456u);

    // Written straight to the member, which applies nothing by itself; the call to
    // Aplica_Color_Transparente below hands the colour to the viewer.
    m.color_transparente = 0xFFFFFF;
    EXPECT_TRUE(Consulta(m).especial);
    EXPECT_TRUE(Consulta(m).alfa);
    EXPECT_TRUE(m.Aplica_Color_Transparente(error));
    EXPECT_EQ(clave.color, 0xFFFFFFu);
}

TEST(MapaTransparencia, TheColourFieldMakesMatchingPixelsTransparent)
{
    TMapa m(nullptr);
    Pon_Imagen(m, "a.png", 3, 2, 24);
    m.imagen->Rellena(TColorIG(0x0000FF));
    m.imagen->Pon_Pixel(1, 1, TColorIG(0xFFFFFF));
    // Within the tolerance of white.
    m.imagen->Pon_Pixel(2, 1, TColorIG(0xFAFAFA));
    DString error;
    // The tolerance goes in before the colour, because assigning the colour is what converts the
    // image. 0xFA is 5 below 0xFF in each channel, so a tolerance of 5 just reaches it.
    ASSERT_TRUE(m.Asigna_Val_Campo(830, TValCampo(5, "", nullptr), error));
    EXPECT_EQ(m.imagen->Retorna_Bits_Pixel(), 24) << "no colour yet: nothing to apply";
    ASSERT_TRUE(m.Asigna_Val_Campo(827, TValCampo(double(0xFFFFFF), "", nullptr), error)) << error.c_str();
    ASSERT_EQ(m.imagen->Retorna_Bits_Pixel(), 32);
    // Going from 24 to 32 bits may replace the image, and the drawn pointer has to follow it.
    EXPECT_EQ(m.imagen_dibujada, m.imagen.get());
    const uint32_t* p = reinterpret_cast<const uint32_t*>(m.imagen->Bits());
    int transparentes = 0, opacos = 0;
    // The top byte is the alpha. Rows of 32-bit pixels need no padding, so six consecutive values
    // are the whole 3 x 2 image: white and near-white turn transparent, four reds stay opaque.
    for (int i = 0; i < 6; i++) (p[i] >> 24 == 0 ? transparentes : opacos)++;
    EXPECT_EQ(transparentes, 2);
    EXPECT_EQ(opacos, 4);
    EXPECT_TRUE(Consulta(m).alfa);
}

TEST(MapaTransparencia, ColourRefusals)
{
    struct Caso {
        int ancho, alto, bits;
        const char* error;
    } casos[] = {
        // 53,290,000 pixels.
        {7300, 7300, 8, "Image too big to aply transparent color. Try saving this map to rmap or ecw"},
        {16, 16, 4, "Image should be in 8bits, or higher to activate this function"},
        {16, 16, 1, "Image should be in 8bits, or higher to activate this function"},
    };
    for (const Caso& c : casos) {
        TMapa m(nullptr);
        // The huge image gets no pixels, so its refusal has to come from the size alone, before
        // any pixel is read.
        Pon_Imagen(m, "a.gif", c.ancho, c.alto, c.bits, c.ancho < 1000);
        // Cleared so that the check below shows that even a refused assignment marks the chart as
        // modified.
        m.Pon_Flag(Flag_Modificado, false);
        DString error;
        EXPECT_FALSE(m.Asigna_Val_Campo(827, TValCampo(double(0xFFFFFF), "", nullptr), error));
        EXPECT_STREQ(error.c_str(), c.error);
        // The colour is kept for the next attempt; the image is unchanged.
        EXPECT_EQ(m.color_transparente, 0xFFFFFF);
        EXPECT_TRUE(m.Esta_Modificado());
        EXPECT_EQ(m.imagen->Retorna_Bits_Pixel(), c.bits);
    }
    // Without an image there is nothing to refuse.
    TMapa sin(nullptr);
    DString error;
    EXPECT_TRUE(sin.Asigna_Val_Campo(827, TValCampo(double(0xFFFFFF), "", nullptr), error));
}

TEST(MapaTransparencia, NoColourPremultipliesAnAlphaImageExceptFromABmp)
{
    for (const char* nombre : {"a.png", "a.bmp"}) {
        TMapa m(nullptr);
        Pon_Imagen(m, nombre, 2, 1, 32);
        // Kept across the assignment, so the test relies on the pixels being changed in place.
        uint32_t* p = reinterpret_cast<uint32_t*>(m.imagen->Bits());
        p[0] = 0x80FF8040; // half transparent
        p[1] = 0xFF102030;
        DString error;
        // 4294967295 is 0xFFFFFFFF, the value that stands for no colour.
        ASSERT_TRUE(m.Asigna_Val_Campo(827, TValCampo(4294967295.0, "", nullptr), error));
        const bool premultiplica = !TStringNomFitx(nombre).Es_Extension("bmp");
        // Each channel becomes channel * alpha / 256, rounded down: with alpha 0x80, 255 * 128 /
        // 256 gives 127, or 0x7F. Opaque pixels lose one step too: 16 * 255 / 256 gives 15, or
        // 0x0F.
        EXPECT_EQ(p[0], premultiplica ? 0x807F4020u : 0x80FF8040u) << nombre << std::hex << p[0];
        EXPECT_EQ(p[1], premultiplica ? 0xFF0F1F2Fu : 0xFF102030u) << nombre << std::hex << p[1];
    }
}

} // namespace
