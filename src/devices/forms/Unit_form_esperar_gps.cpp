#include "devices/forms/Unit_form_esperar_gps.h"

#include "app/settings/Config.h"
#include "base/Formato_seguro.h"
#include "base/Idioma_zarvogps.h"
#include "base/Registra.h"
#include "devices/Lista_protocolos.h"
#include "devices/Thread_comm.h"
#include "devices/forms/Unit_form_select_track_descargar.h"
#include "platform/ui/Caja_mensaje.h"
#include "platform/ui/Fuente_interfaz.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QFrame>
#include <QGuiApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSessionManager>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int Linea_Esperando = 0;
constexpr int Linea_Apagar = 3;
constexpr int Linea_Items_De = 6;
constexpr int Linea_Tiempo_Falta = 7;
constexpr int Linea_Items = 70;
constexpr int Linea_Titulo = 39;

int64_t Ahora_ms()
{
    static QElapsedTimer reloj;
    if (!reloj.isValid()) reloj.start();
    return reloj.elapsed();
}

QString Q(const char* t)
{
    return QString::fromUtf8(t ? t : "");
}

DString Titulo()
{
    DString t(IdiomaMenu.Texto(Linea_Titulo));
    t.Reemplaza("&", "", false);
    return t;
}

} // namespace

// --- TProgresoFase ---

void TProgresoFase::Inicia(int total, int64_t ahora_ms)
{
    total_ = total;
    if (total < 0) return;
    actual_ = 0;
    inicio_ms_ = ultimo_ms_ = ahora_ms;
    mejor_ = -1;
}

void TProgresoFase::Paso(int paso, bool refresca, int64_t ahora_ms)
{
    actual_ = paso == -1 ? actual_ + 1 : paso;
    if (total_ > 0 && actual_ > total_) total_ = actual_;
    if (refresca) ultimo_ms_ = ahora_ms;
}

DString TProgresoFase::Texto_Items() const
{
    if (total_ <= 0) return Formatea_Seguro(IdiomaComm.Texto(Linea_Items), {actual_});
    return Formatea_Seguro(IdiomaComm.Texto(Linea_Items_De), {actual_, total_});
}

int TProgresoFase::Estima()
{
    if (total_ <= 0) return -1;
    const double x = double(ultimo_ms_ - inicio_ms_) * 0.001 + 1;
    if (x <= 2 || actual_ <= 25) return -1;
    const double ritmo = actual_ / x;
    const int falta = int((total_ - actual_) / ritmo);
    if (mejor_ >= 0 && falta >= mejor_) return -1;
    mejor_ = falta;
    return falta;
}

// --- TForm_Esperar_GPS ---

TForm_Esperar_GPS::TForm_Esperar_GPS(QWidget* owner, TThreadComm& worker, TEventoGPSForm* evento)
    : QDialog(owner), worker_(worker), propio_(this), evento_(evento ? evento : &propio_)
{
    evento_->Pon_Destino(this);
    setObjectName("TForm_Esperar_GPS");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);
    StaticVersion = new QLabel(this);
    QFont negrita = StaticVersion->font();
    negrita.setBold(true);
    StaticVersion->setFont(negrita);
    StaticComanda = new QLabel(this);
    StaticComanda->setWordWrap(true);
    StaticProtocolo = new QLabel(this);
    ProgressBarComm = new QProgressBar(this);
    StaticPaquetes = new QLabel(this);
    StaticPaquetes->setWordWrap(true);
    StaticTiempoFalta = new QLabel(this);
    StaticTiempoFalta->setWordWrap(true);
    CheckApagar = new QCheckBox(this);
    BotonCancelar = new QPushButton(this);
    BotSats = new QPushButton("Sats", this);
    SpeedButtonHelp = new QToolButton(this);
    SpeedButtonHelp->setText("?");
    SpeedButtonHelp->setCheckable(true);
    PanelHelp = new QFrame(this);
    PanelHelp->setFrameShape(QFrame::StyledPanel);
    auto* capa_ayuda = new QVBoxLayout(PanelHelp);
    LabelHelp = new QLabel(PanelHelp);
    LabelHelp->setWordWrap(true);
    capa_ayuda->addWidget(LabelHelp);
    Dispone(false);
    setMinimumWidth(335);
    ui::Ajusta_Fuentes_Form(this);
    worker_.Pon_Evento(evento_);
    QObject::connect(BotonCancelar, &QPushButton::clicked, this, [this] { BotonCancelarClick(); });
    QObject::connect(BotSats, &QPushButton::clicked, this, [this] {
        if (Abre_Satelites) Abre_Satelites(this);
    });
    QObject::connect(CheckApagar, &QCheckBox::toggled, this, [this](bool v) {
        worker_.Apagar = v ? 1 : 0;
        if (ConfigGPS) ConfigGPS->Shutdown_GPS_at_end = v;
    });
    QObject::connect(SpeedButtonHelp, &QToolButton::clicked, this, [this] {
        const bool muestra = !(ConfigGPS && ConfigGPS->Mostrar_Aviso_Comm.Valor());
        if (ConfigGPS) ConfigGPS->Mostrar_Aviso_Comm = muestra;
        Muestra_Ayuda(muestra);
    });
    // A session that ends asks like Cancel and lets the session go on ending.
    QObject::connect(qApp, &QGuiApplication::commitDataRequest, this, [this](QSessionManager&) {
        BotonCancelarClick();
        RegistroGPS().Escribe("WM_QUERYENDSESSION en TForm_Esperar_GPS", true);
    });
}

