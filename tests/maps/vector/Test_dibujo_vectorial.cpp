// Vector drawings read into polyline sets and written from them, and drawings
// saved by extension.

#include "base/Monitor_proc.h"
#include "common/Proyecciones_prueba.h"
#include "data/Dibujo_vectorial.h"
#include "maps/vector/Dibujo_vectorial_polilineas.h"
#include "maps/vector/Polilineas.h"

#include <gtest/gtest.h>
#include <initializer_list>
#include <memory>
#include <utility>

namespace {

// The drawing receives the new polyline, and the reference returned stays usable by the test. The
// points are flat, with z = 0.
TPolilinea9& Linea(TDibujoVectorial& d, uint8_t tipo, int capa, std::initializer_list<std::pair<double, double>> pts)
{
    auto* l = new TPolilinea9;
    l->tipo = tipo;
    l->capa = capa;
    for (const auto& [x, y] : pts) l->puntos.push_back(vector3D(x, y, 0));
    d.polilineas.Inserta(l);
    return *l;
}

void Capa(TDibujoVectorial& d, int id, const char* nombre)
{
    auto* c = new TCapa9;
    c->id = id;
    c->nombre = nombre;
    d.capas.Inserta(c);
}

// The drawing is read as degrees in the current datum, so the x and y of the tests are longitude
// and latitude.
bool Lee(TCjtoPolilineasCoords& cjto, const TDibujoVectorial& d, DString& error, TMonitorProc* progreso = nullptr)
{
    return cjto.Lee_Dibujo_Vectorial(d, Grados(), Lista_Datums().Indice_Actual(), progreso, -1, error);
}

} // namespace

TEST(DibujoVectorial, LayersOfTheDrawing)
{
    DString error;
    {
        // No layers: one layer "0" with id 1 holds everything.
        TDibujoVectorial d;
        // Layer 44 isn't in the drawing, so the polyline must end up with id 1 instead.
        Linea(d, 0, 44, {{2, 41}, {2.1, 41.1}});
        TCjtoPolilineasCoords cjto;
        ASSERT_TRUE(Lee(cjto, d, error));
        ASSERT_EQ(cjto.capas.Num(), 1);
        EXPECT_EQ(cjto.capas.Capa(0).nombre.Std(), "0");
        EXPECT_EQ(cjto.capas.Capa(0).id, 1);
        EXPECT_EQ(cjto.Polilinea(0).id_capa, 1);
    }
    {
        // One layer takes every polyline, whatever its own id.
        TDibujoVectorial d;
        Capa(d, 3, "roads");
        Linea(d, 0, 9, {{2, 41}, {2.1, 41.1}});
        TCjtoPolilineasCoords cjto;
        ASSERT_TRUE(Lee(cjto, d, error));
        EXPECT_EQ(cjto.Polilinea(0).id_capa, cjto.capas.Capa(0).id);
    }
    {
        // Two layers: a polyline goes to the layer of its drawing layer's name; an
        // unnamed drawing layer leaves the polyline's own id.
        TDibujoVectorial d;
        Capa(d, 3, "roads");
        Capa(d, 4, "rivers");
        Capa(d, 8, "");
        Linea(d, 0, 4, {{2, 41}, {2.1, 41.1}});
        Linea(d, 0, 8, {{2, 41}, {2.1, 41.1}});
        TCjtoPolilineasCoords cjto;
        ASSERT_TRUE(Lee(cjto, d, error));
        // The link goes through the name: drawing layer 4 is "rivers", and the polyline gets the
        // id that the set gave to its own "rivers".
        EXPECT_EQ(cjto.Polilinea(0).id_capa, cjto.capas.Busca_Capa_Nombre("rivers"));
        EXPECT_EQ(cjto.Polilinea(1).id_capa, 8);
    }
}

