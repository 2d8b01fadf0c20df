// The main form's command executor and the states of its commands.
#include "app/mainwindow/Condiciones_visor.h"
#include "app/mainwindow/Formularios_libro.h"
#include "app/mainwindow/Items_comanda.h"
#include "app/mainwindow/Mensajes_pentaloc.h"
#include "app/mainwindow/Tablas_form.h"
#include "app/mainwindow/Unit_form_principal.h"
#include "app/mainwindow/Unit_form_recursos.h"
#include "app/mainwindow/Unit_frame_2d.h"
#include "app/settings/Catalogo_comandas.h"
#include "app/settings/Config.h"
#include "app/view/Moving_map_visor.h"
#include "app/view/Servicio_gps.h"
#include "app/settings/Estado_comandas.h"
#include "app/settings/Listas_comandas.h"
#include "app/view/Comandas_pendientes.h"
#include "app/view/Servicio_fotos.h"
#include "app/view/Servicio_tiempo_real.h"
#include "app/view/Visor_zarvogps.h"
#include "base/Config_base.h"
#include "base/Registra.h"
#include "base/Vector_comandas.h"
#include "base/Idioma_zarvogps.h"
#include "data/Campos.h"
#include "data/Catalogo_campos.h"
#include "data/Listas_campos.h"
#include "platform/ui/Mensajes_ventana.h"

#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>
#include <iterator>
#include <memory>

namespace {

constexpr int Lista_Menu_Principal = 6; // "main.zvo" among the command lists
constexpr int Comanda_Color_Variable = 711;

void Traza(const char* texto)
{
    RegistroGPS().Escribe(texto, true);
}

// The gaps in the range matter: 1203, 1205 and 1206 are not logbook commands here, so unless the
// form's table has them they go on to the viewer.
bool Es_Comanda_Libro(int id)
{
    return id == 1201 || id == 1202 || id == 1204 || (id >= 1207 && id <= 1210);
}

// Ids that end at the form without any effect and never reach the viewer.
bool Para_En_Form(int id)
{
    return id == -1 || id == 409 || id == 508 || id == 871 || (id >= 1113 && id <= 1122) || id == 1639;
}

void Color_Variable(TAForm_Pentaloc& f, const TComandaComun&)
{
    f.Click_Command_Vuelos_ColorVariable();
}

void Restaura_Aplicacion(TAForm_Pentaloc& f, const TComandaComun&)
{
    f.showNormal();
    f.raise();
    f.activateWindow();
}

// A side frame counts as open while its slot in Frames_Laterales is not null; the check and
// enabled states below rest on this.
bool Frame_Abierto(const TAForm_Pentaloc& f, TAForm_Pentaloc::TFrameLateral cual)
{
    return f.Frames_Laterales[cual] != nullptr;
}

TFrame_2D* Marco(const TAForm_Pentaloc& f)
{
    return f.Frame_2D;
}

bool Tiempo_Real(TVisor_ZarvoGPS* v)
{
    return v && v->Flota && v->Flota->Tiempo_Real_Activo();
}

// The colour field list of the colour submenus, made once.
const TCampos& Campos_Color()
{
    // The lambda fills the list on the first call and the static keeps it until the program ends.
    // Crea_Menu_Color_Variable and Set_Check_Color_Degradado2 both walk this one list, which keeps
    // menu positions and field indexes in step.
    static const std::unique_ptr<TCampos> campos = [] {
        auto c = std::make_unique<TCampos>();
        Campos_Color_Variable(*c);
        return c;
    }();
    return *campos;
}

// Works by position: the entry at desplazamiento stands for no colouring and field i sits at
// desplazamiento + i + 1. With an offset of 2, the no-colour entry is action 2 and the first field
// is action 3. Adding or moving entries before the fields means changing the offset passed by
// Set_Check_Color_Degradado.
void Set_Check_Color_Degradado2(QMenu* menu, int desplazamiento)
{
    if (!menu) return;
    const QList<QAction*> hijos = menu->actions();
    const TCampos& campos = Campos_Color();
    // A menu too short for the field list is logged and left with its old checks, since positions
    // could no longer be matched to fields.
    if (hijos.size() < desplazamiento + campos.Num()) {
        Traza("Error en Set_Check_Color_Degradado2, Menu->Count error!");
        return;
    }
    const int colorear = int(Config_Base().Colorear.Valor());
    bool alguno = false;
    for (int i = 0; i < campos.Num(); i++) {
        const bool este = campos.Elem(i).id == colorear;
        alguno = alguno || este;
        if (desplazamiento + i + 1 < hijos.size()) {
            QAction* a = hijos[desplazamiento + i + 1];
            a->setCheckable(true);
            a->setChecked(este);
        }
    }
    hijos[desplazamiento]->setCheckable(true);
    // The no-colour entry is checked when no listed field matches Colorear, so it covers -1 and
    // also an id missing from the list.
    hijos[desplazamiento]->setChecked(!alguno);
}

} // namespace

