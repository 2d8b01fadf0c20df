/*
 * Checks the text forms of a waypoint: the program's own W, w, t, m and a lines, OziExplorer
 * records, GPX elements and the plug-in record. Round trips fill one TBaliza, write it with
 * Texto_WPT and read the string into a second one with Lee_Texto_WPT, so that a value left over in
 * the writer can't hide a reading error. Writer and reader must get the same coordinate mode, 1
 * for degrees or 0 for UTM. Formats that are only read are checked field by field against literal
 * lines. The tests share no state, but within one test a waypoint or error string is often reused,
 * so the order of calls counts there.
 */
#include "base/Config_base.h"
#include "base/Fichero_ulx.h"
#include "base/Xml_ulx.h"
#include "coords/Punt_coords.h"
#include "data/Baliza.h"
#include "data/Contenedor.h"
#include "drawing/Objetos_idc.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Splits at blanks, CR and LF, and runs of them give no empty words. Column widths are therefore
// lost, and a text with blanks counts as several words: "Big rock" gives two.
std::vector<std::string> Palabras(const DString& linea)
{
    std::vector<std::string> w;
    std::string actual;
    for (char c : linea.Vista()) {
        if (c == ' ' || c == '\r' || c == '\n') {
            if (!actual.empty()) w.push_back(actual);
            actual.clear();
        } else {
            actual += c;
        }
    }
    // The last word has no separator after it when the line lacks its line end, so it is added
    // here.
    if (!actual.empty()) w.push_back(actual);
    return w;
}

// The last argument, false, leaves out the w line, so the result is the W line alone with its line
// end.
DString Linea_W(const TBaliza& b)
{
    DString t;
    b.Texto_WPT(t, 1, -1, false);
    return t;
}

} // namespace

TEST(BalizaTexto, LineaWIdaYVuelta)
{
    TBaliza b(nullptr);
    b.nombre = "A1";
    b.descripcion = "Big rock";
    // Both values are exact in binary, so the ten decimals written can be compared as text.
    b.coord = TPuntoCoord(2.25f, 41.5f);
    const DString t = Linea_W(b);
    const std::string grado = "\xc2\xba";
    // The short name is filled up with underscores to six characters, and a missing altitude is
    // written as -9999, which the reader takes as no altitude again.
    EXPECT_EQ(Palabras(t), (std::vector<std::string>{"W", "A1____", "A", "41.5000000000" + grado + "N",
                                                     "2.2500000000" + grado + "E", "27-MAR-62", "00:00:00",
                                                     "-9999.000000", "Big", "rock"}));
    // Palabras drops the spacing, so the two blanks after the W are checked on the raw line.
    EXPECT_EQ(Sub_Texto_N(t, 0, 3), "W  ");
    TBaliza c(nullptr);
    DString e;
    ASSERT_TRUE(c.Lee_Texto_WPT(t.c_str(), -1, e, 1));
    EXPECT_EQ(c.nombre, "A1");
    EXPECT_EQ(c.descripcion, "Big rock");
    EXPECT_FLOAT_EQ(c.coord.longitud, 2.25f);
    EXPECT_FLOAT_EQ(c.coord.latitud, 41.5f);
    EXPECT_FALSE(c.Tiene_Altitud());
}

// Shows what a round trip changes. Underscores come back as blanks, so "My_Peak" returns as "My
// Peak"; runs of blanks shrink to one; line breaks become a blank; an empty name stays empty.
TEST(BalizaTexto, NombresYDescripciones)
{
    const struct {
        const char* nombre;
        const char* descripcion;
        const char* nombre_leido;
        const char* descripcion_leida;
    } casos[] = {
        {"My_Peak", "", "My Peak", ""},
        {"Col de la Croix", "two  blanks   here", "Col de la Croix", "two blanks here"},
        {"", "unnamed", "", "unnamed"},
        {"line\nbreak", "a\r\nb", "line break", "a b"},
    };
    for (const auto& k : casos) {
        TBaliza b(nullptr), c(nullptr);
        b.nombre = k.nombre;
        b.descripcion = k.descripcion;
        b.coord = TPuntoCoord(-3.5f, -20.25f);
        b.altitud = 1234.5;
        const DString t = Linea_W(b);
        // The only line feed is the one that ends the line: a break kept inside the name or
        // description would cut the record in two.
        EXPECT_EQ(t.Cuenta_Caracter('\n'), 1) << k.nombre;
        DString e;
        ASSERT_TRUE(c.Lee_Texto_WPT(t.c_str(), -1, e, 1)) << t.c_str();
        EXPECT_EQ(c.nombre, k.nombre_leido);
        EXPECT_EQ(c.descripcion, k.descripcion_leida);
        EXPECT_DOUBLE_EQ(c.altitud, 1234.5);
        EXPECT_FLOAT_EQ(c.coord.latitud, -20.25f);
    }
    // An empty name is written as VOID, since a missing word would shift the ones behind it.
    TBaliza v(nullptr);
    EXPECT_EQ(Palabras(Linea_W(v))[1], "VOID");
}

