// Charts calibrated from the companion files of their images (world files, INF
// files), world files written back, the chart as an ECW header, the turn of the
// image, the calibration through three point pairs and the point records.

#include "Prueba_charts.h"

#include "base/Carpeta_fichero_ulx.h"
#include "base/Fichero_ulx.h"
#include "base/Formato_seguro.h"
#include "base/Idioma_zarvogps.h"
#include "coords/Datums.h"
#include "coords/Punt_coords.h"
#include "coords/Punto_grados.h"
#include "coords/Punto_utm.h"
#include "drawing/Dib_ig.h"
#include "drawing/Gif.h"
#include "drawing/Rect4_ig.h"
#include "maps/raster/Calibracion_ecw.h"
#include "maps/raster/Mapa.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Each test builds a chart from text written to a temporary folder, from GDAL fixtures in this
// directory, or in memory, then asks it where pixels and positions lie. The answers are compared
// with figures worked out by hand or with tables made by GDAL, and files written back are read
// again as plain numbers. Points come first and the matrix is fitted to them, so a test that
// changes the projection by hand has to refresh the points and then the matrix before it asks for
// a position. The tests share no chart or folder, only small helpers that build text, read numbers
// and load charts.
const std::filesystem::path Datos = std::filesystem::path(ZARVO_SOURCE_DIR) / "tests/maps/raster/data/georef";

// Ends every line with CR LF, the last one too, so {"1", "0"} becomes "1\r\n0\r\n". A list that is
// too short therefore gives a file with missing lines, not one with a cut last line.
std::string Lineas(std::initializer_list<const char*> lineas)
{
    std::string s;
    for (const char* l : lineas) s += std::string(l) + "\r\n";
    return s;
}

// Reads numbers until the first text that is not one, so the count is whatever the file holds and
// not necessarily six. A file that cannot be opened gives an empty vector, which is why the tests
// assert the size before they index the result.
std::vector<double> Seis_Numeros(const std::string& fichero)
{
    std::ifstream f(fichero);
    std::vector<double> v;
    for (double x; f >> x;) v.push_back(x);
    return v;
}

// Gives the position on the projection plane, before any conversion to degrees, and drops the
// third component. The chart's matrix must have been calculated already.
vector2D Plano(const TMapa& m, double px, double py)
{
    vector3D p;
    m.Pixel_a_Proy(vector2D(px, py), p);
    return vector2D(p.x, p.y);
}

// A chart on the WGS 84 plane of UTM zone 31 north, as a caller sets it before
// reading the companion files of an image.
void Pon_UTM31(TMapa& m)
{
    // An ASSERT in a void helper returns from the helper only. The calling test goes on, although
    // it is already marked as failed.
    ASSERT_TRUE(m.proyeccion.Set_Nombre("NUTM31"));
    m.datum = Lista_Datums().Busca_Datum("WGS 84");
    // The datum is kept as an index into the list, and a negative one means the name was not
    // found.
    ASSERT_GE(m.datum, 0);
}

// A chart read from a world file with the size given (negative: not known).
std::unique_ptr<TMapa> Chart_World_File(const Carpeta_Temporal& dir, const std::string& texto, int ancho,
                                        int alto)
{
    auto m = std::make_unique<TMapa>(nullptr);
    DString error;
    // The order matters: reading only sets the calibration points, and the matrix that converts
    // pixels is fitted to them afterwards. The text always goes to a.tfw, so a second call in the
    // same folder replaces it, and tests can read a.tfw again to get the numbers they gave.
    if (!m->Lee_World_File(dir.Crea("a.tfw", texto).c_str(), error, ancho, alto) ||
        !m->Calcula_Matriz_Calibracion()) {
        // ASSERT macros need a void function, so the failure is recorded here and null returned.
        // Callers must check the pointer before they use it.
        ADD_FAILURE() << error.c_str();
        return nullptr;
    }
    return m;
}

