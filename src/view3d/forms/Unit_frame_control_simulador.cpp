/*
 * Provides the simulator's control bar and the lever it uses for single values. A lever keeps a
 * pointer to a variable of the simulator and writes straight through it, so a drag or a typed
 * number takes effect without any signal. During a drag the mouse events only note the pointer's
 * height, and a timer turns the distance from the press into repeated steps. Asigna ties the bar
 * to a simulator and a document, and Actualiza must then be called to show values changed
 * elsewhere. The recorded track is shared between simulator and document, so it is checked against
 * the document before being used again.
 */
#include "view3d/forms/Unit_frame_control_simulador.h"

#include "app/mainwindow/Dialogos_opciones.h"
#include "app/mainwindow/Pinta_widget.h"
#include "app/settings/Config.h"
#include "app/view/Datos_zarvogps.h"
#include "base/Idioma_zarvogps.h"
#include "coords/Unidades.h"
#include "data/Campos.h"
#include "data/Catalogo_campos.h"
#include "drawing/Colores_idc.h"
#include "drawing/Idc.h"
#include "tracks/Vol_gps.h"
#include "view3d/Simulador.h"

#include <QCheckBox>
#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace {

constexpr int Linea_Crear_Track = 8;  // "3D"
constexpr int Linea_Sim_Coches = 11;  // "3D"
constexpr int Linea_Joystick = 13;    // "3D"
constexpr int Linea_Customize = 142;  // "Menu"
constexpr double Paso_Rumbo = 0.1745329251994329478; // 10 degrees
constexpr int Intervalo_Palanca = 50; // ms

QString Q(const char* t)
{
    // A null text becomes an empty string.
    return QString::fromUtf8(t ? t : "");
}

} // namespace

// Gives the step, minimum and maximum of a lever's field, in the units of the bound variable. The
// step is the change for one pixel of drag and one timer tick.
TLimitesParametroSim Limites_Parametro_Sim(int campo)
{
    switch (campo) {
    case 21: return {1.0 / 300, 0, 1000};
    case 41: return {0.02, 0, 20000};
    case 62: return {0.0005, -50, 50};
    case 1706: return {0.001, 0.01, 100};
    case 1707: return {1.0, 100, 3000};
    default: return {};
    }
}

// --- The lever ---

TFrame_Control_Parametro_Sim::TFrame_Control_Parametro_Sim(QWidget* padre) : QFrame(padre)
{
    setObjectName("Frame_Control_Parametro_Sim");
    setFixedSize(117, 28);
    setFocusPolicy(Qt::TabFocus);
    setCursor(Qt::SizeVerCursor);
    EditValor = new QLineEdit(this);
    EditValor->setObjectName("EditValor");
    EditValor->setGeometry(0, 2, 65, 21);
    EditValor->hide();
    // The filter lets the lever see the editor's keys and its loss of focus, which end the edit.
    EditValor->installEventFilter(this);
    TimerSim = new QTimer(this);
    TimerSim->setObjectName("TimerSim");
    TimerSim->setInterval(Intervalo_Palanca);
    QObject::connect(TimerSim, &QTimer::timeout, this, [this] { Paso(); });
}

// Shared end of both Asigna overloads. Clearing ultimo_texto_ makes the next Actualiza repaint
// even if the new field's text equals the old one.
void TFrame_Control_Parametro_Sim::Asigna_Campo(int campo)
{
    campo_ = campo;
    limites_ = Limites_Parametro_Sim(campo);
    EditValor->hide();
    ultimo_texto_ = "";
    update();
}

// The lever does not own the variable: it must stay alive until another Asigna replaces the
// pointer. The other pointer is cleared because Valor and Pon_Valor look at doble_ first.
void TFrame_Control_Parametro_Sim::Asigna(int campo, double* valor)
{
    doble_ = valor;
    real_ = nullptr;
    Asigna_Campo(campo);
}

void TFrame_Control_Parametro_Sim::Asigna(int campo, float* valor)
{
    real_ = valor;
    doble_ = nullptr;
    Asigna_Campo(campo);
}

double TFrame_Control_Parametro_Sim::Valor() const
{
    // Without a bound variable the value reads as 0.
    return doble_ ? *doble_ : real_ ? double(*real_) : 0.0;
}

void TFrame_Control_Parametro_Sim::Pon_Valor(double v)
{
    if (doble_) *doble_ = v;
    else if (real_) *real_ = float(v);
}

