/*
 * Checks how a waypoint set reads and writes its file formats: the own WPT text, OziExplorer, GPX,
 * LOC and Magellan. The extension selects the format, except that .wpt serves both the own text
 * and OziExplorer files. The fixture supplies a scratch folder and helpers to write, name and read
 * files in it. A typical test writes a text, opens it into a set and checks waypoints and message
 * together, since a failed open can keep what it read and a successful one can leave a warning.
 * Round trips then save the set and open the result in another.
 */
#include "base/Config_base.h"
#include "coords/Punt_coords.h"
#include "data/Cjto_balizas.h"
#include "data/Contenedor.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace {

class Ficheros : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Process id and test name together keep test runs that overlap in time from sharing a
        // folder.
        carpeta_ = std::filesystem::temp_directory_path() /
                   ("zarvo_wpt_" + std::to_string(::getpid()) + "_" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(carpeta_);
    }
    void TearDown() override { std::filesystem::remove_all(carpeta_); }

    TStringNomFitx Ruta(const char* nombre) const
    {
        return TStringNomFitx(DString((carpeta_ / nombre).c_str()));
    }
    TStringNomFitx Escribe(const char* nombre, const std::string& texto) const
    {
        // Binary mode keeps the line ends exactly as the test spells them. The unnamed stream
        // closes at the end of this statement, so the file is complete before its path is
        // returned.
        std::ofstream(carpeta_ / nombre, std::ios::binary) << texto;
        return Ruta(nombre);
    }
    static std::string Lee(const TStringNomFitx& f)
    {
        // Binary here as well, because tests compare line ends and count bytes from the end of the
        // file.
        std::ifstream in(f.c_str(), std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    std::filesystem::path carpeta_;
};

TBaliza* Nueva(TBalizasBase& c, const char* nombre, float lon, float lat)
{
    auto* b = new TBaliza(&c);
    b->nombre = nombre;
    b->coord = TPuntoCoord(lon, lat);
    c.Anyadir_Baliza(b, -1, false);
    return b;
}

// Sample lines in degrees for files that declare "U  1". Their date words are the fixed ones that
// stand for no time.
const char* const W1 = "W  A1 A 41.5N 2.25E 27-MAR-62 00:00:00 100 first\r\n";
const char* const W2 = "W  B2 A 41.6N 2.35E 27-MAR-62 00:00:00 -9999 second\r\n";

} // namespace

TEST_F(Ficheros, PropioIdaYVueltaEnGradosYEnUTM)
{
    // A setting naming a system no reader takes writes degrees.
    for (int sistema : {1, 0, 7}) {
        Config_Base().Sistema_Guardar.Pon(sistema);
        TBalizas a(nullptr);
        // The first waypoint has a fractional altitude, a link and an attachment to carry through.
        // The second has no name and lies south and west, so that an empty name and both negative
        // signs are covered too.
        TBaliza* b = Nueva(a, "Peak one", 2.25f, 41.5f);
        b->altitud = 812.25;
        b->link = "http://x";
        b->Crea_Contenedor();
        b->contenedor->Anyadir_Fitx("/tmp/a.wav", 1, "");
        Nueva(a, "", -70.5f, -33.25f);
        DString e;
        const TStringNomFitx f = Ruta("a.wpt");
        ASSERT_TRUE(a.Guarda_Como(f, e, nullptr)) << e.c_str();
        const std::string texto = Lee(f);
        // The "U  1" line marks a file in degrees. It must appear for system 1 and for the unknown
        // 7, and be absent for 0, the UTM case.
        EXPECT_EQ(texto.find("\r\nU  1\r\n") != std::string::npos, sistema != 0) << texto;
        EXPECT_EQ(texto.substr(texto.size() - 4), "\r\n\r\n");
        TBalizas c(nullptr);
        ASSERT_TRUE(c.Abre(f, e, nullptr)) << e.c_str();
        ASSERT_EQ(c.Num_Balizas(), 2);
        const TBaliza& r = c.Retorna_Baliza(0);
        EXPECT_EQ(r.nombre, "Peak one");
        EXPECT_DOUBLE_EQ(r.altitud, 812.25);
        EXPECT_EQ(r.link, "http://x");
        ASSERT_NE(r.contenedor, nullptr);
        EXPECT_NEAR(c.Retorna_Baliza(1).coord.latitud, -33.25, 1e-5);
        // Reading adds waypoints to the set but must not leave it marked as modified.
        EXPECT_FALSE(c.Esta_Modificado());
    }
    // The setting is global, so degrees are selected again for the tests that follow.
    Config_Base().Sistema_Guardar.Pon(1);
}