// --- The executor ---

TMapa* TAForm_Pentaloc::Ejecuta_Comanda(int id, const char* parametro, int flags)
{
    // Only the low byte of flags travels with the command, as its step value; higher bits are
    // dropped here.
    const TComandaComun c{id, nullptr, uint8_t(flags & 0xFF), parametro};
    // A handler hands back a map through this member. It is cleared before the run so that an
    // earlier result cannot be returned, and cleared again after being copied. A handler that
    // calls Ejecuta_Comanda itself must set its map after that call, because the inner call resets
    // the member.
    Mapa_Comanda = nullptr;
    if (Ejecuta(Tabla_Comandas_Form(), *this, c)) {
        TMapa* mapa = Mapa_Comanda;
        Mapa_Comanda = nullptr;
        return mapa;
    }
    if (Es_Comanda_Libro(id)) {
        // The logbook window runs its own commands while it is open.
        if (auto* libro = dynamic_cast<TFrameLibroBase*>(Frames_Laterales[Frame_Libro_Vuelo]))
            libro->Ejecuta_Comanda(id);
        // Logbook commands end here even when the window is closed; they are not offered to the
        // viewer.
        return nullptr;
    }
    if (Para_En_Form(id) || !visor_) return nullptr;
    // The viewer applies the command to its selected element, and the states are refreshed only
    // when it reports success. No map comes back along this path.
    if (visor_->Ejecuta_Comanda_Elemento(id, visor_->Seleccionado, c.Paso, parametro)) Actu_Checks_Global();
    return nullptr;
}

// Predicts what Ejecuta_Comanda would do with an id without running it. It asks in the same order
// (table, logbook, ids that stop at the form, viewer), so a change to the routing there has to be
// repeated here or menus will show wrong states. Logbook ids answer Ejecuta whether or not the
// window is open.
TRespuestaTabla Respuesta_Comanda_Form(int id, const TVisor_ZarvoGPS* visor)
{
    // Ausente is the one answer that lets the search go on; an entry without effect or not
    // available settles it here.
    if (const TRespuestaTabla r = Respuesta_Tabla(Tabla_Comandas_Form(), id); r != TRespuestaTabla::Ausente) return r;
    if (Es_Comanda_Libro(id)) return TRespuestaTabla::Ejecuta;
    if (Para_En_Form(id)) return TRespuestaTabla::Sin_Efecto;
    return visor ? visor->Respuesta_Comanda(id, visor->Seleccionado) : TRespuestaTabla::Ausente;
}

bool Comanda_Pendiente_Form(int id, const TVisor_ZarvoGPS* visor)
{
    return Respuesta_Comanda_Form(id, visor) == TRespuestaTabla::No_Disponible;
}

bool TAForm_Pentaloc::Comanda_Pendiente(int id) const
{
    return Comanda_Pendiente_Form(id, visor_);
}

// Unpacks a posted command: the low 16 bits of param1 hold the id and the high 16 bits the flags.
// The id is read as signed, so 0x02C7 gives 711 and 0xFFFF gives -1, an id that Para_En_Form
// stops.
void TAForm_Pentaloc::MsgEjecutaComanda(ui::TMensajeVentana& m)
{
    const auto p1 = static_cast<uint32_t>(m.param1);
    const unsigned alto = p1 >> 16;
    const int id = int(int16_t(p1 & 0xFFFF));
    const DString* texto = m.Carga<DString>();
    // The upper byte of the high word is kept as it is. The lower byte becomes 1 when the whole
    // word equals the context menu mark and 0 otherwise, and that is the step value the command
    // receives.
    const int flags = int(alto & 0xFF00) | (alto == pentaloc::Marca_Menu_Contexto ? 1 : 0);
    Ejecuta_Comanda(id, texto ? texto->c_str() : nullptr, flags);
}

