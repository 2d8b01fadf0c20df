// The main form's status bar, colour schemes, full screen, track bars, held-command
// repeat and chart-loading monitor, offscreen.
#include "platform/ui/Aplicacion_prueba.h"

#include "app/mainwindow/Botones_estandar.h"
#include "app/mainwindow/Estado_barras.h"
#include "app/mainwindow/Items_comanda.h"
#include "app/mainwindow/Mensajes_pentaloc.h"
#include "app/mainwindow/Tablas_form.h"
#include "app/mainwindow/Unit_form_principal.h"
#include "app/mainwindow/Unit_form_seleccion_campos.h"
#include "app/mainwindow/Unit_frame_2d.h"
#include "app/settings/Config.h"
#include "app/view/Pregunta_texto.h"
#include "app/view/Servicio_mapas_raster.h"
#include "app/view/Servicio_tiempo_real.h"
#include "base/Config_base.h"
#include "coords/Datums.h"
#include "coords/Lista_proyecciones.h"
#include "drawing/Idc_zarvogps.h"
#include "common/Visor_sin_ventana.h"
#include "maps/raster/Cjto_charts.h"
#include "maps/raster/Instala_mapas_raster.h"
#include "platform/ui/Estilo_nocturno.h"
#include "platform/ui/Mensajes_ventana.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QPainter>
#include <QPushButton>
#include <QSlider>
#include <QStatusBar>
#include <QTest>

#include <cmath>
#include <vector>

namespace {

// A set of charts whose loading state the test sets.
class TCjtoChartsCargando : public TCjtoCharts {
public:
    using TCjtoCharts::TCjtoCharts;
    // Answers from the public fields instead of from real charts and counts the call in Consultas,
    // so a test can tell whether a message led to a status refresh. The return value says whether
    // something loads; recarga is a separate answer, and either one is enough to keep the monitor
    // timer running.
    bool Estado_Carga(IDC_ZarvoGPS&, double& p, DString& texto, double& p2, bool& recarga) override
    {
        ++Consultas;
        texto = Texto.c_str();
        p = Principal;
        p2 = Secundario;
        recarga = Recarga;
        return Cargando;
    }
    // The defaults describe an idle set: nothing loading and no reload due, so a refresh on a
    // fresh set stops the monitor.
    bool Cargando = false, Recarga = false;
    double Principal = 0, Secundario = 0;
    std::string Texto;
    int Consultas = 0;
};

// Each test gets a complete form built on the global settings. Tests mostly call the timer handler
// themselves instead of waiting for the timer, and the mouse state the form polls is the field
// botones_, so a hold or a release needs no real mouse.
class Barras : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Qt needs its application object before the first widget, so this comes before anything
        // that builds the form.
        App_Prueba();
        Crea_Config_Global();
        Instala_Interfaz_Ventanas();
        // Settings persist between tests through the settings file, and the form must start in the
        // day scheme: the test of command 129 expects its first toggle to switch the night scheme
        // on.
        Config_Base().Vision_Nocturna = false;
        // The view takes its projection from a chart made around the data.
        Instala_Mapas_Raster();
        form_ = std::make_unique<TAForm_Pentaloc>();
        // A fatal failure here makes gtest skip the test body, so no test runs on a half-made
        // form; TearDown still runs.
        ASSERT_EQ(form_->FormCreate(), TAForm_Pentaloc::Creacion_Completa);
        form_->Inicia_Barras();
        // The tick asks this function which buttons are down. The lambda keeps a pointer to the
        // fixture, which holds good because TearDown destroys the form while the fixture still
        // exists.
        form_->Estado_Barras().Botones_Raton = [this] { return botones_; };
    }
    void TearDown() override
    {
        // The form goes before the settings and the installed services that are taken down below.
        form_.reset();
        // A rebuilt menu bar is deleted later and unbinds its recent lists then:
        // before the settings go.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The settings outlive the test in the settings file: what the tests change
        // goes back to its default.
        for (TConfigRecent* r : std::initializer_list<TConfigRecent*>{&ConfigGPS->Recent, &ConfigGPS->Recent_Tracks,
                                                                      &Config_Base().Recent_Datums})
            r->Asigna_Texto("");
        Config_Base().Vision_Nocturna = false;
        Config_Base().Sistema = 1;
        Config_Base().Datum = 0;
        Config_Base().Animacion_Retardada.Pon(TDifTemps(0));
        ConfigGPS->Centrar_Tracks = true;
        // An empty factory undoes the installation made in SetUp, which is global and would reach
        // the next test.
        Instala_Fabrica_Mapas_Raster(TFabricaMapasRaster{});
        // The question hook is global too: left in place, the delay test's function would answer
        // questions asked in later tests.
        Instala_Pregunta_Texto(nullptr, nullptr);
        Destruye_Config_Global();
    }
    // Puts a chart set with a settable loading state in the document.
    TCjtoChartsCargando& Charts_Cargando()
    {
        // The document takes ownership through reset, which also destroys the set it held before.
        // The returned reference is good until the set is replaced again or the form goes.
        auto* charts = new TCjtoChartsCargando(nullptr);
        form_->Datos.Cjto_Charts.reset(charts);
        return *charts;
    }
    IDC_ZarvoGPS& Vista() { return *form_->Datos.IDC_Vista; }
    // Shows the form so that the map view has its size.
    void Muestra()
    {
        // The size is set before showing, and the events are run so that layout and resize reach
        // the map view before a test measures it.
        form_->resize(1000, 700);
        form_->show();
        QCoreApplication::processEvents();
    }

    std::unique_ptr<TAForm_Pentaloc> form_;
    // Held by default, so that ticks take their step; a test sets it to no button to play the
    // release.
    Qt::MouseButtons botones_ = Qt::LeftButton;
};

// --- Held-command repeat ---

