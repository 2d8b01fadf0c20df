// Landscapes: the triangle's normal, the altitude query, the 3DR file of every
// version (and its faults), and the relief layer's landscape side.
#include "base/Carpeta_fichero_ulx.h"
#include "base/Idioma_zarvogps.h"
#include "coords/Datums.h"
#include "terrain/Relieve.h"
#include "terrain/Luz.h"
#include "terrain/Tin.h"
#include "terrain/Tin_recorte.h"
#include "coords/Proyeccion.h"
#include "data/Atributos_lineas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <tuple>
#include <vector>

namespace {

// The bytes of a 3DR file, field by field.
struct Bytes3DR {
    std::string b;
    template <class T> Bytes3DR& operator<<(T v)
    {
        b.append(reinterpret_cast<const char*>(&v), sizeof v);
        return *this;
    }
    Bytes3DR& Texto(const char* t)
    {
        *this << uint16_t(std::strlen(t));
        b.append(t, std::strlen(t) + 1);
        return *this;
    }
    // A UTM point record in zone 31 T.
    Bytes3DR& UTM(double x, double y, float altitud)
    {
        return *this << x << y << altitud << int8_t(31) << 'T';
    }
    // The 26-byte vertex of versions 1 and 2.
    Bytes3DR& UTM_Antiguo(double x, double y, float altitud)
    {
        return *this << int32_t(0) << x << y << int8_t(31) << 'T' << altitud;
    }
};

constexpr double X0 = 400000, Y0 = 4700000;

// Version 1: four shared vertices of a 100 m square and two triangles over them.
Bytes3DR Version_1()
{
    Bytes3DR f;
    f << int32_t(1) << int32_t(4);
    f.UTM_Antiguo(X0, Y0, 100).UTM_Antiguo(X0 + 100, Y0, 200).UTM_Antiguo(X0 + 100, Y0 + 100, 300);
    f.UTM_Antiguo(X0, Y0 + 100, 400);
    f << int32_t(2) << int32_t(0) << int32_t(1) << int32_t(2) << int32_t(0) << int32_t(2) << int32_t(3);
    return f;
}

// Version 8 up to the triangle count: datum WGS 84, an extent, lines unchanged.
Bytes3DR Cabecera_8()
{
    Bytes3DR f;
    f << int32_t(8) << int32_t(Lista_Datums().Busca_Datum("WGS 84"));
    f.Texto("WGS 84").UTM(X0, Y0, 0).UTM(X0 + 100, Y0 + 100, 0) << false;
    return f;
}

// The position at (x, y) metres from (X0, Y0) on UTM 31 T.
TPuntoCoord Posicion(double x, double y)
{
    TPuntoCoord c;
    EXPECT_TRUE(c.Set_UTM(TPuntoUTM(X0 + x, Y0 + y, 31, 'T')));
    return c;
}

// The UTM point of that position, so that a vertex and its position are the same point.
TPuntoUTM Vertice(double x, double y)
{
    TPuntoUTM u;
    EXPECT_TRUE(Posicion(x, y).Get_UTM(u, -1));
    return u;
}

// Vertices at the positions of (x, y), or with `exacto` at (X0 + x, Y0 + y) themselves.
TTriangulo Triangulo(vector2D a, vector2D b, vector2D c, float za, float zb, float zc, bool exacto = false)
{
    TTriangulo t;
    const vector2D v[3] = {a, b, c};
    const float z[3] = {za, zb, zc};
    for (int j = 0; j < 3; j++) {
        t.vertices[j] = exacto ? TPuntoUTM(X0 + v[j].x, Y0 + v[j].y, 31, 'T') : Vertice(v[j].x, v[j].y);
        t.vertices[j].altitud = z[j];
    }
    return t;
}

// The position at the triangle's centroid.
TPuntoCoord Centro(const TTriangulo& t)
{
    TPuntoUTM u = t.vertices[0];
    u.x = (t.vertices[0].x + t.vertices[1].x + t.vertices[2].x) / 3;
    u.y = (t.vertices[0].y + t.vertices[1].y + t.vertices[2].y) / 3;
    TPuntoCoord c;
    EXPECT_TRUE(c.Set_UTM(u));
    return c;
}

bool Lee(Ttin& tin, const std::string& bytes, DString& error)
{
    Carpeta_Temporal dir;
    return tin.Lee_3DR(TStringNomFitx(dir.Crea("a.3dr", bytes).c_str()), error);
}

TEST(Triangulo, NormalIsUnitUpAndFailsWithoutArea)
{
    struct {
        TTriangulo t;
        bool ok;
        vector3D n;
    } casos[] = {
        {Triangulo({0, 0}, {10, 0}, {0, 10}, 5, 5, 5, true), true, {0, 0, 1}},
        // Clockwise: the cross product points down and is turned up.
        {Triangulo({0, 0}, {0, 10}, {10, 0}, 5, 5, 5, true), true, {0, 0, 1}},
        // Rising 10 m over 10 m eastward.
        {Triangulo({0, 0}, {10, 0}, {0, 10}, 0, 10, 0, true), true, {-std::sqrt(0.5), 0, std::sqrt(0.5)}},
        {Triangulo({0, 0}, {10, 0}, {20, 0}, 0, 1, 2, true), false, {0, 0, 1}},
    };
    for (const auto& c : casos) {
        vector3D n(9, 9, 9);
        EXPECT_EQ(c.t.Calcula_Normal(n), c.ok);
        EXPECT_NEAR(n.x, c.n.x, 1e-12);
        EXPECT_NEAR(n.y, c.n.y, 1e-12);
        EXPECT_NEAR(n.z, c.n.z, 1e-12);
    }
}

TEST(Tin, AltitudeIsTheFirstHoldingTrianglesPlane)
{
    Ttin tin;
    // Two triangles over one square whose shared corners have different altitudes in
    // each: a point on a shared corner takes the first one's.
    tin.triangulos.Inserta(new TTriangulo(Triangulo({0, 0}, {100, 0}, {100, 100}, 100, 200, 300)));
    tin.triangulos.Inserta(new TTriangulo(Triangulo({0, 0}, {100, 100}, {0, 100}, 1000, 1000, 1000)));
    struct {
        double x, y, altura;
    } casos[] = {
        {75, 25, 200},   // inside the first, whose plane is 100 + x + y
        {25, 75, 1000},  // inside the second
        {0, 0, 100},     // shared corners
        {100, 100, 300},
        {150, 50, -777}, // outside
        {-2, 50, -777},  // just outside the second
    };
    for (const auto& c : casos)
        EXPECT_NEAR(tin.Altura(Posicion(c.x, c.y), -777), c.altura, 0.5) << c.x << " " << c.y;
}

TEST(Tin, VersionOneSharesItsVerticesAndIsNotSaved)
{
    Ttin tin;
    DString error;
    ASSERT_TRUE(Lee(tin, Version_1().b, error)) << error.c_str();
    ASSERT_EQ(tin.triangulos.Num(), 2);
    EXPECT_EQ(tin.vertices.Num(), 4);
    EXPECT_EQ(tin.lineas.Num(), 0);
    EXPECT_TRUE(tin.formato_antiguo);
    EXPECT_FALSE(tin.triangulado);
    EXPECT_FALSE(tin.Admite_Regeneracion());
    // Vertex 3 of the list, moved to the working datum like the list's own.
    const TTriangulo& t = tin.triangulos.Elem(1);
    EXPECT_EQ(t.vertices[2].x, tin.vertices.Elem(3).x);
    EXPECT_EQ(t.vertices[2].y, tin.vertices.Elem(3).y);
    EXPECT_EQ(t.vertices[2].altitud, 400);
    EXPECT_EQ(uint32_t(t.color), uint32_t(TTriangulo::Color_Defecto()));
    EXPECT_EQ(t.normales[1].z, 1);
    // The copies are the landscape's own: changing a shared vertex changes no triangle.
    tin.vertices.Elem(0).altitud = -5;
    EXPECT_EQ(tin.triangulos.Elem(0).vertices[0].altitud, 100);
    EXPECT_NEAR(tin.Altura(Centro(tin.triangulos.Elem(0)), 0), 200, 0.5);

    Carpeta_Temporal dir;
    EXPECT_FALSE(tin.Graba_3DR(TStringNomFitx(dir.Ruta("b.3DR").c_str()), error));
    EXPECT_STREQ(error.c_str(), "This landscape cannot be saved as 3DR");
    EXPECT_FALSE(tin.Graba_3DR(TStringNomFitx(dir.Ruta("b.txt").c_str()), error));
    EXPECT_EQ(std::string(error.c_str()), "Unknown file format: " + dir.Ruta("b.txt"));
}

TEST(Tin, FaultyFilesFailWholeAndLeaveNothing)
{
    const std::string v1 = Version_1().b;
    Bytes3DR v4;
    v4 << int32_t(4) << int32_t(1);
    v4.UTM(X0, Y0, 1);
    v4 << int32_t(1) << int32_t(0) << int32_t(0) << int32_t(1) << int32_t(0) << int32_t(0);
    Bytes3DR lineas = Cabecera_8();
    lineas << int32_t(0) << int32_t(1) << int32_t(0) << int32_t(1000);
    lineas.UTM(X0, Y0, 1);
    Bytes3DR grande = Cabecera_8();
    grande << int32_t(0x7FFFFFFF);
    // Positions no zone holds: an extent that is no number, a vertex of zone 0 (read
    // as degrees, its latitude would be 4,700,010), a normal that is infinite.
    Bytes3DR extension;
    extension << int32_t(8) << int32_t(Lista_Datums().Busca_Datum("WGS 84"));
    extension.Texto("WGS 84").UTM(NAN, Y0, 0).UTM(X0 + 100, Y0 + 100, 0) << false << int32_t(0) << int32_t(0);
    auto triangulo = [](int8_t zona_primero, double normal_x) {
        Bytes3DR f = Cabecera_8();
        f << int32_t(1) << X0 << Y0 + 10 << 0.0f << zona_primero << 'T' << normal_x << 0.0 << 1.0;
        f.UTM(X0 + 100, Y0, 1) << 0.0 << 0.0 << 1.0;
        f.UTM(X0, Y0 + 100, 1) << 0.0 << 0.0 << 1.0 << int32_t(0) << int32_t(0);
        return f;
    };
    const Bytes3DR zona = triangulo(0, 0), normal = triangulo(31, INFINITY);
    // A line point beyond the pole: no degrees to keep it in, nor to write it back.
    Bytes3DR polo = Cabecera_8();
    polo << int32_t(0) << int32_t(1) << int32_t(0) << int32_t(2);
    polo.UTM(X0, Y0, 1).UTM(X0, 1.5e7, 1) << int32_t(0);
    Bytes3DR datum = Cabecera_8();
    datum.b.replace(4, 4, std::string("\x77\x77\x00\x00", 4));
    datum.b.replace(10, 6, "NoSuch");
    datum << int32_t(0) << int32_t(0);
    struct {
        const char* que;
        std::string bytes;
        const char* error;
    } casos[] = {
        {"version 9", std::string("\x09\0\0\0\0\0\0\0", 8), IdiomaGPS.Texto(49)},
        {"version 0", std::string("\0\0\0\0\0\0\0\0", 8), IdiomaGPS.Texto(49)},
        {"2^31 triangles", (Cabecera_8() << uint32_t(0x80000000u)).b, "holds -2147483648 triangles"},
        {"more triangles than bytes", grande.b, "holds 2147483647 triangles but has room for 0"},
        {"cut inside a vertex", v1.substr(0, 40), "holds 4 vertices but has room for 1"},
        {"cut inside a triangle", v1.substr(0, v1.size() - 2), "holds 2 triangles but has room for 1"},
        {"vertex index past the list", v4.b, "A triangle names vertex 1 of a list of 1"},
        {"more line points than bytes", lineas.b, "holds 1000 line points"},
        {"unknown datum", datum.b, "The file names datum 30583"},
        {"header cut", Cabecera_8().b.substr(0, 20), "The file ends inside the landscape"},
        {"extent that is no number", extension.b, "the position is no number or off the globe"},
        {"vertex of zone 0", zona.b, "the position is no number or off the globe"},
        {"infinite normal", normal.b, "a value is out of range"},
        {"line point beyond the pole", polo.b, "the position is no number or off the globe"},
    };
    for (const auto& c : casos) {
        Ttin tin;
        DString error;
        EXPECT_FALSE(Lee(tin, c.bytes, error)) << c.que;
        EXPECT_NE(std::string(error.c_str()).find(c.error), std::string::npos) << c.que << ": " << error.c_str();
        EXPECT_EQ(tin.triangulos.Num(), 0) << c.que;
        EXPECT_EQ(tin.vertices.Num(), 0) << c.que;
        EXPECT_EQ(tin.lineas.Num(), 0) << c.que;
    }
}

// An extent that no UTM zone holds (past the antimeridian) is saved unset, as the
// reader takes an extent never stored, so that the saved file reads again.
TEST(Tin, AnExtentInNoZoneIsSavedUnset)
{
    Ttin tin;
    tin.triangulos.Inserta(new TTriangulo(Triangulo({0, 0}, {100, 0}, {100, 100}, 100, 200, 300)));
    tin.extension = TRectCoord(TPuntoCoord(2.0f, 42.0f), TPuntoCoord(181.0f, 43.0f));
    Carpeta_Temporal dir;
    const std::string f = dir.Ruta("a.3dr");
    DString error;
    ASSERT_TRUE(tin.Graba_3DR(TStringNomFitx(f.c_str()), error)) << error.c_str();
    Ttin leido;
    ASSERT_TRUE(leido.Lee_3DR(TStringNomFitx(f.c_str()), error)) << error.c_str();
    EXPECT_EQ(leido.triangulos.Num(), 1);
}

TEST(Tin, WritingThenReadingKeepsEverything)
{
    Ttin tin;
    TTriangulo a = Triangulo({0, 0}, {100, 0}, {100, 100}, 100, 200, 300);
    a.color = Color_RGB(1, 2, 3);
    a.normales[1] = vector3D(0.6, 0, 0.8);
    tin.triangulos.Inserta(new TTriangulo(a));
    tin.triangulos.Inserta(new TTriangulo(Triangulo({0, 0}, {100, 100}, {0, 100}, 100, 300, 400)));
    auto* l = new TPolilineaCoords(&tin);
    l->tipo = Polilinea_Rio;
    for (int i = 0; i < 3; i++) {
        l->puntos.Anyadir(new TPuntoCoord(Posicion(10 * i, 5)));
        l->Pon_Altitud(i, 150.5 + i);
    }
    tin.lineas.Inserta(l);
    // A line of one point is dropped on reading.
    auto* suelta = new TPolilineaCoords(&tin);
    suelta->puntos.Anyadir(new TPuntoCoord(Posicion(1, 1)));
    tin.lineas.Inserta(suelta);
    tin.lineas_cambiadas = true;

    Carpeta_Temporal dir;
    const std::string f1 = dir.Ruta("a.3DR"), f2 = dir.Ruta("b.3dr");
    DString error;
    ASSERT_TRUE(tin.Graba_3DR(TStringNomFitx(f1.c_str()), error)) << error.c_str();
    Ttin leido;
    ASSERT_TRUE(leido.Lee_3DR(TStringNomFitx(f1.c_str()), error)) << error.c_str();
    EXPECT_EQ(leido.version_fichero, 8);
    EXPECT_TRUE(leido.triangulado);
    EXPECT_TRUE(leido.lineas_cambiadas);
    EXPECT_TRUE(leido.Triangulos_Pendientes());
    ASSERT_EQ(leido.triangulos.Num(), 2);
    for (int i = 0; i < 2; i++) {
        const TTriangulo &x = tin.triangulos.Elem(i), &y = leido.triangulos.Elem(i);
        EXPECT_EQ(uint32_t(x.color), uint32_t(y.color));
        for (int j = 0; j < 3; j++) {
            EXPECT_EQ(x.vertices[j].x, y.vertices[j].x);
            EXPECT_EQ(x.vertices[j].y, y.vertices[j].y);
            EXPECT_EQ(x.vertices[j].altitud, y.vertices[j].altitud);
            EXPECT_EQ(x.normales[j].x, y.normales[j].x);
            EXPECT_EQ(x.normales[j].z, y.normales[j].z);
        }
    }
    ASSERT_EQ(leido.lineas.Num(), 1);
    const TPolilineaCoords& m = leido.lineas.Elem(0);
    EXPECT_EQ(m.tipo, Polilinea_Rio);
    ASSERT_EQ(m.puntos.Num(), 3);
    for (int i = 0; i < 3; i++) {
        EXPECT_TRUE(m.puntos.Elem(i).Igual(l->puntos.Elem(i)));
        EXPECT_FLOAT_EQ(float(m.Altitud(i)), float(150.5 + i));
    }
    ASSERT_TRUE(leido.Graba_3DR(TStringNomFitx(f2.c_str()), error)) << error.c_str();
    // The dropped line is the only difference: without it the files are the same.
    tin.lineas.Borra_Polilinea(1);
    ASSERT_TRUE(tin.Graba_3DR(TStringNomFitx(f1.c_str()), error));
    EXPECT_EQ(Carpeta_Temporal::Lee(f1), Carpeta_Temporal::Lee(f2));
}

TEST(Relieve, HoldsALandscapeWhenItHasNoGrid)
{
    Carpeta_Temporal dir;
    Bytes3DR f = Cabecera_8();
    f << int32_t(1);
    for (auto [x, y, z] : {std::tuple{0.0, 0.0, 10.0f}, {100.0, 0.0, 20.0f}, {0.0, 100.0, 30.0f}})
        f.UTM(X0 + x, Y0 + y, z) << 0.0 << 0.0 << 1.0;
    f << int32_t(0) << int32_t(0);
    const std::string nombre = dir.Crea("p.3DR", f.b);
    TRelieve capa(nullptr);
    EXPECT_TRUE(capa.Es_Vacio());
    DString error;
    ASSERT_TRUE(capa.Abre(TStringNomFitx(nombre.c_str()), error, nullptr)) << error.c_str();
    EXPECT_FALSE(capa.Es_Vacio());
    EXPECT_FALSE(capa.Es_Rejilla());
    EXPECT_TRUE(capa.Es_Paisaje());
    EXPECT_FALSE(capa.Paisaje_Pendiente());
    EXPECT_NEAR(capa.Altura(Centro(capa.Paisaje().triangulos.Elem(0)), -1), 20, 0.5);
    EXPECT_TRUE(capa.Contiene_Coord(Posicion(50, 50), false, false));
    EXPECT_FALSE(capa.Contiene_Coord(Posicion(500, 50), false, false));
    capa.Marca_Modificado();
    EXPECT_TRUE(capa.Paisaje_Pendiente());
    const std::string copia = dir.Ruta("q.3dr");
    ASSERT_TRUE(capa.Guarda_Como(TStringNomFitx(copia.c_str()), error, nullptr)) << error.c_str();
    EXPECT_FALSE(capa.Esta_Modificado());
    capa.Vacia();
    EXPECT_TRUE(capa.Es_Vacio());
    EXPECT_EQ(capa.Altura(Posicion(10, 10), -1), -1);
}

} // namespace

