// A street table written as a fast map with its address index: the index section
// in the header, read back on demand; street searches placing house numbers on
// their sections (also across a cell border); the road, city and number at a
// point; a damaged index leaving the map open without addresses.

#include "common/Proyecciones_prueba.h"
#include "coords/Lista_proyecciones.h"
#include "maps/production/Mapa_direcciones_fast.h"
#include "maps/production/Mapa_vectorial_fast_creator.h"
#include "maps/vector/Instala_mapas_vectoriales.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <unistd.h>
#include <vector>

namespace {

// The number desde belongs to the end a and hasta to b, so the order of the two points sets the
// direction in which the house numbers grow.
TTramoDireccion Tramo(const char* ciudad, const char* prefijo, const char* calle, int desde, int hasta,
                      float lon1, float lat1, float lon2, float lat2)
{
    TTramoDireccion t;
    t.pais = "España";
    t.region = "Madrid";
    t.provincia = "Madrid";
    t.ciudad = ciudad;
    t.prefijo = prefijo;
    t.calle = calle;
    t.desde = desde;
    t.hasta = hasta;
    t.a = TPuntoCoord(lon1, lat1);
    t.b = TPuntoCoord(lon2, lat2);
    return t;
}

class MapaDirecciones : public ::testing::Test {
protected:
    void SetUp() override
    {
        Grados();
        // The projection list is shared by the whole process, so it is filled only when it is
        // still empty.
        if (ListaProyecciones.Num() == 0) ListaProyecciones.Rellena();
        Instala_Mapas_Vectoriales();
        // The process number in the name keeps test programs running at the same time from writing
        // over each other's map.
        fichero =
            (std::filesystem::temp_directory_path() / ("direcciones_" + std::to_string(::getpid()) + ".mpvf"))
                .string();
        // Mayor runs 3 km east, over cells 1.5 km wide.
        const std::vector<TTramoDireccion> tramos = {
            Tramo("Getafe", "Calle", "Mayor", 1, 99, -3.73f, 40.30f, -3.695f, 40.30f),
            Tramo("Getafe", "d'", "Alcalá", 2, 10, -3.72f, 40.31f, -3.72f, 40.312f),
            Tramo("Leganés", "Avenida", "Mayor", 1, 9, -3.76f, 40.33f, -3.758f, 40.33f)};
        // The writer is local to SetUp, so it is gone before a test opens the file for reading.
        TMapaVectorialFastCreator mapa(nullptr);
        DString error;
        ASSERT_TRUE(Escribe_Mapa_Direcciones(mapa, tramos, fichero.c_str(), error)) << error.c_str();
        // The two streets called Mayor count separately because their cities differ.
        EXPECT_EQ(mapa.indice_geocodes->num_calles, 3);
        DString estadisticas;
        mapa.Texto_Estadisticas_Redes(estadisticas);
        EXPECT_NE(estadisticas.Vista().find("  numero_calles  :3\r\n"), std::string_view::npos);
    }
    void TearDown() override { std::filesystem::remove(fichero); }

    std::string fichero;
};

} // namespace

TEST_F(MapaDirecciones, StreetsAreFoundWithTheirNumbersPlacedOnTheSections)
{
    TMapaVectorialFast mapa(nullptr);
    DString error;
    ASSERT_TRUE(mapa.Abre_Cabecera(fichero.c_str(), error, nullptr, nullptr, false)) << error.c_str();
    ASSERT_TRUE(mapa.indice_geocodes);
    // The position is interpolated along the section: number 50 lies (50 - 1) / (99 - 1) = 0.5 of
    // the way, at longitude -3.7125. Without a number the start is given, and 150, past the last
    // one, stays at the end instead of running beyond the street.
    struct {
        int numero;
        float lon;
    } casos[] = {{0, -3.73f}, {50, -3.73f + 0.035f * 49 / 98}, {99, -3.695f}, {150, -3.695f}};
    for (const auto& k : casos) {
        SCOPED_TRACE(k.numero);
        TGeoCode q;
        // Upper and lower case don't matter, and neither does the missing "Calle". The city keeps
        // the Mayor of Leganés out, so one result is left.
        q.city = "getafe";
        q.street = "MAYOR";
        q.streetnum = k.numero;
        VectorP<TGeoCode> r;
        DString letras;
        ASSERT_EQ(mapa.Busca_GeoCode(q, r, 0, 20, letras), 1);
        ASSERT_EQ(r.Num(), 1);
        EXPECT_STREQ(r.Elem(0).street.c_str(), "Calle Mayor");
        // Within a metre: 1.2e-5 degrees of longitude here.
        EXPECT_NEAR(r.Elem(0).position.longitud, k.lon, 1.2e-5);
        EXPECT_NEAR(r.Elem(0).position.latitud, 40.30f, 1e-5);
    }
}

