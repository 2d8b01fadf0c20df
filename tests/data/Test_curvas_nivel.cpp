#include "base/Monitor_proc.h"
#include "data/Curvas_nivel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <random>

namespace {

// Nodes one unit apart; row r at y = r.
class TRejillaPrueba : public TRejillaAltitudes {
public:
    TRejillaPrueba(int columnas, int filas, double z = 0) : c_(columnas), f_(filas), z_(columnas * filas, z) {}
    double& Z(int c, int r) { return z_[r * c_ + c]; }
    int Num_Filas() const override { return f_; }
    int Num_Columnas() const override { return c_; }
    double Altitud_Nodo(int c, int r) const override
    {
        return z_[std::clamp(r, 0, f_ - 1) * c_ + std::clamp(c, 0, c_ - 1)];
    }
    bool Punto_Nodo(int c, int r, vector3D& p) const override
    {
        p = vector3D(c, r, Altitud_Nodo(c, r));
        return true;
    }
    const TProyeccion* Proyeccion() const override { return nullptr; }

private:
    int c_, f_;
    std::vector<double> z_;
};

// A 2 x 2 grid: one cell with corners 0 (0,0), 1 (0,1), 2 (1,0), 3 (1,1).
TRejillaPrueba Celda(double z0, double z1, double z2, double z3)
{
    TRejillaPrueba g(2, 2);
    g.Z(0, 0) = z0;
    g.Z(0, 1) = z1;
    g.Z(1, 0) = z2;
    g.Z(1, 1) = z3;
    return g;
}

std::vector<TLineaCelda> Piezas(const TRejillaAltitudes& g, double intervalo)
{
    std::vector<TLineaCelda> piezas;
    EXPECT_TRUE(Piezas_Curvas_Nivel(g, intervalo, piezas, nullptr));
    return piezas;
}

// Which edge (0-1, 1-3, 3-2, 2-0 as 0..3) of the unit cell a point lies on.
int Arista(const vector3D& p)
{
    if (std::fabs(p.x) < 1e-9) return 0;
    if (std::fabs(p.y - 1) < 1e-9) return 1;
    if (std::fabs(p.x - 1) < 1e-9) return 2;
    return 3;
}

// Cancels at its first step.
class TMonitorCancela : public TMonitorProc {
public:
    void Avanza(int n) override
    {
        TMonitorProc::Avanza(n);
        Cancela();
    }
};

} // namespace

TEST(CurvasNivel, PiezasDeUnaCelda)
{
    EXPECT_TRUE(Piezas(TRejillaPrueba(5, 4, 250), 100).empty());

    auto piezas = Piezas(Celda(90, 110, 90, 110), 100);
    ASSERT_EQ(piezas.size(), 1u);
    EXPECT_EQ(piezas[0].nivel, 1);
    EXPECT_EQ(Arista(piezas[0].a), 0);
    EXPECT_EQ(Arista(piezas[0].b), 2);
    EXPECT_NEAR(piezas[0].a.z, 100, 1e-9);
    EXPECT_NEAR(piezas[0].a.y, (100 - 90.001) / 20, 1e-9);

    // A saddle pairs the crossing on 0-1 with 1-3's, and 3-2's with 2-0's.
    piezas = Piezas(Celda(150, 50, 50, 150), 100);
    ASSERT_EQ(piezas.size(), 2u);
    EXPECT_EQ(Arista(piezas[0].a), 0);
    EXPECT_EQ(Arista(piezas[0].b), 1);
    EXPECT_EQ(Arista(piezas[1].a), 2);
    EXPECT_EQ(Arista(piezas[1].b), 3);

    // A cell over several levels gives one piece a level, lowest first.
    // (-250 is first lowered by an interval.)
    piezas = Piezas(Celda(-250, 150, -250, 150), 100);
    ASSERT_EQ(piezas.size(), 4u);
    for (int k = 0; k < 4; k++) EXPECT_EQ(piezas[k].nivel, k - 2);
}

