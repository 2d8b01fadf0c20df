// Contour cells: walks from crossing to crossing that close (or not) into cells,
// duplicates and the outer cell removed, isolated and self-crossing cells reported.

#include "Celdas_prueba.h"
#include "base/Idioma_zarvogps.h"

#include <gtest/gtest.h>
#include <array>
#include <cmath>
#include <vector>

namespace {

// A ring of n ridge lines of two points each, end to end, around a centre far from
// the plane's origin; every corner is a crossing of two neighbouring lines.
struct Anillo {
    TCjtoPolilineas3D lineas;
    TCjtoIntersecciones cruces{lineas};
    TCjtoContornos contornos;

    Anillo(int n, double lado)
    {
        const double r = lado / (2 * std::sin(M_PI / n));
        auto esquina = [&](int k) {
            const double a = 2 * M_PI * (k % n) / n;
            return vector3D(10000 + r * std::cos(a), 20000 + r * std::sin(a), 500);
        };
        for (int k = 0; k < n; k++) {
            auto* l = new TPolilinea3Drel;
            l->tipo = TPolilinea3Drel::Linea_Cresta;
            l->Anyade_Punto(new vector3D(esquina(k)));
            l->Anyade_Punto(new vector3D(esquina(k + 1)));
            lineas.Inserta(l);
        }
        Calcula_Todas(lineas, cruces, false, 1.1);
    }
};

TEST(Contornos, PasosDeUnaVuelta)
{
    // The walk and its reverse go round the same cell: the second is refused.
    struct Caso {
        int lados, celdas;
    };
    for (const Caso& c : std::vector<Caso>{{4, 1}, {100, 1}, {101, 0}}) {
        Anillo anillo(c.lados, 30);
        ASSERT_EQ(anillo.cruces.Num(), c.lados);
        anillo.contornos.Calcula_Contornos(anillo.cruces, false);
        ASSERT_EQ(anillo.contornos.contornos.Num(), c.celdas) << c.lados;
        if (c.celdas == 0) continue;
        const TContorno& celda = anillo.contornos.contornos.Elem(0);
        EXPECT_EQ(celda.poligono.Num(), c.lados + 1);
        EXPECT_EQ(celda.lineas.Num(), c.lados);
        EXPECT_EQ(celda.cruces.Num(), c.lados);
        const double r = 30 / (2 * std::sin(M_PI / c.lados));
        EXPECT_NEAR(celda.area, c.lados * r * r * std::sin(2 * M_PI / c.lados) / 2, 1e-6);
        EXPECT_NEAR(celda.centro.x, 10000, 1e-6);
        for (int i = 0; i < anillo.cruces.Num(); i++) EXPECT_EQ(anillo.cruces.Elem(i).contornos, 1);
    }
}

TEST(Contornos, CruceLlenoNoEmpiezaVueltas)
{
    for (int usados : {4, 5}) {
        Anillo anillo(4, 30);
        for (int i = 0; i < anillo.cruces.Num(); i++) anillo.cruces.Elem(i).contornos = usados;
        anillo.contornos.Calcula_Contornos(anillo.cruces, false);
        EXPECT_EQ(anillo.contornos.contornos.Num(), usados == 4 ? 1 : 0) << usados;
    }
    // In a partial run only selected crossings start walks.
    Anillo parcial(4, 30);
    parcial.contornos.Calcula_Contornos(parcial.cruces, true);
    EXPECT_EQ(parcial.contornos.contornos.Num(), 0);
}

TEST(Contornos, CentrosCercanos)
{
    for (double d : {1.9, 2.1}) {
        TCjtoContornos set;
        ASSERT_TRUE(set.Anyade_Contorno(Celda({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}}).release()));
        auto otra = Celda({{d, 0, 0}, {10 + d, 0, 0}, {10 + d, 10, 0}, {d, 10, 0}});
        const bool tomada = set.Anyade_Contorno(otra.get());
        if (tomada) otra.release();
        EXPECT_EQ(tomada, d > 2) << d;
    }
    TContorno vacia;
    EXPECT_FALSE(TCjtoContornos().Anyade_Contorno(&vacia));
}

TEST(Contornos, CierraEnSentidoAntihorario)
{
    const auto c = Celda({{0, 0, 0}, {0, 10, 0}, {20, 10, 0}, {20, 0, 0}});
    c->nodos.Elem(1) = true;
    c->Cierra();
    EXPECT_DOUBLE_EQ(c->area, 200);
    // Reversed: the node of the second corner is now second from the end.
    EXPECT_EQ(c->poligono.Elem(1).x, 1020);
    EXPECT_EQ(c->poligono.Elem(1).y, 2000);
    EXPECT_TRUE(c->nodos.Elem(3));
    EXPECT_FALSE(c->nodos.Elem(1));
}

