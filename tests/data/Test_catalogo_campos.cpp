/*
 * Checks what the catalogue answers for a field id: long and short names, unit type, column width,
 * icon, decimals, IGC code and the text of a value. Two helpers return the name and the formatted
 * value as plain strings. Values go in as base units such as metres, radians or kelvin, and come
 * out in the unit that the configuration selects, so several tests change a setting before
 * formatting again. Ids can also be registered at run time, and drawing code reaches the same
 * answers through an installed interface.
 */
#include "base/Config_base.h"
#include "base/Config_test_home.h"
#include "base/Dstring.h"
#include "data/Campos.h"
#include "data/Catalogo_campos.h"
#include "data/Datos_extra_campos.h"
#include "drawing/Info_campos.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

namespace {

class Catalogo : public Config_Base_Test_Home {};

std::string Nombre(int id, bool corto = false)
{
    DString t;
    if (corto)
        Retorna_Nombre_Corto_Campo(id, t);
    else
        Retorna_Nombre_Campo(id, t, false);
    return t.Std();
}

// With base set the value stays in base units; with unidad cleared the unit name is left out of
// the text.
std::string Formato(int id, double valor, bool base = false, bool unidad = true)
{
    TValCampo v(valor, "", nullptr);
    Formatea_Val_Campo(id, v, base, unidad);
    return v.texto.Std();
}

TEST_F(Catalogo, NamesFromLinesFixedTextsNumbersAndTheRegistry)
{
    EXPECT_EQ(Nombre(19), "Coord. GPS");
    EXPECT_EQ(Nombre(19, true), "Pgps");
    EXPECT_EQ(Nombre(0, true), " ");
    EXPECT_EQ(Nombre(1), "Date (UTC)");
    EXPECT_EQ(Nombre(2), "Time (UTC)");
    EXPECT_EQ(Nombre(2855), "5");
    EXPECT_EQ(Nombre(2912), "Option 2");
    EXPECT_EQ(Nombre(50), "Error");
    // Id 50 has no name but still reports a unit type, while 4321 has neither.
    EXPECT_EQ(Retorna_Tipo_Unidad_Campo(50), 7);
    EXPECT_EQ(Nombre(4321), "Error");
    EXPECT_EQ(Nombre(4321, true), "Error");
    EXPECT_EQ(Retorna_Tipo_Unidad_Campo(4321), 0);
    // Shared lines and the two forms of a line.
    EXPECT_EQ(Nombre(62), Nombre(10));
    EXPECT_EQ(Nombre(24), Nombre(0));
    EXPECT_EQ(Nombre(10), "Vertical speed");
    EXPECT_EQ(Nombre(10, true), "Vario");
    EXPECT_EQ(Nombre(1304, true), "#");
    // Field 111 follows the naming of tracks as flights.
    const std::string vuelo = Nombre(111);
    // The name is first read under the fixture's own setting. It must change when the setting is
    // turned off and return when it is turned on, which shows that it is worked out at each call.
    config_->Use_Flight_for_Track = false;
    EXPECT_NE(Nombre(111), vuelo);
    config_->Use_Flight_for_Track = true;
    EXPECT_EQ(Nombre(111), vuelo);

    TCamposRegistrados& registro = CamposRegistrados();
    // The registered label splits at the bar: "&Extra|Ex" gives the long name "Extra", without its
    // ampersand, and the short name "Ex".
    const int id = registro.Registra_Campo("Test:Label", "&Extra|Ex", 2);
    EXPECT_EQ(Nombre(id), "Extra");
    EXPECT_EQ(Nombre(id, true), "Ex");
    EXPECT_EQ(Retorna_Tipo_Unidad_Campo(id), 2);
    EXPECT_EQ(Ancho_Columna_Campo(id), 50);
    EXPECT_EQ(Retorna_Icono_Campo(id), 0);
}

TEST_F(Catalogo, IconsWidthsDecimalsAndIgcCodes)
{
    EXPECT_EQ(Retorna_Icono_Campo(39), -1);
    EXPECT_EQ(Retorna_Icono_Campo(74), 13);
    EXPECT_EQ(Ancho_Columna_Campo(46), 300);
    EXPECT_EQ(Ancho_Columna_Campo(3), 50);
    EXPECT_EQ(Decimales_Campo(1001), 0);
    EXPECT_EQ(Decimales_Campo(100), 1);
    EXPECT_EQ(Decimales_Campo(14), 3); // kilometres
    EXPECT_EQ(Retorna_Unidad_Campo(828), 101);
    for (const char* c : {"VAR", "IAS", "TAS", "HDM", "HDT", "GSP", "SIV", "SIU", "WDI", "WVE", "TMP", "ACX",
                          "ACY", "ACZ", "PUL", "DST", "RPM"}) {
        const int id = Campo_de_Codigo_IGC(c);
        ASSERT_GE(id, 0) << c;
        DString vuelta;
        Codigo_IGC_de_Campo(id, vuelta);
        // Ids are compared, not code texts, so the check would also hold for two codes that lead
        // to one field.
        EXPECT_EQ(Campo_de_Codigo_IGC(vuelta), id) << c;
    }
    DString codigo;
    Codigo_IGC_de_Campo(4, codigo);
    EXPECT_STREQ(codigo.c_str(), "IAS");
    Codigo_IGC_de_Campo(16, codigo);
    EXPECT_STREQ(codigo.c_str(), "HDT");
    Codigo_IGC_de_Campo(13, codigo);
    EXPECT_STREQ(codigo.c_str(), "SIU");
    Codigo_IGC_de_Campo(6, codigo);
    EXPECT_STREQ(codigo.c_str(), "XXX");
    // An unknown code, one that is too short and a null pointer give the same -1.
    EXPECT_EQ(Campo_de_Codigo_IGC("ZZZ"), -1);
    EXPECT_EQ(Campo_de_Codigo_IGC("VA"), -1);
    EXPECT_EQ(Campo_de_Codigo_IGC(nullptr), -1);
}

TEST_F(Catalogo, ValuesInTheConfiguredUnits)
{
    struct Caso {
        int id;
        double valor; // base units
        const char* texto;
        int unidad;
    };
    // The number of decimals follows the size of the value: 12500 m is 12.50 Km but 1234400 m is
    // 1234 Km, and 2.5 Km/h keeps the decimal that 25.3 loses. Bearings are cut, not rounded, so
    // 359.6 degrees prints 359 and never reaches 360.
    const Caso casos[] = {
        {1005, 45, "45 s", 100},
        {1005, 3600, "60 min", 101},
        {1005, 7200, "2 h", 102},
        {1005, -30, "", 0},
        {14, 12500, "12.50 Km", 11},
        {14, 1234400, "1234 Km", 11},
        {14, 400, "0.400 Km", 11},
        {3, 25.3 / 3.6, "25 Km/h", 21},
        {3, 2.5 / 3.6, "2.5 Km/h", 21},
        {16, 5 * std::numbers::pi / 180, "005 º", 40},
        {16, 359.6 * std::numbers::pi / 180, "359 º", 40},
        {11, 293.15, "20 ºC", 30},
        {6, 1234.56, "1235 m", 10},
        // A value that rounds to nothing has no sign.
        {10, -0.04, "0 m/s", 0},
        {10, -0.06, "-0.1 m/s", 0},
        {6, -0.4, "0 m", 10},
        {152, 1.7, "2 m", 10},
        {5, 1, "Yes", 0},
        {5, 0.5, "No", 0},
        {805, 0.5, "0.50 m/pixel", 80},
        {805, 5, "5 m/pixel", 80},
        {59, 0.25, "25.00 %", 71},
        {709, 255, "255 ", 90},
        // An area unit never chosen follows the size of the area.
        {1203, 5000, "5000 m²", 110},
        {1203, 250000, "25.000 hect", 111},
        {1203, 10239653.5, "10.240 Km²", 112},
    };
    for (const Caso& c : casos) {
        TValCampo v(c.valor, "", nullptr);
        Formatea_Val_Campo(c.id, v, false, true);
        EXPECT_EQ(v.texto.Std(), c.texto) << c.id << " " << c.valor;
        // A 0 in the table means that the unit code of that row is not compared.
        if (c.unidad) {
            EXPECT_EQ(v.unidad, c.unidad) << c.id << " " << c.valor;
        }
    }
    // The element's text stands for dates, positions and plain values.
    for (int id : {2, 0, 100, 2901, 2911, 2851}) {
        TValCampo v(3, "as given", nullptr);
        Formatea_Val_Campo(id, v, false, true);
        EXPECT_STREQ(v.texto.c_str(), "as given") << id;
        EXPECT_EQ(v.valor, 3);
    }
    EXPECT_EQ(Formato(14, 12500, true, false), "12500");
    EXPECT_EQ(Formato(16, 5 * std::numbers::pi / 180, false, false), "005");
    // A chosen area unit stands whatever the size.
    Config_Base().Unidad_Area.Pon(0);
    EXPECT_EQ(Formato(1203, 10239653.5), "10239653.5 m²");
    Config_Base().Unidad_Area.Pon(1);
    EXPECT_EQ(Formato(1203, 5000), "0.500 hect");
    // Minus one restores the choice by size, so the square metres below come from the request for
    // base units; the same area printed as Km² in the table.
    Config_Base().Unidad_Area.Pon(-1);
    EXPECT_EQ(Formato(1203, 10239653.5, true), "10239653.5 m²") << "base units";
}

TEST_F(Catalogo, GoalDistancesRoundWithMetres)
{
    config_->Unidad_Distancia = 0; // metres
    // Goal distances turn to kilometres even with metres configured, and lose precision as they
    // grow: 750 becomes 700, while 120 stays. Field 14 gets no such rounding.
    EXPECT_EQ(Formato(301, 1500), "1.5 Km");
    EXPECT_EQ(Formato(301, 750), "700 m");
    EXPECT_EQ(Formato(301, 120), "120 m");
    EXPECT_EQ(Formato(300, 4200), "4.2 Km");
    EXPECT_EQ(Formato(300, 99), "99 m");
    EXPECT_EQ(Formato(14, 400), "400 m");
    config_->Unidad_Escala_Mapa = 1; // 1:N
    EXPECT_EQ(Formato(805, 5, false, false), "1:10417");
}

TEST_F(Catalogo, UnknownKindsOfRegisteredFieldsKeepTheirValue)
{
    const int id = CamposRegistrados().Registra_Campo("Test:Odd", "Odd", 99);
    TValCampo v(12.25, "", nullptr);
    // Type 99 matches no known unit, so the value is left unconverted. The text has one decimal
    // and ends in the space that would precede the unit name.
    Formatea_Val_Campo(id, v, false, true);
    EXPECT_EQ(v.valor, 12.25);
    EXPECT_EQ(v.unidad, 0);
    EXPECT_STREQ(v.texto.c_str(), "12.2 ");
    DString unidad;
    Retorna_Nombre_Unidad_Campo(id, unidad);
    EXPECT_TRUE(unidad.Es_Vacia());
    EXPECT_EQ(Decimales_Campo(id), 1);
    // A value that is no number must still give a printable bearing, here zero.
    TValCampo raro(NAN, "", nullptr);
    Formatea_Val_Campo(16, raro, false, true);
    EXPECT_STREQ(raro.texto.c_str(), "000 º");
}

TEST_F(Catalogo, LegendsAndAxesAskTheInstalledCatalogue)
{
    // Installing null selects a fallback that names every field "Error" with unit type 0. The
    // installed object is shared by the program, so the test ends by putting the fallback back.
    Instala_Info_Campos_Dibujo(nullptr);
    DString t;
    Info_Campos_Dibujo().Nombre_Campo(10, t);
    EXPECT_STREQ(t.c_str(), "Error");
    EXPECT_EQ(Info_Campos_Dibujo().Tipo_Unidad_Campo(10), 0);
    Instala_Catalogo_Campos();
    Info_Campos_Dibujo().Nombre_Campo(10, t);
    EXPECT_STREQ(t.c_str(), "Vertical speed");
    Info_Campos_Dibujo().Nombre_Unidad_Campo(10, t);
    EXPECT_STREQ(t.c_str(), "m/s");
    EXPECT_EQ(Info_Campos_Dibujo().Tipo_Unidad_Campo(10), 4);
    EXPECT_EQ(Info_Campos_Dibujo().Decimales_Campo(6), 0);
    Instala_Info_Campos_Dibujo(nullptr);
}

TEST(Catalogo_Ids, FiveHundredAndOneIdsInOrder)
{
    const std::vector<int32_t> ids = Ids_Catalogo_Campos();
    EXPECT_EQ(ids.size(), 501u);
    EXPECT_TRUE(std::is_sorted(ids.begin(), ids.end()));
    // Id 50 lies in a gap of the catalogue, though a unit type is returned for it.
    EXPECT_FALSE(Es_Campo_Catalogo(50));
    EXPECT_TRUE(Es_Campo_Catalogo(3002));
}

} // namespace
