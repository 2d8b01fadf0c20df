// The cell codec of fast vector maps: round trips of lines, areas, points, names
// and road attributes in every written format; the bit streams of small cells
// checked field by field; old formats; and damaged blocks, which fail their cell
// with an error.

#include "Celda_prueba.h"

#include "base/Bits_ulx.h"
#include "base/Ziper.h"
#include "maps/vector/Tdibvect_bloque.h"

#include <gtest/gtest.h>
#include <cmath>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

namespace {

std::vector<TElementoPrueba> Elementos_Mixtos()
{
    return {
        {{{10, 10}, {500, 20}, {990, 990}}, 5, Tipo_Fast_Linea, "Main St", 100, true, 5, 2},
        {{{990, 990}, {995, 400}}, 5, Tipo_Fast_Linea, "Main St", 101, true, 5, 2},
        {{{100, 100}, {200, 100}, {200, 200}, {100, 200}, {100, 100}}, 1, Tipo_Fast_Area, "Park"},
        {{{300, 700}}, 1, Tipo_Fast_Punto, "Fuente"},
        {{{0, 0}, {1000, 1000}}, 5, Tipo_Fast_Linea, "", 5000, false, 3, 0},
    };
}

// Cell units of a map coordinate as the writer packs it.
int Unidad(double v, int maximo)
{
    return int(v * (maximo - 2) / 1000.0 + 2 + 0.5);
}

int32_t Entero_En(const std::string& s, size_t pos)
{
    int32_t v;
    std::memcpy(&v, s.data() + pos, 4);
    return v;
}

// The n bytes of a bit stream at pos as aligned words.
std::vector<uint32_t> Palabras(const std::string& s, size_t pos, int n)
{
    std::vector<uint32_t> w((n + 3) / 4 + 1, 0);
    std::memcpy(w.data(), s.data() + pos, n);
    return w;
}

} // namespace

TEST(Tdibvect, IdaYVueltaEnCadaFormato)
{
    for (int version : {10, 11, 12})
        for (int modo : {0, 1})
            for (int bits : {10, 11, 12}) {
                SCOPED_TRACE(testing::Message() << "version " << version << " modo " << modo << " bits " << bits);
                TDibVect d;
                const auto elementos = Elementos_Mixtos();
                Llena_Celda(d, elementos);
                std::string bloque;
                DString error;
                ASSERT_TRUE(Escribe_Celda(d, bloque, modo, version, bits, error)) << error.c_str();
                TDibVect r;
                ASSERT_TRUE(Lee_Celda(r, bloque, modo, version, bits)) << r.Error().c_str();
                ASSERT_EQ(r.Num_Polilineas(), 5);
                ASSERT_EQ(r.Num_Puntos(), 13);
                EXPECT_EQ(r.rectangulo.right, 1000);
                const int maximo = bits == 10 ? 1022 : bits == 11 ? 2046 : 4093;
                for (int i = 0; i < 5; i++) {
                    const TPolilineaFast& p = r.Polilinea(i);
                    const TElementoPrueba& e = elementos[i];
                    EXPECT_EQ(p.num_puntos, e.puntos.size());
                    EXPECT_EQ(p.tipo, e.tipo);
                    EXPECT_EQ(p.id_capa, e.capa);
                    EXPECT_STREQ(r.Nombre(i) ? r.Nombre(i) : "", e.nombre);
                    EXPECT_EQ(p.capa, Capas_Prueba().Busca_Capa(e.capa));
                    if (e.capa == 5 || version < 12) {
                        EXPECT_EQ(p.Cabecera(), d.Polilinea(i).Cabecera());
                    }
                    for (size_t k = 0; k < e.puntos.size(); k++) {
                        int x, y;
                        r.Coords_Punto(p.primer_punto + int(k), x, y);
                        EXPECT_EQ(x, Unidad(e.puntos[k].first, maximo));
                        EXPECT_EQ(y, Unidad(e.puntos[k].second, maximo));
                        const vector2D m = r.Punto(p.primer_punto + int(k));
                        EXPECT_NEAR(m.x, e.puntos[k].first, 1000.0 / (maximo - 2));
                        EXPECT_NEAR(m.y, e.puntos[k].second, 1000.0 / (maximo - 2));
                    }
                }
                // The road attributes of version 12 survive only on road lines.
                EXPECT_TRUE(r.Polilinea(0).sentido_unico);
                EXPECT_EQ(r.Polilinea(1).clase_velocidad, 5);
                EXPECT_EQ(r.Polilinea(1).carriles, 2);
                EXPECT_EQ(r.Polilinea(4).id_elemento, 5000u);
                EXPECT_EQ(r.Polilinea(2).caja_x1, Unidad(100, maximo));
                EXPECT_EQ(r.Polilinea(2).caja_y2, Unidad(200, maximo));
            }
}

