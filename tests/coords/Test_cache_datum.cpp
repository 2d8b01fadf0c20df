/*
 * Checks that constants kept per datum are computed once, stay at the same address and can be used
 * from two threads. The first test counts the calculations made directly through the cache. The
 * second takes single-threaded conversions as the reference, then repeats them through one
 * projection holder from two threads and counts the differences.
 */
#include "coords/Cache_datum.h"

#include "Proy_prueba.h"
#include "coords/Proy_albers.h"
#include "coords/Proy_lambert.h"
#include "coords/Proyeccion.h"
#include "coords/Punt_coords.h"

#include <cmath>
#include <memory>
#include <thread>
#include <vector>

namespace {

using CacheDatum = TPruebaProy;

TEST(CacheDatumSolo, ComputesEachDatumOnceUntilEmptied)
{
    TCacheDatum<double> cache;
    int llamadas = 0;
    auto calcula = [&](int d) {
        llamadas++;
        return d * 10.0;
    };
    // -2 means that no datum has been used yet; -1 could not, since the thread test below converts
    // with it as a datum.
    EXPECT_EQ(cache.Ultimo_Datum(), -2);
    EXPECT_EQ(cache.Para(3, calcula), 30);
    EXPECT_EQ(cache.Para(5, calcula), 50);
    const double& tres = cache.Para(3, calcula);
    EXPECT_EQ(tres, 30);
    EXPECT_EQ(llamadas, 2);
    EXPECT_EQ(cache.Ultimo_Datum(), 3);
    // An entry stays where it is while others are added.
    for (int d = 10; d < 40; d++) cache.Para(d, calcula);
    // Compares addresses, not values: a reference handed out earlier must survive thirty
    // insertions.
    EXPECT_EQ(&cache.Para(3, calcula), &tres);
    cache.Vacia();
    EXPECT_EQ(cache.Ultimo_Datum(), -2);
    EXPECT_EQ(cache.Para(3, calcula), 30);
    // 2 calls before, 30 for datums 10 to 39, and 1 to compute datum 3 again after emptying.
    EXPECT_EQ(llamadas, 33);
}

struct Muestra {
    TPuntoCoord posicion;
    int datum;
    bool ok_xy;
    vector2D xy;
    bool ok_vuelta;
    TPuntoCoord vuelta;
};

// The forward and inverse conversions of one sample through the holder.
void Convierte(const TProyeccion& p, Muestra& m)
{
    // The inverse starts from the xy computed here, so the forward step must come first.
    m.ok_xy = p.Coord_a_XY(m.posicion, m.xy, m.datum);
    m.ok_vuelta = p.XY_a_Coord(m.xy, m.vuelta, m.datum);
}

bool Iguales(const Muestra& a, const Muestra& b)
{
    // Equality is exact: the same input and constants must give the same bits, and a tolerance
    // could hide a mix-up.
    return a.ok_xy == b.ok_xy && a.ok_vuelta == b.ok_vuelta && a.xy.x == b.xy.x && a.xy.y == b.xy.y &&
           a.vuelta.longitud == b.vuelta.longitud && a.vuelta.latitud == b.vuelta.latitud;
}

// Two threads convert with one holder, each on its own datum, so every call may find
// the constants of the other datum in use; each result must equal the one-thread one.
TEST_F(CacheDatum, OneHolderUsedFromTwoThreadsOnTwoDatums)
{
    struct Caso {
        std::unique_ptr<TProyeccionVirtual> proyeccion;
        float lon, lat;
    };
    Caso casos[3];
    casos[0] = {std::make_unique<TProyeccionLambert_2SP>(), 5, 15};
    casos[1] = {std::make_unique<TProyeccionLambert_1SP>(), -77, 18};
    casos[2] = {std::make_unique<TProyeccionAlbers>(), 5, 38};
    const int datums[2] = {-1, Datum("European 1950")};
    ASSERT_GE(datums[1], 0);
    for (const Caso& c : casos) {
        TProyeccion holder;
        holder.Set_Proyeccion(c.proyeccion.get());
        std::vector<Muestra> esperadas[2];
        for (int h = 0; h < 2; h++)
            for (int i = 0; i < 25; i++) {
                // Samples form a 5 by 5 grid in one-degree steps: i = 7 adds 0 to the longitude
                // and -1 to the latitude.
                Muestra m{TPuntoCoord(c.lon + i % 5 - 2.0f, c.lat + i / 5 - 2.0f),
                          datums[h],
                          false,
                          {0, 0},
                          false,
                          {}};
                Convierte(holder, m);
                ASSERT_TRUE(m.ok_xy && m.ok_vuelta) << c.proyeccion->Nombre_Corto();
                esperadas[h].push_back(m);
            }
        // The datums differ enough to show in every result.
        EXPECT_GT(std::fabs(esperadas[0][0].xy.y - esperadas[1][0].xy.y), 1) << c.proyeccion->Nombre_Corto();
        // Each thread counts in its own element, read only after the join, so no lock is needed.
        int distintas[2] = {0, 0};
        auto trabajo = [&](int h) {
            for (int vuelta = 0; vuelta < 200; vuelta++)
                for (const Muestra& e : esperadas[h]) {
                    Muestra m = e;
                    Convierte(holder, m);
                    if (!Iguales(m, e)) distintas[h]++;
                }
        };
        std::thread otro(trabajo, 1);
        trabajo(0);
        otro.join();
        EXPECT_EQ(distintas[0], 0) << c.proyeccion->Nombre_Corto();
        EXPECT_EQ(distintas[1], 0) << c.proyeccion->Nombre_Corto();
    }
}

} // namespace
