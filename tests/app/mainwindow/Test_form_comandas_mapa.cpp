// The main form's commands at a point of the map and on the view: a new route
// there (868), a waypoint inserted into a route there (856), going to a place
// (268) and the projection of the view (337).
#include "common/Form_prueba.h"
#include "Vuelo_de_cerca.h"

#include "app/mainwindow/Editor_ruta.h"
#include "app/mainwindow/Pide_coordenada.h"
#include "app/mainwindow/Pide_proyeccion.h"
#include "app/mainwindow/Unit_form_principal.h"
#include "app/view/Servicio_mapas_raster.h"
#include "app/view/Visor_zarvogps.h"
#include "coords/Proyeccion.h"
#include "coords/Punt_coords.h"
#include "data/Baliza.h"
#include "data/Cjto_balizas.h"
#include "data/Ruta.h"
#include "data/Vec_rutas.h"
#include "drawing/Idc_zarvogps.h"
#include "maps/raster/Instala_mapas_raster.h"
#include "tracks/Punt_vol.h"
#include "tracks/Vol_gps.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

// An editor that remembers the route it was given.
class TEditorPrueba : public TEditorRuta {
public:
    using TEditorRuta::TEditorRuta;
    // Records the call and opens nothing, so a test can check that the command handed over the
    // very route it made.
    void Activa(TRuta* r, TVisor_ZarvoGPS*, int) override
    {
        ruta = r;
        activaciones++;
    }
    void Ejecuta_Comanda(int) override {}
    bool Tecla(int) override { return false; }
    TRuta* ruta = nullptr;
    int activaciones = 0;
};

// What the coordinate and projection dialogs answer.
bool acepta = true;
TPuntoCoord lugar;
// Holds the pointer from the request, not a copy of the caption, so it is good only while that
// string lives.
const char* texto_pedido = "";

class TDialogoPrueba : public TDialogoCoordenadas {
public:
    bool Ejecuta(TPuntoCoord& punto, const TPeticionCoordenada& p) override
    {
        texto_pedido = p.titulo;
        // On a cancel the caller's point is left untouched, so a command that ignored the answer
        // would go on with its own value.
        if (acepta) punto = lugar;
        return acepta;
    }
};

bool Proyeccion_Prueba(TProyeccion& p)
{
    // When refused, the short circuit leaves `p` as it was. An unknown name would look like a
    // refusal too, which is why the projection test asserts Set_Nombre separately.
    return acepta && p.Set_Nombre("UTM31N");
}

// A failed distance counts as far.
double Metros(const TPuntoCoord& a, const TPuntoCoord& b)
{
    // A negative distance means failure; 1e9 then exceeds every limit the tests compare with,
    // instead of passing as a very small distance.
    const double d = a.Distancia(b, 1);
    return d >= 0 ? d : 1e9;
}

