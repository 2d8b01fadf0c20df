/*
 * Tests two modal dialogs, a text question and a message box with a check box, by driving their
 * real widgets. Since a modal call does not return until its dialog closes, each test first
 * registers a handler through Al_Abrirse_Modal and then makes the call. The handler finds child
 * widgets by object name, copies what it sees into the test's locals, and presses something that
 * closes the dialog. The expectations that follow compare those locals with the return value and
 * the by-reference argument. Both forms are reached through accessor functions, and expected
 * captions come from the shared language tables.
 */
#include "platform/ui/Aplicacion_prueba.h"

#include "app/mainwindow/Unit_form_inputdialog.h"
#include "app/mainwindow/Unit_form_messagebox_check.h"
#include "base/Fichero_idioma.h"
#include "base/Idioma_zarvogps.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace {

Vector<DString> Opciones(std::initializer_list<const char*> textos)
{
    Vector<DString> v;
    for (const char* t : textos) v.Anyadir(DString(t));
    return v;
}

struct CasoTexto {
    const char* nombre;
    // These flags combine: with both con_opciones and multilinea set, the memo is the control
    // expected. acepta_vacio matters when nothing at all is typed.
    bool con_opciones, multilinea, password, acepta_vacio;
    const char* teclas;     // typed into the visible control after clearing it
    const char* control;    // the one visible answer control
    bool confirma;          // OK closes the dialog
    const char* respuesta;  // the answer afterwards
};

class PreguntaTexto : public ::testing::TestWithParam<CasoTexto> {};

TEST_P(PreguntaTexto, ShowsOneAnswerControlAndStoresTheTrimmedAnswer)
{
    const CasoTexto& c = GetParam();
    const Vector<DString> opciones = Opciones({"uno", "dos"});
    DString respuesta("inicial");
    QStringList visibles;
    bool abierto_tras_ok = false;
    QLineEdit::EchoMode eco = QLineEdit::Normal;
    // Must be registered before Pregunta_Texto runs. It captures locals by reference, which works
    // because the dialog opens and closes while this test body is still active.
    Al_Abrirse_Modal([&](QWidget* w) {
        // Names are gathered in this fixed order and later compared with a one-element list, so a
        // second visible control fails the test just as a missing one does.
        for (const char* n : {"EditRespuesta", "ComboBoxRespuesta", "MemoRespuesta"})
            if (w->findChild<QWidget*>(n)->isVisible()) visibles << n;
        QWidget* control = w->findChild<QWidget*>(c.control);
        // A widget with a focus proxy passes its focus on, so the proxy is the expected holder
        // when there is one.
        EXPECT_EQ(w->focusWidget(), control->focusProxy() ? control->focusProxy() : control);
        // Read in each case, also when the line edit is hidden, so the form has to contain
        // EditRespuesta in every mode.
        eco = w->findChild<QLineEdit*>("EditRespuesta")->echoMode();
        if (auto* memo = qobject_cast<QPlainTextEdit*>(control))
            memo->clear();
        else if (auto* combo = qobject_cast<QComboBox*>(control))
            combo->setEditText("");
        else
            qobject_cast<QLineEdit*>(control)->clear();
        QTest::keyClicks(control, c.teclas);
        w->findChild<QPushButton*>("BotOk")->click();
        abierto_tras_ok = w->isVisible();
        // A refused OK leaves the dialog open, and without this Cancel the modal call would never
        // return. In EmptyStaysOpen this path gives false and leaves the answer at "inicial".
        if (abierto_tras_ok) w->findChild<QPushButton*>("BotCancel")->click();
    });
    const bool ok = Pregunta_Texto("Name?", "Title", respuesta, c.con_opciones ? &opciones : nullptr, c.multilinea,
                                   c.password, c.acepta_vacio);
    EXPECT_EQ(visibles, QStringList{c.control});
    EXPECT_EQ(ok, c.confirma);
    EXPECT_EQ(abierto_tras_ok, !c.confirma);
    EXPECT_STREQ(respuesta.c_str(), c.respuesta);
    EXPECT_EQ(eco, c.password ? QLineEdit::Password : QLineEdit::Normal);
}

