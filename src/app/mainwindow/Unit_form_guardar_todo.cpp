/*
 * Asks which modified files to save, through a checklist that is filled and read back within one
 * call. Guardar_Cambios makes a fresh dialog over the active window; Pregunta lists one row per
 * element, in vector order, and blocks in exec. The buttons only change ticks and end the dialog:
 * the vector is cut down afterwards, from the ticks.
 */
#include "app/mainwindow/Unit_form_guardar_todo.h"

#include "ui_Unit_form_guardar_todo.h"

#include "app/mainwindow/Botones_estandar.h"
#include "app/mainwindow/Dialogos_ventana.h"
#include "base/Idioma_zarvogps.h"
#include "data/Elemento_gps.h"

#include <QApplication>

namespace {

constexpr int Linea_Pregunta = 179;

} // namespace

TForm_Guardar_Todo::TForm_Guardar_Todo(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint),
      ui_(std::make_unique<Ui::TForm_Guardar_Todo>())
{
    ui_->setupUi(this);
    Prepara_Form(this);
    connect(ui_->BotSi, &QPushButton::clicked, this, [this] { BotSiClick(); });
    connect(ui_->BotNo, &QPushButton::clicked, this, [this] { BotNoClick(); });
    connect(ui_->BotCancel, &QPushButton::clicked, this, [this] { BotCancelClick(); });
}

TForm_Guardar_Todo::~TForm_Guardar_Todo() = default;

bool TForm_Guardar_Todo::Pregunta(VectorP<TElementoGPS>& elementos)
{
    setWindowTitle(QString::fromUtf8(IdiomaGPS.Texto(1)));
    ui_->LabelPregunta->setText(QString::fromUtf8(IdiomaGPS.Texto(Linea_Pregunta)));
    ui_->BotSi->setText(Texto_Si());
    ui_->BotNo->setText(Texto_No());
    ui_->BotCancel->setText(Texto_Cancelar());
    QListWidget& lista = *ui_->CheckListBoxArchivos;
    lista.clear();
    for (int i = 0; i < elementos.Num(); i++) {
        auto* item = new QListWidgetItem(QString::fromUtf8(elementos[elementos.Primero() + i].fichero.Nombre().c_str()), &lista);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Checked);
    }
    if (exec() != QDialog::Accepted) return false;
    // Row i stands for element Primero() + i, so the two must stay in step while elements go.
    // Going from the last row down ensures that: with rows 0, 1 and 2 and only 1 unticked, its
    // removal can move only the element of row 2, which has been checked already.
    for (int i = elementos.Num() - 1; i >= 0; i--)
        if (lista.item(i)->checkState() != Qt::Checked) elementos.Quita(elementos.Primero() + i);
    return true;
}

void TForm_Guardar_Todo::BotSiClick()
{
    accept();
}

void TForm_Guardar_Todo::BotNoClick()
{
    QListWidget& lista = *ui_->CheckListBoxArchivos;
    // Unticking every row and accepting makes Pregunta return true with an empty vector, which
    // tells No apart from Cancel.
    for (int i = 0; i < lista.count(); i++) lista.item(i)->setCheckState(Qt::Unchecked);
    accept();
}

void TForm_Guardar_Todo::BotCancelClick()
{
    reject();
}

bool TDialogosVentana::Guardar_Cambios(VectorP<TElementoGPS>& elementos)
{
    TForm_Guardar_Todo form(QApplication::activeWindow());
    return form.Pregunta(elementos);
}
