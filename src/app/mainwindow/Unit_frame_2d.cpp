/*
 * Hosts the map view: a paint box, scroll bars, a legend and toolbars around an off-screen image
 * that the viewer draws into. Inicializa joins viewer and frame; before that, sizes are only
 * recorded and paint requests draw nothing. Pide_Repintado posts a message, event receives it,
 * Pinta_Mapa has the viewer draw into the buffer, and the paint box copies that buffer to the
 * screen. Scroll bars and resizes change the view through Interfaz. Interfaz stays bound to the
 * buffer, so the code releases or rebinds it before a buffer goes away.
 */
#include "app/mainwindow/Unit_frame_2d.h"

#include "app/settings/Config.h"
#include "app/view/Datos_ruvarovevov.h"
#include "app/view/Etapa_pintado.h"
#include "base/Nom_fitx.h"
#include "base/Registra.h"
#include "drawing/Colores_idc.h"
#include "drawing/Idc_coord.h"
#include "platform/gdi/Gdi_contexto.h"
#include "platform/ui/Fondo_barra.h"
#include "platform/ui/Mensajes_ventana.h"

#include <QApplication>
#include <QBitmap>
#include <QFile>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPrinter>
#include <QScrollBar>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

#include <map>

namespace {

// Fixed range of both bars. Positions are used as fractions of it, so a large number gives fine
// scrolling.
constexpr int Max_Barras = 300000;
constexpr int Ancho_Leyenda = 106;
constexpr int Ancho_Minimo_Toolbars = 250;
constexpr int Factor_Punto_Impresora = 1;
// Tool numbers as held in Interfaz->modo; the two modes below are compared with the viewer's
// Modo_Raton instead. Cursor_Herramienta chooses the pointer from both.
constexpr int Herramienta_Zoom = 0, Herramienta_Mano = 1, Herramienta_Rect = 3, Herramienta_Pincel = 4;
constexpr int Modo_Edita_Ruta = 15, Modo_Crea_Baliza = 21;

QScrollBar* Nueva_Barra(Qt::Orientation o, QWidget* padre)
{
    auto* b = new QScrollBar(o, padre);
    b->setMaximum(Max_Barras);
    b->setPageStep(0);
    b->setSingleStep(1);
    // The bars never take the focus, so using them leaves the keys where they were.
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

// A program cursor drawn by the project: cursors/NAME.xbm (1 = black) with
// NAME_mask.xbm (1 = shown) and the hot spot defined in the picture file; the arrow
// when the files are missing.
QCursor Cursor_Xbm(const char* nombre)
{
    const QString base = QString::fromUtf8(Retorna_Directorio_Exe().c_str()) + QStringLiteral("/cursors/") +
                         QString::fromLatin1(nombre);
    const QBitmap dibujo = QBitmap::fromImage(QImage(base + QStringLiteral(".xbm"), "XBM"));
    const QBitmap mascara = QBitmap::fromImage(QImage(base + QStringLiteral("_mask.xbm"), "XBM"));
    if (dibujo.isNull() || mascara.isNull()) return QCursor(Qt::ArrowCursor);
    // Qt puts the hot spot at the centre when a coordinate is negative, which is the result if the
    // file defines none.
    int hot[2] = {-1, -1};
    QFile f(base + QStringLiteral(".xbm"));
    if (f.open(QIODevice::ReadOnly)) {
        for (const QByteArray& linea : f.readAll().split('\n')) {
            // simplified() turns runs of blanks into one space, so a definition has exactly three
            // words: "#define arrow_x_hot 7" sets the horizontal hot spot to 7. Other lines are
            // passed over.
            const QList<QByteArray> palabras = linea.simplified().split(' ');
            if (palabras.size() != 3 || palabras[0] != "#define") continue;
            if (palabras[1].endsWith("_x_hot")) hot[0] = palabras[2].toInt();
            if (palabras[1].endsWith("_y_hot")) hot[1] = palabras[2].toInt();
        }
    }
    return QCursor(dibujo, mascara, hot[0], hot[1]);
}

} // namespace

// Turns a program cursor number into a Qt cursor: 5 and 6 are Qt's hands, 7 to 15 are picture
// files, and negative numbers are Qt shapes, so -2 gives the cross. Whatever matches nothing, 0
// included, becomes the arrow. The files are read again on each call.
QCursor Cursor_Programa(int numero)
{
    static const std::map<int, const char*> Xbms = {{7, "CURSORZOOM2"},  {8, "CURSOREDITLINEA"}, {9, "CURSORSELECT"},
                                                    {10, "CURSORDRAGPLUS"}, {11, "CURSORUP"},      {12, "CURSORDOWN"},
                                                    {13, "CURSORLEFT"},  {14, "CURSORRIGHT"},    {15, "PINCELCIRC"}};
    switch (numero) {
    case 5:
        return QCursor(Qt::OpenHandCursor);
    case 6:
        return QCursor(Qt::ClosedHandCursor);
    default:
        break;
    }
    const auto i = Xbms.find(numero);
    if (i != Xbms.end()) return Cursor_Xbm(i->second);
    // Negative numbers are the standard shapes by Qt's own numbering, negated.
    if (numero < 0 && numero >= -Qt::LastCursor) return QCursor(Qt::CursorShape(-numero));
    return QCursor(Qt::ArrowCursor);
}

// --- TPaintBoxGPS ---

TPaintBoxGPS::TPaintBoxGPS(QWidget* padre) : QWidget(padre)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Without tracking, Qt reports mouse moves only while a button is held.
    setMouseTracking(true);
}

