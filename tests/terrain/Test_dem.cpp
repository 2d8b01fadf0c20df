// The elevation grid: sample reads by byte order and width, the altitude query in
// its modes with edges and missing samples, coverage, normals, profiles and the
// extreme heights.
#include "Rejillas_prueba.h"

#include "coords/Punt_coords.h"
#include "data/Polilinea_coords.h"

#include <cmath>
#include <cstring>

namespace {

// X and Y build on this corner, so it has to match the origin that Rejilla_UTM gives to node (0,
// 0); a shift in either one moves the queries off their nodes.
constexpr double X0 = 500000, Y1 = 4000000;

// The plane point of a fractional grid position of the 10 m test grids.
double X(double c)
{
    return X0 + 10 * c;
}
double Y(double r)
{
    // Rows count southwards, so the northing falls as r grows: Y(1.5) is 3999985.
    return Y1 - 10 * r;
}

// A one-row grid over the bytes as they are.
void Bloque(Tdem& d, const std::string& bytes, int columnas, int ancho, uint8_t orden)
{
    d.filas = 1;
    d.columnas = columnas;
    d.bytes_muestra = ancho;
    d.bytes_fila = int64_t(columnas) * ancho;
    d.orden_bytes = orden;
    // The size comes from the bytes given, not from columns times width; the read limit is checked
    // against this number.
    d.tamano_datos = int64_t(bytes.size());
    d.datos.reset(new uint8_t[bytes.size()]);
    std::memcpy(d.datos.get(), bytes.data(), bytes.size());
}

TEST(Dem_Valor, TheBytesOfASampleFollowTheGridsOrderAndWidth)
{
    float f = 1.5f;
    // The host's own bytes of 1.5f are taken as the little-endian form, so the test presumes a
    // little-endian host. A string of fixed length is needed because 1.5f contains zero bytes, at
    // which a C string would end.
    std::string le(4, '\0');
    std::memcpy(le.data(), &f, 4);
    const std::string be(le.rbegin(), le.rend());
    struct Caso {
        std::string bytes;
        int ancho;
        uint8_t orden;
        // Order 0 puts the high byte first: 01 02 gives 1 * 256 + 2 = 258, while order 1 gives 2 *
        // 256 + 1 = 513. FF FE read high byte first is 0xFFFE, which is -2 as a signed value.
        // Three bytes are no known sample width and answer -1.
        double esperado;
    } casos[] = {{"\x01\x02", 2, 0, 258}, {"\x01\x02", 2, 1, 513}, {"\xFF\xFE", 2, 0, -2},
                 {"\xFE\xFF", 2, 1, -2},   {le, 4, 1, 1.5},         {be, 4, 0, 1.5},
                 {"\x01\x02\x03", 3, 1, -1}};
    for (const Caso& c : casos) {
        Tdem d(nullptr, nullptr);
        Bloque(d, c.bytes, 1, c.ancho, c.orden);
        EXPECT_EQ(d.Valor(0, 0, 1), c.esperado) << c.ancho << " " << int(c.orden);
    }
    // Without any block the answer is 0, not the -1 of a sample that cannot be read.
    Tdem vacio(nullptr, nullptr);
    EXPECT_EQ(vacio.Valor(0, 0, 1), 0);
}

TEST(Dem_Valor, ReadsAreClampedShiftedAndNeverPassTheBlock)
{
    Tdem d(nullptr, nullptr);
    Bloque(d, Muestras16({7, 8, 9}, true), 3, 2, 1);
    // Column -5 and row -1 are brought to 0, column 99 to the last one, 2, and row 3 to the only
    // row.
    EXPECT_EQ(d.Valor(-5, -1, 1), 7);
    EXPECT_EQ(d.Valor(99, 3, 1), 9);
    // The offset is added before the clamp: column 0 becomes -1 and then 0 again, which holds 7,
    // and column 2 becomes 1, which holds 8.
    d.offset_columna = -1;
    EXPECT_EQ(d.Valor(0, 0, 1), 7);
    EXPECT_EQ(d.Valor(2, 0, 1), 8);
    d.offset_columna = 0;
    // The last sample lies one byte past a block cut short.
    d.tamano_datos = 5;
    // Column 1 takes bytes 2 and 3 and is still whole. Column 2 needs bytes 4 and 5, and with a
    // size of 5 the last index is 4, so it answers -1 instead of half a sample.
    EXPECT_EQ(d.Valor(1, 0, 1), 8);
    EXPECT_EQ(d.Valor(2, 0, 1), -1);
}

TEST(Dem_Valor, WritesAreLimitedToSixteenBitsInTheGridsOrder)
{
    for (uint8_t orden : {uint8_t(0), uint8_t(1)}) {
        Tdem d(nullptr, nullptr);
        Bloque(d, std::string(8, '\0'), 4, 2, orden);
        // Heights outside 16 bits stop at the nearest limit instead of wrapping round. The
        // fraction is cut towards zero, so -12.9 is stored as -12 and not as -13.
        d.Pon_Altura_Nodo(0, 0, 40000.0);
        d.Pon_Altura_Nodo(1, 0, -1e12);
        d.Pon_Altura_Nodo(2, 0, -12.9);
        // A NaN counts as written and reads back as 0. A column outside the grid is refused,
        // unlike in reads, where it is clamped; a clamped write would change the edge node.
        EXPECT_TRUE(d.Pon_Valor(3, 0, std::nan("")));
        EXPECT_FALSE(d.Pon_Valor(4, 0, 1));
        EXPECT_FALSE(d.Pon_Valor(-1, 0, 1));
        EXPECT_EQ(d.Valor(0, 0, 1), 32767);
        EXPECT_EQ(d.Valor(1, 0, 1), -32768);
        EXPECT_EQ(d.Valor(2, 0, 1), -12);
        EXPECT_EQ(d.Valor(3, 0, 1), 0);
        // Column 0 holds 32767, which is 0x7FFF, so the first byte of the block tells the order
        // apart: FF low byte first, 7F high byte first.
        EXPECT_EQ(d.Datos()[0], orden ? 0xFF : 0x7F);
    }
}

// At a whole position the neighbours have no weight, so modes 0 to 4 must agree. The last row and
// column matter most here, as they have no cell beyond them to interpolate in.
TEST(Dem_Altura, ANodeAnswersItsValueInEveryMode)
{
    Tdem d(nullptr, nullptr);
    Rejilla_UTM(d, 3, {1, 5, 2, 7, 3, 9, 4, 6, 8});
    for (int r = 0; r < 3; r++)
        for (int c = 0; c < 3; c++)
            for (int modo = 0; modo <= 4; modo++)
                EXPECT_DOUBLE_EQ(d.Altura_Proy(X(c), Y(r), modo, -9999, 1), d.Valor(c, r, 1))
                    << c << " " << r << " mode " << modo;
}

TEST(Dem_Altura, EdgesAnswerFromTheOuterNodesUpToOneSpacing)
{
    Tdem d(nullptr, nullptr);
    Rejilla_UTM(d, 3, {1, 5, 2, 7, 3, 9});
    // The rows are 1 5 2 and 7 3 9. Column 3.0 is exactly one spacing past the last node and still
    // answers 9, while 3.01 gives the default. Inside, (1.5, 0.5) is the mean of 3.5 on the top
    // row and 6 on the bottom row: 4.75.
    struct Caso {
        double c, r;
        int modo;
        double esperado;
    } casos[] = {
        {2.5, 0, 0, 2},     {3.0, 1, 0, 9},      {3.01, 0, 0, -100}, {-1.01, 0, 0, -100}, {0, -1.0, 0, 1},
        {0, 2.01, 0, -100}, {-0.5, 1, 4, 7},     {2.8, 0, 4, 2},     {1.5, 0.5, 0, 4.75},  {1, 1.5, 0, 3},
    };
    for (const Caso& k : casos)
        EXPECT_DOUBLE_EQ(d.Altura_Proy(X(k.c), Y(k.r), k.modo, -100, 1), k.esperado) << k.c << " " << k.r;
}

TEST(Dem_Altura, MissingSamplesFallBackToTheirRowOrTheOtherRow)
{
    const double nd = -9999;
    // The queries are at the centre of the single cell. In the first case 20 stands for the whole
    // top row, the bottom row gives 35, and halfway between them lies 27.5. The default is also
    // the threshold for a valid sample, so the caller's choice of it changes which nodes count.
    struct Caso {
        std::vector<double> v;
        double defecto, esperado;
    } casos[] = {
        {{nd, 20, 30, 40}, -1000, 27.5}, // top row: the valid one
        {{nd, nd, 30, 40}, -1000, 35},   // no top row: the bottom row
        {{0, 0, 30, 40}, 0, 35},         // a valid 0 is not above the default
        {{nd, nd, nd, nd}, -1000, -1000},
    };
    for (const Caso& k : casos) {
        Tdem d(nullptr, nullptr);
        Rejilla_UTM(d, 2, k.v);
        EXPECT_DOUBLE_EQ(d.Altura_Proy(X(0.5), Y(0.5), 0, k.defecto, 1), k.esperado);
    }
}

TEST(Dem_Altura, TriangleModesAreThePlanesOfTheHalfCells)
{
    // h00 = 0, h10 = 10 on the top row; h01 = 20, h11 = 50 below.
    Tdem d(nullptr, nullptr);
    Rejilla_UTM(d, 2, {0, 10, 20, 50});
    // At (0.25, 0.75) mode 1 gives 30 * 0.25 + 20 * 0.75 = 22.5 and mode 2 gives 10 * 0.25 + 20 *
    // 0.75 = 17.5. That point lies on the second diagonal, where both half planes meet at the same
    // height, so the side chosen there does not matter.
    auto Plano = [](double x, double y, double z0, double zx, double zy) { return z0 + zx * x + zy * y; };
    for (const auto& [x, y] : {std::pair{0.25, 0.75}, {0.75, 0.25}, {0.25, 0.25}, {0.8, 0.9}, {0.1, 0.3}}) {
        // Split along (0,0)-(1,1): lower-left plane h00 h01 h11, else h00 h10 h11.
        const double a = y > x ? Plano(x, y, 0, 30, 20) : Plano(x, y, 0, 10, 40);
        // Split along (1,0)-(0,1): upper-left plane h00 h10 h01, else h10 h11 h01.
        const double b = y < 1 - x ? Plano(x, y, 0, 10, 20) : 50 - 30 * (1 - x) - 40 * (1 - y);
        EXPECT_NEAR(d.Altura_Proy(X(x), Y(y), 1, -9999, 1), a, 1e-9) << x << " " << y;
        EXPECT_NEAR(d.Altura_Proy(X(x), Y(y), 2, -9999, 1), b, 1e-9) << x << " " << y;
        // Mode 3 answers the higher of the two splits, 22.5 at the point (0.25, 0.75).
        EXPECT_NEAR(d.Altura_Proy(X(x), Y(y), 3, -9999, 1), std::max(a, b), 1e-9);
    }
}

TEST(Dem_Geometria, ANegativeRowSpacingPutsRowZeroInTheSouth)
{
    Tdem d(nullptr, nullptr);
    // The rectangle keeps its top in the north whatever the sign of the spacing; only the row
    // numbers turn round. The first value, 1, therefore lies at bottom left and the last, 6, at
    // top right.
    Rejilla_UTM(d, 2, {1, 2, 3, 4, 5, 6}, -10);
    const TRectDouble r = d.Rect_Proy();
    EXPECT_DOUBLE_EQ(d.Proy_a_Grid(r.left, r.bottom).y, 0);
    EXPECT_DOUBLE_EQ(d.Proy_a_Grid(r.left, r.top).y, 2);
    EXPECT_DOUBLE_EQ(d.Altura_Proy(r.left, r.bottom, 0, -9999, 1), 1);
    EXPECT_DOUBLE_EQ(d.Altura_Proy(r.right, r.top, 0, -9999, 1), 6);
}

TEST(Dem_Geometria, CoverageWithMarginAndNoData)
{
    Tdem d(nullptr, nullptr);
    Rejilla_UTM(d, 2, {-9999, -10000, 5, 6});
    // The third argument widens the area by a margin: half a spacing outside is then covered, one
    // and a half is not.
    EXPECT_FALSE(d.Contiene_Proy(X(-0.5), Y(1), false, false));
    EXPECT_TRUE(d.Contiene_Proy(X(-0.5), Y(1), true, false));
    EXPECT_FALSE(d.Contiene_Proy(X(-1.5), Y(1), true, false));
    // At the limit exactly there is no data; below it the test does not look.
    EXPECT_FALSE(d.Contiene_Proy(X(0.2), Y(0), false, true));
    // Node (1, 0) holds -10000, which is below the -9999 limit and so passes as data.
    EXPECT_TRUE(d.Contiene_Proy(X(1), Y(0), false, true));
    EXPECT_TRUE(d.Contiene_Proy(X(0.5), Y(1), false, true));
}

TEST(Dem_Geometria, AnInclinedPlaneHasTheSameNormalForEveryKind)
{
    // z rises 2 m a column (0.2 per metre).
    Tdem d(nullptr, nullptr);
    std::vector<double> v;
    for (int r = 0; r < 5; r++)
        for (int c = 0; c < 5; c++) v.push_back(100 + 2 * c);
    Rejilla_UTM(d, 5, v);
    // The plane z = 0.2 x has the normal (-0.2, 0, 1), whose length is the root of 1 + 0.04. Node
    // (2, 2) is the centre of the 5 x 5 grid and has two nodes on every side, which keeps the
    // grid's edges out of the result.
    const double n = std::sqrt(1 + 0.04);
    for (int tipo : {0, 1, 3}) {
        const vector3D v3 = d.Normal(2, 2, nullptr, 10, 10, tipo, 0);
        EXPECT_NEAR(v3.x, -0.2 / n, 1e-9) << tipo;
        EXPECT_NEAR(v3.y, 0, 1e-9) << tipo;
        EXPECT_NEAR(v3.z, 1 / n, 1e-9) << tipo;
    }
}

TEST(Dem_Geometria, ProfilesOfShortLines)
{
    Tdem d(nullptr, nullptr);
    Rejilla_UTM(d, 3, {1, 5, 2, 7, 3, 9});
    TPolilineaCoords vacia(nullptr);
    // A length of 1e-8 m counts as no line and adds no point, while a line over one spacing gives
    // two points.
    d.Perfil_Proy(vector3D(X(0), Y(0), 0), vector3D(X(0) + 1e-8, Y(0), 0), vacia, true, 0, false);
    EXPECT_EQ(vacia.puntos.Num(), 0);
    TPolilineaCoords corta(nullptr);
    d.Perfil_Proy(vector3D(X(0), Y(0), 0), vector3D(X(1), Y(0), 0), corta, true, 0, false);
    ASSERT_EQ(corta.puntos.Num(), 2);
}

TEST(Dem_Geometria, ExtremeHeightsIgnoreImplausibleSamples)
{
    Tdem d(nullptr, nullptr);
    // Both limits are exclusive: 10000 and -500 are left out, and their neighbours 9999 and -499
    // become the extremes.
    Rejilla_UTM(d, 4, {10000, -500, 9999, -499});
    d.Calcula_Max_Min();
    EXPECT_EQ(d.maximo, 9999);
    EXPECT_EQ(d.minimo, -499);
}

TEST(Dem_Geometria, MemoryIsCountedInSixtyFourBits)
{
    Tdem d(nullptr, nullptr);
    // 32768 rows of 131072 bytes make 2^32, which would come out as 0 in 32 bits. No block is
    // allocated, since the count uses the fields alone.
    d.filas = 32768;
    d.bytes_fila = 65536 * 2;
    EXPECT_EQ(d.Memoria(), uint64_t(1) << 32);
}

TEST(Dem_Geometria, PositionsGoThroughTheProjection)
{
    Tdem d(nullptr, nullptr);
    Rejilla_UTM(d, 3, {1, 5, 2, 7, 3, 9, 4, 6, 8});
    TPuntoCoord c;
    ASSERT_TRUE(d.Grid_a_Coord(1, 1, c));
    // The position goes through the projection and back and may land slightly off the node;
    // neighbouring heights differ by up to 6, so a small shift shows in the result and needs the
    // tolerance.
    EXPECT_NEAR(d.Altura(c, 0, -1), 3, 0.05);
    // The refused call must leave c usable, because the next check expects it to be still inside
    // the grid.
    EXPECT_FALSE(d.Grid_a_Coord(-1, 0, c));
    EXPECT_TRUE(d.Contiene_Coord(c, false, false));
}

} // namespace