TEST_F(Ficheros, CabeceraPlantillasYAdjuntosDelConjunto)
{
    // The order of the lines decides whom they affect. The "w Flag" line comes before the
    // waypoints and acts as a template, which gives the first one its symbol, colours and radius.
    // The "w Dot" line follows W2 and changes that waypoint alone.
    const std::string texto = std::string("G  no such datum\r\nU  1\r\nz  2.25,41.5,2.35,41.6\r\n") +
                              "a /tmp/set.wav,0\r\n" + "t \"Courier\",20,0,0,0, 700\r\n" +
                              "w Flag,2,0.0,65280,255,0,7,http://t,50.0,\r\n" + W1 + W2 +
                              "w Dot,1,0.0,0,0,1,3,,0.0,\r\n";
    const TStringNomFitx f = Escribe("t.wpt", texto);
    TBalizas c(nullptr);
    DString e;
    ASSERT_TRUE(c.Abre(f, e, nullptr)) << e.c_str();
    ASSERT_EQ(c.Num_Balizas(), 2);
    ASSERT_NE(c.contenedor, nullptr) << "an a line before the first waypoint belongs to the set";
    EXPECT_EQ(c.Retorna_Baliza(0).contenedor, nullptr);
    const TBaliza& a = c.Retorna_Baliza(0);
    EXPECT_EQ(a.simbolo, "Flag");
    EXPECT_FLOAT_EQ(a.radio, 50);
    EXPECT_EQ(a.color_fondo, 65280u);
    // The template's link and the font of the "t" line are not handed on to the waypoint.
    EXPECT_TRUE(a.link.Es_Vacia());
    EXPECT_EQ(a.fuente, nullptr);
    EXPECT_EQ(c.Retorna_Baliza(1).simbolo, "Dot");
    EXPECT_EQ(c.Retorna_Baliza(1).modo_etiqueta, 1);
    // An unknown datum reads as the working datum.
    EXPECT_FLOAT_EQ(a.coord.latitud, 41.5f);

    TBalizas cabecera(nullptr);
    // The 1 asks for the header only: the limits on the "z" line fill the extension and no
    // waypoint is loaded. Without four usable numbers there the limits are unknown, so the whole
    // file has to be read.
    ASSERT_TRUE(cabecera.Abre_Ex(f, e, nullptr, 1, nullptr));
    EXPECT_EQ(cabecera.Num_Balizas(), 0);
    double lon1, lat1, lon2, lat2;
    cabecera.extension.Limites_Grados(lon1, lat1, lon2, lat2);
    EXPECT_NEAR(lon1, 2.25, 1e-5);
    EXPECT_NEAR(lat2, 41.6, 1e-5);
    TBalizas tres(nullptr);
    ASSERT_TRUE(
        tres.Abre_Ex(Escribe("z3.wpt", std::string("z  1,2,3\r\nU  1\r\n") + W1), e, nullptr, 1, nullptr))
        << e.c_str();
    EXPECT_EQ(tres.Num_Balizas(), 1) << "a z line of three numbers reads the whole file";
}

