/*
 * Edits the graph settings held in the global ConfigGPS, mostly one setting per control. Carga
 * copies the settings into the controls, and from then on each user action writes its setting and
 * calls Refresca, so the open graph follows without waiting for an OK. Guarda then writes again
 * the values that can be read straight from the controls. Carga has to run before Guarda and
 * before colour changes count, because cargando_ starts true and the combos start empty. The two
 * dialogs are reached through replaceable functions, so the handlers know only whether a choice
 * was made.
 */
#include "graphs/forms/Unit_frame_opciones_graficas.h"

#include "app/mainwindow/Formularios_graficas.h"
#include "app/mainwindow/Unit_form_seleccion_campos.h"
#include "app/mainwindow/Unit_frame_boton_color.h"
#include "app/settings/Config.h"
#include "base/Idioma_zarvogps.h"
#include "data/Campos.h"
#include "data/Listas_campos.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Decodes UTF-8 and turns a null pointer into an empty string.
QString Texto(const char* t)
{
    return QString::fromUtf8(t ? t : "");
}

// The heading takes row 0 across three columns, so callers place their controls from row 1 down.
// The grid goes back through rejilla, and the caller recovers the panel from it with
// parentWidget().
QWidget* Panel(QWidget* padre, const char* nombre, const char* titulo, QGridLayout*& rejilla)
{
    QWidget* p = TFrame_Opciones::Panel_Blanco(padre, nombre);
    rejilla = new QGridLayout(p);
    auto* cabecera = new QLabel(Texto(titulo), p);
    QFont negrita = cabecera->font();
    negrita.setBold(true);
    cabecera->setFont(negrita);
    rejilla->addWidget(cabecera, 0, 0, 1, 3);
    return p;
}

} // namespace

// The graph frame may be null and is not owned: nothing here deletes it, so it has to outlive the
// page's use of it.
TFrame_Opciones_Graficas::TFrame_Opciones_Graficas(TFrameGraficasBase* graficas, QWidget* parent)
    : TFrame_Opciones("TFrame_Opciones_Graficas", parent), graficas_(graficas)
{
    setObjectName("TFrame_Opciones_Graficas");
    resize(476, 339);
    auto* capas = new QVBoxLayout(this);
    QGridLayout* arriba = nullptr;
    QGridLayout* abajo = nullptr;
    capas->addWidget(Panel(this, "Panel2", IdiomaOpciones.Texto(132), arriba));
    capas->addWidget(Panel(this, "Panel1", IdiomaOpciones.Texto(133), abajo));
    capas->addStretch(1);
    QWidget* p2 = arriba->parentWidget();
    Frame_Boton_Color_Grafica = new TFrame_Boton_Color(p2);
    Frame_Boton_Color_Grafica2 = new TFrame_Boton_Color(p2);
    CheckBoxGradient = new QCheckBox(p2);
    LabelIgnorarDia = new QLabel(p2);
    ComboBox_IgnoraDia = new QComboBox(p2);
    CheckBoxAltSuelo = new QCheckBox(p2);
    ButtonImage = new QPushButton("Image", p2);
    CheckBoxImage = new QCheckBox("Background image", p2);
    arriba->addWidget(Frame_Boton_Color_Grafica, 1, 0);
    arriba->addWidget(Frame_Boton_Color_Grafica2, 1, 1);
    arriba->addWidget(CheckBoxGradient, 2, 0, 1, 2);
    arriba->addWidget(LabelIgnorarDia, 3, 0, Qt::AlignRight);
    arriba->addWidget(ComboBox_IgnoraDia, 3, 1);
    arriba->addWidget(CheckBoxAltSuelo, 4, 0, 1, 2);
    arriba->addWidget(ButtonImage, 5, 0);
    arriba->addWidget(CheckBoxImage, 5, 1);
    QWidget* p1 = abajo->parentWidget();
    LabelCampoX = new QLabel(p1);
    ComboBoxCampX = new QComboBox(p1);
    LabelCampoY = new QLabel(p1);
    ButtonCamposY = new QPushButton(p1);
    CheckBoxCamposExtra = new QCheckBox(p1);
    ButtonCamposExtra = new QPushButton(p1);
    CheckBoxLeyenda = new QCheckBox(p1);
    abajo->addWidget(LabelCampoX, 1, 0, Qt::AlignRight);
    abajo->addWidget(ComboBoxCampX, 1, 1);
    abajo->addWidget(LabelCampoY, 2, 0, Qt::AlignRight);
    abajo->addWidget(ButtonCamposY, 2, 1);
    abajo->addWidget(CheckBoxCamposExtra, 3, 0);
    abajo->addWidget(ButtonCamposExtra, 3, 1);
    abajo->addWidget(CheckBoxLeyenda, 4, 0);
    // The signals activated and clicked come from user actions, not from setCurrentIndex or
    // setChecked. Carga can therefore fill these controls without running the handlers; with
    // currentIndexChanged or toggled, each load would write settings and repaint.
    QObject::connect(ComboBox_IgnoraDia, &QComboBox::activated, [this] { ComboBox_IgnoraDiaChange(); });
    QObject::connect(ComboBoxCampX, &QComboBox::activated, [this] { ComboBoxCampXChange(); });
    QObject::connect(CheckBoxAltSuelo, &QCheckBox::clicked, [this] { CheckBoxAltSueloClick(); });
    QObject::connect(CheckBoxGradient, &QCheckBox::clicked, [this] { CheckBoxGradientClick(); });
    QObject::connect(CheckBoxImage, &QCheckBox::clicked, [this] { CheckBoxImageClick(); });
    QObject::connect(CheckBoxCamposExtra, &QCheckBox::clicked, [this] { CheckBoxCamposExtraClick(); });
    QObject::connect(CheckBoxLeyenda, &QCheckBox::clicked, [this] { CheckBoxLeyendaClick(); });
    QObject::connect(ButtonImage, &QPushButton::clicked, [this] { ButtonImageClick(); });
    QObject::connect(ButtonCamposY, &QPushButton::clicked, [this] { ButtonCamposYClick(); });
    QObject::connect(ButtonCamposExtra, &QPushButton::clicked, [this] { ButtonCamposExtraClick(); });
    Elige_Campos = [this](TCampos& elegidos, const TCampos& ofrecidos) {
        TForm_Seleccion_Campos f(this);
        return f.Ejecuta(elegidos, ofrecidos, true);
    };
    // A cancelled dialog gives an empty name, which is stored in fichero as well, so callers must
    // look at the result before using it.
    Elige_Imagen = [this](std::string& fichero) {
        const QString f = QFileDialog::getOpenFileName(this, QString(), QString(), "Bitmaps (*.bmp)");
        fichero = f.toStdString();
        return !f.isEmpty();
    };
}