// A cell read back holds its packed points alone: written again it gives the same
// block, its point stream and unit check taken from those points.
TEST(Tdibvect, CeldaLeidaSeReescribeIgual)
{
    for (int version : {11, 12})
        for (int bits : {10, 12}) {
            SCOPED_TRACE(testing::Message() << "version " << version << " bits " << bits);
            TDibVect d;
            auto elementos = Elementos_Mixtos();
            for (TElementoPrueba& e : elementos) e.nombre = "";
            Llena_Celda(d, elementos);
            std::string bloque, otra;
            DString error;
            ASSERT_TRUE(Escribe_Celda(d, bloque, 0, version, bits, error)) << error.c_str();
            TDibVect r;
            ASSERT_TRUE(Lee_Celda(r, bloque, 0, version, bits)) << r.Error().c_str();
            ASSERT_TRUE(r.Tiene_Empaquetados() && !r.Tiene_Flotantes());
            ASSERT_TRUE(Escribe_Celda(r, otra, 0, version, bits, error)) << error.c_str();
            EXPECT_EQ(otra, bloque);
        }
}

// A cell without points is the byte 0 alone, and reads back empty with its
// rectangle untouched.
TEST(Tdibvect, CeldaVacia)
{
    TDibVect d;
    std::string bloque;
    DString error;
    ASSERT_TRUE(Escribe_Celda(d, bloque, 0, 12, 12, error));
    EXPECT_EQ(bloque, std::string(1, '\0'));
    TDibVect r;
    ASSERT_TRUE(Lee_Celda(r, bloque, 0, 12, 12));
    EXPECT_EQ(r.Num_Polilineas(), 0);
    EXPECT_EQ(r.rectangulo.left, 0);
    EXPECT_EQ(r.rectangulo.top, 0);
}

// Two lines of one layer, the second starting where the first ends, with x
// unchanged along them: one group (G = 0 on the second, no absolute point), no
// x bits. 1 + 24 + 8 + 2 x 3 bits, then 1 + 4 x 3 bits: 52 bits, stored as 7 bytes.
TEST(Tdibvect, GrupoDeLineasEncadenadas)
{
    TDibVect d;
    Llena_Celda(d, {{{{0, 10}, {0, 10.5}, {0, 11}}, 1}, {{{0, 11}, {0, 11.5}, {0, 12}, {0, 12.5}}, 1}});
    std::string bloque;
    DString error;
    ASSERT_TRUE(Escribe_Celda(d, bloque, 0, 12, 12, error)) << error.c_str();
    const int32_t s = Entero_En(bloque, 22);
    EXPECT_EQ(s, 7);
    const std::vector<uint32_t> w = Palabras(bloque, 26, s);
    TLectorBits r(w.data(), 2);
    EXPECT_EQ(r.Lee_Bits(1, false), 1);
    EXPECT_EQ(r.Lee_Bits(12, false), 2);
    EXPECT_EQ(r.Lee_Bits(12, false), Unidad(10, 4093));
    EXPECT_EQ(r.Lee_Bits(4, false), 0); // wx
    EXPECT_EQ(r.Lee_Bits(4, false), 3); // wy
    r.Lee_Bits(6, false);
    EXPECT_EQ(r.Lee_Bits(1, false), 0); // the second line continues the group
    TDibVect v;
    ASSERT_TRUE(Lee_Celda(v, bloque, 0, 12, 12)) << v.Error().c_str();
    for (int i = 0; i < 7; i++) {
        int x, y, ex, ey;
        v.Coords_Punto(i, x, y);
        d.Coords_Punto(i, ex, ey);
        EXPECT_EQ(x, ex);
        EXPECT_EQ(y, ey);
    }
}

