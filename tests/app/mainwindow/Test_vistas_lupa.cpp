/*
 * Checks the arithmetic behind the scale box, the overall view and the magnifier, largely through
 * free functions that need no window. A scale here is in pixels per metre, and a percentage is
 * that scale over a reference: 0.5 against 2.0 is 25%. The scale box turns a choice back into a
 * scale and hands it to its callback, or shows it itself when none is set.
 */
#include "platform/ui/Aplicacion_prueba.h"

#include "app/mainwindow/Unit_form_lupa.h"
#include "app/mainwindow/Unit_frame_combo_escala.h"
#include "app/settings/Config.h"
#include "app/view/Vista_total.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(ComboEscala, PercentageTextAndEmptyReference)
{
    DString t;
    ASSERT_TRUE(Texto_Porcentaje_Escala(0.5, 2.0, t));
    EXPECT_STREQ(t.c_str(), "25%");
    // 0.29999 / 1 × 100 + 0.1 still reaches 30.
    ASSERT_TRUE(Texto_Porcentaje_Escala(0.29999, 1.0, t));
    EXPECT_STREQ(t.c_str(), "30%");
    EXPECT_FALSE(Texto_Porcentaje_Escala(0.5, 0, t));
    EXPECT_FALSE(Texto_Porcentaje_Escala(0, 2.0, t));

    TFrame_Combo_Escala f;
    f.Pon_Escala(0.5, 2.0, nullptr);
    EXPECT_EQ(f.Texto_Label(), QStringLiteral("25%"));
    f.Pon_Escala(0.5, 0, "chart");
    EXPECT_TRUE(f.Texto_Label().isEmpty());
    // The zero reference blanks the label but is not kept, so the earlier 2.0 still stands.
    EXPECT_EQ(f.Referencia(), 2.0);
}

TEST(ComboEscala, ListItemsAskForTheirShareOfTheReference)
{
    struct Caso {
        const char* caption;
        bool vale;
        double escala;
    };
    // Leading spaces and the & are skipped, so "1&000%" reads as 1000% and gives 10 × 2.5 = 25. At
    // the limits, 4 and 5001 are refused and 5000 is taken.
    for (const Caso& c : std::vector<Caso>{{" 100%", true, 2.5},
                                            {"  10%", true, 0.25},
                                            {"1&000%", true, 25},
                                            {"4%", false, 0},
                                            {"5001%", false, 0},
                                            {"5000%", true, 125}}) {
        double e = 0;
        EXPECT_EQ(Escala_De_Item(c.caption, 2.5, e), c.vale) << c.caption;
        if (c.vale) {
            EXPECT_DOUBLE_EQ(e, c.escala) << c.caption;
        }
    }
}

TEST(ComboEscala, ChoicesReachTheCallbackUncheckedOrAreOnlyShown)
{
    std::vector<double> pedidas;
    TFrame_Combo_Escala f;
    f.Pon_Escala(2.5, 2.5, nullptr);
    f.Pon_Callback([](void* d, TFrame_Combo_Escala&, double e) { static_cast<std::vector<double>*>(d)->push_back(e); },
                   &pedidas);
    f.Elige_Item(" 100%");
    f.Elige_Porcentaje(DString("0"));
    f.Elige_Referencia();
    f.Elige_Metros_Pixel(DString("0"));
    f.Elige_Metros_Pixel(DString("4"));
    // Five choices give four calls: 0% is passed on as scale 0, but 0 metres per pixel has no
    // inverse and is dropped, while 4 gives 1 / 4 = 0.25.
    EXPECT_EQ(pedidas, (std::vector<double>{2.5, 0, 2.5, 0.25}));

    // Without a callback the frame only shows the scale, against a reference of 1.
    TFrame_Combo_Escala solo;
    solo.Pon_Escala(2.0, 4.0, nullptr);
    solo.Elige_Item(" 200%");
    // 200% of the reference 4.0 is scale 8, which against 1 shows as 800%.
    EXPECT_EQ(solo.Texto_Label(), QStringLiteral("800%"));
}

