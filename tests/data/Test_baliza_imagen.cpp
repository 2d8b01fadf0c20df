// Pictures of waypoints drawn by zarvo-wpt draw, compared with their golden copies:
// crosses and every label place (above, below, left, right, centred without mark, a
// three-line label on an opaque background with the altitude), and radius rings of
// 8 and 2500 segments.
#include "common/Imagen_referencia.h"

namespace {

std::string Dibujo(const char* fichero, int metros_pixel)
{
    return std::string("draw ") + ZARVO_SOURCE_DIR + "/tests/data/fixtures/" + fichero +
           " --proj UTM31N --center 2.0,41.5 --mpp " + std::to_string(metros_pixel) + " --size 400x300";
}

} // namespace

TEST(BalizaImagen, CrucesYEtiquetas)
{
    Compara_Con_Referencia("zarvo-wpt", Dibujo("marcas_etiquetas.wpt", 2),
                           "tests/data/golden/balizas_etiquetas.png");
}

TEST(BalizaImagen, AnillosDeRadio)
{
    Compara_Con_Referencia("zarvo-wpt", Dibujo("marcas_anillos.wpt", 10),
                           "tests/data/golden/balizas_anillos.png");
}