// Element ids 100, 101, 100, 5000 on consecutive road lines: id codes 2 (+100 in
// 12 bits), 0, 1 and 3 (5000 in 24 bits); later lines repeat the attributes.
TEST(Tdibvect, CodigosDeIdentificador)
{
    TDibVect d;
    std::vector<TElementoPrueba> e;
    for (uint32_t id : {100u, 101u, 100u, 5000u}) e.push_back({{{1, 1}, {2, 2}}, 5, Tipo_Fast_Linea, "", id});
    Llena_Celda(d, e);
    std::string bloque;
    DString error;
    ASSERT_TRUE(Escribe_Celda(d, bloque, 0, 12, 12, error)) << error.c_str();
    // Header stream size after the points (22: S; 26: stream) and the element count.
    const int32_t s = Entero_En(bloque, 22);
    const size_t h = 26 + s;
    const int32_t n = Entero_En(bloque, h + 4);
    const std::vector<uint32_t> w = Palabras(bloque, h + 8, n);
    TLectorBits r(w.data(), (n + 3) / 4);
    EXPECT_EQ(r.Lee_Bits(1, false), 1);
    EXPECT_EQ(r.Lee_Bits(14, false), 5);
    EXPECT_EQ(r.Lee_Bits(1, false), 1); // road layer
    const struct {
        int codigo, valor, bits;
    } ids[] = {{2, 100, 12}, {0, 0, 0}, {1, 0, 0}, {3, 5000, 24}};
    for (int i = 0; i < 4; i++) {
        SCOPED_TRACE(i);
        if (i > 0) {
            EXPECT_EQ(r.Lee_Bits(1, false), 0); // same layer
        }
        EXPECT_EQ(r.Lee_Bits(2, false), 1);            // line
        EXPECT_EQ(r.Lee_Bits(4, false), 2);            // two points
        EXPECT_EQ(r.Lee_Bits(2, false), 0);            // no name
        EXPECT_EQ(r.Lee_Bits(2, false), ids[i].codigo);
        if (ids[i].bits) {
            EXPECT_EQ(r.Lee_Bits(ids[i].bits, ids[i].codigo == 2), ids[i].valor);
        }
        EXPECT_EQ(r.Lee_Bits(1, false), i > 0 ? 1 : 0); // same attributes as the line before
        if (i == 0) {
            EXPECT_EQ(r.Lee_Bits(5, false), 1 << 3); // only "same speed" set
        }
    }
    EXPECT_FALSE(r.Agotado());
}

// "A", "A", "", "B": modes 2, 1, 0, 2, a block of 7 bytes, offsets 0, 0, -1, 3.
TEST(Tdibvect, ModosYOffsetsDeNombres)
{
    for (int version : {10, 12}) {
        TDibVect d;
        std::vector<TElementoPrueba> e;
        for (const char* n : {"A", "A", "", "B"}) e.push_back({{{1, 1}, {2, 2}}, 1, Tipo_Fast_Linea, n});
        Llena_Celda(d, e);
        std::string bloque;
        DString error;
        ASSERT_TRUE(Escribe_Celda(d, bloque, 0, version, 12, error)) << error.c_str();
        const int modos[] = {2, 1, 0, 2}, offsets[] = {0, 0, -1, 3};
        for (int i = 0; i < 4; i++) {
            EXPECT_EQ(d.Polilinea(i).modo_nombre, modos[i]);
            EXPECT_EQ(d.Polilinea(i).offset_nombre, offsets[i]);
        }
        TDibVect r;
        ASSERT_TRUE(Lee_Celda(r, bloque, 0, version, 12));
        EXPECT_EQ(r.Memoria_Usada(), 7 + 36 * 4 + 8 * 8 + 286);
        for (int i = 0; i < 4; i++) EXPECT_EQ(r.Polilinea(i).offset_nombre, offsets[i]);
        EXPECT_STREQ(r.Nombre(3), "B");
        EXPECT_EQ(r.Nombre(2), nullptr);
    }
}

