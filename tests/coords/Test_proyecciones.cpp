/*
 * Checks the projection classes on their own: formulas in both directions, reading and writing of
 * parameters, clones, limits of use, grid letters and changes of datum. Most tests build a
 * projection, send a position through it, longitude before latitude, and compare the result with a
 * known figure, with a second route to the same figure or with the starting point. The plain
 * projections give WGS 84 figures for the default datum -1. Constants derived from the parameters
 * are kept in the object, so tests that assign a parallel or a scale directly call Calcula before
 * they project.
 */
#include "coords/Proyecciones.h"

#include "Proy_prueba.h"
#include "base/Matrix3.h"
#include "base/Xml_ulx.h"
#include "coords/Datums.h"
#include "coords/Proy_albers.h"
#include "coords/Proy_ecef.h"
#include "coords/Proy_lambert.h"
#include "coords/Proy_latlon.h"
#include "coords/Proy_polyconic.h"
#include "coords/Proy_suiza.h"
#include "coords/Proy_tm.h"
#include "coords/Proy_utm.h"
#include "coords/Punt_coords.h"
#include "coords/Punto_grados.h"
#include "coords/Punto_proy.h"
#include "coords/Punto_utm.h"
#include "coords/Transforma_datum.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

using Proyecciones = TPruebaProy;

constexpr double Pi = 3.141592653589793;
constexpr double A_WGS84 = 6378137.0;

// The first piece is the projection's name, or a filler such as x, and the values follow from the
// second piece on.
Vector<DString> Tokens(const char* texto)
{
    Vector<DString> t;
    DString(texto).Separa(",", t, 100, true);
    return t;
}

// Calls Grados_a_Proyeccion, which computes on the datum as given; the member function also called
// Proyecta is a different route, used for the national grids. A failure is reported with the
// position, but the caller still goes on with r.
vector3D Proyecta(TProyeccionVirtual& p, double lon, double lat, int datum = -1)
{
    vector3D r(0, 0, 0);
    TPuntoGrados g(lon, lat);
    EXPECT_TRUE(p.Grados_a_Proyeccion(g, r, datum)) << p.Nombre_Corto() << " " << lon << " " << lat;
    return r;
}

// Forward then inverse returns the start position.
void Ida_Y_Vuelta(TProyeccionVirtual& p, double lon, double lat, double tolerancia = 1e-9)
{
    vector3D r = Proyecta(p, lon, lat);
    TPuntoGrados g(0, 0);
    // A failed ASSERT leaves only this helper, and the calling test continues. The default
    // tolerance of 1e-9 degrees is about 0.1 mm on the ground.
    ASSERT_TRUE(p.Proyeccion_a_Grados(r, g, -1)) << p.Nombre_Corto();
    EXPECT_NEAR(g.x, lon, tolerancia) << p.Nombre_Corto();
    EXPECT_NEAR(g.y, lat, tolerancia) << p.Nombre_Corto();
}

TEST_F(Proyecciones, UTMParametersZonesAndNames)
{
    TProyeccionUTM utm(31, true);
    // Zone 0 changes nothing: the 31 stays, and so does north in spite of the S.
    EXPECT_TRUE(utm.Lee_Params(Tokens("UTM,0,S")));
    EXPECT_EQ(utm.zona, 31);
    EXPECT_TRUE(utm.norte);
    TProyeccionUTM sur(31, false);
    // With no letter given, the hemisphere stays as it was.
    EXPECT_TRUE(sur.Lee_Params(Tokens("UTM,30")));
    EXPECT_EQ(sur.zona, 30);
    EXPECT_FALSE(sur.norte);
    DString texto;
    sur.Escribe_Params(texto);
    EXPECT_STREQ(texto.c_str(), "30,S,");
    EXPECT_STREQ(sur.Nombre_Display().c_str(), "UTM Zone 30 South");
    // Two raw values and no terminator: the zone as the number 30, not as digits, and then a band
    // letter. It must not be used as a C string.
    char zona[2];
    sur.Get_Zona(zona);
    EXPECT_EQ(zona[0], 30);
    EXPECT_EQ(zona[1], 'G');
    // M is the last southern band and N the first northern one.
    const char m[2] = {31, 'M'}, n[2] = {31, 'N'};
    utm.Set_Zona(m);
    EXPECT_FALSE(utm.norte);
    utm.Set_Zona(n);
    EXPECT_TRUE(utm.norte);

    TRectCoord r(TPuntoCoord{-120, 10}, TPuntoCoord{120, 20});
    utm.Limita_Rectangulo(r);
    // The limits lie 90.5 degrees either side of the central meridian of zone 31: 3 - 90.5 = -87.5
    // and 3 + 90.5 = 93.5.
    EXPECT_EQ(r.p1.x, -87.5);
    EXPECT_EQ(r.p2.x, 93.5);
}

