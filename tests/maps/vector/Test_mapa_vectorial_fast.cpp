// Fast vector maps on small files written by the tests: the header and its
// refusals, damaged sizes and offsets, the symbols archive, the shared cell cache
// (its limit, pins, drops and failed cells), level choice and the cell limit of a
// view, quick drawing, reprojection, queries at a point and the cell export.

#include "Mapa_fast_prueba.h"
#include "common/Proyecciones_prueba.h"
#include "drawing/Vista_imagen_prueba.h"

#include "base/Idioma_zarvogps.h"
#include "base/Nom_fitx.h"
#include "data/Campos.h"
#include "maps/raster/Mapa.h"
#include "maps/vector/Instala_mapas_vectoriales.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <thread>
#include <atomic>

namespace {

namespace fs = std::filesystem;

std::string Guarda(const std::string& datos, const std::string& nombre = "mapa.mpvf")
{
    const fs::path carpeta = fs::path(std::getenv("ZARVOGPS_HOME")) / "mapas";
    fs::create_directories(carpeta);
    const std::string fichero = (carpeta / nombre).string();
    std::ofstream(fichero, std::ios::binary) << datos;
    return fichero;
}

std::string Lee_Texto(const std::string& fichero)
{
    std::stringstream s;
    s << std::ifstream(fichero, std::ios::binary).rdbuf();
    return s.str();
}

// One short line in the middle of every cell.
std::vector<TElementoMapa> Linea_En_Celda(const TMapaPrueba& m, int nivel, int c, int r)
{
    const TRectDouble rect = m.Rect_Celda(m.niveles[size_t(nivel)], c, r);
    const double x = (rect.left + rect.right) / 2, y = (rect.top + rect.bottom) / 2;
    const double w = (rect.right - rect.left) / 4;
    return {{{{x - w, y}, {x + w, y}}, 1, "Calle", uint32_t(c + 100 * r)}};
}

class MapaFast : public ::testing::Test {
protected:
    void SetUp() override
    {
        Grados();
        Instala_Mapas_Vectoriales();
        ASSERT_EQ(Cache_Celdas_MPVF().Num(), 0);
    }

    std::unique_ptr<TMapaVectorialFast> Abre(TMapaPrueba& m, const std::string& nombre = "mapa.mpvf")
    {
        if (!m.celda) m.celda = [&m](int n, int c, int r) { return Linea_En_Celda(m, n, c, r); };
        return Abre_Datos(m.Escribe(), nombre);
    }
    std::unique_ptr<TMapaVectorialFast> Abre_Datos(const std::string& datos, const std::string& nombre = "mapa.mpvf")
    {
        auto mapa = std::make_unique<TMapaVectorialFast>(nullptr);
        error.Vacia();
        if (!mapa->Abre_Cabecera(Guarda(datos, nombre).c_str(), error, nullptr, nullptr, false)) return nullptr;
        return mapa;
    }

