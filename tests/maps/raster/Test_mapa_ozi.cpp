// OziExplorer MAP files: reading the image name, datum, scale factor, points and
// outline into a chart's calibration, and writing a chart back as a MAP file.

#include "Prueba_charts.h"

#include "base/Fichero_ulx.h"
#include "base/Idioma_zarvogps.h"
#include "coords/Datums.h"
#include "coords/Punt_coords.h"
#include "coords/Punto_grados.h"
#include "maps/raster/Mapa.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const std::string Fixture = ZARVO_SOURCE_DIR "/tests/maps/raster/data/ozi/cuatro_utm31.map";

std::string Lee(const fs::path& p)
{
    std::ifstream f(p, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

void Escribe(const fs::path& p, const std::string& texto)
{
    std::ofstream(p, std::ios::binary) << texto;
}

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
    for (const auto& l : lineas) n += l.rfind(prefijo, 0) == 0;
    return n;
}

// A degree point line as OziExplorer writes it.
std::string Punto_Grados(int n, int px, int py, const char* lat, const char* lon)
{
    char b[256];
    std::snprintf(b, sizeof b, "Point%02d,xy,%5d,%5d,in, deg,%s,%s, grid,   ,           ,           ,N", n, px, py,
                  lat, lon);
    return b;
}

// The eight header lines and the projection line of a MAP file.
std::string Cabecera(const std::string& imagen, const std::string& datum = "WGS 84", const std::string& linea6 = "Reserved 1",
                     const std::string& proyeccion = "Latitude/Longitude")
{
    return "OziExplorer Map Data File Version 2.2\r\nprueba\r\n" + imagen + "\r\n1 ,Map Code,\r\n" + datum +
           ",WGS 84,   0.0000,   0.0000,WGS 84\r\n" + linea6 + "\r\nReserved 2\r\nMagnetic Variation,,,E\r\n" +
           "Map Projection," + proyeccion + ",PolyCal,No,AutoCalOnly,No,BSBUseWPX,No\r\n";
}

// Four points of a Lat/Long chart over 1° by 1° on a 1000 by 1000 image.
std::string Puntos_LatLon()
{
    return Punto_Grados(1, 0, 0, "  42,  0.000,N", "   2,  0.000,E") + "\r\n" +
           Punto_Grados(2, 1000, 0, "  42,  0.000,N", "   3,  0.000,E") + "\r\n" +
           Punto_Grados(3, 1000, 1000, "  41,  0.000,N", "   3,  0.000,E") + "\r\n" +
           Punto_Grados(4, 0, 1000, "  41,  0.000,N", "   2,  0.000,E") + "\r\n";
}

class MapaOzi : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir = fs::temp_directory_path() /
              ("zarvo_mapa_ozi_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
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
    EXPECT_EQ(zona[0], 31);
    EXPECT_EQ(m.datum, Lista_Datums().Busca_Datum("WGS 84"));
    EXPECT_EQ(m.puntos.Num() - m.puntos.Primero(), 4);
    EXPECT_EQ(m.ancho, 400);
    EXPECT_EQ(m.alto, 300);
    EXPECT_EQ(m.poligono_pixels.Num(), 4);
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
        EXPECT_NEAR(d.x, g.lon, 1e-7) << g.px << " " << g.py;
        EXPECT_NEAR(d.y, g.lat, 1e-7) << g.px << " " << g.py;
    }
}

} // namespace