struct CasoZoom {
    int id;
    bool lento;
    double factor; // new zoom over old
};

TEST_F(Barras, HeldZoomStepsByTheFactorOfTheLastPaintsSpeedAndZoomOutUsesItsInverse)
{
    // The inward and outward steps of a pair multiply to 1, so one step each way returns to the
    // starting zoom. After a fast paint 101 multiplies by 1/0.95, about 1.053; after a slow one by
    // 1/0.8 = 1.25, so fewer repaints cover the same range.
    const CasoZoom casos[] = {
        {101, false, 1 / 0.95}, {102, false, 0.95}, {101, true, 1 / 0.8}, {102, true, 0.8}};
    for (const CasoZoom& c : casos) {
        // Set by hand in place of a measured paint time, and before the hold starts, so that the
        // whole hold sees it.
        Vista().pintado_lento = c.lento;
        const double antes = Vista().zoom;
        form_->Inicia_Comanda_Pulsada(c.id);
        // Calling the handler directly gives exactly one step, whatever the timer's interval is.
        form_->TimerComandaPulsadaTimer();
        EXPECT_NEAR(Vista().zoom / antes, c.factor, 1e-9) << c.id << " lento " << c.lento;
        form_->Para_Comanda_Pulsada();
    }
}

TEST_F(Barras, HeldPanMovesByAFractionOfTheViewInEachDirection)
{
    // The step is a fraction of the view's size, so the view must have been laid out first.
    Muestra();
    Vista().pintado_lento = false;
    int ancho, alto;
    Vista().GetSize(ancho, alto);
    // With a tiny view the 5% step would be cut to zero and the comparisons would pass without any
    // movement. Above 100 pixels the step is at least 5.
    ASSERT_GT(alto, 100);
    // dx and dy are signs on the offset: 132 lowers y, 133 raises it, 134 lowers x and 135 raises
    // it.
    const struct {
        int id;
        double dx, dy;
    } casos[] = {{132, 0, -1}, {133, 0, 1}, {134, -1, 0}, {135, 1, 0}};
    for (const auto& c : casos) {
        const vector2D antes = Vista().desplazamiento;
        form_->Inicia_Comanda_Pulsada(c.id);
        form_->TimerComandaPulsadaTimer();
        // The step is cut to whole pixels before the sign applies: a width of 990 gives int(49.5)
        // = 49 in both directions, so opposite pans cancel exactly.
        EXPECT_EQ(Vista().desplazamiento.x - antes.x, c.dx * int(ancho * 0.05)) << c.id;
        EXPECT_EQ(Vista().desplazamiento.y - antes.y, c.dy * int(alto * 0.05)) << c.id;
        form_->Para_Comanda_Pulsada();
    }
}

TEST_F(Barras, ReleasingTheButtonsAnywhereStopsTheRepeatAtTheNextTickWithoutAStep)
{
    form_->Inicia_Comanda_Pulsada(101);
    ASSERT_TRUE(form_->TimerComandaPulsada.Activo());
    // Nothing tells the form about the release. It finds out at the next tick, when it polls the
    // buttons.
    botones_ = Qt::NoButton;
    const double antes = Vista().zoom;
    form_->TimerComandaPulsadaTimer();
    EXPECT_FALSE(form_->TimerComandaPulsada.Activo());
    // The exact comparison shows that the buttons are checked before the step: the tick that
    // notices the release must not zoom once more.
    EXPECT_EQ(Vista().zoom, antes);
    // The right button counts as held too.
    botones_ = Qt::RightButton;
    // The earlier tick ended the hold, so it has to be started again before the right button can
    // be tried.
    form_->Inicia_Comanda_Pulsada(101);
    form_->TimerComandaPulsadaTimer();
    EXPECT_TRUE(form_->TimerComandaPulsada.Activo());
    EXPECT_NE(Vista().zoom, antes);
}

TEST_F(Barras, LosingTheMouseCaptureToAnotherControlStopsTheRepeat)
{
    form_->show();
    // Both are children of the form but live on the stack. They are destroyed at the end of the
    // test, before the form, and then drop out of its child list, so the form does not delete them
    // a second time.
    QPushButton boton(form_.get()), otro(form_.get());
    // Qt lets only a visible widget grab the mouse, so the form and both buttons are shown first.
    boton.show();
    otro.show();
    // Naming a control makes the form capture the mouse for it, and from then on each tick also
    // checks that this control still holds the capture.
    form_->Inicia_Comanda_Pulsada(101, &boton);
    EXPECT_EQ(QWidget::mouseGrabber(), &boton);
    form_->TimerComandaPulsadaTimer();
    EXPECT_EQ(form_->Comanda_Pulsada(), 101);
    // Qt has a single mouse grabber, so this takes the capture away from the first button although
    // the mouse buttons still count as held.
    otro.grabMouse();
    const double antes = Vista().zoom;
    form_->TimerComandaPulsadaTimer();
    // -1 stands for no held command. The stop comes at the tick after the loss, again without a
    // step.
    EXPECT_EQ(form_->Comanda_Pulsada(), -1);
    EXPECT_FALSE(form_->TimerComandaPulsada.Activo());
    EXPECT_EQ(Vista().zoom, antes);
    // Releases the capture by hand, so that the null grabber expected at the end can come only
    // from the form's own stop.
    otro.releaseMouse();
    // A normal stop gives the capture back.
    form_->Inicia_Comanda_Pulsada(102, &boton);
    form_->Para_Comanda_Pulsada();
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
}

