// The map merge: the strip plan, the parameter text, and a merge of an opened chart
// into a new image with its calibration, which then replaces the chart.
#include "Prueba_charts.h"
#include "common/Visor_sin_ventana.h"
#include "coords/Punto_grados.h"

#include "app/settings/Config.h"
#include "app/view/Servicio_mapas_raster.h"
#include "drawing/Dib_ig.h"
#include "drawing/Dibig_format.h"
#include "maps/raster/Instala_mapas_raster.h"
#include "maps/raster/Unifica_mapas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

TEST(PlanTiras, StripsOfAboutEighteenMegabytesRoundedToTheWriterAndColumnsOfAtMost8000)
{
    struct Caso {
        int W, H, gw, gh;
        TPlanTiras plan;
    } casos[] = {
        // Seven strips of 572 rows (the last 568), two columns of 8000 and 2000.
        {10000, 4000, 1, 1, {7, 572, 8000, 2}},
        // A writer that takes no stripes: one strip of all rows.
        {10000, 4000, 1, -1, {1, 4000, 8000, 2}},
        // Rows rounded to the writer's 256: 5 x 512 and the rest.
        {8000, 3000, 256, 256, {6, 512, 8000, 1}},
        {6000, 2000, 1, 1, {3, 667, 6000, 1}},
        // 49 strips of 50 rows fill the 2450 rows exactly: no empty fiftieth.
        {121224, 2450, 1, 1, {49, 50, 8000, 16}},
        {300, 200, 1, 1, {1, 200, 300, 1}},
        // Columns a multiple of the writer's width granularity.
        {9000, 100, 256, 1, {1, 100, 7936, 2}},
    };
    for (const Caso& c : casos) {
        const TPlanTiras p = Plan_Tiras(c.W, c.H, c.gw, c.gh);
        EXPECT_EQ(p.tiras, c.plan.tiras) << c.W << "x" << c.H;
        EXPECT_EQ(p.alto, c.plan.alto) << c.W << "x" << c.H;
        EXPECT_EQ(p.ancho, c.plan.ancho) << c.W << "x" << c.H;
        EXPECT_EQ(p.columnas, c.plan.columnas) << c.W << "x" << c.H;
        EXPECT_GT(c.H - (p.tiras - 1) * p.alto, 0) << "the last strip has rows";
    }
}

TEST(ParamsUnifica, AbsentFieldsKeepTheirDefaultsAndCornersNeedAllFour)
{
    const TParamsUnifica vacio = Lee_Params_Unifica(nullptr);
    EXPECT_EQ(vacio.resolucion, -1);
    EXPECT_FALSE(vacio.hay_datos);
    EXPECT_EQ(vacio.niveles, 1);

    const TParamsUnifica sub = Lee_Params_Unifica(",,0");
    EXPECT_EQ(sub.resolucion, 0);
    EXPECT_FALSE(sub.hay_datos) << "the data question is asked";
    EXPECT_TRUE(sub.fichero_imagen.Es_Vacia());

    const TParamsUnifica todo = Lee_Params_Unifica("a.imp,b.rmap,2.5,30,1,6,45,6.2,45.1,5,FF0000 00ff00 0000FF");
    EXPECT_STREQ(todo.fichero_mapa.c_str(), "a.imp");
    EXPECT_STREQ(todo.fichero_imagen.c_str(), "b.rmap");
    EXPECT_EQ(todo.resolucion, 2.5);
    EXPECT_EQ(todo.compresion, 30);
    EXPECT_TRUE(todo.hay_datos && todo.datos);
    ASSERT_TRUE(todo.hay_esquinas);
    EXPECT_EQ(todo.esquinas[3], 45.1);
    EXPECT_EQ(todo.niveles, 5);
    EXPECT_EQ(todo.paleta, (std::vector<uint32_t>{0xFF0000, 0x00FF00, 0x0000FF}));

    EXPECT_FALSE(Lee_Params_Unifica(",,0,,0,6,45,6.2").hay_esquinas);
    EXPECT_FALSE(Lee_Params_Unifica(",,0,,0,-300,45,6.2,45.1").hay_esquinas);
    EXPECT_FALSE(Lee_Params_Unifica(",,,,0").datos);
}

