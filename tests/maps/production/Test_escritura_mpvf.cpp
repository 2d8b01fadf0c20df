// The fast vector map writer: default levels, layer-id renumbering, thinning at
// coarse levels, records of a cell (long lines and large polygons, attributes,
// order by layers), levels that take nothing, banded writing, the refusals, and
// the statistics scan with the layer lookup on a written map.

#include "common/Entorno_prueba.h"
#include "common/Proyecciones_prueba.h"

#include "coords/Lista_proyecciones.h"
#include "data/Polilinea_coords.h"
#include "maps/production/Capa_vectorial_fast_creator.h"
#include "maps/production/Datos_f2.h"
#include "maps/production/Estadisticas_mpvf.h"
#include "maps/production/Mapa_vectorial_fast_creator.h"
#include "maps/production/Params_create_vect.h"
#include "maps/vector/Instala_mapas_vectoriales.h"
#include "maps/vector/Polilineas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

// Exercises the writer of fast vector maps from its parts up to whole files. The first tests work
// in memory on default levels, layer ids, thinning, clipping, point forecasts and the records of a
// cell, using small inputs whose results can be worked out by hand. The later ones write a
// three-level map, at once or in bands, and open it with the reader to compare cells, statistics
// and layer lookup. Writing follows a fixed order: header, lines, optional bands, then the closing
// call. Files go to one folder under the test home and keep their names between tests.
ZARVO_ENTORNO_PRUEBA("maps_production");

namespace {

namespace fs = std::filesystem;

// Creates the base folder but not any folder inside the name, which is why a name such as
// "no/such/x.mpvf" gives a path that cannot be written.
std::string Ruta(const std::string& nombre)
{
    const fs::path carpeta = fs::path(std::getenv("ZARVOGPS_HOME")) / "mapas";
    fs::create_directories(carpeta);
    return (carpeta / nombre).string();
}

// Binary mode keeps the \r\n line ends that the expected texts contain. A file that cannot be
// opened gives an empty string, so a search in it fails instead of crashing.
std::string Lee_Texto(const std::string& fichero)
{
    std::stringstream s;
    s << std::ifstream(fichero, std::ios::binary).rdbuf();
    return s.str();
}

// A line of n points northwards from (lon, lat), `metros` long.
TPolilineaCoords* Linea(double lon, double lat, int n, double metros, int capa)
{
    auto* p = new TPolilineaCoords;
    // A degree of latitude is taken as 111000 m. 500 points over 1000 m lie about 2 m apart. At
    // least two points are needed, because the step divides by n - 1.
    for (int i = 0; i < n; i++) p->puntos.Nuevo() = TPuntoCoord(float(lon), float(lat + metros / 111000 * i / (n - 1)));
    p->id_capa = capa;
    p->Calcula_Extremos();
    p->Calcula_Longitud();
    return p;
}

// The x of a vertex is x0 plus its position, so a test can tell from x alone which input point
// ended up where.
TDatosF2 Pieza(int capa, const char* nombre, int n, float x0 = 0)
{
    TDatosF2 f;
    f.id_capa = capa;
    f.nombre = nombre;
    for (int i = 0; i < n; i++) f.vertices.push_back(TPuntoFloat{x0 + float(i), float(i % 7)});
    return f;
}

class Escritura : public ::testing::Test {
protected:
    void SetUp() override
    {
        Grados();
        // The program's projection registry, which names the written projection.
        if (ListaProyecciones.Num() == 0) ListaProyecciones.Rellena();
        Instala_Mapas_Vectoriales();
        extension.Set_Grados(2, 41, 2.1, 41.1);
    }

