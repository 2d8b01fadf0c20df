/*
 * Checks the form that edits a field's alarm limits and sound: an alarm goes in through Carga, the
 * widgets are changed as a user would, and Guarda writes it back. The alarm keeps metres while the
 * form shows feet, because the fixture sets the altitude unit in the shared settings before each
 * test and puts the default back afterwards. The form is never shown, so visibility is asked
 * relative to it.
 */
#include "app/view/Alarma_campo.h"
#include "app/settings/Config.h"
#include "app/view/Mensaje_zarvo.h"
#include "navigation/forms/Unit_form_alarmas_campos.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

constexpr int Campo_Altitud = 41;
// The altitude unit setting counts from metres: 4 is feet, -1 the default (metres).
constexpr int Ajuste_Pies = 4, Ajuste_Defecto = -1;

class FormAlarmas : public ::testing::Test {
protected:
    void SetUp() override { ConfigGPS->Unidad_Alturas = Ajuste_Pies; }
    void TearDown() override { ConfigGPS->Unidad_Alturas = Ajuste_Defecto; }
    // Built before SetUp runs, so the form cannot settle its unit in the constructor.
    TForm_Alarmas_Campos form;
};

TEST_F(FormAlarmas, ShowsLimitsInTheUsersUnitAndStoresThemInTheBaseUnit)
{
    TAlarmaCampo a("Alarms");
    a.Id_Campo = Campo_Altitud;
    a.Superior_Activa = true;
    a.Superior = 100;
    a.Inferior = 7;
    form.Carga(a, Campo_Altitud, false);
    // 100 m / 0.3048 = 328.08 ft, shown with one decimal.
    EXPECT_EQ(form.EditMaximo->text(), "328.1");
    EXPECT_EQ(form.LabelUnitMaximo->text(), "ft");
    EXPECT_TRUE(form.EditMinimo->text().isEmpty());
    EXPECT_FALSE(form.EditMinimo->isEnabled());
    EXPECT_FALSE(form.PanelSonidos->isVisibleTo(&form));
    // A decimal comma reads as a point; an unchecked limit keeps its value.
    form.EditMaximo->setText("1000,5");
    form.Guarda(a);
    EXPECT_NEAR(a.Superior, 1000.5 * 0.3048, 1e-9);
    EXPECT_DOUBLE_EQ(a.Inferior, 7);
    // A second alarm loads by field id, so this passes only if Guarda also stores the limits
    // besides filling the alarm it is given.
    TAlarmaCampo leida("Alarms");
    leida.Carga(Campo_Altitud);
    EXPECT_NEAR(leida.Superior, a.Superior, 1e-8);
}

TEST_F(FormAlarmas, TheSoundPartFollowsItsCheckBoxAndRefusesPrograms)
{
    TAlarmaCampo a("Alarms");
    a.Sonido_Activo = true;
    a.Fichero_Sonido = "/sounds/beep.wav";
    form.Carga(a, Campo_Altitud, true);
    EXPECT_TRUE(form.PanelSonidos->isVisibleTo(&form));
    EXPECT_EQ(form.LabelNomSonido->text(), "beep.wav");
    form.CheckBoxSonidos->setChecked(false);
    EXPECT_FALSE(form.LabelNomSonido->isVisibleTo(&form));
    // The refusal is told in a message box, counted here.
    int avisos = 0;
    // The comma expression bumps the counter behind the pointer, then returns 1 as the box's
    // answer.
    Instala_Mensaje_Estilo([](void* n, const char*, const char*, int, int) { return ++*static_cast<int*>(n), 1; },
                           &avisos);
    const std::filesystem::path carpeta = std::filesystem::temp_directory_path() / "zarvo_alarma_sonidos";
    std::filesystem::create_directories(carpeta);
    for (const char* n : {"run.sh", "setup.exe"}) {
        std::ofstream((carpeta / n).string()) << "echo\n";
        EXPECT_FALSE(form.Pon_Sonido(TStringNomFitx((carpeta / n).c_str()))) << n;
    }
    EXPECT_EQ(avisos, 2);
    // A refused file leaves the sound taken by Carga in place.
    EXPECT_STREQ(form.Sonido.c_str(), "/sounds/beep.wav");
    std::ofstream((carpeta / "alarm.wav").string()) << "RIFF";
    EXPECT_TRUE(form.Pon_Sonido(TStringNomFitx((carpeta / "alarm.wav").c_str())));
    form.CheckBoxSonidos->setChecked(true);
    form.Guarda(a);
    EXPECT_STREQ(a.Fichero_Sonido.Nombre().c_str(), "alarm.wav");
    std::filesystem::remove_all(carpeta);
}

} // namespace
