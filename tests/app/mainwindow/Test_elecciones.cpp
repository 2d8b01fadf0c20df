/*
 * Drives four modal dialogs, for radio buttons, a list, a time of day and a notice, by pressing
 * their own widgets. Each test first registers a callback with Al_Abrirse_Modal and then makes the
 * blocking call; the callback runs while the dialog is open and has to close it, or the call would
 * not return. What it sees goes into locals captured by reference and is checked after the call.
 * Most cases come from parameter tables that pair an input and an action with the answer expected
 * and with the state left in the caller's variable.
 */
#include "platform/ui/Aplicacion_prueba.h"

#include "app/mainwindow/Unit_form_disclaimer.h"
#include "app/mainwindow/Unit_form_pregunta_radios.h"
#include "app/mainwindow/Unit_form_preguntar_hora.h"
#include "app/mainwindow/Unit_form_preguntar_lista.h"
#include "base/Idioma_zarvogps.h"

#include <gtest/gtest.h>

#include <QDateEdit>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPdfWriter>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>

#include <fstream>

namespace {

Vector<DString> Opciones(std::initializer_list<const char*> textos)
{
    Vector<DString> v;
    for (const char* t : textos) v.Anyadir(DString(t));
    return v;
}

// Finds a button by its object name, so these names are part of what the tests depend on.
QPushButton* Boton(QWidget* w, const char* nombre)
{
    return w->findChild<QPushButton*>(nombre);
}

// Presses OK and, when the dialog refuses to close, Cancel; tells whether OK closed it.
bool Ok_O_Cancela(QWidget* w)
{
    Boton(w, "BotOk")->click();
    // A dialog that accepted OK is already hidden at this point. One that is still visible refused
    // it, and Cancel ends the modal loop.
    if (!w->isVisible()) return true;
    Boton(w, "BotCancel")->click();
    return false;
}

// An initial index of -1 opens the dialog with nothing chosen. OK is then refused and the index
// stays at -1.
struct CasoRadios {
    const char* nombre;
    int inicial;
    int marcar;     // button to check before OK (-1 none)
    bool cancelar;  // Cancel instead of OK
    bool resultado;
    int indice;     // the caller's index afterwards
};

class PreguntaRadios : public ::testing::TestWithParam<CasoRadios> {};

TEST_P(PreguntaRadios, ConfirmsOnlyWithAChosenButton)
{
    const CasoRadios& c = GetParam();
    TForm_Pregunta_Radios form;
    int indice = c.inicial;
    QStringList textos;
    QString grupo;
    Al_Abrirse_Modal([&](QWidget* w) {
        const QList<QRadioButton*> radios = w->findChildren<QRadioButton*>();
        for (QRadioButton* r : radios) textos << r->text();
        grupo = w->findChild<QGroupBox*>("RadioGroup")->title();
        if (c.marcar >= 0) radios[c.marcar]->click();
        if (c.cancelar)
            Boton(w, "BotCancel")->click();
        else
            Ok_O_Cancela(w);
    });
    // The index goes in as the initial choice and is changed only on a confirmed answer: checking
    // button 2 and cancelling leaves it at 0.
    EXPECT_EQ(form.Pregunta(Opciones({"a", "b", "c"}), indice, "Caption", "Group"), c.resultado);
    EXPECT_EQ(indice, c.indice);
    // Comparing the whole list also checks the order of the buttons, on which the meaning of the
    // index depends.
    EXPECT_EQ(textos, (QStringList{"a", "b", "c"}));
    EXPECT_EQ(grupo, "Group");
}

INSTANTIATE_TEST_SUITE_P(Casos, PreguntaRadios,
                         ::testing::Values(CasoRadios{"Initial", 1, -1, false, true, 1},
                                           CasoRadios{"Chosen", 0, 2, false, true, 2},
                                           CasoRadios{"NoneChosenRefused", -1, -1, false, false, -1},
                                           CasoRadios{"CancelKeepsIndex", 0, 2, true, false, 0}),
                         [](const ::testing::TestParamInfo<CasoRadios>& i) { return std::string(i.param.nombre); });

struct CasoLista {
    const char* nombre;
    int inicial;
    int elegir;      // row to select (-1 none)
    int accion;      // 0 OK, 1 double click, 2 Cancel
    int resultado;
};

class PreguntarLista : public ::testing::TestWithParam<CasoLista> {};

TEST_P(PreguntarLista, AnswersTheChosenIndexOnlyOnOk)
{
    const CasoLista& c = GetParam();
    TForm_Preguntar_Lista form;
    Al_Abrirse_Modal([&](QWidget* w) {
        auto* lista = w->findChild<QListWidget*>("ListBoxSelect");
        EXPECT_EQ(lista->count(), 3);
        if (c.elegir >= 0) lista->setCurrentRow(c.elegir);
        if (c.accion == 1) {
            // Emits the signal directly, so no mouse position has to be worked out for the row.
            Q_EMIT lista->itemDoubleClicked(lista->currentItem());
            // Only reached if the double click did not close the dialog; it keeps a failing test
            // from hanging.
            if (w->isVisible()) Boton(w, "BotCancel")->click();
        } else if (c.accion == 2) {
            Boton(w, "BotCancel")->click();
        } else {
            Ok_O_Cancela(w);
        }
    });
    // The answer is the chosen row, or -1 for no answer. Cancelling gives -1 even with row 1
    // selected.
    EXPECT_EQ(form.Pregunta(Opciones({"x", "y", "z"}), "Which?", c.inicial, "Caption"), c.resultado);
}

INSTANTIATE_TEST_SUITE_P(Casos, PreguntarLista,
                         ::testing::Values(CasoLista{"Initial", 2, -1, 0, 2}, CasoLista{"Chosen", -1, 1, 0, 1},
                                           CasoLista{"DoubleClick", -1, 0, 1, 0},
                                           CasoLista{"NoneRefused", -1, -1, 0, -1},
                                           CasoLista{"CancelledWithSelection", 1, 1, 2, -1}),
                         [](const ::testing::TestParamInfo<CasoLista>& i) { return std::string(i.param.nombre); });

struct CasoHora {
    const char* texto;
    bool confirma;
};

class PreguntarHora : public ::testing::TestWithParam<CasoHora> {};

TEST_P(PreguntarHora, ClosesOnlyOnATimeOfDay)
{
    const CasoHora& c = GetParam();
    TForm_Preguntar_Hora form;
    // One-digit parts are used on purpose: the box has to show them padded, as 07:05:03.
    TTempsLocal t(2024, 3, 9, 7, 5, 3);
    QString mostrada;
    QDate dia;
    Al_Abrirse_Modal([&](QWidget* w) {
        auto* edit = w->findChild<QLineEdit*>("EditHora");
        mostrada = edit->text();
        auto* picker = w->findChild<QDateEdit*>("DateTimePicker");
        dia = picker->date();
        // The date is changed in every case, so a refused time also shows that the new date was
        // not kept.
        picker->setDate(QDate(2025, 12, 31));
        edit->setText(c.texto);
        Ok_O_Cancela(w);
    });
    EXPECT_EQ(form.Pregunta(t, "When"), c.confirma);
    EXPECT_EQ(mostrada, "07:05:03");
    EXPECT_EQ(dia, QDate(2024, 3, 9));
    if (c.confirma) {
        // Every accepted text in the table stands for 13:45:10, with or without spaces around it,
        // so one expected value serves them all.
        EXPECT_EQ(t, TTempsLocal(2025, 12, 31, 13, 45, 10));
    } else {
        EXPECT_EQ(t, TTempsLocal(2024, 3, 9, 7, 5, 3));
    }
}

// The refused texts cover an hour and a minute out of range, a negative hour, missing seconds and
// an empty box.
INSTANTIATE_TEST_SUITE_P(Textos, PreguntarHora,
                         ::testing::Values(CasoHora{"13:45:10", true}, CasoHora{" 13:45:10 ", true},
                                           CasoHora{"25:00:00", false}, CasoHora{"12:60:00", false},
                                           CasoHora{"-1:00:00", false}, CasoHora{"13:45", false},
                                           CasoHora{"", false}));

class Disclaimer : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(carpeta.isValid());
        ruta = carpeta.filePath("aviso.html").toStdString();
        // The stream is a temporary, so the file is written out and closed by the end of this
        // statement.
        std::ofstream(ruta) << "<html><body><h1>Notice</h1><p>Use at your own risk.</p></body></html>";
    }
    QTemporaryDir carpeta;
    std::string ruta;
};

