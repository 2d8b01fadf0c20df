// The picture of a rectangle selection drawn by zarvo-view select-rect against its
// golden copy: the dashed rectangle, the highlighted waypoints inside it and the
// black squares on the track points inside it; ZARVO_UPDATE_GOLDEN=1 rewrites it.

#include "common/Imagen_referencia.h"

namespace {

TEST(SeleccionRectangulo, MatchesGoldenPicture)
{
    Compara_Con_Referencia("zarvo-view",
                           "select-rect 300,200,500,400 --set Colores/Basic_Colors=D06030 " ZARVO_TESTDATA
                           "/flights/tri.igc " ZARVO_SOURCE_DIR "/tests/maps/raster/data/seleccion.gpx --png",
                           "tests/maps/raster/golden/seleccion_rect.png");
}

} // namespace
