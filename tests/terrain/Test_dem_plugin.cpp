// Grids of a map plug-in: the test plug-in's elevation type opens as a grid, and a
// block shorter than its header is refused.
#include "Rejillas_prueba.h"

#include "base/Idioma_zarvogps.h"
#include "maps/raster/Lista_plugins.h"

#include <filesystem>

namespace {

// Loads the plug-ins before each test and unloads them after it. The grids are local to the test
// bodies, so they are destroyed before TearDown and none outlives the plug-in it came from.
class Dem_PlugIn : public testing::Test {
protected:
    void SetUp() override
    {
        DString errores;
        ListaMapasPlugIn().Carga_PlugIns(errores, DString((std::filesystem::path(ZARVO_BIN_DIR) / "plugins").c_str()));
    }
    void TearDown() override { ListaMapasPlugIn().Descarga_Todos(); }
    Carpeta_Temporal dir;
};

TEST_F(Dem_PlugIn, TheGridTakesThePlugInsHeaderProjectionAndSamples)
{
    Tdem d(nullptr, nullptr);
    DString error;
    ASSERT_TRUE(d.Lee2(TStringNomFitx(dir.Crea("a.pdm", "PDM 4 3\n").c_str()), error, true, false, nullptr))
        << error;
    EXPECT_EQ(d.columnas, 4);
    EXPECT_EQ(d.filas, 3);
    EXPECT_EQ(d.Valor(0, 0, 1), 0);
    // 203 is what 100 per row plus the column gives, so swapped rows and columns would show.
    EXPECT_EQ(d.Valor(3, 2, 1), 203);
    EXPECT_NEAR(d.rect.p1.x, 2.0, 1e-9);
    // Four columns have three intervals of 0.01 degrees between them.
    EXPECT_NEAR(d.rect.p2.x, 2.03, 1e-9);
    // Either corner may be the northern one, hence the min and max.
    EXPECT_NEAR(std::min(d.rect.p1.y, d.rect.p2.y), 41.98, 1e-9);
    EXPECT_NEAR(std::max(d.rect.p1.y, d.rect.p2.y), 42.0, 1e-9);

    Tdem cabecera(nullptr, nullptr);
    ASSERT_TRUE(cabecera.Lee2(TStringNomFitx(dir.Crea("b.pdm", "PDM 4 3\n").c_str()), error, false, false, nullptr));
    EXPECT_FALSE(cabecera.Tiene_Datos());
    EXPECT_EQ(cabecera.columnas, 4);
}

TEST_F(Dem_PlugIn, ABlockShorterThanItsHeaderOrAFileThePlugInRefusesIsNotOpened)
{
    Tdem d(nullptr, nullptr);
    DString error;
    // The word short in the file makes the block smaller than the 4 x 3 header, which ends in the
    // same text as a short sample file.
    EXPECT_FALSE(d.Lee2(TStringNomFitx(dir.Crea("c.pdm", "PDM 4 3 short\n").c_str()), error, true, false, nullptr));
    EXPECT_EQ(error, IdiomaRelieves.Texto(65));
    EXPECT_FALSE(d.Tiene_Datos());
    const std::string malo = dir.Crea("d.pdm", "nothing\n");
    EXPECT_FALSE(d.Lee2(TStringNomFitx(malo.c_str()), error, true, false, nullptr));
    // The plug-in's own message reaches the caller.
    EXPECT_EQ(error, DString("no elevation grid in ") + malo.c_str());
}

} // namespace
