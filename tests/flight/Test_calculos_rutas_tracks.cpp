// The contest route searches against exhaustive searches on small tracks, where
// the coarse grids have step 1, and their rules on purpose-built flights.

#include "Vuelos_prueba.h"

#include "base/Monitor_proc.h"
#include "coords/Angulos.h"
#include "data/Baliza.h"
#include "data/Ruta.h"
#include "flight/Calculos_rutas_tracks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

using namespace flight_prueba;

namespace {

double D(const TVolGPS& t, int i, int j) { return t.Punto(i).Posicion.Distancia(t.Punto(j).Posicion, 1); }

// Every increasing sequence of k indices of n, with the visitor's veto on prefixes.
void Recorre(int n, int k, const std::function<void(const std::vector<int>&)>& visita)
{
    std::vector<int> c(static_cast<size_t>(k));
    std::function<void(int, int)> nivel = [&](int pos, int desde) {
        if (pos == k) {
            visita(c);
            return;
        }
        for (int i = desde; i < n; i++) {
            c[size_t(pos)] = i;
            nivel(pos + 1, i + 1);
        }
    };
    nivel(0, 0);
}

struct TRuta_Buscada {
    TRuta ruta{nullptr};
    int indices[Max_Indices_Ruta];
    TRuta_Buscada() { std::fill(std::begin(indices), std::end(indices), -1); }
};

std::unique_ptr<TRuta_Buscada> Busca(const TVolGPS& t, int tipo)
{
    auto r = std::make_unique<TRuta_Buscada>();
    Optimiza_Ruta_Track(t, r->ruta, tipo, nullptr, r->indices);
    return r;
}

double Longitud(const TVolGPS& t, const std::vector<int>& c)
{
    double l = 0;
    for (size_t k = 1; k < c.size(); k++) l += D(t, c[k - 1], c[k]);
    return l;
}

} // namespace

// Free distances of 2 to 6 points reach the longest path through the track's points.
TEST(Optimizacion, LibreIgualaBusquedaExhaustiva)
{
    const struct {
        int tipo, puntos;
    } casos[] = {{Ruta_Olc_Libre_2, 2}, {Ruta_Olc_Libre_3, 3}, {Ruta_Olc_Libre_4, 4}, {Ruta_Olc_Libre_5, 5},
                 {Ruta_Olc_Libre_6, 6}};
    for (unsigned semilla : {1u, 7u, 42u}) {
        const auto t = Track_Aleatorio(24, semilla);
        for (const auto& c : casos) {
            SCOPED_TRACE(testing::Message() << "seed " << semilla << " kind " << c.tipo);
            double mejor = 0;
            Recorre(t->Num(), c.puntos, [&](const std::vector<int>& s) { mejor = std::max(mejor, Longitud(*t, s)); });
            const auto r = Busca(*t, c.tipo);
            ASSERT_EQ(r->ruta.Num_Balizas(), c.puntos);
            std::vector<int> hallados(r->indices, r->indices + c.puntos);
            EXPECT_TRUE(std::is_sorted(hallados.begin(), hallados.end()));
            EXPECT_EQ(std::adjacent_find(hallados.begin(), hallados.end()), hallados.end());
            EXPECT_NEAR(Longitud(*t, hallados), mejor, 1e-6 * mejor);
            for (int k = 0; k < c.puntos; k++)
                EXPECT_TRUE(r->ruta.Retorna_Baliza(k).coord.Igual(t->Punto(r->indices[k]).Posicion));
        }
    }
}

