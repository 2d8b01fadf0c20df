// The polyline set: searches, order, density, copies and drops.

#include "common/Proyecciones_prueba.h"
#include "maps/vector/Polilineas.h"

#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// Metres a degree of latitude, near enough for placing test points.
constexpr double Metros_Grado = 111195.0;

// The polyline is built on the heap and handed to the set, and the reference returned lets a test
// go on to name it, as in Anyade(...).nombre = n.
TPolilineaCoords& Anyade(TCjtoPolilineasCoords& cjto, int8_t tipo,
                         const std::vector<std::pair<double, double>>& pts, int id_capa = 0)
{
    auto* p = new TPolilineaCoords();
    p->tipo = tipo;
    p->id_capa = id_capa;
    for (const auto& [lon, lat] : pts) p->puntos.Nuevo() = TPuntoCoord(lon, lat);
    p->Calcula_Extremos();
    cjto.Anyade_Polilinea(p);
    return *p;
}

// A square ring of that side in degrees, its lower left corner at (x, y).
std::vector<std::pair<double, double>> Cuadrado(double x, double y, double lado)
{
    // Five points for four corners: the first is repeated to close the ring. With x = y = 1 and
    // lado = 2 they are (1,1), (1,3), (3,3), (3,1), (1,1).
    return {{x, y}, {x, y + lado}, {x + lado, y + lado}, {x + lado, y}, {x, y}};
}

// Names come out in set order, so one comparison checks both the order and the number of
// polylines.
std::vector<std::string> Nombres(TCjtoPolilineasCoords& cjto)
{
    std::vector<std::string> r;
    for (int i = 0; i < cjto.Num_Polilineas(); i++) r.push_back(cjto.Polilinea(i).nombre.Std());
    return r;
}

} // namespace

TEST(CjtoPolilineas, Densidad)
{
    Grados();
    TCjtoPolilineasCoords vacio, puntos, linea;
    EXPECT_EQ(vacio.Densidad(), 1);
    Anyade(puntos, Polilinea_Punto, {{3, 45}});
    Anyade(puntos, Polilinea_Punto, {{3.1, 45}});
    EXPECT_EQ(puntos.Densidad(), 1000);
    // The segment runs due north, so its length depends on latitude alone: 300 / 111195 is about
    // 0.0027 degrees. The 2% tolerance below leaves room for the rounded Metros_Grado.
    Anyade(linea, Polilinea_Linea, {{3, 45}, {3, 45 + 300 / Metros_Grado}});
    EXPECT_NEAR(linea.Densidad(), 0.01, 0.0002);
}

TEST(CjtoPolilineas, OrdenaPoligonosPorArea)
{
    TCjtoPolilineasCoords lineas;
    // Both lines have the same points, so nothing in their shape could justify a swap: lines must
    // keep the order they were added in.
    for (const char* n : {"a", "b"}) Anyade(lineas, Polilinea_Linea, {{1, 1}, {2, 2}}).nombre = n;
    lineas.Ordena_Poligonos_Area();
    EXPECT_EQ(Nombres(lineas), (std::vector<std::string>{"a", "b"}));

    TCjtoPolilineasCoords cjto;
    // Each name is the square's area in square degrees, the side being its root. They go in as
    // 0.5, 10, 4, neither rising nor falling, so the expected largest-first order can't come from
    // leaving or reversing the list.
    const std::pair<const char*, double> lados[] = {
        {"0.5", std::sqrt(0.5)}, {"10", std::sqrt(10.0)}, {"4", 2}};
    for (const auto& [nombre, lado] : lados)
        Anyade(cjto, Polilinea_Poligono, Cuadrado(1, 1, lado)).nombre = nombre;
    ASSERT_TRUE(cjto.Calcula_Proyectados(&Grados()));
    cjto.Ordena_Poligonos_Area();
    EXPECT_EQ(Nombres(cjto), (std::vector<std::string>{"10", "4", "0.5"}));
}

