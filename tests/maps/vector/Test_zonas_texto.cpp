// Zones read from text formats: German text maps, GML feature collections and
// OpenAir airspace files, and the editable map that opens them by extension.

#include "Tabla_dbf_prueba.h"
#include "app/settings/Config.h"
#include "common/Proyecciones_prueba.h"
#include "common/Visor_sin_ventana.h"
#include "app/view/Servicio_mapas_raster.h"
#include "maps/raster/Instala_mapas_raster.h"
#include "maps/vector/Instala_mapas_vectoriales.h"
#include "coords/Punto_grados.h"
#include "data/Campos.h"
#include "drawing/Idc_3d.h"
#include "maps/vector/Espacios_aereos.h"
#include "maps/vector/Mapa_vectorial.h"
#include "maps/vector/Zonas_mapa_texto.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// ZARVO_SOURCE_DIR must be a macro that expands to a string literal, since it is joined to the
// rest by literal concatenation. The trailing slash lets a test append a bare file name.
const std::string Datos = ZARVO_SOURCE_DIR "/tests/maps/vector/datos/";

// Scans in order and returns the first polyline with this name, so of several with one name only
// the first can be reached. The pointer leads into the zone's own collection: use it while the
// zone lives and is not read again. Null means no match.
const TPolilineaCoords* Por_Nombre(const TZonaMapa& z, const char* nombre)
{
    for (int i = 0; i < z.polilineas.Num_Polilineas(); i++)
        if (z.polilineas.Polilinea(i).nombre == nombre) return &z.polilineas.Polilinea(i);
    return nullptr;
}

// Takes longitude before latitude, while OpenAir and DBX text give latitude first. The ASSERT on
// the index leaves only this helper, so the calling test carries on after a missing point; the
// index has no lower check.
void Punto_Es(const TPolilineaCoords& p, int i, double lon, double lat)
{
    ASSERT_LT(i, p.puntos.Num());
    EXPECT_NEAR(p.puntos.Elem(i).longitud, lon, 1e-5) << "point " << i;
    EXPECT_NEAR(p.puntos.Elem(i).latitud, lat, 1e-5) << "point " << i;
}

// The zone of an OpenAir text, read as a chart reads it.
void Lee_Espacios(TZonaMapa& z, const std::string& texto)
{
    Grados();
    const std::string f = Escribe_Fichero("espacios_prueba.txt", texto);
    DString error;
    // A failed read ends this helper, not the test that called it, which then goes on with
    // whatever the zone holds.
    ASSERT_TRUE(z.Lee_Espacios_Aereos(DString(f.c_str()), error, true, nullptr)) << error.c_str();
}

// A 3-D surface that takes a position as (longitude, latitude, altitude) and keeps
// what is drawn on it.
class TLienzoAnotado : public IDC3D {
public:
    // One drawing call: cara is true for a filled polygon and false for a line strip. The points
    // are copied, so the caller's array need not outlive the call, and the colour is the one
    // current at that moment.
    struct TTrazo {
        bool cara;
        TColorIG color;
        std::vector<vector3D> puntos;
    };
    // Degrees pass unchanged into x and y and the altitude into z, so a test can compare drawn
    // points directly with the figures in the file. It returns true for every position, so no
    // point is lost to the projection.
    bool Coord_a_Mundo(const TPuntoCoord& c, double altitud, vector3D& p) const override
    {
        p = vector3D(c.longitud, c.latitud, altitud);
        return true;
    }
    // The colour is state: it applies to each stroke recorded after it until the next call.
    void SetColor(TColorIG c) override { color = c; }
    void Pinta_Linea_Strip(const vector3D* p, int n) override
    {
        trazos.push_back({false, color, {p, p + n}});
    }
    void Pinta_Poligono(const vector3D* p, int n) override { trazos.push_back({true, color, {p, p + n}}); }
    // The light changes nothing; the normals asked for are kept.
    TColorIG Color_Iluminado(TColorIG c, const vector3D& normal) const override
    {
        // Normals are kept in the order they are asked for, and the 3-D test pairs them with the
        // walls by that order.
        normales.push_back(normal);
        return c;
    }
    // Differs from the black and green the 3-D test expects, so a face drawn before any SetColor
    // would be noticed.
    TColorIG color = 0x123456;
    std::vector<TTrazo> trazos;
    // Mutable because Color_Iluminado is const and still has to record its argument.
    mutable std::vector<vector3D> normales;
};

} // namespace

