/*
 * Checks how a TProyeccion is written to and read from PRJ files, both as keyword lines and as
 * WKT, using real files on disk. Most tests pass a text through the fixture's Lee, which stores it
 * as t.prj and reads it back, and then compare the datum index, the projection type or the exact
 * message. The error member is shared by the reads of a test, so a message has to be checked
 * before the next read replaces it. Round trips compare the calibration text of two projections,
 * because that one string shows name, zone and parameters together.
 */
#include "Prj_prueba.h"
#include "base/Dstring.h"
#include "base/Fichero_ulx.h"
#include "base/Idioma_zarvogps.h"
#include "coords/Lector_wkt.h"
#include "coords/Proy_lambert.h"
#include "coords/Proy_utm.h"
#include "coords/Proyeccion.h"

#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>

namespace {

class PrjProyeccion : public TPruebaTextoProy {
protected:
    // Binary mode keeps \n and \r\n exactly as the test wrote them, which the line-end cases
    // depend on. The temporary stream closes at the end of its statement, so the file is complete
    // before a reader opens the returned path.
    std::string Escribe(const char* nombre, const std::string& texto)
    {
        std::string ruta = (carpeta / nombre).string();
        std::ofstream(ruta, std::ios::binary) << texto;
        return ruta;
    }
    // Returns the raw bytes, so a \r\n stays visible in comparisons. A file that cannot be opened
    // gives an empty string, and the comparison in the test then fails.
    static std::string Contenido(const std::string& ruta)
    {
        std::ifstream in(ruta, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // Reads the text as a PRJ file; an error names the file, and error keeps the
    // reason after the name.
    bool Lee(const std::string& texto, TProyeccion& p, int& datum)
    {
        // Without this, the message of an earlier refused read could pass for one of this read.
        error.Vacia();
        const std::string ruta = Escribe("t.prj", texto);
        if (p.Lee_PRJ(ruta.c_str(), error, datum)) return true;
        const std::string prefijo = ruta + ": ";
        // Searching backwards from position 0 can match only at the very start, so this tests for
        // a prefix. EXPECT does not stop the function, so the next line also runs when the prefix
        // is missing.
        EXPECT_EQ(error.Std().rfind(prefijo, 0), 0u) << error.c_str();
        // The min keeps substr from throwing when the message is shorter than the prefix.
        error = error.Std().substr(std::min(prefijo.size(), error.Std().size())).c_str();
        return false;
    }
    DString Calibracion(const TProyeccion& p)
    {
        DString t;
        p.Escribe_Texto(t);
        return t;
    }
    DString error;
};

TEST_F(PrjProyeccion, UtmKeywordFileKeepsItsHemisphere)
{
    TProyeccion p;
    ASSERT_TRUE(p.Set_Nombre("UTM30N"));
    // The writer is given the path of the data file and puts the description beside it: capa.shp
    // leads to capa.prj.
    std::string datos = (carpeta / "capa.shp").string();
    ASSERT_TRUE(p.Graba_PRJ(datos.c_str(), error, 0));
    std::string prj = (carpeta / "capa.prj").string();
    EXPECT_EQ(Contenido(prj), "Projection    UTM\r\nZone          30\r\nDatum         WGS 84\r\n"
                              "Zunits        METERS\r\nUnits         METERS\r\n");

    // The same file is written again for the southern zone. South has to come back as the S of the
    // calibration text, with no false northing left over in desplazamiento.y.
    ASSERT_TRUE(p.Set_Nombre("UTM30S"));
    ASSERT_TRUE(p.Graba_PRJ(datos.c_str(), error, 0));
    TProyeccion q;
    // Starting at -1 makes the later 0, the index of WGS 84, proof that the read filled it in.
    int datum = -1;
    ASSERT_TRUE(q.Lee_PRJ(prj.c_str(), error, datum)) << error.c_str();
    EXPECT_EQ(datum, 0);
    EXPECT_STREQ(Calibracion(q).c_str(), "0,UTM,30,S,");
    EXPECT_DOUBLE_EQ(q.desplazamiento.y, 0);
}

TEST_F(PrjProyeccion, OtherProjectionsAreWrittenAsWktOrCalibrationText)
{
    TProyeccion p, q;
    DString e;
    int datum = -1;
    // The values are the two parallels 49 and 44, the origin at 46.5 north and 3 east, the false
    // easting 700000 and the false northing 6600000.
    ASSERT_TRUE(p.Lee_IMP("4,Lambert 2SP,49,44,46.5,3,700000,6600000", e));
    // An upper-case data extension has to give an upper-case PRJ, which matters on file systems
    // that tell the two apart.
    std::string datos = (carpeta / "MAPA.DAT").string(), prj = (carpeta / "MAPA.PRJ").string();
    ASSERT_TRUE(p.Graba_PRJ(datos.c_str(), error, 0));
    EXPECT_EQ(Contenido(prj).rfind("PROJCS[\"Lambert_2SP\",GEOGCS[\"GCS_WGS_1984\"", 0), 0u);
    ASSERT_TRUE(q.Lee_PRJ(prj.c_str(), error, datum)) << error.c_str();
    EXPECT_STREQ(Calibracion(q).c_str(), Calibracion(p).c_str());

    // A shifted plane has no WKT form here: the calibration text carries it.
    p.desplazamiento.x = 5000;
    ASSERT_TRUE(p.Graba_PRJ(datos.c_str(), error, 0));
    EXPECT_EQ(Contenido(prj).rfind("Projection    4,Lambert 2SP,49.00000000,", 0), 0u);
    ASSERT_TRUE(q.Lee_PRJ(prj.c_str(), error, datum)) << error.c_str();
    // The text of p now includes the shift of 5000, so equality also shows that the shift survived
    // the file.
    EXPECT_STREQ(Calibracion(q).c_str(), Calibracion(p).c_str());
}

TEST_F(PrjProyeccion, KeywordFileErrors)
{
    TProyeccion p;
    int datum = -1;
    EXPECT_FALSE(Lee("Projection UTM\nZone 31\nDatum Nowhere\n", p, datum));
    EXPECT_EQ(error.Std(), std::string(IdiomaGPS.Texto(56)) + "Nowhere");
    EXPECT_FALSE(Lee("Projection UTM\nZone 31\n", p, datum));
    EXPECT_STREQ(error.c_str(), "Data not found in PRJ file.");
    EXPECT_FALSE(Lee("Projection\tNothing at all\nDatum WGS 84\n", p, datum));
    EXPECT_STREQ(error.c_str(), "Error reading DEM, projection not accepted: Nothing at all");
    // 0 and 61 lie just outside the range 1 to 60. 287 is 256 + 31, so a zone cut down to one byte
    // before the check would pass as 31.
    for (const char* zona : {"0", "61", "-3", "287"}) {
        EXPECT_FALSE(Lee(std::string("Projection UTM\nZone ") + zona + "\nDatum WGS 84\n", p, datum)) << zona;
        EXPECT_EQ(error.Std(), std::string("Invalid UTM zone in PRJ file: ") + zona);
    }
    // Files that would give plainly wrong positions are refused.
    const struct {
        // A shift must be a number from end to end: 12a is not taken as 12, and a keyword with an
        // empty value is an error, not a shift of 0.
        const char* texto;
        const char* error;
    } malos[] = {
        {"Projection UTM\nDatum WGS 84\n", "UTM projection without a zone in PRJ file."},
        {"Projection UTM\nZone 31\nDatum WGS 84\nUnits FEET\n", "PRJ units not supported: FEET"},
        {"Projection UTM\nZone 31\nDatum WGS 84\nXshift 12a\n", "Invalid shift in PRJ file: 12a"},
        {"Projection UTM\nZone 31\nDatum WGS 84\nYshift\t\n", "Invalid shift in PRJ file: "},
    };
    for (const auto& m : malos) {
        EXPECT_FALSE(Lee(m.texto, p, datum)) << m.texto;
        EXPECT_STREQ(error.c_str(), m.error) << m.texto;
    }
    // The space after 12.5 is harmless, unlike the letter in 12a.
    ASSERT_TRUE(Lee("Projection UTM\nZone 31\nDatum WGS 84\nUnits METERS\nXshift 12.5 \n", p, datum));
    EXPECT_EQ(p.desplazamiento.x, 12.5);
    // The last line counts without a line end; tabs separate too.
    ASSERT_TRUE(Lee("Projection\t\tGEOGRAPHIC\r\nDatum         Ord Srvy Grt Britn", p, datum));
    EXPECT_EQ(p.Retorna_Tipo(), 1);
    EXPECT_EQ(datum, Datum("Ord Srvy Grt Britn"));
    // Lee would create the file first, so the missing file needs a direct call.
    EXPECT_FALSE(p.Lee_PRJ((carpeta / "none.prj").string().c_str(), error, datum));
    EXPECT_NE(error.Busca("none.prj"), -1);
    // Past 100000 lines every line still counts.
    ASSERT_TRUE(Lee(std::string(100001, '\n') + "Projection UTM\nZone 31\nDatum WGS 84", p, datum))
        << error.c_str();
    // The Datum line is number 100004, after 100001 blank lines and two keyword lines, and it has
    // no line end.
    EXPECT_EQ(datum, 0);
}

TEST_F(PrjProyeccion, FileBeyondSixteenMegabytesIsRefusedUnread)
{
    const std::string ruta = Escribe("huge.prj", "Projection UTM\nZone 31\nDatum WGS 84\n");
    // Growing the file adds zero bytes after a valid description, so its size is the only ground
    // for refusing it. One byte over the limit is 16777217.
    std::filesystem::resize_file(ruta, Max_Fichero_Proyeccion + 1);
    TProyeccion p;
    int datum = -1;
    EXPECT_FALSE(p.Lee_PRJ(ruta.c_str(), error, datum));
    EXPECT_EQ(error.Std(),
              ruta + ": File too large for a projection description: 16777217 bytes (at most 16777216)");
    EXPECT_TRUE(p.No_Definida());
    // The limit itself is allowed, and the zero bytes after the last line do not spoil the
    // reading.
    std::filesystem::resize_file(ruta, Max_Fichero_Proyeccion);
    EXPECT_TRUE(p.Lee_PRJ(ruta.c_str(), error, datum)) << error.c_str();
}

// One complete GEOGCS element with its brackets balanced, so it can stand inside a PROJCS or
// alone.
const char* Geogcs_Wgs = "GEOGCS[\"GCS_WGS_1984\",DATUM[\"D_WGS_1984\",SPHEROID[\"WGS_1984\",6378137.0,"
                         "298.257223563]],PRIMEM[\"Greenwich\",0.0],UNIT[\"Degree\",0.0174532925199433]]";

// Builds a PROJCS in metres. The commas around parametros are added here, so it must hold
// PARAMETER elements joined by commas, with none at either end.
std::string Projcs(const char* proyeccion, const char* parametros, const char* geogcs = Geogcs_Wgs)
{
    return std::string("PROJCS[\"x\",") + geogcs + ",PROJECTION[\"" + proyeccion + "\"]," + parametros +
           ",UNIT[\"Meter\",1.0]]";
}

TEST_F(PrjProyeccion, WktProjectionsAndDatums)
{
    // These are the constants of UTM zone 31, whose central meridian is 31 * 6 - 183 = 3, so the
    // reader should answer UTM and not a general transverse Mercator. The plus sign and the
    // upper-case SCALE_FACTOR must be understood too.
    const char* utm31 = "PARAMETER[\"False_Easting\",500000.0],PARAMETER[\"False_Northing\",0.0],"
                        "PARAMETER[\"Central_Meridian\",+3],PARAMETER[\"SCALE_FACTOR\",0.9996],"
                        "PARAMETER[\"Latitude_Of_Origin\",0.0]";
    TProyeccion p;
    int datum = -1;
    ASSERT_TRUE(Lee(Projcs("Transverse_Mercator", utm31), p, datum)) << error.c_str();
    EXPECT_STREQ(Calibracion(p).c_str(), "0,UTM,31,N,");
    EXPECT_EQ(datum, 0);

    EXPECT_FALSE(Lee(Projcs("Transverse_Mercator", "PARAMETER[\"Central_Meridian\",-3]"), p, datum));
    EXPECT_STREQ(error.c_str(), "WKT parameters needed for projection TM");
    // Polyconic is a known name that takes no parameters from WKT, while Bonne is not known at
    // all; the messages tell the two apart.
    EXPECT_FALSE(Lee(Projcs("Polyconic", utm31), p, datum));
    EXPECT_STREQ(error.c_str(), "Cannot read this proyection params.");
    EXPECT_FALSE(Lee(Projcs("Bonne", utm31), p, datum));
    EXPECT_STREQ(error.c_str(), "WKT Projection not found Bonne");
    EXPECT_FALSE(Lee("PROJCS[\"x\"," + std::string(Geogcs_Wgs) + "]", p, datum));
    EXPECT_STREQ(error.c_str(), "PROJECTION tag not found");
    // Parameters that project nothing, and a plane in feet, are refused.
    for (const char* k : {"0", "-1", "1e999"}) {
        // The position found in one copy holds for the other, since both have the same text;
        // 0.9996 is six characters long. The value 1e999 is beyond the range of a double.
        const std::string malo = std::string(utm31).replace(std::string(utm31).find("0.9996"), 6, k);
        EXPECT_FALSE(Lee(Projcs("Transverse_Mercator", malo.c_str()), p, datum)) << k;
        EXPECT_STREQ(error.c_str(), "Unusable WKT parameters for projection TM") << k;
    }
    std::string pies = Projcs("Transverse_Mercator", utm31);
    pies.replace(pies.rfind("UNIT[\"Meter\",1.0]"), 16, "UNIT[\"Foot_US\",0.3048006096012192]");
    EXPECT_FALSE(Lee(pies, p, datum));
    EXPECT_STREQ(error.c_str(), "WKT linear unit other than metres: Foot_US");

    const char* osgb = "GEOGCS[\"GCS_OSGB_1936\",DATUM[\"D_OSGB_1936\",SPHEROID[\"Airy_1830\",6377563.396,"
                       "299.3249646]]]";
    const char* bng = "PARAMETER[\"False_Easting\",400000.0],PARAMETER[\"False_Northing\",-100000.0],"
                      "PARAMETER[\"Central_Meridian\",-2.0],PARAMETER[\"Scale_Factor\",0.9996012717],"
                      "PARAMETER[\"Latitude_Of_Origin\",49.0]";
    // The grid's own parameters together with its own datum are recognised as the fixed British
    // grid, type 6.
    ASSERT_TRUE(Lee(Projcs("Transverse_Mercator", bng, osgb), p, datum)) << error.c_str();
    EXPECT_EQ(p.Retorna_Tipo(), 6);
    EXPECT_EQ(datum, Datum("Ord Srvy Grt Britn"));
    // The same parameters on another datum are a plain transverse Mercator.
    ASSERT_TRUE(Lee(Projcs("Transverse_Mercator", bng), p, datum));
    EXPECT_EQ(p.Retorna_Tipo(), 3);

    // A GEOGCS without a PROJCS is geographic, type 1. Its name says nothing useful here, so the
    // datum has to come from the elements inside it.
    ASSERT_TRUE(Lee("GEOGCS[\"GCS_Unknown\",DATUM[\"D_CH1903\",SPHEROID[\"Bessel_1841\",6377397.155,"
                    "299.1528128]]]",
                    p, datum))
        << error.c_str();
    EXPECT_EQ(p.Retorna_Tipo(), 1);
    EXPECT_EQ(datum, Datum("CH-1903"));
    // The message quotes the name of the GEOGCS, not that of the DATUM within it.
    EXPECT_FALSE(Lee("GEOGCS[\"GCS_Mars\",DATUM[\"D_Mars\",SPHEROID[\"Mars\",3396190.0,169.9]]]", p, datum));
    EXPECT_STREQ(error.c_str(), "Unknown Datum in WKT prj file:GCS_Mars");
    // A DATUM placed directly in the PROJCS does not count, as it is looked for inside a GEOGCS.
    EXPECT_FALSE(Lee(Projcs("Transverse_Mercator", utm31, "DATUM[\"D_WGS_1984\"]"), p, datum));
    EXPECT_STREQ(error.c_str(), "Datum info not found in WKT prj file");
}

std::string Repite(const char* texto, int n)
{
    std::string r;
    for (int i = 0; i < n; i++) r += texto;
    return r;
}

TEST_F(PrjProyeccion, WktSyntaxErrors)
{
    struct Caso {
        std::string texto;
        const char* error;
    };
    // One hundred elements are opened and none is closed. The expected message is about depth and
    // not about the end of the text, so the depth must be checked while descending.
    const std::string hondo = Repite("A[\"x\",", 100);
    // A bare word, a second quoted text in one element and a number with two points share one
    // message. At the end of the text the innermost element still open is named: DATUM at first,
    // then GEOGCS once DATUM has its bracket.
    const Caso casos[] = {
        {"GEOGCS[\"g\",AXIS[\"Northing\",NORTH]]", "Token type error reading WKT"},
        {"GEOGCS[\"g\",AUTHORITY[\"EPSG\",\"4326\"]]", "Token type error reading WKT"},
        {"GEOGCS[\"g\",1.2.3]", "Token type error reading WKT"},
        {"GEOGCS[\"g\",AB\"C[\"x\"]]", "Syntax error"},
        {"GEOGCS[\"g\",DATUM[\"D_WGS_1984\"", "EOF: WKT element DATUM not closed"},
        {"GEOGCS[\"g\",DATUM[\"D_WGS_1984\"],", "EOF: WKT element GEOGCS not closed"},
        {"GEOGCS[\"unterminated", "EOF: the quoted text of WKT element GEOGCS not closed"},
        {"GEOGCS [", "EOF: WKT element GEOGCS not closed"},
        {hondo, "WKT nesting too deep"},
        {"GEOGCS[\"g\"" + Repite(",1", Max_Items_WKT + 1) + "]", "WKT text with too many items"},
    };
    for (const Caso& c : casos) {
        TProyeccion p;
        int datum = -1;
        SCOPED_TRACE(c.texto);
        EXPECT_FALSE(Lee(c.texto, p, datum));
        EXPECT_STREQ(error.c_str(), c.error);
    }
}

} // namespace
