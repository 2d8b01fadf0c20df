// The route editor over a viewer without window: activation guards, removing and
// moving points, inserting waypoints of the active file, closing, the table rows.
#include "common/Visor_sin_ventana.h"

#include "app/view/Pregunta_texto.h"
#include "app/view/Servicio_rutas_carretera.h"
#include "data/Baliza.h"
#include "data/Cjto_balizas.h"
#include "data/Ruta.h"
#include "data/forms/Unit_form_seleccion_baliza.h"
#include "data/forms/Unit_frame_edit_ruta.h"
#include "data/forms/Unit_frame_tabla_rutas.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Counts the Vacia calls in an int that belongs to the test, so the count can be read after the
// editor acts. It reports one alternative and never turns empty, even after Vacia.
class TAlternativasPrueba : public TInterfazAlternativasRuta {
public:
    explicit TAlternativasPrueba(int& vaciados) : vaciados_(vaciados) {}
    void Vacia() override { ++vaciados_; }
    bool Es_Vacia() override { return false; }
    int Num() override { return 1; }
    void Pinta(IDC_ZarvoGPS&) override {}

private:
    int& vaciados_;
};

// Five points P0 to P4, 0.1 degrees apart along latitude 45, already open in the editor. The
// editor is declared last and so destroyed first, while the viewer and its routes still exist.
class EditRuta : public ::testing::Test {
protected:
    // Can be run again inside a test: another route joins visor.Rutas, and ruta and the editor
    // move on to it.
    void SetUp() override
    {
        ruta = new TRuta(&visor.Rutas);
        visor.Rutas.Anyadir_Ruta(ruta, -1);
        for (int i = 0; i < 5; i++) ruta->Anyade_Punto(TPuntoCoord(float(6 + 0.1 * i), 45.0f), Nombre("P", i).c_str());
        // Clears the modified mark after the points go in, so that a later Esta_Modificado tells
        // of the editor's action alone.
        ruta->Marca_Guardado();
        visor.Pon_Objeto_Seleccionado(ruta);
        editor.Activa(ruta, &visor, -1);
    }
    static std::string Nombre(const char* prefijo, int i) { return prefijo + std::to_string(i); }
    // Reads the order from the route and not from the table, so a test sees the data the editor
    // changed.
    std::vector<std::string> Nombres() const
    {
        std::vector<std::string> n;
        for (int i = 0; i < ruta->Num_Balizas(); i++) n.push_back(ruta->Retorna_Baliza(i).nombre.c_str());
        return n;
    }
    QTableWidget& Grid() { return *editor.Frame_Tabla_Rutas1()->StringGridRuta(); }
    // A row number equals the index of its point; the row numbered Num_Balizas() is the empty last
    // one.
    void Selecciona_Fila(int fila) { Grid().setCurrentCell(fila, 0); }

    TVisorSinVentana visor;
    TRuta* ruta = nullptr;
    TFrame_Edit_Ruta editor;
};

TEST_F(EditRuta, TableShowsOneRowPerPointAndAnEmptyLastRow)
{
    QTableWidget& g = Grid();
    ASSERT_EQ(g.rowCount(), 6);
    ASSERT_EQ(g.columnCount(), 6);
    EXPECT_EQ(g.item(0, 0)->text(), "1");
    EXPECT_EQ(g.item(2, 1)->text(), "P2");
    // No leg before the first point.
    EXPECT_TRUE(g.item(0, 2)->text().isEmpty());
    EXPECT_FALSE(g.item(1, 2)->text().isEmpty());
    for (int k = 0; k < 6; k++) EXPECT_TRUE(g.item(5, k)->text().isEmpty()) << k;
    EXPECT_FALSE(editor.Frame_Tabla_Rutas1()->LabelDistTotal()->text().isEmpty());
    EXPECT_EQ(visor.Ruta_Editada, ruta);
}

TEST_F(EditRuta, NestedActivationDoesNothing)
{
    TRuta otra(&visor.Rutas);
    otra.Anyade_Punto(TPuntoCoord(7, 46), "Q");
    // The flag is static, shared by all editors. While it is set, Activa leaves the viewer and the
    // table alone: otra has one point and would have given 2 rows instead of 6. It must go back to
    // false, or the next SetUp could not activate its route.
    TFrame_Edit_Ruta::Activando = true;
    editor.Activa(&otra, &visor, 0);
    TFrame_Edit_Ruta::Activando = false;
    EXPECT_EQ(visor.Ruta_Editada, ruta);
    EXPECT_EQ(Grid().rowCount(), 6);
}

