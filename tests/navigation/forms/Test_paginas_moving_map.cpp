/*
 * Drives the option pages without ever showing them. Each test writes ConfigGPS, builds a page,
 * lets Carga fill its widgets, edits them as a user would, and reads ConfigGPS again after Guarda
 * or after a click that stores at once. ConfigGPS is shared by the tests, so each one first sets
 * the values it depends on. The last test works on a sound table file in the temporary folder
 * instead of ConfigGPS.
 */
#include "navigation/forms/Frames_opciones_moving_map.h"

#include "app/settings/Config.h"
#include "navigation/Thread_pitidos.h"

#include <gtest/gtest.h>

#include <QButtonGroup>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimeEdit>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace {

// Short distances in feet (0 decimals) for one test, put back after it.
class PaginasMovingMap : public ::testing::Test {
protected:
    void SetUp() override { ConfigGPS->Unidad_Anillo = 4; }
    void TearDown() override { ConfigGPS->Unidad_Anillo = -1; }
};

TEST_F(PaginasMovingMap, IconPageKeepsWhatWasLoadedAndClampsTheSize)
{
    // 100 m is 328.08 ft, shown as 328 without decimals. The rounded text can't give 100 m back,
    // so saving an unedited box must leave the stored value alone.
    ConfigGPS->Radio_Anillo_Fijo = 100.0;
    ConfigGPS->Cursor_Size = 1.0;
    ConfigGPS->Grosor_Lineas_Aux_MovingMap = 3;
    TFrame_Opciones_MovingMap_TrackIcon p;
    p.Carga();
    EXPECT_EQ(p.Anillo.Edit->text().toStdString(), "328");
    EXPECT_EQ(p.Anillo.Unidad->text().toStdString(), "ft");
    p.Guarda(); // unchanged: exactly what was loaded, not 99.9744 m
    EXPECT_DOUBLE_EQ(ConfigGPS->Radio_Anillo_Fijo, 100.0);
    // Row one stores 2.5 ft as 0.762 m, cuts size 7 to 5 and keeps the loaded width 3; row two
    // raises size 0.5 to 1 and stores width 9. Both rows use the same page and settings, so their
    // order matters: after row two the kept width would be 9.
    const struct {
        const char *anillo, *tamanyo;
        int grosor;
        double metros, cursor;
        int grosor_guardado;
    } casos[] = {
        {"2,5", "7", 10, 2.5 * 0.3048, 5.0, 3}, // comma read as a point; width 10 not stored
        {"x", "0.5", 9, 0, 1.0, 9},             // not a number: 0
    };
    for (const auto& c : casos) {
        p.Anillo.Edit->setText(c.anillo);
        p.EditTamanyoBuque->setText(c.tamanyo);
        p.UpDownGrosor->setValue(c.grosor);
        p.Guarda();
        EXPECT_NEAR(ConfigGPS->Radio_Anillo_Fijo, c.metros, 1e-9) << c.anillo;
        EXPECT_DOUBLE_EQ(ConfigGPS->Cursor_Size, c.cursor) << c.tamanyo;
        EXPECT_EQ(ConfigGPS->Grosor_Lineas_Aux_MovingMap.Valor(), c.grosor_guardado) << c.grosor;
    }
}

TEST_F(PaginasMovingMap, TrackLogIntervalsStoreOnlyPositiveValues)
{
    // Mode 1 shows the distance box and mode 0 the time box. The page itself is never shown, so
    // isVisibleTo asks whether a box would appear if the page did.
    ConfigGPS->Modo_Intervalo_Grabacion = 1;
    ConfigGPS->Intervalo_Grabacion = 2;
    ConfigGPS->Intervalo_Grabacion_Dist = 100.0;
    TFrame_Opciones_MovingMap_TrackLog p;
    p.Carga();
    EXPECT_TRUE(p.Distancia.Edit->isVisibleTo(&p));
    EXPECT_FALSE(p.EditIntervaloMovingMapTemps->isVisibleTo(&p));
    p.Guarda();
    EXPECT_DOUBLE_EQ(ConfigGPS->Intervalo_Grabacion_Dist, 100.0);
    p.Distancia.Edit->setText("2,5");
    // Each box is judged by itself: the distance is stored as 0.762 m while the time of 0 is
    // refused and stays 2.
    p.EditIntervaloMovingMapTemps->setText("0");
    p.Guarda();
    EXPECT_NEAR(ConfigGPS->Intervalo_Grabacion_Dist, 2.5 * 0.3048, 1e-9);
    EXPECT_EQ(ConfigGPS->Intervalo_Grabacion.Valor(), 2);
    p.Distancia.Edit->setText("-3");
    p.Guarda();
    EXPECT_NEAR(ConfigGPS->Intervalo_Grabacion_Dist, 2.5 * 0.3048, 1e-9);
    // A mode click writes at once and switches the boxes shown.
    p.RadioButtonIntervTemps->click();
    EXPECT_EQ(ConfigGPS->Modo_Intervalo_Grabacion.Valor(), 0);
    EXPECT_TRUE(p.EditIntervaloMovingMapTemps->isVisibleTo(&p));
    EXPECT_FALSE(p.Distancia.Edit->isVisibleTo(&p));
}

