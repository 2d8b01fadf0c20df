// The photos wizard's steps and offset, the photos options page and the size rule of
// the associated-picture viewer.
#include "app/settings/Config.h"
#include "media/Fotos.h"
#include "media/forms/Unit_form_visor_asociados.h"
#include "media/forms/Unit_form_wizard_fotos.h"
#include "media/forms/Unit_frame_opciones_fotos.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QStackedWidget>

#include <gtest/gtest.h>

namespace {

// A wizard on an empty group whose clock shows 10:00:00 and whose message is kept.
struct Wizard {
    TFotos grupo{nullptr};
    TForm_wizard_fotos w;
    QString mensaje;
    Wizard()
    {
        w.Hora_Actual = [](int& h, int& m, int& s) { h = 10, m = 0, s = 0; };
        w.Muestra_Mensaje = [this](const QString& t) { mensaje = t; };
        w.Prepara(nullptr, &grupo, 0);
    }
};

TEST(WizardFotos, StepsAndTheOffsetEnteredByHand)
{
    Wizard a;
    a.w.SiguienteClick();
    EXPECT_EQ(a.w.Paso(), 2);
    a.w.SiguienteClick();
    EXPECT_EQ(a.w.Paso(), 2) << "no box ticked";
    a.w.foto->setChecked(true);
    a.w.SiguienteClick();
    a.w.RadioButton4->setChecked(true);
    a.w.SiguienteClick();
    ASSERT_EQ(a.w.Paso(), 4);
    a.w.MaskEdit1->setText("01:30:00");
    a.w.SiguienteClick();
    EXPECT_EQ(a.w.Edit1->text(), "10:00:00");
    EXPECT_EQ(a.w.Edit3->text(), "11:30:00");
    EXPECT_EQ(a.w.Tarea().desfase_camara, -5400);
    EXPECT_EQ(a.w.PageControl->currentIndex(), 4);
    // Back from the last page goes to the offset page when it was entered by hand.
    a.w.AtrasClick();
    EXPECT_EQ(a.w.Paso(), 4);
    EXPECT_EQ(a.w.PageControl->currentIndex(), 3);
    a.w.CheckBox1->setChecked(true);
    a.w.SiguienteClick();
    EXPECT_EQ(a.w.Tarea().desfase_camara, 5400);
    EXPECT_EQ(a.w.Edit3->text(), "08:30:00");
    // The clocks agreeing after a manual run: offset 0, back goes to page 3.
    a.w.AtrasClick();
    a.w.AtrasClick();
    a.w.RadioButton3->setChecked(true);
    a.w.SiguienteClick();
    EXPECT_EQ(a.w.Paso(), 5);
    EXPECT_EQ(a.w.Tarea().desfase_camara, 0);
    a.w.AtrasClick();
    EXPECT_EQ(a.w.PageControl->currentIndex(), 2);
    a.w.SiguienteClick();
    a.w.SiguienteClick();
    EXPECT_TRUE(a.mensaje.contains(" 0\r\n")) << a.mensaje.toStdString();
}

TEST(OpcionesFotos, LoadSaveAndTheSecondsField)
{
    TConfig& c = *ConfigGPS;
    c.Thumbnail = 1;
    c.Segundos_Visualizar_Foto = 7;
    c.Visualizar_Fotos_tiempo = false;
    TFrame_Opciones_Fotos p;
    p.Carga();
    EXPECT_EQ(p.TrackBar1->value(), 2);
    EXPECT_EQ(int(c.Thumbnail), 2) << "written back at once";
    p.Edit1->setText("abc");
    p.Edit1Change();
    EXPECT_EQ(p.Edit1->text(), "0");
    EXPECT_TRUE(p.RadioButton3->isChecked());
    p.Guarda();
    EXPECT_FALSE(bool(c.Visualizar_Fotos_tiempo));
    EXPECT_EQ(int(c.Segundos_Visualizar_Foto), 7);
    p.RadioButton1->setChecked(true);
    p.RadioButton1Click();
    EXPECT_FALSE(p.TrackBar1->isEnabled());
    p.Guarda();
    EXPECT_FALSE(bool(c.Pinta_thumbnail));
    c.Pinta_thumbnail = true;
}

TEST(VisorAsociados, TheWindowShrinksByWholeFactors)
{
    const struct {
        int w, h, ew, eh;
    } casos[] = {{1000, 700, 1000, 700}, {1700, 1000, 850, 500}, {3000, 2000, 1000, 666}, {640, 480, 640, 480}};
    for (const auto& c : casos)
        EXPECT_EQ(TForm_Visor_Asociados::Tamanyo_Cliente(c.w, c.h), QSize(c.ew, c.eh)) << c.w << "x" << c.h;
}

} // namespace