    DString error;
};

TEST_F(MapaFast, HeaderFieldsAndLevelsAreReadAndTheExtentIsOnTheWorkingDatum)
{
    TMapaPrueba m;
    m.niveles = {{2, 3, 0.5}, {4, 6, 0}};
    auto mapa = Abre(m);
    ASSERT_TRUE(mapa) << error.c_str();
    EXPECT_EQ(mapa->version, 22);
    EXPECT_EQ(mapa->Version_Celda(), 12);
    ASSERT_EQ(mapa->niveles.Num(), 2);
    EXPECT_EQ(mapa->niveles.Elem(0).columnas, 2);
    EXPECT_EQ(mapa->niveles.Elem(1).filas, 6);
    EXPECT_DOUBLE_EQ(mapa->niveles.Elem(0).umbral, 0.5);
    double lon1, lat1, lon2, lat2;
    mapa->extension.Limites_Grados(lon1, lat1, lon2, lat2);
    EXPECT_NEAR(lon1, 2, 1e-5);
    EXPECT_NEAR(lat2, 42, 1e-5);
    EXPECT_EQ(mapa->capas.Num(), 2);
    EXPECT_EQ(mapa->Num_Hijos(), 1);
    mapa->Marca_Modificado();
    EXPECT_FALSE(mapa->Esta_Modificado());
    TValCampo v;
    EXPECT_FALSE(mapa->Retorna_Val_Campo_Global(837, v, false, false));
    EXPECT_STREQ(v.texto.c_str(), "Internal Error");
    EXPECT_TRUE(mapa->Retorna_Val_Campo_Global(835, v, false, false));
    TPolylineInterator it;
    EXPECT_FALSE(mapa->Polilineas_Capa(&mapa->capas.Capa(0), 0, it));
}

TEST_F(MapaFast, VersionsOutsideFourToTwentyTwoAndUnknownDatumsAreRefusedWithTheirTexts)
{
    TMapaPrueba m;
    m.version = 3;
    EXPECT_FALSE(Abre(m));
    EXPECT_STREQ(error.c_str(), "Old version mpvf file (3)");
    m.version = 23;
    EXPECT_FALSE(Abre(m));
    EXPECT_EQ(error.Std(), std::string(IdiomaGPS.Texto(49)) + " (23,22)");
    m.version = 22;
    m.datum = "Nowhere 1900";
    EXPECT_FALSE(Abre(m));
    EXPECT_EQ(error.Std(), std::string(IdiomaGPS.Texto(56)) + "Nowhere 1900");
}

TEST_F(MapaFast, AVersion4MapWithoutLevelsOpensAndAnAbsentLevelLeavesAGap)
{
    TMapaPrueba m;
    m.version = 4;
    m.niveles.clear();
    auto vacio = Abre(m);
    ASSERT_TRUE(vacio) << error.c_str();
    EXPECT_EQ(vacio->niveles.Num(), 0);
    EXPECT_EQ(vacio->Nivel_Escala(1), nullptr);

    TMapaPrueba g;
    g.niveles = {{1, 1, 0}, {2, 2, 0}};
    g.ausentes = {true, false};
    auto mapa = Abre(g);
    ASSERT_TRUE(mapa) << error.c_str();
    ASSERT_EQ(mapa->niveles.Num(), 1);
    EXPECT_EQ(mapa->niveles.Elem(0).numero, 1);
}

// Every size, count and offset from the file is checked: a bad one fails the open
// with an error, whatever the damage.
TEST_F(MapaFast, DamagedSizesCountsAndOffsetsFailTheOpenWithAnError)
{
    TMapaPrueba m;
    m.version = 20;
    m.niveles = {{3, 3, 0}};
    const std::string buena = m.Escribe();
    const int64_t archivo = 4 + 9 + 48 + 21 + 32 + 8 + 4 + 4 + 12; // the archive size field
    const struct {
        const char* que;
        std::function<void(std::string&)> dana;
    } casos[] = {
        {"cut in the header", [](std::string& d) { d.resize(40); }},
        {"cut after the layer tree", [&](std::string& d) { d.resize(size_t(m.pos_red)); }},
        {"cut in the cell table", [&](std::string& d) { d.resize(size_t(m.pos_celdas_nivel[0] + 20)); }},
        {"huge level count", [&](std::string& d) { Pon_Campo(d, m.pos_niveles, int32_t(0x7FFFFFF0)); }},
        {"negative level count", [&](std::string& d) { Pon_Campo(d, m.pos_niveles, int32_t(-1)); }},
        {"level offset past the end", [&](std::string& d) { Pon_Campo(d, m.pos_niveles + 4, int64_t(1) << 40); }},
        {"huge cell grid", [&](std::string& d) { Pon_Campo(d, m.pos_cabecera_nivel[0], int32_t(0x40000000)); }},
        {"zero rows", [&](std::string& d) { Pon_Campo(d, m.pos_cabecera_nivel[0] + 4, int32_t(0)); }},
        {"archive larger than the file", [&](std::string& d) { Pon_Campo(d, archivo, int32_t(0x7FFFFFF0)); }},
        {"negative archive size", [&](std::string& d) { Pon_Campo(d, archivo, int32_t(-5)); }},
        {"empty bounds", [](std::string& d) { Pon_Campo(d, 4 + 9 + 48 + 21 + 16, 2.0); }},
    };
    ASSERT_EQ(buena.substr(size_t(archivo - 10), 10), std::string("teleatlas\0", 10));
    for (const auto& k : casos) {
        std::string d = buena;
        k.dana(d);
        EXPECT_FALSE(Abre_Datos(d)) << k.que;
        EXPECT_FALSE(error.Es_Vacia()) << k.que;
    }
    EXPECT_TRUE(Abre_Datos(buena)) << error.c_str();
}

TEST_F(MapaFast, TheHeaderAloneOpensAFileWhoseLayersAndLevelsAreDamaged)
{
    TMapaPrueba m;
    std::string d = m.Escribe();
    d.resize(200);
    auto mapa = std::make_unique<TMapaVectorialFast>(nullptr);
    EXPECT_TRUE(mapa->Lee_Cabecera(Guarda(d).c_str(), error, true, nullptr)) << error.c_str();
    EXPECT_FALSE(mapa->Lee_Cabecera(Guarda(d).c_str(), error, false, nullptr));
}

// An embedded archive is written once into the user's symbols folder, under its bare
// name; a name with a folder in it is refused.
TEST_F(MapaFast, TheEmbeddedSymbolsArchiveGoesToTheUsersSymbolsFolderOnce)
{
    TMapaPrueba sin;
    sin.version = 20;
    auto mapa = Abre(sin);
    ASSERT_TRUE(mapa) << error.c_str();
    EXPECT_EQ(mapa->carpeta_simbolos.Std(), Retorna_Directorio_Exe().Std() + "/symbols/teleatlas");

    TMapaPrueba con = sin;
    con.bytes_archivo = "PK\x03\x04 symbols";
    mapa = Abre(con);
    ASSERT_TRUE(mapa) << error.c_str();
    const std::string zip = std::string(std::getenv("ZARVOGPS_HOME")) + "/symbols/teleatlas.zip";
    EXPECT_EQ(mapa->carpeta_simbolos.Std(), zip);
    EXPECT_EQ(Lee_Texto(zip), con.bytes_archivo);
    std::ofstream(zip, std::ios::binary) << "kept";
    mapa = Abre(con);
    ASSERT_TRUE(mapa) << error.c_str();
    EXPECT_EQ(Lee_Texto(zip), "kept");

    for (const char* nombre : {"../teleatlas", "sub/teleatlas", "a\\b", ".."}) {
        con.archivo = nombre;
        EXPECT_FALSE(Abre(con)) << nombre;
        EXPECT_FALSE(error.Es_Vacia());
    }
}

// The cache keeps 200 cells and one more; the least recently used unpinned cell makes
// room for the next, and pinned cells are never dropped.
TEST_F(MapaFast, TheCacheKeeps201CellsDroppingTheLeastRecentlyUsedUnpinnedOne)
{
    TMapaPrueba m;
    m.niveles = {{15, 15, 0}};
    auto mapa = Abre(m);
    ASSERT_TRUE(mapa) << error.c_str();
    TCacheCeldas_MPVF& cache = Cache_Celdas_MPVF();
    TCapaVectorialFast* nivel = &mapa->niveles.Elem(0);
    const auto carga = [&](int i, TBlockerCelda& pin) {
        return cache.Busca_o_Lee(mapa->fichero_datos, nivel, i / 15, i % 15, pin);
    };
    for (int i = 0; i < 201; i++) {
        TBlockerCelda pin;
        ASSERT_TRUE(carga(i, pin)) << i;
    }
    {
        // Cell 0 used again: cell 1 is now the least recently used.
        TBlockerCelda pin;
        ASSERT_TRUE(cache.Busca(nivel, 0, 0, pin));
        EXPECT_EQ(static_cast<TCeldaMapaVectFast*>(pin.Celda())->geometria.Num_Polilineas(), 1);
    }
    EXPECT_EQ(cache.Num(), 201);
    {
        TBlockerCelda pin;
        ASSERT_TRUE(carga(201, pin));
    }
    EXPECT_EQ(cache.Num(), 201);
    TBlockerCelda prueba;
    EXPECT_FALSE(cache.Busca(nivel, 0, 1, prueba));
    EXPECT_TRUE(cache.Busca(nivel, 0, 0, prueba));
    prueba.Libera();

    // Every cell pinned: loading goes on and the cache grows.
    std::vector<std::unique_ptr<TBlockerCelda>> pins;
    for (int i = 0; i < 225; i++) {
        pins.push_back(std::make_unique<TBlockerCelda>());
        ASSERT_TRUE(carga(i, *pins.back()));
    }
    EXPECT_EQ(cache.Num(), 225);
    EXPECT_GT(cache.Memoria_Usada(), 0);
    pins.clear();
    TBlockerCelda fuera;
    EXPECT_FALSE(cache.Busca_o_Lee(mapa->fichero_datos, nivel, -1, 0, fuera));
    EXPECT_FALSE(cache.Busca_o_Lee(mapa->fichero_datos, nivel, 0, 15, fuera));
}

TEST_F(MapaFast, DestroyingAMapDropsItsCellsAndKeepsThoseOfOtherMaps)
{
    TMapaPrueba m;
    m.niveles = {{2, 2, 0}};
    auto a = Abre(m, "a.mpvf");
    auto b = Abre(m, "b.mpvf");
    ASSERT_TRUE(a && b) << error.c_str();
    for (TMapaVectorialFast* mapa : {a.get(), b.get()})
        for (int i = 0; i < 4; i++) {
            TBlockerCelda pin;
            ASSERT_TRUE(Cache_Celdas_MPVF().Busca_o_Lee(mapa->fichero_datos, &mapa->niveles.Elem(0), i / 2, i % 2, pin));
        }
    EXPECT_EQ(Cache_Celdas_MPVF().Num(), 8);
    a.reset();
    EXPECT_EQ(Cache_Celdas_MPVF().Num(), 4);
    TBlockerCelda pin;
    EXPECT_TRUE(Cache_Celdas_MPVF().Busca(&b->niveles.Elem(0), 1, 1, pin));
}

// A cell whose block does not decode, or whose offset lies outside the file, is not
// cached; the next cell of the same file still reads.
TEST_F(MapaFast, ACellThatFailsToReadIsNotCachedAndSpoilsNoOtherCell)
{
    TMapaPrueba m;
    m.niveles = {{3, 1, 0}};
    m.celda = [&m](int n, int c, int r) { return Linea_En_Celda(m, n, c, r); };
    std::string d = m.Escribe();
    Pon_Campo(d, m.pos_celdas_nivel[0], int64_t(m.pos_niveles)); // cell 0 points at the level count
    Pon_Campo(d, m.pos_celdas_nivel[0] + 8, int64_t(1) << 40);   // cell 1 past the end
    auto mapa = Abre_Datos(d);
    ASSERT_TRUE(mapa) << error.c_str();
    TCapaVectorialFast* nivel = &mapa->niveles.Elem(0);
    for (int vez = 0; vez < 2; vez++)
        for (int c = 0; c < 2; c++) {
            TBlockerCelda pin;
            EXPECT_FALSE(Cache_Celdas_MPVF().Busca_o_Lee(mapa->fichero_datos, nivel, 0, c, pin));
        }
    EXPECT_EQ(Cache_Celdas_MPVF().Num(), 0);
    TBlockerCelda pin;
    ASSERT_TRUE(Cache_Celdas_MPVF().Busca_o_Lee(mapa->fichero_datos, nivel, 0, 2, pin));
    EXPECT_EQ(static_cast<TCeldaMapaVectFast*>(pin.Celda())->geometria.Num_Polilineas(), 1);
}

// The view in longitude and latitude over the map, 400 x 400 pixels.
class DibujoMapaFast : public TVistaImagenPrueba {
protected:
    DibujoMapaFast() : TVistaImagenPrueba("mapa_fast") {}
    void SetUp() override
    {
        Grados();
        TVistaImagenPrueba::SetUp();
        Instala_Mapas_Vectoriales();
        v.Set_Proyeccion(Grados());
        v.Calcula_Matrices();
    }
    // The view's latitude and longitude are in metres along the equator: the map's
    // degrees are carried into them by each cell's matrix.
    void Centra(double lon, double lat, double grados_vista)
    {
        v.Centra_Coord_Escala(TPuntoCoord(float(lon), float(lat)), 400 / (grados_vista * 6378137 * M_PI / 180));
        v.Borra(ColorIG_White());
    }
    std::unique_ptr<TMapaVectorialFast> Abre(TMapaPrueba& m)
    {
        if (!m.celda) m.celda = [&m](int n, int c, int r) { return Linea_En_Celda(m, n, c, r); };
        auto mapa = std::make_unique<TMapaVectorialFast>(nullptr);
        DString error;
        EXPECT_TRUE(mapa->Abre_Cabecera(Guarda(m.Escribe()).c_str(), error, nullptr, nullptr, false))
            << error.c_str();
        return mapa;
    }
};

// Cells of 0.05 degrees: a view of 0.46 degrees spans 10 columns from a cell border
// and 11 from a cell centre.
TEST_F(DibujoMapaFast, AViewOf11By10CellsRefusesTheLevelAnd10By10DrawsIt)
{
    TMapaPrueba m;
    m.niveles = {{20, 20, 0}};
    auto mapa = Abre(m);
    Centra(2.525, 41.5, 0.46);
    EXPECT_FALSE(mapa->niveles.Elem(0).Pinta(v));
    EXPECT_EQ(Cache_Celdas_MPVF().Num(), 0);
    EXPECT_EQ(No_Blancos(), 0);
    Centra(2.5, 41.5, 0.46);
    EXPECT_TRUE(mapa->niveles.Elem(0).Pinta(v));
    EXPECT_EQ(Cache_Celdas_MPVF().Num(), 100);
    EXPECT_GT(No_Blancos(), 0);
}

// Quick drawing never reads: over cells never read it draws nothing and the level
// counts as not drawn; once read, the same view draws from the cache.
TEST_F(DibujoMapaFast, QuickDrawingDrawsOnlyCachedCells)
{
    TMapaPrueba m;
    m.niveles = {{4, 4, 0}};
    auto mapa = Abre(m);
    Centra(2.5, 41.5, 1.2);
    v.dibujo_rapido = 1;
    EXPECT_FALSE(mapa->niveles.Elem(0).Pinta(v));
    EXPECT_EQ(No_Blancos(), 0);
    v.dibujo_rapido = 0;
    mapa->Pinta(v);
    EXPECT_EQ(Cache_Celdas_MPVF().Num(), 16);
    const int dibujados = No_Blancos();
    EXPECT_GT(dibujados, 0);
    v.Borra(ColorIG_White());
    v.dibujo_rapido = 1;
    EXPECT_TRUE(mapa->niveles.Elem(0).Pinta(v));
    EXPECT_EQ(No_Blancos(), dibujados);
}

// Level choice: the first level whose threshold is 0 or above the view's pixels a
// metre, else the last; a level refused for its cells passes the turn on.
TEST_F(DibujoMapaFast, TheLevelOfTheScaleIsDrawnAndARefusedLevelPassesTheTurn)
{
    TMapaPrueba una;
    una.niveles = {{2, 2, 5.0}};
    auto sola = Abre(una);
    for (double e : {1e-6, 1.0, 1e6}) EXPECT_EQ(sola->Nivel_Escala(e), &sola->niveles.Elem(0));
    sola.reset();

    TMapaPrueba m;
    m.niveles = {{2, 2, 0.001}, {40, 40, 0.0}};
    auto mapa = Abre(m);
    EXPECT_EQ(mapa->Nivel_Escala(0.0001), &mapa->niveles.Elem(0));
    EXPECT_EQ(mapa->Nivel_Escala(1), &mapa->niveles.Elem(1));
    // A whole-map view at a scale of the detailed level: 40 x 40 cells are refused and
    // nothing else may be drawn after it.
    Centra(2.5, 41.5, 1.2);
    mapa->Pinta(v);
    EXPECT_EQ(Cache_Celdas_MPVF().Num(), 0);
}

TEST_F(DibujoMapaFast, AViewInTheMapsProjectionPushesNoTransformAndAnotherProjectionOne)
{
    TMapaPrueba m;
    m.proyeccion = "0,UTM,31,N,";
    m.x0 = 400000, m.x1 = 500000, m.y0 = 4540000, m.y1 = 4640000;
    auto mapa = Abre(m);
    Prepara_Vista_UTM(v, 31);
    TBlockerCelda pin;
    TCeldaMapaVectFast* celda =
        Cache_Celdas_MPVF().Busca_o_Lee(mapa->fichero_datos, &mapa->niveles.Elem(0), 0, 0, pin);
    ASSERT_TRUE(celda);
    const int antes = v.pila.Num();
    {
        TCambiosProyDatumPintarMPVF cambio;
        EXPECT_TRUE(cambio.Prepara(v, mapa->proyeccion, mapa->datum, *celda, celda->geometria.rectangulo));
        EXPECT_EQ(v.pila.Num(), antes);
    }
    v.Set_Proyeccion(Grados());
    v.Calcula_Matrices();
    {
        TCambiosProyDatumPintarMPVF cambio;
        EXPECT_TRUE(cambio.Prepara(v, mapa->proyeccion, mapa->datum, *celda, celda->geometria.rectangulo));
        EXPECT_EQ(v.pila.Num(), antes + 1);
        EXPECT_EQ(celda->proyeccion_reproyeccion, v.Retorna_Proyeccion());
        // The matrix carries the cell's far corner from UTM 31 into the view's plane.
        TPuntoCoord c;
        mapa->proyeccion.XY_a_Coord(vector2D(500000, 4640000), c, mapa->datum);
        vector2D vista;
        v.Retorna_Proyeccion()->Coord_a_XY(c, vista, Lista_Datums().Indice_Actual());
        const vector2D dado = celda->matriz_reproyeccion.Transforma(vector2D(500000, 4640000));
        EXPECT_NEAR(dado.x, vista.x, 20.0);
        EXPECT_NEAR(dado.y, vista.y, 20.0);
    }
    EXPECT_EQ(v.pila.Num(), antes);
}

// Hit tests use cached cells only; the keys name the level, the cell and the element.
TEST_F(MapaFast, ThePickAnswersFromCachedCellsOnlyWithItsKeys)
{
    TMapaPrueba m;
    m.niveles = {{4, 4, 0}};
    auto mapa = Abre(m);
    ASSERT_TRUE(mapa) << error.c_str();
    // The line of cell (1, 2) runs along its middle row.
    const TPuntoCoord c(float(2.375), float(41.625));
    TSeleccionVectorial s;
    mapa->Polilinea_Cercana(c, s, 0, 1);
    EXPECT_EQ(s.clave_elemento, -1);
    TBlockerCelda pin;
    ASSERT_TRUE(Cache_Celdas_MPVF().Busca_o_Lee(mapa->fichero_datos, &mapa->niveles.Elem(0), 2, 1, pin));
    mapa->Polilinea_Cercana(c, s, 0, 1);
    EXPECT_EQ(s.clave_elemento, 0);
    EXPECT_EQ(s.clave_celda, 2 * 65536 + 1);
    DString texto;
    mapa->Texto_Info(texto, s.clave_elemento, s.clave_celda, 0);
    EXPECT_STREQ(texto.c_str(), "Calle");
    TGeoCode g;
    EXPECT_TRUE(mapa->Coordenada_a_GeoCode(c, 0, g, 0, nullptr, 1));
    EXPECT_STREQ(g.street.c_str(), "Calle");
    EXPECT_EQ(g.element_id, 201);
    EXPECT_STREQ(g.map_name.c_str(), "mapa.mpvf");
    EXPECT_FALSE(mapa->Coordenada_a_GeoCode(TPuntoCoord(5.0f, 41.5f), 0, g, 0, nullptr, 1));
}

// Named points near a grid corner come from the neighbour cells that exist, at most
// 50, nearest first.
TEST_F(MapaFast, NearbyPointsAtAGridCornerAreAtMost50NearestFirst)
{
    TMapaPrueba m;
    m.niveles = {{3, 3, 0}};
    std::vector<std::string> nombres;
    for (int i = 0; i < 30; i++) nombres.push_back("P" + std::to_string(i));
    m.celda = [&m, &nombres](int n, int c, int r) {
        std::vector<TElementoMapa> e;
        const TRectDouble rect = m.Rect_Celda(m.niveles[size_t(n)], c, r);
        for (int i = 0; i < 30; i++)
            e.push_back({{{rect.left + (i + 1) * 0.01, rect.bottom + (i + 1) * 0.01}}, 11500, nombres[size_t(i)].c_str()});
        return e;
    };
    auto mapa = Abre(m);
    ASSERT_TRUE(mapa) << error.c_str();
    VectorP<TGeoCode> puntos{50, 50, true};
    mapa->Puntos_Cercanos(TPuntoCoord(2.001f, 41.001f), 11500, puntos);
    ASSERT_EQ(puntos.Num(), 50);
    for (int i = 1; i < puntos.Num(); i++) EXPECT_LE(puntos.Elem(i - 1).distance, puntos.Elem(i).distance);
    EXPECT_STREQ(puntos.Elem(0).place.c_str(), "P0");
    for (int i = 0; i < puntos.Num(); i++) {
        EXPECT_LT(puntos.Elem(i).position.longitud, 2.0 + 2.0 / 3);
        EXPECT_LT(puntos.Elem(i).position.latitud, 41.0 + 2.0 / 3);
    }
    TPuntoCoord hallado;
    EXPECT_TRUE(mapa->Busca_Lugar_Cercano(TPuntoCoord(2.0f, 41.0f), TPuntoCoord(2.02f, 41.02f), "P3", hallado));
    EXPECT_NEAR(hallado.longitud, 2.04, 1e-4);
    VectorP<TGeoCode> ninguno{50, 50, true};
    mapa->Puntos_Cercanos(TPuntoCoord(2.5f, 41.5f), 1, ninguno);
    EXPECT_EQ(ninguno.Num(), 0);
}

TEST_F(MapaFast, TheCellExportWritesPolishSectionsAndReadsTheCodecBack)
{
    TMapaPrueba m;
    m.celda = [](int, int, int) {
        return std::vector<TElementoMapa>{{{{2.25, 41.5}}, 11500, "Fuente"}, {{{2.1, 41.1}, {2.2, 41.2}}, 1, ""}};
    };
    auto mapa = Abre(m);
    ASSERT_TRUE(mapa) << error.c_str();
    const std::string dir = std::string(std::getenv("ZARVOGPS_HOME")) + "/export";
    fs::create_directories(dir);
    bool releida = false;
    ASSERT_TRUE(mapa->Exporta_Celda_MP(TPuntoCoord(2.5f, 41.5f), dir.c_str(), releida, error)) << error.c_str();
    EXPECT_TRUE(releida);
    const std::string enteros = Lee_Texto(dir + "/intcords.mp"), grados = Lee_Texto(dir + "/floatcoords.mp");
    EXPECT_EQ(enteros.rfind("[POI]\r\nType=11500\r\nLabel=Fuente\r\nData0=(", 0), 0u) << enteros;
    EXPECT_NE(enteros.find(")\r\n[END]\r\n\r\n[POLYLINE]\r\nType=1\r\nLabel=\r\nData0=("), std::string::npos);
    // Degrees of the packed points: within a cell unit (1/4091 of the cell) of the source.
    EXPECT_NE(grados.find("Data0=(41.500"), std::string::npos) << grados;
    EXPECT_NE(grados.find("),(41.199"), std::string::npos) << grados;
    EXPECT_FALSE(mapa->Exporta_Celda_MP(TPuntoCoord(9.0f, 41.5f), dir.c_str(), releida, error));
    EXPECT_FALSE(mapa->Exporta_Celda_MP(TPuntoCoord(2.5f, 41.5f), "/nonexistent/folder", releida, error));
}

} // namespace

