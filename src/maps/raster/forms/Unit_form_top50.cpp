/*
 * Edits the list of TOP50 map folders kept in ConfigGPS->Path_TOP50_maps, and answers requests for
 * the TOP50 map list with an error box. Prepara loads the setting into a TGridCarpetas, which
 * wraps the dialog's table. Each button first takes in what was typed through Toma_Grid, then lets
 * the grid change its list, and calls Cambiada only if something changed. Accepting the dialog
 * ends in Termina, which takes the grid once more.
 */
#include "maps/raster/forms/Unit_form_top50.h"

#include "app/mainwindow/Botones_estandar.h"
#include "app/mainwindow/Comun_paginas.h"
#include "app/settings/Config.h"
#include "base/Idioma_zarvogps.h"
#include "base/Nom_fitx.h"
#include "drawing/Dibig_format.h"
#include "maps/raster/forms/Grid_carpetas.h"
#include "platform/ui/Caja_mensaje.h"
#include "ui_Unit_form_top50_folders.h"

TForm_TOP50_Folders::TForm_TOP50_Folders(QWidget* padre)
    : QDialog(padre), ui_(std::make_unique<Ui::TForm_TOP50_Folders>())
{
    ui_->setupUi(this);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    // Needs the table that setupUi has just created.
    grid_ = std::make_unique<TGridCarpetas>(ui_->StringGridDirsMapas);
    connect(ui_->ButtonAnyadirDirMapa, &QPushButton::clicked, this, [this] { ButtonAnyadirDirMapaClick(); });
    connect(ui_->ButtonExplorarMapas, &QPushButton::clicked, this, [this] { ButtonExplorarMapasClick(); });
    connect(ui_->ButtonEliminarDirMapa, &QPushButton::clicked, this, [this] { ButtonEliminarDirMapaClick(); });
    connect(ui_->BotOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui_->BotCancel, &QPushButton::clicked, this, &QDialog::reject);
    // Tied to the accepted signal, not to the button, so that Termina runs however the dialog is
    // accepted.
    connect(this, &QDialog::accepted, this, [this] { Termina(); });
    Prepara_Form(this);
}

TForm_TOP50_Folders::~TForm_TOP50_Folders() = default;

void TForm_TOP50_Folders::Prepara()
{
    grid_->Lee(ConfigGPS->Path_TOP50_maps.c_str());
    grid_->Rellena();
    setWindowTitle(Texto_Seccion(IdiomaMapas, 145));
    ui_->LabelMapas->setText(Texto_Seccion(IdiomaOpciones, 11));
    ui_->ButtonAnyadirDirMapa->setText(Texto_Seccion(IdiomaWindows, 14));
    ui_->ButtonExplorarMapas->setText(Texto_Seccion(IdiomaWindows, 3));
    ui_->ButtonEliminarDirMapa->setText(Texto_Seccion(IdiomaWindows, 15));
    ui_->BotOk->setText(Texto_Aceptar());
    ui_->BotCancel->setText(Texto_Cancelar());
    // Cleared last, so that filling the grid does not count as an edit by the user.
    grid_->editado = false;
}

bool TForm_TOP50_Folders::Ejecuta()
{
    Prepara();
    return exec() == QDialog::Accepted;
}

void TForm_TOP50_Folders::Termina()
{
    Toma_Grid();
}

// The setting is replaced only when Toma says there is something to take; otherwise it keeps its
// value.
void TForm_TOP50_Folders::Toma_Grid()
{
    if (grid_->Toma()) ConfigGPS->Path_TOP50_maps = grid_->Texto();
}

void TForm_TOP50_Folders::Cambiada()
{
    grid_->editado = true;
    grid_->Rellena();
}

void TForm_TOP50_Folders::ButtonAnyadirDirMapaClick()
{
    // Typed text is taken first, because a successful Anyade ends in Cambiada, which fills the
    // table again. The other two buttons do the same.
    Toma_Grid();
    if (grid_->Anyade(this, ui_->LabelMapas->text().toUtf8().constData())) Cambiada();
}

void TForm_TOP50_Folders::ButtonExplorarMapasClick()
{
    Toma_Grid();
    if (grid_->Modifica(this, ui_->LabelMapas->text().toUtf8().constData())) Cambiada();
}

void TForm_TOP50_Folders::ButtonEliminarDirMapaClick()
{
    Toma_Grid();
    if (grid_->Quita()) Cambiada();
}

// fichero is not touched, so its parameter has no name here.
bool TForm_TOP50_Lista::Ejecuta(QWidget* padre, TStringNomFitx&)
{
    DString error;
    Formato_No_Disponible("map.top50", error);
    ui::Caja_Mensaje(error.c_str(), IdiomaGPS.Texto(1), 16, padre);
    return false;
}
