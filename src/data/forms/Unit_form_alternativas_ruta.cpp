/*
 * Shows the roads on offer in a small tool window and passes the user's choice on through two
 * callbacks. Muestra refills the list when asked and marks the set's current choice; the click
 * handlers send back the row number, which equals the index in the set because rows are added in
 * that order.
 */
#include "data/forms/Unit_form_alternativas_ruta.h"

#include "app/view/Servicio_rutas_carretera.h"

#include <QApplication>
#include <QListWidget>
#include <QTimer>
#include <QVBoxLayout>

TForm_Alternativas_Ruta::TForm_Alternativas_Ruta(QWidget* dueno, std::function<void(int)> elegida,
                                                 std::function<void(int)> aceptada)
    : QWidget(dueno, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowCloseButtonHint),
      elegida_(std::move(elegida)), aceptada_(std::move(aceptada))
{
    setObjectName("Form_Alternativas_Ruta");
    resize(167, 141);
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(8, 8, 8, 8);
    ListBoxAlternativas = new QListWidget(this);
    ListBoxAlternativas->setObjectName("ListBoxAlternativas");
    v->addWidget(ListBoxAlternativas);
    connect(ListBoxAlternativas, &QListWidget::itemClicked, this, [this] { ListBoxAlternativasClick(); });
    connect(ListBoxAlternativas, &QListWidget::itemDoubleClicked, this, [this] { ListBoxAlternativasDblClick(); });
}

void TForm_Alternativas_Ruta::Muestra(TInterfazAlternativasRuta& alternativas, bool rehace)
{
    // The handlers only test this pointer for null, to know that a set has been shown.
    alternativas_ = &alternativas;
    if (rehace) {
        setWindowTitle(QStringLiteral("Alternativas"));
        ListBoxAlternativas->clear();
        for (int i = 0; i < alternativas.Num(); i++)
            ListBoxAlternativas->addItem(QString::fromUtf8(alternativas.Texto(i).c_str()));
        show();
    }
    // Setting the row emits no itemClicked, so elegida_ is not called back. With -1 the current
    // row is left alone.
    if (alternativas.Seleccionada() != -1) ListBoxAlternativas->setCurrentRow(alternativas.Seleccionada());
}

void TForm_Alternativas_Ruta::ListBoxAlternativasClick()
{
    const int i = ListBoxAlternativas->currentRow();
    if (alternativas_ && i >= 0 && elegida_) elegida_(i);
}

void TForm_Alternativas_Ruta::ListBoxAlternativasDblClick()
{
    const int i = ListBoxAlternativas->currentRow();
    // Going on along the road refills or closes this window: that waits until the
    // list's signal has returned.
    if (alternativas_ && i >= 0 && aceptada_) QTimer::singleShot(0, qApp, [aceptada = aceptada_, i] { aceptada(i); });
}
