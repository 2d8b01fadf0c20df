// The main form built offscreen: its creation steps, the close query's answers and
// where warnings of each kind end up.
#include "common/Form_prueba.h"

#include "app/mainwindow/Botones_estandar.h"
#include "app/mainwindow/Dialogos_ventana.h"
#include "app/mainwindow/Mensajes_pentaloc.h"
#include "app/mainwindow/Unit_form_principal.h"
#include "app/mainwindow/Unit_form_splash.h"
#include "app/mainwindow/Unit_frame_2d.h"
#include "app/view/Mensaje_zarvo.h"
#include "app/view/Pregunta_texto.h"
#include "app/view/Servicio_intercambio.h"
#include "app/view/Visor_zarvogps.h"
#include "drawing/Idc_coord.h"
#include "app/settings/Config.h"
#include "app/settings/Peticion_zarvo_api.h"
#include "base/Modo_prototipo.h"
#include "common/Visor_sin_ventana.h"
#include "base/Nom_fitx.h"
#include "base/Procesos_lentos.h"
#include "base/Registra.h"
#include "base/Window_ulx.h"
#include "base/Warnings.h"
#include "platform/ui/Mensajes_ventana.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace fs = std::filesystem;

namespace {

// Reads in binary so that two readings of a file compare byte for byte; SalidaForm compares one
// from before the close with one from after it. A file that cannot be opened gives an empty text.
std::string Lee(const fs::path& fichero)
{
    std::ifstream f(fichero, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// Handles the messages waiting for the form and returns the text of the message box
// that one of them showed (closed at once).
QString Texto_Caja_Al_Atender(QObject* form)
{
    QString texto;
    // The answer is set up before the messages are delivered, because a handler that shows a modal
    // box does not return until the box closes. If no box appears the returned text stays empty.
    Al_Abrirse_Modal([&](QWidget* w) {
        texto = qobject_cast<QMessageBox*>(w)->text();
        w->close();
    });
    QCoreApplication::sendPostedEvents(form);
    return texto;
}

// Gives each test a form of its own, fully created but not yet shown, so a test that needs a
// visible window calls ActivateSplash or show itself. The settings are global and are destroyed
// after each test.
class FormPrincipal : public ::testing::Test {
protected:
    void SetUp() override
    {
        Prepara_Form_Prueba();
        form_ = std::make_unique<TAForm_Pentaloc>();
        // A fatal failure here skips the test body, while TearDown still runs.
        ASSERT_EQ(form_->FormCreate(), TAForm_Pentaloc::Creacion_Completa);
    }
    void TearDown() override
    {
        // A switch-off asked for must not end the desktop session of the test run.
        if (form_) form_->Apagar_Al_Cerrar = false;
        // The form goes before the settings are destroyed. A test may have dropped it already, and
        // a second reset then does nothing.
        form_.reset();
        // The prototype mode and the message poster belong to the whole process, so they are put
        // back or a later test would inherit them.
        Pon_Modo_Prototipo(false);
        Instala_Posta_Mensajes(nullptr);
        Destruye_Config_Global();
    }
    // The trace log's text from this point on.
    std::string Traza_Nueva(size_t desde) const
    {
        // Reads the whole log again at each call. The start is limited to the log's length because
        // substr throws when it begins past the end: with 500 bytes, 420 gives the last 80 and 600
        // gives an empty text.
        std::ifstream f(RegistroGPS().Nombre_Fichero().c_str());
        std::stringstream s;
        s << f.rdbuf();
        return s.str().substr(std::min(desde, s.str().size()));
    }
    // Tests take this size before the action and hand it to Traza_Nueva afterwards, so that lines
    // logged earlier cannot satisfy a search.
    size_t Tam_Traza() const { return Traza_Nueva(0).size(); }

    std::unique_ptr<TAForm_Pentaloc> form_;
};

TEST_F(FormPrincipal, CreationRunsEveryStepAndLeavesTheFormHiddenUntilTheStartEnds)
{
    // The step counter has to match exactly, so this figure changes along with the number of steps
    // the creation counts.
    EXPECT_EQ(TAForm_Pentaloc::Paso_Creacion(), 29);
    EXPECT_FALSE(form_->isVisible());
    EXPECT_TRUE(form_->windowTitle().startsWith("ZarvoGPS")) << form_->windowTitle().toStdString();
    EXPECT_TRUE(form_->TimerWatchdog.Activo());
    EXPECT_TRUE(form_->TimerJoystick.Activo());
    EXPECT_FALSE(form_->TimerPlay.Activo());
    EXPECT_EQ(form_->TimerPlay.Intervalo(), 200);
    EXPECT_EQ(form_->TimerComandaPulsada.Intervalo(), 35);
    // Holds with or without datums to offer: the submenu shows just when it has entries.
    EXPECT_EQ(form_->PopupBarraDatums->menuAction()->isVisible(), !form_->PopupBarraDatums->isEmpty());
    EXPECT_FALSE(form_->PopupBarraSistemaCoords->isEmpty()) << "the display projections";
    EXPECT_EQ(form_->PopupBarraDatums->title(), "Datum");
    EXPECT_EQ(form_->PopupBarraSeleccionar->text(), "Select fields...");
    EXPECT_EQ(form_->PopupBarraSistemaCoords->title(), "Coordinate system");
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(form_->Rec[i]->isVisible(), ConfigGPS->Recent.Existe_Reciente(i)) << "recent entry " << i;
    EXPECT_EQ(form_->Panel_Status(2)->width(), 300);
    EXPECT_LT(form_->minimumSizeHint().width(), 640) << "the status panels do not hold the window wide";
    ConfigGPS->WindowsMaximizeMode = 1;
    form_->ActivateSplash();
    EXPECT_FALSE(form_->isMaximized());
    EXPECT_TRUE(form_->isVisible());
    EXPECT_TRUE(ui::Mensaje_Pendiente(form_.get(), pentaloc::Msg_Inicio_Tras_Splash));
    EXPECT_EQ(form_->PopupDegradNone5->text(), "None");
    EXPECT_EQ(form_->PopupDegradRangos->text(), "Colour ranges...");
    form_->hide();
    // The window is hidden first because a second start that wrongly showed it could not be told
    // apart from a window still visible.
    form_->ActivateSplash();
    EXPECT_FALSE(form_->isVisible()) << "the start ends once";
}

// The splash's Close is the user's word to end the program: the exit question of
// the settings is not asked over it, whether the main window was handed over yet
// (after 2 s) or not.
TEST_F(FormPrincipal, TheSplashsCloseEndsTheProgramWithoutTheExitQuestion)
{
    int preguntas = 0;
    // Looks every 5 ms for a modal dialog, counts it and closes it. A dialog's own event loop
    // keeps the timer running, so an unexpected question ends in a wrong count and not in a test
    // that hangs.
    QTimer vigia;
    vigia.setInterval(5);
    QObject::connect(&vigia, &QTimer::timeout, [&] {
        if (QWidget* w = QApplication::activeModalWidget(); w && w->isVisible()) {
            ++preguntas;
            w->close();
        }
    });
    vigia.start();
    for (const bool entregada : {false, true}) {
        if (entregada) {
            // The first form has been closed by the previous pass. It is reset before the new one
            // is made, since assigning straight from make_unique would have both alive for a
            // moment.
            form_.reset();
            form_ = std::make_unique<TAForm_Pentaloc>();
            ASSERT_EQ(form_->FormCreate(), TAForm_Pentaloc::Creacion_Completa);
        }
        // The question is switched on in both passes; with it off, a count of zero would prove
        // nothing.
        ConfigGPS->Mostrar_Aviso_Cerrar = true;
        form_->Muestra_Splash();
        if (entregada) form_->ActivateSplash();
        form_->Splash->BotCerrar->click();
        // Runs the event loop so that work queued by the click is done, and leaves the 5 ms timer
        // time for several looks.
        QTest::qWait(50);
        EXPECT_TRUE(TAForm_Pentaloc::Cerrando_Ventana()) << "handed over: " << entregada;
        EXPECT_FALSE(form_->isVisible());
        EXPECT_FALSE(form_->Splash->isVisible());
        EXPECT_TRUE(ConfigGPS->Mostrar_Aviso_Cerrar.Valor())
            << "the question stays on for an exit from the window";
    }
    EXPECT_EQ(preguntas, 0);
}

// Without a stored place a first start does not show the design size in a corner
// of the screen: the window takes most of it, centred.
TEST_F(FormPrincipal, AFirstStartFillsMostOfTheScreenCentred)
{
    // Zero width and height stand for no stored place, and mode 1 keeps the window from starting
    // maximised, which would hide the size under test. On an available area of 800 by 600 the
    // window should measure about 720 by 540.
    ConfigGPS->Main_Window_Width = 0;
    ConfigGPS->Main_Window_Height = 0;
    ConfigGPS->WindowsMaximizeMode = 1;
    form_->ActivateSplash();
    const QRect area = form_->screen()->availableGeometry();
    const QRect r = form_->geometry();
    EXPECT_NEAR(r.width(), 0.9 * area.width(), 2);
    EXPECT_NEAR(r.height(), 0.9 * area.height(), 2);
    EXPECT_LE(std::abs(r.center().x() - area.center().x()), 2);
    EXPECT_LE(std::abs(r.center().y() - area.center().y()), 2);
}

// One row of the close query: the settings and answers that go in, then whether the form may close
// and whether the exit question stays on for the next time.
struct CasoCierre {
    const char* nombre;
    bool aviso_cerrar;
    const char* boton; // exit question's answer (null: no question)
    // Ticks the exit dialog's check box before its button is pressed; the effect is seen in
    // aviso_despues.
    bool marca_no_repetir;
    bool apagar;
    // Empty where the switch-off question is not expected, either because none was asked for or
    // because the exit was refused first.
    const char* boton_apagar;
    bool cierra;
    bool aviso_despues;
};

class CierreForm : public FormPrincipal, public ::testing::WithParamInterface<CasoCierre> {};

TEST_P(CierreForm, TheCloseQueryAsksWhatTheSettingsSayAndForgetsARefusedSwitchOff)
{
    const CasoCierre& c = GetParam();
    ConfigGPS->Mostrar_Aviso_Cerrar = c.aviso_cerrar;
    form_->Apagar_Al_Cerrar = c.apagar;
    int preguntas = 0;
    // Declared apart from its assignment because the lambda passes itself on to the second dialog.
    // It refers to locals of this test, so an answer is only set up where a dialog is due and none
    // should be left waiting at the end.
    std::function<void(QWidget*)> responde;
    responde = [&](QWidget* w) {
        ++preguntas;
        // The two questions are told apart by their type: the switch-off question is a message
        // box, the exit question a dialog with Bot1 for yes and Bot2 for no. The message box's
        // button is picked by role, so its caption does not matter.
        if (auto* caja = qobject_cast<QMessageBox*>(w)) {
            for (QAbstractButton* b : caja->buttons())
                if (caja->buttonRole(b) == (std::string(c.boton_apagar) == "yes" ? QMessageBox::YesRole : QMessageBox::NoRole))
                    b->click();
            return;
        }
        if (c.marca_no_repetir) w->findChild<QCheckBox*>("CheckBoxRepetir")->click();
        w->findChild<QAbstractButton*>(std::string(c.boton) == "yes" ? "Bot1" : "Bot2")->click();
        // A second answer is prepared only when the exit was accepted with a switch-off asked for.
        // After a no, the switch-off question never comes and the answer would meet some later
        // dialog.
        if (c.apagar && std::string(c.boton) == "yes") Al_Abrirse_Modal(responde);
    };
    if (c.boton || c.apagar) Al_Abrirse_Modal(responde);
    bool puede = true;
    form_->FormCloseQuery(puede);
    EXPECT_EQ(puede, c.cierra);
    // The switch-off question counts only if the exit was not refused. SwitchOffYes gives 1 + 1 =
    // 2, No gives 1 + 0 = 1 although a switch-off was asked for, SwitchOffNo gives 0 + 1 = 1 and
    // NoQuestion gives 0.
    EXPECT_EQ(preguntas, (c.boton ? 1 : 0) + (c.apagar && (!c.boton || std::string(c.boton) == "yes") ? 1 : 0));
    EXPECT_EQ(bool(ConfigGPS->Mostrar_Aviso_Cerrar), c.aviso_despues);
    // A refused close must also drop the switch-off, or a later ordinary exit would still turn the
    // computer off.
    if (!c.cierra) {
        EXPECT_FALSE(form_->Apagar_Al_Cerrar);
    }
}

// The names become part of the test names, so they must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Casos, CierreForm,
    ::testing::Values(CasoCierre{"NoQuestion", false, nullptr, false, false, "", true, false},
                      CasoCierre{"Yes", true, "yes", false, false, "", true, true},
                      CasoCierre{"YesDontAskAgain", true, "yes", true, false, "", true, false},
                      CasoCierre{"No", true, "no", false, true, "", false, true},
                      CasoCierre{"SwitchOffNo", false, nullptr, false, true, "no", false, false},
                      CasoCierre{"SwitchOffYes", true, "yes", false, true, "yes", true, true}),
    [](const auto& info) { return std::string(info.param.nombre); });

TEST_F(FormPrincipal, MaximizeModeTwoAndThreeStartMaximisedAndThreeAsksForFullScreen)
{
    // Mode 3 maximises at once but asks for full screen through a message. The check looks for it
    // in the queue, so no events may be processed in between.
    ConfigGPS->WindowsMaximizeMode = 3;
    form_->ActivateSplash();
    EXPECT_TRUE(form_->isMaximized());
    EXPECT_TRUE(ui::Mensaje_Pendiente(form_.get(), pentaloc::Msg_Comanda));
}

// The exit stores the window's normal place and size and whether it was maximised;
// the next start shows it so, unless the stored place lies off every screen. A window
// never shown stores nothing.
TEST_F(FormPrincipal, TheWindowsPlaceSizeAndMaximisedStateComeBackAtTheNextStart)
{
    // This close comes before the first show, so the width has to stay at 0, the value that stands
    // for no stored place.
    form_->FormClose();
    EXPECT_EQ(int(ConfigGPS->Main_Window_Width), 0) << "never shown";
    ConfigGPS->Main_Window_Left = 40;
    ConfigGPS->Main_Window_Top = 30;
    ConfigGPS->Main_Window_Width = 600;
    ConfigGPS->Main_Window_Height = 400;
    ConfigGPS->WindowsMaximizeMode = 1;
    form_->ActivateSplash();
    EXPECT_EQ(form_->geometry(), QRect(40, 30, 600, 400));
    form_->showMaximized();
    QCoreApplication::processEvents();
    ASSERT_TRUE(form_->isMaximized());
    // What is stored is the normal rectangle and not the maximised one; otherwise the window would
    // have no smaller size to return to. The mode goes from 1 to 2 to record the maximised state.
    form_->Guarda_Estado_Ventana();
    EXPECT_EQ(int(ConfigGPS->WindowsMaximizeMode), 2);
    EXPECT_EQ(QRect(ConfigGPS->Main_Window_Left, ConfigGPS->Main_Window_Top, ConfigGPS->Main_Window_Width,
                    ConfigGPS->Main_Window_Height),
              QRect(40, 30, 600, 400));

    struct Caso {
        int left, top;
        bool sobre_pantalla;
    };
    // The first place is far to the right of the screen, so the form falls back on the geometry it
    // was created with. The second covers rows -20 to 380: its top edge is outside, but it still
    // overlaps the screen and is kept as stored.
    for (const Caso c : {Caso{5000, 30, false}, Caso{40, -20, true}}) {
        // Ends the current form and its settings and builds new ones, as a new program start
        // would. The calls stay paired: the framework's own TearDown ends the last form made here.
        TearDown();
        SetUp();
        const QRect antes = form_->geometry();
        ConfigGPS->Main_Window_Left = c.left;
        ConfigGPS->Main_Window_Top = c.top;
        ConfigGPS->Main_Window_Width = 600;
        ConfigGPS->Main_Window_Height = 400;
        ConfigGPS->WindowsMaximizeMode = 2;
        form_->ActivateSplash();
        EXPECT_TRUE(form_->isMaximized());
        // The window is maximised in both cases, so only the normal geometry shows which place was
        // taken.
        EXPECT_EQ(form_->normalGeometry(), c.sobre_pantalla ? QRect(c.left, c.top, 600, 400) : antes)
            << c.left;
    }
}

TEST_F(FormPrincipal, ClosingTheOverviewAndTheMagnifierClearsTheirSettings)
{
    ConfigGPS->Ver_Mapa_Miniatura = true;
    ConfigGPS->Ver_Vista_Lupa = true;
    // Both messages wait in the form's queue until sendPostedEvents delivers them, and the
    // settings are read after that.
    TWindowULX registro(form_.get());
    registro.Envia_Mensaje(pentaloc::Msg_Cierra_Miniatura, 0, 0);
    registro.Envia_Mensaje(pentaloc::Msg_Cierra_Lupa, 0, 0);
    QCoreApplication::sendPostedEvents(form_.get());
    EXPECT_FALSE(ConfigGPS->Ver_Mapa_Miniatura);
    EXPECT_FALSE(ConfigGPS->Ver_Vista_Lupa);
}

// The close with a modified waypoint file open: the dialogs it shows, in order, are
// answered as the case says; what is left open and what the file on disk holds
// show whether anything was closed or saved.
struct CasoSalida {
    // Also names the case's own folder, so it has to be unique and usable as a file name.
    const char* nombre;
    const char* fichero; // of the shared test data
    const char* cambio;  // the waypoint moved, as the automation asks
    bool aviso_cerrar;
    // Object names of the buttons, not their captions. The list may be shorter than the questions:
    // a dialog that comes after the last button is noted and closed.
    std::vector<const char*> botones;   // the button pressed in each dialog, in turn
    std::vector<const char*> preguntas; // the question each dialog showed
    bool cierra;
    // Whether the file's bytes differ from those before the close.
    bool guardado;
};

// The test framework finds this function through the argument's type and prints the case's name in
// its reports; without it, it would print the raw bytes of the struct.
void PrintTo(const CasoSalida& c, std::ostream* os)
{
    *os << c.nombre;
}

// Adds to the basic form the window dialogs, a folder for each case and a chain of answers that
// records every question it meets, so that a test can check the questions' order as well as the
// outcome.
class SalidaForm : public FormPrincipal, public ::testing::WithParamInterface<CasoSalida> {
protected:
    void SetUp() override
    {
        FormPrincipal::SetUp();
        Instala_Dialogos_Ventana();
        dir_ = fs::path(::testing::TempDir()) / ("salida_" + std::string(GetParam().nombre));
        // Clears what an interrupted run may have left, since copying onto an existing file would
        // fail.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override
    {
        *vivo_ = false;
        // The other suites answer without boxes and start without this close's session.
        Instala_Mensaje_Estilo(nullptr, nullptr);
        Instala_Pregunta_Texto(nullptr, nullptr);
        Instala_Servicio_Intercambio(nullptr);
        // Must come before the base TearDown, because the session file's name is kept in the form
        // that is destroyed there.
        fs::remove(form_->Datos.Archivo_Sesion.c_str());
        FormPrincipal::TearDown();
        fs::remove_all(dir_);
    }
    // The text that the dialog asks: the exit question's, the save question's or a
    // message box's.
    static std::string Pregunta(QWidget* w)
    {
        // The labels are looked up by object name before the message box is tried. A dialog of
        // neither kind gives "?", which matches no expected question and so shows up as a failure.
        for (const char* etiqueta : {"Parrafada", "LabelPregunta"})
            if (auto* l = w->findChild<QLabel*>(etiqueta)) return l->text().toStdString();
        if (auto* caja = qobject_cast<QMessageBox*>(w)) return caja->text().toStdString();
        return "?";
    }
    // Answers the dialogs with the buttons in turn; every further one is closed
    // while the test runs.
    void Responde(std::deque<const char*> botones)
    {
        // Each handler answers one dialog and then sets up the next with the buttons left: {Bot1,
        // BotSi} becomes {BotSi} and then an empty list. The last one may still be waiting when
        // the test object is gone, so it holds its own share of vivo and returns before touching
        // any member once TearDown has set it to false.
        Al_Abrirse_Modal([this, vivo = vivo_, botones](QWidget* w) mutable {
            if (!*vivo) return;
            vistas_.push_back(Pregunta(w));
            // With no button left the dialog is noted and closed, and this handler sets up no
            // other.
            if (botones.empty()) {
                w->close();
                return;
            }
            QAbstractButton* b = w->findChild<QAbstractButton*>(botones.front());
            botones.pop_front();
            // A button that the dialog lacks closes it instead, so a wrong name leads to a failed
            // check and not to a dialog that stays open.
            if (b)
                b->click();
            else
                w->close();
            Responde(botones);
        });
    }

    fs::path dir_;
    std::vector<std::string> vistas_;
    std::shared_ptr<bool> vivo_ = std::make_shared<bool>(true);
};

TEST_P(SalidaForm, EveryQuestionComesBeforeAnythingIsClosed)
{
    const CasoSalida& c = GetParam();
    const fs::path fichero = dir_ / fs::path(c.fichero).filename();
    // Works on a copy because a case may save over the file, and the test data are shared.
    fs::copy_file(fs::path(ZARVO_TESTDATA) / c.fichero, fichero);
    // The copy takes over the permissions of its source, so read-only test data would make every
    // save fail.
    fs::permissions(fichero, fs::perms::owner_write, fs::perm_options::add);
    const std::string original = Lee(fichero);
    form_->Abre_Archivo_o_URL(fichero.c_str());
    ASSERT_GE(form_->Datos.Balizas.Busca_Nombre(fichero.c_str()), 0);
    // The move leaves the file modified, which is what the save question is about.
    form_->Datos.Peticion_Balizas(API_Mueve_Waypoint, c.cambio);
    ConfigGPS->Mostrar_Aviso_Cerrar = c.aviso_cerrar;

    Responde({c.botones.begin(), c.botones.end()});
    bool puede = true;
    form_->FormCloseQuery(puede);
    EXPECT_EQ(puede, c.cierra);
    // The count is checked first and stops the test on a mismatch, because the loop below uses the
    // same index for both lists. The message shows the last question seen, if there was one.
    ASSERT_EQ(vistas_.size(), c.preguntas.size()) << (vistas_.empty() ? "" : vistas_.back());
    for (size_t i = 0; i < vistas_.size(); ++i) EXPECT_EQ(vistas_[i], c.preguntas[i]) << "dialog " << i;
    EXPECT_EQ(Lee(fichero) != original, c.guardado);
    const int abierto = form_->Datos.Balizas.Busca_Nombre(fichero.c_str());
    if (c.cierra) {
        EXPECT_LT(abierto, 0) << "the data are closed";
    } else {
        ASSERT_GE(abierto, 0) << "a refused close keeps the data";
        EXPECT_TRUE(form_->Datos.Balizas.Balizas(abierto).Esta_Modificado()) << "and their changes";
    }
}

// Compared word for word with the dialog's text, so a change of wording there has to be repeated
// here.
const char* const Pregunta_Salir = "Do you want to exit the program?";
const char* const Pregunta_Guardar = "These files have changed. Save the ticked ones?";
const char* const Gpx = "gpsbabel/transform-wpt.gpx";
const char* const Mueve_Gpx = "BELLEVUE,-71.11,42.44,0";

// ExitNo stops before the save question, and cancelling the save refuses the close as well. SaveNo
// closes and loses the change. SaveYesFails has one button for two dialogs: the second is the
// error message, which is closed without an answer.
INSTANTIATE_TEST_SUITE_P(
    Casos, SalidaForm,
    ::testing::Values(
        CasoSalida{"ExitNo", Gpx, Mueve_Gpx, true, {"Bot2"}, {Pregunta_Salir}, false, false},
        CasoSalida{"ExitYesSaveCancel", Gpx, Mueve_Gpx, true, {"Bot1", "BotCancel"},
                   {Pregunta_Salir, Pregunta_Guardar}, false, false},
        CasoSalida{"SaveNo", Gpx, Mueve_Gpx, false, {"BotNo"}, {Pregunta_Guardar}, true, false},
        CasoSalida{"ExitYesSaveYes", Gpx, Mueve_Gpx, true, {"Bot1", "BotSi"},
                   {Pregunta_Salir, Pregunta_Guardar}, true, true},
        // A file that cannot be written back says so and keeps the program open.
        CasoSalida{"SaveYesFails", "gpsbabel/ozi.wpt", "GCEBB,-87.1,35.9,0", false, {"BotSi"},
                   {Pregunta_Guardar,
                    "ZarvoGPS cannot save waypoints in the OZI original format. To save in ZarvoGPS format, "
                    "select 'Save Waypoints As'"},
                   false, false}),
    [](const auto& info) { return std::string(info.param.nombre); });

// A background task that runs until it is let go.
std::atomic<bool> suelta_tarea{false};
// Runs in the background and looks at the flag every 5 ms. It ignores its monitor, so only the
// flag ends it; the flag is atomic because the test's thread sets it while this one reads it.
bool Tarea_Hasta_Soltar(void*, DString&, TMonitorProc*)
{
    while (!suelta_tarea) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return true;
}

TEST_F(FormPrincipal, WhileASlowTaskRunsTheCloseSaysWhyItIsRefusedAndAsksNothingElse)
{
    ConfigGPS->Mostrar_Aviso_Cerrar = true;
    form_->Apagar_Al_Cerrar = true;
    // Lowered before the start, since a value left from an earlier run would let the task end at
    // once.
    suelta_tarea = false;
    DString error;
    ASSERT_TRUE(
        Ejecuta_Proceso_Lento(Tarea_Hasta_Soltar, nullptr, error, "Waiting", "ZarvoGPS", true, false, false));
    int cajas = 0;
    QString texto;
    Al_Abrirse_Modal([&](QWidget* w) {
        ++cajas;
        if (auto* caja = qobject_cast<QMessageBox*>(w)) texto = caja->text();
        w->close();
    });
    bool puede = true;
    form_->FormCloseQuery(puede);
    // Released right after the query, before the checks, so the task does not go on running
    // whatever their results.
    suelta_tarea = true;
    EXPECT_FALSE(puede);
    // One box only: neither the exit question nor the switch-off question may follow, although
    // both were asked for above.
    EXPECT_EQ(cajas, 1);
    EXPECT_EQ(texto, "A task is still running. Let it end, or cancel it, then exit again.");
    EXPECT_FALSE(form_->Apagar_Al_Cerrar);
    // Waits up to 10 s, with events processed, for the task to be really over; a later test's
    // close would otherwise be refused because of it.
    EXPECT_TRUE(QTest::qWaitFor([] { return !Hay_Proceso_Lento(); }, 10000));
}

TEST_F(FormPrincipal, ARefusedEndOfSessionAnswersNoAndSaysSoInTheTraceLog)
{
    ConfigGPS->Mostrar_Aviso_Cerrar = true;
    const size_t inicio = Tam_Traza();
    Al_Abrirse_Modal([](QWidget* w) { w->findChild<QAbstractButton*>("Bot2")->click(); });
    // The end of the session goes through the same close query, so the no given to the exit
    // question becomes the answer here. The trace must hold both the query and its result of 0.
    EXPECT_FALSE(form_->MsgQueryEndSession());
    const std::string traza = Traza_Nueva(inicio);
    EXPECT_NE(traza.find("TAForm_Pentaloc::FormCloseQuery"), std::string::npos);
    EXPECT_NE(traza.find("WM_QUERYENDSESSION ev ret 0"), std::string::npos);
}

TEST_F(FormPrincipal, WarningsOfKindZeroShowAnErrorBoxKindOneIsLoggedKindTwoIsDropped)
{
    const size_t inicio = Tam_Traza();
    CallbackWarnings().Aviso(101, "kind one goes to the log", Aviso_Registro);
    CallbackWarnings().Aviso(102, "kind two goes nowhere", Aviso_Diagnostico);
    // Checked before the kind zero warning is sent, to show that neither of the first two queued
    // an error box.
    EXPECT_FALSE(ui::Mensaje_Pendiente(form_.get(), pentaloc::Msg_Error));
    // The worker cannot show a window itself, so its warning is queued for the form. The join
    // makes sure it has been sent before the queue is examined.
    std::thread([] { CallbackWarnings().Aviso(103, "kind zero from a worker", Aviso_Mensaje); }).join();
    ASSERT_TRUE(ui::Mensaje_Pendiente(form_.get(), pentaloc::Msg_Error));
    const QString texto = Texto_Caja_Al_Atender(form_.get());
    EXPECT_EQ(texto, "kind zero from a worker");
    const std::string traza = Traza_Nueva(inicio);
    EXPECT_NE(traza.find("kind one goes to the log"), std::string::npos);
    EXPECT_EQ(traza.find("kind two goes nowhere"), std::string::npos);
    EXPECT_NE(traza.find("kind zero from a worker"), std::string::npos);
}

TEST_F(FormPrincipal, OnceTheWindowClosedWarningsGoToTheTraceLogOnlyAlsoInPrototypeMode)
{
    Pon_Modo_Prototipo(true);
    CallbackWarnings().Aviso(104, "prototype warning", Aviso_Diagnostico);
    EXPECT_TRUE(ui::Mensaje_Pendiente(form_.get(), pentaloc::Msg_Aviso));
    // Empties the queue, since this prototype warning would otherwise still be found by the check
    // after the close.
    QCoreApplication::sendPostedEvents(form_.get());
    form_->FormClose();
    // Measured after the close, so that only what the second warning writes is searched.
    const size_t inicio = Tam_Traza();
    std::thread([] { CallbackWarnings().Aviso(105, "after the close", Aviso_Mensaje); }).join();
    EXPECT_FALSE(ui::Mensaje_Pendiente(form_.get(), pentaloc::Msg_Aviso));
    EXPECT_FALSE(ui::Mensaje_Pendiente(form_.get(), pentaloc::Msg_Error));
    EXPECT_NE(Traza_Nueva(inicio).find("after the close"), std::string::npos);
}

TEST_F(FormPrincipal, MessagesOwnTheirTextsWhetherHandledOrDropped)
{
    // A chart's error text may be freed before the message is handled: the message
    // carries a copy.
    std::string error_chart = "chart failed";
    TWindowULX registro(form_.get());
    ASSERT_TRUE(registro.Envia_Mensaje(pentaloc::Msg_Error_Texto, reinterpret_cast<intptr_t>(error_chart.c_str()), 0));
    // Changes the sender's text while the message is still waiting. A message that kept just the
    // pointer could no longer count on finding "chart failed" there.
    error_chart.assign("freed and overwritten");
    const QString texto = Texto_Caja_Al_Atender(form_.get());
    EXPECT_EQ(texto, "chart failed");
    // Heap texts of messages that are never handled go with the target.
    ASSERT_TRUE(registro.Envia_Mensaje(pentaloc::Msg_Visor_Archivo, reinterpret_cast<intptr_t>(new DString("a.gpx")), 0));
    // The address travels as a plain integer, so the message number is all that tells whether a
    // DString or a TStringNomFitx has to be deleted.
    ASSERT_TRUE(registro.Envia_Mensaje(pentaloc::Msg_Abre_Archivo,
                                       reinterpret_cast<intptr_t>(new TStringNomFitx("b.igc")), 0));
    EXPECT_TRUE(registro.Envia_Mensaje(pentaloc::Msg_Script, reinterpret_cast<intptr_t>(new DString("x")), 0));
    form_.reset(); // the pending message and its text are dropped with the form
}

TEST_F(FormPrincipal, TheViewersRequestsReachTheMapThroughTheFrameCallbacks)
{
    form_->show();
    QCoreApplication::processEvents();
    TFrame_2D& marco = *form_->Frame_2D;
    // Delivers the paint requests left over from showing the form, so the count taken next starts
    // from an idle frame.
    QCoreApplication::sendPostedEvents(&marco);
    const int antes = marco.Pintados();
    // Alternates five requests without a mode and five for a total repaint; both kinds have to
    // merge into the same single paint.
    for (int i = 0; i < 10; ++i) form_->Datos.Repinta_Todo(i % 2 ? &Modo_Repintado_Total : nullptr);
    QCoreApplication::sendPostedEvents(&marco);
    EXPECT_EQ(marco.Pintados(), antes + 1) << "ten requests paint once";
    // The mark must be down again after painting, or the next request would be taken for one
    // already waiting.
    EXPECT_FALSE(marco.Repintado_Pedido);

    form_->Datos.Modo_Raton = 15;
    form_->Datos.Cancela_Modo();
    EXPECT_EQ(form_->Datos.Modo_Raton, 0);
    EXPECT_EQ(form_->Datos.Poligonos_Editados, nullptr);
    form_->hide();
}

} // namespace

// A dialog opened while the splash is the active window is the splash's child: the
// splash's end waits for it, so the dialog is not deleted while it is open.
TEST_F(FormPrincipal, TheSplashEndsOnlyOnceADialogOpenedOverItHasClosed)
{
    form_->Muestra_Splash();
    // The guarded pointer turns null when the dialog is deleted, which lets the test see the
    // deletion without touching freed memory. Having the splash as parent means the dialog is
    // destroyed with it.
    QPointer<QDialog> dialogo = new QDialog(form_->Splash);
    dialogo->show();
    form_->Borra_Splash();
    // Stops the test here on failure, because the next steps use the dialog.
    ASSERT_TRUE(dialogo) << "the dialog outlives the splash's end";
    EXPECT_NE(form_->Splash, nullptr);
    dialogo->hide();
    // The splash ends some time after the dialog is hidden, so this processes events for up to 100
    // waits of 20 ms, about 2 s, and leaves as soon as the splash is gone.
    for (int i = 0; i < 100 && form_->Splash; i++) QTest::qWait(20);
    EXPECT_EQ(form_->Splash, nullptr);
    EXPECT_FALSE(dialogo) << "the splash took its child with it";
}
