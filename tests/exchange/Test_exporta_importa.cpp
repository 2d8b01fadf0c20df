// The CSV export of elements, the delimited-text splitter and imports, and the
// clipboard's own and GPX records.
#include "base/Nom_fitx.h"
#include "coords/Datums.h"
#include "coords/Proyeccion.h"
#include "data/Avisos_lectura.h"
#include "data/Baliza.h"
#include "data/Campos.h"
#include "data/Cjto_balizas.h"
#include "exchange/Exporta_csv.h"
#include "exchange/Importa_texto.h"
#include "exchange/Registro_portapapeles.h"
#include "tracks/Punt_vol.h"
#include "tracks/Tramos_track.h"
#include "tracks/Vol_gps.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// These ids go to Campos, and the order in which a test lists them is the order of its columns.
// Ids for waypoints and ids for track points are separate sets. One position id stands for two
// columns, x and then y, so a list of a name and a position writes three values.
constexpr int Campo_Nombre = 701, Campo_Posicion_Baliza = 705, Campo_Altitud = 707;
constexpr int Campo_Posicion_Punto = 24, Campo_Altitud_Punto = 43;

// The process id keeps test runs going at the same time apart. Within one run the same name gives
// the same path, so a test can ask for it again instead of keeping it, and TearDown can remove the
// file by its name alone.
fs::path Temporal(const std::string& nombre)
{
    return fs::temp_directory_path() / ("zarvo_csv_" + std::to_string(::getpid()) + "_" + nombre);
}

// Binary mode keeps CR LF as two characters, which the expected rows spell out. A file that cannot
// be opened reads as an empty string, the same as an empty file, so the tests assert that the
// export succeeded before they compare its content.
std::string Lee(const fs::path& p)
{
    std::ifstream f(p, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// The fields as a list that lives for the test.
const TCampos& Campos(std::initializer_list<int> ids)
{
    // Each list is held by pointer, so a reference handed out earlier stays good when the vector
    // grows and moves its elements. Nothing is removed until the program ends, which lets
    // TOpcionesImportaTexto keep the address of a list.
    static std::vector<std::unique_ptr<TCampos>> listas;
    listas.push_back(std::make_unique<TCampos>());
    for (int id : ids) listas.back()->Inserta(new TDatosCampo(id));
    return *listas.back();
}

// Degrees on WGS 84, so that the written x and y are the positions themselves.
class Csv : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The export datum and projection are globals that the exporter reads, not arguments of
        // Exporta_CSV. The datum found here is kept for TearDown to put back, and the projection
        // is set again before each test of this fixture.
        anterior_ = DatumExport;
        DatumExport = 0;
        ProyeccionExport.Set_Tipo(1);
        ProyeccionExport.Set_Metros_LatLon(false);
    }
    void TearDown() override
    {
        DatumExport = anterior_;
        fs::remove(Temporal("x.csv"));
    }
    int anterior_ = 0;
};

TEST_F(Csv, WaypointRowsEndInTabsAndCrLfAndCellsLoseTheirSeparators)
{
    TBalizas set(nullptr);
    // Each name holds a different separator, and each offending character becomes one space. The
    // comma in the first name turns into a space beside the one already there, so two spaces are
    // expected, and CR LF counts as two characters and gives two as well. The comma goes even
    // though the columns are split by tabs.
    const char* nombres[] = {"Col, de la Croix", "tab\there", "two\r\nlines"};
    for (int i = 0; i < 3; i++) {
        auto* b = new TBaliza(&set);
        b->nombre = nombres[i];
        // 2, 3, 4 and 41.5 have exact float values, so seven decimals print as plain zeros. A
        // latitude such as 41.4 would print as 41.4000015 and make the expected text depend on
        // float rounding.
        b->coord = TPuntoCoord{float(2 + i), 41.5f};
        set.balizas.Inserta(b);
    }
    DString error;
    ASSERT_TRUE(Exporta_CSV(Temporal("x.csv").c_str(), set, Campos({Campo_Nombre, Campo_Posicion_Baliza}), error))
        << error.c_str();
    // A tab follows every value, the last one included, so the three values of a row come with
    // three tabs before the CR LF.
    EXPECT_EQ(Lee(Temporal("x.csv")), "Col  de la Croix\t2.0000000\t41.5000000\t\r\n"
                                      "tab here\t3.0000000\t41.5000000\t\r\n"
                                      "two  lines\t4.0000000\t41.5000000\t\r\n");
}

