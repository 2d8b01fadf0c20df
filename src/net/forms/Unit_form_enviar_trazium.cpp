/*
 * Collects and checks the pilot's data, writes the flight to a temporary IGC file and uploads it
 * on a worker thread. Prepara must run before the dialog is used, as it sets the flight and resets
 * the controls. BotSendClick fills the file names and address the worker reads, then starts it;
 * the input controls stay disabled meanwhile, so those values don't change under it. Progress
 * comes back through the monitor and the timer, and the end through a posted event, whose handler
 * joins the thread and closes the dialog with the result.
 */
#include "net/forms/Unit_form_enviar_trazium.h"

#include "app/mainwindow/Botones_estandar.h"
#include "app/settings/Ayuda_zarvogps.h"
#include "base/Archivos_temporales.h"
#include "base/Idioma_zarvogps.h"
#include "net/Trazium.h"
#include "platform/ui/Caja_mensaje.h"
#include "platform/ui/Mensajes_ventana.h"
#include "platform/ui/Registro_forms.h"
#include "tracks/Vol_gps.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

namespace {

constexpr int Estilo_Error = 16;
constexpr int Tema_Ayuda = 1012;
// Lines of section Trazium.
constexpr int Texto_Instrucciones = 0, Texto_Enviar = 1, Texto_Incompleto = 2, Texto_Subiendo = 4,
              Texto_Subiendo_Sin_Cifrar = 507;

// The worker's end, posted to the dialog.
class TEventoFin : public QEvent {
public:
    // QEvent::User is 1000, so the type is 1000 + 5685 = 6685, within Qt's range for user events,
    // which ends at 65535.
    explicit TEventoFin(bool ok) : QEvent(QEvent::Type(QEvent::User + TForm_Enviar_Trazium::Msg_Fin)), Ok(ok) {}
    bool Ok;
};

QString T(const TIdiomaSeccion& s, int linea)
{
    return Texto_Idioma(s.Linea(linea));
}

QString Q(const DString& t)
{
    return QString::fromUtf8(t.c_str());
}

// Trims the ends, so a field holding only spaces counts as empty in the checks of BotSendClick.
DString D(const QString& t)
{
    return DString(t.trimmed().toUtf8().constData());
}

} // namespace

TForm_Enviar_Trazium::TForm_Enviar_Trazium(QWidget* padre) : QDialog(padre)
{
    setObjectName("TForm_Enviar_Trazium");
    LabelInstrucciones = new QLabel(this);
    LabelInstrucciones->setGeometry(8, 8, 344, 48);
    LabelInstrucciones->setWordWrap(true);
    int y = 62;
    // Places a label and its field on the current row and moves y down by 28. The fields are
    // created without a parent, and setParent here makes the dialog their owner.
    auto fila = [&](QWidget* campo, const QString& etiqueta, const char* nombre) {
        auto* l = new QLabel(etiqueta, this);
        l->setGeometry(8, y + 3, 130, 18);
        campo->setParent(this);
        campo->setObjectName(nombre);
        campo->setGeometry(140, y, 212, 22);
        y += 28;
    };
    fila(EditNombre = new QLineEdit, T(IdiomaOLC, 3), "EditNombre");
    fila(EditEMail = new QLineEdit, T(IdiomaVelta, 7), "EditEMail");
    ComboBoxClase = new QComboBox;
    // Editable, so a class missing from the list can be typed in.
    ComboBoxClase->setEditable(true);
    ComboBoxClase->addItems({"Paragliding", "Hangliding", "Mountain Bike", "4x4", "Trekking", "Paramotor", "Horse",
                             "Quads", "Sailboat"});
    fila(ComboBoxClase, T(IdiomaOLC, 8), "ComboBoxClase");
    fila(EditNomDespegue = new QLineEdit, T(IdiomaVuelos, 57), "EditNomDespegue");
    fila(EditCompetitionID = new QLineEdit, T(IdiomaVuelos, 160), "EditCompetitionID");
    LabelStatus = new QLabel(this);
    LabelStatus->setGeometry(8, y + 4, 344, 18);
    ProgressBarFTP = new QProgressBar(this);
    ProgressBarFTP->setGeometry(8, y + 24, 344, 18);
    ProgressBarFTP->setRange(0, 100);
    BotSend = new QPushButton(this);
    BotSend->setObjectName("BotSend");
    BotSend->setGeometry(8, y + 52, 110, 25);
    BotCancel = new QPushButton(this);
    BotCancel->setObjectName("BotCancel");
    BotCancel->setGeometry(125, y + 52, 110, 25);
    BotHelp = new QPushButton(this);
    BotHelp->setGeometry(242, y + 52, 110, 25);
    // Five rows take y from 62 to 202, which makes the dialog 287 high.
    setFixedSize(360, y + 85);
    Prepara_Form(this);
    TimerProceso.setInterval(300);
    connect(&TimerProceso, &QTimer::timeout, this, [this] { TimerProcesoTimer(); });
    connect(BotSend, &QPushButton::clicked, this, [this] { BotSendClick(); });
    connect(BotCancel, &QPushButton::clicked, this, [this] { BotCancelClick(); });
    connect(BotHelp, &QPushButton::clicked, this, [] {
        DString e;
        Abre_Ayuda(nullptr, Tema_Ayuda, e);
    });
}