TEST_F(Proyecciones, UTMZoneAwareForwardChangesTheZone)
{
    TPuntoUTM u;
    // Half a degree west falls in zone 30, whose meridian is -3, so the point carries a zone other
    // than the one it is projected to.
    TPuntoCoord{-0.5f, 45}.Get_UTM(u, -1);
    TPuntoProy p;
    p.Set_UTM(u);
    TProyeccionUTM z31(31, true), z0(0, true);
    vector3D r(0, 0, 0);
    ASSERT_TRUE(z31.Grados_a_Proyeccion_Zona(p, r, -1));
    // In zone 31 the point is 3.5 degrees west of the meridian, which puts it near 224000. Its
    // easting in zone 30 would be near 697000, so this shows that the zone was really changed.
    EXPECT_LT(r.x, 300000);
    vector3D directo = Proyecta(z31, -0.5, 45);
    EXPECT_NEAR(r.x, directo.x, 0.01);
    // Zone 0 names no target to convert to.
    EXPECT_FALSE(z0.Grados_a_Proyeccion_Zona(p, r, -1));
    TPuntoProy atras;
    ASSERT_TRUE(z31.Proyeccion_Zona_a_Grados(r, atras, -1));
    EXPECT_EQ(atras.sistema, Sistema_UTM);
    // Latitude 45 lies in band T, which runs from 40 to 48 north.
    EXPECT_EQ(atras.zona[1], 'T');
}

TEST_F(Proyecciones, AutomaticIsOfferedOnlyWhereTheProjectionMayBeLeftOpen)
{
    TProyeccionDefault automatica(30);
    EXPECT_FALSE(automatica.Admite_Uso(true));
    EXPECT_TRUE(automatica.Admite_Uso(false));
    EXPECT_TRUE(automatica.Lee_Params(Tokens("Automatic,31,N")));
    // The caller owns the clone.
    std::unique_ptr<TProyeccionVirtual> clon(automatica.Clona());
    EXPECT_EQ(clon->tipo, 19);
    // The flag decides what is listed: the same object shows no parameters with true and two with
    // false.
    TParamsProy editor, todos;
    automatica.Lista_Params(editor, true);
    automatica.Lista_Params(todos, false);
    EXPECT_EQ(editor.Num(), 0);
    EXPECT_EQ(todos.Num(), 2);
}