TForm_Esperar_GPS::~TForm_Esperar_GPS()
{
    worker_.Cancela();
    worker_.Espera_Fin();
    worker_.Pon_Evento(nullptr);
}

void TForm_Esperar_GPS::Dispone(bool ancho)
{
    delete layout();
    auto* fila = new QHBoxLayout;
    fila->addWidget(SpeedButtonHelp);
    fila->addStretch(1);
    fila->addWidget(BotSats);
    fila->addWidget(BotonCancelar);
    auto* capa = new QGridLayout(this);
    // One column, or two side by side: what was done beside how it goes.
    QWidget* const izquierda[] = {StaticVersion, StaticComanda, StaticProtocolo, ProgressBarComm};
    QWidget* const derecha[] = {StaticPaquetes, StaticTiempoFalta, CheckApagar};
    const int filas = ancho ? 0 : 4, columna = ancho ? 1 : 0;
    for (int i = 0; i < 4; i++) capa->addWidget(izquierda[i], i, 0);
    for (int i = 0; i < 3; i++) capa->addWidget(derecha[i], filas + i, columna);
    capa->addLayout(fila, filas + 3, columna);
    capa->addWidget(PanelHelp, filas + 4, 0, 1, columna + 1);
    if (ancho) {
        capa->setContentsMargins(6, 4, 6, 4);
        capa->setVerticalSpacing(2);
    }
}

bool TForm_Esperar_GPS::Muestra_Modal()
{
    return exec() == QDialog::Accepted;
}

void TForm_Esperar_GPS::Set_Orden()
{
    DString t;
    worker_.Texto_Orden(t);
    StaticComanda->setText(Q(t.c_str()));
}

void TForm_Esperar_GPS::Cierra(int resultado)
{
    if (ConfigGPS) ConfigGPS->Mostrar_Aviso_Comm = false;
    if (Al_Cerrar) {
        Al_Cerrar(resultado);
        return;
    }
    done(resultado == 1 ? QDialog::Accepted : QDialog::Rejected);
}

void TForm_Esperar_GPS::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (activado_) return;
    activado_ = true;
    Primera_Activacion();
}

void TForm_Esperar_GPS::Primera_Activacion()
{
    StaticVersion->setText(Q(IdiomaComm.Texto(Linea_Esperando)));
    TProtocolo* p = Lista_Protocolos().Protocolo_Puerto(worker_.Indice_Puerto());
    const TConfigPuerto config = Config_Puerto(worker_.Indice_Puerto());
    DString puerto = config.Descripcion();
    if (p) {
        Vector<int32_t> baudios(8, 8);
        int32_t defecto = 0;
        DString comentario;
        p->Lista_Baudios(baudios, defecto, comentario);
        int32_t baudio = p->Baudios_Operacion(&worker_.Puerto(), worker_.Codigo());
        if (baudios.Num() > 1 && config.Baudios > 0) baudio = config.Baudios;
        if (baudio > 0) puerto << " " << int(baudio);
    }
    StaticProtocolo->setText(Q(puerto.c_str()));
    Set_Orden();
    StaticPaquetes->clear();
    StaticTiempoFalta->clear();
    ProgressBarComm->setRange(0, 100);
    ProgressBarComm->setValue(0);
    setWindowTitle(Q(Titulo().c_str()));
    CheckApagar->setText(Q(IdiomaComm.Texto(Linea_Apagar)));
    CheckApagar->setVisible(p && p->Puede_Apagar(nullptr));
    CheckApagar->setChecked(worker_.Apagar != 0);
    BotonCancelar->setText(ui::Texto_Boton(ui::Resultado_Cancelar));
    BotonCancelar->setEnabled(true);
    BotSats->hide();
    Actualiza_Ayuda();
    worker_.Arranca_Thread();
}

void TForm_Esperar_GPS::Actualiza_Ayuda()
{
    TProtocolo* p = Lista_Protocolos().Protocolo_Puerto(worker_.Indice_Puerto());
    DString texto;
    if (p && p->Aviso_Previo(&worker_.Puerto(), worker_.Codigo(), texto))
        ui::Caja_Mensaje(texto.c_str(), IdiomaGPS.Texto(1), 64, this);
    texto.Vacia();
    const bool ayuda = p && p->Texto_Ayuda(&worker_.Puerto(), worker_.Codigo(), texto);
    SpeedButtonHelp->setVisible(ayuda);
    LabelHelp->setText(Q(texto.c_str()));
    Muestra_Ayuda(ayuda && ConfigGPS && ConfigGPS->Mostrar_Aviso_Comm.Valor());
}

