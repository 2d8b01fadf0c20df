/*
 * Checks the character set chosen from the interface language, and the crosshair moved with the
 * arrow keys. The character set lives in globals that are settled once per run, so the test resets
 * them by hand between cases. The crosshair must be activated on a view before it moves or paints,
 * and it keeps a pixel and a map position that change together.
 */
#include "base/Config_base.h"
#include "base/Log_font.h"
#include "coords/Catalogo_prueba.h"
#include "drawing/Colores_idc.h"
#include "drawing/Cursor_flechas.h"
#include "drawing/Fuentes.h"
#include "drawing/Objetos_idc.h"
#include "drawing/Superficie_prueba.h"
#include "drawing/Vista_prueba.h"

#include <gtest/gtest.h>

namespace {

TEST(Fuentes, JapaneseInterfaceTakesCharset128ForFormsAndDrawing)
{
    struct {
        int idioma, programa, dibujo;
    } casos[] = {{0, 1, 1}, {5, 128, 128}, {3, 1, 1}};
    for (const auto& c : casos) {
        // -1 means not chosen yet. Without this reset the second case would keep the answer of the
        // first.
        Charset_Programa = -1;
        Charset_Dibujo = 1;
        Config_Base().num_idioma.Pon(c.idioma);
        Inicializa_Charset();
        EXPECT_EQ(Charset_Programa, c.programa) << c.idioma;
        EXPECT_EQ(Charset_Dibujo, c.dibujo) << c.idioma;
        EXPECT_EQ(Charset_Japones(), c.programa == 128);
        EXPECT_NE(Charset_Japones(), Charset_No_Japones());
        // Later changes of the language wait for the next start.
        Config_Base().num_idioma.Pon(c.idioma == 5 ? 0 : 5);
        Inicializa_Charset();
        EXPECT_EQ(Charset_Programa, c.programa);
    }
    // These settings outlive the test, so the language and the drawing character set go back to
    // plain values.
    Config_Base().num_idioma.Pon(0);
    Charset_Dibujo = 1;
    TLogFont lf;
    ASSERT_TRUE(Lee_Fuente_Sistema("MenuFont", lf));
    EXPECT_EQ(lf.lfCharSet, 1);
    EXPECT_NE(lf.lfFaceName[0], 0);
}

TEST(CursorFlechas, ArrowKeysMoveTheCrosshair)
{
    Carga_Catalogo();
    Superficie s(400, 400);
    IDC_ZarvoGPS v;
    Prepara_Vista_UTM_Centrada(v, 0.01);
    v.SetHDC(s.imagen.Retorna_HDC());
    TCursorFlechas f;
    f.Pinta(v);
    EXPECT_TRUE(s.Vacia());
    ASSERT_TRUE(f.Activa(v));
    EXPECT_EQ(f.pixel, TPointIG(200, 200));
    const TPuntoCoord antes = f.posicion;
    // 0x25 is the left arrow and 0x28 the down arrow, each worth 5 pixels: (200, 200) ends at
    // (195, 205). 0x41 is the letter A, which is not taken.
    EXPECT_TRUE(f.Mueve(v, 0x25));
    EXPECT_TRUE(f.Mueve(v, 0x28));
    EXPECT_FALSE(f.Mueve(v, 0x41));
    EXPECT_EQ(f.pixel, TPointIG(195, 205));
    EXPECT_LT(f.posicion.longitud, antes.longitud);
    EXPECT_LT(f.posicion.latitud, antes.latitud);
    EXPECT_FALSE(f.Accion());
    f.Pinta(v);
    EXPECT_EQ(s.Pixel(10, 205), ColorIG_DarkGray());
    EXPECT_EQ(s.Pixel(195, 390), ColorIG_DarkGray());
    // The centre is marked by short black diagonals that reach one pixel out and have ended two
    // pixels out.
    EXPECT_EQ(s.Pixel(196, 206), ColorIG_Black());
    EXPECT_EQ(s.Pixel(194, 204), ColorIG_Black());
    EXPECT_EQ(s.Pixel(197, 207), TColorIG(0xFFFFFF));
    v.SetHDC(nullptr);
}

} // namespace
