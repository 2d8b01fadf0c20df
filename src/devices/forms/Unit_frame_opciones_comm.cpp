/*
 * Lets the user choose between one GPS, edited in the embedded properties frame, and several, kept
 * in a list and edited through TForm_Propiedades_Comm. varios_ holds the mode, and Aplica_Modo
 * brings panels, list and frame in line with it after a load or a click on a radio button. The two
 * modes save differently: with several GPS the add, properties and remove buttons work on
 * ConfigGPS at once, while the single GPS is written only by Guarda. Carga must run first, because
 * the radio button handlers ignore clicks until then.
 */
#include "devices/forms/Unit_frame_opciones_comm.h"

#include "app/mainwindow/Comun_paginas.h"
#include "app/settings/Config.h"
#include "base/Idioma_zarvogps.h"
#include "devices/Lista_protocolos.h"
#include "devices/forms/Unit_form_propiedades_comm.h"
#include "devices/forms/Unit_frame_propiedades_comm.h"
#include "platform/ui/Registro_forms.h"

#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include <memory>

namespace {

constexpr int Tema_Ayuda = 213;
constexpr int Max_Puertos = 8;
constexpr int Linea_Titulo = 39;
constexpr int Linea_Fast_Garmin = 2;

QString Q(const char* texto)
{
    return QString::fromUtf8(texto);
}

QPushButton* Boton(QWidget* padre, const char* nombre, int x, int y)
{
    auto* b = new QPushButton(padre);
    b->setObjectName(nombre);
    b->setGeometry(x, y, 130, 28);
    return b;
}

} // namespace

TFrame_Opciones_Comm::TFrame_Opciones_Comm(QWidget* padre) : TFrame_Opciones("TFrame_Opciones_Comm", padre)
{
    setObjectName("Frame_Opciones_Comm");
    resize(460, 312);
    setMinimumSize(size());
    uno_ = new QRadioButton(this);
    uno_->setObjectName("RadioButtonUnsoloGPS");
    uno_->setGeometry(8, 2, 440, 22);
    muchos_ = new QRadioButton(this);
    muchos_->setObjectName("RadioButtonMultiples");
    muchos_->setGeometry(8, 24, 440, 22);
    panel_uno_ = new QWidget(this);
    panel_uno_->setObjectName("PanelCom1");
    panel_uno_->setGeometry(0, 50, 460, 228);
    frame_ = new TFrame_Propiedades_Comm(panel_uno_);
    frame_->setObjectName("Frame_Propiedades_Comm1");
    frame_->move(8, 0);
    panel_muchos_ = new QWidget(this);
    panel_muchos_->setObjectName("PanelComMuchos");
    panel_muchos_->setGeometry(0, 50, 460, 228);
    lista_ = new QListWidget(panel_muchos_);
    lista_->setObjectName("ListBoxComm");
    lista_->setGeometry(8, 4, 300, 220);
    iconos_.Asigna(lista_, nullptr);
    anyadir_ = Boton(panel_muchos_, "BotonAnyadirComm", 318, 4);
    propiedades_ = Boton(panel_muchos_, "BotonPropComm", 318, 38);
    eliminar_ = Boton(panel_muchos_, "BotonEliminarPuerto", 318, 72);
    fast_garmin_ = new QCheckBox(this);
    fast_garmin_->setObjectName("CheckBoxUseFastGarmin");
    fast_garmin_->setGeometry(8, 284, 440, 22);
    connect(uno_, &QRadioButton::clicked, this, [this] { RadioButtonUnsoloGPSClick(); });
    connect(muchos_, &QRadioButton::clicked, this, [this] { RadioButtonMultiplesClick(); });
    connect(anyadir_, &QPushButton::clicked, this, [this] { BotonAnyadirCommClick(); });
    connect(propiedades_, &QPushButton::clicked, this, [this] { BotonPropCommClick(); });
    connect(eliminar_, &QPushButton::clicked, this, [this] { BotonEliminarPuertoClick(); });
    connect(lista_, &QListWidget::itemDoubleClicked, this, [this] { BotonPropCommClick(); });
}

void TFrame_Opciones_Comm::Carga()
{
    cargado_ = false;
    anyadir_->setText(Q(IdiomaOpciones.Texto(28)));
    propiedades_->setText(Q(IdiomaOpciones.Texto(29)));
    eliminar_->setText(Q(IdiomaOpciones.Texto(30)));
    uno_->setText(Q(IdiomaOpciones.Texto(31)));
    muchos_->setText(Q(IdiomaOpciones.Texto(32)));
    TConfigPuertos& puertos = ConfigGPS->Puertos;
    // Several GPS needs both a stored total above one and a setting that really exists at position
    // 1; a total alone leaves the page in one-GPS mode.
    varios_ = puertos.total_puertos.Valor() > 1 && puertos.Existe(1);
    uno_->setChecked(!varios_);
    muchos_->setChecked(varios_);
    Aplica_Modo();
    fast_garmin_->setChecked(ConfigGPS->Comm_Fast_Garmin);
    fast_garmin_->setText(Q(IdiomaComm.Texto(Linea_Fast_Garmin)));
    fast_garmin_->show();
    cargado_ = true;
}

