/*
 * Sets the opacity of one chart from a slider and repaints the view while it moves. Muestra ties
 * the form to a viewer and a chart, neither owned, and may be called again for another chart; both
 * must live as long as the form can be used on them.
 */
#include "maps/raster/forms/Unit_form_transparencia.h"

#include "app/mainwindow/Botones_estandar.h"
#include "app/view/Visor_zarvogps.h"
#include "maps/raster/Mapa.h"
#include "ui_Unit_form_transparencia.h"

#include <QPainter>
#include <QSignalBlocker>

// CustomizeWindowHint with only the title hint gives a title bar without a close button; OK hides
// the window.
TForm_Transparencia::TForm_Transparencia(QWidget* padre)
    : QWidget(padre, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      ui_(std::make_unique<Ui::TForm_Transparencia>())
{
    ui_->setupUi(this);
    connect(ui_->TrackBarTransp, &QSlider::valueChanged, this, [this] { TrackBarTranspChange(); });
    connect(ui_->BotOk, &QPushButton::clicked, this, [this] { BotOkClick(); });
    Prepara_Form(this);
}

TForm_Transparencia::~TForm_Transparencia() = default;

void TForm_Transparencia::Muestra(const QPoint& posicion, TVisor_ZarvoGPS* visor, TMapa* chart)
{
    visor_ = visor;
    chart_ = chart;
    if (posicion.x() >= 0) move(posicion);
    QSlider* s = ui_->TrackBarTransp;
    {
        // The chart's own opacity is shown, not written back.
        const QSignalBlocker quieto(s);
        // The slider runs against the opacity: with a maximum of 100, opacity 0.75 gives 25 and a
        // fully opaque chart gives 0.
        s->setValue(chart ? int(s->maximum() * (1 - chart->opacidad)) : 0);
    }
    setWindowTitle(QString());
    s->setEnabled(true);
    ui_->BotOk->setText(Texto_Aceptar());
    show();
}

void TForm_Transparencia::TrackBarTranspChange()
{
    if (!isVisible() || !chart_) return;
    const QSlider* s = ui_->TrackBarTransp;
    // The reverse of Muestra: 25 of 100 gives 0.75, which is translucent, and 0 gives 1.0, which
    // is not.
    chart_->opacidad = 1.0 - double(s->value()) / s->maximum();
    chart_->translucido = chart_->opacidad < 0.99;
    if (visor_ && chart_->translucido && visor_->Cjto_Charts) visor_->Cjto_Charts->Transparencia_Solo(chart_);
    if (visor_) visor_->Repinta(nullptr);
}

void TEscala_Gris::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const int alto = height();
    for (int y = 0; y < alto; y++) {
        // The grey grows with the row: at a height of 100, row 0 is 0, row 50 is 127 and row 99 is
        // 252.
        const int g = y * 255 / alto;
        p.setPen(QPen(QColor(g, g, g), 1));
        p.drawLine(0, y, width(), y);
    }
}