TEST_F(Ficheros, LineaMalaFallaYLasOtrasQuedan)
{
    // The unreadable line is the third, after "U  1" and W1, and the message counts from 1.
    // Reading goes on past it, so three waypoints remain although the open returns false.
    const TStringNomFitx f = Escribe("bad.wpt", std::string("U  1\r\n") + W1 + "W  short line\r\n" + W2 +
                                                    "W  C3 A 1N 2E 27-MAR-62 00:00:00 5 semi;colon\r\n");
    TBalizas c(nullptr);
    DString e;
    EXPECT_FALSE(c.Abre(f, e, nullptr));
    EXPECT_EQ(e, "Error in WPT file (line 3): W  short line");
    ASSERT_EQ(c.Num_Balizas(), 3);
    EXPECT_EQ(c.Retorna_Baliza(2).descripcion, "semi") << "the line reader cuts at ';'";
}

TEST_F(Ficheros, OziExplorer)
{
    // Four header lines come before the records: version, datum and two reserved ones.
    const std::string cabecera =
        "OziExplorer Waypoint File Version 1.1\r\nWGS 84\r\nReserved 2\r\nReserved 3\r\n";
    const TStringNomFitx f = Escribe(
        "o.wpt", cabecera + "1,GCEBB,35.972033,-87.134700,,0,1,3,0,65535,Heaven,0,0,0,-777,6,0,17\r\n" +
                     "2,GC1A37,36.090683,-86.679550,,70,1,3,0,65535,Troll,0,0,0,100,6,0,17\r\n");
    TBalizas c(nullptr);
    Nueva(c, "old", 0, 0);
    DString e;
    ASSERT_TRUE(c.Abre(f, e, nullptr)) << e.c_str();
    ASSERT_EQ(c.Num_Balizas(), 2) << "opening replaces the waypoints";
    EXPECT_EQ(c.Retorna_Baliza(1).simbolo, "Waypoint");
    // A set read from an OziExplorer file cannot be written back as .wpt, but other formats such
    // as GPX stay available.
    EXPECT_FALSE(c.Guarda_Como(Ruta("back.wpt"), e, nullptr));
    EXPECT_NE(e.Busca("OZI original format"), -1);
    EXPECT_TRUE(c.Guarda_Como(Ruta("back.gpx"), e, nullptr)) << e.c_str();

    TBalizas v(nullptr);
    EXPECT_FALSE(v.Abre(Escribe("v.wpt", "OziExplorer Waypoint File Version 1.2\r\nWGS 84\r\n"), e, nullptr));
    EXPECT_EQ(e, "Unknown OziExplorer waypoint format");
    // The flag is set even though the version was refused and the open failed.
    EXPECT_TRUE(v.origen_ozi);
    EXPECT_FALSE(
        v.Abre(Escribe("d.wpt", "OziExplorer Waypoint File Version 1.0\r\nMars 2000\r\n"), e, nullptr));
    EXPECT_NE(e.Busca("Mars 2000"), -1);
    // The second record is too short. Unlike the own format, reading ends there, so the valid
    // third record is not loaded.
    EXPECT_FALSE(v.Abre(Escribe("r.wpt", cabecera + "1,A,1,2\r\n2,B\r\n3,C,1,2\r\n"), e, nullptr));
    EXPECT_EQ(v.Num_Balizas(), 1) << "reading stops at the bad record";
}

