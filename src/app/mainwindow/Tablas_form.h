#pragma once
// The main form's own commands and messages: id → handler. Each area of the form
// registers its rows from the file of its handlers; the form builds both tables
// once, on first use.
#include "app/view/Tabla_comandas.h"
#include "platform/ui/Mensajes_ventana.h"

#include <unordered_map>

class TAForm_Pentaloc;
class TVisor_ZarvoGPS;

// A form-level command: Id, the parameter text, and in Paso the flags' low byte
// (1 when it comes from a context menu or a script). Elemento is unused.
using TTablaComandasForm = TTablaComandas<TAForm_Pentaloc>;
using TManejadorMensaje = void (*)(TAForm_Pentaloc&, ui::TMensajeVentana&);
using TTablaMensajesForm = std::unordered_map<unsigned, TManejadorMensaje>;

// The tables, built once from every area below. An id registered twice keeps the
// row of the area registered first (the order below); placeholders of commands
// that later parts build are registered last.
const TTablaComandasForm& Tabla_Comandas_Form();
const TTablaMensajesForm& Tabla_Mensajes_Form();

// What the form's chain does with the id, given the viewer (may be null) with its
// selection: the logbook frame's commands run there.
TRespuestaTabla Respuesta_Comanda_Form(int id, const TVisor_ZarvoGPS* visor);
// Whether the form's chain only answers the id as not available (it needs the
// handheld link, which Linux does not have).
bool Comanda_Pendiente_Form(int id, const TVisor_ZarvoGPS* visor);

// A command row that runs a form operation without parameters:
// Registra(t, {id}, Llama<&TAForm_Pentaloc::Operacion>).
template <auto Metodo> void Llama(TAForm_Pentaloc& f, const TComandaComun&)
{
    (f.*Metodo)();
}

// Registers message rows; an id already in the table keeps its handler.
void Registra(TTablaMensajesForm& t, std::initializer_list<unsigned> ids, TManejadorMensaje manejador);

// The areas, each in its own file of src/app/mainwindow/:
// photo folders opened from the main form (Formularios_fotos.cpp)
void Registra_Comandas_Fotos(TTablaComandasForm& t);
// start, warnings, after-start (Unit_form_principal.cpp, Unit_form_principal_inicio.cpp)
void Registra_Comandas_Inicio(TTablaComandasForm& t);
void Registra_Mensajes_Inicio(TTablaMensajesForm& t);
// executor, menus, toolbars, command states (Unit_form_principal_comandas.cpp)
void Registra_Comandas_Menus(TTablaComandasForm& t);
void Registra_Mensajes_Menus(TTablaMensajesForm& t);
// status bar, colours, full screen, track bars, chart loading (Unit_form_principal_barras.cpp)
void Registra_Comandas_Barras(TTablaComandasForm& t);
void Registra_Mensajes_Barras(TTablaMensajesForm& t);
// mouse tools, keys, zoom and view animations (Unit_form_principal_raton.cpp)
void Registra_Comandas_Raton(TTablaComandasForm& t);
void Registra_Mensajes_Raton(TTablaMensajesForm& t);
// open hub, automation requests, drops, favourites, power (Unit_form_principal_archivos.cpp)
void Registra_Comandas_Archivos(TTablaComandasForm& t);
void Registra_Mensajes_Archivos(TTablaMensajesForm& t);
// docking, side frames, floating windows, warnings frame (Unit_form_principal_frames.cpp)
void Registra_Comandas_Frames(TTablaComandasForm& t);
void Registra_Mensajes_Frames(TTablaMensajesForm& t);
// data lists panel (Unit_form_principal_listas.cpp)
void Registra_Comandas_Listas(TTablaComandasForm& t);
// magnifier, overview and printing (Unit_form_principal_vistas.cpp)
void Registra_Comandas_Vistas(TTablaComandasForm& t);
void Registra_Mensajes_Vistas(TTablaMensajesForm& t);
// tracks, routes, waypoint files, competition program (Unit_form_principal_tracks.cpp)
void Registra_Comandas_Tracks(TTablaComandasForm& t);
// the flight logbook's commands (Unit_form_principal_libro.cpp)
void Registra_Comandas_Libro(TTablaComandasForm& t);
void Registra_Mensajes_Libro(TTablaMensajesForm& t);
// splash window and about box (Unit_form_principal_splash.cpp)
void Registra_Comandas_Splash(TTablaComandasForm& t);
void Registra_Mensajes_Splash(TTablaMensajesForm& t);
// element properties: the docked property grid (Unit_form_principal_propiedades.cpp)
void Registra_Comandas_Propiedades(TTablaComandasForm& t);
// data tree and proximity search (Unit_form_principal_arbol.cpp)
void Registra_Comandas_Arbol(TTablaComandasForm& t);
// subtracks, segments, point dialog and roadbook (Unit_form_principal_subtracks.cpp)
void Registra_Comandas_Subtracks(TTablaComandasForm& t);
// route editor, new routes and waypoints (Unit_form_principal_rutas.cpp)
void Registra_Comandas_Rutas(TTablaComandasForm& t);
void Registra_Mensajes_Rutas(TTablaMensajesForm& t);
// the replay commands and the play timer (Unit_form_principal_animacion.cpp)
void Registra_Comandas_Animacion(TTablaComandasForm& t);
// the track graphs frame (Unit_form_principal_graficas.cpp)
void Registra_Comandas_Graficas(TTablaComandasForm& t);
void Registra_Comandas_Visor_Campos(TTablaComandasForm& t);
// the 3-D view frame (Unit_form_principal_3d.cpp)
void Registra_Comandas_3D(TTablaComandasForm& t);
// options dialog, go to a coordinate, server window (Unit_form_principal_opciones.cpp)
void Registra_Comandas_Opciones(TTablaComandasForm& t);
// raster-map forms: calibration, transparency, TOP50 list (Unit_form_principal_mapas.cpp)
void Registra_Comandas_Mapas(TTablaComandasForm& t);
void Registra_Mensajes_Mapas(TTablaMensajesForm& t);
// elevation models: saving, closing, regeneration (Unit_form_principal_relieves.cpp)
void Registra_Comandas_Relieves(TTablaComandasForm& t);
// the layer manager of a vector map
// (Unit_form_principal_vectorial.cpp)
void Registra_Comandas_Vectorial(TTablaComandasForm& t);
// conversion of map files (Unit_form_principal_conversion.cpp)
void Registra_Comandas_Conversion(TTablaComandasForm& t);
// GPS downloads and device commands (Unit_form_principal_gps.cpp)
void Registra_Comandas_GPS(TTablaComandasForm& t);
// real time on the first and second GPS, the named mark and the removal of a mobile
// (Unit_form_principal_tiempo_real.cpp)
void Registra_Comandas_Tiempo_Real(TTablaComandasForm& t);
// commands of later parts: logged and stopped at the form (Unit_form_principal_comandas.cpp)
void Registra_Comandas_Pendientes(TTablaComandasForm& t);
void Registra_Comandas_Web(TTablaComandasForm& t);
void Registra_Mensajes_Web(TTablaMensajesForm& t);
void Registra_Comandas_Script(TTablaComandasForm& t);
void Registra_Mensajes_Script(TTablaMensajesForm& t);
