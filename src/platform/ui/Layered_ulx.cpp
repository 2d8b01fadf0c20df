/*
 * Turns a form into a frameless translucent window whose picture is a background image with the
 * form's visible controls painted into it. Activa checks for a compositing manager, has Compone
 * build the picture and changes the window's flags the first time; Desactiva puts the flags back.
 * Compone draws each control through Pinta_Control, which can key out pixels so that the
 * background shows through, and then runs the optional post-processing function.
 */
#include "platform/ui/Layered_ulx.h"

#include <QGuiApplication>
#include <QPainter>
#include <QWidget>

#ifdef ZARVO_XCB
#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <string>
#endif

namespace ui {

bool Hay_Composicion()
{
#ifdef ZARVO_XCB
    // Null when Qt is not running on X11, which counts as having no compositing.
    auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* c = x11 ? x11->connection() : nullptr;
    if (!c) return false;
    // The compositing manager owns the selection _NET_WM_CM_S<screen>.
    const std::string nombre = "_NET_WM_CM_S0";
    // The argument 1 asks for the atom only if it already exists; when it does not, nobody can own
    // the selection.
    xcb_intern_atom_reply_t* atom =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 1, uint16_t(nombre.size()), nombre.c_str()), nullptr);
    if (!atom) return false;
    const xcb_atom_t a = atom->atom;
    std::free(atom);
    if (a == XCB_ATOM_NONE) return false;
    xcb_get_selection_owner_reply_t* dueno = xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, a), nullptr);
    const bool hay = dueno && dueno->owner != XCB_NONE;
    std::free(dueno);
    return hay;
#else
    return false;
#endif
}

} // namespace ui

namespace {
constexpr int Margen_X = 6;
constexpr int Margen_Y = 2;
} // namespace

TLayeredULXWin::TLayeredULXWin(QWidget* form, const QImage* fondo, bool control_keying)
    : form_(form), fondo_(fondo), keying_(control_keying)
{
    // The title bar's height is the client area's top minus the frame's top: 130 - 100 = 30. It is
    // measured here, while the form still has its frame.
    if (form_) alto_titulo_ = form_->geometry().y() - form_->frameGeometry().y();
}

TLayeredULXWin::~TLayeredULXWin() = default;

void TLayeredULXWin::Pon_Post_Proceso(TPostProceso funcion, void* datos)
{
    post_ = funcion;
    datos_post_ = datos;
}

void TLayeredULXWin::Pinta_Control(QWidget* control, QImage& imagen, QPoint origen) const
{
    const QRect r(origen, control->size());
    if (r.x() >= imagen.width() || r.y() >= imagen.height()) return;
    // The control paints itself over the pixels under it.
    QImage antes = imagen.copy(r).convertToFormat(QImage::Format_RGB32);
    // The untouched copy is kept to tell afterwards which pixels the control changed.
    QImage despues = antes;
    {
        QPainter p(&despues);
        control->render(&p, QPoint(), QRegion(),
                        keying_ ? QWidget::RenderFlags(QWidget::DrawWindowBackground)
                                : QWidget::RenderFlags(QWidget::DrawWindowBackground | QWidget::DrawChildren));
    }
    for (int y = 0; y < despues.height() && r.y() + y < imagen.height(); ++y) {
        // Rows and columns left of or above the image are skipped, so a control partly outside it
        // is clipped.
        if (r.y() + y < 0) continue;
        const QRgb* a = reinterpret_cast<const QRgb*>(antes.constScanLine(y));
        const QRgb* d = reinterpret_cast<const QRgb*>(despues.constScanLine(y));
        QRgb* dst = reinterpret_cast<QRgb*>(imagen.scanLine(r.y() + y));
        for (int x = 0; x < despues.width() && r.x() + x < imagen.width(); ++x) {
            if (r.x() + x < 0) continue;
            const QRgb v = d[x] | 0xFF000000u;
            // With keying, pixels the control left unchanged and pure white ones are not written,
            // so the background remains there. The alpha byte is forced to opaque on both sides to
            // compare colour alone.
            if (keying_ && (v == (a[x] | 0xFF000000u) || v == 0xFFFFFFFFu)) continue;
            dst[r.x() + x] = v;
        }
    }
    // Without keying, render() has already drawn the children. With it they were left out and are
    // drawn one by one here, each keyed against the picture so far.
    if (!keying_) return;
    for (QObject* o : control->children())
        if (auto* hijo = qobject_cast<QWidget*>(o); hijo && hijo->isVisible() && !hijo->isWindow())
            Pinta_Control(hijo, imagen, origen + hijo->pos());
}

QImage TLayeredULXWin::Compone() const
{
    // The background is read again at each composition, so it must outlive this object's use of
    // it. A null image or one not 32 bits deep gives a null result.
    if (!fondo_ || fondo_->isNull() || fondo_->depth() != 32) return QImage();
    QImage imagen = fondo_->convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // Controls are placed relative to the client area, so the title height is added: with a title
    // of 30 the base is (6, 32), and a control at (10, 20) lands at (16, 52).
    const QPoint base(Margen_X, Margen_Y + alto_titulo_);
    for (QObject* o : form_->children())
        if (auto* c = qobject_cast<QWidget*>(o); c && c->isVisible() && !c->isWindow())
            Pinta_Control(c, imagen, base + c->pos());
    if (post_) post_(imagen, datos_post_);
    return imagen;
}

bool TLayeredULXWin::Activa()
{
    try {
        if (!form_ || !ui::Hay_Composicion()) {
            Desactiva();
            return false;
        }
        QImage imagen = Compone();
        if (imagen.isNull()) {
            Desactiva();
            return false;
        }
        imagen_ = std::move(imagen);
        // Later calls refresh the picture alone; repeating this block would save the frameless
        // flags as the original ones.
        if (!estilo_puesto_) {
            flags_antes_ = form_->windowFlags();
            const QRect g = form_->frameGeometry();
            form_->setAttribute(Qt::WA_TranslucentBackground, true);
            // Changing the window flags hides the form, hence the show() after the new geometry is
            // set.
            form_->setWindowFlags(flags_antes_ | Qt::FramelessWindowHint);
            form_->setGeometry(g.x(), g.y(), imagen_.width(), imagen_.height());
            form_->show();
            estilo_puesto_ = true;
        }
        activo_ = true;
        form_->update();
        return true;
    } catch (...) {
        Desactiva();
        return false;
    }
}

void TLayeredULXWin::Desactiva()
{
    if (form_ && estilo_puesto_) {
        // Read before the flags change, so that the form can be moved back to the same place
        // afterwards.
        const QPoint p = form_->pos();
        form_->setAttribute(Qt::WA_TranslucentBackground, false);
        form_->setWindowFlags(flags_antes_);
        form_->move(p);
        form_->show();
        estilo_puesto_ = false;
    }
    if (form_) form_->update();
    activo_ = false;
}