TEST_F(EditRuta, RemovingTheFirstPointSelectsNothingAndDropsTheAlternatives)
{
    int vaciados = 0;
    visor.Alternativas_Ruta = std::make_unique<TAlternativasPrueba>(vaciados);
    Selecciona_Fila(0);
    editor.BotonSacarBalizaClick();
    EXPECT_EQ(Nombres(), (std::vector<std::string>{"P1", "P2", "P3", "P4"}));
    // The selection falls back to the point before the removed one, here 0 - 1 = -1, which means
    // no point.
    EXPECT_EQ(visor.Indice_Seleccion[0], -1);
    EXPECT_EQ(editor.Frame_Tabla_Rutas1()->Punto_Seleccionado(), -1);
    EXPECT_EQ(vaciados, 1);
    EXPECT_TRUE(ruta->Esta_Modificado());
    EXPECT_EQ(visor.Undo_Elementos.Num_Pasos(), 1);
    // The object refers to the local vaciados, while the viewer outlives this function body.
    // Dropping it here keeps that reference from dangling.
    visor.Alternativas_Ruta.reset();
}

// Three ways to remove lead to the same result, and the selection steps back after a removal: P3
// goes and row 2 is selected, the command takes P2, and key 8 then takes P1.
TEST_F(EditRuta, BackspaceAndCommand1701RemoveTheSelectedPoint)
{
    Selecciona_Fila(3);
    QTest::keyClick(&Grid(), Qt::Key_Backspace);
    EXPECT_EQ(visor.Indice_Seleccion[0], 2);
    EXPECT_EQ(editor.Frame_Tabla_Rutas1()->Punto_Seleccionado(), 2);
    editor.Ejecuta_Comanda(1701);
    EXPECT_EQ(Nombres(), (std::vector<std::string>{"P0", "P1", "P4"}));
    EXPECT_TRUE(editor.Tecla(8));
    EXPECT_EQ(Nombres(), (std::vector<std::string>{"P0", "P4"}));
    // The result tells whether the key was used: 8 is backspace, 9 is tab and is left to others.
    EXPECT_FALSE(editor.Tecla(9));
    // Without a selected point nothing goes.
    Selecciona_Fila(2);
    editor.BotonSacarBalizaClick();
    EXPECT_EQ(ruta->Num_Balizas(), 2);
}

TEST_F(EditRuta, MovingPointsAtTheEndsDoesNothing)
{
    struct Caso {
        int fila;
        bool sube;
        std::vector<std::string> nombres;
        // The selection follows the moved point: row 2 moved up ends at 1, moved down at 3. A
        // refused move keeps it.
        int seleccion;
    };
    const Caso casos[] = {
        {0, true, {"P0", "P1", "P2", "P3", "P4"}, 0},
        {4, false, {"P0", "P1", "P2", "P3", "P4"}, 4},
        {2, true, {"P0", "P2", "P1", "P3", "P4"}, 1},
        {2, false, {"P0", "P1", "P3", "P2", "P4"}, 3},
        // The empty last row shows no point.
        {5, true, {"P0", "P1", "P2", "P3", "P4"}, -1},
    };
    for (const Caso& c : casos) {
        // Starts over with a fresh, unmodified route, so that no case sees the order left by the
        // one before.
        SetUp();
        Selecciona_Fila(c.fila);
        c.sube ? editor.Frame_Tabla_Rutas1BotSubirClick() : editor.Frame_Tabla_Rutas1BotBajarClick();
        EXPECT_EQ(Nombres(), c.nombres) << c.fila << c.sube;
        EXPECT_EQ(editor.Frame_Tabla_Rutas1()->Punto_Seleccionado(), c.seleccion) << c.fila << c.sube;
        // A refused move must not mark the route as modified, or closing would treat an untouched
        // route as changed.
        const bool movido = c.nombres != std::vector<std::string>{"P0", "P1", "P2", "P3", "P4"};
        EXPECT_EQ(ruta->Esta_Modificado(), movido) << c.fila << c.sube;
    }
}

TEST_F(EditRuta, SelectingARowMovesTheMapSelectionButNotTheEmptyLastRow)
{
    // Starts at another point, so that the 1 expected below can come only from selecting the row.
    visor.Indice_Seleccion[0] = 4;
    Selecciona_Fila(1);
    EXPECT_EQ(visor.Indice_Seleccion[0], 1);
    Selecciona_Fila(5);
    EXPECT_EQ(visor.Indice_Seleccion[0], 1);
    // While the table fills, selections are not the user's.
    editor.Frame_Tabla_Rutas1()->Rellenando = true;
    Selecciona_Fila(3);
    EXPECT_EQ(visor.Indice_Seleccion[0], 1);
}

