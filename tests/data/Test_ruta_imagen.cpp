// Pictures of routes drawn by zarvo-wpt route-draw, compared with their golden
// copies: arrows with long and short heads, a leg along its geometry and the
// waypoint marks; the legs of an FAI triangle with their cylinders and labels (red
// below 28 %); a scored contest triangle over its route.
#include "common/Imagen_referencia.h"

namespace {

std::string Dibujo(const char* fichero, const char* centro, int metros_pixel, const char* extra = "")
{
    return std::string("route-draw ") + ZARVO_SOURCE_DIR + "/tests/data/fixtures/" + fichero +
           " --proj UTM31N --center " + centro + " --mpp " + std::to_string(metros_pixel) + " --size 400x300 " +
           extra;
}

} // namespace

TEST(RutaImagen, FlechasGeometriaYMarcas)
{
    Compara_Con_Referencia("zarvo-wpt", Dibujo("ruta_flechas.rte", "2.0,41.5", 20),
                           "tests/data/golden/ruta_flechas.png");
}

TEST(RutaImagen, TramosDeTrianguloFAI)
{
    Compara_Con_Referencia("zarvo-wpt", Dibujo("ruta_fai.rte", "1.995,41.5", 45, "--fai"),
                           "tests/data/golden/ruta_fai.png");
}

TEST(RutaImagen, TrianguloDeConcurso)
{
    Compara_Con_Referencia("zarvo-wpt", Dibujo("ruta_concurso.rte", "1.995,41.497", 30, "--contest"),
                           "tests/data/golden/ruta_concurso.png");
}
