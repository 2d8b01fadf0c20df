/*
 * Checks the conversion between internal values and the units the user has chosen. A kind of
 * magnitude selects a setting, the setting selects a unit code, and the code gives the name,
 * factor and decimals. The fixture keeps the settings in memory, so a test can change one and see
 * the next conversion follow it. The last test uses a settings file instead and reads back what
 * was written.
 */
#include "coords/Unidades.h"

#include "base/Config_base.h"
#include "base/Dstring.h"
#include "coords/Ajustes_coord.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <numbers>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Each test works on its own settings.
class Unidades : public ::testing::Test {
protected:
    void SetUp() override { Instala_Ajustes_Coord(&ajustes); }
    // The settings object is a member of the fixture, so its pointer must not stay installed after
    // it.
    void TearDown() override { Instala_Ajustes_Coord(nullptr); }
    TAjustesCoordMemoria ajustes;
};

} // namespace

TEST_F(Unidades, DefaultsOfEveryConfigurableKind)
{
    struct {
        int tipo;
        const char* nombre;
    } casos[] = {{1, "Km"},   {2, "m"}, {3, "Km/h"},     {4, "m/s"}, {5, "ºC"},
                 {7, "m/s²"}, {8, "m"}, {13, "m/pixel"}, {17, "m²"}, {23, "J"}};
    for (const auto& c : casos)
        EXPECT_EQ(TUnidades::Retorna_Nombre_Usuario(c.tipo), std::string(c.nombre)) << c.tipo;
    // A setting holds an offset within its group of codes, not the code: 2 on base 10 gives 12,
    // and 3 on base 20 gives 23.
    ajustes.Pon_Unidad("Unidad_Distancia", 2);
    ajustes.Pon_Unidad("Unidad_Velocidad", 3);
    EXPECT_EQ(TUnidades::Retorna_Unidad_Usuario(1), 12);
    EXPECT_EQ(TUnidades::Retorna_Unidad_Usuario(3), 23);
}

TEST_F(Unidades, InternationalLengthsAndGravity)
{
    EXPECT_DOUBLE_EQ(TUnidades::Retorna_Factor(12), 1609.344);
    EXPECT_DOUBLE_EQ(TUnidades::Retorna_Factor(13), 1852.0);
    // Factors say how many base units one unit holds, and for speeds the base is m/s: 1609.344 m
    // in 3600 s is 0.44704.
    EXPECT_DOUBLE_EQ(TUnidades::Retorna_Factor(22), 1609.344 / 3600);
    EXPECT_DOUBLE_EQ(TUnidades::Retorna_Factor(23), 1852.0 / 3600);
    EXPECT_DOUBLE_EQ(TUnidades::Retorna_Factor(51), 9.80665);
    ajustes.Pon_Unidad("Unidad_Velocidad", 3);
    // Setting 3 selects code 23, so the speed of 18520 m per hour is shown as 10.
    EXPECT_NEAR(TUnidades::Convierte_a_Usuario(1852.0 / 3600 * 10, 3), 10.0, 1e-12);
}

TEST_F(Unidades, UnknownCodesAndKindsThrow)
{
    for (int u : {1, 16, 91, 999}) EXPECT_THROW(TUnidades::Retorna_Nombre_Unidad(u, false), const char*) << u;
    // Codes 30 to 32 are the temperatures. They have no factor because their zeros differ, so
    // Convierte handles them apart.
    for (int u : {30, 31, 32, 7}) EXPECT_THROW(TUnidades::Retorna_Factor(u), const char*) << u;
    // This code has a factor although asking for its name throws, as the first loop shows.
    EXPECT_DOUBLE_EQ(TUnidades::Retorna_Factor(91), 1.0);
    EXPECT_THROW(TUnidades::Retorna_Unidad_Usuario(16), const char*);
    EXPECT_THROW(TUnidades::Convierte_a_Usuario(300, 26), const char*);
    EXPECT_TRUE(TUnidades::Sin_Unidad(0) && TUnidades::Sin_Unidad(28) && TUnidades::Sin_Unidad(29));
    EXPECT_FALSE(TUnidades::Sin_Unidad(1));
}