// A single point at version 12 reads back as a point feature of one point; a
// point left of the cell packs to unit 2.
TEST(Tdibvect, PuntoAislado)
{
    TDibVect d;
    Llena_Celda(d, {{{{-50, 500}}, 1, Tipo_Fast_Linea}});
    std::string bloque;
    DString error;
    ASSERT_TRUE(Escribe_Celda(d, bloque, 1, 12, 12, error));
    TDibVect r;
    ASSERT_TRUE(Lee_Celda(r, bloque, 1, 12, 12));
    EXPECT_EQ(r.Polilinea(0).tipo, Tipo_Fast_Punto);
    EXPECT_EQ(r.Polilinea(0).num_puntos, 1);
    int x, y;
    r.Coords_Punto(0, x, y);
    EXPECT_EQ(x, 2);
}

TEST(Tdibvect, ErroresDelEscritor)
{
    TDibVect largo;
    TElementoPrueba e;
    for (int i = 0; i < 2048; i++) e.puntos.push_back({i * 0.4, 1});
    Llena_Celda(largo, {e});
    TDibVect lenta;
    Llena_Celda(lenta, {{{{1, 1}, {2, 2}}, 1, Tipo_Fast_Linea, "", Id_Elemento_Ninguno, false, 3}});
    // With B = 10 a point beyond unit 1023 (the maximum is 1022 here, the clamp 4093).
    TDibVect fuera;
    Llena_Celda(fuera, {{{{1, 1}, {1500, 2}}, 1}});
    const struct {
        TDibVect* celda;
        int version, bits;
        const char* error;
    } casos[] = {
        {&largo, 12, 12, "element with more than 2047 points"},
        {&lenta, 12, 12, "Error verifying Hdr-PacketBits"},
        {&fuera, 12, 10, "Error verifying PacketBits"},
        {&fuera, 9, 12, "cell format version not written"},
    };
    for (const auto& c : casos) {
        std::string bloque;
        DString error;
        EXPECT_FALSE(Escribe_Celda(*c.celda, bloque, 1, c.version, c.bits, error));
        EXPECT_STREQ(error.c_str(), c.error);
    }
}

// A point that is not a number (a damaged cell's) packs as the lowest unit, its box
// side as 0, instead of an undefined conversion.
TEST(Tdibvect, UnPuntoQueNoEsNumeroTomaLaUnidadMinima)
{
    TDibVect d;
    Llena_Celda(d, {{{{100, 100}, {std::nan(""), 500}, {900, 900}}, 1, Tipo_Fast_Linea}});
    std::string bloque;
    DString error;
    ASSERT_TRUE(Escribe_Celda(d, bloque, 1, 12, 12, error)) << error.c_str();
    TDibVect r;
    ASSERT_TRUE(Lee_Celda(r, bloque, 1, 12, 12));
    int x = 0, y = 0;
    r.Coords_Punto(1, x, y);
    EXPECT_EQ(x, 2);
    EXPECT_EQ(y, Unidad(500, 4094));
}

namespace {

// A body of the old formats: own version, rectangle of doubles, float points,
// records, names and labels, in the field order of those formats.
struct TCuerpoAntiguo {
    std::string s;
    template <class T> void Pon(T v) { s.append(reinterpret_cast<const char*>(&v), sizeof v); }
};

std::string Cuerpo_Antiguo(int16_t version)
{
    TCuerpoAntiguo c;
    c.Pon(version);
    for (double v : {0.0, 0.0, 100.0, 100.0}) c.Pon(v);
    c.Pon(int32_t(3));
    for (float v : {10.f, 10.f, 50.f, 50.f, 90.f, 20.f}) c.Pon(v);
    c.Pon(int32_t(2));
    if (version == 8) {
        // element id, layer, name offset, 16-bit count, one-way, kind
        c.Pon(int32_t(7)), c.Pon(int32_t(1)), c.Pon(int32_t(1)), c.Pon(int16_t(2)), c.Pon(int8_t(1)), c.Pon(int8_t(0));
        c.Pon(int32_t(8)), c.Pon(int32_t(1)), c.Pon(int32_t(0)), c.Pon(int16_t(1)), c.Pon(int8_t(0)), c.Pon(int8_t(1));
    } else {
        for (int k = 0; k < 2; k++) {
            std::string r(35, '\0');
            const int32_t campos[] = {k * 2, 2 - k, 0, 0, 7 + k, k == 0 ? 1 : 0, 1};
            std::memcpy(&r[0], campos, sizeof campos);
            r[29] = char(k);
            r[33] = char(k == 0);
            c.s += r;
        }
    }
    c.Pon(int32_t(6));
    c.s += std::string("\0Rio\0\0", 6);
    c.Pon(int32_t(1));
    c.Pon(40.f), c.Pon(60.f), c.Pon(int16_t(4));
    c.s += std::string("Alto", 4) + '\0';
    if (version >= 7) c.Pon(int32_t(1));
    return c.s;
}

} // namespace

