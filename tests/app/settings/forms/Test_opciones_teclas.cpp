/*
 * Drives the command-list editor page, its key chooser and its submenu window with simulated
 * clicks, drags and keys, then checks the lists behind them. A TPagina empties the global list of
 * one type, fills it with ids and loads a page on it; its destructor empties the list again. A
 * modal box holds up the call that opens it, so a TContestador must be alive before that call and
 * answers from its timer. The lists, their file names and ConfigGPS are shared by the tests, which
 * is why some end by putting values back.
 */
#include "app/mainwindow/Editor_comandas.h"
#include "app/settings/Config.h"
#include "app/settings/Listas_comandas.h"
#include "app/settings/forms/Frame_opciones_teclas.h"
#include "app/settings/forms/Instala_settings_forms.h"
#include "app/settings/forms/Unit_form_opciones.h"
#include "app/settings/forms/Unit_form_edit_submenu.h"
#include "app/settings/forms/Unit_form_seleccionar_tecla.h"
#include "base/Nom_fitx.h"
#include "base/Vector_comandas.h"
#include "platform/ui/Aplicacion_prueba.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QImage>
#include <QKeySequenceEdit>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Answers every modal box that opens while it lives, in order: "yes", "no", "ok"
// or "cancel" for message boxes; "text=T" types T into the text question and
// presses OK; "key=KEYS" sets the key chooser's key and presses OK. With no answer
// left a box gets its default (or escape) button and dialogs are rejected. The
// texts of the message boxes are kept.
class TContestador {
public:
    // Works by polling: the event loop of a modal box still delivers timers, so Contesta runs
    // while the test's own call is waiting for the box to close.
    explicit TContestador(std::vector<std::string> respuestas = {}) : respuestas_(std::move(respuestas))
    {
        reloj_.setInterval(5);
        QObject::connect(&reloj_, &QTimer::timeout, [this] { Contesta(); });
        reloj_.start();
    }
    std::vector<std::string> mensajes;
    // Boxes that stayed open after their answer (a text question refusing it).
    int siguen_abiertos = 0;
    // The dialogs closed for want of an answer.
    std::vector<std::string> cerrados;

private:
    void Contesta()
    {
        // A tick with no visible modal box returns before an answer is taken, so the queue keeps
        // step with the boxes and not with the clock.
        QWidget* w = QApplication::activeModalWidget();
        if (!w || !w->isVisible()) return;
        std::string r;
        // Each box found takes one answer, and a dialog that becomes active again takes another.
        // With "key=Ctrl+Alt+F11", "ok", "cancel" the chooser gets the first, its error box the
        // second, and the chooser, on top again, the third.
        if (!respuestas_.empty()) {
            r = respuestas_.front();
            respuestas_.erase(respuestas_.begin());
        }
        if (auto* caja = qobject_cast<QMessageBox*>(w)) {
            mensajes.push_back(caja->text().toStdString());
            // The program's boxes carry their buttons by role.
            const auto papel = r == "yes" ? QMessageBox::YesRole : r == "no" ? QMessageBox::NoRole
                                                               : r == "cancel" ? QMessageBox::RejectRole
                                                                               : QMessageBox::AcceptRole;
            QAbstractButton* b = nullptr;
            // With an empty answer no button matches here, although papel is then AcceptRole, and
            // the default button is used, or the escape one if there is no default.
            for (QAbstractButton* boton : caja->buttons())
                if (!r.empty() && caja->buttonRole(boton) == papel) b = boton;
            if (!b) b = caja->defaultButton();
            if (!b) b = caja->escapeButton();
            b->click();
            return;
        }
        auto* d = qobject_cast<QDialog*>(w);
        if (!d) return;
        if (r.rfind("key=", 0) == 0) {
            auto* tecla = d->findChild<QKeySequenceEdit*>("HotKeyTecla");
            tecla->setKeySequence(QKeySequence(QString::fromStdString(r.substr(4))));
            // The click is put off until this slot has returned. Qt does not fire a timer again
            // while its slot is still running, so an error box opened by a direct click would wait
            // for an answer that could not come.
            QTimer::singleShot(0, d->findChild<QPushButton*>("BotOk"), &QPushButton::click);
        } else if (r.rfind("text=", 0) == 0) {
            d->findChild<QLineEdit*>("EditRespuesta")->setText(QString::fromStdString(r.substr(5)));
            // Clicked directly, unlike the key chooser's, because the next line has to see at once
            // whether the question accepted the text and closed.
            d->findChild<QPushButton*>("BotOk")->click();
            if (d->isVisible()) {
                ++siguen_abiertos;
                d->reject();
            }
        } else {
            // "cancel" given to a dialog that is no message box ends here as well, so it is both
            // rejected and recorded.
            cerrados.push_back(d->objectName().toStdString());
            d->reject();
        }
    }