TEST_F(Disclaimer, ShowsTheNoticeAndAnswersWhetherItWasAccepted)
{
    for (bool aceptar : {true, false}) {
        TForm_Disclaimer form;
        form.Pon_Fichero(ruta.c_str());
        QString texto, titulo, imprimir;
        // Starts as true because the button is expected to be hidden; the check fails if the
        // callback never runs.
        bool no_acepto_visible = true;
        Al_Abrirse_Modal([&](QWidget* w) {
            texto = w->findChild<QTextBrowser*>("RichEditInfo")->toPlainText();
            titulo = w->windowTitle();
            imprimir = Boton(w, "BotImprimir")->text();
            no_acepto_visible = Boton(w, "ButtonNoAcepto")->isVisible();
            if (aceptar)
                Boton(w, "ButtonAcepto")->click();
            else
                w->close();
        });
        EXPECT_EQ(form.Acepta(), aceptar);
        EXPECT_TRUE(texto.contains("Use at your own risk.")) << texto.toStdString();
        // The notice is shown as formatted text, so its tags must not appear in it.
        EXPECT_FALSE(texto.contains("<p>"));
        EXPECT_EQ(titulo, QString::fromUtf8(IdiomaGPS.Texto(1)));
        EXPECT_EQ(imprimir, QString::fromUtf8(IdiomaPrinter.Texto(6)));
        EXPECT_FALSE(no_acepto_visible);
        EXPECT_EQ(form.width(), 640);
    }
}

