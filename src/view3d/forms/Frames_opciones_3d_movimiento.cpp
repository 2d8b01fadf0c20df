/*
 * Builds and runs three option pages whose controls reach their targets by different routes. The
 * continuous rotation page is driven by a table: a bar's index selects its setting, range, label
 * and text box, and a move writes ConfigGPS at once. The simulator page splits its data, with the
 * kind and ground distance going from ConfigGPS to the controls in Carga and back in Guarda, while
 * the wind goes straight between the bars and the TSimulador it was given. Carga has to run before
 * a page is used, since it binds the logarithmic bars and decides whether the wind panel appears.
 */
#include "view3d/forms/Frames_opciones_3d_movimiento.h"

#include "app/mainwindow/Comun_paginas.h"
#include "app/settings/Config.h"
#include "base/Idioma_zarvogps.h"
#include "coords/Unidades.h"
#include "view3d/Simulador.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

namespace {

constexpr int Ayuda_3D = 1110;
// The kind of magnitude given to TUnidades. Reading, writing and the unit's name must all use the
// same one, or the number would not match its label.
constexpr int Tipo_Distancia = 2;
constexpr int Linea_Etiquetas = 61;     // "3D": the five rotation steps
constexpr int Linea_Movimientos = 66;   // "3D": title of the movements page
constexpr int Linea_Sensibilidad = 67;  // "3D": the mouse sensitivity
// The simulator's wind speed times 3.6 gives km/h, so 10 m/s is 36 km/h.
constexpr double Km_h = 3.6;

// One row per bar. The setting is reached through a function, so ConfigGPS is looked up at each
// use and not when this static table is built. A maximo of 0 means that the limit comes from
// Maximo_Distancia when the page loads. Rows must keep the order of the page's enum, because the
// same index picks the row, the widgets and the label's text line.
struct TLiga {
    const char* nombre;
    TfloatConfig& (*ajuste)();
    double minimo, maximo;
    bool admite_cero;
    int decimales;
};

// The settings of the five bars; the distances reach far out when space is on.
const TLiga Ligas[TFrame_Opciones3D_GiroContinuo::Num_Barras] = {
    {"Vertical", [] () -> TfloatConfig& { return ConfigGPS->Continuous_Vert_Turn_Incr; }, 0.0001, 0.1, true, 5},
    {"Horizontal", [] () -> TfloatConfig& { return ConfigGPS->Continuous_Horiz_Turn_Incr; }, 0.0001, 0.1, true, 5},
    {"Desp", [] () -> TfloatConfig& { return ConfigGPS->Incre_Desplazar_Continuo; }, 0.1, 10, true, 1},
    {"Max", [] () -> TfloatConfig& { return ConfigGPS->Muelle_Distancia_Max; }, 50, 0, false, 0},
    {"Min", [] () -> TfloatConfig& { return ConfigGPS->Muelle_Distancia_Min; }, 50, 0, false, 0},
};

// Upper end of the two distance bars, a thousand times larger with space on. Carga asks for it
// each time, so a change of the space setting takes effect at the next load.
double Maximo_Distancia()
{
    return ConfigGPS->Space_3D_Enabled.Valor() ? 100000000.0 : 100000.0;
}

// Positions run from 0 to maximo, with a tick mark every frecuencia positions. The parent widget
// owns the bar.
QSlider* Barra(QWidget* padre, const QString& nombre, int maximo, int frecuencia)
{
    auto* b = new QSlider(Qt::Horizontal, padre);
    b->setObjectName(nombre);
    b->setRange(0, maximo);
    b->setTickInterval(frecuencia);
    b->setTickPosition(QSlider::TicksBelow);
    return b;
}

} // namespace

// --- Continuous rotation ---

TFrame_Opciones3D_GiroContinuo::TFrame_Opciones3D_GiroContinuo(QWidget* parent)
    : TFrame_Opciones("TFrame_Opciones3D_GiroContinuo", parent)
{
    auto* g = new QGridLayout(this);
    for (int i = 0; i < Num_Barras; ++i) {
        const QString n = QString::fromLatin1(Ligas[i].nombre);
        Etiquetas[i] = new QLabel(this);
        Etiquetas[i]->setObjectName(QStringLiteral("Label") + n);
        Barras[i] = Barra(this, QStringLiteral("TrackBar") + n, 100, 10);
        Edits[i] = new QLineEdit(this);
        Edits[i]->setObjectName(QStringLiteral("Edit") + n);
        // The text box only displays the value; the bar is the way to change it.
        Edits[i]->setReadOnly(true);
        g->addWidget(Etiquetas[i], i, 0);
        g->addWidget(Barras[i], i, 1);
        g->addWidget(Edits[i], i, 2);
        // Rows from Maximo on, 3 and 4, are the distances, so only they get the unit.
        if (i >= Maximo) g->addWidget(new QLabel(QStringLiteral("m"), this), i, 3);
        // Each move is stored at once, without waiting for OK.
        QObject::connect(Barras[i], &QSlider::valueChanged, this, [this, i] { Ligas[i].ajuste() = ligas_[i].Valor(); });
    }
    g->setRowStretch(Num_Barras, 1);
    g->setColumnStretch(1, 1);
}

