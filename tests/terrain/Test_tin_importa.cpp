// Level lines of a landscape taken from a vector map file.

#include "common/Proyecciones_prueba.h"
#include "maps/vector/Mapa_vectorial.h"
#include "terrain/Tin.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>

// Writes a map file with two short contour lines, imports it into a landscape that already holds
// one line of its own, and checks the merged set. The imported lines must land behind the existing
// one, take the landscape's set as parent, point at layers of that set and raise its changed flag.
// A second import, from a path that does not exist, must return false and leave the three lines in
// place.
TEST(Tin, ImportsTheLinesOfAVectorMap)
{
    Grados();
    const std::string ruta = (std::filesystem::temp_directory_path() / "tin_importa.zna").string();
    TMapaVectorial mapa(nullptr);
    mapa.polilineas.proyeccion.Set_Tipo(1);
    const int capa = mapa.polilineas.capas.Anyade_Capa_Nombre("Contours", true, 0, nullptr, nullptr, 1.0f, -1);
    for (int i = 0; i < 2; i++) {
        auto* p = new TPolilineaCoords();
        p->id_capa = capa;
        p->puntos.Nuevo() = TPuntoCoord(2.0f, 41.0f + 0.01f * float(i));
        p->puntos.Nuevo() = TPuntoCoord(2.1f, 41.0f + 0.01f * float(i));
        mapa.polilineas.Anyade_Polilinea(p);
    }
    mapa.Recalcula_Extremos(nullptr);
    DString error;
    ASSERT_TRUE(mapa.Guarda_Como(TStringNomFitx(ruta.c_str()), error, nullptr)) << error.c_str();

    Ttin tin;
    auto* propia = new TPolilineaCoords();
    tin.lineas.Inserta(propia);
    ASSERT_TRUE(tin.Importa_Lineas(TStringNomFitx(ruta.c_str())));
    // One line of its own at index 0, then the two imported ones at 1 and 2.
    ASSERT_EQ(tin.lineas.Num(), 3);
    EXPECT_EQ(&tin.lineas.Elem(0), propia);
    EXPECT_EQ(tin.lineas.Elem(2).puntos.Num(), 2);
    EXPECT_EQ(tin.lineas.Elem(2).Retorna_Padre(), &tin.lineas);
    EXPECT_TRUE(tin.lineas_cambiadas);
    // The map and its layers are gone: every line's layer is one of the landscape's.
    for (int i = 0; i < tin.lineas.Num(); i++)
        EXPECT_EQ(tin.lineas.Elem(i).capa, tin.lineas.capas.Busca_Capa(tin.lineas.Elem(i).id_capa)) << i;
    EXPECT_FALSE(tin.Importa_Lineas(TStringNomFitx("/nonexistent/lines.zna")));
    EXPECT_EQ(tin.lineas.Num(), 3);
    // Reached only when each ASSERT above holds, since a failed one returns from the test at once.
    std::filesystem::remove(ruta);
}