// The worker uses this object's members, so it is asked to stop and then waited for before they
// are destroyed.
TForm_Enviar_Trazium::~TForm_Enviar_Trazium()
{
    monitor_.Cancela();
    if (trabajador_.joinable()) trabajador_.join();
}

// Cancel is left out on purpose of the list, since it must keep working during an upload.
void TForm_Enviar_Trazium::Habilita(bool si)
{
    for (QWidget* w : std::initializer_list<QWidget*>{EditNombre, EditEMail, ComboBoxClase, EditNomDespegue,
                                                      EditCompetitionID, BotSend})
        w->setEnabled(si);
}

// Keeps the pointer, so the flight must outlive the dialog's use of it. A null flight gives empty
// fields, and BotSendClick then refuses to send. The class box is not reset and keeps its earlier
// choice.
void TForm_Enviar_Trazium::Prepara(TVolGPS* vuelo)
{
    vuelo_ = vuelo;
    setWindowTitle(IdiomaGPS.Texto(1));
    LabelInstrucciones->setText(T(IdiomaTrazium, Texto_Instrucciones));
    BotSend->setText(T(IdiomaTrazium, Texto_Enviar));
    BotCancel->setText(Texto_Cancelar());
    BotHelp->setText(T(IdiomaMenu, 41));
    ProgressBarFTP->setValue(0);
    EditNombre->setText(vuelo ? Q(vuelo->Piloto) : QString());
    EditEMail->setText(vuelo ? Q(vuelo->Email) : QString());
    EditNomDespegue->setText(vuelo ? Q(vuelo->Despegue) : QString());
    EditCompetitionID->setText("Trazium");
    LabelStatus->clear();
    Habilita(true);
    // BotCancelClick disables the button while a cancelled upload ends, so a new run has to enable
    // it again.
    BotCancel->setEnabled(true);
    TimerProceso.stop();
}

bool TForm_Enviar_Trazium::Abre(TVolGPS* vuelo)
{
    Prepara(vuelo);
    return exec() == QDialog::Accepted && error_.Es_Vacia();
}

void TForm_Enviar_Trazium::BotSendClick()
{
    const DString piloto = D(EditNombre->text()), email = D(EditEMail->text()), clase = D(ComboBoxClase->currentText()),
                  despegue = D(EditNomDespegue->text()), competicion = D(EditCompetitionID->text());
    if (!vuelo_ || piloto.Es_Vacia() || email.Longitud() <= 5 || email.Busca("@") < 0 || despegue.Es_Vacia() ||
        clase.Es_Vacia()) {
        ui::Caja_Mensaje(T(IdiomaTrazium, Texto_Incompleto).toUtf8().constData(), IdiomaGPS.Texto(1), Estilo_Error,
                         this);
        return;
    }
    // The data go into the flight before the file is written, because the file is made from the
    // flight. They stay there even if saving or uploading fails.
    vuelo_->Piloto = piloto;
    vuelo_->Email = email;
    vuelo_->Clase_Competicion = clase;
    vuelo_->Despegue = despegue;
    vuelo_->Id_Competicion = competicion;
    Habilita(false);
    local_ = GestorTemporales.Nuevo_Archivo("IGC");
    DString e;
    if (!Guarda_IGC_Trazium(*vuelo_, local_.c_str(), e)) {
        ui::Caja_Mensaje(e.c_str(), IdiomaGPS.Texto(1), Estilo_Error, this);
        // The user may correct the data and send again.
        Habilita(true);
        return;
    }
    ProgressBarFTP->setValue(0);
    remoto_ = Nombre_Remoto_Trazium(local_.c_str());
    email_ = email;
    error_.Vacia();
    // A std::thread must not be joinable when a new one is assigned to it. The monitor and the
    // flags are then reset before the start, so the worker's own changes are not overwritten.
    if (trabajador_.joinable()) trabajador_.join();
    monitor_.Inicializa();
    sin_cifrar_ = false;
    ocupado_ = true;
    trabajador_ = std::thread([this] { Envia_InternetULX(); });
    TimerProceso.start();
}

