// Editing the polylines of a set in the view, and the undo history of those edits.

#include "common/Proyecciones_prueba.h"
#include "data/Atributos_lineas.h"
#include "data/Polilinea_prueba.h"
#include "maps/vector/Polilineas.h"
#include "maps/vector/Undo_lineas.h"

#include <cmath>
#include <memory>
#include <gtest/gtest.h>

using namespace polilinea_prueba;

namespace {

class EdicionPolilineas : public VistaPolilineas {
protected:
    void SetUp() override
    {
        Grados();
        VistaPolilineas::SetUp();
    }
    // The last argument of Llena says that the points are metres; UneEnLosExtremos passes false
    // because it has already turned its own into degrees.
    TPolilineaCoords& Nueva(int8_t tipo, const Puntos& puntos)
    {
        auto* p = new TPolilineaCoords();
        Llena(*p, tipo, puntos, true);
        cjto.Anyade_Polilinea(p);
        return *p;
    }
    // The point's metres east and north of the view's centre.
    static std::pair<double, double> Metros(const TPuntoCoord& c)
    {
        // Both points are taken in zone 31, so their difference is a plain offset in metres.
        TPuntoUTM u, o;
        c.Get_UTM(u, 31);
        Utm(0, 0).Get_UTM(o, 31);
        return {u.x - o.x, u.y - o.y};
    }
    // Positions in metres (rounded to 10 m: float degrees hold about half a metre).
    static Puntos Todos(const TPolilineaCoords& p)
    {
        Puntos r;
        for (int i = 0; i < p.puntos.Num(); i++) {
            const auto [x, y] = Metros(p.puntos.Elem(i));
            // Rounding to tens lets the lists be compared exactly: 99.6 becomes 9.96, then 10,
            // then 100. Test positions therefore have to be multiples of 10.
            r.push_back({std::round(x / 10) * 10, std::round(y / 10) * 10});
        }
        return r;
    }

    TCjtoPolilineasCoords cjto;
};

} // namespace

TEST_F(EdicionPolilineas, NuevaPolilineaDeNivelLlevaElNivel)
{
    // With true the given position becomes the first vertex and is selected. The call further down
    // passes false and gets a selected line with no points. The level 850 is kept for the level
    // line only; the plain one has no attributes at all.
    cjto.Nueva_Polilinea(Utm(0, 0), true, v, 850, Polilinea_Nivel);
    ASSERT_EQ(cjto.Num_Polilineas(), 1);
    ASSERT_TRUE(cjto.Polilinea(0).atributos);
    EXPECT_EQ(cjto.Polilinea(0).atributos->nivel, 850);
    EXPECT_EQ(cjto.Polilinea(0).puntos.Num(), 1);
    EXPECT_EQ(cjto.linea_sel, 0);
    EXPECT_EQ(cjto.punto_sel, 0);
    cjto.Nueva_Polilinea(Utm(0, 0), false, v, 850, Polilinea_Linea);
    EXPECT_FALSE(cjto.Polilinea(1).atributos);
    EXPECT_EQ(cjto.Polilinea(1).puntos.Num(), 0);
    EXPECT_EQ(cjto.linea_sel, 1);
}

TEST_F(EdicionPolilineas, PoligonoSeCierraAlSegundoPunto)
{
    cjto.Nueva_Polilinea(Utm(0, 0), true, v, 0, Polilinea_Poligono);
    // The pair -1, -1 means that there is no target vertex, so the position itself is used.
    ASSERT_TRUE(cjto.Anyade_Punto(Utm(100, 0), -1, -1, v, false));
    EXPECT_EQ(Todos(cjto.Polilinea(0)), (Puntos{{0, 0}, {100, 0}, {0, 0}}));
    // The new vertex goes after the selected one, index 1, and so before the closing copy of the
    // first point. The selection moves to 2, the new vertex, and not to the closing point at 3.
    ASSERT_TRUE(cjto.Anyade_Punto(Utm(100, 100), -1, -1, v, false));
    EXPECT_EQ(Todos(cjto.Polilinea(0)), (Puntos{{0, 0}, {100, 0}, {100, 100}, {0, 0}}));
    EXPECT_EQ(cjto.punto_sel, 2);
}