// The two blank cases differ on purpose: three spaces confirm and are stored as "" even with
// acepta_vacio false, while no text at all keeps the dialog open. So emptiness is judged before
// trimming. The first field becomes the test's name suffix, so it must be unique and hold only
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Casos, PreguntaTexto,
    ::testing::Values(CasoTexto{"Line", false, false, false, false, " xyz ", "EditRespuesta", true, "xyz"},
                      CasoTexto{"Password", false, false, true, false, "secret", "EditRespuesta", true, "secret"},
                      CasoTexto{"Options", true, false, false, false, "dos", "ComboBoxRespuesta", true, "dos"},
                      CasoTexto{"OptionsAndMultiLine", true, true, false, false, "a", "MemoRespuesta", true, "a"},
                      CasoTexto{"BlanksConfirmEmpty", false, false, false, false, "   ", "EditRespuesta", true, ""},
                      CasoTexto{"EmptyStaysOpen", false, false, false, false, "", "EditRespuesta", false, "inicial"},
                      CasoTexto{"EmptyAccepted", false, false, false, true, "", "EditRespuesta", true, ""}),
    [](const ::testing::TestParamInfo<CasoTexto>& i) { return std::string(i.param.nombre); });

TEST(PreguntaTexto, ShowsTheInitialAnswerPromptAndCaptionsAndCancelKeepsTheAnswer)
{
    DString respuesta("inicial");
    QString edit, etiqueta, titulo, ok, cancelar;
    Al_Abrirse_Modal([&](QWidget* w) {
        edit = w->findChild<QLineEdit*>("EditRespuesta")->text();
        etiqueta = w->findChild<QLabel*>("LabelPregunta")->text();
        titulo = w->windowTitle();
        ok = w->findChild<QPushButton*>("BotOk")->text();
        cancelar = w->findChild<QPushButton*>("BotCancel")->text();
        // Changes the field before Escape, so the later check proves that the edited text is
        // discarded and not merely that nothing was typed.
        QTest::keyClicks(w->findChild<QLineEdit*>("EditRespuesta"), "otra");
        QTest::keyClick(w, Qt::Key_Escape);
    });
    EXPECT_FALSE(Pregunta_Texto("Name?", "Title", respuesta));
    EXPECT_STREQ(respuesta.c_str(), "inicial");
    EXPECT_EQ(edit, "inicial");
    EXPECT_EQ(etiqueta, "Name?");
    EXPECT_EQ(titulo, "Title");
    EXPECT_EQ(ok, QString::fromUtf8(IdiomaWindows.Aceptar->texto.c_str()));
    EXPECT_EQ(cancelar, QString::fromUtf8(IdiomaWindows.Cancelar->texto.c_str()));
}

// The answer starts empty, so "xyz" is the whole text without clearing. Return is sent to the line
// edit, not to the button, and the dialog's address is compared with the one Form_InputDialog()
// gives.
TEST(PreguntaTexto, ReturnConfirmsThroughTheDefaultButtonAndTheSharedFormIsReused)
{
    DString respuesta;
    TForm_InputDialog* visto = nullptr;
    Al_Abrirse_Modal([&](QWidget* w) {
        visto = dynamic_cast<TForm_InputDialog*>(w);
        QTest::keyClicks(w->findChild<QLineEdit*>("EditRespuesta"), "xyz");
        QTest::keyClick(w->findChild<QLineEdit*>("EditRespuesta"), Qt::Key_Return);
    });
    EXPECT_TRUE(Pregunta_Texto("Name?", "Title", respuesta));
    EXPECT_STREQ(respuesta.c_str(), "xyz");
    EXPECT_EQ(visto, &Form_InputDialog());
}

TEST(PreguntaTexto, CaptionsFollowTheLanguageFile)
{
    // The caption lives in a table shared with the other tests, so it is saved here and put back
    // once the dialog has closed.
    const DString antes = IdiomaWindows.Aceptar->texto;
    IdiomaWindows.Aceptar->texto = "&Vale";
    QString ok;
    Al_Abrirse_Modal([&](QWidget* w) {
        ok = w->findChild<QPushButton*>("BotOk")->text();
        w->findChild<QPushButton*>("BotCancel")->click();
    });
    DString respuesta;
    Pregunta_Texto("?", "T", respuesta);
    IdiomaWindows.Aceptar->texto = antes;
    EXPECT_EQ(ok, "&Vale");
}

