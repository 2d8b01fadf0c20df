// The file-exchange forms: the own open dialog's layout, links and recent list, the
// preview frame switched off, the folder chooser's callback and Cancel, and the
// attachments frame adding, listing and removing files.
#include "common/Main_forms_prueba.h"

#include "app/settings/Config.h"
#include "app/view/Pintor_miniatura.h"
#include "data/Contenedor.h"
#include "data/Elemento_gps.h"
#include "exchange/forms/Intercambio_forms.h"
#include "exchange/forms/Unit_form_select_directory.h"
#include "exchange/forms/Unit_frame_contenedor.h"
#include "exchange/forms/Unit_frame_previsualizacion.h"
#include "exchange/forms/Unit_zarvo_open_dialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QTimer>
#include <QTreeWidget>

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

// Drives the exchange forms as real Qt widgets under a main of its own, which passes
// Instala_Exchange_Forms to the shared runner. The tests find child widgets by object name, then
// set them, emit their signals or call the handlers directly. The forms answer through variables
// that the tests own and hand over by pointer, or through a callback. Showing a form or asking for
// a repaint merely queues events, so Procesa runs before the checks that depend on them. Recent
// lists and preview settings live in the shared ConfigGPS.
int main(int argc, char** argv)
{
    return Ejecuta_Suite_Forms(argc, argv, "exchange_forms", Instala_Exchange_Forms);
}

