/*
 * Runs a zone's elevation download on a worker thread while the dialog stays responsive. Prepara
 * picks one of the two downloader members and fills the controls, then BotonDescargarClick starts
 * the thread. From there the worker and the window share only the downloader with its monitor, and
 * error_: the timer reads the monitor for progress, and cancelling sets a request in it. The
 * worker's last act is to post Msg_Fin, which event() hands to Fin_Descarga on the window's
 * thread, where the thread is joined and the run is closed, reported or dropped. trabajando_ is
 * set and cleared on the window's thread alone.
 */
#include "net/forms/Unit_form_descargamapasinternet.h"

#include "app/mainwindow/Botones_estandar.h"
#include "app/mainwindow/Mensajes_pentaloc.h"
#include "app/settings/Config.h"
#include "base/Formato_seguro.h"
#include "base/Idioma_zarvogps.h"
#include "platform/ui/Caja_mensaje.h"
#include "platform/ui/Mensajes_ventana.h"
#include "platform/ui/Registro_forms.h"

#include <QDesktopServices>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QUrl>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr int Estilo_Error = 16;
// Language lines of section Mapas: the Download caption, a zone not served.
constexpr int Texto_Descargar = 30, Texto_Zona_No_Servida = 32;
constexpr int Texto_Progreso = 73;

QString Q(const char* t)
{
    return QString::fromUtf8(t ? t : "");
}

// Makes a child label of padre that looks like a link. Prepara later gives it an anchor as text,
// which is what makes Qt emit linkActivated when it is clicked.
QLabel* Enlace(QWidget* padre, int y)
{
    auto* l = new QLabel(padre);
    l->setGeometry(8, y, 385, 18);
    l->setCursor(Qt::PointingHandCursor);
    l->setStyleSheet("color: blue; text-decoration: underline;");
    return l;
}

} // namespace

TForm_DescargadorMapasInternet::TForm_DescargadorMapasInternet(QWidget* padre)
    : QDialog(padre, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName("TForm_DescargadorMapasInternet");
    setFixedSize(396, 252);
    LabelDescripcion = new QLabel(this);
    LabelDescripcion->setGeometry(8, 8, 385, 105);
    LabelDescripcion->setWordWrap(true);
    LabelDescripcion->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    LabelInternet1 = Enlace(this, 120);
    LabelInternet2 = Enlace(this, 144);
    lblStatus = new QLabel(this);
    lblStatus->setGeometry(8, 166, 385, 18);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setGeometry(8, 184, 385, 20);
    BotonDescargar = new QPushButton(this);
    BotonDescargar->setGeometry(48, 224, 107, 25);
    BotCancel = new QPushButton(this);
    BotCancel->setGeometry(288, 224, 107, 25);
    Prepara_Form(this);
    // The worker touches no control, so progress is polled from its monitor about three times a
    // second.
    TimerProceso.setInterval(300);
    connect(&TimerProceso, &QTimer::timeout, this, [this] { TimerProcesoTimer(); });
    connect(BotonDescargar, &QPushButton::clicked, this, [this] { BotonDescargarClick(); });
    connect(BotCancel, &QPushButton::clicked, this, [this] { BotCancelClick(); });
    for (QLabel* l : {LabelInternet1, LabelInternet2})
        connect(l, &QLabel::linkActivated, this, [](const QString& url) { QDesktopServices::openUrl(QUrl(url)); });
}

// Either downloader may be the one in use, so both are asked to stop. The join must follow,
// because the worker uses this object and destroying a std::thread that is still joinable ends the
// program. Closing therefore waits until the worker returns.
TForm_DescargadorMapasInternet::~TForm_DescargadorMapasInternet()
{
    nima_.monitor.Cancela();
    srtm_.monitor.Cancela();
    if (trabajador_.joinable()) trabajador_.join();
}

void TForm_DescargadorMapasInternet::Selecciona_Descargador()
{
    switch (tipo_) {
    case Tipo_DTED: actual_ = &nima_; break;
    case Tipo_SRTM: actual_ = &srtm_; break;
    // Relief takes the SRTM tiles when they cover the zone and falls back to the other downloader
    // when they don't, so zona_ must be set before this runs.
    case Tipo_Relieve: actual_ = srtm_.Tiene_Zona(zona_) ? static_cast<TDescargadorMapas*>(&srtm_) : &nima_; break;
    default: actual_ = nullptr;
    }
}

