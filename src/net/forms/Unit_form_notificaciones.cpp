/*
 * Shows a notice that rises from the bottom right corner of the main window, stays a while, sinks
 * and closes. A caller clears it with Limpia, adds texts and links, which stack downwards through
 * siguiente_top_, and then calls Muestra. From there one timer drives the movement through alto_
 * and cerrando_, with Coloca fitting the window to each new height. A clicked link closes the
 * notice and passes its target to Al_Enlace.
 */
#include "net/forms/Unit_form_notificaciones.h"

#include "platform/ui/Registro_forms.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>

namespace {

QString Texto(const char* t)
{
    return QString::fromUtf8(t ? t : "");
}

} // namespace

TLabelHiper::TLabelHiper(QWidget* padre) : QLabel(padre)
{
    QPalette p = palette();
    p.setColor(QPalette::WindowText, Qt::blue);
    setPalette(p);
    QFont f = font();
    f.setUnderline(true);
    setFont(f);
    setCursor(Qt::PointingHandCursor);
}

void TLabelHiper::mousePressEvent(QMouseEvent* evento)
{
    // Accepting the press keeps it from going on to the parent widget.
    evento->accept();
}

void TLabelHiper::mouseReleaseEvent(QMouseEvent* evento)
{
    QLabel::mouseReleaseEvent(evento);
    // Counts as a click only if the left button is released inside the label, so dragging off it
    // cancels. The callback comes last, since its handler can lead to Limpia, which deletes the
    // labels.
    if (evento->button() == Qt::LeftButton && rect().contains(evento->position().toPoint()) && Al_Pulsar)
        Al_Pulsar(this);
}

TForm_Notificaciones::TForm_Notificaciones(QWidget* principal)
    : QWidget(nullptr, Qt::Tool | Qt::WindowStaysOnTopHint), principal_(principal)
{
    setObjectName("TForm_Notificaciones");
    QFont f("Tahoma");
    f.setPixelSize(11);
    setFont(f);
    setFixedWidth(Ancho);
    resize(Ancho, Alto_Final);
    Timer.setInterval(Paso_ms);
    connect(&Timer, &QTimer::timeout, this, [this] { TimerTimer(); });
    if (principal) principal->installEventFilter(this);
}

bool TForm_Notificaciones::eventFilter(QObject* objeto, QEvent* evento)
{
    // Keeps the notice in its corner while the main window is moved or resized.
    if (objeto == principal_ && isVisible() && (evento->type() == QEvent::Resize || evento->type() == QEvent::Move))
        Coloca();
    return QWidget::eventFilter(objeto, evento);
}

void TForm_Notificaciones::Limpia()
{
    hide();
    Timer.stop();
    // Only direct children are listed, because deleting one also deletes its own children, and a
    // full list would then hold dead pointers.
    for (QWidget* w : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) delete w;
    siguiente_top_ = 0;
}

void TForm_Notificaciones::Anyade_Enlace(const char* texto, const char* enlace, bool derecha)
{
    auto* l = new TLabelHiper(this);
    l->setText(Texto(texto));
    l->Enlace = enlace ? enlace : "";
    l->Al_Pulsar = [this](TLabelHiper* label) { Enlace_Pulsado(label); };
    l->adjustSize();
    l->move(derecha ? width() - l->width() - 5 : 10, siguiente_top_);
    l->show();
    siguiente_top_ += 20;
}

void TForm_Notificaciones::Anyade_Texto(const char* texto)
{
    auto* l = new QLabel(this);
    l->setWordWrap(true);
    l->setText(Texto(texto));
    // The width is fixed before adjustSize, so that the height is worked out for the wrapped text.
    // A text 26 high puts the next item 31 lower.
    l->setFixedWidth(width() - 20);
    l->adjustSize();
    l->move(10, siguiente_top_);
    l->show();
    siguiente_top_ += l->height() + 5;
}

