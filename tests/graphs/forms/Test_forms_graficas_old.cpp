// The profile graph frame, its tool window and the graph properties dialog: the
// selection drag, the map cursor on the graphed track, zoom, the print factor and
// the properties dialog's axis, scale and overlay choices.
#include "common/Visor_sin_ventana.h"

#include "app/settings/Config.h"
#include "graphs/Graficas_barras.h"
#include "graphs/Graficas_gps2.h"
#include "graphs/forms/Unit_form_graficas.h"
#include "graphs/forms/Unit_form_propiedades_grafica.h"
#include "graphs/forms/Unit_frame_graficas_old.h"
#include "tracks/Punt_vol.h"
#include "tracks/Vec_vuelos.h"
#include "tracks/Vol_gps.h"

#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QPainter>
#include <QRadioButton>
#include <gtest/gtest.h>

namespace {

TVolGPS& Vuelo(TVisorSinVentana& v, int n, int desfase)
{
    auto* t = new TVolGPS(&v.Vuelos);
    const TTempsUTC inicio(2019, 6, 15, 10, 0, 0);
    for (int i = 0; i < n; i++) {
        auto* p = new TPuntVol(t);
        p->Posicion = TPuntoCoord(float(6.0 + i * 0.0001), 45.0f);
        p->Hora = inicio + TDifTemps(i + desfase);
        p->Altitud_GPS = float(1000 + i % 100);
        t->Anyadir_Punto(p, -1, false);
    }
    t->Recalculate();
    v.Vuelos.Anyadir(t, -1);
    return *t;
}

// Paints the frame once, which lays out the graph's scales.
void Pinta(TFrame_Graficas_Old& f)
{
    QImage imagen(600, 200, QImage::Format_RGB32);
    QPainter p(&imagen);
    f.Pinta_En(p, 600, 200);
}

void Arrastra(TFrame_Graficas_Old& f, int x1, int x2)
{
    f.Raton_Pulsa(x1);
    f.Raton_Mueve((x1 + x2) / 2, 50, true);
    f.Raton_Mueve(x2, 50, true);
    f.Raton_Suelta(x2);
}

class Forms_Graficas_Old : public ::testing::Test {
protected:
    void SetUp() override
    {
        ConfigGPS->ParamX_Graficas = 0;
        ConfigGPS->Graficas = "6,";
        ConfigGPS->Autosize = true;
    }
    TVisorSinVentana v;
};

} // namespace

TEST_F(Forms_Graficas_Old, Arrastre_Selecciona_El_Intervalo)
{
    TVolGPS& vol = Vuelo(v, 600, 0);
    TFrame_Graficas_Old f;
    f.Muestra_Elemento(&vol, &v, false);
    Pinta(f);
    auto hora = [&](int x) {
        TTemps t;
        f.Grafica->Pixel_a_Tiempo(x, t);
        return t.A_Segundos_1970();
    };
    struct Caso {
        int x1, x2;
        double inicio, fin;
    } casos[] = {
        {100, 400, hora(100), hora(400)},
        {450, 200, hora(200), hora(450)}, // right to left: the same interval
        {300, 302, hora(200), hora(450)}, // shorter than 3 pixels: kept
    };
    for (const Caso& c : casos) {
        Arrastra(f, c.x1, c.x2);
        ASSERT_FALSE(v.Seleccion_Track.Es_Vacia()) << c.x1;
        EXPECT_EQ(v.Seleccion_Track.Hora_Inicio.A_Segundos_1970(), c.inicio) << c.x1;
        EXPECT_EQ(v.Seleccion_Track.Hora_Final.A_Segundos_1970(), c.fin) << c.x1;
    }
}

