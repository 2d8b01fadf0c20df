// The pictures zarvo-vmap render draws of the project's small polyline sets (their
// layers' styles beside them) against their golden copies: lines of three styles,
// a polygon with a hole, point symbols, labels and double lines merging where
// they cross.

#include "common/Imagen_referencia.h"

#include <gtest/gtest.h>
#include <string>

namespace {

std::string Render(const std::string& nombre)
{
    return std::string("render ") + ZARVO_SOURCE_DIR + "/tests/maps/vector/datos/" + nombre +
           ".csv --center 2.17,41.32 --mpp 25 --size 480x360";
}

} // namespace

TEST(Render, Golden)
{
    for (const char* nombre : {"lineas", "poligono", "simbolos", "etiquetas", "doble"})
        Compara_Con_Referencia("zarvo-vmap", Render(nombre),
                               std::string("tests/maps/vector/golden/") + nombre + ".png");
}
