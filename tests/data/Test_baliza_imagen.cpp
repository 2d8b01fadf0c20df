// Pictures of waypoints drawn by zarvo-wpt draw, compared with their golden copies:
// symbols and every label place (above, below, left, right, centred without mark, a
// three-line label on an opaque background with the altitude), radius rings of 8 and
// 2500 segments, and the shipped Garmin symbols that a GPX file's "sym" names (also by
// their alternative names), with the cross of a symbol that no set holds.
#include "common/Imagen_referencia.h"

namespace {

std::string Dibujo(const char* fichero, int metros_pixel)
{
    return std::string("draw ") + ZARVO_SOURCE_DIR + "/tests/data/fixtures/" + fichero +
           " --proj UTM31N --center 2.0,41.5 --mpp " + std::to_string(metros_pixel) + " --size 400x300";
}

} // namespace

TEST(BalizaImagen, SimbolosYEtiquetas)
{
    Compara_Con_Referencia("zarvo-wpt", Dibujo("marcas_etiquetas.wpt", 2),
                           "tests/data/golden/balizas_etiquetas.png");
}

TEST(BalizaImagen, AnillosDeRadio)
{
    Compara_Con_Referencia("zarvo-wpt", Dibujo("marcas_anillos.wpt", 10),
                           "tests/data/golden/balizas_anillos.png");
}

TEST(BalizaImagen, SimbolosGarmin)
{
    Compara_Con_Referencia("zarvo-wpt", Dibujo("simbolos_garmin.gpx", 2),
                           "tests/data/golden/balizas_garmin.png");
}
