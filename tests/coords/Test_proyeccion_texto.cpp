/*
 * Checks the texts by which a projection is named and stored: free names, the calibration line,
 * the two lines of an Ozi map file and short header names. Each test drives TProyeccion through
 * these readers and writers, then looks at the type number, the concrete projection behind it or
 * the exact message. Writers are compared with literal text, and the calibration line is also read
 * into a second object. One object often serves several reads in a row, so a check describes the
 * call just before it and the order of the lines matters.
 */
#include "Prj_prueba.h"
#include "base/Dstring.h"
#include "coords/Proy_tm.h"
#include "coords/Proy_utm.h"
#include "coords/Proyeccion.h"

#include <gtest/gtest.h>
#include <string>

namespace {

class TextoProyeccion : public TPruebaTextoProy {};

// The cast itself checks nothing, so the type number must be 0 before it is made. Other types give
// nullptr, and callers that dereference the result must know that the projection is UTM.
const TProyeccionUTM* Utm(const TProyeccion& p)
{
    return p.Retorna_Tipo() == 0 ? static_cast<const TProyeccionUTM*>(p.proyeccion) : nullptr;
}

TEST_F(TextoProyeccion, NamesGiveTheirProjectionAndUtmZone)
{
    struct Caso {
        const char* nombre;
        int tipo; // -1: not accepted
        int zona;
        bool norte;
    };
    // A letter after the zone can be a hemisphere or a latitude band: T is north and C is south.
    // With no letter, UTM30 counts as south, and in NUTM07 the hemisphere comes first. UTM without
    // a zone is accepted only in its bracketed form, which leaves the zone at 0.
    const Caso casos[] = {
        {"UTM Zone 30N", 0, 30, true},
        {"UTM_30_S", 0, 30, false},
        {"UTM30", 0, 30, false},
        {"UTM31T", 0, 31, true},
        {"UTM 33 C", 0, 33, false},
        {"UTM N", -1, 0, false},
        {"UTM999N", -1, 0, false},
        {"NUTM07", 0, 7, true},
        {"MGA55", 0, 55, false},
        {"SUTM05", 0, 5, false},
        {"(UTM) whatever", 0, 0, true},
        {"TMOSGB", 6, 0, false},
        {"(BNG) anything", 6, 0, false},
        {"LM2FRANC", 9, 0, false},
        {"(IV) Lambert", 11, 0, false},
        {"GEOGRAPHIC", 1, 0, false},
        {"irish grid", 7, 0, false},
        {"(ig) irish grid", -1, 0, false},
        {"Polyconic (American)", 18, 0, false},
        {"", -1, 0, false},
    };
    for (const Caso& c : casos) {
        TProyeccion p;
        // Starting from a valid type shows that a refused name clears the projection to -1 and
        // does not leave the old one standing.
        p.Set_Tipo(2);
        SCOPED_TRACE(c.nombre);
        EXPECT_EQ(p.Set_Nombre(c.nombre), c.tipo >= 0);
        EXPECT_EQ(p.Retorna_Tipo(), c.tipo);
        if (c.tipo == 0) {
            EXPECT_EQ(Utm(p)->zona, c.zona);
            EXPECT_EQ(Utm(p)->norte, c.norte);
            // Bands A to M lie south of the equator, so the stored band has to agree with the
            // norte flag.
            EXPECT_EQ(Utm(p)->banda >= 'A' && Utm(p)->banda <= 'M', !c.norte);
        }
    }
}

TEST_F(TextoProyeccion, CalibrationTextReadsByNameAndKeepsTheExtraPart)
{
    TProyeccion p;
    DString error;
    EXPECT_TRUE(p.Lee_IMP("3", error));
    EXPECT_EQ(p.Retorna_Tipo(), 3);
    // Where number and name disagree the name wins: 3 alone is the transverse Mercator, yet this
    // gives type 2.
    EXPECT_TRUE(p.Lee_IMP("3,Mercator", error));
    EXPECT_EQ(p.Retorna_Tipo(), 2);
    // UTM needs parameters after its name, while Lat/Long below does without them.
    EXPECT_FALSE(p.Lee_IMP("UTM", error));
    EXPECT_STREQ(error.c_str(), "Error reading IMP file: UTM");
    EXPECT_TRUE(p.Lee_IMP("Lat/Long", error));
    EXPECT_FALSE(p.Lee_IMP("", error));
    EXPECT_STREQ(error.c_str(), "Projection not found");
    EXPECT_FALSE(p.Lee_IMP("999", error));
    EXPECT_STREQ(error.c_str(), "Projection not found: 999");
    EXPECT_FALSE(p.Lee_IMP("0,UTM,31,N,|m,m,1,1e999,20", error));
    EXPECT_STREQ(error.c_str(), "Error reading IMP file, invalid factor or shift: m,m,1,1e999,20");
    EXPECT_FALSE(p.Lee_IMP("5,Nowhere,1", error));
    EXPECT_STREQ(error.c_str(), "Error reading IMP file, projection not accepted: Nowhere");
    // The failed reads have dropped the projection that the earlier ones had set.
    EXPECT_TRUE(p.No_Definida());
    // A long name is quoted by its first 80 characters, none cut in two.
    std::string largo;
    // Each é takes two bytes in UTF-8, so 80 characters are the 160 bytes expected below.
    for (int i = 0; i < 60000; i++) largo += "\xC3\xA9"; // é
    EXPECT_FALSE(p.Lee_IMP(largo.c_str(), error));
    EXPECT_EQ(error.Std(),
              "Error reading IMP file, projection not accepted: " + largo.substr(0, 160) + "...");
    // Exactly 80 characters are quoted whole, without the dots.
    EXPECT_STREQ(Texto_Citado(std::string(80, 'x').c_str()).c_str(), std::string(80, 'x').c_str());

    // After the bar come the horizontal unit, the vertical unit, the vertical factor and the x and
    // y shifts.
    ASSERT_TRUE(p.Lee_IMP("0,UTM,31,N,|ft,m,1.00000000,100.00000000,200.00000000", error));
    EXPECT_EQ(Utm(p)->zona, 31);
    EXPECT_TRUE(Utm(p)->norte);
    EXPECT_DOUBLE_EQ(p.desplazamiento.x, 100);
    EXPECT_DOUBLE_EQ(p.desplazamiento.y, 200);
    EXPECT_EQ(p.unidades_h, 14);
    EXPECT_EQ(p.unidades_v, 10);

    // The extra part runs to the end of the text: its last character counts.
    ASSERT_TRUE(p.Lee_IMP("0,UTM,31,N,|m,m,2,5,20", error));
    EXPECT_DOUBLE_EQ(p.factor_vertical, 2);
    EXPECT_DOUBLE_EQ(p.desplazamiento.x, 5);
    // Losing the last character would give 2 here.
    EXPECT_DOUBLE_EQ(p.desplazamiento.y, 20);
}

TEST_F(TextoProyeccion, CalibrationTextRoundTrips)
{
    TProyeccion p;
    DString error, texto;
    ASSERT_TRUE(p.Set_Nombre("UTM31N"));
    p.Escribe_Texto(texto);
    EXPECT_STREQ(texto.c_str(), "0,UTM,31,N,");

    p.Set_TM(-3);
    // Units, factor and shift bring in the part after the bar, which the plain UTM text above does
    // not have.
    p.unidades_h = 14;
    p.factor_vertical = 0.3048;
    p.desplazamiento = vector3D(1000, -250.5, 0);
    texto.Vacia();
    p.Escribe_Texto(texto);
    EXPECT_STREQ(texto.c_str(), "3,Transversal Mercator,-3.00000000,0.00000000,0.00000000,500000.00000000,"
                                "0.99960000,|ft,m,0.30480000,1000.00000000,-250.50000000");
    // The values fit in the eight decimals of the text, so the copy can be compared for equality.
    TProyeccion q;
    ASSERT_TRUE(q.Lee_IMP(texto.c_str(), error)) << error.c_str();
    DString otra;
    q.Escribe_Texto(otra);
    EXPECT_STREQ(otra.c_str(), texto.c_str());
    EXPECT_TRUE(q.Igual(p));
}

TEST_F(TextoProyeccion, OziLinesAndHeaderNames)
{
    TProyeccion p;
    DString error, nombre, setup;
    // The setup fields start with origin latitude, central meridian, scale and false easting. The
    // fifth, the false northing, is empty and reads as 0.
    ASSERT_TRUE(p.Lee_MAP_Ozi("Map Projection,Transverse Mercator,PolyCal,No",
                              "Projection Setup,10.5,-3,0.9996,500000,,,,", error));
    auto* tm = dynamic_cast<TProyeccionTransversalMercator*>(p.proyeccion);
    ASSERT_NE(tm, nullptr);
    EXPECT_DOUBLE_EQ(tm->params.latitud_origen, 10.5);
    EXPECT_DOUBLE_EQ(tm->params.meridiano_central, -3);
    EXPECT_DOUBLE_EQ(tm->params.falso_norte, 0);
    // Being readable from Ozi lines does not make a projection writable to them: this one is
    // refused.
    EXPECT_FALSE(p.Escribe_MAP_Ozi(nombre, setup, error));
    EXPECT_FALSE(p.Lee_MAP_Ozi("Map Projection", "", error));
    EXPECT_STREQ(error.c_str(), "Error reading MAP file.");

    ASSERT_TRUE(p.Lee_ECW("SUTM05", error));
    // error still held the message of the MAP failure, so this shows that a good read empties it.
    EXPECT_TRUE(error.Es_Vacia());
    ASSERT_TRUE(p.Nombre_ECW(nombre));
    EXPECT_STREQ(nombre.c_str(), "SUTM05");
    ASSERT_TRUE(p.Escribe_MAP_Ozi(nombre, setup, error));
    EXPECT_STREQ(nombre.c_str(), "(UTM) Universal Transverse Mercator");
    // Neither line carries zone 5 or its hemisphere, so these two lines alone cannot restore them.
    EXPECT_STREQ(setup.c_str(), ",,,,,,,,,");
    EXPECT_FALSE(p.Lee_DEM("Nothing", error));
    EXPECT_STREQ(error.c_str(), "Error reading DEM, projection not accepted: Nothing");
    // The refused name left p without a projection, so there is no name to give.
    EXPECT_FALSE(p.Nombre_ECW(nombre));
}

} // namespace
