/*
 * Edits the animation settings held in ConfigGPS. Carga copies them into the controls, and from
 * there they go back by two routes: the animation mode, the name and repeat boxes and the icon
 * files are stored as soon as the user changes them, while the speed, the icon rotation, the 3-D
 * scale and the time mode wait for Guarda. The icon previews have no state of their own: the event
 * filter paints them from the current settings.
 */
#include "flight/forms/Unit_frame_opciones_animacion.h"

#include "app/mainwindow/Comun_paginas.h"
#include "app/settings/Config.h"
#include "app/view/Servicio_intercambio.h"
#include "base/Idioma_zarvogps.h"
#include "flight/Iconos_vuelos.h"
#include "ui_Unit_frame_opciones_animacion.h"

#include <QEvent>
#include <QImage>
#include <QPainter>

namespace {

constexpr int Linea_Titulo = 4;
constexpr int Tema_Ayuda = 215;
constexpr int Tipo_Dialogo_Iconos = 9;
constexpr int Linea_Cambiar = 25;
constexpr double Velocidad_Minima = 0.01;
constexpr double Escala_Minima = 1;
// A line's position here is the value kept in the setting, so reordering the lines would change
// the meaning of values already stored.
constexpr int Lineas_Modos[] = {162, 163, 164, 165};
constexpr int Lineas_Tiempos[] = {146, 147};

// A value outside 0 to n-1 selects the first entry: with two entries, a stored 5 shows entry 0.
// Clearing first lets Carga run again without doubling the entries.
void Rellena(QComboBox* combo, const int* lineas, int n, int valor)
{
    combo->clear();
    for (int i = 0; i < n; i++) combo->addItem(Texto_Seccion(IdiomaOpciones, lineas[i]));
    combo->setCurrentIndex(valor >= 0 && valor < n ? valor : 0);
}

// QString::number writes a decimal point whatever the system's locale. A speed of 0.04 shows as
// 0.0, which Guarda rejects as too small, so the stored 0.04 survives.
QString Un_Decimal(double v)
{
    return QString::number(v, 'f', 1);
}

// The preview of an icon file, drawn at the top-left corner; nothing when it cannot
// be read.
void Pinta_Previa(QWidget* caja, const DString& fichero)
{
    // A painter on a widget works only while that widget handles a paint event, so this must be
    // reached through eventFilter. The file is read again at each paint, which is why update() is
    // enough to show a new icon.
    QPainter p(caja);
    p.fillRect(caja->rect(), caja->palette().button());
    if (fichero.Es_Vacia()) return;
    const QImage imagen(QString::fromUtf8(fichero.c_str()));
    if (!imagen.isNull()) p.drawImage(0, 0, imagen);
}

} // namespace

// Accepts a decimal comma as well as a point: "1,5" gives 1.5. Empty or unreadable text returns
// false and leaves 0 in `valor`. The text is copied because replace works in place.
bool Lee_Velocidad_Animacion(const QString& texto, double& valor)
{
    bool ok = false;
    valor = QString(texto).replace(u',', u'.').trimmed().toDouble(&ok);
    return ok;
}

TFrame_Opciones_Animacion::TFrame_Opciones_Animacion(bool con_3d, QWidget* parent)
    : TFrame_Opciones("TFrame_Opciones_Animacion", parent), ui(std::make_unique<Ui::TFrame_Opciones_Animacion>())
{
    ui->setupUi(this);
    // This hides just the panel; Carga and Guarda handle the 3-D scale either way.
    ui->PanelIcono3D->setVisible(con_3d);
    // Reading 3-D objects belongs to the 3-D view; the object is chosen there.
    ui->ButtonCambiar3D->setEnabled(false);
    for (QWidget* caja : {ui->PaintBoxIcono, ui->PaintBoxCaido, ui->PaintBoxIcon3D}) caja->installEventFilter(this);
    // activated and clicked come from the user and not from setCurrentIndex or setChecked, so
    // filling the controls in Carga does not write to the settings.
    connect(ui->ComboBoxModoAnimacion, &QComboBox::activated, this,
            [](int i) { ConfigGPS->Modo_Animacion = i; });
    connect(ui->CheckBoxPonerNombre, &QCheckBox::clicked, this, [](bool b) { ConfigGPS->Draw_Pilot_Name = b; });
    connect(ui->CheckBoxRepeat, &QCheckBox::clicked, this, [](bool b) { ConfigGPS->Restart_when_Finish = b; });
    connect(ui->ButtonIcono, &QPushButton::clicked, this, [this] { Cambia_Icono(false); });
    connect(ui->ButtonCambiarCaido, &QPushButton::clicked, this, [this] { Cambia_Icono(true); });
}

TFrame_Opciones_Animacion::~TFrame_Opciones_Animacion() = default;