TEST_F(Csv, ATrackRowLeavesAnEmptyColumnAfterItsPosition)
{
    TVolGPS vol(nullptr);
    auto* p = new TPuntVol(&vol);
    p->Posicion = TPuntoCoord{6.5f, 45.25f};
    p->Altitud_GPS = 1234;
    vol.Anyadir_Punto(p, -1, false);
    DString error;
    ASSERT_TRUE(Exporta_CSV(Temporal("x.csv").c_str(), vol, Campos({Campo_Posicion_Punto, Campo_Altitud_Punto}),
                            error));
    const std::string fila = Lee(Temporal("x.csv"));
    // rfind with position 0 tests only whether the row starts with this text. The two tabs after
    // the latitude enclose the empty column, and whatever is printed after 1234 is left open. The
    // next check then fixes how the row ends.
    EXPECT_EQ(fila.rfind("6.5000000\t45.2500000\t\t1234", 0), 0u) << fila;
    EXPECT_EQ(fila.substr(fila.size() - 3), "\t\r\n");
}

TEST_F(Csv, AFileThatCannotBeCreatedGivesTheErrorAndAnEmptySetWritesNoRow)
{
    TBalizas set(nullptr);
    DString error;
    EXPECT_FALSE(Exporta_CSV("/nonexistent/folder/x.csv", set, Campos({Campo_Nombre}), error));
    EXPECT_NE(std::string(error.c_str()).find("/nonexistent/folder/x.csv"), std::string::npos);
    // An empty set is no failure: the export succeeds and leaves a file of zero bytes, which also
    // shows that no header line is written.
    ASSERT_TRUE(Exporta_CSV(Temporal("x.csv").c_str(), set, Campos({Campo_Nombre}), error));
    EXPECT_EQ(Lee(Temporal("x.csv")), "");
}

// The characters of sep are each a separator of their own, and empty values between them count.
// The pieces are then split at sep2, where empty parts vanish. For "1  2,,3" the comma gives "1
// 2", "" and "3"; the double space splits the first into 1 and 2 with nothing between, while the
// empty middle value keeps its column, so four values result. An empty line still gives one empty
// value, not none.
TEST(SeparaCampos, EmptyValuesKeepTheirColumnsAndSecondarySeparatorsDropEmptyParts)
{
    struct Caso {
        const char* linea;
        const char* sep;
        const char* sep2;
        std::vector<std::string> valores;
    } casos[] = {
        {"a,,c", ",", nullptr, {"a", "", "c"}},
        {"1 2,3", ",", " ", {"1", "2", "3"}},
        {"1  2,,3", ",", " ", {"1", "2", "", "3"}},
        {"a;b\tc,d", ";\t", nullptr, {"a", "b", "c,d"}},
        {"whole line", "", nullptr, {"whole line"}},
        {"", ",", nullptr, {""}},
    };
    for (const Caso& c : casos) {
        std::vector<std::string> v;
        Separa_Campos_Linea(c.linea, v, c.sep, c.sep2);
        EXPECT_EQ(v, c.valores) << c.linea;
    }
}

class ImportaTexto : public ::testing::Test {
protected:
    // The options hold the address of grados_, a member of the same fixture, so both live equally
    // long. The field list is not set here: each test has to point o_.campos at its own before it
    // imports.
    ImportaTexto()
    {
        grados_.Set_Tipo(1);
        grados_.Set_Metros_LatLon(false);
        o_.proyeccion = &grados_;
        o_.separadores = ",";
    }
    TProyeccion grados_;
    TOpcionesImportaTexto o_;
};

TEST_F(ImportaTexto, BlankLinesStartASegmentOnlyWithTheBreakAndZeroLinesAreDropped)
{
    const TCampos& campos = Campos({Campo_Importa_X, Campo_Importa_Y});
    o_.campos = &campos;
    // The third line is blank and the last has only its x at 0, which is enough to drop it, so
    // three of the four coordinate lines become points. The same text is run with LF and with CR
    // LF, with the break on and off, to show that a carriage return neither spoils a value nor
    // makes a blank line count as filled.
    const std::string lf = "6.1,45.1\n6.2,45.2\n\n6.3,45.3\n0,45.4\n";
    std::string crlf;
    for (char c : lf) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    for (const std::string& texto : {lf, crlf}) {
        for (bool corta : {true, false}) {
            o_.corta_tramos = corta;
            TVolGPS vol(nullptr);
            TAvisosLectura avisos;
            Importa_Track_Texto("/d/log.txt", texto, o_, vol, avisos);
            EXPECT_FALSE(avisos.Hay());
            ASSERT_EQ(vol.Puntos.Num(), 3);
            EXPECT_NEAR(vol.Puntos.Elem(2).Posicion.longitud, 6.3, 1e-6);
            // Segment data on a point marks the start of a new segment. The point after the blank
            // line has it only when corta_tramos is set, and the point before the blank line has
            // none either way.
            EXPECT_EQ(vol.Puntos.Elem(2).Datos_Tramo != nullptr, corta);
            EXPECT_EQ(vol.Puntos.Elem(1).Datos_Tramo, nullptr);
            // The track takes the name of the text file, with its extension changed to that of a
            // track.
            EXPECT_STREQ(vol.fichero.Nombre().c_str(), "log.trk");
        }
    }
}