TEST(CurvasNivel, CeldasConMuestrasQueFaltan)
{
    // Missing samples (-32768) round valid terrain draw nothing; before, every void
    // edge gave a piece at each level from -19800 up.
    TRejillaPrueba g(6, 6, -32768);
    for (int r = 1; r < 5; r++)
        for (int c = 1; c < 5; c++) g.Z(c, r) = 120;
    EXPECT_TRUE(Piezas(g, 100).empty());
    g.Z(3, 3) = 450;
    for (const TLineaCelda& p : Piezas(g, 100)) {
        EXPECT_GE(p.nivel, 2);
        EXPECT_LE(p.nivel, 4);
    }
}

TEST(CurvasNivel, CimaCerradaYBordeAbierto)
{
    // A hill top in the middle closes; a slope to the border stays open.
    TRejillaPrueba g(9, 9);
    for (int r = 0; r < 9; r++)
        for (int c = 0; c < 9; c++) g.Z(c, r) = 1000 - 100 * std::hypot(c - 4, r - 4);
    TDibujoVectorial d;
    ASSERT_TRUE(Genera_Curvas_Nivel(g, d, 100, nullptr));
    int cerradas = 0;
    for (int k = 0; k < d.polilineas.Num(); k++) {
        const TPolilinea9& l = d.polilineas.Elem(k);
        const bool cerrada = l.puntos.front().x == l.puntos.back().x && l.puntos.front().y == l.puntos.back().y;
        const double nivel = std::round(l.puntos.front().z);
        if (cerrada) {
            cerradas++;
            EXPECT_GT(nivel, 600) << "only rings that fit inside the grid close";
        } else {
            const vector3D& a = l.puntos.front();
            EXPECT_TRUE(a.x < 1e-9 || a.y < 1e-9 || a.x > 8 - 1e-9 || a.y > 8 - 1e-9) << "ends on the border";
        }
        // Width 3 for the levels that are multiples of 500.
        EXPECT_EQ(l.ancho, std::fmod(nivel, 500) == 0 ? 3.0 : -1.0) << nivel;
    }
    EXPECT_EQ(cerradas, 4);
}

TEST(CurvasNivel, SinNivelCeroYCancelacion)
{
    TRejillaPrueba g(4, 4);
    for (int r = 0; r < 4; r++)
        for (int c = 0; c < 4; c++) g.Z(c, r) = 60.0 * (c + r) - 170;
    TDibujoVectorial d;
    ASSERT_TRUE(Genera_Curvas_Nivel(g, d, 100, nullptr));
    ASSERT_EQ(d.polilineas.Num(), 2);
    for (int k = 0; k < d.polilineas.Num(); k++) EXPECT_NE(std::round(d.polilineas.Elem(k).puntos[0].z), 0);

    TMonitorCancela m;
    std::vector<TLineaCelda> piezas;
    EXPECT_FALSE(Piezas_Curvas_Nivel(g, 100, piezas, &m));
    EXPECT_TRUE(piezas.empty());
    TDibujoVectorial vacio;
    EXPECT_FALSE(Genera_Curvas_Nivel(g, vacio, 100, &m));
    EXPECT_EQ(vacio.polilineas.Num(), 0);
}

TEST(CurvasNivel, ElIndiceEligeLoQueElBarrido)
{
    // Rough random terrain: many saddles, merges and closings. The plain search also
    // merges as written, moving every point of the second line into the first.
    std::mt19937 azar(7);
    std::uniform_real_distribution<double> z(0, 400);
    for (int prueba = 0; prueba < 5; prueba++) {
        TRejillaPrueba g(40, 30);
        for (int r = 0; r < 30; r++)
            for (int c = 0; c < 40; c++) g.Z(c, r) = z(azar);
        std::vector<TLineaCelda> piezas;
        ASSERT_TRUE(Piezas_Curvas_Nivel(g, 50, piezas, nullptr));
        TDibujoVectorial rapido, lento;
        ASSERT_TRUE(Une_Piezas_Curvas(piezas, rapido, nullptr));
        ASSERT_TRUE(Une_Piezas_Curvas(piezas, lento, nullptr, true));
        ASSERT_EQ(rapido.polilineas.Num(), lento.polilineas.Num());
        for (int k = 0; k < rapido.polilineas.Num(); k++) {
            const auto& a = rapido.polilineas.Elem(k).puntos;
            const auto& b = lento.polilineas.Elem(k).puntos;
            ASSERT_EQ(a.size(), b.size()) << k;
            for (size_t i = 0; i < a.size(); i++) ASSERT_TRUE(a[i].x == b[i].x && a[i].y == b[i].y);
            // The drawing's own search finds each line by its ends.
            int extremo = -1;
            EXPECT_LE(Busca_Extremo_Polilinea9(rapido, a.front(), extremo), k);
        }
    }
}