void TFrame_Opciones_Animacion::Carga()
{
    ui->LabelIntervaloPlay->setText(Texto_Seccion(IdiomaOpciones, 6));
    ui->LabelOpcionesAnimacion->setText(Texto_Seccion(IdiomaOpciones, 161));
    ui->LabelTiempos->setText(Texto_Seccion(IdiomaOpciones, 145));
    ui->LabelIconoVolando->setText(Texto_Seccion(IdiomaOpciones, 34));
    ui->LabelIconoAterrizado->setText(Texto_Seccion(IdiomaOpciones, 35));
    ui->CheckBoxGirarAnimacion->setText(Texto_Seccion(IdiomaOpciones, 63));
    ui->CheckBoxPonerNombre->setText(Texto_Seccion(IdiomaOpciones, 96));
    ui->CheckBoxRepeat->setText(Texto_Seccion(IdiomaOpciones, 130));
    ui->LabelIcono3D->setText(Texto_Seccion(IdiomaVuelos, 188));
    ui->LabelEscalaIcono3D->setText(Texto_Seccion(IdiomaVuelos, 176));
    for (QPushButton* b : {ui->ButtonIcono, ui->ButtonCambiarCaido, ui->ButtonCambiar3D})
        b->setText(Texto_Seccion(IdiomaVuelos, Linea_Cambiar));
    ui->EditIntervaloPlay->setText(Un_Decimal(ConfigGPS->Velocidad.Valor()));
    ui->EditEscalaIcono3D->setText(Un_Decimal(ConfigGPS->Escala_Objetos3D.Valor()));
    Rellena(ui->ComboBoxModoAnimacion, Lineas_Modos, 4, ConfigGPS->Modo_Animacion.Valor());
    Rellena(ui->ComboBoxTiempos, Lineas_Tiempos, 2, ConfigGPS->Animation_Time_Mode.Valor());
    ui->CheckBoxGirarAnimacion->setChecked(ConfigGPS->Girar_Icons_Animacion.Valor());
    ui->CheckBoxPonerNombre->setChecked(ConfigGPS->Draw_Pilot_Name.Valor());
    ui->CheckBoxRepeat->setChecked(ConfigGPS->Restart_when_Finish.Valor());
}

// Input that cannot be used does not stop the rest from being stored; there is no message.
void TFrame_Opciones_Animacion::Guarda()
{
    double v = 0;
    // Below the minimum the earlier speed stays, unlike the scale, which is raised to its minimum:
    // a speed of 0 is ignored, a scale of 0.4 becomes 1.
    if (Lee_Velocidad_Animacion(ui->EditIntervaloPlay->text(), v) && v >= Velocidad_Minima) ConfigGPS->Velocidad = v;
    ConfigGPS->Girar_Icons_Animacion = ui->CheckBoxGirarAnimacion->isChecked();
    bool ok = false;
    const double escala = ui->EditEscalaIcono3D->text().trimmed().toDouble(&ok);
    if (ok) ConfigGPS->Escala_Objetos3D = escala < Escala_Minima ? Escala_Minima : escala;
    ConfigGPS->Animation_Time_Mode = ui->ComboBoxTiempos->currentIndex();
}

QString TFrame_Opciones_Animacion::Titulo() { return Texto_Seccion(IdiomaOpciones, Linea_Titulo); }

void TFrame_Opciones_Animacion::Ayuda() { Abre_Ayuda_Pagina(this, Tema_Ayuda); }

// `caido` chooses the icon setting and its preview box: true for Nom_Icono_Parado, false for
// Nom_Icono_Volando. Leaving the file dialog without a choice changes nothing.
void TFrame_Opciones_Animacion::Cambia_Icono(bool caido)
{
    // This is a reference, so the assignment below changes the setting itself. It has to come
    // before the repaint, because the preview takes the file name from the setting.
    TstringConfig& ajuste = caido ? ConfigGPS->Nom_Icono_Parado : ConfigGPS->Nom_Icono_Volando;
    DString nombre = ajuste.Valor();
    if (!Pregunta_Nombre_Archivo(Tipo_Dialogo_Iconos, nombre, 0, IdiomaVuelos.Texto(Linea_Cambiar))) return;
    ajuste = nombre;
    Reinicia_Iconos_Defecto();
    (caido ? ui->PaintBoxCaido : ui->PaintBoxIcono)->update();
}

// Returning true for a paint event keeps the box from painting itself over the preview. The 3-D
// box falls into the last branch, where the empty name leaves only the background.
bool TFrame_Opciones_Animacion::eventFilter(QObject* objeto, QEvent* evento)
{
    if (evento->type() != QEvent::Paint) return TFrame_Opciones::eventFilter(objeto, evento);
    if (objeto == ui->PaintBoxIcono) Pinta_Previa(ui->PaintBoxIcono, ConfigGPS->Nom_Icono_Volando.Valor());
    else if (objeto == ui->PaintBoxCaido) Pinta_Previa(ui->PaintBoxCaido, ConfigGPS->Nom_Icono_Parado.Valor());
    else Pinta_Previa(static_cast<QWidget*>(objeto), DString());
    return true;
}