TEST_F(Ficheros, GPXConSimbolosYSinEllos)
{
    // The symbol "Diamond, Green" is turned round into "Green Diamond". The waypoint without a
    // latitude is left out without failing the open, while the one with a position and no name is
    // kept.
    const TStringNomFitx f = Escribe(
        "s.gpx", "<gpx><wpt lat=\"41.5\" lon=\"2.25\"><name>A</name><cmt>c</cmt><sym>Diamond, Green</sym>"
                 "<link href=\"http://l\"><text>t</text></link><ele>10.5</ele></wpt>"
                 "<wpt lon=\"1\"><name>no lat</name></wpt><wpt lat=\"1\" lon=\"2\"/></gpx>");
    TBalizas c(nullptr);
    DString e;
    ASSERT_TRUE(c.Abre(f, e, nullptr)) << e.c_str();
    ASSERT_EQ(c.Num_Balizas(), 2);
    const TBaliza& a = c.Retorna_Baliza(0);
    EXPECT_EQ(a.simbolo, "Green Diamond");
    EXPECT_EQ(a.link, "http://l");
    EXPECT_DOUBLE_EQ(a.altitud, 10.5);
    EXPECT_TRUE(c.Retorna_Baliza(1).nombre.Es_Vacia());
    // A symbol or a link clears the plain-file flag: they survive saving as WPT.
    EXPECT_FALSE(c.fichero_simple);
    const TStringNomFitx w = Ruta("s.wpt");
    ASSERT_TRUE(c.Guarda_Como(w, e, nullptr)) << e.c_str();
    TBalizas d(nullptr);
    ASSERT_TRUE(d.Abre(w, e, nullptr));
    EXPECT_EQ(d.Retorna_Baliza(0).simbolo, "Green Diamond");
    EXPECT_EQ(d.Retorna_Baliza(0).link, "http://l");

    TBalizas simple(nullptr);
    ASSERT_TRUE(simple.Abre(Escribe("p.gpx", "<gpx><wpt lat=\"1\" lon=\"2\"><name>P</name></wpt></gpx>"), e,
                            nullptr));
    EXPECT_TRUE(simple.fichero_simple);
    // An element that is never closed makes the document malformed, and the open fails.
    EXPECT_FALSE(simple.Abre(Escribe("x.gpx", "<gpx><wpt></gpx>"), e, nullptr));
}

TEST_F(Ficheros, GPXGuardaComentarioYDescripcion)
{
    // A waypoint's "cmt" and "desc" both come back from a round trip through GPX.
    const TStringNomFitx f = Escribe(
        "d.gpx", "<gpx><wpt lat=\"46.3\" lon=\"7.5\"><name>TP1</name><cmt>turn point</cmt>"
                 "<desc>Landing field by the river</desc></wpt>"
                 "<wpt lat=\"46.4\" lon=\"7.6\"><name>TP2</name><desc>only a desc</desc></wpt></gpx>");
    TBalizas c(nullptr);
    DString e;
    ASSERT_TRUE(c.Abre(f, e, nullptr)) << e.c_str();
    const TStringNomFitx g = Ruta("d_vuelta.gpx");
    ASSERT_TRUE(c.Guarda_Como(g, e, nullptr)) << e.c_str();
    TBalizas d(nullptr);
    ASSERT_TRUE(d.Abre(g, e, nullptr)) << e.c_str();
    ASSERT_EQ(d.Num_Balizas(), 2);
    // The comment fills the main description and the "desc" text has a field of its own, so
    // neither replaces the other.
    EXPECT_EQ(d.Retorna_Baliza(0).descripcion, "turn point");
    EXPECT_EQ(d.Retorna_Baliza(0).descripcion_gpx, "Landing field by the river");
    EXPECT_EQ(d.Retorna_Baliza(1).descripcion_gpx, "only a desc");
    // Looks at the saved text itself: the two fields could come back correctly from this reader
    // and still have been written under the wrong elements.
    EXPECT_NE(Lee(g).find("<desc>Landing field by the river</desc>"), std::string::npos) << Lee(g);
}

