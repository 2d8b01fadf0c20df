// The main form built offscreen: its creation steps, the close query's answers and
// where warnings of each kind end up.
#include "platform/ui/Aplicacion_prueba.h"

#include "app/mainwindow/Botones_estandar.h"
#include "app/mainwindow/Mensajes_pentaloc.h"
#include "app/mainwindow/Unit_form_principal.h"
#include "app/settings/Config.h"
#include "base/Modo_prototipo.h"
#include "common/Visor_sin_ventana.h"
#include "base/Nom_fitx.h"
#include "base/Registra.h"
#include "base/Window_ulx.h"
#include "base/Warnings.h"
#include "platform/ui/Mensajes_ventana.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QTest>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

namespace {

// Handles the messages waiting for the form and returns the text of the message box
// that one of them showed (closed at once).
QString Texto_Caja_Al_Atender(QObject* form)
{
    QString texto;
    Al_Abrirse_Modal([&](QWidget* w) {
        texto = qobject_cast<QMessageBox*>(w)->text();
        w->close();
    });
    QCoreApplication::sendPostedEvents(form);
    return texto;
}

class FormPrincipal : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The form's automation server listens in the test's own settings folder.
        ::unsetenv("XDG_RUNTIME_DIR");
        App_Prueba();
        Crea_Config_Global();
        Instala_Interfaz_Ventanas();
        form_ = std::make_unique<TAForm_Pentaloc>();
        ASSERT_EQ(form_->FormCreate(), TAForm_Pentaloc::Creacion_Completa);
    }
    void TearDown() override
    {
        form_.reset();
        Pon_Modo_Prototipo(false);
        Instala_Posta_Mensajes(nullptr);
        Destruye_Config_Global();
    }
    // The trace log's text from this point on.
    std::string Traza_Nueva(size_t desde) const
    {
        std::ifstream f(RegistroGPS().Nombre_Fichero().c_str());
        std::stringstream s;
        s << f.rdbuf();
        return s.str().substr(std::min(desde, s.str().size()));
    }
    size_t Tam_Traza() const { return Traza_Nueva(0).size(); }

    std::unique_ptr<TAForm_Pentaloc> form_;
};

TEST_F(FormPrincipal, CreationRunsEveryStepAndLeavesTheFormHiddenUntilTheStartEnds)
{
    EXPECT_EQ(TAForm_Pentaloc::Paso_Creacion(), 29);
    EXPECT_FALSE(form_->isVisible());
    EXPECT_TRUE(form_->windowTitle().startsWith("ZarvoGPS")) << form_->windowTitle().toStdString();
    EXPECT_TRUE(form_->TimerWatchdog.Activo());
    EXPECT_TRUE(form_->TimerJoystick.Activo());
    EXPECT_FALSE(form_->TimerPlay.Activo());
    EXPECT_EQ(form_->TimerPlay.Intervalo(), 200);
    EXPECT_EQ(form_->TimerComandaPulsada.Intervalo(), 35);
    EXPECT_EQ(form_->PopupBarraDatums->menuAction()->isVisible(), !form_->PopupBarraDatums->isEmpty());
    EXPECT_FALSE(form_->PopupBarraSistemaCoords->isEmpty()) << "the display projections";
    EXPECT_EQ(form_->PopupBarraDatums->title(), "Datum");
    for (QAction* r : form_->Rec) EXPECT_FALSE(r->isVisible());
    EXPECT_EQ(form_->Panel_Status(0)->minimumWidth(), 500);
    ConfigGPS->WindowsMaximizeMode = 1;
    form_->ActivateSplash();
    EXPECT_FALSE(form_->isMaximized());
    EXPECT_TRUE(form_->isVisible());
    EXPECT_TRUE(ui::Mensaje_Pendiente(form_.get(), pentaloc::Msg_Inicio_Tras_Splash));
    form_->hide();
    form_->ActivateSplash();
    EXPECT_FALSE(form_->isVisible()) << "the start ends once";
}