TEST_F(Barras, AHeldCommandWithoutAStepWaitsForTheReleaseWithoutEffect)
{
    const double zoom = Vista().zoom;
    const vector2D desplazamiento = Vista().desplazamiento;
    // This id has no repeat step. The hold is still accepted and the timer runs, since the tick is
    // what notices the release; the three ticks below must neither move the view nor end the hold.
    form_->Inicia_Comanda_Pulsada(1324);
    for (int i = 0; i < 3; ++i) form_->TimerComandaPulsadaTimer();
    EXPECT_TRUE(form_->TimerComandaPulsada.Activo());
    EXPECT_EQ(Vista().zoom, zoom);
    EXPECT_EQ(Vista().desplazamiento.x, desplazamiento.x);
    EXPECT_EQ(Vista().desplazamiento.y, desplazamiento.y);
    botones_ = Qt::NoButton;
    form_->TimerComandaPulsadaTimer();
    EXPECT_FALSE(form_->TimerComandaPulsada.Activo());
}

TEST_F(Barras, TheMapFramesHoldHookRunsTheOneTimerUntilMinusOne)
{
    // The map edges hold through the frame's command hook, with no capture.
    Muestra();
    // The last argument marks a hold. With it the hook starts the same timer as a toolbar button,
    // and an id of -1 ends the hold.
    form_->Frame_2D->Callbacks.Comanda(132, 0, true);
    EXPECT_EQ(form_->Comanda_Pulsada(), 132);
    EXPECT_TRUE(form_->TimerComandaPulsada.Activo());
    const double y = Vista().desplazamiento.y;
    // Runs the event loop so that the real timer fires. How many steps fit in 120 ms is not fixed,
    // so the check below asks only for movement in the right direction.
    QTest::qWait(120);
    EXPECT_LT(Vista().desplazamiento.y, y);
    form_->Frame_2D->Callbacks.Comanda(-1, 0, true);
    EXPECT_EQ(form_->Comanda_Pulsada(), -1);
    EXPECT_FALSE(form_->TimerComandaPulsada.Activo());
    // Not held: the command runs at once with its single-click step; nothing is held.
    const double zoom = Vista().zoom;
    // The single-click step is 1.25, larger than the 1/0.95 that a held tick takes after a fast
    // paint.
    EXPECT_TRUE(form_->EvComanda(101, nullptr, false));
    EXPECT_NEAR(Vista().zoom / zoom, 1.25, 1e-9);
    EXPECT_EQ(form_->Comanda_Pulsada(), -1);
}

TEST_F(Barras, AToolbarHoldRepeatsAlsoOnAFormWhoseHooksAreNotBound)
{
    // Inicia_Barras is not called on this form, unlike on the fixture's. A timer handler connected
    // only there would leave the hold without any step.
    TAForm_Pentaloc otro;
    ASSERT_EQ(otro.FormCreate(), TAForm_Pentaloc::Creacion_Completa);
    otro.resize(1000, 700);
    otro.show();
    QCoreApplication::processEvents();
    otro.Estado_Barras().Botones_Raton = [] { return Qt::LeftButton; };
    IDC_ZarvoGPS& vista = *otro.Datos.IDC_Vista;
    const double y = vista.desplazamiento.y;
    otro.Inicia_Comanda_Pulsada(132);
    QTest::qWait(120);
    EXPECT_LT(vista.desplazamiento.y, y);
    // Ends the hold before the local form is destroyed.
    otro.Para_Comanda_Pulsada();
}

// --- Status panel 2 and the night panels ---

QImage Pinta_Panel(int panel, int porcentaje, int porcentaje2, bool nocturno)
{
    // At 200 pixels wide each percent is 2 columns, which makes the expected edges easy to work
    // out.
    QImage imagen(200, 20, QImage::Format_RGB32);
    // A new QImage has undefined content. White marks what the panel leaves unpainted.
    imagen.fill(Qt::white);
    QPainter p(&imagen);
    // The text is empty so that no letter falls on a sampled pixel.
    Pinta_Panel_Status(p, imagen.rect(), panel, QString(), porcentaje, porcentaje2, nocturno);
    return imagen;
}

TEST_F(Barras, PanelTwoDrawsTheMainBarOnlyFromOneToNinetyEightPercent)
{
    // The cases sit on both sides of each limit, 0 and 1, then 98 and 99. At 1% the bar is 2
    // pixels wide, so column 0 already shows it.
    const struct {
        int porcentaje;
        bool barra;
    } casos[] = {{0, false}, {1, true}, {50, true}, {98, true}, {99, false}, {100, false}};
    for (const auto& c : casos) {
        const QImage imagen = Pinta_Panel(2, c.porcentaje, -1, false);
        EXPECT_EQ(imagen.pixelColor(0, 10) == QColor(Qt::cyan), c.barra) << c.porcentaje;
        // Bar rows start one pixel below the top and end one above the bottom.
        EXPECT_EQ(imagen.pixelColor(0, 0), QColor(Qt::white)) << c.porcentaje;
        EXPECT_EQ(imagen.pixelColor(0, 19), QColor(Qt::white)) << c.porcentaje;
    }
    // Half of 200 is 100, so columns 0 to 99 are filled: 99 is cyan and 101 still white.
    const QImage mitad = Pinta_Panel(2, 50, -1, false);
    EXPECT_EQ(mitad.pixelColor(99, 10), QColor(Qt::cyan));
    EXPECT_EQ(mitad.pixelColor(101, 10), QColor(Qt::white));
    // The night scheme draws the same bar in blue.
    EXPECT_EQ(Pinta_Panel(2, 50, -1, true).pixelColor(0, 10), QColor(Qt::blue));
}

