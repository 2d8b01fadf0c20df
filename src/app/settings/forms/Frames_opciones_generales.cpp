/*
 * Holds four settings pages: general, international, night view and 2-D view. Each has a Carga
 * that copies ConfigGPS into the controls, but the way back differs. The general page writes in
 * Guarda, the international page hands on units and font at once and leaves the language to
 * Guarda, and the night page stores a change in its handlers and announces it with
 * Avisa_Config_Cambiada. On the 2-D page colour and scroll bars act at once and the other boxes
 * are stored by Guarda. The last three pages use a flag to tell signals caused by loading from the
 * user's changes.
 */
#include "app/settings/forms/Frames_opciones_generales.h"

#include "app/mainwindow/Unit_form_seleccion_campos.h"
#include "app/mainwindow/Unit_frame_boton_color.h"
#include "app/settings/Config.h"
#include "app/mainwindow/Comun_paginas.h"
#include "app/view/Datos_zarvogps.h"
#include "base/Idioma_zarvogps.h"
#include "base/Nom_fitx.h"
#include "coords/forms/Listas_combo.h"
#include "drawing/Idc_coord.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QVBoxLayout>
#include <cmath>
#include <cstring>

// --- General page ---

TFrame_Opciones_Generales::TFrame_Opciones_Generales(QWidget* parent)
    : TFrame_Opciones("TFrame_Opciones_Generales", parent)
{
    auto* v = new QVBoxLayout(this);
    CheckBoxMaximizado = Crea_Check(this, "CheckBoxMaximizado");
    CheckBoxCargarAnteriores = Crea_Check(this, "CheckBoxCargarAnteriores");
    BotonStatus = new QPushButton(this);
    BotonStatus->setObjectName("BotonStatus");
    CheckBoxSearchNewVersion = Crea_Check(this, "CheckBoxSearchNewVersion");
    v->addWidget(CheckBoxMaximizado);
    v->addWidget(CheckBoxCargarAnteriores);
    v->addWidget(BotonStatus, 0, Qt::AlignLeft);
    v->addWidget(CheckBoxSearchNewVersion);
    v->addStretch(1);
    QObject::connect(BotonStatus, &QPushButton::clicked, this, [this] { BotonStatusClick(); });
}

void TFrame_Opciones_Generales::Carga()
{
    CheckBoxMaximizado->setText(Texto_Seccion(IdiomaOpciones, 88));
    CheckBoxCargarAnteriores->setText(Texto_Seccion(IdiomaOpciones, 89));
    BotonStatus->setText(Texto_Seccion(IdiomaOpciones, 26));
    CheckBoxSearchNewVersion->setText(Texto_Seccion(IdiomaOpciones, 160));
    // 2 stands for maximised. Another saved value shows the box unchecked, and Guarda stores an
    // unchecked box as 1.
    CheckBoxMaximizado->setChecked(ConfigGPS->WindowsMaximizeMode.Valor() == 2);
    CheckBoxCargarAnteriores->setChecked(ConfigGPS->Cargar_Ultimos_Objetos.Valor());
    CheckBoxSearchNewVersion->setChecked(ConfigGPS->Search_New_Version_.Valor());
    CheckBoxSearchNewVersion->show();
}

// Expects Carga to have run, or the boxes' initial state would replace the saved values.
void TFrame_Opciones_Generales::Guarda()
{
    ConfigGPS->Cargar_Ultimos_Objetos = CheckBoxCargarAnteriores->isChecked();
    ConfigGPS->Search_New_Version_ = CheckBoxSearchNewVersion->isChecked();
    ConfigGPS->WindowsMaximizeMode = CheckBoxMaximizado->isChecked() ? 2 : 1;
}

QString TFrame_Opciones_Generales::Titulo()
{
    return Texto_Seccion(IdiomaOpciones, 90);
}

void TFrame_Opciones_Generales::Ayuda()
{
    Abre_Ayuda_Pagina(this, 2);
}

