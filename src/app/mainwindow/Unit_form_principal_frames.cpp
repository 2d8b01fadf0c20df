// The main form's side frames: docking them through the docking manager, laying
// out the side panels, the closers, the docking messages, the map frame's hooks
// and the warnings frame.
#include "app/mainwindow/Aviso_inicio.h"
#include "app/mainwindow/Formularios_fotos.h"
#include "app/mainwindow/Frame_alojado.h"
#include "app/mainwindow/Frame_propiedades_base.h"
#include "app/mainwindow/Gestor_forms_ppal.h"
#include "app/mainwindow/Mensajes_pentaloc.h"
#include "app/mainwindow/Tablas_form.h"
#include "app/mainwindow/Unit_form_modal_frame.h"
#include "app/mainwindow/Unit_form_principal.h"
#include "app/mainwindow/Unit_frame_2d.h"
#include "app/mainwindow/Unit_frame_warnings.h"
#include "app/settings/Config.h"
#include "app/view/Etapa_pintado.h"
#include "app/view/Servicio_gps.h"
#include "app/view/Visor_zarvogps.h"
#include "base/Idioma_zarvogps.h"
#include "base/Registra.h"
#include "platform/shell/Escritorio.h"
#include "platform/ui/Mensajes_ventana.h"

#include "ui_Unit_form_principal.h"

#include <QPoint>

namespace {
// The element type of a JPEG photo.
constexpr int Tipo_Foto_Jpeg = 36;
constexpr const char* Titulo_Warnings = "Warnings...";
constexpr int Linea_Elemento_Nuevo = 326; // "Menu": title of a new element's properties

void Traza(const char* texto)
{
    RegistroGPS().Escribe(texto, true);
}

void Pon_Visible(QWidget* panel, bool visible)
{
    if (visible) Muestra_Panel(panel);
    else Oculta_Panel(panel);
}
} // namespace

// The manager is built on the first call, so code reaches it through here and not through
// Gestor_Forms, which may still be null. The stretch factors are set in that same first call and
// not again.
TGestorFormsPpal& TAForm_Pentaloc::Gestor_Frames()
{
    if (!Gestor_Forms) {
        Gestor_Forms = std::make_unique<TGestorFormsPpal>(this, ui_->PanelFramesInferiores, ui_->PanelFramesIzquierda,
                                                          ui_->PanelFramesDerecha);
        // The map takes what the side panels leave.
        ui_->Splitter1->setStretchFactor(0, 1);
        ui_->Splitter1->setStretchFactor(1, 0);
        // Gives the factors 0, 1, 0: the middle widget takes the spare width and the two outer
        // ones keep theirs.
        for (int i = 0; i < 3; ++i) ui_->Splitter2->setStretchFactor(i, i == 1 ? 1 : 0);
    }
    return *Gestor_Forms;
}

// A null frame just hides the bottom panel. A frame the manager already holds is left as it is,
// title and side included, so moving one means calling Quita_Frame first, as MsgAcoplaFrame does.
void TAForm_Pentaloc::Pon_Frame(TFrameAlojado* frame, int lado, const char* titulo, bool restaura)
{
    if (!frame) {
        Oculta_Panel(ui_->PanelFramesInferiores);
        return;
    }
    if (Gestor_Frames().Contiene_Frame(frame)) return;
    Gestor_Frames().Anyade_Frame(frame, DString(titulo ? titulo : ""), lado, restaura);
    Distribuye_Paneles();
}

// Takes the frame out of the manager without deleting it, so the caller still has to dock, float
// or delete it. On false the layout is not touched.
bool TAForm_Pentaloc::Quita_Frame(TFrameAlojado* frame, TDatosFrame* datos)
{
    if (!Gestor_Frames().Quita_Frame(frame, datos)) return false;
    Distribuye_Paneles();
    return true;
}

