/*
 * Tests the options dialog: how pages become a tree and a row of tabs, how one is selected by its
 * class name, and when pages are told to load and save. Most tests add small TPaginaPrueba pages
 * that write their calls into a common diary, so both the calls and their order can be compared.
 * The full tree and the narrow calls use the program's own pages instead. Texto_Arbol gives the
 * tree as text, one title per line, which makes its nesting comparable.
 */
#include "app/settings/forms/Unit_form_opciones.h"
#include "base/Idioma_zarvogps.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTest>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <string>
#include <vector>

namespace {

// A page that notes the calls it gets.
class TPaginaPrueba : public TFrame_Opciones {
public:
    TPaginaPrueba(const char* clase, QString titulo, std::vector<std::string>& diario)
        : TFrame_Opciones(clase), titulo_(std::move(titulo)), diario_(diario)
    {
    }
    // Notes the call with the class name, as in "carga TPagina_A", so the diary tells which page
    // was called.
    void Carga() override { diario_.push_back(std::string("carga ") + Clase()); }
    void Guarda() override { diario_.push_back(std::string("guarda ") + Clase()); }
    QString Titulo() override { return titulo_; }

private:
    QString titulo_;
    // A reference to the fixture's diary, shared by its pages: one list keeps the order of calls
    // across pages.
    std::vector<std::string>& diario_;
};

// The root node's title: the program's name.
std::string Raiz()
{
    // Read from the language texts rather than written out, with the line end that Texto_Arbol
    // puts after each title.
    return std::string(IdiomaGPS.Texto(1)) + "\n";
}

struct FormOpciones : ::testing::Test {
    TForm_Opciones form;
    std::vector<std::string> diario;