// A world file gives the position of the centre of the first pixel, while chart pixels count from
// its corner, so the centre is pixel (0.5, 0.5). Each case checks that half-pixel shift, a distant
// pixel, and the points the transform was made from.
TEST(MapaGeorreferencia, WorldFilePlacesTheCentreOfTheFirstPixel)
{
    // Decimal commas are read; line 2 is the y change per column. A size not yet
    // known calibrates on 100 by 100 pixels and gives the same transform.
    struct Caso {
        const char* linea2;
        // Both negative means the size is not known. A negative height beside a valid width is a
        // real size whose sign is dropped: -200 counts as 200 rows.
        int ancho, alto;
        vector2D esperado;
    } casos[] = {
        {"0", 300, 200, {1100, 1950}},
        {"0", -1, -1, {1100, 1950}},
        {"0.1", 300, -200, {1100, 1970}},
        {"0.1", -1, -1, {1100, 1970}},
    };
    Carpeta_Temporal dir;
    for (const Caso& c : casos) {
        auto m =
            Chart_World_File(dir, Lineas({"0,5", c.linea2, "0", "-0,5", "1000", "2000"}), c.ancho, c.alto);
        ASSERT_TRUE(m);
        const vector2D p = Plano(*m, 200.5, 100.5);
        EXPECT_NEAR(p.x, c.esperado.x, 1e-9) << c.linea2 << " " << c.ancho;
        EXPECT_NEAR(p.y, c.esperado.y, 1e-9);
        const vector2D origen = Plano(*m, 0.5, 0.5);
        EXPECT_NEAR(origen.x, 1000, 1e-9);
        EXPECT_NEAR(origen.y, 2000, 1e-9);
        EXPECT_EQ(m->puntos.Num(), 3);
        // The second point sits at the far corner of the image, or at (100, 100) when the size is
        // unknown. The size changes only where the points are taken, not the transform they
        // describe.
        EXPECT_DOUBLE_EQ(m->puntos[1].pixel.x, c.ancho < 0 ? 100 : c.ancho);
        EXPECT_DOUBLE_EQ(m->puntos[1].pixel.y, c.ancho < 0 ? 100 : std::abs(c.alto));
        // The points hold plane positions and not coordinates, because a world file does not say
        // which projection its numbers belong to.
        EXPECT_EQ(m->puntos_en_proyeccion, 1);
        EXPECT_EQ(m->escalas_dos_puntos, 0);
        EXPECT_EQ(m->ancho, -1) << "taken from the image when it loads";
    }
}

TEST(MapaGeorreferencia, WorldFileThatIsNoSixNumbersIsRefused)
{
    Carpeta_Temporal dir;
    const struct {
        std::string texto;
        int linea;
    } casos[] = {
        {Lineas({"1", "0", "0", "-1", "500000"}), 6},
        {Lineas({"1", "0", "zero", "-1", "500000", "4000000"}), 3},
        {Lineas({"1", "0 0", "0", "-1", "500000", "4000000"}), 2},
        {Lineas({"1", "0", "0", "-1", "nan", "4000000"}), 5},
    };
    for (const auto& c : casos) {
        TMapa m(nullptr);
        DString error;
        const std::string f = dir.Crea("b.tfw", c.texto);
        EXPECT_FALSE(m.Lee_World_File(f.c_str(), error, 10, 10));
        const DString esperado = DString(f.c_str()) + ": " +
                                 Formatea_Seguro(IdiomaGPS.Texto(561), {c.linea, IdiomaGPS.Texto(568)});
        EXPECT_STREQ(error.c_str(), esperado.c_str());
    }
    // A file that cannot be opened has its own message with the path and no line number.
    TMapa m(nullptr);
    DString error;
    EXPECT_FALSE(m.Lee_World_File(dir.Ruta("missing.tfw").c_str(), error, 10, 10));
    EXPECT_STREQ(error.c_str(),
                 Formatea_Seguro(IdiomaGPS.Texto(50), {dir.Ruta("missing.tfw").c_str()}).c_str());
}

TEST(MapaGeorreferencia, WrittenWorldFileKeepsItsSixNumbers)
{
    // A turned image with unequal scales, and the file GDAL wrote for the fixture.
    Carpeta_Temporal dir;
    std::ifstream gdal(Datos / "utm31.tfw");
    std::stringstream texto_gdal;
    texto_gdal << gdal.rdbuf();
    for (const std::string& texto :
         {Lineas({"2.1", "0.37", "0.41", "-1.9", "430000.25", "4580000.75"}), texto_gdal.str()}) {
        auto m = Chart_World_File(dir, texto, 400, 300);
        ASSERT_TRUE(m);
        // Written under another name so that a.tfw still holds the given numbers for the
        // comparison. The tolerance grows with the value: for 4580000.75 it is about 4.7e-8.
        const std::string salida = dir.Ruta("out.tfw");
        DString error;
        ASSERT_TRUE(m->Guarda_World_File(salida.c_str(), error)) << error.c_str();
        const std::vector<double> leidos = Seis_Numeros(salida), dados = Seis_Numeros(dir.Ruta("a.tfw"));
        ASSERT_EQ(leidos.size(), 6u);
        // Fifteen significant digits: the fit and its inverse round at the last ones.
        for (int i = 0; i < 6; i++)
            EXPECT_NEAR(leidos[i], dados[i], 1e-9 + 1e-14 * std::fabs(dados[i])) << "line " << i + 1;
    }
}