TEST_F(Proyecciones, GeographicAndMercator)
{
    TProyeccionLatLon grados, metros;
    metros.Set_Metros(true);
    // One degree along the equator is 6378137 * pi / 180 = 111319.4908 m.
    EXPECT_NEAR(Proyecta(metros, 1, 0).x, 111319.4908, 1e-4);
    Ida_Y_Vuelta(metros, 1, 0);
    vector3D g(0, 0, 0);
    TPuntoGrados p(12.5, -33.25);
    p.altitud = 321;
    ASSERT_TRUE(grados.Grados_a_Proyeccion(p, g, -1));
    // In degrees the position passes through unchanged, and the altitude becomes z.
    EXPECT_EQ(g.x, 12.5);
    EXPECT_EQ(g.z, 321);
    EXPECT_STREQ(grados.Nombre_Display().c_str(), "Geographic (Lat/Long) degrees");

    TProyeccionMercator merc;
    vector3D o = Proyecta(merc, 0, 0);
    EXPECT_EQ(o.x, 0);
    EXPECT_NEAR(o.y, 0, 1e-9);
    // The northing grows without bound towards the poles, and 95 is no latitude.
    for (double lat : {-90.0, 90.0, 95.0}) {
        TPuntoGrados polo(0, lat);
        EXPECT_FALSE(merc.Grados_a_Proyeccion(polo, o, -1)) << lat;
    }
    TPuntoGrados r(0, 0);
    // At 501 radii the latitude would differ from 90 degrees by roughly exp(-501), far less than a
    // double can show, and the inverse refuses it.
    EXPECT_FALSE(merc.Proyeccion_a_Grados(vector3D(0, 501 * A_WGS84, 0), r, -1));
    Ida_Y_Vuelta(merc, 40, 70);
    TProyeccionMercator esferica;
    esferica.esferica = true;
    // The sphere has the simple form a * ln(tan(pi/4 + lat/2)); for 60 degrees the half is pi/6.
    EXPECT_NEAR(Proyecta(esferica, 0, 60).y, A_WGS84 * std::log(std::tan(Pi / 4 + Pi / 6)), 1e-6);
    // The ellipsoid lowers the northing at 60 degrees by about 37 km, so the limit of 30000 proves
    // that the flag has an effect.
    EXPECT_GT(Proyecta(esferica, 0, 60).y - Proyecta(merc, 0, 60).y, 30000);
    Ida_Y_Vuelta(esferica, -20, -50);
}

// The northing against the closed form a (atanh(sin fi) - e atanh(e sin fi)) in long
// double over the same angle, on the ellipsoid and on the sphere: within a few units
// in the last place from the equator to the poles' limit, and the poles refused.
TEST_F(Proyecciones, MercatorNorthingsMatchTheClosedFormToTheLastDigits)
{
    // The reference takes its axis and eccentricity from the same datum -1 that the calls below
    // use.
    const TDatum& d = Lista_Datums().Datum(-1);
    for (const bool sobre_esfera : {false, true}) {
        TProyeccionMercator merc;
        merc.esferica = sobre_esfera;
        // With e at 0 the second term of the closed form vanishes and the sphere remains.
        const long double e = sobre_esfera ? 0 : d.excentricidad;
        // The listed values go from almost nothing up to just below the pole. The loop after them
        // adds about 12,700 more, and each is tested north and south.
        std::vector<double> latitudes{1e-300, 1e-9, 0.5, 29.999, 30.0, 85.9, 86.0, 89.9, 89.99999, 89.999992};
        for (double lat = 0.0037; lat < 90; lat += 0.0071) latitudes.push_back(lat);
        double peor = 0;
        for (const double l : latitudes)
            for (const double lat : {l, -l}) {
                vector3D r(0, 0, 0);
                ASSERT_TRUE(merc.Grados_a_Proyeccion(TPuntoGrados(0, lat), r, -1)) << lat;
                // atanh(s), as log((1 + s) / cos fi) near the poles, free of the loss in 1 - s.
                const long double fi = lat * Grados_a_Rad, s = std::sin(fi);
                // (1 + s) / cos fi equals the square root of (1 + s) / (1 - s), and the logarithm
                // of that root is atanh(s). It is taken from the absolute value, so copysign puts
                // the southern sign back.
                const long double t = std::fabs(s) < 0.5 ? std::atanh(s)
                                                         : std::copysign(std::log((1 + std::fabs(s)) / std::cos(fi)), s);
                const long double y = d.semieje_mayor * (t - e * std::atanh(e * s));
                // One unit is the gap to the next double above the result. It shrinks with the
                // value, so close to the equator even a tiny absolute error would count as many
                // units.
                const double ulp = std::nextafter(std::fabs(r.y), INFINITY) - std::fabs(r.y);
                peor = std::max(peor, double(std::fabs(r.y - y) / ulp));
            }
        EXPECT_LE(peor, 6) << (sobre_esfera ? "sphere" : "ellipsoid");
        // NaN makes ordinary comparisons false, so a check written only as "too large" would let
        // it through.
        for (const double lat : {90.0, -90.0, 95.0, double(NAN), double(INFINITY)}) {
            vector3D r(0, 0, 0);
            EXPECT_FALSE(merc.Grados_a_Proyeccion(TPuntoGrados(0, lat), r, -1)) << lat;
        }
        vector3D r(0, 0, 0);
        // A good latitude does not excuse a longitude that is not a number.
        EXPECT_FALSE(merc.Grados_a_Proyeccion(TPuntoGrados(NAN, 45), r, -1));
    }
}

