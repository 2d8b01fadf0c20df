/*
 * Checks the change of datum of a point in degrees, which can take three paths: no change, an NTv2
 * grid, or the Molodensky formula. The fixture builds a catalogue whose grid directory holds one
 * real French grid, so the datum list attaches it to its datum. Datums are passed as list indices,
 * where 0 is WGS 84 and -1 means the working datum of the installed settings. Expected values come
 * from calling the grid or the formula directly.
 */
#include "coords/Transforma_datum.h"

#include "Catalogo_prueba.h"
#include "base/Dstring.h"
#include "coords/Ajustes_coord.h"
#include "coords/Datum_ntv2.h"
#include "coords/Punto_grados.h"

#include <cmath>
#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>
#include <utility>

namespace {

// Owns the settings and a grid directory for one test. The datum indices are looked up after the
// catalogue is loaded, since they are positions in the list it fills.
class Transforma : public ::testing::Test {
protected:
    void SetUp() override
    {
        Instala_Ajustes_Coord(&ajustes);
        // The process id keeps test programs running at the same time out of each other's
        // directory.
        rejillas = std::filesystem::temp_directory_path() / ("zarvo_grids_" + std::to_string(getpid()));
        std::filesystem::create_directories(rejillas);
        // A link is enough here, and remove_all deletes the link itself without following it to
        // the installed grid.
        std::filesystem::create_symlink("/usr/share/proj/ntf_r93.gsb", rejillas / "ntf_r93.gsb");
        Carga_Catalogo(rejillas.string());
        ntf = Lista_Datums().Busca_Datum("NTF France");
        ed50 = Lista_Datums().Busca_Datum("European 1950");
    }
    void TearDown() override
    {
        Lista_Datums().Vacia();
        // The installed pointer refers to a member of this fixture, so it is withdrawn before the
        // object goes away.
        Instala_Ajustes_Coord(nullptr);
        std::filesystem::remove_all(rejillas);
    }
    TAjustesCoordMemoria ajustes;
    std::filesystem::path rejillas;
    int ntf = -1, ed50 = -1;
};

} // namespace

TEST_F(Transforma, NoShiftCases)
{
    DString error;
    // The rows cover a point almost at either pole, equal indices, and -1 while the working datum
    // is still 0.
    struct {
        double lat;
        int de, a;
    } casos[] = {{89.99995, 0, 5}, {-89.99995, 5, 0}, {41.0, 7, 7}, {41.0, -1, 0}};
    for (const auto& c : casos) {
        TPuntoGrados p(2.0, c.lat);
        ASSERT_TRUE(Transforma_Grados_Datum(p, c.de, c.a, error));
        EXPECT_EQ(p.x, 2.0);
        EXPECT_EQ(p.y, c.lat);
    }
    // Now -1 resolves to the same datum as the destination, so again nothing moves.
    ajustes.datum = ed50;
    TPuntoGrados p(2.0, 41.0);
    ASSERT_TRUE(Transforma_Grados_Datum(p, -1, ed50, error));
    EXPECT_EQ(p.y, 41.0);
}

TEST_F(Transforma, IdenticalParametersAndTheEquator)
{
    TListaDatums& lista = Lista_Datums();
    // The copy has an index other than 0, so the point stays put because of equal parameters and
    // not because of equal indices.
    lista.Anyade("Copy of WGS 84");
    DString error;
    TPuntoGrados p(12.345678, -33.5);
    ASSERT_TRUE(Transforma_Grados_Datum(p, 0, lista.Num_Datums() - 1, error));
    EXPECT_NEAR(p.x, 12.345678, 1e-12);
    EXPECT_NEAR(p.y, -33.5, 1e-12);
    // At the equator and the Greenwich meridian only dZ moves the latitude: dZ / Rm.
    const TDatum& d = lista.Datum(ed50);
    TPuntoGrados q(0.0, 0.0);
    ASSERT_TRUE(Transforma_Grados_Datum(q, ed50, 0, error));
    // The meridian radius a(1 - e2) / (1 - e2 sin² lat)^1.5 reduces to this at latitude 0. In the
    // same way dY alone moves the longitude, by dY / a.
    double rm = d.semieje_mayor * (1 - d.e2);
    EXPECT_NEAR(q.y, d.dz / rm * 180 / 3.141592653589793, 1e-12);
    EXPECT_NEAR(q.x, d.dy / d.semieje_mayor * 180 / 3.141592653589793, 1e-12);
}