// A Lat/Long chart can keep its plane in metres, but its world file has to be in degrees. One
// degree over 100 pixels gives steps of 0.01, and the centre of the first pixel lies half a step
// inside the corner, at 2.005 and 41.995.
TEST(MapaGeorreferencia, LatLongChartInMetresWritesDegrees)
{
    TProyeccion metros;
    ASSERT_TRUE(metros.Set_Tipo(1));
    metros.Set_Metros_LatLon(true);
    auto m = Chart_Rect(2, 41, 3, 42, 100, 100, &metros);
    ASSERT_TRUE(m);
    ASSERT_TRUE(m->proyeccion.Es_Metrica());
    // Kept to show that writing in degrees leaves the chart as it was: the projection still in
    // metres and the matrix the same. A chart left in degrees would give wrong positions after a
    // save.
    const TMatriz3 antes = m->matriz;
    Carpeta_Temporal dir;
    DString error;
    ASSERT_TRUE(m->Guarda_World_File(dir.Ruta("d.tfw").c_str(), error)) << error.c_str();
    const std::vector<double> l = Seis_Numeros(dir.Ruta("d.tfw"));
    ASSERT_EQ(l.size(), 6u);
    EXPECT_NEAR(l[0], 0.01, 1e-9);
    EXPECT_NEAR(l[3], -0.01, 1e-9);
    EXPECT_NEAR(l[4], 2.005, 1e-9);
    EXPECT_NEAR(l[5], 41.995, 1e-9);
    EXPECT_TRUE(m->proyeccion.Es_Metrica());
    for (int i = 0; i < 3; i++)
        for (int j = 0; j < 3; j++) EXPECT_DOUBLE_EQ(m->matriz.m[i][j], antes.m[i][j]);
}

TEST(MapaGeorreferencia, FailedWorldFileWriteWritesNothing)
{
    Carpeta_Temporal dir;
    auto m = Chart_World_File(dir, Lineas({"1", "0", "0", "-1", "0", "0"}), 10, 10);
    ASSERT_TRUE(m);
    // The folder "missing" does not exist, so the file cannot be created.
    const std::string destino = dir.Ruta("missing/c.tfw");
    DString error;
    EXPECT_FALSE(m->Guarda_World_File(destino.c_str(), error));
    EXPECT_STREQ(error.c_str(), Formatea_Seguro(IdiomaGPS.Texto(51), {destino.c_str()}).c_str());
    // The helper's own input is removed first, so that anything still in the folder would have
    // been left by the failed write.
    std::filesystem::remove(dir.Ruta("a.tfw"));
    EXPECT_TRUE(std::filesystem::is_empty(dir.dir));
}

// The chart's pixels lie where GDAL puts the fixture's (data/georef/genera.sh).
void Compara_Con_Gdal(TMapa& m)
{
    std::ifstream f(Datos / "gdal_px2ll.txt");
    int n = 0;
    // Each row of the table is column, row, longitude and latitude. The chart has to go from pixel
    // to plane to degrees, which tests the projection and datum as well as the matrix.
    for (double px, py, lon, lat; f >> px >> py >> lon >> lat; n++) {
        TPuntoProy c;
        TPuntoGrados g;
        ASSERT_TRUE(m.Pixel_a_Coord(vector2D(px, py), c) && c.A_Grados(g, -1));
        // A ten-millionth of a degree is about one centimetre on the ground.
        EXPECT_NEAR(g.x, lon, 1e-7) << px << " " << py;
        EXPECT_NEAR(g.y, lat, 1e-7) << px << " " << py;
    }
    // Without this count a missing or empty table would pass, since the loop would compare
    // nothing.
    EXPECT_GT(n, 20);
}