TEST_F(Proyecciones, Lambert2SP)
{
    TProyeccionLambert_2SP l;
    // The default origin is 0 east, 15 north, and no false coordinates are added there.
    vector3D o = Proyecta(l, 0, 15);
    EXPECT_NEAR(o.x, 0, 1e-6);
    EXPECT_NEAR(o.y, 0, 1e-6);
    for (double lat : {10.5, 15.0, 19.5}) Ida_Y_Vuelta(l, 7, lat, 1e-10);
    // Reading accepts the numbers, but a parallel at the pole gives no usable cone. Calcula
    // reports that, and projecting fails afterwards as well, so a successful read does not mean a
    // usable projection.
    EXPECT_TRUE(l.Lee_Params(Tokens("Lambert 2SP,90,20,15,0,0,0")));
    EXPECT_FALSE(l.Calcula());
    TPuntoGrados g(0, 0);
    EXPECT_FALSE(l.Grados_a_Proyeccion(g, o, -1));

    TProyeccionLambert_2SP c;
    // This reader has its own order: the meridian second, the false coordinates in the middle and
    // the parallels last. The origin latitude becomes their mean, (40 + 50) / 2 = 45, and not the
    // 99 in front.
    EXPECT_TRUE(c.Lee_Params_Completos(Tokens("Lambert,99,2,0,500,600,40,50")));
    EXPECT_EQ(c.lat0, 45);
    EXPECT_EQ(c.lon0, 2);
    EXPECT_EQ(c.fn, 600);

    // The expected bands reach 40 degrees beyond the parallels and stop at the pole: -60 - 40 is
    // cut to -90, -50 + 40 = -10, 40 - 40 = 0 and 50 + 40 = 90.
    const struct {
        double l1, l2, bajo, alto;
    } bandas[] = {{-60, -50, -90, -10}, {40, 50, 0, 90}};
    for (const auto& b : bandas) {
        TProyeccionLambert_2SP p;
        p.lat1 = b.l1;
        p.lat2 = b.l2;
        TRectCoord r(TPuntoCoord{0, -95}, TPuntoCoord{1, 95});
        p.Limita_Rectangulo(r);
        EXPECT_EQ(r.p1.y, b.bajo);
        EXPECT_EQ(r.p2.y, b.alto);
    }

    TProyeccionLambert_2SP escrita;
    escrita.Lee_Params(Tokens("Lambert 2SP,40.5,50.25,45.125,10.0625,700000.5,200000.25"));
    // The parameters are appended to what the text already holds, so the name has to be there
    // first to fill the piece that the reader skips.
    DString texto("Lambert 2SP,");
    texto.Pon_Decimales(8);
    escrita.Escribe_Params(texto);
    TProyeccionLambert_2SP leida;
    leida.Lee_Params(Tokens(texto.c_str()));
    // Comparing positions shows that writer and reader agree on the order of the values; two
    // swapped values would move the point.
    EXPECT_NEAR(Proyecta(leida, 12, 47).x, Proyecta(escrita, 12, 47).x, 1e-6);
}