// Shows or hides the panels from the manager's state, so it has to run after each change of docked
// frames; Pon_Frame and Quita_Frame do this themselves.
void TAForm_Pentaloc::Distribuye_Paneles()
{
    TGestorFormsPpal& g = Gestor_Frames();
    QWidget* inferior = ui_->PanelFramesInferiores;
    QWidget* izquierda = ui_->PanelFramesIzquierda;
    QWidget* derecha = ui_->PanelFramesDerecha;
    bool usa_izquierda = false, usa_derecha = false, usa_inferior = false;
    g.Lados_Ocupados(usa_izquierda, usa_derecha, usa_inferior);
    if (QWidget* max = g.Panel_Maximizado()) {
        // One panel fills the window: the map and the other panels go.
        for (QWidget* p : {inferior, izquierda, derecha})
            if (p != max) Oculta_Panel(p);
        ui_->Panel_Map->hide();
        // With the bottom panel maximized the whole splitter goes too. With a side panel maximized
        // it must stay visible, as that panel is shown through it.
        ui_->Splitter2->setVisible(max != inferior);
        max->show();
        return;
    }
    // Undoes what the maximized branch hid, before each side panel is shown or hidden by whether
    // its side is occupied.
    ui_->Splitter2->show();
    ui_->Panel_Map->show();
    Pon_Visible(izquierda, usa_izquierda);
    Pon_Visible(inferior, usa_inferior);
    Pon_Visible(derecha, usa_derecha);
    if (visor_) visor_->Repinta_Todo(&Modo_Repintado_Total);
}

// Closes without asking Puede_Cerrar, so callers that must respect a refusal ask first. The slot
// is emptied before Al_Cerrar and the delete, so code running from there finds no frame in it
// instead of one about to go.
void TAForm_Pentaloc::Cierra_Frame_Lateral(TFrameLateral cual)
{
    TFrameAlojado* f = Frames_Laterales[cual];
    if (!f) return;
    Quita_Frame(f);
    Frames_Laterales[cual] = nullptr;
    f->Al_Cerrar();
    delete f;
}

void TAForm_Pentaloc::Cierra_Web()
{
    if (!ConfigGPS || ConfigGPS->Can_Close_Web_Frame) Cierra_Frame_Lateral(Frame_Web);
}

void TAForm_Pentaloc::Cierra_3D()
{
    TFrameAlojado* f = Frames_Laterales[Frame_3D];
    if (!f || !f->Puede_Cerrar()) return;
    Cierra_Frame_Lateral(Frame_3D);
    pentaloc::Posta_Mensaje(this, pentaloc::Msg_Actualiza_Estados, 0, 0);
}

// A null cerrar means every slot except mantener. False comes back only when the progress or GPS
// waiting frame refuses; frames in earlier slots are then already closed and stay so. True does
// not mean that all closed, since other frames may have refused.
bool TAForm_Pentaloc::Cierra_Frames(TFrameAlojado* cerrar, TFrameAlojado* mantener)
{
    bool en_ranura = false;
    for (int i = 0; i < Num_Frames_Laterales; ++i) {
        const auto cual = TFrameLateral(i);
        TFrameAlojado* f = Frames_Laterales[i];
        if (!f || f == mantener || (cerrar && f != cerrar)) continue;
        // Set even if the frame then refuses to close, so the code after the loop neither deletes
        // a frame that stayed open nor touches one already deleted here.
        en_ranura = true;
        if (cual == Frame_Web) {
            Cierra_Web();
        } else if (cual == Frame_3D) {
            Cierra_3D();
        } else if (!f->Puede_Cerrar()) {
            // A transfer in progress stops the whole close; another frame that
            // refuses stays open.
            if (cual == Frame_Progreso || cual == Frame_Esperar_GPS) return false;
        } else {
            Cierra_Frame_Lateral(cual);
        }
    }
    // A frame asked to close that is in no slot (one the form did not open itself)
    // still leaves the manager and goes.
    if (cerrar && !en_ranura && cerrar != mantener && Quita_Frame(cerrar)) delete cerrar;
    pentaloc::Posta_Mensaje(this, pentaloc::Msg_Actualiza_Estados, 0, 0);
    return true;
}

namespace {
// The frame of a docking message, when the manager holds it: the message may come
// after the frame went.
TFrameAlojado* Frame_De_Mensaje(TAForm_Pentaloc& f, QWidget* frame)
{
    return f.Gestor_Frames().Contiene_Frame(frame) ? static_cast<TFrameAlojado*>(frame) : nullptr;
}
} // namespace