// Sets up the window for one run and returns false, after a message, when no downloader serves the
// type, as with Tipo_DCW. The order counts: tipo_ and zona_ feed Selecciona_Descargador, and the
// texts below come from the downloader it chose.
bool TForm_DescargadorMapasInternet::Prepara(int tipo, const TRectCoord& zona, TStringNomFitx& resultado,
                                             QObject* principal)
{
    tipo_ = tipo;
    terminado_ = false;
    zona_ = zona;
    principal_ = principal;
    Selecciona_Descargador();
    if (!actual_) {
        ui::Caja_Mensaje("No downloader serves this kind of map", IdiomaGPS.Texto(1), Estilo_Error, parentWidget());
        return false;
    }
    // The downloader keeps the address of the caller's object, so that object must live until the
    // run has ended.
    actual_->fichero_resultado = &resultado;
    actual_->zona = zona;
    actual_->servidor = ConfigGPS ? ConfigGPS->Download_Server.Valor() : DString();
    if (ConfigGPS && ConfigGPS->Dir_Mapas.Num() > 0) nima_.carpeta_mapas = ConfigGPS->Dir_Mapas[0];
    ProgressBar1->setValue(0);
    lblStatus->clear();
    BotonDescargar->setText(Q(IdiomaMapas.Texto(Texto_Descargar)));
    BotCancel->setText(Texto_Cancelar());
    DString titulo;
    actual_->Titulo(titulo);
    setWindowTitle(Q(titulo.c_str()));
    actual_->tamano_esperado = -1;
    // While an earlier worker is still ending, its monitor is left alone, since resetting it would
    // wipe the cancel request it has yet to notice.
    if (!trabajando_) actual_->monitor.Inicializa();
    Actualiza_Descripcion();
    DString l1, l2, l3;
    actual_->Enlaces(l1, l2, l3);
    LabelInternet1->setVisible(!l1.Es_Vacia());
    LabelInternet2->setVisible(!l2.Es_Vacia());
    LabelInternet1->setText(QString("<a href=\"%1\">%1</a>").arg(Q(l1.c_str()).toHtmlEscaped()));
    LabelInternet2->setText(QString("<a href=\"%1\">%1</a>").arg(Q(l2.c_str()).toHtmlEscaped()));
    BotonDescargar->setVisible(!actual_->Importa_Locales());
    // A worker of an earlier run still ends first (its 9780 enables the button).
    if (trabajando_) BotonDescargar->setEnabled(false);
    return true;
}

// Lets the downloader describe the zone and say whether it can serve it. Availability starts as
// true, and when it comes back false the button is disabled and the user is told.
void TForm_DescargadorMapasInternet::Actualiza_Descripcion()
{
    bool disponible = true;
    DString texto;
    actual_->Descripcion(texto, disponible, zona_);
    LabelDescripcion->setText(Q(texto.c_str()));
    BotonDescargar->setEnabled(disponible);
    if (!disponible)
        ui::Caja_Mensaje(IdiomaMapas.Texto(Texto_Zona_No_Servida), IdiomaGPS.Texto(1), Estilo_Error, this);
}

bool TForm_DescargadorMapasInternet::Ejecuta(int tipo, const TRectCoord& zona, TStringNomFitx& resultado)
{
    if (isVisible()) return false;
    modal_ = true;
    if (!Prepara(tipo, zona, resultado, nullptr)) return false;
    // Changing a window flag hides a visible window in Qt, so it is done before the dialog is
    // shown.
    setWindowFlag(Qt::WindowStaysOnTopHint, false);
    const bool ok = exec() == QDialog::Accepted;
    // After a Cancel the dialog closes while the worker may still be running, so the polling is
    // stopped here and not left to Fin_Descarga.
    TimerProceso.stop();
    return ok;
}

void TForm_DescargadorMapasInternet::Muestra(int tipo, const TRectCoord& zona, TStringNomFitx& resultado,
                                             QObject* principal)
{
    if (isVisible()) return;
    modal_ = false;
    if (!Prepara(tipo, zona, resultado, principal)) return;
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    show();
    raise();
}

void TForm_DescargadorMapasInternet::BotonDescargarClick()
{
    if (!actual_ || trabajando_) return;
    BotonDescargar->setEnabled(false);
    // Assigning to a std::thread that is still joinable would end the program. Fin_Descarga has
    // normally joined it already.
    if (trabajador_.joinable()) trabajador_.join();
    // The download number is the setting's, read and written here, off the worker.
    if (ConfigGPS) {
        // With the setting at 7, this run uses 7 and 8 is stored for the next one. The number is
        // used up even if the download fails.
        nima_.numero_descarga = int(ConfigGPS->Num_Map_Download.Valor());
        ConfigGPS->Num_Map_Download = nima_.numero_descarga + 1;
    }
    actual_->monitor.Inicializa();
    error_.Vacia();
    trabajando_ = true;
    trabajador_ = std::thread([this] { Descarga_InternetULX(); });
    TimerProceso.start();
}

// The worker: touches no control; its end is message 9780.
void TForm_DescargadorMapasInternet::Descarga_InternetULX()
{
    bool ok = false;
    DString error;
    // An exception leaving a thread's function would end the program, so each one is turned into
    // an error text here.
    try {
        ok = actual_->Descarga(error);
    } catch (const char* t) {
        error = t;
    } catch (...) {
        error = "Undefined error in TForm_DescargadorMapasInternet::Descarga_InternetULX()";
    }
    // Stored before the message is posted, and read by Fin_Descarga after its join, so the two
    // threads don't touch it at the same time.
    error_ = error;
    ui::Posta_Mensaje(this, Msg_Fin, ok ? 1 : 0);
}