struct CasoCheck {
    // In the cases below, the styles containing 4 (4 itself and 36 = 32 + 4) offer Yes and No; 0,
    // 32 and 48 offer OK alone.
    int estilo;
    bool si_no;              // Yes and No offered, else OK alone
    const char* pulsar;      // Bot1, Bot2, or empty for the close box
    // Bot1 answers 6 as Yes but 1 as OK, Bot2 answers 7, and the close box gives 2 with either set
    // of buttons.
    int resultado;
};

class MensajeCheck : public ::testing::TestWithParam<CasoCheck> {};

TEST_P(MensajeCheck, OffersTheStyleButtonsAndAnswersThePressedOne)
{
    const CasoCheck& c = GetParam();
    bool otra_vez = true;
    QString bot1;
    bool bot2_visible = false;
    Al_Abrirse_Modal([&](QWidget* w) {
        bot1 = w->findChild<QPushButton*>("Bot1")->text();
        bot2_visible = w->findChild<QPushButton*>("Bot2")->isVisible();
        // Looks at the first character, so pulsar may be empty but must not be null.
        if (*c.pulsar)
            w->findChild<QPushButton*>(c.pulsar)->click();
        else
            w->close();
    });
    EXPECT_EQ(Form_MessageBox_Check().Muestra("Text", "Caption", c.estilo, otra_vez, false), c.resultado);
    EXPECT_EQ(bot1, QString::fromUtf8((c.si_no ? IdiomaWindows.Si : IdiomaWindows.Aceptar)->texto.c_str()));
    EXPECT_EQ(bot2_visible, c.si_no);
    // The check box was not touched, so neither a button nor the close box may change the flag.
    EXPECT_TRUE(otra_vez);
}

INSTANTIATE_TEST_SUITE_P(Estilos, MensajeCheck,
                         ::testing::Values(CasoCheck{36, true, "Bot1", 6}, CasoCheck{36, true, "Bot2", 7},
                                           CasoCheck{4, true, "", 2}, CasoCheck{32, false, "Bot1", 1},
                                           CasoCheck{0, false, "Bot1", 1}, CasoCheck{48, false, "", 2}));

// The box shows the inverse of the flag: true opens it unticked, and ticking it makes the flag
// false.
TEST(MensajeCheck, TheBoxSetsShowAgainAtOnceAndStartsFromTheFlag)
{
    bool otra_vez = true;
    // Both start at the opposite of the expected value, so a handler that never ran would fail the
    // test.
    bool marcada_al_abrir = true, tras_clic = true;
    QString texto_caja, mensaje;
    QSize tamanyo;
    Al_Abrirse_Modal([&](QWidget* w) {
        auto* caja = w->findChild<QCheckBox*>("CheckBoxRepetir");
        marcada_al_abrir = caja->isChecked();
        texto_caja = caja->text();
        mensaje = w->findChild<QLabel*>("Parrafada")->text();
        tamanyo = w->size();
        caja->click();
        // Read while the dialog is still open, which shows that the click itself writes the
        // caller's variable, not the closing.
        tras_clic = otra_vez;
        w->findChild<QPushButton*>("Bot1")->click();
    });
    Form_MessageBox_Check().Muestra("Text", "Caption", 0, otra_vez, true);
    EXPECT_FALSE(marcada_al_abrir);
    EXPECT_FALSE(tras_clic);
    EXPECT_FALSE(otra_vez);
    EXPECT_EQ(texto_caja, QString::fromUtf8(IdiomaGPS.Texto(39)));
    EXPECT_EQ(mensaje, "Text");
    // The last argument of Muestra selects the size: true gives 520 by 400 here, and false gives
    // 415 by 215 below. Going from large to small shows that the size is set again at each
    // opening.
    EXPECT_EQ(tamanyo, QSize(520, 400));

    // Shown again with the flag false: ticked; unticking sets it back to true.
    Al_Abrirse_Modal([&](QWidget* w) {
        auto* caja = w->findChild<QCheckBox*>("CheckBoxRepetir");
        marcada_al_abrir = caja->isChecked();
        tamanyo = w->size();
        caja->click();
        w->findChild<QPushButton*>("Bot1")->click();
    });
    // otra_vez is still false from the first showing, which is what makes the box open ticked this
    // time.
    Form_MessageBox_Check().Muestra("Text", "Caption", 0, otra_vez, false);
    EXPECT_TRUE(marcada_al_abrir);
    EXPECT_TRUE(otra_vez);
    EXPECT_EQ(tamanyo, QSize(415, 215));
}

} // namespace