TEST(MapaDBX, HeaderReadGivesLimitsOutlineAndScale)
{
    Grados();
    TZonaMapa z(nullptr);
    DString error;
    int sistema = 0;
    ASSERT_TRUE(z.Lee_Cabecera(DString((Datos + "karte.dbx").c_str()), error, sistema, nullptr)) << error.c_str();
    EXPECT_EQ(sistema, 1);
    // Reading the header alone must fill the limits, outline and scale without loading a single
    // polyline.
    EXPECT_EQ(z.polilineas.Num_Polilineas(), 0);
    double lon1 = 0, lat1 = 0, lon2 = 0, lat2 = 0;
    z.extension.Limites_Grados(lon1, lat1, lon2, lat2);
    EXPECT_NEAR(lon1, 1.0, 1e-6);
    EXPECT_NEAR(lat1, 43.0, 1e-6);
    EXPECT_NEAR(lon2, 1.5, 1e-6);
    EXPECT_NEAR(lat2, 43.5, 1e-6);
    // The outline is the rectangle of the limits: corner 0 is the north-west one (1.0, 43.5) and
    // corner 2 the one opposite, south-east (1.5, 43.0).
    ASSERT_EQ(z.contorno.puntos.Num(), 4);
    Punto_Es(z.contorno, 0, 1.0, 43.5);
    Punto_Es(z.contorno, 2, 1.5, 43.0);
    EXPECT_EQ(z.polilineas.proyeccion.Retorna_Tipo(), 2);
    EXPECT_NEAR(z.Escala(), 10, 1e-9);

    // A data section before the header cannot give a header.
    const std::string sin_def = Escribe_Fichero("sin_def.dbx", "\"[Linien]\"\n\"L1\",0,0,5\n\"[DEF]\"\n");
    EXPECT_FALSE(z.Lee_Cabecera(DString(sin_def.c_str()), error, sistema, nullptr));
    EXPECT_FALSE(error.Es_Vacia());
}

TEST(MapaDBX, FullReadGivesLinesAreasLabelsAndLayers)
{
    Grados();
    TMapaVectorial m(nullptr);
    DString error;
    const std::string f = Datos + "karte.dbx";
    // The map is opened by two calls on the same object, with the last argument first true and
    // then false. The contents are checked only once both have succeeded.
    ASSERT_TRUE(m.Abre_Cabecera(f.c_str(), error, nullptr, nullptr, true)) << error.c_str();
    ASSERT_TRUE(m.Abre_Cabecera(f.c_str(), error, nullptr, nullptr, false)) << error.c_str();

    // Code 69 is 5 in its low six bits: layer 3030; D records move the running point.
    const TPolilineaCoords* linea = Por_Nombre(m, "Landstrasse");
    ASSERT_NE(linea, nullptr);
    EXPECT_EQ(linea->tipo, Polilinea_Linea);
    EXPECT_EQ(linea->id_capa, 3030);
    // Three points are the start given by the L record and one for each of its two D records.
    ASSERT_EQ(linea->puntos.Num(), 3);
    Punto_Es(*linea, 0, 1.1, 43.1);
    Punto_Es(*linea, 1, 1.1, 43.11);
    Punto_Es(*linea, 2, 1.11, 43.12);
    // Code 141 is 13 in its low seven bits: layer 6000.
    const TPolilineaCoords* area = Por_Nombre(m, "See");
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->tipo, Polilinea_Poligono);
    EXPECT_EQ(area->id_capa, 6000);
    EXPECT_EQ(area->puntos.Num(), 4);

    // Places become labels (a short record none, a Windows-1252 name UTF-8); points
    // add nothing; an L record of three fields starts no line, so its D is dropped.
    int puntos = 0, lineas = 0;
    // The conditional picks which counter to increment. Whatever is not a point counts as a line,
    // so the polygon "See" is one of the three lines expected below.
    for (int i = 0; i < m.polilineas.Num_Polilineas(); i++)
        (m.polilineas.Polilinea(i).tipo == Polilinea_Punto ? puntos : lineas)++;
    EXPECT_EQ(puntos, 3);
    EXPECT_EQ(lineas, 3);
    EXPECT_NE(Por_Nombre(m, "Sankt Gallen"), nullptr);
    EXPECT_NE(Por_Nombre(m, "Z\xC3\xBCrich"), nullptr);
    EXPECT_EQ(Por_Nombre(m, "Brunnen"), nullptr);

    // The format's eighteen layers in their colours; areas of layer 6000 fill white.
    TCapaPolilineas* blanca = m.polilineas.capas.Busca_Capa(6000);
    ASSERT_NE(blanca, nullptr);
    EXPECT_EQ(blanca->atributos.color_relleno, Color_RGB(255, 255, 255));
    EXPECT_FLOAT_EQ(blanca->atributos.opacidad, 1.0f);
    TCapaPolilineas* carretera = m.polilineas.capas.Busca_Capa(3020);
    ASSERT_NE(carretera, nullptr);
    EXPECT_EQ(carretera->escala_max, 500);
    EXPECT_EQ(carretera->atributos.color_linea, Color_RGB(0, 0, 0));
}