// A W line needs seven words, up to the time; the first one here has six and is refused. In the
// next literal the string is split after the degree sign because a hex escape would otherwise take
// the E behind it as another digit.
TEST(BalizaTexto, LineasCortasYDeSietePalabras)
{
    TBaliza b(nullptr);
    DString e;
    EXPECT_FALSE(b.Lee_Linea_WPT("W  P A 41.5N 2.25E 27-MAR-62", -1, e, 1));
    EXPECT_EQ(e, "Error in WPT file");
    // Without altitude and description the words keep their places.
    ASSERT_TRUE(b.Lee_Linea_WPT("W  Peak A 41.5\xc2\xba"
                                "N 2.25\xc2\xba"
                                "E 27-MAR-62 00:00:00",
                                -1, e, 1));
    EXPECT_EQ(b.nombre, "Peak");
    EXPECT_FLOAT_EQ(b.coord.latitud, 41.5f);
    EXPECT_FLOAT_EQ(b.coord.longitud, 2.25f);
    EXPECT_TRUE(b.descripcion.Es_Vacia());
    EXPECT_FALSE(b.Tiene_Altitud());
    // Cleared so that the message checked below can only come from the next call.
    e = "";
    // This line has its seven words, so it is the position that gets it refused: nan is no
    // coordinate.
    EXPECT_FALSE(b.Lee_Linea_WPT("W  Peak A nan nan 27-MAR-62 00:00:00", -1, e, 1));
    EXPECT_EQ(e, "Error in WPT file");
    // UTM: a southern band's northing is written plus 10 000 000.
    TBaliza s(nullptr), t(nullptr);
    s.coord = TPuntoCoord(-70.5f, -33.25f);
    DString l;
    s.Texto_WPT(l, 0, -1, false);
    ASSERT_TRUE(t.Lee_Texto_WPT(l.c_str(), -1, e, 0)) << l.c_str();
    // The position goes through the projection and back, so it is compared within 1e-5 degrees,
    // about a metre of latitude.
    EXPECT_NEAR(t.coord.latitud, -33.25, 1e-5);
    EXPECT_NEAR(t.coord.longitud, -70.5, 1e-5);
}