// The turnpoint search of 2, 3 and 4 points (FAI test, convex quadrilateral with
// 15 % legs) finds the best candidate, first of equals, as an exhaustive search.
TEST(Optimizacion, TurnpointsIgualanBusquedaExhaustiva)
{
    for (unsigned semilla : {3u, 11u, 29u}) {
        const auto t = Track_Aleatorio(40, semilla);
        const int n = t->Num();
        for (int puntos : {2, 3, 4}) {
            for (bool fai : {false, true}) {
                if (fai && puntos != 3) continue;
                SCOPED_TRACE(testing::Message() << "seed " << semilla << " points " << puntos << " fai " << fai);
                double mejor = 0;
                std::vector<int> esperado;
                Recorre(n, puntos, [&](const std::vector<int>& c) {
                    double v = 0;
                    if (puntos == 4) {
                        TPuntoGrados g[4];
                        for (int k = 0; k < 4; k++) t->Punto(c[size_t(k)]).Posicion.Get_Grados(g[k]);
                        double l[4], az[4];
                        for (int k = 0; k < 4; k++) g[k].Rumbo_Distancia(g[(k + 1) % 4], l[k], az[k]);
                        v = l[0] + l[1] + l[2] + l[3];
                        int signos = 0;
                        for (int k = 0; k < 4; k++) signos += Dif_Angulos(az[k], az[(k + 1) % 4]) > 0 ? 1 : -1;
                        if (std::abs(signos) != 4 || *std::min_element(l, l + 4) < 0.15 * v) return;
                    } else {
                        for (int k = 0; k < puntos; k++) v += D(*t, c[size_t(k)], c[size_t((k + 1) % puntos)]);
                        if (puntos == 2) v /= 2;
                        if (fai)
                            for (int k = 0; k < 3; k++)
                                if (D(*t, c[size_t(k)], c[size_t((k + 1) % 3)]) < 0.28 * v) return;
                    }
                    if (v > mejor) {
                        mejor = v;
                        esperado = c;
                    }
                });
                int p[4] = {-1, -1, -1, -1};
                const bool hallado = Busca_Puntos_Dos_Pasos(*t, puntos, p[0], p[1], p[2], p[3], fai, nullptr);
                ASSERT_EQ(hallado, !esperado.empty());
                if (hallado) {
                    EXPECT_EQ(std::vector<int>(p, p + puntos), esperado);
                }
            }
        }
    }
}

// The closing search: among starts before the first turnpoint and finishes after
// the last (after the third for triangles), the nearest pair, if nearer than the
// turnpoint distance p1-L; otherwise the first and the last track points.
TEST(Optimizacion, CierreEsElParMasCercano)
{
    for (int tipo : {Ruta_Olc_Triangulo, Ruta_Olc_Ida_Vuelta, Ruta_Olc_Cuadrilatero}) {
        const auto t = Track_Aleatorio(60, 5u + unsigned(tipo));
        TRuta ruta(nullptr);
        int indices[Max_Indices_Ruta];
        int a, b;
        double cierre;
        ASSERT_TRUE(Calcula_Distancia_GAP(*t, ruta, tipo, a, b, cierre, nullptr, indices));
        const int n = ruta.Num_Balizas();
        ASSERT_EQ(n, tipo == Ruta_Olc_Ida_Vuelta ? 4 : tipo == Ruta_Olc_Cuadrilatero ? 6 : 5);
        const int p1 = indices[1], ultimo = indices[n - 2];
        double mejor = D(*t, p1, ultimo);
        int inicio = 0, fin = t->Num() - 1;
        // A triangle finishes past its third turnpoint; the other kinds may finish
        // at their last one.
        const int desde_fin = tipo == Ruta_Olc_Triangulo ? ultimo + 1 : ultimo;
        for (int i = 0; i < p1; i++)
            for (int j = desde_fin; j < t->Num(); j++)
                if (D(*t, i, j) < mejor) {
                    mejor = D(*t, i, j);
                    inicio = i;
                    fin = j;
                }
        EXPECT_EQ(indices[0], inicio) << tipo;
        EXPECT_EQ(indices[n - 1], fin) << tipo;
        EXPECT_DOUBLE_EQ(cierre, mejor) << tipo;
    }
}

