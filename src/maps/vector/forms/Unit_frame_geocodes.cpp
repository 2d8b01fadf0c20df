/*
 * Turns the typed address into a query for the viewer and lists what it finds. Ejecuta lends the
 * frame to a temporary dialog; each search refills results_ and then the list, row for row, so
 * that the row picked on OK serves as the index into results_. The viewer, the result and the
 * dialog are borrowed pointers, not owned.
 */
#include "maps/vector/forms/Unit_frame_geocodes.h"

#include "app/mainwindow/Botones_estandar.h"
#include "app/view/Visor_zarvogps.h"
#include "base/Idioma_zarvogps.h"
#include "ui_Unit_frame_geocodes.h"

#include <QDialog>

namespace {

constexpr int Linea_Pais = 351, Linea_Ciudad = 352, Linea_Codigo_Postal = 353;
constexpr int Maximo_Resultados = 20;

QString Q(const DString& t)
{
    return QString::fromUtf8(t.c_str());
}

DString D(const QString& t)
{
    return DString(t.toUtf8().toStdString());
}

} // namespace

TFrame_GeoCodes::TFrame_GeoCodes(QWidget* owner) : QFrame(owner), ui_(std::make_unique<Ui::TFrame_GeoCodes>())
{
    ui_->setupUi(this);
    ui_->ListViewResults->setColumnWidth(0, 250);
    ui_->ListViewResults->setColumnWidth(1, 100);
    // A change of text made by code searches too, as textChanged does not tell it from typing.
    connect(ui_->EditCity, &QLineEdit::textChanged, this, [this] { BotCalculaSitiosClick(); });
    connect(ui_->EditStreetName, &QLineEdit::textChanged, this, [this] { BotCalculaSitiosClick(); });
    connect(ui_->BotCalculaSitios, &QPushButton::clicked, this, [this] { BotCalculaSitiosClick(); });
    connect(ui_->BotOk, &QPushButton::clicked, this, [this] { BotOkClick(); });
}

TFrame_GeoCodes::~TFrame_GeoCodes() = default;

bool TFrame_GeoCodes::Ejecuta(TVisor_ZarvoGPS* viewer, TGeoCode* result, QWidget* parent)
{
    // Set before the dialog runs, since searches need the viewer and BotOkClick writes through the
    // result pointer.
    viewer_ = viewer;
    result_ = result;
    QDialog dialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    dialog.setObjectName("Form_GeoCodes");
    dialog.setWindowTitle(QString::fromUtf8(IdiomaGPS.Texto(1)));
    // The window takes the frame's designed size, so the frame fills it from the corner.
    dialog.setFixedSize(width(), height());
    dialog_ = &dialog;
    setParent(&dialog);
    move(0, 0);
    Inicializa();
    show();
    ui_->EditCity->setFocus();
    // Closing the window gives false and leaves *result untouched, because only BotOkClick writes
    // it.
    const bool aceptado = dialog.exec() == QDialog::Accepted;
    // The frame must leave before the dialog is destroyed: a Qt parent deletes its children, and
    // this frame may live on the caller's stack.
    setParent(nullptr);
    dialog_ = nullptr;
    return aceptado;
}

void TFrame_GeoCodes::Inicializa()
{
    Ui::TFrame_GeoCodes& u = *ui_;
    u.LabelPais->setText(QString::fromUtf8(IdiomaMapas.Texto(Linea_Pais)));
    u.EditCityLabel->setText(QString::fromUtf8(IdiomaMapas.Texto(Linea_Ciudad)));
    u.EditPostCodeLabel->setText(QString::fromUtf8(IdiomaMapas.Texto(Linea_Codigo_Postal)));
    u.EditRegionLabel->setText("Region");
    u.EditStreetNameLabel->setText("Street Name");
    u.EditNumberLabel->setText("Street Number");
    u.LabelServerToFind->setText("Available Servers");
    u.LabelResults->setText("Search Results");
    u.BotCalculaSitios->setText("Search");
    // The designer's placeholder captions are not shown: the message line starts
    // empty and the accepting button reads OK, enabled once a search has results.
    u.LabelKeyboardPDA->clear();
    u.BotOk->setText(Texto_Aceptar());
    u.BotOk->setEnabled(false);
    // Emptying the edits searches nothing yet: there is no viewer until Ejecuta.
    for (QLineEdit* e : {u.EditRegion, u.EditCity, u.EditPostCode, u.EditStreetName, u.EditNumber}) {
        // Ejecuta has already stored the viewer when it calls this, so without the blocker
        // clearing a filled city or street would start a search.
        const QSignalBlocker quieto(e);
        e->clear();
    }
    u.ComboBoxServidores->clear();
    results_.Vacia();
    u.ListViewResults->clear();
    u.ComboBoxPais->clear();
    u.ComboBoxPais->addItem(QString::fromUtf8("España"));
    u.ComboBoxPais->setCurrentIndex(0);
}

void TFrame_GeoCodes::BotCalculaSitiosClick()
{
    // Before the first Ejecuta there is nothing to ask, and the list stays as it is.
    if (!viewer_) return;
    Ui::TFrame_GeoCodes& u = *ui_;
    TGeoCode query;
    query.country = D(u.ComboBoxPais->currentText());
    query.city = D(u.EditCity->text());
    query.street = D(u.EditStreetName->text());
    // An empty or non-numeric house number, such as "12B", gives 0.
    query.streetnum = u.EditNumber->text().trimmed().toInt();
    // The old addresses go before the new search, so none of them can be picked afterwards.
    results_.Vacia();
    DString message;
    viewer_->Geocode_a_Coords(query, results_, Maximo_Resultados, message);
    u.LabelKeyboardPDA->setText(Q(message));
    Muestra_Resultados();
}

void TFrame_GeoCodes::Muestra_Resultados()
{
    QTreeWidget* lista = ui_->ListViewResults;
    lista->clear();
    for (int i = 0; i < results_.Num(); i++) {
        const TGeoCode& g = results_.Elem(i);
        DString linea, posicion;
        g.Retorna_Texto(linea);
        g.position.Texto(posicion, false);
        lista->addTopLevelItem(new QTreeWidgetItem(QStringList{Q(linea + "  " + posicion)}));
    }
    // The first address is selected at once, so OK works without a click in the list.
    if (lista->topLevelItemCount() > 0) lista->setCurrentItem(lista->topLevelItem(0));
    ui_->BotOk->setEnabled(results_.Num() > 0);
}

void TFrame_GeoCodes::BotOkClick()
{
    QTreeWidget* lista = ui_->ListViewResults;
    // No current row gives -1, which the next test rejects together with a row beyond the results.
    const int i = lista->currentItem() ? lista->indexOfTopLevelItem(lista->currentItem()) : -1;
    if (i < 0 || i >= results_.Num()) return;
    // The address is copied out before the dialog closes, so the caller's copy does not depend on
    // this frame.
    if (result_) *result_ = results_.Elem(i);
    if (dialog_) dialog_->accept();
}
