/*
 * Builds two option pages and moves their values to and from ConfigGPS. Carga fills the widgets
 * and Guarda stores what is left to store. The drawing mode and the two overlay boxes don't wait
 * for that: their handlers write the setting and call Notifica at once. While cargando_ is set
 * these handlers do nothing, and since it starts as true, they stay quiet until the first Carga
 * has finished.
 */
#include "view3d/forms/Frames_opciones_3d.h"
#include "app/mainwindow/Pregunta_nombre_archivo.h"
#include "app/settings/Config.h"
#include "base/Idioma_zarvogps.h"
#include "base/Nom_fitx.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cstdlib>

namespace {

QString Texto(const TIdiomaSeccion& s, int n)
{
    return QString::fromUtf8(s.Texto(n));
}

// The kind of file that the logo picker asks for, as the file dialog numbers it.
constexpr int Tipo_Imagen = 30;

} // namespace

// --- 3-D track ---

TFrame_Opciones3D_Track::TFrame_Opciones3D_Track(QWidget* parent)
    : TFrame_Opciones("TFrame_Opciones3D_Track", parent)
{
    auto* g = new QGridLayout(this);
    LabelEspesor = new QLabel(this);
    LabelEspesor->setObjectName("LabelEspesor");
    EditEspesor = new QLineEdit(this);
    EditEspesor->setObjectName("EditEspesor");
    RadioGroupModoPintar = new QGroupBox(this);
    RadioGroupModoPintar->setObjectName("RadioGroupModoPintar");
    auto* v = new QVBoxLayout(RadioGroupModoPintar);
    for (int i = 0; i < 3; ++i) {
        Modos[i] = new QRadioButton(RadioGroupModoPintar);
        Modos[i]->setObjectName(QStringLiteral("RadioModoPintar%1").arg(i));
        v->addWidget(Modos[i]);
        // Guarda stores the whole page, so a line width or thermals box changed earlier is saved
        // along with the mode. It has to run before Notifica, because the view rebuilds its tracks
        // from the settings.
        QObject::connect(Modos[i], &QRadioButton::clicked, this, [this] {
            if (cargando_) return;
            Guarda();
            if (Notifica) Notifica(1);
        });
    }
    CheckBoxTransparentThermals = new QCheckBox(this);
    CheckBoxTransparentThermals->setObjectName("CheckBoxTransparentThermals");
    g->addWidget(LabelEspesor, 0, 0);
    g->addWidget(EditEspesor, 0, 1);
    g->addWidget(RadioGroupModoPintar, 1, 0, 1, 3);
    g->addWidget(CheckBoxTransparentThermals, 2, 0, 1, 3);
    g->setRowStretch(3, 1);
    g->setColumnStretch(2, 1);
}

void TFrame_Opciones3D_Track::Carga()
{
    // The flag stays up until every widget has its value, so half-loaded contents are never
    // written back by a handler.
    cargando_ = true;
    LabelEspesor->setText(Texto(IdiomaRelieves, 55));
    EditEspesor->setText(QString::number(ConfigGPS->Espesor_Track_3D.Valor()));
    const int modo = int(ConfigGPS->Modo_Pintar_Track_Suelo_3D.Valor());
    for (int i = 0; i < 3; ++i) {
        Modos[i]->setText(Texto(IdiomaRelieves, 123 + i));
        // Qt won't uncheck the active radio of a group through setChecked(false); it is the true
        // call for the stored mode that releases the old one.
        Modos[i]->setChecked(i == modo);
    }
    CheckBoxTransparentThermals->setText(Texto(Idioma3D, 50));
    CheckBoxTransparentThermals->setChecked(ConfigGPS->TransparentThermals.Valor());
    cargando_ = false;
}

// The width takes the leading digits of the text: "3.5" gives 3, and an empty or non-numeric text
// gives 0. No range is applied here.
void TFrame_Opciones3D_Track::Guarda()
{
    // The integer the text begins with, as the settings read numbers.
    ConfigGPS->Espesor_Track_3D = int(std::strtol(EditEspesor->text().toUtf8().constData(), nullptr, 10));
    // If no radio is checked, as after loading a mode outside 0 to 2 into a new page, the stored
    // mode is left alone.
    for (int i = 0; i < 3; ++i)
        if (Modos[i]->isChecked()) ConfigGPS->Modo_Pintar_Track_Suelo_3D = i;
    ConfigGPS->TransparentThermals = CheckBoxTransparentThermals->isChecked();
}

