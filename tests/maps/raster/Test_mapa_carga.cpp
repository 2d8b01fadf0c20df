// Loading a chart's data: the image named by the calibration, found beside the chart
// file, the missing and unreadable image, the loaded mark, the memory counted and
// estimated, the waypoints and track kept beside the chart file, and releasing.

#include "base/Config_base.h"
#include "base/Idioma_zarvogps.h"
#include "base/Proceso_prueba.h"
#include "data/Baliza.h"
#include "data/Cjto_balizas.h"
#include "drawing/Dibig_format.h"
#include "maps/raster/Mapa.h"
#include "tracks/Punt_vol.h"
#include "tracks/Vol_gps.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// Reads the file in binary, so its line ends come back unchanged. A file that does not open gives
// an empty string rather than an error.
std::string Lee(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A folder of its own with "img/mapa.bmp" (40 by 30, 24 bits) and "carta.map", the
// four-point UTM calibration naming the image by the given name.
class MapaCarga : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id and the test's name keep the folders of parallel runs and of the tests of
        // one run apart.
        dir = fs::temp_directory_path() / ("zarvo_mapa_carga_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that was killed may have left a folder of the same name; its files would change
        // what the tests find beside the chart.
        fs::remove_all(dir);
        fs::create_directories(dir / "img");
        TDibIGformat dib;
        // A failed assertion here skips the test body, so no test runs without its image.
        ASSERT_TRUE(dib.Crea(40, 30, 24, 0, nullptr));
        DString error;
        ASSERT_TRUE(dib.Guarda((dir / "img" / "mapa.bmp").c_str(), error)) << error.c_str();
        Escribe_Map("img/mapa.bmp");
    }
    void TearDown() override { fs::remove_all(dir); }

    // Copies the sample calibration with only the image name changed. Calling it again overwrites
    // carta.map, so a test that wants another name calls it before Abre.
    void Escribe_Map(const std::string& imagen)
    {
        std::string texto = Lee(fs::path(ZARVO_SOURCE_DIR) / "tests/maps/raster/data/ozi/cuatro_utm31.map");
        // The leading newline ties the match to the start of a line, and the replacement puts it
        // back. If the sample lacked that line, find would give npos and replace would throw.
        const std::string viejo = "\ncuatro_utm31.png";
        texto.replace(texto.find(viejo), viejo.size(), "\n" + imagen);
        // The stream is a temporary, destroyed at the end of the statement, so the text is written
        // and the file closed before a chart opens it.
        std::ofstream(dir / "carta.map", std::ios::binary) << texto;
    }

    TStringNomFitx Map() const { return TStringNomFitx((dir / "carta.map").c_str()); }

    // Opens carta.map into the chart.
    void Abre(TMapa& m)
    {
        DString error;
        ASSERT_TRUE(m.Abre(Map(), error, nullptr)) << error.c_str();
    }

    fs::path dir;
};

TEST_F(MapaCarga, LoadsTheImageNamedRelativeToTheChartFile)
{
    TMapa m(nullptr);
    Abre(m);
    // Set after opening, so that Carga starts from the relative name whatever form Abre left in
    // the field.
    m.nombre_imagen = "img/mapa.bmp";
    EXPECT_FALSE(m.Tiene_Bitmap());
    // Taken before the load, so that the difference below covers only what the image adds: 40 * 30
    // pixels of 3 bytes are at least 3600.
    const int64_t antes = m.Memoria_Usada();
    DString error;
    // Starts as the opposite of the expected value, so the check below proves that Carga writes
    // it.
    bool falta = true;
    ASSERT_TRUE(m.Carga(1, error, falta, 0, nullptr)) << error.c_str();
    EXPECT_FALSE(falta);
    ASSERT_TRUE(m.Tiene_Bitmap());
    // Without a turned copy the drawn image is the held image itself, not a second one.
    EXPECT_EQ(m.imagen_dibujada, m.imagen.get());
    EXPECT_EQ(m.ancho, 40);
    EXPECT_EQ(m.alto, 30);
    EXPECT_EQ(m.bits_pixel, 24);
    EXPECT_TRUE(m.ultimo_uso.Es_Valido());
    EXPECT_EQ(m.Tipo_Origen(), 0);
    // The pixels are counted once the image is held.
    EXPECT_GE(m.Memoria_Usada() - antes, 40 * 30 * 3);
    EXPECT_EQ(m.Retorna_Memoria(true), m.Memoria_Usada());
    EXPECT_FALSE(m.Es_Bitmap_Grande());
}