// A Mercator chart of square pixels, 200 x 141 over 0.2 x 0.1 degrees at 45 N.
class Unifica : public ::testing::Test {
protected:
    static void SetUpTestSuite() { Instala_Mapas_Raster(); }
    void SetUp() override
    {
        carpeta_ = fs::temp_directory_path() / ("zarvo_unifica_" + std::to_string(getpid()));
        fs::create_directories(carpeta_);
        TDibIG imagen;
        ASSERT_TRUE(imagen.Crea(Ancho, -Alto, 24, 0, nullptr));
        for (int y = 0; y < Alto; y++)
            for (int x = 0; x < Ancho; x++) imagen.Pon_Pixel(x, y, Color(x, y));
        const fs::path bmp = carpeta_ / "fuente.bmp";
        ASSERT_TRUE(imagen.Guarda_BMP(bmp.c_str()));
        std::unique_ptr<TMapa> chart = Chart_Rect(6.0, 45.0, 6.2, 45.1, Ancho, Alto);
        ASSERT_TRUE(chart);
        chart->nombre_imagen = bmp.c_str();
        DString error;
        const TStringNomFitx imp((carpeta_ / "fuente.imp").c_str());
        ASSERT_TRUE(chart->Guarda_IMP(imp, error)) << error.c_str();
        TStringNomFitx abrir(imp);
        ASSERT_NE(v.Abre_Mapa(abrir, 1, true, nullptr), nullptr);
        v.Vista.Zoom_a_Rect(Rect_Grados(6.0, 45.0, 6.2, 45.1), false);
    }
    void TearDown() override
    {
        std::error_code e;
        fs::remove_all(carpeta_, e);
    }
    // Red on the left half, green on the top half, blue in every other band of ten
    // rows: a strip out of place shows.
    static TColorIG Color(int x, int y)
    {
        return Color_RGB(x < Ancho / 2 ? 255 : 0, y < Alto / 2 ? 255 : 0, y / 10 % 2 ? 255 : 0);
    }

    static constexpr int Ancho = 200, Alto = 141;
    TVisorSinVentana v{400, 300};
    fs::path carpeta_;
};

TEST_F(Unifica, TheChartAtItsOwnResolutionBecomesAnImageOfItsPixelsWithACalibrationThatReplacesIt)
{
    const fs::path png = carpeta_ / "unido.png", imp = carpeta_ / "unido.imp";
    v.Unifica_Mapas((imp.string() + "," + png.string() + ",0,,0").c_str(), nullptr);
    ASSERT_TRUE(fs::exists(png)) << (v.Mensajes.empty() ? "" : v.Mensajes.back().texto);
    ASSERT_TRUE(fs::exists(imp));
    TDibIGformat leida;
    DString error;
    ASSERT_TRUE(leida.Abre(png.c_str(), error)) << error.c_str();
    EXPECT_NEAR(leida.Retorna_Ancho(), Ancho, 2);
    EXPECT_NEAR(leida.Alto_Absoluto(), Alto, 2);
    // Points away from the colour edges keep their colour (rows of the file bottom-up).
    for (const auto& [x, y] : {std::pair{50, 35}, {150, 35}, {50, 105}, {150, 105}}) {
        const TColorIG c = leida.Retorna_Pixel(x, leida.Alto_Absoluto() - 1 - y);
        const TColorIG e = Color(x, y);
        EXPECT_EQ(c.Rojo(), e.Rojo()) << x << "," << y;
        EXPECT_EQ(c.Verde(), e.Verde()) << x << "," << y;
        EXPECT_EQ(c.Azul(), e.Azul()) << x << "," << y;
    }
    // The merged map replaced the chart, and its corners are the chart's.
    ASSERT_EQ(v.Cjto_Charts->Num(), 1);
    TInterfazMapa* unido = v.Cjto_Charts->Chart(0);
    EXPECT_STREQ(TStringNomFitx(unido->fichero).Nombre().c_str(), "unido.imp");
    TPuntoCoord esquina;
    ASSERT_TRUE(unido->Pixel_a_Coord(vector2D(0, 0), esquina));
    TPuntoGrados g;
    ASSERT_TRUE(esquina.Get_Grados(g));
    EXPECT_NEAR(g.x, 6.0, 0.002);
    EXPECT_NEAR(g.y, 45.1, 0.002);
}

