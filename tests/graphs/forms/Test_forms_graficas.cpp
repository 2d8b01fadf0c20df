// The track graphs frame's context menu as it opens, and the graph options page:
// what it loads, what each change writes at once and when it rebuilds the graphs.
#include "common/Visor_sin_ventana.h"

#include "app/mainwindow/Unit_frame_boton_color.h"
#include "app/settings/Config.h"
#include "graphs/forms/Unit_frame_graficas_2005.h"
#include "graphs/forms/Unit_frame_opciones_graficas.h"
#include "tracks/Punt_vol.h"
#include "tracks/Vec_vuelos.h"
#include "tracks/Vol_gps.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// Adds a flight of n fixes one second apart, heading east. The points are handed to the flight and
// the flight to the visor's collection, so nothing is deleted here. Recalculate runs once the
// points are in and before the flight joins the collection.
void Vuelo(TVisorSinVentana& v, int n)
{
    auto* t = new TVolGPS(&v.Vuelos);
    const TTempsUTC inicio(2019, 6, 15, 10, 0, 0);
    for (int i = 0; i < n; i++) {
        auto* p = new TPuntVol(t);
        p->Posicion = TPuntoCoord(float(6.0 + i * 0.0001), 45.0f);
        p->Hora = inicio + TDifTemps(i);
        // The altitude climbs from 1000 to 1099 and starts again every 100 points, so the curve is
        // not flat.
        p->Altitud_GPS = float(1000 + i % 100);
        t->Anyadir_Punto(p, -1, false);
    }
    t->Recalculate();
    v.Vuelos.Anyadir(t, -1);
}

class Forms_Graficas : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Tests here write to the global configuration, so the axis and the fields are put back
        // before each one.
        ConfigGPS->ParamX_Graficas = 0;
        ConfigGPS->Graficas = "6,";
        // The frame is not shown, so it gets a size by hand to have a plot to point at.
        frame.resize(900, 400);
    }
    // Declared before the frame and so destroyed after it: the flights outlive the frame that
    // graphs them.
    TVisorSinVentana v;
    TFrame_Graficas_2005 frame;
};

} // namespace

TEST_F(Forms_Graficas, Estados_Del_Menu)
{
    Vuelo(v, 300);
    Vuelo(v, 300);
    ASSERT_TRUE(frame.Activa(nullptr, v));
    // Nothing paints here, so the layout is computed by hand before Plot is read for the pointer's
    // position.
    frame.Chart.Calcula();
    const TRect& p = frame.Chart.Plot;
    const QPoint medio((p.left + p.right) / 2, (p.top + p.bottom) / 2);
    frame.Prepara_Popup(medio);
    EXPECT_TRUE(frame.PlayAqui->isVisible());
    EXPECT_TRUE(frame.InsertarEje->isEnabled());
    // There is no cursor yet, so there is nothing to remove.
    EXPECT_FALSE(frame.Eliminarejes->isEnabled());
    EXPECT_TRUE(frame.Editarpunts->isEnabled());
    EXPECT_FALSE(frame.Tancarmodeedicio1->isEnabled());
    // A cursor under the pointer may be removed; overlapped graphs take no cursor.
    frame.Inserta_Cursor();
    // Moves the pointer onto the new cursor: its value is turned into a row through the scale of
    // the first series. Without this move the menu would have no cursor under the pointer.
    frame.Raton_Mueve(false, false, false, medio.x(),
                      frame.Chart.Pixel_Y(*frame.Series1, frame.Cursores[0].Y));
    frame.Prepara_Popup(medio);
    EXPECT_TRUE(frame.Eliminarejes->isEnabled());
    frame.Pon_Solapadas(true);
    frame.Prepara_Popup(medio);
    EXPECT_FALSE(frame.InsertarEje->isEnabled());
    // Overlapping the graphs also drops the cursors already placed.
    EXPECT_TRUE(frame.Cursores.empty());
    frame.Pon_Solapadas(false);
    // By distance: no play here and no horizontal shift.
    frame.Pon_Eje_X(true);
    EXPECT_EQ(ConfigGPS->ParamX_Graficas.Valor(), 1);
    frame.Prepara_Popup(medio);
    EXPECT_FALSE(frame.PlayAqui->isVisible());
    EXPECT_FALSE(frame.DesplaamentHoritzontal->isEnabled());
    frame.Pon_Eje_X(false);
    EXPECT_EQ(ConfigGPS->ParamX_Graficas.Valor(), 0);
    // A right press that starts a 3-D turn opens no menu.
    frame.Pon_3D(true);
    frame.Raton_Pulsa(Raton_Derecho, false, medio.x(), medio.y());
    EXPECT_FALSE(frame.Menu_Permitido);
    frame.Pon_3D(false);
    // The same press without 3-D allows the menu again, so the flag must be set anew at a press
    // and not stay off.
    frame.Raton_Pulsa(Raton_Derecho, false, medio.x(), medio.y());
    EXPECT_TRUE(frame.Menu_Permitido);
}

