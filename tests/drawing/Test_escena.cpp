// The test scenes of the zarvo-draw runner against their golden pictures; set
// ZARVO_UPDATE_GOLDEN=1 to rewrite the pictures on purpose.

#include "drawing/Imagen_referencia.h"

namespace {

TEST(Escena, MatchesGoldenPicture)
{
    Compara_Con_Referencia("scene", "scene.png");
}

// Cased lines and variable widths through the 16-bit rasterizer.
TEST(Escena, CasedLinesMatchGoldenPicture)
{
    Compara_Con_Referencia("raster16 --cased", "raster16_cased.png");
}

} // namespace
