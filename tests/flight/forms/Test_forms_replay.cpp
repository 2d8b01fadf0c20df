// The replay forms: the options page's speed and scale rules and its immediate
// settings, and the sections list's default columns, current section and selection.
#include "../Vuelos_prueba.h"

#include "app/mainwindow/Unit_frame_lista_elementos.h"
#include "app/settings/Config.h"
#include "app/view/Visor_zarvogps.h"
#include "data/forms/Formas_prueba_rutas.h"
#include "flight/forms/Unit_frame_lista_tramos.h"
#include "flight/forms/Unit_frame_opciones_animacion.h"
#include "tracks/Tramos_track.h"
#include "ui_Unit_frame_lista_tramos.h"
#include "ui_Unit_frame_opciones_animacion.h"

#include <QTableWidget>

#include <gtest/gtest.h>

// Checks the replay options page and the sections list through their widgets and the settings they
// change. The options tests load the page, type or click, and compare the settings before and
// after Guarda, which separates what applies at once from what waits for saving. The sections test
// gives a track three known sections and follows which row is current. All of them work on the
// shared ConfigGPS, so each starts by setting the values it relies on.
TEST(OpcionesAnimacion, SpeedAndScaleRules)
{
    // A decimal comma is accepted, so "2,5" is stored as 2.5. A speed of 0 or a text that is no
    // number keeps the old 7.0. A scale below 1 is raised to 1.0, while an unreadable one keeps
    // the old 2.0.
    struct {
        const char* velocidad;
        const char* escala;
        double guardada, escala_guardada;
    } const casos[] = {{"2,5", "3.0", 2.5, 3.0}, {"0", "0.5", 7.0, 1.0}, {"abc", "x", 7.0, 2.0},
                       {"0.01", "1", 0.01, 1.0}};
    for (const auto& c : casos) {
        // Starting values that differ from the accepted results show whether a setting was kept or
        // rewritten.
        ConfigGPS->Velocidad = 7.0;
        ConfigGPS->Escala_Objetos3D = 2.0;
        TFrame_Opciones_Animacion f(true);
        f.Carga();
        EXPECT_EQ(f.ui->EditIntervaloPlay->text(), "7.0");
        f.ui->EditIntervaloPlay->setText(c.velocidad);
        f.ui->EditEscalaIcono3D->setText(c.escala);
        f.Guarda();
        EXPECT_DOUBLE_EQ(ConfigGPS->Velocidad.Valor(), c.guardada) << c.velocidad;
        EXPECT_DOUBLE_EQ(ConfigGPS->Escala_Objetos3D.Valor(), c.escala_guardada) << c.escala;
    }
    ConfigGPS->Velocidad = 10.0;
    ConfigGPS->Escala_Objetos3D = 2.0;
}

// The mode and the name box take effect at once; the time mode only on saving. The
// general options hide the 3-D panel.
TEST(OpcionesAnimacion, ImmediateAndSavedSettings)
{
    ConfigGPS->Modo_Animacion = 0;
    ConfigGPS->Animation_Time_Mode = 0;
    ConfigGPS->Draw_Pilot_Name = true;
    TFrame_Opciones_Animacion f(false);
    f.Carga();
    EXPECT_TRUE(f.ui->PanelIcono3D->isHidden());
    EXPECT_EQ(f.ui->ComboBoxModoAnimacion->count(), 4);
    // Qt does not emit activated when code changes the index, so the signal is raised by hand to
    // act as a user's choice.
    f.ui->ComboBoxModoAnimacion->activated(2);
    f.ui->CheckBoxPonerNombre->click();
    // Only the widget changes here; the setting stays 0 until Guarda copies it.
    f.ui->ComboBoxTiempos->setCurrentIndex(1);
    EXPECT_EQ(ConfigGPS->Modo_Animacion.Valor(), 2);
    EXPECT_FALSE(ConfigGPS->Draw_Pilot_Name.Valor());
    EXPECT_EQ(ConfigGPS->Animation_Time_Mode.Valor(), 0);
    f.Guarda();
    EXPECT_EQ(ConfigGPS->Animation_Time_Mode.Valor(), 1);
    ConfigGPS->Modo_Animacion = 0;
    ConfigGPS->Animation_Time_Mode = 0;
    ConfigGPS->Draw_Pilot_Name = true;
}

TEST(ListaTramos, DefaultColumnsCurrentSectionAndRemovedTrack)
{
    // An empty column list makes the frame use its default columns, which it also writes back to
    // the settings.
    ConfigGPS->Campos_Lista_Tramos = "";
    std::string error;
    auto visor = Visor_Con_Ficheros({}, error);
    TVolGPS* track = flight_prueba::Track_Aleatorio(300, 5).release();
    visor->Vuelos.Anyadir(track, -1);
    TListaTtramosVol& tramos = track->Retorna_Tramos();
    // Any sections the track already has are dropped, so the rows match the three ranges of 100
    // points inserted next.
    tramos.Vacia();
    for (auto [i, j] : {std::pair{0, 99}, {100, 199}, {200, 299}}) tramos.Inserta(new TTransicion(track, i, j));
    TFrame_Lista_Tramos f;
    // Point 150 lies in 100 to 199, the second section, and 299 is the last point of the third. A
    // point outside the track, -5, selects the first row.
    struct {
        int punto, fila;
    } const casos[] = {{150, 1}, {299, 2}, {-5, 0}};
    for (const auto& c : casos) {
        f.Muestra(track, c.punto, visor.get(), true);
        EXPECT_EQ(f.Frame_Lista_PropTramos->Fila_Actual(), c.fila) << c.punto;
    }
    EXPECT_EQ(f.Frame_Lista_PropTramos->Campos.Num(), 16);
    // The stored text has one code for each of the 16 columns and ends with a comma.
    EXPECT_EQ(ConfigGPS->Campos_Lista_Tramos.Valor(),
              DString("211,210,200,201,209,108,112,127,123,212,204,205,206,207,215,216,"));
    EXPECT_TRUE(f.ui->PanelBotones->isHidden());
    ASSERT_NE(f.Tramo_Actual(), nullptr);
    f.Selecciona_Elemento(&track->Retorna_Tramos().Elem(2));
    EXPECT_EQ(f.Frame_Lista_PropTramos->Fila_Actual(), 2);
    // A track the viewer no longer holds leaves no selected section.
    for (int i = 0; i < visor->Vuelos.Vuelos.Num(); i++)
        if (visor->Vuelos.Vuelos.Existe(i) && &visor->Vuelos.Vuelo(i) == track) visor->Vuelos.Vuelos.Quita(i);
    // The track object still exists here, so the null result comes from the viewer no longer
    // listing it.
    EXPECT_EQ(f.Tramo_Actual(), nullptr);
    // Quita only took the track off the list, so the test must delete it.
    delete track;
}