TEST_F(EdicionPolilineas, AnyadePuntoRechazos)
{
    Nueva(Polilinea_Punto, {{0, 0}});
    cjto.Selecciona(0, 0, v);
    // A point polyline never grows beyond its one position.
    EXPECT_FALSE(cjto.Anyade_Punto(Utm(10, 10), -1, -1, v, false));
    EXPECT_EQ(cjto.Polilinea(0).puntos.Num(), 1);

    // A target in the edited line that closes neither end: only with unir_propia.
    Nueva(Polilinea_Linea, {{0, 0}, {100, 0}, {200, 0}, {300, 0}});
    cjto.Selecciona(1, 1, v);
    EXPECT_FALSE(cjto.Anyade_Punto(Utm(50, 50), 1, 3, v, false));
    EXPECT_EQ(cjto.Polilinea(1).puntos.Num(), 4);
    // The same call with unir_propia set goes through. The new vertex follows the selected one,
    // index 1, and takes the target's position (300, 0) rather than (50, 50), so 300 appears
    // twice.
    EXPECT_TRUE(cjto.Anyade_Punto(Utm(50, 50), 1, 3, v, true));
    EXPECT_EQ(Todos(cjto.Polilinea(1)), (Puntos{{0, 0}, {100, 0}, {300, 0}, {200, 0}, {300, 0}}));
}

TEST_F(EdicionPolilineas, AnyadePuntoCierraYAjustaAOtra)
{
    Nueva(Polilinea_Linea, {{0, 0}, {100, 0}, {100, 100}});
    Nueva(Polilinea_Linea, {{500, 500}, {600, 600}});
    // At the last point, a target on the first closes the line at its end.
    cjto.Selecciona(0, 2, v);
    ASSERT_TRUE(cjto.Anyade_Punto(Utm(3, 3), 0, 0, v, false));
    EXPECT_EQ(Todos(cjto.Polilinea(0)).back(), (std::pair<double, double>{0, 0}));
    // A target of another polyline is copied.
    cjto.Selecciona(0, 0, v);
    // Vertex 0 is selected, so the new one lands at index 1, at the target's (600, 600) and not at
    // the (490, 490) asked for.
    ASSERT_TRUE(cjto.Anyade_Punto(Utm(490, 490), 1, 1, v, false));
    EXPECT_EQ(Todos(cjto.Polilinea(0))[1], (std::pair<double, double>{600, 600}));
    EXPECT_EQ(cjto.punto_sel, 1);
}

TEST_F(EdicionPolilineas, InsertaCercaDelPrimerPuntoVaDelante)
{
    Nueva(Polilinea_Linea, {{0, 0}, {100, 0}, {200, 0}});
    // The position lies beyond the first point, on the outer side of the first segment, so it
    // becomes the new start of the line.
    ASSERT_TRUE(cjto.Inserta_Punto_Cercano(Utm(-20, 0), 0, v, false));
    EXPECT_EQ(Todos(cjto.Polilinea(0)), (Puntos{{-20, 0}, {0, 0}, {100, 0}, {200, 0}}));
    // The nearest segment now runs from 100 to 200, and the vertex goes between its ends.
    ASSERT_TRUE(cjto.Inserta_Punto_Cercano(Utm(150, 10), 0, v, false));
    EXPECT_EQ(Todos(cjto.Polilinea(0)), (Puntos{{-20, 0}, {0, 0}, {100, 0}, {150, 10}, {200, 0}}));
}

