// Loading a chart's data: the image named by the calibration, found beside the chart
// file, the missing and unreadable image, the loaded mark, the memory counted and
// estimated, the waypoints and track kept beside the chart file, and releasing.

#include "base/Config_base.h"
#include "base/Idioma_zarvogps.h"
#include "base/Proceso_prueba.h"
#include "data/Baliza.h"
#include "data/Cjto_balizas.h"
#include "drawing/Dibig_format.h"
#include "maps/raster/Instala_mapas_raster.h"
#include "maps/raster/Mapa.h"
#include "tracks/Punt_vol.h"
#include "tracks/Vol_gps.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

std::string Lee(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The PNG CRC of the bytes.
uint32_t Crc_Png(const std::string& b)
{
    uint32_t c = 0xFFFFFFFFu;
    for (unsigned char x : b) {
        c ^= x;
        for (int k = 0; k < 8; k++) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
    }
    return ~c;
}

void Pon_Be32(std::string& b, size_t p, uint32_t v)
{
    for (int i = 0; i < 4; i++) b[p + i] = char(v >> (24 - 8 * i));
}

void Pon_Le(std::string& b, size_t p, uint32_t v, int n)
{
    for (int i = 0; i < n; i++) b[p + i] = char(v >> (8 * i));
}

// A PNG of w x h pixels whose IHDR then says ancho x alto, its CRC made right.
std::string Png_Con_Cabecera(const fs::path& dir, int32_t w, int32_t h, uint32_t ancho, uint32_t alto)
{
    TDibIGformat dib;
    DString error;
    if (!dib.Crea(w, h, 24, 0, nullptr) || !dib.Guarda((dir / "hecha.png").c_str(), error)) return "";
    std::string b = Lee(dir / "hecha.png");
    Pon_Be32(b, 16, ancho);
    Pon_Be32(b, 20, alto);
    Pon_Be32(b, 29, Crc_Png(b.substr(12, 17)));
    return b;
}

// An 8-bit grey little-endian TIFF of w x h pixels in one PackBits strip whose tags
// say ancho x alto.
std::string Tiff_Con_Cabecera(int32_t w, int32_t h, uint32_t ancho, uint32_t alto)
{
    // Each row runs of up to 128 grey pixels.
    std::string filas;
    for (int32_t y = 0; y < h; y++)
        for (int32_t x = 0; x < w; x += 128) filas += std::string{char(1 - std::min(128, w - x)), '\x80'};
    const struct {
        uint16_t tag, tipo;
        uint32_t valor;
    } campos[] = {{256, 4, ancho}, {257, 4, alto},    {258, 3, 8},    {259, 3, 32773},
                  {262, 3, 1},     {273, 4, 0},       {277, 3, 1},    {278, 4, alto},
                  {279, 4, uint32_t(filas.size())}};
    const int n = int(std::size(campos));
    const uint32_t datos = 8 + 2 + 12 * n + 4;
    std::string b(datos, '\0');
    b[0] = b[1] = 'I';
    Pon_Le(b, 2, 42, 2);
    Pon_Le(b, 4, 8, 4);
    Pon_Le(b, 8, uint32_t(n), 2);
    for (int i = 0; i < n; i++) {
        const size_t p = 10 + 12 * size_t(i);
        Pon_Le(b, p, campos[i].tag, 2);
        Pon_Le(b, p + 2, campos[i].tipo, 2);
        Pon_Le(b, p + 4, 1, 4);
        Pon_Le(b, p + 8, campos[i].tag == 273 ? datos : campos[i].valor, 4);
    }
    return b + filas;
}

// A folder of its own with "img/mapa.bmp" (40 by 30, 24 bits) and "carta.map", the
// four-point UTM calibration naming the image by the given name.
class MapaCarga : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir = fs::temp_directory_path() / ("zarvo_mapa_carga_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir / "img");
        TDibIGformat dib;
        ASSERT_TRUE(dib.Crea(40, 30, 24, 0, nullptr));
        DString error;
        ASSERT_TRUE(dib.Guarda((dir / "img" / "mapa.bmp").c_str(), error)) << error.c_str();
        Escribe_Map("img/mapa.bmp");
    }
    void TearDown() override { fs::remove_all(dir); }

    void Escribe_Map(const std::string& imagen)
    {
        std::string texto = Lee(fs::path(ZARVO_SOURCE_DIR) / "tests/maps/raster/data/ozi/cuatro_utm31.map");
        const std::string viejo = "\ncuatro_utm31.png";
        texto.replace(texto.find(viejo), viejo.size(), "\n" + imagen);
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
    m.nombre_imagen = "img/mapa.bmp";
    EXPECT_FALSE(m.Tiene_Bitmap());
    const int64_t antes = m.Memoria_Usada();
    DString error;
    bool falta = true;
    ASSERT_TRUE(m.Carga(1, error, falta, 0, nullptr)) << error.c_str();
    EXPECT_FALSE(falta);
    ASSERT_TRUE(m.Tiene_Bitmap());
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
    fs::current_path(dir.parent_path());
    TMapa m(nullptr);
    DString error;
    const bool abierto = m.Abre(TStringNomFitx((dir.filename() / "carta.map").c_str()), error, nullptr);
    bool falta = true;
    const bool cargado = abierto && m.Carga(1, error, falta, 0, nullptr);
    fs::current_path(antes);
    ASSERT_TRUE(cargado) << error.c_str();
    EXPECT_EQ(std::string(m.fichero.c_str()), (dir / "carta.map").string());
    EXPECT_EQ(m.ancho, 40);
}

TEST_F(MapaCarga, OnlyTheBitOfFourMarksTheChartLoaded)
{
    struct Caso {
        int modo;
        char cargado;
    };
    // Mode 2 hands the load to the chart's thread, which never marks it (Test_hilo_chart).
    for (const Caso c : {Caso{1, 0}, Caso{5, 1}, Caso{6, 1}}) {
        TMapa m(nullptr);
        Abre(m);
        DString error;
        bool falta = false;
        ASSERT_TRUE(m.Carga(c.modo, error, falta, 0, nullptr)) << c.modo << " " << error.c_str();
        EXPECT_TRUE(m.Tiene_Bitmap()) << c.modo;
        EXPECT_EQ(m.cargado, c.cargado) << c.modo;
    }
}

TEST_F(MapaCarga, AMissingAbsoluteImageIsLookedUpBesideTheChartFile)
{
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
    EXPECT_FALSE(m.Carga(5, error, falta, 0, nullptr));
    EXPECT_TRUE(falta);
    DString esperado;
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
    std::ofstream(dir / "hojas.zip") << "archive";
    struct Caso {
        std::string imagen;
        bool falta;
    };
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
        bool falta = !c.falta;
        EXPECT_FALSE(m.Carga(1, error, falta, 0, nullptr)) << c.imagen;
        EXPECT_EQ(falta, c.falta) << c.imagen << ": " << error.c_str();
        EXPECT_FALSE(m.Tiene_Bitmap()) << c.imagen;
    }
}