class FormComandasMapa : public ::testing::Test {
protected:
    void SetUp() override
    {
        Prepara_Form_Prueba();
        form_ = std::make_unique<TAForm_Pentaloc>();
        ASSERT_EQ(form_->FormCreate(), TAForm_Pentaloc::Creacion_Completa);
        Instala_Editor_Ruta([](QWidget* padre) -> TEditorRuta* { return new TEditorPrueba(padre); });
        Instala_Dialogo_Coordenadas([]() -> TDialogoCoordenadas* { return new TDialogoPrueba; });
        Instala_Dialogo_Proyeccion(Proyeccion_Prueba);
        // The dialog answers are globals shared by the tests, and some tests leave this one false
        // or change it halfway, so each test starts from an accepted dialog.
        acepta = true;
        ConfigGPS->Mostrar_Aviso_Rutas_Cntr = false;
        // The same point number as in Clicado(): change both together, or the expected position no
        // longer matches the flight's view.
        track_ = Abre_Vuelo_De_Cerca(V(), 150);
        ASSERT_NE(track_, nullptr);
        // The pointer elsewhere: the commands take the click's position.
        V().Punto_Raton = TPointIG(0, 0);
    }
    // The makers are global and point at this suite's classes, so they are removed for the suites
    // that follow. The form is destroyed while the global configuration still exists.
    void TearDown() override
    {
        Instala_Dialogo_Proyeccion(nullptr);
        Instala_Dialogo_Coordenadas(nullptr);
        Instala_Editor_Ruta(nullptr);
        form_.reset();
        Destruye_Config_Global();
    }
    TVisor_ZarvoGPS& V() { return *form_->Visor(); }
    void Ejecuta(int id) { form_->Ejecuta_Comanda(id, nullptr, 0); }
    const TPuntoCoord& Clicado() const { return track_->Punto(150).Posicion; }
    // Pixels between the position and the middle of the view.
    double Pixels_Al_Centro(const TPuntoCoord& c)
    {
        IDC_ZarvoGPS& dc = *V().IDC_Vista;
        TPointIG p;
        // A position that cannot be converted counts as very far, so the checks for under 2 pixels
        // fail.
        if (!dc.Coord_a_Pixel(c, p)) return 1e9;
        int32_t ancho = 0, alto = 0;
        dc.GetSize(ancho, alto);
        // Dividing by 2.0 keeps the half pixel of an odd size: a width of 801 has its middle at
        // 400.5.
        return std::hypot(p.x - ancho / 2.0, p.y - alto / 2.0);
    }
    TRuta* Ultima_Ruta()
    {
        TVecRutas& rutas = V().Rutas;
        // Indices start at Primero(), not necessarily at 0: with Primero() 1 and three routes the
        // last is 3. Null when there are none.
        return rutas.Num() ? &rutas.Ruta(rutas.Primero() + rutas.Num() - 1) : nullptr;
    }

    std::unique_ptr<TAForm_Pentaloc> form_;
    TVolGPS* track_ = nullptr;
};

TEST_F(FormComandasMapa, ANewRouteHereStartsAtTheClickOrTheSelection)
{
    Ejecuta(868);
    TRuta* ruta = Ultima_Ruta();
    ASSERT_TRUE(ruta);
    ASSERT_EQ(ruta->Num_Balizas(), 1);
    // 20 m leaves room for a position taken from the screen; positions copied from an object, as
    // further down, must agree to a centimetre.
    EXPECT_LT(Metros(ruta->Retorna_Baliza(0).coord, Clicado()), 20);
    auto* editor = dynamic_cast<TEditorPrueba*>(form_->Editor_Ruta());
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->ruta, ruta);

    // A selected track point gives its own position.
    V().Pon_Objeto_Seleccionado(track_);
    // Not the clicked point 150, so a route started at the click instead of the selection is told
    // apart.
    V().Indice_Seleccion[0] = 40;
    Ejecuta(868);
    // A second route must have been added, rather than the first one extended or reused.
    ASSERT_NE(Ultima_Ruta(), ruta);
    ruta = Ultima_Ruta();
    ASSERT_EQ(ruta->Num_Balizas(), 1);
    EXPECT_LT(Metros(ruta->Retorna_Baliza(0).coord, track_->Punto(40).Posicion), 0.01);

    // A selected waypoint is copied, with its name.
    TBalizas* balizas = V().Balizas_Activas();
    auto* b = new TBaliza(balizas);
    b->coord = track_->Punto(10).Posicion;
    b->nombre = "Summit";
    balizas->Anyadir_Baliza(b, -1, false);
    V().Pon_Objeto_Seleccionado(b);
    Ejecuta(868);
    ruta = Ultima_Ruta();
    ASSERT_EQ(ruta->Num_Balizas(), 1);
    // Different addresses show that the route holds its own copy of the waypoint, not the file's
    // object.
    EXPECT_NE(&ruta->Retorna_Baliza(0), b);
    EXPECT_LT(Metros(ruta->Retorna_Baliza(0).coord, b->coord), 0.01);
    EXPECT_EQ(ruta->Retorna_Baliza(0).nombre.Std(), "Summit");
    EXPECT_EQ(balizas->Num_Balizas(), 1) << "the waypoint stays in its file";
}

