/*
 * Asks for one row of a list and returns its index, or -1. Pregunta fills the list and waits in
 * exec(); the OK button and a double click both end in BotOkClick, which stores the row in indice_
 * and accepts only if there is one.
 */
#include "app/mainwindow/Unit_form_preguntar_lista.h"

#include "app/mainwindow/Botones_estandar.h"
#include "platform/ui/Fuente_interfaz.h"
#include "ui_Unit_form_preguntar_lista.h"

TForm_Preguntar_Lista::TForm_Preguntar_Lista(QWidget* padre)
    : QDialog(padre), ui_(std::make_unique<Ui::TForm_Preguntar_Lista>())
{
    ui_->setupUi(this);
    connect(ui_->BotOk, &QPushButton::clicked, this, [this] { BotOkClick(); });
    connect(ui_->ListBoxSelect, &QListWidget::itemDoubleClicked, this, [this] { BotOkClick(); });
    connect(ui_->BotCancel, &QPushButton::clicked, this, &QDialog::reject);
    FormCreate();
}

TForm_Preguntar_Lista::~TForm_Preguntar_Lista() = default;

void TForm_Preguntar_Lista::FormCreate()
{
    Prepara_Form(this);
}

int TForm_Preguntar_Lista::Pregunta(const Vector<DString>& items, const char* pregunta, int indice,
                                    const char* titulo)
{
    ui_->ListBoxSelect->clear();
    for (int i = 0; i < items.Num(); i++) ui_->ListBoxSelect->addItem(QString::fromUtf8(items[i].c_str()));
    // With 3 items, an indice of 3 or -1 becomes -1, which leaves no current row.
    ui_->ListBoxSelect->setCurrentRow(indice >= 0 && indice < items.Num() ? indice : -1);
    setWindowTitle(QString::fromUtf8(titulo ? titulo : ""));
    ui_->LabelPreg->setText(QString::fromUtf8(pregunta ? pregunta : ""));
    ui_->BotOk->setText(Texto_Aceptar());
    ui_->BotCancel->setText(Texto_Cancelar());
    // Comes after the texts are set, since the fitted size depends on them.
    adjustSize();
    ui::Ajusta_Form_a_Control(this, ui_->BotCancel, 8, 8);
    indice_ = -1;
    return exec() == QDialog::Accepted ? indice_ : -1;
}

void TForm_Preguntar_Lista::BotOkClick()
{
    // In Qt the current item can be unselected, so currentRow() alone could return a row that is
    // not highlighted.
    const int fila = ui_->ListBoxSelect->currentItem() && ui_->ListBoxSelect->currentItem()->isSelected()
                         ? ui_->ListBoxSelect->currentRow()
                         : -1;
    indice_ = fila;
    if (fila != -1) accept();
}