    TRectCoord extension;
    DString error;
};

// Expected grids come from repeated integer division by three, with one cell as the least: 27 × 26
// becomes 9 × 8, then 3 × 2, and the 2 rows then give 1 and not 0.
TEST(NivelesDefecto, GridsFollowThePointCountTheLayerScaleAndTheClasses)
{
    Grados();
    TRectCoord cuadrado;
    cuadrado.Set_Grados(0, 0, 0.1, 0.1);
    const double w = cuadrado.Ancho_Metros();
    // The column counts below rest on this width. Cells of 400 m fit 27 times into it; another
    // projection or radius would break the table, so this is checked first.
    ASSERT_EQ(int(w / 400), 27);
    struct Caso {
        int64_t puntos;
        double escala;
        std::vector<std::pair<int, int>> celdas;
    };
    const Caso casos[] = {
        {1000, -1, {{1, 1}}},
        {100000, -1, {{9, 9}, {3, 3}, {1, 1}}},
        // The layer's smallest scale asks for cells of 0.2 × 2000 m: 27 across.
        {100000, 0.2, {{27, 26}, {9, 8}, {3, 2}, {1, 1}}},
    };
    for (const Caso& c : casos) {
        TParamsCreateVect p;
        p.Niveles_Defecto(cuadrado, c.puntos, c.escala, nullptr);
        ASSERT_EQ(p.Num(), int(c.celdas.size())) << c.puntos;
        for (int i = 0; i < p.Num(); i++) {
            EXPECT_EQ(p.Nivel(i).celdas_x, c.celdas[size_t(i)].first) << c.puntos << " level " << i;
            EXPECT_EQ(p.Nivel(i).celdas_y, c.celdas[size_t(i)].second) << c.puntos << " level " << i;
            EXPECT_EQ(p.Nivel(i).bits, 12);
        }
        EXPECT_EQ(p.Nivel(p.Num() - 1).escala_min, 1000);
        EXPECT_EQ(p.Nivel(p.Num() - 1).escala_max, 1000);
        // With three or more levels, neither of the first two is the last one, whose limits are
        // both 1000, so their ranges can be compared.
        if (p.Num() > 2) {
            EXPECT_DOUBLE_EQ(p.Nivel(0).escala_min, 0.00001);
            // Without a layer scale the limit follows from the cell width: about 11.1 km over 9
            // columns is some 1235 m, and divided by 2000 gives about 0.62.
            EXPECT_DOUBLE_EQ(p.Nivel(0).escala_max, c.escala > 0 ? c.escala : w / 9 / 2000);
            // The ranges of neighbouring levels meet at the same number, leaving no scale without
            // a level.
            EXPECT_DOUBLE_EQ(p.Nivel(1).escala_min, p.Nivel(0).escala_max);
        }
    }
    // One level per class: the finest grid first, the last level at every scale.
    TCapasPolilineas clases(nullptr, false);
    clases.Anyade_Capa_Id(0).escala_max = 5;
    clases.Anyade_Capa_Id(1).escala_max = 50;
    clases.Anyade_Capa_Id(2).escala_max = 500;
    TParamsCreateVect p;
    p.Niveles_Defecto(cuadrado, 100000, -1, &clases);
    ASSERT_EQ(p.Num(), 3);
    EXPECT_EQ(p.Nivel(0).celdas_x, 9);
    EXPECT_EQ(p.Nivel(1).celdas_x, 1);
    // The first level runs from the limit of the first class, 5, to that of the second, 50.
    EXPECT_EQ(p.Nivel(0).escala_min, 5);
    EXPECT_EQ(p.Nivel(0).escala_max, 50);
    EXPECT_EQ(p.Nivel(2).escala_min, 0);
    EXPECT_EQ(p.Nivel(2).escala_max, 0);
    // Cell counts of 0 and -3 are both raised to 1, so a level has at least one cell. The new
    // level comes after the three default ones, at index 3.
    p.Anyade_Nivel(0, 0, 0, -3, 12);
    EXPECT_EQ(p.Nivel(3).celdas_x, 1);
    EXPECT_EQ(p.Nivel(3).celdas_y, 1);
}

// Layer ids must fit in 14 bits, so 16383 is the highest that stays as it is. Replacements are
// taken from 12288 upwards, skipping ids in use: with 12288 and 12289 taken, 16384 becomes 12290
// and its sublayer 20000 becomes 12291.
TEST(TablaCapas14, IdsAbove16383GetFreeIdsFrom12288AndRunningOutFails)
{
    TCapasPolilineasMain capas(nullptr);
    capas.Anyade_Capa_Id(12288);
    capas.Anyade_Capa_Id(12289);
    capas.Anyade_Capa_Id(16383);
    capas.Anyade_Capa_Id(16384).Subcapas().Anyade_Capa_Id(20000);
    TTablaCapas14 tabla;
    DString error;
    tabla.Reinicia();
    ASSERT_TRUE(tabla.Renumera(capas, error));
    EXPECT_TRUE(capas.Busca_Capa(16383));
    EXPECT_EQ(tabla.Traduce(16384), 12290);
    EXPECT_EQ(tabla.Traduce(20000), 12291);
    EXPECT_EQ(tabla.Traduce(16383), 16383);
    // An id that was not in the renumbered tree comes back unchanged, even when it is above the
    // limit.
    EXPECT_EQ(tabla.Traduce(30000), 30000);
    // The tree itself is changed too, not just the table: the sublayer is found under its new id.
    EXPECT_TRUE(capas.Busca_Capa(12291));
    // Two writers keep their own tables.
    TTablaCapas14 otra;
    EXPECT_EQ(otra.Traduce(16384), 16384);

    TCapasPolilineasMain muchas(nullptr);
    // From 12288 to 16383 there are 4096 ids, so 4097 layers are one too many.
    for (int i = 0; i < 4097; i++) muchas.Anyade_Capa_Id(20000 + i);
    tabla.Reinicia();
    EXPECT_FALSE(tabla.Renumera(muchas, error));
    EXPECT_FALSE(error.Es_Vacia());
}

TEST_F(Escritura, CoarseLevelsKeepAboutOnePointEveryTenMetres)
{
    std::unique_ptr<TPolilineaCoords> p(Linea(2.05, 41.05, 500, 1000, 1));
    TDatosF2 f;
    f.Carga_Polilinea(*p, 7, 10, Grados(), true, nullptr, 1);
    // Points lie about 2 m apart, so a step of six is some 12 m. Indices 0 to 492 make 83 points;
    // the line's own end, 499, makes 84 and keeps the line from being shortened. Index 498 is not
    // kept.
    ASSERT_EQ(f.vertices.size(), 84u); // 0, 6, ..., 492 and 499
    for (size_t k = 0; k + 1 < f.vertices.size(); k++)
        EXPECT_FLOAT_EQ(f.vertices[k].y, p->puntos.Elem(int(k) * 6).latitud);
    EXPECT_FLOAT_EQ(f.vertices.back().y, p->puntos.Elem(499).latitud);
    // Loading again with thinning off gives exactly 500 points and not 584, so a load replaces the
    // earlier vertices instead of adding to them.
    f.Carga_Polilinea(*p, 7, 10, Grados(), false, nullptr, 1);
    EXPECT_EQ(f.vertices.size(), 500u);
    EXPECT_EQ(f.indice, 7);
}

TEST(CeldaEscritura, LongPiecesGoOnInFurtherRecordsAndAttributesArePacked)
{
    TCeldaFastCreator celda(0, 0, TRectDouble(0, 5000, 10, 0));
    TDatosF2 linea = Pieza(3, "larga", 5000);
    linea.extra.a = 200;
    // The piece holds a pointer to this list, so the list has to outlive the call that adds the
    // piece.
    const std::vector<uint16_t> valores(9, 1);
    linea.extra.lista = &valores;
    celda.Anyade_Polilinea(linea);
    const TDibVect& g = celda.geometria;
    ASSERT_EQ(g.Num_Polilineas(), 3);
    EXPECT_EQ(g.Polilinea(0).num_puntos, 2047);
    EXPECT_EQ(g.Polilinea(1).num_puntos, 2047);
    // A record holds at most 2047 points and the next one repeats its last point, so a full record
    // moves on by 2046. Here that leaves 5000 - 4092 = 908 points, and the cell stores 5002 in
    // all.
    EXPECT_EQ(g.Polilinea(2).num_puntos, 5000 - 2 * 2046);
    for (int i = 1; i < 3; i++) {
        const TPolilineaFast& r = g.Polilinea(i);
        // The repeated point joins the records; without it, a gap of one segment would show
        // between them.
        EXPECT_EQ(celda.puntos[size_t(r.primer_punto)].x, celda.puntos[size_t(r.primer_punto - 1)].x);
    }
    EXPECT_EQ(celda.puntos.back().x, 4999);
    // Values are squeezed into small ranges: 200 is stored as 15, while 55 below is stored as 5.
    // The list of nine entries gives 7 lanes; the piece below, without a list, takes its 2 from
    // the other field.
    EXPECT_EQ(g.Polilinea(0).clase_velocidad, 15);
    EXPECT_EQ(g.Polilinea(0).carriles, 7);
    TDatosF2 lenta = Pieza(3, "", 2);
    lenta.extra.a = 55;
    lenta.extra.b = 2;
    celda.Anyade_Polilinea(lenta);
    EXPECT_EQ(g.Polilinea(3).clase_velocidad, 5);
    EXPECT_EQ(g.Polilinea(3).carriles, 2);

    // A ring of 3000 points: pieces of at most 2047 that keep its area.
    TDatosF2 anillo;
    anillo.tipo = 3;
    double area = 0;
    const int n = 3000;
    // Going up to n inclusive, with the angle taken modulo n, repeats the first vertex exactly and
    // closes the ring, which thus has 3001 vertices.
    for (int i = 0; i <= n; i++) {
        const double a = 2 * M_PI * (i % n) / n;
        anillo.vertices.push_back(TPuntoFloat{float(100 * std::cos(a)), float(100 * std::sin(a))});
    }
    // This is the cross-product sum, twice the signed area. The factor of two stays in both sums,
    // as they are just compared with each other.
    for (int i = 0; i < n; i++)
        area += anillo.vertices[i].x * anillo.vertices[i + 1].y - anillo.vertices[i + 1].x * anillo.vertices[i].y;
    TCeldaFastCreator otra(0, 0, TRectDouble(-100, 100, 100, -100));
    otra.Anyade_Polilinea(anillo);
    double suma = 0;
    ASSERT_GE(otra.geometria.Num_Polilineas(), 2);
    for (int k = 0; k < otra.geometria.Num_Polilineas(); k++) {
        const TPolilineaFast& r = otra.geometria.Polilinea(k);
        EXPECT_LE(r.num_puntos, 2047);
        EXPECT_EQ(r.tipo, 3);
        // Just the stored segments are summed, so a piece that did not return to its first point
        // would lose area here. Cuts shared by two pieces are walked in opposite directions and
        // cancel out.
        for (int i = 0; i + 1 < r.num_puntos; i++) {
            const TPuntoFloat& a = otra.puntos[size_t(r.primer_punto + i)];
            const TPuntoFloat& b = otra.puntos[size_t(r.primer_punto + i + 1)];
            suma += a.x * b.y - b.x * a.y;
        }
    }
    // The absolute values let the pieces run the other way round from the ring. Twice the area is
    // about 62800, so the tolerance is about 63.
    EXPECT_NEAR(std::abs(suma), std::abs(area), std::abs(area) * 1e-3);
}

TEST(CeldaEscritura, ALineIsClippedIntoPiecesWithItsCrossingsInItsDirection)
{
    // The cell 0..10 both ways; each case lists the pieces a line leaves in it.
    using Puntos = std::vector<TPuntoFloat>;
    const float nan = std::nanf("");
    const float borde = std::nextafter(10.0f, 20.0f); // within the rounding margin of the border
    // Crossings with the border become points of the piece. In the corner cut, the segment from
    // (-1, 8) to (3, 12) meets x = 0 at y = 9 and y = 10 at x = 1, giving a piece with no vertex
    // of the line in it. A NaN vertex breaks the line: the lone point before it is dropped and a
    // new piece starts after it. A line that is a single point inside is kept.
    const struct {
        const char* caso;
        Puntos linea;
        std::vector<Puntos> piezas;
    } casos[] = {
        {"in and out", {{-5, 5}, {5, 5}, {15, 5}}, {{{0, 5}, {5, 5}, {10, 5}}}},
        {"across, both ways", {{-5, 5}, {15, 5}, {15, 6}, {-5, 6}}, {{{0, 5}, {10, 5}}, {{10, 6}, {0, 6}}}},
        {"touching at a vertex only", {{-5, 5}, {0, 5}, {-5, 6}}, {}},
        {"a long way round outside, then a corner cut and in",
         {{-5, 1}, {-6, 2}, {-7, 3}, {-5, 20}, {-1, 8}, {3, 12}, {5, 15}, {5, 5}},
         {{{0, 9}, {1, 10}}, {{5, 10}, {5, 5}}}},
        {"out and back in", {{5, 5}, {5, 15}, {6, 15}, {6, 5}}, {{{5, 5}, {5, 10}}, {{6, 10}, {6, 5}}}},
        {"a vertex on the border", {{5, 5}, {borde, 5}, {15, 5}}, {{{5, 5}, {borde, 5}}}},
        {"a NaN vertex", {{5, 5}, {nan, nan}, {5, 6}, {6, 6}}, {{{5, 6}, {6, 6}}}},
        {"a single point", {{5, 5}}, {{{5, 5}}}},
    };
    for (const auto& c : casos) {
        TDatosF2 f;
        f.vertices = c.linea;
        TPiezasLinea piezas;
        f.Recorta_Linea(TRectDouble(0, 10, 10, 0), piezas);
        // The counts are asserted before the indexing below, which would otherwise run past the
        // shorter list.
        ASSERT_EQ(piezas.Num(), int(c.piezas.size())) << c.caso;
        for (int k = 0; k < piezas.Num(); k++) {
            ASSERT_EQ(piezas.Num_Puntos(k), int(c.piezas[size_t(k)].size())) << c.caso << " " << k;
            for (int i = 0; i < piezas.Num_Puntos(k); i++) {
                // The comparison is exact on purpose: the border vertex is one float step above
                // 10, and a tolerance would not tell whether it was kept or moved to 10.
                EXPECT_EQ(piezas.Puntos(k)[i].x, c.piezas[size_t(k)][size_t(i)].x)
                    << c.caso << " " << k << " " << i;
                EXPECT_EQ(piezas.Puntos(k)[i].y, c.piezas[size_t(k)][size_t(i)].y)
                    << c.caso << " " << k << " " << i;
            }
        }
    }
}

TEST(CeldaEscritura, ALinesPointsAreForeseenInTheirCellsWithTwoMoreAtEachChange)
{
    // A 3 x 3 grid over 0..30: points by a border on both sides of it, off the map
    // (in the cell at its edge) and NaN (in the first cell).
    TNivelFastCreator nivel;
    nivel.Prepara_Celdas(TRectDouble(0, 30, 30, 0), 3, 3, 1, 12, 0);
    TDatosF2 f;
    const float nan = std::nanf("");
    // A point at exactly 10 belongs to the second column, while the next smaller float still
    // belongs to the first.
    f.vertices = {{5, 5},   {6, 5},     {10, 5}, {std::nextafter(10.0f, 0.0f), 5}, {15, 5}, {-100, 5},
                  {35, 25}, {nan, nan}, {25, 25}};
    f.Calcula_Extremos();
    nivel.Preve_Polilinea(f);
    // Cells 0,0 / 1,0 / 0,0 / 1,0 / 0,0 / 2,2 / 0,0 / 2,2: seven changes.
    EXPECT_EQ(nivel.Celda(0, 0)->previstos, 5u + 7 * 2);
    EXPECT_EQ(nivel.Celda(1, 0)->previstos, 2u + 4 * 2);
    EXPECT_EQ(nivel.Celda(2, 2)->previstos, 2u + 3 * 2);
    EXPECT_EQ(nivel.Celda(1, 1)->previstos, 0u);
}

TEST(CeldaEscritura, LinesOnTheMapBorderGoToTheBorderCells)
{
    // A 2 x 2 grid over 0..100: lines lying on each border of the map.
    TNivelFastCreator nivel;
    nivel.Prepara_Celdas(TRectDouble(0, 100, 100, 0), 2, 2, 1, 12, 0);
    struct Caso {
        float x0, y0, x1, y1;
        int columna, fila;
    };
    // Cells are 50 wide, so plain division would put coordinate 100 in column or row 2, outside
    // the grid. The outer border has to fall to the last cell. Rows count upwards from the bottom,
    // as y = 0 is in row 0.
    const Caso casos[] = {
        {100, 10, 100, 40, 1, 0}, // right border
        {60, 100, 90, 100, 1, 1}, // top border
        {0, 60, 0, 90, 0, 1},     // left border
        {10, 0, 40, 0, 0, 0},     // bottom border
    };
    for (const Caso& c : casos) {
        // The level is reused for all cases, so the records left by the previous line are removed
        // from its four cells first.
        for (int k = 0; k < 4; k++) nivel.Celda(k % 2, k / 2)->geometria.polilineas.Vacia();
        TDatosF2 f;
        f.vertices = {TPuntoFloat{c.x0, c.y0}, TPuntoFloat{c.x1, c.y1}};
        f.Calcula_Extremos();
        nivel.Reparte_Polilinea(f, -1, -1);
        EXPECT_EQ(nivel.Celda(c.columna, c.fila)->geometria.Num_Polilineas(), 1) << c.x0 << " " << c.y0;
    }
}

TEST(CeldaEscritura, RecordsGoLayerByLayerByNameAndOthersStayValidAfterThem)
{
    TCeldaFastCreator celda(0, 0, TRectDouble(0, 100, 10, 0));
    const struct {
        int capa;
        const char* nombre;
        int n;
    } registros[] = {{5, "b", 2}, {7, "x", 3}, {5, "a", 4}, {9, "z", 5}, {7, "", 6}};
    // Start values of 0, 10, 20, 30 and 40 mark the records in their order of arrival, so the
    // first x shows which points each record refers to after sorting.
    float x = 0;
    for (const auto& r : registros) {
        celda.Anyade_Polilinea(Pieza(r.capa, r.nombre, r.n, x));
        x += 10;
    }
    TCeldaFastCreator sola(0, 0, TRectDouble(0, 100, 10, 0));
    sola.Anyade_Polilinea(Pieza(9, "z", 5, 40));
    const std::vector<TPuntoFloat> antes(sola.puntos.data(), sola.puntos.data() + sola.puntos.size());
    // The one layer in this cell is not in the list given; sorting must still keep all of its
    // points.
    sola.Ordena_Por_Capas({7, 5});
    EXPECT_EQ(sola.puntos.size(), antes.size());

    // Layer 7 comes first, then 5, as the list says and not by number, each sorted by name with
    // the empty name first. Layer 9 is not listed and follows at the end.
    celda.Ordena_Por_Capas({7, 5});
    const char* esperado[] = {"", "x", "a", "b", "z"};
    const float primeros[] = {40, 10, 20, 0, 30};
    const TDibVect& g = celda.geometria;
    ASSERT_EQ(g.Num_Polilineas(), 5);
    int32_t punto = 0;
    for (int i = 0; i < 5; i++) {
        const TPolilineaFast& r = g.Polilinea(i);
        EXPECT_STREQ(r.nombre.c_str(), esperado[i]);
        // Points are moved along with their records, without gaps: with 6, 3, 4, 2 and 5 points
        // the records start at 0, 6, 9, 13 and 15, and 20 points are stored in total.
        EXPECT_EQ(r.primer_punto, punto);
        EXPECT_EQ(celda.puntos[size_t(r.primer_punto)].x, primeros[i]) << i;
        punto += r.num_puntos;
    }
    EXPECT_EQ(size_t(punto), celda.puntos.size());
}

TEST_F(Escritura, RefusalsLeaveNoFile)
{
    TMapaVectorialFastCreator sin_niveles(nullptr);
    TParamsCreateVect vacio;
    EXPECT_FALSE(sin_niveles.Crea_Cabecera(Ruta("vacio.mpvf").c_str(), extension, Grados(), error, vacio));
    EXPECT_STREQ(error.c_str(), "Error param in TMapaVectorialFast");
    TParamsCreateVect p;
    p.Anyade_Nivel(0, 0, 1, 1, 12);
    TMapaVectorialFastCreator sin_carpeta(nullptr);
    EXPECT_FALSE(sin_carpeta.Crea_Cabecera(Ruta("no/such/x.mpvf").c_str(), extension, Grados(), error, p));
    EXPECT_NE(error.Std().find("no/such/x.mpvf"), std::string::npos);
    {
        // Dropped before Escribe_Mapa: nothing is left.
        TMapaVectorialFastCreator sin_acabar(nullptr);
        ASSERT_TRUE(sin_acabar.Crea_Cabecera(Ruta("medio.mpvf").c_str(), extension, Grados(), error, p));
    }
    // The writer was destroyed at the end of the block above, so both the final name and the
    // working name ending in .$$$ must be gone by now.
    EXPECT_FALSE(fs::exists(Ruta("medio.mpvf")));
    EXPECT_FALSE(fs::exists(Ruta("medio.mpvf.$$$")));
}

class MapaEscrito : public Escritura {
protected:
    // Three levels (3 × 3, 2 × 2, 1 × 1): layer 1 on every level, layer 2 on level 2
    // only, layer 77 missing from the tree.
    std::string Escribe(bool por_bandas)
    {
        // The two ways of writing use different names, so that one test can hold both files open
        // and compare them.
        const std::string fichero = Ruta(por_bandas ? "bandas.mpvf" : "mapa.mpvf");
        TMapaVectorialFastCreator m(nullptr);
        m.capas.Anyade_Capa_Id(1);
        m.capas.Anyade_Capa_Id(2);
        TParamsCreateVect p;
        p.Anyade_Nivel(0, 0.5, 3, 3, 12);
        p.Anyade_Nivel(0.5, 2, 2, 2, 12);
        p.Anyade_Nivel(2, 1000, 1, 1, 12);
        EXPECT_TRUE(m.Crea_Cabecera(fichero.c_str(), extension, Grados(), error, p)) << error.c_str();
        // The writer keeps a pointer to these levels, so they must stay alive until the map has
        // been written.
        m.parametros = &p;
        TCjtoPolilineasCoords cjto;
        // 9000 m are about 0.081 degrees, from 41.01 to 41.091. The rows of level 0 are a third of
        // 0.1 degrees high, so the line passes through all three, inside the first column.
        cjto.Anyade_Polilinea(Linea(2.01, 41.01, 50, 9000, 1));
        cjto.Anyade_Polilinea(Linea(2.09, 41.09, 2, 100, 2));
        cjto.Anyade_Polilinea(Linea(2.05, 41.05, 2, 100, 77));
        cjto.Asigna_Capas();
        // The result is the number of levels that took the line. The two arguments after the index
        // are the first and last level allowed, with -1 for no limit: 3 levels here, then 1 for
        // level 2 alone and 1 for level 0 alone.
        EXPECT_EQ(m.Anyade_Polilinea(cjto, cjto.Polilinea(0), 0, -1, -1, -1, -1, nullptr), 3);
        EXPECT_EQ(m.Anyade_Polilinea(cjto, cjto.Polilinea(1), 1, 2, 2, -1, -1, nullptr), 1);
        EXPECT_EQ(m.Anyade_Polilinea(cjto, cjto.Polilinea(2), 2, 0, 0, -1, -1, nullptr), 1);
        if (por_bandas) {
            // Level 0 in two bands of rows, whose cells' offsets go to their own
            // places of the level's table.
            EXPECT_TRUE(m.Escribe_Nivel(0, nullptr, 0, 0, error)) << error.c_str();
            EXPECT_TRUE(m.Escribe_Nivel(0, nullptr, 1, 2, error)) << error.c_str();
            // Row limits of -1 write the whole level. The closing call below runs in both modes
            // and here finds the levels already written.
            for (int i = 1; i < 3; i++)
                EXPECT_TRUE(m.Escribe_Nivel(i, nullptr, -1, -1, error)) << error.c_str();
        }
        EXPECT_TRUE(m.Escribe_Mapa(nullptr, error)) << error.c_str();
        return fichero;
    }