// Damaged records of a German text map are named by their line; a map of nothing
// else, one without its header, an empty one and a header limit that is no number
// fail.
TEST(MapaDBX, DamagedRecordsAreNamedAndAMapOfNothingFails)
{
    Grados();
    const std::string def = "\"[DEF]\"\n\"Max Nord=\",43.5\n\"Max Sued=\",43.0\n\"Max Ost =\",1.5\n\"Max West=\",1.0\n";
    const std::string ort = "\"O00001\",515396075,14316558,420,0,0,\"Sankt Gallen\"\n";
    // bien is the result expected from the read, and avisos are fragments that must each occur in
    // the error text. They are looked for after a successful read too, because a file with some
    // good records is accepted and still reports the refused ones.
    struct Caso {
        std::string texto;
        bool bien;
        std::vector<const char*> avisos;
    } casos[] = {
        {def + "\"[Orte]\"\n" + ort + "\"O00002\",999999999999,14316558,420,0,0,\"Weg\"\n\"O00003\",5153\n"
               "\"[Linien]\"\n\"L00001\",514203029,13123511,69,0,0,\"Cut\"\n\"L00002\",514203029,nan,69\n"
               "\"D00003\",1e300,0\n",
         true,
         {"line 8 refused: the position", "line 9 refused: the record is damaged", "line 11 refused: the record",
          "line 12 refused: the position", "line 13 refused: the record"}},
        {def + "\"[Orte]\"\n\"O00002\",999999999999,14316558,420,0,0,\"Weg\"\n", false,
         {"No point of this file could be read; line 7 refused"}},
        {"\"[Orte]\"\n" + ort, false, {"is empty, cut short or not of its kind"}},
        {"", false, {"is empty, cut short or not of its kind"}},
        {def, false, {"is empty, cut short or not of its kind"}},
        {"\"[DEF]\"\n\"Max Nord=\",nan\n", false, {"The field Max Nord= is no number or out of range"}},
    };
    for (const Caso& c : casos) {
        const std::string f = Escribe_Fichero("danyado.dbx", c.texto);
        // A new zone and error text for each case keep the results of one file out of the next.
        TZonaMapa z(nullptr);
        DString error;
        EXPECT_EQ(z.Lee_DBX(DString(f.c_str()), error, false, nullptr), c.bien) << c.texto << error.c_str();
        for (const char* aviso : c.avisos)
            EXPECT_NE(std::string(error.c_str()).find(aviso), std::string::npos) << aviso << " in " << error.c_str();
    }
}

TEST(MapaDBX, CoordinatesAreUnitsOfTheFormatsDivisor)
{
    TPuntoGrados p;
    // The degrees are turned into whole units by the divisor and read back; rounding to a unit is
    // what the tolerance allows for. Latitude is the first text and longitude the second, while
    // the point keeps longitude in x and latitude in y.
    const std::string lat = std::to_string(std::llround(43.5 * Divisor_DBX));
    ASSERT_TRUE(Lee_Punto_DBX(lat, "0", nullptr, p));
    EXPECT_NEAR(p.y, 43.5, 1e-7);
    // Two D records of one degree's units after a start at latitude 0.
    TPuntoGrados q(0, 0);
    const std::string grado = std::to_string(std::llround(Divisor_DBX));
    // The displacement is added to the point passed in: 0 + 1 gives 1, and the same record again
    // gives 2.
    ASSERT_TRUE(Lee_Delta_DBX(grado, "0", q));
    EXPECT_NEAR(q.y, 1, 1e-7);
    ASSERT_TRUE(Lee_Delta_DBX(grado, "0", q));
    EXPECT_NEAR(q.y, 2, 1e-7);
    // A position off the globe is refused and the point kept.
    EXPECT_FALSE(Lee_Delta_DBX(std::to_string(std::llround(100 * Divisor_DBX)), "0", q));
    EXPECT_NEAR(q.y, 2, 1e-7);

    TPolilineaCoords l;
    // Only the low six bits count for lines: 69 is 64 + 5 and gives the layer of 5, and 64 + 7
    // that of 7. Code 50 has no layer. The id is reset on each turn because otherwise the 7000 of
    // the code before could remain and hide that.
    for (auto [codigo, capa] : {std::pair{69, 3030}, {1, 3002}, {39, 6000}, {64 + 7, 7000}, {50, 0}}) {
        l.id_capa = 0;
        Capa_Linea_DBX(l, codigo);
        EXPECT_EQ(l.id_capa, capa) << "line code " << codigo;
    }
    // Areas keep seven bits: 141 is 128 + 13 and gives the layer of 13, while 75 is below 128 and
    // stays whole. With the six bits used for lines, 75 would become 11. Code 27 has no layer.
    for (auto [codigo, capa] : {std::pair{141, 6000}, {3, 101}, {31, 11000}, {75, 15000}, {27, 0}}) {
        l.id_capa = 0;
        Capa_Area_DBX(l, codigo);
        EXPECT_EQ(l.id_capa, capa) << "area code " << codigo;
    }
}