void TForm_Enviar_Trazium::Envia_InternetULX()
{
    bool ok = false;
    DString e;
    try {
        ok = Envia_Fichero_Trazium(local_.c_str(), remoto_.c_str(), email_.c_str(), &monitor_, e, &sin_cifrar_);
    } catch (...) {
        e = "Undefined error in TForm_Enviar_Trazium::Envia_InternetULX()";
    }
    // A failure always leaves a text here, because Abre takes an empty error_ as part of success
    // and the message box needs something to show.
    error_ = ok ? DString() : (e.Es_Vacia() ? DString("Upload failed") : e);
    ocupado_ = false;
    // postEvent may be called from another thread and takes ownership of the event, which is why
    // it is allocated with new.
    QCoreApplication::postEvent(this, new TEventoFin(ok));
}

bool TForm_Enviar_Trazium::event(QEvent* evento)
{
    if (evento->type() != QEvent::Type(QEvent::User + Msg_Fin)) return QDialog::event(evento);
    const bool ok = static_cast<TEventoFin*>(evento)->Ok;
    TimerProceso.stop();
    // The event is the worker's last step, so this wait is short. After it error_ can be read
    // without a clash.
    if (trabajador_.joinable()) trabajador_.join();
    if (!ok) ui::Caja_Mensaje(error_.c_str(), IdiomaGPS.Texto(1), Estilo_Error, this);
    // A failed upload closes with the failure as the result.
    done(ok ? QDialog::Accepted : QDialog::Rejected);
    return true;
}

void TForm_Enviar_Trazium::TimerProcesoTimer()
{
    // The worker can set sin_cifrar_ during the upload, so the line is chosen again at each tick.
    LabelStatus->setText(T(IdiomaTrazium, sin_cifrar_ ? Texto_Subiendo_Sin_Cifrar : Texto_Subiendo));
    // A maximum of at least 1 avoids the range 0 to 0, which Qt would draw as a busy bar while the
    // total is unknown.
    ProgressBarFTP->setRange(0, std::max(1, monitor_.Total()));
    ProgressBarFTP->setValue(std::max(0, monitor_.Hechos()));
}

void TForm_Enviar_Trazium::BotCancelClick()
{
    // During an upload this only asks the worker to stop, and the dialog stays open until the end
    // event closes it. With no upload running it closes at once.
    if (ocupado_) {
        monitor_.Cancela();
        BotCancel->setEnabled(false);
        return;
    }
    QDialog::reject();
}

void TForm_Enviar_Trazium::reject()
{
    // The dialog outlives its worker: Escape and the close box cancel as the button does.
    BotCancelClick();
}

namespace {

const ui::TRegistro_Form registro("TForm_Enviar_Trazium", [](const ui::TContexto_Form& c, std::string& error) {
    // Static because the dialog keeps a pointer to the flight after this function returns. With no
    // file given, the empty flight is shown.
    static TVolGPS vuelo(nullptr);
    if (!c.abiertos.empty()) {
        DString e;
        if (!vuelo.Abre_Fichero(TStringNomFitx(DString(c.abiertos[0].c_str())), e, nullptr, false)) {
            error = e.Std();
            return std::unique_ptr<ui::TForm_Creado>();
        }
    }
    auto* f = new TForm_Enviar_Trazium(nullptr);
    f->Prepara(&vuelo);
    return std::make_unique<ui::TForm_Creado>(f);
});

} // namespace