QString TFrame_Opciones3D_Track::Titulo()
{
    // The text is a menu entry, where & marks the shortcut letter, so it is removed for the title.
    return Texto(IdiomaMenu, 42).remove(u'&');
}

// --- Overlays ---

TFrame_Opciones3D_Superposiciones::TFrame_Opciones3D_Superposiciones(QWidget* parent)
    : TFrame_Opciones("TFrame_Opciones3D_Superposiciones", parent)
{
    auto* g = new QGridLayout(this);
    CheckBoxBrujula = new QCheckBox(this);
    CheckBoxBrujula->setObjectName("CheckBoxBrujula");
    ImageBrujula = new QLabel(this);
    ImageBrujula->setObjectName("ImageBrujula");
    CheckBoxGraficas = new QCheckBox(this);
    CheckBoxGraficas->setObjectName("CheckBoxGraficas");
    ImageGrafica = new QLabel(this);
    ImageGrafica->setObjectName("ImageGrafica");
    EditLogo = new QLineEdit(this);
    EditLogo->setObjectName("EditLogo");
    BotExplorar = new QPushButton(QStringLiteral("..."), this);
    BotExplorar->setObjectName("BotExplorar");
    g->addWidget(CheckBoxBrujula, 0, 0);
    g->addWidget(ImageBrujula, 0, 1);
    g->addWidget(CheckBoxGraficas, 1, 0);
    g->addWidget(ImageGrafica, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Logo"), this), 2, 0);
    g->addWidget(EditLogo, 2, 1);
    g->addWidget(BotExplorar, 2, 2);
    g->setRowStretch(3, 1);
    g->setColumnStretch(1, 1);
    // Shared by both boxes: stores the box's state in the setting given by reference, then tells
    // the view. The cargando_ test is needed because toggled is also sent when Carga changes a box
    // by code.
    auto cambio = [this](TboolConfig& ajuste, QCheckBox* c) {
        if (cargando_) return;
        ajuste = c->isChecked();
        if (Notifica) Notifica(1);
    };
    QObject::connect(CheckBoxBrujula, &QCheckBox::toggled, this,
                     [this, cambio] { cambio(ConfigGPS->Draw_Compass_3D, CheckBoxBrujula); });
    QObject::connect(CheckBoxGraficas, &QCheckBox::toggled, this,
                     [this, cambio] { cambio(ConfigGPS->Draw_Graphs_3D, CheckBoxGraficas); });
    QObject::connect(BotExplorar, &QPushButton::clicked, this, [this] {
        // The dialog starts from the name in the edit. A cancelled dialog leaves the edit as it
        // was, and a chosen name reaches the settings only through Guarda.
        TStringNomFitx nombre(EditLogo->text().toUtf8().constData());
        if (Pregunta_Nombre_Archivo(Tipo_Imagen, nombre, Abrir_Uno, "LOGO!!!"))
            EditLogo->setText(QString::fromUtf8(nombre.c_str()));
    });
}

void TFrame_Opciones3D_Superposiciones::Carga()
{
    cargando_ = true;
    CheckBoxBrujula->setText(Texto(Idioma3D, 59));
    CheckBoxBrujula->setChecked(ConfigGPS->Draw_Compass_3D.Valor());
    CheckBoxGraficas->setText(Texto(Idioma3D, 60));
    CheckBoxGraficas->setChecked(ConfigGPS->Draw_Graphs_3D.Valor());
    EditLogo->setText(QString::fromUtf8(ConfigGPS->Logo_3D_Name.Valor().c_str()));
    // The sample pictures come from the program's own folder. If one can't be read, QPixmap is
    // null and its label stays empty.
    const DString carpeta = Retorna_Directorio_Exe() + "/symbols/internal/";
    ImageBrujula->setPixmap(QPixmap(QString::fromUtf8((carpeta + "3Dcompass.bmp").c_str())));
    ImageGrafica->setPixmap(QPixmap(QString::fromUtf8((carpeta + "3Dgraph.bmp").c_str())));
    cargando_ = false;
}

// Only the logo is left to store, because the two boxes write their settings when toggled.
void TFrame_Opciones3D_Superposiciones::Guarda()
{
    ConfigGPS->Logo_3D_Name = DString(EditLogo->text().toUtf8().constData());
}

QString TFrame_Opciones3D_Superposiciones::Titulo()
{
    return Texto(Idioma3D, 57);
}
