// A chart's editable vector map compacted into a fast vector map: the lines land in
// the file's cells; a chart compacted already, one without an editable vector map
// and a file that cannot be written are refused, leaving no file and the map whole.
#include "common/Proyecciones_prueba.h"
#include "coords/Lista_proyecciones.h"
#include "data/Polilinea_coords.h"
#include "maps/production/Compacta_vectorial.h"
#include "maps/raster/Mapa.h"
#include "maps/vector/Indice_geocodes_mpvf.h"
#include "maps/vector/Instala_mapas_vectoriales.h"
#include "maps/vector/Mapa_vectorial.h"
#include "maps/vector/Mapa_vectorial_fast.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

namespace {

namespace fs = std::filesystem;

// Compacts an editable vector chart into a fast vector map and reads the result back. The setup
// creates an empty map on disk in its own folder, fills it with two lines and checks that the
// chart counts as editable, so both tests start from the same accepted input. The chart owns the
// vector map, and the fixture's plain pointer to it is valid while the chart keeps that map. One
// test follows the lines into the written cells, the other drives the refusals. Teardown removes
// the folder, so files of one test do not reach the next.
class CompactaVectorial : public ::testing::Test {
protected:
    void SetUp() override
    {
        Grados();
        if (ListaProyecciones.Num() == 0) ListaProyecciones.Rellena();
        Instala_Mapas_Vectoriales();
        carpeta = fs::path(std::getenv("ZARVOGPS_HOME")) / "compacta";
        fs::create_directories(carpeta);
        TRectCoord extension;
        extension.Set_Grados(2, 41, 2.1, 41.1);
        chart.fichero = TStringNomFitx((carpeta / "editable.mpv").c_str());
        ASSERT_TRUE(chart.Crea_Mapa_Vectorial_Vacio(extension, Grados(), error)) << error.c_str();
        mapa = dynamic_cast<TMapaVectorial*>(chart.vectorial.get());
        ASSERT_NE(mapa, nullptr);
        for (int i = 0; i < 2; i++) {
            auto* p = new TPolilineaCoords;
            // The lines run north at longitudes 2.02 and 2.07, from latitude 41.02 to 41.06,
            // inside the 2 to 2.1 by 41 to 41.1 extent.
            for (int k = 0; k < 5; k++) p->puntos.Nuevo() = TPuntoCoord(2.02f + 0.05f * i, 41.02f + 0.01f * k);
            p->id_capa = 1;
            p->Calcula_Extremos();
            mapa->polilineas.Anyade_Polilinea(p);
        }
        ASSERT_TRUE(chart.Es_Vectorial_Editable());
    }
    void TearDown() override { fs::remove_all(carpeta); }

    fs::path carpeta;
    TMapa chart{nullptr};
    TMapaVectorial* mapa = nullptr;
    DString error;
};

TEST_F(CompactaVectorial, LinesOfTheEditableMapLandInTheFastMapsCells)
{
    const fs::path destino = carpeta / "compacto.mpvf";
    ASSERT_TRUE(Compacta_Vectorial(chart, TStringNomFitx(destino.c_str()), error, nullptr)) << error.c_str();
    TMapaVectorialFast leido(nullptr);
    ASSERT_TRUE(leido.Abre_Cabecera(destino.c_str(), error, nullptr, nullptr, false)) << error.c_str();
    ASSERT_GE(leido.niveles.Num(), 1);
    const TCapaVectorialFast& nivel = leido.niveles.Elem(0);
    int registros = 0;
    for (int f = 0; f < nivel.filas; f++)
        for (int c = 0; c < nivel.columnas; c++)
            if (auto celda = leido.Lee_Celda(0, c, f)) registros += celda->geometria.Num_Polilineas();
    EXPECT_EQ(registros, 2);
    EXPECT_EQ(mapa->polilineas.Num_Polilineas(), 2) << "the chart itself is left as it was";

    TMapa compactado(nullptr);
    ASSERT_TRUE(compactado.Abre(TStringNomFitx(destino.c_str()), error, nullptr)) << error.c_str();
    EXPECT_FALSE(Compacta_Vectorial(compactado, TStringNomFitx((carpeta / "otra.mpvf").c_str()), error, nullptr));
    EXPECT_STREQ(error.c_str(), "Map is allready compacted!");
}

TEST_F(CompactaVectorial, RefusalsLeaveNoFileAndTheMapKeepsItsAddressIndex)
{
    TMapa sin_vectorial(nullptr);
    EXPECT_FALSE(Compacta_Vectorial(sin_vectorial, TStringNomFitx((carpeta / "x.mpvf").c_str()), error, nullptr));
    EXPECT_FALSE(error.Es_Vacia());

    // An empty index stands in the map so that its address can be compared afterwards: the failed
    // call must leave the very same object in place, not a copy or a null pointer.
    mapa->indice_geocodes = std::make_unique<TIndiceGeoCodesMPVF>(nullptr, 0);
    const TIndiceGeoCodesMPVF* indice = mapa->indice_geocodes.get();
    // The two parent folders are not created, so the output cannot be opened for writing.
    const fs::path sin_carpeta = carpeta / "no" / "such" / "x.mpvf";
    // The refusal above left a text in this shared variable; clearing it makes the file name found
    // below come from the second call.
    error = "";
    EXPECT_FALSE(Compacta_Vectorial(chart, TStringNomFitx(sin_carpeta.c_str()), error, nullptr));
    EXPECT_NE(error.Std().find("x.mpvf"), std::string::npos) << error.c_str();
    EXPECT_FALSE(fs::exists(sin_carpeta));
    EXPECT_EQ(mapa->indice_geocodes.get(), indice);
}

} // namespace