    // Adds a test page under padre, or under the root when padre is null, and returns it so that
    // it can be the parent of the next one. The page is created here and handed to the form; the
    // tests don't delete it.
    TFrame_Opciones* Pagina(TFrame_Opciones* padre, const char* clase, const char* titulo)
    {
        return form.Anyadir_Pagina(padre, new TPaginaPrueba(clase, QString::fromUtf8(titulo), diario), false);
    }
};

TEST_F(FormOpciones, ElArbolCompletoTieneLasPaginasHechasEnSuOrden)
{
    form.Prepara_Completo({});
    // Two spaces of indent stand for one level below the root. The whole text is compared, so a
    // page that is missing, renamed, moved or out of order fails. The titles are the English ones,
    // so this needs the English texts loaded.
    EXPECT_EQ(form.Texto_Arbol().toStdString(), Raiz() + "  Maps\n"
                                                         "    Folders of the maps...\n"
                                                         "  General\n"
                                                         "    Night vision\n"
                                                         "  2D view\n"
                                                         "    Map grid\n"
                                                         "    Joystick 2D view\n"
                                                         "  3D\n"
                                                         "    3-D terrain\n"
                                                         "    3-D world\n"
                                                         "    3-D background\n"
                                                         "    3-D overlays\n"
                                                         "    3-D lights\n"
                                                         "    Tracks\n"
                                                         "    Flight simulator\n"
                                                         "    Rotate continuously\n"
                                                         "    Joystick\n"
                                                         "      Joystick 3D simulator\n"
                                                         "      Joystick 3D animation\n"
                                                         "      Joystick 3D view\n"
                                                         "    Full Screen\n"
                                                         "    Vario Sound\n"
                                                         "    Movements\n"
                                                         "  Coordinates\n"
                                                         "  GPS communication\n"
                                                         "  Folders\n"
                                                         "  Replay\n"
                                                         "  Moving objects\n"
                                                         "    Live tracks\n"
                                                         "    Icon\n"
                                                         "    Live track log\n"
                                                         "    Navigation\n"
                                                         "    OnRoad Navigation\n"
                                                         "  International\n"
                                                         "  Pilot defaults\n"
                                                         "  Tracks\n"
                                                         "  Menus, toolbars and keys\n"
                                                         "  Waypoints\n"
                                                         "  Elevation models\n"
                                                         "  Graphs\n"
                                                         "  Photos\n"
                                                         "  Video\n");
    EXPECT_EQ(form.Pagina_Activa(), form.Paginas().front()) << "the first page is selected";
    EXPECT_FALSE(form.Arbol()->isHidden());
}

TEST_F(FormOpciones, TitulosPadresYSeleccionPorClase)
{
    // The ampersands mark shortcut letters. The tree drops them and raises the first letter, so
    // "se&cond" is listed as "Second", while the tab below keeps its own.
    TFrame_Opciones* a = Pagina(nullptr, "TPagina_A", "&first");
    TFrame_Opciones* b = Pagina(a, "TPagina_B", "se&cond");
    // A parent that is not in the tree puts the page under the root.
    TPaginaPrueba fuera("TFuera", "x", diario);
    Pagina(&fuera, "TPagina_C", "third");
    EXPECT_EQ(form.Texto_Arbol().toStdString(), Raiz() + "  First\n    Second\n  Third\n");
    auto* tabs = form.findChild<QTabBar*>("PageControlOpciones");
    EXPECT_EQ(tabs->tabText(0).toStdString(), "&First") << "first letter after the & upper-cased";

    form.Selecciona_Pagina("TPagina_B");
    EXPECT_EQ(form.Pagina_Activa(), b);
    EXPECT_EQ(form.Arbol()->currentItem()->text(0).toStdString(), "Second");
    // An unknown class must leave the selection as it was, both the active page and the current
    // tree item.
    form.Selecciona_Pagina("TNo_Existe");
    EXPECT_EQ(form.Pagina_Activa(), b);
    EXPECT_EQ(form.Arbol()->currentItem()->text(0).toStdString(), "Second");
}

// The tree is as wide as its longest page title needs, nested deep, whatever the
// dialog's size: no title is cut ("Joysti...").
TEST_F(FormOpciones, NoPageTitleOfTheTreeIsCut)
{
    // Three levels deep, with the longest title at the deepest one, where the indent takes the
    // most room.
    TFrame_Opciones* a = Pagina(nullptr, "TPagina_A", "3D");
    TFrame_Opciones* b = Pagina(a, "TPagina_B", "Joystick");
    Pagina(b, "TPagina_C", "Joystick 3D simulator with a long title");
    Pagina(nullptr, "TPagina_D", "GPS communication");
    form.Muestra_Arbol(true);
    for (const QSize tamano : {QSize(500, 300), QSize(639, 363), QSize(1100, 700)}) {
        form.resize(tamano);
        form.show();
        // Lets the pending layout and show events run; before that the measured rectangles would
        // not match the new size.
        QApplication::processEvents();
        QTreeWidget* arbol = form.Arbol();
        for (QTreeWidgetItemIterator it(arbol); *it; ++it) {
            // The left edge of the item already includes its indent, so left plus text width is
            // where the title ends. That must not pass the visible width of the tree.
            const QRect r = arbol->visualItemRect(*it);
            const int texto = arbol->fontMetrics().horizontalAdvance((*it)->text(0));
            EXPECT_LE(r.left() + texto, arbol->viewport()->width())
                << (*it)->text(0).toStdString() << " in a dialog of " << tamano.width();
        }
    }
}

TEST_F(FormOpciones, OkGuardaCadaPaginaYCancelNoDiceNada)
{
    for (bool ok : {false, true}) {
        // The same form serves both rounds. Its old pages are removed first and the diary is
        // emptied after that, so the second round starts with neither.
        form.Borra_Paginas();
        diario.clear();
        TFrame_Opciones* a = Pagina(nullptr, "TPagina_A", "a");
        Pagina(a, "TPagina_B", "b");
        form.show();
        QTest::mouseClick(ok ? form.Boton_Ok() : form.Boton_Cancel(), Qt::LeftButton);
        // In both rounds each page is loaded once, the parent before its child. Cancel must add
        // nothing to this; OK adds one save per page in the same order.
        std::vector<std::string> esperado = {"carga TPagina_A", "carga TPagina_B"};
        if (ok) {
            esperado.push_back("guarda TPagina_A");
            esperado.push_back("guarda TPagina_B");
        }
        EXPECT_EQ(diario, esperado) << (ok ? "OK" : "Cancel");
        // The button must also set the dialog's result, which is how a caller learns whether the
        // settings were accepted.
        EXPECT_EQ(form.result(), ok ? QDialog::Accepted : QDialog::Rejected);
        EXPECT_FALSE(form.isVisible());
    }
}

TEST_F(FormOpciones, LasLlamadasEstrechasEscondenElArbol)
{
    // Each of these calls shows its pages with tabs alone. The form is reused from call to call,
    // so each preparation must replace the pages of the one before.
    for (const char* llamada : {"comm", "teclas", "simulador", "relieves", "track_movingmap"}) {
        ASSERT_TRUE(form.Prepara_Llamada(llamada, {})) << llamada;
        EXPECT_TRUE(form.Arbol()->isHidden()) << llamada;
        EXPECT_FALSE(form.findChild<QTabBar*>("PageControlOpciones")->isHidden()) << llamada;
    }
    // The communication call holds the communication page alone.
    ASSERT_TRUE(form.Prepara_Llamada("comm", {}));
    // Stops the test if the count is wrong, so front() is not called on an empty list.
    ASSERT_EQ(form.Paginas().size(), 1u);
    EXPECT_STREQ(form.Paginas().front()->Clase(), "TFrame_Opciones_Comm");
    // The relief call holds the relief page alone.
    ASSERT_TRUE(form.Prepara_Llamada("relieves", {}));
    ASSERT_EQ(form.Paginas().size(), 1u);
    EXPECT_STREQ(form.Paginas().front()->Clase(), "TFrame_Opciones_Relieves");
    // A wider call brings back the tree that the narrow ones hid.
    ASSERT_TRUE(form.Prepara_Llamada("3d", {}));
    EXPECT_FALSE(form.Arbol()->isHidden());
    // A name that isn't known is reported by a false return, which the caller has to check.
    EXPECT_FALSE(form.Prepara_Llamada("otra", {}));
}

} // namespace