void TFrame_Opciones_Generales::BotonStatusClick()
{
    TForm_Seleccion_Campos::Campos_Barra_Status();
}

// --- International page ---

namespace {

// combo and label are object names, not texts to show. magnitud is the code that
// Llena_Combo_Unidades and Lee_Combo_Unidades both receive, so a combo is filled and read for the
// same quantity.
struct TUnidadPagina {
    const char* combo;
    const char* label;
    int linea; // of "Opciones"
    int magnitud;
};

// The position gives the row in the form and the index in Labels and Combos. magnitud is a
// separate code and does not follow it: the sixth row has 8 and the seventh 7.
const TUnidadPagina Unidades_Pagina[TFrame_Opciones_Internacional::Num_Unidades] = {
    {"ComboBoxDistancia", "LabellDistancia", 9, 1},       {"ComboBoxAlturas", "LabelAlturas", 45, 2},
    {"ComboBoxVelocidad", "LabelVelocidad", 46, 3},       {"ComboBoxVario", "LabelVario", 47, 4},
    {"ComboBoxTemperatura", "LabelTemperatura", 48, 5},   {"ComboBoxAnillo", "LabelAnillo", 62, 8},
    {"ComboBoxAcel", "LabelAceleracion", 95, 7},          {"ComboBoxEscalas", "LabelEscalas", 300, 13},
    {"ComboBoxAreas", "LabelAreas", 102, 17},             {"ComboBoxEnergia", "LabelEnergia", 127, 23},
};

} // namespace

// idioma_cambiado may be null. Otherwise it points to a byte of the caller's that must outlive the
// page, as it is written when the user picks a language. fuente_cambiada may be empty.
TFrame_Opciones_Internacional::TFrame_Opciones_Internacional(uint8_t* idioma_cambiado,
                                                             std::function<void()> fuente_cambiada, QWidget* parent)
    : TFrame_Opciones("TFrame_Opciones_Internacional", parent), idioma_cambiado_(idioma_cambiado),
      fuente_cambiada_(std::move(fuente_cambiada))
{
    auto* form = new QFormLayout(this);
    form->setLabelAlignment(Qt::AlignRight);
    LabelIdioma = new QLabel(this);
    LabelIdioma->setObjectName("LabelIdioma");
    ComboBoxIdiomas = new QComboBox(this);
    ComboBoxIdiomas->setObjectName("ComboBoxIdiomas");
    form->addRow(LabelIdioma, ComboBoxIdiomas);
    for (int i = 0; i < Num_Unidades; ++i) {
        Labels[i] = new QLabel(this);
        Labels[i]->setObjectName(Unidades_Pagina[i].label);
        Combos[i] = new QComboBox(this);
        Combos[i]->setObjectName(Unidades_Pagina[i].combo);
        form->addRow(Labels[i], Combos[i]);
        // The choice is passed on as soon as it is made, so Guarda has no units to deal with. The
        // index test leaves out the -1 that clear() gives.
        QObject::connect(Combos[i], &QComboBox::currentIndexChanged, this, [this, i](int) {
            if (!cargando_ && Combos[i]->currentIndex() >= 0)
                Lee_Combo_Unidades(*Combos[i], Unidades_Pagina[i].magnitud, true);
        });
    }
    BotonFuentesForms = new QPushButton(QStringLiteral("Font..."), this);
    BotonFuentesForms->setObjectName("BotonFuentesForms");
    form->addRow(QString(), BotonFuentesForms);
    // Marks that the language was touched; the change itself waits for Guarda. The mark is not
    // taken back here if the user returns to the first language.
    QObject::connect(ComboBoxIdiomas, &QComboBox::currentIndexChanged, this, [this](int) {
        if (!cargando_ && idioma_cambiado_)
            *idioma_cambiado_ = 1;
    });
    QObject::connect(BotonFuentesForms, &QPushButton::clicked, this, [this] { BotonFuentesFormsClick(); });
}