TEST_F(Disclaimer, AnUnreadableFileLeavesTheBoxAsItWas)
{
    TForm_Disclaimer form;
    form.Pon_Fichero(carpeta.filePath("missing.html").toUtf8().constData());
    // Starts with a text, so an empty result proves that the box was read and held nothing.
    QString texto = "x";
    Al_Abrirse_Modal([&](QWidget* w) {
        texto = w->findChild<QTextBrowser*>("RichEditInfo")->toPlainText();
        Boton(w, "ButtonAcepto")->click();
    });
    // A notice that can't be read doesn't stop the user from accepting.
    EXPECT_TRUE(form.Acepta());
    EXPECT_EQ(texto, "");
}

TEST_F(Disclaimer, PrintsTheNotice)
{
    TForm_Disclaimer form;
    form.Pon_Fichero(ruta.c_str());
    Al_Abrirse_Modal([&](QWidget* w) { Boton(w, "ButtonAcepto")->click(); });
    form.Acepta();
    const QString pdf = carpeta.filePath("aviso.pdf");
    {
        // The inner block destroys the writer before the file is read, so that the PDF is complete
        // on disk.
        QPdfWriter escritor(pdf);
        form.Imprime(escritor);
    }
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray datos = f.readAll();
    EXPECT_TRUE(datos.startsWith("%PDF"));
    // The line end after the word keeps "/Type /Pages", the page tree, out of the count. The short
    // notice must fit on one page.
    EXPECT_EQ(datos.count("/Type /Page\n") + datos.count("/Type /Page\r"), 1);
}

} // namespace
