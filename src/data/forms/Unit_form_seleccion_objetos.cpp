/*
 * Lists the open tracks, or the open routes followed by the open tracks, and turns the selected
 * row back into an element. Prepara stores the viewer and the mode and fills the list; it must run
 * before exec, because Elegido and the open button do nothing without a viewer. The rows carry no
 * link to their elements, so the order Rellena writes and the arithmetic in Elegido have to agree.
 */
#include "data/forms/Unit_form_seleccion_objetos.h"

#include "app/mainwindow/Botones_estandar.h"
#include "app/view/Servicio_intercambio.h"
#include "app/view/Visor_zarvogps.h"
#include "base/Idioma_zarvogps.h"
#include "data/Ruta.h"
#include "data/Vec_rutas.h"
#include "platform/ui/Registro_forms.h"
#include "tracks/Vec_vuelos.h"
#include "tracks/Vol_gps.h"
#include "ui_Unit_form_seleccion_objetos.h"

TForm_Seleccion_Objetos::TForm_Seleccion_Objetos(QWidget* padre)
    : QDialog(padre), ui_(std::make_unique<Ui::TForm_Seleccion_Objetos>())
{
    ui_->setupUi(this);
    connect(ui_->BotOk, &QPushButton::clicked, this, [this] { BotOkClick(); });
    connect(ui_->ListBoxObjetos, &QListWidget::itemDoubleClicked, this, [this] { BotOkClick(); });
    connect(ui_->BotCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui_->BotAbrirOtro, &QPushButton::clicked, this, [this] { BotAbrirOtroClick(); });
    ui_->BotOk->setText(Texto_Aceptar());
    ui_->BotCancel->setText(Texto_Cancelar());
    Prepara_Form(this);
}

TForm_Seleccion_Objetos::~TForm_Seleccion_Objetos() = default;

int TForm_Seleccion_Objetos::Selecciona_Track(TVisor_ZarvoGPS& visor)
{
    Prepara(visor, false);
    // Without routes in the list a row is the track's index. OK only accepts when Elegido finds an
    // element, so an accepted row is a real one.
    return exec() == QDialog::Accepted ? ui_->ListBoxObjetos->currentRow() : -1;
}

TElementoGPS* TForm_Seleccion_Objetos::Selecciona_Ruta_o_Track(TVisor_ZarvoGPS& visor)
{
    Prepara(visor, true);
    return exec() == QDialog::Accepted ? Elegido() : nullptr;
}

void TForm_Seleccion_Objetos::Prepara(TVisor_ZarvoGPS& visor, bool con_rutas)
{
    visor_ = &visor;
    con_rutas_ = con_rutas;
    setWindowTitle(QString::fromUtf8(con_rutas ? IdiomaRutas.Texto(20) : IdiomaVuelos.Texto(279)));
    ui_->BotAbrirOtro->setText(QString::fromUtf8(con_rutas ? IdiomaRutas.Texto(21) : IdiomaVuelos.Texto(280)));
    Rellena();
}

// Routes first (when asked), then tracks, by file name.
void TForm_Seleccion_Objetos::Rellena()
{
    ui_->ListBoxObjetos->clear();
    if (!visor_) return;
    if (con_rutas_)
        for (int i = 0; i < visor_->Rutas.Num(); i++)
            ui_->ListBoxObjetos->addItem(QString::fromUtf8(visor_->Rutas.Ruta(i).fichero.c_str()));
    for (int i = 0; i < visor_->Vuelos.Vuelos.Num(); i++)
        ui_->ListBoxObjetos->addItem(QString::fromUtf8(visor_->Vuelos.Vuelo(i).fichero.c_str()));
}

TElementoGPS* TForm_Seleccion_Objetos::Elegido() const
{
    QListWidgetItem* item = ui_->ListBoxObjetos->currentItem();
    // A current row can exist without being selected, and that counts as no choice.
    if (!visor_ || !item || !item->isSelected()) return nullptr;
    int i = ui_->ListBoxObjetos->currentRow();
    // The routes take the first rows. With 3 routes, row 1 is route 1 and row 5 is track 5 - 3 =
    // 2.
    const int rutas = con_rutas_ ? visor_->Rutas.Num() : 0;
    if (i < rutas) return &visor_->Rutas.Ruta(i);
    i -= rutas;
    return i < visor_->Vuelos.Vuelos.Num() ? &visor_->Vuelos.Vuelo(i) : nullptr;
}

void TForm_Seleccion_Objetos::BotOkClick()
{
    // Without a selected row the dialog stays open.
    if (Elegido()) accept();
}

void TForm_Seleccion_Objetos::BotAbrirOtroClick()
{
    if (!visor_) return;
    DString nombre;
    const int tipo = con_rutas_ ? 55 : 0;
    if (!Pregunta_Nombre_Archivo(tipo, nombre, 0, con_rutas_ ? IdiomaMenu.Texto(18) : IdiomaMenu.Texto(6))) return;
    visor_->Abre_Archivo(TStringNomFitx(nombre), false, nullptr, nullptr, nullptr);
    // Rows are made anew, so the list shows whatever the viewer holds after the opening.
    Rellena();
}
