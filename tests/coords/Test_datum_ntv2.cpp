#include "coords/Datum_ntv2.h"

#include "Ntv2_prueba.h"
#include "base/Dstring.h"
#include "coords/Punto_grados.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

// A parent grid over 0..1 degrees east, 40..41 north (one-degree cells... 10' cells)
// with shifts of 1", and a denser child over its middle with shifts of 2".
const TSubrejillaPrueba Padre = {"PARENT", 144000, 147600, -3600, 0, 600, 1.0f, 1.0f};
const TSubrejillaPrueba Hija = {"CHILD", 145200, 146400, -2400, -1200, 60, 2.0f, 2.0f};

std::string Fichero(const std::string& nombre, const std::string& datos)
{
    std::string ruta =
        (std::filesystem::temp_directory_path() / (std::to_string(getpid()) + nombre)).string();
    std::ofstream(ruta, std::ios::binary) << datos;
    return ruta;
}

} // namespace

TEST(DatumNtv2, RealGridHeaders)
{
    struct {
        const char* fichero;
        const char* desde;
        const char* hasta;
    } casos[] = {{"ntf_r93.gsb", "NTF", "RGF93"},
                 {"BETA2007.gsb", "DHDN90", "ETRS89"},
                 {"CHENYX06.gsb", "CH1903", "CH1903+"},
                 {"nzgd2kgrid0005.gsb", "NZGD49", "NZGD2000"}};
    for (const auto& c : casos) {
        TDatumFileNTV2 g;
        DString error;
        ASSERT_TRUE(g.Lee_Cabecera(std::string("/usr/share/proj/") + c.fichero, error))
            << c.fichero << error.c_str();
        EXPECT_EQ(g.Sistema_Origen().Std(), c.desde);
        EXPECT_EQ(g.Sistema_Destino().Std(), c.hasta);
        EXPECT_EQ(g.Tipo_Unidad().Std(), "SECONDS");
        EXPECT_EQ(g.Num_Subrejillas(), 1);
    }
    TDatumFileNTV2 g;
    DString error;
    EXPECT_FALSE(g.Lee_Cabecera("/nonexistent/x.gsb", error));
    EXPECT_EQ(error.Std(), "Error opening x.gsb");
}

TEST(DatumNtv2, DensestCoveringSubGridIsUsed)
{
    for (bool hija_primero : {false, true}) {
        TNtv2Prueba f;
        f.Cabecera(2);
        f.Subrejilla(hija_primero ? Hija : Padre);
        f.Subrejilla(hija_primero ? Padre : Hija);
        TDatumFileNTV2 g;
        DString error;
        ASSERT_TRUE(g.Lee_Datos(f.Bytes(), f.datos.size(), error)) << error.c_str();
        // Inside the child: 2" shifts (longitude positive west, so east longitudes decrease).
        TPuntoGrados p(0.5, 40.5);
        ASSERT_TRUE(g.Transforma(p, true));
        EXPECT_NEAR(p.y, 40.5 + 2.0 / 3600, 1e-9);
        EXPECT_NEAR(p.x, 0.5 - 2.0 / 3600, 1e-9);
        // Outside the child, inside the parent: 1" shifts.
        TPuntoGrados q(0.1, 40.1);
        ASSERT_TRUE(g.Transforma(q, false));
        EXPECT_NEAR(q.y, 40.1 - 1.0 / 3600, 1e-9);
        EXPECT_NEAR(q.x, 0.1 + 1.0 / 3600, 1e-9);
        // On the child's north edge the child cannot interpolate; the parent covers it.
        TPuntoGrados r(0.5, 146400 / 3600.0);
        ASSERT_TRUE(g.Transforma(r, true));
        EXPECT_NEAR(r.y, 146400 / 3600.0 + 1.0 / 3600, 1e-9);
    }
}

