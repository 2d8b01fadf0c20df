// The wait window polled on a clock of the test's own: bar, Cancel, estimate,
// not responding and closing; then with the slow-task runner, waited for and in
// the background.
#include "app/mainwindow/Unit_form_esperar_proceso.h"

#include "base/Idioma_zarvogps.h"
#include "platform/ui/Aplicacion_prueba.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <atomic>
#include <gtest/gtest.h>
#include <thread>

namespace {

// Lets a test pass minutes in an instant. The window reads this clock through Segundos(), and only
// the tests move `ahora`, so limits such as 60 s or 20 s can be checked to the exact tick,
// whatever the machine's speed.
class TRelojPrueba : public TRelojEspera {
public:
    double Segundos() const override { return ahora; }
    double ahora = 1000;
};

class EsperarProceso : public ::testing::Test {
protected:
    EsperarProceso() { App_Prueba(); }

    // Shows the window without waiting (the test ticks it) and makes the first tick.
    void Muestra()
    {
        // The flag handed to Muestra is dropped when this helper returns; the tests read
        // form.No_Responde() instead.
        bool no_responde = false;
        form.Muestra(monitor, "Loading", "ZarvoGPS", no_responde, false);
        form.TimerVentanaEsperarTimer();
    }
    // Moves the clock on in steps of the window's poll, ticking each time.
    void Avanza(double segundos)
    {
        // Avanza(20) makes 40 ticks and Avanza(0.5) makes one. Halves are exact in binary, so the
        // clock ends precisely where the test says and boundary checks need no tolerance.
        for (double t = 0; t < segundos; t += 0.5) {
            reloj.ahora += 0.5;
            form.TimerVentanaEsperarTimer();
        }
    }
    // Finds a control by its Qt object name. A name the form does not use gives null, and the
    // accessors' callers dereference the result without a check.
    template <class T> T* Control(const char* nombre) { return form.findChild<T*>(nombre); }
    QLabel* Descripcion() { return Control<QLabel>("LabelDescripcion"); }
    QLabel* Estado() { return Control<QLabel>("LabelDescripcion2"); }
    QLabel* Falta() { return Control<QLabel>("LabelTiempoFalta"); }
    QProgressBar* Barra() { return Control<QProgressBar>("ProgressBarProceso"); }
    QPushButton* Cancelar() { return Control<QPushButton>("BotCancelar"); }