TEST_F(EditRuta, ThreeWaypointsFromTheActiveFileGoInAtTheSelectedPoint)
{
    TBalizas* activas = visor.Balizas_Activas();
    ASSERT_NE(activas, nullptr);
    for (int i = 0; i < 3; i++) {
        auto* b = new TBaliza(activas);
        b->nombre = Nombre("W", i).c_str();
        b->coord = TPuntoCoord(float(6.05 + 0.1 * i), 45.1f);
        activas->Anyadir_Baliza(b, -1, false);
    }
    Selecciona_Fila(2);
    // Queued before the click because BotonBalizaListaClick does not return until the dialog
    // closes; the timer fires within the dialog's event loop. Started afterwards, it would never
    // get to run.
    QTimer::singleShot(0, [] {
        TForm_Seleccion_Baliza& f = Form_Seleccion_Baliza();
        f.ListBoxBalizas()->selectAll();
        f.BotOkClick();
    });
    editor.BotonBalizaListaClick();
    EXPECT_EQ(Nombres(), (std::vector<std::string>{"P0", "P1", "W0", "W1", "W2", "P2", "P3", "P4"}));
    // The three points take indices 2, 3 and 4 and push P2 from 2 to 5. The selection stays with
    // P2, so a further insertion would follow W2.
    EXPECT_EQ(editor.Frame_Tabla_Rutas1()->Punto_Seleccionado(), 5);
    // Copies: the file keeps its own waypoints.
    EXPECT_EQ(activas->Num_Balizas(), 3);
    EXPECT_NE(&ruta->Retorna_Baliza(2), &activas->Retorna_Baliza(0));
}

TEST_F(EditRuta, AnEmptyActiveFileIsReported)
{
    // The reply has to be waiting before the click, since the message is raised during that call.
    visor.Respuestas.push_back(1);
    editor.BotonBalizaListaClick();
    EXPECT_EQ(ruta->Num_Balizas(), 5);
}

TEST_F(EditRuta, ClosingRemovesAnEmptyRouteOnly)
{
    editor.BotCerrarClick();
    EXPECT_EQ(visor.Ruta_Editada, nullptr);
    // A route with points is merely released by closing: the viewer stops editing it but the list
    // keeps it.
    EXPECT_EQ(visor.Rutas.Num(), 1);
    auto* vacia = new TRuta(&visor.Rutas);
    visor.Rutas.Anyadir_Ruta(vacia, -1);
    editor.Activa(vacia, &visor, -1);
    EXPECT_EQ(Grid().rowCount(), 1);
    // Closing takes the empty route out of the list, so vacia must not be used from here on.
    editor.BotCerrarClick();
    EXPECT_EQ(visor.Ruta_Editada, nullptr);
    ASSERT_EQ(visor.Rutas.Num(), 1);
    EXPECT_EQ(&visor.Rutas.Ruta(0), ruta);
}

// Answers the text question without a dialog: datos carries the typed text as a C string, and true
// means the answer was accepted.
bool Responde(void* datos, const char*, const char*, DString& respuesta)
{
    respuesta = static_cast<const char*>(datos);
    return true;
}

TEST_F(EditRuta, LineWidthIsKeptWithinOneToTenAndANewWidthMarksTheRouteModified)
{
    struct Caso {
        const char* respuesta;
        int ancho;
        bool modificada;
    };
    // The order matters. "25" is cut to 10, "abc" then gives 1, and "-3" also gives 1, which is no
    // longer a change, so the route stays unmodified.
    const Caso casos[] = {{"4", 4, true}, {"25", 10, true}, {"abc", 1, true}, {"-3", 1, false}};
    for (const Caso& c : casos) {
        ruta->Marca_Guardado();
        Instala_Pregunta_Texto(Responde, const_cast<char*>(c.respuesta));
        editor.BotEspesorClick();
        EXPECT_EQ(ruta->ancho_linea, c.ancho) << c.respuesta;
        EXPECT_EQ(ruta->Esta_Modificado(), c.modificada) << c.respuesta;
    }
    // The installed question is global and would otherwise go on answering in later tests.
    Instala_Pregunta_Texto(nullptr, nullptr);
}

TEST_F(EditRuta, LayoutFollowsTheFrameShape)
{
    editor.resize(300, 600);
    // Called by hand because the frame is never shown, and Qt holds back resize events for hidden
    // widgets.
    editor.Coloca_Paneles();
    EXPECT_TRUE(editor.Vertical);
    // The right panel is limited in height when the frame is taller than wide, and in width when
    // it is wider than tall.
    EXPECT_EQ(editor.PanelDerecho()->maximumHeight(), 200);
    editor.resize(771, 188);
    editor.Coloca_Paneles();
    EXPECT_FALSE(editor.Vertical);
    EXPECT_EQ(editor.PanelDerecho()->maximumWidth(), 317);
    EXPECT_EQ(editor.Ancho_Preferido(), 300);
    EXPECT_EQ(editor.Alto_Preferido(), 150);
}

} // namespace