// The fields of a w line are, in order: symbol, label mode, zoom limit, background colour, text
// colour, transparent flag, presentation bits, link, radius and database id. 16777215 is 0xFFFFFF
// and 255 is 0x0000FF. An empty field gives an empty string.
TEST(BalizaTexto, LineaDePresentacion)
{
    TBaliza b(nullptr);
    b.Lee_Linea_Presentacion("w Flag,2,250.0,16777215,255,1,3,,0.0,");
    EXPECT_EQ(b.simbolo, "Flag");
    EXPECT_EQ(b.modo_etiqueta, 2);
    EXPECT_FLOAT_EQ(b.nivel_zoom, 250);
    EXPECT_EQ(b.color_fondo, 0xFFFFFFu);
    EXPECT_EQ(b.color_texto, 0x0000FFu);
    EXPECT_TRUE(b.texto_transparente);
    EXPECT_EQ(b.presentacion, 3);
    EXPECT_TRUE(b.link.Es_Vacia());
    EXPECT_FLOAT_EQ(b.radio, 0);
    EXPECT_TRUE(b.id_base_datos.Es_Vacia());
    // The zoom limit keeps its decimals; bits 0 are the default bits.
    b.Lee_Linea_Presentacion("w  Dot \t,0,2.5,0,0,0,0, http://x ,12.5,db7");
    // The blanks and the tab around the name are trimmed; the link below loses its blanks too.
    EXPECT_EQ(b.simbolo, "Dot");
    EXPECT_FLOAT_EQ(b.nivel_zoom, 2.5f);
    EXPECT_EQ(b.presentacion, Presentacion_Defecto());
    EXPECT_EQ(b.link, "http://x");
    EXPECT_FLOAT_EQ(b.radio, 12.5f);
    EXPECT_EQ(b.id_base_datos, "db7");

    // With true the w line follows the W line, and Lee_Texto_WPT reads both from the one string.
    DString t;
    b.Texto_WPT(t, 1, -1, true);
    TBaliza c(nullptr);
    DString e;
    ASSERT_TRUE(c.Lee_Texto_WPT(t.c_str(), -1, e, 1));
    EXPECT_EQ(c.simbolo, "Dot");
    EXPECT_FLOAT_EQ(c.nivel_zoom, 2.5f);
    EXPECT_FLOAT_EQ(c.radio, 12.5f);
    EXPECT_EQ(c.link, "http://x");
    EXPECT_EQ(c.id_base_datos, "db7");
    EXPECT_FALSE(c.texto_transparente);
}

// Counts line feeds to tell whether a w line was written. Texto_WPT replaces its string: if it
// appended, the second call would give 3 and not 2.
TEST(BalizaTexto, LineaDePresentacionSoloCuandoHaceFalta)
{
    TBaliza b(nullptr);
    b.simbolo = "";
    DString t;
    b.Texto_WPT(t, 1, -1, true);
    EXPECT_EQ(t.Cuenta_Caracter('\n'), 1);
    // The database id alone is enough to need the w line.
    b.id_base_datos = "1";
    b.Texto_WPT(t, 1, -1, true);
    EXPECT_EQ(t.Cuenta_Caracter('\n'), 2);
    TBaliza d(nullptr);
    d.Texto_WPT(t, 1, -1, true);
    EXPECT_EQ(t.Cuenta_Caracter('\n'), 2) << "the default symbol is not empty";
}

TEST(BalizaTexto, LineaDeFuente)
{
    TBaliza b(nullptr);
    b.Lee_Linea_Presentacion("t \"Courier New\",-16,1,0,49, 700");
    ASSERT_NE(b.fuente, nullptr);
    EXPECT_STREQ(b.fuente->lf.lfFaceName, "Courier New");
    EXPECT_EQ(b.fuente->lf.lfHeight, -16);
    EXPECT_EQ(b.fuente->lf.lfItalic, 1);
    EXPECT_EQ(b.fuente->lf.lfPitchAndFamily, 49);
    EXPECT_EQ(b.fuente->lf.lfWeight, 700);
    DString t;
    b.Texto_WPT(t, 1, -1, true);
    // The blank before the weight and the CR LF belong to the written form. The text is searched
    // because the W line stands in it as well.
    EXPECT_NE(t.Busca("t \"Courier New\",-16,1,0,49, 700\r\n"), -1) << t.c_str();
    TBaliza c(nullptr);
    // Four fields are too few for a font, so none is created.
    c.Lee_Linea_Presentacion("t \"Arial\",13,0,0");
    EXPECT_EQ(c.fuente, nullptr);
}

// An m line holds the waypoint and its presentation in one comma-separated record. VOID reads as
// an empty name, blanks around the symbol are trimmed, and degrees may come without their sign.
TEST(BalizaTexto, LineaMarcada)
{
    TBaliza b(nullptr);
    DString e;
    ASSERT_TRUE(b.Lee_Linea_Marca("m,VOID,desc,A,41.5N,2.25E,300, Flag ,3,12.5,0,255,0,5", -1, e, 1));
    EXPECT_TRUE(b.nombre.Es_Vacia());
    EXPECT_EQ(b.descripcion, "desc");
    EXPECT_DOUBLE_EQ(b.altitud, 300);
    EXPECT_EQ(b.simbolo, "Flag");
    EXPECT_EQ(b.modo_etiqueta, 3);
    EXPECT_FLOAT_EQ(b.nivel_zoom, 12.5f);
    EXPECT_FALSE(b.texto_transparente);
    EXPECT_EQ(b.presentacion, 5);
    // Six fields end before the altitude, and the line is refused.
    EXPECT_FALSE(b.Lee_Linea_Marca("m,a,b,A,1,2", -1, e, 1));
    EXPECT_EQ(e, "Error in WPT file");
}