// Cells of files before version 13 carry their own format; version 8 takes
// 16-byte records and computes first points, version 6 has labels without layer.
TEST(Tdibvect, FormatosAntiguos)
{
    for (int16_t version : {int16_t(6), int16_t(8)}) {
        SCOPED_TRACE(version);
        TDibVect r;
        ASSERT_TRUE(Lee_Celda(r, Cuerpo_Antiguo(version), 0, 0, 12)) << r.Error().c_str();
        ASSERT_EQ(r.Num_Polilineas(), 2);
        EXPECT_EQ(r.Polilinea(0).num_puntos, 2);
        EXPECT_EQ(r.Polilinea(1).primer_punto, 2);
        EXPECT_EQ(r.Polilinea(1).tipo, Tipo_Fast_Punto);
        EXPECT_EQ(r.Polilinea(0).id_elemento, 7u);
        EXPECT_TRUE(r.Polilinea(0).sentido_unico);
        EXPECT_STREQ(r.Nombre(0), "Rio");
        EXPECT_EQ(r.Nombre(1), nullptr);
        EXPECT_EQ(r.Punto(2).x, 90);
        ASSERT_EQ(r.labels.Num(), 1);
        EXPECT_STREQ(r.labels.Elem(0).texto.c_str(), "Alto");
        EXPECT_EQ(r.labels.Elem(0).id_capa, version >= 7 ? 1 : 0);
        EXPECT_EQ(r.Flags_Borde(0), 0);
    }
    std::string tres = Cuerpo_Antiguo(8);
    tres[0] = 3;
    TDibVect r;
    EXPECT_FALSE(Lee_Celda(r, tres, 0, 0, 12));
}

// Every cut and every flipped byte of real blocks, and counts and sizes set huge
// or negative, fail the read or give a cell within its points; never a crash.
TEST(Tdibvect, BloquesDanyados)
{
    for (int version : {10, 11, 12})
        for (int modo : {0, 1}) {
            SCOPED_TRACE(testing::Message() << "version " << version << " modo " << modo);
            TDibVect d;
            Llena_Celda(d, Elementos_Mixtos());
            std::string bloque;
            DString error;
            ASSERT_TRUE(Escribe_Celda(d, bloque, modo, version, 12, error));
            for (size_t n = 0; n < bloque.size(); n++) {
                TDibVect r;
                EXPECT_FALSE(Lee_Celda(r, bloque.substr(0, n), modo, version, 12)) << n;
                EXPECT_FALSE(r.Error().Es_Vacia());
            }
            for (size_t i = 0; i < bloque.size(); i++)
                for (uint8_t x : {0x01, 0x80, 0xFF}) {
                    std::string b = bloque;
                    b[i] = char(b[i] ^ x);
                    TDibVect r;
                    if (!Lee_Celda(r, b, modo, version, 12)) continue;
                    for (int k = 0; k < r.Num_Polilineas(); k++)
                        EXPECT_LE(r.Polilinea(k).primer_punto + r.Polilinea(k).num_puntos, r.Num_Puntos());
                }
        }
    // Huge counts at the point count, the stream size, the element count.
    TDibVect d;
    Llena_Celda(d, Elementos_Mixtos());
    std::string bloque;
    DString error;
    ASSERT_TRUE(Escribe_Celda(d, bloque, 0, 12, 12, error));
    const size_t h = 26 + Entero_En(bloque, 22);
    for (size_t pos : {size_t(18), size_t(22), h, h + 4})
        for (int32_t v : {0x7FFFFFFF, -1, 0x40000000}) {
            std::string b = bloque;
            std::memcpy(&b[pos], &v, 4);
            TDibVect r;
            EXPECT_FALSE(Lee_Celda(r, b, 0, 12, 12)) << pos << " " << v;
        }
    // Frame sizes beyond the block, and an unknown storage mode.
    for (int32_t v : {0, -2147483647 - 1, 2147483647 - 2 * 1000000}) {
        std::string b;
        Escribe_Celda(d, b, 1, 12, 12, error);
        std::memcpy(&b[0], &v, 4);
        TDibVect r;
        EXPECT_FALSE(Lee_Celda(r, b, 1, 12, 12));
        std::memcpy(&b[4], &v, 4);
        EXPECT_FALSE(Lee_Celda(r, b, 1, 12, 12));
    }
    TDibVect r;
    EXPECT_FALSE(Lee_Celda(r, bloque, 2, 12, 12));
    EXPECT_STREQ(r.Error().c_str(), "unknown cell storage mode");
    EXPECT_FALSE(Lee_Celda(r, bloque, 0, 13, 12));
}