namespace {

// Two threads draw views of their own (in different projections, so each cell's
// matrix is made again and again) while a third asks what lies at points; the map's
// 900 cells keep the cache dropping. Run under ThreadSanitizer by its script test.
TEST_F(MapaFast, TwoDrawingThreadsAndAQueryThreadShareTheCache)
{
    TMapaPrueba m;
    m.niveles = {{30, 30, 0}};
    auto mapa = Abre(m);
    ASSERT_TRUE(mapa) << error.c_str();
    gdi::Pon_Familia_Fija("DejaVu Sans");
    std::atomic<int> dibujadas{0}, respuestas{0};
    // The pictures and their contexts are made in this thread, which owns the
    // painting system; each drawing thread then paints only its own.
    struct TVista {
        TImagenIG imagen;
        IDC_ZarvoGPS v;
    };
    TVista vistas[2];
    for (int k = 0; k < 2; k++) {
        IDC_ZarvoGPS& v = vistas[k].v;
        vistas[k].imagen.Crea(200, 200, -1);
        v.SetHDC(vistas[k].imagen.Retorna_HDC());
        if (k == 1)
            Prepara_Vista_UTM(v, 31);
        else
            v.Set_Proyeccion(Grados());
        v.viewport_explicito = 1;
        v.rect_viewport = {0, 0, 200, 200};
        v.Calcula_Matrices();
    }
    const auto dibuja = [&](int k) {
        IDC_ZarvoGPS& v = vistas[k].v;
        uint32_t x = uint32_t(k + 1);
        for (int i = 0; i < 60; i++) {
            x = x * 1103515245u + 12345u;
            const double lon = 2.1 + (x >> 8) % 800 / 1000.0, lat = 41.1 + (x >> 4) % 800 / 1000.0;
            v.Centra_Coord_Escala(TPuntoCoord(float(lon), float(lat)), 200 / (0.2 * 111319.5));
            v.Borra(ColorIG_White());
            mapa->Pinta(v);
            dibujadas++;
        }
    };
    std::thread a(dibuja, 0), b(dibuja, 1);
    std::thread consultas([&] {
        for (int i = 0; i < 300; i++) {
            const TPuntoCoord c(float(2.01 + i % 97 / 100.0), float(41.01 + i % 89 / 100.0));
            TGeoCode g;
            if (mapa->Coordenada_a_GeoCode(c, 0, g, 0, nullptr, 1)) respuestas++;
            VectorP<TGeoCode> cerca{50, 50, true};
            mapa->Puntos_Cercanos(c, 1, cerca);
            TSeleccionVectorial s;
            mapa->Polilinea_Cercana(c, s, 0, 1);
        }
    });
    a.join();
    b.join();
    consultas.join();
    EXPECT_EQ(dibujadas.load(), 120);
    EXPECT_GT(respuestas.load(), 0);
    EXPECT_LE(Cache_Celdas_MPVF().Num(), TCacheCeldas_MPVF::Limite + 1);
    EXPECT_GT(Cache_Celdas_MPVF().Descartadas(), 0);
    for (TVista& k : vistas) k.v.SetHDC(nullptr);
}

} // namespace

