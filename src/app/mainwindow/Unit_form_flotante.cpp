#include "app/mainwindow/Unit_form_flotante.h"

#include "app/mainwindow/Frame_alojado.h"
#include "app/mainwindow/Mensajes_pentaloc.h"
#include "base/Idioma_zarvogps.h"
#include "platform/ui/Layered_ulx.h"
#include "platform/ui/Mensajes_ventana.h"
#include "platform/ui/Teclas_virtuales.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QPalette>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>
#include <vector>

namespace {
constexpr unsigned Msg_Refresca_Layered = 17717;
const QRgb Color_Clave = qRgb(99, 98, 97);
const QRgb Color_Borde = qRgb(255, 255, 0);
const QRgb Color_Titulo = qRgb(3, 3, 3);
constexpr int Alfa_Borde = 0x88;
constexpr int Alfa_Cara_Boton = 119;
constexpr int Alto_Barra_Menu = 16;

// A key is not forwarded again while it is being forwarded (one flag per direction,
// for every floating window).
bool reenviando[2] = {false, false};

QString Texto_Idioma(int n)
{
    DString t(IdiomaGPS.Texto(n));
    return QString::fromUtf8(t.Sin_Ampersand());
}

void Sombra_Post_Proceso(QImage& imagen, void*)
{
    Sombra_Layered(imagen, QApplication::palette().color(QPalette::Button).rgb());
}
} // namespace

QImage Fondo_Layered(QSize ventana, QRect cliente, const QString& titulo)
{
    QImage imagen(ventana, QImage::Format_ARGB32);
    if (imagen.isNull()) {
        imagen = QImage(std::max(1, ventana.width()), std::max(1, ventana.height()), QImage::Format_ARGB32);
        imagen.fill(qRgba(0, 255, 255, 0x77));
        return imagen;
    }
    const QRect todo(QPoint(0, 0), ventana);
    QPainter p(&imagen);
    p.fillRect(todo, QColor(Color_Borde));
    p.fillRect(cliente, QColor(Color_Clave));
    const int abajo = cliente.top() + 1;
    p.fillRect(QRect(QPoint(0, 0), QPoint(todo.right() - 6, abajo)), QColor(Color_Titulo));
    p.setPen(Qt::white);
    const QFontMetrics fm = p.fontMetrics();
    p.drawText(4, 4 + fm.ascent(), titulo);
    // The band stays dark only behind the caption text.
    const int d = fm.horizontalAdvance(titulo) + 10;
    const QPoint esquinas[4] = {{d + 20, 5}, {todo.right(), 5}, {todo.right(), abajo}, {d, abajo}};
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(Color_Clave));
    p.drawPolygon(esquinas, 4);
    p.end();
    for (int y = 0; y < imagen.height(); ++y) {
        QRgb* fila = reinterpret_cast<QRgb*>(imagen.scanLine(y));
        for (int x = 0; x < imagen.width(); ++x) {
            const QRgb c = fila[x] & 0xFFFFFFu;
            fila[x] = c == (Color_Borde & 0xFFFFFFu) ? (c | (QRgb(Alfa_Borde) << 24)) : (c | 0xFF000000u);
        }
    }
    return imagen;
}

void Sombra_Layered(QImage& imagen, QRgb color_cara_boton)
{
    if (imagen.format() != QImage::Format_ARGB32_Premultiplied)
        imagen = imagen.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const int w = imagen.width(), h = imagen.height();
    const QRgb clave = qPremultiply(Color_Clave | 0xFF000000u);
    const QRgb cara = qPremultiply((color_cara_boton & 0xFFFFFFu) | 0xFF000000u);
    const QRgb gris = qRgba(Alfa_Cara_Boton, Alfa_Cara_Boton, Alfa_Cara_Boton, Alfa_Cara_Boton);
    std::vector<QRgb> copia(size_t(w) * size_t(h));
    for (int y = 0; y < h; ++y) {
        QRgb* fila = reinterpret_cast<QRgb*>(imagen.scanLine(y));
        for (int x = 0; x < w; ++x) {
            QRgb& v = fila[x];
            if (v == clave) v = 0;
            else if (v == cara) v = gris;
            copia[size_t(y) * size_t(w) + size_t(x)] = v;
        }
    }
    for (int y = 2; y < h - 2; ++y) {
        QRgb* fila = reinterpret_cast<QRgb*>(imagen.scanLine(y));
        for (int x = 2; x < w - 2; ++x) {
            if (copia[size_t(y) * size_t(w) + size_t(x)] != 0) continue;
            int suma = 0;
            for (int dy = -2; dy <= 2; ++dy)
                for (int dx = -2; dx <= 2; ++dx)
                    if (dx || dy) suma += qAlpha(copia[size_t(y + dy) * size_t(w) + size_t(x + dx)]);
            const int v = suma / 24;
            fila[x] = qRgba(v, v, v, v);
        }
    }
}