    std::vector<std::string> respuestas_;
    QTimer reloj_;
};

// A page on one list type over an emptied global list of that type.
struct TPagina {
    explicit TPagina(int tipo, std::vector<int> ids = {}) : frame(&cambiadas, tipo)
    {
        App_Prueba();
        // With the check on, Carga opens an error box for an invalid key, and no TContestador
        // needs to be alive when a page is built.
        ConfigGPS->Verify_Keys_Config = false;
        lista = Lista_Comandas_Tipo(tipo);
        lista->Vacia();
        // The list is global, so a mark left by an earlier test would otherwise pass for a change
        // made through this page.
        lista->Modificado = false;
        for (int id : ids)
            lista->Anyadir_Comanda(id);
        frame.resize(640, 420);
        frame.show();
        frame.Carga();
    }
    // The left list's row of the id (its first one).
    int Fila_Disponible(int id) const
    {
        // Fills a second list of commands for the page's type and takes its index as the row, so
        // it relies on the left list showing the commands in that same order. Gives -1 for an id
        // the type does not offer.
        TListaTodasComandas todas;
        todas.Llena(frame.Tipo());
        for (int i = 0; i < todas.Num(); ++i)
            if (todas.Elem(i) == id) return i;
        return -1;
    }
    static QPoint Centro(QListWidget* l, int fila) { return l->visualItemRect(l->item(fila)).center(); }
    // Presses a row of the left list: picks its command.
    void Elige(int id)
    {
        // The row is scrolled into view before its centre is computed, since a click outside the
        // visible part of the viewport would not hit it. ASSERT_GE leaves only this method: the
        // test that called it goes on.
        const int fila = Fila_Disponible(id);
        ASSERT_GE(fila, 0) << id;
        frame.ListBoxDisponibles->scrollToItem(frame.ListBoxDisponibles->item(fila));
        QTest::mouseClick(frame.ListBoxDisponibles->viewport(), Qt::LeftButton, {},
                          Centro(frame.ListBoxDisponibles, fila));
    }
    // Drags from one list's point to the other's.
    static void Arrastra(QListWidget* desde, QPoint inicio, QListWidget* hacia, QPoint fin)
    {
        // The move is built by hand so that it carries the left button as held, and it goes 5
        // pixels past the start distance so that it counts as a drag and not as a shaky click. The
        // release is sent straight to the target's viewport, so fin is in that list's coordinates
        // and inicio in the source's.
        QTest::mousePress(desde->viewport(), Qt::LeftButton, {}, inicio);
        const QPoint paso = inicio + QPoint(QApplication::startDragDistance() + 5, 0);
        QMouseEvent mueve(QEvent::MouseMove, paso, desde->viewport()->mapToGlobal(paso), Qt::NoButton, Qt::LeftButton,
                          {});
        QApplication::sendEvent(desde->viewport(), &mueve);
        QTest::mouseRelease(hacia->viewport(), Qt::LeftButton, {}, fin);
    }
    std::vector<int> Ids() const
    {
        std::vector<int> v;
        for (int i = 0; i < lista->Num(); ++i)
            v.push_back(lista->Elem(i).Comanda);
        return v;
    }
    // The list outlives the page, so its items have to go before another test uses the same type.
    ~TPagina() { lista->Vacia(); }

    // Declared before frame, which receives its address in the constructor: members are built in
    // this order and destroyed in the reverse one, so the flag is there for the page's whole life.
    bool cambiadas = false;
    TVectorComandas* lista = nullptr;
    TFrame_Opciones_Teclas frame;
};

// Expected texts are built from the program's own lookup instead of literals, so the tests do not
// depend on the wording of a command's name.
QString Caption(int id)
{
    DString t;
    Nombre_Comanda(id, t);
    return QString::fromUtf8(t.c_str());
}

