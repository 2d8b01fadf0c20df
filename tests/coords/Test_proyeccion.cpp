/*
 * Exercises the holder that owns one projection and adds to it the unit, the shift and the datum
 * handling of a plane. A projection is chosen by id, by name or by detection, and the holder then
 * converts between degrees and plane coordinates, singly, in runs or as rectangles. The tests
 * reach settings of a concrete class through the holder's proyeccion pointer, which is valid only
 * after a successful choice. The last part writes points and projection ids to a binary file and
 * reads them back in the same order.
 */
#include "coords/Proyeccion.h"

#include "base/Fichero_ulx.h"
#include "base/Rect_double.h"
#include "coords/Punto_proy.h"

#include "Proy_prueba.h"
#include "coords/Proy_latlon.h"
#include "coords/Proy_tm.h"
#include "coords/Proy_utm.h"
#include "coords/Proyecciones.h"
#include "coords/Punt_coords.h"
#include "coords/Punto_grados.h"
#include "coords/Punto_utm.h"
#include "coords/Transforma_datum.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <iterator>
#include <vector>

namespace {

using Holder = TPruebaProy;

// The cast is unchecked, so the holder must have type 0 when this is called; with another type the
// behaviour is undefined.
TProyeccionUTM& UTM(TProyeccion& p)
{
    return static_cast<TProyeccionUTM&>(*p.proyeccion);
}

TEST_F(Holder, ChoosingByTypeId)
{
    TProyeccion p;
    EXPECT_TRUE(p.No_Definida());
    EXPECT_EQ(p.Retorna_Tipo(), -1);
    ASSERT_TRUE(p.Set_Tipo(0));
    UTM(p).zona = 31;
    // Choosing the type already held keeps the projection and its settings, here zone 31.
    ASSERT_TRUE(p.Set_Tipo(0));
    EXPECT_EQ(UTM(p).zona, 31);
    ASSERT_TRUE(p.Set_Tipo(17));
    EXPECT_EQ(p.Retorna_Tipo(), 1);
    EXPECT_FALSE(p.Es_Metrica());
    // A refused id does not leave the previous projection in place: the holder becomes undefined,
    // and converting a point then fails.
    EXPECT_FALSE(p.Set_Tipo(13));
    EXPECT_TRUE(p.No_Definida());
    vector3D r;
    EXPECT_FALSE(p.Coord_a_Proy(TPuntoCoord{1, 1}, r, -1));
    ASSERT_TRUE(p.Set_Tipo(6));
    EXPECT_EQ(p.Datum_Preferido(), Datum("Ord Srvy Grt Britn"));
    EXPECT_FALSE(p.Set_Tipo(100));
    Rellena();
    EXPECT_TRUE(p.Set_Tipo(21));
    EXPECT_STREQ(p.Nombre().c_str(), "Lambert ALPS meters");
}

TEST_F(Holder, ChoosingByName)
{
    Rellena();
    // A code in parentheses decides by itself, whatever text follows it. For UTM the hemisphere
    // comes from a letter before or after the zone; a zone without a letter, as in "UTM 7", is
    // read as south, and so is MGA. With no zone at all the name is still accepted, with zone 0
    // and north. Zone and hemisphere are compared only for type 0.
    const struct {
        const char* nombre;
        int tipo, zona;
        bool norte;
    } casos[] = {{"utm", 0, 0, true},
                 {"(UTM) Universal Transverse Mercator", 0, 0, true},
                 {"(UTM) whatever", 0, 0, true},
                 {"UTM31N", 0, 31, true},
                 {"UTM zone 31 S", 0, 31, false},
                 {"UTM_30_n", 0, 30, true},
                 {"UTM 7", 0, 7, false},
                 {"NUTM30", 0, 30, true},
                 {"SUTM56", 0, 56, false},
                 {"MGA55", 0, 55, false},
                 {"(BNG) British National Grid", 6, 0, true},
                 {"(BNG) anything", 6, 0, true},
                 {"TMOSGB", 6, 0, true},
                 {"GEODETIC", 1, 0, true},
                 {"LM2FRANC", 9, 0, true},
                 {"(IV) Corse", 11, 0, true},
                 {"(SG) Swedish Grid", 15, 0, true},
                 {"Polyconic (American)", 18, 0, true},
                 {"Automatic", 19, 0, true}};
    for (const auto& c : casos) {
        TProyeccion p;
        ASSERT_TRUE(p.Set_Nombre(c.nombre)) << c.nombre;
        EXPECT_EQ(p.Retorna_Tipo(), c.tipo) << c.nombre;
        if (c.tipo == 0) {
            EXPECT_EQ(UTM(p).zona, c.zona) << c.nombre;
            EXPECT_EQ(UTM(p).norte, c.norte) << c.nombre;
        }
    }
    // Zones outside 1 to 60, or a prefix that announces a zone with no number after it, are
    // refused. The holder starts as geographic to show that a failed name clears it.
    for (const char* malo : {"UTM0N", "UTM 61 N", "UTMZONE", "SUTM", "NUTM99", "Grid", "", "(V)"}) {
        TProyeccion p;
        p.Set_Tipo(1);
        EXPECT_FALSE(p.Set_Nombre(malo)) << malo;
        EXPECT_TRUE(p.No_Definida()) << malo;
    }
}

TEST_F(Holder, UnitsAndShiftOfThePlane)
{
    TProyeccion p;
    p.Set_Tipo(1);
    p.Set_Metros_LatLon(true);
    p.unidades_h = 14;
    p.desplazamiento.x = 1000;
    vector3D r;
    ASSERT_TRUE(p.Coord_a_Proy(TPuntoCoord{0, 0}, r, -1));
    EXPECT_NEAR(r.x, -1000, 1e-9);
    TPuntoCoord c;
    ASSERT_TRUE(p.Proy_a_Coord(r, c, -1));
    EXPECT_NEAR(c.longitud, 0, 1e-9);
    ASSERT_TRUE(p.Coord_a_Proy(TPuntoCoord{1, 0}, r, -1));
    // Unit 14 is 0.3048 m. One degree on the equator is 111319.4908 m, which is divided by the
    // unit before the shift of 1000 is subtracted, so the shift is expressed in plane units.
    EXPECT_NEAR(r.x, 111319.4908 / 0.3048 - 1000, 1e-3);
}

TEST_F(Holder, DegreesTakenAsTheyAre)
{
    // NAN as the meridian and -1 as the fixed datum mean that the setting is not touched. Degrees
    // pass unchanged only for a geographic plane in degrees with no meridian, other unit or datum
    // of its own; a shift alone does not prevent it.
    const struct {
        int tipo;
        bool metros;
        double meridiano;
        int unidades, datum_fijo;
        double desplazamiento;
        bool tal_cual;
    } casos[] = {{1, false, NAN, 10, -1, 0, true},   {17, false, NAN, 10, -1, 0, true},
                 {1, false, NAN, 10, -1, 0.5, true}, {1, true, NAN, 10, -1, 0, false},
                 {1, false, 0, 10, -1, 0, false},    {1, false, NAN, 14, -1, 0, false},
                 {1, false, NAN, 10, 0, 0, false},   {0, false, NAN, 10, -1, 0, false},
                 {-1, false, NAN, 10, -1, 0, false}};
    // Bounds, values that round onto them as floats, signed zeros, tiny and huge
    // values and non-numbers.
    const double valores[] = {0.0,     -0.0,         45.123456789, 90,   -90,       90.000000001, 90.0001,
                              180,     -180.0000001, 180.001,      1e-300, 1e-40, 1e300,        -1e19,
                              INFINITY, -INFINITY,   NAN};
    for (const auto& k : casos) {
        TProyeccion p;
        if (k.tipo >= 0) {
            ASSERT_TRUE(p.Set_Tipo(k.tipo));
        }
        if (k.metros) p.Set_Metros_LatLon(true);
        if (!std::isnan(k.meridiano)) p.Set_Meridiano_Plano(k.meridiano);
        if (k.datum_fijo >= 0) {
            p.proyeccion->datum_fijo = true;
            p.proyeccion->datum_preferido = k.datum_fijo;
        }
        p.unidades_h = k.unidades;
        p.desplazamiento = vector3D(k.desplazamiento, -k.desplazamiento, 0);
        ASSERT_EQ(p.Grados_Tal_Cual(), k.tal_cual) << k.tipo << " " << k.metros << " " << k.unidades;
        if (!k.tal_cual) continue;
        for (double x : valores)
            for (double y : valores) {
                // The shift is added in double and the sum is rounded once to float. The range
                // test works on the rounded value, so 90.000000001 becomes 90 and is kept while
                // 90.0001 is skipped; written as a negation, it skips NaN as well.
                const float lon = float(x + p.desplazamiento.x), lat = float(y + p.desplazamiento.y);
                if (!(std::fabs(lon) <= 180 && std::fabs(lat) <= 90)) continue;
                TPuntoCoord c;
                ASSERT_TRUE(p.Proy_a_Coord(vector3D(x, y, 0), c, -1)) << x << " " << y;
                // Comparing bits also tells -0.0 from 0.0, which an ordinary comparison takes as
                // equal.
                EXPECT_EQ(std::bit_cast<uint32_t>(c.longitud), std::bit_cast<uint32_t>(lon)) << x;
                EXPECT_EQ(std::bit_cast<uint32_t>(c.latitud), std::bit_cast<uint32_t>(lat)) << y;
            }
    }
}

TEST_F(Holder, RunsOfPositionsProjectAsOneByOne)
{
    // More points than one batch, among them the poles, a longitude that is not a
    // number and the "no position" longitude.
    std::vector<TPuntoCoord> puntos;
    // Longitudes run from -175 to about 178 and latitudes from -88.5 to about 88.8, so the points
    // in difficulty are just the ones altered below.
    for (int i = 0; i < 150; i++) puntos.push_back(TPuntoCoord{float(i * 2.37 - 175), float(i * 1.19 - 88.5)});
    puntos[3].latitud = 90;
    puntos[70].latitud = -90;
    puntos[71].longitud = NAN;
    puntos[140].longitud = 200;
    const int osgb = Datum("Ord Srvy Grt Britn");
    const struct {
        int tipo;
        std::function<void(TProyeccion&)> ajusta;
        int datum;
    } casos[] = {
        {2, [](TProyeccion& p) { p.Set_Meridiano_Plano(170); }, -1},
        {2,
         [](TProyeccion& p) {
             static_cast<TProyeccionMercator&>(*p.proyeccion).esferica = true;
             p.unidades_h = 14;
             p.desplazamiento = vector3D(1000, -2000, 0);
         },
         osgb},
        // Computed on a datum of its own.
        {2,
         [&](TProyeccion& p) {
             p.proyeccion->datum_preferido = osgb;
             p.proyeccion->datum_fijo = true;
         },
         -1},
        {6, nullptr, -1},
        {1, [](TProyeccion& p) { p.Set_Metros_LatLon(true); }, -1},
        {-1, nullptr, -1},
    };
    for (size_t k = 0; k < std::size(casos); k++) {
        TProyeccion p;
        if (casos[k].tipo >= 0) {
            ASSERT_TRUE(p.Set_Tipo(casos[k].tipo));
        }
        if (casos[k].ajusta) casos[k].ajusta(p);
        // The run and the single call start from the same value, 7, so whatever a failed
        // conversion leaves in its output must also be the same in both.
        std::vector<vector2D> serie(puntos.size(), vector2D(7, 7));
        const bool ok = p.Coords_a_XY(puntos.data(), int(puntos.size()), serie.data(), casos[k].datum);
        std::vector<TPuntoCoord> buenos;
        for (size_t i = 0; i < puntos.size(); i++) {
            vector2D uno(7, 7);
            if (p.Coord_a_XY(puntos[i], uno, casos[k].datum)) buenos.push_back(puntos[i]);
            // The same bits, NaN as well.
            EXPECT_EQ(std::bit_cast<uint64_t>(serie[i].x), std::bit_cast<uint64_t>(uno.x)) << k << " " << i;
            EXPECT_EQ(std::bit_cast<uint64_t>(serie[i].y), std::bit_cast<uint64_t>(uno.y)) << k << " " << i;
        }
        // One point that fails makes the whole run report failure, although the others are still
        // converted. The points that passed singly must then succeed as a run, even if none is
        // left and the run is empty.
        EXPECT_EQ(ok, buenos.size() == puntos.size()) << k;
        EXPECT_TRUE(p.Coords_a_XY(buenos.data(), int(buenos.size()), serie.data(), casos[k].datum)) << k;
    }
}

TEST_F(Holder, ComparisonCopyAndDetection)
{
    TProyeccion a, b;
    a.Set_Tipo(0);
    b.Set_Tipo(0);
    UTM(a).zona = 30;
    UTM(b).zona = 31;
    EXPECT_FALSE(a.Igual(b));
    UTM(b).zona = 30;
    b.desplazamiento.x = 55;
    // Igual looks at the projection and its settings, such as the zone or metres for geographic
    // coordinates, but not at the shift.
    EXPECT_TRUE(a.Igual(b));
    TProyeccion g, m;
    g.Set_Tipo(1);
    m.Set_Tipo(1);
    m.Set_Metros_LatLon(true);
    EXPECT_FALSE(g.Igual(m));

    TProyeccion c;
    c.factor_vertical = 0.3048;
    b.factor_vertical = 2;
    c.Copia(&b);
    // The copy brings the projection and the shift, while the vertical factor stays that of the
    // receiving holder.
    EXPECT_EQ(c.factor_vertical, 0.3048);
    EXPECT_EQ(c.desplazamiento.x, 55);
    EXPECT_TRUE(c.Igual(b));
    // Copying a holder into itself keeps its projection.
    c.Copia(&c);
    EXPECT_TRUE(c.Igual(b));

    // The central meridian of a UTM zone is 6 * zone - 183, so -3 belongs to zone 30, and a false
    // northing of 10000000 marks the south. No zone has its centre at -2, so that projection stays
    // transverse Mercator.
    const struct {
        double lon0, fn;
        int tipo, zona;
        bool norte;
    } casos[] = {{-3, 0, 0, 30, true}, {-3, 10000000, 0, 30, false}, {-2, 0, 3, 0, true}};
    for (const auto& k : casos) {
        TProyeccion t;
        t.Set_TM(k.lon0);
        static_cast<TProyeccionTransversalMercator&>(*t.proyeccion).params.falso_norte = k.fn;
        t.Detecta_UTM();
        ASSERT_EQ(t.Retorna_Tipo(), k.tipo);
        if (k.tipo == 0) {
            EXPECT_EQ(UTM(t).zona, k.zona);
            EXPECT_EQ(UTM(t).norte, k.norte);
        }
    }
}

TEST_F(Holder, NationalGridsAreIndependentOfTheWorkingDatum)
{
    int osgb = Datum("Ord Srvy Grt Britn");
    TProyeccion bng;
    bng.Set_Tipo(6);
    // Both variables describe the same place on the ground, wgs on datum 0 and local on the
    // British one. Each is projected while its own datum is the working datum, which is what -1
    // stands for, and the grid coordinates must agree.
    TPuntoGrados wgs(-2, 52), local = wgs;
    DString error;
    ASSERT_TRUE(Transforma_Grados_Datum(local, 0, osgb, error));
    vector3D en_wgs, en_osgb;
    ASSERT_TRUE(bng.Coord_a_Proy(TPuntoCoord{-2, 52}, en_wgs, -1));
    ajustes.Pon_Datum(osgb);
    ASSERT_TRUE(bng.Coord_a_Proy(TPuntoCoord{float(local.x), float(local.y)}, en_osgb, -1));
    // Positions are held as floats, whose step near 52 degrees is about 0.4 m on the ground, so an
    // exact match cannot be asked for.
    EXPECT_NEAR(en_wgs.x, en_osgb.x, 1.0);
    EXPECT_NEAR(en_wgs.y, en_osgb.y, 1.0);
    TPuntoCoord c;
    // The working datum is now the British one, so datum 0 has to be named to get the starting
    // position back.
    ASSERT_TRUE(bng.Proy_a_Coord(en_wgs, c, 0));
    EXPECT_NEAR(c.longitud, -2, 1e-5);
    EXPECT_NEAR(c.latitud, 52, 1e-5);
}

TEST_F(Holder, TransformationBetweenTwoPlanes)
{
    TProyeccion utm, geo;
    utm.Set_Tipo(0);
    UTM(utm).zona = 31;
    geo.Set_Tipo(1);
    TFilasTransformacion filas;
    ASSERT_TRUE(utm.Transformacion_a(TRectDouble(400000, 410000, 4510000, 4500000), -1, geo, -1, filas));
    ASSERT_EQ(filas.Num(), 2);
    vector2D centro(405000, 4505000);
    TPuntoCoord c;
    ASSERT_TRUE(utm.XY_a_Coord(centro, c, -1));
    // Each row holds the factors of x and y and a constant; row 0 gives the longitude. A linear
    // formula only approximates the curved relation, so it is compared at the centre of the
    // rectangle with the exact conversion.
    double lon = filas.Elem(0).x * centro.x + filas.Elem(0).y * centro.y + filas.Elem(0).z;
    EXPECT_NEAR(lon, c.longitud, 1e-4);

    // Extents: a degree rectangle to the UTM plane and back holds the start.
    TRectCoord r(TPuntoCoord{2.0f, 41.0f}, TPuntoCoord{2.5f, 41.5f}), atras;
    TRectDouble plano;
    ASSERT_TRUE(utm.Rect_a_Proy(r, plano));
    EXPECT_LT(plano.left, plano.right);
    EXPECT_GT(plano.top, plano.bottom);
    // Half a degree of latitude is about 55.6 km; the margin leaves room for the curved edges that
    // the plane rectangle has to enclose.
    EXPECT_NEAR(plano.top - plano.bottom, 55600, 300);
    ASSERT_TRUE(utm.Proy_a_Rect(plano, atras));
    EXPECT_TRUE(atras.Contiene(TPuntoCoord{2.0f, 41.0f}));
    EXPECT_TRUE(atras.Contiene(TPuntoCoord{2.5f, 41.5f}));
    TRectDouble d;
    // These degrees are exact in float, so the limits can be compared without a tolerance.
    r.Limites_RectDouble(d);
    EXPECT_EQ(d.left, 2.0);
    EXPECT_EQ(d.top, 41.5);
    EXPECT_EQ(d.bottom, 41.0);
}

} // namespace

