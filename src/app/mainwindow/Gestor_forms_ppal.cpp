/*
 * Docks frames in three side containers or floats them in windows of their own, and remembers per
 * class name where each one was. A frame is added to a container or, when its stored position says
 * so, handed to a floating window; taking it out reports the title and side needed to put it back.
 * Containers are made when a side is first used and live in that side's panel, while the floating
 * windows are owned by the manager. The free functions keep a panel's size across hiding, because
 * a hidden panel has no live size to ask for.
 */
#include "app/mainwindow/Gestor_forms_ppal.h"

#include "app/mainwindow/Frame_alojado.h"
#include "app/mainwindow/Unit_frame_cjto_frames.h"
#include "base/Config_base.h"
#include "platform/ui/Monitores.h"

#include <QBoxLayout>
#include <QSplitter>
#include <QVariant>
#include <QWidget>

#include <algorithm>

namespace {
constexpr const char* Seccion_Posiciones = "FramePos";
constexpr const char* Clase_3D = "TFrame_3D";
constexpr const char* Posicion_3D = "3,100,100,500,460";
constexpr const char* Nombres_Container[3] = {"Frame_Cjto_Inferior", "Frame_Cjto_Izquierda", "Frame_Cjto_Derecha"};

// Reads the leading number and ignores what follows it, so "12px" gives 12. Text without a number
// answers false and leaves the value as it was.
bool Lee_Entero(const DString& texto, int& valor)
{
    const char* inicio = texto.c_str();
    char* fin = nullptr;
    const long v = std::strtol(inicio, &fin, 10);
    if (fin == inicio) return false;
    valor = int(v);
    return true;
}
} // namespace

DString Texto_Posicion(const TDatosFrame& d)
{
    DString t;
    t.Formatea("%d,%d,%d,%d,%d,%d", d.lado, d.left, d.top, d.ancho, d.alto, d.translucido ? 1 : 0);
    return t;
}

bool Lee_Texto_Posicion(const char* texto, TDatosFrame& datos)
{
    const std::vector<DString> campos = Separa_Comas(texto ? texto : "", 6);
    if (campos.size() < 5) return false;
    // The fields go into a copy first, so a bad field halfway leaves the caller's data whole.
    TDatosFrame d = datos;
    int* destinos[5] = {&d.lado, &d.left, &d.top, &d.ancho, &d.alto};
    for (size_t i = 0; i < 5; ++i)
        if (!Lee_Entero(campos[i], *destinos[i])) return false;
    // The sixth field is optional: "3,100,100,500,460" is accepted and the caller's translucency
    // stays.
    if (campos.size() > 5) {
        int t = 0;
        if (Lee_Entero(campos[5], t)) d.translucido = t != 0;
    }
    datos = d;
    return true;
}

namespace {
// The size a hidden panel takes when it shows again.
constexpr const char* Propiedad_Tamano = "zarvo_tamano_panel";
} // namespace

// The live size while visible, else the size stored at hiding, or 0 by 0 when none was stored. A
// null panel gives an invalid size.
QSize Tamano_Panel(const QWidget* panel)
{
    if (!panel) return QSize();
    if (panel->isVisible()) return panel->size();
    const QVariant v = panel->property(Propiedad_Tamano);
    return v.isValid() ? v.toSize() : QSize(0, 0);
}

// A negative width or height keeps the present one. A hidden panel only has the size noted for its
// next showing.
void Pon_Tamano_Panel(QWidget* panel, int ancho, int alto)
{
    if (!panel) return;
    const QSize antes = Tamano_Panel(panel);
    const int w = ancho >= 0 ? ancho : antes.width();
    const int h = alto >= 0 ? alto : antes.height();
    auto* splitter = qobject_cast<QSplitter*>(panel->parentWidget());
    if (!panel->isVisible()) {
        panel->setProperty(Propiedad_Tamano, QSize(w, h));
        return;
    }
    if (!splitter) {
        panel->resize(w, h);
        return;
    }
    // The splitter hands the difference to its largest other pane (the map).
    QList<int> tamanos = splitter->sizes();
    const int i = splitter->indexOf(panel);
    const int nuevo = splitter->orientation() == Qt::Horizontal ? w : h;
    int mayor = -1;
    // The strict comparison makes the first of equally large panes give or take the space.
    for (int j = 0; j < tamanos.size(); ++j)
        if (j != i && (mayor < 0 || tamanos[j] > tamanos[mayor])) mayor = j;
    if (i < 0 || mayor < 0) return;
    // With the map at 800 and the panel going from 200 to 300, the map gets 800 + 200 - 300 = 700.
    // A panel asking for more than both hold leaves the map at 0, not negative.
    tamanos[mayor] = std::max(0, tamanos[mayor] + tamanos[i] - nuevo);
    tamanos[i] = nuevo;
    splitter->setSizes(tamanos);
}