TEST_F(MapaCarga, AnUnreadableImageGivesTheReadersErrorAndNoImage)
{
    fs::resize_file(dir / "img" / "mapa.bmp", 20);
    TMapa m(nullptr);
    Abre(m);
    DString error;
    bool falta = true;
    EXPECT_FALSE(m.Carga(1, error, falta, 0, nullptr));
    EXPECT_FALSE(falta);
    DString inicio;
    inicio.Formatea(IdiomaMapas.Texto(26), m.nombre_imagen.c_str());
    EXPECT_EQ(error.Std().rfind(inicio.Std() + " ", 0), 0u) << error.c_str();
    EXPECT_GT(error.Longitud(), inicio.Longitud() + 1);
    EXPECT_FALSE(m.Tiene_Bitmap());
}

// An image whose header says another size than the IMP file gives is refused with
// both sizes, so that no view reads tiles of a picture that is not there; an image
// of the size given opens, through the tile viewer when it is large. A TIFF whose
// tags claim more than its data hold is refused by its reader already.
TEST_F(MapaCarga, AnImageOfAnotherSizeThanItsIMPGivesIsRefusedNamingBothSizes)
{
    Instala_Mapas_Raster();
    struct Caso {
        const char* nombre;
        std::string bytes;
        int32_t imp_ancho, imp_alto;
        // The image's size in the error; empty when it opens, null when its reader
        // refuses it.
        const char* tamano;
    };
    const Caso casos[] = {
        {"png_ancha.png", Png_Con_Cabecera(dir, 40, 30, 1000000, 30), 40, 30, "1000000 x 30"},
        {"png_alta.png", Png_Con_Cabecera(dir, 40, 30, 40, 1000000), 40, 30, "40 x 1000000"},
        {"png_mayor.png", Png_Con_Cabecera(dir, 2400, 20, 2400, 20), 40, 30, "2400 x 20"},
        {"tif_mayor.tif", Tiff_Con_Cabecera(2400, 20, 2400, 20), 40, 30, "2400 x 20"},
        {"tif_menor.tif", Tiff_Con_Cabecera(30, 30, 30, 30), 40, 30, "30 x 30"},
        {"tif_65535.tif", Tiff_Con_Cabecera(40, 30, 65535, 30), 40, 30, nullptr},
        {"tif_2e31.tif", Tiff_Con_Cabecera(40, 30, 40, 2147483647u), 40, 30, nullptr},
        {"png_bien.png", Png_Con_Cabecera(dir, 40, 30, 40, 30), 40, 30, ""},
        {"tif_bien.tif", Tiff_Con_Cabecera(40, 30, 40, 30), 40, 30, ""},
        {"png_grande.png", Png_Con_Cabecera(dir, 2400, 20, 2400, 20), 2400, 20, ""},
        {"tif_grande.tif", Tiff_Con_Cabecera(2400, 20, 2400, 20), 2400, 20, ""},
    };
    for (const Caso& c : casos) {
        ASSERT_FALSE(c.bytes.empty()) << c.nombre;
        std::ofstream(dir / c.nombre, std::ios::binary) << c.bytes;
        const std::string imp = std::string("ZarvoGPS MAP File\n<Header>\nProjection=1,Lat/Long,\nCoordinates=1\n"
                                            "</Header>\n<Map>\nBitmap=") +
                                c.nombre + "\nBitmapWidth=" + std::to_string(c.imp_ancho) +
                                "\nBitmapHeight=" + std::to_string(c.imp_alto) +
                                "\n</Map>\n<Calibration>\nP0=0,0,A,2,42\nP1=40,30,A,3,41\n</Calibration>\n";
        std::ofstream(dir / "carta.imp", std::ios::binary) << imp;
        TMapa m(nullptr);
        DString error;
        ASSERT_TRUE(m.Abre(TStringNomFitx((dir / "carta.imp").c_str()), error, nullptr)) << error.c_str();
        bool falta = true;
        const bool abre = m.Carga(1, error, falta, 0, nullptr);
        EXPECT_FALSE(falta) << c.nombre;
        if (c.tamano && !*c.tamano) {
            EXPECT_TRUE(abre) << c.nombre << ": " << error.c_str();
            EXPECT_EQ(m.ancho, c.imp_ancho) << c.nombre;
            EXPECT_EQ(m.alto, c.imp_alto) << c.nombre;
            continue;
        }
        EXPECT_FALSE(abre) << c.nombre;
        EXPECT_FALSE(m.Tiene_Bitmap()) << c.nombre;
        EXPECT_FALSE(error.Es_Vacia()) << c.nombre;
        if (c.tamano) {
            const std::string esperado = std::string(c.nombre) + " is " + c.tamano +
                                         " pixels, but its map file gives " + std::to_string(c.imp_ancho) + " x " +
                                         std::to_string(c.imp_alto);
            EXPECT_NE(error.Std().find(esperado), std::string::npos) << c.nombre << ": " << error.c_str();
        }
        // The chart keeps the size its file gives.
        EXPECT_EQ(m.ancho, c.imp_ancho) << c.nombre;
        EXPECT_EQ(m.alto, c.imp_alto) << c.nombre;
    }
}