TEST(MapaGML, FeaturesBecomePolylinesInTheirSrs)
{
    Grados();
    const std::string f = Escribe_Fichero(
        "prueba.gml",
        "<?xml version=\"1.0\"?>\n<gml:FeatureCollection xmlns:gml=\"http://www.opengis.net/gml\">\n"
        "<gml:boundedBy><gml:Box srsName=\"EPSG:4326\"><gml:coordinates>0,0 9,9</gml:coordinates></gml:Box>"
        "</gml:boundedBy>\n"
        // Both properties in one feature: one polygon, each list a part, in order.
        "<gml:featureMember><F><rtn1>Both</rtn1>"
        "<gml:multiLineStringProperty><gml:MultiLineString><gml:lineStringMember><gml:LineString>"
        "<gml:coordinates>2.5,41.3,0 2.6,41.4,0</gml:coordinates></gml:LineString></gml:lineStringMember>"
        "</gml:MultiLineString></gml:multiLineStringProperty>"
        "<gml:multiPolygonProperty><gml:MultiPolygon><gml:polygonMember><gml:Polygon><gml:outerBoundaryIs>"
        "<gml:LinearRing><gml:coordinates>3,42 3.1,42 3.1,42.1 3,42</gml:coordinates></gml:LinearRing>"
        "</gml:outerBoundaryIs></gml:Polygon></gml:polygonMember></gml:MultiPolygon></gml:multiPolygonProperty>"
        "</F></gml:featureMember>\n"
        // Latitude first in the URN form; other separators named by cs and ts.
        "<gml:featureMember><F><rtn1>N/A</rtn1><gml:multiLineStringProperty>"
        "<gml:MultiLineString srsName=\"urn:ogc:def:crs:EPSG::4326\"><gml:lineStringMember><gml:LineString>"
        "<gml:coordinates cs=\" \" ts=\";\">41.3 2.5;41.35 2.55</gml:coordinates></gml:LineString>"
        "</gml:lineStringMember></gml:MultiLineString></gml:multiLineStringProperty></F></gml:featureMember>\n"
        // UTM zone 31 north: 500000 E is the zone's central meridian, 3 E.
        "<gml:featureMember><F><gml:multiLineStringProperty><gml:MultiLineString srsName=\"EPSG:32631\">"
        "<gml:lineStringMember><gml:LineString><gml:coordinates>500000,4650000 510000,4660000</gml:coordinates>"
        "</gml:LineString></gml:lineStringMember></gml:MultiLineString></gml:multiLineStringProperty></F>"
        "</gml:featureMember>\n"
        // Two children: not a feature. A tuple without its separator is skipped.
        "<gml:featureMember><F/><G/></gml:featureMember>\n"
        "<gml:featureMember><F><gml:multiLineStringProperty><gml:coordinates>7</gml:coordinates>"
        "</gml:multiLineStringProperty></F></gml:featureMember>\n"
        "</gml:FeatureCollection>\n");
    TZonaMapa z(nullptr);
    DString error;
    int sistema = 0;
    ASSERT_TRUE(z.Lee_Cabecera(DString(f.c_str()), error, sistema, nullptr)) << error.c_str();
    // Five feature members give three polylines: the one with both geometries, the URN one and the
    // UTM one. The member with two children and the one whose only tuple is "7" add nothing, and
    // neither makes the read fail.
    ASSERT_EQ(z.polilineas.Num_Polilineas(), 3);
    const TPolilineaCoords* ambas = Por_Nombre(z, "Both");
    ASSERT_NE(ambas, nullptr);
    EXPECT_EQ(ambas->tipo, Polilinea_Poligono);
    // The line string comes first in the feature, so part 0 holds its two points and point 2 is
    // the first corner of the ring, at 3, 42. One polygon among the geometries makes the whole
    // polyline a polygon, open line included.
    ASSERT_EQ(ambas->Num_Partes(), 2);
    EXPECT_EQ(ambas->partes->Tamano(0), 2);
    Punto_Es(*ambas, 0, 2.5, 41.3);
    Punto_Es(*ambas, 2, 3, 42);
    const TPolilineaCoords* urn = Por_Nombre(z, "");
    ASSERT_NE(urn, nullptr);
    // The file writes this tuple as "41.35 2.55", latitude first, so it has to come out swapped.
    // Being point 1, it also shows that the list was split at the semicolon.
    Punto_Es(*urn, 1, 2.55, 41.35);
    bool utm = false;
    for (int i = 0; i < z.polilineas.Num_Polilineas(); i++) {
        const TPolilineaCoords& p = z.polilineas.Polilinea(i);
        // The UTM feature has no name, so it is found by its position. Only its first point lies
        // on longitude 3: the other two polylines start at 2.5, and the ring that begins at 3 is
        // the second part of its polyline.
        if (std::fabs(p.puntos.Elem(0).longitud - 3) < 1e-6) {
            utm = true;
            // The tolerance is wide, about five kilometres, because 4650000 m north is only
            // roughly latitude 42. The exact check is the one on the longitude, which is the
            // central meridian.
            EXPECT_NEAR(p.puntos.Elem(0).latitud, 42.0, 0.05);
        }
    }
    EXPECT_TRUE(utm);
    EXPECT_EQ(z.polilineas.proyeccion.Retorna_Tipo(), 1);
}