// Altitudes in these records are in feet: 1000 x 0.3048 = 304.8 m. Font size 6 without bold
// creates no font, and label direction 0 means below.
TEST(BalizaTexto, RegistroOziExplorer)
{
    TBaliza b(nullptr);
    DString e;
    ASSERT_TRUE(b.Lee_Linea_OziExplorer(
        "1, GCEBB ,35.972033,-87.134700,,8,1,4,255,65535,Mountain Bike Heaven,0,0,25,1000,6,0,17", 0, e));
    EXPECT_EQ(b.nombre, "GCEBB");
    EXPECT_EQ(b.descripcion, "Mountain Bike Heaven");
    EXPECT_NEAR(b.coord.latitud, 35.972033, 1e-5);
    EXPECT_NEAR(b.coord.longitud, -87.1347, 1e-5);
    // The symbol number is OziExplorer's own.
    EXPECT_EQ(b.simbolo, "Campground");
    EXPECT_EQ(b.presentacion, Presenta_Simbolo | Presenta_Nombre);
    EXPECT_EQ(b.modo_etiqueta, Etiqueta_Abajo);
    EXPECT_FLOAT_EQ(b.radio, 25);
    EXPECT_NEAR(b.altitud, 304.8, 1e-9);
    EXPECT_FALSE(b.texto_transparente);
    EXPECT_EQ(b.color_texto, 255u);
    EXPECT_EQ(b.fuente, nullptr);

    TBaliza c(nullptr);
    // The opposite cases: symbol number 999 is unknown and leaves the symbol empty, -777 means no
    // altitude, direction 3 puts the label at the right, and size 10 with the bold flag gives a
    // font of height 20 and weight 700. The last three fields become attachments.
    ASSERT_TRUE(
        c.Lee_Linea_OziExplorer("2,B,1,2,,999,1,9,0,0,d,3,0,0,-777,10,1,17,,,,a.wav,b.jpg,c.txt", 0, e));
    EXPECT_TRUE(c.simbolo.Es_Vacia());
    EXPECT_EQ(c.presentacion, Presenta_Nombre);
    EXPECT_EQ(c.modo_etiqueta, Etiqueta_Derecha);
    EXPECT_FALSE(c.Tiene_Altitud());
    ASSERT_NE(c.fuente, nullptr);
    EXPECT_EQ(c.fuente->lf.lfHeight, 20);
    EXPECT_EQ(c.fuente->lf.lfWeight, 700);
    ASSERT_NE(c.contenedor, nullptr);
    EXPECT_EQ(c.contenedor->Num(), 3);

    EXPECT_FALSE(c.Lee_Linea_OziExplorer("1,A,2", 0, e));
    EXPECT_EQ(e, "Error in OziExplorer waypoint format");
}

// Numbers beyond any real value, as a damaged file holds them, are read without harm;
// a position off the globe refuses its line.
TEST(BalizaTexto, ValoresDesmedidos)
{
    TBaliza b(nullptr);
    DString e;
    // The radius 1e40 is beyond the range of a float, the altitude 1e300 is dropped, and the font
    // size, the largest 64-bit integer, is limited to a height of 20000.
    ASSERT_TRUE(b.Lee_Linea_OziExplorer("1,A,1,2,,0,1,3,0,0,d,0,0,1e40,1e300,9223372036854775807,1,0", 0, e));
    ASSERT_NE(b.fuente, nullptr);
    EXPECT_EQ(b.fuente->lf.lfHeight, 20000);
    EXPECT_FALSE(b.Tiene_Altitud());
    EXPECT_FALSE(b.Lee_Linea_WPT("W  P A 1e30N 1e39E 27-MAR-62 00:00:00 1e300 d", -1, e, 1));
    // The waypoint had a position from the record before; the refused line does not leave that one
    // in place.
    EXPECT_FALSE(b.coord.Es_Valido());
    EXPECT_FALSE(b.Tiene_Altitud());
    DString t;
    // No text is expected here: writing a waypoint without a valid position, in UTM or in degrees,
    // just has to return.
    b.Texto_WPT(t, 0, -1, true);
    b.Texto_WPT(t, 1, 0, true);
}

