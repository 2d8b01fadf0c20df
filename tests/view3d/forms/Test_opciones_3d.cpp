#include "app/settings/Config.h"
#include "view3d/Simulador.h"
#include "view3d/forms/Frames_opciones_3d.h"
#include "view3d/forms/Frames_opciones_3d_movimiento.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSlider>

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

TEST(Opciones3D, GiroContinuoEnBarrasLogaritmicas)
{
    // A stored 0 puts its bar at 0 and shows 0; a minimum distance below 50 is shown
    // as 50; the middle of 0.0001..0.1 is 0.0031623; moves are stored at once.
    ConfigGPS->Continuous_Vert_Turn_Incr = 0.0;
    ConfigGPS->Muelle_Distancia_Min = 10.0;
    TFrame_Opciones3D_GiroContinuo p;
    p.Carga();
    using P = TFrame_Opciones3D_GiroContinuo;
    EXPECT_EQ(p.Barras[P::Vertical]->value(), 0);
    EXPECT_EQ(p.Edits[P::Vertical]->text(), "0.00000");
    EXPECT_EQ(p.Barras[P::Minimo]->value(), 0);
    EXPECT_EQ(p.Edits[P::Minimo]->text(), "50");
    p.Barras[P::Vertical]->setValue(50);
    EXPECT_NEAR(ConfigGPS->Continuous_Vert_Turn_Incr.Valor(), 0.0031623, 1e-6);
    EXPECT_EQ(p.Edits[P::Vertical]->text(), "0.00316");
    p.Barras[P::Vertical]->setValue(0);
    EXPECT_EQ(ConfigGPS->Continuous_Vert_Turn_Incr.Valor(), 0.0);
    // A distance, which may not be 0, stores its minimum at position 0.
    p.Barras[P::Minimo]->setValue(100);
    EXPECT_NEAR(ConfigGPS->Muelle_Distancia_Min.Valor(), 100000, 1e-6);
    p.Barras[P::Minimo]->setValue(0);
    EXPECT_NEAR(ConfigGPS->Muelle_Distancia_Min.Valor(), 50, 1e-9);
    ConfigGPS->Continuous_Vert_Turn_Incr = 0.002;
    ConfigGPS->Muelle_Distancia_Min = 50.0;
}

TEST(Opciones3D, PaginaSimulador)
{
    // The wind reaches the simulator at once; a distance to the ground typed as 0
    // is stored as 1 m; without a simulator the page keeps its settings and shows
    // no wind.
    ConfigGPS->ModoSimulador3D = 1;
    ConfigGPS->Minimum_Altitide_MovingMap = 5.0;
    TSimulador s;
    s.velocidad_viento = 10;
    TFrame_Opciones3D_Simulador p(&s);
    p.Carga();
    EXPECT_TRUE(p.Tipos[0]->isChecked());
    EXPECT_EQ(p.TrackBarVelViento->value(), 36);
    p.TrackBarVelViento->setValue(18);
    EXPECT_NEAR(s.velocidad_viento, 5, 1e-9);
    EXPECT_EQ(p.LabelVelViento->text(), "Wind Speed: 18 Km/h");
    p.TrackBarDirViento->setValue(90);
    EXPECT_NEAR(s.direccion_viento, 1.5707963, 1e-6);
    p.EditDistanciaSuelo->setText("0");
    p.Tipos[1]->setChecked(true);
    p.Guarda();
    EXPECT_EQ(ConfigGPS->Minimum_Altitide_MovingMap.Valor(), 1.0);
    EXPECT_EQ(ConfigGPS->ModoSimulador3D.Valor(), 2);

    TFrame_Opciones3D_Simulador sin(nullptr);
    sin.Carga();
    EXPECT_TRUE(sin.Tipos[1]->isChecked());
    EXPECT_EQ(sin.EditDistanciaSuelo->text(), "1");
    EXPECT_TRUE(sin.PanelViento->isHidden());
    sin.EditDistanciaSuelo->setText("7");
    sin.Guarda();
    EXPECT_EQ(ConfigGPS->Minimum_Altitide_MovingMap.Valor(), 7.0);
    ConfigGPS->ModoSimulador3D = 1;
    ConfigGPS->Minimum_Altitide_MovingMap = 5.0;
}

} // namespace