TEST_F(EdicionPolilineas, MueveRangoConElMismoDesplazamiento)
{
    Nueva(Polilinea_Linea, {{0, 0}, {100, 0}, {200, 0}, {300, 0}});
    Nueva(Polilinea_Linea, {{1000, 1000}, {1100, 1000}});
    cjto.Selecciona(0, 1, v);
    cjto.Selecciona_Rango(0, 2, v);
    // The grabbed vertex is the reference: its shift on the screen is applied to the whole range,
    // vertices 1 and 2.
    cjto.punto_agarre = 1;
    // 5 pixels right and 2 up are 50 m east and 20 m north; a range never snaps.
    const vector2D agarre = Pantalla(Utm(100, 0));
    // Screen y grows downwards, so going north subtracts pixels. Vertex 0 of the other line is
    // passed as a target on purpose, and the range has to ignore it.
    ASSERT_TRUE(cjto.Mueve_Puntos(TPointIG(int(std::lround(agarre.x)) + 5, int(std::lround(agarre.y)) - 2), 1, 0,
                                  v, false));
    // Screen positions are whole pixels: within a pixel (10 m) of the offset.
    const Puntos movidos = Todos(cjto.Polilinea(0));
    // Vertices 0 and 3 are outside the range and stay where they were.
    const Puntos esperados{{0, 0}, {150, 20}, {250, 20}, {300, 0}};
    for (size_t i = 0; i < esperados.size(); i++) {
        EXPECT_NEAR(movidos[i].first, esperados[i].first, 10) << i;
        EXPECT_NEAR(movidos[i].second, esperados[i].second, 10) << i;
    }
    // A single point snaps onto the target of another line.
    cjto.Selecciona(0, 3, v);
    cjto.punto_agarre = 3;
    // The screen position (0, 0) plays no part: the vertex takes the position of the target, the
    // second point of the other line.
    ASSERT_TRUE(cjto.Mueve_Puntos(TPointIG(0, 0), 1, 1, v, false));
    EXPECT_EQ(Todos(cjto.Polilinea(0))[3], (std::pair<double, double>{1100, 1000}));
    // Without a grabbed point nothing moves.
    cjto.punto_agarre = -1;
    EXPECT_FALSE(cjto.Mueve_Puntos(TPointIG(0, 0), -1, -1, v, false));
}

TEST_F(EdicionPolilineas, CopiaDelRangoSeleccionado)
{
    Nueva(Polilinea_Linea, {{0, 0}, {100, 0}, {200, 0}, {300, 0}, {400, 0}});
    EXPECT_EQ(cjto.Copia_Rango_Seleccionado(), nullptr);
    cjto.Selecciona(0, 3, v);
    EXPECT_EQ(cjto.Copia_Rango_Seleccionado(), nullptr) << "one point is no range";
    // A range grown backwards from its anchor.
    cjto.Selecciona_Rango(0, 1, v);
    // The anchor is vertex 3 and the range ends at 1, yet the copy runs from 1 to 3, in the order
    // of the line. The caller owns the copy, and the source keeps its five points.
    std::unique_ptr<TPolilineaCoords> copia(cjto.Copia_Rango_Seleccionado());
    ASSERT_TRUE(copia);
    EXPECT_EQ(Todos(*copia), (Puntos{{100, 0}, {200, 0}, {300, 0}}));
    EXPECT_EQ(copia->tipo, Polilinea_Linea);
    EXPECT_EQ(cjto.Polilinea(0).puntos.Num(), 5);
    cjto.Deselecciona_Puntos(v);
    EXPECT_EQ(cjto.Copia_Rango_Seleccionado(), nullptr);
}

TEST_F(EdicionPolilineas, SeleccionaRangoSinAncla)
{
    Nueva(Polilinea_Linea, {{0, 0}, {100, 0}, {200, 0}});
    cjto.linea_sel = 0;
    // Without an anchor the range has no start: punto_sel takes the -1 while the end is still
    // recorded.
    cjto.punto_ancla = -1;
    cjto.Selecciona_Rango(0, 2, v);
    EXPECT_EQ(cjto.punto_sel, -1);
    EXPECT_EQ(cjto.punto_fin, 2);
}

