// The main viewer's services that fit the view, over the blank chart: opening track
// files with the zoom flag, and the margin of a track too small to fit.

#include "Prueba_charts.h"

#include "app/settings/Config.h"
#include "app/view/Servicio_mapas_raster.h"
#include "common/Visor_sin_ventana.h"
#include "data/Baliza.h"
#include "data/Ruta.h"
#include "maps/raster/Cjto_charts.h"
#include "maps/raster/Instala_mapas_raster.h"
#include "tracks/Vol_gps.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

class VisorVista : public ::testing::Test {
protected:
    // Before the viewer is made: its document takes its chart set from the makers.
    static void SetUpTestSuite() { Instala_Mapas_Raster(); }
    void TearDown() override
    {
        for (const std::string& f : ficheros_) std::filesystem::remove(f);
    }

    // A GPX track along a parallel at 45 degrees north, `metros` long.
    std::string Track_Recto(double metros)
    {
        const std::string f = (std::filesystem::temp_directory_path() /
                               ("zarvo_visor_" + std::to_string(getpid()) + "_" +
                                std::to_string(ficheros_.size()) + ".gpx"))
                                  .string();
        ficheros_.push_back(f);
        const double grados = metros / (111319.49 * std::cos(45 * M_PI / 180));
        std::ofstream o(f);
        o << "<?xml version=\"1.0\"?>\n<gpx version=\"1.1\" creator=\"test\"><trk><trkseg>\n";
        char linea[200];
        for (int i = 0; i <= 4; i++) {
            std::snprintf(linea, sizeof linea,
                          "<trkpt lat=\"45.0\" lon=\"%.8f\"><time>2024-06-01T10:00:%02dZ</time></trkpt>\n",
                          6.0 + grados * i / 4, i * 10);
            o << linea;
        }
        o << "</trkseg></trk></gpx>\n";
        return f;
    }

    // A chart over the track's area standing for an existing file (neither blank nor
    // new), added to the viewer's chart set.
    TMapa* Anyade_Chart_Fichero(const char* nombre)
    {
        auto chart = Chart_Rect(5.9, 44.9, 6.1, 45.1, 400, 400);
        if (!chart) return nullptr;
        const std::string f =
            (std::filesystem::temp_directory_path() / (std::to_string(getpid()) + "_" + nombre)).string();
        std::ofstream(f) << "x";
        ficheros_.push_back(f);
        chart->generado = 0;
        chart->fichero = f.c_str();
        DString error;
        bool falta = false;
        TMapa* m = chart.release();
        return v.Cjto_Charts->Anyade_Chart(m, 1, error, falta, nullptr) ? m : nullptr;
    }

    // Ground metres between two view pixels.
    double Metros(const TPointIG& a, const TPointIG& b)
    {
        TPuntoCoord ca, cb;
        EXPECT_TRUE(v.Vista.Pixel_a_Coord(a, ca) && v.Vista.Pixel_a_Coord(b, cb));
        return ca.Distancia(cb, 1);
    }

    TVisorSinVentana v{800, 600};
    std::vector<std::string> ficheros_;
};

TEST_F(VisorVista, OpeningATrackWithZoomFitsTheView)
{
    Vector<DString> lista;
    lista.Anyadir(DString(ZARVO_TESTDATA "/flights/tri.igc"));
    v.Abre_Lista_Vuelos(lista, true);
    ASSERT_EQ(v.Vuelos.Vuelos.Num(), 1) << (v.Mensajes.empty() ? "" : v.Mensajes[0].texto);
    ASSERT_FALSE(v.Sin_Referencia());
    // The pixel box of the track's points.
    TVolGPS& t = v.Vuelos.Vuelo(0);
    double x1 = 1e9, y1 = 1e9, x2 = -1e9, y2 = -1e9;
    for (int i = 0; i < t.Num_Puntos(); i++) {
        vector2D p;
        ASSERT_TRUE(v.Vista.Coord_a_Pixel(t.Punto(i).Posicion, p));
        x1 = std::min(x1, p.x), y1 = std::min(y1, p.y), x2 = std::max(x2, p.x), y2 = std::max(y2, p.y);
    }
    EXPECT_NEAR(std::max((x2 - x1) / 800, (y2 - y1) / 600), 0.9, 0.01);
    EXPECT_GT(x1, 0);
    EXPECT_GT(y1, 0);
    EXPECT_LT(x2, 800);
    EXPECT_LT(y2, 600);
}

