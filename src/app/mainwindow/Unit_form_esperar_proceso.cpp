#include "app/mainwindow/Unit_form_esperar_proceso.h"

#include "ui_Unit_form_esperar_proceso.h"

#include "app/mainwindow/Botones_estandar.h"
#include "base/Temps.h"

#include <QApplication>
#include <QScreen>
#include <chrono>
#include <cmath>

namespace {

class TRelojSistema : public TRelojEspera {
public:
    double Segundos() const override
    {
        return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    }
};

// A background task's window sits in the bottom-right corner of its monitor, its
// bottom edge 50 pixels above the monitor's.
void Mueve_Abajo_Derecha(QWidget& w)
{
    const QScreen* pantalla = w.screen();
    if (!pantalla) return;
    const QRect monitor = pantalla->geometry();
    const QRect marco = w.frameGeometry();
    w.move(monitor.x() + monitor.width() - marco.width(), monitor.y() + monitor.height() - 50 - marco.height());
}

QString Texto(const char* t)
{
    return QString::fromUtf8(t ? t : "");
}

} // namespace

TForm_Esperar_Proceso::TForm_Esperar_Proceso(QWidget* parent, const TRelojEspera* reloj)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      ui_(std::make_unique<Ui::TForm_Esperar_Proceso>()), reloj_(reloj)
{
    ui_->setupUi(this);
    Prepara_Form(this);
    if (!reloj_) {
        reloj_propio_ = std::make_unique<TRelojSistema>();
        reloj_ = reloj_propio_.get();
    }
    TimerVentanaEsperar.setInterval(Intervalo_ms);
    connect(&TimerVentanaEsperar, &QTimer::timeout, this, [this] { TimerVentanaEsperarTimer(); });
    connect(ui_->BotCancelar, &QPushButton::clicked, this, [this] { BotCancelarClick(); });
}

TForm_Esperar_Proceso::~TForm_Esperar_Proceso() = default;

void TForm_Esperar_Proceso::Muestra(TMonitorProcLento& monitor, const char* descripcion, const char* titulo,
                                     bool& no_responde, bool modal)
{
    ui_->BotCancelar->setText(Texto_Cancelar());
    setWindowTitle(Texto(titulo));
    ui_->LabelDescripcion->setText(Texto(descripcion));
    ui_->LabelDescripcion2->clear();
    ui_->LabelTiempoFalta->clear();
    monitor_ = &monitor;
    modal_ = modal;
    no_responde_ = no_responde;
    ultimo_paso_ = -1;
    iniciado_ = false;
    estimacion_ = -1;
    ui_->ProgressBarProceso->hide();
    ui_->BotCancelar->hide();
    TimerVentanaEsperar.start();
    if (modal) {
        exec();
        no_responde = no_responde_;
        TimerVentanaEsperar.stop();
        return;
    }
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowStaysOnTopHint);
    show();
    Mueve_Abajo_Derecha(*this);
}

void TForm_Esperar_Proceso::Libera()
{
    TimerVentanaEsperar.stop();
    monitor_ = nullptr;
    hide();
    deleteLater();
}

void TForm_Esperar_Proceso::Termina()
{
    TimerVentanaEsperar.stop();
    QDialog::done(QDialog::Accepted);
    if (!modal_) Avisa_Fin();
}

void TForm_Esperar_Proceso::TimerVentanaEsperarTimer()
{
    if (!monitor_) return;
    if (monitor_->Terminado()) {
        Termina();
        return;
    }
    ui_->LabelDescripcion2->setText(Texto(monitor_->Texto_Estado().c_str()));
    const int hechos = monitor_->Hechos();
    if (hechos < 0) return;
    ui_->ProgressBarProceso->show();
    ui_->BotCancelar->show();
    ui_->ProgressBarProceso->setMaximum(Maximo_Barra);
    ui_->ProgressBarProceso->setValue(int(monitor_->Porcentaje() * 100));
    const double ahora = reloj_->Segundos();
    if (hechos > ultimo_paso_) {
        ultimo_progreso_ = ahora;
    } else if (ahora - ultimo_progreso_ > Espera_Cancelado && monitor_->Cancelado()) {
        no_responde_ = true;
        TimerVentanaEsperar.stop();
        QDialog::done(QDialog::Rejected);
        return;
    }
    ultimo_paso_ = hechos;
    if (!iniciado_) {
        iniciado_ = true;
        inicio_ = ahora;
        tiempo_estimacion_ = ahora;
        estimacion_ = -1;
    }
    const double transcurrido = std::floor(ahora - inicio_) + 1;
    if (transcurrido > Segundos_Sin_Estimacion && hechos > 0) {
        const double ritmo = hechos / transcurrido;
        estimacion_ = (monitor_->Total() - hechos) / ritmo;
        if (ahora - tiempo_estimacion_ > Intervalo_Estimacion) {
            DString texto;
            TDifTemps(std::round(estimacion_)).Texto_HMS(texto);
            ui_->LabelTiempoFalta->setText(Texto(texto.c_str()));
            tiempo_estimacion_ = ahora;
        }
    }
}

void TForm_Esperar_Proceso::BotCancelarClick()
{
    ui_->BotCancelar->setEnabled(false);
    ultimo_progreso_ = reloj_->Segundos();
    if (monitor_) monitor_->Cancela();
}

void TForm_Esperar_Proceso::reject()
{
    if (!monitor_ || monitor_->Terminado()) {
        QDialog::reject();
        return;
    }
    if (!monitor_->Cancelado()) BotCancelarClick();
}

void Instala_Form_Esperar_Proceso()
{
    Instala_Ventana_Espera([]() -> TVentanaEsperaProceso* {
        return new TForm_Esperar_Proceso(QApplication::activeWindow());
    });
}
