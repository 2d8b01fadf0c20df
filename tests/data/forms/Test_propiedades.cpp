// The property grid: rows and groups, the name bar and navigation, mouse, wheel and
// divider, paste, the edit permission of signed tracks, and the write-back with its
// undo step, on small elements made here and on a waypoint file of the document.
#include "app/view/Datos_ruvarovevov.h"
#include "base/Config_base.h"
#include "base/Dstring.h"
#include "data/Baliza.h"
#include "data/Campos.h"
#include "data/Catalogo_campos.h"
#include "data/Elemento_gps.h"
#include "data/forms/Campos_expandibles.h"
#include "data/forms/Documento_forms.h"
#include "data/forms/Unit_frame_propiedades.h"
#include "data/forms/Elemento_prueba_propiedades.h"
#include "tracks/Vol_gps.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <vector>

namespace {

// Holds one frame per test, shown at a fixed size before the body runs: the tests ask for
// visibility, row positions and mouse hits, which need a laid-out window.
class Propiedades : public ::testing::Test {
protected:
    void SetUp() override
    {
        frame.resize(300, 600);
        frame.show();
        QApplication::processEvents();
    }
    // Shows an element with no viewer and as external, so that painting does not drop it for
    // belonging to no document; the events are run so the layout is done before the checks.
    void Muestra(TElementoGPS* e)
    {
        frame.Pon_Elemento(e, nullptr, true);
        QApplication::processEvents();
    }
    // A hidden row counts as 0, so the list of heights tells which rows are open.
    std::vector<int> Alturas()
    {
        std::vector<int> a;
        for (int i = 0; i < frame.Num_Filas(); i++) a.push_back(frame.Altura_Visible(i));
        return a;
    }
    TFrame_Propiedades frame;
};

TEST_F(Propiedades, EmptyListHidesTheGridAndTheBarShowsNameOrFileName)
{
    struct Caso {
        const char* nombre;
        const char* fichero;
        const char* barra;
    };
    for (const Caso& c : {Caso{"Alpha", "/tmp/x/beta.wpt", "Alpha"}, Caso{"", "/tmp/x/beta.wpt", "beta.wpt"},
                          Caso{"", "", ""}}) {
        TElementoPrueba e(nullptr, c.nombre);
        e.fichero = c.fichero;
        Muestra(&e);
        EXPECT_FALSE(frame.Grid()->isVisible()) << c.barra;
        EXPECT_EQ(frame.Texto_Nombre().Std(), c.barra);
    }
    TElementoPrueba con_campos(nullptr, "Gamma");
    con_campos.campos_ = {{701, {}}};
    Muestra(&con_campos);
    EXPECT_TRUE(frame.Grid()->isVisible());
    frame.Pon_Elemento(nullptr, nullptr, true);
    EXPECT_FALSE(frame.Grid()->isVisible());
    EXPECT_EQ(frame.Texto_Nombre().Std(), "");
}

TEST_F(Propiedades, CollapsedGroupStaysCollapsedForTheNextElement)
{
    TElementoPrueba a, b;
    a.campos_ = b.campos_ = {{188, {{100, {}}, {101, {}}}}, {189, {{109, {}}}}};
    // Which groups are open is kept by field number, outside the frame and the elements. That is
    // how b inherits the state a was left in, and why the group tests set it before showing
    // anything.
    TCamposExpandibles::Anyade(188);
    Muestra(&a);
    ASSERT_EQ(frame.Nombre_Fila(0).Vista().substr(0, 4), "[+] ");
    EXPECT_EQ(frame.Nombre_Fila(1).Vista().substr(0, 8), "        ") << "children of a first-level group";
    EXPECT_GT(frame.Altura_Visible(1), 0);
    // A click on the box collapses it.
    frame.Raton_Pulsado(QPoint(10, frame.Grid()->rowViewportPosition(0) + 5), Qt::LeftButton);
    EXPECT_FALSE(TCamposExpandibles::Contiene(188));
    Muestra(&b);
    EXPECT_EQ(frame.Nombre_Fila(0).Vista().substr(0, 4), "[*] ");
    // The rows are 188, 100, 101, 189 and 109. Group 188 was closed by the click and 189 was not
    // opened here, so only the two group rows have height.
    EXPECT_EQ(Alturas(), (std::vector<int>{18, 0, 0, 18, 0}));
}

TEST_F(Propiedades, ExpandingOuterGroupShowsRowsOfACollapsedNestedGroup)
{
    TElementoPrueba e;
    // 190 holds 116 and the nested group 191 (of 160, 172), then 117.
    e.campos_ = {{190, {{116, {}}, {191, {160, 172}}, {117, {}}}}};
    TCamposExpandibles::Quita(190);
    TCamposExpandibles::Quita(191);
    Muestra(&e);
    EXPECT_EQ(Alturas(), (std::vector<int>{18, 0, 0, 0, 0, 0}));
    // The rows are 190, 116, 191, 160, 172 and 117. Opening 190 gives height to all of them, those
    // of 191 included, though 191 still carries its closed marker.
    frame.Expande_Fila(0);
    EXPECT_EQ(Alturas(), (std::vector<int>{18, 18, 18, 18, 18, 18}));
    EXPECT_EQ(frame.Nombre_Fila(2).Vista().substr(4, 4), "[*] ") << "the nested marker is unchanged";
    // Collapsing the outer group stops at the nested group row.
    frame.Contrae_Fila(0);
    // Closing runs down from row 1 and halts at the group in row 2, so only 116 is hidden.
    EXPECT_EQ(Alturas(), (std::vector<int>{18, 0, 18, 18, 18, 18}));
    TCamposExpandibles::Quita(190);
}

// The name column widens to the longest shown name, a group's in bold, when a group
// opens too; it keeps its width for shorter names afterwards.
TEST_F(Propiedades, NameColumnFitsTheShownNames)
{
    const QTableView& grid = *frame.findChild<QTableView*>("StringGridProps");
    const int inicial = grid.columnWidth(0);
    TElementoPrueba e;
    // 190 holds 2610, whose name is longer than the default column.
    e.campos_ = {{190, {{2610, {}}}}};
    TCamposExpandibles::Quita(190);
    Muestra(&e);
    EXPECT_EQ(grid.columnWidth(0), inicial) << "a short group name keeps the default";
    frame.Expande_Fila(0);
    const QString largo = QString::fromUtf8(frame.Nombre_Fila(1).c_str());
    const int ancho = grid.columnWidth(0);
    // Strictly wider than the text, so the name has some margin; the next check caps the column at
    // two thirds of the view.
    EXPECT_GT(ancho, grid.fontMetrics().horizontalAdvance(largo)) << largo.toStdString();
    EXPECT_LE(ancho, grid.viewport()->width() * 2 / 3) << "the values keep a third";
    TElementoPrueba corto;
    corto.campos_ = {{116, {}}};
    Muestra(&corto);
    EXPECT_EQ(grid.columnWidth(0), ancho);
    TCamposExpandibles::Quita(190);
}

TEST_F(Propiedades, NavigationCountsFromOneAndStopsAtTheLastChild)
{
    TElementoPrueba padre;
    for (int i = 0; i < 5; i++) {
        // The frame is given only the child; the count and the neighbours come through its parent,
        // which is why each child is made with padre.
        padre.hijos_.push_back(std::make_unique<TElementoPrueba>(&padre, ("n" + std::to_string(i)).c_str()));
        padre.hijos_.back()->campos_ = {{701, {}}};
    }
    Muestra(padre.hijos_[0].get());
    EXPECT_TRUE(frame.Navegacion_Visible());
    EXPECT_EQ(frame.Texto_Navegacion().Std(), "1/5");
    EXPECT_FALSE(frame.findChild<QWidget*>("BotIzq")->isEnabled());
    frame.BotDerClick();
    EXPECT_EQ(frame.Elemento(), padre.hijos_[1].get());
    EXPECT_EQ(frame.Texto_Navegacion().Std(), "2/5");
    Muestra(padre.hijos_[4].get());
    EXPECT_EQ(frame.Texto_Navegacion().Std(), "5/5");
    EXPECT_FALSE(frame.findChild<QWidget*>("BotDer")->isEnabled());
    // Calling the handler directly bypasses the disabled button, so the handler itself has to stop
    // at the last child.
    frame.BotDerClick();
    EXPECT_EQ(frame.Elemento(), padre.hijos_[4].get());
    frame.BotIzqClick();
    EXPECT_EQ(frame.Elemento(), padre.hijos_[3].get());
    TElementoPrueba solo;
    solo.campos_ = {{701, {}}};
    Muestra(&solo);
    EXPECT_FALSE(frame.Navegacion_Visible());
}

TEST_F(Propiedades, TheWheelScrollsTheGridAndLeavesTheCurrentRow)
{
    // More rows than the frame shows.
    TElementoPrueba e;
    // 49 rows of 18 pixels come to 882, more than the frame's 600, so there is something to
    // scroll.
    for (int id = 101; id <= 149; id++) e.campos_.push_back({id, {}});
    Muestra(&e);
    frame.Pon_Fila_Actual(2);
    QScrollBar* barra = frame.Grid()->verticalScrollBar();
    ASSERT_GT(barra->maximum(), 0);
    // Sends one wheel event straight to the grid's viewport; 120 is one notch in Qt, negative
    // towards the user.
    const auto rueda = [&](int delta) {
        const QPointF p(20, 20);
        QWheelEvent ev(p, frame.Grid()->viewport()->mapToGlobal(p), {}, {0, delta}, Qt::NoButton, {},
                       Qt::NoScrollPhase, false);
        QApplication::sendEvent(frame.Grid()->viewport(), &ev);
    };
    rueda(-120);
    EXPECT_GT(barra->value(), 0) << "a turn towards the user scrolls down";
    EXPECT_EQ(frame.Fila_Actual(), 2);
    rueda(120);
    EXPECT_EQ(barra->value(), 0);
    EXPECT_EQ(frame.Fila_Actual(), 2);
    EXPECT_FALSE(frame.Tiene_Rueda()) << "the main window leaves the wheel to the grid";
}

TEST_F(Propiedades, TheDividerStaysWithinLimits)
{
    TElementoPrueba e;
    e.campos_ = {{701, {}}, {702, {}}, {722, {}}};
    Muestra(&e);
    const int ancho = frame.Ancho_Nombres();
    const int w = frame.Grid()->width();
    frame.Raton_Pulsado(QPoint(ancho - 1, 5), Qt::LeftButton);
    // Positions within 10 pixels of either edge, the tenth included, are ignored without ending
    // the drag; 11 is accepted on the left, as the next move shows.
    for (int x : {5, 10, w - 10, w})
        frame.Raton_Movido(QPoint(x, 5), Qt::LeftButton);
    EXPECT_EQ(frame.Ancho_Nombres(), ancho);
    frame.Raton_Movido(QPoint(11, 5), Qt::LeftButton);
    EXPECT_EQ(frame.Ancho_Nombres(), 11);
    frame.Raton_Soltado();
    frame.Raton_Movido(QPoint(150, 5), Qt::LeftButton);
    EXPECT_EQ(frame.Ancho_Nombres(), 11) << "no drag after the button was released";
}

TEST_F(Propiedades, PasteStoresOnlyIntoEditableFieldsAndLeavesNumbersToTheElement)
{
    TElementoPrueba e;
    e.campos_ = {{701, {}}, {822, {}}};
    e.editables_ = {822};
    Muestra(&e);
    // Row 0 is field 701, missing from editables_, so the paste must store nothing. Row 1 is 822,
    // which takes the text as it is.
    QApplication::clipboard()->setText("not a number");
    frame.Pon_Fila_Actual(0);
    frame.MenuPasteClick();
    EXPECT_EQ(e.guardados, 0);
    frame.Pon_Fila_Actual(1);
    frame.MenuPasteClick();
    EXPECT_EQ(e.valores_[822], "not a number");
    EXPECT_EQ(e.numeros_[822], 0);
    QApplication::clipboard()->setText("2,5");
    frame.MenuPasteClick();
    // The number is read only up to the comma, so 2,5 gives 2, just as the text without digits
    // gave 0 above.
    EXPECT_EQ(e.numeros_[822], 2) << "a pasted number takes no decimal comma";
}

// A track signed by another logger.
class TTrackFirmado : public TVolGPS {
public:
    TTrackFirmado() : TVolGPS(nullptr) {}
    int Estado_Seguridad() override { return estado; }
    // Clears the state the frame asks about; starting at 2 and ending at 0 lets the test see which
    // answer led here.
    bool Anula_Seguridad(int) override
    {
        estado = 0;
        return true;
    }
    // Every field is editable, so only the signature can keep an editor from opening.
    bool Campo_Editable(int) override { return true; }
    void Retorna_Campos(TCampos& campos) override { campos.Anyadir_Campo(101); }
    int estado = 2;
};

TEST_F(Propiedades, SignedTrackAsksOnceAndARefusalOpensNoEditor)
{
    TDocumentoForms documento;
    struct Preguntas {
        int n = 0;
        // An answer of 7 leaves the signature and opens no editor; the test later switches to 6,
        // which removes it.
        int respuesta = 7;
    } p;
    // The callback captures nothing; the counter and the answer reach it through the data pointer
    // registered below, so both must be set.
    documento.Visor().Callback_Mensaje = [](void* datos, const char*, const char*, int, int) {
        auto* q = static_cast<Preguntas*>(datos);
        q->n++;
        return q->respuesta;
    };
    documento.Visor().Datos_Callback_Mensaje = &p;
    TTrackFirmado track;
    frame.Pon_Elemento(&track, &documento.Visor(), true);
    frame.Edita_Campo(0, false, QChar(), true);
    EXPECT_EQ(p.n, 1);
    EXPECT_EQ(track.estado, 2);
    EXPECT_EQ(frame.Editor_Abierto(), nullptr);
    p.respuesta = 6;
    frame.Edita_Campo(0, false, QChar(), true);
    EXPECT_EQ(p.n, 2);
    EXPECT_EQ(track.estado, 0);
    EXPECT_EQ(frame.Editor_Abierto(), frame.EditProp());
    frame.Oculta_Editores();
    frame.Edita_Campo(0, false, QChar(), true);
    EXPECT_EQ(p.n, 2) << "an unsigned track is not asked about";
    // The frame belongs to the fixture and outlives the local track and document, so it lets go of
    // both here.
    frame.Pon_Elemento(nullptr, nullptr, true);
}

TEST_F(Propiedades, RenamingAWaypointThroughTheGridIsUndone)
{
    TDocumentoForms documento;
    std::string error;
    ASSERT_TRUE(documento.Abre({ZARVO_TESTDATA "/gpsbabel/ozi.wpt"}, error)) << error;
    TElementoGPS* e = documento.Elemento("4/0/0", error);
    ASSERT_NE(e, nullptr) << error;
    frame.Pon_Elemento(e, &documento.Visor(), false);
    frame.Edita_Campo_Id(701, true);
    ASSERT_EQ(frame.Editor_Abierto(), frame.EditProp());
    // The new name carries characters special to HTML, to show that it is stored and listed
    // exactly as typed.
    frame.EditProp()->setText("Renamed & <x>");
    QTest::keyClick(frame.EditProp(), Qt::Key_Return);
    EXPECT_EQ(frame.Editor_Abierto(), nullptr);
    DString nombre;
    e->Retorna_Nombre(nombre);
    EXPECT_EQ(nombre.Std(), "Renamed & <x>");
    EXPECT_EQ(frame.Valor_Fila(frame.Fila_Campo(701)).Std(), "Renamed & <x>");
    // One edit must leave one step, so that a single undo brings back the name read from the file.
    ASSERT_EQ(documento.Visor().Undo_Elementos.Num_Pasos(), 1);
    EXPECT_TRUE(documento.Visor().Undo_Elementos.Deshaz());
    e->Retorna_Nombre(nombre);
    EXPECT_EQ(nombre.Std(), "GCEBB");
    frame.Pon_Elemento(nullptr, nullptr, false);
}

TEST_F(Propiedades, HintIsTheNameCellWithoutTheGroupMarker)
{
    TElementoPrueba e;
    e.campos_ = {{188, {{100, {}}}}, {701, {}}};
    TCamposExpandibles::Anyade(188);
    Muestra(&e);
    // Hovers with no button down, which sets the cell the hint is taken from, then returns the
    // hint's text.
    auto hint = [&](int fila, int x) {
        frame.Raton_Movido(QPoint(x, frame.Grid()->rowViewportPosition(fila) + 3), Qt::NoButton);
        DString t;
        EXPECT_TRUE(frame.Texto_Ayuda(t, frame.Grid()));
        return t.Std();
    };
    DString nombre_grupo, nombre_campo;
    Retorna_Nombre_Campo(188, nombre_grupo);
    Retorna_Nombre_Campo(701, nombre_campo);
    EXPECT_EQ(hint(0, 30), nombre_grupo.Std());
    // With 188 open, its child is row 1 and field 701 is row 2. A plain field keeps its four-space
    // indent in the hint, while a group loses its four-character marker.
    EXPECT_EQ(hint(2, 30), "    " + nombre_campo.Std());
    EXPECT_EQ(hint(2, frame.Ancho_Nombres() + 20), "") << "no hint over a value";
}

TEST_F(Propiedades, TheGroupBoxCoversItsWholeMarkerInEitherState)
{
    TElementoPrueba e;
    e.campos_ = {{190, {{116, {}}, {117, {}}}}};
    TCamposExpandibles::Quita(190);
    Muestra(&e);
    // The group's caption is drawn in bold, so the marker must be measured in bold too.
    QFont negrita = frame.Grid()->font();
    negrita.setBold(true);
    const QRect fila = frame.Grid()->visualRect(frame.Grid()->model()->index(0, 0));
    // The closed state is grabbed first and the row is opened only on the second pass, so both
    // markers are tested on the same row.
    for (bool expandido : {false, true}) {
        if (expandido) frame.Expande_Fila(0);
        const QImage im = frame.Grid()->viewport()->grab().toImage();
        // Between the box and the caption's word only the box's face shows: no stroke
        // of "[+]" or "[*]" sticks out past it.
        const int fin = 2 + QFontMetrics(negrita).horizontalAdvance(QStringLiteral("[+]"));
        for (int x = 15; x <= fin; x++)
            for (int y = fila.top() + 4; y < fila.bottom() - 3; y++)
                ASSERT_NE(im.pixelColor(x, y), QColor(Qt::black)) << "expanded " << expandido << " at " << x << "," << y;
    }
    TCamposExpandibles::Quita(190);
}

TEST_F(Propiedades, ShownFrameTakesNightOrDayColours)
{
    // With night first and day last, the shared setting ends on day for the tests that follow.
    for (bool noche : {true, false}) {
        Config_Base().Vision_Nocturna = noche;
        frame.Recoloca();
        const QColor fondo = frame.findChild<QWidget*>("PanelNom")->palette().color(QPalette::Window);
        EXPECT_EQ(fondo == QColor(Qt::black), noche);
        EXPECT_EQ(frame.Grid()->palette().color(QPalette::Base), noche ? QColor(Qt::black) : QColor(Qt::white));
    }
}

TEST_F(Propiedades, PaintingForgetsADeletedElement)
{
    TDocumentoForms documento;
    TElementoPrueba suelto;
    suelto.campos_ = {{701, {}}};
    frame.Pon_Elemento(&suelto, &documento.Visor(), false);
    // A repaint draws at once, whereas an update would wait for the event loop, so the check can
    // follow directly. Painting is where the frame looks for its element in the viewer's document
    // and drops it when absent.
    frame.Grid()->viewport()->repaint();
    EXPECT_EQ(frame.Elemento(), nullptr) << "the document does not hold it";
    frame.Pon_Elemento(&suelto, &documento.Visor(), true);
    frame.Grid()->viewport()->repaint();
    EXPECT_EQ(frame.Elemento(), &suelto) << "an external element is kept";
    frame.Pon_Elemento(nullptr, nullptr, true);
}

} // namespace