TEST_F(Ficheros, LOC)
{
    // The id attribute becomes the name and the element's text the description. With an empty id
    // the text serves as the name instead, as in "Plain". A waypoint without coordinates is left
    // out.
    const TStringNomFitx f = Escribe(
        "g.loc", "<?xml version=\"1.0\"?><loc><waypoint><name id=\"GC1234\"><![CDATA[Old Mill]]></name>"
                 "<coord lat=\"35.5\" lon=\"-87.25\"/><link text=\"x\">http://gc</link></waypoint>"
                 "<waypoint><name id=\"\">Plain</name><coord lat=\"1\" lon=\"2\"/></waypoint>"
                 "<waypoint><name id=\"X\">no coord</name></waypoint></loc>");
    TBalizas c(nullptr);
    DString e;
    ASSERT_TRUE(c.Abre(f, e, nullptr)) << e.c_str();
    ASSERT_EQ(c.Num_Balizas(), 2);
    EXPECT_EQ(c.Retorna_Baliza(0).nombre, "GC1234");
    EXPECT_EQ(c.Retorna_Baliza(0).descripcion, "Old Mill");
    EXPECT_EQ(c.Retorna_Baliza(0).link, "http://gc");
    EXPECT_EQ(c.Retorna_Baliza(1).nombre, "Plain");
}

TEST_F(Ficheros, MagellanYOtrasExtensiones)
{
    TBalizas a(nullptr);
    TBaliza* b = Nueva(a, "peak", -3.5f, 47.5f);
    b->altitud = 100.9;
    b->simbolo = "Airport";
    DString e;
    const TStringNomFitx u = Ruta("m.upt");
    ASSERT_TRUE(a.Guarda_Como(u, e, nullptr)) << e.c_str();
    const std::string texto = Lee(u);
    // A result of 0 from rfind limited to position 0 means that the text starts with this prefix.
    EXPECT_EQ(texto.rfind("$PMGNFMT,%WPL,", 0), 0u);
    // Positions are degrees and minutes run together: 47.5 becomes 4730.000 with N, and -3.5
    // becomes 00330.000 with W. The altitude 100.9 is cut to 100, the name goes to upper case, and
    // the symbol is reduced to a one-letter code, which the reader below turns back into
    // "Airport".
    EXPECT_NE(texto.find("$PMGNWPL,4730.000,N,00330.000,W,100,M,PEAK,,e*"), std::string::npos) << texto;
    // The closing command is 17 bytes long with its line end. Its 3D is the exclusive or of the
    // characters between the dollar sign and the asterisk.
    EXPECT_EQ(texto.substr(texto.size() - 17), "$PMGNCMD,END*3D\r\n");
    TBalizas c(nullptr);
    ASSERT_TRUE(c.Abre(u, e, nullptr)) << e.c_str();
    ASSERT_EQ(c.Num_Balizas(), 1);
    EXPECT_EQ(c.Retorna_Baliza(0).simbolo, "Airport");
    TBalizas n(nullptr), m(nullptr);
    EXPECT_FALSE(n.Abre(Escribe("n.upt", "$PMGNCMD,END*3D\r\n"), e, nullptr));
    EXPECT_EQ(e, "There are no waypoints in this file");
    // The asterisk has no checksum digits after it, so the line is refused.
    EXPECT_FALSE(m.Abre(Escribe("b.upt", "$PMGNWPL,4730.000,N*\r\n"), e, nullptr));
    EXPECT_NE(e.Busca("checksum section"), -1);

    EXPECT_FALSE(c.Abre(Escribe("w.gs", "x"), e, nullptr));
    EXPECT_FALSE(c.Abre(Ruta("missing.gs"), e, nullptr));
    EXPECT_NE(e.Busca("missing.gs"), -1);
    // The file does not exist, yet the message is about the format: the extension is judged before
    // the file is looked for.
    EXPECT_FALSE(c.Abre(Ruta("q.xyz"), e, nullptr));
    EXPECT_EQ(e, "Unknown file format: xyz");
    EXPECT_FALSE(a.Guarda_Como(Ruta("q.xyz"), e, nullptr));
    EXPECT_EQ(e, "Unknown file format: xyz");
    EXPECT_FALSE(c.Abre(Ruta("missing.wpt"), e, nullptr));
    EXPECT_NE(e.Busca("missing.wpt"), -1);
}

