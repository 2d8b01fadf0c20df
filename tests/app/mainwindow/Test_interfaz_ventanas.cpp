/*
 * Checks that messages, questions, the wait cursor and posted window messages reach Qt once their
 * hooks are installed. A call such as Mensaje_Usuario goes through the installed hook to a modal
 * box, where a handler registered beforehand with Al_Abrirse_Modal reads the box and answers it.
 * From another thread the way differs: the caller returns at once, a question with a fixed answer,
 * and the text appears later in the interface thread. The hooks are global, so they are installed
 * before use and taken away afterwards.
 */
#include "platform/ui/Aplicacion_prueba.h"

#include "app/mainwindow/Botones_estandar.h"
#include "app/mainwindow/Dialogos_ventana.h"
#include "app/view/Mensaje_zarvo.h"
#include "app/view/Pregunta_texto.h"
#include "app/view/Servicio_intercambio.h"
#include "app/settings/Config.h"
#include "base/Interfaz_usuario.h"
#include "base/Reloj_tierra.h"
#include "base/Window_ulx.h"
#include "platform/ui/Mensajes_ventana.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>

#include <thread>

namespace {

class InterfazVentanas : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Comes first, so that settings such as Form_Font exist when the interface is installed.
        Crea_Config_Global();
        Instala_Interfaz_Ventanas();
    }
    void TearDown() override
    {
        // The hooks outlive the fixture unless removed, and they go before the configuration does.
        Instala_Mensaje_Usuario(nullptr);
        Instala_Cursor_Espera(nullptr);
        Instala_Posta_Mensajes(nullptr);
        Destruye_Config_Global();
    }
};

TEST_F(InterfazVentanas, TheBaseMessageHookShowsTheProgramsBoxWithTheIconOfItsKind)
{
    QString texto, titulo, boton;
    QMessageBox::Icon icono = QMessageBox::NoIcon;
    // Registered before the message, because Mensaje_Usuario returns only after the box is closed;
    // the click below does that.
    Al_Abrirse_Modal([&](QWidget* w) {
        auto* caja = qobject_cast<QMessageBox*>(w);
        ASSERT_NE(caja, nullptr);
        texto = caja->text();
        titulo = caja->windowTitle();
        icono = caja->icon();
        boton = caja->buttons().value(0)->text();
        caja->buttons().value(0)->click();
    });
    Mensaje_Usuario("Disk full", "Saving", TIconoMensaje::Error);
    EXPECT_EQ(texto, "Disk full");
    EXPECT_EQ(titulo, "Saving");
    EXPECT_EQ(icono, QMessageBox::Critical);
    EXPECT_EQ(boton, Texto_Aceptar());
}

TEST_F(InterfazVentanas, AMessageFromAWorkerOpensLaterInTheInterfaceThread)
{
    bool abierta = false;
    // The join blocks the interface thread, so the box cannot open yet and the handler can still
    // be registered afterwards. A worker that waited for its box would hang here.
    std::thread([] { Mensaje_Usuario("From a worker", "Worker", TIconoMensaje::Aviso); }).join();
    Al_Abrirse_Modal([&](QWidget* w) {
        auto* caja = qobject_cast<QMessageBox*>(w);
        abierta = caja && caja->text() == "From a worker" && caja->icon() == QMessageBox::Warning;
        w->close();
    });
    // Runs the event loop, in which the queued box opens.
    EXPECT_TRUE(QTest::qWaitFor([&] { return abierta; }, 5000));
}