namespace {

// A road network of chained lines wandering over the cell, with names repeated
// in runs: enough elements for the grouping of the point stream to choose both ways.
std::vector<TElementoPrueba> Red_Aleatoria()
{
    std::vector<TElementoPrueba> e;
    uint32_t semilla = 12345;
    auto azar = [&semilla](int n) {
        semilla = semilla * 1103515245u + 12345u;
        return int(semilla >> 16) % n;
    };
    double x = 500, y = 500;
    for (int i = 0; i < 40; i++) {
        TElementoPrueba p;
        p.capa = i % 7 == 6 ? 1 : 5;
        p.id = 200 + i + (i % 9 == 8 ? 3000 : 0);
        p.nombre = i % 5 < 2 ? "Ñandú" : i % 5 == 2 ? "" : "B";
        p.velocidad = p.capa == 5 ? uint8_t(azar(3)) : 0;
        p.carriles = p.capa == 5 ? uint8_t(azar(4)) : 0;
        p.sentido_unico = p.capa == 5 && azar(2);
        if (azar(4) == 0) x = azar(1000), y = azar(1000);
        const int n = (p.capa == 5 ? 2 : 1) + azar(12);
        for (int k = 0; k < n; k++) {
            p.puntos.push_back({x, y});
            x = std::clamp(x + azar(41) - 20 + (azar(20) == 0 ? 300 : 0), 0.0, 1000.0);
            y = std::clamp(y + azar(21) - 10, 0.0, 1000.0);
        }
        e.push_back(p);
    }
    return e;
}

// Lines whose steps take no bits on one axis, every bit of B on one, or many bits
// on both.
std::vector<TElementoPrueba> Anchos_Extremos()
{
    return {
        {{{100, 100}, {100, 300}, {100, 350}}, 1},
        {{{600, 800}, {700, 800}, {720, 800}}, 1},
        {{{0, 10}, {1000, 12}, {5, 14}}, 1},
        {{{0, 0}, {100, 90}, {10, 20}, {95, 100}}, 1},
    };
}

std::string Json_Celda(const std::vector<TElementoPrueba>& elementos, int version, int bits, int modo)
{
    std::string j = "{\"version\": " + std::to_string(version) + ", \"bits\": " + std::to_string(bits) +
                    ", \"mode\": " + std::to_string(modo) + ", \"rect\": [0, 0, 1000, 1000], \"road_layers\": [5], \"polylines\": [";
    for (size_t i = 0; i < elementos.size(); i++) {
        const TElementoPrueba& e = elementos[i];
        j += i ? ", {" : "{";
        j += "\"layer\": " + std::to_string(e.capa) + ", \"kind\": " + std::to_string(e.tipo) + ", \"name\": \"" +
             e.nombre + "\", \"element_id\": " + std::to_string(e.id) + ", \"one_way\": " +
             (e.sentido_unico ? "true" : "false") + ", \"speed\": " + std::to_string(e.velocidad) +
             ", \"lanes\": " + std::to_string(e.carriles) + ", \"points\": [";
        for (size_t k = 0; k < e.puntos.size(); k++) {
            char t[64];
            std::snprintf(t, sizeof t, "%s[%.9g, %.9g]", k ? ", " : "", float(e.puntos[k].first),
                          float(e.puntos[k].second));
            j += t;
        }
        j += "]}";
    }
    return j + "]}";
}

std::string Lee_Fichero(const std::string& ruta)
{
    std::FILE* f = std::fopen(ruta.c_str(), "rb");
    std::string s;
    if (!f) return s;
    char b[4096];
    for (size_t n; (n = std::fread(b, 1, sizeof b, f)) > 0;) s.append(b, n);
    std::fclose(f);
    return s;
}

// The block with its deflated parts inflated in place (the frame of mode 1, the
// names of format 12): two deflaters may give different bytes for the same data.
std::string Inflada(const std::string& bloque, int modo, int version)
{
    std::string cuerpo = bloque;
    if (modo == 1) {
        const int64_t c = Tamanyo_Marco(Entero_En(bloque, 0)), n = Tamanyo_Marco(Entero_En(bloque, 4));
        cuerpo.assign(size_t(n), '\0');
        int64_t m = n;
        if (8 + c > int64_t(bloque.size()) ||
            !Descomprime_Memoria(reinterpret_cast<const uint8_t*>(bloque.data()) + 8, c,
                                 reinterpret_cast<uint8_t*>(cuerpo.data()), m) || m != n)
            return "frame does not inflate";
    }
    if (version != 12 || cuerpo.size() < 2 || cuerpo[0] == 0) return cuerpo;
    // Flag, rectangle, flag, points and their stream, elements and their headers.
    size_t pos = 1 + 16 + 1 + 4;
    pos += 4 + size_t(Entero_En(cuerpo, pos));
    pos += 4;
    pos += 4 + size_t(Entero_En(cuerpo, pos));
    const int32_t tam = Entero_En(cuerpo, pos);
    pos += 4;
    if (tam <= 0) return cuerpo;
    const int32_t c = Entero_En(cuerpo, pos);
    std::string nombres(size_t(tam), '\0');
    int64_t m = tam;
    if (!Descomprime_Memoria(reinterpret_cast<const uint8_t*>(cuerpo.data()) + pos + 4, c,
                             reinterpret_cast<uint8_t*>(nombres.data()), m) || m != tam)
        return "names do not inflate";
    return cuerpo.substr(0, pos) + nombres + cuerpo.substr(pos + 4 + size_t(c));
}

} // namespace

