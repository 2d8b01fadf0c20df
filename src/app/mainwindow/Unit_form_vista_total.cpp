/*
 * Draws a small map overview in a tool window and turns mouse actions on it into moves of the main
 * map view. Muestra must come first: it stores the viewer that the painting, dragging, zoom and
 * resize code depends on. Pon_Rectangulos then delivers the picture and view rectangles, and until
 * it has delivered a valid pair no rectangle is drawn or dragged. Drags and the wheel change the
 * view through the viewer's IDC_Vista and then ask the viewer to repaint. A user resize only asks
 * the viewer for a new picture, while the form's own resizes are guarded so that they do not start
 * that cycle.
 */
#include "app/mainwindow/Unit_form_vista_total.h"

#include "app/mainwindow/Mensajes_pentaloc.h"
#include "app/mainwindow/Unit_form_lupa.h"
#include "app/settings/Config.h"
#include "app/view/Visor_zarvogps.h"
#include "app/view/Vista_total.h"
#include "base/Idioma_zarvogps.h"
#include "drawing/Idc.h"
#include "drawing/Idc_zarvogps.h"
#include "drawing/Zoom_scrolls.h"
#include "platform/gdi/Gdi_contexto.h"
#include "platform/ui/Fuente_interfaz.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QWheelEvent>

namespace {

// Guards the form's own size changes: resize events are ignored meanwhile.
class TGuarda {
public:
    explicit TGuarda(bool& b) : b_(b) { b_ = true; }
    // Writes false rather than the former value, so two guards on the same flag must not be
    // nested.
    ~TGuarda() { b_ = false; }

private:
    bool& b_;
};

TPointIG P(const QPoint& q)
{
    return TPointIG(q.x(), q.y());
}

} // namespace

TForm_Vista_Total::TForm_Vista_Total(QWidget* form_principal)
    : QWidget(form_principal, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowCloseButtonHint),
      form_principal_(form_principal)
{
    ui::Ajusta_Fuentes_Form(this);
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The flag starts true in the class, so a resize event during construction is ignored; from
    // here on user resizes count.
    guarda_ = false;
}

void TForm_Vista_Total::Muestra(TVisor_ZarvoGPS* visor, QMenu* popup)
{
    if (isVisible()) return;
    TGuarda g(guarda_);
    visor_ = visor;
    caja_ = imagen_ = TRect(0, 0, 300, 300);
    setWindowTitle(QString::fromUtf8(IdiomaGPS.Texto(86)));
    const QRect pantalla = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->geometry()
                                                            : QRect(0, 0, 1024, 768);
    // Moves and sizes while still hidden: Qt sends the resize event before the window appears, so
    // it falls within the guard.
    move(Posicion_En_Pantalla(ConfigGPS->Pos_X_Mapa_Miniatura, pantalla.width(), 200),
         Posicion_En_Pantalla(ConfigGPS->Pos_Y_Mapa_Miniatura, pantalla.height(), 200));
    resize(300, 300);
    show();
    colocado_ = true;
    valido_ = false;
    setContextMenuPolicy(popup ? Qt::CustomContextMenu : Qt::DefaultContextMenu);
    if (popup)
        QObject::connect(this, &QWidget::customContextMenuRequested, popup,
                         [this, popup](const QPoint& p) { popup->popup(mapToGlobal(p)); });
}

// Stores the rectangles and fits the window to the picture. The guard keeps this resize from
// asking for yet another picture. An invalid pair leaves valido_ false, which switches off the red
// rectangle and dragging but not the wheel.
void TForm_Vista_Total::Pon_Rectangulos(const TRect& imagen, const TRect& vista)
{
    TGuarda g(guarda_);
    imagen_ = imagen;
    resize(imagen.Width(), imagen.Height());
    vista_ = vista;
    valido_ = Rect_Vista_Valido(imagen, vista);
    update();
}

void TForm_Vista_Total::paintEvent(QPaintEvent*)
{
    // The widget is declared opaque, so Qt does not erase it first; the white fill covers every
    // pixel even when there is no viewer yet.
    QImage imagen(width(), height(), QImage::Format_RGB32);
    imagen.fill(Qt::white);
    if (visor_) {
        gdi::Contexto contexto(&imagen);
        IDCdir dc;
        dc.Push_HDC(&contexto);
        Dibuja_Vista_Total(dc, visor_->Imagen_Vista_Total, caja_, valido_ ? &vista_ : nullptr);
        dc.Pop_HDC();
    }
    QPainter(this).drawImage(0, 0, imagen);
}

