// The polyline's parts, geometry and stream record.

#include "base/Fichero_ulx.h"
#include "common/Entorno_prueba.h"
#include "common/Proyecciones_prueba.h"
#include "coords/Ajustes_coord.h"
#include "coords/Datums.h"
#include "coords/Proyeccion.h"
#include "data/Polilinea_coords.h"

#include <gtest/gtest.h>
#include <pthread.h>
#include <string>
#include <utility>
#include <vector>

ZARVO_ENTORNO_PRUEBA("maps_vector");

namespace {

using Puntos = std::vector<std::pair<float, float>>;

// The fixtures lie 10 degrees north-east of their written values: (0, 0) is no
// position.
constexpr float Desplaza = 10;

// The first argument is the longitude and the second the latitude, as De reads them back. A test
// that looks at a raw coordinate has to add Desplaza itself, as Densifica does.
TPuntoCoord P(float x, float y)
{
    return TPuntoCoord(x + Desplaza, y + Desplaza);
}

// Computes the extents but not the parts: a test that depends on several rings calls
// Calcula_Partes itself.
std::unique_ptr<TPolilineaCoords> Polilinea(int8_t tipo, const Puntos& puntos)
{
    auto p = std::make_unique<TPolilineaCoords>();
    p->tipo = tipo;
    for (const auto& [x, y] : puntos) p->puntos.Nuevo() = P(x, y);
    p->Calcula_Extremos();
    return p;
}

// Undoes the shift of P, so results compare directly with the written values. The comparison is
// exact; the whole numbers used with it survive adding and then subtracting 10 without rounding.
Puntos De(const TPolilineaCoords& p)
{
    Puntos r;
    for (int i = 0; i < p.puntos.Num(); i++)
        r.emplace_back(p.puntos.Elem(i).longitud - Desplaza, p.puntos.Elem(i).latitud - Desplaza);
    return r;
}

// A ring of 5 points and one of 4, each repeating its start at its end.
const Puntos Dos_Anillos = {{0, 0}, {0, 4}, {4, 4}, {4, 0}, {0, 0}, {1, 1}, {2, 1}, {1, 2}, {1, 1}};

// Writes the polyline as a version v record into memory and returns its bytes, which the tests
// then index, alter or cut before handing them to Lee.
std::string Graba(const TPolilineaCoords& p, int v)
{
    TFicheroULXdatos f(FITX_ULX_ESCRITURA | FITX_ULX_BINARIO);
    p.Graba(f, true, v);
    int32_t n = 0;
    char* d = f.Extrae_Datos(n);
    // The length is passed because records contain zero bytes, which would otherwise end the
    // string early. The extracted buffer belongs to the caller and is freed below with delete[].
    std::string s(d, n);
    delete[] d;
    return s;
}

// Passes on the reader's own result instead of asserting it, so that the tests of damaged records
// can expect false.
bool Lee(const std::string& datos, TPolilineaCoords& p, int v)
{
    TFicheroULXdatos f(FITX_ULX_LECTURA | FITX_ULX_BINARIO, datos.data(), int32_t(datos.size()));
    return p.Lee(f, true, v);
}

} // namespace

TEST(Polilinea, PartesDeAnillosRepetidos)
{
    auto p = Polilinea(Polilinea_Poligono, Dos_Anillos);
    // The parts come from the repeated points: index 4 repeats index 0 and closes 5 points, then
    // index 8 repeats index 5 and closes 4. explicita stays 0 for sizes found this way.
    p->Calcula_Partes();
    ASSERT_TRUE(p->partes);
    EXPECT_EQ(p->partes->tamanos, (std::vector<int32_t>{5, 4}));
    EXPECT_EQ(p->partes->explicita, 0);
    auto uno = Polilinea(Polilinea_Poligono, {{0, 0}, {0, 4}, {4, 4}, {0, 0}});
    uno->Calcula_Partes();
    EXPECT_FALSE(uno->partes) << "a single ring has no parts";
    // Index, is an end, partner.
    const std::vector<std::tuple<int, bool, int>> casos = {
        {0, true, 4}, {5, true, 8}, {4, true, -1}, {8, true, -1}, {2, false, -1}};
    for (const auto& [i, extremo, pareja] : casos) {
        // 99 is neither a partner nor -1, so the check on q also shows that the call writes it
        // when there is no partner. Only the first point of a part names one: 0 gives 4, while 4
        // is an end too but gives -1.
        int q = 99;
        EXPECT_EQ(p->Es_Extremo_Parte(i, q), extremo) << i;
        EXPECT_EQ(q, pareja) << i;
    }
    EXPECT_TRUE(p->Es_Fin_Parte(4));
    EXPECT_FALSE(p->Es_Fin_Parte(5));
}