TEST(MapaGeorreferencia, GeoTiffPixelsLieWhereGdalPutsThem)
{
    // The fixture and the positions are GDAL's (data/georef/genera.sh); the size
    // comes from the TIFF header, the projection from the caller.
    Carpeta_Temporal dir;
    std::filesystem::copy(Datos / "utm31.tif", dir.dir);
    // The capital extension checks that the companion file is found whatever the case of its
    // ending.
    std::filesystem::copy(Datos / "utm31.tfw", dir.Ruta("utm31.TFW"));
    TMapa m(nullptr);
    Pon_UTM31(m);
    DString error;
    bool calibrado = true;
    // Unlike the plain world file reader used by the helper above, this call leaves the chart
    // ready: positions are asked for with no separate matrix calculation.
    ASSERT_TRUE(m.Lee_Georreferencia(dir.Ruta("utm31.tif").c_str(), error, calibrado)) << error.c_str();
    EXPECT_FALSE(calibrado);
    EXPECT_EQ(m.ancho, 400);
    EXPECT_EQ(m.alto, 300);
    EXPECT_STREQ(m.nombre_imagen.c_str(), dir.Ruta("utm31.tif").c_str());
    Compara_Con_Gdal(m);

    // Saved through its coordinates, the world file is GDAL's.
    DString e;
    // The .tfw ending of the target makes this save a world file and not a calibration of another
    // kind.
    ASSERT_TRUE(m.Guarda_Como(dir.Ruta("out.tfw").c_str(), e, nullptr)) << e.c_str();
    const std::vector<double> escritos = Seis_Numeros(dir.Ruta("out.tfw")),
                              gdal = Seis_Numeros(dir.Ruta("utm31.TFW"));
    ASSERT_EQ(escritos.size(), 6u);
    for (int i = 0; i < 6; i++) EXPECT_NEAR(escritos[i], gdal[i], 1e-6) << "line " << i + 1;
}

TEST(MapaGeorreferencia, AWorldFileBesideAGeoTiffTakesTheProjectionOfItsTags)
{
    // A chart with no projection of its own: the world file gives the positions, the
    // tags their projection.
    Carpeta_Temporal dir;
    std::filesystem::copy(Datos / "utm31.tif", dir.dir);
    std::filesystem::copy(Datos / "utm31.tfw", dir.dir);
    TMapa m(nullptr);
    DString error;
    bool calibrado = true;
    ASSERT_TRUE(m.Lee_Georreferencia(dir.Ruta("utm31.tif").c_str(), error, calibrado)) << error.c_str();
    EXPECT_FALSE(calibrado);
    // The datum comes from the tags as well, since the test sets neither datum nor projection on
    // this chart.
    EXPECT_EQ(m.datum, Lista_Datums().Busca_Datum("WGS 84"));
    Compara_Con_Gdal(m);
    // A projection set before is kept.
    TMapa propia(nullptr);
    // Zone 30 differs on purpose from the fixture's zone 31, so a projection overwritten by the
    // tags could not pass the comparison below.
    ASSERT_TRUE(propia.proyeccion.Set_Nombre("NUTM30"));
    ASSERT_TRUE(propia.Lee_Georreferencia(dir.Ruta("utm31.tif").c_str(), error, calibrado)) << error.c_str();
    TProyeccion utm30;
    ASSERT_TRUE(utm30.Set_Nombre("NUTM30"));
    EXPECT_TRUE(propia.proyeccion.Igual(utm30));
}

TEST(MapaGeorreferencia, TurnedWorldFileIsReadInGdalsOrder)
{
    // Line 2 is the y change per column and line 3 the x change per row: the plane
    // positions of GDAL for a plain TIFF beside a turned world file of unequal scales.
    Carpeta_Temporal dir;
    std::filesystem::copy(Datos / "girado.tif", dir.dir);
    std::filesystem::copy(Datos / "girado.tfw", dir.dir);
    TMapa m(nullptr);
    Pon_UTM31(m);
    DString error;
    bool calibrado;
    ASSERT_TRUE(m.Lee_Georreferencia(dir.Ruta("girado.tif").c_str(), error, calibrado)) << error.c_str();
    // This table holds plane positions and not degrees, so an error here points to the six numbers
    // and their order and not to the projection.
    std::ifstream f(Datos / "gdal_px2proj_girado.txt");
    int n = 0;
    for (double px, py, x, y; f >> px >> py >> x >> y; n++) {
        const vector2D p = Plano(m, px, py);
        EXPECT_NEAR(p.x, x, 1e-6) << px << " " << py;
        EXPECT_NEAR(p.y, y, 1e-6) << px << " " << py;
    }
    EXPECT_GT(n, 20);
    ASSERT_TRUE(m.Guarda_World_File(dir.Ruta("out.tfw").c_str(), error)) << error.c_str();
    const std::vector<double> escritos = Seis_Numeros(dir.Ruta("out.tfw")),
                              dados = Seis_Numeros(dir.Ruta("girado.tfw"));
    ASSERT_EQ(escritos.size(), 6u);
    for (int i = 0; i < 6; i++) EXPECT_NEAR(escritos[i], dados[i], 1e-6) << "line " << i + 1;
}