QString TFrame_Opciones_Graficas::Titulo()
{
    // The ampersand marks a menu shortcut and would show up in a title: "&Graphs" becomes
    // "Graphs".
    return Texto(IdiomaVuelos.Texto(41)).remove('&');
}

// Can run again on the same page: texts are set anew and the combos emptied first, so their items
// don't pile up. The flag cargando_ covers the whole load, since the colour buttons report through
// a callback rather than a user-only signal.
void TFrame_Opciones_Graficas::Carga()
{
    cargando_ = true;
    LabelIgnorarDia->setText(Texto(IdiomaVuelos.Texto(284)));
    LabelCampoX->setText(Texto(IdiomaVuelos.Texto(78)));
    LabelCampoY->setText(Texto(IdiomaVuelos.Texto(257)));
    CheckBoxGradient->setText(Texto(IdiomaRelieves.Texto(9)));
    CheckBoxAltSuelo->setText(Texto(IdiomaVuelos.Texto(288)));
    ButtonCamposY->setText(Texto(IdiomaVuelos.Texto(289)));
    CheckBoxCamposExtra->setText(Texto(IdiomaVuelos.Texto(286)));
    ButtonCamposExtra->setText(Texto(IdiomaVuelos.Texto(285)));
    CheckBoxLeyenda->setText(Texto(IdiomaVuelos.Texto(287)));
    ComboBox_IgnoraDia->clear();
    ComboBox_IgnoraDia->addItems({Texto(IdiomaVuelos.Texto(282)), Texto(IdiomaVuelos.Texto(283))});
    // The setting is read as yes or no: 0 picks the first item, any other value the second.
    ComboBox_IgnoraDia->setCurrentIndex(ConfigGPS->IgnorarDia.Valor() ? 1 : 0);
    ComboBoxCampX->clear();
    ComboBoxCampX->addItems({Texto(IdiomaVuelos.Texto(79)), Texto(IdiomaVuelos.Texto(80))});
    // Any value but 0, the default -1 included, graphs by distance.
    ComboBoxCampX->setCurrentIndex(ConfigGPS->ParamX_Graficas.Valor() != 0 ? 1 : 0);
    CheckBoxCamposExtra->setChecked(ConfigGPS->CamposExtra.Valor());
    ButtonCamposExtra->setEnabled(ConfigGPS->CamposExtra.Valor());
    CheckBoxLeyenda->setChecked(ConfigGPS->Leyenda.Valor());
    CheckBoxGradient->setChecked(ConfigGPS->Gradient.Valor());
    CheckBoxAltSuelo->setVisible(true);
    CheckBoxAltSuelo->setChecked(ConfigGPS->Draw_LandAltitude_Graph.Valor());
    CheckBoxImage->setChecked(ConfigGPS->ActivaBackImage.Valor());
    Frame_Boton_Color_Grafica->Inicializa(uint32_t(ConfigGPS->Background.Valor()), false,
                                          IdiomaBalizas.Texto(17), false);
    Frame_Boton_Color_Grafica2->Inicializa(uint32_t(ConfigGPS->Background2.Valor()), false, "", false);
    Frame_Boton_Color_Grafica2->setVisible(true);
    for (TFrame_Boton_Color* b : {Frame_Boton_Color_Grafica, Frame_Boton_Color_Grafica2}) {
        b->Cambiado = [this](TFrame_Boton_Color* boton) { Cambia_Color(boton); };
        // The button frame lays its label and button out itself: it keeps their room.
        b->setMinimumSize(QSize(b->childrenRect().right() + 1, b->childrenRect().bottom() + 1));
    }
    cargando_ = false;
}