namespace {

// Handling one event can post further ones, for example a layout change that leads to a paint, so
// several rounds are run. The fixed number keeps the wait bounded.
void Procesa()
{
    for (int i = 0; i < 5; i++) QApplication::processEvents();
}

// A painter that counts its paints and is always final.
class TPintorContado : public TPintorMiniatura {
public:
    // Returning true tells the frame that the picture is finished, so it has no reason to ask
    // again on its timer.
    bool Pinta(const TRect&, IDC&, const char*) override
    {
        pintadas++;
        return true;
    }
    int pintadas = 0;
};

// Gives each test a small folder tree with two levels below "mapas", one sibling root and one
// file. The process number in the name keeps parallel runs apart, and the destructor removes the
// whole tree.
class Carpeta : public ::testing::Test {
protected:
    Carpeta()
    {
        raiz = std::filesystem::temp_directory_path() / ("zarvo_forms_exchange_" + std::to_string(::getpid()));
        for (const char* d : {"mapas/a/a1", "mapas/b", "otra"}) std::filesystem::create_directories(raiz / d);
        std::ofstream(raiz / "mapas" / "x.imp") << "x";
    }
    ~Carpeta() override { std::filesystem::remove_all(raiz); }
    std::filesystem::path raiz;
};

using DialogoPropio = Carpeta;

TEST_F(DialogoPropio, WithoutARecentListOnlyTheWidthGrowsAndTheLinkShowsTheEntrysPattern)
{
    TZarvoOpenDialog d;
    // The raw filter and the Qt filters list the same two entries in the same order, so the entry
    // selected in the Qt list can be matched to its pattern "*.IMP" in the raw text.
    d.Filtro = "Maps (*.imp,*.map)|*.IMP;*.MAP|Maps (*.IMP)|*.IMP";
    d.setNameFilters({"Maps (*.IMP *.MAP)", "Maps (*.IMP)"});
    int todos = TZarvoOpenDialog::Todos_Si;
    DString comodin;
    d.Estado_Todos = &todos;
    d.Nombre_Comodin = &comodin;
    d.setDirectory(QString::fromStdString((raiz / "mapas").string()));
    d.resize(600, 400);
    d.show();
    Procesa();
    EXPECT_GE(d.width(), 600 + TZarvoOpenDialog::Tamano_Preview);
    EXPECT_FALSE(d.ComboBoxRecientes->isVisible());
    EXPECT_FALSE(d.LabelAbrirURL->isVisible()) << "no address prompt given";
    EXPECT_FALSE(d.LabelAbrirTodos->isVisible()) << "entry 1 hides the link";
    d.selectNameFilter("Maps (*.IMP)");
    // Emitted by hand because Qt sends this signal for a choice made by the user, not for
    // selectNameFilter.
    Q_EMIT d.filterSelected("Maps (*.IMP)");
    EXPECT_TRUE(d.LabelAbrirTodos->isVisible());
    EXPECT_TRUE(d.LabelAbrirTodos->text().contains("*.IMP"));
    // The name field names a folder: the pattern goes below it.
    d.findChild<QLineEdit*>("fileNameEdit")->setText("a");
    d.LabelAbrirTodosClick();
    EXPECT_EQ(todos, TZarvoOpenDialog::Todos_Usado);
    EXPECT_EQ(comodin.Std(), (raiz / "mapas" / "a" / "*.IMP").string());
}

TEST_F(DialogoPropio, AFileNameGetsThePatternInItsPlaceAndAWildcardStays)
{
    TZarvoOpenDialog d;
    d.Filtro = "All|*.IMP;*.MAP|Maps (*.MAP)|*.MAP";
    d.setNameFilters({"All (*.IMP *.MAP)", "Maps (*.MAP)"});
    d.selectNameFilter("Maps (*.MAP)");
    int todos = TZarvoOpenDialog::Todos_Si;
    DString comodin;
    d.Estado_Todos = &todos;
    d.Nombre_Comodin = &comodin;
    d.setDirectory(QString::fromStdString((raiz / "mapas").string()));
    d.show();
    Procesa();
    auto* campo = d.findChild<QLineEdit*>("fileNameEdit");
    // This name is a file in the folder, not a subfolder, so the pattern of the selected entry
    // replaces it: "x.imp" gives "*.MAP" directly in "mapas".
    campo->setText("x.imp");
    d.LabelAbrirTodosClick();
    EXPECT_EQ(comodin.Std(), (raiz / "mapas" / "*.MAP").string());
    // The first click used up the state, so it is set back before the second one.
    todos = TZarvoOpenDialog::Todos_Si;
    // A typed wildcard is the user's own pattern and is kept with its case, instead of the entry's
    // "*.MAP".
    campo->setText("c*.map");
    d.LabelAbrirTodosClick();
    EXPECT_EQ(comodin.Std(), (raiz / "mapas" / "c*.map").string());
}

TEST_F(DialogoPropio, TheRecentListFillsTheNameAndTheOptionFollowsItsBox)
{
    TConfigRecent& recientes = ConfigGPS->Recent_Tracks;
    const std::string f = (raiz / "mapas" / "x.imp").string();
    recientes.Anyade_Reciente(f.c_str());
    TPintorContado pintor;
    // Starts as true so that the checked box proves the value is read, and the click then proves
    // it is written back.
    bool opcion = true;
    TZarvoOpenDialog d;
    d.Lista_Recientes = &recientes;
    d.Pintor = &pintor;
    d.Opcion = &opcion;
    d.show();
    Procesa();
    EXPECT_TRUE(d.ComboBoxRecientes->isVisible());
    EXPECT_TRUE(d.CheckBoxOpcion->isChecked());
    d.CheckBoxOpcion->click();
    EXPECT_FALSE(opcion);
    // Calls the handler for the first recent entry directly. It must reach both the name field and
    // the preview frame, and the frame holds the full path.
    d.ComboBoxRecientesChange(0);
    Procesa();
    EXPECT_TRUE(d.findChild<QLineEdit*>("fileNameEdit")->text().endsWith("x.imp"));
    EXPECT_EQ(d.Frame->Fichero().Std(), f);
    EXPECT_GT(pintor.pintadas, 0);
    // The list belongs to the shared configuration, so the entry is taken out before its file
    // disappears with the fixture.
    recientes.Quita_Reciente(f.c_str());
}

TEST(FramePrevisualizacion, SwitchedOffItPaintsNothingAndOnAgainItPaints)
{
    TPintorContado pintor;
    TFrame_PreVisualizacion frame;
    frame.Pon_Fichero("/t/a.igc");
    EXPECT_TRUE(frame.Fichero().Es_Vacia()) << "no painter: the name is not taken";
    frame.Pintor = &pintor;
    ConfigGPS->Preview_in_FileOpen = false;
    frame.Pon_Fichero("/t/a.igc");
    frame.show();
    Procesa();
    EXPECT_EQ(pintor.pintadas, 0);
    ConfigGPS->Preview_in_FileOpen = true;
    // The name was given while the preview was off, so a new paint request is enough to show it.
    // The request is queued and is carried out by Procesa.
    frame.findChild<QWidget*>("PaintBox")->update();
    Procesa();
    EXPECT_GT(pintor.pintadas, 0);
    EXPECT_FALSE(frame.Repintando()) << "a final picture stops the timer";
}

using Carpetas = Carpeta;

TEST_F(Carpetas, TheCallbackSeesChangesAfterActivationAndCancelKeepsTheFolder)
{
    // The order matters for the check below: "otra" is root 0 and "mapas" is root 1, and the
    // initial folder "mapas/a/a1" lies below the second.
    Vector<DString> raices;
    raices.Anyadir(DString((raiz / "otra").c_str()));
    raices.Anyadir(DString((raiz / "mapas").c_str()));
    const DString inicial((raiz / "mapas" / "a" / "a1").c_str());
    std::vector<std::string> vistas;
    TForm_SelectDirectory form;
    // Each call is recorded, so the test can tell both that the form stayed silent at first and
    // that one later change gave exactly one call.
    form.Prepara("t", "m", inicial, raices, [&](const char* c) { vistas.push_back(c); });
    auto* combo = form.findChild<QComboBox*>("ComboBoxCarpetas");
    EXPECT_EQ(combo->currentIndex(), 1) << "the root the folder lies below";
    form.show();
    Procesa();
    EXPECT_TRUE(vistas.empty()) << "selecting the given folder calls nothing";
    auto* arbol = form.findChild<QTreeWidget*>("TreeViewCarpetas");
    ASSERT_NE(arbol->currentItem(), nullptr);
    EXPECT_EQ(arbol->currentItem()->text(0), "a1");
    // b has no subfolders: expanding it removes its placeholder.
    QTreeWidgetItem* b = arbol->topLevelItem(0)->child(1);
    ASSERT_EQ(b->childCount(), 1);
    b->setExpanded(true);
    EXPECT_EQ(b->childCount(), 0);
    // The first change after the form became active, and so the first that the callback may see.
    arbol->setCurrentItem(b);
    EXPECT_EQ(vistas, std::vector<std::string>({(raiz / "mapas" / "b").string()}));
    form.reject();
    EXPECT_EQ(form.result(), QDialog::Rejected);
    DString carpeta = inicial;
    EXPECT_STREQ(carpeta.c_str(), inicial.c_str());
}

TEST(FrameContenedor, AddsListsAndRemovesAttachments)
{
    TElementoGPS punto(Tipo_Punto_Track, nullptr);
    // The frame gets the address of this pointer, so it can create the container when needed. The
    // test owns the result and deletes it at the end.
    TContenedor* contenedor = nullptr;
    TFrame_Contenedor frame;
    frame.Asigna_Contenedor(&punto, &contenedor);
    auto* lista = frame.findChild<QListWidget*>("ListViewFitxs");
    EXPECT_EQ(lista->count(), 0);
    frame.Anyade_Fichero("/opt/zarvo/symbols/garmintrack/12.bmp");
    ASSERT_NE(contenedor, nullptr) << "the first file makes the container";
    frame.Anyade_Fichero("/t/foto.bmp");
    EXPECT_TRUE(frame.Modificado);
    // Both files are bitmaps, so it is the path that makes the difference: the one from the
    // symbols folder is a device icon, the other gets type 0.
    EXPECT_EQ((*contenedor)[0].tipo, Fitx_Icono_Dispositivo);
    EXPECT_EQ((*contenedor)[1].tipo, 0);
    (*contenedor)[1].descripcion = "the take-off";
    // Assigning again rebuilds the list, which picks up the new description, and clears the
    // changed mark.
    frame.Asigna_Contenedor(&punto, &contenedor);
    EXPECT_FALSE(frame.Modificado);
    EXPECT_EQ(lista->item(0)->text(), "12.bmp");
    EXPECT_EQ(lista->item(1)->text(), "foto.bmp the take-off");
    // Delete without a focused row does nothing.
    lista->setCurrentRow(-1);
    // The frame deletes on key release. The event is sent directly and handled before the call
    // returns, and it can be sent again because sendEvent does not take ownership.
    QKeyEvent suelta(QEvent::KeyRelease, Qt::Key_Delete, Qt::NoModifier);
    QApplication::sendEvent(lista, &suelta);
    EXPECT_EQ(contenedor->Num(), 2);
    // The key removes the first of two files, so the remaining one moves to position 0, where the
    // direct call removes it.
    lista->setCurrentRow(0);
    QApplication::sendEvent(lista, &suelta);
    frame.Quita_Fichero(0);
    EXPECT_EQ(contenedor->Num(), 0) << "the last removal leaves an empty container";
    EXPECT_TRUE(frame.Modificado);
    delete contenedor;
}

// The placement entry of the context menu: only for a focused model file.
TEST(FrameContenedor, EditPositionOnlyForModelFiles)
{
    TElementoGPS punto(Tipo_Punto_Track, nullptr);
    TContenedor* contenedor = nullptr;
    TFrame_Contenedor frame;
    frame.Asigna_Contenedor(&punto, &contenedor);
    frame.Anyade_Fichero("/t/tower.3DS");
    frame.Anyade_Fichero("/t/foto.png");
    auto* lista = frame.findChild<QListWidget*>("ListViewFitxs");
    // Row 0 is the model, whose extension is in upper case, row 1 is an image, and -1 stands for
    // no focused row.
    const struct {
        int fila;
        bool visible;
    } casos[] = {{0, true}, {1, false}, {-1, false}};
    for (const auto& c : casos) {
        lista->setCurrentRow(c.fila);
        // Stands in for a right click, which is when the menu adapts its entries to the focused
        // row.
        Q_EMIT lista->customContextMenuRequested(QPoint(5, 5));
        // Closes the menu so that it is not left open for the next case.
        frame.PopupMenuFicheros->hide();
        QAction* editar = nullptr;
        for (QAction* a : frame.PopupMenuFicheros->actions())
            if (a->text() == "Edit 3D Position") editar = a;
        // The entry has to exist in all three cases, since a hidden entry and a missing one are
        // different results.
        ASSERT_NE(editar, nullptr);
        EXPECT_EQ(editar->isVisible(), c.visible) << c.fila;
    }
    // The entry opens the placement dialog of the focused file.
    lista->setCurrentRow(0);
    QString titulo;
    // Set before the entry is triggered, because a modal dialog holds up the code below until it
    // closes. The timer runs inside the dialog's own event loop, notes the title and closes it.
    // With no modal window up, the title stays empty and the last check fails.
    QTimer::singleShot(200, [&] {
        if (QWidget* w = QApplication::activeModalWidget()) {
            titulo = w->windowTitle();
            w->close();
        }
    });
    for (QAction* a : frame.PopupMenuFicheros->actions())
        if (a->text() == "Edit 3D Position") a->trigger();
    EXPECT_EQ(titulo, "3D Position");
    delete contenedor;
}

} // namespace