DString TFrame_Control_Parametro_Sim::Texto(bool con_unidad) const
{
    TValCampo v;
    v.valor = Valor();
    Formatea_Val_Campo(campo_, v, false, con_unidad);
    return v.texto;
}

void TFrame_Control_Parametro_Sim::Actualiza()
{
    // Compares the formatted texts, not the numbers, so a change too small to alter the shown
    // digits costs no repaint.
    if (Asignado() && Texto(true) != ultimo_texto_) update();
}

// One timer tick of a drag. The change depends on the distance from the press, so holding the
// mouse still away from that point keeps the value moving, and going back to it stops the change.
void TFrame_Control_Parametro_Sim::Paso()
{
    // A field without a step (not one of the levers') changes nothing.
    if (!Asignado() || limites_.paso == 0) return;
    // Widget y grows downwards, so a pointer above the press gives a positive delta.
    double delta = inicio_y_ - actual_y_;
    if (std::fabs(delta) < 1) return;
    // Down lowers four times as fast as up raises.
    if (delta < 0) delta *= 4;
    // For field 21, 30 pixels up add 30/300 = 0.1 per tick, about 2 per second at 50 ms; 30 pixels
    // down count as -120 and take off 0.4 per tick. The clamp stops the value at the field's
    // limits.
    Pon_Valor(std::clamp(Valor() + limites_.paso * delta, limites_.minimo, limites_.maximo));
    update();
}

// Draws the value with its unit, white on black while dragging and in the button colours
// otherwise. An unbound lever draws nothing.
void TFrame_Control_Parametro_Sim::Pinta(IDC& dc)
{
    if (!Asignado()) return;
    const DString texto = Texto(true);
    if (arrastrando_) {
        dc.SetBrush(ColorIG_Black());
        dc.SetTextColor(ColorIG_White());
        dc.SetBkColor(ColorIG_Black());
        dc.SetFont("Arial", 18, 0, 0, 0, 700);
    } else {
        dc.SetBrush(ColorIG_BtnFace());
        dc.SetTextColor(ColorIG_Black());
        dc.SetBkColor(ColorIG_BtnFace());
        dc.SetFont("Arial", 16, 0, 0, 0, 700);
    }
    // The pen has the brush's colour, so the rectangle shows no border.
    dc.SetPen(arrastrando_ ? ColorIG_Black() : ColorIG_BtnFace(), 1, 0);
    dc.Rectangle(TRect(0, 0, width(), height()));
    dc.SetBkMode(Fondo_Transparente);
    dc.TextOut(0, 2, texto.c_str());
    // Remembers what is on screen, for Actualiza to compare with.
    ultimo_texto_ = texto;
}

void TFrame_Control_Parametro_Sim::paintEvent(QPaintEvent*)
{
    Pinta_En_Widget(*this, [this](IDC& dc) { Pinta(dc); });
}

void TFrame_Control_Parametro_Sim::mousePressEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton) return QFrame::mousePressEvent(e);
    // Both heights start equal, so a press without movement gives a delta of 0 and changes
    // nothing.
    inicio_y_ = actual_y_ = int(e->position().y());
    arrastrando_ = true;
    TimerSim->start();
    update();
}

void TFrame_Control_Parametro_Sim::mouseMoveEvent(QMouseEvent* e)
{
    // Only the height is stored; the value changes in Paso, so its speed does not depend on how
    // many move events arrive.
    if (arrastrando_) actual_y_ = int(e->position().y());
}

void TFrame_Control_Parametro_Sim::mouseReleaseEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton) return QFrame::mouseReleaseEvent(e);
    arrastrando_ = false;
    TimerSim->stop();
    update();
}

// Opens the editor over the lever. The base handler is not called, since QWidget's version would
// pass the event on as a press and start a drag.
void TFrame_Control_Parametro_Sim::mouseDoubleClickEvent(QMouseEvent*)
{
    if (!Asignado()) return;
    // The unit is left out so that the text can be read back as a number.
    EditValor->setText(Q(Texto(false).c_str()));
    EditValor->show();
    EditValor->selectAll();
    EditValor->setFocus();
}

