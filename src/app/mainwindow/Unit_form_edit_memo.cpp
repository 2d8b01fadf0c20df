#include "app/mainwindow/Unit_form_edit_memo.h"

#include "ui_Unit_form_edit_memo.h"

#include "app/mainwindow/Botones_estandar.h"
#include "base/Idioma_zarvogps.h"

#include <QAbstractTextDocumentLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPrinter>
#include <QTextDocument>

namespace {

constexpr int Linea_Imprimir = 6;
constexpr int Margen_Impresion = 200;

} // namespace

int Imprime_Texto(QPagedPaintDevice& dispositivo, const QString& texto)
{
    QPainter p;
    if (!p.begin(&dispositivo)) return 0;
    const QRect caja(Margen_Impresion, Margen_Impresion, dispositivo.width() - 2 * Margen_Impresion,
                     dispositivo.height() - 2 * Margen_Impresion);
    QTextDocument documento;
    documento.setDefaultFont(QFont(QStringLiteral("Arial"), 10));
    documento.setPlainText(texto);
    documento.setDocumentMargin(0);
    // Point sizes follow the device's resolution.
    documento.documentLayout()->setPaintDevice(&dispositivo);
    documento.setTextWidth(caja.width());
    documento.setPageSize(QSizeF(caja.width(), caja.height()));
    const int paginas = std::max(1, documento.pageCount());
    for (int i = 0; i < paginas; i++) {
        if (i > 0) dispositivo.newPage();
        p.save();
        p.translate(caja.left(), caja.top() - i * caja.height());
        const QRectF visible(0, i * caja.height(), caja.width(), caja.height());
        p.setClipRect(visible);
        documento.drawContents(&p, visible);
        p.restore();
    }
    p.end();
    return paginas;
}

TForm_Edit_Memo::TForm_Edit_Memo(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint),
      ui_(std::make_unique<Ui::TForm_Edit_Memo>())
{
    ui_->setupUi(this);
    Prepara_Form(this);
    connect(ui_->BotOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui_->BotCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui_->BotPrint, &QPushButton::clicked, this, [this] { BotPrintClick(); });
}

void TForm_Edit_Memo::BotPrintClick()
{
    QPrinter impresora(QPrinter::HighResolution);
    Imprime_Texto(impresora, ui_->Memo->toPlainText());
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
