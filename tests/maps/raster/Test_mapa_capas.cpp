// Multi-layer charts: an IMP file listing chart, track and waypoint layers, loading
// every chart layer and calibrating over them, the failures of a layer, writing the
// layers back, the layers as the chart's children, deleting them with the chart, and
// the set of charts painting and finding the chart layers in the chart's place.

#include "Capas_prueba.h"
#include "Pinta_bloques.h"
#include "Prueba_charts.h"

#include "base/Fichero_ulx.h"
#include "coords/Lista_proyecciones.h"
#include "coords/Punt_coords.h"
#include "data/Cjto_balizas.h"
#include "drawing/Dibig_format.h"
#include "maps/raster/Cjto_charts.h"
#include "maps/raster/Mapa.h"
#include "maps/raster/Submapas.h"
#include "tracks/Vol_gps.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Runs from 41.38, 2.18 to 41.39, 2.19. The drawing test looks for the track at the midpoint,
// 41.385, 2.185, so moving either point means moving that check too.
const char* Track_PLT = "OziExplorer Track Point File Version 2.1\r\nWGS 84\r\nAltitude is in Feet\r\n"
                        "Reserved 3\r\n0,2,255,t,0,0,2,8421376\r\n2\r\n"
                        "41.38,2.18,0,100,45000.5,,\r\n41.39,2.19,0,110,45000.6,,\r\n";