namespace {

// A chart of a fast map file, ".vmap" in any case included: its vector part made by
// the installed maker, read whole when the chart loads, and answering the chart's
// pick and address questions.
TEST_F(MapaFast, AChartOfAFastMapFileAnswersFromItsVectorPart)
{
    TMapaPrueba m;
    m.niveles = {{4, 4, 0}};
    m.celda = [&m](int n, int c, int r) { return Linea_En_Celda(m, n, c, r); };
    const std::string datos = m.Escribe();
    for (const char* nombre : {"mapa.mpvf", "mapa.VMap"}) {
        TMapa chart(nullptr);
        DString e;
        ASSERT_TRUE(chart.Abre(TStringNomFitx(Guarda(datos, nombre).c_str()), e, nullptr)) << e.c_str();
        ASSERT_TRUE(chart.Retorna_Mapa_Vectorial());
        EXPECT_EQ(chart.Retorna_Mapa_Vectorial()->Tipo(), Tipo_Mapa_Vectorial);
        bool falta = false;
        ASSERT_TRUE(chart.Carga(1, e, falta, 0, nullptr)) << e.c_str();
        const TPuntoCoord c(float(2.375), float(41.625));
        TGeoCode g;
        ASSERT_TRUE(chart.Coords_a_Geocode(c, 10, nullptr, g));
        EXPECT_EQ(g.element_id, 201);
        // The cell read for the address is cached: the pick finds its line.
        EXPECT_EQ(chart.Linea_En_Coord(c, 10), 0);
        EXPECT_EQ(chart.Linea_En_Coord(TPuntoCoord(9.0f, 41.5f), 10), -1);
    }
    EXPECT_EQ(Cache_Celdas_MPVF().Num(), 0);
}

} // namespace