// The fixture writer's cell encoder gives the bytes the program's writer gives,
// its deflated parts inflated (those deflaters differ), and the program reads them.
TEST(Tdibvect, CodificadorPythonCoincide)
{
    const std::string dir = testing::TempDir();
    for (const auto& elementos : {Elementos_Mixtos(), Red_Aleatoria(), Anchos_Extremos()})
        for (int version : {10, 11, 12})
            for (int modo : {0, 1})
                for (int bits : {10, 12}) {
                    SCOPED_TRACE(testing::Message() << "version " << version << " modo " << modo << " bits " << bits);
                    TDibVect d;
                    Llena_Celda(d, elementos);
                    std::string nuestro;
                    DString error;
                    ASSERT_TRUE(Escribe_Celda(d, nuestro, modo, version, bits, error)) << error.c_str();
                    const std::string json = dir + "celda.json", salida = dir + "celda.bin";
                    std::FILE* f = std::fopen(json.c_str(), "w");
                    ASSERT_TRUE(f);
                    std::fputs(Json_Celda(elementos, version, bits, modo).c_str(), f);
                    std::fclose(f);
                    const std::string orden = "/usr/bin/python3 " ZARVO_SOURCE_DIR "/tests/tools/zarvo-vmap/mpvf_codec.py " +
                                              json + " " + salida;
                    ASSERT_EQ(std::system(orden.c_str()), 0);
                    const std::string python = Lee_Fichero(salida);
                    EXPECT_EQ(Inflada(python, modo, version), Inflada(nuestro, modo, version));
                    TDibVect r;
                    EXPECT_TRUE(Lee_Celda(r, python, modo, version, bits)) << r.Error().c_str();
                    EXPECT_EQ(r.Num_Polilineas(), int(elementos.size()));
                }
}

namespace {

// A packed cell whose cell units are the map units plus 2 (rectangle 0 .. 4091 at
// B = 12), so distances can be given in cell units.
void Celda_Unidades(TDibVect& r, const std::vector<TElementoPrueba>& e)
{
    TDibVect d;
    Llena_Celda(d, e, TRectDouble(0, 4091, 4091, 0));
    std::string bloque;
    DString error;
    ASSERT_TRUE(Escribe_Celda(d, bloque, 0, 12, 12, error)) << error.c_str();
    ASSERT_TRUE(Lee_Celda(r, bloque, 0, 12, 12)) << r.Error().c_str();
}

} // namespace