TEST_F(Forms_Graficas, Boton_Solapadas_Segun_Vuelos)
{
    // Nine flights are one too many for the overlap button; the eight in the second visor still
    // show it.
    for (int i = 0; i < 9; i++) Vuelo(v, 20);
    ASSERT_TRUE(frame.Activa(nullptr, v));
    // isHidden gives the button's own state. isVisible would be false for both frames, since their
    // windows are not shown.
    EXPECT_TRUE(frame.Botones[Boton_Solapadas]->isHidden());
    TVisorSinVentana ocho;
    for (int i = 0; i < 8; i++) Vuelo(ocho, 20);
    TFrame_Graficas_2005 otro;
    ASSERT_TRUE(otro.Activa(nullptr, ocho));
    EXPECT_FALSE(otro.Botones[Boton_Solapadas]->isHidden());
    // The same frame is activated again for a single flight: with one flight there is nothing to
    // overlap, so the button goes, and the list moves to entry 1.
    ASSERT_TRUE(otro.Activa(&ocho.Vuelos.Vuelo(2), ocho));
    EXPECT_TRUE(otro.Botones[Boton_Solapadas]->isHidden());
    EXPECT_EQ(otro.ComboBox_Grafiques->currentIndex(), 1);
}

TEST(Opciones_Graficas, Carga_Y_Cambios_Inmediatos)
{
    // A negative value, neither of the two axes, must load as entry 1.
    ConfigGPS->ParamX_Graficas = -1;
    ConfigGPS->Gradient = false;
    TFrame_Opciones_Graficas sin_frame(nullptr);
    sin_frame.Carga();
    EXPECT_EQ(sin_frame.ComboBoxCampX->currentIndex(), 1);
    EXPECT_FALSE(sin_frame.Frame_Boton_Color_Grafica2->isHidden());
    // Loading leaves the second colour button shown though the gradient is off; the click is what
    // updates it. Two clicks bring the setting back to false, now with the button hidden.
    sin_frame.CheckBoxGradient->click();
    sin_frame.CheckBoxGradient->click();
    EXPECT_TRUE(sin_frame.Frame_Boton_Color_Grafica2->isHidden());
    EXPECT_FALSE(ConfigGPS->Gradient.Valor());
    // Written at once, nothing to rebuild.
    sin_frame.ComboBoxCampX->setCurrentIndex(0);
    sin_frame.ComboBoxCampXChange();
    EXPECT_EQ(ConfigGPS->ParamX_Graficas.Valor(), 0);
    // Without a frame there are no graphs to rebuild, so the count stays at 0 although the setting
    // was written.
    EXPECT_EQ(sin_frame.Refrescos, 0);
    // Takes the place of the field chooser; returning true accepts the list, which is then stored
    // as text.
    sin_frame.Elige_Campos = [](TCampos& elegidos, const TCampos&) {
        elegidos.Vacia();
        elegidos.Lee_Texto("6,3,");
        return true;
    };
    sin_frame.ButtonCamposYClick();
    EXPECT_STREQ(ConfigGPS->Graficas.c_str(), "6,3,");
    // Returning false cancels: the list was changed, but the stored legend fields must stay as
    // they were.
    sin_frame.Elige_Campos = [](TCampos& elegidos, const TCampos&) {
        elegidos.Lee_Texto("10,");
        return false;
    };
    sin_frame.ButtonCamposExtraClick();
    EXPECT_STREQ(ConfigGPS->GraficaLeyenda.c_str(), "112,124,119,121");
    // The configuration outlives this test, so the usual field goes back.
    ConfigGPS->Graficas = "6,";
}

TEST_F(Forms_Graficas, Opciones_Reconstruyen_El_Frame)
{
    Vuelo(v, 100);
    ASSERT_TRUE(frame.Activa(nullptr, v));
    TFrame_Opciones_Graficas pagina(&frame);
    pagina.Carga();
    pagina.CheckBoxLeyenda->click();
    EXPECT_EQ(pagina.Refrescos, 1);
    // The page writes the setting and the rebuilt chart reads it, so the two agree whichever way
    // the click turned the legend.
    EXPECT_EQ(frame.Chart.Leyenda, ConfigGPS->Leyenda.Valor());
    // A colour equal to the stored one writes nothing and rebuilds nothing.
    pagina.Frame_Boton_Color_Grafica->Inicializa(uint32_t(ConfigGPS->Background.Valor()), false, "", false);
    pagina.Frame_Boton_Color_Grafica->Cambiado(pagina.Frame_Boton_Color_Grafica);
    EXPECT_EQ(pagina.Refrescos, 1);
    pagina.Frame_Boton_Color_Grafica->Inicializa(0x00FFFF, false, "", false);
    pagina.Frame_Boton_Color_Grafica->Cambiado(pagina.Frame_Boton_Color_Grafica);
    EXPECT_EQ(pagina.Refrescos, 2);
    EXPECT_EQ(frame.Chart.Fondo, 0x00FFFFu);
    ConfigGPS->Background = 0xFFFFFF;
    ConfigGPS->Leyenda = false;
}