TEST_F(Unidades, Temperatures)
{
    // Temperatures are kept in kelvin: 293.15 - 273.15 = 20 ºC, and 20 * 9 / 5 + 32 = 68 ºF under
    // setting 1.
    EXPECT_NEAR(TUnidades::Convierte_a_Usuario(293.15, 5), 20, 1e-9);
    EXPECT_NEAR(TUnidades::Convierte_de_Usuario(25, 5, 30), 298.15, 1e-9);
    ajustes.Pon_Unidad("Unidad_Temperatura", 1);
    EXPECT_NEAR(TUnidades::Convierte_a_Usuario(293.15, 5), 68, 1e-9);
    EXPECT_NEAR(TUnidades::Convierte_de_Usuario(68, 5), 293.15, 1e-9);
    // A unit given by the caller wins over the setting, which is Fahrenheit at this point.
    EXPECT_NEAR(TUnidades::Convierte_de_Usuario(25, 5, 30), 298.15, 1e-9);
    ajustes.Pon_Unidad("Unidad_Temperatura", 2);
    EXPECT_NEAR(TUnidades::Convierte_a_Usuario(293.15, 5), 293.15, 1e-9);
    // Between two given units the setting plays no part: (68 - 32) * 5 / 9 + 273.15 = 293.15.
    EXPECT_NEAR(TUnidades::Convierte(68, 5, 31, 32), 293.15, 1e-9);
    EXPECT_NEAR(TUnidades::Convierte(20, 5, 30, 31), 68, 1e-9);
}

TEST_F(Unidades, AnglesScalesAndDecimals)
{
    const double pi = std::numbers::pi;
    // Angles come in radians and are shown within one turn: -90 becomes 270, and 7 radians lose a
    // full turn and give about 41.07 degrees.
    EXPECT_NEAR(TUnidades::Convierte_a_Usuario(-pi / 2, 6), 270, 1e-9);
    EXPECT_NEAR(TUnidades::Convierte_a_Usuario(7, 6), (7 - 2 * pi) * 180 / pi, 1e-9);
    ajustes.Pon_Unidad("Unidad_Escala_Mapa", 1);
    EXPECT_NEAR(TUnidades::Convierte_a_Usuario(1, 13), 2083.3333333, 1e-6);
    EXPECT_EQ(TUnidades::Decimales_Usuario(13), 0);
    // The flag chooses between two texts of the unit. For the map scale one is a pattern and the
    // other is empty.
    EXPECT_STREQ(TUnidades::Retorna_Nombre_Unidad(81, true), "1:XXX.XXX");
    EXPECT_STREQ(TUnidades::Retorna_Nombre_Unidad(81, false), "");
    // The same unit gets a different number of decimals according to the second argument.
    EXPECT_EQ(TUnidades::Decimales(10, 2), 0);
    EXPECT_EQ(TUnidades::Decimales(10, 1), 1);
    EXPECT_EQ(TUnidades::Digitos_Enteros(40), 3);
    EXPECT_EQ(TUnidades::Unidad_Metrica_Usual(7), 53);
    EXPECT_EQ(TUnidades::Unidad_Metrica(15), 100);
}

TEST_F(Unidades, ListsAndNames)
{
    Vector<int> lista;
    // The 99 shows that codes are appended and earlier contents are kept.
    lista.Anyadir(99);
    TUnidades::Lista_Unidades(1, lista);
    std::vector<int> codigos;
    for (int i = 0; i < lista.Num(); i++) codigos.push_back(lista[i]);
    // The order is that of presentation and not numeric, and the combo box test relies on it for
    // its positions.
    EXPECT_EQ(codigos, (std::vector<int>{99, 11, 12, 13, 10, 14}));
    Vector<DString> nombres;
    TUnidades::Lista_Nombres_Unidades(13, nombres);
    ASSERT_EQ(nombres.Num(), 3);
    EXPECT_EQ(nombres[1].Std(), "1:XXX.XXX");
    // Names are case sensitive, so "km" is unknown, and unknown names give 0. The degree sign is
    // accepted in UTF-8 and as the single byte BA. That literal is split in two because F is a
    // hexadecimal digit and would be taken into the escape.
    struct {
        const char* nombre;
        int codigo;
    } casos[] = {{"Kg", 140},
                 {"KWh", 135},
                 {"km", 0},
                 {"", 0},
                 {"1:XXX.XXX", 81},
                 {"\xBA"
                  "F",
                  31},
                 {"ºF", 31},
                 {"Mb", 0},
                 {"cent_m/s²", 0}};
    for (const auto& c : casos) EXPECT_EQ(TUnidades::Unidad_De_Nombre(c.nombre), c.codigo) << c.nombre;
}

TEST_F(Unidades, TypedValuesAndStepRounding)
{
    // 1200 * 0.3048 = 365.76, with or without the space. A number with no unit or with an unknown
    // one is taken in the user's unit, here metres.
    EXPECT_NEAR(TUnidades::Lee_Valor_Con_Unidad(2, "1200ft"), 365.76, 1e-9);
    EXPECT_NEAR(TUnidades::Lee_Valor_Con_Unidad(2, "1200 ft"), 365.76, 1e-9);
    EXPECT_EQ(TUnidades::Lee_Valor_Con_Unidad(2, "1200"), 1200);
    EXPECT_EQ(TUnidades::Lee_Valor_Con_Unidad(2, "1200 furlongs"), 1200);
    // 840 and 880 lie on either side of 875, midway between 750 and 1000, so they round in
    // opposite directions.
    struct {
        double valor, redondeado;
        int cifras;
    } casos[] = {{0.3, 1, 0}, {170, 150, 2}, {840, 750, 2}, {880, 1000, 0}, {2200, 2000, 0}};
    for (const auto& c : casos) {
        double v = c.valor;
        // Starts at a value found in no row, so each row proves that the digits are set.
        int cifras = 4;
        TUnidades::Redondea_Escalon(v, 1, cifras);
        EXPECT_DOUBLE_EQ(v, c.redondeado) << c.valor;
        EXPECT_EQ(cifras, c.cifras) << c.valor;
    }
}

