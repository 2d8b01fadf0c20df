// Charts whose image header claims another size than its data hold, or than the
// chart file gives: an image that no row of can be read is refused with the reason;
// one whose tiles partly fail is drawn where it can be, and the view settles (each
// tile is read once, later paints read none and the charts no longer count as
// loading); an image a few pixels off its chart file's size draws as it is.

#include "Prueba_charts.h"

#include "base/Carpeta_fichero_ulx.h"
#include "common/Visor_sin_ventana.h"
#include "coords/Punto_grados.h"
#include "drawing/Dibig_format.h"
#include "drawing/Imagen_ig.h"
#include "maps/raster/Cache_celdas_general.h"
#include "maps/raster/Instala_mapas_raster.h"
#include "maps/raster/Mapa.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

namespace {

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

// Blocks of 100 pixels of their own colour, with some noise in the low bits so
// that the data do not compress far below their size.
TColorIG Color(int32_t x, int32_t y)
{
    const uint32_t ruido = (uint32_t(x) * 7919u ^ uint32_t(y) * 104729u) * 2654435761u >> 29;
    return Color_RGB(uint8_t(x / 100 * 12 + ruido), uint8_t(y / 100 * 60 + ruido), uint8_t(200 + ruido));
}

bool Cerca(uint32_t a, uint32_t b)
{
    for (int k = 0; k < 24; k += 8)
        if (std::abs(int(a >> k & 0xFF) - int(b >> k & 0xFF)) > 8) return false;
    return true;
}

// A PNG of w x h pixels written by the program whose IHDR then says ancho x alto,
// its CRC made right.
std::string Png(const Carpeta_Temporal& dir, int32_t w, int32_t h, uint32_t ancho, uint32_t alto)
{
    TDibIGformat dib;
    DString error;
    if (!dib.Crea(w, -h, 24, 0, nullptr)) return "";
    for (int32_t y = 0; y < h; y++)
        for (int32_t x = 0; x < w; x++) dib.Pon_Pixel(x, y, Color(x, y));
    if (!dib.Guarda(dir.Ruta("hecha.png").c_str(), error)) return "";
    std::string b = Carpeta_Temporal::Lee(dir.Ruta("hecha.png"));
    Pon_Be32(b, 16, ancho);
    Pon_Be32(b, 20, alto);
    Pon_Be32(b, 29, Crc_Png(b.substr(12, 17)));
    return b;
}

// An 8-bit grey little-endian TIFF of w x h pixels in one PackBits strip whose tags
// say ancho x alto (and the samples, codec and bits given).
std::string Tiff(int32_t w, int32_t h, uint32_t ancho, uint32_t alto, uint32_t muestras = 1,
                 uint32_t codec = 32773, uint32_t bits = 8)
{
    std::string filas;
    for (int32_t y = 0; y < h; y++)
        for (int32_t x = 0; x < w; x += 128) filas += std::string{char(1 - std::min(128, w - x)), '\x80'};
    const struct {
        uint16_t tag, tipo;
        uint32_t valor;
    } campos[] = {{256, 4, ancho}, {257, 4, alto},     {258, 3, bits}, {259, 3, codec}, {262, 3, 1},
                  {273, 4, 0},     {277, 3, muestras}, {278, 4, alto}, {279, 4, uint32_t(filas.size())}};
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

// A folder of its own; each case writes its image and "carta.imp", a Lat/Long chart
// of the size given from 2 E 42 N, of pixels about 42 m square.
class MapaImagenDanyada : public ::testing::Test {
protected:
    static void SetUpTestSuite() { Instala_Mapas_Raster(); }

    TStringNomFitx Escribe(const std::string& nombre, const std::string& bytes, int32_t w, int32_t h)
    {
        dir.Crea(nombre, bytes);
        std::ostringstream imp;
        imp << "ZarvoGPS MAP File\n<Header>\nProjection=1,Lat/Long,\nCoordinates=1\n</Header>\n<Map>\nBitmap="
            << nombre << "\nBitmapWidth=" << w << "\nBitmapHeight=" << h
            << "\n</Map>\n<Calibration>\nP0=0,0,A,2,42\nP1=" << w << "," << h << ",A," << 2 + w / 2000.0 << ","
            << 42 - h * 0.75 / 2000 << "\n</Calibration>\n";
        return TStringNomFitx(dir.Crea("carta.imp", imp.str()).c_str());
    }

    Carpeta_Temporal dir;
};

TEST_F(MapaImagenDanyada, AnImageWhoseHeaderClaimsMoreThanItsDataHoldIsRefusedNamingTheReason)
{
    const struct {
        const char* nombre;
        std::string bytes;
    } casos[] = {
        {"ancha.png", Png(dir, 40, 30, 1000000, 30)},
        {"alta.png", Png(dir, 40, 30, 40, 1000000)},
        {"t65535.tif", Tiff(40, 30, 65535, 65535)},
        {"ancha.tif", Tiff(40, 30, 2147483647u, 30)},
        {"alta.tif", Tiff(40, 30, 40, 2147483647u)},
    };
    for (const auto& c : casos) {
        ASSERT_FALSE(c.bytes.empty()) << c.nombre;
        TMapa m(nullptr);
        DString error;
        ASSERT_TRUE(m.Abre(Escribe(c.nombre, c.bytes, 40, 30), error, nullptr)) << c.nombre << ": " << error.c_str();
        bool falta = true;
        EXPECT_FALSE(m.Carga(1, error, falta, 0, nullptr)) << c.nombre;
        EXPECT_FALSE(falta) << c.nombre;
        EXPECT_FALSE(m.Tiene_Bitmap()) << c.nombre;
        const std::string e = error.Std();
        EXPECT_NE(e.find(c.nombre), std::string::npos) << e;
        EXPECT_NE(e.find("the image is larger than the data its file holds"), std::string::npos) << c.nombre << ": " << e;
        // The chart keeps the size its file gives.
        EXPECT_EQ(m.ancho, 40) << c.nombre;
        EXPECT_EQ(m.alto, 30) << c.nombre;
    }
}

// A strip that would decode to gigabytes under a codec of no known bound (a fax
// codec here, with 65535 samples a pixel) is refused before any of it is read.
TEST_F(MapaImagenDanyada, ATiffWhoseBlockWouldNotFitInMemoryIsRefused)
{
    TMapa m(nullptr);
    DString error;
    ASSERT_TRUE(m.Abre(Escribe("muestras.tif", Tiff(40, 30, 12, 56580, 65535, 4, 1), 40, 30), error, nullptr))
        << error.c_str();
    bool falta = true;
    EXPECT_FALSE(m.Carga(1, error, falta, 0, nullptr));
    EXPECT_FALSE(m.Tiene_Bitmap());
    EXPECT_NE(error.Std().find("a block of the image is too large to be read"), std::string::npos) << error.c_str();
}

// The view of the chart's top-left 800 x 600 pixels, read from the layer of half
// size, is painted four times: the first paint reads the tiles, the later ones none,
// and the charts are not loading.
TEST_F(MapaImagenDanyada, TheViewOfAChartReadsEachTileOnceAndSettles)
{
    const struct {
        const char* caso;
        int32_t w, h;           // the image's data
        uint32_t ihdr_w, ihdr_h; // what its header says
        int32_t imp_w, imp_h;   // what the chart file says
    } casos[] = {
        // Rows 300 to 599 are not in the file: the half-size layer's top tiles give
        // the rows down to the data's end, those below fail.
        {"taller than its data", 2000, 300, 2000, 600, 2000, 600},
        {"as its chart file", 2000, 300, 2000, 300, 2000, 300},
        {"larger than its chart file", 2000, 300, 2000, 300, 1996, 298},
        {"smaller than its chart file", 2000, 300, 2000, 300, 2004, 302},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        TVisorSinVentana v(400, 300);
        TStringNomFitx imp = Escribe("carta.png", Png(dir, c.w, c.h, c.ihdr_w, c.ihdr_h), c.imp_w, c.imp_h);
        auto* m = dynamic_cast<TMapa*>(v.Abre_Mapa(imp, 1, true, nullptr));
        ASSERT_NE(m, nullptr);
        ASSERT_TRUE(m->imagen && m->imagen->Tiene_Visor());
        // The image's header gives the chart's size.
        EXPECT_EQ(m->ancho, int32_t(c.ihdr_w));
        EXPECT_EQ(m->alto, int32_t(c.ihdr_h));
        TPuntoCoord a, b;
        ASSERT_TRUE(m->Pixel_a_Coord(vector2D(0, 0), a) && m->Pixel_a_Coord(vector2D(800, 600), b));
        TPuntoGrados ga, gb;
        ASSERT_TRUE(a.Get_Grados(ga) && b.Get_Grados(gb));
        v.Vista.Zoom_a_Rect(Rect_Grados(ga.x, gb.y, gb.x, ga.y), false);
        std::vector<int64_t> leidas;
        TImagenIG imagen;
        DString error;
        for (int i = 0; i < 4; i++) {
            const int64_t antes = Cache_General().Lecturas();
            ASSERT_TRUE(v.Pinta_Imagen_Vista(imagen, error)) << error.c_str();
            leidas.push_back(Cache_General().Lecturas() - antes);
        }
        EXPECT_GT(leidas[0], 0);
        EXPECT_EQ(leidas, (std::vector<int64_t>{leidas[0], 0, 0, 0}));
        double porcentaje = 0, segundo = 0;
        DString texto;
        bool recarga = false;
        EXPECT_FALSE(v.Cjto_Charts->Estado_Carga(v.Vista, porcentaje, texto, segundo, recarga))
            << porcentaje << " " << texto.c_str();
        // The image's pixels wherever it has data, also in the tiles its data end in.
        TDibIGformat copia(imagen.bitmap, true);
        for (const vector2D& p : {vector2D(50, 50), vector2D(350, 150), vector2D(150, 250), vector2D(250, 290), vector2D(750, 50)}) {
            vector2D en_vista;
            ASSERT_TRUE(m->Pixel_a_Pantalla(v.Vista, p, en_vista));
            const int x = int(en_vista.x), y = copia.Retorna_Alto() > 0 ? 299 - int(en_vista.y) : int(en_vista.y);
            EXPECT_TRUE(Cerca(uint32_t(copia.Retorna_Pixel(x, y)) & 0xFFFFFF,
                              uint32_t(Color(int32_t(p.x), int32_t(p.y))) & 0xFFFFFF))
                << p.x << "," << p.y << ": " << std::hex << uint32_t(copia.Retorna_Pixel(x, y));
        }
    }
}

} // namespace