TEST_F(EdicionPolilineas, UneEnLosExtremos)
{
    // Near 0° 0° float degrees hold millimetres; metres east and north of 0.01°
    // 0.01° (0° 0° itself is no position).
    constexpr double Grado = 111195.0, Origen = 0.01;
    const auto linea = [&](const char* nombre, const Puntos& metros) {
        Puntos grados;
        // One factor serves both axes because, this close to the equator, a degree of longitude is
        // practically as long as one of latitude.
        for (const auto& [x, y] : metros) grados.push_back({Origen + x / Grado, Origen + y / Grado});
        auto* p = new TPolilineaCoords();
        Llena(*p, Polilinea_Linea, grados, false);
        p->nombre = nombre;
        cjto.Anyade_Polilinea(p);
    };
    // B's last point 4.9 m from A's first point; C's first 5.5 m from A's last.
    linea("A", {{0, 0}, {100, 0}, {200, 0}});
    linea("B", {{-200, 50}, {-100, 50}, {-2.9, 3.95}});
    linea("C", {{205.5, 0}, {300, 0}});
    // Vertex 1 is in the middle of A, and only an end can be joined.
    EXPECT_EQ(cjto.Une_Polilinea_Extremo(0, 1, false), -1);
    // Vertex 2 is an end, but C starts 5.5 m away, which is too far. B's 4.9 m, from 2.9 and 3.95,
    // is near enough.
    EXPECT_EQ(cjto.Une_Polilinea_Extremo(0, 2, false), -1);
    // With true the call only looks: it returns the index of the polyline that would be joined, B,
    // and the set still has three.
    EXPECT_EQ(cjto.Une_Polilinea_Extremo(0, 0, true), 1);
    EXPECT_EQ(cjto.Num_Polilineas(), 3);
    EXPECT_EQ(cjto.Une_Polilinea_Extremo(0, 0, false), 0);
    ASSERT_EQ(cjto.Num_Polilineas(), 2);
    const TPolilineaCoords& a = cjto.Polilinea(0);
    EXPECT_EQ(a.nombre.Std(), "A");
    // Three and three points make five, since the two that meet become one. It is A's point at 0
    // that stays, and B's at -2.9 that goes. B comes first because the join is at A's start.
    ASSERT_EQ(a.puntos.Num(), 5);
    const double esperado[] = {-200, -100, 0, 100, 200};
    for (int i = 0; i < 5; i++) EXPECT_NEAR((a.puntos.Elem(i).longitud - Origen) * Grado, esperado[i], 0.01) << i;
    EXPECT_EQ(cjto.Polilinea(1).nombre.Std(), "C");
}

TEST_F(EdicionPolilineas, MismoNivel)
{
    Nueva(Polilinea_Nivel, {{0, 0}}).Pon_Nivel(1200.4, 0);
    Nueva(Polilinea_Nivel, {{0, 0}}).Pon_Nivel(1200.9, 0);
    Nueva(Polilinea_Nivel, {{0, 0}}).Pon_Nivel(1201.5, 0);
    Nueva(Polilinea_Linea, {{0, 0}});
    // Levels 0.5 apart count as the same, and those 1.1 apart do not.
    EXPECT_TRUE(cjto.Mismo_Nivel(0, 1));
    EXPECT_FALSE(cjto.Mismo_Nivel(0, 2));
    // A line without a level matches a level line, while an index outside the set matches nothing.
    EXPECT_TRUE(cjto.Mismo_Nivel(0, 3));
    EXPECT_FALSE(cjto.Mismo_Nivel(0, 7));
}

// --- The undo history ---

