// The calibration shift of a chart: the image moves on the ground by the metres
// asked, whatever the chart's plane, and the shift is kept by its calibration file.
#include "coords/Proyeccion.h"
#include "coords/Punt_coords.h"
#include "coords/Punto_proy.h"
#include "maps/raster/Mapa.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

const fs::path Ozi = ZARVO_SOURCE_DIR "/tests/maps/raster/data/ozi";

// The ground position under the image pixel on the chart's UTM plane.
vector2D Plano_En(TMapa& m, const vector2D& pixel)
{
    TPuntoCoord c;
    EXPECT_TRUE(m.Pixel_a_Coord(pixel, c));
    vector2D p;
    EXPECT_TRUE(m.Coord_a_Proy(TPuntoProy(c), p));
    return p;
}

TEST(MapaDesplaza, ImageMovesByTheMetresAndTheSavedCalibrationKeepsIt)
{
    const fs::path dir = fs::temp_directory_path() / ("zarvo_desplaza_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::copy_file(Ozi / "cuatro_utm31.png", dir / "cuatro_utm31.png");
    fs::copy_file(Ozi / "cuatro_utm31.map", dir / "a.map");
    TMapa m(nullptr);
    DString error;
    ASSERT_TRUE(m.Abre(TStringNomFitx((dir / "a.map").c_str()), error, nullptr)) << error.c_str();
    const vector2D pixel(100, 80), antes = Plano_En(m, pixel);

    ASSERT_TRUE(m.Desplaza_Calibracion(120, -40));
    const vector2D despues = Plano_En(m, pixel);
    EXPECT_NEAR(despues.x - antes.x, 120, 1.0);
    EXPECT_NEAR(despues.y - antes.y, -40, 1.0);
    EXPECT_TRUE(m.Esta_Modificado());

    ASSERT_TRUE(m.Guarda_IMP(TStringNomFitx((dir / "a.imp").c_str()), error)) << error.c_str();
    TMapa leido(nullptr);
    ASSERT_TRUE(leido.Abre(TStringNomFitx((dir / "a.imp").c_str()), error, nullptr)) << error.c_str();
    const vector2D releido = Plano_En(leido, pixel);
    EXPECT_NEAR(releido.x, despues.x, 0.01);
    EXPECT_NEAR(releido.y, despues.y, 0.01);

    TMapa vacio(nullptr);
    EXPECT_FALSE(vacio.Desplaza_Calibracion(10, 10)) << "a chart without calibration cannot move";
    fs::remove_all(dir);
}

} // namespace
