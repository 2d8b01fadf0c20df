// The whole-set tools of a polyline set.

#include "common/Proyecciones_prueba.h"
#include "data/Atributos_lineas.h"
#include "maps/vector/Polilineas.h"
#include "maps/vector/Union_rios.h"

#include <gtest/gtest.h>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace {

// Near 0° 0° float degrees hold millimetres: positions in metres east and north of
// 0.01° 0.01° (0° 0° itself is no position).
constexpr double Grado = 111195.0, Origen = 0.01;

// Both axes use the same metres per degree, which holds only because the points lie by the
// equator, where a degree of longitude is as long as one of latitude. For example x = 100 gives
// 0.01 + 100 / 111195, about 0.010899 degrees.
TPuntoCoord Punto(double x, double y)
{
    return TPuntoCoord(float(Origen + x / Grado), float(Origen + y / Grado));
}

// Inverse of Punto. The stored floats leave a small remainder, so results are compared with a
// tolerance or rounded first.
double Este(const TPuntoCoord& c)
{
    return (c.longitud - Origen) * Grado;
}

double Norte(const TPuntoCoord& c)
{
    return (c.latitud - Origen) * Grado;
}

using Puntos = std::vector<std::pair<double, double>>;

// The set keeps the very object made here, so a test can go on changing the line through the
// returned reference after it was added.
TPolilineaCoords& Anyade(TCjtoPolilineasCoords& cjto, int8_t tipo, const Puntos& metros, int id_capa = 0,
                         const char* nombre = "")
{
    auto* p = new TPolilineaCoords();
    p->tipo = tipo;
    p->id_capa = id_capa;
    p->nombre = nombre;
    for (const auto& [x, y] : metros) p->puntos.Nuevo() = Punto(x, y);
    // Points are written straight into puntos, so the extent is worked out once they are all in.
    p->Calcula_Extremos();
    cjto.Anyade_Polilinea(p);
    return *p;
}

// Layer ids in the set's order, so one comparison checks both where the lines ended up and which
// layer each has.
std::vector<int> Capas(const TCjtoPolilineasCoords& cjto)
{
    std::vector<int> r;
    for (int i = 0; i < cjto.Num_Polilineas(); i++) r.push_back(cjto.Polilinea(i).id_capa);
    return r;
}

std::vector<std::string> Nombres(const TCjtoPolilineasCoords& cjto)
{
    std::vector<std::string> r;
    for (int i = 0; i < cjto.Num_Polilineas(); i++) r.push_back(cjto.Polilinea(i).nombre.Std());
    return r;
}

// UTM zone 31, metric.
TProyeccion& Plano()
{
    // The zone spans 0 to 6 degrees east, so points near 0.01 degrees fall just inside it.
    static TProyeccion p;
    // The static initialiser runs its lambda on the first call only; later calls return the
    // projection already filled.
    static const bool hecho = [] {
        Grados();
        p.Copia(&UTM31());
        return true;
    }();
    (void)hecho;
    return p;
}

// The points of polyline i in whole metres.
Puntos Metros(const TCjtoPolilineasCoords& cjto, int i)
{
    // Rounding drops the float remainder, so a whole point list can be compared with == against
    // literal metres.
    Puntos r;
    const TPolilineaCoords& p = cjto.Polilinea(i);
    for (int k = 0; k < p.puntos.Num(); k++)
        r.emplace_back(std::round(Este(p.puntos.Elem(k))), std::round(Norte(p.puntos.Elem(k))));
    return r;
}

// Layer ids given to the pieces. The tests below join 271, 282 and 287 with one another, while a
// 280 piece is removed without lending its points.
constexpr int Rio = 271, Rio2 = 282, Rio3 = 287, Afluente = 280;
// Four points matter: a river of three is never grown, only taken by another.
const Puntos Rio_Este = {{0, 0}, {100, 0}, {200, 0}, {300, 0}};

} // namespace