void TFrame_Opciones3D_GiroContinuo::Carga()
{
    for (int i = 0; i < Num_Barras; ++i) {
        const TLiga& l = Ligas[i];
        Etiquetas[i]->setText(Texto_Seccion(Idioma3D, Linea_Etiquetas + i));
        // The Max and Min rows have 0 in the table and take 100000 here, or 100000000 with space
        // on. The other rows keep their own limit, such as 0.1 for Vertical.
        const double maximo = l.maximo > 0 ? l.maximo : Maximo_Distancia();
        ligas_[i].Inicializa(Barras[i], l.minimo, maximo, l.ajuste().Valor(), l.admite_cero, Edits[i], l.decimales);
    }
}

QString TFrame_Opciones3D_GiroContinuo::Titulo()
{
    // The title reuses a menu text, whose & marks the shortcut letter and must not show here.
    return Texto_Seccion(IdiomaMenu, 87).remove(u'&');
}

void TFrame_Opciones3D_GiroContinuo::Ayuda()
{
    Abre_Ayuda_Pagina(this, Ayuda_3D);
}

// --- Simulator ---

TFrame_Opciones3D_Simulador::TFrame_Opciones3D_Simulador(TSimulador* simulador, QWidget* parent)
    : TFrame_Opciones("TFrame_Opciones3D_Simulador", parent), simulador_(simulador)
{
    auto* g = new QGridLayout(this);
    RadioGroupTipo = new QGroupBox(this);
    RadioGroupTipo->setObjectName("RadioGroupTipo");
    auto* v = new QVBoxLayout(RadioGroupTipo);
    for (int i = 0; i < 2; ++i) {
        Tipos[i] = new QRadioButton(RadioGroupTipo);
        Tipos[i]->setObjectName(QStringLiteral("RadioTipo%1").arg(i));
        v->addWidget(Tipos[i]);
    }
    LabelDistanciaAlSuelo = new QLabel(this);
    LabelDistanciaAlSuelo->setObjectName("LabelDistanciaAlSuelo");
    EditDistanciaSuelo = new QLineEdit(this);
    EditDistanciaSuelo->setObjectName("EditDistanciaSuelo");
    LabelUnitsSuelo = new QLabel(this);
    LabelUnitsSuelo->setObjectName("LabelUnitsSuelo");
    PanelViento = new QWidget(this);
    PanelViento->setObjectName("PanelViento");
    // Stays hidden until Carga finds a simulator to take the wind from.
    PanelViento->hide();
    auto* w = new QGridLayout(PanelViento);
    TrackBarVelViento = Barra(PanelViento, "TrackBarVelViento", 100, 10);
    TrackBarDirViento = Barra(PanelViento, "TrackBarDirViento", 360, 15);
    TrackBarDirViento->setSingleStep(3);
    LabelVelViento = new QLabel(PanelViento);
    LabelVelViento->setObjectName("LabelVelViento");
    LabelDirViento = new QLabel(PanelViento);
    LabelDirViento->setObjectName("LabelDirViento");
    w->addWidget(LabelVelViento, 0, 0);
    w->addWidget(TrackBarVelViento, 0, 1);
    w->addWidget(LabelDirViento, 1, 0);
    w->addWidget(TrackBarDirViento, 1, 1);
    g->addWidget(RadioGroupTipo, 0, 0, 1, 3);
    g->addWidget(LabelDistanciaAlSuelo, 1, 0);
    g->addWidget(EditDistanciaSuelo, 1, 1);
    g->addWidget(LabelUnitsSuelo, 1, 2);
    g->addWidget(PanelViento, 2, 0, 1, 3);
    g->setRowStretch(3, 1);
    g->setColumnStretch(1, 1);
    // The wind of the running simulator changes at once and is not stored.
    QObject::connect(TrackBarVelViento, &QSlider::valueChanged, this, [this](int p) {
        // The bar is in km/h and the simulator in m/s: position 36 stores 10.
        if (simulador_) simulador_->velocidad_viento = p / Km_h;
        Rotula_Viento();
    });
    QObject::connect(TrackBarDirViento, &QSlider::valueChanged, this, [this](int p) {
        // Degrees on the bar, radians in the simulator: position 90 stores pi/2.
        if (simulador_) simulador_->direccion_viento = p * std::numbers::pi / 180;
        Rotula_Viento();
    });
}

