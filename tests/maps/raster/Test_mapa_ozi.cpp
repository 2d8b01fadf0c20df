// OziExplorer MAP files: reading the image name, datum, scale factor, points and
// outline into a chart's calibration, and writing a chart back as a MAP file.

#include "Prueba_charts.h"

#include "base/Idioma_zarvogps.h"
#include "coords/Datums.h"
#include "coords/Punt_coords.h"
#include "coords/Punto_grados.h"
#include "coords/Punto_utm.h"
#include "maps/raster/Mapa.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The source folder macro is a string literal, so the path is joined at compile time. Tests open
// this file where it lies and send their output to the temporary folder.
const std::string Fixture = ZARVO_SOURCE_DIR "/tests/maps/raster/data/ozi/cuatro_utm31.map";

// Binary mode keeps CR LF pairs as they are, which the line-end check of the writer needs. A file
// that cannot be opened gives an empty string, not an error.
std::string Lee(const fs::path& p)
{
    std::ifstream f(p, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

void Escribe(const fs::path& p, const std::string& texto)
{
    // The stream is a temporary, so it is flushed and closed at the end of this statement and the
    // caller can open the file at once. An earlier file of that name is replaced, and the folder
    // must exist already.
    std::ofstream(p, std::ios::binary) << texto;
}

// Splits at line feeds and drops one carriage return before each, so both kinds of line end give
// the same result. "a\r\n\r\nb\r\n" gives "a", "" and "b": blank lines count, but the final line
// end adds no entry.
std::vector<std::string> Lineas(const std::string& texto)
{
    std::vector<std::string> r;
    std::istringstream s(texto);
    for (std::string l; std::getline(s, l);) {
        if (!l.empty() && l.back() == '\r') l.pop_back();
        r.push_back(l);
    }
    return r;
}

int Cuenta_Prefijo(const std::vector<std::string>& lineas, const std::string& prefijo)
{
    int n = 0;
    // Searching backwards from position 0 can match at the start of the line alone, so this is a
    // "starts with" test whose result is added as 0 or 1.
    for (const auto& l : lineas) n += l.rfind(prefijo, 0) == 0;
    return n;
}

// The text as the pattern, where '#' stands for any digit.
bool Con_Patron(const std::string& texto, const std::string& patron)
{
    // Equal lengths are settled first, because the loop indexes both strings with the same
    // counter.
    if (texto.size() != patron.size()) return false;
    for (size_t i = 0; i < texto.size(); i++)
        if (patron[i] == '#' ? !std::isdigit((unsigned char)texto[i]) : texto[i] != patron[i]) return false;
    return true;
}

// A degree point line as OziExplorer writes it.
std::string Punto_Grados(int n, int px, int py, const char* lat, const char* lon)
{
    char b[256];
    // The latitude and longitude texts bring their own commas and fill three fields apiece:
    // degrees, minutes and hemisphere. Pixels are padded to five places, so 1000 becomes " 1000",
    // a spacing that the badly fitting chart test searches for. The grid fields stay blank, which
    // leaves the degrees as the position.
    std::snprintf(b, sizeof b, "Point%02d,xy,%5d,%5d,in, deg,%s,%s, grid,   ,           ,           ,N", n,
                  px, py, lat, lon);
    return b;
}

// The eight header lines and the projection line of a Lat/Long MAP file.
std::string Cabecera(const std::string& imagen, const std::string& datum = "WGS 84",
                     const std::string& linea6 = "Reserved 1")
{
    return "OziExplorer Map Data File Version 2.2\r\nprueba\r\n" + imagen + "\r\n1 ,Map Code,\r\n" + datum +
           ",WGS 84,   0.0000,   0.0000,WGS 84\r\n" + linea6 +
           "\r\nReserved 2\r\nMagnetic Variation,,,E\r\n"
           "Map Projection,Latitude/Longitude,PolyCal,No,AutoCalOnly,No,BSBUseWPX,No\r\n";
}

// Four points of a Lat/Long chart over 1° by 1° on a 1000 by 1000 image.
std::string Puntos_LatLon()
{
    // The corners run clockwise from the upper left, with 1000 pixels to the degree on both axes.
    // Degrees are thus an exact linear function of pixels, and a Lat/Long calibration of these
    // points leaves practically no error.
    return Punto_Grados(1, 0, 0, "  42,  0.000,N", "   2,  0.000,E") + "\r\n" +
           Punto_Grados(2, 1000, 0, "  42,  0.000,N", "   3,  0.000,E") + "\r\n" +
           Punto_Grados(3, 1000, 1000, "  41,  0.000,N", "   3,  0.000,E") + "\r\n" +
           Punto_Grados(4, 0, 1000, "  41,  0.000,N", "   2,  0.000,E") + "\r\n";
}

// Gives each test a folder of its own, with helpers that write a MAP text and open it, or save a
// chart and split the result into lines. The folder is made before the test body and removed after
// it, also when an assertion has cut the body short.
class MapaOzi : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process number and test name keep tests that run at the same time out of each
        // other's folders.
        dir = fs::temp_directory_path() / ("zarvo_mapa_ozi_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Process numbers are reused, so a folder left by an interrupted run could carry the same
        // name. Its old files would upset the tests that count or look for files.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Opens the text as a MAP file of the test's folder.
    bool Abre(TMapa& m, const std::string& texto, DString& error, const char* nombre = "prueba.map")
    {
        Escribe(dir / nombre, texto);
        return m.Abre(TStringNomFitx((dir / nombre).c_str()), error, nullptr);
    }

    // Writes the chart and returns its lines.
    std::vector<std::string> Graba(TMapa& m, const char* nombre = "salida.map")
    {
        DString error;
        // An ASSERT cannot be used in a function that returns a value, so a failed save is
        // recorded and the reading goes on. The result may then be empty, which is why callers
        // check the size before they index the lines.
        EXPECT_TRUE(m.Graba_MAP(TStringNomFitx((dir / nombre).c_str()), error)) << error.c_str();
        return Lineas(Lee(dir / nombre));
    }

    fs::path dir;
};

TEST_F(MapaOzi, ReadsTheFourPointUtmFixtureAsGdalDoes)
{
    TMapa m(nullptr);
    DString error;
    ASSERT_TRUE(m.Abre(TStringNomFitx(Fixture.c_str()), error, nullptr)) << error.c_str();
    EXPECT_STREQ(m.nombre_imagen.c_str(), (ZARVO_SOURCE_DIR "/tests/maps/raster/data/ozi/cuatro_utm31.png"));
    EXPECT_EQ(m.proyeccion.Retorna_Tipo(), 0);
    char zona[2];
    m.proyeccion.Get_Zona(zona);
    // The zone comes back as a number in the first char, not as digits of text, hence the
    // comparison with 31 and not with '3'.
    EXPECT_EQ(zona[0], 31);
    EXPECT_EQ(m.datum, Lista_Datums().Busca_Datum("WGS 84"));
    // The list counts from Primero() and Num() is one past its last index, so the number of points
    // is the difference of the two.
    EXPECT_EQ(m.puntos.Num() - m.puntos.Primero(), 4);
    EXPECT_EQ(m.ancho, 400);
    EXPECT_EQ(m.alto, 300);
    EXPECT_EQ(m.poligono_pixels.Num(), 4);
    // The four points do not agree exactly with one fit. The expected positions below therefore
    // depend on how the error is spread among the points, not just on reading them correctly.
    EXPECT_GT(m.error_calibracion, 0);

    // Pixels to WGS 84 degrees as `gdaltransform -t_srs '+proj=longlat +datum=WGS84'` gives them.
    const struct {
        double px, py, lon, lat;
    } gdal[] = {
        {0, 0, 2.16262679030927, 41.395502375231},      {400, 0, 2.21049737978525, 41.3969019169049},
        {400, 300, 2.21266267660084, 41.3698716662722}, {0, 300, 2.1648118373327, 41.3684732033247},
        {200, 150, 2.18764962219161, 41.382689799601},  {20, 30, 2.16523875890197, 41.3928699105772},
    };
    for (const auto& g : gdal) {
        TPuntoProy c;
        TPuntoGrados d;
        ASSERT_TRUE(m.Pixel_a_Coord(vector2D(g.px, g.py), c));
        ASSERT_TRUE(c.A_Grados(d, -1));
        // A tolerance of 1e-7 degrees is about one centimetre on the ground, far below a pixel of
        // this chart.
        EXPECT_NEAR(d.x, g.lon, 1e-7) << g.px << " " << g.py;
        EXPECT_NEAR(d.y, g.lat, 1e-7) << g.px << " " << g.py;
    }
    // And back as `gdaltransform -i -order 1` gives them over the same four points
    // as GCPs (its own fit from positions to pixels).
    const struct {
        double lon, lat, px, py;
    } inversa[] = {
        {2.17, 41.39, 57.7604365291811, 63.3281678717551},
        {2.2, 41.375, 297.829777118947, 239.138229017709},
        {2.165, 41.3929, 18.0300880525612, 29.5892109223183},
    };
    for (const auto& g : inversa) {
        vector2D p;
        // Because the points leave an error, inverting the pixel-to-position fit need not give
        // these pixels. The check holds the chart to a separate fit for this direction.
        ASSERT_TRUE(m.Coord_a_Pixel(Grados(g.lon, g.lat), p));
        EXPECT_NEAR(p.x, g.px, 1e-4) << g.lon << " " << g.lat;
        EXPECT_NEAR(p.y, g.py, 1e-4) << g.lon << " " << g.lat;
    }
}

TEST_F(MapaOzi, ImageNameFromWindowsPathsAndOtherTexts)
{
    fs::create_directories(dir / "sub");
    fs::create_directories(dir / "otra");
    // Empty files are enough, since what is tested is which path gets chosen. The same name lies
    // in three folders, so the path that results tells which of them was used.
    for (const char* f : {"vista.png", "sub/vista.png", "otra/vista.png", "mapa_\xc3\xa9.png"})
        Escribe(dir / f, "");
    const std::string d = dir.string();
    // When neither the path as written nor the folder of the MAP file has the image, the path is
    // kept with its separators turned to '/', and the chart still opens. An empty name stays empty
    // and does not become the folder itself. The single byte E9 is not valid UTF-8, so it is read
    // as Windows-1252 and leads to the same file as the bytes C3 A9.
    const struct {
        std::string linea, imagen;
    } casos[] = {
        // A drive path: the image is taken from the MAP file's folder when it lies there.
        {"C:\\maps\\vista.png", d + "/vista.png"},
        {"C:\\maps\\falta.png", "C:/maps/falta.png"},
        // An absolute path that names no file here, and one that does.
        {"/no/existe/vista.png", d + "/vista.png"},
        {d + "/otra/vista.png", d + "/otra/vista.png"},
        // Relative names against the MAP file, '\\' as a folder separator.
        {"sub\\vista.png", d + "/sub/vista.png"},
        {"  vista.png  ", d + "/vista.png"},
        {"", ""},
        // UTF-8 kept, other bytes read as Windows-1252.
        {"mapa_\xc3\xa9.png", d + "/mapa_\xc3\xa9.png"},
        {"mapa_\xe9.png", d + "/mapa_\xc3\xa9.png"},
    };
    for (const auto& c : casos) {
        TMapa m(nullptr);
        DString error;
        ASSERT_TRUE(Abre(m, Cabecera(c.linea) + Puntos_LatLon(), error)) << c.linea << ": " << error.c_str();
        EXPECT_EQ(std::string(m.nombre_imagen.c_str()), c.imagen) << c.linea;
    }
}

TEST_F(MapaOzi, LinesEndedByLineFeedsAlone)
{
    std::string texto = Cabecera("x.png") + Puntos_LatLon() + "IWH,Map Image Width/Height,1200,900\r\n";
    // Removes the carriage returns throughout the text, leaving lines that end in a bare line
    // feed.
    std::erase(texto, '\r');
    TMapa m(nullptr);
    DString error;
    ASSERT_TRUE(Abre(m, texto, error)) << error.c_str();
    EXPECT_EQ(m.proyeccion.Retorna_Tipo(), 1);
    EXPECT_EQ(m.puntos.Num() - m.puntos.Primero(), 4);
    // The points reach just to pixel 1000, so a width of 1200 shows that the IWH line was read and
    // takes precedence over them.
    EXPECT_EQ(m.ancho, 1200);
    EXPECT_STREQ(m.nombre_imagen.c_str(), (dir / "x.png").c_str());
}

TEST_F(MapaOzi, ScaleFactorDividesPixelsButNotOutlineDegrees)
{
    const std::string resto = Puntos_LatLon() +
                              "IWH,Map Image Width/Height,1000,1000\r\n"
                              "MMPXY,1,0,0\r\nMMPXY,2,1000,0\r\nMMPXY,3,1000,1000\r\nMMPXY,4,0,1000\r\n"
                              "MMPLL,1,2.000000,42.000000\r\nMMPLL,2,3.000000,42.000000\r\n"
                              "MMPLL,3,3.000000,41.000000\r\nMMPLL,4,2.000000,41.000000\r\n";
    const struct {
        const char* linea6;
        // The factor is the divisor expected to take effect. With "MSF,2" pixel 1000 becomes 500,
        // and so do the width and the outline vertex. The values 0.005 and nan are ignored, which
        // leaves the pixels as written.
        double factor;
    } casos[] = {{"MSF,0.005", 1}, {"MSF,2", 2}, {"MSF,nan", 1}, {"Reserved 1", 1}};
    for (const auto& c : casos) {
        TMapa m(nullptr);
        DString error;
        Escribe(dir / "msf.map", Cabecera("x.png", "WGS 84", c.linea6) + resto);
        ASSERT_TRUE(m.Abre_MAP(TStringNomFitx((dir / "msf.map").c_str()), error)) << error.c_str();
        const double lado = 1000 / c.factor;
        EXPECT_DOUBLE_EQ(m.puntos[2].pixel.x, lado) << c.linea6;
        EXPECT_DOUBLE_EQ(m.puntos[2].pixel.y, lado) << c.linea6;
        EXPECT_EQ(m.ancho, int(lado)) << c.linea6;
        EXPECT_EQ(m.alto, int(lado)) << c.linea6;
        ASSERT_EQ(m.poligono_pixels.Num(), 4);
        EXPECT_DOUBLE_EQ(m.poligono_pixels[2].x, lado) << c.linea6;
        ASSERT_EQ(m.poligono.puntos.Num(), 4);
        // Outline degrees are positions on the ground, so the third vertex stays at 3 east, 41
        // north whatever the factor. Dividing it by 2 as well would give 1.5 and 20.5.
        EXPECT_FLOAT_EQ(m.poligono.puntos[2].longitud, 3.0f) << c.linea6;
        EXPECT_FLOAT_EQ(m.poligono.puntos[2].latitud, 41.0f) << c.linea6;
    }
}

TEST_F(MapaOzi, PointLines)
{
    TProyeccion utm;
    ASSERT_TRUE(utm.Set_Tipo(0));
    // Latitude and longitude are blank here, which makes the reader fall back on the grid fields
    // added by each case.
    const std::string rejilla = "Point01,xy,   10,   20,in, deg,    ,        ,,    ,        ,, grid,";
    const struct {
        std::string linea;
        bool usable;
        int sistema;
        // For degrees x is the longitude and y the latitude, negative to the west and south: 41
        // degrees 30 minutes S is -(41 + 30/60) = -41.5, and 2 degrees 15 minutes W is -2.25. The
        // refused grid lines have text after the last comma, a blank zone, zone 61 when zones end
        // at 60, or an easting of 0.3.
        double x, y;
    } casos[] = {
        {"Point01,xy,   10,   20,in, deg,  41, 30.000,S,   2, 15.000,W, grid,   ,           ,           ,N",
         true, Sistema_Grados, -2.25, -41.5},
        // A grid position alone: UTM lines have 16 or 17 fields.
        {rejilla + "   31,    430215.0,   4582706.0,N", true, Sistema_UTM, 430215, 4582706},
        {rejilla + "   19,    350000.0,   6000000.0,S", true, Sistema_UTM, 350000, 6000000},
        {rejilla + "   31,    430215.0,   4582706.0,N,", true, Sistema_UTM, 430215, 4582706},
        {rejilla + "   31,    430215.0,   4582706.0,N,x", false, 0, 0, 0},
        {rejilla + "     ,    430215.0,   4582706.0,N", false, 0, 0, 0},
        {rejilla + "   61,    430215.0,   4582706.0,N", false, 0, 0, 0},
        {rejilla + "   31,         0.3,   4582706.0,N", false, 0, 0, 0},
        // Pixels are needed, and 16 fields.
        {"Point01,xy,     ,   20,in, deg,  41, 30.000,N,   2, 15.000,E, grid,   ,           ,           ,N",
         false, 0, 0, 0},
        {"Point01,xy,   10,   20,in, deg,  41, 30.000,N,   2, 15.000,E, grid,   ,", false, 0, 0, 0},
    };
    for (const auto& c : casos) {
        TPuntoUnion p;
        // The last argument is the scale factor. At 2.0 the pixel (10, 20) of the accepted lines
        // must come out as (5, 10).
        ASSERT_EQ(p.Lee_MAP(DString(c.linea.c_str()), utm, 0, 2.0), c.usable) << c.linea;
        if (!c.usable) continue;
        EXPECT_DOUBLE_EQ(p.pixel.x, 5) << c.linea;
        EXPECT_DOUBLE_EQ(p.pixel.y, 10) << c.linea;
        EXPECT_EQ(p.coordenada.sistema, c.sistema) << c.linea;
        EXPECT_DOUBLE_EQ(p.coordenada.x, c.x) << c.linea;
        EXPECT_DOUBLE_EQ(p.coordenada.y, c.y) << c.linea;
        if (c.sistema == Sistema_UTM) {
            TPuntoUTM u;
            ASSERT_TRUE(p.coordenada.A_UTM(u, 0));
            // The northing 6000000 is used in the southern case alone, so it serves to pick the
            // expected letter.
            EXPECT_EQ(u.Letra_Hemisferio(), c.y == 6000000 ? 'S' : 'N') << c.linea;
        }
    }
}

TEST_F(MapaOzi, NationalGridPointOnItsDatum)
{
    // Irish grid 300000 250000 on Ireland 1965 is -6.493185567, 53.490501909 by cs2cs
    // (+proj=tmerc +lat_0=53.5 +lon_0=-8 +k=1.000035 +x_0=200000 +y_0=250000 +ellps=mod_airy).
    TProyeccion irlanda;
    ASSERT_TRUE(irlanda.Set_Nombre("(IG) Irish Grid"));
    const int datum = Lista_Datums().Busca_Datum("Ireland 1965");
    ASSERT_GE(datum, 0);
    TPuntoUnion p;
    // The zone field is blank, which makes a UTM line unusable, yet the line is accepted here
    // because a national grid has no zones.
    ASSERT_TRUE(p.Lee_MAP(
        "Point01,xy,   10,   20,in, deg,    ,        ,,    ,        ,, grid,   ,  300000,  250000,N", irlanda,
        datum, 1.0));
    TPuntoGrados g;
    // Asking for degrees on the point's own datum keeps a datum shift out of the result, so just
    // the projection is tested. With a false easting of 200000 at 8 degrees west, easting 300000
    // lies 100 km east of that meridian, near -6.49.
    ASSERT_TRUE(p.coordenada.A_Grados(g, datum));
    EXPECT_NEAR(g.x, -6.493185567, 1e-8);
    EXPECT_NEAR(g.y, 53.490501909, 1e-8);
}

TEST_F(MapaOzi, FourOutlineCoordinatesReplaceTheOutlineThreeDoNot)
{
    // These corners lie 0.1 degrees inside the calibration points, so an outline derived from the
    // points could not be mistaken for the one read from these lines.
    const std::string lineas[] = {"MMPLL,1,2.100000,41.900000", "MMPLL,2,2.900000,41.900000",
                                  "MMPLL,3,2.900000,41.100000", "MMPLL,4,2.100000,41.100000"};
    for (int n : {3, 4}) {
        std::string texto = Cabecera("x.png") + Puntos_LatLon();
        for (int i = 0; i < n; i++) texto += lineas[i] + "\r\n";
        TMapa m(nullptr);
        DString error;
        Escribe(dir / "contorno.map", texto);
        ASSERT_TRUE(m.Abre_MAP(TStringNomFitx((dir / "contorno.map").c_str()), error)) << error.c_str();
        // Three corners are dropped altogether, not kept as a triangle: the outline stays empty
        // until a fourth is there.
        ASSERT_EQ(m.poligono.puntos.Num(), n == 4 ? 4 : 0);
        if (n == 4) {
            EXPECT_FLOAT_EQ(m.poligono.puntos[1].longitud, 2.9f);
            EXPECT_FLOAT_EQ(m.poligono.puntos[1].latitud, 41.9f);
        }
        // Without pixel vertices the size comes from the points.
        EXPECT_EQ(m.ancho, 1000);
        EXPECT_EQ(m.alto, 1000);
    }
}

TEST_F(MapaOzi, LatLonChartThatFitsBadlyIsRecalibratedInUtm)
{
    TMapa bien(nullptr);
    DString error;
    ASSERT_TRUE(Abre(bien, Cabecera("x.png") + Puntos_LatLon(), error)) << error.c_str();
    EXPECT_EQ(bien.proyeccion.Retorna_Tipo(), 1);
    EXPECT_LT(bien.error_calibracion, 1e-6);

    // The third point 400 pixels off on a 1000-pixel image.
    std::string puntos = Puntos_LatLon();
    // Both texts are 16 characters long, so just the x pixel of the third point changes from 1000
    // to 600 and the rest of its line stays in place.
    puntos.replace(puntos.find("Point03,xy, 1000"), 16, "Point03,xy,  600");
    TMapa mal(nullptr);
    ASSERT_TRUE(Abre(mal, Cabecera("x.png") + puntos, error)) << error.c_str();
    EXPECT_EQ(mal.proyeccion.Retorna_Tipo(), 0);
    char zona[2];
    mal.proyeccion.Get_Zona(zona);
    EXPECT_EQ(zona[0], 31);
    // Changing to UTM cannot mend a misplaced point. The chart opens all the same and its large
    // error remains for the caller to see.
    EXPECT_GT(mal.error_calibracion, 0.05);
}

TEST_F(MapaOzi, FilesThatCannotBeRead)
{
    // The second line has no pixels and cannot be used, which leaves one point where a calibration
    // needs two.
    const std::string un_punto =
        Punto_Grados(1, 0, 0, "  42,  0.000,N", "   2,  0.000,E") + "\r\n" +
        "Point02,xy,     ,     ,in, deg,  41,  0.000,N,   3,  0.000,E, grid,   ,,,N\r\n";
    const struct {
        // The first case swaps the opening line and keeps the rest. The last cuts the header
        // before its ninth line, so the points stand where the projection is expected. The unknown
        // datum's message is built from the language table, so the check does not depend on the
        // language in use.
        std::string texto, error;
    } casos[] = {
        {"Not a calibration" + Cabecera("x.png").substr(Cabecera("x.png").find("\r\n")) + Puntos_LatLon(),
         "This .MAP seems not to be an OziExplorer map file"},
        {Cabecera("x.png", "Datum de nadie") + Puntos_LatLon(),
         std::string(IdiomaGPS.Texto(56)) + "Datum de nadie"},
        {Cabecera("x.png") + un_punto, "Error: Could not read 2 calibration points."},
        {Cabecera("x.png").substr(0, Cabecera("x.png").find("Map Projection")) + Puntos_LatLon(),
         "Error reading MAP file."},
    };
    for (const auto& c : casos) {
        TMapa m(nullptr);
        DString error;
        EXPECT_FALSE(Abre(m, c.texto, error));
        EXPECT_EQ(std::string(error.c_str()), c.error);
        // Even after a refusal the chart keeps at least two point entries.
        EXPECT_GE(m.puntos.Num() - m.puntos.Primero(), 2) << c.error;
    }
    TMapa m(nullptr);
    m.nombre_imagen = "antes.png";
    DString error;
    EXPECT_FALSE(m.Abre(TStringNomFitx((dir / "falta.map").c_str()), error, nullptr));
    EXPECT_STREQ(error.c_str(), "Map file not found.");
    // The name set beforehand must be gone: a failed open may not leave the chart pointing at its
    // former image.
    EXPECT_TRUE(m.nombre_imagen.Es_Vacia());
}

// ---- Writing ----

TEST_F(MapaOzi, WritesEveryLineOfAUtmChart)
{
    TMapa m(nullptr);
    DString error;
    ASSERT_TRUE(m.Abre(TStringNomFitx(Fixture.c_str()), error, nullptr)) << error.c_str();
    // The comma operator saves first, discards the split lines, and then reads the raw text, since
    // splitting would remove the carriage returns checked next.
    const std::string texto = (Graba(m), Lee(dir / "salida.map"));
    EXPECT_EQ(texto.find("\n"), texto.find("\r\n") + 1) << "CR LF line ends";
    const auto l = Lineas(texto);
    // The total is 9 header lines, 30 point slots, 10 lines of fixed text and pixel outline, 4
    // outline positions, and the MM1B, MOP and IWH lines: 9 + 30 + 10 + 4 + 3 = 56. The indexes
    // used below follow from this layout.
    ASSERT_EQ(l.size(), 56u);
    const std::vector<std::string> cabecera = {
        "OziExplorer Map Data File Version 2.2",
        "cuatro_utm31.png",
        ZARVO_SOURCE_DIR "/tests/maps/raster/data/ozi/cuatro_utm31.png",
        "1 ,Map Code,",
        "WGS 84,WGS 84,   0.0000,   0.0000,WGS 84",
        "Reserved 1",
        "Reserved 2",
        "Magnetic Variation,,,E",
        "Map Projection,(UTM) Universal Transverse Mercator,PolyCal,No,AutoCalOnly,No,BSBUseWPX,No",
    };
    EXPECT_EQ(std::vector<std::string>(l.begin(), l.begin() + 9), cabecera);
    EXPECT_TRUE(
        Con_Patron(l[9], "Point01,xy,20,   30,   in, deg,41,23.######,N,002,09.######,E,grid,31,430215,4582706,N"))
        << l[9];
    // The fixture has four points, so the fifth slot is the first blank one. Blank slots end in a
    // comma, without the hemisphere letter.
    EXPECT_EQ(
        l[13],
        "Point05,xy,     ,     ,in, deg,    ,        ,,    ,        ,, grid,   ,           ,           ,");
    const std::vector<std::string> pie = {
        "Projection Setup,,,,,,,,,,",
        "Map Feature = MF ; Map Comment = MC     These follow if they exist",
        "Track File = TF      These follow if they exist",
        "Moving Map Parameters = MM?    These follow if they exist",
        "MM0,Yes",
        "MMPNUM,4",
        "MMPXY,1,0,0",
        "MMPXY,2,400,0",
        "MMPXY,3,400,300",
        "MMPXY,4,0,300",
    };
    EXPECT_EQ(std::vector<std::string>(l.begin() + 39, l.begin() + 49), pie);
    EXPECT_TRUE(Con_Patron(l[49], "MMPLL,1,2.16262#,41.39550#")) << l[49];
    EXPECT_EQ(Cuenta_Prefijo(l, "MMPLL,"), 4);
    EXPECT_TRUE(Con_Patron(l[53], "MM1B,10.00####")) << l[53];
    EXPECT_EQ(l[54], "MOP,Map Open Position,0,0");
    EXPECT_EQ(l[55], "IWH,Map Image Width/Height,400,300");
}

TEST_F(MapaOzi, TwoPointsInZone31LeaveTwentyEightEmptySlots)
{
    TMapa m(nullptr);
    DString error;
    ASSERT_TRUE(m.Abre(TStringNomFitx(Fixture.c_str()), error, nullptr)) << error.c_str();
    // Removing the last entry twice leaves the indexes of the first two points unchanged.
    m.puntos.Borra(m.puntos.Num() - 1);
    m.puntos.Borra(m.puntos.Num() - 1);
    const auto l = Graba(m);
    EXPECT_EQ(Cuenta_Prefijo(l, "Point"), 30);
    int con_zona = 0, vacios = 0;
    for (const auto& x : l) {
        // Used and blank slots differ in spacing as well as content: ",grid,31," against ", grid,
        // ,". The two counts can therefore not overlap, and together they must fill the 30 slots.
        con_zona += x.find(",grid,31,") != std::string::npos;
        vacios += x.find(", grid,   ,") != std::string::npos;
    }
    EXPECT_EQ(con_zona, 2);
    EXPECT_EQ(vacios, 28);
}

TEST_F(MapaOzi, DegreesAndMinutesCarryTheirRounding)
{
    TProyeccion latlon;
    ASSERT_TRUE(latlon.Set_Tipo(1));
    // Minutes are rounded to six decimals before they are split from the degrees in effect:
    // 41.9999999999 has 59.999999994 minutes, which would print as 60.000000 and so must become
    // 42,00.000000. In contrast, 41.99999 has 59.9994 minutes and stays in degree 41. Longitudes
    // take three digits of degrees and latitudes two.
    const struct {
        double lon, lat;
        const char* campos;
    } casos[] = {
        {2, 41.9999999999, "42,00.000000,N,002,00.000000,E,grid,   ,"},
        {2, 41.99999, "41,59.999400,N,002,00.000000,E,grid,   ,"},
        {-70.25, -33.5, "33,30.000000,S,070,15.000000,W,grid,   ,"},
        {2.9999999999, 41.5, "41,30.000000,N,003,00.000000,E,grid,   ,"},
    };
    for (const auto& c : casos) {
        auto m = Chart_Rect(c.lon, c.lat, c.lon + 1, c.lat + 1, 1000, 1000, &latlon);
        ASSERT_TRUE(m);
        const auto l = Graba(*m);
        ASSERT_GT(l.size(), 9u);
        EXPECT_NE(l[9].find(std::string("in, deg,") + c.campos), std::string::npos) << l[9];
        // The closing letter follows the latitude, even though the grid fields of a Lat/Long chart
        // are blank.
        EXPECT_EQ(l[9].back(), c.lat < 0 ? 'S' : 'N') << l[9];
    }
}

TEST_F(MapaOzi, OutlineLinesCountTheVerticesWritten)
{
    TMapa m(nullptr);
    DString error;
    ASSERT_TRUE(m.Abre(TStringNomFitx(Fixture.c_str()), error, nullptr)) << error.c_str();
    // A closed ring: its last vertex repeats the first and is not written twice.
    m.poligono_pixels.Inserta(new vector2D(0, 0));
    // The outline in degrees is held apart from the pixel vertices, so it has to be rebuilt after
    // they change. Both now have five vertices, of which four are to be written.
    m.Poligono_Desde_Pixels();
    ASSERT_EQ(m.poligono.puntos.Num(), 5);
    auto l = Graba(m);
    EXPECT_EQ(Cuenta_Prefijo(l, "MMPNUM,4"), 1);
    EXPECT_EQ(Cuenta_Prefijo(l, "MMPXY,"), 4);
    EXPECT_EQ(Cuenta_Prefijo(l, "MMPLL,"), 4);

    // No pixel vertices: no outline lines, though the chart has an outline.
    m.poligono_pixels.Vacia();
    l = Graba(m);
    EXPECT_GT(m.poligono.puntos.Num(), 0);
    // The shorter prefix covers the MMPNUM, MMPXY and MMPLL lines in one count.
    EXPECT_EQ(Cuenta_Prefijo(l, "MMP"), 0);
}

TEST_F(MapaOzi, MetresPerPixel)
{
    TMapa m(nullptr);
    DString error;
    ASSERT_TRUE(m.Abre(TStringNomFitx(Fixture.c_str()), error, nullptr)) << error.c_str();
    TPuntoUnion& a = m.puntos[m.puntos.Primero()];
    TPuntoUnion& b = m.puntos[m.puntos.Primero() + 1];
    // Moves the second point along its line from the first, leaving its ground position alone.
    // Resolucion() grows with the pixel distance between them, so scaling that distance by 2.5 /
    // Resolucion() brings it to 2.5.
    b.pixel = a.pixel + (b.pixel - a.pixel) * (2.5 / m.Resolucion());
    ASSERT_NEAR(m.Resolucion(), 2.5, 1e-12);
    // Resolucion() is in pixels per metre while MM1B holds metres per pixel, so the file gets the
    // inverse: 1 / 2.5 = 0.4.
    EXPECT_EQ(Cuenta_Prefijo(Graba(m), "MM1B,0.400000"), 1);
}

TEST_F(MapaOzi, FailedSavesWriteNothing)
{
    // A Mercator chart cannot be written: no file, and an old one stays as it was.
    auto mercator = Chart_Rect(1, 41, 3, 42, 1000, 1000);
    ASSERT_TRUE(mercator);
    // Makes sure the chart really has the projection that the writer refuses; with another one the
    // checks below would test nothing.
    ASSERT_EQ(mercator->proyeccion.Retorna_Tipo(), 2);
    DString error;
    EXPECT_FALSE(mercator->Graba_MAP(TStringNomFitx((dir / "nuevo.map").c_str()), error));
    EXPECT_STREQ(error.c_str(), "This ZarvoGPS version does not accept saving this proyection for Ozi");
    EXPECT_FALSE(fs::exists(dir / "nuevo.map"));
    Escribe(dir / "viejo.map", "old text");
    EXPECT_FALSE(mercator->Graba_MAP(TStringNomFitx((dir / "viejo.map").c_str()), error));
    EXPECT_EQ(Lee(dir / "viejo.map"), "old text");

    // A file that cannot be created.
    TMapa m(nullptr);
    ASSERT_TRUE(m.Abre(TStringNomFitx(Fixture.c_str()), error, nullptr)) << error.c_str();
    const std::string falta = (dir / "no" / "x.map").string();
    EXPECT_FALSE(m.Graba_MAP(TStringNomFitx(falta.c_str()), error));
    // The message needs to begin with the translated text for this path; whatever follows it is
    // left open.
    EXPECT_EQ(std::string(error.c_str()).rfind(IdiomaGPS.Error_Crear(falta.c_str()).c_str(), 0), 0u)
        << error.c_str();
    // The one entry is viejo.map. The refused saves have left no new file, and the folder "no" was
    // not created either.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

TEST_F(MapaOzi, WrittenChartReadsBackWithTheSamePoints)
{
    // With the image in the same folder as the saved file, the bare name is written. When the
    // image lies elsewhere, as in the test of the fixture's lines, the full path is written
    // instead.
    fs::copy_file(ZARVO_SOURCE_DIR "/tests/maps/raster/data/ozi/cuatro_utm31.png", dir / "cuatro_utm31.png");
    // On the working datum and on another, through which the outline degrees go.
    for (const std::string datum : {"WGS 84", "European 1950"}) {
        std::string texto = Lee(Fixture);
        // Replaces the six characters of the first "WGS 84" on the datum line, which is the
        // chart's datum, and leaves the second one as it was.
        texto.replace(texto.find("WGS 84,WGS 84"), 6, datum);
        Escribe(dir / "cuatro_utm31.map", texto);
        TMapa a(nullptr);
        DString error;
        ASSERT_TRUE(a.Abre(TStringNomFitx((dir / "cuatro_utm31.map").c_str()), error, nullptr))
            << error.c_str();
        ASSERT_EQ(a.datum, Lista_Datums().Busca_Datum(datum.c_str()));
        const auto l = Graba(a, "copia.map");
        ASSERT_GT(l.size(), 4u);
        EXPECT_EQ(l[2], "cuatro_utm31.png");
        // The comma is part of the comparison, so a longer datum name that merely starts the same
        // does not pass.
        EXPECT_EQ(l[4].substr(0, datum.size() + 1), datum + ",");

        TMapa b(nullptr);
        ASSERT_TRUE(b.Abre(TStringNomFitx((dir / "copia.map").c_str()), error, nullptr)) << error.c_str();
        EXPECT_STREQ(b.nombre_imagen.c_str(), a.nombre_imagen.c_str());
        EXPECT_EQ(b.proyeccion.Retorna_Tipo(), 0);
        EXPECT_EQ(b.datum, a.datum);
        EXPECT_EQ(b.ancho, 400);
        EXPECT_EQ(b.alto, 300);
        EXPECT_EQ(b.poligono_pixels.Num(), 4);
        ASSERT_EQ(b.puntos.Num(), a.puntos.Num());
        for (int i = a.puntos.Primero(); i < a.puntos.Num(); i++) {
            TPuntoGrados ga, gb;
            // Comparing the working coordinates puts both charts on the same footing, whichever
            // datum the file names.
            ASSERT_TRUE(a.puntos[i].coordenada_trabajo.A_Grados(ga, -1));
            ASSERT_TRUE(b.puntos[i].coordenada_trabajo.A_Grados(gb, -1));
            // Pixels are compared exactly, because the fixture's whole numbers lose nothing when
            // written as text.
            EXPECT_EQ(b.puntos[i].pixel.x, a.puntos[i].pixel.x);
            EXPECT_EQ(b.puntos[i].pixel.y, a.puntos[i].pixel.y);
            // Minutes are written with three decimals.
            EXPECT_NEAR(gb.x, ga.x, 1e-5) << datum << " " << i;
            EXPECT_NEAR(gb.y, ga.y, 1e-5) << datum << " " << i;
        }
        // The outline degrees as written, back on the working datum.
        TMapa contorno(nullptr);
        // Calls the MAP reader directly, so that the outline compared is the one stored from the
        // MMPLL lines. A shift left out on either the way out or the way back would show up in the
        // European 1950 pass.
        ASSERT_TRUE(contorno.Abre_MAP(TStringNomFitx((dir / "copia.map").c_str()), error)) << error.c_str();
        ASSERT_EQ(contorno.poligono.puntos.Num(), a.poligono.puntos.Num());
        for (int i = 0; i < a.poligono.puntos.Num(); i++) {
            EXPECT_NEAR(contorno.poligono.puntos[i].longitud, a.poligono.puntos[i].longitud, 1e-5) << datum;
            EXPECT_NEAR(contorno.poligono.puntos[i].latitud, a.poligono.puntos[i].latitud, 1e-5) << datum;
        }
    }
}

} // namespace