// Gives each test a folder of its own with two chart layers and their images, a track and a
// waypoint file. The layer files refer to each other by bare name, so they must stay together in
// that folder.
class MapaCapas : public testing::Test {
protected:
    void SetUp() override
    {
        // The projection list is shared by the whole program and SetUp runs before each test, so
        // it is filled only while empty.
        if (ListaProyecciones.Num() == 0) ListaProyecciones.Rellena();
        // The process number and the test name keep tests that run at the same time out of each
        // other's folders.
        dir_ = fs::temp_directory_path() / ("zarvo_capas_" + std::to_string(::getpid()) + "_" +
                                            testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        // The two positions are 4 km apart, the width of one layer, so b begins where a ends.
        // Together they cover the 8 km by 3 km that the load test expects.
        Escribe("a.imp", Capa_UTM("a.bmp", 430000));
        Escribe("b.imp", Capa_UTM("b.bmp", 434000));
        Escribe("t.plt", Track_PLT);
        fs::copy_file(ZARVO_SOURCE_DIR "/tests/data/fixtures/marcas_etiquetas.wpt", dir_ / "w.wpt");
        Imagen("a.bmp");
        Imagen("b.bmp");
    }
    void TearDown() override { fs::remove_all(dir_); }

    TStringNomFitx Ruta(const std::string& nombre) const { return TStringNomFitx((dir_ / nombre).c_str()); }
    TStringNomFitx Escribe(const std::string& nombre, const std::string& texto) const
    {
        std::ofstream(dir_ / nombre, std::ios::binary) << texto;
        return Ruta(nombre);
    }
    // An ASSERT leaves only this function: the failure is recorded, but SetUp goes on to its next
    // step.
    void Imagen(const std::string& nombre) const
    {
        TDibIGformat d;
        ASSERT_TRUE(d.Crea(40, 30, 24, 0, nullptr));
        DString error;
        ASSERT_TRUE(d.Guarda(Ruta(nombre).c_str(), error)) << error.c_str();
    }
    // The multi-layer chart of the file, or null with the error.
    std::unique_ptr<TMapa> Abre(const TStringNomFitx& nombre, DString& error) const
    {
        auto m = std::make_unique<TMapa>(nullptr);
        if (!m->Abre(nombre, error, nullptr)) return nullptr;
        return m;
    }
    // Can return null, because EXPECT does not stop the test, so each caller asserts the pointer
    // first. The order of the names matters: tests reach the layers by index.
    std::unique_ptr<TMapa> Abre_Todas()
    {
        DString error;
        auto m = Abre(Escribe("todas.imp", Multicapa({"a.imp", "b.imp", "t.plt", "w.wpt"})), error);
        EXPECT_TRUE(m) << error.c_str();
        return m;
    }

    fs::path dir_;
};

TEST_F(MapaCapas, ReadsChartTrackAndWaypointLayers)
{
    auto m = Abre_Todas();
    ASSERT_TRUE(m && m->submapas);
    const TVecSubMapas& capas = *m->submapas;
    // Layers are split by kind, charts in `mapas` and the rest in `elementos`, and each list keeps
    // the order of the file. The track is therefore elementos[0] although it is the third layer.
    ASSERT_EQ(capas.mapas.Num(), 2);
    ASSERT_EQ(capas.elementos.Num(), 2);
    EXPECT_STREQ(capas.mapas[0].fichero.Nombre().c_str(), "a.imp");
    EXPECT_STREQ(capas.mapas[1].fichero.Nombre().c_str(), "b.imp");
    EXPECT_NE(dynamic_cast<TVolGPS*>(&capas.elementos[0]), nullptr);
    EXPECT_NE(dynamic_cast<TBalizas*>(&capas.elementos[1]), nullptr);
    for (TElementoGPS* e : {static_cast<TElementoGPS*>(&capas.mapas[0]), &capas.elementos[1]}) {
        EXPECT_TRUE(e->Tiene_Flag(Flag_Capa_De_Mapa));
        EXPECT_EQ(e->Retorna_Padre(), m.get());
    }
    EXPECT_STREQ(m->nombre_mostrado.c_str(), "Both");
}

TEST_F(MapaCapas, LoadingLoadsEveryChartLayerAndCalibratesOverThem)
{
    auto m = Abre_Todas();
    ASSERT_TRUE(m);
    // Copied before loading to show that calibrating over the layers leaves the chart standing for
    // its own file, instead of turning it into a generated one.
    const TStringNomFitx fichero = m->fichero;
    DString error;
    bool falta = true;
    ASSERT_TRUE(m->Carga(1, error, falta, 0, nullptr)) << error.c_str();
    EXPECT_FALSE(falta);
    EXPECT_EQ(m->generado, 0);
    EXPECT_STREQ(m->fichero.c_str(), fichero.c_str());
    // Both layers' corners lie on the chart's virtual image, and together reach
    // all four of its sides.
    double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
    // The limits start inside out, so the first corner replaces all four. Each corner of a 40 x 30
    // layer goes from layer pixel to coordinate to pixel of the whole chart, which tests both
    // calibrations together.
    for (int i = 0; i < 2; i++) {
        TMapa& capa = m->submapas->mapas[i];
        EXPECT_TRUE(capa.Tiene_Bitmap()) << i;
        for (const vector2D& p : {vector2D(0, 0), vector2D(40, 0), vector2D(40, 30), vector2D(0, 30)}) {
            TPuntoCoord c;
            vector2D en_multicapa;
            ASSERT_TRUE(capa.Pixel_a_Coord(p, c));
            ASSERT_TRUE(m->Coord_a_Pixel(c, en_multicapa));
            x0 = std::min(x0, en_multicapa.x);
            y0 = std::min(y0, en_multicapa.y);
            x1 = std::max(x1, en_multicapa.x);
            y1 = std::max(y1, en_multicapa.y);
        }
    }
    ASSERT_GT(m->ancho, 0);
    ASSERT_GT(m->alto, 0);
    EXPECT_LE(std::max(m->ancho, m->alto), 10000);
    // One percent of each side is allowed, 100 pixels on a side of 10000.
    const double tol_x = 0.01 * m->ancho, tol_y = 0.01 * m->alto;
    EXPECT_NEAR(x0, 0, tol_x);
    EXPECT_NEAR(x1, m->ancho, tol_x);
    EXPECT_NEAR(y0, 0, tol_y);
    EXPECT_NEAR(y1, m->alto, tol_y);
    // The layers side by side: 8 km by 3 km.
    EXPECT_NEAR(double(m->ancho) / m->alto, 8.0 / 3.0, 0.1);
    // Its extent, that a view zooms to, is theirs.
    TRectCoord extension, de_capas;
    ASSERT_TRUE(m->Calcula_Extension(extension));
    // The same rectangle goes through both calls without being emptied, so it grows to cover the
    // two layers and can be compared with the chart's own extent.
    for (int i = 0; i < 2; i++) ASSERT_TRUE(m->submapas->mapas[i].Calcula_Extension(de_capas));
    EXPECT_NEAR(extension.p1.x, de_capas.p1.x, 0.005);
    EXPECT_NEAR(extension.p1.y, de_capas.p1.y, 0.005);
    EXPECT_NEAR(extension.p2.x, de_capas.p2.x, 0.005);
    EXPECT_NEAR(extension.p2.y, de_capas.p2.y, 0.005);
}

TEST_F(MapaCapas, OneFailingLayerFailsTheLoadAndTheOthersStillLoad)
{
    // Opening still succeeds without the image, because a layer's bitmap is read by Carga and not
    // by Abre.
    fs::remove(dir_ / "b.bmp");
    auto m = Abre_Todas();
    ASSERT_TRUE(m);
    DString error;
    bool falta = true;
    EXPECT_FALSE(m->Carga(1, error, falta, 0, nullptr));
    // The layer's missing image is not the chart's: no file to look for is reported.
    EXPECT_FALSE(falta);
    EXPECT_NE(std::string(error.c_str()).find("b.bmp"), std::string::npos) << error.c_str();
    // False from Carga does not mean that nothing was loaded: the first layer keeps its bitmap.
    EXPECT_TRUE(m->submapas->mapas[0].Tiene_Bitmap());
    EXPECT_FALSE(m->submapas->mapas[1].Tiene_Bitmap());
}

TEST_F(MapaCapas, LayersThatCannotBeReadFailTheFile)
{
    // Names itself as its second layer, so following the layers without a check would never end.
    Escribe("self.imp", Multicapa({"a.imp", "self.imp"}));
    const std::string imp = Ruta("x.imp").c_str();
    struct Caso {
        const char* capa;
        std::string error;
    } casos[] = {
        {"w.gpx", "Rizirora layer cannot be created: " + imp + " unknown file type: " + Ruta("w.gpx").c_str()},
        {"dem.hdr", std::string("Elevation model layers cannot be read: ") + Ruta("dem.hdr").c_str()},
        {"fotos.fgrp", std::string("Photo group layers cannot be read yet: ") + Ruta("fotos.fgrp").c_str()},
        {"self.imp", std::string("Calibration files refer to each other: ") + Ruta("self.imp").c_str()},
    };
    // The first three files are never created: these layers are refused for their extension,
    // before any attempt to open them. Each case puts b.imp first, so a good layer ahead of the
    // bad one does not save the file.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.capa);
        DString error;
        EXPECT_FALSE(Abre(Escribe("x.imp", Multicapa({"b.imp", c.capa})), error));
        EXPECT_STREQ(error.c_str(), c.error.c_str());
    }
    // A missing layer file fails with its own open error.
    DString error;
    EXPECT_FALSE(Abre(Escribe("x.imp", Multicapa({"nada.imp"})), error));
    EXPECT_NE(std::string(error.c_str()).find("nada.imp"), std::string::npos) << error.c_str();
}

