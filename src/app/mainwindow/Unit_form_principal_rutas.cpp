// The main form's route editor and its commands on routes and waypoints: opening and
// closing the editor panel, new routes (also from a point of the map) and waypoints,
// inserting a route waypoint, and the route and waypoint entries of the context menus.

#include "app/mainwindow/Editor_ruta.h"
#include "app/mainwindow/Mensajes_pentaloc.h"
#include "app/mainwindow/Tablas_form.h"
#include "app/mainwindow/Unit_form_messagebox_check.h"
#include "app/mainwindow/Unit_form_modal_frame.h"
#include "app/mainwindow/Unit_form_principal.h"
#include "app/mainwindow/Unit_frame_2d.h"
#include "app/settings/Config.h"
#include "app/view/Mensaje_zarvo.h"
#include "app/view/Servicio_rutas_carretera.h"
#include "app/view/Visor_zarvogps.h"
#include "base/Config_base.h"
#include "base/Idioma_zarvogps.h"
#include "data/Baliza.h"
#include "data/Cjto_balizas.h"
#include "data/Ruta.h"
#include "data/Undo.h"
#include "drawing/Idc_zarvogps.h"

namespace {

// Opens, feeds and closes the route editor panel and runs the commands that change routes and
// waypoints. The panel lives in the Frame_Edit_Ruta slot of Frames_Laterales, and a filled slot is
// what counts as an open editor. The panel works on the view's selected or edited route and on
// Indice_Seleccion[0], so commands first change the data and that index, then call
// Reactiva_Editor_Ruta and repaint. Changes made on the map reach the panel through two callbacks
// of Frame_2D, hooked up when an editor opens.
constexpr int Texto_Editor_Ruta = 10;
constexpr int Texto_Aviso_Ruta = 18;
// An index into IdiomaBalizas, while the two above are indexes into IdiomaRutas.
constexpr int Texto_Nueva_Baliza = 60;

} // namespace

// Null both for an empty slot and for a frame of another type, so callers test the result instead
// of the slot.
TEditorRuta* TAForm_Pentaloc::Editor_Ruta() const
{
    return dynamic_cast<TEditorRuta*>(Frames_Laterales[Frame_Edit_Ruta]);
}

// False when there is no route or no panel could be made; an editor already open is closed first,
// as the slot holds a single frame.
bool TAForm_Pentaloc::Abre_Editor_Ruta(TRuta* ruta)
{
    if (!ruta) return false;
    if (Editor_Ruta()) Cierra_Frame_Lateral(Frame_Edit_Ruta);
    TEditorRuta* editor = Crea_Editor_Ruta(this);
    if (!editor) return false;
    TVisor_ZarvoGPS& v = *Visor();
    Frames_Laterales[Frame_Edit_Ruta] = editor;
    editor->Activa(ruta, &v, -1);
    Pon_Frame(editor, Lado_Inferior, IdiomaRutas.Texto(Texto_Editor_Ruta), false);
    v.Acaba_Edicion_Track();
    v.Modo_Raton = TVisor_ZarvoGPS::Modo_Edita_Ruta;
    v.Pon_Objeto_Seleccionado(ruta);
    // Selects the last waypoint: index 2 in a route of three, -1 in an empty one.
    v.Indice_Seleccion[0] = ruta->Num_Balizas() - 1;
    if (v.Alternativas_Ruta) v.Alternativas_Ruta->Vacia();
    v.Poligonos_Editados = nullptr;
    Enlaza_Editor_Ruta();
    return true;
}

// Does nothing when the slot is empty, so it may be called twice.
void TAForm_Pentaloc::Cierra_Editor_Ruta()
{
    TFrameAlojado* editor = Frames_Laterales[Frame_Edit_Ruta];
    if (!editor) return;
    Quita_Frame(editor);
    // Emptied before the view is recalculated, so that Editor_Ruta already answers null from here
    // on.
    Frames_Laterales[Frame_Edit_Ruta] = nullptr;
    Visor()->Recalcula_Vista();
    Visor()->Poligonos_Editados = nullptr;
    // Deletion waits for the event loop, so a call that came from the panel itself can still
    // return through it.
    editor->deleteLater();
}

// Shows the panel its route again after a change, at the current waypoint index; the selected
// route goes before the one being edited.
void TAForm_Pentaloc::Reactiva_Editor_Ruta()
{
    TEditorRuta* editor = Editor_Ruta();
    if (!editor) return;
    TVisor_ZarvoGPS& v = *Visor();
    if (TRuta* ruta = v.Ruta_Seleccionada()) editor->Activa(ruta, &v, v.Indice_Seleccion[0]);
    else editor->Activa(v.Ruta_Editada, &v, v.Indice_Seleccion[0]);
}

