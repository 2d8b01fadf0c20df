/*
 * Moves one graph's properties into the dialog's controls and back. FormActivate must run first,
 * because it stores the graph pointer and fills the three field lists that the other methods use.
 * BotOkClick then checks the choices, writes them to the graph and the settings, and accepts. The
 * overlay box and the font button are exceptions: they take effect at once, without waiting for
 * OK.
 */
#include "graphs/forms/Unit_form_propiedades_grafica.h"

#include "app/mainwindow/Comun_paginas.h"
#include "app/mainwindow/Unit_frame_seleccion_campos.h"
#include "app/settings/Config.h"
#include "base/Dstring.h"
#include "base/Idioma_zarvogps.h"
#include "base/Log_font.h"
#include "data/Catalogo_campos.h"
#include "data/Listas_campos.h"
#include "graphs/Graficas_gps2.h"
#include "platform/ui/Fuente_interfaz.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

QString Texto(const char* t) { return QString::fromUtf8(t ? t : "").remove('&'); }

} // namespace

TForm_Propiedades_Grafica::TForm_Propiedades_Grafica(QWidget* padre) : QDialog(padre)
{
    setObjectName("TForm_Propiedades_Grafica");
    resize(427, 468);
    setFont(QFont("MS Sans Serif", 8));
    ui::Ajusta_Fuentes_Form(this);
    auto* capa = new QVBoxLayout(this);
    Frame_Seleccion_Campos1 = new TFrame_Seleccion_Campos(this);
    Frame_Seleccion_Campos1->setObjectName("Frame_Seleccion_Campos1");
    capa->addWidget(Frame_Seleccion_Campos1, 1);

    auto* estilo = new QHBoxLayout;
    LabelEstilo = new QLabel(this);
    ComboBoxEstilo = new QComboBox(this);
    ComboBoxEstilo->setObjectName("ComboBoxEstilo");
    BotFuentes = new QPushButton(this);
    BotFuentes->setObjectName("BotFuentes");
    estilo->addWidget(LabelEstilo);
    estilo->addWidget(ComboBoxEstilo, 1);
    estilo->addWidget(BotFuentes);
    capa->addLayout(estilo);

    auto* grupos = new QHBoxLayout;
    RadioGroupEjeX = new QGroupBox(this);
    RadioGroupEjeX->setObjectName("RadioGroupEjeX");
    auto* eje = new QVBoxLayout(RadioGroupEjeX);
    // Radio buttons exclude each other within one parent, so giving each set its own group box
    // keeps axis and scale independent. setChecked does not emit clicked, so FormActivate can fill
    // the buttons without running the handler.
    for (int i = 0; i < 3; i++) {
        EjeX[i] = new QRadioButton(RadioGroupEjeX);
        EjeX[i]->setObjectName(QString("EjeX%1").arg(i));
        eje->addWidget(EjeX[i]);
        connect(EjeX[i], &QRadioButton::clicked, this, [this] { RadioGroupEjeXClick(); });
    }
    ComboBoxEjeX = new QComboBox(RadioGroupEjeX);
    ComboBoxEjeX->setObjectName("ComboBoxEjeX");
    eje->addWidget(ComboBoxEjeX);
    RadioGroupEscala = new QGroupBox(this);
    RadioGroupEscala->setObjectName("RadioGroupEscala");
    auto* escala = new QVBoxLayout(RadioGroupEscala);
    for (int i = 0; i < 2; i++) {
        Escala[i] = new QRadioButton(RadioGroupEscala);
        Escala[i]->setObjectName(QString("Escala%1").arg(i));
        escala->addWidget(Escala[i]);
    }
    CheckBoxSolapadas = new QCheckBox(RadioGroupEscala);
    CheckBoxSolapadas->setObjectName("CheckBoxSolapadas");
    escala->addWidget(CheckBoxSolapadas);
    connect(CheckBoxSolapadas, &QCheckBox::clicked, this, [this] { CheckBoxSolapadasClick(); });
    grupos->addWidget(RadioGroupEjeX, 1);
    grupos->addWidget(RadioGroupEscala, 1);
    capa->addLayout(grupos);

    auto* botones = new QHBoxLayout;
    botones->addStretch();
    BotOk = new QPushButton(this);
    BotOk->setObjectName("BotOk");
    BotOk->setDefault(true);
    BotCancel = new QPushButton(this);
    BotCancel->setObjectName("BotCancel");
    BotHelp = new QPushButton(this);
    BotHelp->setObjectName("BotHelp");
    for (QPushButton* b : {BotOk, BotCancel, BotHelp}) botones->addWidget(b);
    capa->addLayout(botones);
    connect(BotOk, &QPushButton::clicked, this, [this] { BotOkClick(); });
    connect(BotCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(BotFuentes, &QPushButton::clicked, this, [this] { BotFuentesClick(); });
}

TForm_Propiedades_Grafica::~TForm_Propiedades_Grafica() = default;

int TForm_Propiedades_Grafica::Muestra(TGraficasGPS2* grafica)
{
    FormActivate(grafica);
    return exec();
}

void TForm_Propiedades_Grafica::FormActivate(TGraficasGPS2* grafica)
{
    Grafica = grafica;
    Grafica->Retorna_Campos_Y(Campos_Elegidos);
    Campos_Eje_Y(Campos_Ofrecidos);
    // The frame receives the address of Campos_Elegidos, and BotOkClick finds the chosen fields
    // there after Lee_Seleccion; this is why the list is a member and not a local.
    Frame_Seleccion_Campos1->Carga(&Campos_Elegidos, Campos_Ofrecidos, true);
    ComboBoxEstilo->clear();
    ComboBoxEstilo->addItems({Texto(IdiomaVuelos.Texto(48)), Texto(IdiomaVuelos.Texto(49))});
    // The box has two styles; a setting outside 0 to 1 is brought to the nearer end, so 5 selects
    // the second.
    ComboBoxEstilo->setCurrentIndex(std::clamp(ConfigGPS->Estilo.Valor(), 0, 1));
    setWindowTitle(Texto(IdiomaVuelos.Texto(50)));
    BotFuentes->setText(Texto(IdiomaPrinter.Texto(5)));
    LabelEstilo->setText(Texto(IdiomaVuelos.Texto(51)));
    BotOk->setText(Texto(IdiomaWindows.Texto(0)));
    BotCancel->setText(Texto(IdiomaWindows.Texto(1)));
    BotHelp->setText(Texto(IdiomaMenu.Texto(41)));
    RadioGroupEjeX->setTitle(Texto(IdiomaVuelos.Texto(78)));
    EjeX[0]->setText(Texto(IdiomaVuelos.Texto(79)));
    EjeX[1]->setText(Texto(IdiomaVuelos.Texto(80)));
    EjeX[2]->setText("Other...");
    // A mode other than 0 or 1 selects the third button: mode 1 checks EjeX[1], while 2 or 7
    // checks EjeX[2].
    EjeX[Grafica->Modo_X == 0 || Grafica->Modo_X == 1 ? Grafica->Modo_X : 2]->setChecked(true);
    Campos_Propiedades_Grafica(Campos_Eje);
    ComboBoxEjeX->clear();
    // Entries go in the order of Campos_Eje, so a position in the box is also an index there,
    // which BotOkClick relies on. When the graph's field is not in the list, the first entry stays
    // selected.
    for (int i = 0; i < Campos_Eje.Num(); i++) {
        DString nombre;
        Retorna_Nombre_Campo(Campos_Eje.Elem(i).id, nombre);
        ComboBoxEjeX->addItem(QString::fromUtf8(nombre.c_str()));
        if (Campos_Eje.Elem(i).id == Grafica->Campo_Eje_X) ComboBoxEjeX->setCurrentIndex(i);
    }
    ComboBoxEjeX->setVisible(Item_Eje_X() == 2);
    RadioGroupEscala->setTitle(Texto(IdiomaVuelos.Texto(81)));
    Escala[0]->setText(Texto(IdiomaVuelos.Texto(82)));
    Escala[1]->setText(Texto(IdiomaVuelos.Texto(83)));
    Escala[Grafica->Autoajuste ? 1 : 0]->setChecked(true);
    CheckBoxSolapadas->setText(Texto(IdiomaVuelos.Texto(84)));
    CheckBoxSolapadas->setChecked(Grafica->Superpuestas);
}

// Index of the checked axis button; 0 when none is checked, as before FormActivate.
int TForm_Propiedades_Grafica::Item_Eje_X() const
{
    for (int i = 0; i < 3; i++)
        if (EjeX[i]->isChecked()) return i;
    return 0;
}

void TForm_Propiedades_Grafica::RadioGroupEjeXClick()
{
    // Choosing distance also selects the fitted scale, which BotOkClick forces for that axis.
    if (Item_Eje_X() == 1) Escala[1]->setChecked(true);
    ComboBoxEjeX->setVisible(Item_Eje_X() == 2);
}

void TForm_Propiedades_Grafica::CheckBoxSolapadasClick()
{
    if (Grafica) Grafica->Superpuestas = CheckBoxSolapadas->isChecked();
}

void TForm_Propiedades_Grafica::BotFuentesClick()
{
    bool ok = false;
    const QFont f = QFontDialog::getFont(&ok, Fuente_De(ConfigGPS->Graficas_Fuente.LogFont()), this);
    // Cancelling the font dialog leaves ok false and the setting as it was.
    if (ok) ConfigGPS->Graficas_Fuente.Pon(LogFont_De(f));
}

void TForm_Propiedades_Grafica::BotOkClick()
{
    // The checks come before the first write, so a refused OK changes neither graph nor settings
    // and leaves the dialog open. At least one field must be chosen.
    if (!Frame_Seleccion_Campos1->Lee_Seleccion() || Campos_Elegidos.Num() == 0) return;
    const int eje = Item_Eje_X();
    // An empty box has index -1, which must not reach Elem().
    if (eje == 2 && ComboBoxEjeX->currentIndex() < 0) return;
    if (eje < 2) {
        Grafica->Modo_X = eje;
        // Only time and distance go to the settings; another field stays with this graph.
        ConfigGPS->ParamX_Graficas = eje;
    } else if (ComboBoxEjeX->currentIndex() > 1) {
        // The first two entries are the times, which the time choice already gives.
        Grafica->Campo_Eje_X = Campos_Eje.Elem(ComboBoxEjeX->currentIndex()).id;
        Grafica->Modo_X = 2;
    }
    ConfigGPS->Estilo = ComboBoxEstilo->currentIndex();
    Grafica->Estilo = ComboBoxEstilo->currentIndex();
    Grafica->Autoajuste = Escala[1]->isChecked();
    // The setting takes the user's own choice before the next line forces a fitted scale for
    // distance. With the fixed scale checked and mode 1, Autosize is stored false while the graph
    // ends with true.
    ConfigGPS->Autosize = Grafica->Autoajuste;
    if (Grafica->Modo_X == 1) Grafica->Autoajuste = true;
    Grafica->Pon_Campos_Y(Campos_Elegidos);
    DString texto;
    Campos_Elegidos.Retorna_Texto(texto);
    ConfigGPS->Graficas = texto;
    accept();
}