// Both elements go into one memory file, one after the other. The first has no altitude and so no
// ele, the second an empty link and so no link element; 12.34 is written with one decimal.
TEST(BalizaTexto, ElementoGPX)
{
    TBaliza b(nullptr);
    b.nombre = "A & B";
    b.descripcion = "<desc>";
    b.coord = TPuntoCoord(2.25f, 41.5f);
    b.link = "http://x?a&b";
    TFicheroULXdatos f(FITX_ULX_ESCRITURA | FITX_ULX_TEXTO);
    TEscritorXML xml(f);
    b.Escribe_GPX(xml, "rtept");
    b.altitud = 12.34;
    b.link = "";
    b.simbolo = "Flag";
    b.Escribe_GPX(xml, "wpt");
    // The writer must be finished before the file's contents are compared.
    ASSERT_TRUE(xml.Termina());
    // The text is taken by its length, so it needs no terminating zero.
    EXPECT_EQ(std::string(f.Datos(), size_t(f.Longitud64())), "<rtept lat=\"41.500000\" lon=\"2.250000\">\r\n"
                                                              "  <name>A &amp; B</name>\r\n"
                                                              "  <cmt>&lt;desc&gt;</cmt>\r\n"
                                                              "  <sym>Waypoint</sym>\r\n"
                                                              "  <link href=\"http://x?a&amp;b\">\r\n"
                                                              "    <text>http://x?a&amp;b</text>\r\n"
                                                              "  </link>\r\n"
                                                              "</rtept>\r\n"
                                                              "<wpt lat=\"41.500000\" lon=\"2.250000\">\r\n"
                                                              "  <ele>12.3</ele>\r\n"
                                                              "  <name>A &amp; B</name>\r\n"
                                                              "  <cmt>&lt;desc&gt;</cmt>\r\n"
                                                              "  <sym>Flag</sym>\r\n"
                                                              "</wpt>\r\n");
}

// The record brings its values already separated, so there is no line to parse and no error text;
// the result alone tells whether it was taken.
TEST(BalizaTexto, RegistroDePlugIn)
{
    TBaliza b(nullptr);
    TRegistroPlugInBaliza r;
    r.longitud = 2.5;
    r.latitud = 41.25;
    r.nombre = "P";
    r.descripcion = "D";
    r.simbolo = "Flag";
    ASSERT_TRUE(b.Lee_Registro_PlugIn(r));
    EXPECT_FLOAT_EQ(b.coord.longitud, 2.5f);
    EXPECT_EQ(b.simbolo, "Flag");
}

// The container is created by the first attachment that is read: a line that is none leaves the
// pointer null.
TEST(BalizaTexto, AdjuntosEnLaLinea)
{
    TBaliza b(nullptr);
    EXPECT_FALSE(b.Lee_Linea_Adjunto("x"));
    EXPECT_EQ(b.contenedor, nullptr);
    DString e;
    ASSERT_TRUE(b.Lee_Texto_WPT("W  P A 1N 2E 27-MAR-62 00:00:00 5 d\r\na /tmp/song.wav,0\r\nt \"x\",1,2,3,4",
                                -1, e, 1));
    ASSERT_NE(b.contenedor, nullptr);
    EXPECT_EQ(b.contenedor->Elem(0).fichero, "/tmp/song.wav");
    EXPECT_EQ(b.fuente, nullptr) << "t lines are not read from a text";
    DString t;
    b.Texto_WPT(t, 1, -1, true);
    // This comes after Texto_WPT because that call replaces the string and would wipe out lines
    // added earlier.
    b.contenedor->Lineas_Baliza(t);
    EXPECT_NE(t.Busca("a /tmp/song.wav,0\r\n"), -1);
    // A text holding a w line without its W line is refused.
    EXPECT_FALSE(b.Lee_Texto_WPT("w Flag,1", -1, e, 1));
}
