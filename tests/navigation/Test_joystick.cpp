#include "app/settings/Config.h"
#include "navigation/Joystick.h"
#include "platform/media/Joystick_sdl.h"

#include <gtest/gtest.h>

namespace {

TEST(Joystick, NewInstallationDefaultsAndStoredCodes)
{
    if (!ConfigGPS) Crea_Config_Global();
    for (int n = 0; n < 4; n++) {
        TConfigJoystick c(n + 10); // sections no test has written
        EXPECT_TRUE(c.Activado());
        const int32_t ejes[6] = {1, 4, 2, 0, 0, 0}, botones[4] = {5, 3, 6, 0};
        for (int i = 0; i < 6; i++) EXPECT_EQ(c.Ejes[i], ejes[i]);
        for (int i = 0; i < 4; i++) EXPECT_EQ(c.Botones[i], botones[i]);
    }
    EXPECT_EQ(Config_Joystick(0).Seccion(), DString("Joystick"));
    EXPECT_EQ(Config_Joystick(3).Seccion(), DString("Joystick3"));

    TConfigJoystick escrita(7);
    escrita.Ejes[1] = 9;
    escrita.Botones[3] = 2;
    escrita.Activo = false;
    escrita.Graba();
    ConfigGPS->Escribe_Valor("Joystick7", "Axis3", "left");
    TConfigJoystick leida(7);
    leida.Lee();
    EXPECT_EQ(leida.Ejes[1], 9);
    EXPECT_EQ(leida.Ejes[2], 0); // not a number: no function
    EXPECT_EQ(leida.Botones[3], 2);
    EXPECT_FALSE(leida.Activado());
    // Read once: later changes of the file are not seen.
    ConfigGPS->Escribe_Valor("Joystick7", "Axis2", "3");
    leida.Lee();
    EXPECT_EQ(leida.Ejes[1], 9);
}

TEST(Joystick, FunctionsOfTheAxes)
{
    TConfigJoystick c(0);
    const int32_t ejes[6] = {7, 3, 7, 0, 9, 0};
    std::copy(std::begin(ejes), std::end(ejes), c.Ejes);
    const double valores[6] = {0.1, 0.2, 0.3, 0.4, 0.5, 0.6};
    EXPECT_EQ(c.Eje_de_Funcion(7), 0); // two axes have it: the lower
    EXPECT_EQ(c.Eje_de_Funcion(8), -1);
    EXPECT_TRUE(c.Usa_Funcion(9));
    EXPECT_DOUBLE_EQ(c.Valor_Funcion(3, valores, 6), 0.2);
    EXPECT_DOUBLE_EQ(c.Valor_Funcion(9, valores, 3), 0.0); // axis 5 beyond the 3 values
    EXPECT_DOUBLE_EQ(c.Valor_Funcion(8, valores, 6), 0.0);
    std::vector<DString> nombres;
    TConfigJoystick::Lista_Funciones_Ejes(nombres);
    ASSERT_EQ(nombres.size(), 11u);
    EXPECT_EQ(nombres[5], DString("Left  paraglider break"));
    TConfigJoystick::Lista_Funciones_Botones(nombres);
    EXPECT_EQ(nombres.size(), 7u);
}

TEST(Joystick, SystemDeviceAxesAndButtonEdges)
{
    const struct {
        uint32_t bruto;
        double valor;
    } casos[] = {{0, -0.999969482421875}, {32767, 0.0}, {65535, 1.0}, {49151, 0.5}};
    for (const auto& c : casos) EXPECT_DOUBLE_EQ(TJoystick::Normaliza(c.bruto), c.valor) << c.bruto;

    const int indice = media::Crea_Joystick_Virtual(3, 4);
    ASSERT_GE(indice, 0);
    TJoystick j;
    ASSERT_TRUE(j.Abre());
    EXPECT_FALSE(j.De_PlugIn);
    EXPECT_EQ(j.Num_Ejes, 3);
    EXPECT_EQ(j.Num_Botones, 4);
    ASSERT_TRUE(media::Pon_Eje_Virtual(indice, 0, 0));
    ASSERT_TRUE(media::Pon_Eje_Virtual(indice, 1, 32767));
    ASSERT_TRUE(media::Pon_Eje_Virtual(indice, 2, 65535));
    ASSERT_TRUE(media::Pon_Boton_Virtual(indice, 1, true));
    double ejes[6] = {0, 0, 0, 9, 9, 9};
    int32_t botones = 0, anteriores = 0;
    ASSERT_TRUE(j.Lee_Ejes(ejes, botones, anteriores));
    EXPECT_DOUBLE_EQ(ejes[0], -0.999969482421875);
    EXPECT_DOUBLE_EQ(ejes[1], 0.0);
    EXPECT_DOUBLE_EQ(ejes[2], 1.0);
    EXPECT_DOUBLE_EQ(ejes[3], 9.0); // axes 4 to 6 stay as the caller had them
    EXPECT_EQ(botones, 2);
    EXPECT_EQ(anteriores, 0);
    ASSERT_TRUE(media::Pon_Boton_Virtual(indice, 1, false));
    ASSERT_TRUE(j.Lee_Ejes(ejes, botones, anteriores));
    EXPECT_EQ(botones, 0); // the button went up
    EXPECT_EQ(anteriores, 2);
}

} // namespace