TEST(HerramientasPolilineas, OrdenaPorCapa)
{
    TCjtoPolilineasCoords c;
    c.capas.Anyade_Capa_Id(1);
    c.capas.Anyade_Capa_Id(2);
    // Layer 3 is not in the tree; its line must still be kept, after those of the known layers.
    for (int id : {2, 1, 2, 3}) Anyade(c, Polilinea_Linea, {{0, 0}}, id);
    c.Ordena_Por_Capa();
    EXPECT_EQ(Capas(c), (std::vector<int>{1, 2, 2, 3}));
    EXPECT_TRUE(c.ordenado_por_capa);
}

TEST(HerramientasPolilineas, QuitaEstilosGuardaElNivel)
{
    TCjtoPolilineasCoords c;
    TPolilineaCoords& nivel = Anyade(c, Polilinea_Nivel, {{0, 0}});
    nivel.Crea_Atributos();
    nivel.atributos->nivel = 1200;
    nivel.atributos->color_linea = 0x0000FF;
    Anyade(c, Polilinea_Linea, {{0, 0}}).fuente = std::make_unique<TAttrFont>();
    // The contour's attributes must outlive this call because they also carry its level, so only
    // the colour in them becomes undefined. The plain line has nothing worth keeping and loses its
    // font.
    c.Quita_Estilos_Lineas();
    ASSERT_TRUE(c.Polilinea(0).atributos);
    EXPECT_EQ(c.Polilinea(0).atributos->nivel, 1200);
    EXPECT_FALSE(TAttrLines::Color_Definido(c.Polilinea(0).atributos->color_linea));
    EXPECT_FALSE(c.Polilinea(1).atributos);
    EXPECT_FALSE(c.Polilinea(1).fuente);
}

TEST(HerramientasPolilineas, SimplificaDuplicadas)
{
    TCjtoPolilineasCoords c;
    Anyade(c, Polilinea_Linea, {{0, 0}, {1000, 0}}, 1);
    Anyade(c, Polilinea_Linea, {{0, 0}, {1000, 0}}, 1);
    // Parallel 50 m away: its extent touches the first's only within the radius.
    Anyade(c, Polilinea_Linea, {{100, 50}, {900, 50}}, 1);
    // Half of it lies away from the others.
    Anyade(c, Polilinea_Linea, {{500, 0}, {500, 800}}, 1);
    // Duplicates are moved to layer 9999, not deleted, and the first of them stays where it was.
    // The parallel is 50 m off, inside the 100 m radius; the last line runs 800 m away from the
    // others and keeps its layer.
    c.Simplifica_Duplicadas(100, &Plano());
    EXPECT_EQ(Capas(c), (std::vector<int>{1, 9999, 9999, 1}));
    ASSERT_TRUE(c.capas.Busca_Capa(9999));
    // The pointer to the layer has to follow the changed id.
    EXPECT_EQ(c.Polilinea(1).capa, c.capas.Busca_Capa(9999));
}

TEST(HerramientasPolilineas, EtiquetaLineas)
{
    struct Caso {
        const char* etiqueta;
        double radio;
        bool excluir_k;
        const char* linea;
    };
    // A label 3 m from a vertex of an unnamed line.
    for (const Caso& k : {Caso{"Rue", 5, false, "Rue"}, Caso{"Rue", 2, false, ""}, Caso{"K.12", 5, true, ""},
                          Caso{"K12", 5, true, "K12"}, Caso{"K.12", 5, false, "K.12"}}) {
        TCjtoPolilineasCoords c;
        Anyade(c, Polilinea_Linea, {{0, 0}, {100, 0}});
        Anyade(c, Polilinea_Punto, {{103, 0}}, 0, k.etiqueta);
        c.Etiqueta_Lineas(-1, -1, k.excluir_k, k.radio);
        // An empty expected name means the label was not used. A used label leaves the set, so one
        // polyline remains instead of two.
        const bool dada = *k.linea != 0;
        EXPECT_EQ(Nombres(c)[0], k.linea) << k.etiqueta << " " << k.radio;
        EXPECT_EQ(c.Num_Polilineas(), dada ? 1 : 2) << k.etiqueta << " " << k.radio;
    }
}

