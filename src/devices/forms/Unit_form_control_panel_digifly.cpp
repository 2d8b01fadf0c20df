#include "devices/forms/Unit_form_control_panel_digifly.h"

#include "platform/ui/Registro_forms.h"

#include <QApplication>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <cstdlib>

namespace {

constexpr int Ancho_Columna = 156, Alto_Fila = 18, Alto_Panel = 64;

void Pon_Celda(QTableWidget& grid, int fila, int columna, const QString& texto)
{
    auto* item = new QTableWidgetItem(texto);
    if (columna == 0) item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    grid.setItem(fila, columna, item);
}

} // namespace

TForm_ControlPanel_Difigly::TForm_ControlPanel_Difigly(QWidget* owner, TDatosPanelGraviter& datos)
    : QDialog(owner), datos_(datos)
{
    setObjectName(QStringLiteral("Form_ControlPanel_Difigly"));
    setWindowTitle(QStringLiteral("Digifly Panel Control"));
    resize(331, 483);
    auto* columna = new QVBoxLayout(this);
    columna->setContentsMargins(0, 0, 0, 0);
    StringGridParams = new QTableWidget(datos.Num(), 2, this);
    StringGridParams->setObjectName(QStringLiteral("StringGridParams"));
    StringGridParams->horizontalHeader()->hide();
    StringGridParams->verticalHeader()->hide();
    StringGridParams->horizontalHeader()->setDefaultSectionSize(Ancho_Columna);
    StringGridParams->horizontalHeader()->setStretchLastSection(true);
    StringGridParams->verticalHeader()->setDefaultSectionSize(Alto_Fila);
    for (int i = 0; i < datos.Num(); i++) {
        Pon_Celda(*StringGridParams, i, 0, QString::fromUtf8(datos.Elem(i).Nombre.c_str()));
        Pon_Celda(*StringGridParams, i, 1, QString::number(datos.Elem(i).Valor));
    }
    columna->addWidget(StringGridParams, 1);
    PanelDigifly = new QWidget(this);
    PanelDigifly->setObjectName(QStringLiteral("PanelDigifly"));
    PanelDigifly->setFixedHeight(Alto_Panel);
    columna->addWidget(PanelDigifly);
    auto boton = [this](QPushButton*& b, const char* nombre, const QString& texto, int x, int ancho) {
        b = new QPushButton(texto, PanelDigifly);
        b->setObjectName(QString::fromLatin1(nombre));
        b->setGeometry(x, 16, ancho, 33);
    };
    boton(BotOk, "BotOk", QStringLiteral("OK"), 16, 73);
    boton(BotCancel, "BotCancel", QStringLiteral("Cancel"), 104, 73);
    boton(BotDefaultfactory, "BotDefaultfactory", QStringLiteral("Set Default Factory"), 192, 125);
    BotOk->setDefault(true);
    connect(BotOk, &QPushButton::clicked, this, [this] { BotOkClick(); });
    connect(BotCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(BotDefaultfactory, &QPushButton::clicked, this, [this] { BotDefaultfactoryClick(); });
    resize(BotDefaultfactory->geometry().right() + 1 + 8, height());
}

int32_t TForm_ControlPanel_Difigly::Entero_Celda(const QString& texto)
{
    const QString t = texto.trimmed();
    int i = 0;
    if (i < t.size() && (t[i] == '-' || t[i] == '+')) i++;
    int fin = i;
    while (fin < t.size() && t[fin].isDigit() && fin - i < 9) fin++;
    return fin > i ? t.left(fin).toInt() : 0;
}

void TForm_ControlPanel_Difigly::BotOkClick()
{
    for (int i = 0; i < datos_.Num() && i < StringGridParams->rowCount(); i++) {
        const QTableWidgetItem* item = StringGridParams->item(i, 1);
        datos_.Elem(i).Valor = Entero_Celda(item ? item->text() : QString());
    }
    accept();
}

void TForm_ControlPanel_Difigly::BotDefaultfactoryClick()
{
    for (int i = 0; i < datos_.Num(); i++) Pon_Celda(*StringGridParams, i, 1, QString::number(datos_.Elem(i).Defecto));
}

bool TForm_ControlPanel_Difigly::Edita(TDatosPanelGraviter& datos)
{
    TForm_ControlPanel_Difigly f(QApplication::activeWindow(), datos);
    return f.exec() == QDialog::Accepted;
}

namespace {

// zarvo-ui shot TForm_ControlPanel_Difigly [--model 0|1|2]: the rows of that model
// kind (default: another Digifly) with their factory values read.
const ui::TRegistro_Form registro("TForm_ControlPanel_Difigly", [](const ui::TContexto_Form& c, std::string&) {
    static TDatosPanelGraviter datos;
    const auto m = c.opciones.find("model");
    datos.Llena(m == c.opciones.end() ? 0 : std::atoi(m->second.c_str()));
    for (int i = 0; i < datos.Num(); i++) datos.Elem(i).Valor = datos.Elem(i).Defecto;
    return std::make_unique<ui::TForm_Creado>(new TForm_ControlPanel_Difigly(nullptr, datos));
});

} // namespace
