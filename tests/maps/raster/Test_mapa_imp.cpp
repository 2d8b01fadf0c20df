// The IMP calibration file: its keyed form read and written back, the older line
// form, redirects between files, the context menu and the failures of both.

#include "base/Fichero_ulx.h"
#include "base/Idioma_zarvogps.h"
#include "coords/Datums.h"
#include "coords/Lista_proyecciones.h"
#include "coords/Punto_grados.h"
#include "maps/raster/Mapa.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// The first case of BadFilesFail expects this text. Its file does have an image line, but spelled
// "bitmap", so no image name is taken from it.
constexpr const char* Sin_Imagen = "Map does not specify a image file name.";

// A UTM chart on ED50 with every key of the header and the map section.
const std::string Cabecera_UTM = "ZarvoGPS MAP File\r\n"
                                 "<Header>\r\n"
                                 "Projection=0,UTM,31,N,\r\n"
                                 "Coordinates=0\r\n"
                                 "Datum=European 1950\r\n"
                                 "MaxZoomLevel=3.5\r\n"
                                 "MinZoomLevel=-2\r\n"
                                 "Type=1\r\n"
                                 "Name=Vall ; a comment\r\n"
                                 "</Header>\r\n";
// TransparentColor is 0xFFFFFF00, above the largest signed 32-bit number, so a reader that parsed
// it as a signed int would lose it. The section holds no points: Cabecera_UTM with this alone is
// not yet a calibrated chart.
const std::string Mapa_UTM = "<Map>\r\n"
                             "Bitmap=vall.png\r\n"
                             "BitmapWidth=400\r\n"
                             "BitmapHeight=300\r\n"
                             "BitsPerPixel=24\r\n"
                             "TransparentColor=4294967040\r\n"
                             "TolTransparentColor=12\r\n"
                             "ReloadTime=30\r\n"
                             "</Map>\r\n";
// The points agree on one scale: 400 pixels span 4000 m east and 300 pixels span 3000 m south, so
// 10 m a pixel. The third lies halfway, at pixel 200,150, and adds no distortion. The numbers
// after P are deliberately out of sequence.
const std::string Puntos_UTM = "<Calibration>\r\n"
                               "P7=0,0,31T,430000,4600000\r\n"
                               "P1=400,300,31T,434000,4597000\r\n"
                               "P2=200,150,31T,432000,4598500\r\n"
                               "Offset=1.5,-2.25\r\n"
                               "</Calibration>\r\n";
// An outline 10 pixels inside each edge of the 400 x 300 image, given in pixels; IMP_Grados gives
// its outline in coordinates instead.
const std::string Poligono_Pixels = "<MainPolygonBitmap>\r\n"
                                    "M0=10,10\r\nM1=390,10\r\nM2=390,290\r\nM3=10,290\r\n"
                                    "</MainPolygonBitmap>\r\n";
// Joined when the program starts, so it must stay below the four strings it is built from. They
// are kept apart so that a test can drop, replace or insert a section.
const std::string IMP_UTM = Cabecera_UTM + Mapa_UTM + Puntos_UTM + Poligono_Pixels;

// Two points in degrees on the working datum and an outline in coordinates.
const std::string IMP_Grados =
    "ZarvoGPS MAP File\n"
    "<Header>\nProjection=1,Lat/Long,\nCoordinates=1\n</Header>\n"
    "<Map>\nBitmap=g.png\nBitmapWidth=100\nBitmapHeight=100\n</Map>\n"
    "<Calibration>\nP0=0,0,A,2,42\nP1=100,100,A,3,41\n</Calibration>\n"
    "<MainPolygonCoords>\nM0=2.1,41.9\nM1=2.9,41.9\nM2=2.9,41.1\n</MainPolygonCoords>\n";