TEST_F(EdicionPolilineas, DeshacerUnCorteEsUnGrupo)
{
    Nueva(Polilinea_Linea, {{0, 0}, {100, 0}, {200, 0}, {300, 0}});
    TUndoEditLineas undo;
    // The step has to be recorded before the cut, while the polyline still has its four points to
    // go back to.
    undo.Registra(cjto, cjto.Polilinea(0), false, false, false);
    const int nueva = cjto.Divide_Polilinea(0, 2);
    ASSERT_EQ(nueva, 1);
    // The new half is recorded after the cut, once it exists. Its last two flags mark it as new
    // and tie it to the record before, so that a single undo takes back both.
    undo.Registra(cjto, cjto.Polilinea(nueva), false, true, true);
    // The vertex at the cut, index 2, belongs to both halves.
    EXPECT_EQ(Todos(cjto.Polilinea(0)), (Puntos{{0, 0}, {100, 0}, {200, 0}}));
    EXPECT_EQ(Todos(cjto.Polilinea(1)), (Puntos{{200, 0}, {300, 0}}));

    undo.Deshaz(cjto);
    ASSERT_EQ(cjto.Num_Polilineas(), 1);
    EXPECT_EQ(Todos(cjto.Polilinea(0)), (Puntos{{0, 0}, {100, 0}, {200, 0}, {300, 0}}));
    EXPECT_EQ(undo.Num_Deshacer(), 0);
    // The counter holds records and not groups: one undo moved two of them.
    EXPECT_EQ(undo.Num_Rehacer(), 2);

    undo.Rehaz(cjto);
    ASSERT_EQ(cjto.Num_Polilineas(), 2);
    EXPECT_EQ(Todos(cjto.Polilinea(0)), (Puntos{{0, 0}, {100, 0}, {200, 0}}));
    EXPECT_EQ(Todos(cjto.Polilinea(1)), (Puntos{{200, 0}, {300, 0}}));
}

TEST_F(EdicionPolilineas, DeshacerBorradoYLimiteDePasos)
{
    Nueva(Polilinea_Linea, {{0, 0}, {100, 0}}).nombre = "X";
    TUndoEditLineas undo;
    // The first flag marks a deletion. The polyline is recorded while it still exists, which is
    // what lets the undo build it again, name included.
    undo.Registra(cjto, cjto.Polilinea(0), true, false, false);
    cjto.Borra_Polilinea(0);
    undo.Deshaz(cjto);
    ASSERT_EQ(cjto.Num_Polilineas(), 1);
    EXPECT_EQ(cjto.Polilinea(0).nombre.Std(), "X");
    undo.Rehaz(cjto);
    EXPECT_EQ(cjto.Num_Polilineas(), 0);

    Nueva(Polilinea_Linea, {{0, 0}});
    // More records than the history holds: the count stops at Max_Pasos.
    for (int i = 0; i < 25; i++) undo.Registra(cjto, cjto.Polilinea(0), false, false, false);
    EXPECT_EQ(undo.Num_Deshacer(), TUndoEditLineas::Max_Pasos);
    EXPECT_EQ(undo.Num_Rehacer(), 0);
    // Another set drops the undo steps.
    TCjtoPolilineasCoords otro;
    undo.Deshaz(otro);
    EXPECT_EQ(undo.Num_Deshacer(), 0);
}

TEST_F(EdicionPolilineas, UnPasoNoTocaUnaPolilineaPosterior)
{
    Nueva(Polilinea_Linea, {{0, 0}, {100, 0}});
    TUndoEditLineas undo;
    undo.Registra(cjto, cjto.Polilinea(0), false, false, false);
    // The deletion isn't recorded, so the history still holds a step for a polyline that is gone.
    cjto.Borra_Polilinea(0);
    // A new polyline, maybe at the freed address, is not the recorded one.
    Nueva(Polilinea_Linea, {{500, 500}, {600, 600}});
    undo.Deshaz(cjto);
    EXPECT_EQ(Todos(cjto.Polilinea(0)), (Puntos{{500, 500}, {600, 600}}));
    // The step changes nothing in the set but is still moved over to the redo side.
    EXPECT_EQ(undo.Num_Rehacer(), 1);
}