// Cases of the entry: too few points, no FAI triangle on a straight flight,
// coinciding positions, the out-and-return finishing at its second turnpoint.
TEST(Optimizacion, CasosDeLaEntrada)
{
    auto recta = [](int n) {
        std::vector<std::pair<double, double>> p;
        for (int i = 0; i < n; i++) p.emplace_back(7.0 + 0.01 * i, 46.0);
        return Track(p);
    };
    EXPECT_EQ(Busca(*recta(9), Ruta_Olc_Libre_2)->ruta.Num_Balizas(), 0);
    const auto diez = Busca(*recta(10), Ruta_Olc_Libre_2);
    ASSERT_EQ(diez->ruta.Num_Balizas(), 2);
    EXPECT_EQ(diez->indices[0], 0);
    EXPECT_EQ(diez->indices[1], 9);

    EXPECT_EQ(Busca(*recta(30), Ruta_Olc_Triangulo_FAI)->ruta.Num_Balizas(), 0);
    EXPECT_EQ(Busca(*recta(30), Ruta_Olc_Triangulo)->ruta.Num_Balizas(), 5);

    const auto quieto = Track(std::vector<std::pair<double, double>>(20, {7.0, 46.0}));
    EXPECT_EQ(Busca(*quieto, Ruta_Olc_Libre_2)->ruta.Num_Balizas(), 0);

    // East to a turnpoint, back west just past the start, then a little east
    // again: the second turnpoint, nearest the start, is also the finish.
    std::vector<std::pair<double, double>> ida_vuelta;
    for (int i = 0; i < 10; i++) ida_vuelta.emplace_back(7.0 + 0.1 * i / 9, 46.0);
    for (int i = 1; i <= 10; i++) ida_vuelta.emplace_back(7.1 - 0.101 * i / 10, 46.0);
    for (int i = 1; i <= 3; i++) ida_vuelta.emplace_back(6.999 + 0.02 * i, 46.0);
    const auto iv = Track(ida_vuelta);
    TRuta ruta(nullptr);
    int indices[Max_Indices_Ruta];
    int a, b;
    double cierre;
    ASSERT_TRUE(Calcula_Distancia_GAP(*iv, ruta, Ruta_Olc_Ida_Vuelta, a, b, cierre, nullptr, indices));
    EXPECT_EQ(indices[1], 9);
    EXPECT_EQ(indices[2], 19);
    EXPECT_EQ(indices[0], 0);
    EXPECT_EQ(indices[3], 19);
}

// The waypoints of every kind stand on the track points their indices name, also
// when the second search on the cut track wins.
TEST(Optimizacion, IndicesNombranLosPuntosDelTrack)
{
    const auto t = Vuelo_Compartido("tri.igc");
    ASSERT_TRUE(t);
    for (int tipo = 0; tipo <= Ruta_Olc_Cuadrilatero; tipo++) {
        const auto r = Busca(*t, tipo);
        ASSERT_GT(r->ruta.Num_Balizas(), 1) << tipo;
        for (int k = 0; k < r->ruta.Num_Balizas(); k++)
            EXPECT_TRUE(r->ruta.Retorna_Baliza(k).coord.Igual(t->Punto(r->indices[k]).Posicion)) << tipo << " " << k;
    }
}

// A cancelled search leaves the route as it was.
TEST(Optimizacion, CanceladaNoCambiaLaRuta)
{
    const auto t = Track_Aleatorio(200, 9);
    TMonitorProc monitor;
    monitor.Cancela();
    for (int tipo : {Ruta_Olc_Triangulo, Ruta_Olc_Libre_5}) {
        TRuta_Buscada r;
        r.ruta.Anyade_Punto(TPuntoCoord(1, 1), "kept");
        Optimiza_Ruta_Track(*t, r.ruta, tipo, &monitor, r.indices);
        ASSERT_EQ(r.ruta.Num_Balizas(), 1);
        EXPECT_STREQ(r.ruta.Retorna_Baliza(0).nombre.c_str(), "kept");
    }
}