TEST(Polilinea, PartesExplicitasSeCompletan)
{
    auto p = Polilinea(Polilinea_Linea, {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}});
    p->partes = std::make_unique<TPolyCounts>();
    p->partes->explicita = 1;
    // The one given size covers 2 of the 5 points, so Calcula_Partes adds a part with the 3 left
    // over. That makes parts 0 and 1 the valid ones, and asking for the size of part 2 throws.
    p->partes->tamanos = {2};
    p->Calcula_Partes();
    EXPECT_EQ(p->partes->tamanos, (std::vector<int32_t>{2, 3}));
    EXPECT_THROW(p->partes->Tamano(2), TXErrorVectoresDG);
}

TEST(PolilineaGeometria, Simplifica)
{
    Puntos recta;
    for (int i = 0; i < 10; i++) recta.emplace_back(float(i), float(i));
    auto p = Polilinea(Polilinea_Linea, recta);
    EXPECT_FALSE(p->Simplifica(&Grados(), 1, 0));
    EXPECT_EQ(De(*p), (Puntos{{0, 0}, {9, 9}}));
    // The two ends survive whatever the tolerance, here 100 for a line about 7 long.
    auto dos = Polilinea(Polilinea_Linea, {{0, 0}, {5, 5}});
    dos->Simplifica(&Grados(), 100, 0);
    EXPECT_EQ(dos->puntos.Num(), 2);
    // The middle point lies 0.5 from the chord between the ends, under the tolerance of 1, and is
    // dropped. In the next case it lies 2 away and stays.
    auto tres = Polilinea(Polilinea_Linea, {{0, 0}, {5, 0.5f}, {10, 0}});
    tres->Simplifica(&Grados(), 1, 0);
    EXPECT_EQ(De(*tres), (Puntos{{0, 0}, {10, 0}}));
    auto pico = Polilinea(Polilinea_Linea, {{0, 0}, {5, 2}, {10, 0}});
    pico->Simplifica(&Grados(), 1, 0);
    EXPECT_EQ(pico->puntos.Num(), 3);
}

TEST(PolilineaGeometria, SimplificaSinDesbordarLaPila)
{
    // A zigzag: each range's farthest point is its second one, so a recursive
    // thinning would nest once per point. Run on a 128 KiB stack.
    Puntos zigzag;
    // Steps of 1/1024 are exact in a float, also after P adds 10. Each peak stands about 0.001 off
    // its neighbours, far above the tolerance of 1e-9, so all 5000 points must remain.
    for (int i = 0; i < 5000; i++) zigzag.emplace_back(float(i) / 1024.0f, float(i % 2) / 1024.0f);
    auto p = Polilinea(Polilinea_Linea, zigzag);
    pthread_attr_t attr;
    pthread_attr_init(&attr);
    pthread_attr_setstacksize(&attr, 128 * 1024);
    pthread_t hilo;
    // The lambda captures nothing, because only then does it convert to the plain function pointer
    // pthread_create takes. The polyline travels through the void pointer instead.
    auto simplifica = [](void* q) -> void* {
        static_cast<TPolilineaCoords*>(q)->Simplifica(&Grados(), 1e-9, 0);
        return nullptr;
    };
    // Called once on this thread first, so that any set-up done on a first call does not use the
    // small stack.
    Grados();
    // A failed creation has to end the test here, as the join would otherwise use a thread handle
    // that was never set.
    ASSERT_EQ(pthread_create(&hilo, &attr, simplifica, p.get()), 0);
    pthread_join(hilo, nullptr);
    pthread_attr_destroy(&attr);
    EXPECT_EQ(p->puntos.Num(), 5000);
}