TEST_F(Unifica, TheOwnTiledFormatHoldsTheCalibrationAndNoSeparateFileIsWritten)
{
    const fs::path rmap = carpeta_ / "unido.rmap";
    v.Unifica_Mapas(("," + rmap.string() + ",0,,0").c_str(), nullptr);
    ASSERT_TRUE(fs::exists(rmap)) << (v.Mensajes.empty() ? "" : v.Mensajes.back().texto);
    EXPECT_FALSE(fs::exists(carpeta_ / "unido.IMP"));
    ASSERT_EQ(v.Cjto_Charts->Num(), 1);
    EXPECT_STREQ(TStringNomFitx(v.Cjto_Charts->Chart(0)->fichero).Nombre().c_str(), "unido.rmap");
}

TEST_F(Unifica, StripsOfTheTiledFormatJoinWithoutSeams)
{
    // About 3000 x 2100 pixels: more than one strip of tile rows.
    const fs::path rmap = carpeta_ / "fino.rmap";
    v.Unifica_Mapas(("," + rmap.string() + ",5.2,,0").c_str(), nullptr);
    ASSERT_TRUE(fs::exists(rmap)) << (v.Mensajes.empty() ? "" : v.Mensajes.back().texto);
    TDibIGformat leida;
    DString error;
    ASSERT_TRUE(leida.Abre(rmap.c_str(), error)) << error.c_str();
    TDibIGformat entera;
    ASSERT_TRUE(leida.Copia_Entera(entera, error)) << error.c_str();
    const int w = entera.Retorna_Ancho(), h = entera.Alto_Absoluto();
    ASSERT_GT(double(w) * h * 3, 18e6) << "two strips or more";
    // Every row keeps the colours of its source row, across the strip joins; rows
    // within a fifth of a source row of a colour edge are left out.
    const bool abajo_arriba = entera.Retorna_Alto() > 0;
    int malas = 0, vistas = 0;
    for (int y = 0; y < h; y += 3) {
        const double fuente = (y + 0.5) * Alto / h;
        const double borde = std::min(std::abs(fuente - 10 * std::round(fuente / 10)), std::abs(fuente - Alto / 2));
        if (borde < 0.2) continue;
        for (int x : {w / 4, 3 * w / 4}) {
            const TColorIG c = entera.Retorna_Pixel(x, abajo_arriba ? h - 1 - y : y);
            const TColorIG e = Color(x * Ancho / w, int(fuente));
            vistas++;
            const bool mala = std::abs(c.Rojo() - e.Rojo()) + std::abs(c.Verde() - e.Verde()) + std::abs(c.Azul() - e.Azul()) > 60;
            malas += mala;
        }
    }
    EXPECT_GT(vistas, 1000);
    EXPECT_EQ(malas, 0);
}

TEST_F(Unifica, AnUnknownExtensionFailsWithTheWritersTextAndKeepsTheChart)
{
    const fs::path otro = carpeta_ / "unido.xyz";
    v.Unifica_Mapas(("," + otro.string() + ",0,,0").c_str(), nullptr);
    ASSERT_FALSE(v.Mensajes.empty());
    EXPECT_EQ(v.Mensajes.back().texto, "Unknown extension");
    EXPECT_FALSE(fs::exists(otro));
    ASSERT_EQ(v.Cjto_Charts->Num(), 1);
    EXPECT_STREQ(TStringNomFitx(v.Cjto_Charts->Chart(0)->fichero).Nombre().c_str(), "fuente.imp");
}

TEST_F(Unifica, TheViewsResolutionIsUsedOnlyAfterTheUserSaysYes)
{
    const fs::path png = carpeta_ / "vista.png", imp = carpeta_ / "vista.imp";
    const std::string parametro = imp.string() + "," + png.string() + ",,,0";
    v.Respuestas = {7};
    v.Unifica_Mapas(parametro.c_str(), nullptr);
    EXPECT_FALSE(fs::exists(png));
    v.Respuestas = {6};
    v.Unifica_Mapas(parametro.c_str(), nullptr);
    EXPECT_TRUE(fs::exists(png));
}

} // namespace