void TFrame_Opciones_Internacional::Carga()
{
    // Without the flag, filling the language combo would set the caller's byte, and the unit
    // combos would be read back while still being filled.
    cargando_ = true;
    ComboBoxIdiomas->clear();
    ComboBoxIdiomas->addItems(Lista_Idiomas());
    ComboBoxIdiomas->setCurrentIndex(ConfigGPS->num_idioma.Valor());
    LabelIdioma->setText(Texto_Seccion(IdiomaOpciones, 3));
    for (int i = 0; i < Num_Unidades; ++i) {
        const TUnidadPagina& u = Unidades_Pagina[i];
        Labels[i]->setText(Texto_Seccion(IdiomaOpciones, u.linea));
        Llena_Combo_Unidades(*Combos[i], u.magnitud);
        Labels[i]->setEnabled(true);
        Combos[i]->setEnabled(true);
        Labels[i]->show();
        Combos[i]->show();
    }
    cargando_ = false;
}

// Leaves early when nothing is selected or the language is the saved one, so Cambia_Idioma runs
// for a real change. The texts on the page are not renewed here; Carga does that.
void TFrame_Opciones_Internacional::Guarda()
{
    const int i = ComboBoxIdiomas->currentIndex();
    if (i < 0 || i == ConfigGPS->num_idioma.Valor())
        return;
    ConfigGPS->num_idioma = i;
    IdiomaDefGPS().Cambia_Idioma(i);
}

QString TFrame_Opciones_Internacional::Titulo()
{
    return Texto_Seccion(IdiomaOpciones, 14);
}

void TFrame_Opciones_Internacional::Ayuda()
{
    Abre_Ayuda_Pagina(this, 217);
}

// fuente goes in as the font first shown. On cancel Qt returns that same font, so the caller's
// value is kept and false tells that nothing was chosen.
bool TFrame_Opciones_Internacional::Pide_Fuente(QFont& fuente)
{
    bool ok = false;
    fuente = QFontDialog::getFont(&ok, fuente, this);
    return ok;
}

void TFrame_Opciones_Internacional::BotonFuentesFormsClick()
{
    // The setting is read and written as a LogFont while the dialog works with a QFont, so the
    // font is converted both ways. The callback comes last, when the new font is already in
    // ConfigGPS.
    QFont fuente = Fuente_De(ConfigGPS->Form_Font.LogFont());
    if (!Pide_Fuente(fuente))
        return;
    ConfigGPS->Form_Font.Pon(LogFont_De(fuente));
    if (fuente_cambiada_)
        fuente_cambiada_();
}

// --- Night-view page ---

TFrame_Opciones_Vis_Nocturna::TFrame_Opciones_Vis_Nocturna(QWidget* parent)
    : TFrame_Opciones("TFrame_Opciones_Vis_Nocturna", parent)
{
    auto* v = new QVBoxLayout(this);
    auto* grupo = new QGroupBox(this);
    grupo->setObjectName("RadioGroupModoNocturno");
    auto* vg = new QVBoxLayout(grupo);
    for (int i = 0; i < 3; ++i) {
        Modos[i] = new QRadioButton(grupo);
        vg->addWidget(Modos[i]);
        // A change of choice toggles two buttons, the one left and the one taken; testing marcado
        // lets just the second through, so the settings are written once.
        QObject::connect(Modos[i], &QRadioButton::toggled, this, [this, i](bool marcado) {
            if (marcado && !cargando_)
                RadioGroupModoNocturnoClick(i);
        });
    }
    TrackBarBrillo = new QSlider(Qt::Horizontal, this);
    TrackBarBrillo->setObjectName("TrackBarBrillo");
    // Positions 0 to 255 stand for a brightness of -128 to 127; Carga adds 128 and
    // TrackBarBrilloChange takes it off.
    TrackBarBrillo->setRange(0, 255);
    TrackBarBrillo->setSingleStep(8);
    TrackBarBrillo->setPageStep(64);
    v->addWidget(grupo);
    v->addWidget(TrackBarBrillo);
    v->addStretch(1);
    QObject::connect(TrackBarBrillo, &QSlider::valueChanged, this, [this](int p) {
        if (!cargando_)
            TrackBarBrilloChange(p);
    });
}

