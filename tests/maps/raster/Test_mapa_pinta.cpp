// Drawing a chart onto a view and painting the set of charts: the image lands where
// the calibration puts it, charts in front hide those beneath, translucent charts
// blend, calibration points get their markers, and a chart without image draws nothing.

#include "Pinta_bloques.h"
#include "Prueba_charts.h"

#include "app/settings/Config.h"
#include "base/Config_base.h"
#include "common/Visor_sin_ventana.h"
#include "coords/Punto_grados.h"
#include "drawing/Colores_idc.h"
#include "drawing/Dibig_format.h"
#include "drawing/Region_ig.h"
#include "maps/raster/Cjto_charts.h"
#include "maps/raster/Instala_mapas_raster.h"
#include "maps/raster/Mapa.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <unistd.h>

namespace {

struct MapaPinta : PintaBloques {};

TEST_F(MapaPinta, BlocksLandWhereTheCalibrationPutsThem)
{
    struct Caso {
        bool abajo_arriba;
        double metros_pixel;
        bool en_esquina;
        int bits;
        double grados;
    } casos[] = {
        {true, 6, false, 32, 0},  // whole chart enlarged, bottom-up rows
        {false, 6, false, 32, 0}, // top-down rows
        {true, 23, false, 32, 0}, // reduced
        {true, 2.5, true, 32, 0}, // centred on the top-left corner: only a quarter is covered
        {true, 6, false, 16, 30}, // the rasterizer draws a turned view through the transform
        {false, 6, false, 16, -75},
        {true, 4, false, 16, 0}, // and an enlargement by more than two when smoothing
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << c.abajo_arriba << " " << c.metros_pixel << " " << c.en_esquina
                                        << " " << c.bits << " " << c.grados);
        Pon_Imagen(mapa, Imagen(Ancho_Imagen, Alto_Imagen, c.abajo_arriba));
        Vista v(proyeccion, c.en_esquina ? esquina : centro, c.metros_pixel, c.bits, c.grados);
        DString error;
        ASSERT_TRUE(mapa.Pinta_Mapa(v.dc, error, false, c.bits == 16, nullptr, nullptr, 0));
        // 16-bit pixels keep 5 or 6 bits of each channel.
        EXPECT_GT(Comprueba_Bloques(v, c.metros_pixel, c.bits == 16 ? 8 : 0), 500);
        if (c.en_esquina) {
            // Left of and above the corner nothing is drawn.
            EXPECT_EQ(v.Pixel(100, 100), Blanco);
            EXPECT_EQ(v.Pixel(700, 100), Blanco);
        }
    }
}

TEST_F(MapaPinta, NightVisionDimsTheChart)
{
    Config_Base().Vision_Nocturna = true;
    ConfigGPS->Brightness_Night_Map = -50;
    Pon_Imagen(mapa, Imagen(Ancho_Imagen, Alto_Imagen, true, 0xC86432));
    Vista v(proyeccion, centro, 6);
    DString error;
    ASSERT_TRUE(mapa.Pinta_Mapa(v.dc, error, false, false, nullptr, nullptr, 0));
    Config_Base().Vision_Nocturna = false;
    EXPECT_TRUE(Cerca(v.Pixel(400, 300), 0x643219, 1)) << std::hex << v.Pixel(400, 300);
}

TEST_F(MapaPinta, SmoothingBlendsTheBlockEdgesAndNightVisionForcesIt)
{
    // Pixels of neither block colour near the edges (the night brightness is 0).
    auto mezclados = [&](bool suave, bool noche) {
        Config_Base().Vision_Nocturna = noche;
        ConfigGPS->Brightness_Night_Map = 0;
        Pon_Imagen(mapa, Imagen(Ancho_Imagen, Alto_Imagen, true));
        Vista v(proyeccion, centro, 4);
        DString error;
        EXPECT_TRUE(mapa.Pinta_Mapa(v.dc, error, false, suave, nullptr, nullptr, 0));
        Config_Base().Vision_Nocturna = false;
        std::set<uint32_t> colores = {Blanco};
        for (int y = 0; y < Alto_Imagen; y += Bloque)
            for (int x = 0; x < Ancho_Imagen; x += Bloque) colores.insert(Color_Bloque(x, y));
        int n = 0;
        for (int x = 0; x < Vista::W; x++) n += !colores.count(v.Pixel(x, Vista::H / 2));
        return n;
    };
    EXPECT_EQ(mezclados(false, false), 0);
    EXPECT_GT(mezclados(true, false), 0);
    EXPECT_GT(mezclados(false, true), 0);
}