// A chart file named relative to the working folder is held whole, so that its
// image name resolves once against its folder.
TEST_F(MapaCarga, AChartFileNamedRelativeToTheWorkingFolderLoadsItsImage)
{
    const fs::path antes = fs::current_path();
    // The working folder becomes the parent of the test's folder, so the folder's name plus
    // "carta.map" is a valid relative path.
    fs::current_path(dir.parent_path());
    TMapa m(nullptr);
    DString error;
    // The results are kept in variables and asserted later. An assertion here could leave the test
    // with the working folder changed, and that folder is shared by the whole process.
    const bool abierto = m.Abre(TStringNomFitx((dir.filename() / "carta.map").c_str()), error, nullptr);
    bool falta = true;
    const bool cargado = abierto && m.Carga(1, error, falta, 0, nullptr);
    fs::current_path(antes);
    ASSERT_TRUE(cargado) << error.c_str();
    // Checked after the working folder is back: the held path is absolute and no longer depends on
    // it.
    EXPECT_EQ(std::string(m.fichero.c_str()), (dir / "carta.map").string());
    EXPECT_EQ(m.ancho, 40);
}

TEST_F(MapaCarga, OnlyTheBitOfFourMarksTheChartLoaded)
{
    // Mode 1 lacks the bit of four, so cargado stays 0; 5 is 4 + 1 and 6 is 4 + 2, so both set it
    // to 1.
    struct Caso {
        int modo;
        char cargado;
    };
    // Mode 2 hands the load to the chart's thread, which never marks it (Test_hilo_chart).
    for (const Caso c : {Caso{1, 0}, Caso{5, 1}, Caso{6, 1}}) {
        // A new chart for each mode, so that no mark or image carries over from the case before.
        TMapa m(nullptr);
        Abre(m);
        DString error;
        bool falta = false;
        ASSERT_TRUE(m.Carga(c.modo, error, falta, 0, nullptr)) << c.modo << " " << error.c_str();
        // The image is held in all three modes, so cargado says something other than that there is
        // an image.
        EXPECT_TRUE(m.Tiene_Bitmap()) << c.modo;
        EXPECT_EQ(m.cargado, c.cargado) << c.modo;
    }
}

TEST_F(MapaCarga, AMissingAbsoluteImageIsLookedUpBesideTheChartFile)
{
    // The image now lies directly beside carta.map, while the calibration names it in a folder
    // that is not there. Only the file name is left to find it by.
    fs::rename(dir / "img" / "mapa.bmp", dir / "mapa.bmp");
    Escribe_Map("/old/maps/mapa.bmp");
    TMapa m(nullptr);
    Abre(m);
    DString error;
    bool falta = true;
    ASSERT_TRUE(m.Carga(1, error, falta, 0, nullptr)) << error.c_str();
    EXPECT_EQ(m.ancho, 40);
}

TEST_F(MapaCarga, AMissingImageIsReportedAndLeavesNoImage)
{
    fs::remove(dir / "img" / "mapa.bmp");
    TMapa m(nullptr);
    Abre(m);
    DString error;
    bool falta = false;
    // Mode 5 would mark the chart on success, so cargado staying 0 below shows that a failed load
    // does not set it.
    EXPECT_FALSE(m.Carga(5, error, falta, 0, nullptr));
    EXPECT_TRUE(falta);
    DString esperado;
    // The expected text is built from the language table and the chart's own image name, so the
    // check does not depend on the language or on the form of the path.
    esperado.Formatea(IdiomaGPS.Texto(50), m.nombre_imagen.c_str());
    EXPECT_EQ(error.Std(), esperado.Std());
    EXPECT_FALSE(m.Tiene_Bitmap());
    EXPECT_EQ(m.imagen_dibujada, nullptr);
    EXPECT_EQ(m.cargado, 0);
    // The calibration stays.
    EXPECT_EQ(m.puntos.Num() - m.puntos.Primero(), 4);
}