    // Clock and monitor are declared before the form because it is given their addresses or
    // references; members are destroyed in reverse order, so the window goes first.
    TRelojPrueba reloj;
    TMonitorProcLento monitor;
    TForm_Esperar_Proceso form{nullptr, &reloj};
};

TEST_F(EsperarProceso, WithoutAStepCountOnlyTheStatusTextShows)
{
    monitor.Texto = "Reading the file";
    Muestra();
    Avanza(100);
    EXPECT_EQ(Descripcion()->text(), "Loading");
    EXPECT_EQ(Estado()->text(), "Reading the file");
    EXPECT_TRUE(Barra()->isHidden());
    EXPECT_TRUE(Cancelar()->isHidden());
    EXPECT_TRUE(Falta()->text().isEmpty());
    EXPECT_TRUE(form.isVisible());
}

TEST_F(EsperarProceso, TheBarCountsTenThousandthsOfTheTask)
{
    struct Caso {
        int total, hechos, posicion;
    };
    Muestra();
    // The position is done * 10000 / total, truncated: 3 of 8 gives 3750 and 1 of 3 gives 3333.
    for (const Caso& k : {Caso{8, 3, 3750}, Caso{3, 1, 3333}, Caso{10, 0, 0}, Caso{4, 4, 10000}}) {
        monitor.Pon_Total(k.total);
        // Avanza is relative, so the difference from the current count is passed, and it may be
        // negative: going from 3 done to 1 passes -2.
        monitor.Avanza(k.hechos - monitor.Hechos());
        form.TimerVentanaEsperarTimer();
        EXPECT_EQ(Barra()->maximum(), 10000);
        EXPECT_EQ(Barra()->value(), k.posicion) << k.hechos << " of " << k.total;
        EXPECT_FALSE(Barra()->isHidden());
        EXPECT_FALSE(Cancelar()->isHidden());
        EXPECT_EQ(Cancelar()->text(), "&Cancel");
    }
}

TEST_F(EsperarProceso, TheEstimateWaitsSixtySecondsAndChangesAtMostEveryTwenty)
{
    monitor.Pon_Total(1000);
    monitor.Avanza(1);
    Muestra();
    std::vector<double> cambios;
    // A null QString compares equal to an empty one, so the empty label before the first estimate
    // is not recorded as a change.
    QString anterior;
    const double inicio = reloj.ahora;
    // 400 half-second ticks make 200 s. Only odd ticks advance the monitor, which gives the steady
    // one step a second.
    for (int i = 0; i < 400; i++) {
        reloj.ahora += 0.5;
        if (i % 2) monitor.Avanza(1); // one step a second
        form.TimerVentanaEsperarTimer();
        if (Falta()->text() != anterior) {
            anterior = Falta()->text();
            cambios.push_back(reloj.ahora - inicio);
        }
    }
    // Must stop the test here when it fails, since cambios[0] is read next.
    ASSERT_GE(cambios.size(), 3u);
    EXPECT_EQ(cambios[0], 60);
    // Strictly more than 20: with half-second ticks the earliest second change is at 80.5 s.
    for (size_t i = 1; i < cambios.size(); i++) EXPECT_GT(cambios[i] - cambios[i - 1], 20);
    // At 200 s, 200 steps are done at one a second: 800 s are left.
    EXPECT_NEAR(form.Estimacion(), 800, 10);
    // Two colons mean the text has hours, minutes and seconds.
    EXPECT_EQ(anterior.count(':'), 2) << anterior.toStdString();
}

TEST_F(EsperarProceso, ATaskThatIgnoresCancelStopsRespondingAfterTwentySeconds)
{
    monitor.Pon_Total(10);
    monitor.Avanza(5);
    Muestra();
    Avanza(300);
    EXPECT_TRUE(form.isVisible()) << "no progress but no Cancel: the window waits";
    QTest::mouseClick(Cancelar(), Qt::LeftButton);
    EXPECT_TRUE(monitor.Cancelado());
    EXPECT_FALSE(Cancelar()->isEnabled());
    // After exactly 20 s the window still waits; the single tick below, at 20.5 s, is the one that
    // gives up. The limit is therefore exclusive.
    Avanza(20);
    EXPECT_TRUE(form.isVisible());
    EXPECT_FALSE(form.No_Responde());
    Avanza(0.5);
    EXPECT_FALSE(form.isVisible());
    EXPECT_TRUE(form.No_Responde());
    EXPECT_EQ(form.result(), QDialog::Rejected);
}

TEST_F(EsperarProceso, ProgressAfterCancelKeepsTheWindowWaiting)
{
    monitor.Pon_Total(1000);
    monitor.Avanza(1);
    Muestra();
    form.BotCancelarClick();
    // 1500 s pass after Cancel, but never more than 15 s without a step, so the 20 s limit has to
    // restart with progress. Only 101 of the 1000 steps are done, so the task does not end by
    // itself.
    for (int i = 0; i < 100; i++) {
        monitor.Avanza(1);
        Avanza(15);
    }
    EXPECT_TRUE(form.isVisible());
    EXPECT_FALSE(form.No_Responde());
}

TEST_F(EsperarProceso, ClosingWhileTheTaskRunsCancelsAndKeepsTheWindow)
{
    monitor.Pon_Total(10);
    Muestra();
    // Both ways of dismissing a dialog are tried; each has to turn into a cancel request while the
    // task is unfinished.
    QTest::keyClick(&form, Qt::Key_Escape);
    form.close();
    EXPECT_TRUE(monitor.Cancelado());
    EXPECT_TRUE(form.isVisible());
    monitor.Pon_Terminado(true);
    form.TimerVentanaEsperarTimer();
    EXPECT_FALSE(form.isVisible());
    // Accepted even though Cancel was asked for: the result tells a task that ended from one that
    // stopped responding, which gives Rejected.
    EXPECT_EQ(form.result(), QDialog::Accepted);
}

TEST_F(EsperarProceso, AFinishedTaskClosesTheWindowAndCallsBack)
{
    int llamadas = 0;
    form.Pon_Al_Terminar([](void* d) { ++*static_cast<int*>(d); }, &llamadas);
    Muestra();
    Avanza(2);
    EXPECT_EQ(llamadas, 0);
    monitor.Pon_Terminado(true);
    Avanza(0.5);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(llamadas, 1);
}

// A task for the runner: steps until the given count, or until cancelled.
struct Tarea {
    int pasos = 4;
    int ms = 20;
    // Atomic so the test can read it whichever thread the runner uses for Ejecuta.
    std::atomic<bool> cancelada{false};
    static bool Ejecuta(void* datos, DString&, TMonitorProc* monitor)
    {
        auto* t = static_cast<Tarea*>(datos);
        monitor->Pon_Total(t->pasos);
        for (int i = 0; i < t->pasos; i++) {
            // Checked before every step, so a cancel is noticed after at most one sleep of `ms`.
            if (monitor->Cancelado()) {
                t->cancelada = true;
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(t->ms));
            monitor->Avanza(1);
        }
        return true;
    }
};

class EsperarConRunner : public ::testing::Test {
protected:
    EsperarConRunner()
    {
        App_Prueba();
        Instala_Form_Esperar_Proceso();
    }
    ~EsperarConRunner() override { Instala_Ventana_Espera(nullptr); }
};

TEST_F(EsperarConRunner, EscapeInTheModalWindowCancelsTheTask)
{
    Tarea tarea;
    // 100000 steps of at least 1 ms need 100 s or more, so a quick return can only come from the
    // cancel.
    tarea.pasos = 100000;
    tarea.ms = 1;
    QString titulo;
    // Registered before the runner is called, because that call returns only after the modal
    // window has closed.
    Al_Abrirse_Modal([&](QWidget* w) {
        titulo = w->windowTitle();
        QTest::keyClick(w, Qt::Key_Escape);
    });
    DString error;
    EXPECT_FALSE(Ejecuta_Proceso_Lento(Tarea::Ejecuta, &tarea, error, "Counting", "ZarvoGPS", true, true, true));
    EXPECT_TRUE(tarea.cancelada);
    EXPECT_STREQ(error.c_str(), IdiomaGPS.Texto(81));
    EXPECT_EQ(titulo, "ZarvoGPS");
}

TEST_F(EsperarConRunner, ABackgroundTaskShowsAtTheBottomRightAndFreesItsSlot)
{
    Tarea tarea;
    // 30 steps of 20 ms keep the window up for at least 0.6 s, time enough to inspect it. The task
    // lives on this stack, so the test has to wait for the runner's slot to be free before
    // returning.
    tarea.pasos = 30;
    DString error;
    ASSERT_TRUE(Ejecuta_Proceso_Lento(Tarea::Ejecuta, &tarea, error, "Counting", "ZarvoGPS", true, false, false));
    TForm_Esperar_Proceso* form = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = dynamic_cast<TForm_Esperar_Proceso*>(w); f && f->isVisible()) form = f;
    ASSERT_NE(form, nullptr);
    EXPECT_FALSE(form->isModal());
    EXPECT_TRUE(form->windowFlags() & Qt::WindowStaysOnTopHint);
    const QRect monitor = form->screen()->geometry();
    EXPECT_EQ(form->frameGeometry().right(), monitor.right());
    EXPECT_EQ(form->frameGeometry().bottom(), monitor.bottom() - 50);
    EXPECT_TRUE(Hay_Proceso_Lento());
    EXPECT_TRUE(QTest::qWaitFor([] { return !Hay_Proceso_Lento(); }, 10000));
    QTest::qWait(10); // the window deletes itself once its last tick is over
    for (QWidget* w : QApplication::topLevelWidgets()) EXPECT_EQ(dynamic_cast<TForm_Esperar_Proceso*>(w), nullptr);
}

} // namespace
