/*
 * Connects two option pages to their stored values: the full screen choices, and the joystick
 * functions of one mode. The full screen page keeps list positions, read in Carga and written in
 * Guarda. The joystick page works on config_, a copy of the mode's configuration that Carga reads,
 * and saves the whole copy each time the user changes a list or the check box. Carga also starts a
 * timer whose ticks poll the device and update the bars, the boxes and which rows are visible. The
 * cargando_ flag keeps the filling of the lists from being saved as if the user had chosen.
 */
#include "view3d/forms/Frames_opciones_3d_pantalla.h"

#include "app/mainwindow/Comun_paginas.h"
#include "app/settings/Config.h"
#include "base/Idioma_zarvogps.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QSlider>
#include <QTimer>

#include <cmath>

namespace {

constexpr int Ayuda_3D = 1110;
constexpr int Intervalo_Joystick = 100; // ms
// The first of the joystick's modes: simulator, animation, 3-D view, 2-D view.
constexpr int Linea_Modo_Joystick = 406;
constexpr int Linea_Detectado = 71, Linea_Sin_Joystick = 37, Linea_Joystick = 38, Linea_Eje = 39,
              Linea_Boton = 40; // "3D"
// The axis lists in axis order, as the form names them.
constexpr int Listas_Ejes[] = {1, 2, 3, 8, 9, 10};

// A stored position outside the list, such as 3 in a list of three, leaves nothing selected
// instead of picking a wrong entry.
void Selecciona(QComboBox* c, int indice)
{
    c->setCurrentIndex(indice >= 0 && indice < c->count() ? indice : -1);
}

// Clears first, so loading the page again does not repeat the names. Adding the first name to an
// empty list selects it and emits currentIndexChanged, which is why Carga raises cargando_ around
// these calls.
void Llena(QComboBox* c, const std::vector<DString>& nombres)
{
    c->clear();
    for (const DString& n : nombres) c->addItem(QString::fromUtf8(n.c_str()));
}

} // namespace

// --- Full screen ---

TFrame_Opciones3D_FullScreen::TFrame_Opciones3D_FullScreen(QWidget* parent)
    : TFrame_Opciones("TFrame_Opciones3D_FullScreen", parent)
{
    auto* g = new QGridLayout(this);
    LabelResolucion = new QLabel(this);
    LabelResolucion->setObjectName("LabelResolucion");
    ComboBoxResolucion = new QComboBox(this);
    ComboBoxResolucion->setObjectName("ComboBoxResolucion");
    LabelBitsColor = new QLabel(this);
    LabelBitsColor->setObjectName("LabelBitsColor");
    ComboBoxBitsColor = new QComboBox(this);
    ComboBoxBitsColor->setObjectName("ComboBoxBitsColor");
    // The lists are filled when the page loads, after it was laid out.
    for (QComboBox* c : {ComboBoxResolucion, ComboBoxBitsColor}) c->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    g->addWidget(LabelResolucion, 0, 0);
    g->addWidget(ComboBoxResolucion, 0, 1);
    g->addWidget(LabelBitsColor, 1, 0);
    g->addWidget(ComboBoxBitsColor, 1, 1);
    g->setRowStretch(2, 1);
    g->setColumnStretch(2, 1);
}

void TFrame_Opciones3D_FullScreen::Carga()
{
    LabelResolucion->setText(QString::fromUtf8("Resolución:"));
    ComboBoxResolucion->clear();
    ComboBoxResolucion->addItems({QStringLiteral(" 640 x 480"), QStringLiteral(" 800 x 600"),
                                  QStringLiteral("1024 x 768")});
    // The setting is the position in the list, 1 for 800 x 600, so reordering the entries would
    // change the meaning of values already stored.
    Selecciona(ComboBoxResolucion, ConfigGPS->Resolution_Full_Screen2.Valor());
    LabelBitsColor->setText(QStringLiteral("Color Bits"));
    ComboBoxBitsColor->clear();
    ComboBoxBitsColor->addItems({QStringLiteral("16"), QStringLiteral("32")});
    Selecciona(ComboBoxBitsColor, ConfigGPS->Bits_Full_Screen2.Valor());
}

void TFrame_Opciones3D_FullScreen::Guarda()
{
    // With nothing selected currentIndex is -1; that is stored, and Selecciona shows it as no
    // selection at the next load.
    ConfigGPS->Resolution_Full_Screen2 = ComboBoxResolucion->currentIndex();
    ConfigGPS->Bits_Full_Screen2 = ComboBoxBitsColor->currentIndex();
}

QString TFrame_Opciones3D_FullScreen::Titulo()
{
    return QStringLiteral("Full Screen");
}