// Done once per form: a second pass would wrap the callbacks again and refresh the panel twice for
// each change. Without Frame_2D the flag stays false, and the next opening tries again.
void TAForm_Pentaloc::Enlaza_Editor_Ruta()
{
    if (!Frame_2D || Editor_Ruta_Enlazado) return;
    TCallbacks_Frame_2D& c = Frame_2D->Callbacks;
    // Looks the editor up at each call instead of keeping a pointer, so the link outlives the
    // panel's closing and serves the next one.
    auto sigue = [this] {
        TVisor_ZarvoGPS& v = *Visor();
        if (TEditorRuta* editor = Editor_Ruta(); editor && v.Ruta_Editada)
            editor->Activa(v.Ruta_Editada, &v, v.Indice_Seleccion[0]);
    };
    // The handler set before is kept in antes and runs first; it may be empty, hence the test.
    c.Datos_Cambiados = [sigue, antes = c.Datos_Cambiados](TElementoGPS* e) {
        if (antes) antes(e);
        sigue();
    };
    c.Seleccion_Cambiada = [sigue, antes = c.Seleccion_Cambiada] {
        if (antes) antes();
        sigue();
    };
    Editor_Ruta_Enlazado = true;
}

void TAForm_Pentaloc::PopupEditRutaClick()
{
    if (TRuta* ruta = Visor()->Ruta_Seleccionada()) Abre_Editor_Ruta(ruta);
    Actu_Checks_Global();
}

// Both arguments may be null, which gives a route without a first point.
void TAForm_Pentaloc::Nueva_Ruta(const TPuntoCoord* posicion, TElementoGPS* origen)
{
    Termina_Herramienta();
    TVisor_ZarvoGPS& v = *Visor();
    auto* ruta = new TRuta(&v.Rutas);
    v.Rutas.Anyadir_Ruta(ruta, -1);
    if (posicion) {
        DString error;
        ruta->Inserta_Punto(*posicion, -1, -1, origen, error, 0);
    }
    v.Repinta(&Modo_Repintado_Total);
    v.Pon_Objeto_Seleccionado(ruta);
    // The route is already in the list by now, so it is closed again if no editor can show it.
    if (!Abre_Editor_Ruta(ruta)) {
        v.Cierra_Elemento(ruta);
        return;
    }
    if (!ConfigGPS->Mostrar_Aviso_Rutas_Cntr) return;
    bool otra_vez = true;
    Form_MessageBox_Check().Muestra(IdiomaRutas.Texto(Texto_Aviso_Ruta), IdiomaGPS.Texto(1), Estilo_Informacion,
                                    otra_vez, false);
    ConfigGPS->Mostrar_Aviso_Rutas_Cntr = otra_vez;
}

void TAForm_Pentaloc::Click_Command_Popup_Rutas_Empezar_Nueva_Aqui()
{
    TVisor_ZarvoGPS& v = *Visor();
    TPuntoCoord posicion;
    TElementoGPS* elemento;
    if (!v.Posicion_Click(posicion, elemento)) return;
    // The origin comes from the selected element, not from the one Posicion_Click returns.
    Nueva_Ruta(&posicion, v.Busca_Baliza(v.Seleccionado));
}

void TAForm_Pentaloc::Click_Command_Popup_Rutas_Insertar_WPT()
{
    TVisor_ZarvoGPS& v = *Visor();
    TRuta* ruta = v.Ruta_Seleccionada();
    TPuntoCoord posicion;
    if (!ruta || v.Sin_Referencia() || !v.IDC_Vista->Pixel_a_Coord(v.Punto_Raton_Popup, posicion)) return;
    if (!ruta->Inserta_Punto_Tramo(posicion)) return;
    Reactiva_Editor_Ruta();
    v.Repinta(&Modo_Repintado_Total);
}