void TFrame_Opciones_Vis_Nocturna::Carga()
{
    // Otherwise setChecked() and setValue() would run the handlers and announce a change that the
    // user did not make.
    cargando_ = true;
    static const char* const items[] = {"Allways Normal Vision", "Allways Night Vision", "Automatic Night Vision"};
    for (int i = 0; i < 3; ++i)
        Modos[i]->setText(QString::fromLatin1(items[i]));
    // Two settings make three choices. Automatic is tested first, so it wins if both are true.
    const int item = ConfigGPS->Vision_Nocturna_Auto.Valor() ? 2 : ConfigGPS->Vision_Nocturna.Valor() ? 1 : 0;
    Modos[item]->setChecked(true);
    // Brightness 0 puts the slider at 128 and -28.5 at 99, as int() drops the fraction; QSlider
    // holds values outside its range at the nearest end. The setting itself stays untouched until
    // the slider moves.
    TrackBarBrillo->setValue(int(ConfigGPS->Brightness_Night_Map.Valor() + 128));
    cargando_ = false;
}

QString TFrame_Opciones_Vis_Nocturna::Titulo()
{
    return Texto_Seccion(IdiomaMenu, 148);
}

// Reverses the choice made in Carga: 0 clears both settings, 1 sets Vision_Nocturna and 2 sets
// Vision_Nocturna_Auto. Both are written before the notice, so a listener does not meet a
// half-made change.
void TFrame_Opciones_Vis_Nocturna::RadioGroupModoNocturnoClick(int item)
{
    ConfigGPS->Vision_Nocturna = item == 1;
    ConfigGPS->Vision_Nocturna_Auto = item == 2;
    Avisa_Config_Cambiada();
}

// Position 192 gives 64. An unchanged value is dropped to spare a needless notice; whole numbers
// of this size are exact in a double, so == can be relied on.
void TFrame_Opciones_Vis_Nocturna::TrackBarBrilloChange(int posicion)
{
    const double brillo = posicion - 128;
    if (brillo == ConfigGPS->Brightness_Night_Map.Valor())
        return;
    ConfigGPS->Brightness_Night_Map = brillo;
    Avisa_Config_Cambiada();
}

// --- 2-D view page ---

TFrame_Opciones_Vista_2D::TFrame_Opciones_Vista_2D(TDatos_ZarvoGPS* visor, QWidget* parent)
    : TFrame_Opciones("TFrame_Opciones_Vista_2D", parent), visor_(visor)
{
    auto* g = new QGridLayout(this);
    Frame_Boton_Color_Fondo = new TFrame_Boton_Color(this);
    Frame_Boton_Color_Fondo->setObjectName("Frame_Boton_Color_Fondo");
    CheckBoxScrolls = Crea_Check(this, "CheckBoxScrolls");
    CheckBoxFlechasPanBordeMouse = Crea_Check(this, "CheckBoxFlechasPanBordeMouse");
    CheckBoxIdentificacion = Crea_Check(this, "CheckBoxIdentificacion");
    ImageScrolls = new QLabel(this);
    ImageScrolls->setObjectName("ImageScrolls");
    ImageArrows = new QLabel(this);
    ImageArrows->setObjectName("ImageArrows");
    ImageHint = new QLabel(this);
    ImageHint->setObjectName("ImageHint");
    g->addWidget(Frame_Boton_Color_Fondo, 0, 0, 1, 2);
    g->addWidget(CheckBoxScrolls, 1, 0);
    g->addWidget(ImageScrolls, 1, 1);
    g->addWidget(CheckBoxFlechasPanBordeMouse, 2, 0);
    g->addWidget(ImageArrows, 2, 1);
    g->addWidget(CheckBoxIdentificacion, 3, 0);
    g->addWidget(ImageHint, 3, 1);
    g->setRowStretch(4, 1);
    g->setColumnStretch(2, 1);
    // toggled also fires on setChecked(), hence the test of cargado_ in the handler. The other two
    // boxes are not connected here and are stored when Guarda runs.
    QObject::connect(CheckBoxScrolls, &QCheckBox::toggled, this, [this] { CheckBoxScrollsClick(); });
}