TEST_F(Barras, PanelTwoDrawsTheSecondBarAsARedStripAtTheBottomFromZeroPercent)
{
    // A second percentage of -1 means there is no second bar.
    EXPECT_NE(Pinta_Panel(2, 0, -1, false).pixelColor(0, 17), QColor(Qt::red));
    // The main percentage stays at 0, so the strip must not depend on the main bar. 25% of 200 is
    // 50 columns: 49 is red and 51 is not. In height it takes rows 17 and 18 of 20 and leaves the
    // last row free.
    const QImage imagen = Pinta_Panel(2, 0, 25, false);
    EXPECT_EQ(imagen.pixelColor(0, 17), QColor(Qt::red));
    EXPECT_EQ(imagen.pixelColor(0, 18), QColor(Qt::red));
    EXPECT_NE(imagen.pixelColor(0, 16), QColor(Qt::red));
    EXPECT_NE(imagen.pixelColor(0, 19), QColor(Qt::red));
    EXPECT_EQ(imagen.pixelColor(49, 17), QColor(Qt::red));
    EXPECT_NE(imagen.pixelColor(51, 17), QColor(Qt::red));
}

TEST_F(Barras, OtherPanelsAreOwnerDrawnOnlyInTheNightScheme)
{
    QImage imagen(50, 20, QImage::Format_RGB32);
    QPainter p(&imagen);
    // False tells the caller that nothing was drawn and the panel keeps its normal look; true
    // means the panel is fully painted here.
    EXPECT_FALSE(Pinta_Panel_Status(p, imagen.rect(), 0, "x", 50, 50, false));
    EXPECT_TRUE(Pinta_Panel_Status(p, imagen.rect(), 1, "x", 50, 50, true));
    p.end();
    // The far corner lies away from the text and must have the night background, although the
    // image was never filled and both percentages were 50.
    EXPECT_EQ(imagen.pixelColor(49, 19), QColor(40, 40, 40));
}

// --- Chart loading ---

TEST_F(Barras, LoadingEventsPostTheirMessagesInOrder)
{
    std::vector<unsigned> numeros;
    std::vector<QString> textos;
    // The receiver stands in for the form and copies the number and text of each message, because
    // the payload belongs to the message. A message without a text gives a null pointer, recorded
    // as an empty string.
    ui::TReceptorMensajes receptor([&](ui::TMensajeVentana& m) {
        numeros.push_back(m.numero);
        const DString* t = m.Carga<DString>();
        textos.push_back(t ? QString::fromUtf8(t->c_str()) : QString());
    });
    const char* error = "no image";
    // An error carries its text as a pointer in valor, and 0 becomes the text "NULL". It posts
    // three messages, of which the first holds the text; type 3 posts the last two of them, type 4
    // the last one alone and type 5 none.
    const struct {
        int tipo;
        intptr_t valor;
        std::vector<unsigned> esperados;
        QString texto;
    } casos[] = {
        {1, 7, {17749}, {}},
        {2, reinterpret_cast<intptr_t>(error), {17744, 17748, 4}, "no image"},
        {2, 0, {17744, 17748, 4}, "NULL"},
        {3, 0, {17748, 4}, {}},
        {4, 55, {4}, {}},
        {5, 0, {}, {}},
    };
    for (const auto& c : casos) {
        numeros.clear();
        textos.clear();
        TAForm_Pentaloc::Evento_Carga_Charts(&receptor, c.tipo, c.valor);
        // The events are posted, not sent, so nothing has arrived until this delivers the
        // receiver's queue.
        QCoreApplication::sendPostedEvents(&receptor);
        EXPECT_EQ(numeros, c.esperados) << c.tipo;
        if (!c.texto.isEmpty()) {
            EXPECT_EQ(textos.at(0), c.texto);
        }
    }
}

TEST_F(Barras, TheStatusRefreshShowsTheLoadAndKeepsTheMonitorRunningWhileThereIsWork)
{
    TCjtoChartsCargando& charts = Charts_Cargando();
    charts.Cargando = true;
    charts.Texto = "alps.rmap";
    // The panel rounds to one decimal, 45.6%, while the figure for the bar is cut to the whole
    // number 45.
    charts.Principal = 45.56;
    charts.Secundario = 10;
    form_->Actualiza_Estado_Carga(false);
    EXPECT_EQ(form_->Panel_Status(2)->text(), "alps.rmap 45.6%");
    // The percentages are read through the class, not through a form, since the panel's drawing
    // function gets no form.
    EXPECT_EQ(TAForm_Pentaloc::Porcentaje_Carga(), 45);
    EXPECT_EQ(TAForm_Pentaloc::Porcentaje_Carga_2(), 10);
    EXPECT_TRUE(form_->Frame_2D->Cargando_Mapas);
    EXPECT_TRUE(form_->TimerMonitorProcesosCharts.Activo());

    // Nothing loads and no chart waits for a reload: panel 2 empties, the monitor stops.
    charts.Cargando = false;
    // The set still holds the old text and 45.56%, but an unforced refresh with nothing loading
    // ignores them and clears the panel and the bar.
    form_->Actualiza_Estado_Carga(false);
    EXPECT_EQ(form_->Panel_Status(2)->text(), "");
    EXPECT_EQ(TAForm_Pentaloc::Porcentaje_Carga(), 0);
    EXPECT_FALSE(form_->Frame_2D->Cargando_Mapas);
    EXPECT_FALSE(form_->TimerMonitorProcesosCharts.Activo());

    // A chart with a reload time keeps the monitor on; a forced refresh shows the text.
    charts.Recarga = true;
    charts.Texto = "";
    charts.Principal = 0;
    form_->Actualiza_Estado_Carga(true);
    // The panel text is the name, a blank and the percentage, so an empty name leaves the leading
    // blank.
    EXPECT_EQ(form_->Panel_Status(2)->text(), " 0.0%");
    EXPECT_TRUE(form_->TimerMonitorProcesosCharts.Activo());
}