// The click lies on the second of three legs: the new waypoint goes between the
// second and the third waypoints, at the click.
TEST_F(FormComandasMapa, AWaypointInsertedHereGoesIntoTheNearestLeg)
{
    // Run before this test adds its route; the count is read afterwards, so the assertion below
    // measures only the added one.
    Ejecuta(856);
    const int rutas = V().Rutas.Num();
    auto* ruta = new TRuta(&V().Rutas);
    // Legs run 0-100, 100-200 and 200-300, and the click at point 150 falls in the middle one. The
    // names given to waypoints 1 and 2 show where the insertion went: "third" has to move from
    // index 2 to 3.
    for (int i : {0, 100, 200, 300}) ruta->Anyade_Punto(track_->Punto(i).Posicion, "p");
    ruta->Retorna_Baliza(1).nombre = "second";
    ruta->Retorna_Baliza(2).nombre = "third";
    V().Rutas.Anyadir_Ruta(ruta, -1);
    ASSERT_EQ(V().Rutas.Num(), rutas + 1);
    Ejecuta(856);
    EXPECT_EQ(ruta->Num_Balizas(), 4) << "a route that is not selected is left alone";

    V().Pon_Objeto_Seleccionado(ruta);
    Ejecuta(856);
    ASSERT_EQ(ruta->Num_Balizas(), 5);
    EXPECT_EQ(ruta->Retorna_Baliza(1).nombre.Std(), "second");
    EXPECT_EQ(ruta->Retorna_Baliza(3).nombre.Std(), "third");
    EXPECT_LT(Metros(ruta->Retorna_Baliza(2).coord, Clicado()), 20);
    EXPECT_TRUE(ruta->Esta_Modificado());
}

TEST_F(FormComandasMapa, GoingToAPlaceCentresTheViewThereAtItsScale)
{
    IDC_ZarvoGPS& dc = *V().IDC_Vista;
    TPuntoCoord antes;
    double escala = 0;
    ASSERT_TRUE(dc.Retorna_Centro(antes, escala));
    lugar = track_->Punto(300).Posicion;

    acepta = false;
    Ejecuta(268);
    // The caption is recorded before the answer, so it proves that the dialog was asked even
    // though it was cancelled.
    EXPECT_STREQ(texto_pedido, "Place to Go?");
    TPuntoCoord centro;
    double ahora = 0;
    ASSERT_TRUE(dc.Retorna_Centro(centro, ahora));
    EXPECT_LT(Metros(centro, antes), 0.01) << "cancelled";

    acepta = true;
    Ejecuta(268);
    EXPECT_LT(Pixels_Al_Centro(lugar), 2);
    ASSERT_TRUE(dc.Retorna_Centro(centro, ahora));
    // The tolerance is relative, a millionth of the scale, because the scale's size depends on the
    // fixture's view.
    EXPECT_NEAR(ahora, escala, escala * 1e-6);
}

TEST_F(FormComandasMapa, TheViewTakesTheChosenProjectionAndKeepsItsCentre)
{
    IDC_ZarvoGPS& dc = *V().IDC_Vista;
    // Kept to show first that a refused dialog changes nothing, then that the accepted one does.
    const int tipo = dc.Retorna_Proyeccion()->Retorna_Tipo();
    TPuntoCoord antes;
    double escala = 0;
    ASSERT_TRUE(dc.Retorna_Centro(antes, escala));

    acepta = false;
    Ejecuta(337);
    EXPECT_EQ(dc.Retorna_Proyeccion()->Retorna_Tipo(), tipo);

    acepta = true;
    Ejecuta(337);
    TProyeccion utm;
    ASSERT_TRUE(utm.Set_Nombre("UTM31N"));
    ASSERT_NE(utm.Retorna_Tipo(), tipo) << "the fixture's view must start in another projection";
    EXPECT_EQ(dc.Retorna_Proyeccion()->Retorna_Tipo(), utm.Retorna_Tipo());
    // The old centre is converted with the new projection and must land within 2 pixels of the
    // middle, which absorbs rounding.
    EXPECT_LT(Pixels_Al_Centro(antes), 2);
}

} // namespace