TEST_F(InterfazVentanas, TheWaitCursorGuardSetsTheApplicationsWaitCursor)
{
    {
        // The guard's life is the inner block: its destructor takes the cursor away, and
        // overrideCursor() is null when none is set.
        TRelojTierra reloj;
        ASSERT_NE(QApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    }
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(InterfazVentanas, RegisteredWindowsReceiveWhatWorkersPost)
{
    std::vector<std::pair<intptr_t, intptr_t>> recibidos;
    ui::TReceptorMensajes receptor([&](ui::TMensajeVentana& m) {
        EXPECT_EQ(m.numero, 5202u);
        recibidos.push_back({m.param1, m.param2});
    });
    TWindowULX ventana(&receptor);
    std::thread([&] {
        for (int i = 0; i < 3; i++) EXPECT_TRUE(ventana.Envia_Mensaje(5202, i, -i));
    }).join();
    // Delivers the queued messages now, in this thread and in the order they were posted: i = 2
    // arrives last, as {2, -2}.
    QCoreApplication::sendPostedEvents(&receptor);
    EXPECT_EQ(recibidos, (std::vector<std::pair<intptr_t, intptr_t>>{{0, 0}, {1, -1}, {2, -2}}));
}

TEST_F(InterfazVentanas, FormsTakeTheFontOfTheFormFontSetting)
{
    TLogFont f;
    // A negative lfHeight gives the character height in pixels, so -17 becomes pixelSize 17.
    f.lfHeight = -17;
    std::snprintf(f.lfFaceName, sizeof f.lfFaceName, "Courier New");
    ConfigGPS->Form_Font.Pon(f);
    // Installed again after the setting changed, so that Prepara_Form works with the new font; the
    // end of the test does the same with the default font.
    Instala_Interfaz_Ventanas();
    QWidget form;
    auto* etiqueta = new QLabel("x", &form);
    Prepara_Form(&form);
    EXPECT_EQ(etiqueta->font().family(), "Liberation Mono");
    EXPECT_EQ(etiqueta->font().pixelSize(), 17);
    ConfigGPS->Form_Font.Pon(TLogFont{});
    Instala_Interfaz_Ventanas();
}

// The document's and the viewer's questions reach the window's dialogs once they
// are installed, and no person is asked after they are taken away again.
TEST_F(InterfazVentanas, TheViewsQuestionsOpenTheSharedDialogs)
{
    Instala_Dialogos_Ventana();
    QString botones;
    Al_Abrirse_Modal([&](QWidget* w) {
        auto* caja = qobject_cast<QMessageBox*>(w);
        ASSERT_NE(caja, nullptr);
        QAbstractButton* no = nullptr;
        for (QAbstractButton* b : caja->buttons()) {
            botones += b->text() + "|";
            // Found by its text, so the order of the buttons does not matter.
            if (b->text() == Texto_No()) no = b;
        }
        ASSERT_NE(no, nullptr);
        no->click();
    });
    EXPECT_EQ(Mensaje_Estilo("Save the track?", "ZarvoGPS", Estilo_Si_No), Respuesta_No);
    EXPECT_TRUE(botones.contains(Texto_Si())) << botones.toStdString();

    DString respuesta("3");
    Al_Abrirse_Modal([&](QWidget* w) {
        auto* edit = w->findChild<QLineEdit*>("EditRespuesta");
        ASSERT_NE(edit, nullptr);
        // The field starts with the "3" passed in; without clearing it, the typed "12" would not
        // be the whole answer.
        edit->clear();
        QTest::keyClicks(edit, "12");
        QTest::keyClick(edit, Qt::Key_Return);
    });
    EXPECT_TRUE(Pregunta_Texto("Route number", "Send", respuesta));
    EXPECT_STREQ(respuesta.c_str(), "12");

    // A worker's question gets the safest answer and no dialog; its text shows later
    // in the interface thread.
    int respuesta_hilo = 0;
    bool texto_hilo = true;
    // The interface thread waits in join() and could not serve a dialog, so both calls must answer
    // by themselves: No for the choice, false for the text.
    std::thread([&] {
        respuesta_hilo = Mensaje_Estilo("From a worker?", "Worker", Estilo_Si_No);
        DString r;
        texto_hilo = Pregunta_Texto("Name", "Worker", r);
    }).join();
    EXPECT_EQ(respuesta_hilo, Respuesta_No);
    EXPECT_FALSE(texto_hilo);
    bool mostrada = false;
    Al_Abrirse_Modal([&](QWidget* w) {
        auto* caja = qobject_cast<QMessageBox*>(w);
        mostrada = caja && caja->text() == "From a worker?";
        w->close();
    });
    EXPECT_TRUE(QTest::qWaitFor([&] { return mostrada; }, 5000));

    // With the hooks gone Pregunta_Texto returns false at once; a dialog here would find no
    // handler to close it.
    Instala_Mensaje_Estilo(nullptr, nullptr);
    Instala_Pregunta_Texto(nullptr, nullptr);
    Instala_Servicio_Intercambio(nullptr);
    EXPECT_FALSE(Pregunta_Texto("Route number", "Send", respuesta));
}

} // namespace