void TFrame_Opciones3D_FullScreen::Ayuda()
{
    Abre_Ayuda_Pagina(this, Ayuda_3D);
}

// --- Joystick ---

TFrame_Opciones3D_Joystick::TFrame_Opciones3D_Joystick(int modo, TJoystick_Opciones& joystick, QWidget* parent)
    : TFrame_Opciones("TFrame_Opciones3D_Joystick", parent), modo_(modo), joystick_(joystick)
{
    // The mode is part of the name, so the pages of different modes can be told apart.
    setObjectName(QStringLiteral("Frame_Opciones3D_Joystick%1").arg(modo));
    auto* g = new QGridLayout(this);
    Panel1 = new QWidget(this);
    Panel1->setObjectName("Panel1");
    g->addWidget(Panel1, 0, 0);
    g->setRowStretch(1, 1);
    auto* p = new QGridLayout(Panel1);
    // Puts one row in the grid: label, function list and live state. Axes take rows 0 to 5 and
    // buttons rows 6 to 9.
    auto fila = [this, p](TFila& f, int n, const QString& lista, QWidget* estado) {
        f.label = new QLabel(Panel1);
        f.lista = new QComboBox(Panel1);
        f.lista->setObjectName(lista);
        f.estado = estado;
        p->addWidget(f.label, n, 0);
        p->addWidget(f.lista, n, 1);
        p->addWidget(f.estado, n, 2);
    };
    for (int i = 0; i < TJoystick_Opciones::Num_Ejes; ++i) {
        auto* barra = new QSlider(Qt::Horizontal, Panel1);
        barra->setObjectName(QStringLiteral("TrackBar%1").arg(i + 1));
        barra->setRange(0, 100);
        // Axis 3 gets the name ComboBox8, not ComboBox4, because ComboBox4 to ComboBox7 belong to
        // the four buttons.
        fila(Ejes[i], i, QStringLiteral("ComboBox%1").arg(Listas_Ejes[i]), barra);
        QObject::connect(Ejes[i].lista, &QComboBox::currentIndexChanged, this,
                         [this, i](int f) { Cambio_Lista(true, i, f); });
    }
    for (int i = 0; i < TJoystick_Opciones::Num_Botones; ++i) {
        auto* caja = new QCheckBox(Panel1);
        caja->setObjectName(QStringLiteral("CheckBox%1").arg(i + 1));
        fila(Botones[i], TJoystick_Opciones::Num_Ejes + i, QStringLiteral("ComboBox%1").arg(4 + i), caja);
        QObject::connect(Botones[i].lista, &QComboBox::currentIndexChanged, this,
                         [this, i](int f) { Cambio_Lista(false, i, f); });
    }
    CheckBox5 = new QCheckBox(Panel1);
    CheckBox5->setObjectName("CheckBox5");
    LabelJoystickDetected = new QLabel(Panel1);
    LabelJoystickDetected->setObjectName("LabelJoystickDetected");
    // Rows 10 and 11 come right after the six axes and four buttons; a larger Num_Ejes or
    // Num_Botones would need these two moved down.
    p->addWidget(CheckBox5, 10, 0, 1, 3);
    p->addWidget(LabelJoystickDetected, 11, 0, 1, 3);
    p->setColumnStretch(2, 1);
    // The clicked signal comes from the user's action and not from setChecked, so loading the page
    // does not save the configuration.
    QObject::connect(CheckBox5, &QCheckBox::clicked, this, [this](bool marcado) {
        config_.activado = marcado;
        joystick_.Guarda_Config(Modo_Config(), config_);
        Habilita_Filas(marcado);
    });
    TimerStatJoystick = new QTimer(this);
    TimerStatJoystick->setInterval(Intervalo_Joystick);
    QObject::connect(TimerStatJoystick, &QTimer::timeout, this, [this] { Lee_Joystick(); });
}