TEST_F(MapaPinta, NothingToDrawDrawsNothing)
{
    DString error;
    {
        // Opened but not loaded: the image named by the calibration is not held.
        Vista v(proyeccion, centro, 6);
        EXPECT_FALSE(mapa.Pinta_Mapa(v.dc, error, false, true, nullptr, nullptr, 0));
        mapa.Pinta(v.dc, TMapa::Pinta_Datos, -1, -1, nullptr);
        EXPECT_EQ(v.Pixel(400, 300), Blanco);
    }
    {
        Pon_Imagen(mapa, Imagen(Ancho_Imagen, Alto_Imagen, true));
        // A view far from the chart, and a hidden chart.
        TPuntoCoord lejos;
        ASSERT_TRUE(mapa.Pixel_a_Coord(vector2D(-5000, -5000), lejos));
        Vista v(proyeccion, lejos, 6);
        EXPECT_FALSE(mapa.Pinta_Mapa(v.dc, error, false, true, nullptr, nullptr, 0));
        Vista w(proyeccion, centro, 6);
        mapa.Pon_Flag(Flag_Visible, false);
        EXPECT_FALSE(mapa.Pinta_Mapa(w.dc, error, false, true, nullptr, nullptr, 0));
        EXPECT_EQ(w.Pixel(400, 300), Blanco);
    }
}

TEST_F(MapaPinta, FrameAndCalibrationMarkers)
{
    Pon_Imagen(mapa, Imagen(Ancho_Imagen, Alto_Imagen, true, Blanco));
    Vista v(proyeccion, centro, 6);
    mapa.punto_seleccionado = 1;
    mapa.Pinta_Puntos_Calibracion(v.dc);
    mapa.Pinta(v.dc, TMapa::Marco_Rojo, -1, -1, nullptr);
    int dibujados = 0;
    for (int i = mapa.puntos.Primero(); i < mapa.puntos.Num(); i++) {
        if (!mapa.puntos.Existe(i) || mapa.puntos[i].pixel.x < 0) continue;
        vector2D p;
        ASSERT_TRUE(mapa.Pixel_a_Pantalla(v.dc, mapa.puntos[i].pixel, p));
        const int x = int(p.x), y = int(p.y);
        const uint32_t esperado = i == 1 ? 0x0000FF : 0xFF0000;
        EXPECT_EQ(v.Pixel(x, y), esperado) << i;
        // The point's number beside it, in the marker's colour.
        bool numero = false;
        for (int dy = -10; dy < 25 && !numero; dy++)
            for (int dx = 17; dx < 40 && !numero; dx++) numero = Cerca(v.Pixel(x + dx, y + dy), esperado, 60);
        EXPECT_TRUE(numero) << i;
        dibujados++;
    }
    EXPECT_EQ(dibujados, 3);
    // The red frame runs along the image's edges: the top edge's middle is red.
    vector2D arriba;
    ASSERT_TRUE(mapa.Pixel_a_Pantalla(v.dc, vector2D(Ancho_Imagen / 2.0, 0), arriba));
    bool rojo = false;
    for (int dy = -1; dy <= 1; dy++)
        rojo = rojo || v.Pixel(int(arriba.x), int(std::lround(arriba.y)) + dy) == 0x0000FF;
    EXPECT_TRUE(rojo);
    EXPECT_EQ(v.Pixel(400, 300), Blanco);
}