TEST(CjtoPolilineas, BuscaPolilineaPorRadioYVisibilidad)
{
    Grados();
    TProyeccion utm;
    utm.Set_Nombre("NUTM31");
    TCjtoPolilineasCoords cjto;
    // d is the degrees in one metre, so y + metros * d lies that many metres north of the line,
    // which follows the parallel of 45 degrees.
    const double y = 45, d = 1 / Metros_Grado;
    Anyade(cjto, Polilinea_Linea, {{3, y}, {3.001, y}}, 1);
    cjto.Asigna_Capas();
    // Longitude 3.0005 is the middle of the line, so the distance is measured to its inside and
    // not to an end. Each call starts from fresh search data, and the result is an index or -1.
    auto busca = [&](double metros, double radio, double metros_pixel) {
        TDatosBuscaPolilinea b;
        b.proyeccion = &utm;
        return cjto.Busca_Polilinea_Punto(TPuntoCoord(3.0005, y + metros * d), b, radio, metros_pixel);
    };
    // Ten pixels of 2 m, else 100 m without a scale.
    const struct {
        double metros, metros_pixel;
        int indice;
    } casos[] = {{15, 2, 0}, {25, 2, -1}, {90, 0, 0}, {110, 0, -1}};
    // A radius of -1 leaves the limit to the search. At 2 m a pixel it is 20 m, which takes 15 and
    // refuses 25; with 0 m a pixel it is 100 m, which takes 90 and refuses 110.
    for (const auto& c : casos) EXPECT_EQ(busca(c.metros, -1, c.metros_pixel), c.indice) << c.metros;

    // A layer hidden at the scale hides its polylines, unless one is being edited.
    cjto.capas.Capa(0).escala_max = 1;
    // Five metres is well inside the 20 m limit, so only the hidden layer can give -1 here.
    EXPECT_EQ(busca(5, -1, 2), -1);
    cjto.linea_sel = 0;
    EXPECT_EQ(busca(5, -1, 2), 0);
}

TEST(CjtoPolilineas, PoligonoDeEncima)
{
    TCjtoPolilineasCoords cjto;
    Anyade(cjto, Polilinea_Poligono, Cuadrado(1, 1, 2));
    Anyade(cjto, Polilinea_Linea, {{1, 1}, {3, 3}});
    Anyade(cjto, Polilinea_Poligono, Cuadrado(1.5, 1.5, 2));
    // 9 is no index of this set of three, so the checks below prove that the search writes the
    // result.
    int indice = 9;
    // The point is inside both squares, 1 to 3 and 1.5 to 3.5. The later polygon wins, and its
    // index is 2 because the line between them counts too.
    EXPECT_TRUE(cjto.Busca_Poligono_Punto(TPuntoCoord(2.1, 2.6), indice, &Grados()));
    EXPECT_EQ(indice, 2);
    // x = 1.2 is left of the second square, which starts at 1.5, so the search falls through to
    // the first.
    EXPECT_TRUE(cjto.Busca_Poligono_Punto(TPuntoCoord(1.2, 1.5), indice, &Grados()));
    EXPECT_EQ(indice, 0);
    EXPECT_FALSE(cjto.Busca_Poligono_Punto(TPuntoCoord(5, 5), indice, &Grados()));
    EXPECT_EQ(indice, -1);
    // The point is inside both squares, yet without a projection the search fails.
    EXPECT_FALSE(cjto.Busca_Poligono_Punto(TPuntoCoord(2, 2), indice, nullptr));
}

TEST(CjtoPolilineas, OrdenDeDibujoDeLaEditada)
{
    TCjtoPolilineasCoords cjto;
    for (const char* n : {"a", "b", "c"}) Anyade(cjto, Polilinea_Linea, {{1, 1}, {2, 2}}).nombre = n;
    cjto.linea_sel = 1;
    cjto.Envia_Atras();
    EXPECT_EQ(Nombres(cjto), (std::vector<std::string>{"b", "a", "c"}));
    EXPECT_EQ(cjto.linea_sel, 1) << "the index stays: it now names a";
    // The selected index 1 now means a, so a is the one sent to the end: b, a, c becomes b, c, a.
    cjto.Envia_Delante();
    EXPECT_EQ(Nombres(cjto), (std::vector<std::string>{"b", "c", "a"}));
    cjto.linea_sel = 2;
    // The line ran from (1,1) to (2,2), so a first longitude of 2 shows its points reversed in
    // place.
    cjto.Invierte_Seleccionada();
    EXPECT_EQ(cjto.Polilinea(2).puntos.Elem(0).longitud, 2);
    EXPECT_EQ(cjto.Polilinea_Actual(), &cjto.Polilinea(2));
    cjto.linea_sel = -1;
    cjto.Envia_Atras();
    EXPECT_EQ(Nombres(cjto), (std::vector<std::string>{"b", "c", "a"}));
    EXPECT_EQ(cjto.Polilinea_Actual(), nullptr);
}

