/*
 * Holds one or more frames under a header bar, in one of three layouts: a single frame, tabbed
 * pages, or a vertical splitter. A second frame turns the single one into a page, Divide and
 * Pestanyas switch between pages and splitter, and removing frames until one is left returns to
 * the single layout. The header's buttons, menu and dragging change the parent panel's size or
 * post messages to destino_, which receives the requests to close, dock, float or rearrange. Each
 * resize works out the header's orientation and the minimised state again from the new size.
 */
#include "app/mainwindow/Unit_frame_cjto_frames.h"

#include "app/mainwindow/Frame_alojado.h"
#include "app/mainwindow/Gestor_forms_ppal.h"
#include "app/mainwindow/Mensajes_pentaloc.h"
#include "app/mainwindow/Unit_form_flotante.h"
#include "app/settings/Config.h"
#include "base/Idioma_zarvogps.h"
#include "base/Modo_prototipo.h"
#include "platform/ui/Mensajes_ventana.h"

#include <QApplication>
#include <QBoxLayout>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QSplitter>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>

#include <algorithm>

namespace {
// Distance in pixels, horizontal plus vertical, up to which a press and release on the header
// counts as a click.
constexpr int Umbral_Drag = 10;
constexpr int Tamanyo_Boton = 11;

QString Texto(const char* t)
{
    DString d(t);
    return QString::fromUtf8(d.Sin_Ampersand());
}

bool Vision_Nocturna()
{
    // Without a configuration the day colours apply.
    return ConfigGPS && ConfigGPS->Vision_Nocturna;
}

// A page caption shows " & " as an ampersand, not as an access key.
QString Titulo_Pestanya(const DString& titulo)
{
    // "A & B" becomes "A && B", while "A&B" is left alone. A caption already doubled does not
    // match, so a title read back from a tab and added again is not doubled twice.
    return QString::fromUtf8(titulo.c_str()).replace(" & ", " && ");
}

DString Titulo_De_Pestanya(const QString& texto)
{
    return DString(texto.toUtf8().constData());
}
} // namespace

// Chooses where the header goes and whether the size counts as minimised. A size of 300 x 200
// gives a vertical header at the side, 200 x 300 a horizontal one on top.
TOrientacionCabecera Orientacion_Cabecera(int ancho, int alto)
{
    TOrientacionCabecera o;
    // Also keeps the division below from dividing by zero.
    if (alto <= 0) return o;
    // The integer division is non-zero as soon as the width reaches the height, so a square is
    // vertical too.
    o.vertical = ancho / alto != 0;
    if (ancho < 16) {
        o.vertical = true;
        o.minimizado = true;
    }
    // Tested last, so it wins over the width: 400 x 12 is horizontal although the ratio says
    // vertical, and so is 10 x 10.
    if (alto < 16) {
        o.vertical = false;
        o.minimizado = true;
    }
    return o;
}

// Splits the height below the header into n equal parts. With 313, a header of 13 and n = 3, each
// part is 100 high and the first starts at 14. The widths of the splitter handles are not taken
// off the heights, only added between the tops.
std::vector<TPosicionSplit> Reparto_Split(int alto_cliente, int alto_cabecera, int n)
{
    std::vector<TPosicionSplit> r;
    if (n <= 0) return r;
    const int alto = (alto_cliente - alto_cabecera) / n;
    int top = alto_cabecera + 1;
    for (int i = 0; i < n; ++i) {
        r.push_back({top, alto});
        top += alto + TFrame_Cjto_Frames::Ancho_Splitter;
    }
    return r;
}

TFrame_Cjto_Frames::TFrame_Cjto_Frames(QWidget* owner, int kind, QObject* destino,
                                       std::function<void(const TDatosFrame&, const TFrameAlojado*)> graba)
    : QFrame(owner), kind_(kind), destino_(destino), graba_(std::move(graba))
{
    // The controls must exist first: Actualiza_Colores uses the header and walks the pages.
    Crea_Controles();
    Actualiza_Colores();
}

TFrame_Cjto_Frames::~TFrame_Cjto_Frames()
{
    // The drag outline is a window without a parent, so no other object would delete it.
    delete drag_;
}