void TFrame_Opciones_Vista_2D::Carga()
{
    CheckBoxScrolls->setText(Texto_Seccion(IdiomaOpciones, 128));
    CheckBoxFlechasPanBordeMouse->setText(Texto_Seccion(IdiomaOpciones, 129));
    CheckBoxIdentificacion->setText(Texto_Seccion(IdiomaMenu, 120));
    // On the first load cargado_ is still false. Otherwise checking this box would run Guarda at
    // once, while the next two boxes do not yet show their settings, and store their initial
    // state.
    CheckBoxScrolls->setChecked(ConfigGPS->View_Scrolls.Valor());
    CheckBoxFlechasPanBordeMouse->setChecked(ConfigGPS->Use_Cursor_Arrows.Valor());
    CheckBoxIdentificacion->setChecked(ConfigGPS->Ver_Hints_Mapa.Valor());
    Frame_Boton_Color_Fondo->Inicializa(uint32_t(ConfigGPS->Color_Fondo_Mapa.Valor()), false, IdiomaBalizas.Texto(17), false);
    // The button's controls are placed by hand: the layout keeps room for them.
    Frame_Boton_Color_Fondo->setMinimumSize(QSize(Frame_Boton_Color_Fondo->childrenRect().right() + 1, Frame_Boton_Color_Fondo->childrenRect().bottom() + 1));
    // Assigned anew at each load, so reloading does not pile up handlers. The colour is stored
    // here and not in Guarda; with a null visor_ nothing is repainted. The casts carry the same 32
    // bits between the signed setting and the unsigned colour.
    Frame_Boton_Color_Fondo->Cambiado = [this](TFrame_Boton_Color* b) {
        ConfigGPS->Color_Fondo_Mapa = int32_t(b->Retorna_Color());
        if (visor_)
            visor_->Repinta_Todo(&Modo_Repintado_Total);
    };
    const struct {
        QLabel* imagen;
        const char* fichero;
    } imagenes[] = {{ImageScrolls, "scrolls.bmp"}, {ImageArrows, "arrowscrolls.bmp"}, {ImageHint, "hint2D.bmp"}};
    // The pictures are looked for in symbols/internal, relative to the program's folder. A file
    // that cannot be loaded leaves its label as it was, and the rest of the page is not affected.
    for (const auto& im : imagenes) {
        TStringNomFitx ruta(im.fichero);
        ruta.Pon_Dir_Programa();
        ruta.Cambia_Dir_Relativo("symbols/internal");
        QPixmap p;
        if (p.load(QString::fromUtf8(ruta.c_str())))
            im.imagen->setPixmap(p);
    }
    cargado_ = true;
}

// The background colour is left out, as the Cambiado callback stores it when it is picked.
void TFrame_Opciones_Vista_2D::Guarda()
{
    ConfigGPS->View_Scrolls = CheckBoxScrolls->isChecked();
    ConfigGPS->Use_Cursor_Arrows = CheckBoxFlechasPanBordeMouse->isChecked();
    ConfigGPS->Ver_Hints_Mapa = CheckBoxIdentificacion->isChecked();
}

QString TFrame_Opciones_Vista_2D::Titulo()
{
    return Texto_Seccion(IdiomaOpciones, 134);
}

void TFrame_Opciones_Vista_2D::CheckBoxScrollsClick()
{
    if (!cargado_)
        return;
    // Saves first, so that whoever reacts to the notice finds the new values in ConfigGPS.
    Guarda();
    Avisa_Config_Cambiada();
}