void TFrame_Opciones3D_Joystick::Carga()
{
    // Without this flag, filling a list would select its first entry and Cambio_Lista would save
    // function 0 over the stored one. It starts as true, so changes before the first load are
    // ignored too.
    cargando_ = true;
    config_ = joystick_.Lee_Config(Modo_Config());
    if (modo_ == Modo_Deteccion) {
        // Only the detection message stays visible. The check box is hidden as well but still has
        // to be checked, because Lee_Joystick returns at once when it is not.
        for (QWidget* w : Panel1->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            w->setVisible(w == LabelJoystickDetected);
        // Detection runs whatever the stored flag says.
        CheckBox5->setChecked(true);
    } else {
        const std::vector<DString> ejes = joystick_.Funciones_Ejes(), botones = joystick_.Funciones_Botones();
        for (int i = 0; i < TJoystick_Opciones::Num_Ejes; ++i) {
            Ejes[i].label->setText(Texto_Seccion(Idioma3D, Linea_Eje) + QStringLiteral(" %1").arg(i + 1));
            Llena(Ejes[i].lista, ejes);
            // The names come in code order, so the stored function code is also the position in
            // the list.
            Selecciona(Ejes[i].lista, config_.ejes[i]);
        }
        for (int i = 0; i < TJoystick_Opciones::Num_Botones; ++i) {
            Botones[i].label->setText(Texto_Seccion(Idioma3D, Linea_Boton) + QStringLiteral(" %1").arg(i + 1));
            Llena(Botones[i].lista, botones);
            Selecciona(Botones[i].lista, config_.botones[i]);
        }
        CheckBox5->setEnabled(true);
        CheckBox5->setText(QStringLiteral("Use joystick here"));
        CheckBox5->setChecked(config_.activado);
        Habilita_Filas(config_.activado);
    }
    cargando_ = false;
    // The first reading arrives one interval later, once the rows are filled.
    TimerStatJoystick->start();
}

// Stores the chosen function in config_ and saves the whole configuration of the mode. A negative
// position means that the list has no selection, and the stored function is then kept. The two
// arrays differ in length but both decay to int32_t*, which lets one expression pick between them.
void TFrame_Opciones3D_Joystick::Cambio_Lista(bool eje, int i, int funcion)
{
    if (cargando_ || funcion < 0) return;
    (eje ? config_.ejes : config_.botones)[i] = funcion;
    joystick_.Guarda_Config(Modo_Config(), config_);
}

// The order matters: all the direct children of the panel are switched first and the exceptions
// follow. The button boxes only display state, so they are never enabled. CheckBox5 must stay
// enabled, or the user could not turn the joystick on again.
void TFrame_Opciones3D_Joystick::Habilita_Filas(bool habilitado)
{
    for (QWidget* w : Panel1->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) w->setEnabled(habilitado);
    for (const TFila& b : Botones) b.estado->setEnabled(false);
    CheckBox5->setEnabled(true);
    LabelJoystickDetected->setEnabled(true);
}

void TFrame_Opciones3D_Joystick::Lee_Joystick()
{
    // The timer keeps running while the box is unchecked, but its ticks do nothing and the page
    // keeps its last state.
    if (!CheckBox5->isChecked()) return;
    TJoystick_Opciones::TEstado e;
    const bool leido = joystick_.Lee_Estado(e);
    LabelJoystickDetected->setText(Texto_Seccion(Idioma3D, leido ? Linea_Detectado : Linea_Sin_Joystick));
    // Axis values from -1 to 1 become bar positions from 0 to 100: the centre, 0, gives 50 and 0.5
    // gives 75. Without a reading the bars stay where they were.
    if (leido)
        for (int i = 0; i < TJoystick_Opciones::Num_Ejes; ++i)
            static_cast<QSlider*>(Ejes[i].estado)->setValue(int(std::trunc((e.ejes[i] + 1) * 50)));
    // Detection shows nothing but the message, so it must leave before the code below makes the
    // rows visible again.
    if (modo_ == Modo_Deteccion) return;
    for (int i = 0; i < TJoystick_Opciones::Num_Ejes; ++i) {
        // Rows 1 to 3 with any joystick, the others when it has that many axes.
        const bool visible = leido && (i < 3 || e.num_ejes > i);
        for (QWidget* w : {static_cast<QWidget*>(Ejes[i].label), static_cast<QWidget*>(Ejes[i].lista), Ejes[i].estado})
            w->setVisible(visible);
    }
    for (int i = 0; i < TJoystick_Opciones::Num_Botones; ++i) {
        // With two buttons reported, rows 0 and 1 show and the others are hidden. The count is 0
        // in a new TEstado.
        const bool visible = e.num_botones > i;
        for (QWidget* w :
             {static_cast<QWidget*>(Botones[i].label), static_cast<QWidget*>(Botones[i].lista), Botones[i].estado})
            w->setVisible(visible);
        // Bit i holds button i: a value of 5, binary 101, checks the first and third boxes.
        static_cast<QCheckBox*>(Botones[i].estado)->setChecked((e.botones >> i) & 1u);
    }
}

QString TFrame_Opciones3D_Joystick::Titulo()
{
    // The page of each mode of the joystick names that mode after the word.
    QString t = Texto_Seccion(Idioma3D, Linea_Joystick);
    if (modo_ >= 0 && modo_ < 4) t += " " + Texto_Seccion(Idioma3D, Linea_Modo_Joystick + modo_);
    return t;
}