TEST_F(PaginasMovingMap, TrackPageModesAndTailTime)
{
    // Member pointers let one table name a button of a page that is built anew for each row. For
    // mode 7 the pointer is null and && stops before using it, so all four buttons must be
    // unchecked.
    const struct {
        int modo;
        QRadioButton* TFrame_Opciones_MovingMap_Track::*marcado;
    } casos[] = {{0, &TFrame_Opciones_MovingMap_Track::RadioButtonTodoElTrack},
                 {2, &TFrame_Opciones_MovingMap_Track::RadioButtonSoloPuntos},
                 {7, nullptr}};
    for (const auto& c : casos) {
        ConfigGPS->Modo_Pintar_Track_MovingMap = c.modo;
        TFrame_Opciones_MovingMap_Track p;
        p.Carga();
        for (QRadioButton* r : {p.RadioButtonTodoElTrack, p.RadioButtonParteFinal, p.RadioButtonSoloPuntos,
                                p.RadioButtonNoMostrarTrack})
            EXPECT_EQ(r->isChecked(), c.marcado && r == p.*c.marcado) << c.modo;
        // Stays hidden even for mode 2, which checks it.
        EXPECT_FALSE(p.RadioButtonSoloPuntos->isVisibleTo(&p));
    }
    ConfigGPS->Modo_Pintar_Track_MovingMap = 0;
    // 7200 s fills the time box as 02:00:00. The box is enabled only once the mode is 1.
    ConfigGPS->Tiempo_Cola_Track_Movingmap = 7200.0;
    int rehechos = 0;
    TFrame_Opciones_MovingMap_Track p([&] { rehechos++; });
    p.Carga();
    EXPECT_EQ(p.DateTimePickerCola->time().toString("HH:mm:ss").toStdString(), "02:00:00");
    EXPECT_FALSE(p.DateTimePickerCola->isEnabled());
    p.RadioButtonParteFinal->click();
    EXPECT_EQ(ConfigGPS->Modo_Pintar_Track_MovingMap.Valor(), 1);
    EXPECT_TRUE(p.DateTimePickerCola->isEnabled());
    // Stored at once as 30 * 60 = 1800 s, with no call of Guarda.
    p.DateTimePickerCola->setTime(QTime(0, 30));
    EXPECT_DOUBLE_EQ(ConfigGPS->Tiempo_Cola_Track_Movingmap, 1800.0);
    p.ItemsCualesPintarTrack->button(1)->click();
    EXPECT_EQ(ConfigGPS->Select_Pintar_Track_MovingMap.Valor(), 1);
    // Counts over the mode click, the time change and the last click: together they run the
    // callback once.
    EXPECT_EQ(rehechos, 1);
    // The fixture restores only the unit, so these two are put back by hand.
    ConfigGPS->Modo_Pintar_Track_MovingMap = 0;
    ConfigGPS->Select_Pintar_Track_MovingMap = 0;
}

TEST_F(PaginasMovingMap, NavigationPageAlarmAndArrivalRadius)
{
    ConfigGPS->Nombre_Fitx_Alarma = "/tmp/alarm.wav";
    ConfigGPS->Waypoint_Alarm = true;
    ConfigGPS->Radio_Default_Balizas_Ruta = 400.0;
    TFrame_Opciones_Navegacion p;
    p.Carga();
    EXPECT_EQ(p.Radio.Edit->text().toStdString(), "1312");
    // An empty sound name turns the alarm off when saved, while the unedited radius stays 400 m
    // and not the 1312 ft shown.
    p.EditNomSonido->clear();
    p.Guarda();
    EXPECT_FALSE(ConfigGPS->Waypoint_Alarm);
    EXPECT_DOUBLE_EQ(ConfigGPS->Radio_Default_Balizas_Ruta, 400.0);
    p.Radio.Edit->setText("-10"); // stored whatever its value
    p.Guarda();
    EXPECT_NEAR(ConfigGPS->Radio_Default_Balizas_Ruta, -3.048, 1e-9);
    ConfigGPS->Radio_Default_Balizas_Ruta = 400.0;
}

TEST(PaginaVario, SavingUnchangedDoesNotRewriteTheTable)
{
    // The process number keeps test runs at the same time from sharing the file.
    const auto f = std::filesystem::temp_directory_path() / (std::to_string(::getpid()) + "variosound.dat");
    const std::string texto = "0.1,600,300,300\r\n1.0,800,200,200\r\n";
    std::ofstream(f, std::ios::binary) << texto;
    TFrame_Opciones3D_VarioSound p;
    p.Tabla = std::make_unique<TPitidosVario>(DString(f.c_str()));
    p.Carga();
    EXPECT_EQ(p.EditTest->text().toStdString(), "1.0");
    // With the file gone, its absence after Guarda proves that nothing was written.
    std::filesystem::remove(f);
    p.Guarda();
    EXPECT_FALSE(std::filesystem::exists(f)); // not written
    // The memo separates lines with a bare line feed; the saved file must have a carriage return
    // before each, hence the binary streams.
    p.MemoSonido->setPlainText(p.MemoSonido->toPlainText() + "2.0,900,100,100\n");
    p.Guarda();
    std::ifstream leido(f, std::ios::binary);
    std::stringstream s;
    s << leido.rdbuf();
    EXPECT_EQ(s.str(), texto + "2.0,900,100,100\r\n");
    EXPECT_EQ(p.Tabla->Filas.size(), 3u);
    std::filesystem::remove(f);
}

} // namespace
