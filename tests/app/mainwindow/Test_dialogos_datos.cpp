// The save-changes question, the text editor, the regeneration window and the
// coordinate prompt, answered as a user would.
#include "app/mainwindow/Dialogos_ventana.h"
#include "app/mainwindow/Pide_coordenada.h"
#include "app/mainwindow/Unit_form_edit_memo.h"
#include "app/mainwindow/Unit_form_guardar_todo.h"
#include "app/mainwindow/Unit_form_regenerador.h"

#include "base/Idioma_zarvogps.h"
#include "coords/Punt_coords.h"
#include "data/Elemento_gps.h"
#include "platform/ui/Aplicacion_prueba.h"

#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

#include <QPdfWriter>
#include <QTemporaryDir>
#include <memory>

namespace {

// The elements of the question, with the files they were read from.
struct Elementos {
    // Loads one element per path, in the order given. propios owns them and vector gets only raw
    // pointers, so a test can still name an element by its original index after the dialog has
    // taken it out of vector.
    explicit Elementos(std::initializer_list<const char*> ficheros) : vector(10, 10, false)
    {
        for (const char* f : ficheros) {
            propios.push_back(std::make_unique<TElementoGPS>(0, nullptr));
            propios.back()->fichero = f;
            vector.Inserta(propios.back().get());
        }
    }
    // Returns addresses in vector order, so a comparison checks which elements are left and in
    // what order, not merely that their contents are equal.
    std::vector<TElementoGPS*> Quedan() const
    {
        std::vector<TElementoGPS*> r;
        for (int i = 0; i < vector.Num(); i++) r.push_back(&vector[i]);
        return r;
    }
    // Declared before vector so that it is destroyed after it: the elements outlive the container
    // that points at them.
    std::vector<std::unique_ptr<TElementoGPS>> propios;
    VectorP<TElementoGPS> vector;
};

// One user session and its outcome. Both index lists count from the original three elements, so
// unticking {0, 2} and pressing Yes leaves {1}, even though that element has by then moved to
// position 0.
struct CasoGuardar {
    const char* nombre;
    std::vector<int> desmarcar; // rows the user unticks
    const char* boton;          // object name of the button pressed, or "Escape"
    bool resultado;
    std::vector<int> quedan;    // indices of the elements left in the vector
};

class GuardarTodo : public ::testing::TestWithParam<CasoGuardar> {};

TEST_P(GuardarTodo, LeavesTheTickedElementsOnYesOrNo)
{
    App_Prueba();
    const CasoGuardar& k = GetParam();
    Elementos e({"/data/tracks/a.trk", "b.wpt", "/x/c.rte"});
    QStringList filas, marcadas;
    QString pregunta, titulo;
    // The handler has to be registered before Guardar_Cambios is called, because that call does
    // not return until the dialog closes. What it sees goes into locals captured by reference and
    // is checked afterwards.
    Al_Abrirse_Modal([&](QWidget* w) {
        auto* lista = w->findChild<QListWidget*>("CheckListBoxArchivos");
        titulo = w->windowTitle();
        pregunta = w->findChild<QLabel*>("LabelPregunta")->text();
        // The initial ticks are recorded before the next loop changes any, so marcadas shows the
        // state in which the dialog opened.
        for (int i = 0; i < lista->count(); i++) {
            filas << lista->item(i)->text();
            if (lista->item(i)->checkState() == Qt::Checked) marcadas << lista->item(i)->text();
        }
        for (int i : k.desmarcar) lista->item(i)->setCheckState(Qt::Unchecked);
        // boton is a plain char pointer, so it is wrapped in a std::string to compare the text
        // rather than the address. Escape goes to the window itself as a key press; other values
        // are looked up as buttons.
        if (std::string(k.boton) == "Escape")
            QTest::keyClick(w, Qt::Key_Escape);
        else
            w->findChild<QPushButton*>(k.boton)->click();
    });
    EXPECT_EQ(TDialogosVentana().Guardar_Cambios(e.vector), k.resultado);
    // Rows show the file name without its folder: "/data/tracks/a.trk" becomes "a.trk", while
    // "b.wpt", which has no folder, stays as it is.
    EXPECT_EQ(filas, QStringList({"a.trk", "b.wpt", "c.rte"}));
    EXPECT_EQ(marcadas, filas);
    EXPECT_EQ(titulo.toStdString(), IdiomaGPS.Texto(1));
    EXPECT_EQ(pregunta.toStdString(), IdiomaGPS.Texto(179));
    std::vector<TElementoGPS*> esperados;
    for (int i : k.quedan) esperados.push_back(e.propios[i].get());
    EXPECT_EQ(e.Quedan(), esperados);
}

// Ticks count only with Yes. No also returns true but empties the vector whatever is ticked, while
// Cancel and Escape return false and leave it whole, even with rows unticked.
INSTANTIATE_TEST_SUITE_P(
    Botones, GuardarTodo,
    ::testing::Values(CasoGuardar{"YesKeepsAll", {}, "BotSi", true, {0, 1, 2}},
                      CasoGuardar{"NoEmpties", {}, "BotNo", true, {}},
                      CasoGuardar{"UntickedOneGoes", {1}, "BotSi", true, {0, 2}},
                      CasoGuardar{"UntickedFirstAndLast", {0, 2}, "BotSi", true, {1}},
                      CasoGuardar{"NoAfterUnticking", {1}, "BotNo", true, {}},
                      CasoGuardar{"CancelKeepsAll", {0, 1}, "BotCancel", false, {0, 1, 2}},
                      CasoGuardar{"EscapeIsCancel", {2}, "Escape", false, {0, 1, 2}}),
    [](const auto& info) { return std::string(info.param.nombre); });

TEST(GuardarTodoCaptions, ButtonsTakeTheStandardTexts)
{
    App_Prueba();
    Elementos e({"a.trk"});
    QStringList textos;
    // The captions are read before the key is sent, since Alt+N closes the dialog. That shortcut
    // comes from the ampersand in "&No".
    Al_Abrirse_Modal([&](QWidget* w) {
        for (const char* b : {"BotSi", "BotNo", "BotCancel"}) textos << w->findChild<QPushButton*>(b)->text();
        QApplication::setActiveWindow(w); // access keys work in the active window
        QTest::keyClick(w, Qt::Key_N, Qt::AltModifier);
    });
    EXPECT_TRUE(TForm_Guardar_Todo().Pregunta(e.vector));
    EXPECT_EQ(textos, QStringList({"&Yes", "&No", "&Cancel"}));
    EXPECT_TRUE(e.Quedan().empty()) << "Alt+N presses No";
}

// escrito is what the user leaves in the memo and texto is what the caller's string must hold
// afterwards; the two differ when the edit is cancelled.
struct CasoMemo {
    const char* boton;
    const char* escrito;
    bool resultado;
    const char* texto;
};

class EditMemo : public ::testing::TestWithParam<CasoMemo> {};

TEST_P(EditMemo, HandsTheTextBackOnlyOnOk)
{
    App_Prueba();
    const CasoMemo& k = GetParam();
    DString texto = "first line\nsecond line";
    QString mostrado, titulo, imprimir;
    bool imprime = true;
    Al_Abrirse_Modal([&](QWidget* w) {
        auto* memo = w->findChild<QPlainTextEdit*>("Memo");
        mostrado = memo->toPlainText();
        titulo = w->windowTitle();
        auto* print = w->findChild<QPushButton*>("BotPrint");
        imprimir = print->text();
        imprime = print->isEnabled();
        // The cases hold UTF-8 literals, so "ñ º" is decoded here and must come back as the same
        // bytes in the caller's DString.
        memo->setPlainText(QString::fromUtf8(k.escrito));
        w->findChild<QPushButton*>(k.boton)->click();
    });
    EXPECT_EQ(TForm_Edit_Memo().Edita(texto), k.resultado);
    EXPECT_STREQ(texto.c_str(), k.texto);
    EXPECT_EQ(mostrado, "first line\nsecond line");
    EXPECT_EQ(titulo.toStdString(), IdiomaGPS.Texto(1));
    EXPECT_EQ(imprimir, "&Print...");
    EXPECT_TRUE(imprime);
}

TEST(EditMemoPrint, AnEmptyMemoPrintsOnePageAndALongOneAsManyAsItNeeds)
{
    App_Prueba();
    QTemporaryDir carpeta;
    // Each call opens a new writer on the same path, so every count starts from an empty document.
    // The writer is closed when the lambda returns.
    auto Paginas = [&](const QString& texto) {
        QPdfWriter pdf(carpeta.filePath(QStringLiteral("memo.pdf")));
        pdf.setResolution(300);
        return Imprime_Texto(pdf, texto);
    };
    EXPECT_EQ(Paginas(QString()), 1);
    QString largo;
    for (int i = 0; i < 400; i++) largo += QStringLiteral("line %1 of a memo longer than a page\n").arg(i);
    // The last page may be only partly filled, so doubling the text can save one page. Text
    // filling 6.2 pages counts as 7; its double fills 12.4 and counts as 13, which is 2 * 7 - 1.
    const int paginas = Paginas(largo);
    EXPECT_GT(paginas, 1);
    // Twice the text, about twice the pages: nothing is dropped at the page's end.
    EXPECT_GE(Paginas(largo + largo), 2 * paginas - 1);
}

// An empty memo accepted with OK is a valid answer: it returns true and clears the caller's text.
INSTANTIATE_TEST_SUITE_P(Botones, EditMemo,
                         ::testing::Values(CasoMemo{"BotOk", "new text\nñ º", true, "new text\nñ º"},
                                           CasoMemo{"BotOk", "", true, ""},
                                           CasoMemo{"BotCancel", "lost", false, "first line\nsecond line"}));

TEST(Regenerador, TheButtonSetsTheAbortFlagThatShowingClears)
{
    App_Prueba();
    TForm_Regenerador form;
    // Starts as true so that the check after Muestra proves the flag was cleared. The form goes on
    // using this same variable, as the click below sets it again.
    std::atomic<bool> abortar{true};
    form.Muestra(abortar);
    EXPECT_FALSE(abortar);
    EXPECT_TRUE(form.isVisible());
    EXPECT_TRUE(form.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(form.windowTitle().toStdString(), IdiomaRelieves.Texto(40));
    auto* boton = form.findChild<QPushButton*>("BotCancelar");
    EXPECT_EQ(boton->text(), "&Cancel");
    // QRect::right() is the last pixel inside the button, hence the + 1 before the margin of 7. A
    // button at x = 7 and 75 wide has right() = 81, so the form must be 89 wide. The height
    // follows the same rule with bottom().
    EXPECT_EQ(form.width(), boton->geometry().right() + 1 + 7);
    EXPECT_EQ(form.height(), boton->geometry().bottom() + 1 + 7);
    QTest::mouseClick(boton, Qt::LeftButton);
    EXPECT_TRUE(abortar);
}

// A coordinate dialog that records what it was given and answers as told.
struct DialogoPrueba : TDialogoCoordenadas {
    // These are static because the dialog is created through the installed factory, so the test
    // holds no instance to ask. vista keeps the pointers of the request, not copies of the texts.
    static inline TPeticionCoordenada vista;
    static inline bool acepta = true;
    static inline int creados = 0;
    DialogoPrueba() { creados++; }
    bool Ejecuta(TPuntoCoord& punto, const TPeticionCoordenada& p) override
    {
        vista = p;
        // Accepting overwrites the point and, when there is a second field, its text. Declining
        // touches neither, which lets the test check that the caller's text survives.
        if (acepta) {
            punto = TPuntoCoord();
            if (p.texto) *p.texto = "edited";
        }
        return acepta;
    }
};

TEST(PideCoordenada, AnswersFalseUntilADialogIsInstalled)
{
    TPuntoCoord punto;
    // Clears the installed factory explicitly, so the result does not depend on which tests ran
    // before.
    Instala_Dialogo_Coordenadas(nullptr);
    EXPECT_FALSE(Pide_Coordenada(punto, "Point", true, false, 1, -1));
}

TEST(PideCoordenada, PassesTheOptionsAndTheSecondFieldOnlyWithBothParts)
{
    Instala_Dialogo_Coordenadas([]() -> TDialogoCoordenadas* { return new DialogoPrueba; });
    TPuntoCoord punto;
    DString texto = "km 12";
    DialogoPrueba::acepta = true;
    EXPECT_TRUE(Pide_Coordenada(punto, "Point", true, false, 1, -1, "Km", &texto));
    EXPECT_STREQ(DialogoPrueba::vista.titulo, "Point");
    EXPECT_TRUE(DialogoPrueba::vista.opcion1);
    EXPECT_FALSE(DialogoPrueba::vista.opcion2);
    EXPECT_EQ(DialogoPrueba::vista.opcion3, 1);
    EXPECT_EQ(DialogoPrueba::vista.opcion4, -1);
    EXPECT_STREQ(DialogoPrueba::vista.etiqueta, "Km");
    EXPECT_STREQ(texto.c_str(), "edited");

    // The label and its holder travel together or not at all. Here the holder is missing, so the
    // label is dropped; in the next call the label is missing, so the holder is dropped.
    EXPECT_TRUE(Pide_Coordenada(punto, "Go to", true, true, 0, -1, "Km", nullptr));
    EXPECT_EQ(DialogoPrueba::vista.etiqueta, nullptr) << "a label without a holder shows no second field";
    EXPECT_TRUE(Pide_Coordenada(punto, "Go to", false, false, 0, -1, nullptr, &texto));
    EXPECT_EQ(DialogoPrueba::vista.texto, nullptr);

    DialogoPrueba::acepta = false;
    // The first call left "edited" here, so a new value is needed to show that a declined dialog
    // writes nothing.
    texto = "kept";
    EXPECT_FALSE(Pide_Coordenada(punto, "3-D", false, false, 0, -1, "Km", &texto));
    EXPECT_STREQ(texto.c_str(), "kept");
    // One new dialog for each of the four requests above, the declined one included.
    EXPECT_EQ(DialogoPrueba::creados, 4);
    Instala_Dialogo_Coordenadas(nullptr);
}

} // namespace