// Positions that are no number or off the globe: GPX and LOC refuse the element with a
// warning naming it and keep the others, failing when none is left; an own-format line
// fails the open as any line that does not read.
// A GPX file is read in one pass over its bytes; a document type declaration sends
// it through the tree instead. Both give the same waypoints, warnings and errors.
TEST_F(Ficheros, GPXEnUnaPasadaComoPorElArbol)
{
    // No expected values are listed, since the test only demands that both ways of reading agree.
    // The cases mix attributes and child elements, repeated and nested tags, entities, bytes that
    // are not UTF-8, a byte order mark, waypoints inside other elements, refused positions and
    // malformed text. A new case must contain "<gpx", because the declaration is inserted in front
    // of it.
    const std::string documentos[] = {
        "<gpx><wpt><lat>41.5</lat><lon>2.25</lon><name>a</name><name>last</name></wpt></gpx>",
        "<gpx><wpt lat='1' lon=\"2\"><name>a<b/>c</name><cmt>x <i>y</i></cmt><ele> 12.5 </ele></wpt></gpx>",
        "<gpx><wpt lat=\"1\" lon=\"2\"><cmt>before <i/></cmt><description>d</description></wpt></gpx>",
        "<gpx><wpt lat=\"1\" lon=\"2\"><link><text>t</text><href>h1</href><href>h2</href></link></wpt>"
        "<wpt lat=\"1\" lon=\"2\" link=\"x\"/><wpt lat=\"1\" lon=\"2\"><link/></wpt>"
        "<wpt lat=\"1\" lon=\"2\"><link href=\"a&amp;b\"/></wpt></gpx>",
        "<gpx><wpt><Point><coordinates>2.5,41.25,300</coordinates></Point></wpt>"
        "<wpt><Point><x/><coordinates>1,2</coordinates></Point></wpt>"
        "<wpt><Point coordinates=\"3,4\"/></wpt><wpt lat=\"1\" lon=\"2\" Point=\"5,6\"/></gpx>",
        "<gpx><wpt lat=\"4\t1\" lon=\" 2\n\"><name>caf\xE9 &amp; &#233; &#x41; &bogus; &lt;</name>"
        "<cmt>  a \r\n\t b  </cmt></wpt></gpx>",
        "<gpx wpt=\"x\"><wpt lat=\"1\" lon=\"2\"/><wpt lat=\"999\" lon=\"2\"/><wpt lon=\"2\"/></gpx>",
        "<gpx><wpt lat=\"99\" lon=\"2\"/></gpx>",
        "<gpx><!-- c --><rte><rtept lat=\"1\" lon=\"2\"/><wpt lat=\"3\" lon=\"4\"/></rte>"
        "<x><wpt lat=\"5\" lon=\"6\"/></x><wpt lat=\"7\" lon=\"8\"><!-- in --><sym>Flag, Blue</sym></wpt>"
        "<wpt/><wpt></wpt></gpx>",
        "\xEF\xBB\xBF<?xml version=\"1.0\"?>\n<!-- c -->\n<gpx>\n  <wpt lat=\"1\" lon=\"2\">\n"
        "    <name>n</name>\n  </wpt>\n</gpx>\n trailing",
        "<gpx><wpt lat=\"1\" lon=\"2\"/><wpt><name>a</nam></wpt></gpx>",
        "<gpx><wpt lat=\"1\" lon=\"2\"><name><![CDATA[<c>]]></name></wpt></gpx>",
        "<gpx></gpx>",
    };
    // The error of a malformed file without its place, which the declaration moves.
    auto dibujo = [](const TBalizas& c, bool abierto, const DString& e) {
        std::ostringstream o;
        // When the message holds no place, find returns npos and substr keeps the whole text.
        o << abierto << " [" << e.Std().substr(0, e.Std().find(" at line ")) << "] simple "
          << c.fichero_simple << "\n";
        for (int i = 0; i < c.Num_Balizas(); i++) {
            const TBaliza& b = c.Retorna_Baliza(i);
            // Numbers go out with the stream's default six significant digits, so the two readings
            // are compared to that precision.
            o << b.nombre.c_str() << "|" << b.descripcion.c_str() << "|" << b.simbolo.c_str() << "|"
              << b.link.c_str() << "|" << b.coord.longitud << "|" << b.coord.latitud << "|" << b.altitud
              << "\n";
        }
        return o.str();
    };
    for (const std::string& d : documentos) {
        TBalizas pasada(nullptr), arbol(nullptr);
        DString e1, e2;
        // This open has to finish before the second one, which writes its variant over the same
        // p.gpx.
        const bool a1 = pasada.Abre(Escribe("p.gpx", d), e1, nullptr);
        // The declaration goes right before the root element, after any byte order mark, XML
        // declaration and comments, where XML allows it.
        const size_t fin_prologo = d.find("<gpx");
        const bool a2 =
            arbol.Abre(Escribe("p.gpx", d.substr(0, fin_prologo) + "<!DOCTYPE gpx>" + d.substr(fin_prologo)),
                       e2, nullptr);
        EXPECT_EQ(dibujo(pasada, a1, e1), dibujo(arbol, a2, e2)) << d;
    }
}