TEST_F(MapaCapas, WrittenAndReadBackKeepsTheLayers)
{
    auto m = Abre_Todas();
    ASSERT_TRUE(m);
    // A chart layer of no calibration file of its own keeps its zoom levels here.
    const TStringNomFitx map = TStringNomFitx(ZARVO_SOURCE_DIR "/tests/maps/raster/data/pinta/norte_utm31.map");
    DString error;
    // Held by a unique_ptr until it is inserted, because a failing ASSERT returns from the test
    // and would otherwise leak it.
    auto capa = std::make_unique<TMapa>(m.get());
    ASSERT_TRUE(capa->Abre(map, error, nullptr)) << error.c_str();
    capa->zoom_maximo = 50;
    capa->zoom_minimo = 2.5;
    // From here the chart owns the layer and deletes it with the others, hence the release.
    m->submapas->mapas.Inserta(capa.release());
    // This layer has its own IMP file, so the 40 set here must not reach the copy. The check at
    // the end expects -1 for it.
    m->submapas->mapas[0].zoom_maximo = 40;

    ASSERT_TRUE(m->Guarda_IMP(Ruta("copia.imp"), error)) << error.c_str();
    std::ifstream in(dir_ / "copia.imp");
    std::stringstream texto;
    texto << in.rdbuf();
    // The chart has no data of its own to write.
    EXPECT_EQ(texto.str().find("<Map>"), std::string::npos) << texto.str();
    EXPECT_EQ(texto.str().find("<Calibration>"), std::string::npos);
    EXPECT_NE(texto.str().find("<File>a.imp</File>"), std::string::npos) << texto.str();

    // The copy is written in the same folder as the original. It stores a.imp as a bare name, and
    // reading resolves that to the full path compared below.
    auto leido = Abre(Ruta("copia.imp"), error);
    ASSERT_TRUE(leido) << error.c_str();
    ASSERT_EQ(leido->submapas->mapas.Num(), 3);
    ASSERT_EQ(leido->submapas->elementos.Num(), 2);
    for (int i = 0; i < 3; i++)
        EXPECT_STREQ(leido->submapas->mapas[i].fichero.c_str(), m->submapas->mapas[i].fichero.c_str()) << i;
    for (int i = 0; i < 2; i++)
        EXPECT_STREQ(leido->submapas->elementos[i].fichero.c_str(), m->submapas->elementos[i].fichero.c_str());
    // Levels are written for the MAP layer only: an IMP layer carries its own.
    EXPECT_FLOAT_EQ(leido->submapas->mapas[2].zoom_maximo, 50);
    EXPECT_FLOAT_EQ(leido->submapas->mapas[2].zoom_minimo, 2.5);
    // The 40 was set only in memory and a.imp was not saved, so reading it again gives the unset
    // value.
    EXPECT_FLOAT_EQ(leido->submapas->mapas[0].zoom_maximo, -1);
}