// One chart is read again and again while files are added to the folder, so each step shows which
// companion wins over those already there. The order of the steps matters: the broken x.jgw and
// the INF file stay in place when the good world file arrives.
TEST(MapaGeorreferencia, CompanionFilesInTheirOrder)
{
    Carpeta_Temporal dir;
    // The content is no TIFF, so its header can give neither a size nor a calibration, and only
    // companion files can help.
    const std::string tif = dir.Crea("x.tif", "not an image");
    TMapa m(nullptr);
    Pon_UTM31(m);
    DString error;
    bool calibrado;
    // With no companion at all the error is a general one; once a broken world file exists, the
    // error names that file.
    EXPECT_FALSE(m.Lee_Georreferencia(tif.c_str(), error, calibrado));
    EXPECT_STREQ(error.c_str(), IdiomaMapas.Texto(56));

    // A broken world file is reported when nothing else reads.
    dir.Crea("x.jgw", Lineas({"1", "0"}));
    EXPECT_FALSE(m.Lee_Georreferencia(tif.c_str(), error, calibrado));
    EXPECT_NE(std::string(error.c_str()).find("x.jgw"), std::string::npos) << error.c_str();

    // Then an INF file, then the world file before it; the header gave no size.
    dir.Crea("x.inf", "2.0.0E,41.0.0N\r\n2.1.0E,40.59.0N\r\nignored\r\n");
    // The INF file gives positions for the corners but no size, which is taken from the GIF of the
    // same name. The third line of the INF text does no harm, as two positions are enough.
    TDibIG gif;
    ASSERT_TRUE(gif.Crea(6, 3, 8, 256, nullptr));
    ASSERT_TRUE(Graba_GIF(dir.Ruta("x.gif").c_str(), gif, error)) << error.c_str();
    EXPECT_TRUE(m.Lee_Georreferencia(tif.c_str(), error, calibrado)) << error.c_str();
    // INF positions are coordinates, so the points are not marked as plane positions as those of a
    // world file are.
    EXPECT_EQ(m.puntos_en_proyeccion, 0);
    dir.Crea("x.TFW", Lineas({"2", "0", "0", "-2", "430001", "4579999"}));
    ASSERT_TRUE(m.Lee_Georreferencia(tif.c_str(), error, calibrado)) << error.c_str();
    EXPECT_EQ(m.ancho, -1);
    EXPECT_NEAR(Plano(m, 0, 0).x, 430000, 1e-9);

    // The world file given in place of its image stands for the image.
    ASSERT_TRUE(m.Lee_Georreferencia(dir.Ruta("x.TFW").c_str(), error, calibrado)) << error.c_str();
    EXPECT_STREQ(m.nombre_imagen.c_str(), dir.Ruta("x.tif").c_str());

    // A MrSID image's world file goes first and keeps the image.
    dir.Crea("z.sdw", Lineas({"2", "0", "0", "-2", "430001", "4579999"}));
    // No z.sid is ever created, so both names must succeed from the world file alone, with the
    // image name worked out from the ending.
    for (const char* nombre : {"z.sid", "z.sdw"}) {
        ASSERT_TRUE(m.Lee_Georreferencia(dir.Ruta(nombre).c_str(), error, calibrado)) << error.c_str();
        EXPECT_STREQ(m.nombre_imagen.c_str(), dir.Ruta("z.sid").c_str());
    }

    // Without a world file these read their own header, or say they cannot.
    for (auto [formato, texto] : {std::pair{"y.ecw", "ECW images are not available: "},
                                  std::pair{"y.sid", "MrSID images are not available without their plug-in: "},
                                  std::pair{"y.jp2", ""}}) {
        // None of these files exists. The error must begin with the text for its format followed
        // directly by the path, hence the search result of 0.
        EXPECT_FALSE(m.Lee_Georreferencia(dir.Ruta(formato).c_str(), error, calibrado));
        EXPECT_EQ(std::string(error.c_str()).find(texto + dir.Ruta(formato)), 0u) << error.c_str();
    }
}