TEST_F(Ficheros, PosicionesFueraDelGloboRechazadas)
{
    const std::string fuera = " refused: the position is no number or off the globe";
    const std::string sin_puntos = "No point of this file could be read; ";
    struct Caso {
        const char* fichero;
        std::string texto;
        bool abre;
        int balizas;
        std::string aviso;
    };
    // Warnings number the elements from 1 and count the refused ones. In a.gpx only the second of
    // five is usable, so 1, 3, 4 and 5 are named and the open still succeeds. With nothing left,
    // as in b.gpx, the same warning follows a general message and the open fails. The own format
    // differs: one bad line fails the open, yet both valid waypoints stay.
    const Caso casos[] = {
        {"a.gpx",
         "<gpx><wpt lat=\"999.5\" lon=\"2\"/><wpt lat=\"41\" lon=\"2\"/><wpt lat=\"41\" lon=\"inf\"/>"
         "<wpt lat=\"nan\" lon=\"2\"/><wpt lat=\"41\" lon=\"-180.5\"/></gpx>",
         true, 1, "wpt 1" + fuera + "; wpt 3" + fuera + "; wpt 4" + fuera + "; wpt 5" + fuera},
        {"b.gpx", "<gpx><wpt lat=\"-90.5\" lon=\"2\"/></gpx>", false, 0, sin_puntos + "wpt 1" + fuera},
        {"a.loc",
         "<loc><waypoint><name id=\"A\">a</name><coord lat=\"999.5\" lon=\"2\"/></waypoint>"
         "<waypoint><name id=\"B\">b</name><coord lat=\"1\" lon=\"2\"/></waypoint></loc>",
         true, 1, "waypoint 1" + fuera},
        {"b.loc", "<loc><waypoint><name id=\"A\">a</name><coord lat=\"1\" lon=\"inf\"/></waypoint></loc>",
         false, 0, sin_puntos + "waypoint 1" + fuera},
        {"a.wpt", std::string("U  1\r\n") + W1 + "W  C3 A 999.5N 2E 27-MAR-62 00:00:00 5 x\r\n" + W2, false,
         2, "Error in WPT file (line 3): W  C3 A 999.5N 2E 27-MAR-62 00:00:00 5 x"},
    };
    for (const Caso& c : casos) {
        TBalizas b(nullptr);
        DString e;
        EXPECT_EQ(b.Abre(Escribe(c.fichero, c.texto), e, nullptr), c.abre) << c.fichero << ": " << e.c_str();
        EXPECT_EQ(b.Num_Balizas(), c.balizas) << c.fichero;
        // The text is compared even when the open succeeds, because warnings arrive through the
        // same argument as errors.
        EXPECT_EQ(e.Std(), c.aviso) << c.fichero;
    }
    // A waypoint without a position keeps its mark of none through the own format.
    TBalizas sin(nullptr);
    // A default-built point holds the mark of no position. It is not a valid coordinate, but it
    // must get through saving and reading without being refused as off the globe.
    Nueva(sin, "none", TPuntoCoord().longitud, TPuntoCoord().latitud);
    DString e;
    ASSERT_TRUE(sin.Guarda_Como(Ruta("sin.wpt"), e, nullptr)) << e.c_str();
    TBalizas leido(nullptr);
    ASSERT_TRUE(leido.Abre(Ruta("sin.wpt"), e, nullptr)) << e.c_str();
    ASSERT_EQ(leido.Num_Balizas(), 1);
    EXPECT_FALSE(leido.Retorna_Baliza(0).coord.Es_Valido());
}