TEST(MapaGML, UnknownSrsAndNoGeometryFail)
{
    Grados();
    // One zone and one error text serve all three failing reads. The exact comparisons therefore
    // also show that each failure replaces the previous message and does not add to it.
    TZonaMapa z(nullptr);
    DString error;
    const std::string raro = Escribe_Fichero(
        "raro.gml", "<c><gml:featureMember><F><gml:multiLineStringProperty><gml:MultiLineString "
                    "srsName=\"EPSG:2154\"><gml:coordinates>1,2 3,4</gml:coordinates></gml:MultiLineString>"
                    "</gml:multiLineStringProperty></F></gml:featureMember></c>");
    EXPECT_FALSE(z.Lee_GML(DString(raro.c_str()), error, true, nullptr));
    EXPECT_EQ(error.Std(), "Unknown srsName: EPSG:2154");
    const std::string vacio = Escribe_Fichero("vacio.gml", "<c><gml:boundedBy/></c>");
    EXPECT_FALSE(z.Lee_GML(DString(vacio.c_str()), error, true, nullptr));
    EXPECT_EQ(error.Std(), "Polilines not found in file " + vacio);
    // The zone keeps the name of the file even when the read fails.
    EXPECT_EQ(z.fichero.Std(), vacio);
    // Both elements are left open, so the text ends inside the markup. Only the first letters of
    // the message are fixed here.
    const std::string roto = Escribe_Fichero("roto.gml", "<c><gml:featureMember>");
    EXPECT_FALSE(z.Lee_GML(DString(roto.c_str()), error, true, nullptr));
    EXPECT_EQ(error.Std().substr(0, 3), "EOF");
}

TEST(OpenAir, CoordinatesReadWithOrWithoutBlanks)
{
    struct TCaso {
        const char* texto;
        bool bien;
        double lon, lat;
    };
    // Minutes count 1/60 and seconds 1/3600: 006:15:30 is 6 + 0.25 + 0.008333 = 6.258333. South
    // and west are negative, so 10:10:36 S is -10.17667. Seconds may be left out, as in 070:00,
    // but not minutes; both halves are required, latitude may not pass 90 and nothing may follow
    // the second letter.
    const TCaso casos[] = {
        {"45:30:00 N 006:15:30 E", true, 6.258333, 45.5},
        {"45:30:00N 006:15:30E", true, 6.258333, 45.5},
        {"10:10:36 S 070:00 W", true, -70.0, -10.17667},
        {"45:30 N", false, 0, 0},
        {"45 N 006 E", false, 0, 0},
        {"45:30:00 X 006:15:30 E", false, 0, 0},
        {"95:00:00 N 006:00:00 E", false, 0, 0},
        {"45:30:00 N 006:15:30 E junk", false, 0, 0},
    };
    for (const TCaso& c : casos) {
        TPuntoGrados p;
        ASSERT_EQ(Lee_Coordenada_OpenAir(c.texto, p), c.bien) << c.texto;
        if (!c.bien) continue;
        EXPECT_NEAR(p.x, c.lon, 1e-5) << c.texto;
        EXPECT_NEAR(p.y, c.lat, 1e-5) << c.texto;
    }
}

TEST(OpenAir, ShownIn3DAsSolidsFromFloorToCeilingAndLinesAtTheirPoints)
{
    TZonaMapa z(nullptr);
    Lee_Espacios(z, "AC R\nAN BOX\nAL 1000m\nAH 2500m\nSB 0,255,0\n"
                    "DP 45:00:00 N 006:00:00 E\nDP 45:00:00 N 006:10:00 E\nDP 45:10:00 N 006:10:00 E\n"
                    "DP 45:10:00 N 006:00:00 E\n"
                    "AC Q\nAN LINE\nSB -1,-1,-1\nDP 45:20:00 N 006:00:00 E\nDP 45:20:00 N 006:10:00 E\n");
    TLienzoAnotado lienzo;
    z.Pinta_3D(lienzo);
    EXPECT_TRUE(lienzo.trazos.empty()) << "drawn while the zone is not shown in 3-D";
    TValCampo si;
    si.valor = 1;
    DString error;
    // Setting this field to 1 is what lets the zone draw in 3-D: the call before it drew nothing
    // and the one after it draws everything. As the first call left no strokes, the count below
    // belongs to the second alone.
    ASSERT_TRUE(z.Asigna_Val_Campo(819, si, error));
    z.Pinta_3D(lienzo);
    // The box: its top at the ceiling in the line colour, then a wall for each side of
    // the ring in the fill colour, from the ceiling down to the floor.
    ASSERT_EQ(lienzo.trazos.size(), 6u);
    const auto& techo = lienzo.trazos[0];
    EXPECT_TRUE(techo.cara);
    EXPECT_EQ(techo.color, TColorIG(Color_RGB(0, 0, 0)));
    ASSERT_GE(techo.puntos.size(), 4u);
    for (const vector3D& p : techo.puntos) EXPECT_DOUBLE_EQ(p.z, 2500);
    for (size_t k = 1; k <= 4; k++) {
        const auto& pared = lienzo.trazos[k];
        EXPECT_TRUE(pared.cara);
        EXPECT_EQ(pared.color, TColorIG(Color_RGB(0, 255, 0)));
        ASSERT_EQ(pared.puntos.size(), 4u);
        // Each wall runs along the top edge in points 0 and 1 and returns along the floor in 2 and
        // 3. Points 0 and 1 are the start and end of its side, which the closing check below
        // relies on.
        EXPECT_DOUBLE_EQ(pared.puntos[0].z, 2500);
        EXPECT_DOUBLE_EQ(pared.puntos[1].z, 2500);
        EXPECT_DOUBLE_EQ(pared.puntos[2].z, 1000);
        EXPECT_DOUBLE_EQ(pared.puntos[3].z, 1000);
        // Wall k is matched with normal k - 1, which holds only while the top asks for no lighting
        // before the walls. An upright wall has a level normal, hence z of 0.
        EXPECT_NEAR(lienzo.normales[k - 1].z, 0, 1e-9) << "wall " << k << " stands upright";
    }
    // The ring closes: the last wall joins the last corner to the first.
    EXPECT_DOUBLE_EQ(lienzo.trazos[4].puntos[1].x, lienzo.trazos[1].puntos[0].x);
    EXPECT_DOUBLE_EQ(lienzo.trazos[4].puntos[1].y, lienzo.trazos[1].puntos[0].y);
    // The line: one strip through its points at their altitude (none: 0).
    const auto& linea = lienzo.trazos[5];
    EXPECT_FALSE(linea.cara);
    ASSERT_EQ(linea.puntos.size(), 2u);
    EXPECT_NEAR(linea.puntos[1].x, 6 + 10.0 / 60, 1e-5);
    EXPECT_DOUBLE_EQ(linea.puntos[1].z, 0);
}

