// The contest route searches against an exhaustive search over every index tuple
// on generated flights, and their rules on purpose-built flights.

#include "Vuelos_prueba.h"

#include "base/Monitor_proc.h"
#include "coords/Angulos.h"
#include "coords/Punto_grados.h"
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

struct Lado {
    double d, az;
};
Lado E(const TVolGPS& t, int i, int j)
{
    TPuntoGrados a, b;
    t.Punto(i).Posicion.Get_Grados(a);
    t.Punto(j).Posicion.Get_Grados(b);
    Lado l{};
    a.Rumbo_Distancia(b, l.d, l.az);
    return l;
}

// Every increasing sequence of k indices from `desde` below `hasta`, in
// lexicographic order.
void Recorre(int desde, int hasta, int k, const std::function<void(const std::vector<int>&)>& visita)
{
    std::vector<int> c(static_cast<size_t>(k));
    std::function<void(int, int)> nivel = [&](int pos, int i0) {
        if (pos == k) {
            visita(c);
            return;
        }
        for (int i = i0; i < hasta; i++) {
            c[size_t(pos)] = i;
            nivel(pos + 1, i + 1);
        }
    };
    nivel(0, desde);
}

struct TRuta_Buscada {
    TRuta ruta{nullptr};
    int indices[Max_Indices_Ruta];
    TRuta_Buscada() { std::fill(std::begin(indices), std::end(indices), -1); }
};

std::unique_ptr<TRuta_Buscada> Busca(const TVolGPS& t, int tipo, const TCierreRuta& cierre = {}, double piso = 0,
                                     const TPreparacionRutas* preparada = nullptr)
{
    auto r = std::make_unique<TRuta_Buscada>();
    Optimiza_Ruta_Track(t, r->ruta, tipo, cierre, nullptr, r->indices, piso, preparada);
    return r;
}

// The score of a found route on the sphere, as the search counts it: the path of a
// free distance; the course of a closed one (the quadrilateral's legs on the
// ellipsoid), less its closing when the rule says so.
double Valor(const TVolGPS& t, int tipo, const TRuta_Buscada& r, const TCierreRuta& regla)
{
    const int* c = r.indices;
    const int n = r.ruta.Num_Balizas();
    double d = 0;
    switch (tipo) {
    case Ruta_Olc_Triangulo:
    case Ruta_Olc_Triangulo_FAI: d = D(t, c[1], c[2]) + D(t, c[2], c[3]) + D(t, c[1], c[3]); break;
    case Ruta_Olc_Ida_Vuelta: d = 2 * D(t, c[1], c[2]); break;
    case Ruta_Olc_Cuadrilatero: d = E(t, c[1], c[2]).d + E(t, c[2], c[3]).d + E(t, c[3], c[4]).d + E(t, c[4], c[1]).d; break;
    default:
        for (int k = 1; k < n; k++) d += D(t, c[k - 1], c[k]);
        return d;
    }
    return regla.resta ? d - D(t, c[0], c[n - 1]) : d;
}

// The distances of every pair of points, computed once for the exhaustive search.
struct Tablas {
    Tablas(const TVolGPS& t, bool en_elipsoide)
        : n(t.Num()), en_elipsoide(en_elipsoide), esfera(size_t(n * n)), elipsoide(size_t(n * n))
    {
        for (int i = 0; i < n; i++)
            for (int j = 0; j < n; j++) {
                esfera[size_t(i * n + j)] = D(t, i, j);
                elipsoide[size_t(i * n + j)] = E(t, i, j);
            }
    }
    // In the rule's metric.
    double d(int i, int j) const { return en_elipsoide ? e(i, j).d : esfera[size_t(i * n + j)]; }
    const Lado& e(int i, int j) const { return elipsoide[size_t(i * n + j)]; }
    int n;
    bool en_elipsoide;
    std::vector<double> esfera;
    std::vector<Lado> elipsoide;
};

// The course of the turnpoints when they pass the kind's tests, else 0.
double Curso(const Tablas& t, int tipo, const std::vector<int>& c)
{
    switch (tipo) {
    case Ruta_Olc_Ida_Vuelta: return 2 * t.d(c[0], c[1]);
    case Ruta_Olc_Cuadrilatero: {
        const Lado l[4] = {t.e(c[0], c[1]), t.e(c[1], c[2]), t.e(c[2], c[3]), t.e(c[3], c[0])};
        const double s = l[0].d + l[1].d + l[2].d + l[3].d;
        auto giro = [&](int k) { return Dif_Angulos(l[k].az, l[(k + 1) % 4].az) > 0; };
        for (int k = 1; k < 4; k++)
            if (giro(k) != giro(0)) return 0;
        for (const Lado& x : l)
            if (x.d < 0.15 * s) return 0;
        return s;
    }
    default: {
        const double a = t.d(c[0], c[1]), b = t.d(c[1], c[2]), e = t.d(c[2], c[0]), s = a + b + e;
        if (tipo == Ruta_Olc_Triangulo_FAI && std::min({a, b, e}) < 0.28 * s) return 0;
        return s;
    }
    }
}