// The process id keeps two runs at the same time apart, and removing the folder first makes it
// start empty even if an earlier run left files there.
std::filesystem::path Carpeta_Temporal(const char* nombre)
{
    auto c = std::filesystem::temp_directory_path() / (std::string("zarvo_teclas_") + nombre + std::to_string(::getpid()));
    std::filesystem::remove_all(c);
    std::filesystem::create_directories(c);
    return c;
}

TEST(EditorComandas, InsertaUnaVezSalvoSeparadorYNoSinNuevaEleccion)
{
    TPagina p(0);
    TContestador c;
    p.Elige(10);
    p.frame.BotSeleccionar->click();
    p.Elige(10);
    p.frame.BotSeleccionar->click();
    p.Elige(101);
    p.frame.BotSeleccionar->click();
    // Command 10 went in twice without a message, which is what the separator is allowed; 101 has
    // been inserted once so far.
    EXPECT_TRUE(c.mensajes.empty());
    // The same command again: refused with the message.
    p.Elige(101);
    p.frame.BotSeleccionar->click();
    // Leaves the 5 ms timer time to deal with the box before its text is read.
    QTest::qWait(30);
    EXPECT_EQ(c.mensajes, std::vector<std::string>{"This command was already selected."});
    // Without a new pick the arrow inserts nothing.
    p.Elige(102);
    p.frame.BotSeleccionar->click();
    p.frame.BotSeleccionar->click();
    EXPECT_EQ(p.Ids(), (std::vector<int>{10, 10, 101, 102}));
    EXPECT_TRUE(p.lista->Modificado);
    EXPECT_TRUE(p.cambiadas);
}

TEST(EditorComandas, ArrastresInsertanEnLaFilaOAlFinalYQuitan)
{
    TPagina p(0, {101, 102});
    QListWidget* izq = p.frame.ListBoxDisponibles;
    QListWidget* der = p.frame.ListBoxBotones;
    const auto arrastra_a = [&](int id, QPoint fin) {
        const int fila = p.Fila_Disponible(id);
        izq->scrollToItem(izq->item(fila));
        TPagina::Arrastra(izq, TPagina::Centro(izq, fila), der, fin);
    };
    // A point 10 pixels under the last row, on no item, so a drop there appends. It is computed
    // while 102 is still last: the first drag gives 101, 102, 103 and the second, onto row 0, puts
    // 104 in front.
    const QPoint debajo = der->visualItemRect(der->item(1)).bottomLeft() + QPoint(5, 10);
    arrastra_a(103, debajo);
    arrastra_a(104, TPagina::Centro(der, 0));
    EXPECT_EQ(p.Ids(), (std::vector<int>{104, 101, 102, 103}));
    // A drag within one list does nothing; from the right list onto the left one
    // removes that command.
    TPagina::Arrastra(der, TPagina::Centro(der, 0), der, TPagina::Centro(der, 2));
    EXPECT_EQ(p.Ids(), (std::vector<int>{104, 101, 102, 103}));
    // Row 1 holds 101 at this moment, so that is the command that goes.
    TPagina::Arrastra(der, TPagina::Centro(der, 1), izq, TPagina::Centro(izq, 0));
    EXPECT_EQ(p.Ids(), (std::vector<int>{104, 102, 103}));
}

TEST(EditorComandas, OrdenYBorradoConTeclaDelete)
{
    TPagina p(0, {101, 102, 103});
    p.frame.ListBoxBotones->setCurrentRow(0);
    p.frame.BotSubir->click(); // at the top: nothing
    p.frame.BotBajar->click();
    EXPECT_EQ(p.Ids(), (std::vector<int>{102, 101, 103}));
    // The selection moves along with the command, so the Delete below acts on 101, now in row 1,
    // and leaves 102 and 103.
    EXPECT_EQ(p.frame.ListBoxBotones->currentRow(), 1);
    QTest::keyPress(p.frame.ListBoxBotones, Qt::Key_Delete);
    EXPECT_EQ(p.Ids(), (std::vector<int>{102, 101, 103})) << "removed on release only";
    QTest::keyRelease(p.frame.ListBoxBotones, Qt::Key_Delete);
    EXPECT_EQ(p.Ids(), (std::vector<int>{102, 103}));
}

