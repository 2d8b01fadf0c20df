#include "app/settings/Config.h"
#include "view3d/forms/Frames_opciones_3d.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>

#include <gtest/gtest.h>

namespace {

TEST(Opciones3D, PaginaTrackGuardaYRecarga)
{
    ConfigGPS->Espesor_Track_3D = 2;
    ConfigGPS->Modo_Pintar_Track_Suelo_3D = 0;
    TFrame_Opciones3D_Track p;
    p.Carga();
    EXPECT_EQ(p.EditEspesor->text(), "2");
    EXPECT_TRUE(p.Modos[0]->isChecked());
    // A width with trailing text stores the integer it begins with.
    p.EditEspesor->setText("5 px");
    p.Modos[2]->setChecked(true);
    p.CheckBoxTransparentThermals->setChecked(true);
    p.Guarda();
    EXPECT_EQ(ConfigGPS->Espesor_Track_3D.Valor(), 5);
    EXPECT_EQ(ConfigGPS->Modo_Pintar_Track_Suelo_3D.Valor(), 2);
    EXPECT_TRUE(ConfigGPS->TransparentThermals.Valor());
    TFrame_Opciones3D_Track otra;
    otra.Carga();
    EXPECT_EQ(otra.EditEspesor->text(), "5");
    EXPECT_TRUE(otra.Modos[2]->isChecked());
    EXPECT_TRUE(otra.CheckBoxTransparentThermals->isChecked());
    // The defaults again for the other tests.
    ConfigGPS->Espesor_Track_3D = 2;
    ConfigGPS->Modo_Pintar_Track_Suelo_3D = 0;
    ConfigGPS->TransparentThermals = false;
}

TEST(Opciones3D, PaginaSuperposiciones)
{
    ConfigGPS->Draw_Compass_3D = true;
    TFrame_Opciones3D_Superposiciones p;
    p.Carga();
    EXPECT_TRUE(p.CheckBoxBrujula->isChecked());
    p.CheckBoxBrujula->setChecked(false);
    EXPECT_FALSE(ConfigGPS->Draw_Compass_3D.Valor()); // written at once
    p.EditLogo->setText("logo.png");
    p.Guarda();
    EXPECT_STREQ(ConfigGPS->Logo_3D_Name.Valor().c_str(), "logo.png");
    ConfigGPS->Draw_Compass_3D = true;
    ConfigGPS->Logo_3D_Name = DString("");
}

} // namespace
