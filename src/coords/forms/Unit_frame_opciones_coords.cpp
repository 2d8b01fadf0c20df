/*
 * Lets the user edit coordinate settings held in ConfigGPS through a handful of combos. The
 * constructor builds the widgets and connects their signals once; Carga then fills them from the
 * settings while cargando_ keeps the change handlers quiet. After that each handler writes its own
 * setting, and a change of system also swaps the visible combo and proposes a datum. That proposal
 * lives only in the datum combo until Guarda stores it.
 */
#include "coords/forms/Unit_frame_opciones_coords.h"

#include "app/mainwindow/Botones_estandar.h"
#include "app/mainwindow/Comun_paginas.h"
#include "app/settings/Config.h"
#include "base/Dstring.h"
#include "base/Idioma_zarvogps.h"
#include "coords/Datums.h"
#include "coords/Lista_proyecciones.h"
#include "coords/forms/Listas_combo.h"
#include "coords/forms/Unit_form_datums.h"
#include "platform/ui/Caja_mensaje.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>

namespace {

constexpr int Tema_Ayuda = 212;
constexpr int Estilo_Informacion = 64;

} // namespace

TFrame_Opciones_Coords::TFrame_Opciones_Coords(QWidget* padre)
    : TFrame_Opciones("TFrame_Opciones_Coords", padre)
{
    setObjectName("Frame_Opciones_Coords");
    resize(440, 200);
    auto* panel_datums = new QFrame(this);
    panel_datums->setObjectName("PanelDatums");
    panel_datums->setGeometry(0, 0, 440, 70);
    label_datum_ = new QLabel(panel_datums);
    label_datum_->setObjectName("LabelDatum");
    label_datum_->setGeometry(8, 12, 120, 17);
    combo_datum_ = new QComboBox(panel_datums);
    combo_datum_->setObjectName("ComboDatum");
    combo_datum_->setGeometry(8, 32, 280, 24);
    boton_edit_datums_ = new QPushButton(panel_datums);
    boton_edit_datums_->setObjectName("BotonEditDatums");
    boton_edit_datums_->setGeometry(296, 30, 136, 28);
    auto* panel1 = new QFrame(this);
    panel1->setObjectName("Panel1");
    panel1->setGeometry(0, 72, 440, 120);
    label_sistema_ = new QLabel(panel1);
    label_sistema_->setObjectName("LabelSistemaCoordendas");
    label_sistema_->setGeometry(8, 8, 200, 17);
    sistemas_ = new QComboBox(panel1);
    sistemas_->setObjectName("ComboBoxSistCoords");
    sistemas_->setGeometry(8, 28, 280, 24);
    grados_mins_ = new QComboBox(panel1);
    grados_mins_->setObjectName("ComboBoxGradosMins");
    grados_mins_->setGeometry(8, 60, 200, 24);
    // Takes the same place as the degree format combo: Muestra_Combos shows one of the two at a
    // time, so they can overlap.
    precision_ = new QComboBox(panel1);
    precision_->setObjectName("ComboBoxPrecisionProy");
    precision_->setGeometry(8, 60, 80, 24);
    bot_test_ = new QPushButton("Test", panel1);
    bot_test_->setObjectName("BotTest_Proyeccion");
    bot_test_->setGeometry(296, 26, 80, 28);
    bot_test_->hide();
    connect(sistemas_, &QComboBox::currentIndexChanged, this, &TFrame_Opciones_Coords::ComboBoxSistCoordsChange);
    connect(grados_mins_, &QComboBox::currentIndexChanged, this, &TFrame_Opciones_Coords::ComboBoxGradosMinsChange);
    connect(precision_, &QComboBox::currentIndexChanged, this, &TFrame_Opciones_Coords::ComboBoxPrecisionProyChange);
    connect(boton_edit_datums_, &QPushButton::clicked, this, &TFrame_Opciones_Coords::BotonEditDatumsClick);
    connect(bot_test_, &QPushButton::clicked, this, &TFrame_Opciones_Coords::BotTest_ProyeccionClick);
}

