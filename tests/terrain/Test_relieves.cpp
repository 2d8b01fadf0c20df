#include "Rejillas_prueba.h"

#include "app/settings/Config.h"
#include "common/Proyecciones_prueba.h"
#include "data/Polilinea_coords.h"
#include "data/Undo.h"
#include "maps/raster/Cjto_charts.h"
#include "terrain/Dem.h"
#include "terrain/Relieve.h"
#include "terrain/Relieves.h"

#include <atomic>
#include <limits>
#include <thread>

namespace {

// A layer holding a flat grid of spacing d whose upper-left node is (x0, y1).
TRelieve* Capa(double x0, double y1, int columnas, int filas, double d, double valor)
{
    auto dem = std::make_unique<Tdem>(nullptr, nullptr);
    dem->Crea_Grid(UTM31(), x0, y1 - filas * d, x0 + columnas * d, y1, d, d);
    dem->datum = Lista_Datums().Busca_Datum("WGS 84");
    for (int r = 0; r < filas; r++)
        for (int c = 0; c < columnas; c++) dem->Pon_Altura_Nodo(c, r, valor);
    auto* capa = new TRelieve(nullptr);
    capa->fichero = TStringNomFitx(("capa" + std::to_string(int(d)) + ".hdr").c_str());
    capa->Pon_Dem(std::move(dem));
    return capa;
}

TPuntoCoord En(double x, double y)
{
    TPuntoCoord c;
    EXPECT_TRUE(UTM31().XY_a_Coord(vector2D(x, y), c, -1));
    return c;
}

class Relieves : public ::testing::Test {
protected:
    void SetUp() override { ConfigGPS->Dems_as_Maps.Pon(true); }
    TRelieves set;
};

// The finest layer that covers a position answers; covering only within the
// one-cell margin doubles a layer's rank.
TEST_F(Relieves, TheFinestCoveringLayerAnswers)
{
    // Values name the layers: 90, 30 and 25 m grids.
    set.Anyadir(Capa(500000, 4010000, 100, 100, 90, 900), -1);
    set.Anyadir(Capa(500000, 4010000, 20, 20, 30, 300), -1);
    set.Anyadir(Capa(502000, 4010000, 20, 20, 25, 250), -1);
    struct {
        double x, y, alt;
    } casos[] = {
        {500100, 4009900, 300}, // inside the 30 m grid (and the 90 m one)
        {500585, 4009900, 300}, // the 30 m grid's margin only: rank 60 beats 90
        {501990, 4009900, 250}, // the 25 m grid's margin only: rank 50 beats 90
        {500700, 4009900, 900}, // the 90 m grid alone
        {600000, 4009900, -5},  // nothing covers it
    };
    for (const auto& c : casos) EXPECT_EQ(set.Altura(En(c.x, c.y), -5), c.alt) << c.x << " " << c.y;
    // Finest first: the 25 m grid became the first layer.
    EXPECT_EQ(set.Elem(0)->Altura(En(502100, 4009900), 0), 250);
    EXPECT_NEAR(set.Resolucion_Minima(), 25 * 19.0 / 20, 0.5);
}

TEST_F(Relieves, MarginRankLosesToAFullyCoveringFinerGrid)
{
    set.Anyadir(Capa(500000, 4010000, 30, 20, 30, 300), -1);
    set.Anyadir(Capa(500600, 4010000, 20, 20, 25, 250), -1);
    // In the 30 m grid and within the 25 m grid's margin: 30 < 2 x 25.
    EXPECT_EQ(set.Altura(En(500590, 4009900), -5), 300);
}

TEST_F(Relieves, OneLayerIsAskedWithoutCoverage)
{
    set.Anyadir(Capa(500000, 4010000, 10, 10, 30, 300), -1);
    EXPECT_EQ(set.Altura(En(600000, 4009900), -77), -77);
    EXPECT_EQ(set.Busca_Dem(En(600000, 4009900), true), -1);
}

TEST_F(Relieves, ANoDataNodeOfTheFirstGridIsAnsweredByTheSecond)
{
    TRelieve* fina = Capa(500000, 4010000, 10, 10, 30, 300);
    fina->Dem()->Pon_Altura_Nodo(3, 3, -9999);
    set.Anyadir(fina, -1);
    set.Anyadir(Capa(500000, 4010000, 10, 10, 90, 900), -1);
    EXPECT_EQ(set.Altura(En(500000 + 3 * 30 + 1, 4010000 - 3 * 30 - 1), -5), 900);
    EXPECT_EQ(set.Altura(En(500000 + 5 * 30 + 1, 4010000 - 5 * 30 - 1), -5), 300);
}

TEST_F(Relieves, HiddenLayersAreSkippedOnlyWhenAsked)
{
    TRelieve* fina = Capa(500000, 4010000, 10, 10, 30, 300);
    set.Anyadir(fina, -1);
    set.Anyadir(Capa(500000, 4010000, 10, 10, 90, 900), -1);
    fina->Pon_Flag(Flag_Visible, false);
    EXPECT_EQ(set.Busca_Dem(En(500100, 4009900), false), 1);
    EXPECT_EQ(set.Busca_Dem(En(500100, 4009900), true), 0);
}

TEST_F(Relieves, ChartLayersTakePartOnlyWithDemsAsMaps)
{
    std::unique_ptr<TRelieve> chart(Capa(500000, 4010000, 10, 10, 30, 300));
    set.Pon_Relieves_Charts({chart.get()});
    EXPECT_EQ(set.Num(), 1);
    EXPECT_EQ(set.Altura(En(500100, 4009900), -5), 300);
    ConfigGPS->Dems_as_Maps.Pon(false);
    EXPECT_EQ(set.Num(), 0);
    EXPECT_EQ(set.Altura(En(500100, 4009900), -5), -5);
    set.Pon_Relieves_Charts({});
}

// With "Dems_as_Maps" the chart set paints the display charts of the shown models
// behind its own charts; without it, the grids paint themselves.
TEST_F(Relieves, TheChartSetPaintsTheDisplayChartsOfShownModels)
{
    TCjtoCharts charts(nullptr);
    charts.Pon_Relieves(&set);
    TRelieve* capa = Capa(500000, 4010000, 10, 10, 30, 300);
    TRelieve* oculta = Capa(500000, 4010000, 10, 10, 90, 900);
    set.Anyadir(capa, -1);
    set.Anyadir(oculta, -1);
    for (TRelieve* r : {capa, oculta}) r->Dem()->Crea_Colores(true, nullptr);
    oculta->Pon_Flag(Flag_Visible, false);
    auto Lista = [&] {
        charts.Actualiza_Relieves();
        VectorP<TMapa> lista(5, 5, false);
        charts.Lista_Pintado(lista);
        std::vector<TElementoGPS*> v;
        for (int i = lista.Primero(); i < lista.Num(); i++) v.push_back(&lista[i]);
        return v;
    };
    ASSERT_NE(capa->Chart(), nullptr);
    EXPECT_EQ(Lista(), std::vector<TElementoGPS*>{capa->Chart()});
    ConfigGPS->Dems_as_Maps.Pon(false);
    EXPECT_TRUE(Lista().empty());
    ConfigGPS->Dems_as_Maps.Pon(true);
    charts.Pon_Relieves(nullptr);
}

// The tints of every grid span the heights of all of them, so that models side by
// side meet in the same colours; a model that goes gives the others their range back.
TEST_F(Relieves, TheTintsOfEveryGridSpanTheHeightsOfAll)
{
    TRelieve* bajo = Capa(500000, 4010000, 10, 10, 30, 100);
    bajo->Dem()->Pon_Altura_Nodo(0, 0, 200);
    TRelieve* alto = Capa(500300, 4010000, 10, 10, 90, 1000);
    alto->Dem()->Pon_Altura_Nodo(0, 0, 3000);
    set.Anyadir(bajo, -1);
    set.Anyadir(alto, -1);
    for (TRelieve* r : {bajo, alto}) {
        double a = 0, b = 0;
        ASSERT_TRUE(r->Dem()->Rango_Colores(a, b));
        EXPECT_EQ(a, 100);
        EXPECT_EQ(b, 3000);
    }
    set.Borra(1);
    double a = 0, b = 0;
    ASSERT_TRUE(bajo->Dem()->Rango_Colores(a, b));
    EXPECT_EQ(a, 100);
    EXPECT_EQ(b, 200);
}

TEST_F(Relieves, RemovingAndTakingOutLayers)
{
    set.Anyadir(Capa(500000, 4010000, 10, 10, 90, 900), -1);
    set.Anyadir(Capa(500000, 4010000, 10, 10, 30, 300), -1);
    EXPECT_EQ(set.Anyadir(nullptr, -1), 0);
    EXPECT_EQ(set.Anyadir(Capa(500000, 4010000, 10, 10, 60, 600), 7), 0);
    ASSERT_EQ(set.Num(), 2);
    EXPECT_EQ(set.Busca_Fichero("CAPA90.HDR"), set.Elem(1));
    set.Borra(0);
    ASSERT_EQ(set.Num(), 1);
    std::unique_ptr<TInterfazRelieve> fuera(set.Elem(0));
    EXPECT_TRUE(set.Quita(fuera.get()));
    EXPECT_FALSE(set.Quita(fuera.get()));
    EXPECT_EQ(set.Num(), 0);
    EXPECT_FALSE(set.Todos_Grid());
}

// The brush paints every grid that covers its centre into one undo group; a stroke
// that touches no grid makes none.
TEST_F(Relieves, TheBrushPaintsEveryCoveringGridAndIsUndoneAsOneStep)
{
    set.Anyadir(Capa(500000, 4010000, 10, 10, 30, 300), -1);
    set.Anyadir(Capa(500000, 4010000, 10, 10, 90, 900), -1);
    struct : TPropietarioUndo {
        bool Contiene_Elemento(const TElementoGPS*) override { return true; }
        void Borra_Elemento(TElementoGPS*) override {}
        TElementoGPS* Crea_Elemento(int, TElementoGPS*) override { return nullptr; }
    } propietario;
    TUndoEditElementoGPS historia(propietario);
    std::unique_ptr<TUndoVirtual> grupo;
    TRectCoord fuera;
    fuera.Anyadir_Punto(En(700000, 4009900), 0, false);
    fuera.Anyadir_Punto(En(700100, 4009800), 0, false);
    EXPECT_FALSE(set.Pincel(fuera, En(700050, 4009850), 1234, propietario, grupo));
    EXPECT_EQ(grupo, nullptr);
    TRectCoord rect;
    rect.Anyadir_Punto(En(500000, 4010000), 0, false);
    rect.Anyadir_Punto(En(500200, 4009800), 0, false);
    ASSERT_TRUE(set.Pincel(rect, En(500100, 4009900), 1234, propietario, grupo));
    ASSERT_TRUE(set.Pincel(rect, En(500100, 4009900), 77, propietario, grupo));
    EXPECT_EQ(set.Elem(0)->Dem()->Valor(3, 3, 0), 77);
    EXPECT_EQ(set.Elem(1)->Dem()->Valor(1, 1, 0), 77);
    EXPECT_TRUE(set.Elem(0)->Esta_Modificado());
    ASSERT_TRUE(historia.Registra_Grupo_Relieve(std::move(grupo)));
    ASSERT_TRUE(historia.Deshaz());
    EXPECT_EQ(set.Elem(0)->Dem()->Valor(3, 3, 0), 300);
    EXPECT_EQ(set.Elem(1)->Dem()->Valor(1, 1, 0), 900);
    EXPECT_EQ(historia.Num_Pasos(), 0);
}

// The march from above the ceiling starts at 9500 m and finds flat ground; a level
// ray that never comes down gives up after 100 km; a ray with no number in it fails.
TEST_F(Relieves, RayAndTerrain)
{
    set.Anyadir(Capa(400000, 4100000, 200, 200, 1000, 1000), -1);
    TPuntoCoord punto;
    const vector3D arriba(450000, 4050000, 20000), abajo(450000, 4050000, 0);
    ASSERT_TRUE(set.Interseccion_Rayo(arriba, abajo, UTM31(), punto));
    vector2D p;
    ASSERT_TRUE(UTM31().Coord_a_XY(punto, p, -1));
    EXPECT_NEAR(p.x, 450000, 1);
    EXPECT_NEAR(p.y, 4050000, 1);
    EXPECT_FALSE(set.Interseccion_Rayo(vector3D(450000, 4050000, 2000), vector3D(450100, 4050000, 2000), UTM31(),
                                       punto));
    EXPECT_FALSE(set.Interseccion_Rayo(arriba, arriba, UTM31(), punto));
    // A ray unprojected through matrices of no number ends at once.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_FALSE(set.Interseccion_Rayo(vector3D(nan, nan, nan), abajo, UTM31(), punto));
    EXPECT_FALSE(set.Interseccion_Rayo(arriba, vector3D(450000, nan, 0), UTM31(), punto));
}

// Workers query while layers are added and closed (run under TSan).
TEST_F(Relieves, QueriesWhileLayersComeAndGo)
{
    std::atomic<bool> fin{false};
    std::vector<std::thread> hilos;
    for (int i = 0; i < 3; i++)
        hilos.emplace_back([&] {
            const TPuntoCoord c = En(500100, 4009900);
            while (!fin) {
                const double h = set.Altura(c, -5);
                EXPECT_TRUE(h == -5 || h == 300 || h == 900) << h;
                set.Busca_Dem(c, true);
            }
        });
    for (int i = 0; i < 50; i++) {
        set.Anyadir(Capa(500000, 4010000, 10, 10, 30, 300), -1);
        set.Anyadir(Capa(500000, 4010000, 10, 10, 90, 900), -1);
        set.Borra(0);
        set.Vacia();
    }
    fin = true;
    for (auto& h : hilos) h.join();
}

TEST(ListaDemsXproy, FindsNearTheCurrentEntryOnly)
{
    std::vector<std::unique_ptr<Tdem>> dems;
    TListaDemsXproy lista;
    EXPECT_EQ(lista.Busca(0, 0), nullptr);
    // Ten grids side by side, added out of order.
    for (int i : {5, 1, 9, 0, 3, 7, 2, 8, 4, 6}) {
        dems.push_back(std::make_unique<Tdem>(nullptr, nullptr));
        dems.back()->Crea_Grid(UTM31(), 500000 + i * 1000, 4000000, 500000 + i * 1000 + 1000, 4001000, 100, 100);
        lista.Anyadir(dems.back().get(), i);
    }
    for (int i = 0; i < lista.Num(); i++) EXPECT_EQ(lista[i].indice, i);
    ASSERT_NE(lista.Busca(500050, 4000500), nullptr);
    EXPECT_EQ(lista.Busca(500050, 4000500)->indice, 0);
    EXPECT_EQ(lista.Busca(503500, 4000500)->indice, 3);
    // Six entries away from the current one: not searched.
    EXPECT_EQ(lista.Busca(509500, 4000500), nullptr);
    EXPECT_EQ(lista.Busca(505500, 4000500)->indice, 5);
    EXPECT_EQ(lista.Busca(509500, 4000500), nullptr);
    EXPECT_EQ(lista.Busca(507500, 4000500)->indice, 7);
    EXPECT_EQ(lista.Busca(509500, 4000500)->indice, 9);
}

} // namespace