TEST_F(MapaCarga, ReloadingAndReleasingFreeTheImageAndItsDrawnCopy)
{
    TMapa m(nullptr);
    Abre(m);
    DString error;
    bool falta = false;
    ASSERT_TRUE(m.Carga(1, error, falta, 0, nullptr));
    ASSERT_TRUE(m.Carga(1, error, falta, 0, nullptr));
    ASSERT_TRUE(m.Tiene_Bitmap());
    // A turned copy the chart owns is counted and released with the image.
    auto* copia = new TDibIG;
    ASSERT_TRUE(copia->Crea(30, 40, 24, 0, nullptr));
    m.imagen_dibujada = copia;
    EXPECT_GE(m.Memoria_Usada(), 2 * 40 * 30 * 3);
    m.Cierra_Bitmap();
    EXPECT_FALSE(m.Tiene_Bitmap());
    EXPECT_EQ(m.imagen_dibujada, nullptr);

    ASSERT_TRUE(m.Carga(1, error, falta, 0, nullptr));
    m.imagen_dibujada = new TDibIG;
    m.Vacia();
    EXPECT_FALSE(m.Tiene_Bitmap());
    EXPECT_EQ(m.imagen_dibujada, nullptr);
    // The destructor releases a loaded image and its copy as well.
    TMapa otro(nullptr);
    Abre(otro);
    ASSERT_TRUE(otro.Carga(1, error, falta, 0, nullptr));
    otro.imagen_dibujada = new TDibIG;
}