TEST_F(ImportaTexto, WaypointValuesLoseQuotesAndTakeADecimalComma)
{
    const TCampos& campos = Campos({Campo_Nombre, Campo_Importa_X, Campo_Importa_Y, Campo_Altitud});
    o_.campos = &campos;
    o_.separadores = ";";
    TBalizas set(nullptr);
    TAvisosLectura avisos;
    Importa_Balizas_Texto("\"Top\";6,5;45,25;12,5\r\n\r\nshort;7\nplain;-6;-45\n", o_, set, avisos);
    ASSERT_EQ(set.Num_Balizas(), 2);
    const TBaliza& b = set.Retorna_Baliza(0);
    EXPECT_STREQ(b.nombre.c_str(), "Top");
    EXPECT_NEAR(b.coord.longitud, 6.5, 1e-6);
    EXPECT_NEAR(b.coord.latitud, 45.25, 1e-6);
    EXPECT_DOUBLE_EQ(b.altitud, 12.5);
    EXPECT_STREQ(set.Retorna_Baliza(1).nombre.c_str(), "plain");
    EXPECT_FALSE(set.Retorna_Baliza(1).Tiene_Altitud());
    // The row without its latitude is no waypoint at 0 degrees: it is named by its line.
    DString aviso;
    EXPECT_TRUE(avisos.Termina(true, aviso));
    EXPECT_NE(aviso.Std().find("line 3 "), std::string::npos) << aviso.c_str();
}

// Rows whose coordinates do not read are left out and named, blank lines are passed
// over, and a file of nothing else leaves no waypoint and fails.
TEST_F(ImportaTexto, UnreadableRowsAreSkippedAndCountedNotPutAtZero)
{
    // As a CSV writer puts them: a header line, then numbered rows.
    const TCampos& campos = Campos({-1, Campo_Importa_Y, Campo_Importa_X, Campo_Nombre});
    // The -1 takes up the first column without storing it, which passes over the row number.
    // Latitude comes before longitude in this layout.
    o_.campos = &campos;
    struct Caso {
        const char* fila;
        bool leida;
    };
    // Each case becomes exactly one line of the text, so the index of a case plus one is its line
    // number, and the loop over the warnings below depends on that. The header is refused like
    // other rows because its coordinate cells are words, with no special handling expected.
    const Caso casos[] = {
        {"No,Latitude,Longitude,Name", false},
        {"1,42.430950,-71.107628,\"BELLEVUE\"", true},
        {",,,", false},          // cut to its separators
        {"2,,-71.1,\"NOLAT\"", false},
        {"3,nan,-71.1,X", false},
        {"4,95.5,-71.1,X", false}, // off the globe
        {"5,42.4x,-71.1,X", false},
        {"6,42.5 N,71.1 W,DMS", true},
        {"7,0,0,NULL ISLAND", true}, // a real position whose numbers read
    };
    std::string texto;
    for (const Caso& c : casos) texto += std::string(c.fila) + "\r\n";
    texto += std::string(1000, '\n') + "   \n";
    TBalizas set(nullptr);
    TAvisosLectura avisos;
    Importa_Balizas_Texto(texto, o_, set, avisos);
    std::vector<std::string> nombres;
    for (int i = 0; i < set.Num_Balizas(); i++) nombres.push_back(set.Retorna_Baliza(i).nombre.Std());
    EXPECT_EQ(nombres, (std::vector<std::string>{"BELLEVUE", "DMS", "NULL ISLAND"}));
    DString aviso;
    EXPECT_TRUE(avisos.Termina(set.Num_Balizas() > 0, aviso));
    for (int i = 0; i < int(std::size(casos)); i++)
        EXPECT_EQ(aviso.Std().find("line " + std::to_string(i + 1) + " ") != std::string::npos, !casos[i].leida)
            << casos[i].fila << ": " << aviso.c_str();

    TBalizas vacio(nullptr);
    TAvisosLectura solo_cabecera;
    Importa_Balizas_Texto("No,Latitude,Longitude,Name\n\n\n", o_, vacio, solo_cabecera);
    EXPECT_EQ(vacio.Num_Balizas(), 0);
    EXPECT_FALSE(solo_cabecera.Termina(false, aviso));
}