void Registra_Comandas_Menus(TTablaComandasForm& t)
{
    Registra(t, {711, 772}, Color_Variable);
    Registra(t, {552}, Restaura_Aplicacion);
    Registra(t, {139, 243, 244, 248, 249, 254, 256, 257, 283, 264, 336, 352, 418, 780, 781, 782, 783, 1102, 1103,
                 1104, 1105, 1106, 1107, 1126, 1127, 1645},
             Sin_Efecto<TAForm_Pentaloc>);
}

void Registra_Mensajes_Menus(TTablaMensajesForm& t)
{
    Registra(t, {pentaloc::Msg_Comanda}, [](TAForm_Pentaloc& f, ui::TMensajeVentana& m) { f.MsgEjecutaComanda(m); });
    Registra(t, {pentaloc::Msg_Rehace_Barras}, [](TAForm_Pentaloc& f, ui::TMensajeVentana&) {
        // The bars are rebuilt first, and the favourites are updated on the new ones.
        f.Recrea_Barras();
        f.Actualiza_Favoritos();
    });
}

// Form-level commands whose handlers come with subsystems not built yet (the table
// of pending commands): they are logged as not available and end at the form;
// menus and bars show them disabled (Comanda_Pendiente).
void Registra_Comandas_Pendientes(TTablaComandasForm& t)
{
    Registra_Pendientes(t, TCadenaPendiente::Form);
}

// --- Command states ---