void TAForm_Pentaloc::MsgCierraFrame(QWidget* frame)
{
    ui_->Panel_Ppal->setFocus();
    if (TFrameAlojado* f = Frame_De_Mensaje(*this, frame)) Cierra_Frames(f, nullptr);
}

// Moves a docked frame to another side. It must leave the manager first, because Pon_Frame ignores
// a frame still held; its title travels across in the TDatosFrame. Sides outside Lado_Inferior to
// Lado_Derecha are ignored.
void TAForm_Pentaloc::MsgAcoplaFrame(QWidget* frame, int lado)
{
    ui_->Panel_Ppal->setFocus();
    TFrameAlojado* f = Frame_De_Mensaje(*this, frame);
    if (!f || lado < Lado_Inferior || lado > Lado_Derecha) return;
    TDatosFrame d;
    Quita_Frame(f, &d);
    Pon_Frame(f, lado, d.titulo.c_str(), false);
    if (f == Frames_Laterales[Frame_Visor_Campos] && ConfigGPS) ConfigGPS->Vertical_Position = lado > 0;
    pentaloc::Posta_Mensaje(this, pentaloc::Msg_Actualiza_Estados, 0, 0);
}

void TAForm_Pentaloc::MsgFlotaFrame(QWidget* frame, const QPoint* punto)
{
    ui_->Panel_Ppal->setFocus();
    TFrameAlojado* f = Frame_De_Mensaje(*this, frame);
    if (!f) return;
    TDatosFrame d;
    Quita_Frame(f, &d);
    // Without a point, the position Quita_Frame left in the data is used.
    if (punto) {
        d.left = punto->x();
        d.top = punto->y();
    }
    Gestor_Frames().Flota_Frame(f, d);
}

// Null while no warnings frame is open. The cast relies on this slot holding nothing but a
// TFrame_Warnings, which is what Muestra_Aviso_Frame puts there.
TFrame_Warnings* TAForm_Pentaloc::Frame_Avisos() const
{
    return static_cast<TFrame_Warnings*>(Frames_Laterales[Frame_Warnings]);
}

// Does nothing until Frame_2D exists, so it has to be called after the map frame is created. The
// callbacks hold a bare this and are valid only as long as the form. Listas and Seleccion_Cambiada
// are not set here; the graphs code chains onto those.
void TAForm_Pentaloc::Enlaza_Hooks_Frames()
{
    if (!Frame_2D) return;
    TCallbacks_Frame_2D& c = Frame_2D->Callbacks;
    c.Datos_Cambiados = [this](TElementoGPS* e) { EvDatosCambiados(e); };
    c.Senyalado_Cambiado = [this] { EvObjetoSenyalado(); };
    c.Tras_Pintado = [this] { EvTrasPintar(); };
    c.Asociados = [this](TElementoGPS* e, const char* fichero, int, double tiempo) { EvMedia(fichero, e, tiempo); };
    c.Edita_Elemento = [this](TElementoGPS* e, bool nuevo, int campo) { return EvEditaElemento(e, nuevo, campo); };
    c.Video = [this] { return EvVideoActivo(); };
}

void TAForm_Pentaloc::EvDatosCambiados(TElementoGPS*)
{
    EvObjetoSenyalado();
    pentaloc::Posta_Mensaje(this, pentaloc::Msg_Actualiza_Estados, 0, 0);
    if (Frame_2D) Frame_2D->Repinta_Leyenda();
    Refresca_Lista_Datos();
}

void TAForm_Pentaloc::EvObjetoSenyalado()
{
    if (visor_) visor_->Objeto_Senyalado();
}

// Etapa_Pintado records how far the work after a paint has got: with only the 3D frame open it
// goes 100, 105, 130.
void TAForm_Pentaloc::EvTrasPintar()
{
    Etapa_Pintado = 100;
    // Each companion that exists is brought up to date, its step marked first.
    const std::pair<int, TFrameLateral> pasos[] = {
        {101, Frame_Esperar_GPS}, {105, Frame_3D}, {115, Frame_Lista_Tramos}, {120, Frame_Lista_Puntos}};
    for (const auto& [paso, cual] : pasos)
        if (TFrameAlojado* f = Frames_Laterales[cual]) {
            Etapa_Pintado = paso;
            f->Tras_Pintado_Mapa();
        }
    Etapa_Pintado = 130;
    // The start notice is on only when startup has finished, the document is empty and no flight
    // book frame is open.
    if (Aviso_Inicio)
        Aviso_Inicio->Actualiza(inicio_terminado_ && visor_ && visor_->Documento_Vacio() &&
                                !Frames_Laterales[Frame_Libro_Vuelo]);
}