// The first INF line is the top left corner and the second the bottom right. The second line has
// latitude before longitude, so the letters decide which is which and not the order.
TEST(MapaGeorreferencia, InfCornersOfAGifMap)
{
    Carpeta_Temporal dir;
    TDibIG gif;
    ASSERT_TRUE(gif.Crea(40, 20, 8, 256, nullptr));
    DString error;
    ASSERT_TRUE(Graba_GIF(dir.Ruta("m.GIF").c_str(), gif, error)) << error.c_str();
    dir.Crea("m.inf", "2.0.0E,41.30.0N\r\n41.20.0N,2.20.0E\r\n");
    TMapa m(nullptr);
    ASSERT_TRUE(m.proyeccion.Set_Tipo(1));
    bool calibrado;
    ASSERT_TRUE(m.Lee_Georreferencia(dir.Ruta("m.gif").c_str(), error, calibrado)) << error.c_str();
    EXPECT_EQ(m.ancho, 40);
    EXPECT_EQ(m.alto, 20);
    EXPECT_EQ(m.puntos.Num(), 2);
    EXPECT_STREQ(m.nombre_imagen.c_str(), dir.Ruta("m.gif").c_str());
    // The corners of the image at the two positions, one scale per axis.
    TPuntoProy c;
    // The top right corner takes its longitude from the second line and its latitude from the
    // first: 2 + 20/60 and 41.5. No INF line gives this corner, so it tests the scale of each
    // axis.
    ASSERT_TRUE(m.Pixel_a_Coord(vector2D(40, 0), c));
    EXPECT_NEAR(c.x, 2 + 20.0 / 60, 1e-9);
    EXPECT_NEAR(c.y, 41.5, 1e-9);

    // There is no GIF for this name either, yet the bad second line is what gets reported. A good
    // INF without its GIF then fails with the name of the missing image.
    dir.Crea("bad.inf", "2.0.0E,41.30.0N\r\nsomewhere\r\n");
    EXPECT_FALSE(m.Lee_INF(dir.Ruta("bad.inf").c_str(), error));
    EXPECT_STREQ(error.c_str(), (dir.Ruta("bad.inf") + ": " +
                                 Formatea_Seguro(IdiomaGPS.Texto(561), {2, IdiomaGPS.Texto(562)}).c_str())
                                    .c_str());
    dir.Crea("nogif.inf", "2.0.0E,41.30.0N\r\n41.20.0N,2.20.0E\r\n");
    EXPECT_FALSE(m.Lee_INF(dir.Ruta("nogif.inf").c_str(), error));
    EXPECT_NE(std::string(error.c_str()).find("nogif.GIF"), std::string::npos) << error.c_str();
}