void TPaintBoxGPS::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // Buffer is a borrowed pointer to the frame's image. With no image nothing is drawn, and since
    // the widget is opaque Qt does not erase it either.
    if (Buffer && !Buffer->isNull()) p.drawImage(0, 0, *Buffer);
}

// --- TFrame_2D ---

TFrame_2D::TFrame_2D(QWidget* padre) : QWidget(padre)
{
    setObjectName(QStringLiteral("Frame_2D"));
    resize(495, 346);
    auto* columna = new QVBoxLayout(this);
    columna->setContentsMargins(0, 0, 0, 0);
    columna->setSpacing(0);
    // Named as the command lists know them: a bar's popup edits its own list.
    toolbar_edit_polilineas_ = new QToolBar(this);
    toolbar_edit_polilineas_->setObjectName(QStringLiteral("ToolBarEditPolilineas2"));
    toolbar_edit_polilineas_->addWidget(new QLabel(this));
    toolbar_edit_polilineas_->hide();
    toolbar_vistas_ = new QToolBar(this);
    toolbar_vistas_->setObjectName(QStringLiteral("ToolBarVistas"));
    columna->addWidget(toolbar_edit_polilineas_);
    columna->addWidget(toolbar_vistas_);

    auto* fila = new QHBoxLayout;
    fila->setSpacing(0);
    auto* panel_mapa = new QWidget(this);
    panel_mapa->setObjectName(QStringLiteral("Panel_Mapa"));
    auto* mapa = new QVBoxLayout(panel_mapa);
    mapa->setContentsMargins(0, 0, 0, 0);
    paint_box_ = new TPaintBoxGPS(panel_mapa);
    paint_box_->setObjectName(QStringLiteral("PaintBoxGPS"));
    // No buffer exists yet, so this points to the shared empty image until Ajusta_Buffer creates
    // one.
    paint_box_->Buffer = &Buffer();
    // Through this filter the frame sees the paint box's resizes and mouse events before the box
    // does.
    paint_box_->installEventFilter(this);
    paint_box_->setAcceptDrops(true);
    // A click on the map takes the keys back from the list or field that had them.
    paint_box_->setFocusPolicy(Qt::ClickFocus);
    Abre_Menu = [](QMenu* menu, const QPoint& global) { return menu->exec(global); };
    mapa->addWidget(paint_box_);
    fila->addWidget(panel_mapa, 1);
    barra_vertical_ = Nueva_Barra(Qt::Vertical, this);
    fila->addWidget(barra_vertical_);
    panel_colorv_ = new QWidget(this);
    panel_colorv_->setFixedWidth(Ancho_Leyenda);
    auto* leyenda = new QVBoxLayout(panel_colorv_);
    leyenda->setContentsMargins(0, 0, 0, 0);
    paint_box_leyenda_ = new QWidget(panel_colorv_);
    // The legend is a plain QWidget; the filter catches its paint events and draws it in
    // PaintBoxLeyendaPaint.
    paint_box_leyenda_->installEventFilter(this);
    leyenda->addWidget(paint_box_leyenda_);
    panel_colorv_->hide();
    fila->addWidget(panel_colorv_);
    columna->addLayout(fila, 1);

    panel_scroll_horiz_ = new QWidget(this);
    auto* horiz = new QHBoxLayout(panel_scroll_horiz_);
    horiz->setContentsMargins(0, 0, 0, 0);
    horiz->setSpacing(0);
    barra_horizontal_ = Nueva_Barra(Qt::Horizontal, panel_scroll_horiz_);
    horiz->addWidget(barra_horizontal_, 1);
    // A filler as wide as a scroll bar, so that the horizontal bar ends where the vertical one
    // begins.
    auto* esquina = new QWidget(panel_scroll_horiz_);
    const int grueso = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    esquina->setFixedSize(grueso, grueso);
    horiz->addWidget(esquina);
    panel_scroll_horiz_->setFixedHeight(grueso);
    columna->addWidget(panel_scroll_horiz_);

    Crea_Multiseleccion();
    connect(barra_vertical_, &QScrollBar::valueChanged, this, [this] { ScrollBarVerticalChange(); });
    connect(barra_horizontal_, &QScrollBar::valueChanged, this, [this] { ScrollBarHorizontalChange(); });
}