// A JPEG goes to the system's own program when the settings ask for it, and a failure there is
// only logged. Otherwise the media frame takes the file if its factory is installed, and the
// associated image display if not.
void TAForm_Pentaloc::EvMedia(const char* fichero, TElementoGPS* elemento, double tiempo)
{
    if (ConfigGPS && ConfigGPS->reproductor_defecto && fichero && Tipo_Elemento_Extension(fichero) == Tipo_Foto_Jpeg) {
        std::string error;
        if (!platform::Abre_Url(platform::Url_Fichero(fichero), error)) Traza(error.c_str());
    } else if (Fabrica_Media().Media) {
        Muestra_Media_Fichero(*this, fichero, elemento, tiempo);
    } else {
        Muestra_Imagen_Asociada(this, elemento, fichero);
    }
    pentaloc::Posta_Mensaje(this, pentaloc::Msg_Actualiza_Estados, 0, 0);
}

// A new element is edited in a modal dialog whose result is returned. An existing one is selected
// and edited in the docked grid, so true comes back at once, before the user has changed anything.
// A negative campo opens no field editor.
bool TAForm_Pentaloc::EvEditaElemento(TElementoGPS* elemento, bool nuevo, int campo)
{
    if (nuevo) return Muestra_Propiedades_Modal(elemento, visor_, true, IdiomaMenu.Texto(Linea_Elemento_Nuevo), -1);
    // The docked grid on the element, with the field's editor open when one is named.
    if (visor_ && elemento) visor_->Pon_Objeto_Seleccionado(elemento);
    Propiedades_Seleccion();
    if (TFramePropiedadesBase* f = Frame_Propiedades_Abierto(); f && campo >= 0) f->Edita_Campo_Id(campo, true);
    return true;
}

TVideoActual* TAForm_Pentaloc::EvVideoActivo()
{
    return Video_Activo_Form(*this);
}

// Can be called for each warning: the open frame is reused and Pon_Frame returns early once it is
// docked. After a close the slot is null, so the next warning creates a new frame.
void TAForm_Pentaloc::Muestra_Aviso_Frame(int32_t codigo, const DString& texto)
{
    auto* f = Frame_Avisos();
    if (!f) {
        f = new TFrame_Warnings(nullptr);
        Frames_Laterales[Frame_Warnings] = f;
    }
    Pon_Frame(f, Lado_Inferior, Titulo_Warnings, true);
    f->Anyadir_Aviso(codigo, texto.c_str());
}

void Registra_Comandas_Frames(TTablaComandasForm&) {}

// The frame pointer travels as an integer in param1 and may be stale on arrival, so the handlers
// check it with Frame_De_Mensaje before using it. Docking adds the side in param2, floating an
// optional point as payload.
void Registra_Mensajes_Frames(TTablaMensajesForm& t)
{
    Registra(t, {pentaloc::Msg_Cierra_Frame},
             [](TAForm_Pentaloc& f, ui::TMensajeVentana& m) { f.MsgCierraFrame(reinterpret_cast<QWidget*>(m.param1)); });
    Registra(t, {pentaloc::Msg_Recoloca_Paneles}, [](TAForm_Pentaloc& f, ui::TMensajeVentana&) { f.MsgRecolocaPaneles(); });
    Registra(t, {pentaloc::Msg_Acopla_Frame}, [](TAForm_Pentaloc& f, ui::TMensajeVentana& m) {
        f.MsgAcoplaFrame(reinterpret_cast<QWidget*>(m.param1), int(m.param2));
    });
    Registra(t, {pentaloc::Msg_Flota_Frame}, [](TAForm_Pentaloc& f, ui::TMensajeVentana& m) {
        f.MsgFlotaFrame(reinterpret_cast<QWidget*>(m.param1), m.Carga<QPoint>());
    });
    Registra(t, {pentaloc::Msg_Cierra_3D}, [](TAForm_Pentaloc& f, ui::TMensajeVentana&) { f.MsgCierra3D(); });
}
