#include "app/settings/Config.h"
#include "maps/raster/Lista_plugins.h"
#include "navigation/Joystick.h"
#include "navigation/Joystick_mapa.h"
#include "platform/media/Joystick_sdl.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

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

// A map plug-in with the joystick entry point serves the device before any system
// controller: its counts after the describe request, its six axes and its button
// mask with the previous one after each read, all through the 320-byte record at
// its byte offsets (the test plug-in refuses any other record).
TEST(Joystick, PlugInDeviceThroughTheJoystickRecord)
{
    DString errores;
    ListaMapasPlugIn().Carga_PlugIns(errores, DString(ZARVO_BIN_DIR "/plugins_joystick"));
    ASSERT_EQ(ListaMapasPlugIn().PlugIns().size(), 1u) << errores.c_str();
    TJoystick j;
    ASSERT_TRUE(j.Abre());
    EXPECT_TRUE(j.De_PlugIn);
    EXPECT_EQ(j.Num_Botones, 4);
    EXPECT_EQ(j.Num_Ejes, 6);
    double e1 = 9, e2 = 9, e3 = 9, e4 = 9, e5 = 9, e6 = 9;
    int32_t botones = -1, anteriores = -1;
    ASSERT_TRUE(j.Lee_Estado(e1, e2, e3, e4, e5, e6, botones, anteriores));
    EXPECT_EQ(std::vector<double>({e1, e2, e3, e4, e5, e6}),
              std::vector<double>({0.5, -0.25, 0.125, 0.0, 0.75, -1.0}));
    EXPECT_EQ(std::make_pair(botones, anteriores), std::make_pair(1, 0));
    double ejes[6] = {};
    for (const auto& [ahora, antes] : {std::pair{3, 1}, std::pair{0, 3}, std::pair{1, 0}}) {
        ASSERT_TRUE(j.Lee_Ejes(ejes, botones, anteriores));
        EXPECT_EQ(std::make_pair(botones, anteriores), std::make_pair(ahora, antes));
    }
    ListaMapasPlugIn().Descarga_Todos();
}

// The 2-D map's timer: slow until its fourth tick, every 10 ms once the map's
// configuration is on and a device opens; axes of codes 7, 8 and 9 pan and zoom by
// the time since the last tick.
TEST(JoystickMapa, TimerIntervalsPanAndZoom)
{
    TConfigJoystick config(3);
    config.Cargado = true;
    const int32_t codigos[6] = {7, 8, 9, 0, 0, 0};
    std::copy(std::begin(codigos), std::end(codigos), config.Ejes);
    bool abre = false;
    double ejes[6] = {0.5, -0.2, 0.3, 0, 0, 0};
    std::vector<double> zooms;
    std::vector<std::pair<int, int>> movimientos;
    TJoystickMapa m;
    m.Config = &config;
    m.Abre = [&] { return abre; };
    m.Lee = [&](double e[6]) { return std::copy(ejes, ejes + 6, e), true; };
    m.Zoom = [&](double f) { zooms.push_back(f); };
    m.Desplaza = [&](int dx, int dy) { movimientos.emplace_back(dx, dy); };
    int intervalo = 5000;
    uint32_t ahora = 0;
    auto tick = [&](uint32_t ms, bool vista_3d = false) { return intervalo = m.Paso(intervalo, ahora += ms, vista_3d); };
    abre = true;
    for (int i = 0; i < 3; i++) EXPECT_EQ(tick(5000), 5000); // the first three ticks wait
    abre = false;
    EXPECT_EQ(tick(5000), 5000); // no device: the slow search goes on
    abre = true;
    EXPECT_EQ(tick(5000), 10);
    EXPECT_TRUE(zooms.empty() && movimientos.empty());
    EXPECT_EQ(tick(10), 10);
    ASSERT_EQ(zooms.size(), 1u);
    EXPECT_DOUBLE_EQ(zooms[0], 1 - 0.3 * 0.1);
    EXPECT_EQ(movimientos, (std::vector<std::pair<int, int>>{{5, 2}}));
    EXPECT_EQ(tick(20), 10); // twice the time, twice the step
    EXPECT_DOUBLE_EQ(zooms[1], 1 - 2 * 0.3 * 0.1);
    EXPECT_EQ(movimientos[1], std::make_pair(10, 4));
    // A 3-D view open takes the joystick; the dead band of 0.01 moves nothing.
    EXPECT_EQ(tick(10, true), 10);
    ejes[0] = ejes[1] = ejes[2] = 0.01;
    EXPECT_EQ(tick(10), 10);
    EXPECT_EQ(zooms.size(), 2u);
    EXPECT_EQ(movimientos.size(), 2u);
    // Only the horizontal axis off centre: both values still move the view.
    ejes[0] = -0.35;
    tick(10);
    EXPECT_EQ(movimientos.back(), std::make_pair(-3, 0));
    // The map's joystick switched off: one tick a second.
    config.Activo = false;
    EXPECT_EQ(tick(10), 1000);
    EXPECT_EQ(tick(1000), 1000);

    // The program's device over a virtual controller: its raw x pans the map. The
    // device opens the first controller: one an earlier test of this process made,
    // else a new one.
    const int indice = media::Num_Joysticks() > 0 ? 0 : media::Crea_Joystick_Virtual(3, 2);
    ASSERT_GE(indice, 0);
    TJoystick j;
    config.Activo = true;
    TJoystickMapa real;
    real.Config = &config;
    int32_t botones = 0, anteriores = 0;
    real.Abre = [&] { return j.Abre(); };
    real.Lee = [&](double e[6]) { return j.Lee_Ejes(e, botones, anteriores); };
    real.Desplaza = m.Desplaza;
    movimientos.clear();
    ASSERT_TRUE(media::Pon_Eje_Virtual(indice, 0, 65535));
    ASSERT_TRUE(media::Pon_Eje_Virtual(indice, 1, 32767));
    ASSERT_TRUE(media::Pon_Eje_Virtual(indice, 2, 32767));
    int r = 5000;
    uint32_t t = 0;
    for (int i = 0; i < 4; i++) r = real.Paso(r, t += 5000, false);
    ASSERT_EQ(r, 10);
    r = real.Paso(r, t += 10, false);
    EXPECT_EQ(movimientos, (std::vector<std::pair<int, int>>{{10, 0}}));
}

} // namespace
