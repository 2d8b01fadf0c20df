/*
 * Wraps a painter on the widget in a gdi context and lends it to an IDCdir for one drawing call.
 */
#include "app/mainwindow/Pinta_widget.h"

#include "drawing/Idc.h"
#include "platform/gdi/Gdi_contexto.h"

#include <QPainter>
#include <QWidget>

void Pinta_En_Widget(QWidget& widget, const std::function<void(IDC&)>& pinta)
{
    QPainter p(&widget);
    gdi::Contexto contexto(&p, widget.width(), widget.height());
    IDCdir dc;
    dc.ancho = widget.width();
    dc.alto = widget.height();
    dc.SetHDC(&contexto);
    pinta(dc);
    // Detaches the borrowed context, so that dc no longer points at it when it is destroyed.
    dc.SetHDC(nullptr);
}