TEST_F(MapaCarga, SourcesThatAreNoPlainFileAreTakenAsPresent)
{
    // The file only has to exist under this name. Its content is no real archive, so the load
    // still fails, but not for a missing image.
    std::ofstream(dir / "hojas.zip") << "archive";
    struct Caso {
        std::string imagen;
        bool falta;
    };
    // All four loads fail; falta tells the failures apart. The same server address counts as
    // present with .ecw and as missing with .jpg. The last path names a folder that does not
    // exist, and no sheet.bmp lies beside the chart to stand in for it.
    const Caso casos[] = {
        {"ecwp://server/sheet.ecw", false},
        {"ecwp://server/sheet.jpg", true},
        // An image inside an archive beside the chart file.
        {"hojas.zip/sheet.bmp", false},
        {(dir / "nowhere" / "sheet.bmp").string(), true},
    };
    for (const Caso& c : casos) {
        TMapa m(nullptr);
        Abre(m);
        m.nombre_imagen = c.imagen.c_str();
        DString error;
        // Starts as the opposite of what the case expects, so a value left unwritten fails the
        // check.
        bool falta = !c.falta;
        EXPECT_FALSE(m.Carga(1, error, falta, 0, nullptr)) << c.imagen;
        EXPECT_EQ(falta, c.falta) << c.imagen << ": " << error.c_str();
        EXPECT_FALSE(m.Tiene_Bitmap()) << c.imagen;
    }
}

TEST_F(MapaCarga, AnUnreadableImageGivesTheReadersErrorAndNoImage)
{
    // Cut to 20 bytes, the file is still found but ends inside the BMP headers: 14 bytes of file
    // header and 6 of the next one.
    fs::resize_file(dir / "img" / "mapa.bmp", 20);
    TMapa m(nullptr);
    Abre(m);
    DString error;
    bool falta = true;
    EXPECT_FALSE(m.Carga(1, error, falta, 0, nullptr));
    EXPECT_FALSE(falta);
    DString inicio;
    inicio.Formatea(IdiomaMapas.Texto(26), m.nombre_imagen.c_str());
    // Searching backwards from position 0 can match only there, so this tests that the error
    // starts with the chart's message and a space.
    EXPECT_EQ(error.Std().rfind(inicio.Std() + " ", 0), 0u) << error.c_str();
    // The 1 is the space: something of the reader's own must follow it.
    EXPECT_GT(error.Longitud(), inicio.Longitud() + 1);
    EXPECT_FALSE(m.Tiene_Bitmap());
}

TEST_F(MapaCarga, ReloadingAndReleasingFreeTheImageAndItsDrawnCopy)
{
    TMapa m(nullptr);
    Abre(m);
    DString error;
    bool falta = false;
    ASSERT_TRUE(m.Carga(1, error, falta, 0, nullptr));
    // The second load finds an image already held and has to replace it.
    ASSERT_TRUE(m.Carga(1, error, falta, 0, nullptr));
    ASSERT_TRUE(m.Tiene_Bitmap());
    // A turned copy the chart owns is counted and released with the image.
    auto* copia = new TDibIG;
    // The sides are swapped, as after a quarter turn, so the copy takes as many bytes as the
    // image. Once assigned below it belongs to the chart, and the test must not delete it.
    ASSERT_TRUE(copia->Crea(30, 40, 24, 0, nullptr));
    m.imagen_dibujada = copia;
    // Image and copy count 3600 bytes each, 7200 together.
    EXPECT_GE(m.Memoria_Usada(), 2 * 40 * 30 * 3);
    m.Cierra_Bitmap();
    EXPECT_FALSE(m.Tiene_Bitmap());
    EXPECT_EQ(m.imagen_dibujada, nullptr);

    ASSERT_TRUE(m.Carga(1, error, falta, 0, nullptr));
    // Vacia has to free a copy too, here one that was never given any pixels.
    m.imagen_dibujada = new TDibIG;
    m.Vacia();
    EXPECT_FALSE(m.Tiene_Bitmap());
    EXPECT_EQ(m.imagen_dibujada, nullptr);
    // The destructor releases a loaded image and its copy as well.
    TMapa otro(nullptr);
    Abre(otro);
    ASSERT_TRUE(otro.Carga(1, error, falta, 0, nullptr));
    // No check can follow the destructor; a leak or a double release would show only as a crash or
    // under a memory checker.
    otro.imagen_dibujada = new TDibIG;
}

