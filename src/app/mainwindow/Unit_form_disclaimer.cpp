#include "app/mainwindow/Unit_form_disclaimer.h"

#include "app/mainwindow/Botones_estandar.h"
#include "base/Idioma_zarvogps.h"
#include "ui_Unit_form_disclaimer.h"

#include <QFile>
#include <QGuiApplication>
#include <QPrinter>
#include <QScreen>
#include <QTextDocument>

TForm_Disclaimer::TForm_Disclaimer(QWidget* padre) : QDialog(padre), ui_(std::make_unique<Ui::TForm_Disclaimer>())
{
    ui_->setupUi(this);
    // No border icons: the notice is answered with its buttons only.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    connect(ui_->ButtonAcepto, &QPushButton::clicked, this, [this] { ButtonAceptoClick(); });
    connect(ui_->ButtonNoAcepto, &QPushButton::clicked, this, [this] { ButtonNoAceptoClick(); });
    connect(ui_->BotImprimir, &QPushButton::clicked, this, [this] { BotImprimirClick(); });
    Prepara_Form(this);
}

TForm_Disclaimer::~TForm_Disclaimer() = default;

bool TForm_Disclaimer::Acepta()
{
    return exec() == QDialog::Accepted;
}

void TForm_Disclaimer::showEvent(QShowEvent* evento)
{
    FormActivate();
    QDialog::showEvent(evento);
}

void TForm_Disclaimer::FormActivate()
{
    setWindowTitle(QString::fromUtf8(IdiomaGPS.Texto(1)));
    resize(640, height());
    // A file that cannot be read leaves the box as it was, without a message.
    QFile f(QString::fromUtf8(fichero_.c_str()));
    if (f.open(QIODevice::ReadOnly)) {
        const QString texto = QString::fromUtf8(f.readAll());
        if (Qt::mightBeRichText(texto))
            ui_->RichEditInfo->setHtml(texto);
        else
            ui_->RichEditInfo->setPlainText(texto);
    }
    ui_->ButtonNoAcepto->hide();
    ui_->ButtonAcepto->setText(Texto_Aceptar());
    ui_->ButtonNoAcepto->setText(Texto_Cancelar());
    ui_->BotImprimir->setText(QString::fromUtf8(IdiomaPrinter.Texto(6)));
    if (QScreen* pantalla = QGuiApplication::primaryScreen())
        move(pantalla->availableGeometry().center() - rect().center());
    ui_->ButtonAcepto->setFocus();
}

void TForm_Disclaimer::ButtonAceptoClick()
{
    accept();
}

void TForm_Disclaimer::ButtonNoAceptoClick()
{
    reject();
}

void TForm_Disclaimer::Imprime(QPagedPaintDevice& dispositivo) const
{
    ui_->RichEditInfo->document()->print(&dispositivo);
}

void TForm_Disclaimer::BotImprimirClick()
{
    QPrinter impresora;
    impresora.setDocName(QString::fromUtf8(IdiomaGPS.Texto(1)));
    Imprime(impresora);
}