TEST_F(MapaCapas, LayersAreTheChartsChildren)
{
    auto m = Abre_Todas();
    ASSERT_TRUE(m);
    TVecSubMapas& capas = *m->submapas;
    TMapa* a = &capas.mapas[0];
    TMapa* b = &capas.mapas[1];
    TElementoGPS* t = &capas.elementos[0];
    TElementoGPS* w = &capas.elementos[1];

    // This list only borrows the layers, which still belong to the chart.
    VectorP<TElementoGPS> hijos(10, 10, false);
    m->Retorna_Hijos(hijos);
    ASSERT_EQ(hijos.Num(), 4);
    EXPECT_EQ(&hijos[0], a);
    EXPECT_EQ(&hijos[1], b);
    EXPECT_EQ(&hijos[2], t);
    EXPECT_EQ(&hijos[3], w);
    // Answers 1 with four layers present, so it cannot serve as the limit of a loop over them.
    // Retorna_Hijos gives the real list.
    EXPECT_EQ(m->Num_Hijos(), 1);

    // The files of the layers are included down to their images, not just the files that the IMP
    // names.
    Vector<DString> ficheros;
    m->Retorna_Ficheros(ficheros);
    std::string todos;
    for (int i = ficheros.Primero(); i < ficheros.Num(); i++) todos += std::string(ficheros[i].c_str()) + "|";
    for (const char* f : {"todas.imp", "a.imp", "a.bmp", "b.imp", "b.bmp", "t.plt", "w.wpt"})
        EXPECT_NE(todos.find(Ruta(f).Nombre().c_str()), std::string::npos) << f << " in " << todos;

    EXPECT_TRUE(m->Contiene(b));
    EXPECT_TRUE(m->Contiene(w));
    EXPECT_EQ(m->Busca_Submapa(b), b);
    // Looks among the chart layers only: the track is a child of the chart, yet gives null here.
    EXPECT_EQ(m->Busca_Submapa(t), nullptr);

    // Moving: 0 asks whether there is anything to move; past the list nothing moves.
    EXPECT_TRUE(m->Mueve_Hijo(a, 0));
    EXPECT_FALSE(m->Mueve_Hijo(b, 1));
    // The waypoints come after the track in `elementos`, and still it does not move, unlike a
    // chart layer with another after it.
    EXPECT_FALSE(m->Mueve_Hijo(t, 1));
    EXPECT_TRUE(m->Mueve_Hijo(a, 1));
    // The move reorders the list and keeps the objects, so pointers to the layers stay valid while
    // indices do not.
    EXPECT_EQ(&capas.mapas[0], b);
    EXPECT_EQ(&capas.mapas[1], a);

    // Removing a layer gives it up without deleting it.
    EXPECT_FALSE(m->Quita_Hijo(a));
    EXPECT_TRUE(m->Quita_Hijo(t));
    EXPECT_EQ(capas.elementos.Num(), 1);
    EXPECT_FALSE(m->Contiene(t));
    // Once removed, the track belongs to the caller, and nobody else would delete it.
    delete t;

    // A chart that has no layers at all must refuse both calls, even for elements that are layers
    // of another chart.
    TMapa sin_capas(nullptr);
    EXPECT_FALSE(sin_capas.Mueve_Hijo(a, 0));
    EXPECT_FALSE(sin_capas.Quita_Hijo(w));
}

// Notes its deletion.
template <class T> struct Contado : T {
    // Holds a reference to the caller's string, which therefore has to outlive the object.
    Contado(TMapa* padre, std::string& borrados, char nombre) : T(padre), b(borrados), n(nombre) {}
    ~Contado() override { b += n; }
    std::string& b;
    char n;
};

TEST(MapaCapasBorrado, DeletingTheChartDeletesEveryLayerTheElementsFirst)
{
    // Declared before the charts because their layers write to it while being deleted.
    std::string borrados;
    auto m = std::make_unique<TMapa>(nullptr);
    // Submapas() can be called on a new chart and gives it a set of layers, whereas the `submapas`
    // member is null until there is one.
    m->Submapas().mapas.Inserta(new Contado<TMapa>(m.get(), borrados, 'm'));
    m->Submapas().elementos.Inserta(new Contado<TVolGPS>(m.get(), borrados, 't'));
    m->Submapas().elementos.Inserta(new Contado<TBalizas>(m.get(), borrados, 'w'));
    m.reset();
    // The elements go first, in the order they were inserted, and then the chart layer, although
    // that one was inserted before them.
    EXPECT_EQ(borrados, "twm");

    // Emptying the chart lets its layers go too.
    TMapa vaciado(nullptr);
    vaciado.Submapas().elementos.Inserta(new Contado<TVolGPS>(&vaciado, borrados, 'v'));
    vaciado.Vacia();
    EXPECT_EQ(borrados, "twmv");
    // Emptying drops the whole set and not just its contents, so the pointer has to be checked
    // again before use.
    EXPECT_FALSE(vaciado.submapas);
}