TEST(OpenAir, AltitudesInMetres)
{
    // A number without a unit is in feet, at 0.3048 m each: 3000 MSL is 914.4 m. A flight level
    // counts hundreds of feet, so FL100 is 10000 ft, or 3048 m. Only an M after the number, in
    // either case, makes it metres.
    const std::pair<const char*, double> casos[] = {
        {"GND", 0},          {"SFC", 0},          {"4500ft", 1371.6},     {"4500 ft MSL", 1371.6},
        {"2000 AGL", 609.6}, {"FL100", 3048},     {"FL 65", 1981.2},      {"1500m", 1500},
        {"1500 M", 1500},    {"3000 MSL", 914.4}, {"UNL", Metros_Ilimitado}};
    for (const auto& [texto, metros] : casos) {
        // Starts at -1 so that GND and SFC, whose result is 0, cannot pass if the function leaves
        // the variable untouched.
        double m = -1;
        ASSERT_TRUE(Lee_Altitud_OpenAir(texto, m)) << texto;
        EXPECT_NEAR(m, metros, 1e-6) << texto;
    }
    double m = 0;
    EXPECT_FALSE(Lee_Altitud_OpenAir("high", m));
    EXPECT_FALSE(Lee_Altitud_OpenAir("FLx", m));
}

TEST(OpenAir, RecordsBuildNamedAirspacesOnTheirLayers)
{
    TZonaMapa z(nullptr);
    const std::string contorno = "DP 45:00:00 N 006:00:00 E\nDP 45:00:00 N 006:10:00 E\nDP 45:10:00 N 006:10:00 E\n";
    Lee_Espacios(z, "DP 44:00:00 N 006:00:00 E\n"
                    "AC R\nAN TEST\nAL GND\nAH 4500ft\n" + contorno +
                    "AC C\nAN LOW\nAL 500ft\n" + contorno +
                    "AC C\nAN HIGH\nAL 1500ft\n" + contorno +
                    "AC Q\nAN LINE\nSB -1,-1,-1\n" + contorno +
                    "AC GP\nAN RED\nSB 255,0,0\n" + contorno);
    ASSERT_EQ(z.polilineas.Num_Polilineas(), 5);
    // The name is put together from the word for the class, the AN text and the AL and AH records
    // as written, so a change to any of these breaks the lookups by name.
    const TPolilineaCoords* r = Por_Nombre(z, "restricted TEST AL GND AH 4500ft");
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->id_capa, 10020);
    // The point before any AC belongs to no airspace.
    EXPECT_EQ(r->puntos.Num(), 3);
    ASSERT_TRUE(r->atributos);
    EXPECT_FLOAT_EQ(r->atributos->nivel, 0);
    EXPECT_NEAR(r->atributos->altura, 1371.6, 1e-3);
    // Two airspaces of the same class go to different layers because of their floors, 500 ft and
    // 1500 ft; the class alone does not settle the layer.
    EXPECT_EQ(Por_Nombre(z, "Class C LOW AL 500ft")->id_capa, 10040);
    EXPECT_EQ(Por_Nombre(z, "Class C HIGH AL 1500ft")->id_capa, 10033);
    const TPolilineaCoords* linea = Por_Nombre(z, "danger LINE");
    ASSERT_NE(linea, nullptr);
    // The same three points give a polygon elsewhere in this file; the fill -1,-1,-1 is what turns
    // this airspace into an open line. Its fill is then stored as white, and that white also
    // counts as the fill of its layer below.
    EXPECT_EQ(linea->tipo, Polilinea_Linea);
    EXPECT_EQ(linea->atributos->color_relleno, Color_RGB(255, 255, 255));
    EXPECT_EQ(linea->atributos->color_linea, Color_RGB(0, 0, 0));
    EXPECT_EQ(Por_Nombre(z, "glider prohibited RED")->tipo, Polilinea_Poligono);
    // The first fill of a layer's airspaces colours it; a layer without one stays unset.
    TCapaPolilineas* peligro = z.polilineas.capas.Busca_Capa(10050);
    ASSERT_NE(peligro, nullptr);
    EXPECT_EQ(peligro->atributos.color_relleno, Color_RGB(255, 255, 255));
    EXPECT_FLOAT_EQ(peligro->atributos.opacidad, 0.5f);
    EXPECT_FALSE(TAttrLines::Color_Definido(z.polilineas.capas.Busca_Capa(10020)->atributos.color_relleno));
    // LOW is on this layer and has no SB record, so the red can only come from the later airspace
    // RED: the first fill counts, not the first airspace.
    EXPECT_EQ(z.polilineas.capas.Busca_Capa(10040)->atributos.color_relleno, Color_RGB(255, 0, 0));
}