TEST_F(MapaCarga, MemoryOfLargeImagesIsCountedInSixtyFourBits)
{
    struct Caso {
        int32_t ancho, alto, bits;
        const char* imagen;
        int64_t bitmap, necesaria;
    };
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
        m.ancho = c.ancho;
        m.alto = c.alto;
        m.bits_pixel = c.bits;
        EXPECT_EQ(m.Memoria_Bitmap(), c.bitmap) << c.ancho << "x" << c.alto << " " << c.imagen;
        EXPECT_EQ(m.Memoria_Necesaria(), c.necesaria) << c.ancho << "x" << c.alto << " " << c.imagen;
        EXPECT_EQ(m.Retorna_Memoria(true) - m.Retorna_Memoria(false), c.bitmap) << c.imagen;
    }
    TMapa m(nullptr);
    Abre(m);
    m.memoria_forzada = 1234;
    EXPECT_EQ(m.Memoria_Bitmap(), 1234);
    EXPECT_EQ(m.Memoria_Necesaria(), 1234);
    // A blank chart stands for no image.
    TMapa blanco(nullptr);
    blanco.ancho = blanco.alto = 1000;
    EXPECT_EQ(blanco.Memoria_Bitmap(), 0);
    EXPECT_EQ(blanco.Memoria_Necesaria(), 0);
}

TEST_F(MapaCarga, WaypointsAndTrackBesideTheChartFileAreReadWhenItOpens)
{
    {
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
        for (int i = 0; i < 3; i++) {
            auto* p = new TPuntVol;
            p->Posicion = TPuntoCoord(2.19f, 41.38f + 0.001f * float(i));
            p->Hora = TTempsUTC(2024, 7, 3, 10, i, 0);
            t->Anyadir_Punto(p, -1, false);
        }
        ASSERT_TRUE(m.Anyade_Elemento(t, 0, error)) << error.c_str();
    }
    ASSERT_TRUE(fs::exists(dir / "carta.MMK"));
    ASSERT_TRUE(fs::exists(dir / "carta.PLE"));
    TMapa m(nullptr);
    Abre(m);
    ASSERT_NE(m.Retorna_Balizas(), nullptr);
    EXPECT_EQ(m.Retorna_Balizas()->Num_Balizas(), 1);
    ASSERT_NE(m.track, nullptr);
    EXPECT_EQ(m.track->Puntos.Num(), 3);
    EXPECT_EQ(m.Num_Hijos(), 2);

    // Companions that do not read are dropped.
    std::ofstream(dir / "carta.PLE", std::ios::trunc) << "not a track\n";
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
    ASSERT_TRUE(m.Pixel_a_Coord(vector2D(200, 150), fuera));
    fuera.A_Coord(c, -1);
    EXPECT_EQ(uint32_t(m.Color_en_Coord(c)), 0xFFFFFFu);
}

// Two servers on loopback hold different images under one name.
TEST_F(MapaCarga, ImagesOfAddressesEndingAlikeAreDownloadedApart)
{
    setenv("no_proxy", "*", 1);
    const std::string servidor =
        std::string(ZARVO_SOURCE_DIR) + "/tests/app/mainwindow/Servidor_archivos_prueba.py";
    fs::create_directories(dir / "uno");
    fs::create_directories(dir / "dos");
    fs::copy_file(dir / "img" / "mapa.bmp", dir / "uno" / "mapa.bmp");
    TDibIGformat pequeno;
    ASSERT_TRUE(pequeno.Crea(20, 10, 24, 0, nullptr));
    DString error;
    ASSERT_TRUE(pequeno.Guarda((dir / "dos" / "mapa.bmp").c_str(), error));
    Proceso_Prueba uno({"/usr/bin/python3", servidor, (dir / "uno").string()});
    Proceso_Prueba dos({"/usr/bin/python3", servidor, (dir / "dos").string()});
    ASSERT_FALSE(uno.primera_linea.empty() || dos.primera_linea.empty()) << "test HTTP servers did not start";
    fs::create_directories(dir / "descargas");
    TConfigBase& config = Config_Base();
    config.Save_Downloads_Permanent = true;
    config.dir_downloads = (dir / "descargas").c_str();
    struct Caso {
        const Proceso_Prueba& servidor;
        int32_t ancho;
    };
    for (const Caso c : {Caso{uno, 40}, Caso{dos, 20}}) {
        TMapa m(nullptr);
        Abre(m);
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
        EXPECT_TRUE(f.path().string().ends_with("_mapa.bmp")) << f.path();
        ficheros++;
    }
    EXPECT_EQ(ficheros, 2);
}

} // namespace
