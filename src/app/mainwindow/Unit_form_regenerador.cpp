/*
 * Shows a fixed-size window whose button raises an abort flag owned by the caller. Muestra keeps
 * just the flag's address, so the flag must outlive any click. The click does not hide the window;
 * that is left to the caller.
 */
#include "app/mainwindow/Unit_form_regenerador.h"

#include "ui_Unit_form_regenerador.h"

#include "app/mainwindow/Botones_estandar.h"
#include "base/Idioma_zarvogps.h"

namespace {

constexpr int Linea_Titulo = 40;

// The client area ends this far past the button's right and bottom edges.
constexpr int Margen = 7;

} // namespace

TForm_Regenerador::TForm_Regenerador(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint),
      ui_(std::make_unique<Ui::TForm_Regenerador>())
{
    ui_->setupUi(this);
    Prepara_Form(this);
    ui_->BotCancelar->setText(Texto_Cancelar());
    setWindowTitle(QString::fromUtf8(IdiomaRelieves.Texto(Linea_Titulo)));
    const QRect boton = ui_->BotCancelar->geometry();
    // QRect::right() is left + width - 1, hence the + 1: a button at 10, 75 wide, gives 84 + 1 + 7
    // = 92.
    setFixedSize(boton.right() + 1 + Margen, boton.bottom() + 1 + Margen);
    connect(ui_->BotCancelar, &QPushButton::clicked, this, [this] { BotCancelarClick(); });
}

TForm_Regenerador::~TForm_Regenerador() = default;

void TForm_Regenerador::Muestra(std::atomic<bool>& abortar)
{
    abortar_ = &abortar;
    abortar = false;
    show();
}

void TForm_Regenerador::BotCancelarClick()
{
    if (abortar_) *abortar_ = true;
}