TEST(ComboEscala, TheHintGivesTheMetresPerPixelInTheUsersUnits)
{
    Crea_Config_Global();
    TFrame_Combo_Escala f;
    f.Pon_Escala(0.5, 2.0, "chart");
    EXPECT_TRUE(f.toolTip().endsWith(QStringLiteral("\n2 m/pixel"))) << f.toolTip().toStdString();
    ConfigGPS->Unidad_Escala_Mapa = 1;
    f.Pon_Escala(0.5, 2.0, "chart");
    EXPECT_TRUE(f.toolTip().section(QLatin1Char('\n'), -1).startsWith(QStringLiteral("1:")))
        << f.toolTip().toStdString();
    Destruye_Config_Global();
}

TEST(VistaTotal, ResizeKeepsTheAspectWithinTheLimits)
{
    struct Caso {
        int w, h;
        TRect anterior;
        int ew, eh;
    };
    // The sides stay within 150 and 600. In the third case the former box is 2:1, so height 300
    // asks for width 600. In the last it is empty and has no aspect to keep, and 50 is raised to
    // 150.
    for (const Caso& c : std::vector<Caso>{{100, 900, TRect(0, 0, 300, 300), 600, 600},
                                            {400, 200, TRect(0, 0, 300, 300), 400, 400},
                                            {300, 300, TRect(0, 0, 400, 200), 600, 300},
                                            {50, 50, TRect(0, 0, 0, 0), 150, 150}}) {
        const TRect r = Caja_Redimensionada(c.w, c.h, c.anterior);
        EXPECT_EQ(r.Width(), c.ew) << c.w << "x" << c.h;
        EXPECT_EQ(r.Height(), c.eh) << c.w << "x" << c.h;
    }
}

TEST(VistaTotal, ViewBeyondTheWholePictureHasNoRectangle)
{
    const TRect imagen(0, 0, 300, 200);
    EXPECT_FALSE(Rect_Vista_Valido(imagen, TRect(-10, -10, 320, 230)));
    // Larger one way only: still drawn.
    EXPECT_TRUE(Rect_Vista_Valido(imagen, TRect(-10, 20, 320, 100)));
    EXPECT_TRUE(Rect_Vista_Valido(imagen, TRect(20, 20, 100, 100)));
    const TRect centrado = Centra_Rect(TRect(0, 0, 41, 31), TPointIG(100, 100));
    // Halves are whole numbers, 41 / 2 = 20 and 31 / 2 = 15, so the edges lie at 100 ± 20 and 100
    // ± 15.
    EXPECT_EQ(centrado, TRect(80, 85, 120, 115));
    EXPECT_DOUBLE_EQ(Factor_Rueda(120), 1.3);
    // The inverse factor makes a notch forward and one back return to the same scale.
    EXPECT_DOUBLE_EQ(Factor_Rueda(-120), 1 / 1.3);
}

TEST(Lupa, MovesAreStoredOnlyTwoSecondsAfterTheShowAndPositionsFallBack)
{
    EXPECT_FALSE(Guarda_Movimiento_Lupa(false, 10));
    EXPECT_FALSE(Guarda_Movimiento_Lupa(true, 1.9));
    // The limit is strict: exactly 2.0 seconds is still too early.
    EXPECT_FALSE(Guarda_Movimiento_Lupa(true, 2.0));
    EXPECT_TRUE(Guarda_Movimiento_Lupa(true, 2.1));
    // A coordinate outside the 768 pixels, on either side, is replaced by the third argument; 600
    // fits and stays.
    EXPECT_EQ(Posicion_En_Pantalla(-5, 768, 100), 100);
    EXPECT_EQ(Posicion_En_Pantalla(900, 768, 100), 100);
    EXPECT_EQ(Posicion_En_Pantalla(600, 768, 100), 600);
}

} // namespace