TEST(DatumNtv2, BilinearShiftAndEdges)
{
    TNtv2Prueba f;
    f.Cabecera(1);
    f.Subrejilla({"LINEAR", 0, 3600, -3600, 0, 600, 0.0f, 0.0f, 1.0f});
    TDatumFileNTV2 g;
    DString error;
    ASSERT_TRUE(g.Lee_Datos(f.Bytes(), f.datos.size(), error));
    // Node (r, c) shifts r" in latitude and c" in longitude; (x, y) in seconds gives
    // row y/600 and column (x + 3600)/600.
    TPuntoGrados p(0.25, 0.25);
    ASSERT_TRUE(g.Transforma(p, true));
    EXPECT_NEAR(p.y * 3600, 900 + 1.5, 1e-6);
    EXPECT_NEAR(-p.x * 3600, -900 + 4.5, 1e-6);
    // Forward then reverse returns to the start: the reverse solves for the grid
    // datum's position instead of taking the shift at the WGS 84 one.
    TPuntoGrados v = p;
    ASSERT_TRUE(g.Transforma(v, false));
    EXPECT_NEAR(v.y * 3600, 900, 1e-6);
    EXPECT_NEAR(v.x * 3600, 900, 1e-6);
    // The north and west bounds are inside the sub-grid but in its last row or column.
    for (TPuntoGrados borde : {TPuntoGrados(0.5, 1.0), TPuntoGrados(0.0, 0.5), TPuntoGrados(2.0, 0.5)}) {
        TPuntoGrados antes = borde;
        EXPECT_FALSE(g.Transforma(borde, true));
        EXPECT_EQ(borde.x, antes.x);
        EXPECT_EQ(borde.y, antes.y);
    }
}

TEST(DatumNtv2, DamagedFilesAreRefused)
{
    struct TCaso {
        const char* nombre;
        std::string datos;
    };
    std::vector<TCaso> casos;
    auto nuevo = [&](const char* nombre, auto rellena) {
        TNtv2Prueba f;
        rellena(f);
        casos.push_back({nombre, f.datos});
    };
    nuevo("NUM_FILE first", [](TNtv2Prueba& f) {
        f.Entero("NUM_FILE", 1);
        f.Subrejilla(Padre);
    });
    nuevo("no sub-grids", [](TNtv2Prueba& f) { f.Cabecera(0); });
    nuevo("count beyond file", [](TNtv2Prueba& f) {
        f.Cabecera(50000);
        f.Subrejilla(Padre);
    });
    nuevo("nodes differ from rows x columns", [](TNtv2Prueba& f) {
        f.Cabecera(1);
        TSubrejillaPrueba s = Padre;
        s.nodos = 10;
        f.Subrejilla(s);
    });
    nuevo("truncated nodes", [](TNtv2Prueba& f) {
        f.Cabecera(1);
        f.Subrejilla(Padre);
        f.datos.resize(f.datos.size() - 8);
    });
    nuevo("degree units", [](TNtv2Prueba& f) {
        f.Cabecera(1, "ALPHA", "WGS84", "DEGREES");
        f.Subrejilla(Padre);
    });
    nuevo("shifts that are not numbers", [](TNtv2Prueba& f) {
        f.Cabecera(1);
        TSubrejillaPrueba s = Padre;
        s.desp_lat = std::nanf("");
        f.Subrejilla(s);
    });
    nuevo("shift beyond half the world", [](TNtv2Prueba& f) {
        f.Cabecera(1);
        TSubrejillaPrueba s = Padre;
        s.desp_lon = 1e30f;
        f.Subrejilla(s);
    });
    nuevo("zero step", [](TNtv2Prueba& f) {
        f.Cabecera(1);
        TSubrejillaPrueba s = Padre;
        s.inc = 0;
        s.nodos = 1;
        f.Subrejilla(s);
    });
    for (const TCaso& c : casos) {
        TDatumFileNTV2 g;
        DString error;
        EXPECT_FALSE(g.Lee_Datos(reinterpret_cast<const uint8_t*>(c.datos.data()), c.datos.size(), error))
            << c.nombre;
        EXPECT_FALSE(error.Es_Vacia()) << c.nombre;
        TPuntoGrados p(0.5, 40.5);
        EXPECT_FALSE(g.Transforma(p, true)) << c.nombre;
    }
    // A header that reads but sub-grids that do not: unusable on first use, for good.
    TNtv2Prueba f;
    f.Cabecera(1);
    TSubrejillaPrueba s = Padre;
    s.nodos = 10;
    f.Subrejilla(s);
    TDatumFileNTV2 g;
    DString error;
    const std::string ruta = Fichero("bad.gsb", f.datos);
    ASSERT_TRUE(g.Lee_Cabecera(ruta, error)) << error.c_str();
    EXPECT_TRUE(g.Error_Lectura().Es_Vacia());
    TPuntoGrados p(0.5, 40.5);
    EXPECT_FALSE(g.Transforma(p, true));
    EXPECT_TRUE(g.Inutilizable());
    EXPECT_EQ(g.Error_Lectura().Std(), ruta + ": NTv2 sub-grid node count differs from rows x columns");
    EXPECT_FALSE(g.Carga(error));
    EXPECT_EQ(error.Std(), g.Error_Lectura().Std());
    std::filesystem::remove(Fichero("bad.gsb", ""));
}