TEST_F(MapaCarga, MemoryOfLargeImagesIsCountedInSixtyFourBits)
{
    struct Caso {
        int32_t ancho, alto, bits;
        const char* imagen;
        int64_t bitmap, necesaria;
    };
    // Bytes are width * height * bits / 8: 10000 * 8000 * 24 / 8 = 240000000. With a depth of 0
    // the bitmap comes to 3 bits a pixel, 30000000, while the memory needed is still that of 24
    // bits. The .rmap and .ECW names count nothing, in either letter case. For the damaged sizes
    // even width * height * 3 is over 2^63, so the product itself would not fit.
    const Caso casos[] = {
        {10000, 8000, 0, "a.bmp", 30000000, 240000000},
        {10000, 8000, 24, "a.bmp", 240000000, 240000000},
        // 89.5 Mpx at 24 bits: over 2^31 bits.
        {10000, 8950, 24, "a.bmp", 268500000, 268500000},
        {60000, 50000, 32, "a.bmp", 12000000000, 12000000000},
        {60000, 50000, 24, "a.rmap", 0, 0},
        {60000, 50000, 24, "a.ECW", 0, 0},
        // Sizes of a damaged calibration stay at an exbibyte, with room to add to it.
        {INT32_MAX, INT32_MAX, 24, "a.bmp", int64_t(1) << 60, int64_t(1) << 60},
        {INT32_MAX, INT32_MAX, INT32_MAX, "a.bmp", int64_t(1) << 60, int64_t(1) << 60},
    };
    for (const Caso& c : casos) {
        TMapa m(nullptr);
        Abre(m);
        m.nombre_imagen = c.imagen;
        // The sizes are written over those of the calibration and no image is loaded, so the
        // results are estimates from these fields and the name's extension.
        m.ancho = c.ancho;
        m.alto = c.alto;
        m.bits_pixel = c.bits;
        EXPECT_EQ(m.Memoria_Bitmap(), c.bitmap) << c.ancho << "x" << c.alto << " " << c.imagen;
        EXPECT_EQ(m.Memoria_Necesaria(), c.necesaria) << c.ancho << "x" << c.alto << " " << c.imagen;
        // The argument adds exactly the bitmap's estimate. At the limit of 2^60 the sum still
        // fits, as a signed 64-bit number reaches almost 2^63.
        EXPECT_EQ(m.Retorna_Memoria(true) - m.Retorna_Memoria(false), c.bitmap) << c.imagen;
    }
    TMapa m(nullptr);
    Abre(m);
    // A forced figure replaces both estimates, whatever the chart's size.
    m.memoria_forzada = 1234;
    EXPECT_EQ(m.Memoria_Bitmap(), 1234);
    EXPECT_EQ(m.Memoria_Necesaria(), 1234);
    // A blank chart stands for no image.
    TMapa blanco(nullptr);
    // Only the sizes are set; with no image named, they count for nothing.
    blanco.ancho = blanco.alto = 1000;
    EXPECT_EQ(blanco.Memoria_Bitmap(), 0);
    EXPECT_EQ(blanco.Memoria_Necesaria(), 0);
}

TEST_F(MapaCarga, WaypointsAndTrackBesideTheChartFileAreReadWhenItOpens)
{
    {
        // This chart lives only in the inner block, so it is closed before another one reads the
        // files.
        TMapa m(nullptr);
        Abre(m);
        EXPECT_EQ(m.Retorna_Balizas(), nullptr);
        EXPECT_EQ(m.track, nullptr);
        auto* b = new TBaliza(nullptr);
        b->nombre = "CIMA";
        b->coord = TPuntoCoord(2.19f, 41.38f);
        DString error;
        ASSERT_TRUE(m.Anyade_Elemento(b, 0, error)) << error.c_str();
        auto* t = new TVolGPS(nullptr);
        // Three points one minute and 0.001 degrees of latitude apart.
        for (int i = 0; i < 3; i++) {
            auto* p = new TPuntVol;
            p->Posicion = TPuntoCoord(2.19f, 41.38f + 0.001f * float(i));
            p->Hora = TTempsUTC(2024, 7, 3, 10, i, 0);
            t->Anyadir_Punto(p, -1, false);
        }
        ASSERT_TRUE(m.Anyade_Elemento(t, 0, error)) << error.c_str();
    }
    // Both files take the chart's name with an extension of their own: MMK for the waypoints, PLE
    // for the track.
    ASSERT_TRUE(fs::exists(dir / "carta.MMK"));
    ASSERT_TRUE(fs::exists(dir / "carta.PLE"));
    TMapa m(nullptr);
    Abre(m);
    ASSERT_NE(m.Retorna_Balizas(), nullptr);
    EXPECT_EQ(m.Retorna_Balizas()->Num_Balizas(), 1);
    ASSERT_NE(m.track, nullptr);
    EXPECT_EQ(m.track->Puntos.Num(), 3);
    // The children are the waypoint set and the track, not the single waypoints or points.
    EXPECT_EQ(m.Num_Hijos(), 2);

    // Companions that do not read are dropped.
    std::ofstream(dir / "carta.PLE", std::ios::trunc) << "not a track\n";
    // The chart still opens with a damaged track file, and the waypoints, whose file is intact,
    // are kept.
    TMapa otro(nullptr);
    Abre(otro);
    EXPECT_NE(otro.Retorna_Balizas(), nullptr);
    EXPECT_EQ(otro.track, nullptr);
}

