// The set of a landscape's lines: closed lines cut in two, self-crossings refused
// with their position, crossings off their line refused, and the stopper obeyed.

#include "base/Idioma_zarvogps.h"
#include "terrain/Dem.h"
#include "terrain/Polilineas_3d_cjto.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

TPolilinea3Drel* Linea(const std::vector<vector3D>& puntos)
{
    auto* l = new TPolilinea3Drel;
    for (const vector3D& p : puntos) l->Anyade_Punto(new vector3D(p));
    return l;
}

TPolilinea3Drel* Anillo(double hueco)
{
    return Linea({{0, 0, 100}, {100, 0, 100}, {100, 100, 100}, {0, 100, 100}, {0, hueco, 100}});
}

TEST(CjtoPolilineas3D, DivideLasCerradasAlFinal)
{
    TCjtoPolilineas3D lineas;
    lineas.Inserta(Anillo(4.9));
    lineas.Inserta(Anillo(5.0));
    lineas.Inserta(Anillo(0));
    lineas.Divide_Cerradas(nullptr);
    ASSERT_EQ(lineas.Num(), 5);
    EXPECT_EQ(lineas.Elem(0).Num(), 4); // E, p0, p1, M
    EXPECT_EQ(lineas.Elem(1).Num(), 5); // 5.0 apart: open, untouched
    // The halves follow in the order of their lines and meet them at both ends.
    for (auto [mitad, linea] : {std::pair{3, 0}, {4, 2}}) {
        const TPolilinea3Drel &a = lineas.Elem(linea), &b = lineas.Elem(mitad);
        EXPECT_DOUBLE_EQ(b.Elem(0).Distancia(a.Elem(a.Num() - 1)), 0);
        EXPECT_DOUBLE_EQ(b.Elem(b.Num() - 1).Distancia(a.Elem(0)), 0);
    }
}

TEST(CjtoPolilineas3D, AutocruceLanza58EnElCruce)
{
    TCjtoPolilineas3D lineas;
    lineas.Inserta(Linea({{0, 0, 0}, {10, 0, 0}}));
    lineas.Inserta(Linea({{0, 0, 0}, {10, 10, 0}, {10, 0, 0}, {0, 10, 0}}));
    try {
        lineas.Comprueba_Autocruces();
        FAIL() << "no error";
    } catch (const TErrorTriang& e) {
        EXPECT_STREQ(e.mensaje.c_str(), IdiomaRelieves.Texto(58));
        EXPECT_STRNE(e.mensaje.c_str(), "");
        EXPECT_NEAR(e.posicion.x, 5, 1e-9);
        EXPECT_NEAR(e.posicion.y, 5, 1e-9);
    }
}

TEST(CjtoPolilineas3D, NodosYSimplificaEnCadaLinea)
{
    TCjtoPolilineas3D lineas;
    lineas.Inserta(Linea({{0, 0, 0}, {10, 0, 0}, {11, 0, 0}}));
    lineas.Inserta(Linea({{0, 5, 0}, {10, 5, 0}}));
    lineas.Elem(1).Anyade_Cruce({5, 5, 50});
    lineas.Inserta_Nodos(nullptr, 2.1);
    EXPECT_EQ(lineas.Elem(1).Num(), 3);
    EXPECT_TRUE(lineas.Simplifica(5.0));
    EXPECT_EQ(lineas.Elem(0).Num(), 2);
    EXPECT_EQ(lineas.Elem(1).Num(), 3); // 5 apart: nothing closer than 5
    lineas.Elem(0).Anyade_Cruce({5, 9, 0});
    EXPECT_THROW(lineas.Inserta_Nodos(nullptr, 2.1), TErrorTriang);
}

TEST(CjtoPolilineas3D, ElTopeDetieneElCorte)
{
    TCjtoPolilineas3D lineas;
    lineas.Inserta(Anillo(0));
    lineas.Inserta(Anillo(0));
    Stopper_Relieve().Para();
    try {
        lineas.Divide_Cerradas(nullptr);
        ADD_FAILURE() << "not stopped";
    } catch (const DString& t) {
        EXPECT_STREQ(t.c_str(), "Regeneracion abortada tras pulsar ESC");
    }
    Stopper_Relieve().Reinicia();
    EXPECT_EQ(lineas.Num(), 3); // stopped after the first line
}

} // namespace
