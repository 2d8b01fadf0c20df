// The pictures zarvo-vmap render draws of the project's small polyline sets (their
// layers' styles beside them) against their golden copies: lines of three styles,
// a polygon with a hole, point symbols, labels, double lines merging where they
// cross, hatched and translucent areas with a line wide on the ground, quads, and
// the editing forms.

#include "common/Imagen_referencia.h"

#include <gtest/gtest.h>
#include <string>

namespace {

std::string Render(const std::string& fichero, const char* opciones)
{
    return std::string("render ") + ZARVO_SOURCE_DIR + "/tests/maps/vector/datos/" + fichero +
           ".csv --center 2.17,41.32 --size 480x360 " + opciones;
}

} // namespace

TEST(Render, Golden)
{
    for (const char* nombre : {"lineas", "poligono", "simbolos", "etiquetas", "doble", "rellenos", "cuadrilateros"})
        Compara_Con_Referencia("zarvo-vmap", Render(nombre, "--mpp 25"),
                               std::string("tests/maps/vector/golden/") + nombre + ".png");
}

// One polyline drawn again in an editing form: selected with its second vertex (a
// thick line: the segment in the inverted colour, the dash-dot line over it),
// highlighted, and a polygon with a hole as a zone mask.
TEST(Render, GoldenFormasDeEdicion)
{
    const struct {
        const char *nombre, *fichero, *opciones;
    } casos[] = {
        {"seleccion", "lineas", "--mpp 25 --mode 1 --select 0 --vertex 1"},
        {"resaltado", "lineas", "--mpp 25 --mode 2 --select 0"},
        {"mascara", "poligono", "--mpp 40 --mode 23 --select 0 --vertex -1"},
    };
    for (const auto& k : casos)
        Compara_Con_Referencia("zarvo-vmap", Render(k.fichero, k.opciones),
                               std::string("tests/maps/vector/golden/") + k.nombre + ".png");
}