TEST_F(Barras, LoadingMessagesRefreshTheStatusAndAProgressReportNeverNests)
{
    TCjtoChartsCargando& charts = Charts_Cargando();
    // Wraps the form as a message target. The messages arrive only when the posted events are
    // delivered, so each step below sends and then delivers.
    TWindowULX ventana(form_.get());
    ASSERT_TRUE(ventana.Envia_Mensaje(pentaloc::Msg_Carga_Iniciada, 0, 0));
    QCoreApplication::sendPostedEvents(form_.get());
    EXPECT_EQ(charts.Consultas, 1);
    // Forced although nothing loads: the text shows; the monitor stops again.
    EXPECT_EQ(form_->Panel_Status(2)->text(), " 0.0%");
    // The interval shows that the message did start the monitor before the refresh found nothing
    // to do and stopped it.
    EXPECT_EQ(form_->TimerMonitorProcesosCharts.Intervalo(), 300);
    EXPECT_FALSE(form_->TimerMonitorProcesosCharts.Activo());

    // The flag stands for a refresh still under way. A progress message arriving then is dropped
    // without asking the charts, so Consultas stays at 1; once the flag is cleared, the next one
    // gets through.
    form_->Estado_Barras().Refrescando_Progreso = true;
    ASSERT_TRUE(ventana.Envia_Mensaje(pentaloc::Msg_Progreso_Carga, 0, 0));
    QCoreApplication::sendPostedEvents(form_.get());
    EXPECT_EQ(charts.Consultas, 1);
    form_->Estado_Barras().Refrescando_Progreso = false;
    ASSERT_TRUE(ventana.Envia_Mensaje(pentaloc::Msg_Progreso_Carga, 0, 0));
    QCoreApplication::sendPostedEvents(form_.get());
    EXPECT_EQ(charts.Consultas, 2);
    // A progress message refreshes without force, so with nothing loading the panel is emptied,
    // unlike after the start message.
    EXPECT_EQ(form_->Panel_Status(2)->text(), "");
}

// The first argument is the last paint's time, the second the time gone by, both in seconds. The
// cases fit twice the paint plus 0.2 below the limit, 0.1 giving 0.4 and 0.99 giving 2.18, and
// twice the paint plus 1 from there on, 1.0 giving 3.0.
TEST(RepintadoCarga, TheRepaintIntervalIsTwiceTheLastPaintPlusASecondOnceThatReachesTwo)
{
    EXPECT_FALSE(Toca_Repintar(0.1, 0.39));
    EXPECT_TRUE(Toca_Repintar(0.1, 0.4));
    EXPECT_FALSE(Toca_Repintar(0.99, 2.17));
    EXPECT_TRUE(Toca_Repintar(1.0, 3.0));
    EXPECT_FALSE(Toca_Repintar(1.0, 2.9));
}

// --- Track bars and the replay delay ---

TEST(TrackBarZoom, PositionsMapLogarithmicallyFromOneHundredThousandthToTen)
{
    // The 100 positions span six powers of ten, so each one multiplies the zoom by 10^0.06, about
    // 1.15. Position 50 is the geometric mean of the ends, 0.01.
    EXPECT_NEAR(Zoom_De_Posicion(0), 0.00001, 1e-12);
    EXPECT_NEAR(Zoom_De_Posicion(100), 10, 1e-9);
    EXPECT_NEAR(Zoom_De_Posicion(50), std::sqrt(0.00001 * 10), 1e-9);
    // Each whole position must survive the trip there and back: 37 gives about 0.00166, which must
    // return 37 and not 36 through a rounding error.
    for (int p : {0, 1, 37, 99, 100}) EXPECT_EQ(Posicion_De_Zoom(Zoom_De_Posicion(p)), p);
    // A zoom under the range is held at the first position; the bare formula would give -50.
    EXPECT_EQ(Posicion_De_Zoom(1e-8), 0);
}

TEST_F(Barras, MovingTheZoomBarZoomsTheViewAboutItsCentre)
{
    Muestra();
    // The flight gives the view a projection and an extent; without them it has no centre to
    // compare.
    ASSERT_NE(form_->Abre_Archivo_o_URL(ZARVO_TESTDATA "/flights/tri.igc"), nullptr);
    QCoreApplication::processEvents();
    // The flag chooses the direction: false makes a bar lying 200 by 25, true one standing 25 by
    // 200.
    auto* bar = static_cast<QSlider*>(form_->Crea_TrackBar_Zoom(false, form_.get()));
    EXPECT_EQ(bar->size(), QSize(200, 25));
    EXPECT_EQ(bar->maximum(), 100);
    TPuntoCoord centro_antes, centro;
    double escala;
    ASSERT_TRUE(Vista().Retorna_Centro(centro_antes, escala));
    // Ten positions further on is a zoom of 10^0.6, about four times as large.
    const int posicion = Posicion_De_Zoom(Vista().Retorna_Escala()) + 10;
    // Setting the value from code emits the slider's change signal just as dragging does, so this
    // runs the form's zoom.
    bar->setValue(posicion);
    EXPECT_NEAR(Vista().Retorna_Escala() / Zoom_De_Posicion(posicion), 1, 1e-6);
    ASSERT_TRUE(Vista().Retorna_Centro(centro, escala));
    EXPECT_NEAR(centro.longitud, centro_antes.longitud, 1e-4);
    EXPECT_NEAR(centro.latitud, centro_antes.latitud, 1e-4);
    // The view's zoom moves the bar without zooming again.
    Vista().Zoom(0.5, nullptr, false);
    const double zoom = Vista().Retorna_Escala();
    form_->Actualiza_TrackBar_Zoom();
    EXPECT_EQ(bar->value(), Posicion_De_Zoom(zoom));
    // Exact equality matters here. The bar holds whole positions only, so if moving it zoomed the
    // view again, the scale would jump to the nearest position's value.
    EXPECT_EQ(Vista().Retorna_Escala(), zoom);
    EXPECT_EQ(static_cast<QSlider*>(form_->Crea_TrackBar_Zoom(true, form_.get()))->size(), QSize(25, 200));
}

