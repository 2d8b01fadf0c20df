// Road networks: unions and quantized positions, the layer builder (joints, cuts,
// one-ways, speed classes, refusals), the cell split, the file section written and
// read back whole and on demand (the 31st cell, damaged sections), search marks and
// the turn editors.

#include "routing/Calles_prueba.h"
#include "common/Datums_prueba.h"
#include "common/Entorno_prueba.h"

#include "base/Fichero_ulx.h"
#include "coords/Datums.h"
#include "maps/vector/Mapa_vectorial_fast.h"
#include "maps/vector/Polilineas.h"
#include "routing/Red_mapa.h"
#include "routing/builders/Red_creator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

// Small road networks are drawn as lines in a TCalles, turned into a TRedMapa by Crea, and then
// read node by node through a TVistaNodo that Vista_Nodo refills. The section tests put networks
// in a TRedesMapa, write it to a scratch file and read it back, either through TSeccion or as raw
// bytes through Lee_Bytes. The damage tests start from a tiny handmade section that reads well and
// spoil one thing at a time. The last test skips the line layers and runs the builder steps by
// hand, where their order matters. The scratch files have fixed names in one folder, so a later
// write under the same name replaces the earlier file.
ZARVO_ENTORNO_PRUEBA("routing");

namespace {

namespace fs = std::filesystem;

std::string Ruta(const std::string& nombre)
{
    // ZARVOGPS_HOME must be set before the first call, since the result of getenv goes straight
    // into a path.
    const fs::path carpeta = fs::path(std::getenv("ZARVOGPS_HOME")) / "redes";
    fs::create_directories(carpeta);
    return (carpeta / nombre).string();
}

// A set with a routable layer 1 (class 1) and a layer 2 not routable.
struct TCalles : TCallesPrueba {
    // The default of 13.9 m/s is about 50 km/h and packs to speed class 5, as the speed class test
    // checks.
    explicit TCalles(float velocidad = 13.9f) : TCallesPrueba({{1, 1}, {2, 0}}, velocidad) {}
};

// Nodes reachable from node 0 along links either way.
int Alcanzables(TRedMapa& red)
{
    // Each link is recorded from both of its ends, because a node may lack the link back: a joint
    // of nine roads keeps only seven links.
    std::vector<std::vector<int>> vecinos(size_t(red.numnodes));
    TVistaNodo v;
    for (int i = 0; i < red.numnodes; i++) {
        red.Vista_Nodo(i, v);
        for (int k = 0; k < v.Num_Enlaces(); k++) {
            vecinos[size_t(i)].push_back(v.Destino_Enlace(k));
            vecinos[size_t(v.Destino_Enlace(k))].push_back(i);
        }
    }
    std::vector<bool> visto(size_t(red.numnodes));
    // The walk starts at node 0 without a check, so the network needs at least one node.
    std::vector<int> pila{0};
    int n = 0;
    while (!pila.empty()) {
        const int i = pila.back();
        pila.pop_back();
        // A node can be on the stack several times, once for each neighbour that pushed it;
        // testing on the way out counts it once.
        if (visto[size_t(i)]) continue;
        visto[size_t(i)] = true;
        n++;
        for (int j : vecinos[size_t(i)]) pila.push_back(j);
    }
    return n;
}

// A grid of n x n crossing lines 0.001 degrees apart, sharing their vertices.
void Rejilla(TCalles& c, int n)
{
    // Point j of horizontal line i and point i of vertical line j are both (j, i) * 0.001,
    // computed by the same expression, so the floats are identical and the lines really share the
    // vertex. An n x n grid gives n * n nodes and 2 * n * (n - 1) road pieces.
    for (int i = 0; i < n; i++) {
        auto& h = c.Linea({});
        auto& v = c.Linea({});
        for (int j = 0; j < n; j++) {
            h.puntos.Nuevo() = TPuntoCoord(float(j * 0.001), float(i * 0.001));
            v.puntos.Nuevo() = TPuntoCoord(float(i * 0.001), float(j * 0.001));
        }
        // The lines were created empty, so this has to wait until the points are in.
        h.Calcula_Extremos();
        v.Calcula_Extremos();
    }
}

TEST(UnionRed, LongitudesSeGuardanConMantisaYExponente)
{
    struct Caso {
        float metros;
        int mantisa, exponente;
        uint32_t leida;
    };
    // A length above 65535 is halved until it fits 16 bits, and the halvings are the exponent.
    // 70000 becomes 35000 with exponent 1 and reads back exactly; 524287 / 8 = 65535.875 is cut to
    // 65535 and reads back as 65535 * 8 = 524280. Fractions of a metre are dropped, as with 100.7.
    for (const Caso& c : {Caso{100.7f, 100, 0, 100}, Caso{65535, 65535, 0, 65535}, Caso{70000, 35000, 1, 70000},
                          Caso{524287, 65535, 3, 524280}}) {
        TUnionRed u;
        u.Pon_Longitud(c.metros);
        // The mantissa lies low byte first in bytes 4 and 5, and the exponent takes the two low
        // bits of byte 6.
        EXPECT_EQ(u.b[4] | (u.b[5] << 8), c.mantisa) << c.metros;
        EXPECT_EQ(u.b[6] & 3, c.exponente) << c.metros;
        EXPECT_EQ(u.Longitud(), c.leida) << c.metros;
    }
    TUnionRed u;
    // This id uses the full 24 bits, so a lost byte or swapped order would show.
    u.Pon_Carretera(0xABCDEF);
    EXPECT_EQ(u.Carretera(), 0xABCDEF);
}

TEST(CuantizadorCelda, LosExtremosDelRangoSonLasEsquinas)
{
    for (bool extra : {false, true}) {
        TCuantizadorCelda q;
        q.Inicializa(2.0f, 41.0f, 2.5f, 41.25f, extra);
        const uint32_t b = extra ? TCuantizadorCelda::Base_Extra : TCuantizadorCelda::Base;
        // With extra precision a code is 8 bits longer: the upper part goes in the main arguments
        // and the low byte in the extra ones.
        const auto decodifica = [&](uint32_t v) {
            return extra ? q.Decodifica(v >> 8, v >> 8, uint8_t(v), uint8_t(v)) : q.Decodifica(v, v, 0, 0);
        };
        // Codes run from 1 at the minimum to b at the maximum, which leaves b - 1 steps between
        // them.
        EXPECT_FLOAT_EQ(decodifica(1).longitud, 2.0f);
        EXPECT_FLOAT_EQ(decodifica(b).longitud, 2.5f);
        EXPECT_FLOAT_EQ(decodifica(b).latitud, 41.25f);
        // A position inside comes back within one quantum.
        uint32_t ql, qa;
        uint8_t el, ea;
        const TPuntoCoord p(2.123456f, 41.1f);
        q.Cuantiza(p, ql, qa, el, ea);
        // The main code stays within 14 bits in both modes; the added precision travels only in
        // the extra bytes.
        EXPECT_LT(ql, 16384u);
        const TPuntoCoord r = q.Decodifica(ql, qa, el, ea);
        // One quantum is the width of the axis over b - 1, here 0.5 degrees for longitude and 0.25
        // for latitude; the 1e-6 absorbs float rounding.
        EXPECT_NEAR(r.longitud, p.longitud, 0.5 / (b - 1) + 1e-6);
        EXPECT_NEAR(r.latitud, p.latitud, 0.25 / (b - 1) + 1e-6);
    }
    // A degenerate axis decodes to its minimum.
    TCuantizadorCelda q;
    // Both longitudes are 2.0, so that axis has no width to divide by, while latitude still has a
    // range.
    q.Inicializa(2.0f, 41.0f, 2.0f, 41.5f, false);
    uint32_t ql, qa;
    uint8_t el, ea;
    q.Cuantiza(TPuntoCoord(2.0f, 41.2f), ql, qa, el, ea);
    EXPECT_FLOAT_EQ(q.Decodifica(ql, qa, el, ea).longitud, 2.0f);
}

TEST(RedCreator, UneExtremosDentroDeLaToleranciaEstricta)
{
    // Two roads meeting end to end: tolerance 0 keeps 4 nodes, 1 m joins them.
    for (auto [metros, nodos] : {std::pair{0.0, 4}, std::pair{1.0, 3}}) {
        // The middle ends have equal coordinates, yet tolerance 0 leaves them apart: a distance of
        // 0 is not below 0, so the comparison is strict.
        TCalles c;
        c.Linea({{2.0, 41.0}, {2.001, 41.0}});
        c.Linea({{2.001, 41.0}, {2.002, 41.0}});
        TRedMapa red(true);
        DString error;
        ASSERT_TRUE(c.Crea(red, error, metros)) << error.c_str();
        EXPECT_EQ(red.numnodes, nodos) << metros;
        // Each road gives one link at each of its two nodes, so joining ends changes the node
        // count but not the 4 links.
        EXPECT_EQ(red.Num_Enlaces(), 4);
    }
}

TEST(RedCreator, AAbsorbeABPeroNoAC)
{
    // Ends A, B, C 0.8 m apart northwards: within 1 m of the one before, C 1.6 m from A.
    const double paso = 0.8 * 9e-6;
    TCalles c;
    c.Linea({{2.0, 41.0}, {2.0 - 0.001, 41.0}});
    c.Linea({{2.0, 41.0 + paso}, {2.0 + 0.001, 41.0 + paso}});
    // The far end goes 0.001 degrees north, well clear of the second road's far end, so only the
    // three near ends can join.
    c.Linea({{2.0, 41.0 + 2 * paso}, {2.0 + 0.001, 41.0 + 0.001}});
    TRedMapa red(true);
    DString error;
    ASSERT_TRUE(c.Crea(red, error, 1.0, false));
    // Six ends less the absorbed B make 5. Joining in a chain, with B pulling in C, would give 4.
    EXPECT_EQ(red.numnodes, 5);
    int con_dos = 0;
    TVistaNodo v;
    for (int i = 0; i < red.numnodes; i++) {
        red.Vista_Nodo(i, v);
        con_dos += v.Num_Enlaces() == 2;
    }
    // Only the joint of A and B has two links; C keeps a node of its own with one.
    EXPECT_EQ(con_dos, 1);
}

TEST(RedCreator, CortaEnVerticesCompartidosYNoEnCrucesSinVertice)
{
    for (bool compartido : {true, false}) {
        TCalles c;
        // With the shared vertex both lines are cut in the middle: four outer ends plus the
        // crossing make 5 connected nodes. Without it the lines stay whole, so there are 4 nodes
        // and node 0 reaches only the other end of its own line.
        if (compartido) {
            c.Linea({{2.0, 41.0}, {2.001, 41.0}, {2.002, 41.0}});
            c.Linea({{2.001, 40.999}, {2.001, 41.0}, {2.001, 41.001}});
        } else {
            c.Linea({{2.0, 41.0}, {2.002, 41.0}});
            c.Linea({{2.001, 40.999}, {2.001, 41.001}});
        }
        TRedMapa red(true);
        DString error;
        ASSERT_TRUE(c.Crea(red, error));
        EXPECT_EQ(red.numnodes, compartido ? 5 : 4);
        EXPECT_EQ(Alcanzables(red), compartido ? 5 : 2);
    }
}

TEST(RedCreator, SentidoUnicoCierraElEnlaceDeVuelta)
{
    TCalles c;
    c.Linea({{2.0, 41.0}, {2.001, 41.0}}, 1, true);
    TRedMapa red(true);
    DString error;
    ASSERT_TRUE(c.Crea(red, error));
    ASSERT_EQ(red.numnodes, 2);
    int abiertos = 0;
    TVistaNodo v;
    for (int i = 0; i < 2; i++) {
        red.Vista_Nodo(i, v);
        // A one-way road still has a link at both nodes; the closed direction is told by speed 0,
        // not by a missing link.
        ASSERT_EQ(v.Num_Enlaces(), 1);
        // The start node is found by position, halfway between the ends, so the test does not
        // depend on the order of the nodes.
        const bool desde_inicio = red.Posicion_Nodo(i).longitud < 2.0005f;
        EXPECT_EQ(v.Velocidad_Enlace(0) > 0, desde_inicio);
        abiertos += v.Velocidad_Enlace(0) > 0;
        // At latitude 41, 0.001 degrees of longitude is about 111.3 m * cos(41°) = 84 m.
        EXPECT_NEAR(v.Longitud_Enlace(0), 84.0, 1.0);
    }
    EXPECT_EQ(abiertos, 1);
}

TEST(RedCreator, ClaseDeVelocidadDeLaCapa)
{
    // Speed of the layer in m/s -> class of the open link once packed.
    for (auto [velocidad, clase] : {std::pair{0.0f, 1}, std::pair{5.0f, 2}, std::pair{0.2f, 0}, std::pair{0.5f, 1},
                                    std::pair{50.0f, 15}, std::pair{13.9f, 5}}) {
        // Speed 0 does not close the road: it packs to class 1. A small positive speed such as 0.2
        // does pack to 0, the value a closed link carries, and 50 m/s gives 15.
        TCalles c(velocidad);
        c.Linea({{2.0, 41.0}, {2.001, 41.0}});
        TRedMapa red(true);
        DString error;
        ASSERT_TRUE(c.Crea(red, error));
        TVistaNodo v;
        red.Vista_Nodo(0, v);
        EXPECT_TRUE(v.Compacto());
        EXPECT_EQ(v.Velocidad_Enlace(0), clase) << velocidad;
    }
}

TEST(RedCreator, Rechazos)
{
    DString error;
    {
        // Each line is unusable for a different reason, so no road is left and the build fails
        // with the message about layers.
        TCalles c;
        c.Linea({{2.0, 41.0}, {2.001, 41.0}}, 2);
        c.Linea({{2.0, 41.0}, {2.0000001, 41.0}}); // under 2 m
        c.Linea({{2.0, 41.0}});                    // one point
        TRedMapa red(true);
        EXPECT_FALSE(c.Crea(red, error));
        EXPECT_STREQ(error.c_str(), "You should activate 'usable for routing' in some layers");
        EXPECT_FALSE(red.Tiene_Datos());
    }
    {
        // 128 roads ending at one point cannot join one joint.
        TCalles c;
        for (int i = 0; i < 128; i++) {
            const double a = i * 2 * M_PI / 128;
            // The far ends are more than 4 m apart on their circle, so at a tolerance of 1 m only
            // the 128 ends at the centre meet, one above the limit of 127.
            c.Linea({{2.0, 41.0}, {2.0 + 0.001 * std::cos(a), 41.0 + 0.001 * std::sin(a)}});
        }
        TRedMapa red(true);
        EXPECT_FALSE(c.Crea(red, error, 1.0, false));
        EXPECT_STREQ(error.c_str(), "More than 127 roads end at one joint");
    }
    {
        // Road ids beyond 24 bits.
        TCalles c;
        c.Linea({{2.0, 41.0}, {2.001, 41.0}});
        c.cjto.Asigna_Capas();
        TRedCreator creador;
        // 0x01000000 is 2^24, the first value that does not fit 24 bits, so a single road is
        // enough. The builder is called directly here because the offset must be set before Crea.
        creador.offset_id = 0x01000000;
        TRedMapa red(true);
        EXPECT_FALSE(creador.Crea({&c.cjto}, red, nullptr, error, -1, 1.0, false, 0));
        EXPECT_STREQ(error.c_str(), "A road id needs more than 24 bits");
    }
}

TEST(RedCreator, MasDeSieteCarreterasDejanSieteEnlaces)
{
    TCalles c;
    for (int i = 0; i < 9; i++) {
        const double a = i * 2 * M_PI / 9;
        c.Linea({{2.0, 41.0}, {2.0 + 0.001 * std::cos(a), 41.0 + 0.001 * std::sin(a)}});
    }
    TRedMapa red(true);
    DString error;
    ASSERT_TRUE(c.Crea(red, error, 1.0, false));
    EXPECT_EQ(red.numnodes, 10);
    // The centre keeps 7 of its 9 links, but the 9 outer nodes keep theirs, giving 16 rather than
    // 18. The build succeeds, unlike the case of 128 roads.
    EXPECT_EQ(red.Num_Enlaces(), 7 + 9);
}

TEST(RecortaCeldas, PartidaDe2001Nodos)
{
    TExtremos extremos;
    for (int i = 0; i < 2001; i++) {
        auto e = std::make_unique<TExtremoLinea>();
        // The ends span 0.02 degrees of latitude but only 0.0006 of longitude, so the cut falls
        // across latitude.
        e->posicion = TPuntoCoord(float(2.0 + (i % 7) * 1e-4), float(41.0 + i * 1e-5));
        extremos.push_back(std::move(e));
    }
    TRedMapa red(true);
    Recorta_Celdas(red, extremos, true, nullptr, 1000);
    // 2001 -> 1000 + 1001, then the 1001 -> 500 + 501.
    std::vector<int> tam;
    for (const auto& c : red.celdas) tam.push_back(c->Num_Nodos());
    EXPECT_EQ(tam, (std::vector<int>{1000, 500, 501}));
    // The two halves share their border latitude, with no gap between the cells.
    EXPECT_FLOAT_EQ(red.celdas[0]->lat_max, red.celdas[1]->lat_min);
    // A limit of 1001 stops after the first split.
    TRedMapa una(true);
    // The limit is inclusive: a cell with exactly 1001 nodes is not split again.
    Recorta_Celdas(una, extremos, true, nullptr, 1001);
    ASSERT_EQ(una.Num_Celdas(), 2);
    EXPECT_EQ(una.celdas[0]->Num_Nodos(), 1000);
    EXPECT_EQ(una.celdas[1]->Num_Nodos(), 1001);
}

// The networks written into a file and read back.
struct TSeccion {
    std::string fichero;
    // Declared before leidas, so it is destroyed after the networks read from it. As a member it
    // also stays open once Lee returns, while cells may still be loaded on demand.
    TFicheroThreaded f;
    TRedesMapa leidas;