TFormFlotante::TFormFlotante(QWidget* padre) : QWidget(padre, Qt::Tool | Qt::WindowStaysOnTopHint)
{
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    // The window's own menu: the X11 window menu belongs to the window manager.
    boton_menu_ = new QToolButton(this);
    boton_menu_->setObjectName("BotonMenuFlotante");
    boton_menu_->setText(QStringLiteral("\u2261"));
    boton_menu_->setAutoRaise(true);
    boton_menu_->setFixedHeight(Alto_Barra_Menu);
    boton_menu_->setPopupMode(QToolButton::InstantPopup);
    l->addWidget(boton_menu_, 0, Qt::AlignLeft);
    setFocusPolicy(Qt::StrongFocus);
    qApp->installEventFilter(this);
}

TFormFlotante::~TFormFlotante()
{
    qApp->removeEventFilter(this);
    if (frame_) frame_->Pon_Al_Usar(nullptr);
}

void TFormFlotante::Pon_Frame(TFrameAlojado* frame)
{
    frame_ = frame;
    if (!frame_) return;
    frame_->setParent(this);
    layout()->addWidget(frame_);
    frame_->show();
    frame_->Pon_Al_Usar([this] { Pide_Refresco_Layered(); });
}

void TFormFlotante::Suelta_Frame()
{
    if (!frame_) return;
    frame_->Pon_Al_Usar(nullptr);
    layout()->removeWidget(frame_);
    frame_->hide();
    frame_->setParent(nullptr);
    frame_ = nullptr;
}

QAction* TFormFlotante::Item(int item) const
{
    if (!menu_) return nullptr;
    for (QAction* a : menu_->actions())
        if (a->data().toInt() == item) return a;
    return nullptr;
}

bool TFormFlotante::Layered_Activo() const
{
    return layered_ && layered_->Activo();
}

void TFormFlotante::Crea_Menu_Sistema()
{
    if (!menu_) {
        menu_ = new QMenu(this);
        boton_menu_->setMenu(menu_);
        connect(menu_, &QMenu::triggered, this, [this](QAction* a) { Comando_Sistema(a->data().toInt()); });
    }
    menu_->clear();
    auto anyade = [this](int item, const QString& texto, bool marcable, bool marcado) {
        QAction* a = menu_->addAction(texto);
        a->setData(item);
        a->setCheckable(marcable);
        a->setChecked(marcado);
    };
    anyade(Item_Acoplar, Texto_Idioma(150), false, false);
    if (!Maximizable) {
        anyade(Item_Translucido, Texto_Idioma(54), true, Translucido);
        anyade(Item_Layered, QStringLiteral("Transparent Layered"), true, Layered_Activo());
    }
}

bool TFormFlotante::Comando_Sistema(int item)
{
    switch (item) {
    case Item_Acoplar:
        ui::Posta_Mensaje(Destino_Mensajes, pentaloc::Msg_Acopla_Frame, reinterpret_cast<intptr_t>(frame_.data()), Lado_Acople);
        return true;
    case Item_Translucido:
        Translucido = !Translucido;
        Aplica_Translucido();
        if (QAction* a = Item(Item_Translucido)) a->setChecked(Translucido);
        Guarda_Posicion();
        return true;
    case Item_Layered:
        Conmuta_Layered();
        return true;
    default:
        return false;
    }
}

void TFormFlotante::Aplica_Translucido()
{
    setWindowOpacity(Translucido ? Alfa_Translucido / 255.0 : 1.0);
    update();
}

void TFormFlotante::Conmuta_Layered()
{
    if (!layered_) {
        fondo_layered_ = Fondo_Layered(frameGeometry().size(), QRect(geometry().topLeft() - frameGeometry().topLeft(), size()),
                                       windowTitle());
        layered_ = std::make_unique<TLayeredULXWin>(this, &fondo_layered_, true);
    }
    if (layered_->Activo()) {
        layered_->Desactiva();
        if (frame_) frame_->Recolorea(false);
        if (QAction* a = Item(Item_Layered)) a->setChecked(false);
        return;
    }
    if (frame_) frame_->Recolorea(true);
    layered_->Pon_Post_Proceso(&Sombra_Post_Proceso, nullptr);
    const bool activo = layered_->Activa();
    if (!activo && frame_) frame_->Recolorea(false);
    if (QAction* a = Item(Item_Layered)) a->setChecked(activo);
}