// The exhaustive search: the indices of the best score (start, turnpoints,
// finish for closed kinds), the first in lexicographic order of the turnpoints,
// then the start and finish. The start lies before the first turnpoint; the
// finish after the last one, or on it for the out-and-return and the
// quadrilateral.
std::vector<int> Exhaustiva(const TVolGPS& track, int tipo, const TCierreRuta& regla)
{
    const Tablas t(track, regla.elipsoide);
    const int n = t.n;
    double valor = -1;
    std::vector<int> mejor;
    const int puntos[] = {3, 3, 5, 6, 2, 3, 4, 2, 4};
    const int m = puntos[tipo];
    const bool cerrada = tipo == 0 || tipo == 1 || tipo >= 7;
    const int salto = tipo >= 7 ? 0 : 1;
    Recorre(cerrada ? 1 : 0, cerrada ? n - salto : n, m, [&](const std::vector<int>& c) {
        if (!cerrada) {
            double l = 0;
            for (int k = 1; k < m; k++) l += t.d(c[size_t(k - 1)], c[size_t(k)]);
            if (l > 0 && l > valor) {
                valor = l;
                mejor = c;
            }
            return;
        }
        const double d = Curso(t, tipo, c);
        if (d <= 0 || d < valor) return;
        double cierre = 1e300;
        int s = -1, f = -1;
        for (int i = 0; i < c[0]; i++)
            for (int j = c[size_t(m - 1)] + salto; j < n; j++)
                if (t.d(i, j) < cierre) {
                    cierre = t.d(i, j);
                    s = i;
                    f = j;
                }
        if (cierre > regla.maximo || cierre > regla.relativo * d) return;
        const double v = regla.resta ? d - cierre : d;
        if (v > valor) {
            valor = v;
            mejor = c;
            mejor.insert(mejor.begin(), s);
            mejor.push_back(f);
        }
    });
    return mejor;
}

} // namespace

// Every kind under three closing rules finds the route an exhaustive search over
// every index tuple finds, on wandering flights of 60 to 150 points and on laps of
// a triangle with detours in and out: loose and tight closings, on the sphere and
// on the ellipsoid.
TEST(Optimizacion, IgualaBusquedaExhaustiva)
{
    const TCierreRuta reglas[] = {{0.2, 1e300, true}, {0.05, 1e300, true}, {1e300, 3000, false}};
    struct Caso {
        int n;
        unsigned semilla;
        bool vuelta;
        bool elipsoide;
        std::vector<int> tipos;
    };
    const Caso casos[] = {
        {60, 1, false, false, {0, 1, 2, 3, 4, 5, 6, 7, 8}},
        {70, 5, false, false, {0, 1, 7, 8}},
        {150, 2, false, false, {0, 1, 4, 5, 7}},
        {90, 3, false, false, {0, 1, 2, 6, 7, 8}},
        {120, 4, false, false, {0, 1, 5, 7}},
        {80, 6, false, true, {0, 1, 2, 4, 7, 8}},
        {100, 7, true, false, {0, 1, 7, 8}},
        {90, 8, true, true, {0, 1, 8}},
    };
    for (const Caso& caso : casos) {
        auto t = caso.vuelta ? Vuelta_Triangulo(caso.n, caso.semilla) : Track_Aleatorio(caso.n, caso.semilla);
        for (int tipo : caso.tipos)
            for (size_t k = 0; k < std::size(reglas); k++) {
                const bool cerrada = tipo == 0 || tipo == 1 || tipo >= 7;
                if (!cerrada && k > 0) continue;
                TCierreRuta regla = reglas[k];
                regla.elipsoide = caso.elipsoide;
                const std::vector<int> esperado = Exhaustiva(*t, tipo, regla);
                const auto r = Busca(*t, tipo, regla);
                std::vector<int> hallado(r->indices, r->indices + r->ruta.Num_Balizas());
                EXPECT_EQ(hallado, esperado) << "n " << caso.n << " kind " << tipo << " closing " << regla.relativo
                                             << "/" << regla.maximo << (caso.elipsoide ? " ellipsoid" : "");
            }
    }
}