// An airspace file as they are published, with damaged records: each refused record
// is named by its line, an airspace left without an outline by its AC line; a file
// of nothing else, an empty one and one of no airspace fail.
TEST(OpenAir, DamagedRecordsAreNamedAndEmptyAirspacesRefused)
{
    Grados();
    const std::string cabecera = "*## Airspace of the test region, OpenAir format\n*\n";
    const std::string bueno = "AC D\nAN CTR TEST\nAL GND\nAH 2500 ft\nV X=45:30:00 N 006:15:00 E\nDC 5\n";
    struct Caso {
        std::string texto;
        int espacios; // -1: the read fails
        std::vector<const char*> avisos;
    } casos[] = {
        {cabecera + bueno +
             "AC R\nAN MINUTES\nAL FL65\nAH FL99999999999\nDP 45:61:61 N 006:00:00 E\nDP 45:00:00 N 006:10:00 E\n"
             "DP 45:10:00 N 006:10:00 E\nDP 45:10:00 N 006:00:00 E\n",
         2, {"line 12 refused: a value is out of range", "line 13 refused: the position"}},
        {cabecera + bueno + "AC R\nAN ZERO\nV X=45:00:00 N 006:00:00 E\nDC 0\nAC R\nAN NEGATIVE\nDC -5\n"
                            "AC R\nAN NAN\nDC nan\nAC R\nAN ARC\nDA 8,0,1e12\n",
         1,
         {"line 12 refused: a value is out of range", "line 9 refused: the record is damaged",
          "line 15 refused: a value", "line 13 refused: the record is damaged", "line 18 refused: a value",
          "line 16 refused", "line 21 refused: a value", "line 19 refused"}},
        {cabecera + "AC R\nAN ZERO\nV X=45:00:00 N 006:00:00 E\nDC 0\n", -1,
         {"No point of this file could be read; line 6 refused"}},
        {"", -1, {"is empty, cut short or not of its kind"}},
        {cabecera, -1, {"is empty, cut short or not of its kind"}},
    };
    for (const Caso& c : casos) {
        const std::string f = Escribe_Fichero("espacios_danyados.txt", c.texto);
        std::vector<TEspacioAereo> espacios;
        DString error;
        const bool ok = Lee_Fichero_OpenAir(DString(f.c_str()), espacios, error);
        EXPECT_EQ(ok, c.espacios >= 0) << c.texto << error.c_str();
        if (ok) {
            EXPECT_EQ(int(espacios.size()), c.espacios) << c.texto;
        }
        for (const char* aviso : c.avisos)
            EXPECT_NE(std::string(error.c_str()).find(aviso), std::string::npos) << aviso << " in " << error.c_str();
    }
}

TEST(OpenAir, ArcsAndCirclesAroundTheCentre)
{
    TZonaMapa z(nullptr);
    // The centre is given only once: CIRCLE and BETWEEN have no V X record and use the one of ARC,
    // so it has to outlast the AC records between them.
    Lee_Espacios(z, "AC R\nAN ARC\nV X=45:00:00 N 006:00:00 E\nV D=-\nDA 2,90,180\n"
                    "AC R\nAN CIRCLE\nV D=-\nDC 1\n"
                    "AC R\nAN BETWEEN\nV D=+\nDB 45:01:00 N 006:00:00 E,45:00:00 N 006:01:00 E\n");
    const TPuntoCoord centro(6.0f, 45.0f);
    const TPolilineaCoords* arco = Por_Nombre(z, "restricted ARC");
    ASSERT_NE(arco, nullptr);
    // Counter-clockwise from 90 to 180 degrees the long way: 270 degrees in 9 degree steps.
    EXPECT_EQ(arco->puntos.Num(), 31);
    // The radius is in nautical miles: 2 x 1852 m = 3704 m.
    for (int i = 0; i < arco->puntos.Num(); i++) EXPECT_NEAR(centro.Distancia(arco->puntos.Elem(i), 3), 3704, 1);
    // The first step goes from 90 down to 81 degrees, which proves the counter-clockwise turn.
    // Rumbo returns radians.
    EXPECT_NEAR(centro.Rumbo(arco->puntos.Elem(1)) * 180 / M_PI, 81, 0.1);
    const TPolilineaCoords* circulo = Por_Nombre(z, "restricted CIRCLE");
    ASSERT_NE(circulo, nullptr);
    // 360 / 9 is 40 steps, plus a last point that repeats the first to close the ring.
    EXPECT_EQ(circulo->puntos.Num(), 41);
    EXPECT_NEAR(centro.Distancia(circulo->puntos.Elem(0), 3), 1852, 1);
    EXPECT_NEAR(circulo->puntos.Elem(0).latitud, circulo->puntos.Elem(40).latitud, 1e-6);
    // Point 1 is at bearing 9, not 351: a circle runs clockwise even though V D=- stands before
    // it.
    EXPECT_NEAR(centro.Rumbo(circulo->puntos.Elem(1)) * 180 / M_PI, 9, 0.1);
    const TPolilineaCoords* entre = Por_Nombre(z, "restricted BETWEEN");
    ASSERT_NE(entre, nullptr);
    // From due north to due east clockwise is 90 degrees, ten steps and eleven points. The V D=+
    // matters here: with the D=- left from the airspace before, the arc would go the long way in
    // 31 points.
    EXPECT_EQ(entre->puntos.Num(), 11);
}

