#include "app/mainwindow/Unit_form_esperar_url.h"

#include "ui_Unit_form_esperar_url.h"

#include "app/mainwindow/Botones_estandar.h"
#include "app/settings/Config.h"
#include "base/Formato_seguro.h"
#include "base/Idioma_zarvogps.h"
#include "base/Internet_ulx.h"
#include "platform/ui/Caja_mensaje.h"
#include "platform/ui/Mensajes_ventana.h"

#include <QApplication>
#include <QPointer>

#include <algorithm>

namespace {

constexpr int Estilo_Error = 16;
constexpr char Direccion_Trazium[] = "https://zarvogps.example/trazium/";

QString Texto(const char* t)
{
    return QString::fromUtf8(t ? t : "");
}

} // namespace

TForm_Esperar_URL::TForm_Esperar_URL(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      URL_Trazium(Direccion_Trazium), ui_(std::make_unique<Ui::TForm_Esperar_URL>())
{
    ui_->setupUi(this);
    Prepara_Form(this);
    TimerProceso.setInterval(Intervalo_ms);
    connect(&TimerProceso, &QTimer::timeout, this, [this] { TimerProcesoTimer(); });
    connect(ui_->BotCancelar, &QPushButton::clicked, this, [this] { BotCancelarClick(); });
}

TForm_Esperar_URL::~TForm_Esperar_URL()
{
    monitor_.Cancela();
    if (worker_.joinable()) worker_.join();
}

bool TForm_Esperar_URL::Descarga_Fichero(const char* url, const char* fichero, const char* subtitulo,
                                         DString* nombre_servidor)
{
    fichero_ = fichero ? fichero : "";
    texto_ = nullptr;
    nombre_servidor_ = "";
    const bool ok = Ejecuta(url, subtitulo);
    if (nombre_servidor) *nombre_servidor = nombre_servidor_;
    return ok;
}

bool TForm_Esperar_URL::Descarga_Texto(const char* url, DString* texto, const char* subtitulo)
{
    fichero_ = "";
    texto_ = texto;
    return Ejecuta(url, subtitulo);
}

bool TForm_Esperar_URL::Ejecuta(const char* url, const char* subtitulo)
{
    resultado_ = false;
    error_ = "";
    ui_->LabelSubtitulo->setText(Texto(subtitulo));
    ui_->ProgressBar1->setRange(0, 100);
    ui_->ProgressBar1->setValue(0);
    ui_->LabelProgress->clear();
    monitor_.Inicializa();
    setWindowTitle(Texto(IdiomaGPS.Texto(1)));
    ui_->BotCancelar->setText(Texto_Cancelar());
    ui_->BotCancelar->setEnabled(true);
    url_ = url ? url : "";
    usuario_ = ConfigGPS ? ConfigGPS->Proxy_User.Valor() : DString();
    clave_ = ConfigGPS ? ConfigGPS->Proxy_Password.Valor() : DString();
    iniciado_ = false;
    exec();
    return resultado_;
}

void TForm_Esperar_URL::showEvent(QShowEvent* evento)
{
    QDialog::showEvent(evento);
    if (iniciado_) return;
    iniciado_ = true;
    if (worker_.joinable()) worker_.join();
    worker_ = std::thread([this] { Descarga_InternetULX(); });
    TimerProceso.start();
}

// The worker: touches no control; its end is message 5684.
void TForm_Esperar_URL::Descarga_InternetULX()
{
    bool ok = false;
    DString error;
    try {
        TInternetULX internet(usuario_.c_str(), clave_.c_str());
        if (!fichero_.Es_Vacia())
            ok = internet.Descarga_Fichero(url_.c_str(), fichero_.c_str(), error, &monitor_, &nombre_servidor_);
        else if (texto_)
            ok = internet.Descarga_Texto(url_.c_str(), *texto_, error, &monitor_);
        else
            error = "Error type in TForm_Esperar_URL::Descarga_InternetULX()";
    } catch (...) {
        ok = false;
        error = "Undefined error in TForm_Esperar_URL::Descarga_InternetULX()";
    }
    resultado_ = ok;
    error_ = ok ? DString() : error;
    ui::Posta_Mensaje(this, Msg_Fin_Descarga);
}

bool TForm_Esperar_URL::event(QEvent* evento)
{
    if (const ui::TMensajeVentana* m = ui::Mensaje_De_Evento(evento); m && m->numero == Msg_Fin_Descarga) {
        Fin_Descarga();
        return true;
    }
    return QDialog::event(evento);
}

void TForm_Esperar_URL::Fin_Descarga()
{
    if (worker_.joinable()) worker_.join();
    TimerProceso.stop();
    if (!resultado_ && !error_.Es_Vacia() && Mostrar_Errores) {
        DString mensaje = DString(IdiomaMapas.Texto(37)) + " (" + error_.c_str() + ")";
        ui::Caja_Mensaje(mensaje.c_str(), windowTitle().toUtf8().constData(), Estilo_Error, this);
    }
    QDialog::done(QDialog::Accepted);
}

void TForm_Esperar_URL::TimerProcesoTimer()
{
    const int hechos = monitor_.Hechos();
    if (hechos < 0) return;
    const int total = monitor_.Total();
    const DString texto = Formatea_Seguro(IdiomaGPS.Texto(73), {hechos, total});
    ui_->LabelProgress->setText(Texto(texto.c_str()));
    ui_->ProgressBar1->setRange(0, total);
    ui_->ProgressBar1->setValue(total > 0 ? std::min(hechos, total) : 0);
}

void TForm_Esperar_URL::BotCancelarClick()
{
    ui_->BotCancelar->setEnabled(false);
    monitor_.Cancela();
}

void TForm_Esperar_URL::reject()
{
    if (worker_.joinable()) BotCancelarClick();
}

TForm_Esperar_URL& Form_Esperar_URL()
{
    static QPointer<TForm_Esperar_URL> form;
    if (!form) form = new TForm_Esperar_URL(QApplication::activeWindow());
    return *form;
}