// A selected waypoint set receives the new waypoint; otherwise the active set does, and without
// either nothing happens.
void TAForm_Pentaloc::Nuevo_Waypoint()
{
    Termina_Herramienta();
    TVisor_ZarvoGPS& v = *Visor();
    TBalizas* balizas = dynamic_cast<TBalizas*>(v.Seleccionado);
    if (!balizas) balizas = v.Balizas_Activas();
    if (!balizas) return;
    auto* baliza = new TBaliza(balizas);
    balizas->Nombre_Baliza_Defecto(*baliza, Config_Base().Default_Wpt_Name.Valor().c_str());
    if (!v.Sin_Referencia()) {
        int32_t ancho = 0, alto = 0;
        v.IDC_Vista->GetSize(ancho, alto);
        TPuntoCoord centro;
        // The middle of the view, pixel (400, 300) in one of 800 by 600; if the conversion fails,
        // the waypoint keeps the coordinates it was built with.
        if (v.IDC_Vista->Pixel_a_Coord(TPointIG(ancho / 2, alto / 2), centro)) baliza->coord = centro;
    }
    // Added before the dialog opens, so Cancel must take it out again by this index; the undo
    // entry is made only on acceptance.
    const int i = balizas->Anyadir_Baliza(baliza, -1, true);
    if (Muestra_Propiedades_Modal(baliza, &v, true, IdiomaBalizas.Texto(Texto_Nueva_Baliza), -1)) {
        v.Undo_Elementos.Registra(baliza, TUnUndoEditElementoGPS::Anyadido);
        v.Repinta(&Modo_Repintado_Total);
    } else {
        balizas->Borra(i);
    }
}

void TAForm_Pentaloc::PopupRutaEliminarBalizaClick()
{
    TVisor_ZarvoGPS& v = *Visor();
    TRuta* ruta = v.Ruta_Seleccionada();
    const int i = v.Indice_Seleccion[0];
    if (!ruta || !ruta->Existe_Baliza(i)) return;
    ruta->Borra_Baliza(i);
    ruta->Marca_Modificado();
    // Reset before the panel is refreshed, which reads this index: with the last of three
    // waypoints gone, 2 would point past the end.
    v.Indice_Seleccion[0] = v.Indice_Seleccion[1] = -1;
    Reactiva_Editor_Ruta();
    v.Repinta(&Modo_Repintado_Total);
}

void TAForm_Pentaloc::PopupBalizaEliminarClick()
{
    TVisor_ZarvoGPS& v = *Visor();
    if (!v.Seleccionado) return;
    v.Cierra_Elemento(v.Seleccionado);
    Reactiva_Editor_Ruta();
    v.Repinta(&Modo_Repintado_Total);
}

// Closes the editor, and only while a route is selected; no route is created here.
void TAForm_Pentaloc::PopupRutaCrearZarvoClick()
{
    if (Visor()->Ruta_Seleccionada()) Cierra_Editor_Ruta();
}

void TAForm_Pentaloc::Proyecta_Baliza()
{
    TVisor_ZarvoGPS& v = *Visor();
    auto* baliza = dynamic_cast<TBaliza*>(v.Seleccionado);
    // Only a waypoint whose parent is a TBalizas can be projected; for others the command does
    // nothing.
    auto* balizas = baliza ? dynamic_cast<TBalizas*>(baliza->Retorna_Padre()) : nullptr;
    if (balizas) Muestra_Proyeccion_Baliza(baliza, balizas, &v);
}

// Called through the sin_comanda entry of Contexto_Teclas; false when no editor is open or the
// editor does not take the key.
bool TAForm_Pentaloc::Tecla_Sin_Comanda(int codigo)
{
    TEditorRuta* editor = Editor_Ruta();
    return editor && editor->Tecla(codigo);
}

void Registra_Comandas_Rutas(TTablaComandasForm& t)
{
    Registra(t, {850}, Llama<&TAForm_Pentaloc::PopupEditRutaClick>);
    Registra<TAForm_Pentaloc>(t, {803},
                              [](TAForm_Pentaloc& f, const TComandaComun&) { f.Nueva_Ruta(nullptr, nullptr); });
    Registra(t, {868}, Llama<&TAForm_Pentaloc::Click_Command_Popup_Rutas_Empezar_Nueva_Aqui>);
    Registra(t, {856}, Llama<&TAForm_Pentaloc::Click_Command_Popup_Rutas_Insertar_WPT>);
    Registra(t, {408}, Llama<&TAForm_Pentaloc::Nuevo_Waypoint>);
    Registra(t, {862}, Llama<&TAForm_Pentaloc::PopupRutaCrearZarvoClick>);
    Registra(t, {457}, Llama<&TAForm_Pentaloc::Proyecta_Baliza>);
    // The editor's own commands, while it is open.
    Registra<TAForm_Pentaloc>(t, {1701, 1702, 1703}, [](TAForm_Pentaloc& f, const TComandaComun& c) {
        if (TEditorRuta* editor = f.Editor_Ruta()) editor->Ejecuta_Comanda(c.Id);
    });
}

void Registra_Mensajes_Rutas(TTablaMensajesForm& t)
{
    Registra(t, {pentaloc::Msg_Cierra_Edit_Ruta}, [](TAForm_Pentaloc& f, ui::TMensajeVentana&) { f.Cierra_Editor_Ruta(); });
}