TEST_F(Barras, TheDelayDialogAsksInMinutesAndStoresSecondsAndTheBar)
{
    // The hook takes a plain function, so its lambda cannot capture and shares these two through
    // static storage. A null answer plays the cancelled dialog.
    static DString propuesta;
    static const char* respuesta;
    Instala_Pregunta_Texto(
        [](void*, const char*, const char*, DString& texto) {
            // The text goes both ways: it comes in with the proposed value and leaves with the
            // answer.
            propuesta = texto;
            if (!respuesta) return false;
            texto = respuesta;
            return true;
        },
        nullptr);
    // The setting and the bar count seconds and the dialog minutes: 90 is offered as "1.5", and
    // the answer "2" is stored as 120.
    Config_Base().Animacion_Retardada.Pon(TDifTemps(90));
    auto* bar = static_cast<QSlider*>(form_->Crea_TrackBar_Anim(form_.get()));
    EXPECT_EQ(bar->value(), 90);
    respuesta = "2";
    form_->Pide_Retardo();
    EXPECT_STREQ(propuesta.c_str(), "1.5");
    EXPECT_DOUBLE_EQ(Config_Base().Animacion_Retardada.Valor_Dif().Segundos, 120);
    EXPECT_EQ(bar->value(), 120);
    // Cancel, or a text that is no number, changes nothing.
    for (const char* r : {static_cast<const char*>(nullptr), "abc"}) {
        respuesta = r;
        form_->Pide_Retardo();
        EXPECT_DOUBLE_EQ(Config_Base().Animacion_Retardada.Valor_Dif().Segundos, 120);
    }
    // The bar writes its value as seconds, without the dialog's conversion from minutes.
    bar->setValue(30);
    EXPECT_DOUBLE_EQ(Config_Base().Animacion_Retardada.Valor_Dif().Segundos, 30);
}

// --- Night scheme and full screen ---

TEST_F(Barras, Command129TogglesTheNightSchemeOfTheStatusBarAndTheMenus)
{
    auto* status = form_->findChild<QStatusBar*>("StatusBarGPS");
    const auto& comandas = Tabla_Comandas_Form();
    // The command goes through the form's command table with only its id filled in, and true means
    // the table had a row for it.
    TComandaComun c;
    c.Id = 129;
    ASSERT_TRUE(Ejecuta(comandas, *form_, c));
    EXPECT_TRUE(Config_Base().Vision_Nocturna.Valor());
    EXPECT_EQ(status->palette().color(QPalette::Window), QColor(40, 40, 40));
    EXPECT_EQ(status->palette().color(QPalette::WindowText), QColor(Qt::white));
    EXPECT_EQ(form_->PopupMenuBarraStatus->style(), ui::Estilo_Nocturno());
    // The menus rebuilt by the toggle are night menus too.
    ASSERT_NE(form_->Menu_Principal, nullptr);
    EXPECT_EQ(form_->Menu_Principal->style(), ui::Estilo_Nocturno());
    ASSERT_FALSE(form_->Menu_Principal->actions().isEmpty());
    // In Qt a style set on a widget does not pass to its children, so each submenu needs the night
    // style of its own.
    EXPECT_EQ(form_->Menu_Principal->actions().at(0)->menu()->style(), ui::Estilo_Nocturno());
    ASSERT_TRUE(Ejecuta(comandas, *form_, c));
    EXPECT_FALSE(Config_Base().Vision_Nocturna.Valor());
    // Back in the day scheme the bar's background is the application's button colour, not its
    // window colour.
    EXPECT_EQ(status->palette().color(QPalette::Window), QApplication::palette().color(QPalette::Button));
    EXPECT_NE(form_->PopupMenuBarraStatus->style(), ui::Estilo_Nocturno());
}

TEST_F(Barras, Command269TiltsTheViewAtMostAndItsMenuEntryShowsIt)
{
    Muestra();
    ASSERT_NE(form_->Abre_Archivo_o_URL(ZARVO_TESTDATA "/flights/tri.igc"), nullptr);
    QCoreApplication::processEvents();
    form_->Recrea_Barras();
    // The entry is looked up once and read after both toggles, so command 269 has to refresh the
    // menu's state without rebuilding the menu.
    TMenuItemZarvo* entrada = Entrada_Menu(form_->Menu_Principal, 269);
    ASSERT_NE(entrada, nullptr);
    IDC_ZarvoGPS& vista = Vista();
    // Any tilt other than the maximum will do: the last check then shows that the command replaced
    // it.
    vista.inclinacion = 0.3;
    const double gradiente_plano = vista.gradiente_pixels_metro;
    for (const bool perspectiva : {true, false}) {
        form_->Ejecuta_Comanda(269, nullptr, 0);
        EXPECT_EQ(vista.proyectivo != 0, perspectiva);
        EXPECT_TRUE(entrada->isEnabled());
        EXPECT_EQ(entrada->isChecked(), perspectiva);
        // The transform follows at once: in perspective the rows far up show far
        // fewer pixels per metre than those below; back flat, as before.
        if (perspectiva)
            EXPECT_GT(vista.gradiente_pixels_metro, 100 * std::abs(gradiente_plano));
        else
            EXPECT_NEAR(vista.gradiente_pixels_metro, gradiente_plano, 1e-12);
    }
    // Going back to flat switches off the perspective only; the tilt keeps its maximum.
    EXPECT_DOUBLE_EQ(vista.inclinacion, IDC_ZarvoGPS::Inclinacion_Maxima);
}