bool TForm_DescargadorMapasInternet::event(QEvent* evento)
{
    if (const ui::TMensajeVentana* m = ui::Mensaje_De_Evento(evento); m && m->numero == Msg_Fin) {
        Fin_Descarga(m->param1 != 0);
        return true;
    }
    return QDialog::event(evento);
}

void TForm_DescargadorMapasInternet::Fin_Descarga(bool ok)
{
    if (trabajador_.joinable()) trabajador_.join();
    trabajando_ = false;
    TimerProceso.stop();
    // One last refresh, so that the bar and the status line show the final counts and not those of
    // the last tick.
    TimerProcesoTimer();
    // A run cancelled by the user has usually hidden the window by now, and its result is dropped
    // without a message.
    if (!isVisible()) return;
    const bool cancelado = actual_->monitor.Cancelado();
    if (cancelado) {
        // The end of a cancelled run: the run shown now may start.
        actual_->monitor.Inicializa();
        BotonDescargar->setEnabled(true);
        return;
    }
    if (ok) {
        terminado_ = true;
        if (modal_) {
            done(QDialog::Accepted);
        } else {
            // principal_ is a QPointer, so it reads as null if the receiver was destroyed during
            // the download.
            if (principal_) pentaloc::Posta_Mensaje(principal_, pentaloc::Msg_Mapa_Descargado, 0, 0);
            hide();
        }
        return;
    }
    ui::Caja_Mensaje(error_.c_str(), IdiomaGPS.Texto(1), 0, this);
}

// A text set by the worker wins over the counts, and a negative count with no text leaves the line
// as it was. The value is held inside the range: 12 done of 10 shows as 10. A total of 0 gives the
// range 0 to 0, which Qt draws as a busy bar.
void TForm_DescargadorMapasInternet::TimerProcesoTimer()
{
    if (!actual_) return;
    TMonitorProc& m = actual_->monitor;
    const DString texto = m.Texto.Valor();
    if (!texto.Es_Vacia())
        lblStatus->setText(Q(texto.c_str()));
    else if (m.Hechos() >= 0)
        lblStatus->setText(Q(Formatea_Seguro(IdiomaGPS.Texto(Texto_Progreso), {m.Hechos(), m.Total()}).c_str()));
    ProgressBar1->setRange(0, std::max(0, m.Total()));
    ProgressBar1->setValue(std::clamp(m.Hechos(), 0, std::max(0, m.Total())));
}

// Asks the worker to stop but doesn't wait for it: the window closes at once, and the end message
// arrives later.
void TForm_DescargadorMapasInternet::BotCancelClick()
{
    if (actual_ && trabajando_) actual_->monitor.Cancela();
    if (modal_)
        QDialog::done(QDialog::Rejected);
    else
        hide();
}

void TForm_DescargadorMapasInternet::reject()
{
    // Escape and the close box arrive here and act as Cancel until the run has finished with
    // success.
    if (!terminado_) BotCancelClick();
}

TForm_DescargadorMapasInternet& Form_DescargadorMapasInternet(QWidget* principal)
{
    // The QPointer turns null when the parent destroys the dialog, so the next call makes a new
    // one.
    static QPointer<TForm_DescargadorMapasInternet> form;
    if (!form) form = new TForm_DescargadorMapasInternet(principal);
    return *form;
}

namespace {

// zarvo-ui shot TForm_DescargadorMapasInternet --kind K --rect W,S,E,N: the window
// prepared for that kind and zone, shown without blocking.
const ui::TRegistro_Form registro("TForm_DescargadorMapasInternet", [](const ui::TContexto_Form& c, std::string&) {
    auto* f = new TForm_DescargadorMapasInternet(nullptr);
    auto opcion = [&](const char* n) {
        auto i = c.opciones.find(n);
        return i == c.opciones.end() ? std::string() : i->second;
    };
    double r[4] = {2.3, 41.2, 2.9, 41.8};
    // Values that can't be read keep their defaults: "1.5,42" gives 1.5, 42, 2.9, 41.8.
    if (!opcion("rect").empty()) std::sscanf(opcion("rect").c_str(), "%lf,%lf,%lf,%lf", &r[0], &r[1], &r[2], &r[3]);
    TRectCoord zona;
    zona.Set_Grados(r[0], r[1], r[2], r[3]);
    // Static because the downloader keeps its address after this function has returned.
    static TStringNomFitx resultado;
    const std::string tipo = opcion("kind");
    f->Muestra(tipo.empty() ? TForm_DescargadorMapasInternet::Tipo_DTED : std::atoi(tipo.c_str()), zona, resultado,
               nullptr);
    return std::make_unique<ui::TForm_Creado>(f);
});

} // namespace