TEST(MapaGeorreferencia, EcwHeaderOfNorthUpAndTurnedCharts)
{
    Carpeta_Temporal dir;
    const char* const norte[] = {"2.5", "0", "0", "-2", "430001.25", "4579999"};
    const char* const girado[] = {"2.5", "0.2", "0.2", "-2", "430001.25", "4579999"};
    for (const auto* lineas : {norte, girado}) {
        auto m = Chart_World_File(
            dir, Lineas({lineas[0], lineas[1], lineas[2], lineas[3], lineas[4], lineas[5]}), 400, 300);
        ASSERT_TRUE(m);
        Pon_UTM31(*m);
        // The image is never loaded, so the chart does not know its size and the test has to set
        // it.
        m->ancho = 400;
        m->alto = 300;
        DString error;
        // The world file gave plane positions only. With the projection now set they are turned
        // into coordinates, and the matrix is then fitted again, so the projection has to be set
        // before this call.
        ASSERT_TRUE(m->Calcula_Coordenadas_Puntos(error)) << error.c_str();
        ASSERT_TRUE(m->Calcula_Matriz_Calibracion());
        TDatosCalibracionECW datos;
        bool georreferenciado = false;
        ASSERT_TRUE(m->Calcula_Calibracion_ECW(error, georreferenciado, datos)) << error.c_str();
        // A turned chart still succeeds and fills in projection and datum, but is reported as not
        // georeferenced. Callers must look at this flag and not only at the return value.
        EXPECT_EQ(georreferenciado, lineas == norte);
        EXPECT_EQ(datos.unidades, TDatosCalibracionECW::Metros);
        EXPECT_STREQ(datos.proyeccion.c_str(), "NUTM31");
        EXPECT_STREQ(datos.datum.c_str(), Lista_Datums().Datum_Actual().Nombre_ECW().c_str());
        if (lineas != norte) continue;
        // ECW headers give the corner of the first pixel.
        EXPECT_NEAR(datos.origen_x, 430000, 1e-6);
        EXPECT_NEAR(datos.origen_y, 4580000, 1e-6);
        EXPECT_NEAR(datos.incremento_x, 2.5, 1e-9);
        EXPECT_NEAR(datos.incremento_y, -2, 1e-9);

        // A chart with no width is refused with an error instead of giving a header.
        m->ancho = 0;
        EXPECT_FALSE(m->Calcula_Calibracion_ECW(error, georreferenciado, datos));
        EXPECT_STREQ(error.c_str(), "Error calculating ECW calibration");
    }
    // A Lat/Long chart gives degrees.
    auto m = Chart_Rect(2, 41, 3, 42, 200, 200, nullptr);
    ASSERT_TRUE(m);
    ASSERT_TRUE(m->proyeccion.Set_Tipo(1));
    DString error;
    // The projection was changed after the chart was built, so the points have to be projected
    // again before the matrix is fitted to them.
    ASSERT_TRUE(m->Calcula_Puntos_Proyectados(error));
    ASSERT_TRUE(m->Calcula_Matriz_Calibracion());
    TDatosCalibracionECW datos;
    bool georreferenciado = false;
    ASSERT_TRUE(m->Calcula_Calibracion_ECW(error, georreferenciado, datos));
    EXPECT_EQ(datos.unidades, TDatosCalibracionECW::Grados);
    EXPECT_TRUE(georreferenciado);
    EXPECT_NEAR(datos.origen_x, 2, 1e-6);
    EXPECT_NEAR(datos.origen_y, 42, 1e-6);
}

TEST(MapaGeorreferencia, AngleOfATurnedImage)
{
    // Plane = s R(t) (column, -row): east runs up the image by t.
    Carpeta_Temporal dir;
    const double s = 2, t = 10 * M_PI / 180;
    for (double giro : {t, -t, 0.0}) {
        char l[4][40];
        // Seventeen significant digits bring a double back unchanged from text, which the
        // tolerance of 1e-12 on the angle relies on.
        std::snprintf(l[0], 40, "%.17g", s * std::cos(giro));
        std::snprintf(l[1], 40, "%.17g", s * std::sin(giro));
        std::snprintf(l[2], 40, "%.17g", s * std::sin(giro));
        std::snprintf(l[3], 40, "%.17g", -s * std::cos(giro));
        auto m = Chart_World_File(dir, Lineas({l[0], l[1], l[2], l[3], "1000", "5000"}), 50, 50);
        ASSERT_TRUE(m);
        TMatriz3 a;
        // Starts at a value no case expects, so that a result of 0 for the unturned image must
        // have been written by the call.
        double angulo = 1;
        m->Angulo_Imagen(a, angulo);
        // The angle has the opposite sign to the turn in the world file: a file turned by 10
        // degrees gives -10 degrees, in radians.
        EXPECT_NEAR(angulo, -giro, 1e-12);
        // The matrix takes plane positions straight to pixels.
        const vector2D pixel = a.Transforma(Plano(*m, 7, 9));
        EXPECT_NEAR(pixel.x, 7, 1e-9);
        EXPECT_NEAR(pixel.y, 9, 1e-9);
    }
    TMapa sin_calibrar(nullptr);
    // With both entries at zero the matrix gives no direction to measure, and the angle must come
    // out as exactly 0.
    sin_calibrar.matriz.m[0][0] = sin_calibrar.matriz.m[1][0] = 0;
    TMatriz3 a;
    double angulo = 1;
    sin_calibrar.Angulo_Imagen(a, angulo);
    EXPECT_EQ(angulo, 0);
}