TEST(DibujoVectorial, PointsKindsAndLabels)
{
    TDibujoVectorial d;
    // Type 1 is a polygon, and the last point repeats the first to close it.
    Linea(d, 1, 0, {{2, 41}, {2.1, 41}, {2.1, 41.1}, {2, 41}});
    // The high bit is ignored: 0x83 is read as type 3, a point. Its first position, with longitude
    // 0.0005, is dropped although the latitude is 41, which leaves one point of two.
    Linea(d, 0x80 | 3, 0, {{0.0005, 41}, {2.05, 41.05}});
    Linea(d, 0, 0, {{0.0005, 0.0005}});
    // A label with neither text nor position adds nothing, so three polylines and the label "Top"
    // make four.
    auto* vacia = new TLabel9;
    d.etiquetas.Inserta(vacia);
    auto* cima = new TLabel9;
    cima->posicion = vector3D(2.2, 41.2, 0);
    cima->texto = "Top";
    d.etiquetas.Inserta(cima);
    TCjtoPolilineasCoords cjto;
    DString error;
    ASSERT_TRUE(Lee(cjto, d, error)) << error.c_str();
    ASSERT_EQ(cjto.Num_Polilineas(), 4);
    EXPECT_EQ(cjto.Polilinea(0).tipo, Polilinea_Poligono);
    EXPECT_EQ(cjto.Polilinea(1).tipo, Polilinea_Punto);
    EXPECT_EQ(cjto.Polilinea(1).puntos.Num(), 1);
    // Every point dropped: the polyline stays, empty.
    EXPECT_EQ(cjto.Polilinea(2).puntos.Num(), 0);
    EXPECT_EQ(cjto.Polilinea(3).tipo, Polilinea_Punto);
    EXPECT_EQ(cjto.Polilinea(3).nombre.Std(), "Top");

    TDibujoVectorial salida;
    // The level type has no counterpart among the types written and goes out as 0, a plain line.
    // Having no points doesn't keep this polyline from being written.
    cjto.Polilinea(2).tipo = Polilinea_Nivel;
    cjto.Escribe_Dibujo_Vectorial(salida, Grados(), Lista_Datums().Indice_Actual(), nullptr);
    ASSERT_EQ(salida.polilineas.Num(), 4);
    EXPECT_EQ(salida.polilineas[0].tipo, 1);
    EXPECT_EQ(salida.polilineas[2].tipo, 0);
    // What came in as a label goes out as a polyline of type 3.
    EXPECT_EQ(salida.polilineas[3].tipo, 3);
    EXPECT_NEAR(salida.polilineas[0].puntos[1].x, 2.1, 1e-6);
    EXPECT_EQ(salida.capas.Num(), cjto.capas.Num());
}

TEST(DibujoVectorial, CancelledReadKeepsWhatWasRead)
{
    TDibujoVectorial d;
    for (int i = 0; i < 5; i++) Linea(d, 0, 0, {{2, 41}, {2.1, 41.1}});
    // The user cancels while the first polyline is read.
    struct Cancela_Al_Avanzar : TMonitorProc {
        void Avanza(int n) override
        {
            // The base class advances first and the cancel comes after, so the request arrives
            // while a polyline is in progress. That one is finished and kept, and the other four
            // are not read.
            TMonitorProc::Avanza(n);
            Cancela();
        }
    } progreso;
    TCjtoPolilineasCoords cjto;
    // Starts with text to show that the read clears it. A false result with an empty error is how
    // a caller tells a cancel from a failure.
    DString error("x");
    EXPECT_FALSE(Lee(cjto, d, error, &progreso));
    EXPECT_TRUE(error.Es_Vacia());
    EXPECT_EQ(cjto.Num_Polilineas(), 1);
}

TEST(DibujoVectorial, SavedByExtension)
{
    TDibujoVectorial d;
    Linea(d, 0, 0, {{2, 41}, {2.1, 41.1}});
    DString error;
    // The message names the file without its folder.
    EXPECT_FALSE(Guarda_Dibujo_Vectorial("/tmp/folder/drawing.xyz", d, Grados(), error, nullptr));
    EXPECT_EQ(error.Std(), " Guarda_Dibujo_Vectorial: extension no reconocida: drawing.xyz");
    // This extension is recognised even in capitals, but is refused with a message of its own.
    EXPECT_FALSE(Guarda_Dibujo_Vectorial("/tmp/folder/drawing.DWG", d, Grados(), error, nullptr));
    EXPECT_EQ(error.Std(), "DWG files are not available");
}