// Ends an edit, whether by key or by loss of focus, and stores the number if the text is one.
void TFrame_Control_Parametro_Sim::Aplica_Edicion()
{
    // Hiding the editor takes its focus away, and that FocusOut calls this method again; this test
    // makes the second call return at once.
    if (!EditValor->isVisible()) return;
    EditValor->hide();
    // A decimal comma reads as a point; a text that is no number keeps the value.
    QString t = EditValor->text().trimmed();
    t.replace(',', '.');
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (ok && std::isfinite(v)) Pon_Valor(TUnidades::Convierte_de_Usuario(v, Retorna_Tipo_Unidad_Campo(campo_)));
    ultimo_texto_ = "";
    update();
}

bool TFrame_Control_Parametro_Sim::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto == EditValor) {
        if (evento->type() == QEvent::FocusOut) {
            Aplica_Edicion();
        } else if (evento->type() == QEvent::KeyPress) {
            const int tecla = static_cast<QKeyEvent*>(evento)->key();
            // Escape applies the text just as Enter does. Returning true keeps the key from going
            // on to the editor.
            if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter || tecla == Qt::Key_Escape) {
                Aplica_Edicion();
                return true;
            }
        }
    }
    return QFrame::eventFilter(objeto, evento);
}

// --- The bar ---

TFrame_Control_Simulador::TFrame_Control_Simulador(QWidget* padre) : QFrame(padre)
{
    setObjectName("Frame_Control_Simulador");
    auto* fila = new QHBoxLayout(this);
    // The bar keeps room for all its controls: the window grows rather than pile them.
    fila->setSizeConstraint(QLayout::SetMinimumSize);
    fila->setContentsMargins(2, 1, 2, 1);
    fila->setSpacing(4);
    LabelJoystick = new QLabel(this);
    LabelJoystick->setObjectName("LabelJoystick");
    LabelJoystick->setStyleSheet("color: red; font-weight: bold;");
    LabelJoystick->hide();
    BotIzquierda = new QPushButton("<<", this);
    BotIzquierda->setObjectName("BotIzquierda");
    BotDerecha = new QPushButton(">>", this);
    BotDerecha->setObjectName("BotDerecha");
    for (QPushButton* b : {BotIzquierda, BotDerecha}) {
        b->setFixedWidth(32);
        // Clicking a turn button leaves the keyboard focus where it was.
        b->setFocusPolicy(Qt::NoFocus);
    }
    Frame_Control_Parametro_Sim_Speed = new TFrame_Control_Parametro_Sim(this);
    Frame_Control_Parametro_Sim_Speed->setObjectName("Frame_Control_Parametro_Sim_Speed");
    Frame_Control_Parametro_Sim_Altura = new TFrame_Control_Parametro_Sim(this);
    Frame_Control_Parametro_Sim_Altura->setObjectName("Frame_Control_Parametro_Sim_Altura");
    Frame_Control_Parametro_Vario = new TFrame_Control_Parametro_Sim(this);
    Frame_Control_Parametro_Vario->setObjectName("Frame_Control_Parametro_Vario");
    CheckBoxCrearTrack = new QCheckBox(this);
    CheckBoxCrearTrack->setObjectName("CheckBoxCrearTrack");
    CheckBoxSimCoches = new QCheckBox(this);
    CheckBoxSimCoches->setObjectName("CheckBoxSimCoches");
    fila->addWidget(LabelJoystick);
    fila->addWidget(BotIzquierda);
    fila->addWidget(Frame_Control_Parametro_Sim_Speed);
    fila->addWidget(Frame_Control_Parametro_Sim_Altura);
    fila->addWidget(Frame_Control_Parametro_Vario);
    fila->addWidget(BotDerecha);
    fila->addWidget(CheckBoxCrearTrack);
    fila->addWidget(CheckBoxSimCoches);
    fila->addStretch(1);

    PopupMenuCustomize = new QMenu(this);
    PopupMenuCustomize->setObjectName("PopupMenuCustomize");
    // The entry has no text yet; Asigna sets it, as it does for the check boxes.
    QAction* personaliza = PopupMenuCustomize->addAction(QString());
    personaliza->setObjectName("PopupItemCustomize");
    setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(this, &QWidget::customContextMenuRequested, this,
                     [this](const QPoint& p) { PopupMenuCustomize->popup(mapToGlobal(p)); });
    QObject::connect(personaliza, &QAction::triggered, this, [this] { Ejecuta_Opciones_Simulador(this); });
    // Left adds to the heading and right takes away, 10 degrees a click.
    QObject::connect(BotIzquierda, &QPushButton::clicked, this, [this] { Gira(Paso_Rumbo); });
    QObject::connect(BotDerecha, &QPushButton::clicked, this, [this] { Gira(-Paso_Rumbo); });
    // clicked fires for the user's action and not for setChecked, so Asigna and Comprueba_Track
    // can set the box without starting a recording.
    QObject::connect(CheckBoxCrearTrack, &QCheckBox::clicked, this, [this] { CheckBoxCrearTrackClick(); });
    // The mode is 2 with the box checked and 1 without; Asigna reads it back the same way.
    QObject::connect(CheckBoxSimCoches, &QCheckBox::clicked, this,
                     [this](bool marcado) { ConfigGPS->ModoSimulador3D = marcado ? 2 : 1; });
}