TEST_F(MapaDirecciones, ThePointBesideAStreetGetsItsRoadCityAndNumber)
{
    TMapaVectorialFast mapa(nullptr);
    DString error;
    ASSERT_TRUE(mapa.Abre_Cabecera(fichero.c_str(), error, nullptr, nullptr, false));
    // This is the same interpolation backwards. The first point lies 0.6 along Mayor: 1 + 0.6 * 98
    // = 59.8, given as 59. The second gives 2 + 0.3 * 8 = 4.4, so 4, and the third 1 + 0.3 * 8 =
    // 3.4, so 3. Each number keeps the odd or even side of its section. A prefix ending in an
    // apostrophe joins its street without a space.
    struct {
        float lon, lat;
        const char* linea;
    } casos[] = {{-3.709f, 40.30003f, "España  Getafe  Calle Mayor  59  "},
                 {-3.72002f, 40.3106f, "España  Getafe  d'Alcalá  4  "},
                 {-3.7594f, 40.32999f, "España  Leganés  Avenida Mayor  3  "}};
    for (const auto& k : casos) {
        SCOPED_TRACE(k.linea);
        TGeoCode g;
        ASSERT_TRUE(mapa.Coordenada_a_GeoCode(TPuntoCoord(k.lon, k.lat), 0, g, 0, nullptr, 0));
        DString linea;
        g.Retorna_Texto(linea);
        EXPECT_STREQ(linea.c_str(), k.linea);
        // The points lie at most 0.00003 degrees off their street, a little over 3 m.
        EXPECT_LT(g.distance, 5);
    }
}

TEST_F(MapaDirecciones, ADamagedIndexLeavesTheMapOpenWithoutAddresses)
{
    std::ifstream in(fichero, std::ios::binary);
    std::vector<char> d((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const char marca[] = {3, 0, 0, 0, 1, 0, 0, 0, 16, 0, 0, 0, 36, 0, 0, 0, 100, 0, 0, 0, 4};
    auto it = std::search(d.begin(), d.end(), std::begin(marca), std::end(marca));
    // The bytes have to be found, or there would be nothing to damage. Only the last of them is
    // then changed, so the file keeps its size and the rest of the map stays as written.
    ASSERT_NE(it, d.end());
    *(it + sizeof(marca) - 1) = 5;
    std::ofstream(fichero, std::ios::binary | std::ios::trunc).write(d.data(), std::streamsize(d.size()));
    TMapaVectorialFast mapa(nullptr);
    DString error;
    // Opening still succeeds. The failure of the index is told apart in error_indice, so a caller
    // who needs addresses must look at indice_geocodes and not just at the result.
    ASSERT_TRUE(mapa.Abre_Cabecera(fichero.c_str(), error, nullptr, nullptr, false)) << error.c_str();
    EXPECT_FALSE(mapa.indice_geocodes);
    EXPECT_STREQ(mapa.error_indice.c_str(), "Error Reading the geocodes index");
    EXPECT_EQ(mapa.niveles.Num(), 2);
    TGeoCode q;
    q.city = "Getafe";
    VectorP<TGeoCode> r;
    DString letras;
    // Without the index a search finds nothing, but it doesn't fail either.
    EXPECT_EQ(mapa.Busca_GeoCode(q, r, 0, 20, letras), 0);
    // The road is still named at a point, without city or number.
    TGeoCode g;
    ASSERT_TRUE(mapa.Coordenada_a_GeoCode(TPuntoCoord(-3.7125f, 40.30003f), 0, g, 0, nullptr, 0));
    EXPECT_STREQ(g.street.c_str(), "Calle Mayor");
    // -1 stands for no house number.
    EXPECT_EQ(g.streetnum, -1);
}