// A cell set of the given rectangles (corner, width, height) in that order.
void Rectangulos(TCjtoContornos& set, const std::vector<std::array<double, 4>>& r)
{
    for (const auto& [x, y, w, h] : r) {
        auto c = Celda({{x, y, 0}, {x + w, y, 0}, {x + w, y + h, 0}, {x, y + h, 0}});
        c->Cierra();
        c->Calcula_Centro();
        set.contornos.Inserta(c.release());
    }
}

TEST(Contornos, QuitaExterior)
{
    struct Caso {
        const char* nombre;
        std::vector<std::array<double, 4>> celdas;
        int quedan;
        double mayor_queda;
    };
    const std::vector<Caso> casos = {
        // 100 of 200 and the first corners of the others inside: removed.
        {"0.5 con interiores", {{1, 1, 6, 10}, {2, 2, 4, 10}, {0, 0, 10, 10}}, 2, 60},
        // 100 of 200 and the others' first corners outside it: kept.
        {"0.5 sin interiores", {{20, 0, 6, 10}, {30, 0, 4, 10}, {0, 0, 10, 10}}, 3, 100},
        // 100 of 160: removed at once.
        {"0.625", {{20, 0, 6, 10}, {30, 0, 0.1, 0.1}, {0, 0, 10, 10}}, 2, 60},
        // 40 of 100: kept.
        {"0.4", {{20, 0, 3, 10}, {30, 0, 3, 10}, {0, 0, 4, 10}}, 3, 40},
    };
    for (const Caso& c : casos) {
        TCjtoContornos set;
        Rectangulos(set, c.celdas);
        set.Quita_Exterior();
        ASSERT_EQ(set.contornos.Num(), c.quedan) << c.nombre;
        double mayor = 0;
        for (int i = 0; i < set.contornos.Num(); i++) mayor = std::max(mayor, set.contornos.Elem(i).area);
        EXPECT_NEAR(mayor, c.mayor_queda, 1e-9) << c.nombre;
    }
}

TEST(Contornos, DosLineasQueSeCortanDosVecesEstanAisladas)
{
    TCjtoPolilineas3D lineas;
    auto linea = [&lineas](std::vector<vector3D> puntos) {
        auto* l = new TPolilinea3Drel;
        l->tipo = TPolilinea3Drel::Linea_Cresta;
        for (const vector3D& p : puntos) l->Anyade_Punto(new vector3D(p + vector3D(5000, 7000, 0)));
        lineas.Inserta(l);
    };
    linea({{0, 0, 100}, {100, 0, 100}});
    linea({{10, -20, 100}, {30, 20, 100}, {70, 20, 100}, {90, -20, 100}});
    TCjtoIntersecciones cruces(lineas);
    Calcula_Todas(lineas, cruces, false, 1.1);
    lineas.Inserta_Nodos(nullptr, 2.1);
    ASSERT_EQ(cruces.Num(), 2);
    TCjtoContornos set;
    set.Calcula_Contornos(cruces, false);
    ASSERT_EQ(set.contornos.Num(), 1);
    set.Marca_Aislados();
    ASSERT_EQ(set.errores.Num(), 1);
    EXPECT_EQ(set.errores.Elem(0), 0);
    EXPECT_STREQ(set.texto_error.c_str(), IdiomaRelieves.Texto(56));
    // A ring of four lines bounds one cell but is no pair of lines.
    Anillo anillo(4, 30);
    anillo.contornos.Calcula_Contornos(anillo.cruces, false);
    anillo.contornos.Marca_Aislados();
    EXPECT_EQ(anillo.contornos.errores.Num(), 0);
}

TEST(Contornos, CeldaQueSeCruzaLanza)
{
    TCjtoContornos set;
    Rectangulos(set, {{0, 0, 10, 10}});
    set.contornos.Inserta(Celda({{0, 0, 0}, {10, 10, 0}, {10, 0, 0}, {0, 10, 0}}).release());
    try {
        set.Comprueba_Cruces();
        FAIL() << "no error";
    } catch (const TErrorTriang& e) {
        EXPECT_STREQ(e.mensaje.c_str(), "Contorno con cruce interno");
        EXPECT_NEAR(e.posicion.x, 1005, 1e-9);
        EXPECT_NEAR(e.posicion.y, 2005, 1e-9);
    }
    ASSERT_EQ(set.errores.Num(), 1);
    EXPECT_EQ(set.errores.Elem(0), 1);
}

} // namespace