// Restarts the whole movement from the initial height, also when the notice is already open or
// sinking.
void TForm_Notificaciones::Muestra()
{
    alto_ = Alto_Inicial;
    alto_objetivo_ = Alto_Final;
    cerrando_ = false;
    abierta_ = std::chrono::steady_clock::now();
    setWindowTitle(Texto(Titulo.c_str()));
    show();
    // Placed once shown, when the window's frame is known.
    Coloca();
    Timer.start();
}

// move() places the outer frame, so the frame's extra size is taken off too. For a main window at
// 0,0 of 1000 by 800 and a notice of 200 by 50 whose frame adds 2 and 30, the corner goes to
// 798,720. The bottom edge thus stays put as alto_ changes.
void TForm_Notificaciones::Coloca()
{
    resize(width(), alto_);
    QRect zona;
    if (principal_)
        zona = principal_->frameGeometry();
    else if (const QScreen* s = QGuiApplication::primaryScreen())
        zona = s->availableGeometry();
    const QRect marco = frameGeometry();
    const int extra_ancho = marco.width() - width(), extra_alto = marco.height() - height();
    move(zona.x() + zona.width() - width() - extra_ancho, zona.y() + zona.height() - alto_ - extra_alto);
}

void TForm_Notificaciones::TimerTimer()
{
    if (alto_objetivo_ <= 0) return;
    const auto ahora = std::chrono::steady_clock::now();
    if (!cerrando_ && alto_ < alto_objetivo_) {
        alto_ += Paso_Alto;
        Coloca();
        // Renewed at each growing step, so the time on show counts from the last one and not from
        // the start of the rise.
        abierta_ = ahora;
    } else if (!cerrando_) {
        if (std::chrono::duration<double>(ahora - abierta_).count() > Duracion_s) cerrando_ = true;
    } else {
        alto_ -= Paso_Alto;
        Coloca();
        if (alto_ < Alto_Inicial) {
            Timer.stop();
            close();
        }
    }
}

void TForm_Notificaciones::Enlace_Pulsado(TLabelHiper* label)
{
    // Without a handler a click does nothing and the notice stays open.
    if (!Al_Enlace) return;
    const DString enlace = label->Enlace;
    close();
    Timer.stop();
    // The handler may clear the window (a new notice): the label is not used after.
    Al_Enlace(enlace);
}

TForm_Notificaciones& Form_Notificaciones(QWidget* principal)
{
    static QPointer<TForm_Notificaciones> form;
    if (!form) form = new TForm_Notificaciones(principal);
    return *form;
}

namespace {

// zarvo-ui shot TForm_Notificaciones --text T --link CAPTION:TEXT: one notice with a
// text and a link, fully open.
const ui::TRegistro_Form registro("TForm_Notificaciones", [](const ui::TContexto_Form& c, std::string&) {
    auto* f = new TForm_Notificaciones(nullptr);
    f->Titulo = "New Version!";
    f->Limpia();
    f->Anyade_Enlace("Opciones", "vmaq://ZarvoGPS.Exec(501);", true);
    if (auto t = c.opciones.find("text"); t != c.opciones.end()) f->Anyade_Texto(t->second.c_str());
    if (auto l = c.opciones.find("link"); l != c.opciones.end()) {
        const size_t dos = l->second.find(':');
        const std::string titulo = l->second.substr(0, dos);
        const std::string enlace = dos == std::string::npos ? "" : l->second.substr(dos + 1);
        f->Anyade_Enlace(titulo.c_str(), enlace.c_str(), false);
    }
    // Muestra is not called here, so no timer runs, and the title and full height are set by hand.
    f->setWindowTitle(QString::fromUtf8(f->Titulo.c_str()));
    f->resize(TForm_Notificaciones::Ancho, TForm_Notificaciones::Alto_Final);
    return std::make_unique<ui::TForm_Creado>(f);
});

} // namespace