TEST_F(Barras, NightMenusAreBlackWithWhiteTextAndABlueSelection)
{
    QMenu menu;
    menu.setStyle(ui::Estilo_Nocturno());
    menu.addAction("Open");
    menu.addSeparator();
    QAction* gris = menu.addAction("Greyed");
    gris->setEnabled(false);
    menu.addMenu("More")->addAction("x");
    menu.setActiveAction(menu.actions().at(0));
    // Lays the menu out, so that the item rectangles are valid although the menu is never shown;
    // grab then draws it offscreen.
    menu.adjustSize();
    const QImage imagen = menu.grab().toImage();
    const QRect abrir = menu.actionGeometry(menu.actions().at(0));
    const QRect separador = menu.actionGeometry(menu.actions().at(1));
    // The greyed entry takes index 2, so the submenu's entry is the fourth action.
    const QRect mas = menu.actionGeometry(menu.actions().at(3));
    // One pixel inside the item's corner is past the edge and before the text, so it shows the
    // plain selection colour.
    EXPECT_EQ(imagen.pixelColor(abrir.left() + 1, abrir.top() + 1), QColor(Qt::blue));
    EXPECT_EQ(imagen.pixelColor(mas.left() + 1, mas.top() + 1), QColor(Qt::black));
    EXPECT_EQ(imagen.pixelColor(separador.center().x(), separador.top() + separador.height() / 2), QColor(Qt::white));
    // The submenu's white arrow tip, 3 pixels from the right edge.
    EXPECT_EQ(imagen.pixelColor(mas.right() - 4, mas.top() + mas.height() / 2), QColor(Qt::white));
}