TFrame_2D::~TFrame_2D()
{
    // Interfaz can outlive the frame, so it must let go of the buffer's context before the buffer
    // is destroyed with the members; the viewer must likewise forget this frame.
    if (Interfaz) Interfaz->SetHDC(nullptr);
    if (Visor) Visor->Enlaza_Marco(nullptr);
}

// Drops the viewer without calling back into it. Afterwards both pointers are null, so the
// destructor touches neither.
void TFrame_2D::Desenlaza()
{
    if (Interfaz) Interfaz->SetHDC(nullptr);
    Visor = nullptr;
    Interfaz = nullptr;
}

// The viewer must not be null. Interfaz has to be set before Ajusta_Buffer, which does nothing
// without it; the buffer then takes the size that earlier resize events recorded.
void TFrame_2D::Inicializa(TDatos_Ruvarovevov* visor)
{
    Visor = visor;
    Interfaz = &visor->Interfaz();
    visor->Enlaza_Marco(this);
    Ajusta_Buffer();
}

const QImage& TFrame_2D::Buffer() const
{
    // Gives callers a valid reference even while there is no bitmap.
    static const QImage vacia;
    gdi::Imagen* imagen = imagen_.bitmap.Imagen();
    return imagen ? imagen->Qimage() : vacia;
}

// The front buffer follows the paint box's size; the drawing context stays bound to
// it (not pushed: the viewer reads a pushed surface as a picture being made), so
// that whatever the viewer draws lands there.
void TFrame_2D::Ajusta_Buffer()
{
    if (!Interfaz) return;
    // A collapsed paint box can measure 0; the bitmap is kept at least 1 x 1.
    const int ancho = std::max(1, Ancho_Pintado), alto = std::max(1, Alto_Pintado);
    if (imagen_.Creada() && imagen_.Ancho() == ancho && imagen_.Alto() == alto) return;
    // The pen, brush and font go back to the old buffer's context before it goes.
    Interfaz->Libera_Objetos_GDI();
    imagen_.Crea(ancho, alto, 32);
    imagen_.rect = TRect(0, 0, ancho, alto);
    Interfaz->SetHDC(imagen_.Retorna_HDC());
    // A new bitmap can bring another QImage, so the paint box's pointer is renewed.
    paint_box_->Buffer = &Buffer();
}