void TAForm_Pentaloc::Estado_Comanda_Ppal(int id, int& tipo, bool& marcado, QMenu*& desplegable, bool& visible,
                                          bool& habilitado, const char* parametro)
{
    // lleno means that a viewer exists and has a reference; it enables the commands that need a
    // map on screen.
    bool lleno = visor_ && !visor_->Sin_Referencia();
    bool calibrando = false;
    // The defaults are set before any return, so callers get valid values on each path: a
    // checkable command, unchecked, visible and enabled.
    tipo = Estilo_Marcable;
    marcado = false;
    desplegable = nullptr;
    visible = true;
    habilitado = true;
    if (Frame_Abierto(*this, Frame_Calibrar_Inferior)) {
        static const int usables[] = {101, 102, 104, 105, 106, 108, 109, 113, 114, 115, 117, 1609, 1634};
        // While the calibration frame is open, commands outside this list are disabled and hidden,
        // except 112, which stays visible but disabled. The early return also skips the device and
        // pending checks at the end.
        if (std::find(std::begin(usables), std::end(usables), id) == std::end(usables)) {
            visible = id == 112;
            habilitado = false;
            return;
        }
        // The listed commands count as having a map during calibration, so 106 is enabled even if
        // the viewer has no reference.
        lleno = calibrando = true;
    }
    const int colorear = int(Config_Base().Colorear.Valor());
    const bool hay_track = visor_ && visor_->Vuelos.Vuelos.Num() > 0;
    // The lists share one panel, so a list command is checked only when the panel is open and
    // currently shows that list number.
    auto lista = [this](int n) { return Frame_Abierto(*this, Frame_Listas) && Tipo_Lista_Panel == n; };
    switch (id) {
    case 106: tipo = Estilo_Desplegable; habilitado = lleno; desplegable = MenuVerTodo; break;
    case 112: marcado = Frame_Abierto(*this, Frame_3D); habilitado = lleno; break;
    case 115: marcado = ConfigGPS && ConfigGPS->Vertical_Position; habilitado = true; break;
    case 126: marcado = Frame_Abierto(*this, Frame_Arbol_Datos); break;
    case 136: marcado = En_Pantalla_Completa(); break;
    case 223: marcado = Frame_Abierto(*this, Frame_Visor_Campos); habilitado = true; break;
    case 261: marcado = Frame_Abierto(*this, Frame_Media); habilitado = true; break;
    case 262:
        marcado = EvVideoActivo() && EvVideoActivo()->Grabando();
        habilitado = true;
        break;
    case 303: marcado = lista(25); break;
    case 305: tipo = Estilo_Desplegable; desplegable = PopupMenuMapaIndice; break;
    case 405: marcado = lista(3); break;
    case 509: tipo = Estilo_Desplegable; desplegable = PopupMenuRecent; break;
    case 602: marcado = lista(29); break;
    case 702: marcado = lista(26); break;
    case 703: marcado = Frame_Abierto(*this, Frame_Graficas); habilitado = hay_track; break;
    case 704: tipo = Estilo_Desplegable; marcado = Frame_Abierto(*this, Frame_Libro_Vuelo); desplegable = PopupMenuBotLogbook; break;
    case 711: tipo = Estilo_Desplegable; marcado = colorear != -1; habilitado = hay_track; desplegable = PopupMenuLeyendaColores; break;
    case 721: marcado = Visor() && Simulador_Activo(*Visor()); break;
    case 802: marcado = lista(28); break;
    case 1201: tipo = Estilo_Boton; habilitado = Frame_Abierto(*this, Frame_Libro_Vuelo); break;
    case 1701:
    case 1702:
    case 1703: tipo = Estilo_Boton; visible = Frame_Abierto(*this, Frame_Edit_Ruta); break;
    case 2302:
        marcado = Frame_Abierto(*this, Frame_Lista_Fotos);
        habilitado = visor_ && visor_->Cjto_Fotos && visor_->Cjto_Fotos->Num_Hijos() > 0;
        break;
    default:
        // None of these ids has a case of its own above, so the whole range from 1101 to 1127 is
        // hidden.
        if (id >= 1101 && id <= 1127) {
            visible = false;
            break;
        }
        {
            int32_t estilo = tipo;
            // Commands without a case of their own take their state from the shared rules, which
            // see the viewer and the calibration flag through TCondicionesVisor.
            Estado_Comanda(id, estilo, marcado, visible, habilitado, TCondicionesVisor(visor_, calibrando), parametro);
            tipo = estilo;
        }
    }
    // A device command runs only when the protocol of port 0 offers its operation.
    static const int de_gps[] = {454, 756, 855, 1001, 1002, 1003, 1005, 1006, 1010, 1011, 1012, 1014, 1015, 1016, 1017, 1018, 1020};
    // This and the two checks after it come after the switch because they override it. They can
    // only disable a command, never enable one.
    if (std::find(std::begin(de_gps), std::end(de_gps), id) != std::end(de_gps) && !Protocolos_GPS().Ofrece_Comanda(id))
        habilitado = false;
    // While the frame that waits for the GPS is open, commands 1001 to 1099 stay disabled, which
    // keeps a second device operation from being started from the menus or bars.
    if (Frame_Abierto(*this, Frame_Esperar_GPS) && id >= 1001 && id <= 1099) habilitado = false;
    if (habilitado && Comanda_Pendiente(id)) habilitado = false;
}

// Buttons are found by object name: Id_Boton_Comanda turns the name into a command id, and
// children that are not tool buttons or give no positive id are skipped. A null container is
// accepted, so callers can pass bars that do not exist yet.
void TAForm_Pentaloc::Actu_Checks_Botones(QWidget* contenedor)
{
    if (!contenedor) return;
    auto* barra = qobject_cast<QToolBar*>(contenedor);
    const QObjectList hijos = contenedor->children();
    for (auto it = hijos.rbegin(); it != hijos.rend(); ++it) {
        auto* boton = qobject_cast<QToolButton*>(*it);
        const int id = boton ? Id_Boton_Comanda(boton->objectName()) : 0;
        if (id <= 0) continue;
        int tipo = 0;
        bool marcado = false, visible = true, habilitado = true;
        QMenu* desplegable = nullptr;
        Estado_Comanda_Ppal(id, tipo, marcado, desplegable, visible, habilitado, nullptr);
        const bool marcable = tipo == Estilo_Marcable || tipo == Estilo_Desplegable;
        if (marcable) boton->setChecked(marcado);
        Pon_Aviso_Pendiente(boton, Comanda_Pendiente(id));
        if (barra) {
            // Toolbar buttons show the checked icon; the bar shows a button through its action.
            if (marcable) boton->setIcon(Form_Recursos().Icono(Icono_Comanda(id, marcado), false));
            // Qt lays out a toolbar by its actions, so hiding the button widget itself would not
            // hold; the action that owns the button is looked up and shown or hidden instead.
            for (QAction* a : barra->actions())
                if (barra->widgetForAction(a) == boton) a->setVisible(visible);
            boton->setEnabled(habilitado);
        } else {
            // Panel buttons stay enabled and show their disabled look instead.
            boton->setVisible(visible);
            // The property remembers the look last applied, so the icon is fetched again only when
            // that look flips. A button without the property reads as false, that is, as enabled.
            if (boton->property("deshabilitado").toBool() != !habilitado) {
                boton->setProperty("deshabilitado", !habilitado);
                boton->setIcon(Form_Recursos().Icono(Icono_Comanda(id, marcado), !habilitado));
            }
        }
    }
}