void TFrame_Cjto_Frames::Crea_Controles()
{
    auto* l = new QBoxLayout(QBoxLayout::TopToBottom, this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    cabecera_ = new QWidget(this);
    cabecera_->setObjectName("PanelCabecera");
    auto* lc = new QBoxLayout(QBoxLayout::LeftToRight, cabecera_);
    lc->setContentsMargins(0, 0, 0, 0);
    lc->setSpacing(0);
    caja_cabecera_ = new QWidget(cabecera_);
    caja_cabecera_->setObjectName("PaintBoxCabecera");
    // The header box has no class of its own: its painting and dragging are done in eventFilter.
    caja_cabecera_->installEventFilter(this);
    panel_botones_ = new QWidget(cabecera_);
    panel_botones_->setAutoFillBackground(true);
    lc->addWidget(caja_cabecera_, 1);
    lc->addWidget(panel_botones_);
    auto boton = [this](QStyle::StandardPixmap icono, const char* nombre) {
        auto* b = new QToolButton(panel_botones_);
        b->setObjectName(nombre);
        b->setIcon(style()->standardIcon(icono));
        b->setIconSize(QSize(Tamanyo_Boton - 2, Tamanyo_Boton - 2));
        b->setAutoRaise(true);
        // The button panel has no layout, so the size is set here and the positions in
        // Coloca_Cabecera.
        b->resize(Tamanyo_Boton, Tamanyo_Boton);
        return b;
    };
    BotMinimizar = boton(QStyle::SP_TitleBarMinButton, "BotMinimizar");
    BotMaximizar = boton(QStyle::SP_TitleBarMaxButton, "BotMaximizar");
    BotCerrar = boton(QStyle::SP_TitleBarCloseButton, "BotCerrar");
    connect(BotMinimizar, &QToolButton::clicked, this, [this] { Conmuta_Minimizado(); });
    connect(BotMaximizar, &QToolButton::clicked, this, [this] { Conmuta_Maximizado(); });
    connect(BotCerrar, &QToolButton::clicked, this, [this] { Posta(pentaloc::Msg_Cierra_Frame, 0); });
    l->addWidget(cabecera_);

    paginas_ = new QTabWidget(this);
    paginas_->setObjectName("PageControlFrames");
    paginas_->setUsesScrollButtons(false);
    // Stays hidden until a second frame arrives.
    paginas_->hide();
    l->addWidget(paginas_, 1);

    menu_ = new QMenu(this);
    MenuMaximizar = menu_->addAction(Texto(IdiomaWindows.Texto(27)), this, [this] { Conmuta_Maximizado(); });
    MenuMinimizar = menu_->addAction(Texto(IdiomaWindows.Texto(28)), this, [this] { Conmuta_Minimizado(); });
    menu_->addSeparator();
    // The names do not tell the side: Vertical docks at the left, Derecha at the right and
    // Horizontal at the bottom.
    PopupMenuVertical = menu_->addAction(Texto(IdiomaGPS.Texto(147)), this,
                                         [this] { Posta(pentaloc::Msg_Acopla_Frame, Lado_Izquierda); });
    PopupMenuDerecha = menu_->addAction(Texto(IdiomaGPS.Texto(149)), this,
                                        [this] { Posta(pentaloc::Msg_Acopla_Frame, Lado_Derecha); });
    PopupMenuHorizontal = menu_->addAction(Texto(IdiomaGPS.Texto(146)), this,
                                           [this] { Posta(pentaloc::Msg_Acopla_Frame, Lado_Inferior); });
    PopupMenuFloat = menu_->addAction(Texto(IdiomaGPS.Texto(148)), this, [this] { Posta(pentaloc::Msg_Flota_Frame, 0); });
    menu_->addSeparator();
    PopupMenuTabs = menu_->addAction(QStringLiteral("Tabs"), this, [this] { Pestanyas(); });
    PopupMenuSplit = menu_->addAction(QStringLiteral("Split"), this, [this] { Divide(); });
    menu_->addSeparator();
    PopupMenuCerrar = menu_->addAction(Texto(IdiomaWindows.Texto(4)), this, [this] { Posta(pentaloc::Msg_Cierra_Frame, 0); });
    // A click flips the tick by itself, but Prepara_Menu sets the ticks again from the real state
    // before each popup.
    for (QAction* a : {MenuMaximizar, MenuMinimizar, PopupMenuVertical, PopupMenuDerecha, PopupMenuHorizontal,
                       PopupMenuTabs, PopupMenuSplit})
        a->setCheckable(true);
    cabecera_->setContextMenuPolicy(Qt::CustomContextMenu);
    paginas_->setContextMenuPolicy(Qt::CustomContextMenu);
    // The same menu opens from the header and from the page control.
    for (QWidget* w : {static_cast<QWidget*>(cabecera_), static_cast<QWidget*>(paginas_)})
        connect(w, &QWidget::customContextMenuRequested, this, [this, w](const QPoint& p) {
            Prepara_Menu();
            menu_->popup(w->mapToGlobal(p));
        });
    vertical_ = true; // so that the first placement below applies
    Coloca_Cabecera(false);
}

// Lays the header along the left side or along the top. The early return spares a new layout on
// resizes that keep the orientation.
void TFrame_Cjto_Frames::Coloca_Cabecera(bool vertical)
{
    if (vertical == vertical_) return;
    vertical_ = vertical;
    auto* l = static_cast<QBoxLayout*>(layout());
    auto* lc = static_cast<QBoxLayout*>(cabecera_->layout());
    l->setDirection(vertical ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    // The painted box is the first item, so BottomToTop puts it at the bottom and the buttons at
    // the top.
    lc->setDirection(vertical ? QBoxLayout::BottomToTop : QBoxLayout::LeftToRight);
    if (vertical) {
        cabecera_->setFixedSize(Alto_Cabecera, QWIDGETSIZE_MAX);
        // setFixedSize also raised the minimum of the long side to the maximum; it is set back to
        // 0 so that the header can follow the frame's height.
        cabecera_->setMinimumHeight(0);
        // Three places of 13 pixels, each holding a button of 11 one pixel in: 1, 14 and 27.
        panel_botones_->setFixedSize(13, 39);
        BotMaximizar->move(1, 14);
        BotCerrar->move(1, 27);
    } else {
        cabecera_->setFixedSize(QWIDGETSIZE_MAX, Alto_Cabecera);
        cabecera_->setMinimumWidth(0);
        panel_botones_->setFixedSize(39, 13);
        BotMaximizar->move(14, 1);
        BotCerrar->move(27, 1);
    }
    // The buttons stand at the far end of the header: top when vertical.
    lc->setAlignment(panel_botones_, vertical ? Qt::AlignTop : Qt::AlignRight);
    BotMinimizar->move(1, 1);
}

// Sends a request about the current frame, whose pointer goes as the first parameter. Nothing is
// posted when Frame_Actual gives none, as in split mode.
void TFrame_Cjto_Frames::Posta(unsigned numero, intptr_t param2)
{
    if (TFrameAlojado* f = Frame_Actual())
        ui::Posta_Mensaje(destino_, numero, reinterpret_cast<intptr_t>(f), param2);
}

// Adds the frame in whichever layout is in use. The sizes work both ways: a value of 1 or more is
// kept, and a smaller one is replaced by the frame's preferred size or, if that is also below 1,
// by its own size.
void TFrame_Cjto_Frames::Anyade_Frame(TFrameAlojado* frame, const DString& titulo, int& ancho, int& alto)
{
    if (!frame) return;
    // The single frame becomes the first page, so the page count below is no longer zero and the
    // new frame becomes a page as well. single_ is cleared first because the queries test it
    // before the other layouts.
    if (single_) {
        TFrameAlojado* primero = single_;
        single_ = nullptr;
        Anyade_Pestanya(primero, titulo_single_);
    }
    if (Modo_Split()) {
        split_.push_back(frame);
        titulos_split_.push_back(titulo);
        frame->setParent(splitter_);
        splitter_->addWidget(frame);
        frame->show();
        frame->Pide_Recoloca();
    } else if (paginas_->count() > 0) {
        Anyade_Pestanya(frame, titulo);
        // A frame just docked is what the user asked to see: its page comes to the front.
        paginas_->setCurrentWidget(frame);
    } else {
        Vuelve_A_Single(frame, titulo);
    }
    if (ancho < 1) ancho = frame->Ancho_Preferido();
    if (alto < 1) alto = frame->Alto_Preferido();
    // A frame never laid out has no size of its own yet: its design size is its hint.
    const QSize propio = frame->testAttribute(Qt::WA_Resized) ? frame->size() : frame->sizeHint();
    if (ancho < 1) ancho = propio.width();
    if (alto < 1) alto = propio.height();
}

void TFrame_Cjto_Frames::Anyade_Pestanya(TFrameAlojado* frame, const DString& titulo)
{
    paginas_->show();
    // The page control shows the frame when its page is current and keeps it hidden
    // otherwise: showing it here would draw it over the current page.
    paginas_->addTab(frame, Titulo_Pestanya(titulo));
    frame->Pide_Recoloca();
}

// The position within the layout in use, or -1 for null or a frame that is not held here.
int TFrame_Cjto_Frames::Indice_Frame(const QWidget* frame) const
{
    if (!frame) return -1;
    if (single_) return single_ == frame ? 0 : -1;
    if (Modo_Split()) {
        const auto it = std::find(split_.begin(), split_.end(), frame);
        return it == split_.end() ? -1 : int(it - split_.begin());
    }
    return paginas_->indexOf(const_cast<QWidget*>(frame));
}

bool TFrame_Cjto_Frames::Contiene(const QWidget* frame) const
{
    return Indice_Frame(frame) >= 0;
}

void TFrame_Cjto_Frames::Activa_Pestanya(const QWidget* frame)
{
    // In these layouts no frame hides another, so there is nothing to bring forward.
    if (single_ || Modo_Split()) return;
    const int i = paginas_->indexOf(const_cast<QWidget*>(frame));
    if (i >= 0) paginas_->setCurrentIndex(i);
}

bool TFrame_Cjto_Frames::Es_Activo(const QWidget* frame) const
{
    if (single_) return single_ == frame;
    // Every frame in the splitter is visible, so each one held counts as active.
    if (Modo_Split()) return Contiene(frame);
    const int i = paginas_->indexOf(const_cast<QWidget*>(frame));
    // An empty page control has the current index -1, the same value as a frame not found, so the
    // first test is needed.
    return i >= 0 && i == paginas_->currentIndex();
}

int TFrame_Cjto_Frames::Num_Frames() const
{
    if (single_) return 1;
    return Modo_Split() ? int(split_.size()) : paginas_->count();
}

// The frame that header actions and the mouse wheel apply to. Split mode has no front frame and
// gives null, as does an empty container.
TFrameAlojado* TFrame_Cjto_Frames::Frame_Actual() const
{
    if (single_) return single_;
    if (Modo_Split()) return nullptr;
    return dynamic_cast<TFrameAlojado*>(paginas_->currentWidget());
}

// Frames in the order shown, including pages that are not in front.
std::vector<TFrameAlojado*> TFrame_Cjto_Frames::Lista_Frames() const
{
    if (single_) return {single_};
    if (Modo_Split()) return split_;
    std::vector<TFrameAlojado*> r;
    for (int i = 0; i < paginas_->count(); ++i)
        if (auto* f = dynamic_cast<TFrameAlojado*>(paginas_->widget(i))) r.push_back(f);
    return r;
}

DString TFrame_Cjto_Frames::Titulo(const QWidget* frame) const
{
    if (single_ && single_ == frame) return titulo_single_;
    if (Modo_Split()) {
        const int i = Indice_Frame(frame);
        return i >= 0 ? titulos_split_[size_t(i)] : DString();
    }
    const int i = paginas_->indexOf(const_cast<QWidget*>(frame));
    return i >= 0 ? Titulo_De_Pestanya(paginas_->tabText(i)) : DString();
}

// The frame becomes the single frame (the first one, or the one left alone).
void TFrame_Cjto_Frames::Vuelve_A_Single(TFrameAlojado* frame, const DString& titulo)
{
    // Callers must have taken the frame off the pages and the split lists first, as single_ hides
    // those layouts from the queries.
    single_ = frame;
    titulo_single_ = titulo;
    frame->setParent(this);
    layout()->addWidget(frame);
    // The stretch gives the frame all the room the header leaves.
    static_cast<QBoxLayout*>(layout())->setStretchFactor(frame, 1);
    // Changing the parent hides a widget, so it has to be shown again.
    frame->show();
    paginas_->hide();
    frame->Pide_Recoloca();
}

// Takes a frame out and leaves it hidden and without a parent, so the caller must keep or delete
// it. datos may be null; otherwise it receives the container's screen position and size, even when
// the result is false, and the title once the frame is found.
bool TFrame_Cjto_Frames::Quita_Frame(TFrameAlojado* frame, TDatosFrame* datos)
{
    TDatosFrame local;
    TDatosFrame& d = datos ? *datos : local;
    const QPoint origen = mapToGlobal(QPoint(0, 0));
    d.left = origen.x();
    d.top = origen.y();
    d.ancho = width();
    d.alto = height();
    if (!frame) return false;
    if (single_ == frame) {
        d.titulo = titulo_single_;
        single_ = nullptr;
        layout()->removeWidget(frame);
        frame->hide();
        frame->setParent(nullptr);
        // The container is now empty, so its panel must not stay maximised or be taken as
        // minimised.
        if (maximizado_) Deja_Maximizado();
        minimizado_ = false;
        return true;
    }
    if (Modo_Split()) {
        const int i = Indice_Frame(frame);
        if (i < 0) return false;
        d.titulo = titulos_split_[size_t(i)];
        Quita_De_Split(frame);
        return true;
    }
    const int i = paginas_->indexOf(frame);
    if (i < 0) return false;
    d.titulo = Titulo_De_Pestanya(paginas_->tabText(i));
    paginas_->removeTab(i);
    frame->hide();
    frame->setParent(nullptr);
    // A lone page goes back to the single layout. Its title is read before removeTab, which
    // discards the caption but not the frame.
    if (paginas_->count() == 1)
        if (auto* resto = dynamic_cast<TFrameAlojado*>(paginas_->widget(0))) {
            const DString t = Titulo_De_Pestanya(paginas_->tabText(0));
            paginas_->removeTab(0);
            Vuelve_A_Single(resto, t);
        }
    return true;
}

// The frame must be in split_: an index of -1 would make both erase calls invalid. Quita_Frame
// checks this before calling.
void TFrame_Cjto_Frames::Quita_De_Split(TFrameAlojado* frame)
{
    const int i = Indice_Frame(frame);
    split_.erase(split_.begin() + i);
    titulos_split_.erase(titulos_split_.begin() + i);
    frame->hide();
    frame->setParent(nullptr);
    // From three frames to two the splitter stays; only a last one returns to the single layout.
    if (split_.size() != 1) return;
    TFrameAlojado* resto = split_.front();
    const DString t = titulos_split_.front();
    split_.clear();
    titulos_split_.clear();
    Vuelve_A_Single(resto, t);
    // Deleted only after Vuelve_A_Single has moved the last frame out, since a splitter deletes
    // its children with it.
    delete splitter_;
    splitter_ = nullptr;
}

// Moves the pages into a vertical splitter, keeping their order and titles. It needs at least two
// pages.
void TFrame_Cjto_Frames::Divide()
{
    if (single_ || paginas_->count() < 2) return;
    split_.clear();
    titulos_split_.clear();
    while (paginas_->count() > 0) {
        // Removing page 0 moves the next one into its place, so index 0 is read each time.
        auto* f = dynamic_cast<TFrameAlojado*>(paginas_->widget(0));
        const DString t = Titulo_De_Pestanya(paginas_->tabText(0));
        paginas_->removeTab(0);
        // Skipped only after the page is removed, or the loop would never end.
        if (!f) continue;
        split_.push_back(f);
        titulos_split_.push_back(t);
    }
    paginas_->hide();
    splitter_ = new QSplitter(Qt::Vertical, this);
    splitter_->setObjectName("SplitterFrames");
    splitter_->setHandleWidth(Ancho_Splitter);
    splitter_->setChildrenCollapsible(false);
    layout()->addWidget(splitter_);
    static_cast<QBoxLayout*>(layout())->setStretchFactor(splitter_, 1);
    QList<int> altos;
    // Only the heights are used. They need not add up exactly, because QSplitter shares out the
    // difference in proportion.
    for (const TPosicionSplit& p : Reparto_Split(height(), Alto_Cabecera, int(split_.size()))) altos.push_back(p.alto);
    for (TFrameAlojado* f : split_) {
        splitter_->addWidget(f);
        // Pages that were not in front are hidden until shown here.
        f->show();
        f->Pide_Recoloca();
    }
    // Sizes are given by position, so all the frames must already be in the splitter.
    splitter_->setSizes(altos);
    splitter_->show();
}

// Moves the frames of the splitter back to pages, in the same order.
void TFrame_Cjto_Frames::Pestanyas()
{
    if (!Modo_Split()) return;
    std::vector<TFrameAlojado*> frames = split_;
    std::vector<DString> titulos = titulos_split_;
    split_.clear();
    titulos_split_.clear();
    // The frames must leave the splitter before it is deleted, or they would be destroyed with it.
    for (TFrameAlojado* f : frames) f->setParent(this);
    delete splitter_;
    splitter_ = nullptr;
    for (size_t i = 0; i < frames.size(); ++i) Anyade_Pestanya(frames[i], titulos[i]);
}

void TFrame_Cjto_Frames::resizeEvent(QResizeEvent* evento)
{
    QFrame::resizeEvent(evento);
    const int w = width(), h = height();
    if (h <= 0) return;
    const TOrientacionCabecera o = Orientacion_Cabecera(w, h);
    // The state follows the size, so a panel dragged below 16 pixels becomes minimised and one
    // dragged wider again stops being so.
    minimizado_ = o.minimizado;
    if (graba_) {
        TDatosFrame d;
        d.lado = kind_;
        d.ancho = w;
        d.alto = h;
        // Every frame held is reported with the container's size, not its own.
        for (TFrameAlojado* f : Lista_Frames()) graba_(d, f);
    }
    Coloca_Cabecera(o.vertical);
}

void TFrame_Cjto_Frames::Pinta_Cabecera()
{
    // A widget can be painted only during its paint event, so this must be called from eventFilter
    // and other code asks for update().
    QPainter p(caja_cabecera_);
    const QRect r = caja_cabecera_->rect();
    if (Vision_Nocturna()) {
        p.fillRect(r, Qt::black);
        return;
    }
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, QColor(218, 214, 182));
    g.setColorAt(1, Qt::white);
    p.fillRect(r, g);
}

void TFrame_Cjto_Frames::Actualiza_Colores()
{
    caja_cabecera_->update();
    QPalette pal = panel_botones_->palette();
    pal.setColor(QPalette::Window, Vision_Nocturna() ? QColor(Qt::black) : QApplication::palette().color(QPalette::Button));
    panel_botones_->setPalette(pal);
    for (TFrameAlojado* f : Lista_Frames()) f->Pide_Recoloca();
}

// Brings the entries up to date just before the menu opens. Docking and floating are offered only
// while the panel is neither maximised nor minimised.
void TFrame_Cjto_Frames::Prepara_Menu()
{
    const bool libre = !maximizado_ && !minimizado_;
    for (QAction* a : {PopupMenuVertical, PopupMenuDerecha, PopupMenuHorizontal, PopupMenuFloat}) a->setVisible(libre);
    MenuMaximizar->setChecked(maximizado_);
    MenuMinimizar->setChecked(minimizado_);
    // kind_ is the side: 0 ticks the entry that docks at the bottom, 1 the left and 2 the right.
    PopupMenuHorizontal->setChecked(kind_ == 0);
    PopupMenuVertical->setChecked(kind_ == 1);
    PopupMenuDerecha->setChecked(kind_ == 2);
    const bool varios = Modo_Prototipo() && !single_;
    PopupMenuTabs->setVisible(varios);
    PopupMenuSplit->setVisible(varios);
    // In split mode the page control is empty, so its count tells the two layouts apart.
    PopupMenuTabs->setChecked(paginas_->count() > 0);
    PopupMenuSplit->setChecked(paginas_->count() == 0);
}

// Ends the maximised state. A bottom panel 900 high comes back 300 high; side panels take a third
// of the width instead. Without a parent panel only the flag changes.
void TFrame_Cjto_Frames::Deja_Maximizado()
{
    QWidget* panel = parentWidget();
    maximizado_ = false;
    if (!panel) return;
    // The panel comes back to its side at a third of the size it had.
    const QSize tamano = Tamano_Panel(panel);
    Oculta_Panel(panel);
    if (kind_ == 0) Pon_Tamano_Panel(panel, -1, tamano.height() / 3);
    else Pon_Tamano_Panel(panel, tamano.width() / 3, -1);
    // The last parameter tells the receiver the new state: 0 normal, 1 maximised, 2 minimised.
    ui::Posta_Mensaje(destino_, pentaloc::Msg_Recoloca_Paneles, reinterpret_cast<intptr_t>(this), 0);
}

void TFrame_Cjto_Frames::Conmuta_Maximizado()
{
    if (!parentWidget()) return;
    if (maximizado_) {
        Deja_Maximizado();
        return;
    }
    maximizado_ = true;
    // Growing the panel is left to the receiver of the message; only the flag changes here.
    ui::Posta_Mensaje(destino_, pentaloc::Msg_Recoloca_Paneles, reinterpret_cast<intptr_t>(this), 1);
}

// Minimises the panel or restores it, unless the configuration forbids it. On a maximised panel it
// only ends that state, so a second click is needed to minimise.
void TFrame_Cjto_Frames::Conmuta_Minimizado()
{
    QWidget* panel = parentWidget();
    if (!panel || (ConfigGPS && !ConfigGPS->Can_Close_Web_Frame)) return;
    if (maximizado_) {
        Deja_Maximizado();
        return;
    }
    // Saved only on the way down, since the current size of a minimised panel is not the one to
    // return to.
    if (!minimizado_) {
        ancho_guardado_ = Tamano_Panel(panel).width();
        alto_guardado_ = Tamano_Panel(panel).height();
    }
    // Changed before the panel is resized, because resizeEvent sets the flag again from the new
    // size and a later flip would invert that.
    minimizado_ = !minimizado_;
    if (minimizado_) {
        if (kind_ == 0) Pon_Tamano_Panel(panel, -1, Tamanyo_Minimizado);
        else Pon_Tamano_Panel(panel, Tamanyo_Minimizado, -1);
        ui::Posta_Mensaje(destino_, pentaloc::Msg_Recoloca_Paneles, reinterpret_cast<intptr_t>(this), 2);
        return;
    }
    if (kind_ == 0) Pon_Tamano_Panel(panel, -1, Tamanyo_Restaurado(alto_guardado_));
    else Pon_Tamano_Panel(panel, Tamanyo_Restaurado(ancho_guardado_), -1);
    ui::Posta_Mensaje(destino_, pentaloc::Msg_Recoloca_Paneles, reinterpret_cast<intptr_t>(this), 0);
    ancho_guardado_ = alto_guardado_ = 0;
}

// Sizes the panel for its most demanding frame: preferred widths of 200 and 350 give 350. Pages
// not in front count too.
void TFrame_Cjto_Frames::Restaura_Tamanyo()
{
    maximizado_ = minimizado_ = false;
    int ancho = 0, alto = 0;
    for (TFrameAlojado* f : Lista_Frames()) {
        ancho = std::max(ancho, f->Ancho_Preferido());
        alto = std::max(alto, f->Alto_Preferido());
    }
    if (kind_ == 0) Pon_Tamano_Panel(parentWidget(), -1, alto);
    else Pon_Tamano_Panel(parentWidget(), ancho, -1);
}

// Passes the wheel on only if the current frame wants it and the pointer is over this container.
// False means it was not handled, which is always so in split mode.
bool TFrame_Cjto_Frames::Rueda_Raton(Qt::KeyboardModifiers teclas, int delta, const QPoint& pantalla)
{
    TFrameAlojado* f = Frame_Actual();
    const QPoint p = mapFromGlobal(pantalla);
    if (!f || !f->Tiene_Rueda() || p.x() < 0 || p.y() < 0 || p.x() > width() || p.y() > height()) return false;
    return f->Rueda_Raton(teclas, delta, pantalla);
}

void TFrame_Cjto_Frames::Mueve_Drag(const QPoint& pantalla)
{
    if (maximizado_ || minimizado_) return;
    // Keeps the grabbed point under the pointer: pressed at (30, 5) with the pointer at (530,
    // 305), the outline goes to (500, 300).
    const QPoint destino = pantalla - punto_pulsado_;
    // Created on the first move and then only moved until Fin_Drag deletes it.
    if (!drag_) {
        drag_ = new TFormFlotante(nullptr);
        drag_->setWindowTitle(QString::fromUtf8(titulo_single_.c_str()));
        drag_->resize(size());
        QRegion marco(0, 0, width(), height());
        // Cuts out the middle so that only a border shows. At 300 x 200 the hole runs from (5, 22)
        // to (295, 195), leaving 22 pixels on top, 5 at the left and 4 on the other two sides.
        marco -= QRegion(QRect(QPoint(5, 22), QPoint(width() - 5, height() - 5)));
        drag_->setMask(marco);
        drag_->move(destino);
        drag_->show();
    }
    drag_->move(destino);
}

void TFrame_Cjto_Frames::Fin_Drag(const QPoint& pantalla)
{
    // Done before the returns below, so the outline goes away however the drag ends. After a plain
    // click drag_ is null and deleting it does nothing.
    delete drag_;
    drag_ = nullptr;
    if (maximizado_ || minimizado_) return;
    const QPoint pulsado_pantalla = caja_cabecera_->mapToGlobal(punto_pulsado_);
    // Both points are on the screen. A move of 6 and 4 makes 10 and is ignored; 6 and 5 makes 11
    // and floats the frame.
    if ((pantalla - pulsado_pantalla).manhattanLength() <= Umbral_Drag) return;
    TFrameAlojado* f = Frame_Actual();
    if (!f) return;
    const QPoint destino = pantalla - punto_pulsado_;
    // The 1 goes with a position to float at; the menu entry sends 0 and no position.
    ui::Posta_Mensaje(destino_, pentaloc::Msg_Flota_Frame, reinterpret_cast<intptr_t>(f), 1,
                      ui::Nueva_Carga(destino));
}

bool TFrame_Cjto_Frames::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto != caja_cabecera_) return QFrame::eventFilter(objeto, evento);
    switch (evento->type()) {
    case QEvent::Paint:
        Pinta_Cabecera();
        // The paint is finished here, so the widget's own handler must not run.
        return true;
    case QEvent::MouseButtonPress: {
        auto* m = static_cast<QMouseEvent*>(evento);
        // Kept in the header box's coordinates; Mueve_Drag and Fin_Drag both measure from it.
        if (m->button() == Qt::LeftButton) punto_pulsado_ = m->position().toPoint();
        return false;
    }
    case QEvent::MouseMove: {
        auto* m = static_cast<QMouseEvent*>(evento);
        // In a move event button() names no button, so the held ones are read from buttons().
        if (m->buttons() & Qt::LeftButton) Mueve_Drag(m->globalPosition().toPoint());
        return false;
    }
    case QEvent::MouseButtonRelease: {
        auto* m = static_cast<QMouseEvent*>(evento);
        if (m->button() == Qt::LeftButton) Fin_Drag(m->globalPosition().toPoint());
        return false;
    }
    default:
        return QFrame::eventFilter(objeto, evento);
    }
}