TEST(HerramientasPolilineas, EtiquetaDaSuNombreUnaVezYNoRenombra)
{
    TCjtoPolilineasCoords c;
    Anyade(c, Polilinea_Linea, {{0, 0}, {100, 0}}, 0, "Named");
    Anyade(c, Polilinea_Linea, {{100, 0}, {200, 0}});
    Anyade(c, Polilinea_Linea, {{100, 0}, {100, 100}});
    Anyade(c, Polilinea_Punto, {{100, 0}}, 0, "Label");
    // With radius 0 only coinciding points match, and all three lines have a vertex at the label.
    // The named line is passed over, the first unnamed one takes the name, and the label is then
    // spent, so the third stays unnamed.
    c.Etiqueta_Lineas(-1, -1, false, 0);
    EXPECT_EQ(Nombres(c), (std::vector<std::string>{"Named", "Label", ""}));
}

TEST(HerramientasPolilineas, FusionaSubcapas)
{
    TCjtoPolilineasCoords c;
    TCapaPolilineas& diez = c.capas.Anyade_Capa_Id(10);
    diez.Subcapas().Anyade_Capa_Id(11);
    // Layer 13 sits two levels down, so the merge has to go through the whole subtree and not just
    // the direct children.
    diez.Subcapas().Anyade_Capa_Id(12).Subcapas().Anyade_Capa_Id(13);
    for (int id : {11, 12, 13, 14}) Anyade(c, Polilinea_Linea, {{0, 0}}, id);
    // Lines of 11, 12 and 13 take id 10 and point at that layer; 14 is outside the subtree and
    // keeps its id.
    c.Fusiona_Subcapas(diez);
    EXPECT_EQ(Capas(c), (std::vector<int>{10, 10, 10, 14}));
    EXPECT_EQ(c.Polilinea(2).capa, &diez);
    EXPECT_FALSE(diez.Tiene_Subcapas());
}

TEST(HerramientasPolilineas, BorraCapaDeCategoria)
{
    TCjtoPolilineasCoords c;
    TCapaPolilineas& tres = c.categorias.Anyade_Capa_Id(3);
    for (int id : {1, 2, 3}) {
        TPolilineaCoords& p = Anyade(c, Polilinea_Linea, {{0, 0}}, id, std::to_string(id).c_str());
        // The line in layer 3 gets category 0, so the category's id matches its layer but not its
        // category.
        p.categoria = uint8_t(id == 3 ? 0 : 3);
    }
    c.Borra_Capa(tres, true);
    EXPECT_EQ(Nombres(c), (std::vector<std::string>{"3"}));
    EXPECT_EQ(c.categorias.Num(), 0);
}

TEST(HerramientasPolilineas, BorraCapaQuitaLosEnlaces)
{
    TCjtoPolilineasCoords c;
    Anyade(c, Polilinea_Linea, {{0, 0}}, 5);
    Anyade(c, Polilinea_Linea, {{0, 0}}, 6);
    c.capas.Anyade_Capa_Id(5).Subcapas().Anyade_Capa_Id(6);
    // The lines were added before their layers existed, so this call is what links them; without
    // it the null checks below would prove nothing.
    c.Asigna_Capas();
    // With false the lines survive, but sub-layer 6 goes with its parent, so links to both layers
    // must be cleared or they would dangle.
    c.Borra_Capa(*c.capas.Busca_Capa(5), false);
    EXPECT_EQ(c.Polilinea(0).capa, nullptr);
    EXPECT_EQ(c.Polilinea(1).capa, nullptr);
    EXPECT_EQ(c.Num_Polilineas(), 2);
}