void TFrame_2D::Pide_Repintado(TModoRepintado* modo)
{
    // A hidden frame paints when it is shown.
    if (!isVisible()) return;
    // A full repaint is noted in Interfaz, not in the message, so a later partial request that
    // shares the message does not cancel it.
    if (modo && modo->total && Interfaz) Interfaz->repintado_total = 1;
    if (!Repintado_Pedido) {
        Repintado_Pedido = true;
        ui::Posta_Mensaje(this, Msg_Repinta);
    } else {
        // The flag stays up while Pinta_Mapa runs, although its message has already been taken. A
        // request made meanwhile comes here and queues one message if none is waiting.
        ui::Posta_Si_No_Pendiente(this, Msg_Repinta);
    }
}

bool TFrame_2D::event(QEvent* evento)
{
    if (ui::TMensajeVentana* m = ui::Mensaje_De_Evento(evento)) {
        if (m->numero == Msg_Repinta) Pinta_Mapa();
        else if (m->numero == Msg_Multiseleccion_Cerrada && Visor) {
            // When the multiple selection is closed, the selected elements and the selection
            // rectangle are emptied before the select tool is set again.
            Visor->Seleccion.Vacia();
            Visor->Rect_Seleccion.Vacia();
            Modo_Seleccion();
            update();
        }
        // Program messages end here even when the number is unknown; they are not passed on to
        // QWidget.
        return true;
    }
    return QWidget::event(evento);
}

void TFrame_2D::Pinta_Mapa()
{
    if (!Visor || !Interfaz) {
        Repintado_Pedido = false;
        return;
    }
    // A context drawing for a printer is not the window's.
    if (Interfaz->escala_fuentes > Factor_Punto_Impresora) return;
    // A reference to a shared variable, so its value survives the exception and names the step in
    // the message: a failure while clearing the background is reported as (1), unless deeper code
    // changed it.
    int32_t& etapa = Etapa_Pintado;
    try {
        etapa = 0;
        Ajusta_Buffer();
        etapa = 1;
        Interfaz->SetPen(ColorIG_White(), 1, 0);
        Interfaz->SetBrush(ColorIG_White());
        Interfaz->Rectangle(imagen_.rect);
        etapa = 2;
        Visor->Pinta();
        etapa = 3;
        if (Callbacks.Tras_Pintado) Callbacks.Tras_Pintado();
        etapa = 4;
        Interfaz->Libera_Objetos_GDI();
    } catch (...) {
        // A drawing failure does not leave this method: the text goes onto the map and the buffer
        // is still shown. The counter limits the log, since a fault that repeats at each paint
        // would flood it; with a limit of 10, nine lines would be written.
        ++errores_pintado_;
        char texto[80];
        std::snprintf(texto, sizeof texto, "Undefined Internal Error Drawing (%d)", etapa);
        if (errores_pintado_ < Max_Errores_Log) Registra_Linea(texto);
        Interfaz->SetTextColor(ColorIG_Black());
        Interfaz->TextOut(20, 20, texto);
    }
    ++pintados_;
    Repintado_Pedido = false;
    Muestra_Buffer();
}

void TFrame_2D::Muestra_Buffer()
{
    // repaint() draws at once instead of waiting for the event loop, so the new map is on screen
    // when Pinta_Mapa returns.
    paint_box_->repaint();
}

void TFrame_2D::PaintBoxGPSPaint()
{
    if (Interfaz) Interfaz->Repinta(nullptr);
}

