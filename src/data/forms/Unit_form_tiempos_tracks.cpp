/*
 * Asks for a local date, a local time and a speed, and hands them to a track as a start in
 * universal time and metres per second. Ejecuta runs the whole sequence: Prepara fills the fields,
 * exec shows the dialog, and Aplica reads the fields again and writes to the track. The fields
 * themselves are the only store of the answer, so BotOkClick merely checks that the speed can be
 * read.
 */
#include "data/forms/Unit_form_tiempos_tracks.h"

#include "app/mainwindow/Botones_estandar.h"
#include "base/Idioma_zarvogps.h"
#include "coords/Unidades.h"
#include "tracks/Vol_gps.h"

#include <QDateEdit>
#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimeEdit>

namespace {

constexpr int Linea_Titulo = 1;
constexpr int Linea_Fecha = 15;
constexpr int Linea_Hora = 12;
constexpr int Linea_Velocidad = 5;
constexpr int Magnitud_Velocidad = 3;
constexpr double Velocidad_Minima = 0.00001;

// A null text becomes an empty one, so a label can be set from a missing text.
QString Qt_De(const char* t)
{
    return QString::fromUtf8(t ? t : "");
}

} // namespace

TForm_Tiempos_Tracks::TForm_Tiempos_Tracks(QWidget* padre)
    : QDialog(padre, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName("Form_Tiempos_Tracks");
    label_fecha_ = new QLabel(this);
    label_fecha_->setObjectName("LabelFecha");
    label_fecha_->setGeometry(8, 12, 120, 20);
    fecha_ = new QDateEdit(this);
    fecha_->setObjectName("DateTimePickerFecha");
    fecha_->setDisplayFormat("yyyy-MM-dd");
    fecha_->setCalendarPopup(true);
    fecha_->setGeometry(132, 8, 120, 24);
    label_hora_ = new QLabel(this);
    label_hora_->setObjectName("LabelHora");
    label_hora_->setGeometry(8, 44, 120, 20);
    hora_ = new QTimeEdit(this);
    hora_->setObjectName("DateTimePickerHora");
    hora_->setDisplayFormat("HH:mm:ss");
    hora_->setGeometry(132, 40, 120, 24);
    label_velocidad_ = new QLabel(this);
    label_velocidad_->setObjectName("LabelVelocidad");
    label_velocidad_->setGeometry(8, 76, 120, 20);
    velocidad_ = new QLineEdit(this);
    velocidad_->setObjectName("EditVelocidad");
    velocidad_->setGeometry(132, 72, 80, 24);
    label_units_ = new QLabel(this);
    label_units_->setObjectName("LabelUnitsVel");
    label_units_->setGeometry(218, 76, 50, 20);
    bot_ok_ = new QPushButton(this);
    bot_ok_->setObjectName("BotOk");
    bot_ok_->setDefault(true);
    bot_ok_->setGeometry(104, 108, 80, 28);
    bot_cancel_ = new QPushButton(this);
    bot_cancel_->setObjectName("BotCancel");
    bot_cancel_->setGeometry(192, 108, 80, 28);
    // QRect's right and bottom are the last pixel inside: 192 + 80 - 1 + 8 gives a width of 279,
    // and 108 + 28 - 1 + 8 a height of 143. Moving the cancel button therefore resizes the dialog.
    setFixedSize(bot_cancel_->geometry().right() + 8, bot_cancel_->geometry().bottom() + 8);
    Prepara_Form(this);
    connect(bot_ok_, &QPushButton::clicked, this, &TForm_Tiempos_Tracks::BotOkClick);
    connect(bot_cancel_, &QPushButton::clicked, this, &QDialog::reject);
}

void TForm_Tiempos_Tracks::Prepara(TVolGPS& track)
{
    track_ = &track;
    setWindowTitle(Qt_De(IdiomaGPS.Texto(Linea_Titulo)));
    // One reading of the clock serves both fields, so the date and the time can't fall on
    // different sides of midnight.
    const QDateTime ahora = QDateTime::currentDateTime();
    fecha_->setDate(ahora.date());
    hora_->setTime(ahora.time());
    label_fecha_->setText(Qt_De(IdiomaConcurso.Texto(Linea_Fecha)));
    label_hora_->setText(Qt_De(IdiomaVuelos.Texto(Linea_Hora)));
    label_velocidad_->setText(Qt_De(IdiomaGPS.Texto(Linea_Velocidad)));
    label_units_->setText(Qt_De(TUnidades::Retorna_Nombre_Usuario(Magnitud_Velocidad)));
    // The speed starts empty, which Lee_Velocidad refuses, so the user has to type one on every
    // run.
    velocidad_->clear();
    bot_ok_->setText(Texto_Aceptar());
    bot_cancel_->setText(Texto_Cancelar());
}

bool TForm_Tiempos_Tracks::Lee_Velocidad(double& metros_segundo) const
{
    QString texto = velocidad_->text().trimmed();
    // Both decimal signs are accepted: "12,5" and "12.5" give 12.5.
    texto.replace(',', '.');
    bool ok = false;
    const double v = texto.toDouble(&ok);
    // Written as a negated comparison so that a NaN, for which every comparison is false, is
    // refused along with zero and negative speeds. The output stays untouched on failure.
    if (!ok || !(v >= Velocidad_Minima)) return false;
    metros_segundo = TUnidades::Convierte_de_Usuario(v, Magnitud_Velocidad);
    return true;
}

TTempsUTC TForm_Tiempos_Tracks::Inicio_UTC() const
{
    const QDate d = fecha_->date();
    const QTime t = hora_->time();
    const TTemps local(d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second());
    TTemps utc;
    // The offset is looked up for the picked local time, not for today, so a summer date chosen in
    // winter gets the summer offset.
    TTemps::Suma_Desfase(local, utc, Zona_Horaria_En_Local(local));
    return TTempsUTC(utc.Anyo, utc.Mes, utc.Dia, utc.Hora, utc.Minuto, int(utc.Segundos));
}

void TForm_Tiempos_Tracks::BotOkClick()
{
    double v;
    if (Lee_Velocidad(v)) accept();
}

void TForm_Tiempos_Tracks::Aplica()
{
    double v;
    // The speed is checked again because Aplica can be called without the dialog's OK.
    if (!track_ || !Lee_Velocidad(v)) return;
    track_->Asigna_Tiempos_Velocidad(Inicio_UTC(), v);
}

bool TForm_Tiempos_Tracks::Ejecuta(TVolGPS& track)
{
    Prepara(track);
    if (exec() != QDialog::Accepted) return false;
    Aplica();
    return true;
}