// A track line whose coordinates do not read breaks the track like a blank line and
// is warned of; coordinates at 0 (a log's missing fix) break it unwarned.
TEST_F(ImportaTexto, UnreadableTrackLinesBreakTheTrackAndAreNamed)
{
    const TCampos& campos = Campos({Campo_Importa_X, Campo_Importa_Y});
    o_.campos = &campos;
    TVolGPS vol(nullptr);
    TAvisosLectura avisos;
    Importa_Track_Texto("/d/log.csv", "Longitude,Latitude\n6.1,45.1\n0,0\n6.2,45.2\n6.3,\n6.4,45.4\n", o_,
                        vol, avisos);
    ASSERT_EQ(vol.Puntos.Num(), 3);
    EXPECT_NE(vol.Puntos.Elem(1).Datos_Tramo, nullptr);
    EXPECT_NE(vol.Puntos.Elem(2).Datos_Tramo, nullptr);
    DString aviso;
    avisos.Escribe(aviso);
    EXPECT_NE(aviso.Std().find("line 1 "), std::string::npos) << aviso.c_str();
    EXPECT_NE(aviso.Std().find("line 5 "), std::string::npos) << aviso.c_str();
    EXPECT_EQ(aviso.Std().find("line 3 "), std::string::npos) << aviso.c_str();
}

TEST(RegistroPortapapeles, TheOwnRecordCarriesTheElementWithoutNamingTheProcess)
{
    DString error;
    ASSERT_TRUE(Lista_Datums().Lee(error)) << error.c_str();
    TBalizas set(nullptr);
    set.fichero = TStringNomFitx("/d/puntos.wpt");
    auto* b = new TBaliza(&set);
    b->nombre = "Top";
    b->coord = TPuntoCoord{6.5f, 45.25f};
    set.balizas.Inserta(b);
    bool con_datos = false;
    const std::string r = Registro_Propio(set, con_datos);
    ASSERT_TRUE(con_datos);
    // The second field is 3 for this waypoint set and 0 for the tracks in the next test, and the
    // file name follows with its folder. The record also ends in a zero character that belongs to
    // the string, unlike the GPX record below, which must hold none.
    EXPECT_EQ(r.rfind("VMCF01,3,0,0,/d/puntos.wpt,1,", 0), 0u);
    EXPECT_EQ(r.back(), '\0');
    auto pegado = Lee_Registro_Propio(r, Crea_Elemento_Portapapeles);
    ASSERT_TRUE(pegado);
    auto& p = dynamic_cast<TBalizas&>(*pegado);
    ASSERT_EQ(p.Num_Balizas(), 1);
    EXPECT_STREQ(p.Retorna_Baliza(0).nombre.c_str(), "Top");
    EXPECT_FLOAT_EQ(p.Retorna_Baliza(0).coord.latitud, 45.25f);
    EXPECT_TRUE(p.Tiene_Flag(Flag_Nuevo));

    const std::string gpx = Registro_GPX(set);
    EXPECT_NE(gpx.find("<wpt"), std::string::npos);
    EXPECT_EQ(gpx.find('\0'), std::string::npos);
    // The format is asked for with the type of a single waypoint, yet what comes back is a set,
    // since waypoints are pasted inside one.
    auto de_gpx = Lee_Registro_GPX(gpx, Formato_GPX_de_Tipo(Tipo_Baliza), Crea_Elemento_Portapapeles);
    ASSERT_TRUE(de_gpx);
    EXPECT_EQ(de_gpx->Tipo(), Tipo_Balizas);

    // Each of these departs from a good record in its own way: another tag, a 0 in the sixth
    // field, an unknown type, a comma inside the name, and a record cut after its second field.
    // All must give an empty result and not throw.
    for (const std::string& malo : {std::string("VMCF02,3,0,0,x,1,abc"), std::string("VMCF01,3,0,0,x,0,0"),
                                    std::string("VMCF01,99,0,0,x,1,abc"), std::string("VMCF01,3,0,0,a,b,1,zz"),
                                    std::string("VMCF01,3")})
        EXPECT_FALSE(Lee_Registro_Propio(malo, Crea_Elemento_Portapapeles)) << malo;
}