TEST(HerramientasPolilineas, SeparaPorCoincidencia)
{
    TCjtoPolilineasCoords c, fuera, dentro;
    Anyade(c, Polilinea_Linea, {{100, 0}, {200, 0}});
    TPolilineaCoords p;
    p.tipo = Polilinea_Linea;
    for (double x : {0, 100, 200, 300}) p.puntos.Nuevo() = Punto(x, 0);
    // The set's line covers 100 to 200 m of p, so that stretch goes to dentro, and 0 to 100 and
    // 200 to 300 go to fuera in p's order. The cut points belong to both sides, leaving no gap
    // between pieces.
    c.Separa_Polilinea_Coincidente(p, fuera, dentro, &Plano());
    ASSERT_EQ(dentro.Num_Polilineas(), 1);
    EXPECT_EQ(dentro.Polilinea(0).puntos.Num(), 2);
    ASSERT_EQ(fuera.Num_Polilineas(), 2);
    EXPECT_NEAR(Este(fuera.Polilinea(0).puntos.Elem(1)), 100, 0.01);
    EXPECT_NEAR(Este(fuera.Polilinea(1).puntos.Elem(0)), 200, 0.01);
}

TEST(HerramientasPolilineas, VectoresDeControl)
{
    TCjtoPolilineasCoords c;
    c.proyeccion.Copia(&Plano());
    Anyade(c, Polilinea_Linea, {{0, 0}, {100, 0}});
    // Without control vectors the call must leave the set as it is.
    c.Desplaza_Vectores_Control();
    EXPECT_NEAR(Este(c.Polilinea(0).puntos.Elem(1)), 100, 0.01);
    // Two control vectors 50 m north: the set moves with them, the vectors stay.
    Anyade(c, Polilinea_Control, {{0, 0}, {0, 50}});
    Anyade(c, Polilinea_Control, {{1000, 0}, {1000, 50}});
    // Both vectors call for the same shift, so the point at (100, 0) should land on (100, 50),
    // with no turn or change of scale.
    c.Desplaza_Vectores_Control();
    EXPECT_NEAR(Norte(c.Polilinea(0).puntos.Elem(1)), 50, 0.5);
    EXPECT_NEAR(Este(c.Polilinea(0).puntos.Elem(1)), 100, 0.5);
    EXPECT_NEAR(Norte(c.Polilinea(1).puntos.Elem(0)), 0, 0.01);
}

TEST(UnionRios, PiezasEnDesordenFormanUnaLinea)
{
    TCjtoPolilineasCoords c;
    Anyade(c, Polilinea_Linea, {{100, 0}, {133, 0}, {166, 0}, {200, 0}}, Rio);
    Anyade(c, Polilinea_Linea, {{0, 0}, {50, 0}, {100, 0}}, Rio2);
    // Given backwards: it is reversed before it is appended.
    Anyade(c, Polilinea_Linea, {{300, 0}, {250, 0}, {200, 0}}, Rio3);
    // The middle piece grows at both ends. Each joint keeps the end points of both pieces, so
    // (100, 0) and (200, 0) appear twice and 4 + 3 + 3 points make 10.
    Une_Rios(c);
    ASSERT_EQ(c.Num_Polilineas(), 1);
    EXPECT_EQ(Metros(c, 0),
              (Puntos{{0, 0}, {50, 0}, {100, 0}, {100, 0}, {133, 0}, {166, 0}, {200, 0}, {200, 0}, {250, 0}, {300, 0}}));
    EXPECT_EQ(c.Polilinea(0).tipo, Polilinea_Linea);
}

TEST(UnionRios, DistanciaDeLaUnion)
{
    // Exactly 1 m is only found by the 50 m passes: it joins too.
    for (const auto& [hueco, unida] : std::vector<std::pair<double, bool>>{{0.5, true}, {1, true}, {30, true}, {60, false}}) {
        TCjtoPolilineasCoords c;
        Anyade(c, Polilinea_Linea, Rio_Este, Rio);
        Anyade(c, Polilinea_Linea, {{300 + hueco, 0}, {400 + hueco, 0}}, Rio);
        Une_Rios(c);
        EXPECT_EQ(c.Num_Polilineas(), unida ? 1 : 2) << hueco;
        // A join adds the other piece's two points to the river's four without merging the ends
        // across the gap.
        EXPECT_EQ(c.Polilinea(0).puntos.Num(), unida ? 6 : 4) << hueco;
    }
}