void Oculta_Panel(QWidget* panel)
{
    if (!panel || !panel->isVisible()) return;
    // Stored before hiding, since afterwards Tamano_Panel answers from this property.
    panel->setProperty(Propiedad_Tamano, panel->size());
    panel->hide();
}

void Muestra_Panel(QWidget* panel)
{
    if (!panel || panel->isVisible()) return;
    // Read before showing: once visible, the panel would answer its live size instead of the
    // stored one.
    const QSize tamano = Tamano_Panel(panel);
    panel->show();
    Pon_Tamano_Panel(panel, tamano.width(), tamano.height());
}

// The panels are kept in the order bottom, left, right, and the side number indexes them and their
// containers. Without a message target the owner receives the messages.
TGestorFormsPpal::TGestorFormsPpal(QWidget* owner, QWidget* panel_inferior, QWidget* panel_izquierda,
                                   QWidget* panel_derecha, QObject* destino, TConfiguracion* config)
    : owner_(owner), paneles_{panel_inferior, panel_izquierda, panel_derecha}, destino_(destino ? destino : owner),
      config_(config)
{
    flotantes_.reserve(10);
}

TGestorFormsPpal::~TGestorFormsPpal()
{
    // A floating window gives its frame back before it goes, so that the frame's
    // owner (the form's slot) deletes it once.
    for (auto& f : flotantes_) f->Suelta_Frame();
}

TConfiguracion& TGestorFormsPpal::Config() const
{
    return config_ ? *config_ : Config_Base();
}

// Null for a side outside 0 to 2 and for a side whose container was not made yet.
TFrame_Cjto_Frames* TGestorFormsPpal::Container(int lado) const
{
    return lado >= 0 && lado < 3 ? containers_[lado] : nullptr;
}

QWidget* TGestorFormsPpal::Panel(int lado) const
{
    return lado >= 0 && lado < 3 ? paneles_[lado] : nullptr;
}

bool TGestorFormsPpal::Lee_Posicion(TDatosFrame& datos, const TFrameAlojado* frame)
{
    return frame && Lee_Posicion(datos, frame->Nombre_Clase());
}

void TGestorFormsPpal::Graba_Posicion(const TDatosFrame& datos, const TFrameAlojado* frame)
{
    if (frame) Graba_Posicion(datos, frame->Nombre_Clase());
}

bool TGestorFormsPpal::Lee_Posicion(TDatosFrame& datos, const std::string& clase)
{
    if (clase.empty()) return false;
    DString valor;
    if (!Config().Lee_Valor(valor, Seccion_Posiciones, clase.c_str())) valor = DString();
    if (valor.Es_Vacia()) {
        // Only the 3-D frame has a built-in position; other classes without a stored one answer
        // false, and the caller's side is used.
        if (clase != Clase_3D) return false;
        valor = Posicion_3D;
    }
    return Lee_Texto_Posicion(valor.c_str(), datos);
}

void TGestorFormsPpal::Graba_Posicion(const TDatosFrame& datos, const std::string& clase)
{
    if (clase.empty()) return;
    const DString nuevo = Texto_Posicion(datos);
    DString antes;
    // An unchanged position is not written again.
    if (Config().Lee_Valor(antes, Seccion_Posiciones, clase.c_str()) && antes == nuevo) return;
    Config().Escribe_Valor(Seccion_Posiciones, clase.c_str(), nuevo.c_str());
}

// Makes the side's container on first use and returns the same one afterwards; null without a
// panel on that side.
TFrame_Cjto_Frames* TGestorFormsPpal::Crea_Container(int lado)
{
    if (lado < 0 || lado > 2 || !paneles_[lado]) return nullptr;
    if (!containers_[lado]) {
        auto* c = new TFrame_Cjto_Frames(paneles_[lado], lado, destino_,
                                         [this](const TDatosFrame& d, const TFrameAlojado* f) { Graba_Posicion(d, f); });
        c->setObjectName(Nombres_Container[lado]);
        // A panel that already has a layout keeps it and the container is appended; otherwise it
        // gets one without margins.
        QLayout* l = paneles_[lado]->layout();
        if (!l) {
            l = new QVBoxLayout(paneles_[lado]);
            l->setContentsMargins(0, 0, 0, 0);
        }
        l->addWidget(c);
        // A minimised container leaves a 15-pixel strip: the panel may get that small.
        paneles_[lado]->setMinimumSize(1, 1);
        c->show();
        containers_[lado] = c;
    }
    return containers_[lado];
}