// --- Cut to a zone

namespace {

// A zone of the rectangle (x0, y0)-(x1, y1) metres from (X0, Y0).
TRectCoord Zona(double x0, double y0, double x1, double y1)
{
    TRectCoord r;
    r.Anyadir_Punto(Posicion(x0, y0), 0, true);
    r.Anyadir_Punto(Posicion(x1, y1), 0, true);
    return r;
}


double Area(const TTriangulo& t)
{
    const TPuntoUTM &a = t.vertices[0], &b = t.vertices[1], &c = t.vertices[2];
    return std::fabs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) / 2;
}

struct TCorte {
    VectorP<TTriangulo> triangulos{10, 10, true};
    std::vector<TPartePared> paredes;
    double area = 0;
};

void Corta(const Ttin& tin, const TRectCoord& zona, TCorte& c)
{
    TProyeccion p;
    ASSERT_TRUE(p.Set_Nombre("NUTM31"));
    p.Calcula();
    Recorta_Zona(tin, c.triangulos, zona, c.paredes, p);
    for (int i = 0; i < c.triangulos.Num(); i++) c.area += Area(c.triangulos.Elem(i));
}

} // namespace

TEST(Recorte, PiecesInsideCoverTheZoneAndWallsRunAlongIt)
{
    Ttin tin;
    TTriangulo a = Triangulo({0, 0}, {100, 0}, {100, 100}, 100, 200, 300, true);
    a.color = Color_RGB(9, 8, 7);
    tin.triangulos.Inserta(new TTriangulo(a));
    tin.triangulos.Inserta(new TTriangulo(Triangulo({0, 0}, {100, 100}, {0, 100}, 100, 300, 400, true)));
    const double area_cuadrado = 100 * 100;
    struct {
        const char* que;
        TRectCoord zona;
        double area;
        int triangulos, paredes;
    } casos[] = {
        {"all inside", Zona(-10, -10, 110, 110), area_cuadrado, 2, 0},
        {"one side through both", Zona(40, -10, 110, 110), 60 * 100, -1, 2},
        {"a corner", Zona(40, 30, 110, 110), 60 * 70, -1, -1},
        // The bottom side 1.4 m above the square leaves a piece of the second
        // triangle whose cut by the left side is 0.74 m long: that piece is dropped
        // with the sliver of 19 m2 it held.
        {"cut points too close", Zona(48.6, 1.4, 160, 180), 51.4 * 98.6 - 0.5 * 0.742 * 51.4, -1, -1},
        {"outside", Zona(200, 200, 300, 300), 0, 0, 0},
        // No vertex inside and no side crossed: the first triangle holds the zone.
        {"within one triangle", Zona(55, 10, 90, 40), 35 * 30, -1, -1},
    };
    for (const auto& c : casos) {
        TCorte r;
        Corta(tin, c.zona, r);
        // The zone's sides are straight in degrees: within a few square metres.
        EXPECT_NEAR(r.area, c.area, 5) << c.que;
        if (c.triangulos >= 0) {
            EXPECT_EQ(r.triangulos.Num(), c.triangulos) << c.que;
        }
        if (c.paredes >= 0) {
            EXPECT_EQ(int(r.paredes.size()), c.paredes) << c.que;
        }
        // Walls stand on the zone's sides with their tops on the landscape.
        for (const TPartePared& w : r.paredes)
            for (const vector3D& v : {w.esquinas[0], w.esquinas[1]}) {
                const double x = v.x - X0, y = v.y - Y0;
                EXPECT_NEAR(v.z, y <= x ? 100 + x + y : 100 - x + 3 * y, 0.01) << c.que;
                EXPECT_TRUE(std::fabs(x - 40) < 0.1 || std::fabs(y - 30) < 0.5 || std::fabs(x - 48.6) < 0.1 ||
                            std::fabs(y - 1.4) < 0.5 || std::fabs(x - 55) < 0.1 || std::fabs(x - 90) < 0.1 ||
                            std::fabs(y - 10) < 0.5 || std::fabs(y - 40) < 0.5)
                    << c.que << " " << x << " " << y;
            }
        // Every new vertex lies on the plane of the triangle it came from.
        for (int i = 0; i < r.triangulos.Num(); i++)
            for (const TPuntoUTM& v : r.triangulos.Elem(i).vertices) {
                const double x = v.x - X0, y = v.y - Y0;
                EXPECT_NEAR(v.altitud, y <= x ? 100 + x + y : 100 - x + 3 * y, 0.01) << c.que;
            }
    }
    // The walls of that zone run all around it.
    TCorte dentro;
    Corta(tin, Zona(55, 10, 90, 40), dentro);
    double perimetro = 0;
    for (const TPartePared& w : dentro.paredes)
        perimetro += std::hypot(w.esquinas[1].x - w.esquinas[0].x, w.esquinas[1].y - w.esquinas[0].y);
    EXPECT_NEAR(perimetro, 2 * (35 + 30), 1);

    TCorte todo;
    Corta(tin, Zona(-10, -10, 110, 110), todo);
    EXPECT_EQ(uint32_t(todo.triangulos.Elem(0).color), uint32_t(a.color));
}