TEST_F(MapaPinta, TheViewsPaintDrawsAnOpenChartUnderTheData)
{
    Instala_Mapas_Raster();
    TVisorSinVentana visor(Vista::W, Vista::H);
    // A track along the parallel through the chart's centre, in red.
    Pon_Colores_Basicos("0000FF");
    TPuntoProy c = Grados(centro.longitud, centro.latitud);
    TPuntoGrados g;
    ASSERT_TRUE(c.A_Grados(g, 0));
    const std::string gpx =
        (std::filesystem::temp_directory_path() / ("zarvo_mapa_pinta_" + std::to_string(getpid()) + ".gpx"))
            .string();
    {
        std::ofstream o(gpx);
        o << "<?xml version=\"1.0\"?>\n<gpx version=\"1.1\" creator=\"test\"><trk><trkseg>\n";
        for (int i = -2; i <= 2; i++)
            o << "<trkpt lat=\"" << g.y << "\" lon=\"" << g.x + 0.01 * i << "\"><time>2024-06-01T10:0"
              << i + 2 << ":00Z</time></trkpt>\n";
        o << "</trkseg></trk></gpx>\n";
    }
    ASSERT_NE(visor.Anyadir_Vuelo_GPS(TStringNomFitx(gpx.c_str()), nullptr), nullptr);
    std::filesystem::remove(gpx);
    auto* set = dynamic_cast<TCjtoCharts*>(visor.Cjto_Charts.get());
    ASSERT_TRUE(set);
    auto chart = std::make_unique<TMapa>(set);
    DString error;
    ASSERT_TRUE(chart->Abre(TStringNomFitx(Fixture.c_str()), error, nullptr)) << error.c_str();
    Pon_Imagen(*chart, Imagen(Ancho_Imagen, Alto_Imagen, true));
    set->orden.Inserta(chart.get());
    set->charts.Inserta(chart.release());
    visor.Vista.Set_Proyeccion(proyeccion);
    visor.Vista.Calcula_Matrices();
    visor.Vista.Centra_Coord_Escala(centro, 1 / 6.0);
    TImagenIG imagen;
    ASSERT_TRUE(visor.Pinta_Imagen_Vista(imagen, error)) << error.c_str();
    TDibIGformat copia(imagen.bitmap, true);
    for (const vector2D& p : {vector2D(125, 75), vector2D(25, 275), vector2D(375, 25)}) {
        vector2D en_vista;
        ASSERT_TRUE(mapa.Pixel_a_Pantalla(visor.Vista, p, en_vista));
        EXPECT_EQ(uint32_t(copia.Retorna_Pixel(int(en_vista.x), Vista::H - 1 - int(en_vista.y))) & 0xFFFFFF,
                  Color_Bloque(int(p.x), int(p.y)))
            << p.x << "," << p.y;
    }
    // The track is drawn over the chart.
    vector2D medio;
    ASSERT_TRUE(visor.Vista.Proy_a_Pixel(c, medio));
    bool rojo = false;
    for (int dy = -2; dy <= 2; dy++)
        rojo = rojo ||
               Cerca(uint32_t(copia.Retorna_Pixel(int(medio.x), Vista::H - 1 - int(medio.y) + dy)) & 0xFFFFFF,
                     0x0000FF, 40);
    EXPECT_TRUE(rojo);
    Pon_Colores_Basicos(ConfigGPS->Basic_Colors.Valor().c_str());
}

// Charts calibrated over degree rectangles of a Mercator view at 100 m per pixel,
// each of one colour.
struct CjtoPinta : ::testing::Test {
    void SetUp() override
    {
        Config_Base().Vision_Nocturna = false;
        ConfigGPS->Color_Fondo_Mapa = int(Blanco);
    }
    TMapa& Anyade(double lon1, double lat1, double lon2, double lat2, uint32_t color)
    {
        auto m = Chart_Rect(lon1, lat1, lon2, lat2, 200, 200);
        EXPECT_TRUE(m);
        Pon_Imagen(*m, Imagen(m->ancho, m->alto, true, color));
        TMapa& r = *m;
        set.charts.Inserta(m.release());
        set.orden.Inserta(&r);
        return r;
    }
    uint32_t En(double lon, double lat)
    {
        vector2D p;
        EXPECT_TRUE(v.dc.Proy_a_Pixel(Grados(lon, lat), p));
        if (!copia) copia = std::make_unique<TDibIGformat>(v.imagen.bitmap, true);
        return uint32_t(copia->Retorna_Pixel(int(p.x), 299 - int(p.y))) & 0xFFFFFF;
    }
    void Pinta() { set.Pinta(v.dc, true, false, nullptr, true, false, true, 2, nullptr); }
    Vista_Prueba v{400, 300, 2.0f, 41.5f, 100};
    TCjtoCharts set{nullptr};
    std::unique_ptr<TDibIGformat> copia;
};

constexpr uint32_t Rojo = 0x0000FF, Verde = 0x00FF00, Azul = 0xFF0000, Gris = 0x808080;

TEST_F(CjtoPinta, FrontChartHidesTheOneBeneathAndTheBackgroundFillsTheRest)
{
    // Front first: the red chart covers the west half of the green one.
    Anyade(1.85, 41.4, 2.0, 41.6, Rojo);
    Anyade(1.95, 41.45, 2.1, 41.55, Verde);
    v.dc.Borra(TColorIG(Gris));
    Pinta();
    EXPECT_EQ(En(1.975, 41.5), Rojo); // both: the front one
    EXPECT_EQ(En(2.05, 41.5), Verde); // the back one alone
    EXPECT_EQ(En(1.9, 41.5), Rojo);
    EXPECT_EQ(En(2.15, 41.5), Blanco); // neither: the background colour
    EXPECT_EQ(En(2.05, 41.58), Blanco);
}