TEST_F(Forms_Graficas_Old, Cursor_Sobre_El_Track_Graficado)
{
    Vuelo(v, 600, 0);
    TVolGPS& segundo = Vuelo(v, 600, 5000);
    TFrame_Graficas_Old f;
    f.Muestra_Elemento(&segundo, &v, false);
    Pinta(f);
    f.Raton_Mueve(300, 50, false);
    ASSERT_TRUE(v.Cursor_En_Track);
    EXPECT_EQ(v.Cursor_Track, 1);
    TTemps t;
    f.Grafica->Pixel_a_Tiempo(300, t);
    EXPECT_EQ(v.Cursor_Punto, segundo.Busca_Punto_Hora(TTempsUTC(t), false));

    // In the tool window the mouse moves no cursor, while a drag still selects.
    TForm_Graficas w;
    w.Prepara_Grafica(&segundo, &v);
    w.Frame_Graficas1->resize(600, 200);
    Pinta(*w.Frame_Graficas1);
    v.Cursor_En_Track = false;
    w.Frame_Graficas1->Raton_Mueve(200, 50, false);
    EXPECT_FALSE(v.Cursor_En_Track);
    v.Seleccion_Track = TSeleccionTrack();
    Arrastra(*w.Frame_Graficas1, 100, 300);
    EXPECT_FALSE(v.Seleccion_Track.Es_Vacia());
}

TEST_F(Forms_Graficas_Old, Zoom_E_Impresion)
{
    TVolGPS& vol = Vuelo(v, 100, 0);
    TFrame_Graficas_Old f;
    f.Muestra_Elemento(&vol, &v, false);
    const double fija = f.Grafica->Superficie.Escala_Fija;
    f.Zoom(1.5);
    f.Zoom(1.5);
    EXPECT_DOUBLE_EQ(f.Grafica->Superficie.Escala_Fija, fija * 2.25);
    const std::pair<int, int> factores[] = {{3300, 4}, {800, 1}, {500, 1}, {1599, 1}, {1600, 2}};
    for (auto [ancho, factor] : factores) EXPECT_EQ(Factor_Impresion(ancho), factor) << ancho;
}

TEST_F(Forms_Graficas_Old, Barras_Sin_Propiedades)
{
    TGraficasBarras barras;
    TForm_Graficas w;
    w.Frame_Graficas1->Muestra_Barras(&barras);
    EXPECT_FALSE(w.Frame_Graficas1->Grafica);
    w.ToolButtonPropsClick(); // opens nothing: a modal dialog would block here
    EXPECT_EQ(w.Frame_Graficas1->Barras, &barras);
}

TEST_F(Forms_Graficas_Old, Propiedades_Eje_Escala_Y_Superpuestas)
{
    TVolGPS& vol = Vuelo(v, 100, 0);
    TGraficasGPS2 g(&vol, nullptr, false);
    g.Modo_X = 2;
    g.Campo_Eje_X = 6;
    TForm_Propiedades_Grafica d;
    d.FormActivate(&g);
    // Mode 2 opens with "Other..." and its field chosen.
    EXPECT_TRUE(d.EjeX[2]->isChecked());
    EXPECT_FALSE(d.ComboBoxEjeX->isHidden());
    EXPECT_EQ(d.Campos_Eje.Elem(d.ComboBoxEjeX->currentIndex()).id, 6);
    // The first two axis fields change neither the mode nor the field.
    d.ComboBoxEjeX->setCurrentIndex(1);
    d.BotOkClick();
    EXPECT_EQ(g.Modo_X, 2);
    EXPECT_EQ(g.Campo_Eje_X, 6);

    // Distance switches to the fitted scale; back to time leaves it.
    d.FormActivate(&g);
    d.Escala[0]->setChecked(true);
    d.EjeX[1]->click();
    EXPECT_TRUE(d.Escala[1]->isChecked());
    EXPECT_TRUE(d.ComboBoxEjeX->isHidden());
    d.EjeX[0]->click();
    EXPECT_TRUE(d.Escala[1]->isChecked());
    // Distance with the fixed scale stores no autosize but draws fitted.
    d.EjeX[1]->click();
    d.Escala[0]->setChecked(true);
    d.BotOkClick();
    EXPECT_EQ(g.Modo_X, 1);
    EXPECT_FALSE(ConfigGPS->Autosize.Valor());
    EXPECT_TRUE(g.Autoajuste);

    // The overlay box acts at once; a cancel keeps it.
    TForm_Propiedades_Grafica d2;
    d2.FormActivate(&g);
    d2.CheckBoxSolapadas->click();
    d2.reject();
    EXPECT_TRUE(g.Superpuestas);
}