// With restaura, the stored position overrides the side asked for and may float the frame. Without
// it, the docked side is stored as the new position, with a nominal size of 300 by 300.
void TGestorFormsPpal::Anyade_Frame(TFrameAlojado* frame, const DString& titulo, int lado, bool restaura)
{
    if (!frame) return;
    int ancho = -1, alto = -1;
    if (restaura) {
        TDatosFrame d;
        if (Lee_Posicion(d, frame)) {
            if (d.lado == Lado_Flotante) {
                d.titulo = titulo;
                // The stored side only says "floating"; the side asked for takes its place so the
                // window knows where the frame docks later.
                d.lado = lado;
                Flota_Frame(frame, d);
                return;
            }
            lado = d.lado;
            ancho = d.ancho;
            alto = d.alto;
        }
    } else if (lado != Lado_Flotante) {
        TDatosFrame d;
        d.lado = lado;
        d.ancho = d.alto = 300;
        Graba_Posicion(d, frame);
    }
    TFrame_Cjto_Frames* c = Crea_Container(lado);
    if (!c) return;
    c->Anyade_Frame(frame, titulo, ancho, alto);
    QWidget* panel = paneles_[lado];
    const QSize tamano = Tamano_Panel(panel);
    // The panel only grows: a stored height of 250 enlarges a panel of 100 but leaves one of 400.
    // Without a restored size both values are -1 and nothing changes.
    if (lado == Lado_Inferior && tamano.height() < alto) Pon_Tamano_Panel(panel, -1, alto);
    if (lado != Lado_Inferior && tamano.width() < ancho) Pon_Tamano_Panel(panel, ancho, -1);
    frame->Pide_Recoloca();
}

TFormFlotante* TGestorFormsPpal::Flota_Frame(TFrameAlojado* frame, const TDatosFrame& datos)
{
    if (!frame) return nullptr;
    const bool sizeable = frame->Quiere_Ventana_Redimensionable();
    int left = datos.left, top = datos.top;
    // A rectangle that lies on no monitor, as after a screen was removed, opens at the origin so
    // the window can be reached.
    if (ui::Monitor_De_Rect(QRect(left, top, datos.ancho, datos.alto)) < 0) left = top = 0;

    auto ventana = std::make_unique<TFormFlotante>(owner_);
    TFormFlotante* v = ventana.get();
    v->Destino_Mensajes = destino_;
    v->Graba_Posicion = [this](const TDatosFrame& d, const TFrameAlojado* f) { Graba_Posicion(d, f); };
    v->Titulo = datos.titulo;
    v->setWindowTitle(QString::fromUtf8(datos.titulo.c_str()));
    v->Lado_Acople = datos.lado;
    v->Maximizable = sizeable;
    // A sizeable window is not made translucent, even when the stored position asks for it.
    v->Translucido = datos.translucido && !sizeable;
    v->Pon_Frame(frame);
    Qt::WindowFlags flags = v->windowFlags() & ~Qt::WindowMinimizeButtonHint;
    flags = sizeable ? flags | Qt::WindowMaximizeButtonHint : flags & ~Qt::WindowMaximizeButtonHint;
    // Changing the flags hides a Qt window, so this comes before show.
    v->setWindowFlags(flags);
    v->setGeometry(left, top, std::max(1, datos.ancho), std::max(1, datos.alto));
    v->show();
    v->Crea_Menu_Sistema();
    v->Aplica_Translucido();
    // Moving the owner into the list does not move the window, so the pointer returned stays valid
    // until the window is erased.
    flotantes_.push_back(std::move(ventana));
    frame->Pide_Recoloca();
    return v;
}

// Takes the frame out of its container or floating window without deleting it; false when it is in
// neither. For a floating frame only title and side are filled in, and the caller's other values
// stay.
bool TGestorFormsPpal::Quita_Frame(TFrameAlojado* frame, TDatosFrame* datos)
{
    if (!frame) return false;
    TDatosFrame local;
    TDatosFrame& d = datos ? *datos : local;
    for (int lado : {Lado_Izquierda, Lado_Inferior, Lado_Derecha})
        if (containers_[lado] && containers_[lado]->Quita_Frame(frame, &d)) {
            d.lado = lado;
            return true;
        }
    for (auto it = flotantes_.begin(); it != flotantes_.end(); ++it)
        if ((*it)->Frame() == frame) {
            (*it)->Suelta_Frame();
            d.titulo = (*it)->Titulo;
            d.lado = (*it)->Lado_Acople;
            flotantes_.erase(it);
            return true;
        }
    return false;
}

TFormFlotante* TGestorFormsPpal::Flotante_De(const QWidget* frame) const
{
    // The null test matters because a window may hold no frame, and null would then match it.
    for (const auto& f : flotantes_)
        if (frame && f->Frame() == frame) return f.get();
    return nullptr;
}