// --- Lines of a landscape

TEST(Tin, OffsetMovesVerticesAndLinesAndTheSelectedLineCopies)
{
    Ttin tin;
    tin.triangulos.Inserta(new TTriangulo(Triangulo({0, 0}, {100, 0}, {0, 100}, 10, 20, 30, true)));
    auto* l = new TPolilineaCoords(&tin);
    l->puntos.Anyadir(new TPuntoCoord(Posicion(0, 0)));
    l->puntos.Anyadir(new TPuntoCoord(Posicion(50, 0)));
    l->Pon_Altitud(0, 100);
    l->Pon_Altitud(1, 110);
    tin.lineas.Inserta(l);
    tin.Desplaza(vector3D(10, -20, 5));
    const TTriangulo& t = tin.triangulos.Elem(0);
    EXPECT_EQ(t.vertices[1].x, X0 + 110);
    EXPECT_EQ(t.vertices[1].y, Y0 - 20);
    EXPECT_EQ(t.vertices[1].altitud, 25);
    TPuntoUTM u;
    ASSERT_TRUE(l->puntos.Elem(1).Get_UTM(u, -1));
    EXPECT_NEAR(u.x, X0 + 60, 0.5);
    EXPECT_NEAR(u.y, Y0 - 20, 0.5);
    EXPECT_EQ(l->Altitud(1), 115);

    Ttin otro;
    EXPECT_FALSE(tin.Copia_Linea_Seleccionada(otro));
    tin.lineas.linea_sel = 1;
    EXPECT_FALSE(tin.Copia_Linea_Seleccionada(otro));
    tin.lineas.linea_sel = 0;
    ASSERT_TRUE(tin.Copia_Linea_Seleccionada(otro));
    ASSERT_EQ(otro.lineas.Num(), 1);
    EXPECT_EQ(otro.lineas.Elem(0).Retorna_Padre(), &otro.lineas);
    EXPECT_EQ(otro.lineas.Elem(0).Altitud(0), 105);

    // The layers copy through their landscapes.
    TRelieve capa(nullptr), destino(nullptr);
    auto* copia = new TPolilineaCoords(&capa.Paisaje());
    copia->Copia(*l);
    capa.Paisaje().lineas.Inserta(copia);
    EXPECT_FALSE(capa.Copia_Linea_Seleccionada(destino));
    capa.Paisaje().lineas.linea_sel = 0;
    EXPECT_TRUE(capa.Copia_Linea_Seleccionada(destino));
    EXPECT_EQ(destino.Paisaje().lineas.Num(), 1);
}

TEST(Tin, ImportedLineKindFollowsItsAltitudes)
{
    struct {
        std::vector<double> alturas;
        float nivel;
        int tipo;
        double altura_final;
    } casos[] = {
        {{500, 500.5, 500}, -9999, Polilinea_Nivel, 500},
        {{500, 501, 500}, -9999, Polilinea_Arista, 500},
        // A line at 0 with a style level takes that level and stays a level line.
        {{0, 0, 0}, 750, Polilinea_Nivel, 750},
        {{0, 0, 0}, -9999, Polilinea_Nivel, 0},
    };
    for (const auto& c : casos) {
        TPolilineaCoords l;
        for (size_t i = 0; i < c.alturas.size(); i++) {
            l.puntos.Anyadir(new TPuntoCoord(Posicion(10.0 * double(i), 0)));
            l.Pon_Altitud(int(i), c.alturas[i]);
        }
        l.atributos = std::make_unique<TAttrLines>();
        l.atributos->nivel = c.nivel;
        Ajusta_Nivel_Linea(l);
        EXPECT_EQ(l.tipo, c.tipo) << c.alturas[1] << " " << c.nivel;
        EXPECT_EQ(l.Altitud(2), c.altura_final) << c.alturas[1] << " " << c.nivel;
    }
}