TEST(PolilineaGeometria, AreaYPoligonoPequenyo)
{
    // 10 x 5 = 50 square units; clockwise (y up) is positive.
    const Puntos horario = {{0, 0}, {0, 5}, {10, 5}, {10, 0}, {0, 0}};
    auto p = Polilinea(Polilinea_Poligono, horario);
    p->Calcula_Proyectados(&Grados(), false);
    EXPECT_DOUBLE_EQ(p->Area(), 50);
    // With a minimum area of 100, the clockwise ring of 50 is reported as small. The same ring
    // reversed is not, so the result depends on the direction as well as the size.
    EXPECT_TRUE(Polilinea(Polilinea_Poligono, horario)->Simplifica(&Grados(), 0.001, 100));
    const Puntos antihorario(horario.rbegin(), horario.rend());
    EXPECT_FALSE(Polilinea(Polilinea_Poligono, antihorario)->Simplifica(&Grados(), 0.001, 100));
    // Two holes inside a ring: every part counts as its own ring.
    auto agujeros = Polilinea(Polilinea_Poligono, {{0, 0},
                                                   {0, 10},
                                                   {10, 10},
                                                   {10, 0},
                                                   {0, 0},
                                                   {1, 1},
                                                   {2, 1},
                                                   {2, 2},
                                                   {1, 2},
                                                   {1, 1},
                                                   {5, 5},
                                                   {7, 5},
                                                   {7, 7},
                                                   {5, 7},
                                                   {5, 5}});
    // The parts are needed before the area, so that each ring is summed by itself. The outer ring
    // runs clockwise and gives +100; the holes run the other way and give -1 and -4, leaving 95.
    agujeros->Calcula_Partes();
    agujeros->Calcula_Proyectados(&Grados(), false);
    EXPECT_DOUBLE_EQ(agujeros->Area(), 100 - 1 - 4);
}

TEST(PolilineaGeometria, PuntoDentro)
{
    auto p = Polilinea(Polilinea_Poligono, Dos_Anillos);
    p->Calcula_Partes();
    // The second ring is the triangle (1, 1), (2, 1), (1, 2) and acts as a hole: (1.2, 1.3) falls
    // in it and counts as outside. The next two points lie outside the 4 x 4 square altogether.
    const std::vector<std::tuple<float, float, bool>> casos = {
        {3, 2.5f, true}, {1.2f, 1.3f, false}, {5, 4.5f, false}, {-1, 2, false}, {3.5f, 0.5f, true}};
    for (const auto& [x, y, dentro] : casos)
        EXPECT_EQ(p->Punto_Dentro(P(x, y), &Grados()), dentro) << x << " " << y;
    // The ray towards the outside corner touches the diamond only at its vertex
    // (4, 2): the two edges there are touched at their ends, not crossed.
    auto rombo = Polilinea(Polilinea_Poligono, {{0, 2}, {2, 4}, {4, 2}, {2, 0}, {0, 2}});
    EXPECT_FALSE(rombo->Punto_Dentro(P(-46, -49), &Grados()));
    // The points do not repeat the start, so the edge from (4, 0) back to (0, 0) exists only
    // through the polyline's type.
    auto cerrada = Polilinea(Polilinea_Cerrada, {{0, 0}, {0, 4}, {4, 4}, {4, 0}});
    EXPECT_TRUE(cerrada->Punto_Dentro(P(2, 1), &Grados())) << "the closing edge counts";
}

TEST(PolilineaGeometria, Densifica)
{
    auto p = Polilinea(Polilinea_Linea, {{0, 0}, {0, 0.01f}});
    const double l = p->puntos.Elem(0).Distancia(p->puntos.Elem(1), 5);
    // The segment is 3.5 times the limit, so it needs 4 equal pieces: 3 new points, 5 in all, the
    // first at a quarter of 0.01 degrees.
    p->Densifica(l / 3.5);
    ASSERT_EQ(p->puntos.Num(), 5);
    EXPECT_NEAR(p->puntos.Elem(1).latitud, Desplaza + 0.0025f, 1e-5);
    p->Densifica(0.5);
    EXPECT_EQ(p->puntos.Num(), 5) << "below 1 m nothing changes";
}

TEST(PolilineaStream, VersionesYAtributos)
{
    auto p = Polilinea(Polilinea_Poligono, Dos_Anillos);
    p->Crea_Atributos();
    p->atributos->color_linea = 0x123456;
    p->nombre = "Lake";
    p->Calcula_Partes();
    const std::string v26 = Graba(*p, 26);
    EXPECT_EQ(uint8_t(v26[0]), 1) << "derived parts are not written";
    TPolilineaCoords leida;
    // The record holds no sizes, so the 5 and 4 found after reading were derived again from the
    // repeated points.
    ASSERT_TRUE(Lee(v26, leida, 26));
    ASSERT_TRUE(leida.partes);
    EXPECT_EQ(leida.partes->tamanos, (std::vector<int32_t>{5, 4}));
    EXPECT_EQ(leida.atributos->color_linea, 0x123456u);
    EXPECT_EQ(leida.nombre, DString("Lake"));

    auto sin = Polilinea(Polilinea_Linea, {{1, 2}, {3, 4}});
    TPolilineaCoords b;
    // The polyline has no attributes when written, yet at version 22 it comes back with an
    // attribute object whose fields hold the values checked below.
    ASSERT_TRUE(Lee(Graba(*sin, 22), b, 22));
    ASSERT_TRUE(b.atributos) << "the defaults are stored";
    EXPECT_EQ(b.atributos->color_linea, 0xFFFFFFFFu);
    EXPECT_EQ(b.atributos->estilo_relleno, -1);
    EXPECT_EQ(b.atributos->ancho_pixels, -1);
    EXPECT_FLOAT_EQ(b.atributos->nivel, -9999);
    EXPECT_EQ(b.atributos->estilo_linea, -1);
    EXPECT_EQ(De(b), De(*sin));
    // Empty name at version 23: flags, layer id, then length 0 and the zero byte.
    const std::string v23 = Graba(*sin, 23);
    // The length 3 must be given: built from the literal alone, the string would stop at its first
    // zero and be empty.
    EXPECT_EQ(v23.substr(5, 3), std::string("\0\0\0", 3));
}