// Returns the whole file as it is on disk, or an empty string when it cannot be opened; callers
// notice that through their own checks.
std::string Lee_Bytes(const fs::path& p)
{
    // Binary mode keeps each \r\n as stored on any platform; the tests that count or search line
    // ends depend on it.
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Gives each test an empty folder and helpers to write files there and open them as charts. The
// folder goes away after the test, also when an assertion has ended it early.
class MapaIMP : public testing::Test {
protected:
    void SetUp() override
    {
        // The list of projections is global and outlives each test, so it is filled just when it
        // is still empty.
        if (ListaProyecciones.Num() == 0) ListaProyecciones.Rellena();
        // The process id and the test's name keep tests run in parallel processes out of each
        // other's folders.
        dir_ = fs::temp_directory_path() / ("zarvo_imp_" + std::to_string(::getpid()) + "_" +
                                            testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that was killed may have left a folder of the same name. Tests that check that a
        // file does not exist need to start without it.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Just builds the path, and creates nothing, so it also serves for files that a test expects
    // to be written or to be missing.
    TStringNomFitx Ruta(const std::string& nombre) const { return TStringNomFitx((dir_ / nombre).c_str()); }
    // Writes the bytes unchanged and returns the full path. An existing file of that name is
    // replaced, which the loops that reuse one name count on.
    TStringNomFitx Escribe(const std::string& nombre, const std::string& texto) const
    {
        // Lets a name carry a folder, as "sub/inner.imp" does.
        fs::create_directories((dir_ / nombre).parent_path());
        // The stream is a temporary: it is closed at the end of this statement, so the file is
        // complete before the caller opens it.
        std::ofstream(dir_ / nombre, std::ios::binary) << texto;
        return Ruta(nombre);
    }
    // The chart of the file, or null with the error.
    std::unique_ptr<TMapa> Abre(const TStringNomFitx& nombre, DString& error) const
    {
        auto m = std::make_unique<TMapa>(nullptr);
        // The half-read chart is destroyed on failure and the reason stays in the caller's error.
        if (!m->Abre(nombre, error, nullptr)) return nullptr;
        return m;
    }

    fs::path dir_;
};

// The index is looked up by the same name that Cabecera_UTM writes, so the tests do not depend on
// the order of the datum list.
int ED50()
{
    return Lista_Datums().Busca_Datum("European 1950");
}

// Each value expected here is written in IMP_UTM, save the bits and the second outline that the
// reader works out for itself.
TEST_F(MapaIMP, ReadsEveryKeyOfAUTMChart)
{
    DString error;
    auto m = Abre(Escribe("vall.imp", IMP_UTM), error);
    ASSERT_TRUE(m) << error.c_str();
    EXPECT_STREQ(m->nombre_imagen.c_str(), "vall.png");
    EXPECT_EQ(m->ancho, 400);
    EXPECT_EQ(m->alto, 300);
    EXPECT_EQ(m->bits_pixel, 24);
    EXPECT_EQ(m->datum, ED50());
    EXPECT_EQ(m->proyeccion.Retorna_Tipo(), 0);
    EXPECT_FLOAT_EQ(m->zoom_maximo, 3.5f);
    EXPECT_FLOAT_EQ(m->zoom_minimo, -2.0f);
    EXPECT_STREQ(m->nombre_mostrado.c_str(), "Vall"); // the comment is cut off
    EXPECT_EQ(uint32_t(m->color_transparente), 4294967040u);
    EXPECT_EQ(m->tolerancia_transparente, 12);
    EXPECT_DOUBLE_EQ(m->periodo_recarga, 30);
    // The 1 is the file's Type key; the image bit is added by the reader.
    EXPECT_EQ(m->tipo_mapa, 1 | Tipo_Chart_Imagen);
    EXPECT_DOUBLE_EQ(m->desplazamiento.x, 1.5);
    EXPECT_DOUBLE_EQ(m->desplazamiento.y, -2.25);
    // "P7" is the first point line: it fills point 0.
    ASSERT_EQ(m->puntos.Num(), 3);
    EXPECT_DOUBLE_EQ(m->puntos[0].pixel.x, 0);
    EXPECT_DOUBLE_EQ(m->puntos[0].coordenada.x, 430000);
    EXPECT_DOUBLE_EQ(m->puntos[2].coordenada.y, 4598500);
    EXPECT_EQ(m->puntos[2].coordenada.zona[0], 31);
    EXPECT_EQ(m->poligono_pixels.Num(), 4);
    // The file gives the outline in pixels alone; the four corners in coordinates come from
    // converting it through the calibration.
    EXPECT_EQ(m->poligono.puntos.Num(), 4);
    EXPECT_EQ(m->Retorna_Tipo_Mapa() & Tipo_Chart_Sin_Red, 0);
    EXPECT_STREQ(m->fichero.c_str(), Ruta("vall.imp").c_str());
}

// Reads single point values, with codigo standing for the Coordinates key: 1 for degrees, 0 for
// UTM, -1 for plane coordinates. A negative northing has ten million added, so -4000 becomes
// 9996000. A zone without a letter gets band T here, and a lower case letter becomes a capital.
TEST_F(MapaIMP, PointLines)
{
    struct Caso {
        const char* valor;
        int codigo;
        double px, py, x, y;
        int zona;
        // Compared just in the UTM cases, as is zona; the other cases leave both at 0.
        char banda;
    } casos[] = {
        {"10,20,A,2.5,41.3", 1, 10, 20, 2.5, 41.3, 0, 0},
        {"10,20,31T,430000,-4000", 0, 10, 20, 430000, 9996000, 31, 'T'},
        {"1.5, 2.5,5,500000,100", 0, 1.5, 2.5, 500000, 100, 5, 'T'},
        {"0,0,56h,300000,6000000", 0, 0, 0, 300000, 6000000, 56, 'H'},
        {"3,4,,500100.5,4500200.25", -1, 3, 4, 500100.5, 4500200.25, 0, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.valor);
        TPuntoUnion p;
        ASSERT_TRUE(p.Lee_IMP(c.valor, c.codigo));
        EXPECT_DOUBLE_EQ(p.pixel.x, c.px);
        EXPECT_DOUBLE_EQ(p.pixel.y, c.py);
        // Plane coordinates are stored apart, in proyectado_dado, because they are not yet a
        // position in a coordinate system; the other two kinds go straight to coordenada.
        const vector2D& xy = c.codigo == -1 ? p.proyectado_dado : static_cast<const vector2D&>(p.coordenada);
        EXPECT_DOUBLE_EQ(xy.x, c.x);
        EXPECT_DOUBLE_EQ(xy.y, c.y);
        if (c.codigo == 0) {
            EXPECT_EQ(p.coordenada.sistema, Sistema_UTM);
            EXPECT_EQ(p.coordenada.zona[0], c.zona);
            EXPECT_EQ(p.coordenada.zona[1], c.banda);
        } else if (c.codigo == 1) {
            EXPECT_EQ(p.coordenada.sistema, Sistema_Grados);
        }
    }
    TPuntoUnion p;
    // Four fields where five are needed: a point without its last coordinate must be refused, not
    // read with a zero.
    EXPECT_FALSE(p.Lee_IMP("10,20,A,2.5", 1));
}

// With Coordinates=-1 the zone field of each point is empty and the numbers are already in the
// chart's projection. Opening the chart must then work backwards, from the projected point to its
// coordinate.
TEST_F(MapaIMP, PointsInPlaneCoordinates)
{
    DString error;
    auto m = Abre(Escribe("plane.imp",
                          "ZarvoGPS MAP File\n<Header>\nProjection=0,UTM,31,N,\nCoordinates=-1\n"
                          "</Header>\n<Map>\nBitmap=p.png\nBitmapWidth=400\nBitmapHeight=300\n</Map>\n"
                          "<Calibration>\nP0=0,0,,430000,4600000\nP1=400,300,,434000,4597000\n"
                          "</Calibration>\n"),
                  error);
    ASSERT_TRUE(m) << error.c_str();
    EXPECT_EQ(m->puntos_en_proyeccion, 1);
    EXPECT_NEAR(m->puntos[1].proyectado.x, 434000, 1e-3);
    EXPECT_NEAR(m->puntos[1].proyectado.y, 4597000, 1e-3);
    // Worked by hand: 430000 is 70000 m below the 500000 of the central meridian, and a degree of
    // longitude at this latitude is about 83 km, so the longitude is about 3 - 0.84 = 2.16.
    TPuntoGrados g;
    ASSERT_TRUE(m->puntos[0].coordenada.A_Grados(g, -1));
    EXPECT_NEAR(g.x, 2.16, 0.01); // 70 km west of the central meridian 3° E
    EXPECT_NEAR(g.y, 41.54, 0.01);
}

// Each text breaks one thing and must fail with the error that belongs to it. The point case stops
// after four of the five fields; the last case adds a second header section, whose unknown view
// projection is refused like an unknown chart projection.
TEST_F(MapaIMP, BadFilesFail)
{
    struct Caso {
        std::string texto;
        DString error; // the start of the error text
    } casos[] = {
        // Keys are compared with case.
        {"ZarvoGPS MAP File\n<Map>\nbitmap=a.png\n</Map>\n", Sin_Imagen},
        {Cabecera_UTM + Mapa_UTM + "<Calibration>\nP0=0,0,31T,430000\n",
         "Error reading calibration point IMP2"},
        {"ZarvoGPS MAP File\n<Header>\nDatum=Nowhere 1900\nProjection=0,UTM,31,N,\n</Header>\n" + Mapa_UTM +
             Puntos_UTM,
         DString(IdiomaGPS.Texto(56)) + "Nowhere 1900"},
        {"ZarvoGPS MAP File\n<Header>\nReqVersion=999.5\n</Header>\n" + Mapa_UTM + Puntos_UTM,
         DString("m2 ") + IdiomaGPS.Texto(49)},
        // Layers of a chart that names no vector map.
        {Cabecera_UTM + Mapa_UTM + "<Layers>\nL0=roads\n</Layers>\n",
         "Vector maps of this kind cannot be read"},
        // A layer list that the XML reader cannot read.
        {Cabecera_UTM + Mapa_UTM + "<RizirOraLayers>\n<HLayer><File>a.imp</File>\n", "EOF"},
        {Cabecera_UTM + Mapa_UTM + "<ContextMenu>\n<Menu><Item>\n", "EOF"},
        {"ZarvoGPS MAP File\nFile=missing.imp\n", "Error reading submap: "},
        {"ZarvoGPS MAP File\n<Header>\nProjection=99,Nonsense,\n</Header>\n" + Mapa_UTM + Puntos_UTM,
         "Error reading IMP file, projection not accepted: Nonsense"},
        {Cabecera_UTM + "<Header>\nProjectionToView=Nonsense\n</Header>\n" + Mapa_UTM + Puntos_UTM,
         "Error reading IMP file, projection not accepted: Nonsense"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        DString error;
        EXPECT_FALSE(Abre(Escribe("bad.imp", c.texto), error));
        // Just the start is compared, since the message may go on with a file name or a deeper
        // reason. For the cases ending in "EOF" the XML reader's own message comes first.
        EXPECT_TRUE(error.Vista().starts_with(c.error.Vista())) << error.c_str();
    }
}

// Lee_IMP has two results: its return value says that the text could be read, and usable says
// whether the chart can be placed. Here the first is true and the second false, with the reason in
// error; a caller that looked at the return value alone would miss it.
TEST_F(MapaIMP, UnusableCalibrationReadsButDoesNotOpen)
{
    const std::string texto = "ZarvoGPS MAP File\n<Header>\nDatum=Nowhere 1900\n</Header>\n" + Mapa_UTM;
    // Reads from memory, so the "x.imp" passed below need not exist on disk.
    TFicheroULXdatos f(FITX_ULX_LECTURA | FITX_ULX_TEXTO, texto.data(), int32_t(texto.size()));
    TMapa m(nullptr);
    DString error;
    // Starts as true so that the false expected below can have come from nowhere but Lee_IMP.
    bool usable = true;
    EXPECT_TRUE(m.Lee_IMP("x.imp", f, error, usable));
    EXPECT_FALSE(usable);
    EXPECT_EQ(error, DString(IdiomaGPS.Texto(56)) + "Nowhere 1900");
}

// Both files name an image and a vector map and differ in Type alone. The masks share 12 (8 + 4);
// the low bits are 2 for Type=0, giving 14, and 1 for Type=1, giving 13.
TEST_F(MapaIMP, KindMaskKeepsTheFileBitAndAddsTheRest)
{
    for (const auto& [tipo, mascara] : {std::pair{0, 14}, std::pair{1, 13}}) {
        DString error;
        auto m = Abre(Escribe("k.imp", "ZarvoGPS MAP File\n<Header>\nProjection=0,UTM,31,N,\nType=" +
                                           std::to_string(tipo) +
                                           "\n</Header>\n<Map>\nBitmap=a.png\n"
                                           "VectorMap=a.mpv\nBitmapWidth=400\nBitmapHeight=300\n</Map>\n" +
                                           Puntos_UTM),
                      error);
        ASSERT_TRUE(m) << error.c_str();
        EXPECT_EQ(m->Retorna_Tipo_Mapa(), mascara);
    }
}

// The single byte E1 of the name must come out as the two UTF-8 bytes C3 A1, and the backslash of
// the stored path as a slash. The path stays relative, as it was written.
TEST_F(MapaIMP, TextsInWindows1252AndStoredPaths)
{
    DString error;
    auto m =
        Abre(Escribe("w.imp", "ZarvoGPS MAP File\n<Header>\nProjection=0,UTM,31,N,\nName=Vall d'Ar\xE1n\n"
                              "</Header>\n<Map>\nBitmap=maps\\vall.png\nBitmapWidth=400\nBitmapHeight=300\n"
                              "</Map>\n" +
                                  Puntos_UTM),
             error);
    ASSERT_TRUE(m) << error.c_str();
    EXPECT_STREQ(m->nombre_mostrado.c_str(), "Vall d'Ar\xC3\xA1n");
    EXPECT_STREQ(m->nombre_imagen.c_str(), "maps/vall.png");
}

// The outer file has nothing but the redirect line, so all that the chart holds must come from
// inner.imp. The first line is a path relative to the outer file's folder; for the second,
// outer.imp is written into "sub/" itself, next to inner.imp.
TEST_F(MapaIMP, FileLineOpensThatFileIntoTheChart)
{
    Escribe("sub/inner.imp", IMP_UTM);
    for (const char* linea : {"File=sub\\inner.imp", "File=C:\\Maps\\inner.imp"}) {
        SCOPED_TRACE(linea);
        // The bare name of an absolute path that does not exist is looked for beside the file.
        const std::string dir = std::string(linea).find(':') != std::string::npos ? "sub/" : "";
        DString error;
        auto m =
            Abre(Escribe(dir + "outer.imp", std::string("ZarvoGPS MAP File\r\n") + linea + "\r\n"), error);
        ASSERT_TRUE(m) << error.c_str();
        EXPECT_STREQ(m->nombre_imagen.c_str(), "vall.png");
        EXPECT_EQ(m->puntos.Num(), 3);
        // The redirected chart keeps its own datum.
        EXPECT_EQ(m->datum, ED50());
    }
}

// Redirects are followed file by file, so a loop would not end by itself. Two guards are tested: a
// file met again in the chain, and the length of the chain.
TEST_F(MapaIMP, FilesThatLeadBackOrTooDeepAreRefused)
{
    const std::string cabecera = "ZarvoGPS MAP File\nFile=";
    DString error;
    EXPECT_FALSE(Abre(Escribe("self.imp", cabecera + "self.imp\n"), error));
    // The end is compared because the message of an inner file may stand behind that of the file
    // leading to it.
    EXPECT_TRUE(error.Vista().ends_with("Calibration files refer to each other: " + Ruta("self.imp").Std()))
        << error.c_str();

    // A loop of two files, one of them reached as "./a.imp": it must be recognised as a loop even
    // though the path is spelled differently.
    Escribe("a.imp", cabecera + "b.imp\n");
    EXPECT_FALSE(Abre(Escribe("b.imp", cabecera + "./a.imp\n"), error));
    EXPECT_NE(error.Busca("Calibration files refer to each other: "), -1) << error.c_str();

    // Eight files in a chain open; a ninth is refused.
    Escribe("n8.imp", IMP_UTM);
    // Writes n1 to n7, each leading to the next; with n8, which holds the chart, that makes eight
    // files counting the first.
    for (int i = 1; i < 8; i++)
        Escribe("n" + std::to_string(i) + ".imp", cabecera + "n" + std::to_string(i + 1) + ".imp\n");
    auto m = Abre(Ruta("n1.imp"), error);
    ASSERT_TRUE(m) << error.c_str();
    EXPECT_STREQ(m->nombre_imagen.c_str(), "vall.png");
    // The chain now ends in a good chart at n9, so its depth is the one reason left to refuse it.
    Escribe("n8.imp", cabecera + "n9.imp\n");
    Escribe("n9.imp", IMP_UTM);
    EXPECT_FALSE(Abre(Ruta("n1.imp"), error));
    EXPECT_NE(error.Busca("more than 8 deep: "), -1) << error.c_str();
}

// Compares a chart with its copy read back from a file. An ASSERT here leaves this function but
// not the test that called it; it guards the loops, which index both lists by the count of the
// first.
void Compara_Charts(TMapa& a, TMapa& b)
{
    EXPECT_STREQ(a.nombre_imagen.c_str(), b.nombre_imagen.c_str());
    EXPECT_EQ(a.ancho, b.ancho);
    EXPECT_EQ(a.alto, b.alto);
    EXPECT_EQ(a.bits_pixel, b.bits_pixel);
    // No datum is the working datum, which the file names.
    const auto resuelto = [](int d) { return d >= 0 ? d : Lista_Datums().Indice_Actual(); };
    // IMP_Grados names no datum, so its chart may hold a negative index while the copy holds the
    // working datum's; both stand for the same one.
    EXPECT_EQ(resuelto(a.datum), resuelto(b.datum));
    EXPECT_TRUE(a.proyeccion.Igual(b.proyeccion));
    EXPECT_EQ(a.tipo_mapa, b.tipo_mapa);
    EXPECT_EQ(a.color_transparente, b.color_transparente);
    EXPECT_EQ(a.tolerancia_transparente, b.tolerancia_transparente);
    EXPECT_FLOAT_EQ(a.zoom_maximo, b.zoom_maximo);
    EXPECT_FLOAT_EQ(a.zoom_minimo, b.zoom_minimo);
    EXPECT_DOUBLE_EQ(a.periodo_recarga, b.periodo_recarga);
    EXPECT_STREQ(a.nombre_mostrado.c_str(), b.nombre_mostrado.c_str());
    EXPECT_NEAR(a.desplazamiento.x, b.desplazamiento.x, 1e-8);
    EXPECT_NEAR(a.desplazamiento.y, b.desplazamiento.y, 1e-8);
    ASSERT_EQ(a.puntos.Num(), b.puntos.Num());
    for (int i = 0; i < a.puntos.Num(); i++) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(a.puntos[i].pixel.x, b.puntos[i].pixel.x, 1e-8);
        EXPECT_NEAR(a.puntos[i].pixel.y, b.puntos[i].pixel.y, 1e-8);
        // The system is compared too, because x and y are metres or degrees depending on it and
        // the numbers alone would not tell.
        EXPECT_EQ(a.puntos[i].coordenada.sistema, b.puntos[i].coordenada.sistema);
        EXPECT_NEAR(a.puntos[i].coordenada.x, b.puntos[i].coordenada.x, 1e-7);
        EXPECT_NEAR(a.puntos[i].coordenada.y, b.puntos[i].coordenada.y, 1e-7);
    }
    ASSERT_EQ(a.poligono_pixels.Num(), b.poligono_pixels.Num());
    for (int i = 0; i < a.poligono_pixels.Num(); i++) {
        // The looser tolerance leaves room for an outline that went through the calibration: 0.05
        // pixels is half a metre at the 10 m pixels of IMP_UTM.
        EXPECT_NEAR(a.poligono_pixels[i].x, b.poligono_pixels[i].x, 0.05);
        EXPECT_NEAR(a.poligono_pixels[i].y, b.poligono_pixels[i].y, 0.05);
    }
    ASSERT_EQ(a.poligono.puntos.Num(), b.poligono.puntos.Num());
    for (int i = 0; i < a.poligono.puntos.Num(); i++) {
        // In degrees; 1e-5 is about one metre of latitude.
        EXPECT_NEAR(a.poligono.puntos[i].longitud, b.poligono.puntos[i].longitud, 1e-5);
        EXPECT_NEAR(a.poligono.puntos[i].latitud, b.poligono.puntos[i].latitud, 1e-5);
    }
}

// Saves each chart under a new name and opens the result. Both ways of giving points and outlines
// are covered, and IMP_Grados, which is written with bare \n, must also come out with \r\n.
TEST_F(MapaIMP, WrittenChartReadsBackTheSame)
{
    for (const std::string& texto : {IMP_UTM, IMP_Grados}) {
        DString error;
        auto a = Abre(Escribe("a.imp", texto), error);
        ASSERT_TRUE(a) << error.c_str();
        // Set by hand so that the check after saving shows that Guarda_IMP clears it.
        a->Pon_Flag(Flag_Modificado, true);
        ASSERT_TRUE(a->Guarda_IMP(Ruta("b.imp"), error)) << error.c_str();
        EXPECT_FALSE(a->Tiene_Flag(Flag_Modificado));
        // After saving, the chart belongs to the new file, no longer to a.imp.
        EXPECT_STREQ(a->fichero.c_str(), Ruta("b.imp").c_str());
        auto b = Abre(Ruta("b.imp"), error);
        ASSERT_TRUE(b) << error.c_str();
        Compara_Charts(*a, *b);

        const std::string bytes = Lee_Bytes(dir_ / "b.imp");
        EXPECT_TRUE(bytes.starts_with("ZarvoGPS MAP File\r\n<Header>\r\n"));
        size_t lf = 0, crlf = 0;
        for (size_t i = 0; i < bytes.size(); i++)
            if (bytes[i] == '\n') {
                lf++;
                // Adds 1 when the \n follows a \r; the test on i keeps a leading \n from reading
                // before the string. Equal counts mean that no line ends in a bare \n.
                crlf += i > 0 && bytes[i - 1] == '\r';
            }
        EXPECT_EQ(lf, crlf);
    }
}

// The chart is given the image's full path, and saving must shorten it both in the file and in the
// chart in memory.
TEST_F(MapaIMP, ImageBesideTheFileIsWrittenByItsBareName)
{
    DString error;
    auto a = Abre(Escribe("a.imp", IMP_UTM), error);
    ASSERT_TRUE(a) << error.c_str();
    a->nombre_imagen = Ruta("vall.png");
    ASSERT_TRUE(a->Guarda_IMP(Ruta("b.imp"), error)) << error.c_str();
    EXPECT_STREQ(a->nombre_imagen.c_str(), "vall.png");
    // The line ends on both sides make this match the whole line; a full path ending in vall.png
    // would not be found.
    EXPECT_NE(Lee_Bytes(dir_ / "b.imp").find("\r\nBitmap=vall.png\r\n"), std::string::npos);
}

// Commands are taken from a chart file on disk but not from a text held in memory, whatever name
// that text is read under.
TEST_F(MapaIMP, ContextMenuOnlyFromFilesOnDisk)
{
    // The menu stands before the points: the lines after it are still read.
    const std::string texto = Cabecera_UTM + Mapa_UTM +
                              "<ContextMenu>\r\n<Menu>\r\n  <Item><name>Front</name><command>355</command>"
                              "<param>p &amp; q</param></Item>\r\n  <Item><command>357</command></Item>\r\n"
                              "</Menu>\r\n</ContextMenu>\r\n" +
                              Puntos_UTM + Poligono_Pixels;
    DString error;
    auto m = Abre(Escribe("menu.imp", texto), error);
    ASSERT_TRUE(m) << error.c_str();
    ASSERT_TRUE(m->comandas_contexto);
    ASSERT_EQ(m->comandas_contexto->Num(), 2);
    EXPECT_EQ((*m->comandas_contexto)[0].Comanda, 355);
    // The XML entity is decoded on reading, so saving has to encode it again for the copy below to
    // match.
    EXPECT_STREQ((*m->comandas_contexto)[0].Parametro.c_str(), "p & q");
    // An item with a command but no name or parameter is kept.
    EXPECT_EQ((*m->comandas_contexto)[1].Comanda, 357);
    EXPECT_EQ(m->puntos.Num(), 3);
    EXPECT_EQ(m->poligono_pixels.Num(), 4);

    // Written back, it reads back.
    ASSERT_TRUE(m->Guarda_IMP(Ruta("copy.imp"), error)) << error.c_str();
    auto copia = Abre(Ruta("copy.imp"), error);
    ASSERT_TRUE(copia) << error.c_str();
    ASSERT_TRUE(copia->comandas_contexto);
    ASSERT_EQ(copia->comandas_contexto->Num(), 2);
    EXPECT_STREQ((*copia->comandas_contexto)[0].Nombre.c_str(), "Front");
    EXPECT_STREQ((*copia->comandas_contexto)[0].Parametro.c_str(), "p & q");

    // A text held in memory brings no commands.
    TFicheroULXdatos f(FITX_ULX_LECTURA | FITX_ULX_TEXTO, texto.data(), int32_t(texto.size()));
    TMapa memoria(nullptr);
    bool usable = false;
    // The name is that of a file on disk holding this same text, so what decides is where the
    // bytes come from and not the path.
    ASSERT_TRUE(memoria.Lee_IMP(Ruta("menu.imp"), f, error, usable)) << error.c_str();
    EXPECT_TRUE(usable);
    EXPECT_FALSE(memoria.comandas_contexto);
    // The menu is left out without losing the sections behind it.
    EXPECT_EQ(memoria.puntos.Num(), 3);
}

// Texto_IMP differs from Guarda_IMP: the text has the chart file's own name in the Bitmap line,
// and the chart itself is left as it was, with its image name and its modified flag.
TEST_F(MapaIMP, TextOfTheChartNamesItsFile)
{
    DString error;
    auto m = Abre(Escribe("t.imp", IMP_UTM), error);
    ASSERT_TRUE(m) << error.c_str();
    m->Pon_Flag(Flag_Modificado, true);
    DString texto;
    ASSERT_TRUE(m->Texto_IMP(texto));
    EXPECT_NE(texto.Busca("\r\nBitmap=t.imp\r\n"), -1) << texto.c_str();
    EXPECT_STREQ(m->nombre_imagen.c_str(), "vall.png");
    EXPECT_TRUE(m->Tiene_Flag(Flag_Modificado));

    // Reading the text back from memory shows that it is a complete calibration and not just a
    // fragment.
    TFicheroULXdatos f(FITX_ULX_LECTURA | FITX_ULX_TEXTO, texto.c_str(), texto.Longitud());
    TMapa copia(nullptr);
    bool usable = false;
    ASSERT_TRUE(copia.Lee_IMP(Ruta("t.imp"), f, error, usable)) << error.c_str();
    EXPECT_TRUE(usable);
    EXPECT_EQ(copia.puntos.Num(), 3);
}

// Two refusals: a folder that does not exist, which must not be created, and a name that does not
// end in .imp. In the first the chart must also keep its old file name, or a later save would go
// to a path that was never written.
TEST_F(MapaIMP, FailedSaveWritesNothing)
{
    DString error;
    auto m = Abre(Escribe("a.imp", IMP_UTM), error);
    ASSERT_TRUE(m) << error.c_str();
    const TStringNomFitx destino = Ruta("missing/b.imp");
    EXPECT_FALSE(m->Guarda_IMP(destino, error));
    EXPECT_TRUE(error.Vista().starts_with(IdiomaGPS.Error_Crear(destino).Vista())) << error.c_str();
    EXPECT_STREQ(m->fichero.c_str(), Ruta("a.imp").c_str());
    EXPECT_FALSE(fs::exists(dir_ / "missing"));

    // The folder exists here, so the extension is what is refused.
    EXPECT_FALSE(m->Guarda_IMP(Ruta("b.txt"), error));
    EXPECT_EQ(error, IdiomaMapas.Texto(50));
    EXPECT_FALSE(fs::exists(dir_ / "b.txt"));
}

// The older form: image, two points, a skipped line, size, zone, datum index,
// projection, zone of point 1, version 2, three points and the bits per pixel.
std::string Antiguo()
{
    // ZARVO_SOURCE_DIR comes from the build, so the tests find the file from any working
    // directory.
    return Lee_Bytes(fs::path(ZARVO_SOURCE_DIR) / "tests/maps/raster/data/imp/antiguo.imp");
}

TEST_F(MapaIMP, OlderForm)
{
    DString error;
    auto m = Abre(Escribe("old.imp", Antiguo()), error);
    ASSERT_TRUE(m) << error.c_str();
    // The image name becomes a full path beside the chart here, while the keyed form keeps it as
    // stored.
    EXPECT_STREQ(m->nombre_imagen.c_str(), Ruta("vall.png").c_str());
    EXPECT_EQ(m->ancho, 400);
    EXPECT_EQ(m->alto, 300);
    EXPECT_EQ(m->datum, 0);
    EXPECT_EQ(m->bits_pixel, 8);
    EXPECT_EQ(m->proyeccion.Retorna_Tipo(), 0);
    ASSERT_EQ(m->puntos.Num(), 3);
    EXPECT_DOUBLE_EQ(m->puntos[1].pixel.x, 400);
    EXPECT_DOUBLE_EQ(m->puntos[1].coordenada.y, 4597000);
    EXPECT_EQ(m->puntos[1].coordenada.zona[0], 31);
    EXPECT_DOUBLE_EQ(m->puntos[2].coordenada.x, 432000);
    vector2D pixel;
    // Checks the fitted calibration and not just the fields read: the third point's projected
    // position must fall back on its own pixel, the middle of the 400 x 300 image.
    ASSERT_TRUE(m->Proy_a_Pixel(m->puntos[2].proyectado, pixel));
    EXPECT_NEAR(pixel.x, 200, 1e-6);
    EXPECT_NEAR(pixel.y, 150, 1e-6);
}

// Takes the good file and cuts or changes its tail. The unknown version 3 is refused with the text
// the keyed form uses for ReqVersion, after "m1" instead of "m2". The last case announces three
// points but ends after the third one's pixel.
TEST_F(MapaIMP, OlderFormFailures)
{
    const std::string bien = Antiguo();
    const size_t version = bien.find("\n2\r\n3\r\n");
    // Without this check a failed search would give npos, and npos + 1 is 0: the cases would lose
    // the whole front of the file and fail for another reason.
    ASSERT_NE(version, std::string::npos);
    struct Caso {
        std::string texto;
        DString error;
    } casos[] = {
        {bien.substr(0, version + 1) + "3\n", DString("m1 ") + IdiomaGPS.Texto(49)},
        // Ends before the datum index.
        {bien.substr(0, bien.find("31T\r\n") + 5), IdiomaGPS.Texto(56)},
        {bien.substr(0, version + 1) + "1\n3\n200\n150\n", "Error reading calibration point IMP1"},
    };
    for (const Caso& c : casos) {
        DString error;
        EXPECT_FALSE(Abre(Escribe("old.imp", c.texto), error));
        // The whole message is compared here, so the missing datum index must give the datum error
        // with no name after it.
        EXPECT_EQ(error, c.error);
    }
}

} // namespace