// Waypoint times: GPX to the own file and back, and on to GPX again; a waypoint
// without a time keeps the fixed date words, which read back as no time.
TEST_F(Ficheros, HorasDeGPXSobrevivenAlFicheroPropio)
{
    const TStringNomFitx g = Escribe("h.gpx", "<gpx><wpt lat=\"41.5\" lon=\"2.25\"><name>A</name>"
                                              "<time>2024-07-15T09:05:30Z</time></wpt>"
                                              "<wpt lat=\"41.6\" lon=\"2.35\"><name>B</name></wpt></gpx>");
    TBalizas c(nullptr);
    DString e;
    ASSERT_TRUE(c.Abre(g, e, nullptr)) << e.c_str();
    const TStringNomFitx w = Ruta("h.wpt");
    ASSERT_TRUE(c.Guarda_Como(w, e, nullptr)) << e.c_str();
    const std::string texto = Lee(w);
    // The date follows the longitude and has a two-digit year; the reader below takes 24 as 2024.
    EXPECT_NE(texto.find("E 15-JUL-24 09:05:30 "), std::string::npos) << texto;
    EXPECT_NE(texto.find("E 27-MAR-62 00:00:00 "), std::string::npos) << texto;

    TBalizas d(nullptr);
    ASSERT_TRUE(d.Abre(w, e, nullptr)) << e.c_str();
    ASSERT_EQ(d.Num_Balizas(), 2);
    EXPECT_EQ(d.Retorna_Baliza(0).fecha, TTemps(2024, 7, 15, 9, 5, 30));
    EXPECT_TRUE(d.Retorna_Baliza(1).fecha.Es_Nulo());
    const TStringNomFitx g2 = Ruta("h2.gpx");
    // Saved from the set that was read from h.wpt, so the time found here has passed through the
    // own format.
    ASSERT_TRUE(d.Guarda_Como(g2, e, nullptr)) << e.c_str();
    EXPECT_NE(Lee(g2).find("<time>2024-07-15T09:05:30Z</time>"), std::string::npos) << Lee(g2);

    // Date words that do not read leave the waypoint without a time.
    TBaliza b(nullptr);
    // Gives the waypoint a time beforehand, so that the null check shows that reading the line
    // cleared it.
    b.fecha = TTemps(2024, 7, 15, 9, 5, 30);
    // The literal is split after the second degree sign because an E right behind \xba would be
    // read as another hexadecimal digit of the escape. Day 32 and month XYZ do not make the line
    // fail; only the time is lost.
    ASSERT_TRUE(b.Lee_Linea_WPT("W  P A 1\xc2\xbaN 2\xc2\xba"
                                "E 32-XYZ-24 09:05:30 5 d",
                                -1, e, 1));
    EXPECT_TRUE(b.fecha.Es_Nulo());
}