// In this list type an insertion goes through the key chooser: the item is added only once a key
// has been accepted, and a key that another item holds is refused.
TEST(EditorComandas, ListaDeTeclasPideLaTecla)
{
    TPagina p(1);
    {
        TContestador c({"cancel"});
        p.Elige(101);
        p.frame.BotSeleccionar->click();
    }
    EXPECT_EQ(p.lista->Num(), 0) << "a cancelled key choice inserts nothing";
    {
        TContestador c({"key=Ctrl+Alt+F11"});
        p.Elige(101);
        p.frame.BotSeleccionar->click();
    }
    ASSERT_EQ(p.lista->Num(), 1);
    // The code is a key plus modifier bits: 0x7A is F11 (F1 is 0x70, plus 10), 0x4000 is Ctrl and
    // 0x8000 is Alt, which add up to 0xC07A.
    EXPECT_EQ(p.lista->Elem(0).Tecla, 0xC07A);
    EXPECT_EQ(p.frame.Texto_Fila(0), Texto_Tecla_Lista(0xC07A) + u'\t' + Caption(101));
    // A second command cannot take the same key: the chooser refuses it and stays
    // open until cancelled.
    {
        TContestador c({"key=Ctrl+Alt+F11", "ok", "cancel"});
        p.Elige(102);
        p.frame.BotSeleccionar->click();
        EXPECT_EQ(c.mensajes, std::vector<std::string>{"Error, This key is in use!."});
    }
    EXPECT_EQ(p.lista->Num(), 1);
}

// When an item's key is changed, the keys of the other items count as taken but its own does not.
// The items start with F2 (0x71) and F3 (0x72).
TEST(EditorComandas, DobleClicCambiaLaTeclaConLasDeLasOtrasComoOcupadas)
{
    TPagina p(1, {101, 102});
    p.lista->Elem(0).Tecla = 0x71;
    p.lista->Elem(1).Tecla = 0x72;
    // The keys were written straight into the list, so the rows have to be filled again to show
    // them.
    p.frame.Llena_Lista(0);
    const QPoint fila0 = TPagina::Centro(p.frame.ListBoxBotones, 0);
    {
        // Its own key is free for it; the other item's is not.
        TContestador c({"key=F3", "ok", "key=F2"});
        QTest::mouseClick(p.frame.ListBoxBotones->viewport(), Qt::LeftButton, {}, fila0);
        QTest::mouseDClick(p.frame.ListBoxBotones->viewport(), Qt::LeftButton, {}, fila0);
        // The final key equals the first one and cannot tell whether F2 was accepted. This can: a
        // refusal of F2 would have added a second message.
        EXPECT_EQ(c.mensajes, std::vector<std::string>{"Error, This key is in use!."});
    }
    EXPECT_EQ(p.lista->Elem(0).Tecla, 0x71);
    EXPECT_EQ(p.frame.ListBoxBotones->currentRow(), 0);
}

TEST(EditorComandas, LaCargaAvisaDeUnaTeclaNoValida)
{
    TPagina p(1, {101, 102});
    // 0x41 is the letter A without modifiers, a key that the chooser refuses too.
    p.lista->Elem(0).Tecla = 0x41;
    // Switched on only after the page is built, because TPagina's constructor turns the check off
    // and loads once by itself. It is turned off again below, as the setting is shared.
    ConfigGPS->Verify_Keys_Config = true;
    TContestador c;
    p.frame.Carga();
    QTest::qWait(20);
    ConfigGPS->Verify_Keys_Config = false;
    EXPECT_EQ(c.mensajes, std::vector<std::string>{"Fast Key file with error, in this command:" + Caption(101).toStdString()});
}

TEST(EditorComandas, CrearSubmenuPideNombreYAbreSuEditor)
{
    TPagina p(5, {101});
    {
        // The empty text leaves the question open; the answerer counts that and rejects it, so no
        // item is added.
        TContestador c({"text="});
        p.frame.MenuCrearSubmenuClick();
        EXPECT_EQ(c.siguen_abiertos, 1) << "a submenu needs a name";
    }
    EXPECT_EQ(p.lista->Num(), 1);
    {
        TContestador c({"text=New"});
        p.frame.MenuCrearSubmenuClick();
        // The accepted name adds the item and then opens the submenu's own editor, which finds no
        // answer left and is closed. Rejecting that editor does not take the new item back.
        EXPECT_EQ(c.cerrados, std::vector<std::string>{"TForm_Edit_Submenu"});
    }
    ASSERT_EQ(p.lista->Num(), 2);
    // A pure submenu item carries -1 instead of a command id.
    EXPECT_EQ(p.lista->Elem(1).Comanda, -1);
    EXPECT_STREQ(p.lista->Elem(1).Nombre.c_str(), "New");
    ASSERT_NE(p.lista->Elem(1).Submenu, nullptr);
    EXPECT_EQ(p.frame.ListBoxBotones->currentRow(), 1);
}