// Needs a Carga before it: an empty combo has index -1, which would be stored and read back as the
// second item. The X kind, ground altitude, picture and field lists are left out because their
// handlers have already stored them.
void TFrame_Opciones_Graficas::Guarda()
{
    ConfigGPS->Background = int32_t(Frame_Boton_Color_Grafica->Retorna_Color());
    ConfigGPS->Background2 = int32_t(Frame_Boton_Color_Grafica2->Retorna_Color());
    ConfigGPS->IgnorarDia = ComboBox_IgnoraDia->currentIndex();
    ConfigGPS->CamposExtra = CheckBoxCamposExtra->isChecked();
    ConfigGPS->Leyenda = CheckBoxLeyenda->isChecked();
    ConfigGPS->Gradient = CheckBoxGradient->isChecked();
}

// Without a graph frame the handlers still store their settings; only the repaint and its count
// are skipped.
void TFrame_Opciones_Graficas::Refresca()
{
    if (!graficas_) return;
    Refrescos++;
    graficas_->Repintate();
}

// Ignored while Carga fills the buttons. A button other than the first counts as the second
// background, and choosing the colour already stored causes no repaint.
void TFrame_Opciones_Graficas::Cambia_Color(TFrame_Boton_Color* boton)
{
    if (cargando_) return;
    TintConfig& ajuste = boton == Frame_Boton_Color_Grafica ? ConfigGPS->Background : ConfigGPS->Background2;
    const int32_t color = int32_t(boton->Retorna_Color());
    if (ajuste.Valor() == color) return;
    ajuste = color;
    Refresca();
}

void TFrame_Opciones_Graficas::ComboBox_IgnoraDiaChange()
{
    ConfigGPS->IgnorarDia = ComboBox_IgnoraDia->currentIndex();
    Refresca();
}

void TFrame_Opciones_Graficas::CheckBoxAltSueloClick()
{
    ConfigGPS->Draw_LandAltitude_Graph = CheckBoxAltSuelo->isChecked();
    Refresca();
}

void TFrame_Opciones_Graficas::CheckBoxGradientClick()
{
    ConfigGPS->Gradient = CheckBoxGradient->isChecked();
    Frame_Boton_Color_Grafica2->setVisible(CheckBoxGradient->isChecked());
    Refresca();
}

// Cancelling keeps the previous picture. Choosing one doesn't switch it on: that stays with
// CheckBoxImage.
void TFrame_Opciones_Graficas::ButtonImageClick()
{
    std::string fichero;
    if (!Elige_Imagen(fichero)) return;
    ConfigGPS->BackImage = fichero.c_str();
    Refresca();
}

void TFrame_Opciones_Graficas::CheckBoxImageClick()
{
    ConfigGPS->ActivaBackImage = CheckBoxImage->isChecked();
    Refresca();
}

// Stores just 0 or 1. A default of -1 is shown as the second item and stays -1 until the user
// picks something; picking that same item then stores 1.
void TFrame_Opciones_Graficas::ComboBoxCampXChange()
{
    ConfigGPS->ParamX_Graficas = ComboBoxCampX->currentIndex() != 0 ? 1 : 0;
    Refresca();
}

// Works on copies: the setting's text is parsed into elegidos, ofrecidos fills the list to choose
// from, and the dialog edits elegidos. Only an accepted choice is turned back into text and
// stored, so cancelling leaves the setting untouched and repaints nothing.
void TFrame_Opciones_Graficas::Elige_Lista(TstringConfig& ajuste, void (*ofrecidos)(TCampos&))
{
    TCampos elegidos, oferta;
    elegidos.Lee_Texto(ajuste.c_str());
    ofrecidos(oferta);
    if (!Elige_Campos(elegidos, oferta)) return;
    DString texto;
    elegidos.Retorna_Texto(texto);
    ajuste = texto;
    Refresca();
}

void TFrame_Opciones_Graficas::ButtonCamposYClick()
{
    Elige_Lista(ConfigGPS->Graficas, Campos_Eje_Y);
}

// Unchecking only disables the button; the chosen fields stay in GraficaLeyenda for when the box
// is checked again.
void TFrame_Opciones_Graficas::CheckBoxCamposExtraClick()
{
    ConfigGPS->CamposExtra = CheckBoxCamposExtra->isChecked();
    ButtonCamposExtra->setEnabled(CheckBoxCamposExtra->isChecked());
    Refresca();
}

void TFrame_Opciones_Graficas::ButtonCamposExtraClick()
{
    Elige_Lista(ConfigGPS->GraficaLeyenda, Campos_Barra_Estado);
}

void TFrame_Opciones_Graficas::CheckBoxLeyendaClick()
{
    ConfigGPS->Leyenda = CheckBoxLeyenda->isChecked();
    Refresca();
}