TEST_F(Unidades, DistanceText)
{
    struct {
        double metros;
        bool cortas;
        int redondeo;
        const char* texto;
        // With short distances allowed, 1500 stays in metres and 2500 changes to kilometres.
        // Without them 1500 is already shown in kilometres. In the last row the rounding brings
        // 1700 down to the 1500 step.
        int unidad;
    } casos[] = {
        {1500, true, 0, "1500 m", 10},
        {2500, true, 0, "2.500 Km", 11},
        {1500, false, 0, "1.500 Km", 11},
        {1700, true, 1, "1500 m", 10},
    };
    for (const auto& c : casos) {
        double v = c.metros;
        int unidad = -1;
        DString t;
        Texto_Distancia(v, unidad, t, c.cortas, c.redondeo, true);
        EXPECT_EQ(t.Std(), c.texto) << c.metros;
        EXPECT_EQ(unidad, c.unidad) << c.metros;
    }
}

TEST_F(Unidades, ChoiceListsSelectAndStoreTheUnit)
{
    Vector<DString> entradas;
    int seleccion = 0;
    // A unit of -1 stands for the user's own. Code 10 is at position 3 because the list for kind 1
    // runs 11, 12, 13, 10, 14. A unit that is not in the list of its kind, such as 21 for kind 4,
    // selects nothing.
    struct {
        int tipo, unidad, seleccion;
    } casos[] = {{1, -1, 0}, {1, 10, 3}, {2, 15, 2}, {13, 81, 1}, {4, 21, -1}, {6, -1, 0}};
    for (const auto& c : casos) {
        TUnidades::Llena_ComboBox(entradas, seleccion, c.tipo, c.unidad);
        EXPECT_EQ(seleccion, c.seleccion) << c.tipo << " " << c.unidad;
    }
    EXPECT_EQ(TUnidades::Lee_ComboBox("ft", 2, false), 14);
    // The last argument decides whether the choice is stored; the code is returned either way.
    EXPECT_EQ(TUnidades::Retorna_Unidad_Usuario(2), 10);
    EXPECT_EQ(TUnidades::Lee_ComboBox("ft", 2, true), 14);
    EXPECT_EQ(TUnidades::Retorna_Unidad_Usuario(2), 14);
    EXPECT_EQ(TUnidades::Lee_ComboBox("nm", 8, true), 13);
    EXPECT_EQ(TUnidades::Retorna_Unidad_Usuario(8), 13);
    // Kinds 1, 2 and 8 are all lengths but have separate settings, so storing one leaves the
    // others.
    EXPECT_EQ(TUnidades::Retorna_Unidad_Usuario(1), 11);
    // A unit of another magnitude, or an unknown text, leaves the setting alone.
    EXPECT_EQ(TUnidades::Lee_ComboBox("Km/h", 2, true), 21);
    EXPECT_EQ(TUnidades::Lee_ComboBox("furlong", 2, true), 0);
    EXPECT_EQ(TUnidades::Retorna_Unidad_Usuario(2), 14);
    TUnidades::Llena_ComboBox(entradas, seleccion, 2);
    EXPECT_EQ(seleccion, 1);
}

// Runs without the fixture, so the unit goes to the settings file through the base configuration
// and not to memory.
TEST(UnidadesPrograma, ChoiceIsWrittenToTheSettingsFile)
{
    const std::filesystem::path ini =
        std::filesystem::temp_directory_path() / ("zarvo_unidades_" + std::to_string(getpid()) + ".ini");
    {
        TConfigBase config(DString(ini.string()));
        Instala_Config_Base(&config);
        EXPECT_EQ(TUnidades::Lee_ComboBox("MPH", 3, true), 22);
        EXPECT_EQ(TUnidades::Retorna_Unidad_Usuario(3), 22);
        // Withdrawn before the closing brace destroys config. The file is read after that brace,
        // once the object is gone.
        Instala_Config_Base(nullptr);
    }
    std::ifstream f(ini);
    // The extra parentheses keep this from being parsed as a function declaration.
    std::string texto((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    // 22 is stored as its offset from the base code 20.
    EXPECT_NE(texto.find("Unidad_Velocidad=2"), std::string::npos) << texto;
    std::filesystem::remove(ini);
}
