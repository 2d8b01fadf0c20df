// A landscape built from the lines of a vector map file: level rings of a cone and
// a ridge cross through its peak, in a 3-D shapefile, give a landscape whose ground
// between two rings lies between their levels; files without lines or that cannot
// be read, and a view without projection, add nothing.

#include "common/Proyecciones_prueba.h"
#include "drawing/Idc_zarvogps.h"
#include "maps/vector/Mapa_vectorial.h"
#include "terrain/Relieve.h"
#include "terrain/Relieves.h"
#include "terrain/Tin.h"

#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iomanip>
#include <numbers>
#include <string>
#include <vector>

namespace {

constexpr double X0 = 420000, Y0 = 4700000;

void Borra_Shapefile(const std::string& ruta)
{
    for (const char* ext : {"shp", "shx", "dbf", "prj", "cpg"})
        std::filesystem::remove(std::filesystem::path(ruta).replace_extension(ext));
}

TPuntoCoord En(double x, double y)
{
    TPuntoCoord c;
    EXPECT_TRUE(UTM31().XY_a_Coord(vector2D(X0 + x, Y0 + y), c, -1));
    return c;
}

// A cone 1000 m high and 1000 m in radius as a 3-D shapefile made by ogr2ogr: its
// level rings every 100 m, which start between the axes, and the two ridges through
// its peak with the cone's altitudes. Empty when ogr2ogr is missing.
std::string Cono(const char* nombre)
{
    Grados();
    const std::filesystem::path dir = std::filesystem::temp_directory_path();
    const std::filesystem::path json = dir / (std::string(nombre) + ".geojson");
    std::ofstream f(json);
    f << std::setprecision(10) << R"({"type":"FeatureCollection","features":[)";
    bool primera = true;
    auto linea = [&](const std::vector<std::array<double, 3>>& puntos) {
        f << (primera ? "" : ",") << R"({"type":"Feature","properties":{},"geometry":{"type":"LineString","coordinates":[)";
        primera = false;
        for (size_t i = 0; i < puntos.size(); i++) {
            const TPuntoCoord c = En(puntos[i][0], puntos[i][1]);
            f << (i ? "," : "") << "[" << c.longitud << "," << c.latitud << "," << puntos[i][2] << "]";
        }
        f << "]}}";
    };
    for (int eje = 0; eje < 2; eje++) {
        std::vector<std::array<double, 3>> cresta;
        for (int i = 0; i < 99; i++) {
            const double d = -980 + 20 * i;
            cresta.push_back({eje ? 0 : d, eje ? d : 0, 1000 - std::fabs(d)});
        }
        linea(cresta);
    }
    for (int h = 100; h < 1000; h += 100) {
        const double r = 1000 - h;
        const int n = 2 * std::max(12, int(std::numbers::pi * r / 20));
        std::vector<std::array<double, 3>> anillo;
        for (int i = 0; i <= n; i++) {
            const double a = std::numbers::pi / 4 + 2 * std::numbers::pi * (i % n) / n;
            anillo.push_back({r * std::cos(a), r * std::sin(a), double(h)});
        }
        linea(anillo);
    }
    f << "]}\n";
    f.close();
    const std::filesystem::path shp = dir / (std::string(nombre) + ".shp");
    Borra_Shapefile(shp.string());
    const std::string orden = "/usr/bin/ogr2ogr -f 'ESRI Shapefile' '" + shp.string() + "' '" + json.string() + "'";
    const bool hecho = std::system(orden.c_str()) == 0;
    std::filesystem::remove(json);
    return hecho ? shp.string() : std::string();
}

struct Vista {
    IDC_ZarvoGPS dc;
    Vista() { dc.Set_Proyeccion(UTM31()); }
};

TEST(RelievesVectorial, ConeLinesGiveALandscapeBetweenTheirLevels)
{
    const std::string ruta = Cono("cono_lineas");
    if (ruta.empty()) GTEST_SKIP() << "ogr2ogr is missing";
    TRelieves relieves;
    Vista vista;
    DString error;
    ASSERT_TRUE(relieves.Anyade_Desde_Vectorial(vista.dc, TStringNomFitx(ruta.c_str()), error)) << error.c_str();
    ASSERT_EQ(relieves.Num(), 1);
    TRelieve& capa = *relieves.Elem(0);
    EXPECT_GT(capa.Paisaje().triangulos.Num(), 0);
    EXPECT_TRUE(capa.Paisaje().triangulado);
    ASSERT_EQ(capa.Paisaje().lineas.Num(), 11);
    // Imported lines take their kind from their altitudes: ridges and level rings.
    EXPECT_EQ(capa.Paisaje().lineas.Elem(0).tipo, Polilinea_Arista);
    EXPECT_EQ(capa.Paisaje().lineas.Elem(2).tipo, Polilinea_Nivel);
    EXPECT_TRUE(capa.fichero.Es_Extension("3dr"));
    EXPECT_EQ(DString(capa.fichero.Nombre()), DString("cono_lineas.3dr"));
    EXPECT_TRUE(capa.Esta_Modificado());
    // Between the rings of 600 and 700 m (radius 400 and 300 m), both sides of the peak.
    for (auto [x, y] : {std::pair{350.0, 20.0}, {-240.0, -250.0}, {30.0, -345.0}}) {
        const double h = relieves.Altura(En(x, y), -9999);
        EXPECT_GE(h, 600) << x << "," << y;
        EXPECT_LE(h, 700) << x << "," << y;
    }
    EXPECT_EQ(relieves.Altura(En(3000, 0), -9999), -9999) << "outside the landscape";
    Borra_Shapefile(ruta);
}

TEST(RelievesVectorial, NothingIsAddedWhenTheLandscapeCannotBeBuilt)
{
    Grados();
    const std::string ruta = Cono("cono_sin_vista");
    if (ruta.empty()) GTEST_SKIP() << "ogr2ogr is missing";
    TMapaVectorial vacio(nullptr);
    vacio.polilineas.proyeccion.Set_Tipo(1);
    const std::string sin_lineas = (std::filesystem::temp_directory_path() / "sin_lineas.zna").string();
    DString error;
    ASSERT_TRUE(vacio.Guarda_Como(TStringNomFitx(sin_lineas.c_str()), error, nullptr)) << error.c_str();
    struct Caso {
        std::string fichero;
        bool con_proyeccion;
        const char* error;
    };
    for (const Caso& c : {Caso{ruta, false, "The view has no projection"},
                          Caso{"/nonexistent/lines.shp", true, "The file cannot be read as a vector map: "},
                          Caso{sin_lineas, true, "The vector map has no lines"}}) {
        SCOPED_TRACE(c.fichero);
        TRelieves relieves;
        IDC_ZarvoGPS sin_proyeccion;
        Vista vista;
        error.Vacia();
        EXPECT_FALSE(relieves.Anyade_Desde_Vectorial(c.con_proyeccion ? vista.dc : sin_proyeccion,
                                                     TStringNomFitx(c.fichero.c_str()), error));
        EXPECT_EQ(std::string(error.c_str()).rfind(c.error, 0), 0u) << error.c_str();
        EXPECT_EQ(relieves.Num(), 0);
    }
    std::filesystem::remove(sin_lineas);
    Borra_Shapefile(ruta);
}

} // namespace