TEST(OpenAir, WindowsTextAndOpenThroughTheEditableMap)
{
    Grados();
    // The escape ends at the r, which is no hexadecimal digit; a letter from a to f there would be
    // taken into it. The single byte FC is the Windows-1252 u with diaeresis, and the name must
    // come out with its two UTF-8 bytes.
    const std::string f = Escribe_Fichero("zona_abierta.txt", "AC P\nAN Z\xfcrich\nDP 45:00:00 N 006:00:00 E\n"
                                                              "DP 45:00:00 N 006:10:00 E\nDP 45:10:00N 006:10:00E\n");
    // The element's open alone reads the file as well.
    TZonaMapa zona(nullptr);
    DString error;
    ASSERT_TRUE(zona.Abre(TStringNomFitx(f.c_str()), error, nullptr)) << error.c_str();
    ASSERT_EQ(zona.polilineas.Num_Polilineas(), 1);
    EXPECT_EQ(zona.polilineas.Polilinea(0).nombre.Std(), "prohibited Z\xC3\xBCrich");
    EXPECT_GT(zona.Escala(), 0);

    TMapaVectorial m(nullptr);
    ASSERT_TRUE(m.Abre_Cabecera(f.c_str(), error, nullptr, nullptr, true)) << error.c_str();
    ASSERT_TRUE(m.Abre_Cabecera(f.c_str(), error, nullptr, nullptr, false)) << error.c_str();
    // Still one airspace after two opening calls, so the second does not add the contents again.
    ASSERT_EQ(m.polilineas.Num_Polilineas(), 1);
    EXPECT_EQ(m.polilineas.Polilinea(0).puntos.Num(), 3);
    TRectCoord r;
    ASSERT_TRUE(m.Calcula_Extension(r));
    double lon1 = 0, lat1 = 0, lon2 = 0, lat2 = 0;
    r.Limites_Grados(lon1, lat1, lon2, lat2);
    EXPECT_NEAR(lon2, 6 + 10 / 60.0, 1e-5);

    EXPECT_FALSE(zona.Abre(TStringNomFitx("/nonexistent/x.txt"), error, nullptr));
    EXPECT_FALSE(error.Es_Vacia());
}

// A ".txt" file given to the view's open (the command line, several files at once, a
// drop) opens as a map when it holds OpenAir airspaces; any other text opens nothing.
TEST(OpenAir, TextFilesOpenAsMapsWhenTheyHoldAirspaces)
{
    // The configuration is global and may already exist from an earlier test in the same process,
    // so it is created only when absent.
    if (!ConfigGPS) Crea_Config_Global();
    Grados();
    Instala_Mapas_Raster();
    Instala_Mapas_Vectoriales();
    TVisorSinVentana v;
    const std::string zona = Escribe_Fichero("comandos.txt", "* airspaces\r\n\r\nAC D\r\nAN ZONE ONE\r\nAL GND\r\n"
                                                             "AH 1500M MSL\r\nDP 41:23:30 N 002:09:30 E\r\n"
                                                             "DP 41:23:30 N 002:11:00 E\r\nDP 41:22:30 N 002:11:00 E\r\n");
    // The first line begins with "AC " just as an airspace record does, so recognising the file by
    // that alone would wrongly open these notes.
    const std::string notas = Escribe_Fichero("notas.txt", "AC power at the launch\nremember the radio\n");
    EXPECT_EQ(v.Abre_Archivo(TStringNomFitx(notas.c_str()), false, nullptr, nullptr, nullptr), nullptr);
    // The view may have no chart at all or only its own new one; either means that the refused
    // file left nothing behind.
    EXPECT_FALSE(v.Cjto_Charts->Hay_Charts() && !v.Cjto_Charts->Solo_Chart_Nuevo());
    // Opened in the same view that has just refused the notes, so a refusal must not stop a later
    // open. The text has a comment, a blank line and CR LF line ends, all of which the recognition
    // has to get past.
    TElementoGPS* abierto = v.Abre_Archivo(TStringNomFitx(zona.c_str()), false, nullptr, nullptr, nullptr);
    ASSERT_NE(abierto, nullptr);
    EXPECT_EQ(abierto->Tipo(), Tipo_Mapa);
    auto* chart = dynamic_cast<TInterfazMapa*>(abierto);
    ASSERT_NE(chart, nullptr);
    EXPECT_NE(chart->Retorna_Mapa_Vectorial(), nullptr);
}