TEST_F(CjtoPinta, TranslucentChartBlendsOverChartsAndCoversTheBackground)
{
    TMapa& frente = Anyade(1.85, 41.4, 2.0, 41.6, Rojo);
    frente.translucido = 1;
    frente.opacidad = 0.5;
    Anyade(1.95, 41.45, 2.1, 41.55, Azul);
    Pinta();
    EXPECT_TRUE(Cerca(En(1.975, 41.5), 0x80007F, 3)) << std::hex << En(1.975, 41.5);
    EXPECT_EQ(En(1.9, 41.5), Rojo); // over the background: copied opaque
    EXPECT_EQ(En(2.05, 41.5), Azul);
}

TEST_F(CjtoPinta, TransparentColourShowsWhatLiesBeneath)
{
    // The front chart's east half is of its transparent colour.
    TMapa& frente = Anyade(1.85, 41.4, 2.0, 41.6, Gris);
    for (int y = 0; y < frente.alto; y++)
        for (int x = 0; x < frente.ancho / 2; x++) frente.imagen->Pon_Pixel(x, y, TColorIG(Rojo));
    frente.color_transparente = int32_t(Gris);
    Anyade(1.95, 41.45, 2.1, 41.55, Verde);
    Pinta();
    EXPECT_EQ(En(1.875, 41.5), Rojo);
    EXPECT_EQ(En(1.975, 41.5), Verde);  // through the hole: the chart beneath
    EXPECT_EQ(En(1.935, 41.5), Blanco); // through the hole where none lies beneath
    EXPECT_EQ(En(2.05, 41.5), Verde);
}

TEST_F(CjtoPinta, TheRasterizerPaintsBackToFrontWithoutClipping)
{
    Anyade(1.85, 41.4, 2.0, 41.6, Rojo);
    Anyade(1.95, 41.45, 2.1, 41.55, Verde);
    TImagenIG imagen16;
    imagen16.Crea(400, 300, 16);
    v.dc.Push_Imagen(imagen16);
    ASSERT_TRUE(v.dc.Tiene_Rasterizador());
    Pinta();
    v.dc.Pop_HDC();
    copia = std::make_unique<TDibIGformat>(imagen16.bitmap, true);
    EXPECT_TRUE(Cerca(En(1.975, 41.5), Rojo, 8));
    EXPECT_TRUE(Cerca(En(2.05, 41.5), Verde, 8));
    EXPECT_TRUE(Cerca(En(2.15, 41.5), Blanco, 8));
}

TEST_F(CjtoPinta, ClipRegions)
{
    // A chart's region is its image on the view, moved out by the margin.
    TMapa& m = Anyade(1.9, 41.45, 2.0, 41.55, Rojo);
    TRegionIG region;
    ASSERT_TRUE(m.Region_Recorte(v.dc, false, region, 0));
    TRect caja;
    ASSERT_TRUE(region.Caja(caja));
    vector2D e[4];
    ASSERT_TRUE(m.Esquinas_en_Pantalla(v.dc, e, 0));
    EXPECT_NEAR(caja.left, e[0].x, 1);
    EXPECT_NEAR(caja.top, e[0].y, 1);
    EXPECT_NEAR(caja.right, e[2].x, 1);
    EXPECT_NEAR(caja.bottom, e[2].y, 1);
    TRegionIG ancha;
    ASSERT_TRUE(m.Region_Recorte(v.dc, false, ancha, 10));
    TRect caja_ancha;
    ASSERT_TRUE(ancha.Caja(caja_ancha));
    EXPECT_LT(caja_ancha.left, caja.left);
    EXPECT_GT(caja_ancha.bottom, caja.bottom);

    // A world chart that holds the whole view clips with a rectangle far past it.
    TMapa& mundo = Anyade(-180, -85, 180, 85, Verde);
    ASSERT_TRUE(mundo.mundo);
    TRegionIG todo;
    ASSERT_TRUE(mundo.Region_Recorte(v.dc, false, todo, 0));
    ASSERT_TRUE(todo.Caja(caja));
    EXPECT_EQ(caja, TRect(-3000, -3000, 9000, 9000));
}

TEST_F(CjtoPinta, EmptySetAndNightBackground)
{
    Config_Base().Vision_Nocturna = true;
    Pinta();
    EXPECT_EQ(En(2.0, 41.5), 0u);
    Config_Base().Vision_Nocturna = false;
    // A chart without image covers nothing.
    TMapa& m = Anyade(1.9, 41.4, 2.1, 41.6, Rojo);
    m.imagen_dibujada = nullptr;
    copia.reset();
    Pinta();
    EXPECT_EQ(En(2.0, 41.5), Blanco);
}

} // namespace