TEST_F(MapaCarga, ColourOfAPositionWithoutImageOrOffItIsWhite)
{
    TMapa m(nullptr);
    Abre(m);
    TPuntoProy centro;
    // The calibration alone turns the pixel into a position, so the centre is known before any
    // image is loaded.
    ASSERT_TRUE(m.Pixel_a_Coord(vector2D(20, 15), centro));
    TPuntoCoord c;
    centro.A_Coord(c, -1);
    EXPECT_EQ(uint32_t(m.Color_en_Coord(c)), 0xFFFFFFu);
    DString error;
    bool falta = false;
    ASSERT_TRUE(m.Carga(1, error, falta, 0, nullptr));
    // The loaded image is black and 40 by 30 pixels: (200, 150) lies off it.
    EXPECT_EQ(uint32_t(m.Color_en_Coord(c)), 0u);
    TPuntoProy fuera;
    // The calibration reaches beyond the image's edge, so a pixel off it still has a position to
    // ask the colour of.
    ASSERT_TRUE(m.Pixel_a_Coord(vector2D(200, 150), fuera));
    fuera.A_Coord(c, -1);
    EXPECT_EQ(uint32_t(m.Color_en_Coord(c)), 0xFFFFFFu);
}

// Two servers on loopback hold different images under one name.
TEST_F(MapaCarga, ImagesOfAddressesEndingAlikeAreDownloadedApart)
{
    // Keeps a proxy set in the environment from taking the loopback requests. It is set before the
    // servers start and before the first download.
    setenv("no_proxy", "*", 1);
    const std::string servidor =
        std::string(ZARVO_SOURCE_DIR) + "/tests/app/mainwindow/Servidor_archivos_prueba.py";
    fs::create_directories(dir / "uno");
    fs::create_directories(dir / "dos");
    fs::copy_file(dir / "img" / "mapa.bmp", dir / "uno" / "mapa.bmp");
    // Half as wide as the other image, so the width after loading tells which server it came from.
    TDibIGformat pequeno;
    ASSERT_TRUE(pequeno.Crea(20, 10, 24, 0, nullptr));
    DString error;
    ASSERT_TRUE(pequeno.Guarda((dir / "dos" / "mapa.bmp").c_str(), error));
    Proceso_Prueba uno({"/usr/bin/python3", servidor, (dir / "uno").string()});
    Proceso_Prueba dos({"/usr/bin/python3", servidor, (dir / "dos").string()});
    // The first line a server prints is its port, used in the address below; an empty one means it
    // did not start.
    ASSERT_FALSE(uno.primera_linea.empty() || dos.primera_linea.empty()) << "test HTTP servers did not start";
    fs::create_directories(dir / "descargas");
    TConfigBase& config = Config_Base();
    // The configuration is shared by the whole process. Keeping downloads sends them to the test's
    // folder, where they are counted at the end.
    config.Save_Downloads_Permanent = true;
    config.dir_downloads = (dir / "descargas").c_str();
    struct Caso {
        // A reference, so that copying a case in the loop does not copy the running process.
        const Proceso_Prueba& servidor;
        int32_t ancho;
    };
    for (const Caso c : {Caso{uno, 40}, Caso{dos, 20}}) {
        TMapa m(nullptr);
        Abre(m);
        // The two addresses differ only in the port. A download stored under the file name alone
        // would give the second chart the first one's 40 pixel image.
        m.nombre_imagen = ("http://127.0.0.1:" + c.servidor.primera_linea + "/maps/mapa.bmp").c_str();
        bool falta = true;
        EXPECT_TRUE(m.Carga(1, error, falta, 0, nullptr)) << error.c_str();
        EXPECT_FALSE(falta);
        EXPECT_EQ(m.ancho, c.ancho);
        EXPECT_EQ(m.Tipo_Origen(), 3);
    }
    config.Save_Downloads_Permanent = false;
    int ficheros = 0;
    for (const auto& f : fs::directory_iterator(dir / "descargas")) {
        // Something stands before the image's own name in each file, which keeps the two downloads
        // from overwriting one another.
        EXPECT_TRUE(f.path().string().ends_with("_mapa.bmp")) << f.path();
        ficheros++;
    }
    EXPECT_EQ(ficheros, 2);
}

} // namespace