// The nearest element to cell unit (100, 100): a point feature at squared distance
// 50 beats a line at 10 (10 x 10 > 50) but not a line at 4; with the all-elements
// flag the point feature competes as a line, and a line whose nearest place is
// inside a segment gives vertex -1.
TEST(Tdibvect, ElementoCercano)
{
    const TElementoPrueba punto{{{103, 103}}, 1, Tipo_Fast_Punto};
    const struct {
        TElementoPrueba linea;
        bool todos;
        int indice;
        double vertice;
    } casos[] = {
        {{{{99, 101}, {99, 300}}, 1}, false, 0, 0},
        {{{{98, 100}, {98, 300}}, 1}, false, 1, 0},
        {{{{88, 103}, {108, 103}}, 1}, true, 1, -1},
        {{{{99, 101}, {99, 300}}, 1}, true, 1, 0},
        {{{{500, 500}, {600, 600}}, 1}, false, 0, 0},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(testing::Message() << c.linea.puntos[0].first << " todos " << c.todos);
        TDibVect r;
        Celda_Unidades(r, {punto, c.linea});
        int indice;
        double vertice = 7;
        r.Busca_Polilinea_Cercana(vector2D(98, 98), indice, vertice, 1, c.todos);
        EXPECT_EQ(indice, c.indice);
        EXPECT_EQ(vertice, c.vertice);
    }
    TDibVect r;
    Celda_Unidades(r, {{{{3000, 3000}, {3100, 3100}}, 1}});
    int indice;
    double vertice;
    r.Busca_Polilinea_Cercana(vector2D(98, 98), indice, vertice, 1, false);
    EXPECT_EQ(indice, -1);
}

// Border flags of the end points: 8 left, 4 right, 1 bottom, 2 top; none for a
// single point.
TEST(Tdibvect, BordesDeLaCelda)
{
    TDibVect r;
    Celda_Unidades(r, {{{{0, 500}, {500, 500}, {4090, 4091}}, 1}, {{{1, 1}}, 1, Tipo_Fast_Punto},
                       {{{500, 500}, {600, 1}}, 1}});
    EXPECT_EQ(r.Toca_Borde(0), 8 | 4 | 2);
    EXPECT_EQ(r.Toca_Borde(1), 0);
    EXPECT_EQ(r.Flags_Borde(3), 8 | 1);
    EXPECT_EQ(r.Toca_Borde(2), 1);
    r.Desempaqueta_Coords();
    EXPECT_NEAR(r.Punto(5).x, 600, 1e-6);
}

// Blocks read in place from a file at their offsets, as the map reads its cells;
// the last one cut by the file's end fails.
TEST(Tdibvect, BloquesEnUnFichero)
{
    const std::string ruta = testing::TempDir() + "celdas.bin";
    std::vector<int64_t> offsets;
    {
        TFicheroULX f(ruta.c_str(), FITX_ULX_ESCRITURA | FITX_ULX_BINARIO);
        for (int modo : {1, 0, 1}) {
            TDibVect d;
            Llena_Celda(d, Elementos_Mixtos());
            DString error;
            offsets.push_back(f.Retorna_Posicion());
            ASSERT_TRUE(d.Escribe(f, modo, &Capas_Prueba(), 12, 12, error)) << error.c_str();
        }
        ASSERT_TRUE(f.Cierra());
    }
    ASSERT_EQ(truncate(ruta.c_str(), offsets[2] + 20), 0);
    TFicheroULX f(ruta.c_str(), FITX_ULX_LECTURA | FITX_ULX_BINARIO);
    const int modos[] = {1, 0, 1};
    for (int i : {1, 0, 2}) {
        f.Seek(offsets[i]);
        TDibVect r;
        EXPECT_EQ(r.Lee(f, modos[i], &Capas_Prueba(), 12, 12), i < 2) << i;
        EXPECT_EQ(r.Num_Polilineas(), i < 2 ? 5 : 0);
    }
}