// Binds the bar to a simulator and fills in texts and boxes from the current state. With a null
// simulator the levers get null pointers and the track box is unchecked. Call it again when the
// simulator is replaced, since the levers hold addresses inside it.
void TFrame_Control_Simulador::Asigna(TSimulador* simulador, TDatos_ZarvoGPS* documento)
{
    simulador_ = simulador;
    documento_ = documento;
    LabelJoystick->setText(Q(Idioma3D.Texto(Linea_Joystick)));
    LabelJoystick->hide();
    Frame_Control_Parametro_Sim_Speed->Asigna(21, simulador ? &simulador->velocidad : nullptr);
    Frame_Control_Parametro_Vario->Asigna(62, simulador ? &simulador->velocidad_vertical : nullptr);
    // The altitude lever is not bound: it takes no room.
    Frame_Control_Parametro_Sim_Altura->setVisible(Frame_Control_Parametro_Sim_Altura->Asignado());
    CheckBoxCrearTrack->setText(Q(Idioma3D.Texto(Linea_Crear_Track)));
    // A paused track shows as unchecked, because both a track and active recording are required.
    CheckBoxCrearTrack->setChecked(simulador && simulador->track && simulador->graba);
    PopupMenuCustomize->actions().front()->setText(Q(IdiomaMenu.Texto(Linea_Customize)));
    CheckBoxSimCoches->setText(Q(Idioma3D.Texto(Linea_Sim_Coches)));
    CheckBoxSimCoches->setChecked(ConfigGPS->ModoSimulador3D.Valor() == 2);
    Actualiza();
}

// Does nothing while the bar is hidden or without a simulator, so it can be called often at little
// cost.
void TFrame_Control_Simulador::Actualiza()
{
    if (!isVisible() || !simulador_) return;
    Frame_Control_Parametro_Sim_Speed->Actualiza();
    Frame_Control_Parametro_Sim_Altura->Actualiza();
    Frame_Control_Parametro_Vario->Actualiza();
    LabelJoystick->setVisible(simulador_->hay_joystick);
}

// Forgets the recorded track when the document no longer contains it, or when there is no
// document. This stops the simulator from keeping a pointer to a track removed elsewhere, and the
// box is unchecked to match.
void TFrame_Control_Simulador::Comprueba_Track()
{
    if (!simulador_ || !simulador_->track) return;
    if (documento_ && documento_->Contiene_Elemento(simulador_->track)) return;
    simulador_->track = nullptr;
    simulador_->graba = false;
    CheckBoxCrearTrack->setChecked(false);
}

void TFrame_Control_Simulador::Gira(double angulo)
{
    // The angle is in radians and is added as it comes, without wrapping to a full turn.
    if (simulador_) simulador_->rumbo += angulo;
}

// Starts, pauses or resumes the recording of the simulated flight. Comprueba_Track runs first so
// that a track no longer in the document is not resumed.
void TFrame_Control_Simulador::CheckBoxCrearTrackClick()
{
    if (!simulador_) return;
    Comprueba_Track();
    const bool marcado = CheckBoxCrearTrack->isChecked();
    if (simulador_->track) {
        // The same track goes on: unchecking pauses the recording, checking resumes it.
        simulador_->graba = marcado;
        return;
    }
    // Without a track, only checking the box with a document at hand creates one.
    if (!marcado || !documento_) return;
    auto* track = new TVolGPS(&documento_->Vuelos);
    track->fichero = "simulated3D";
    // The document's list and the simulator now hold the same track, which is why its presence has
    // to be checked again later.
    documento_->Vuelos.Anyadir(track, -1);
    simulador_->track = track;
    simulador_->graba = true;
    // The view is refreshed once the list holds the new track.
    documento_->Actualiza_Vista(0, nullptr);
    CheckBoxCrearTrack->setChecked(true);
}