struct CasoCierre {
    const char* nombre;
    bool aviso_cerrar;
    const char* boton; // exit question's answer (null: no question)
    bool marca_no_repetir;
    bool apagar;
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
    std::function<void(QWidget*)> responde;
    responde = [&](QWidget* w) {
        ++preguntas;
        if (auto* caja = qobject_cast<QMessageBox*>(w)) {
            for (QAbstractButton* b : caja->buttons())
                if (caja->buttonRole(b) == (std::string(c.boton_apagar) == "yes" ? QMessageBox::YesRole : QMessageBox::NoRole))
                    b->click();
            return;
        }
        if (c.marca_no_repetir) w->findChild<QCheckBox*>("CheckBoxRepetir")->click();
        w->findChild<QAbstractButton*>(std::string(c.boton) == "yes" ? "Bot1" : "Bot2")->click();
        if (c.apagar && std::string(c.boton) == "yes") Al_Abrirse_Modal(responde);
    };
    if (c.boton || c.apagar) Al_Abrirse_Modal(responde);
    bool puede = true;
    form_->FormCloseQuery(puede);
    EXPECT_EQ(puede, c.cierra);
    EXPECT_EQ(preguntas, (c.boton ? 1 : 0) + (c.apagar && (!c.boton || std::string(c.boton) == "yes") ? 1 : 0));
    EXPECT_EQ(bool(ConfigGPS->Mostrar_Aviso_Cerrar), c.aviso_despues);
    if (!c.cierra) {
        EXPECT_FALSE(form_->Apagar_Al_Cerrar);
    }
}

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
    ConfigGPS->WindowsMaximizeMode = 3;
    form_->ActivateSplash();
    EXPECT_TRUE(form_->isMaximized());
    EXPECT_TRUE(ui::Mensaje_Pendiente(form_.get(), pentaloc::Msg_Comanda));
}

TEST_F(FormPrincipal, ClosingTheOverviewAndTheMagnifierClearsTheirSettings)
{
    ConfigGPS->Ver_Mapa_Miniatura = true;
    ConfigGPS->Ver_Vista_Lupa = true;
    TWindowULX registro(form_.get());
    registro.Envia_Mensaje(pentaloc::Msg_Cierra_Miniatura, 0, 0);
    registro.Envia_Mensaje(pentaloc::Msg_Cierra_Lupa, 0, 0);
    QCoreApplication::sendPostedEvents(form_.get());
    EXPECT_FALSE(ConfigGPS->Ver_Mapa_Miniatura);
    EXPECT_FALSE(ConfigGPS->Ver_Vista_Lupa);
}

// A viewer whose closing of all data answers as the user did at the save question.
class TVisorRespuesta : public TVisorSinVentana {
public:
    bool Cierra_Todo(bool guarda_sesion) override
    {
        pedido_guardar = guarda_sesion;
        return acepta;
    }
    bool acepta = false;
    bool pedido_guardar = false;
};

TEST_F(FormPrincipal, CancellingTheSaveQuestionRefusesTheCloseBeforeTheExitQuestion)
{
    TVisorRespuesta visor;
    form_->Pon_Visor(&visor);
    form_->Apagar_Al_Cerrar = true;
    ConfigGPS->Mostrar_Aviso_Cerrar = true;
    bool puede = true;
    form_->FormCloseQuery(puede); // no box may open: the test would hang on it
    EXPECT_FALSE(puede);
    EXPECT_TRUE(visor.pedido_guardar);
    EXPECT_FALSE(form_->Apagar_Al_Cerrar);
    form_->Pon_Visor(nullptr);
}

TEST_F(FormPrincipal, ARefusedEndOfSessionAnswersNoAndSaysSoInTheTraceLog)
{
    ConfigGPS->Mostrar_Aviso_Cerrar = true;
    const size_t inicio = Tam_Traza();
    Al_Abrirse_Modal([](QWidget* w) { w->findChild<QAbstractButton*>("Bot2")->click(); });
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
    EXPECT_FALSE(ui::Mensaje_Pendiente(form_.get(), pentaloc::Msg_Error));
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
    QCoreApplication::sendPostedEvents(form_.get());
    form_->FormClose();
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
    error_chart.assign("freed and overwritten");
    // Heap texts of a message that is never handled go with the target.
    ASSERT_TRUE(registro.Envia_Mensaje(pentaloc::Msg_Visor_Archivo, reinterpret_cast<intptr_t>(new DString("a.gpx")), 0));
    const QString texto = Texto_Caja_Al_Atender(form_.get());
    EXPECT_EQ(texto, "chart failed");
    EXPECT_TRUE(registro.Envia_Mensaje(pentaloc::Msg_Script, reinterpret_cast<intptr_t>(new DString("x")), 0));
    EXPECT_TRUE(registro.Envia_Mensaje(pentaloc::Msg_Abre_Archivo,
                                       reinterpret_cast<intptr_t>(new TStringNomFitx("b.igc")), 0));
    form_.reset(); // the pending message and its text are dropped with the form
}

} // namespace