// A row is an optional version mark, the key with a tab, and the caption. Codes from 0xC1 give
// VK_APP and the code minus 0xC0, so 0xC3 is VK_APP3, while 0xC7 would be the seventh and gives an
// empty text. The last case has a key (0x74) but list type 0, whose rows leave it out.
TEST(EditorComandas, TextosDeLasFilas)
{
    const struct {
        int tipo, tecla, version;
        QString esperado;
    } casos[] = {
        {1, 0xC3, 0, "VK_APP3\t" + Caption(101)},
        {1, 0xC1, 651, "(v651) VK_APP1\t" + Caption(101)},
        {1, 0x4000 + 0x74, 0, QKeySequence(Qt::CTRL | Qt::Key_F5).toString(QKeySequence::NativeText) + "\t" + Caption(101)},
        {0, 0x74, 651, "(v651) " + Caption(101)},
    };
    for (const auto& k : casos) {
        TPagina p(k.tipo, {101});
        p.lista->Elem(0).Tecla = k.tecla;
        p.lista->Elem(0).Version_Novedad = k.version;
        p.frame.Llena_Lista(-1);
        EXPECT_EQ(p.frame.Texto_Fila(0), k.esperado) << k.tipo << " " << k.tecla;
    }
    EXPECT_EQ(Texto_Tecla_Lista(0xC7), QString()) << "past the six buttons: no key";
}

TEST(EditorComandas, RenombrarComandaAVacioDevuelveElCaptionYUnSubmenuNo)
{
    TPagina p(5, {101});
    p.lista->Elem(0).Nombre = "Mine";
    p.lista->Anyadir_Submenu("Sub", new TVectorComandas);
    p.frame.Llena_Lista(-1);
    p.frame.ListBoxBotones->setCurrentRow(0);
    {
        TContestador c({"text="});
        p.frame.MenuCambiarNombreClick();
        EXPECT_EQ(c.siguen_abiertos, 0);
    }
    // An empty name is stored as such, and the row then falls back to the command's caption.
    EXPECT_TRUE(p.lista->Elem(0).Nombre.Es_Vacia());
    EXPECT_EQ(p.frame.Texto_Fila(0), Caption(101));
    p.frame.ListBoxBotones->setCurrentRow(1);
    {
        // Two blanks let the question close while an empty text is refused, yet neither replaces
        // the name, which is still "Sub" at the end.
        TContestador c({"text=  ", "text="});
        p.frame.MenuCambiarNombreClick();
        EXPECT_EQ(c.siguen_abiertos, 0);
        p.frame.MenuCambiarNombreClick();
        EXPECT_EQ(c.siguen_abiertos, 1) << "an empty name is not accepted for a submenu";
    }
    EXPECT_STREQ(p.lista->Elem(1).Nombre.c_str(), "Sub");
}

TEST(EditorComandas, ListaDeMano_SinFicheroVuelveALasTeclas)
{
    TPagina p(1, {101});
    // The entry is looked up by the list type kept as its data, since its position in the box is
    // not the type.
    const int menu_mano = p.frame.ComboBoxBotones->findData(7);
    TVectorComandas* mano = Lista_Comandas_Tipo(7);
    const TStringNomFitx nombre = mano->Nombre_Archivo;
    {
        // "Va" prefix: a file that has no default copy.
        TContestador c({"yes", "ok", "ok"});
        p.frame.ComboBoxBotones->setCurrentIndex(menu_mano);
        ASSERT_EQ(c.mensajes.size(), 3u);
        EXPECT_EQ(c.mensajes[1], "The Pocket PC link is not available on Linux");
    }
    // rfind with position 0 looks at the start only, so this is a test for the prefix. The name
    // was changed although the page went back to the key list.
    EXPECT_EQ(TStringNomFitx(mano->Nombre_Archivo).Nombre().Std().rfind("VaMenuPPC", 0), 0u);
    EXPECT_EQ(p.frame.Tipo(), 1);
    EXPECT_EQ(p.frame.ComboBoxBotones->currentIndex(), 0);
    EXPECT_EQ(p.frame.Lista(), Lista_Comandas_Tipo(1));
    // The list of type 7 is global and keeps its new file name unless it is restored here.
    mano->Nombre_Archivo = nombre;
}

