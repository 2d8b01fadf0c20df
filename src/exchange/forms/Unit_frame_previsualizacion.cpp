/*
 * Shows a preview in a plain child widget by catching that widget's paint events with an event
 * filter. Choosing a file, a mode or the on/off button only refreshes the buttons and asks for a
 * repaint; the picture itself comes from Pintor inside the paint event. That event also runs the
 * timer, which keeps asking for new paints while the painter says its picture is not final.
 */
#include "exchange/forms/Unit_frame_previsualizacion.h"

#include "app/settings/Config.h"
#include "app/view/Pintor_miniatura.h"
#include "base/Idioma_zarvogps.h"
#include "drawing/Colores_idc.h"
#include "drawing/Idc.h"
#include "platform/gdi/Gdi_contexto.h"
#include "platform/ui/Registro_forms.h"

#include "ui_Unit_frame_previsualizacion.h"

#include <QEvent>
#include <QPainter>
#include <QStyle>

namespace {

constexpr int Linea_Titulo = 183;
constexpr int Intervalo_Repintado = 200;

bool Previews_Activas()
{
    // Without a configuration previews count as on, and a click on the on/off button then changes
    // nothing.
    return !ConfigGPS || ConfigGPS->Preview_in_FileOpen;
}

} // namespace

TFrame_PreVisualizacion::TFrame_PreVisualizacion(QWidget* padre)
    : QWidget(padre), ui_(std::make_unique<Ui::TFrame_PreVisualizacion>())
{
    ui_->setupUi(this);
    ui_->PrevisualizationGroup->setTitle(QString::fromUtf8(IdiomaGPS.Texto(Linea_Titulo)));
    ui_->ToolButtonPrev->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    ui_->ToolButton2D->setIcon(style()->standardIcon(QStyle::SP_DesktopIcon));
    ui_->ToolButtonGrafica->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    ui_->ToolButtonProps->setIcon(style()->standardIcon(QStyle::SP_FileDialogInfoView));
    ui_->PaintBox->installEventFilter(this);
    TimerRepaint.setInterval(Intervalo_Repintado);
    connect(&TimerRepaint, &QTimer::timeout, this, [this] { ui_->PaintBox->update(); });
    connect(ui_->ToolButtonPrev, &QToolButton::clicked, this, [this] {
        if (ConfigGPS) {
            ConfigGPS->Preview_in_FileOpen = !ConfigGPS->Preview_in_FileOpen;
        }
        Actualiza_Botones();
        ui_->PaintBox->update();
    });
    connect(ui_->ToolButton2D, &QToolButton::clicked, this, [this] { Pon_Modo(0); });
    connect(ui_->ToolButtonGrafica, &QToolButton::clicked, this, [this] { Pon_Modo(1); });
    connect(ui_->ToolButtonProps, &QToolButton::clicked, this, [this] { Pon_Modo(2); });
    Actualiza_Botones();
}

TFrame_PreVisualizacion::~TFrame_PreVisualizacion() = default;

void TFrame_PreVisualizacion::Pon_Fichero(const char* fichero)
{
    // The name is dropped here, not kept for later, so Pintor must be set before the first file.
    if (!Pintor) return;
    fichero_ = fichero;
    Actualiza_Botones();
    ui_->PaintBox->update();
}

void TFrame_PreVisualizacion::Pon_Modo(int modo)
{
    Modo_Vista = modo;
    Actualiza_Botones();
    ui_->PaintBox->update();
}

void TFrame_PreVisualizacion::Actualiza_Botones()
{
    const bool activas = Previews_Activas();
    ui_->ToolButtonPrev->setChecked(activas);
    // The position in this array is the mode number that the clicks in the constructor pass to
    // Pon_Modo, so both must keep the same order.
    QToolButton* modos[] = {ui_->ToolButton2D, ui_->ToolButtonGrafica, ui_->ToolButtonProps};
    for (int i = 0; i < 3; i++) {
        modos[i]->setChecked(Modo_Vista == i);
        modos[i]->setEnabled(activas);
    }
}

bool TFrame_PreVisualizacion::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto == ui_->PaintBox && evento->type() == QEvent::Paint) {
        PaintBoxPaint();
        // Consuming the event keeps the box's own painting from running after ours.
        return true;
    }
    return QWidget::eventFilter(objeto, evento);
}

void TFrame_PreVisualizacion::PaintBoxPaint()
{
    QWidget* caja = ui_->PaintBox;
    if (!Previews_Activas()) {
        QPainter(caja).fillRect(caja->rect(), palette().color(QPalette::Button));
        // Without this, switching previews off during an unfinished picture would leave the timer
        // repainting a blank box.
        TimerRepaint.stop();
        return;
    }
    if (!Pintor) return;
    QImage imagen(caja->width(), caja->height(), QImage::Format_RGB32);
    imagen.fill(palette().color(QPalette::Button));
    bool final = false;
    {
        // The inner block ends the context before the image is copied to the box.
        gdi::Contexto contexto(&imagen);
        IDCdir dc;
        dc.Push_HDC(&contexto);
        final = Pintor->Pinta(TRect(0, 0, caja->width(), caja->height()), dc, fichero_);
        dc.Pop_HDC();
    }
    QPainter(caja).drawImage(0, 0, imagen);
    // Only an idle timer is started, because start() on a running QTimer begins its interval
    // again, and frequent repaints could then keep it from firing.
    if (final) TimerRepaint.stop();
    else if (!TimerRepaint.isActive()) TimerRepaint.start();
}