TEST_F(Proyecciones, FrenchGridsComputeOnTheirOwnDatum)
{
    TProyeccionLambert_II ii;
    TProyeccionLambert_II_etendu etendu;
    EXPECT_EQ(ii.datum_preferido, Datum("NTF France"));
    vector3D a(0, 0, 0), b(0, 0, 0);
    TPuntoGrados p(2.3, 48.8);
    // The member Proyecta takes the position on the given datum and moves it to the grid's own
    // before computing.
    ASSERT_TRUE(ii.Proyecta(p, a, -1));
    ASSERT_TRUE(etendu.Proyecta(p, b, -1));
    EXPECT_EQ(a.x, b.x);
    EXPECT_EQ(a.y, b.y);
    // The same position on NTF itself gives coordinates some 100 m away.
    vector3D c = Proyecta(ii, 2.3, 48.8, Datum("NTF France"));
    EXPECT_GT(std::hypot(c.x - a.x, c.y - a.y), 50);
    // The grid is fixed: the text is accepted, but its numbers are ignored.
    EXPECT_TRUE(ii.Lee_Params(Tokens("x,1,2,3,4,5,6")));
    EXPECT_EQ(ii.fn, 2200000);
    EXPECT_STREQ(etendu.Nombre_Corto(), "France Lambert II \xc3\xa9tendu");
}

TEST_F(Proyecciones, Lambert1SPAndAlbers)
{
    // The default origin is 77 west, 18 north, and it maps to the false coordinates themselves.
    TProyeccionLambert_1SP l;
    vector3D o = Proyecta(l, -77, 18);
    EXPECT_NEAR(o.x, 250000, 1e-6);
    EXPECT_NEAR(o.y, 150000, 1e-6);
    l.k0 = 0.99;
    // The stored constants still belong to the old scale until this call.
    l.Calcula();
    Ida_Y_Vuelta(l, -76.2, 18.4, 1e-10);
    std::unique_ptr<TProyeccionVirtual> clon(l.Clona());
    // Exact equality, since the clone must carry the recalculated state and not the defaults.
    EXPECT_EQ(Proyecta(*clon, -76.2, 18.4).x, Proyecta(l, -76.2, 18.4).x);
    // With its parallel on the equator the cone has n = sin(0) = 0 and opens into a cylinder, so
    // the formula has no finite radius.
    l.lat0 = 0;
    EXPECT_FALSE(l.Calcula());

    TProyeccionAlbers al;
    // Latitude 30 is the default origin, where the northing starts.
    EXPECT_NEAR(Proyecta(al, 0, 30).y, 0, 1e-6);
    Ida_Y_Vuelta(al, 15, 50, 1e-9);
    // Equal parallels use n = sin(parallel), the limit of the general formula.
    TProyeccionAlbers igual, casi;
    // With equal parallels the general formula for n would be 0 / 0. A parallel only 0.000001
    // degrees away, some 0.1 m, still goes through that formula and has to land within a metre.
    igual.lat1 = igual.lat2 = casi.lat1 = 40;
    casi.lat2 = 40.000001;
    igual.Calcula();
    casi.Calcula();
    Ida_Y_Vuelta(igual, 10, 45, 1e-9);
    EXPECT_NEAR(Proyecta(igual, 10, 45).x, Proyecta(casi, 10, 45).x, 1.0);
    TProyeccionAlbers sur;
    sur.lat1 = -60;
    sur.lat2 = -50;
    TRectCoord r(TPuntoCoord{0, -95}, TPuntoCoord{1, 95});
    sur.Limita_Rectangulo(r);
    EXPECT_EQ(r.p1.y, -90);
    EXPECT_EQ(r.p2.y, -10);
    // A new datum recomputes the constants; the ellipsoid shows in the result.
    vector3D w = Proyecta(al, 15, 50, 0), i = Proyecta(al, 15, 50, Datum("European 1950"));
    // The two variables above are initialised in order, so European 1950 was the last datum used.
    EXPECT_EQ(al.Datum_Constantes(), Datum("European 1950"));
    EXPECT_GT(std::fabs(w.y - i.y), 10);
    EXPECT_STREQ(al.Nombre_Display().c_str(), "Albers meters");
}