    // The checks are EXPECT because the ASSERT macros return from the function, which a
    // constructor does not allow.
    TSeccion(TRedesMapa& redes, const std::string& nombre) : fichero(Ruta(nombre))
    {
        TFicheroULX w;
        EXPECT_TRUE(w.Abre(fichero.c_str(), FITX_ULX_ESCRITURA | FITX_ULX_BINARIO));
        EXPECT_TRUE(redes.Escribe(w, 1));
        EXPECT_TRUE(w.Cierra());
    }
    bool Lee(bool bajo_demanda)
    {
        // Lee may be called again on the same object, so the earlier reading is closed first. The
        // final position must equal the file length: the reader has to consume the section
        // exactly, even when cells are left for later.
        f.Cierra();
        return f.Abre(fichero.c_str(), FITX_ULX_LECTURA | FITX_ULX_BINARIO) &&
               leidas.Lee(f, &f.seccion, bajo_demanda, 0, nullptr) && f.Retorna_Posicion() == f.Longitud64();
    }
};

TEST(SeccionRedes, IdaYVueltaEnteraYBajoDemanda)
{
    TCalles c;
    Rejilla(c, 12);
    TRedesMapa redes;
    redes.primera = std::make_unique<TRedMapa>(true);
    DString error;
    // With 4 as the last argument the 144 nodes fall into more than 31 cells, enough to exceed the
    // 30 that on-demand reading keeps loaded.
    ASSERT_TRUE(c.Crea(*redes.primera, error, 1.0, true, 4));
    TRedMapa& red = *redes.primera;
    ASSERT_EQ(red.numnodes, 144);
    ASSERT_GT(red.Num_Celdas(), 31);
    const int64_t enlaces = red.Num_Enlaces();
    // 24 lines of 11 pieces, each with a link at both ends: 528.
    EXPECT_EQ(enlaces, 2 * 2 * 12 * 11);
    EXPECT_EQ(Alcanzables(red), 144);
    TSeccion s(redes, "rejilla.red");
    for (bool demanda : {false, true}) {
        ASSERT_TRUE(s.Lee(demanda));
        TRedMapa& r = *s.leidas.primera;
        EXPECT_FALSE(s.leidas.segunda && s.leidas.segunda->Tiene_Datos());
        // One network is read whole even when asked on demand.
        EXPECT_EQ(r.Num_Celdas_Cargadas(), r.Num_Celdas());
        EXPECT_EQ(r.numnodes, 144);
        EXPECT_EQ(r.Num_Enlaces(), enlaces);
        for (int i = 0; i < 144; i++) {
            EXPECT_NEAR(r.Posicion_Nodo(i).longitud, red.Posicion_Nodo(i).longitud, 1e-6);
            EXPECT_NEAR(r.Posicion_Nodo(i).latitud, red.Posicion_Nodo(i).latitud, 1e-6);
        }
        EXPECT_DOUBLE_EQ(r.tolerancia2, 9e-11);
    }
}

TEST(SeccionRedes, ConDosRedesLaPrimeraCargaTreintaCeldas)
{
    TCalles c;
    Rejilla(c, 12);
    TRedesMapa redes;
    redes.primera = std::make_unique<TRedMapa>(true);
    // A second network is needed here, since a network alone in its section is read whole and
    // would never unload a cell.
    redes.segunda = std::make_unique<TRedMapa>(false);
    DString error;
    ASSERT_TRUE(c.Crea(*redes.primera, error, 1.0, true, 4));
    ASSERT_TRUE(c.Crea(*redes.segunda, error, 1.0, true, 0));
    TSeccion s(redes, "dos.red");
    ASSERT_TRUE(s.Lee(true));
    TRedMapa& r = *s.leidas.primera;
    EXPECT_EQ(r.Num_Celdas_Cargadas(), 0);
    EXPECT_DOUBLE_EQ(s.leidas.segunda->tolerancia2, 1e-5);
    const int celdas = r.Num_Celdas();
    ASSERT_GT(celdas, 31);
    // Every cell once: 30 stay loaded; the 31st unloads the least recently stamped.
    for (int k = 0; k < 30; k++) r.Posicion_Nodo(r.celdas[size_t(k)]->primero);
    EXPECT_EQ(r.Num_Celdas_Cargadas(), 30);
    // Without this use cell 0 would be the oldest and would go; after it, cell 1 is the oldest, so
    // loading cell 30 unloads cell 1.
    r.Posicion_Nodo(r.celdas[0]->primero); // cell 0 is used again
    r.Posicion_Nodo(r.celdas[30]->primero);
    EXPECT_EQ(r.Num_Celdas_Cargadas(), 30);
    EXPECT_TRUE(r.celdas[0]->Cargada());
    EXPECT_FALSE(r.celdas[1]->Cargada());
    // Counting links takes in the unloaded cells too, and must still leave no more than 30 loaded.
    EXPECT_EQ(r.Num_Enlaces(), redes.primera->Num_Enlaces());
    EXPECT_LE(r.Num_Celdas_Cargadas(), 30);
}

// A section of one network with one cell whose block is given.
std::vector<uint8_t> Seccion_De_Bloque(const std::vector<uint8_t>& bloque, int32_t nodos, int32_t uniones)
{
    TRedesMapa redes;
    redes.primera = std::make_unique<TRedMapa>(true);
    TRedMapa& red = *redes.primera;
    red.numnodes = nodos;
    auto c = std::make_unique<TCeldaNodos>();
    c->lon_min = 2;
    c->lat_min = 41;
    c->lon_max = 2.01f;
    c->lat_max = 41.01f;
    c->primero = 0;
    c->ultimo = nodos - 1;
    // The block is not checked here, so a test can pass one with a bad link or count.
    c->bloque = bloque;
    c->tam_datos = int32_t(bloque.size());
    c->num_uniones = uniones;
    // The unions are the tail of the block, 8 bytes each; for the 20-byte block with one union
    // they start at 12.
    c->offset_uniones = int32_t(bloque.size()) - 8 * uniones;
    c->punteros.assign(size_t(nodos), 0);
    red.celdas.push_back(std::move(c));
    const std::string f = Ruta("hecha.red");
    TFicheroULX w;
    EXPECT_TRUE(w.Abre(f.c_str(), FITX_ULX_ESCRITURA | FITX_ULX_BINARIO));
    redes.Escribe(w, 1);
    w.Cierra();
    // The file holds nothing but the section, so offsets into the returned bytes are offsets into
    // the section.
    std::ifstream in(f, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

bool Lee_Bytes(const std::vector<uint8_t>& bytes)
{
    const std::string f = Ruta("danyada.red");
    // The temporary stream closes at the end of the statement, before the file is opened for
    // reading, and it truncates, so a shorter section keeps no tail of an earlier one.
    std::ofstream(f, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    TFicheroThreaded r;
    EXPECT_TRUE(r.Abre(f.c_str(), FITX_ULX_LECTURA | FITX_ULX_BINARIO));
    TRedesMapa redes;
    // Read whole rather than on demand, so that a bad cell block makes Lee itself fail.
    return redes.Lee(r, &r.seccion, false, 0, nullptr);
}

// Node 0 with one compact link to `destino` over union 0, node 1 without links, one union.
std::vector<uint8_t> Bloque(int32_t destino, int32_t union_)
{
    // 20 bytes: the header of node 0, its link, the header of node 1 left at zero, and one union
    // of 8 bytes.
    std::vector<uint8_t> b(4 + 4 + 4 + 8, 0);
    // The top bit marks a compact node and the link count starts at bit 28, here 1.
    red::Pon32(&b[0], 0x80000000u | (1u << 28));
    // The destination takes the low 18 bits and the union index starts at bit 18. A destination of
    // -1 is masked to 0x3FFFF.
    red::Pon32(&b[4], (uint32_t(destino) & 0x3FFFF) | (uint32_t(union_) << 18) | (1u << 30));
    b[12] = 3;
    return b;
}

TEST(SeccionRedes, SeccionesDanyadasSeRechazan)
{
    const std::vector<uint8_t> buena = Seccion_De_Bloque(Bloque(1, 0), 2, 1);
    // The untouched section must read well first, or the refusals below would prove nothing.
    ASSERT_TRUE(Lee_Bytes(buena));
    // Header: magic 0, section version 4, networks 8; the block: version 12, nodes 13,
    // cells 21, external count 42, cell record from 50.
    struct Caso {
        const char* que;
        size_t offset;
        uint32_t valor;
    };
    // The sum gives 50, the start of the cell record; the offsets added to celda below are fields
    // within it.
    const size_t celda = 12 + 1 + 4 + 4 + 4 + 1 + 8 + 4 + 4 + 4 + 4;
    for (const Caso& c : {Caso{"magic", 0, 0x12345678}, Caso{"section version 3", 4, 3}, Caso{"three networks", 8, 3},
                          Caso{"no cells", 21, 0}, Caso{"cells above nodes", 21, 3}, Caso{"many nodes", 13, 1000},
                          Caso{"huge external list", 42, 0x7FFFFFFF}, Caso{"plain size", celda + 24, 0x7FFFFFFF},
                          Caso{"compressed size", celda + 28, 0x7FFFFFF0}, Caso{"offset", celda + 32, 0x7FFFFFF0},
                          Caso{"unions", celda + 40, 1000}, Caso{"union offset", celda + 44, 0x7FFFFFF0},
                          Caso{"last node", celda + 20, 5}}) {
        // Each case spoils a fresh copy, so a refusal comes from that one field.
        std::vector<uint8_t> b = buena;
        ASSERT_LT(c.offset + 4, b.size());
        red::Pon32(&b[c.offset], c.valor);
        EXPECT_FALSE(Lee_Bytes(b)) << c.que;
    }
    std::vector<uint8_t> v9 = buena;
    v9[12] = '9';
    EXPECT_FALSE(Lee_Bytes(v9));
    // The cuts fall inside the network count, inside the block header, inside the cell record and
    // 3 bytes before the end.
    for (size_t corte : {size_t(10), size_t(30), celda + 20, buena.size() - 3})
        EXPECT_FALSE(Lee_Bytes(std::vector<uint8_t>(buena.begin(), buena.begin() + ptrdiff_t(corte)))) << corte;
    // Links out of the network or to a missing union.
    EXPECT_FALSE(Lee_Bytes(Seccion_De_Bloque(Bloque(5, 0), 2, 1)));
    EXPECT_FALSE(Lee_Bytes(Seccion_De_Bloque(Bloque(-1, 0), 2, 1)));
    // Union 3 is asked for where the cell has only union 0.
    EXPECT_FALSE(Lee_Bytes(Seccion_De_Bloque(Bloque(1, 3), 2, 1)));
    // A record count larger than the block.
    std::vector<uint8_t> largo = Bloque(1, 0);
    // Seven links need 4 + 7 * 4 = 32 bytes, more than the 20 of the block.
    red::Pon32(&largo[0], 0x80000000u | (7u << 28));
    EXPECT_FALSE(Lee_Bytes(Seccion_De_Bloque(largo, 2, 1)));
}

TEST(SeccionRedes, VersionDosSaltaElApendice)
{
    std::vector<uint8_t> b = Seccion_De_Bloque(Bloque(1, 0), 2, 1);
    red::Pon32(&b[4], 2);
    // The appendix is a 4-byte length, here 5, followed by that many bytes.
    const uint8_t apendice[] = {5, 0, 0, 0, 1, 2, 3, 4, 5};
    b.insert(b.end(), std::begin(apendice), std::end(apendice));
    EXPECT_TRUE(Lee_Bytes(b));
    // The length still says 5 but only 4 bytes follow, so the section is refused.
    b.pop_back();
    EXPECT_FALSE(Lee_Bytes(b));
}

TEST(SeccionRedes, VolcadoTemporalSeCopiaEnElMapa)
{
    TCalles c;
    Rejilla(c, 5);
    TRedesMapa redes;
    redes.primera = std::make_unique<TRedMapa>(true);
    DString error;
    ASSERT_TRUE(c.Crea(*redes.primera, error));
    // Counted before the spill, which leaves no cells in memory to count.
    const int64_t enlaces = redes.primera->Num_Enlaces();
    ASSERT_TRUE(redes.primera->Vuelca_Temporal(1));
    // After the spill the cell list is empty, yet the network still reports data, so an empty list
    // does not mean an empty network.
    EXPECT_EQ(redes.primera->Num_Celdas(), 0);
    EXPECT_TRUE(redes.primera->Tiene_Datos());
    // The section goes after other bytes of the map.
    const std::string f = Ruta("con_temporal.red");
    {
        TFicheroULX w;
        ASSERT_TRUE(w.Abre(f.c_str(), FITX_ULX_ESCRITURA | FITX_ULX_BINARIO));
        // These 8 bytes move the section away from the file start, so reading works only if its
        // offsets do not assume position 0. The reader has to seek to 8 first.
        w << int32_t(77) << int32_t(88);
        EXPECT_TRUE(redes.Escribe(w, 1));
        w.Cierra();
    }
    DString guardadas;
    redes.primera->Estadisticas(guardadas);
    TFicheroThreaded r;
    ASSERT_TRUE(r.Abre(f.c_str(), FITX_ULX_LECTURA | FITX_ULX_BINARIO));
    r.Seek(8);
    TRedesMapa leidas;
    ASSERT_TRUE(leidas.Lee(r, &r.seccion, true, 0, nullptr));
    EXPECT_EQ(leidas.primera->numnodes, 25);
    EXPECT_EQ(leidas.primera->Num_Enlaces(), enlaces);
    // The statistics kept while spilled are those of the written network.
    DString texto;
    leidas.primera->Estadisticas(texto);
    EXPECT_STREQ(guardadas.c_str(), texto.c_str());
}

TEST(MarcasBusqueda, NodosTemporalesYMarcasPorEnlace)
{
    TCalles c;
    Rejilla(c, 3);
    TRedMapa red(true);
    DString error;
    ASSERT_TRUE(c.Crea(red, error));
    // No memory is taken for marks until the first one is set.
    EXPECT_EQ(red.Memoria_Marcas(), 0);
    EXPECT_EQ(red.Media_Cargas(), 0);
    // The temporary start node counts as used without having been marked; the temporary end node
    // does not.
    EXPECT_TRUE(red.Esta_Usado(Nodo_Inicio_Temporal, -1, 0));
    EXPECT_FALSE(red.Esta_Usado(Nodo_Fin_Temporal, -1, 0));
    red.Marca_Usado(4, 1, 2);
    EXPECT_TRUE(red.Esta_Usado(4, 1, 2));
    // A mark holds for the exact node, link and third argument; changing either of the last two
    // finds no mark.
    EXPECT_FALSE(red.Esta_Usado(4, 1, 3));
    EXPECT_FALSE(red.Esta_Usado(4, 3, 2));
    // Link -1 marks the node itself rather than one of its links.
    red.Marca_Usado(5, -1, 0);
    EXPECT_TRUE(red.Esta_Usado(5, -1, 0));
    // For 9 nodes this is 9 + 1 = 10, as the division is between integers.
    EXPECT_EQ(red.Memoria_Marcas(), 9 + 9 / 8);
    red.Borra_Marcas();
    EXPECT_FALSE(red.Esta_Usado(5, -1, 0));
    // Without per-link marks the node is marked.
    TRedMapa sin(false);
    ASSERT_TRUE(c.Crea(sin, error));
    sin.Marca_Usado(4, 1, 2);
    // The network built with false ignores the link arguments: a mark set through link 1 is found
    // through link 3.
    EXPECT_TRUE(sin.Esta_Usado(4, 3, 5));
}

TEST(EditoresGiros, UnGiroProhibidoQuedaEnEnlacesCompletos)
{
    // A T junction: node 1 joins road 10 from the west, 11 to the east, 12 north.
    const TPuntoCoord p[] = {{2.0f, 41.0f}, {2.001f, 41.0f}, {2.002f, 41.0f}, {2.001f, 41.001f}};
    // For each end, the indexes of its roads in carreteras; the ids 10 to 12 are set apart below.
    const std::vector<std::vector<int32_t>> listas = {{0}, {0, 1, 2}, {1}, {2}};
    const int32_t extremos_carretera[][2] = {{0, 1}, {1, 2}, {1, 3}};
    TCarreteras carreteras;
    for (int r = 0; r < 3; r++) {
        auto c = std::make_unique<TCarretera2>();
        c->id = 10 + r;
        c->longitud = 84;
        c->velocidad = 5;
        c->categoria = 1;
        c->inicio = extremos_carretera[r][0];
        c->fin = extremos_carretera[r][1];
        carreteras.push_back(std::move(c));
    }
    for (int caso = 0; caso < 2; caso++) {
        TExtremos extremos;
        for (int i = 0; i < 4; i++) {
            auto e = std::make_unique<TExtremoLinea>();
            e->posicion = p[i];
            e->carreteras = listas[size_t(i)];
            extremos.push_back(std::move(e));
        }
        TRedMapa red(true);
        // The order matters: the cells must exist before the unions are recorded in them, and the
        // turn must be forbidden before Compacta_Red, which then leaves that node in full form.
        Recorta_Celdas(red, extremos, false, nullptr, 1000);
        Graba_Uniones(red, extremos, carreteras, nullptr, 0);
        // Takes the node and the two road ids, not their indexes: from road 10 into road 12.
        if (caso == 1) Prohibe_Giro(red, 1, 10, 12);
        Compacta_Red(red);
        TVistaNodo v;
        red.Vista_Nodo(1, v);
        ASSERT_EQ(v.Num_Enlaces(), 3);
        // Links are looked up by the node they lead to, so the test does not rely on their order.
        const int a = v.Enlace_Hacia(0), c = v.Enlace_Hacia(3), d = v.Enlace_Hacia(2);
        EXPECT_EQ(v.Compacto(), caso == 0);
        // 0 is a forbidden turn and 3 the value of a turn nobody edited; the turn from road 10 to
        // 11 keeps its 3 in both cases.
        EXPECT_EQ(v.Giro(a, c), caso == 1 ? 0 : 3);
        EXPECT_EQ(v.Giro(a, d), 3);
        EXPECT_EQ(v.Carretera_Enlace(c), 12);
        EXPECT_FLOAT_EQ(v.Longitud_Enlace(c), 84.0f);
        red.Vista_Nodo(0, v);
        // Only the node with the edited turn stays in full form; its neighbour is compact in both
        // cases.
        EXPECT_TRUE(v.Compacto());
        EXPECT_EQ(v.Velocidad_Enlace(0), 5);
        // Both ends of a road share its union.
        EXPECT_EQ(red.celdas[0]->num_uniones, 3);
    }
}

} // namespace