TFrame_Cjto_Frames* TGestorFormsPpal::Container_De(const QWidget* frame) const
{
    for (int lado : {Lado_Izquierda, Lado_Inferior, Lado_Derecha})
        if (containers_[lado] && containers_[lado]->Contiene(frame)) return containers_[lado];
    return nullptr;
}

bool TGestorFormsPpal::Contiene_Frame(const QWidget* frame) const
{
    return Container_De(frame) || Flotante_De(frame);
}

// Looks through the whole widget tree, so a control deep inside a docked frame counts as docked
// too.
bool TGestorFormsPpal::Esta_Acoplado(const QWidget* frame) const
{
    for (TFrame_Cjto_Frames* c : containers_)
        if (c && frame && c->isAncestorOf(frame)) return true;
    return false;
}

void TGestorFormsPpal::Activa_Frame(TFrameAlojado* frame)
{
    if (TFrame_Cjto_Frames* c = Container_De(frame)) {
        c->Activa_Pestanya(frame);
    } else if (TFormFlotante* f = Flotante_De(frame)) {
        f->raise();
        f->activateWindow();
        f->setFocus();
    }
}

// Only a docked frame behind another tab counts as not visible; a floating or unknown frame
// answers true.
bool TGestorFormsPpal::Es_Frame_Visible(const QWidget* frame) const
{
    TFrame_Cjto_Frames* c = Container_De(frame);
    return !c || c->Es_Activo(frame);
}

int TGestorFormsPpal::Num_Frames() const
{
    int n = int(flotantes_.size());
    for (TFrame_Cjto_Frames* c : containers_)
        if (c) n += c->Num_Frames();
    return n;
}

void TGestorFormsPpal::Lados_Ocupados(bool& izquierda, bool& derecha, bool& inferior) const
{
    auto ocupado = [this](int lado) { return containers_[lado] && containers_[lado]->Num_Frames() > 0; };
    izquierda = ocupado(Lado_Izquierda);
    derecha = ocupado(Lado_Derecha);
    inferior = ocupado(Lado_Inferior);
}

// The first maximised side that still holds frames, trying bottom, left, then right; an emptied
// container does not count.
QWidget* TGestorFormsPpal::Panel_Maximizado() const
{
    for (int lado : {Lado_Inferior, Lado_Izquierda, Lado_Derecha})
        if (containers_[lado] && containers_[lado]->Maximizado() && containers_[lado]->Num_Frames() > 0)
            return paneles_[lado];
    return nullptr;
}

// Offers the wheel to floating windows under the pointer first, then to the containers, until one
// handles it. The flag is only ever set, so the caller must start it at false.
void TGestorFormsPpal::Rueda_Raton(Qt::KeyboardModifiers teclas, int delta, const QPoint& pantalla, bool& manejado)
{
    for (const auto& f : flotantes_) {
        TFrameAlojado* frame = f->Frame();
        if (!frame || !frame->Tiene_Rueda()) continue;
        const QPoint p = f->mapFromGlobal(pantalla);
        if (p.x() < 0 || p.y() < 0 || p.x() > f->width() || p.y() > f->height()) continue;
        if (frame->Rueda_Raton(teclas, delta, pantalla)) {
            manejado = true;
            return;
        }
    }
    for (int lado : {Lado_Inferior, Lado_Izquierda, Lado_Derecha})
        if (containers_[lado] && containers_[lado]->Rueda_Raton(teclas, delta, pantalla)) {
            manejado = true;
            return;
        }
}

void TGestorFormsPpal::Actualiza_Colores()
{
    for (TFrame_Cjto_Frames* c : containers_)
        if (c) c->Actualiza_Colores();
}

void TGestorFormsPpal::Restaura_Tamanyos()
{
    for (TFrame_Cjto_Frames* c : containers_)
        if (c) c->Restaura_Tamanyo();
}

// A docked frame is floated first, and the side that Quita_Frame reports becomes its docking side.
// A frame the manager does not hold is left alone.
void TGestorFormsPpal::Pantalla_Completa(TFrameAlojado* frame, int ancho, int alto, bool ventana)
{
    TFormFlotante* f = Flotante_De(frame);
    if (!f && Container_De(frame)) {
        TDatosFrame d;
        d.ventana = ventana;
        Quita_Frame(frame, &d);
        f = Flota_Frame(frame, d);
    }
    if (f) f->Pantalla_Completa(ancho, alto, ventana);
}

void TGestorFormsPpal::Pon_Titulo_Flotante(TFrameAlojado* frame, const char* texto)
{
    if (TFormFlotante* f = Flotante_De(frame)) {
        // Built from the window's own title, which stays unchanged, so a new text replaces the
        // last one: "Map 1" becomes "Map 2", not "Map 1 2".
        DString t = f->Titulo;
        t += " ";
        t += texto ? texto : "";
        f->setWindowTitle(QString::fromUtf8(t.c_str()));
    }
}