TEST_F(Proyecciones, PolyconicAndEarthCentred)
{
    TProyeccionPolyconic p;
    vector3D o = Proyecta(p, 0, 0);
    EXPECT_NEAR(o.x, 0, 1e-9);
    // The northing of the equator is pi * a, about 20037508 m, and not 0.
    EXPECT_NEAR(o.y, Pi * A_WGS84, 1e-6);
    vector3D e = Proyecta(p, 10, 0);
    // Along the equator the easting is the plain arc, a times the longitude in radians.
    EXPECT_NEAR(e.x, A_WGS84 * 10 * Pi / 180, 1e-6);
    // The equator needs a round trip of its own, since the general formula uses the cotangent of
    // the latitude, which is infinite there.
    Ida_Y_Vuelta(p, 10, 0);
    Ida_Y_Vuelta(p, -25, 40, 1e-9);
    EXPECT_TRUE(p.Lee_Params_Completos(Tokens("Polyconic,0,-54,0")));
    EXPECT_EQ(p.meridiano_central, -54);

    // Type 23 computes on the ellipsoid and 24 on a sphere, so at the pole z is the minor
    // semi-axis for one and the major for the other.
    TProyeccionECEF elipsoide(23), esfera(24);
    vector3D c = Proyecta(elipsoide, 0, 0);
    EXPECT_NEAR(c.x, A_WGS84, 1e-6);
    EXPECT_NEAR(Proyecta(elipsoide, 0, 90).z, Lista_Datums().Datum(0).semieje_menor, 1e-6);
    EXPECT_NEAR(Proyecta(esfera, 0, 90).z, A_WGS84, 1e-6);
    for (TProyeccionECEF* x : {&elipsoide, &esfera})
        for (double lat : {0.0, 45.0, 89.99, 90.0}) {
            TPuntoGrados g(33.3, lat), r(0, 0);
            g.altitud = 3000;
            vector3D xyz(0, 0, 0);
            // Going out with datum 5 and back with datum 7 still returns the start, so these two
            // types must not let the datum argument into the result.
            ASSERT_TRUE(x->Grados_a_Proyeccion(g, xyz, 5));
            ASSERT_TRUE(x->Proyeccion_a_Grados(xyz, r, 7));
            // 0.0001 seconds of arc is about 3 mm. The longitude is not compared, and at 90
            // degrees it has no meaning.
            EXPECT_NEAR(r.y, lat, 1e-4 / 3600);
            EXPECT_NEAR(r.altitud, 3000, 0.001) << lat;
        }
}

TEST_F(Proyecciones, SwissGrid)
{
    TProyeccionSuiza s;
    // The origin at Bern is given in units of 10000 seconds: 26782.5 / 3600 = 7.43958 east and
    // 169028.66 / 3600 = 46.95241 north. It must map to 600000, 200000.
    vector3D o = Proyecta(s, 2.67825 * 10000 / 3600, 16.902866 * 10000 / 3600);
    EXPECT_NEAR(o.x, 600000, 1e-3);
    EXPECT_NEAR(o.y, 200000, 1e-3);
    // The grid computes on its own ellipsoid, so the datum passed in makes no difference to
    // Grados_a_Proyeccion.
    EXPECT_EQ(Proyecta(s, 8, 47, 0).x, Proyecta(s, 8, 47, Datum("European 1950")).x);
    TPuntoGrados g(0, 0);
    ASSERT_TRUE(s.Proyeccion_a_Grados(o, g, -1));
    EXPECT_NEAR(g.y, 16.902866 * 10000 / 3600, 1e-9);
}