// A track segment has no stream of its own: the record carries the track it derives,
// which pastes with the segment's points only.
TEST(RegistroPortapapeles, ASegmentTravelsAsTheTrackOfItsPoints)
{
    DString error;
    ASSERT_TRUE(Lista_Datums().Lee(error)) << error.c_str();
    TVolGPS vol(nullptr);
    vol.fichero = TStringNomFitx("/d/vuelo.trk");
    for (int i = 0; i < 6; i++) {
        auto* p = new TPuntVol(&vol);
        p->Posicion = TPuntoCoord{float(6 + 0.01 * i), 45.25f};
        p->Hora = TTempsUTC(2026, 5, 1, 10, 0, i * 10);
        vol.Anyadir_Punto(p, -1, false);
    }
    // The name goes to the segment that starts at point 3, so the six points split into 0 to 2 and
    // 3 to 5. The recalculation and the segment analysis have to run before Retorna_Tramos is
    // read. Its element 1 is then the second segment, whose ends lie at 6.03 and 6.05 degrees.
    vol.Punto(3).Tramo().Nombre = "second";
    vol.Recalcular = 1;
    vol.Recalculate(false);
    vol.Analiza_Segmentos();
    ASSERT_EQ(vol.Retorna_Tramos().Num(), 2);
    bool con_datos = false;
    const std::string r = Registro_Propio(vol.Retorna_Tramos().Elem(1), con_datos);
    ASSERT_TRUE(con_datos);
    EXPECT_EQ(r.rfind("VMCF01,0,0,0,", 0), 0u) << r.substr(0, 40);
    auto pegado = Lee_Registro_Propio(r, Crea_Elemento_Portapapeles);
    ASSERT_TRUE(pegado);
    auto& t = dynamic_cast<TVolGPS&>(*pegado);
    ASSERT_EQ(t.Puntos.Num(), 3);
    EXPECT_NEAR(t.Puntos.Elem(0).Posicion.longitud, 6.03, 1e-6);
    EXPECT_NEAR(t.Puntos.Elem(2).Posicion.longitud, 6.05, 1e-6);
    // The whole track is its own record, and a GPX document of its one track.
    EXPECT_EQ(Registro_Propio(vol, con_datos).rfind("VMCF01,0,0,0,/d/vuelo.trk,1,", 0), 0u);
    const std::string gpx = Registro_GPX(vol);
    EXPECT_EQ(gpx.rfind("<?xml", 0), 0u) << gpx.substr(0, 60);
    EXPECT_NE(gpx.find("<trk>"), std::string::npos);
    size_t puntos = 0;
    // Searching again from one character further on counts each opening tag once. A closing tag
    // has a slash after its bracket and does not match. All six points are expected, from both
    // segments together.
    for (size_t p = gpx.find("<trkpt"); p != std::string::npos; p = gpx.find("<trkpt", p + 1)) puntos++;
    EXPECT_EQ(puntos, 6u);
}

// The two directions are not exact inverses: a single waypoint and a set share GPX_WPTS, and that
// name leads back to the set. An unknown type gives a null pointer and an unknown format gives -1,
// so callers have to test for both.
TEST(RegistroPortapapeles, FormatsByTypeBothWays)
{
    EXPECT_STREQ(Formato_GPX_de_Tipo(Tipo_Track), "GPX_TRKS");
    EXPECT_STREQ(Formato_GPX_de_Tipo(Tipo_Ruta), "GPX_RTES");
    EXPECT_STREQ(Formato_GPX_de_Tipo(Tipo_Baliza), "GPX_WPTS");
    EXPECT_STREQ(Formato_GPX_de_Tipo(Tipo_Balizas), "GPX_WPTS");
    EXPECT_EQ(Formato_GPX_de_Tipo(7), nullptr);
    EXPECT_EQ(Tipo_de_Formato_GPX("GPX_TRKS"), Tipo_Track);
    EXPECT_EQ(Tipo_de_Formato_GPX("GPX_WPTS"), Tipo_Balizas);
    EXPECT_EQ(Tipo_de_Formato_GPX("text/plain"), -1);
}

} // namespace