// Under 50 m both ways a track gets 100 m on every side; at 300 m it fits as it is.
TEST_F(VisorVista, ASmallTrackGetsAMargin)
{
    struct Caso {
        double metros, vertical;
    };
    for (const Caso c : {Caso{20, 200 / 0.9}, Caso{300, 300 * 600 / 800.0 / 0.9}}) {
        v.Cierra_Todo(false);
        Vector<DString> lista;
        lista.Anyadir(DString(Track_Recto(c.metros).c_str()));
        v.Abre_Lista_Vuelos(lista, true);
        ASSERT_EQ(v.Vuelos.Vuelos.Num(), 1);
        EXPECT_NEAR(Metros(TPointIG(400, 0), TPointIG(400, 600)), c.vertical, c.vertical * 0.05) << c.metros;
    }
}

TEST_F(VisorVista, WithoutZoomTheViewStaysWhereTheRefitPutIt)
{
    Vector<DString> lista;
    lista.Anyadir(DString(Track_Recto(300).c_str()));
    v.Abre_Lista_Vuelos(lista, false);
    const double antes = Metros(TPointIG(0, 300), TPointIG(800, 300));
    lista.Vacia();
    lista.Anyadir(DString(Track_Recto(20).c_str()));
    v.Abre_Lista_Vuelos(lista, false);
    EXPECT_EQ(v.Vuelos.Vuelos.Num(), 2);
    EXPECT_NEAR(Metros(TPointIG(0, 300), TPointIG(800, 300)), antes, antes * 0.01);
}

TEST_F(VisorVista, PointerOnATrackPointAndTheStatusText)
{
    Vector<DString> lista;
    lista.Anyadir(DString(ZARVO_TESTDATA "/flights/tri.igc"));
    v.Abre_Lista_Vuelos(lista, true);
    ASSERT_EQ(v.Vuelos.Vuelos.Num(), 1);
    TVolGPS& t = v.Vuelos.Vuelo(0);
    vector2D p;
    ASSERT_TRUE(v.Vista.Coord_a_Pixel(t.Punto(t.Num_Puntos() / 2).Posicion, p));
    v.Cursor_En(TPointIG(int(p.x), int(p.y)));
    EXPECT_TRUE(v.Cursor_En_Track);
    EXPECT_EQ(v.Cursor_Track, 0);
    vector2D q;
    ASSERT_TRUE(v.Vista.Coord_a_Pixel(t.Punto(v.Cursor_Punto).Posicion, q));
    EXPECT_LT(std::hypot(q.x - p.x, q.y - p.y), 2);
    v.Actualiza_Status();
    EXPECT_FALSE(v.Status.empty());
    EXPECT_EQ(v.Color_Status.color, TColorIG(t.Color).color);
    EXPECT_EQ(v.Cuenta("Actualiza_Paneles"), 1);

    // Far from the track: the position moves, the track point is gone.
    v.Cursor_En(TPointIG(2, 2));
    EXPECT_FALSE(v.Cursor_En_Track);
    EXPECT_EQ(v.Cursor_Pixel[0], 2);

    // By time: the track's point at that time, then a track that is not there.
    v.Cursor_En_Tiempo(0, t.Hora_Punto(100));
    EXPECT_TRUE(v.Cursor_En_Track);
    EXPECT_EQ(v.Cursor_Punto, 100);
    EXPECT_EQ(v.Cursor_Coord.Distancia(t.Punto(100).Posicion, 1), 0);
    EXPECT_EQ(v.Cuenta("Actualiza_Paneles"), 2);
    v.Cursor_En_Tiempo(5, t.Hora_Punto(100));
    EXPECT_FALSE(v.Cursor_En_Track);
}

TEST_F(VisorVista, ClosingTheSelectedChartWithOneChartOpenClosesItWhateverIsSelected)
{
    TMapa* chart = Anyade_Chart_Fichero("zarvo_visor_unico.imp");
    ASSERT_NE(chart, nullptr);
    const DString fichero = chart->fichero.c_str();
    Vector<DString> lista;
    lista.Anyadir(DString(Track_Recto(300).c_str()));
    v.Abre_Lista_Vuelos(lista, false);
    ASSERT_EQ(v.Cjto_Charts->Num(), 1);
    ASSERT_EQ(v.Cjto_Charts->Chart(0), chart);
    v.Pon_Objeto_Seleccionado(&v.Vuelos.Vuelo(0));

    v.Cierra_Chart_Seleccionado();
    for (int i = 0; i < v.Cjto_Charts->Num(); i++)
        EXPECT_STRNE(v.Cjto_Charts->Chart(i)->fichero.c_str(), fichero.c_str());
    EXPECT_EQ(v.Vuelos.Vuelos.Num(), 1);
}