void TFrame_Opciones3D_Simulador::Carga()
{
    // The kind and the ground distance are settings, offered with or without a 3-D
    // view; the wind belongs to the running simulator.
    RadioGroupTipo->setTitle(Texto_Seccion(Idioma3D, 10));
    Tipos[0]->setText(Texto_Seccion(IdiomaMenu, 83).remove(u'&'));
    Tipos[1]->setText(Texto_Seccion(Idioma3D, 11));
    // The setting counts from 1 and the buttons from 0, so a stored 2 checks Tipos[1]. On a new
    // page a value other than 1 or 2 checks neither button, and Guarda then leaves the setting
    // alone.
    const int modo = int(ConfigGPS->ModoSimulador3D.Valor()) - 1;
    for (int i = 0; i < 2; ++i) Tipos[i]->setChecked(i == modo);
    EditDistanciaSuelo->setText(
        QString::number(TUnidades::Convierte_a_Usuario(ConfigGPS->Minimum_Altitide_MovingMap.Valor(), Tipo_Distancia)));
    LabelUnitsSuelo->setText(QString::fromUtf8(TUnidades::Retorna_Nombre_Usuario(Tipo_Distancia)));
    LabelDistanciaAlSuelo->setText(Texto_Seccion(Idioma3D, 12));
    if (!simulador_) return;
    PanelViento->show();
    {
        // Without the blockers, setValue would run the handlers above, which write the bar's whole
        // number back into the simulator. A wind of 5.2 m/s is 18.72 km/h, the bar takes 18, and
        // the simulator would drop to 5 m/s just by opening the page.
        const QSignalBlocker a(TrackBarVelViento), b(TrackBarDirViento);
        TrackBarVelViento->setValue(int(std::trunc(simulador_->velocidad_viento * Km_h)));
        TrackBarDirViento->setValue(int(std::trunc(simulador_->direccion_viento * 180 / std::numbers::pi)));
    }
    // The blocked signals did not refresh the labels, so it is done here.
    Rotula_Viento();
}

void TFrame_Opciones3D_Simulador::Guarda()
{
    // strtod reads the number at the start of the text and gives 0 when there is none. The next
    // line raises anything below 1 to 1 after the conversion from the user's unit, so an empty box
    // stores 1.
    const double d = std::strtod(EditDistanciaSuelo->text().toUtf8().constData(), nullptr);
    ConfigGPS->Minimum_Altitide_MovingMap = std::max(TUnidades::Convierte_de_Usuario(d, Tipo_Distancia), 1.0);
    for (int i = 0; i < 2; ++i)
        if (Tipos[i]->isChecked()) ConfigGPS->ModoSimulador3D = i + 1;
}

// Writes the simulator's own values and not the bar positions, so after a load the label can read
// 18.72 while the bar stands at 18.
void TFrame_Opciones3D_Simulador::Rotula_Viento()
{
    if (!simulador_) return;
    LabelVelViento->setText(QStringLiteral("Wind Speed: %1 Km/h").arg(simulador_->velocidad_viento * Km_h));
    LabelDirViento->setText(
        QStringLiteral("Wind Dir: %1 \u00ba").arg(simulador_->direccion_viento * 180 / std::numbers::pi));
}

QString TFrame_Opciones3D_Simulador::Titulo()
{
    return Texto_Seccion(Idioma3D, 9);
}

void TFrame_Opciones3D_Simulador::Ayuda()
{
    Abre_Ayuda_Pagina(this, Ayuda_3D);
}

// --- Movements ---

TFrame_Opciones3D_Movimientos::TFrame_Opciones3D_Movimientos(QWidget* parent)
    : TFrame_Opciones("TFrame_Opciones3D_Movimientos", parent)
{
    auto* g = new QGridLayout(this);
    // Carga is empty for this page, so the text is set at construction.
    LabelSensibilidad = new QLabel(Texto_Seccion(Idioma3D, Linea_Sensibilidad), this);
    LabelSensibilidad->setObjectName("LabelSensibilidad");
    TrackBarSensibilidad = Barra(this, "TrackBarSensibilidad", 100, 10);
    g->addWidget(LabelSensibilidad, 0, 0);
    g->addWidget(TrackBarSensibilidad, 0, 1);
    g->setRowStretch(1, 1);
    g->setColumnStretch(1, 1);
}

QString TFrame_Opciones3D_Movimientos::Titulo()
{
    return Texto_Seccion(Idioma3D, Linea_Movimientos);
}