TEST(EditorComandas, ListaDeMano_GuardarDiceQueElEnlaceNoEsta)
{
    TPagina p(12, {101});
    p.lista->Nombre_Archivo = (Carpeta_Temporal("mano") / "KeysPPC.zvo").c_str();
    // Marked as changed by hand, so that Guarda_Lista has something to save.
    p.lista->Modificado = true;
    TContestador c;
    p.frame.Guarda_Lista();
    QTest::qWait(20);
    EXPECT_EQ(c.mensajes, std::vector<std::string>{"The Pocket PC link is not available on Linux"});
    EXPECT_TRUE(TStringNomFitx(p.lista->Nombre_Archivo).Existe()) << "the local file is written";
    EXPECT_FALSE(p.cambiadas) << "handheld lists do not touch the main window's bars";
}

// The question comes before any change, so "no" leaves the commands, their order and the caller's
// flag as they were.
TEST(EditorComandas, CargarDefectosContestadoNoNoCambiaNada)
{
    TPagina p(0, {101, 102});
    TContestador c({"no"});
    p.frame.BotLoadDefault->click();
    EXPECT_EQ(c.mensajes.size(), 1u);
    EXPECT_EQ(p.Ids(), (std::vector<int>{101, 102}));
    EXPECT_FALSE(p.cambiadas);
}

TEST(EditorComandas, PortapapelesCopiaYPegaElItemEntero)
{
    TPagina p(5);
    auto* sub = new TVectorComandas;
    // The ampersand, the angle brackets and the quote below are characters with a meaning in
    // markup. The clipboard holds the item as text with tags, so they come back intact only if
    // they are escaped on copying and decoded on pasting.
    sub->Anyadir_Comanda(102, false, "Inner", "p2");
    p.lista->Anyadir_Submenu("Sub & <more>", sub);
    p.lista->Elem(0).Parametro = "x\"y";
    p.lista->Elem(0).Archivo_Icono = "icon.bmp";
    // Fills the rows again and selects row 0, the item that the copy takes.
    p.frame.Llena_Lista(0);
    p.frame.MenuCopiarClick();
    EXPECT_TRUE(QGuiApplication::clipboard()->text().contains("<Menu>"));
    p.frame.MenuPegarClick();
    ASSERT_EQ(p.lista->Num(), 2);
    const TItemComanda& a = p.lista->Elem(0);
    const TItemComanda& b = p.lista->Elem(1);
    EXPECT_EQ(b.Comanda, a.Comanda);
    EXPECT_STREQ(b.Nombre.c_str(), a.Nombre.c_str());
    EXPECT_STREQ(b.Parametro.c_str(), a.Parametro.c_str());
    EXPECT_STREQ(b.Archivo_Icono.c_str(), a.Archivo_Icono.c_str());
    // The submenu travels with its contents, so the pasted item has a child list with the one
    // inner command.
    ASSERT_TRUE(b.Submenu && b.Submenu->Num() == 1);
    EXPECT_STREQ(b.Submenu->Elem(0).Nombre.c_str(), "Inner");
    // A clipboard without a command list adds nothing.
    QGuiApplication::clipboard()->setText("plain text");
    p.frame.MenuPegarClick();
    EXPECT_EQ(p.lista->Num(), 2);
}

TEST(EditorComandas, ImportarXmlMarcaLaListaParaGuardarla)
{
    const auto carpeta = Carpeta_Temporal("xml");
    TPagina p(0, {101, 102});
    p.lista->Nombre_Archivo = (carpeta / "buttonsL.zvo").c_str();
    // The export takes its place from the list's file name and adds ".xml" to it; the import below
    // reads from that same path.
    p.frame.MenuExportXMLClick();
    ASSERT_TRUE(std::filesystem::exists(carpeta / "buttonsL.zvo.xml"));
    p.lista->Vacia();
    p.lista->Anyadir_Comanda(103);
    // Cleared so that only the import can mark the list. The save that follows writes the three
    // commands, which shows that the mark was set.
    p.lista->Modificado = false;
    p.frame.MenuImportXMLClick();
    // An import adds to the list instead of replacing it: 103 stays first and the two exported
    // commands follow.
    EXPECT_EQ(p.Ids(), (std::vector<int>{103, 101, 102}));
    p.frame.Guarda_Lista();
    TVectorComandas leida;
    DString error;
    ASSERT_TRUE(leida.Lee((carpeta / "buttonsL.zvo").c_str(), error)) << error.c_str();
    EXPECT_EQ(leida.Num(), 3);
}