// Closing one of two charts keeps the view where it was.
TEST_F(VisorVista, ClosingAChartKeepsTheViewOnTheOthers)
{
    ConfigGPS->Num_Max_Mapas = 5;
    ASSERT_NE(Anyade_Chart_Fichero("zarvo_visor_a.imp"), nullptr);
    ASSERT_NE(Anyade_Chart_Fichero("zarvo_visor_b.imp"), nullptr);
    ASSERT_EQ(v.Cjto_Charts->Num(), 2);
    v.Proyeccion_De_Ultimo_Mapa();
    TPuntoCoord centro(6.02f, 45.01f);
    v.Vista.Centra_Coord_Escala(centro, 1 / 5.0);
    TPuntoCoord antes;
    ASSERT_TRUE(v.Vista.Pixel_a_Coord(TPointIG(400, 300), antes));
    const double metros_antes = Metros(TPointIG(0, 300), TPointIG(800, 300));

    v.Cierra_Chart(v.Cjto_Charts->Chart(0));
    ASSERT_EQ(v.Cjto_Charts->Num(), 1);
    TPuntoCoord despues;
    ASSERT_TRUE(v.Vista.Pixel_a_Coord(TPointIG(400, 300), despues));
    EXPECT_LT(antes.Distancia(despues, 1), 2 * 5.0);
    EXPECT_NEAR(Metros(TPointIG(0, 300), TPointIG(800, 300)), metros_antes, metros_antes * 0.02);
    ConfigGPS->Num_Max_Mapas = 2;
}

// Until the vector maps are there a new vector map is refused with its reason.
TEST_F(VisorVista, NewVectorMapNeedsTheViewsProjectionAndTheVectorMaps)
{
    EXPECT_EQ(v.Nuevo_Mapa_Vectorial("/tmp/zarvo_nuevo.mpv"), nullptr);
    EXPECT_TRUE(v.Mensajes.empty());

    Vector<DString> lista;
    lista.Anyadir(DString(Track_Recto(300).c_str()));
    v.Abre_Lista_Vuelos(lista, true);
    const int charts = v.Cjto_Charts->Num();
    EXPECT_EQ(v.Nuevo_Mapa_Vectorial("/tmp/zarvo_nuevo.mpv"), nullptr);
    ASSERT_EQ(v.Mensajes.size(), 1u);
    EXPECT_EQ(v.Mensajes[0].estilo, 16);
    EXPECT_NE(v.Mensajes[0].texto.find("not available"), std::string::npos);
    EXPECT_EQ(v.Cjto_Charts->Num(), charts);
}

// With a chart open, a click puts a new route point at the clicked position.
TEST_F(VisorVista, InsertingARoutePointAtTheClick)
{
    Vector<DString> lista;
    lista.Anyadir(DString(Track_Recto(300).c_str()));
    v.Abre_Lista_Vuelos(lista, true);
    auto* r = new TRuta(&v.Rutas);
    r->Anyade_Punto(TPuntoCoord(5.0f, 45.0f), nullptr);
    r->Anyade_Punto(TPuntoCoord(7.0f, 45.0f), nullptr);
    v.Rutas.Anyadir_Ruta(r, -1);

    v.Inserta_Baliza_Ruta(r, TPointIG(400, 300), 0, -1);
    ASSERT_EQ(r->Num_Balizas(), 3);
    TPuntoCoord clic;
    ASSERT_TRUE(v.Vista.Pixel_a_Coord(TPointIG(400, 300), clic));
    EXPECT_LT(r->Retorna_Baliza(1).coord.Distancia(clic, 1), 1.0);
    EXPECT_EQ(v.Undo_Elementos.Num_Pasos(), 1);
    EXPECT_EQ(v.Cuenta("Aviso_Track_Modificado"), 1);
    EXPECT_EQ(v.Cuenta("Edita_Baliza"), 0);
}

} // namespace