namespace {

using Registros = TPruebaProy;

TEST_F(Registros, BinaryRecordsOfPointsAndHolderTypes)
{
    std::string ruta = (carpeta / "registros.bin").string();
    {
        // The inner block ends the life of this file object before the size is measured and the
        // file is opened again for reading.
        TFicheroULX f;
        ASSERT_TRUE(f.Abre(ruta.c_str(), FITX_ULX_ESCRITURA | FITX_ULX_BINARIO));
        TPuntoUTM(431234.5, 4581234.25, 31, 'T').Graba(f);
        TPuntoCoord{2.5f, 41.25f}.Graba(f, true);
        TPuntoCoord{2.5f, 41.25f}.Graba(f, false);
        TProyeccion p;
        p.Set_Tipo(14);
        p.Graba_Tipo(f);
        p.Set_Tipo(7);
        p.Graba_Tipo(f);
        p.Vacia();
        p.Graba_Tipo(f);
        ASSERT_TRUE(f.Cierra());
    }
    // The terms follow the order of writing: the UTM point, the position written with true, the
    // one written with false, and three ids of 4 bytes. The holder emptied before the last one
    // still writes an id, so it takes up its place in the file.
    EXPECT_EQ(std::filesystem::file_size(ruta), size_t(22 + 24 + 22 + 12));
    TFicheroULX f;
    ASSERT_TRUE(f.Abre(ruta.c_str(), FITX_ULX_LECTURA | FITX_ULX_BINARIO));
    TPuntoUTM u;
    ASSERT_TRUE(u.Lee(f));
    EXPECT_EQ(u.x, 431234.5);
    EXPECT_EQ(u.zona, 31);
    EXPECT_EQ(u.banda, 'T');
    EXPECT_EQ(u.altitud, -9999.0f);
    TPuntoCoord g, v;
    ASSERT_TRUE(g.Lee(f, true));
    ASSERT_TRUE(v.Lee(f, false));
    EXPECT_TRUE(g.Igual(TPuntoCoord{2.5f, 41.25f}));
    EXPECT_NEAR(v.latitud, 41.25f, 1e-5);
    // The stored id alone is kept: the Swiss grid and others from 10 up come back
    // geographic, lower ids with their class defaults, none as geographic too.
    const int leidos[] = {1, 7, 1};
    for (int tipo : leidos) {
        TProyeccion p;
        ASSERT_TRUE(p.Lee_Tipo(f));
        EXPECT_EQ(p.Retorna_Tipo(), tipo);
    }
    TProyeccion fin;
    // The three ids have been used up, and reading at the end of the file reports failure.
    EXPECT_FALSE(fin.Lee_Tipo(f));
}

} // namespace