bool TFrame_2D::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto == paint_box_ && evento->type() == QEvent::Resize) {
        // A resize while the viewer draws into one of its images (the overview's zoom
        // shows or hides the scroll bars) waits for the end of the painting: the
        // buffer below that image must not go away under it.
        if (Interfaz && Interfaz->Num_HDC_Apilados() > 0)
            QTimer::singleShot(0, this, [this] { Panel_MapaResize(); });
        else
            Panel_MapaResize();
    }
    // True from Evento_Raton consumes the event: the paint box does not receive it.
    if (objeto == paint_box_ && Evento_Raton(evento)) return true;
    if (objeto == paint_box_leyenda_ && evento->type() == QEvent::Paint) {
        PaintBoxLeyendaPaint();
        // The event is consumed because the legend is already drawn; QPainter may open on that
        // widget here since its paint event is in progress.
        return true;
    }
    return QWidget::eventFilter(objeto, evento);
}

void TFrame_2D::showEvent(QShowEvent* evento)
{
    QWidget::showEvent(evento);
    // Pide_Repintado drops requests while the frame is hidden, so showing it asks for a full
    // paint.
    Pide_Repintado(&Modo_Repintado_Total);
}

void TFrame_2D::resizeEvent(QResizeEvent* evento)
{
    QWidget::resizeEvent(evento);
    FrameResize();
}

// The view keeps its centre at the same scale; when the selected element then lies
// outside the old view, the view centres on it instead.
void TFrame_2D::Panel_MapaResize()
{
    // Before Inicializa there is no view to preserve; only the size is kept, for the first buffer.
    if (!Interfaz) {
        Ancho_Pintado = paint_box_->width();
        Alto_Pintado = paint_box_->height();
        return;
    }
    // The old rectangle, centre and scale are read before the buffer changes, as they describe the
    // view to be restored.
    const TRect anterior = Interfaz->GetRect();
    TPuntoCoord centro;
    double escala = 0;
    const bool con_centro = !Visor->Sin_Referencia() && Interfaz->Retorna_Centro(centro, escala);
    TElementoGPS* elegido = Visor->Seleccionado;
    const TPuntoCoord* seleccion = elegido ? elegido->Retorna_Coord(-1) : nullptr;
    Ancho_Pintado = paint_box_->width();
    Alto_Pintado = paint_box_->height();
    Ajusta_Buffer();
    if (con_centro) {
        Interfaz->Centra_Coord_Escala(centro, escala);
        TPointIG p;
        // The pixel is taken after recentring but compared with the old rectangle, whose right and
        // bottom edges are excluded. With an old view of 800 x 600, an element now at (820, 300)
        // counts as outside, so the view centres on it at the same scale.
        if (seleccion && Interfaz->Coord_a_Pixel(*seleccion, p) &&
            (p.x < anterior.left || p.x >= anterior.right || p.y < anterior.top || p.y >= anterior.bottom))
            Interfaz->Centra_Coord_Escala(*seleccion, escala);
    } else {
        Interfaz->Calcula_Matrices();
    }
    Pide_Repintado(&Modo_Repintado_Total);
}

void TFrame_2D::FrameResize()
{
    // Up to 250 px wide the toolbars keep a fixed horizontal policy; from 251 px they may shrink
    // and grow. The vertical policy is left as it was.
    const bool automatico = width() > Ancho_Minimo_Toolbars;
    for (QToolBar* t : {toolbar_vistas_, toolbar_edit_polilineas_})
        t->setSizePolicy(automatico ? QSizePolicy::Preferred : QSizePolicy::Fixed, t->sizePolicy().verticalPolicy());
}

// Gives the size last recorded by Panel_MapaResize, which can lag behind the paint box while a
// resize waits for the end of a painting.
void TFrame_2D::Tamano_Pintado(int32_t& ancho, int32_t& alto) const
{
    ancho = Ancho_Pintado;
    alto = Alto_Pintado;
}

QScrollBar* TFrame_2D::Barra(bool vertical) const
{
    return vertical ? barra_vertical_ : barra_horizontal_;
}

QWidget* TFrame_2D::Panel_Leyenda() const
{
    return panel_colorv_;
}

void TFrame_2D::Repinta_Leyenda()
{
    // The legend is drawn by its paint box: an update of the panel alone does not
    // reach it.
    if (panel_colorv_->isVisible()) paint_box_leyenda_->update();
}

TPaintBoxGPS* TFrame_2D::PaintBox() const
{
    return paint_box_;
}