TEST_F(Proyecciones, TransverseMercatorFamily)
{
    TProyeccionTransversalMercator tm;
    DString texto;
    // The order is central meridian, origin latitude, false northing, false easting and scale; the
    // false northing comes before the easting, which is easy to swap by mistake.
    tm.Escribe_Params(texto);
    EXPECT_STREQ(texto.c_str(), "3.00000000,0.00000000,0.00000000,500000.00000000,0.99960000,");
    EXPECT_TRUE(tm.Lee_Params(Tokens("TM,9,0,0,500000,0.9996")));
    EXPECT_EQ(tm.params.meridiano_central, 9);
    // On the central meridian only the false easting is left, so the value is exact.
    EXPECT_EQ(Proyecta(tm, 9, 50).x, 500000);
    // Parameters that project nothing are refused.
    for (const char* malo : {"TM,9,0,0,500000,0", "TM,9,95,0,500000,0.9996", "TM,1e400,0,0,500000,1"})
        EXPECT_FALSE(tm.Lee_Params(Tokens(malo))) << malo;

    TProyeccion_TM_BNG bng;
    // As a fixed grid it accepts the text and keeps its own meridian of -2.
    EXPECT_TRUE(bng.Lee_Params(Tokens("x,1,2,3,4,5")));
    EXPECT_EQ(bng.params.meridiano_central, -2);
    TProyeccionHolanda nl;
    TParamsProy params;
    nl.Lista_Params(params, true);
    ASSERT_EQ(params.Num(), 5);
    *params.Elem(0).valor_real = 7;
    // Whatever was written through the parameter list, the clone must hold the fixed meridian of
    // the grid.
    std::unique_ptr<TProyeccionVirtual> clon(nl.Clona());
    EXPECT_EQ(static_cast<TProyeccionHolanda&>(*clon).params.meridiano_central, 5.38763);
}

TEST_F(Proyecciones, TransverseMercatorParametersFromWKT)
{
    // PROJCS[..., PARAMETER["Central_Meridian",-3], ...] as the WKT reader builds it.
    auto projcs = [](bool con_escala) {
        auto r = std::make_unique<TItemXML>("PROJCS");
        r->Valor = "ED50 / UTM zone 30N";
        const struct {
            const char *nombre, *valor;
        } ps[] = {{"LATITUDE_OF_ORIGIN", "0"},
                  {"Central_Meridian", "-3"},
                  {"scale_factor", "0.9996"},
                  {"false_easting", "500000"},
                  {"false_northing", "0"}};
        for (const auto& p : ps) {
            if (!con_escala && std::string(p.nombre) == "scale_factor") continue;
            // The name goes in the element itself and the number in a child, so a reader has to go
            // one level down for the value.
            TItemXML* e = r->Nuevo_Hijo("PARAMETER");
            e->Valor = p.nombre;
            e->Nuevo_Hijo("float")->Valor = p.valor;
        }
        return r;
    };
    TProyeccionTransversalMercator tm;
    DString error;
    // The temporary tree lives until the end of the whole expression, so the reference stays valid
    // during the call.
    ASSERT_TRUE(tm.Lee_Params_WKT(*projcs(true), error));
    EXPECT_EQ(tm.params.meridiano_central, -3);
    TProyeccionTransversalMercator falta;
    EXPECT_FALSE(falta.Lee_Params_WKT(*projcs(false), error));
    EXPECT_STREQ(error.c_str(), "WKT parameters needed for projection TM");
    // A refused read still keeps the parameters it did find, here -3 where the default is 3, so
    // the object should not be used after a failure.
    EXPECT_EQ(falta.params.meridiano_central, -3);
    TProyeccionLatLon geo;
    EXPECT_FALSE(geo.Lee_Params_WKT(*projcs(true), error));
}

TEST_F(Proyecciones, LetteredGridSquares)
{
    TProyeccion_TM_BNG bng;
    // Squares are 100 km wide, and the remainder becomes the coordinate: 651409 = 600000 + 51409
    // and 313177 = 300000 + 13177. A point on the corner of a square belongs to it with 0, 0.
    // Outside the grid the letters are dashes and the coordinates stay whole.
    const struct {
        double x, y;
        const char* zona;
        double zx, zy;
    } casos[] = {{651409, 313177, "TG", 51409, 13177},
                 {1600000, 100, "--", 1600000, 100},
                 {300000, 500000, "NY", 0, 0},
                 {-5, 100, "--", -5, 100}};
    for (const auto& c : casos) {
        TPuntoProyZona z;
        ASSERT_TRUE(bng.A_Punto_Zona(vector3D(c.x, c.y, 0), z));
        EXPECT_STREQ(z.zona.c_str(), c.zona);
        EXPECT_EQ(z.x, c.zx);
        EXPECT_EQ(z.y, c.zy);
        vector3D atras;
        bng.De_Punto_Zona(z, atras);
        // Dashes name no square, so the way back is compared only for real letters.
        if (c.zona[0] != '-') {
            EXPECT_EQ(atras.x, c.x);
            EXPECT_EQ(atras.y, c.y);
        }
    }
    TProyeccion_TM_Irish ie;
    TPuntoProyZona z;
    // The Irish grid uses a single letter: 316000 = 300000 + 16000 and 234000 = 200000 + 34000
    // fall in O.
    ie.A_Punto_Zona(vector3D(316000, 234000, 0), z);
    EXPECT_STREQ(z.zona.c_str(), "O");
    EXPECT_EQ(z.x, 16000);
    EXPECT_EQ(z.y, 34000);
    vector3D atras;
    ie.De_Punto_Zona(z, atras);
    EXPECT_EQ(atras.x, 316000);
}