TEST_F(Transforma, GridOnlyBetweenItsDatumAndWgs84)
{
    TListaDatums& lista = Lista_Datums();
    ASSERT_TRUE(lista.Datum(ntf).rejilla);
    DString error;
    // Paris: the grid, against the same point through the grid alone.
    TPuntoGrados p(2.35, 48.85), g = p;
    ASSERT_TRUE(Transforma_Grados_Datum(p, ntf, 0, error));
    // The flag gives the direction: true goes from the grid's datum to WGS 84, false comes back.
    ASSERT_TRUE(lista.Datum(ntf).rejilla->Transforma(g, true));
    EXPECT_EQ(p.x, g.x);
    EXPECT_EQ(p.y, g.y);
    TPuntoGrados r(2.35, 48.85), gr = r;
    ASSERT_TRUE(Transforma_Grados_Datum(r, 0, ntf, error));
    ASSERT_TRUE(lista.Datum(ntf).rejilla->Transforma(gr, false));
    EXPECT_EQ(r.y, gr.y);
    // With the working datum as -1 only when it is WGS 84.
    TPuntoGrados w(2.35, 48.85);
    ASSERT_TRUE(Transforma_Grados_Datum(w, ntf, -1, error));
    EXPECT_EQ(w.y, g.y);
    // To another datum, and outside the grid: Molodensky with the three shifts.
    for (auto [lon, lat, destino] : {std::tuple{2.35, 48.85, ed50}, std::tuple{-20.0, 30.0, 0}}) {
        // Exact equality is asked for because both points must go through the same formula, with
        // no trace of the grid.
        TPuntoGrados m(lon, lat), esperado(lon, lat);
        ASSERT_TRUE(Transforma_Grados_Datum(m, ntf, destino, error));
        ASSERT_TRUE(Molodensky(esperado, lista.Datum(ntf), lista.Datum(destino), error));
        EXPECT_EQ(m.x, esperado.x);
        EXPECT_EQ(m.y, esperado.y);
    }
}

TEST_F(Transforma, DamagedGridIsAnErrorNotAFallback)
{
    // The header of a grid cut in its nodes reads, so the datum list attaches it.
    std::filesystem::remove(rejillas / "ntf_r93.gsb");
    const std::filesystem::path cortado = rejillas / "ntf_r93.gsb";
    // The link has been removed, so this makes a real file and the cut below does not reach the
    // installed grid.
    std::filesystem::copy_file("/usr/share/proj/ntf_r93.gsb", cortado);
    std::filesystem::resize_file(cortado, std::filesystem::file_size(cortado) / 2);
    Carga_Catalogo(rejillas.string());
    // The list was filled again, so the index is looked up again too.
    ntf = Lista_Datums().Busca_Datum("NTF France");
    ASSERT_TRUE(Lista_Datums().Datum(ntf).rejilla);
    for (auto [de, a] : {std::pair{ntf, 0}, {0, ntf}}) {
        TPuntoGrados p(2.35, 48.85);
        DString error;
        EXPECT_FALSE(Transforma_Grados_Datum(p, de, a, error));
        EXPECT_EQ(error.Std(), cortado.string() + ": NTv2 sub-grid nodes cut short");
        // A failed conversion leaves the point as it was given.
        EXPECT_EQ(p.x, 2.35);
        EXPECT_EQ(p.y, 48.85);
    }
    // Datums the grid does not join still shift.
    TPuntoGrados m(2.35, 48.85);
    DString error;
    EXPECT_TRUE(Transforma_Grados_Datum(m, ntf, ed50, error));
}

TEST_F(Transforma, WorkingDatumOutOfRangeFallsBackToWgs84)
{
    ajustes.datum = 500;
    DString error;
    TPuntoGrados p(2.0, 41.0);
    ASSERT_TRUE(Transforma_Grados_Datum(p, -1, 0, error));
    // The fallback is also written to the settings. An explicit index out of range, as below,
    // throws instead.
    EXPECT_EQ(ajustes.datum, 0);
    EXPECT_EQ(p.y, 41.0);
    EXPECT_THROW(Transforma_Grados_Datum(p, 0, 999, error), TXErrorVectoresDG);
}