TEST_F(Barras, FullScreenFromANormalWindowGivesTheOldRectangleBack)
{
    form_->setGeometry(100, 120, 1100, 750);
    form_->show();
    const QRect antes = form_->geometry();
    form_->Pantalla_Completa();
    EXPECT_TRUE(form_->En_Pantalla_Completa());
    EXPECT_TRUE(form_->isMaximized());
    EXPECT_TRUE(form_->windowFlags() & Qt::FramelessWindowHint);
    // Changing the window flags makes Qt hide the window, so the form has to show itself again
    // after each switch.
    EXPECT_TRUE(form_->isVisible());
    form_->Pantalla_Completa();
    EXPECT_FALSE(form_->En_Pantalla_Completa());
    EXPECT_FALSE(form_->isMaximized());
    EXPECT_FALSE(form_->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(form_->geometry(), antes);
}

TEST_F(Barras, FullScreenFromAMaximisedWindowStaysMaximisedOnLeaving)
{
    form_->showMaximized();
    form_->Pantalla_Completa();
    form_->Pantalla_Completa();
    // The state before full screen is remembered: from a maximised window the second call must not
    // bring back a normal rectangle.
    EXPECT_TRUE(form_->isMaximized());
    EXPECT_TRUE(form_->isVisible());
}

// --- Fleet box ---

class TMovilPrueba : public TInterfazMovil {
public:
    // The name goes into the inherited fichero, which the fleet box shows; an empty one makes it
    // fall back on the port.
    TMovilPrueba(const char* nombre, int puerto) : TInterfazMovil(nullptr), puerto_(puerto) { fichero = nombre; }
    TVolGPS* Track() override { return nullptr; }
    TBaliza* Baliza_Posicion() override { return nullptr; }
    int Puerto() override { return puerto_; }
    bool Retorna_Posicion(TPuntoCoord& p) override
    {
        p = TPuntoCoord(6.5f, 45.5f);
        return true;
    }

private:
    int puerto_;
};

class TFlotaPrueba : public TInterfazFlota {
public:
    using TInterfazFlota::TInterfazFlota;
    bool Tiempo_Real_Activo() override { return false; }
    int Num_Moviles() override { return int(moviles.size()); }
    // An index outside the list gives null.
    TInterfazMovil* Movil(int i) override { return i >= 0 && i < Num_Moviles() ? moviles[size_t(i)].get() : nullptr; }
    void Pinta(IDC_ZarvoGPS&) override {}
    int Movil_Seguido() override { return seguido; }
    // An index past the end becomes -1, but a negative one is stored as it is. A box that passed
    // on its empty selection would therefore change seguido, which the test below would see.
    void Pon_Movil_Seguido(int i) override { seguido = i < Num_Moviles() ? i : -1; }
    std::vector<std::unique_ptr<TMovilPrueba>> moviles;
    // Starts on the second mobile, so the box cannot pass by simply showing its first line.
    int seguido = 1;
};

TEST_F(Barras, TheFleetBoxNamesEachMobileOrItsPortAndFollowsTheChoice)
{
    auto* flota = new TFlotaPrueba(&form_->Datos);
    flota->moviles.push_back(std::make_unique<TMovilPrueba>("glider", 3));
    flota->moviles.push_back(std::make_unique<TMovilPrueba>("", 4));
    // The document owns the fleet from here on; the raw pointer stays usable while the fleet is
    // installed.
    form_->Datos.Flota.reset(flota);
    auto* combo = static_cast<QComboBox*>(form_->Crea_Combo_Flota(form_.get()));
    EXPECT_EQ(combo->width(), 125);
    ASSERT_EQ(combo->count(), 2);
    EXPECT_EQ(combo->itemText(0), "glider");
    EXPECT_EQ(combo->itemText(1), "COM4");
    EXPECT_EQ(combo->currentIndex(), 1);

    combo->setCurrentIndex(0);
    EXPECT_EQ(flota->seguido, 0);
    // No selection changes nothing.
    combo->setCurrentIndex(-1);
    EXPECT_EQ(flota->seguido, 0);
    // A refill after the fleet changed shows the followed mobile again.
    flota->moviles.pop_back();
    // The followed mobile, 0, survived the removal, so the refilled box must select it again.
    form_->Cambio_Flota();
    EXPECT_EQ(combo->count(), 1);
    EXPECT_EQ(combo->currentIndex(), 0);
}

// --- Toolbar group, status-bar popup, view-all options ---

TEST(GrupoBarra, EachConfigurableToolbarNamesItsGroupAndOthersKeepTheLast)
{
    const struct {
        const char* nombre;
        int grupo;
    } casos[] = {{"ToolBarConfigurable", 0}, {"ToolBarVistas", 16}, {"ToolBarEditPolilineas2", 17},
                 {"PanelBotonesPlotter", 6}, {"ToolBarMovingMap3", 2}};
    // 99 is the value handed back for an unknown name, so a bar that went unrecognised would show
    // up as 99.
    for (const auto& c : casos) EXPECT_EQ(Grupo_Barra_Por_Nombre(c.nombre, 99), c.grupo) << c.nombre;
    EXPECT_EQ(Grupo_Barra_Por_Nombre("ToolBarFavoritos", 17), 17);
}

// The configurable bars' context menu holds "Customize....", which opens the editor.
TEST_F(Barras, TheConfigurableBarsContextMenuOffersCustomize)
{
    Muestra();
    form_->Recrea_Barras();
    ASSERT_TRUE(form_->Frame_2D);
    for (QToolBar* barra : {form_->ToolBarConfigurable, form_->Frame_2D->ToolBarVistas()}) {
        ASSERT_TRUE(barra);
        SCOPED_TRACE(barra->objectName().toStdString());
        // Both bars share one popup, so it is hidden first; otherwise the second check could see
        // the first bar's menu.
        form_->PopupMenuConfigBotones->hide();
        // Emits the signal directly, in place of a right click at that point of the bar.
        barra->customContextMenuRequested(QPoint(5, 5));
        EXPECT_TRUE(form_->PopupMenuConfigBotones->isVisible());
    }
    form_->PopupMenuConfigBotones->hide();
    EXPECT_EQ(form_->PopupMenuConfigBotones->actions().value(0)->text(), "Customize....");
}

TEST_F(Barras, DoubleClickingAStatusPanelOpensTheStatusBarsFieldChoice)
{
    ConfigGPS->BarraStatus = "";
    QWidget* abierto = nullptr;
    // A modal dialog runs its own event loop and would block the test, so the hook that presses
    // Cancel must be in place before the double click.
    Al_Abrirse_Modal([&](QWidget* w) {
        abierto = w;
        w->findChild<QPushButton*>("BotCancel")->click();
    });
    QTest::mouseDClick(form_->Panel_Status(1), Qt::LeftButton);
    EXPECT_TRUE(dynamic_cast<TForm_Seleccion_Campos*>(abierto));
    EXPECT_STREQ(ConfigGPS->BarraStatus.Valor().c_str(), "") << "cancelled: the setting stays";
}

TEST_F(Barras, TheStatusPopupChecksTheSystemAndHidesAnEmptyDatumList)
{
    Config_Base().Recent_Datums.Asigna_Texto("");
    form_->PopupMenuBarraStatusPopup();
    EXPECT_FALSE(form_->PopupBarraDatums->menuAction()->isVisible());

    DString actual;
    Lista_Datums().Nombre(static_cast<int>(Config_Base().Datum.Valor()), actual);
    DString otro;
    Lista_Datums().Nombre(static_cast<int>(Config_Base().Datum.Valor()) + 1, otro);
    Config_Base().Recent_Datums.Anyade_Reciente(otro.c_str());
    // The latest addition goes to the front of the recent list, so the current datum, added
    // second, becomes entry 0 and is the checked one.
    Config_Base().Recent_Datums.Anyade_Reciente(actual.c_str());
    form_->PopupMenuBarraStatusPopup();
    const QList<QAction*> datums = form_->PopupBarraDatums->actions();
    ASSERT_EQ(datums.size(), 2);
    EXPECT_TRUE(form_->PopupBarraDatums->menuAction()->isVisible());
    EXPECT_TRUE(datums[0]->isChecked());
    EXPECT_FALSE(datums[1]->isChecked());

    // The k-th system entry stores the k-th display projection.
    const QList<QAction*> sistemas = form_->PopupBarraSistemaCoords->actions();
    ASSERT_GE(sistemas.size(), 2);
    int segundo = -1;
    // The counter advances only on systems meant for display, because the && skips n++ for the
    // rest. The entry met with n at 1 is the second one shown.
    for (int i = 0, n = 0; i < ListaProyecciones.Num(); ++i)
        if (ListaProyecciones.Es_Sistema_Display(i) && n++ == 1) segundo = ListaProyecciones.Tipo(i);
    form_->Comando_Barra_Status(sistemas[1]);
    EXPECT_EQ(Config_Base().Sistema.Valor(), segundo);
    // The choice alone stores the setting; the checks are brought up to date when the popup is
    // about to open.
    form_->PopupMenuBarraStatusPopup();
    EXPECT_TRUE(sistemas[1]->isChecked());
    EXPECT_FALSE(sistemas[0]->isChecked());

    // Choosing another datum stores it.
    const int antes = static_cast<int>(Config_Base().Datum.Valor());
    // Entry 1 is the datum added first, whose index is one above the current one.
    form_->Comando_Barra_Status(form_->PopupBarraDatums->actions().at(1));
    EXPECT_EQ(Config_Base().Datum.Valor(), antes + 1);
}

TEST_F(Barras, AViewAllEntryInvertsItsSettingAndItsCheck)
{
    QAction* tracks = form_->MenuVerTodo->actions().at(0);
    ASSERT_TRUE(ConfigGPS->Centrar_Tracks.Valor());
    EXPECT_TRUE(tracks->isChecked());
    tracks->trigger();
    EXPECT_FALSE(ConfigGPS->Centrar_Tracks.Valor());
    EXPECT_FALSE(tracks->isChecked());
    // The neighbouring setting must keep its value: the entry inverts its own setting and no
    // other.
    EXPECT_TRUE(ConfigGPS->Centrar_Waypoints.Valor());
}

} // namespace