    std::unique_ptr<TMapaVectorialFast> Abre(const std::string& fichero)
    {
        auto mapa = std::make_unique<TMapaVectorialFast>(nullptr);
        // The fatal ASSERT form returns without a value and so cannot be used in a function that
        // returns one; a failure is recorded and the test goes on.
        EXPECT_TRUE(mapa->Abre_Cabecera(fichero.c_str(), error, nullptr, nullptr, false)) << error.c_str();
        return mapa;
    }
};

TEST_F(MapaEscrito, LevelsCellsAndTheStatisticsFileAreWritten)
{
    const std::string fichero = Escribe(false);
    auto mapa = Abre(fichero);
    ASSERT_EQ(mapa->niveles.Num(), 3);
    EXPECT_EQ(mapa->version, 22);
    EXPECT_EQ(mapa->niveles.Elem(0).columnas, 3);
    EXPECT_EQ(mapa->niveles.Elem(1).umbral, 2);
    int registros = 0;
    for (int r = 0; r < 3; r++)
        for (int c = 0; c < 3; c++) {
            auto celda = mapa->Lee_Celda(0, c, r);
            // Cells without lines must be readable too: all nine come back as objects, although
            // just three or four of them hold records.
            ASSERT_TRUE(celda) << c << "," << r;
            registros += celda->geometria.Num_Polilineas();
        }
    // The 9 km line crosses the three rows of level 0 and the orphan one cell.
    EXPECT_EQ(registros, 4);
    const std::string texto = Lee_Texto(Ruta("mapa.mpvf_stats"));
    EXPECT_NE(texto.find("ncapa=0\r\n  ncells=9\r\n  ncellsx=3  ncellsy=3\r\n  escala=0.500000\r\n"), std::string::npos);
    EXPECT_NE(texto.find("  tot_vectors      =4\r\n"), std::string::npos);
    EXPECT_NE(texto.find("ncapa=2"), std::string::npos);
}

TEST_F(MapaEscrito, BandsWriteTheSameCellsWithoutTheStatisticsFile)
{
    const std::string una = Escribe(false);
    // The folder outlives a test, so a statistics file from an earlier run could make the check
    // below fail.
    fs::remove(Ruta("bandas.mpvf_stats"));
    const std::string bandas = Escribe(true);
    EXPECT_FALSE(fs::exists(Ruta("bandas.mpvf_stats")));
    auto a = Abre(una), b = Abre(bandas);
    for (int i = 0; i < 3; i++) {
        const TCapaVectorialFast& n = a->niveles.Elem(i);
        for (int k = 0; k < n.columnas * n.filas; k++) {
            auto ca = a->Lee_Celda(i, k % n.columnas, k / n.columnas);
            auto cb = b->Lee_Celda(i, k % n.columnas, k / n.columnas);
            ASSERT_TRUE(ca && cb);
            EXPECT_EQ(ca->geometria.Num_Polilineas(), cb->geometria.Num_Polilineas());
            EXPECT_EQ(ca->geometria.Num_Puntos(), cb->geometria.Num_Puntos());
        }
    }
}

TEST_F(MapaEscrito, TheStatisticsScanFindsOrphansAndLetsTheLayerLookupReadOneCell)
{
    const std::string fichero = Escribe(false);
    TRectCoord rect;
    // A value that is neither null nor a real line: finding null afterwards proves that the failed
    // lookup set it. It must not be dereferenced.
    TPolilineaCoords* polilinea = reinterpret_cast<TPolilineaCoords*>(1);
    {
        // Before any scan: every cell of level 0 read, and nothing found.
        auto mapa = Abre(fichero);
        EXPECT_FALSE(mapa->Primera_Polilinea_Capa(2, rect, polilinea, nullptr));
        // All 3 × 3 cells of level 0 were read in vain, as layer 2 was stored on level 2 alone.
        EXPECT_EQ(mapa->celdas_leidas, 9);
        EXPECT_EQ(polilinea, nullptr);
    }
    auto mapa = Abre(fichero);
    Escribe_Estadisticas_MPVF(*mapa, nullptr);
    const std::string texto = Lee_Texto(Ruta("mapa.stat2"));
    // Searching backwards from position 0 can match just at the start, so this checks how the text
    // begins.
    EXPECT_EQ(texto.rfind("Number of layers:3\r\nLayer 0\r\n  ncellsx:3    ncellsy:3\r\n", 0), 0u);
    EXPECT_NE(texto.find("Capas huerfanas: 77,\r\n"), std::string::npos);
    // The second search starts one character after the first match, so the orphan line must appear
    // once in the whole text, not once per level.
    EXPECT_EQ(texto.find("Capas huerfanas", texto.find("Capas huerfanas") + 1), std::string::npos);
    EXPECT_EQ(mapa->capas.Busca_Capa(2)->num_elementos, 1);
    // The scan has read cells itself; the counter starts again so that it measures the lookup
    // alone.
    mapa->celdas_leidas = 0;
    ASSERT_TRUE(mapa->Primera_Polilinea_Capa(2, rect, polilinea, nullptr));
    EXPECT_EQ(mapa->celdas_leidas, 1);
    // The first element is the level where the line was found, the one it was written to.
    EXPECT_EQ(mapa->celda_hallada[0], 2);
    double lon1, lat1, lon2, lat2;
    rect.Limites_Grados(lon1, lat1, lon2, lat2);
    // The rectangle starts at the line's southern end. The tolerance of 0.0001 degrees, about 11 m
    // in latitude, leaves room for the rounding of stored coordinates.
    EXPECT_NEAR(lon1, 2.09, 1e-4);
    EXPECT_NEAR(lat1, 41.09, 1e-4);

    // Removing a layer takes it out of its list.
    mapa->Borra_Capa(mapa->capas.Busca_Capa(2), false);
    EXPECT_EQ(mapa->capas.Busca_Capa(2), nullptr);
    // Layer 1 is the one left, which also shows that the orphan id 77 was not added to the tree by
    // the scan.
    EXPECT_EQ(mapa->capas.Num(), 1);
}

TEST(EstadisticasNivel, EmptyCellsAreCountedAndAveragesDivideByOneWithoutData)
{
    TEstadisticasNivel n;
    // The empty cell does not count as filled: the number of empty ones is the given total of 4
    // less the cells with data, so it stays at 4 here and drops to 2 after two filled cells.
    n.Acumula(TEstadisticasCelda{});
    DString t;
    n.Texto(4, t);
    EXPECT_EQ(t.Std().rfind("  ncells vacios=4\r\n  tot_tamany_ram   =0\r\n", 0), 0u);
    EXPECT_NE(t.Std().find("  mig_caracs_labels=0\r\n"), std::string::npos);
    TEstadisticasCelda c;
    c.memoria = 10;
    c.puntos = 3;
    n.Acumula(c);
    c.puntos = 5;
    n.Acumula(c);
    // The text is emptied first, so that the searches below cannot match lines of the earlier
    // report.
    t.Vacia();
    n.Texto(4, t);
    EXPECT_NE(t.Std().find("  ncells vacios=2\r\n"), std::string::npos);
    EXPECT_NE(t.Std().find("  max_punts        =5\r\n"), std::string::npos);
    // The average covers the two filled cells: (3 + 5) / 2 = 4. Counting the empty one as well
    // would give 2.
    EXPECT_NE(t.Std().find("  mig_punts        =4\r\n"), std::string::npos);
}

} // namespace