int TFrame_2D::Maximo_Barra(bool vertical) const
{
    return Barra(vertical)->maximum();
}

void TFrame_2D::Pon_Barra(bool vertical, const TEstadoBarra& e)
{
    QScrollBar* b = Barra(vertical);
    // The horizontal bar is hidden with its whole panel, so that the corner filler goes too.
    QWidget* visible = vertical ? static_cast<QWidget*>(b) : panel_scroll_horiz_;
    if (!e.visible) {
        visible->hide();
        return;
    }
    // setValue would otherwise emit valueChanged, and the change handler would scroll the view in
    // answer to its own update.
    const QSignalBlocker bloqueo(b);
    b->setPageStep(e.pagina);
    b->setSingleStep(e.cambio_pequeno);
    b->setValue(e.posicion);
    // A bar the view needs still stays hidden when the user has turned scroll bars off or night
    // vision is on.
    if (ConfigGPS && ConfigGPS->View_Scrolls.Valor() && !Config_Base().Vision_Nocturna.Valor()) visible->show();
}

void TFrame_2D::Muestra_Scrolls(bool visible)
{
    panel_scroll_horiz_->setVisible(visible);
    barra_vertical_->setVisible(visible);
}

// The view scrolls to the bar's position as a fraction of its range.
void TFrame_2D::ScrollBarVerticalChange()
{
    // The page is taken off the range: with a maximum of 300000, a page of 60000 and the bar at
    // 120000, the view goes to 120000 / 240000 = 0.5. When the page fills the range the view does
    // not move, but the callback still runs.
    const int rango = barra_vertical_->maximum() - barra_vertical_->pageStep();
    if (rango > 0 && Interfaz) Interfaz->Barra_Vertical(double(barra_vertical_->value()) / rango);
    if (Callbacks.Scroll_Cambiado) Callbacks.Scroll_Cambiado();
}

void TFrame_2D::ScrollBarHorizontalChange()
{
    const int rango = barra_horizontal_->maximum() - barra_horizontal_->pageStep();
    if (rango > 0 && Interfaz) Interfaz->Barra_Horizontal(double(barra_horizontal_->value()) / rango);
    if (Callbacks.Scroll_Cambiado) Callbacks.Scroll_Cambiado();
}

void TFrame_2D::Colores()
{
    const bool noche = Config_Base().Vision_Nocturna.Valor();
    const QColor fondo_leyenda = noche ? QColor(Qt::black) : palette().color(QPalette::Button);
    for (QWidget* w : {panel_colorv_, paint_box_leyenda_, static_cast<QWidget*>(paint_box_)}) {
        w->setAutoFillBackground(true);
        QPalette p = w->palette();
        // By day the map box gets the light colour and the legend the button colour; at night all
        // three are black.
        p.setColor(QPalette::Window, w == paint_box_ && !noche ? palette().color(QPalette::Light) : fondo_leyenda);
        w->setPalette(p);
    }
    for (QToolBar* t : {toolbar_vistas_, toolbar_edit_polilineas_}) {
        const QColor a = noche ? QColor(Qt::black) : palette().color(QPalette::Base);
        const QColor b = noche ? QColor(Qt::black) : palette().color(QPalette::Button);
        const bool inverso = t == toolbar_edit_polilineas_;
        // The editing bar gets the gradient the other way round; at night both ends are black.
        ui::Pon_Fondo_Degradado(*t, inverso ? b : a, inverso ? a : b);
    }
    // Day colours do not bring the bars back here; Pon_Barra shows them again when it is next
    // called for a visible bar.
    if (noche) Muestra_Scrolls(false);
}