// Returns how many command items of this level are visible; a submenu's own count is not added but
// decides whether that submenu shows. A submenu with three commands, one of them hidden, returns 2
// and stays visible.
int TAForm_Pentaloc::Actu_Checks_Menu(QWidget* menu)
{
    int visibles = 0;
    // Only hints set on purpose show: those of commands not available on this platform.
    if (auto* m = qobject_cast<QMenu*>(menu)) m->setToolTipsVisible(true);
    for (QAction* a : menu->actions()) {
        if (auto* z = dynamic_cast<TMenuItemZarvo*>(a)) {
            int tipo = 0;
            bool marcado = false, visible = true, habilitado = true;
            QMenu* desplegable = nullptr;
            Estado_Comanda_Ppal(z->Comanda, tipo, marcado, desplegable, visible, habilitado, z->Parametro.c_str());
            z->setVisible(visible);
            z->setEnabled(habilitado);
            Pon_Aviso_Pendiente(z, Comanda_Pendiente(z->Comanda));
            // A plain button command becomes checkable only while it is marked, so it does not
            // show an empty check box.
            z->setCheckable(tipo != Estilo_Boton || marcado);
            z->setChecked(marcado);
            if (visible) visibles++;
        }
        if (QMenu* sub = a->menu()) {
            const int n = Actu_Checks_Menu(sub);
            const bool color = dynamic_cast<TMenuItemZarvo*>(a) &&
                               static_cast<TMenuItemZarvo*>(a)->Comanda == Comanda_Color_Variable;
            // A submenu with no visible command is hidden. The colour submenu is exempt and keeps
            // the visibility its command state gave it, and empty submenus are left alone too.
            if (!color && !sub->actions().isEmpty()) a->setVisible(n > 0);
        }
    }
    return visibles;
}

void TAForm_Pentaloc::Actu_Checks_Menu_Principal()
{
    if (Lista_Comandas(Lista_Menu_Principal).Num() > 0 && Menu_Principal) Actu_Checks_Menu(Menu_Principal);
}

// Brings bars, menus, view windows and panel buttons into line with the current state. It does
// nothing while Refresco_Estados is off. An exception is logged and ends the refresh, so the steps
// after the failing one keep their old state until the next call.
void TAForm_Pentaloc::Actu_Checks_Global()
{
    if (!Refresco_Estados) return;
    try {
        Actu_Checks_Botones(ToolBarConfigurable);
        TFrame_2D* marco = Marco(*this);
        if (marco) {
            Actu_Checks_Botones(marco->ToolBarVistas());
            Actu_Checks_Botones(ToolBarMovingMap3);
            QToolBar* edicion = marco->ToolBarEditPolilineas2();
            Actu_Checks_Botones(edicion);
            const bool editando = visor_ && visor_->Poligonos_Editados;
            // isVisibleTo gives the bar's own setting relative to the frame, even if the frame
            // itself is hidden, so the bar is touched only when editing starts or stops.
            if (edicion->isVisibleTo(marco) != editando) edicion->setVisible(editando);
        }
        Actu_Checks_Menu_Principal();
        Actualiza_Ventanas_Vista();
        Actu_Checks_Botones(Panel_Botones_Plotter());
        // The moving map bar shows only with real time active and outside full screen.
        if (ToolBarMovingMap3) ToolBarMovingMap3->setVisible(Tiempo_Real(visor_) && !En_Pantalla_Completa());
        const bool lleno = visor_ && !visor_->Sin_Referencia();
        for (QWidget* w : {TrackBarZoom, Combo_Escala})
            if (w) w->setEnabled(lleno);
    } catch (...) {
        Traza("Undef Error in TAForm_Pentaloc::Actu_Checks_Global");
    }
}

