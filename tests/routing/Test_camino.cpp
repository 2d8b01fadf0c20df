// Route search: the bounded candidate pool and node store, the temporary start and
// end links, the snap onto a network, and the two passes over small built networks
// (road options, trucks, start heading, the ellipse and the distance bound).

#include "common/Datums_prueba.h"
#include "common/Entorno_prueba.h"
#include "routing/Calles_prueba.h"

#include "base/Idioma_zarvogps.h"
#include "coords/Datums.h"
#include "data/Ruta.h"
#include "data/Ruta_on_road.h"
#include "maps/vector/Polilineas.h"
#include "routing/Camino_corto.h"
#include "routing/Candidatos_camino.h"
#include "routing/Pseudo_red.h"
#include "routing/Red_mapa.h"
#include "routing/builders/Red_creator.h"

#include <gtest/gtest.h>

#include <numbers>

ZARVO_ENTORNO_PRUEBA("routing");

namespace {

// --- Candidate pool and node store ---

TEST(ArbolCandidatos, ClavesIgualesSalenEnOrdenDeLlegada)
{
    TArbolCandidatos a;
    EXPECT_EQ(a.Extrae_Minimo(), nullptr);
    const float claves[] = {5, 3, 5, 8, 3, 1};
    for (int i = 0; i < 6; i++) a.Inserta(claves[i])->destino = i;
    std::vector<int> orden;
    while (TCandidatoCamino* c = a.Extrae_Minimo()) {
        orden.push_back(c->destino);
        a.Recicla(c);
    }
    EXPECT_EQ(orden, (std::vector<int>{5, 1, 4, 0, 2, 3}));
    EXPECT_EQ(a.Vivos(), 0);
}

TEST(ArbolCandidatos, ReciclarElUltimoBajaElTope)
{
    TArbolCandidatos a;
    TCandidatoCamino* x = a.Inserta(1);
    TCandidatoCamino* y = a.Inserta(2);
    EXPECT_EQ(a.Extrae_Minimo(), x);
    a.Recicla(y == a.Extrae_Minimo() ? y : nullptr);
    EXPECT_EQ(a.Vivos(), 1);
    a.Recicla(x);
    EXPECT_EQ(a.Vivos(), 0);
    // Both gave back by lowering the count: the next record is the first again.
    EXPECT_EQ(a.Inserta(4), x);
}

TEST(ArbolCandidatos, ElRegistro10001Desborda)
{
    TArbolCandidatos a;
    for (int i = 0; i < TArbolCandidatos::Max_Registros; i++) a.Inserta(float(i % 7));
    EXPECT_THROW(a.Inserta(0), TXErrorLimitesCaminoCorto);
}

// The store grows past any count of nodes and of freed slots a search reaches:
// nodes keep their place while others come and go.
TEST(ListaNodosA, ReusaElUltimoLiberadoYCrece)
{
    TListaNodosA l;
    const int32_t a = l.Nuevo(), b = l.Nuevo();
    l.Nodo(a).nodo = 7;
    l.Nodo(b).nodo = 8;
    l.Libera(a);
    EXPECT_FALSE(l.Vivo(a));
    EXPECT_TRUE(l.Vivo(b));
    EXPECT_EQ(l.Nuevo(), a);
    EXPECT_EQ(l.Vivos(), 2);
    TNodoArbolCamino* primero = &l.Nodo(b);
    for (int i = l.Usados(); i < 1000001; i++) l.Nodo(l.Nuevo()).nodo = i;
    EXPECT_EQ(&l.Nodo(b), primero);
    EXPECT_EQ(l.Nodo(1000000).nodo, 1000000);
    for (int i = 2; i < 30002; i++) l.Libera(i);
    EXPECT_EQ(l.Vivos(), 1000001 - 30000);
    EXPECT_EQ(l.Nuevo(), 30001);
    l.Reinicia();
    EXPECT_EQ(l.Vivos(), 0);
    EXPECT_EQ(l.Nuevo(), 0);
}

// --- Small networks ---

// Layer 1 an ordinary road, layer 6 a toll motorway.
struct TCalles : TCallesPrueba {
    TCalles() : TCallesPrueba({{1, 1}, {6, 6}}) {}
};

int32_t Nodo_En(TRedMapa& red, double lon, double lat)
{
    for (int32_t i = 0; i < red.numnodes; i++) {
        const TPuntoCoord p = red.Posicion_Nodo(i);
        if (std::abs(p.longitud - lon) < 1e-5 && std::abs(p.latitud - lat) < 1e-5) return i;
    }
    return -1;
}

struct TBusqueda {
    TRuta ruta{nullptr};
    TDadesCamiCurt datos;
    bool hecha = false;
    TBusqueda(TRedMapa& red, TPuntoCoord a, TPuntoCoord b, int parametros = 31, double rumbo = -1, int algoritmo = 0)
    {
        datos.inicio = datos.inicio_trabajo = a;
        datos.fin = datos.fin_trabajo = b;
        datos.rumbo_inicio = rumbo;
        datos.ruta = &ruta;
        datos.opciones.parametros = parametros;
        datos.opciones.algoritmo = algoritmo;
        hecha = red.Calcula_Camino(datos, 1e-4, nullptr, 0);
    }
    double Longitud() { return ruta.ruta_carretera ? ruta.ruta_carretera->Longitud_Total() : 0; }
};

TEST(CalculaCamino, ElPeajeCerradoSeToleraEnLaSegundaPasadaYLosCamionesNunca)
{
    // West to east: a plain road, then only a toll road to the destination.
    TCalles c;
    c.Linea({{2.0, 41.0}, {2.01, 41.0}});
    c.Linea({{2.01, 41.0}, {2.02, 41.0}}, 6);
    TRedMapa red(true);
    c.Crea(red);
    const TPuntoCoord a(2.0f, 41.0f), b(2.02f, 41.0f);
    {
        TBusqueda abierto(red, a, b, 31);
        ASSERT_TRUE(abierto.hecha) << abierto.datos.error.c_str();
        EXPECT_EQ(abierto.datos.pasada, 1);
        EXPECT_NEAR(abierto.Longitud(), 1680, 10);
        // The node between the two roads has two links: no waypoint there.
        EXPECT_EQ(abierto.ruta.Num_Balizas(), 2);
    }
    TBusqueda sin_peaje(red, a, b, 31 & ~Via_Peaje);
    ASSERT_TRUE(sin_peaje.hecha);
    EXPECT_EQ(sin_peaje.datos.pasada, 2);
    // The toll road takes no trucks: with truck routing no pass finds the path.
    for (int i = 0; i < red.Num_Celdas(); i++) {
        TCeldaNodos& celda = *red.celdas[size_t(i)];
        auto* u = reinterpret_cast<TUnionRed*>(celda.bloque.data() + celda.offset_uniones);
        for (int k = 0; k < celda.num_uniones; k++)
            if (u[k].Categoria() == 6) u[k].b[6] &= uint8_t(~4);
    }
    TBusqueda camion(red, a, b, 31 | Via_Camiones);
    EXPECT_FALSE(camion.hecha);
    EXPECT_STREQ(camion.datos.error.c_str(), IdiomaMovingmap.Texto(129));
}

TEST(CalculaCamino, ElRumboContrarioSeDejaParaLaSegundaPasada)
{
    TCalles c;
    c.Linea({{2.0, 41.0}, {2.01, 41.0}, {2.02, 41.0}});
    TRedMapa red(true);
    c.Crea(red);
    const TPuntoCoord a = red.Posicion_Nodo(Nodo_En(red, 2.0, 41.0)), b(2.02f, 41.0f);
    TBusqueda este(red, a, b, 31, std::numbers::pi / 2);
    ASSERT_TRUE(este.hecha);
    EXPECT_EQ(este.datos.pasada, 1);
    TBusqueda oeste(red, a, b, 31, 1.5 * std::numbers::pi);
    ASSERT_TRUE(oeste.hecha);
    EXPECT_EQ(oeste.datos.pasada, 2);
    // The same node at both ends: found at once, no road route made.
    TBusqueda mismo(red, a, a);
    EXPECT_TRUE(mismo.hecha);
    EXPECT_FALSE(mismo.ruta.ruta_carretera);
}

TEST(CalculaCamino, ElipseYCotaDeLaPrimeraPasadaEnViajesLargos)
{
    // 333 km east; the only way is a detour (outside the 1.09 ellipse) or a chain
    // that swings back 278 km from the destination after coming within 11 km.
    struct {
        std::vector<std::pair<double, double>> camino;
    } casos[] = {
        {{{0.0, 0.0}, {1.5, 2.0}, {3.0, 0.0}}},
        {{{0.0, 0.0}, {2.9, 0.0}, {0.5, 0.1}, {3.0, 0.05}}},
    };
    for (const auto& caso : casos) {
        TCalles c;
        for (size_t i = 1; i < caso.camino.size(); i++) c.Linea({caso.camino[i - 1], caso.camino[i]});
        TRedMapa red(true);
        c.Crea(red);
        const auto& fin = caso.camino.back();
        TBusqueda b(red, TPuntoCoord(0, 0), TPuntoCoord(float(fin.first), float(fin.second)));
        ASSERT_TRUE(b.hecha) << b.datos.error.c_str();
        EXPECT_EQ(b.datos.pasada, 2);
    }
}

TEST(CalculaCamino, PorTiempoEvitaLaViaLentaYElVehiculoLimitaLaVelocidad)
{
    // Two ways between the ends: a short slow one (class 1) and a longer fast one.
    TCalles c;
    TCapaPolilineas& lenta = c.cjto.capas.Anyade_Capa_Id(2);
    lenta.clase_routing = 1;
    lenta.velocidad = 2.7f;
    c.Linea({{2.0, 41.0}, {2.01, 41.0}}, 2);
    c.Linea({{2.0, 41.0}, {2.0, 41.003}, {2.01, 41.003}, {2.01, 41.0}});
    TRedMapa red(true);
    c.Crea(red);
    const TPuntoCoord a(2.0f, 41.0f), b(2.01f, 41.0f);
    TBusqueda tiempo(red, a, b, 31, -1, 1);
    ASSERT_TRUE(tiempo.hecha);
    EXPECT_GT(tiempo.Longitud(), 1000);
    TBusqueda distancia(red, a, b, 31, -1, 0);
    EXPECT_LT(distancia.Longitud(), 900);
    // On foot every road is as slow: the shortest way wins in time too.
    TRuta ruta(nullptr);
    TDadesCamiCurt datos;
    datos.inicio = datos.inicio_trabajo = a;
    datos.fin = datos.fin_trabajo = b;
    datos.ruta = &ruta;
    datos.opciones = {1, 31, 0};
    ASSERT_TRUE(red.Calcula_Camino(datos, 1e-4, nullptr, 0));
    EXPECT_LT(ruta.ruta_carretera->Longitud_Total(), 900);
}

TEST(CalculaCamino, SinRedCercaNoHayReferencia)
{
    TCalles c;
    c.Linea({{2.0, 41.0}, {2.01, 41.0}});
    TRedMapa red(true);
    c.Crea(red);
    TBusqueda b(red, TPuntoCoord(2.0f, 41.0f), TPuntoCoord(3.0f, 42.0f));
    EXPECT_FALSE(b.hecha);
    EXPECT_STREQ(b.datos.error.c_str(), "Not found any reference at dest.!");
}

// --- Temporary links ---

TEST(PseudoRed, RumboSentidoUnicoYCopiasDelDestino)
{
    // A one-way road A to B holds the start; a road from A north the destination.
    TCalles c;
    c.Linea({{2.0, 41.0}, {2.002, 41.0}}, 1, true);
    c.Linea({{2.0, 41.0}, {2.0, 41.002}});
    TRedMapa red(true);
    c.Crea(red);
    const int32_t a = Nodo_En(red, 2.0, 41.0), b = Nodo_En(red, 2.002, 41.0), e = Nodo_En(red, 2.0, 41.002);
    TPosicionRed q;
    q.carretera = 1;
    q.posicion = 0.5f;
    q.punto = TPuntoCoord(2.0f, 41.001f);
    q.desde = e;
    q.hasta = a;
    TPosicionRed p;
    p.carretera = 0;
    p.posicion = 0.5f;
    p.punto = TPuntoCoord(2.001f, 41.0f);
    p.desde = a;
    p.hasta = b;
    TVistaNodo v;
    for (const auto& [rumbo, abierta_a, abierta_b] :
         {std::tuple{-1.0, false, true}, std::tuple{std::numbers::pi / 2, false, true},
          std::tuple{1.5 * std::numbers::pi, false, true}}) {
        int32_t inicio = -1, fin = -1;
        red.Pseudo().Prepara(inicio, p, rumbo, fin, q, red);
        EXPECT_EQ(inicio, Nodo_Inicio_Temporal);
        EXPECT_EQ(fin, Nodo_Fin_Temporal);
        red.Vista_Nodo(inicio, v);
        ASSERT_EQ(v.Num_Enlaces(), 2);
        // One-way from A to B: the way to A runs against it and stays closed.
        EXPECT_EQ(v.Destino_Enlace(0), a);
        EXPECT_EQ(v.Velocidad_Enlace(0) > 0, abierta_a);
        EXPECT_EQ(v.Velocidad_Enlace(1) > 0, abierta_b);
        EXPECT_NEAR(v.Longitud_Enlace(0), 84, 1);
        // A ends both roads: its destination-side copy is the one looked up, leading
        // into both temporary nodes.
        red.Vista_Nodo(a, v);
        ASSERT_EQ(v.Num_Enlaces(), 2);
        EXPECT_EQ(v.Enlace_Hacia(b), -1);
        EXPECT_EQ(v.Enlace_Hacia(e), -1);
        EXPECT_GE(v.Enlace_Hacia(Nodo_Inicio_Temporal), 0);
        EXPECT_GE(v.Enlace_Hacia(Nodo_Fin_Temporal), 0);
        red.Pseudo().Vacia();
        red.Vista_Nodo(a, v);
        EXPECT_GE(v.Enlace_Hacia(b), 0);
        EXPECT_GE(v.Enlace_Hacia(e), 0);
    }
    // A two-way road: the heading alone closes the way behind.
    TCalles d;
    d.Linea({{2.0, 41.0}, {2.002, 41.0}});
    TRedMapa doble(true);
    d.Crea(doble);
    p.desde = Nodo_En(doble, 2.0, 41.0);
    p.hasta = Nodo_En(doble, 2.002, 41.0);
    int32_t inicio = -1, fin = p.hasta;
    doble.Pseudo().Prepara(inicio, p, std::numbers::pi / 2, fin, p, doble);
    doble.Vista_Nodo(inicio, v);
    EXPECT_EQ(v.Velocidad_Enlace(0), 0);
    EXPECT_GT(v.Velocidad_Enlace(1), 0);
    EXPECT_EQ(fin, p.hasta);
    doble.Pseudo().Vacia();
}

TEST(PseudoRed, EnViasParalelasCadaExtremoCortaSuVia)
{
    // A straight road and a bent one both join A and B; the start lies on the straight
    // one, the destination on the bent one. Each end cuts only its own road: the ends'
    // copies lead into the start along the straight road and into the destination
    // along the bent one.
    TCalles c;
    c.Linea({{2.0, 41.0}, {2.002, 41.0}});
    c.Linea({{2.0, 41.0}, {2.001, 41.001}, {2.002, 41.0}});
    TRedMapa red(true);
    c.Crea(red);
    const int32_t a = Nodo_En(red, 2.0, 41.0), b = Nodo_En(red, 2.002, 41.0);
    TVistaNodo v;
    red.Vista_Nodo(a, v);
    ASSERT_EQ(v.Num_Enlaces(), 2);
    const int32_t recta = v.Longitud_Enlace(0) < v.Longitud_Enlace(1) ? v.Carretera_Enlace(0) : v.Carretera_Enlace(1);
    const int32_t curva = v.Carretera_Enlace(0) == recta ? v.Carretera_Enlace(1) : v.Carretera_Enlace(0);
    ASSERT_NE(recta, curva);
    TPosicionRed p, q;
    p.carretera = recta;
    p.posicion = 0.5f;
    p.punto = TPuntoCoord(2.0015f, 41.0f);
    q.carretera = curva;
    q.posicion = 1.5f;
    q.punto = TPuntoCoord(2.0015f, 41.0005f);
    for (const auto& [desde, hasta] : {std::pair{a, b}, std::pair{b, a}}) {
        p.desde = q.desde = desde;
        p.hasta = q.hasta = hasta;
        int32_t inicio = -1, fin = -1;
        red.Pseudo().Prepara(inicio, p, -1, fin, q, red);
        red.Vista_Nodo(inicio, v);
        ASSERT_EQ(v.Num_Enlaces(), 2);
        EXPECT_GT(v.Velocidad_Enlace(0), 0);
        EXPECT_GT(v.Velocidad_Enlace(1), 0);
        for (const int32_t extremo : {a, b}) {
            red.Vista_Nodo(extremo, v);
            ASSERT_EQ(v.Num_Enlaces(), 2);
            EXPECT_EQ(v.Enlace_Hacia(a == extremo ? b : a), -1);
            const int k = v.Enlace_Hacia(Nodo_Inicio_Temporal), l = v.Enlace_Hacia(Nodo_Fin_Temporal);
            ASSERT_GE(k, 0);
            ASSERT_GE(l, 0);
            EXPECT_EQ(v.Carretera_Enlace(k), recta);
            EXPECT_EQ(v.Carretera_Enlace(l), curva);
        }
        red.Pseudo().Vacia();
    }
}

} // namespace