TEST(PolilineaStream, AnchosDeUnByte)
{
    // Width written, width read back.
    for (const auto& [escrito, leido] : std::vector<std::pair<int, int>>{{200, 200}, {300, 255}, {-5, 0}}) {
        // Version 23 keeps the width in one byte and clamps it to 0..255. Plain truncation would
        // give 44 for 300 and 251 for -5.
        auto p = Polilinea(Polilinea_Linea, {{1, 2}, {3, 4}});
        p->Crea_Atributos();
        p->atributos->ancho_pixels = escrito;
        TPolilineaCoords b;
        ASSERT_TRUE(Lee(Graba(*p, 23), b, 23));
        EXPECT_EQ(b.atributos->ancho_pixels, leido) << escrito;
    }
}

TEST(PolilineaStream, RegistrosDanyados)
{
    auto p = Polilinea(Polilinea_Linea, {{1, 2}, {3, 4}, {5, 6}});
    p->partes = std::make_unique<TPolyCounts>();
    // Explicit sizes are written to the record, unlike derived ones, and these could not be
    // derived since no point repeats.
    p->partes->explicita = 1;
    p->partes->tamanos = {1, 2};
    const std::string bueno = Graba(*p, 26);
    TPolilineaCoords b;
    ASSERT_TRUE(Lee(bueno, b, 26));
    EXPECT_EQ(b.partes->tamanos, (std::vector<int32_t>{1, 2}));
    // The point count is the 4 bytes before the 3 points of 24 bytes.
    std::string grande = bueno;
    const size_t cuenta = bueno.size() - 3 * 24 - 4;
    // The count is little-endian, so this sets its highest byte and turns 3 into 0x7F000003, over
    // two thousand million points.
    grande[cuenta + 3] = 0x7F;
    EXPECT_FALSE(Lee(grande, b, 26)) << "more points than bytes";
    std::string suma = bueno;
    // Sizes follow the part count: flags(1) layer(4) name(3) one-way(1) category(1)
    // attributes none, so the count is at 10 and the sizes at 14 and 18.
    suma[14] = 2;
    EXPECT_FALSE(Lee(suma, b, 26)) << "sizes not adding up to the points";
    EXPECT_FALSE(Lee(bueno.substr(0, bueno.size() - 5), b, 26)) << "cut short";
}

TEST(PolilineaStream, ElementoVersion)
{
    auto p = Polilinea(Polilinea_Linea, {{1, 2}, {3, 4}});
    TFicheroULXdatos f(FITX_ULX_ESCRITURA | FITX_ULX_BINARIO);
    DString error;
    // The same f takes the next record, so the refused format must have written nothing for the
    // reading below to find its version byte first.
    EXPECT_FALSE(p->GravaStream(f, "gpx", error, nullptr, 0));
    ASSERT_TRUE(p->GravaStream(f, nullptr, error, nullptr, 0));
    int32_t n = 0;
    std::unique_ptr<char[]> d(f.Extrae_Datos(n));
    std::string s(d.get(), n);
    TPolilineaCoords b;
    {
        TFicheroULXdatos g(FITX_ULX_LECTURA | FITX_ULX_BINARIO, s.data(), n);
        ASSERT_TRUE(b.LeeStream(g, nullptr, error, nullptr));
        EXPECT_EQ(De(b), De(*p));
    }
    // The first byte of the element is its version. The first reader was built on the buffer of s,
    // so its scope ends before the byte changes.
    s[0] = 21;
    TFicheroULXdatos g(FITX_ULX_LECTURA | FITX_ULX_BINARIO, s.data(), n);
    EXPECT_FALSE(b.LeeStream(g, nullptr, error, nullptr));
    EXPECT_EQ(error, DString("Error in version in TPolilineaCoords::LeeStream"));
}