TEST_F(Proyecciones, NationalGridsMoveThePositionToTheirDatum)
{
    int osgb = Datum("Ord Srvy Grt Britn");
    TProyeccion_TM_BNG bng;
    // local starts as a copy because the transformation below changes it in place.
    TPuntoGrados wgs(-2, 52), local = wgs;
    DString error;
    ASSERT_TRUE(Transforma_Grados_Datum(local, 0, osgb, error));
    vector3D a(0, 0, 0), b(0, 0, 0);
    // Two routes must meet: Proyecta changes the datum itself, while Grados_a_Proyeccion expects a
    // position already on the British datum.
    ASSERT_TRUE(bng.Proyecta(wgs, a, 0));
    ASSERT_TRUE(bng.Grados_a_Proyeccion(local, b, osgb));
    EXPECT_NEAR(a.x, b.x, 1e-6);
    EXPECT_NEAR(a.y, b.y, 1e-6);
    TPuntoGrados vuelta(0, 0);
    ASSERT_TRUE(bng.Desproyecta(a, vuelta, 0));
    // 1e-6 degrees of latitude is about 0.1 m, which leaves room for the datum change in both
    // directions.
    EXPECT_NEAR(vuelta.x, -2, 1e-6);
    EXPECT_NEAR(vuelta.y, 52, 1e-6);
    // A plain transverse Mercator computes on the datum it is given.
    TProyeccionTransversalMercator tm;
    EXPECT_EQ(tm.Datum_Calculo(-1), -1);
}

TEST_F(Proyecciones, NoProjectionHasTestPoints)
{
    TProyeccionUTM utm(31, true);
    DString texto;
    EXPECT_FALSE(utm.Test(texto));
    EXPECT_STREQ(texto.c_str(), "Projection has no test points");
}

TEST(ParamProy, EqualityByKind)
{
    // b differs from a by 5e-7 and still counts as equal, while c is 0.1 away and does not. The
    // list is given the addresses of these variables, so they are declared before it.
    double a = 1.0, b = 1.0 + 5e-7, c = 1.1;
    bool s1 = true, s2 = true;
    TParamsProy l;
    l.Anyade_Real(&a, "a");
    l.Anyade_Real(&b, "b");
    l.Anyade_Real(&c, "c");
    l.Anyade_Angulo(&a, "lat", true);
    l.Anyade_Angulo(&b, "lon", false);
    l.Anyade_SiNo(&s1, "s1");
    l.Anyade_SiNo(&s2, "s2");
    EXPECT_TRUE(TParamProy::Igual(l.Elem(0), l.Elem(1)));
    EXPECT_FALSE(TParamProy::Igual(l.Elem(0), l.Elem(2)));
    // Both entries point at the same a, yet a real number and an angle are different kinds and
    // never equal.
    EXPECT_FALSE(TParamProy::Igual(l.Elem(0), l.Elem(3)));
    // The values are as close as in the first comparison, so what separates them is that one is a
    // latitude and the other is not.
    EXPECT_FALSE(TParamProy::Igual(l.Elem(3), l.Elem(4)));
    EXPECT_TRUE(TParamProy::Igual(l.Elem(5), l.Elem(6)));
    TParamProy vacio;
    // An entry without a kind equals nothing, not even itself.
    EXPECT_FALSE(TParamProy::Igual(vacio, vacio));
}

} // namespace