void TFrame_2D::PaintBoxLeyendaPaint()
{
    if (!Visor) return;
    const int ancho = paint_box_leyenda_->width(), alto = paint_box_leyenda_->height();
    QImage imagen(ancho, alto, QImage::Format_RGB32);
    imagen.fill(paint_box_leyenda_->palette().color(QPalette::Window));
    gdi::Contexto contexto(&imagen);
    IDC_ZarvoGPS& dc = *Interfaz;
    // The map's own context is borrowed for the legend, with the same settings. The push must be
    // matched by the pop before contexto goes out of scope; meanwhile eventFilter postpones
    // resizes because a context is stacked.
    dc.Push_HDC(&contexto);
    Visor->Pinta_Leyenda_Colorv(dc, TRect(0, 0, ancho, alto));
    dc.Pop_HDC();
    QPainter(paint_box_leyenda_).drawImage(0, 0, imagen);
}

void TFrame_2D::Marca_Leyenda(int)
{
    // The replay marker on the legend comes with the replay controls.
}

// Both pointers are only borrowed, and either may be null: the methods that use them test first.
void TFrame_2D::Pon_Status_Timer(QStatusBar* status, QTimer* timer_play)
{
    status_ = status;
    timer_play_ = timer_play;
}

bool TFrame_2D::Tiene_Status() const
{
    return status_ != nullptr;
}

void TFrame_2D::Texto_Status(int panel, const char* texto)
{
    if (!status_) return;
    const QList<QLabel*> paneles = status_->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly);
    const QString t = QString::fromUtf8(texto ? texto : "");
    // Panels are the status bar's direct child labels in order of creation, and the number must
    // not be negative. Text for a missing panel 0 becomes the bar's message; for other missing
    // panels it is dropped.
    if (panel < paneles.size()) paneles[panel]->setText(t);
    else if (panel == 0) status_->showMessage(t);
    // Panel 0 is painted at once, so its text shows even while the program is busy and not
    // handling events.
    if (panel == 0) status_->repaint();
}

void TFrame_2D::Arranca_Timer_Play()
{
    if (timer_play_) timer_play_->start();
}

// The result is relative to the map's paint box, not to the frame, which also holds the toolbars.
TPointIG TFrame_2D::Pantalla_a_Cliente(const TPointIG& punto) const
{
    const QPoint p = paint_box_->mapFromGlobal(QPoint(punto.x, punto.y));
    return TPointIG(p.x(), p.y());
}

void TFrame_2D::Pon_Cursor(int cursor)
{
    cursor_actual_ = cursor;
    paint_box_->setCursor(Cursor_Programa(cursor));
}

void TFrame_2D::Cursor_Herramienta(bool mano)
{
    if (!Visor || !Interfaz) return;
    const int herramienta = Interfaz->modo;
    const int modo = Visor->Modo_Raton;
    // Negating the arrow gives 0, which Cursor_Programa also answers with the arrow; it stays for
    // tools not listed below.
    int cursor = -Qt::ArrowCursor;
    TInterfazCalibracion* calibracion = Callbacks.Marco_Calibracion ? Callbacks.Marco_Calibracion() : nullptr;
    // These modes and an active calibration point come before the tool, so the cross shows even
    // when the hand is chosen.
    if (modo == Modo_Edita_Ruta || modo == Modo_Crea_Baliza || (calibracion && calibracion->Pagina_Punto_Activa()))
        cursor = -Qt::CrossCursor;
    else if (herramienta == Herramienta_Mano) cursor = mano ? 6 : 5;
    else if (herramienta == Herramienta_Zoom) cursor = 7;
    else if (herramienta == Herramienta_Rect) cursor = 9;
    else if (herramienta == Herramienta_Pincel) cursor = 15;
    // While maps load, the hand, zoom and rectangle pointers become the busy one. The cross (-2),
    // the arrow (0) and the brush (15) fall outside 5 to 9 and stay.
    if (Cargando_Mapas && cursor >= 5 && cursor <= 9) cursor = -Qt::BusyCursor;
    Pon_Cursor(cursor);
}

void TFrame_2D::Modo_Seleccion()
{
    if (!Visor || !Interfaz) return;
    // The tool is set first because Cursor_Herramienta reads the one in force.
    Visor->Pon_Herramienta(TVisor_ZarvoGPS::Herramienta_Selecciona);
    Cursor_Herramienta(false);
}