TEST(CurvasNivel, FilaAFilaDaLasLineasDeLasDosFases)
{
    // Rough terrain with voids, hills closing inside and lines leaving by every
    // border: chaining each row's pieces as the row is cut gives the lines of the
    // plain search over the whole list, in the drawing's order, and hands most of
    // them over before the last row.
    std::mt19937 azar(3);
    std::uniform_real_distribution<double> z(0, 400);
    for (int prueba = 0; prueba < 4; prueba++) {
        const int columnas = 35 + prueba * 7, filas = 60 - prueba * 9;
        TRejillaPrueba g(columnas, filas);
        for (int r = 0; r < filas; r++)
            for (int c = 0; c < columnas; c++)
                g.Z(c, r) = prueba % 2 ? z(azar) : 500 + 300 * std::sin(c / 3.0) * std::cos(r / 4.0);
        for (int k = 0; k < 6; k++) g.Z(int(azar() % columnas), int(azar() % filas)) = -32768;
        std::vector<TLineaCelda> piezas;
        ASSERT_TRUE(Piezas_Curvas_Nivel(g, 50, piezas, nullptr));
        TDibujoVectorial barrido, por_filas;
        ASSERT_TRUE(Une_Piezas_Curvas(piezas, barrido, nullptr, true));
        size_t n = 0;
        ASSERT_TRUE(Genera_Curvas_Nivel(g, por_filas, 50, nullptr, &n));
        EXPECT_EQ(n, piezas.size());
        ASSERT_EQ(por_filas.polilineas.Num(), barrido.polilineas.Num());
        for (int k = 0; k < barrido.polilineas.Num(); k++) {
            const TPolilinea9& a = por_filas.polilineas.Elem(k);
            const TPolilinea9& b = barrido.polilineas.Elem(k);
            ASSERT_EQ(a.puntos.size(), b.puntos.size()) << prueba << " " << k;
            for (size_t i = 0; i < a.puntos.size(); i++)
                ASSERT_TRUE(a.puntos[i].x == b.puntos[i].x && a.puntos[i].y == b.puntos[i].y && a.puntos[i].z == b.puntos[i].z);
            EXPECT_EQ(a.ancho, b.ancho);
        }
        // Handed over as finished while rows remain; their numbers give the order.
        TMonitorProc m;
        std::map<int64_t, std::unique_ptr<TPolilinea9>> entregadas;
        int antes = 0;
        ASSERT_TRUE(Recorre_Curvas_Nivel(g, 50, &m, [&](int64_t numero, std::unique_ptr<TPolilinea9> l) {
            EXPECT_TRUE(entregadas.emplace(numero, std::move(l)).second) << numero;
            if (m.Porcentaje() < 90) antes++;
        }));
        ASSERT_EQ(int(entregadas.size()), barrido.polilineas.Num());
        int k = 0;
        for (const auto& [numero, l] : entregadas) {
            const auto& b = barrido.polilineas.Elem(k++).puntos;
            ASSERT_EQ(l->puntos.size(), b.size()) << numero;
            for (size_t i = 0; i < b.size(); i++) ASSERT_TRUE(l->puntos[i].x == b[i].x && l->puntos[i].y == b[i].y);
        }
        EXPECT_GT(antes, barrido.polilineas.Num() / 2) << prueba;
    }
}