void TFrame_Opciones_Coords::Carga()
{
    // Clearing and filling a combo emits currentIndexChanged. Without this flag the first item
    // added would be written as the user's choice: a stored degree format of 2 would become 0
    // before setCurrentIndex below reads it.
    cargando_ = true;
    Llena_Combo_Datums(*combo_datum_, ConfigGPS->Datum.Valor());
    label_sistema_->setEnabled(true);
    sistemas_->setEnabled(true);
    Llena_Combo_Sistemas(*sistemas_, ConfigGPS->Sistema.Valor());
    label_sistema_->setText(QString::fromUtf8(IdiomaOpciones.Texto(8)));
    label_datum_->setText(QString::fromUtf8(IdiomaOpciones.Texto(15)));
    boton_edit_datums_->setText(QString::fromUtf8(IdiomaOpciones.Texto(73)));
    const QString d = QString::fromUtf8(IdiomaGPS.Texto(97));
    grados_mins_->clear();
    grados_mins_->addItems({"dd.dddddd" + d, "dd" + d + " mm.mmm'", "dd" + d + " mm'ss.s\"", "gr, France Decimal Degrees"});
    grados_mins_->setCurrentIndex(ConfigGPS->Modo_Grados_Min_Seg.Valor());
    precision_->move(precision_->x(), grados_mins_->y());
    precision_->clear();
    precision_->addItems({"m", "cm"});
    // The setting is not the combo index: 2 shows "cm" and any other value shows "m".
    precision_->setCurrentIndex(ConfigGPS->Precision_Display.Valor() == 2 ? 1 : 0);
    Muestra_Combos();
    bot_test_->hide();
    cargando_ = false;
}

void TFrame_Opciones_Coords::Guarda()
{
    // A negative result means there is no datum to store, and the setting keeps its value.
    const int datum = Lee_Combo_Datums(*combo_datum_);
    if (datum >= 0) ConfigGPS->Datum.Pon(datum);
}

QString TFrame_Opciones_Coords::Titulo()
{
    return QString::fromUtf8(IdiomaOpciones.Texto(1));
}

void TFrame_Opciones_Coords::Ayuda()
{
    Abre_Ayuda_Pagina(this, Tema_Ayuda);
}

void TFrame_Opciones_Coords::Muestra_Combos()
{
    // System 1 is the one shown in degrees; the others give projected values, where a precision
    // applies instead of a degree format.
    const bool grados = ConfigGPS->Sistema.Valor() == 1;
    grados_mins_->setVisible(grados);
    precision_->setVisible(!grados);
}

void TFrame_Opciones_Coords::Datum_Preferido(int sistema)
{
    // A system that the registry does not know gives null, and the datum combo keeps its
    // selection.
    TProyeccionVirtual* p = ListaProyecciones.Busca_Tipo(sistema);
    if (p) Selecciona_Combo_Datum(*combo_datum_, p->datum_preferido);
}

void TFrame_Opciones_Coords::ComboBoxSistCoordsChange()
{
    // An emptied combo reports index -1; its data would convert to 0 and be stored as a system.
    if (cargando_ || sistemas_->currentIndex() < 0) return;
    const int sistema = sistemas_->currentData().toInt();
    ConfigGPS->Sistema.Pon(sistema);
    // Must follow the write above, because Muestra_Combos reads the system from the setting and
    // not from the combo.
    Muestra_Combos();
    Datum_Preferido(sistema);
}

void TFrame_Opciones_Coords::ComboBoxGradosMinsChange()
{
    // The index itself is stored, so the order of the formats added in Carga is part of the
    // setting's meaning: moving an item would change what saved values select.
    if (!cargando_ && grados_mins_->currentIndex() >= 0) ConfigGPS->Modo_Grados_Min_Seg.Pon(grados_mins_->currentIndex());
}

void TFrame_Opciones_Coords::ComboBoxPrecisionProyChange()
{
    // The counterpart of the mapping in Carga: "cm" is stored as 2 and "m" as 0. The text is
    // compared, so it must match the item added there.
    if (!cargando_ && precision_->currentIndex() >= 0)
        ConfigGPS->Precision_Display.Pon(precision_->currentText() == "cm" ? 2 : 0);
}

void TFrame_Opciones_Coords::BotonEditDatumsClick()
{
    TForm_Lista_Datums tabla(this);
    // The dialog is modal, so by the next line the user has finished with the datum list; the
    // combo is filled again to follow it, with the stored datum selected.
    tabla.exec();
    Llena_Combo_Datums(*combo_datum_, ConfigGPS->Datum.Valor());
}

void TFrame_Opciones_Coords::BotTest_ProyeccionClick()
{
    TProyeccionVirtual* p = ListaProyecciones.Busca_Tipo(sistemas_->currentData().toInt());
    if (!p) return;
    DString informe;
    p->Test(informe);
    ui::Caja_Mensaje(informe.c_str(), IdiomaGPS.Texto(1), Estilo_Informacion, this);
}
