#include "app/mainwindow/Unit_form_edit_memo.h"

#include "ui_Unit_form_edit_memo.h"

#include "app/mainwindow/Botones_estandar.h"
#include "base/Idioma_zarvogps.h"

namespace {

constexpr int Linea_Imprimir = 6;

} // namespace

TForm_Edit_Memo::TForm_Edit_Memo(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint),
      ui_(std::make_unique<Ui::TForm_Edit_Memo>())
{
    ui_->setupUi(this);
    Prepara_Form(this);
    connect(ui_->BotOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui_->BotCancel, &QPushButton::clicked, this, &QDialog::reject);
    // Printing the text comes with the program's printing.
    ui_->BotPrint->setEnabled(false);
}

TForm_Edit_Memo::~TForm_Edit_Memo() = default;

bool TForm_Edit_Memo::Edita(DString& texto)
{
    setWindowTitle(QString::fromUtf8(IdiomaGPS.Texto(1)));
    ui_->BotOk->setText(Texto_Aceptar());
    ui_->BotCancel->setText(Texto_Cancelar());
    ui_->BotPrint->setText(QString::fromUtf8(IdiomaPrinter.Texto(Linea_Imprimir)));
    ui_->Memo->setPlainText(QString::fromUtf8(texto.c_str()));
    if (exec() != QDialog::Accepted) return false;
    texto = ui_->Memo->toPlainText().toUtf8().constData();
    return true;
}