void TForm_Vista_Total::mousePressEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton || !valido_) return;
    const TPointIG p = P(e->position().toPoint());
    const bool dentro = p.x >= vista_.left && p.x <= vista_.right && p.y >= vista_.top && p.y <= vista_.bottom;
    if (dentro) {
        // Keeps the distance from the pointer to the rectangle's centre, so the rectangle does not
        // jump when grabbed. With a centre of (120, 100) and a press at (110, 95) this is (10, 5);
        // dragging to (150, 95) then asks for the centre (160, 100).
        agarre_ = TPointIG((vista_.left + vista_.right) / 2 - p.x, (vista_.top + vista_.bottom) / 2 - p.y);
        return;
    }
    // A press outside centres the rectangle on the pointer at once; the map itself follows with
    // the next move or the release, through Arrastra.
    agarre_ = TPointIG(0, 0);
    vista_ = Centra_Rect(vista_, p);
    update();
}

void TForm_Vista_Total::mouseMoveEvent(QMouseEvent* e)
{
    if (e->buttons() & Qt::LeftButton) Arrastra(e->position().toPoint());
}

void TForm_Vista_Total::mouseReleaseEvent(QMouseEvent* e)
{
    // On a release Qt's buttons() no longer holds the left button, hence the test on button().
    if (e->button() == Qt::LeftButton) Arrastra(e->position().toPoint());
}

void TForm_Vista_Total::Arrastra(const QPoint& q)
{
    if (!valido_ || !visor_) return;
    vista_ = Centra_Rect(vista_, TPointIG(q.x() + agarre_.x, q.y() + agarre_.y));
    // Paints the overview at once, so the rectangle follows the pointer before the map is redrawn.
    repaint();
    visor_->IDC_Vista->Mueve_Desde_Miniatura(imagen_, vista_);
    visor_->Repinta_Todo(nullptr);
}

void TForm_Vista_Total::wheelEvent(QWheelEvent* e)
{
    Rueda(e->position().toPoint(), e->angleDelta().y());
}

// Takes a screen position. False leaves the wheel to the caller; true means the pointer was over
// this window, even when Rueda could not convert the point and changed nothing.
bool TForm_Vista_Total::Rueda_Externa(const QPoint& pantalla, int delta)
{
    if (!ConfigGPS->Ver_Mapa_Miniatura || !isVisible()) return false;
    const QPoint cliente = mapFromGlobal(pantalla);
    if (!rect().contains(cliente)) return false;
    Rueda(cliente, delta);
    return true;
}

void TForm_Vista_Total::Rueda(const QPoint& cliente, int delta)
{
    if (!visor_ || !rect().contains(cliente)) return;
    IDC_ZarvoGPS& dc = *visor_->IDC_Vista;
    TPointIG pixel;
    TPuntoCoord c;
    // Goes from overview pixel to map pixel to coordinate; if either step fails the view stays as
    // it was. The coordinate found becomes the centre of the map view at the new scale.
    if (!dc.Punto_Desde_Miniatura(imagen_, P(cliente), pixel) || !dc.Pixel_a_Coord(pixel, c)) return;
    dc.Centra_Coord_Escala(c, dc.Retorna_Escala() * Factor_Rueda(delta));
    visor_->Repinta_Todo(nullptr);
}

void TForm_Vista_Total::resizeEvent(QResizeEvent*)
{
    if (guarda_ || !visor_) return;
    caja_ = Caja_Redimensionada(width(), height(), caja_);
    // The picture is rendered at its new size by the next full paint, which then
    // brings the rectangles here.
    TRect imagen, vista;
    visor_->Rectangulos_Vista_Total(caja_, imagen, vista);
    visor_->Rect_Vista_Total = imagen;
    visor_->Vista_Total_Pendiente = true;
    visor_->Repinta_Todo(&Modo_Repintado_Total);
}

void TForm_Vista_Total::moveEvent(QMoveEvent*)
{
    // Moves before the first placement are not stored, so they cannot overwrite the saved position
    // that Muestra is about to read.
    if (!colocado_) return;
    ConfigGPS->Pos_Y_Mapa_Miniatura = y();
    ConfigGPS->Pos_X_Mapa_Miniatura = x();
}

void TForm_Vista_Total::closeEvent(QCloseEvent* e)
{
    pentaloc::Posta_Mensaje(form_principal_, pentaloc::Msg_Cierra_Miniatura, 0, 0);
    hide();
    // The close is refused and the window only hidden, so Muestra can show the same object again.
    e->ignore();
}

void TForm_Vista_Total::keyReleaseEvent(QKeyEvent* e)
{
    // Keys work while the overview has the focus.
    if (form_principal_) QApplication::sendEvent(form_principal_, e);
}