TEST(MapaGeorreferencia, ThreePointCalibration)
{
    TProyeccion utm;
    ASSERT_TRUE(utm.Set_Nombre("NUTM31"));
    const TPuntoCoord c[3] = {TPuntoCoord(2.1f, 41.4f), TPuntoCoord(2.2f, 41.3f), TPuntoCoord(2.2f, 41.4f)};
    const TPointIG p[3] = {TPointIG(0, 0), TPointIG(250, 280), TPointIG(260, 5)};
    TMapa m(nullptr);
    // Old names and two old points are put in first to show that calibrating replaces the chart's
    // contents: the count afterwards is 3 and not 5, and both names are empty.
    m.fichero = "old.imp";
    m.nombre_imagen = "old.tif";
    m.puntos.Inserta(new TPuntoUnion);
    m.puntos.Inserta(new TPuntoUnion);
    ASSERT_TRUE(m.Calibra_Tres_Puntos(c, p, utm));
    EXPECT_EQ(m.puntos.Num(), 3);
    EXPECT_EQ(m.ancho, 299);
    EXPECT_EQ(m.alto, 299);
    EXPECT_TRUE(m.fichero.Es_Vacia());
    EXPECT_TRUE(m.nombre_imagen.Es_Vacia());
    EXPECT_EQ(m.proyeccion.Retorna_Tipo(), 0);
    // Three pairs not on one line fix the six coefficients of the transform exactly, so each
    // coordinate must return to its own pixel up to rounding, with no error left over from a fit.
    for (int i = 0; i < 3; i++) {
        vector2D pixel;
        ASSERT_TRUE(m.Coord_a_Pixel(c[i], pixel));
        EXPECT_NEAR(pixel.x, p[i].x, 1e-6);
        EXPECT_NEAR(pixel.y, p[i].y, 1e-6);
    }
}

TEST(MapaGeorreferencia, PointRecordsRoundTrip)
{
    // Degrees, a northern and a southern UTM point, and degrees stored as UTM.
    TPuntoProy norte, sur, grados = Grados(2.25, 41.5);
    norte.Set_UTM(TPuntoUTM(430000.5, 4580000.25, 31, 'T'));
    sur.Set_UTM(TPuntoUTM(350000.5, 6200000.25, 19, 'H'));
    const struct {
        TPuntoProy coordenada;
        // The form of the record, chosen apart from the system of the point: the last case stores
        // degrees as UTM, so writing has to convert.
        bool en_grados;
    } casos[] = {{grados, true}, {norte, false}, {sur, false}, {grados, false}};
    for (const auto& c : casos) {
        TPuntoUnion p;
        // Both values are exact in binary, so they can be compared with no tolerance. The negative
        // one shows that a point may lie outside the image.
        p.pixel = vector2D(12.5, -0.25);
        p.coordenada = c.coordenada;
        TFicheroULXdatos f(FITX_ULX_ESCRITURA | FITX_ULX_BINARIO);
        p.Escribe_Binario(f, c.en_grados, -1);
        // A UTM record is four bytes longer than one in degrees. The reader is told the form by
        // the caller, so it must be given the same flag as the writer or it will lose its place in
        // the file.
        EXPECT_EQ(f.Longitud64(), c.en_grados ? 32 : 36);
        f.Seek(0);
        TPuntoUnion q;
        q.Lee_Binario(f, c.en_grados);
        EXPECT_FALSE(f.Hay_Fallo());
        EXPECT_EQ(q.pixel.x, 12.5);
        EXPECT_EQ(q.pixel.y, -0.25);
        EXPECT_EQ(q.coordenada.sistema, c.en_grados ? Sistema_Grados : Sistema_UTM);
        // Both points are compared in degrees, since their systems differ when degrees were stored
        // as UTM.
        TPuntoGrados a, b;
        ASSERT_TRUE(c.coordenada.A_Grados(a, -1));
        ASSERT_TRUE(q.coordenada.A_Grados(b, -1));
        EXPECT_NEAR(a.x, b.x, 1e-9);
        EXPECT_NEAR(a.y, b.y, 1e-9);
        if (!c.en_grados) {
            // Only the hemisphere survives in the record, not the zone letter: any northern point
            // is read back as T and any southern one as C, so the H written for zone 19 returns as
            // C.
            EXPECT_EQ(q.coordenada.zona[1], a.y > 0 ? 'T' : 'C');
        }
    }
}

} // namespace