TEST(EditorComandas, SubmenuEditadoEnSuVentanaSinGuardarse)
{
    const auto carpeta = Carpeta_Temporal("sub");
    TPagina p(5, {101});
    p.lista->Nombre_Archivo = (carpeta / "mainL.zvo").c_str();
    bool cambiadas = false;
    TForm_Edit_Submenu editor(&cambiadas, false);
    // Gives the plain item an empty submenu and edits that, so the item must stay in place while
    // the window is in use. Its own command, 101, is kept.
    editor.Prepara(&p.lista->Elem(0), 5);
    EXPECT_EQ(editor.windowTitle(), Caption(101));
    // isVisibleTo is asked because the window is not shown yet, and isVisible would be false for
    // any of its children.
    EXPECT_FALSE(editor.Frame->ComboBoxBotones->isVisibleTo(&editor));
    TItemComanda& item = p.lista->Elem(0);
    ASSERT_NE(item.Submenu, nullptr) << "a plain item becomes a submenu holder";
    EXPECT_EQ(item.Comanda, 101);
    editor.show();
    TPagina::Arrastra(editor.Frame->ListBoxDisponibles, TPagina::Centro(editor.Frame->ListBoxDisponibles, 0),
                      editor.Frame->ListBoxBotones, QPoint(5, 5));
    EXPECT_EQ(item.Submenu->Num(), 1);
    // This is the flag handed to the submenu window, not the one of the page p.
    EXPECT_TRUE(cambiadas);
    editor.Frame->Guarda_Lista();
    EXPECT_FALSE(std::filesystem::exists(carpeta / "mainL.zvo")) << "the embedded page never saves";
}

TEST(EditorComandas, ExportaLaPaginaDeIconosYLaTiraEnLaCarpeta)
{
    const auto carpeta = Carpeta_Temporal("iconos");
    DString error;
    ASSERT_TRUE(TFrame_Opciones_Teclas::Exporta_Pagina_Iconos(carpeta.string(), error)) << error.c_str();
    ASSERT_TRUE(TFrame_Opciones_Teclas::Exporta_Tira_16(carpeta.string(), error)) << error.c_str();
    std::ifstream f(carpeta / "botones.htm");
    const std::string pagina((std::istreambuf_iterator<char>(f)), {});
    QString png = "101-" + Caption(101) + ".png";
    // A slash or a colon in a caption is dropped from the picture's file name, and the page must
    // link to the name without them.
    png.remove('/').remove(':');
    EXPECT_NE(pagina.find("src=\"" + png.toStdString() + "\""), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(carpeta / png.toStdString()));
    EXPECT_EQ(pagina.find(" - !!!!"), std::string::npos) << "unknown ids are left out";
    const QImage tira(QString::fromStdString((carpeta / "Filename.BMP").string()));
    // isNull is true if the file is missing or cannot be read, so the height is looked at only
    // after this.
    ASSERT_FALSE(tira.isNull());
    EXPECT_EQ(tira.height(), 16);
}

// A key needs a modifier stronger than Shift unless any key is allowed, and that permission does
// not free a key already in use. Having no key at all is refused too, but without a message.
TEST(SeleccionarTecla, ReglasDeLaTecla)
{
    App_Prueba();
    const struct {
        const char* nombre;
        int tecla;
        bool any;
        bool aceptada;
        const char* mensaje;
    } casos[] = {
        {"A", 0x41, false, false, "Error, This key cannot be used."},
        {"Shift+A", 0x2041, false, false, "Error, This key cannot be used."},
        {"F1", 0x70, false, false, "Error, This key cannot be used."},
        {"Ctrl+A", 0x4041, false, true, nullptr},
        {"A with any key", 0x41, true, true, nullptr},
        {"in use", 0x71, false, false, "Error, This key is in use!."},
        {"in use with any key", 0x71, true, false, "Error, This key is in use!."},
        {"no key", 0, false, false, nullptr},
    };
    for (const auto& k : casos) {
        TForm_Seleccionar_Tecla form;
        form.Teclas_Usadas.Anyadir(0x71);
        int tecla = 0;
        form.Prepara("prompt", tecla, false, k.any);
        form.Pon_Tecla(k.tecla);
        form.show();
        TContestador c;
        form.BotOkClick();
        QTest::qWait(20);
        EXPECT_EQ(form.result() == QDialog::Accepted, k.aceptada) << k.nombre;
        EXPECT_EQ(c.mensajes.empty() ? std::string() : c.mensajes[0], std::string(k.mensaje ? k.mensaje : ""))
            << k.nombre;
        // The form still holds on to tecla after Prepara and has stored the key there even when it
        // was refused, so a caller must look at the dialog's result before using the value.
        EXPECT_EQ(tecla, k.tecla) << k.nombre;
    }
}