void TForm_Esperar_GPS::Muestra_Ayuda(bool muestra)
{
    PanelHelp->setVisible(muestra);
    SpeedButtonHelp->setChecked(muestra);
    adjustSize();
}

void TForm_Esperar_GPS::Actualiza_Progreso(bool con_estimacion)
{
    StaticPaquetes->setText(Q(fase_.Texto_Items().c_str()));
    if (fase_.Total() <= 0) {
        StaticTiempoFalta->clear();
        return;
    }
    ProgressBarComm->setValue(fase_.Actual());
    if (!con_estimacion) return;
    const int falta = fase_.Estima();
    if (falta >= 0)
        StaticTiempoFalta->setText(Q(Formatea_Seguro(IdiomaComm.Texto(Linea_Tiempo_Falta), {falta / 60, falta % 60}).c_str()));
}

bool TForm_Esperar_GPS::event(QEvent* e)
{
    if (ui::TMensajeVentana* m = ui::Mensaje_De_Evento(e)) {
        Trata_Mensaje(*m);
        return true;
    }
    return QDialog::event(e);
}

void TForm_Esperar_GPS::Termina(bool ok, const DString& texto, bool con_caja)
{
    terminado_ = true;
    if (con_caja) ui::Caja_Mensaje(texto.c_str(), Titulo().c_str(), ok ? 0 : 16, this);
    worker_.Espera_Fin();
    Cierra(ok ? 1 : 2);
}

void TForm_Esperar_GPS::Trata_Mensaje(ui::TMensajeVentana& m)
{
    const DString* texto = m.Carga<DString>();
    const DString vacio;
    const DString& t = texto ? *texto : vacio;
    switch (m.numero) {
    case Msg_GPS_Conectado: {
        StaticVersion->setText(Q(t.c_str()));
        TProtocolo* p = Lista_Protocolos().Protocolo_Puerto(worker_.Indice_Puerto());
        CheckApagar->setVisible(p && p->Puede_Apagar(&worker_.Puerto()));
        break;
    }
    case Msg_GPS_No_Conectado: Termina(false, t, true); break;
    case Msg_GPS_Fin: Termina(m.param1 != 0, t, m.param1 == 0 || !t.Es_Vacia()); break;
    case Msg_GPS_Fase:
        fase_.Inicia(int(m.param1), Ahora_ms());
        if (m.param1 >= 0) {
            ProgressBarComm->setRange(0, int(m.param1 > 0 ? m.param1 : 1));
            ProgressBarComm->setValue(0);
            StaticTiempoFalta->clear();
        }
        Actualiza_Progreso(false);
        break;
    case Msg_GPS_Paso: {
        const bool refresca = (m.param1 & 2) != 0;
        fase_.Paso(int(m.param2), refresca, Ahora_ms());
        if (fase_.Total() > ProgressBarComm->maximum()) ProgressBarComm->setMaximum(fase_.Total());
        if (refresca) Actualiza_Progreso(true);
        if ((m.param1 & 1) && Al_Paso_Nuevo) Al_Paso_Nuevo();
        break;
    }
    case Msg_GPS_Estado:
    case Msg_GPS_Estado_2: StaticPaquetes->setText(Q(t.c_str())); break;
    case Msg_GPS_Boton_OK:
        BotonCancelar->setText(ui::Texto_Boton(ui::Resultado_Ok));
        BotonCancelar->setEnabled(true);
        break;
    case Msg_GPS_Elige_Track:
        TForm_Select_Track_Descargar::Elige(this, *reinterpret_cast<TRespuestaTrack*>(m.param1),
                                            *reinterpret_cast<const TVectorTracksDisp*>(m.param2));
        break;
    case Msg_GPS_Ayuda: Actualiza_Ayuda(); break;
    case Msg_GPS_Satelites:
        // An open satellite window takes the report; else its button shows.
        if (Muestra_Satelites && Muestra_Satelites(t.c_str(), int(m.param2))) break;
        if (!Al_Cerrar) BotSats->setVisible(true);
        break;
    case Msg_GPS_Pregunta:
        if (auto* p = m.Carga<TPreguntaCompartida>()) (*p)->Responde();
        break;
    default: break;
    }
}

void TForm_Esperar_GPS::BotonCancelarClick()
{
    if (worker_.Terminado() || terminado_) {
        if (!terminado_) Cierra(2);
        return;
    }
    worker_.Cancela();
    BotonCancelar->setEnabled(false);
}

void TForm_Esperar_GPS::reject()
{
    BotonCancelarClick();
}

void TForm_Esperar_GPS::closeEvent(QCloseEvent* e)
{
    // The window closes only once the worker has ended.
    if (!terminado_ && !worker_.Terminado()) {
        BotonCancelarClick();
        e->ignore();
        return;
    }
    QDialog::closeEvent(e);
}
