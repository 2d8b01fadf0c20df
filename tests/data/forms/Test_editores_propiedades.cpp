// The property grid's editors: the editor chosen per field, typed keys, the colour,
// symbol, fill-pattern lists, the track bar and the numeric edit box.
#include "app/mainwindow/Pide_coordenada.h"
#include "app/mainwindow/Pide_proyeccion.h"
#include "app/mainwindow/Unit_frame_boton_color.h"
#include "app/settings/Config.h"
#include "base/Idioma_zarvogps.h"
#include "coords/Proyeccion.h"
#include "coords/forms/Instala_coords_forms.h"
#include "data/Baliza.h"
#include "data/Catalogo_campos.h"
#include "data/forms/Editores_propiedades.h"
#include "data/forms/Elemento_prueba_propiedades.h"
#include "data/forms/Listas_propiedades.h"
#include "data/forms/Unit_frame_propiedades.h"
#include "drawing/Cache_bmp.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

TEST(Editores, EditorChosenByFieldAndKind)
{
    using E = TEditorCampo;
    struct Caso {
        int id, tipo;
        // These three decide between editors for the same field: whether a key opened it, whether
        // a position is available, and whether the field has a list of values.
        bool tecleado, posicion, valores;
        E editor;
    };
    // The kind alone is not enough. Kind 19 gives different lists for 703, 903, 149 and 170, and
    // none for 211. Typing suppresses most lists, yet 2305 and 2306 still open theirs, and 102
    // changes from its list to the edit box. Field 822 falls back to the edit box when it has no
    // values.
    const Caso casos[] = {
        {709, 14, false, false, false, E::Colores},     {709, 14, true, false, false, E::Ninguno},
        {0, 18, false, true, false, E::Posicion},       {0, 18, false, false, false, E::Ninguno},
        {0, 18, true, true, false, E::Ninguno},         {703, 19, false, false, false, E::Simbolos},
        {703, 19, true, false, false, E::Ninguno},      {903, 19, false, false, false, E::Iconos_Moviles},
        {149, 19, false, false, false, E::Iconos_Tracks}, {170, 19, false, false, false, E::Modelo_3D},
        {211, 19, false, false, false, E::Ninguno},     {5, 22, false, false, false, E::Si_No},
        {5, 22, true, false, false, E::Ninguno},        {140, 0, true, false, false, E::Fichero_34},
        {1805, 0, false, false, false, E::Fichero_52},  {833, 13, false, false, false, E::Escalas},
        {833, 13, true, false, false, E::Ninguno},      {102, 0, false, false, false, E::Despegues},
        {102, 0, true, false, false, E::Edicion},       {109, 0, false, false, false, E::Fecha},
        {1, 0, true, false, false, E::Ninguno},         {716, 0, false, false, false, E::Fuente},
        {716, 0, true, false, false, E::Ninguno},       {2305, 20, true, false, true, E::Rellenos},
        {175, 20, false, false, true, E::Estilos},      {2306, 21, true, false, false, E::Deslizador},
        {717, 0, false, false, false, E::Adjuntos},     {822, 20, false, false, true, E::Valores},
        {822, 20, false, false, false, E::Edicion},     {113, 0, false, false, false, E::Memo},
        {812, 0, false, false, false, E::Proyeccion},   {701, 0, true, false, false, E::Edicion},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(Editor_Campo(c.id, c.tipo, c.tecleado, c.posicion, c.valores), c.editor)
            << c.id << " kind " << c.tipo << (c.tecleado ? " typed" : "");
}

TEST(Editores, ColourListMarksSpecialOffPaletteAndPaletteItems)
{
    const std::vector<uint32_t> paleta = {0x000000, 0xFFFFFF, 0x0000FF};
    const QString especial = QString::fromUtf8(IdiomaGPS.Texto(54));
    const QString otro = QString::fromUtf8(IdiomaGPS.Texto(119));
    struct Caso {
        int id;
        QString valor;
        std::vector<QString> items;
        int seleccion;
    };
    // Field 709 starts with the special item and 160 does not, which shifts the indices by one:
    // 255 is the third palette colour and so has index 2 in field 160. A colour outside the
    // palette, 12345, gets an item of its own just before the palette and is selected there.
    const Caso casos[] = {
        {709, "0", {especial, Item_Color(0), Item_Color(0xFFFFFF), Item_Color(0xFF), otro}, 1},
        {709, especial, {especial, Item_Color(0), Item_Color(0xFFFFFF), Item_Color(0xFF), otro}, 0},
        {709, "12345", {especial, Item_Color(12345), Item_Color(0), Item_Color(0xFFFFFF), Item_Color(0xFF), otro}, 1},
        {160, "255", {Item_Color(0), Item_Color(0xFFFFFF), Item_Color(0xFF), otro}, 2},
    };
    for (const Caso& c : casos) {
        const TListaCombo l = Lista_Colores(c.id, c.valor, paleta);
        std::vector<QString> items;
        for (const TItemCombo& i : l.items) items.push_back(i.texto);
        EXPECT_EQ(items, c.items) << c.valor.toStdString();
        EXPECT_EQ(l.seleccion, c.seleccion) << c.valor.toStdString();
    }
    // Starts at a value no item here gives, so that the 0 below proves the number was written.
    double n = 5;
    EXPECT_TRUE(Numero_Item_Color(Item_Color(0xFFFFFFFF), n));
    EXPECT_EQ(n, 0) << "-1 counts as 0";
    EXPECT_TRUE(Numero_Item_Color(QString::fromUtf8(IdiomaGPS.Texto(163)), n));
    EXPECT_EQ(n, -1);
    EXPECT_FALSE(Numero_Item_Color(otro, n)) << "the last item opens the dialog";
}

TEST(Editores, SymbolListOfAZipAndOfAFolderWithRecentSymbols)
{
    const QString zip = QString::fromUtf8(TCacheBMP::Nombre_Zip_Simbolos("garmin.zip").c_str());
    ASSERT_TRUE(QFile::exists(zip));
    // The recent symbol has the same file name as one in the zip but another path, so it would be
    // noticed if it got into the list.
    const TListaCombo l = Lista_Iconos(zip, zip + "/Airport.bmp", true, {"/x/Airport.bmp"});
    ASSERT_GT(l.items.size(), 3u);
    EXPECT_EQ(l.items[0].texto, QString::fromUtf8(IdiomaBalizas.Texto(26)));
    EXPECT_TRUE(l.items[1].texto.startsWith(zip + "/")) << "no recent symbols for a zip";
    // Item 0 is the none item and stands outside the order, so the comparison starts with items 1
    // and 2.
    for (size_t i = 2; i < l.items.size(); i++)
        EXPECT_LE(l.items[i - 1].texto.compare(l.items[i].texto, Qt::CaseInsensitive), 0);
    ASSERT_GE(l.seleccion, 1);
    EXPECT_EQ(Nombre_Simbolo(l.items[size_t(l.seleccion)].texto), "Airport");

    QTemporaryDir dir;
    // Empty files are enough, since listing them does not need their contents. The mixed case
    // checks that both the extension filter and the order ignore it.
    for (const char* f : {"b.bmp", "A.BMP", "c.ico"}) {
        QFile w(dir.filePath(f));
        ASSERT_TRUE(w.open(QIODevice::WriteOnly));
    }
    const QString reciente = dir.filePath("b.bmp");
    // The current symbol is given by bare name and the recent one by full path, and still the two
    // must match. The empty recent entry adds no item.
    const TListaCombo c = Lista_Iconos(dir.path(), "b.bmp", true, {reciente, QString()});
    std::vector<QString> items;
    for (const TItemCombo& i : c.items) items.push_back(QFileInfo(i.texto).fileName());
    // Recent symbols stand between the none item and the dashes, and the folder's files follow in
    // order. b.bmp therefore appears twice, at 1 and at 4, and the first is selected.
    EXPECT_EQ(items, (std::vector<QString>{QString::fromUtf8(IdiomaBalizas.Texto(26)), "b.bmp", "--------------",
                                            "A.BMP", "b.bmp", "c.ico"}));
    EXPECT_EQ(c.seleccion, 1) << "the recent entry, and no later one";
}

// One element with a field for each of several editors. The element is declared before the frame,
// so it is destroyed after it, and TearDown detaches it while both are alive.
class EditoresFrame : public ::testing::Test {
protected:
    void SetUp() override
    {
        frame.resize(300, 600);
        // The frame has to be visible for the editors to open and take or lose the keyboard focus
        // as they do for a user.
        frame.show();
        e.campos_ = {{701, {}}, {709, {}}, {2305, {}}, {2306, {}}, {822, {}}, {102, {}}};
        e.editables_ = {701, 709, 2305, 2306, 822, 102};
        // Texts and numbers are kept apart: the rows show valores_, while numeric editors write to
        // numeros_ too. Field 102 starts without a value.
        e.valores_ = {{701, "Alpha"}, {709, "0"}, {2305, "bsSolid"}, {2306, "0.5"}, {822, "1"}};
        e.numeros_ = {{2306, 0.5}};
        frame.Pon_Elemento(&e, nullptr, true);
        QApplication::processEvents();
    }
    void TearDown() override { frame.Pon_Elemento(nullptr, nullptr, true); }
    // Sends a key to the grid itself, not to an open editor. The row must be made current first,
    // because the key acts on the current row.
    void Teclea(int fila, Qt::Key tecla)
    {
        frame.Pon_Fila_Actual(fila);
        frame.Grid()->setFocus();
        QTest::keyClick(frame.Grid(), tecla);
    }
    TElementoPrueba e;
    TFrame_Propiedades frame;
};

TEST_F(EditoresFrame, TypedLetterOpensOnlyTheEditBox)
{
    Teclea(frame.Fila_Campo(709), Qt::Key_G);
    EXPECT_EQ(frame.Editor_Abierto(), nullptr) << "a colour field opens nothing when typed";
    Teclea(frame.Fila_Campo(701), Qt::Key_G);
    ASSERT_EQ(frame.Editor_Abierto(), frame.EditProp());
    // The key that opened the box is its first character, replacing "Alpha". It arrives in lower
    // case because no Shift was sent.
    EXPECT_EQ(frame.EditProp()->text(), "g");
    EXPECT_EQ(frame.EditProp()->cursorPosition(), 1);
    // With the letter selected, the next key would overwrite it instead of following it.
    EXPECT_FALSE(frame.EditProp()->hasSelectedText());
    // A double click opens the colour list.
    frame.Oculta_Editores();
    // Stands for a double click: nothing was typed, so there is no character to pass on.
    frame.Edita_Campo(frame.Fila_Campo(709), false, QChar(), true);
    EXPECT_EQ(frame.Editor_Abierto(), frame.ComboBoxIcons());
}

TEST_F(EditoresFrame, NumericBoxDropsLettersTakesCommasAndStoresOnEnterOrLeaving)
{
    const int fila = frame.Fila_Campo(822);
    frame.Edita_Campo(fila, false, QChar(), true);
    ASSERT_EQ(frame.Editor_Abierto(), frame.EditProp());
    // Opened without typing, the box selects its old text, so that the first key replaces it.
    EXPECT_TRUE(frame.EditProp()->hasSelectedText());
    frame.EditProp()->clear();
    // Sent key by key so that the box can filter each one: "a" and "x" are dropped, the digits and
    // the comma stay, and "12,5" remains.
    QTest::keyClicks(frame.EditProp(), "1a2,5x");
    EXPECT_EQ(frame.EditProp()->text(), "12,5");
    QTest::keyClick(frame.EditProp(), Qt::Key_Return);
    // The comma is read as the decimal sign for the number, 12.5, while the stored text keeps it
    // as typed.
    EXPECT_EQ(e.numeros_[822], 12.5);
    EXPECT_EQ(e.valores_[822], "12,5");
    EXPECT_EQ(frame.Editor_Abierto(), nullptr);
    // Leaving the box stores too.
    frame.Edita_Campo(fila, false, QChar(), true);
    frame.EditProp()->setText("-3.25");
    // Moving the focus to the grid takes it from the box, which stores on losing it; no Enter is
    // sent.
    frame.Grid()->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(e.numeros_[822], -3.25);
    EXPECT_EQ(frame.Editor_Abierto(), nullptr);
}

TEST_F(EditoresFrame, NoneFillPatternStoresMinusOne)
{
    frame.Edita_Campo(frame.Fila_Campo(2305), false, QChar(), true);
    QComboBox* c = frame.ComboBoxIcons();
    ASSERT_EQ(frame.Editor_Abierto(), c);
    EXPECT_EQ(c->currentIndex(), 1) << "bsSolid after the none item";
    // The stored number is the index minus one, because the none item comes first: index 0 gives
    // -1 and index 3 gives 2.
    for (auto [indice, numero] : {std::pair{0, -1}, std::pair{3, 2}}) {
        c->setCurrentIndex(indice);
        QTest::keyClick(c, Qt::Key_Return);
        EXPECT_EQ(e.numeros_[2305], numero) << indice;
        // Enter stores and closes the list, so it is opened again for the next index.
        frame.Edita_Campo(frame.Fila_Campo(2305), false, QChar(), true);
    }
}

TEST_F(EditoresFrame, TrackBarStoresOpacityWithItsEnds)
{
    frame.Edita_Campo(frame.Fila_Campo(2306), false, QChar(), true);
    QSlider* s = frame.TrackBarProp();
    ASSERT_EQ(frame.Editor_Abierto(), s);
    EXPECT_EQ(s->value(), 50);
    // The ends of the track are widened: 10 and 14 give 0, 86 and 90 give 1. Between them the
    // value is the position divided by 100, so 15 already gives 0.15 and there is a jump from 0 at
    // 14.
    for (auto [posicion, valor] : {std::pair{10, 0.0}, std::pair{90, 1.0}, std::pair{50, 0.5}, std::pair{14, 0.0},
                                   std::pair{86, 1.0}, std::pair{15, 0.15}}) {
        // The value is stored as the slider moves, without Enter. Each position differs from the
        // one before, as Qt signals no change when the value stays the same.
        s->setValue(posicion);
        EXPECT_DOUBLE_EQ(e.numeros_[2306], valor) << posicion;
    }
}

TEST_F(EditoresFrame, TakeOffTypedOpensTheEditBoxElseItsEditableList)
{
    const int fila = frame.Fila_Campo(102);
    Teclea(fila, Qt::Key_M);
    EXPECT_EQ(frame.Editor_Abierto(), frame.EditProp());
    // Closes the box opened by typing, so that the next call starts with no editor.
    frame.Oculta_Editores();
    frame.Edita_Campo(fila, false, QChar(), true);
    QComboBox* c = frame.ComboBoxText();
    ASSERT_EQ(frame.Editor_Abierto(), c);
    ASSERT_TRUE(c->isEditable());
    c->lineEdit()->setText("Mont Poupet");
    // In an editable combo box the keys go to its inner line edit, so Enter is sent there.
    QTest::keyClick(c->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(e.valores_[102], "Mont Poupet");
    EXPECT_EQ(c->count(), 0) << "the typed name is not added to the list";
    EXPECT_EQ(frame.Editor_Abierto(), nullptr);
}

TEST_F(EditoresFrame, ScaleAndYesNoListsStoreTheirNumbers)
{
    // Local to this test, so the frame must let go of it at the end of the body: TearDown runs
    // when m no longer exists.
    TElementoPrueba m;
    m.campos_ = {{833, {}}, {5, {}}};
    m.editables_ = {833, 5};
    m.valores_ = {{833, "10"}, {5, "1"}};
    m.numeros_ = {{833, 10}, {5, 1}};
    // The yes/no list depends on the field being of kind 22, so a change in the field catalogue
    // shows up here and not as a wrong editor further down.
    ASSERT_EQ(Retorna_Tipo_Unidad_Campo(5), 22);
    frame.Pon_Elemento(&m, nullptr, true);
    QComboBox* c = frame.ComboBoxText();
    frame.Edita_Campo(frame.Fila_Campo(5), false, QChar(), true);
    ASSERT_EQ(frame.Editor_Abierto(), c);
    EXPECT_EQ(c->count(), 2);
    // The index matches the stored number: 1 selects the second item, and choosing item 0 stores
    // 0.
    EXPECT_EQ(c->currentIndex(), 1);
    c->setCurrentIndex(0);
    // Qt emits activated only for a user's choice, not for setCurrentIndex, so the test emits it
    // to make the frame store.
    Q_EMIT c->activated(0);
    EXPECT_EQ(m.numeros_[5], 0);
    frame.Edita_Campo(frame.Fila_Campo(833), false, QChar(), true);
    ASSERT_EQ(frame.Editor_Abierto(), c);
    // Matches the beginning of the item, so "5 m/pix" cannot be taken from the end of a longer
    // number such as 25.
    const int i = c->findText("5 m/pix", Qt::MatchStartsWith);
    ASSERT_GE(i, 0);
    c->setCurrentIndex(i);
    Q_EMIT c->activated(i);
    EXPECT_DOUBLE_EQ(m.numeros_[833], 5.0);
    frame.Pon_Elemento(nullptr, nullptr, true);
}

TEST_F(EditoresFrame, PaletteColourChosenFromTheList)
{
    // Saved before the editor opens, so that the list is built with 0x00FF00 in it.
    Guarda_Colores_Basicos({0x000000, 0x00FF00});
    frame.Edita_Campo(frame.Fila_Campo(709), false, QChar(), true);
    QComboBox* c = frame.ComboBoxIcons();
    ASSERT_EQ(frame.Editor_Abierto(), c);
    EXPECT_EQ(c->itemText(c->currentIndex()), Item_Color(0));
    c->setCurrentIndex(c->findText(Item_Color(0x00FF00)));
    QTest::keyClick(c, Qt::Key_Return);
    // The colour is stored as a decimal number, 0x00FF00 = 255 * 256 = 65280, both as text and as
    // number.
    EXPECT_EQ(e.valores_[709], "65280");
    EXPECT_EQ(e.numeros_[709], 65280);
}

// The coordinate dialog of a waypoint's position row: a typed minute reaches the
// waypoint, and the row shows the new position.
TEST(PosicionPropiedades, TheTypedPositionMovesTheWaypointAndItsRow)
{
    // The settings are shared by the whole program, so the old values are kept and put back at the
    // end.
    const int sistema = ConfigGPS->Sistema.Valor(), modo = ConfigGPS->Modo_Grados_Min_Seg.Valor();
    ConfigGPS->Sistema.Pon(1);
    ConfigGPS->Modo_Grados_Min_Seg.Pon(1);
    Instala_Coords_Forms();
    TBaliza b(nullptr);
    b.nombre = "GCEBB";
    b.coord = TPuntoCoord(-87.134700f, 35.972033f);
    TFrame_Propiedades frame;
    frame.resize(300, 600);
    frame.show();
    frame.Pon_Elemento(&b, nullptr, true);
    const int fila = frame.Fila_Campo(705);
    ASSERT_GE(fila, 0);
    // With these settings the row shows degrees and decimal minutes: 0.972033 * 60 = 58.322. Busca
    // gives -1 when the text is not found.
    EXPECT_NE(frame.Valor_Fila(fila).Busca("35º58.322'N"), -1) << frame.Valor_Fila(fila).c_str();
    bool tecleado = false;
    // Queued before Edita_Campo, which blocks in the modal dialog; the lambda then runs within the
    // dialog's event loop.
    QTimer::singleShot(0, [&tecleado] {
        auto* dialogo = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialogo) return;
        auto* latitud = dialogo->findChild<QWidget*>("Frame_Coordenada_X_o_lat");
        auto* minutos = latitud ? latitud->findChild<QLineEdit*>("EditMin") : nullptr;
        if (minutos) {
            // Selects the old minutes so that the typed ones replace them and are not added to
            // them.
            minutos->selectAll();
            QTest::keyClicks(minutos, "59.000");
            tecleado = true;
        }
        // Pressed even when the minutes box was not found: the dialog closes, and the test fails
        // on tecleado instead of hanging.
        if (auto* ok = dialogo->findChild<QPushButton*>("BotOk")) ok->click();
    });
    frame.Edita_Campo(fila, false, QChar(), true);
    ASSERT_TRUE(tecleado);
    // 35 degrees 59 minutes is 35.98333. The tolerance leaves room for single precision, whose
    // steps near 87 degrees are about 0.000008.
    EXPECT_NEAR(b.coord.latitud, 35 + 59.0 / 60, 1e-5);
    // The longitude was not typed and must survive the dialog. Its minutes, 0.1347 * 60 = 8.082,
    // fit in three decimals, so showing and reading them back loses nothing.
    EXPECT_NEAR(b.coord.longitud, -87.134700, 1e-5);
    EXPECT_TRUE(b.Esta_Modificado());
    EXPECT_NE(frame.Valor_Fila(fila).Busca("35º59.000'N"), -1) << frame.Valor_Fila(fila).c_str();
    frame.Pon_Elemento(nullptr, nullptr, true);
    Instala_Dialogo_Coordenadas(nullptr);
    ConfigGPS->Sistema.Pon(sistema);
    ConfigGPS->Modo_Grados_Min_Seg.Pon(modo);
}

// The projection row opens the projection dialog on a copy of the element's
// projection and stores the chosen one as its text; a cancelled dialog stores nothing.
TEST(ProyeccionPropiedades, TheChosenProjectionIsStoredAsItsText)
{
    // Static, so that the dialog function below can write to it without a capture.
    static DString mostrada;
    TProyeccion propia;
    // A name alone is not enough: Calcula follows Set_Nombre, and both must succeed before the
    // projection is used.
    ASSERT_TRUE(propia.Set_Nombre("NUTM31") && propia.Calcula());
    TElementoPrueba e;
    e.campos_ = {{812, {}}};
    e.editables_ = {812};
    e.valores_ = {{812, propia.Nombre().Std()}};
    // The element holds just a pointer, so propia has to live as long as the frame may ask for it.
    e.datos_ = {{812, &propia}};
    TFrame_Propiedades frame;
    frame.resize(300, 600);
    frame.show();
    frame.Pon_Elemento(&e, nullptr, true);
    const int fila = frame.Fila_Campo(812);
    ASSERT_GE(fila, 0);

    // Takes the place of the dialog: it notes the projection it was given, changes it to another
    // and returns true for accepted.
    Instala_Dialogo_Proyeccion([](TProyeccion& p) {
        mostrada = p.Nombre();
        return p.Set_Nombre("NUTM30") && p.Calcula();
    });
    frame.Edita_Campo(fila, false, QChar(), true);
    TProyeccion esperada;
    ASSERT_TRUE(esperada.Set_Nombre("NUTM30") && esperada.Calcula());
    DString texto;
    // The expected text is written from an equal projection, so the test does not depend on the
    // format of that text.
    esperada.Escribe_Texto(texto);
    EXPECT_EQ(mostrada.Std(), propia.Nombre().Std());
    EXPECT_EQ(e.valores_[812], texto.Std());
    EXPECT_EQ(e.guardados, 1);
    // The element's own projection changes only through what it does with the text.
    TProyeccion utm31;
    ASSERT_TRUE(utm31.Set_Nombre("NUTM31") && utm31.Calcula());
    // The dialog function altered the projection it received; propia still being NUTM31 shows that
    // it worked on a copy.
    EXPECT_EQ(propia.Nombre().Std(), utm31.Nombre().Std());

    // False stands for a cancelled dialog, so the count of stored values stays at 1.
    Instala_Dialogo_Proyeccion([](TProyeccion&) { return false; });
    frame.Edita_Campo(fila, false, QChar(), true);
    EXPECT_EQ(e.guardados, 1);
    // A row the element does not let edit opens no dialog.
    e.editables_.clear();
    Instala_Dialogo_Proyeccion([](TProyeccion&) {
        ADD_FAILURE() << "the dialog opened on a read-only row";
        return false;
    });
    frame.Edita_Campo(fila, false, QChar(), true);
    frame.Pon_Elemento(nullptr, nullptr, true);
    // The dialog function is global; left installed, it would make a later test fail when a
    // projection row opens.
    Instala_Dialogo_Proyeccion(nullptr);
}

// A chart's reload period is shown in minutes: a typed 10 reaches the element as
// 600 seconds, whatever unit the settings give durations.
TEST(UnidadPropiedades, TypedValueIsReadInTheUnitTheRowShows)
{
    TElementoPrueba e;
    e.campos_ = {{828, {}}};
    e.editables_ = {828};
    TFrame_Propiedades frame;
    frame.resize(300, 600);
    frame.show();
    frame.Pon_Elemento(&e, nullptr, true);
    frame.Edita_Campo(frame.Fila_Campo(828), false, QChar(), true);
    ASSERT_EQ(frame.Editor_Abierto(), frame.EditProp());
    frame.EditProp()->setText("10");
    QTest::keyClick(frame.EditProp(), Qt::Key_Return);
    // The row's unit is minutes and the element's is seconds: 10 * 60 = 600. Reading the text
    // without converting it would have stored 10.
    EXPECT_EQ(e.numeros_[828], 600);
    frame.Pon_Elemento(nullptr, nullptr, true);
}

} // namespace