TEST(SeleccionarTecla, BotonDeManoYTeclasEscritas)
{
    App_Prueba();
    TForm_Seleccionar_Tecla form;
    int tecla = 0xC3;
    form.Prepara("prompt", tecla, true, false);
    EXPECT_FALSE(form.BotonPocket->isHidden());
    EXPECT_EQ(form.BotonPocket->text(), "VK_APP3");
    form.Menu_VK_RETURN->trigger();
    EXPECT_EQ(form.Tecla(), 13);
    // For a key outside the VK_APP range the button goes back to its neutral text.
    EXPECT_EQ(form.BotonPocket->text(), "BotPocket");
    form.Menu_VK_APP[5]->trigger();
    // The menu array starts at 0 and the keys at VK_APP1, so entry 5 is VK_APP6: 0xC0 plus 6 is
    // 198.
    EXPECT_EQ(form.Tecla(), 198);
    form.HotKeyTecla->setKeySequence(QKeySequence("Ctrl+Alt+F11"));
    EXPECT_EQ(form.Tecla(), 0xC07A);
    EXPECT_EQ(Codigo_Secuencia(Secuencia_Tecla(0x2000 + 0x61)), 0x2061) << "keypad digits keep their keys";
    form.Prepara("prompt", tecla, false, false);
    EXPECT_TRUE(form.BotonPocket->isHidden());
}

} // namespace

namespace {

TEST(EditorComandas, ElDialogoAbreLaPaginaEnSuTipoYGuardaElAviso)
{
    TForm_Opciones form;
    TEntorno_Opciones entorno;
    entorno.tipo_lista = 5;
    ASSERT_TRUE(form.Prepara_Llamada("teclas", entorno));
    auto* pagina = dynamic_cast<TFrame_Opciones_Teclas*>(form.Paginas().at(0));
    ASSERT_NE(pagina, nullptr);
    pagina->Carga();
    EXPECT_EQ(pagina->Tipo(), 5);
    EXPECT_EQ(pagina->ComboBoxBotones->currentData().toInt(), 5);
    // Without a flag of the caller the dialog's own tells the change.
    TVectorComandas* menu = Lista_Comandas_Tipo(5);
    menu->Vacia();
    menu->Anyadir_Comanda(101);
    // The list was changed behind the page's back, so the rows are filled again, with row 0
    // selected for the removal.
    pagina->Llena_Lista(0);
    pagina->Quita_Seleccionada();
    EXPECT_TRUE(form.Barras_Cambiadas);
    // The change was made only to see the flag, so the shared list must not stay marked as waiting
    // to be saved.
    menu->Modificado = false;
}

TEST(EditorComandas, LaVentanaPrincipalAbreElEditorInstalado)
{
    App_Prueba();
    Instala_Settings_Forms();
    int tipo = -1;
    // Has to be set before Edita_Comandas, which returns only when its dialog has closed. The page
    // is found by its C++ type among the dialog's children; if there were none, tipo would stay at
    // -1 and the last check would fail.
    Al_Abrirse_Modal([&tipo](QWidget* w) {
        for (QWidget* hijo : w->findChildren<QWidget*>())
            if (auto* p = dynamic_cast<TFrame_Opciones_Teclas*>(hijo)) tipo = p->Tipo();
        static_cast<QDialog*>(w)->reject();
    });
    EXPECT_FALSE(Edita_Comandas(16)) << "cancelled without changes";
    EXPECT_EQ(tipo, 16);
}

} // namespace