// Cases of the entry: too few points, no FAI triangle on a straight flight,
// coinciding positions, the out-and-return finishing on its second turnpoint.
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
    // Nor does a straight flight close a flat triangle.
    EXPECT_EQ(Busca(*recta(30), Ruta_Olc_Triangulo)->ruta.Num_Balizas(), 0);

    const auto quieto = Track(std::vector<std::pair<double, double>>(20, {7.0, 46.0}));
    EXPECT_EQ(Busca(*quieto, Ruta_Olc_Libre_2)->ruta.Num_Balizas(), 0);

    // Out 30 km and back, the last fix beside take-off and the one before it 2 km
    // short: the out-and-return turns and finishes on the last fix; the
    // triangle's finish comes after its third turnpoint.
    std::vector<std::pair<double, double>> ida;
    for (int i = 0; i <= 15; i++) ida.emplace_back(7.0 + 0.026 * i, 46.0 + 0.002 * (i % 2));
    for (int i = 14; i >= 1; i--) ida.emplace_back(7.0 + 0.026 * i, 46.01 + 0.002 * (i % 2));
    ida.emplace_back(7.0, 46.01);
    const auto vuelta = Track(ida);
    const int ultimo = vuelta->Num() - 1;
    const auto oar = Busca(*vuelta, Ruta_Olc_Ida_Vuelta, {1e300, 3000, false});
    ASSERT_EQ(oar->ruta.Num_Balizas(), 4);
    EXPECT_EQ(std::vector<int>(oar->indices, oar->indices + 4), (std::vector<int>{0, 15, ultimo, ultimo}));
    const auto tri = Busca(*vuelta, Ruta_Olc_Triangulo, {1e300, 3000, false});
    ASSERT_EQ(tri->ruta.Num_Balizas(), 5);
    EXPECT_LT(tri->indices[3], tri->indices[4]);
}

// The waypoints of every kind stand on the track points their indices name.
TEST(Optimizacion, IndicesNombranLosPuntosDelTrack)
{
    const auto t = Vuelo_Compartido("marcourt.igc");
    ASSERT_TRUE(t);
    for (int tipo = 0; tipo <= Ruta_Olc_Cuadrilatero; tipo++) {
        const auto r = Busca(*t, tipo);
        ASSERT_GT(r->ruta.Num_Balizas(), 1) << tipo;
        for (int k = 0; k < r->ruta.Num_Balizas(); k++)
            EXPECT_TRUE(r->ruta.Retorna_Baliza(k).coord.Igual(t->Punto(r->indices[k]).Posicion)) << tipo << " " << k;
    }
}

// A floor a metre below a kind's best score on real flights gives the same route, a
// metre above it none: under both closing rules, for every kind on a short flight and
// for the logbook's three kinds on a long one; the searches under the floor share one
// preparation of the flight, and a preparation of another flight is not taken for it.
TEST(Optimizacion, UnPisoNoCambiaLaMejorRuta)
{
    struct Caso {
        const char* vuelo;
        std::vector<int> tipos;
    };
    const Caso casos[] = {{"marcourt.igc", {0, 1, 2, 3, 4, 5, 6, 7, 8}}, {"tri.igc", {0, 1, 2}}};
    const TCierreRuta reglas[] = {{0.2, 1e300, true}, {1e300, 3000, false}};
    for (const Caso& caso : casos) {
        const auto t = Vuelo_Compartido(caso.vuelo);
        ASSERT_TRUE(t) << caso.vuelo;
        const TPreparacionRutas preparada(*t, false);
        for (int tipo : caso.tipos)
            for (const TCierreRuta& regla : reglas) {
                const auto libre = Busca(*t, tipo, regla);
                const int n = libre->ruta.Num_Balizas();
                ASSERT_GT(n, 1) << caso.vuelo << " kind " << tipo;
                const double v = Valor(*t, tipo, *libre, regla);
                const auto bajo = Busca(*t, tipo, regla, v - 1, &preparada);
                EXPECT_EQ(std::vector<int>(bajo->indices, bajo->indices + bajo->ruta.Num_Balizas()),
                          std::vector<int>(libre->indices, libre->indices + n))
                    << caso.vuelo << " kind " << tipo << " closing " << regla.relativo;
                EXPECT_EQ(Busca(*t, tipo, regla, v + 1, &preparada)->ruta.Num_Balizas(), 0)
                    << caso.vuelo << " kind " << tipo << " closing " << regla.relativo;
            }
    }
    const auto corto = Vuelo_Compartido("marcourt.igc");
    const auto largo = Vuelo_Compartido("tri.igc");
    const TPreparacionRutas del_largo(*largo, false);
    const auto propia = Busca(*corto, Ruta_Olc_Triangulo);
    const auto ajena = Busca(*corto, Ruta_Olc_Triangulo, {}, 0, &del_largo);
    EXPECT_EQ(std::vector<int>(ajena->indices, ajena->indices + ajena->ruta.Num_Balizas()),
              std::vector<int>(propia->indices, propia->indices + propia->ruta.Num_Balizas()));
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
        Optimiza_Ruta_Track(*t, r.ruta, tipo, TCierreRuta{}, &monitor, r.indices);
        ASSERT_EQ(r.ruta.Num_Balizas(), 1);
        EXPECT_STREQ(r.ruta.Retorna_Baliza(0).nombre.c_str(), "kept");
    }
}