// Makes only one of the two editors live. For one GPS the list is emptied and setting 0 goes into
// the frame; for several the frame is blanked and disabled and the list is filled again.
void TFrame_Opciones_Comm::Aplica_Modo()
{
    panel_uno_->setVisible(!varios_);
    panel_muchos_->setVisible(varios_);
    for (QWidget* w : std::initializer_list<QWidget*>{anyadir_, propiedades_, eliminar_, lista_}) w->setEnabled(varios_);
    if (!varios_) {
        iconos_.Vacia();
        frame_->Habilita(true);
        if (ConfigGPS->Puertos.Existe(0)) frame_->Carga(0);
        return;
    }
    frame_->Vacia();
    frame_->Habilita(false);
    Rellena_Lista();
}

void TFrame_Opciones_Comm::Rellena_Lista()
{
    iconos_.Vacia();
    TConfigPuertos& puertos = ConfigGPS->Puertos;
    // Empty positions are skipped, so a row may differ from its position. The position travels as
    // the item's value: with settings at 0 and 2, row 1 carries 2. The buttons must use that
    // value, not the row.
    for (int i = 0; i < puertos.Num_Posiciones(); i++)
        if (puertos.Existe(i)) iconos_.Anyadir(-1, puertos.Puerto(i).Descripcion().c_str(), -1, i);
}

void TFrame_Opciones_Comm::Recupera_Guardados()
{
    TConfigPuertos& puertos = ConfigGPS->Puertos;
    // Reads settings back only while the list holds a single position; otherwise those in memory
    // stand and reading would insert them twice.
    if (puertos.Num_Posiciones() != 1) return;
    for (int i = 1; i < Max_Puertos; i++) {
        auto c = std::make_unique<TConfigPuerto>(ConfigGPS);
        // Stops at the first setting that cannot be read: if 1 and 2 load and 3 does not, the list
        // ends with positions 0 to 2. The pointer is released to the list only after a successful
        // read, so the failed one is freed here.
        if (!c->Lee(i)) break;
        puertos.Inserta(c.release(), i);
    }
}

// With several GPS the port settings are already stored by the properties dialog, so only the fast
// Garmin flag is left to write.
void TFrame_Opciones_Comm::Guarda()
{
    if (!varios_) {
        TConfigPuerto c = Config_Puerto(0);
        // The frame fills a working copy. If it refuses the port or the protocol, the method
        // returns before any setting changes, the flag below included.
        if (!frame_->Guarda_En(c)) return;
        ConfigGPS->Puertos.Reemplaza_Todos(c);
    }
    ConfigGPS->Comm_Fast_Garmin = fast_garmin_->isChecked();
}

QString TFrame_Opciones_Comm::Titulo()
{
    return Q(IdiomaMenu.Texto(Linea_Titulo)).remove('&');
}

void TFrame_Opciones_Comm::Ayuda()
{
    Abre_Ayuda_Pagina(this, Tema_Ayuda);
}

void TFrame_Opciones_Comm::RadioButtonUnsoloGPSClick()
{
    if (!cargado_) return;
    varios_ = false;
    Aplica_Modo();
}

void TFrame_Opciones_Comm::RadioButtonMultiplesClick()
{
    if (!cargado_) return;
    varios_ = true;
    // Must come before Aplica_Modo, which fills the visible list from the settings recovered here.
    Recupera_Guardados();
    Aplica_Modo();
}

void TFrame_Opciones_Comm::BotonAnyadirCommClick()
{
    TConfigPuertos& puertos = ConfigGPS->Puertos;
    if (puertos.Num_Posiciones() >= Max_Puertos) return;
    // The setting is inserted before the dialog opens because the frame loads and saves by
    // position, and its Guarda fails when the position does not exist. Cancelling takes the new
    // setting out again.
    const int i = puertos.Inserta(new TConfigPuerto(ConfigGPS), -1);
    TForm_Propiedades_Comm dialogo(this);
    if (dialogo.Muestra(i)) Rellena_Lista();
    else puertos.Elimina(i);
}

void TFrame_Opciones_Comm::BotonPropCommClick()
{
    const int fila = lista_->currentRow();
    if (fila < 0) return;
    TForm_Propiedades_Comm dialogo(this);
    dialogo.Muestra(iconos_.Item(fila)->valor);
    // The list is rebuilt because the row text is the setting's description, which an accepted
    // dialog may have changed.
    Rellena_Lista();
}

void TFrame_Opciones_Comm::BotonEliminarPuertoClick()
{
    TConfigPuertos& puertos = ConfigGPS->Puertos;
    const int fila = lista_->currentRow();
    // At least two positions are needed, so the last setting cannot be removed.
    if (puertos.Num_Posiciones() < 2 || fila < 0) return;
    puertos.Elimina(iconos_.Item(fila)->valor);
    Rellena_Lista();
}

namespace {

// A page created by name is loaded at once, so it shows the current settings without a further
// call.
const ui::TRegistro_Form registro("TFrame_Opciones_Comm", [](const ui::TContexto_Form&, std::string&) {
    auto* f = new TFrame_Opciones_Comm;
    f->Carga();
    return std::make_unique<ui::TForm_Creado>(f);
});

} // namespace