void TFormFlotante::Pide_Refresco_Layered()
{
    if (Layered_Activo()) ui::Posta_Si_No_Pendiente(this, Msg_Refresca_Layered);
}

void TFormFlotante::Pantalla_Completa(int ancho, int alto, bool salir)
{
    const bool estaba = pantalla_completa_;
    pantalla_completa_ = !salir;
    if (salir) {
        if (ancho || alto) resize(width() + ancho, height() + alto);
        setWindowFlags((windowFlags() & ~Qt::FramelessWindowHint) | Qt::WindowStaysOnTopHint);
        if (estaba) {
            Crea_Menu_Sistema();
            setGeometry(antes_pantalla_completa_);
        }
        show();
        return;
    }
    if (!estaba) antes_pantalla_completa_ = geometry();
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setGeometry(0, 0, ancho, alto);
    show();
}

TDatosFrame TFormFlotante::Datos() const
{
    TDatosFrame d;
    d.titulo = Titulo;
    d.lado = 3;
    const QRect g = frameGeometry();
    d.left = g.x();
    d.top = g.y();
    d.ancho = width();
    d.alto = height();
    d.translucido = Translucido;
    return d;
}

void TFormFlotante::Guarda_Posicion()
{
    if (frame_ && Graba_Posicion && !isMaximized() && !pantalla_completa_) Graba_Posicion(Datos(), frame_);
}

void TFormFlotante::moveEvent(QMoveEvent* evento)
{
    QWidget::moveEvent(evento);
    if (isVisible()) Guarda_Posicion();
}

void TFormFlotante::resizeEvent(QResizeEvent* evento)
{
    QWidget::resizeEvent(evento);
    if (isVisible()) Guarda_Posicion();
    // The layered background follows the window's size.
    if (layered_ && !fondo_layered_.isNull() && fondo_layered_.size() != frameGeometry().size()) {
        fondo_layered_ = Fondo_Layered(frameGeometry().size(),
                                       QRect(geometry().topLeft() - frameGeometry().topLeft(), size()), windowTitle());
        if (layered_->Activo()) layered_->Activa();
    }
}

void TFormFlotante::paintEvent(QPaintEvent*)
{
    if (!Layered_Activo()) return;
    QPainter p(this);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(0, 0, layered_->Imagen());
}

void TFormFlotante::closeEvent(QCloseEvent* evento)
{
    // The main form decides: it closes the frame, and the window with it.
    if (frame_) {
        ui::Posta_Mensaje(Destino_Mensajes, pentaloc::Msg_Cierra_Frame, reinterpret_cast<intptr_t>(frame_.data()), 0);
        evento->ignore();
        return;
    }
    QWidget::closeEvent(evento);
}

bool TFormFlotante::Reenvia_Tecla(QKeyEvent* evento, bool pulsada)
{
    bool& ocupado = reenviando[pulsada ? 0 : 1];
    if (!frame_ || ocupado) return false;
    ocupado = true;
    const bool consumida = frame_->Tecla_Flotante(pulsada, ui::Codigo_Tecla(evento->key(), evento->modifiers()));
    ocupado = false;
    return consumida;
}

bool TFormFlotante::eventFilter(QObject* objeto, QEvent* evento)
{
    // Key preview: keys of the hosted controls reach the frame first.
    const QEvent::Type t = evento->type();
    if (t == QEvent::KeyPress || t == QEvent::KeyRelease) {
        // Once, at the widget that has the focus (not again as the key travels up
        // to the parents).
        auto* w = qobject_cast<QWidget*>(objeto);
        QWidget* foco = QApplication::focusWidget();
        if (w && w->window() == this && w == (foco ? foco : this) &&
            Reenvia_Tecla(static_cast<QKeyEvent*>(evento), t == QEvent::KeyPress))
            return true;
    }
    // A modal box shown while this window stays on top goes above it: a question
    // is never hidden behind a floating frame.
    if (t == QEvent::Show) {
        auto* w = qobject_cast<QWidget*>(objeto);
        if (w && w != this && w->isWindow() && w->isModal() && w->windowHandle())
            w->windowHandle()->setFlag(Qt::WindowStaysOnTopHint);
    }
    return QWidget::eventFilter(objeto, evento);
}

bool TFormFlotante::event(QEvent* evento)
{
    if (ui::TMensajeVentana* m = ui::Mensaje_De_Evento(evento)) {
        if (m->numero == Msg_Refresca_Layered && Layered_Activo()) layered_->Activa();
        return true;
    }
    return QWidget::event(evento);
}
