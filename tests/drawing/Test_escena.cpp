// The test scene of the zarvo-draw runner against its golden picture; set
// ZARVO_UPDATE_GOLDEN=1 to rewrite the picture on purpose.

#include "drawing/Imagen_referencia.h"

namespace {

TEST(Escena, MatchesGoldenPicture)
{
    Compara_Con_Referencia("scene", "scene.png");
}

} // namespace