TEST(CjtoPolilineas, UnaCapaShpAdmiteSoloSuGeometria)
{
    TElementoGPS mapa(Tipo_Mapa_Vectorial, nullptr);
    mapa.fichero = "parcels.shp";
    TCjtoPolilineasCoords cjto(&mapa);
    EXPECT_TRUE(cjto.Admite_Lineas()) << "empty";
    // The first polygon settles what a .shp set may hold; while it was empty, lines were still
    // welcome.
    Anyade(cjto, Polilinea_Poligono, Cuadrado(1, 1, 1));
    EXPECT_FALSE(cjto.Admite_Lineas());
    EXPECT_FALSE(cjto.Admite_Puntos());
    EXPECT_TRUE(cjto.Admite_Poligonos());
    // Only the file name changes, and the same set with its polygon now takes lines: the answer
    // follows the map's current name and isn't fixed when the set is built.
    mapa.fichero = "drawing.zna";
    EXPECT_TRUE(cjto.Admite_Lineas());
}

TEST(CjtoPolilineas, SoltarUnConjuntoMueveSusPolilineas)
{
    TCjtoPolilineasCoords cjto;
    Anyade(cjto, Polilinea_Linea, {{1, 1}, {2, 2}}, 3);
    cjto.Asigna_Capas();
    // Has to be on the heap, since a successful drop deletes the set that was dropped.
    auto* otro = new TCjtoPolilineasCoords();
    Anyade(*otro, Polilinea_Linea, {{5, 5}, {6, 6}}, 3).nombre = "moved";
    Anyade(*otro, Polilinea_Punto, {{7, 7}}, 4);
    otro->Asigna_Capas();
    DString error;
    ASSERT_TRUE(cjto.Anyade_Elemento(otro, 0, error)); // deletes `otro`
    ASSERT_EQ(cjto.Num_Polilineas(), 3);
    EXPECT_EQ(cjto.Polilinea(1).nombre, "moved");
    EXPECT_EQ(cjto.Polilinea(1).Retorna_Padre(), &cjto);
    EXPECT_EQ(cjto.Polilinea(1).capa, nullptr) << "no link until Asigna_Capas";
    cjto.Asigna_Capas();
    EXPECT_EQ(cjto.Polilinea(1).capa, cjto.capas.Busca_Capa(3));
    // One line was here and one was moved in, both with layer id 3; the moved point has id 4 and
    // isn't counted.
    EXPECT_EQ(cjto.capas.Busca_Capa(3)->num_elementos, 2);
    // A set can't be dropped on itself: success would delete the very set that receives the
    // polylines.
    EXPECT_FALSE(cjto.Anyade_Elemento(&cjto, 0, error));

    // Taken out, not deleted.
    std::unique_ptr<TPolilineaCoords> fuera(&cjto.Polilinea(0));
    EXPECT_TRUE(cjto.Quita_Hijo(fuera.get()));
    EXPECT_EQ(cjto.Num_Polilineas(), 2);
    // The polyline is still alive in fuera but no longer belongs to the set, so a second removal
    // finds nothing.
    EXPECT_FALSE(cjto.Quita_Hijo(fuera.get()));
}

TEST(CjtoPolilineas, CopiaAnyadeLasCapasQueFaltan)
{
    TCjtoPolilineasCoords cjto, otro;
    // Both sets have a layer 3 under different names, so the copy has to choose: the receiver's
    // own layer stays.
    cjto.capas.Anyade_Capa_Id(3).nombre = "mine";
    otro.capas.Anyade_Capa_Id(3).nombre = "theirs";
    otro.capas.Anyade_Capa_Id(5).Subcapas().Anyade_Capa_Id(6);
    Anyade(otro, Polilinea_Linea, {{1, 1}, {2, 2}}, 5).nombre = "copied";
    otro.Asigna_Capas();
    cjto.Anyade_Copia(otro);
    // Layers 3 and 5 are counted; 6 sits inside 5 and is reached through Busca_Capa.
    ASSERT_EQ(cjto.capas.Num(), 2);
    EXPECT_EQ(cjto.capas.Busca_Capa(3)->nombre, "mine");
    EXPECT_TRUE(cjto.capas.Busca_Capa(6)) << "a deep copy";
    ASSERT_EQ(cjto.Num_Polilineas(), 1);
    EXPECT_EQ(cjto.Polilinea(0).nombre, "copied");
    EXPECT_EQ(cjto.Polilinea(0).capa, nullptr);
    // Unlike Anyade_Elemento, a copy leaves the source set with its polylines.
    EXPECT_EQ(otro.Num_Polilineas(), 1);
}