TEST_F(MapaCapas, TheSetPaintsAndFindsTheChartLayersInTheChartsPlace)
{
    auto m = Abre_Todas();
    ASSERT_TRUE(m);
    DString error;
    bool falta = false;
    ASSERT_TRUE(m->Carga(1, error, falta, 0, nullptr)) << error.c_str();
    TMapa* a = &m->submapas->mapas[0];
    TMapa* b = &m->submapas->mapas[1];
    TCjtoCharts set(nullptr);
    auto solo = Chart_Rect(2.0, 41.0, 2.1, 41.1, 100, 100);
    ASSERT_TRUE(solo);
    set.orden.Inserta(m.get());
    set.orden.Inserta(solo.get());
    VectorP<TMapa> lista(5, 5, false);
    // A multi-layer chart is replaced by its chart layers at its own position: m followed by solo
    // gives a, b and solo, and m itself is not in the list.
    set.Lista_Pintado(lista);
    ASSERT_EQ(lista.Num(), 3);
    EXPECT_EQ(&lista[0], a);
    EXPECT_EQ(&lista[1], b);
    EXPECT_EQ(&lista[2], solo.get());
    // The set only refers to the charts: m is used again below, and both remain with their
    // unique_ptr.
    set.orden.Vacia();

    // A coordinate is on the chart where it is on a layer.
    TPuntoCoord en_b, fuera;
    ASSERT_TRUE(b->Pixel_a_Coord(vector2D(20, 15), en_b));
    // The layer is 30 pixels high, so row 200 is 170 rows below its edge. The conversion still
    // succeeds, as it does not stop at the image's limits, and so gives a coordinate that lies on
    // no layer.
    ASSERT_TRUE(b->Pixel_a_Coord(vector2D(20, 200), fuera));
    EXPECT_TRUE(m->Contiene_Coord(en_b, nullptr));
    EXPECT_FALSE(m->Contiene_Coord(fuera, nullptr));

    // The chart itself draws nothing: its layers are drawn.
    Vista_Prueba v(200, 200, en_b.longitud, en_b.latitud, 20);
    // The view is centred on layer b, so the false does not come from looking at an empty place.
    EXPECT_FALSE(m->Pinta_Mapa(v.dc, error, false, true, nullptr, nullptr, 2));
}

// The set draws a multi-layer chart's track layer over its chart layers, in the
// track's own colour (red), where the track runs.
TEST_F(MapaCapas, TheSetDrawsTheTrackLayerOverTheChartLayers)
{
    auto m = Abre_Todas();
    ASSERT_TRUE(m);
    DString error;
    bool falta = false;
    ASSERT_TRUE(m->Carga(1, error, falta, 0, nullptr)) << error.c_str();
    TCjtoCharts set(nullptr);
    set.orden.Inserta(m.get());
    TProyeccion utm;
    ASSERT_TRUE(utm.Set_Nombre("NUTM31"));
    Vista v(utm, TPuntoCoord(2.185f, 41.385f), 5);
    set.Pinta(v.dc, true, false, nullptr, true, false, true, 0, nullptr);
    vector2D medio;
    ASSERT_TRUE(v.dc.Coord_a_Pixel(TPuntoCoord(2.185f, 41.385f), medio));
    // Searches the 7 x 7 pixels around the midpoint, as rounding may put the line slightly off. A
    // pixel counts as red when its first channel is above 180 and the other two are below 90, and
    // one is enough.
    int rojos = 0;
    for (int dy = -3; dy <= 3; dy++)
        for (int dx = -3; dx <= 3; dx++) {
            const uint32_t c = v.Pixel(int(medio.x) + dx, int(medio.y) + dy);
            rojos += Canal(c, 0) > 180 && Canal(c, 1) < 90 && Canal(c, 2) < 90;
        }
    EXPECT_GT(rojos, 0) << "no track pixel around the track's middle";
    // The chart still belongs to `m`, so the set lets go of it before both are destroyed.
    set.orden.Vacia();
}

} // namespace