TEST(UnionRios, CrucesYAfluentes)
{
    // Two rivers at the east end: a junction, nothing joined there.
    TCjtoPolilineasCoords cruce;
    Anyade(cruce, Polilinea_Linea, Rio_Este, Rio);
    Anyade(cruce, Polilinea_Linea, {{300, 0}, {400, 100}}, Rio);
    Anyade(cruce, Polilinea_Linea, {{300, 0}, {400, -100}}, Rio);
    // With two candidates at (300, 0) there is no single continuation, so all three pieces stay
    // apart and the first keeps its points.
    Une_Rios(cruce);
    EXPECT_EQ(cruce.Num_Polilineas(), 3);
    EXPECT_EQ(Metros(cruce, 0), Rio_Este);

    // A river and a layer-280 piece: the river joins, the other goes without its points.
    TCjtoPolilineasCoords afluente;
    Anyade(afluente, Polilinea_Linea, Rio_Este, Rio);
    Anyade(afluente, Polilinea_Linea, {{300, 0}, {300, 100}}, Afluente);
    Anyade(afluente, Polilinea_Linea, {{300, 0}, {400, 0}}, Rio);
    // The 280 piece does not count as a second river, so (300, 0) is no junction here and the two
    // rivers join into 4 + 2 points.
    Une_Rios(afluente);
    ASSERT_EQ(afluente.Num_Polilineas(), 1);
    EXPECT_EQ(Metros(afluente, 0), (Puntos{{0, 0}, {100, 0}, {200, 0}, {300, 0}, {300, 0}, {400, 0}}));
}

TEST(UnionRios, AnillosSeCierran)
{
    // The join closes the ring within 1 m: a polygon, which grows no further, though
    // one river now leaves its closing point alone.
    TCjtoPolilineasCoords anillo;
    Anyade(anillo, Polilinea_Linea, {{0, 0}, {100, 0}, {100, 100}, {50, 150}}, Rio);
    Anyade(anillo, Polilinea_Linea, {{50, 150}, {0, 100}, {0, 0.5}}, Rio);
    Anyade(anillo, Polilinea_Linea, {{50, 150}, {50, 300}}, Rio);
    // Three ends meet at (50, 150), a junction, so the first two pieces can only join at (0, 0)
    // and (0, 0.5). That gives 4 + 3 = 7 points with both ends at (50, 150), and the third river
    // remains as the second polyline.
    Une_Rios(anillo);
    ASSERT_EQ(anillo.Num_Polilineas(), 2);
    EXPECT_EQ(anillo.Polilinea(0).tipo, Polilinea_Poligono);
    EXPECT_EQ(anillo.Polilinea(0).puntos.Num(), 7);

    // Ends 20 m apart with nothing to join: a polygon afterwards.
    TCjtoPolilineasCoords abierto;
    Anyade(abierto, Polilinea_Linea, {{0, 0}, {100, 0}, {100, 100}, {20, 0}}, Rio);
    Une_Rios(abierto);
    EXPECT_EQ(abierto.Polilinea(0).tipo, Polilinea_Poligono);
}

TEST(UnionRios, PiezaCortaSoloEsAbsorbida)
{
    // Three points: never grown, though it comes first; the longer river takes it.
    TCjtoPolilineasCoords c;
    Anyade(c, Polilinea_Linea, {{300, 0}, {350, 0}, {400, 0}}, Rio);
    Anyade(c, Polilinea_Linea, Rio_Este, Rio);
    // The four-point river grows by the short piece's three points, giving 7 and ending at the
    // short piece's far end.
    Une_Rios(c);
    ASSERT_EQ(c.Num_Polilineas(), 1);
    EXPECT_EQ(Metros(c, 0).size(), 7u);
    EXPECT_EQ(Metros(c, 0).back(), (std::pair<double, double>{400, 0}));
}