// --- Colour by variable ---

void TAForm_Pentaloc::Crea_Menu_Color_Variable(QMenu* padre, bool con_ninguno, bool con_iconos)
{
    if (!padre) return;
    if (con_ninguno) {
        QAction* ninguno = padre->addAction(QString::fromUtf8(IdiomaMenu.Texto(66)));
        connect(ninguno, &QAction::triggered, this, [this] { Set_Color_Variable(-1); });
    }
    const TCampos& campos = Campos_Color();
    for (int i = 0; i < campos.Num(); i++) {
        const int campo = campos.Elem(i).id;
        auto* entrada = new TMenuItemColorV(padre, campo);
        DString nombre;
        Retorna_Nombre_Campo(campo, nombre);
        entrada->setText(QString::fromUtf8(nombre.c_str()));
        if (con_iconos) {
            const QPixmap icono = Form_Recursos().ImageListCampos16.Imagen(Retorna_Icono_Campo(campo));
            // A field without an icon keeps a text-only entry.
            if (!icono.isNull()) entrada->setIcon(icono);
        }
        // campo is captured by value, so each entry keeps its own field id after the loop ends.
        connect(entrada, &QAction::triggered, this, [this, campo] { Set_Color_Variable(campo); });
        padre->addAction(entrada);
    }
}

// Takes a field id, or -1 for no colouring. The viewer goes first so that the checks, which read
// Colorear and not campo, and the legend follow the change. Without a viewer nothing is chosen
// here.
void TAForm_Pentaloc::Set_Color_Variable(int campo)
{
    if (visor_) visor_->Pon_Colorv(campo);
    Set_Check_Color_Degradado();
    Actu_Checks_Global();
    if (Frame_2D) Frame_2D->Repinta_Leyenda();
}

void TAForm_Pentaloc::Set_Check_Color_Degradado()
{
    // paso records which menu was being handled, so a logged "tr=2" points to the submenu of
    // Item_Color_Variable_Menu.
    int paso = 1;
    try {
        // The legend popup has two entries before the no-colour one, hence the offset of 2; the
        // two submenus start with it and use 0.
        Set_Check_Color_Degradado2(PopupMenuLeyendaColores, 2);
        paso = 2;
        if (Item_Color_Variable_Menu) Set_Check_Color_Degradado2(Item_Color_Variable_Menu->menu(), 0);
        paso = 3;
        if (Item_Color_Variable_Popup) Set_Check_Color_Degradado2(Item_Color_Variable_Popup->menu(), 0);
    } catch (...) {
        DString t("Undef Error en Set_Check_Color_Degradado() ");
        t << "tr=" << paso;
        Traza(t.c_str());
    }
}

// Switches colouring on and off while remembering the field. With field 4 active, the first click
// stores 4 in ColorearOld and sets Colorear to -1; the next finds a negative value and restores 4.
// Without ConfigGPS nothing is remembered and field 6 is used.
void TAForm_Pentaloc::Click_Command_Vuelos_ColorVariable()
{
    TConfigBase& c = Config_Base();
    if (c.Colorear.Valor() < 0) {
        c.Colorear = ConfigGPS ? int(ConfigGPS->ColorearOld.Valor()) : 6;
    } else {
        // The field has to be saved before Colorear is overwritten, or the next click would have
        // nothing to restore.
        if (ConfigGPS) ConfigGPS->ColorearOld = int(c.Colorear.Valor());
        c.Colorear = -1;
    }
    Set_Check_Color_Degradado();
    Actu_Checks_Global();
    if (visor_) visor_->Repinta_Todo(&Modo_Repintado_Total);
}
