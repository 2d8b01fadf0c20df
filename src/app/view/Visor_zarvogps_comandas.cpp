// The viewer's two levels of the command chain, in front of the shared part's: its
// element and view commands, then its general commands; the context command list,
// the commands on the multiple selection and the root element's list. Commands of
// libraries that do not exist yet (layers and vector editing, elevation tools,
// photos, the clipboard, the track tools, navigation, map production, the handheld)
// are registered with a handler that logs that they are not available and changes
// nothing, so that they do not fall through to a lower level; the main window shows
// them disabled (Comanda_Pendiente).

#include "app/view/Visor_zarvogps.h"

#include "app/settings/Config.h"
#include "app/view/Comandas_pendientes.h"
#include "app/view/Servicio_gps.h"
#include "app/view/Tabla_comandas.h"
#include "app/view/Servicio_intercambio.h"
#include "app/view/Servicio_portapapeles.h"
#include "app/view/Servicio_libro_vuelos.h"
#include "app/view/Servicio_mapas_vectoriales.h"
#include "app/view/Servicio_produccion_mapas.h"
#include "app/view/Mensaje_zarvo.h"
#include "app/view/Navegacion_flota.h"
#include "app/view/Servicio_mapas_raster.h"
#include "app/view/Servicio_relieves.h"
#include "base/Idioma_zarvogps.h"
#include "base/Procesos_lentos.h"
#include "base/Config_base.h"
#include "base/Registra.h"
#include "base/Vector_comandas.h"
#include "data/Baliza.h"
#include "data/Cjto_balizas.h"
#include "data/Polilinea_coords.h"
#include "data/Ruta.h"
#include "drawing/Idc_zarvogps.h"
#include "tracks/Punt_vol.h"
#include "tracks/Tramos_track.h"
#include "tracks/Vol_gps.h"

#include <initializer_list>


namespace {

// The data kind of vector map files in the file dialog and the language line of the
// contour lines' title.
constexpr int Tipo_Dialogo_Mapas_Vectoriales = 25;
constexpr int Linea_Titulo_Curvas = 78;

struct TTareaCurvas {
    TInterfazRelieve* relieve;
    TElementoGPS* mapa;
};

constexpr double Intervalo_Curvas = 100.0;

bool Tarea_Curvas(void* datos, DString& error, TMonitorProc* monitor)
{
    auto& t = *static_cast<TTareaCurvas*>(datos);
    if (!t.mapa) {
        error = "The contour lines of this model cannot be made";
        return false;
    }
    return t.relieve->Curvas_Nivel(*t.mapa, Intervalo_Curvas, monitor, error);
}

// 661: the grid's contour lines into a new vector map of a file asked for, shown and
// saved under that name.
void Crea_Curvas_Nivel(TVisor_ZarvoGPS& v, TElementoGPS* elemento)
{
    TInterfazRelieve* relieve = v.Busca_Relieve(elemento);
    DString nombre;
    if (!relieve ||
        !Pregunta_Nombre_Archivo(Tipo_Dialogo_Mapas_Vectoriales, nombre, Guardar_Aviso, IdiomaMapas.Texto(Linea_Titulo_Curvas)))
        return;
    TInterfazMapa* chart = v.Nuevo_Mapa_Vectorial(nombre.c_str());
    if (!chart) return;
    TTareaCurvas tarea{relieve, chart->Retorna_Mapa_Vectorial()};
    DString error;
    const bool hecho = Ejecuta_Proceso_Lento(Tarea_Curvas, &tarea, error, "Creating Conturs", Titulo_Mensajes(), true,
                                             true, false) &&
                       tarea.mapa->Guarda_Como(TStringNomFitx(nombre.c_str()), error, nullptr);
    if (!hecho) v.Mensaje(error.c_str(), Titulo_Mensajes(), Estilo_Error, 0);
    // The new map took the view's projection at scale 1: the view goes back to the grid.
    v.Zoom_A_Elemento(relieve, 0);
    v.Repinta(&Modo_Repintado_Total);
}


using TTabla = TTablaComandas<TVisor_ZarvoGPS>;

constexpr int Separador = TItemComanda::Separador;
constexpr double Margen_Zoom_Seleccion = 100.0;

TConsultaCjtoEditado consulta_editado;

// --- Element and view commands ---

// A grid switched on with no usable scale gets its default one.
void Alterna_Rejilla(TVisor_ZarvoGPS& v, TboolConfig& pinta, TfloatConfig& escala, double minimo, double defecto)
{
    pinta = !pinta.Valor();
    if (pinta && escala.Valor() < minimo) escala = defecto;
    v.Repinta(&Modo_Repintado_Total);
    v.Actualiza_Estado_Comandas();
}

void Rejilla_UTM(TVisor_ZarvoGPS& v, const TComandaComun&)
{
    Alterna_Rejilla(v, Config_Base().Pinta_Rejilla_UTM, Config_Base().Escala_Rejilla_UTM, 0.0001, 25.0);
}

void Rejilla_Grados(TVisor_ZarvoGPS& v, const TComandaComun&)
{
    Alterna_Rejilla(v, Config_Base().Pinta_Rejilla_Grados, Config_Base().Escala_Rejilla_Grados, 0.00001, 1.0);
}

void Refresco_Track(TVisor_ZarvoGPS& v, const TComandaComun& c)
{
    if (v.Busca_Vuelo(c.Elemento)) v.Actualiza_Vista(0, nullptr);
}

// Removes the track's segment divisions: all, or those under 100 m from the point
// before.
void Quita_Divisiones(TVisor_ZarvoGPS& v, const TComandaComun& c, bool solo_cortas)
{
    TVolGPS* track = v.Busca_Vuelo(c.Elemento);
    if (!track) return;
    track->Quita_Inicios_Tramo(solo_cortas);
    v.Actualiza_Vista(0, nullptr);
}

// The segment joins its neighbour when the point that starts the later of the two
// holds a segment record: deleting it merges them. The segment list is rebuilt, so
// the view lets go of the segment first.
void Une_Tramo(TVisor_ZarvoGPS& v, const TComandaComun& c, bool siguiente)
{
    auto* tramo = dynamic_cast<TTramoTrack*>(c.Elemento);
    if (!tramo || !tramo->Vol || !v.Contiene_Elemento(tramo->Vol)) return;
    TVolGPS& track = *tramo->Vol;
    const int i = siguiente ? tramo->Indice_Final + 1 : tramo->Indice_Inicio;
    if (!track.Puntos.Existe(i) || !track.Puntos.Elem(i).Datos_Tramo) return;
    if (v.Senyalado == tramo) v.Pon_Objeto_Senyalado(nullptr);
    if (v.Seleccionado == tramo) v.Pon_Objeto_Seleccionado(nullptr);
    delete track.Puntos.Elem(i).Datos_Tramo;
    track.Puntos.Elem(i).Datos_Tramo = nullptr;
    track.Absorbe_Datos_Tramo_Inicial();
    track.Analiza_Segmentos();
    track.Marca_Modificado();
    v.Actualiza_Vista(0, nullptr);
}

void Paradas_Marchas(TVisor_ZarvoGPS& v, const TComandaComun& c)
{
    TVolGPS* track = v.Busca_Vuelo(c.Elemento);
    if (!track) return;
    v.Crea_Paradas_Marchas(track);
    v.Actualiza_Vista(0, nullptr);
}

// Commands on layers, layer trees, maps and the edited polyline set: the
// vector-map editing carries them out.
void Edicion_Vectorial(TVisor_ZarvoGPS& v, const TComandaComun& c)
{
    Servicio_Edicion_Vectorial().Ejecuta_Comanda(v, c.Id, c.Elemento, c.Parametro);
}

void Registra_Edicion_Vectorial(TTabla& t, std::initializer_list<int> ids)
{
    for (int id : ids) t[id] = Edicion_Vectorial;
}

// --- Clipboard ---

TElementoGPS* Elemento_Comanda(TVisor_ZarvoGPS& v, const TComandaComun& c)
{
    return c.Elemento ? c.Elemento : v.Seleccionado;
}

// What a copy of an element takes instead of it: a logbook flight's open track; for
// the selected element, the selected stretch of a track (two points or more) or the
// range of points selected in the edited polyline. The new element made for it goes to `temporal`.
TElementoGPS* Sustituto_Copia(TVisor_ZarvoGPS& v, TElementoGPS* e, std::unique_ptr<TElementoGPS>& temporal)
{
    if (e->Tipo() == Tipo_Vuelo_Libro) {
        if (TVolGPS* track = Libro_Vuelos().Busca_Vuelo(e)) return track;
        return e;
    }
    if (e != v.Seleccionado) return e;
    if (e->Tipo() == Tipo_Track && !v.Seleccion_Track.Es_Vacia()) {
        auto parte = std::make_unique<TVolGPS>(nullptr);
        if (static_cast<TVolGPS*>(e)->Crea_Subtrack(*parte, v.Seleccion_Track) && parte->Puntos.Num() >= 2) {
            temporal = std::move(parte);
            return temporal.get();
        }
        return e;
    }
    const TConsultaCjtoEditado& consulta = Consulta_Cjto_Editado();
    if (TInterfazCjtoPolilineas* cjto = v.Poligonos_Editados && consulta.Como_Interfaz
                                            ? consulta.Como_Interfaz(v.Poligonos_Editados)
                                            : nullptr) {
        temporal.reset(cjto->Copia_Rango_Seleccionado());
        if (temporal) return temporal.get();
    }
    return e;
}

void Copia(TVisor_ZarvoGPS& v, const TComandaComun& c)
{
    TElementoGPS* e = Elemento_Comanda(v, c);
    if (!e) return;
    std::unique_ptr<TElementoGPS> temporal;
    Servicio_Portapapeles().Copia_Elemento(*Sustituto_Copia(v, e, temporal), c.Parametro);
}

// 789: the segment of the track under the pointer, from its first point to its last.
void Copia_Tramo_Cursor(TVisor_ZarvoGPS& v, const TComandaComun&)
{
    int track = -1, punto = -1;
    if (v.Busca_Punto_Track_Cercano(v.Punto_Raton_Popup, track, punto) < 0 || !v.Vuelos.Vuelos.Existe(track))
        return;
    const TVolGPS& origen = v.Vuelos.Vuelo(track);
    TVolGPS tramo(nullptr);
    origen.Copia_Tramo(tramo, origen.Busca_Inicio_Tramo(punto), origen.Busca_Fin_Tramo(punto));
    // Named apart from the track's file, which would go to the clipboard whole.
    DString nombre = tramo.fichero.Nombre_Sin_Ext();
    nombre << "_segment";
    tramo.fichero.Cambia_Nombre_Sin_Ext(nombre.c_str());
    tramo.Recalculate();
    Servicio_Portapapeles().Copia_Elemento(tramo, nullptr);
}

// The element leaves the document only when the clipboard can bring it back: its
// file or its data went there.
void Corta(TVisor_ZarvoGPS& v, const TComandaComun& c)
{
    TElementoGPS* e = Elemento_Comanda(v, c);
    if (e && Servicio_Portapapeles().Copia_Elemento(*e, nullptr) & (Portapapeles_Fichero | Portapapeles_Datos))
        v.Cierra_Elemento(e);
}

// A pasted element goes to the target when it takes it, else converted for it,
// else to the document set of its kind; pasted file names are opened as a
// profile's names are, so that nothing runs.
void Pega(TVisor_ZarvoGPS& v, const TComandaComun& c)
{
    std::unique_ptr<TElementoGPS> e;
    std::vector<TStringNomFitx> ficheros;
    Servicio_Portapapeles().Pega_Elemento(e, ficheros);
    TElementoGPS* destino = Elemento_Comanda(v, c);
    DString error;
    if (e) {
        TElementoGPS* nuevo = nullptr;
        if (destino && destino->Anyade_Elemento(e.get(), 0, error)) {
            e.release();
        } else if (destino && v.Convierte_Elemento(e.get(), destino, destino->Tipo_Hijos(), nuevo)) {
            if (nuevo && !destino->Anyade_Elemento(nuevo, 0, error)) delete nuevo;
        } else if (v.Anyade_Elemento_Raiz(e.get(), "", error)) {
            e.release();
        } else {
            return;
        }
        v.Actualiza_Vista(0, nullptr);
        return;
    }
    for (const TStringNomFitx& f : ficheros) v.Abre_Archivo(f, false, nullptr, nullptr, nullptr);
    if (!ficheros.empty()) v.Actualiza_Vista(ficheros.size() < 2 ? 1 : 0, nullptr);
}

const TTabla& Tabla_Elemento()
{
    static const TTabla tabla = [] {
        TTabla t{
            {113, Rejilla_UTM},
            {1906, Copia},
            {1907, Corta},
            {1908, Pega},
            {789, Copia_Tramo_Cursor},
            {114, Rejilla_Grados},
            {790, Paradas_Marchas},
            {791, Refresco_Track},
            {792, Sin_Efecto<TVisor_ZarvoGPS>},
            {793, [](TVisor_ZarvoGPS& v, const TComandaComun& c) { Quita_Divisiones(v, c, false); }},
            {797, [](TVisor_ZarvoGPS& v, const TComandaComun& c) { Quita_Divisiones(v, c, true); }},
            {795, [](TVisor_ZarvoGPS& v, const TComandaComun& c) { Une_Tramo(v, c, false); }},
            {796, [](TVisor_ZarvoGPS& v, const TComandaComun& c) { Une_Tramo(v, c, true); }},
            {2212, Sin_Efecto<TVisor_ZarvoGPS>},
            {2201, [](TVisor_ZarvoGPS& v, const TComandaComun& c) { v.Desplaza_Track(c.Elemento); }},
            {2202, [](TVisor_ZarvoGPS& v, const TComandaComun& c) { v.Altitud_Suelo_Track(c.Elemento); }},
            {2203, [](TVisor_ZarvoGPS& v, const TComandaComun& c) { v.Une_Track(c.Elemento, 1); }},
            {2204, [](TVisor_ZarvoGPS& v, const TComandaComun& c) { v.Une_Track(c.Elemento, 2); }},
            {2205, [](TVisor_ZarvoGPS& v, const TComandaComun& c) { v.Divide_Track(c.Elemento); }},
            {2208, [](TVisor_ZarvoGPS& v, const TComandaComun& c) { v.Corrige_Tiempos_Track(c.Elemento); }},
            {2213, [](TVisor_ZarvoGPS& v, const TComandaComun& c) { v.Marca_Firma_Debug(c.Elemento); }},
            {2210, [](TVisor_ZarvoGPS& v, const TComandaComun& c) { v.Calcula_Viento(c.Elemento); }},
            {2211, [](TVisor_ZarvoGPS& v, const TComandaComun& c) { v.Calcula_Aceleracion_Lateral(c.Elemento); }},
            {2000, [](TVisor_ZarvoGPS& v, const TComandaComun& c) { v.Abre_Fichero_Adjunto(c.Elemento); }},
            {2001, [](TVisor_ZarvoGPS& v, const TComandaComun& c) { v.Quita_Fichero_Adjunto(c.Elemento); }},
            {657, [](TVisor_ZarvoGPS& v, const TComandaComun& c) { v.Exporta_Dem_BMP(c.Elemento); }},
            {658, [](TVisor_ZarvoGPS& v, const TComandaComun& c) { v.Arregla_Agujeros_Dem(c.Elemento); }},
            {659, [](TVisor_ZarvoGPS& v, const TComandaComun& c) { v.Mueve_Relieve(c.Elemento); }},
            {661, [](TVisor_ZarvoGPS& v, const TComandaComun& c) { Crea_Curvas_Nivel(v, c.Elemento); }},
            {2350, [](TVisor_ZarvoGPS& v, const TComandaComun& c) { v.Abre_Foto(c.Elemento); }},
            {2351, [](TVisor_ZarvoGPS& v, const TComandaComun& c) { v.Cierra_Fotos(c.Elemento); }},
            {2355, [](TVisor_ZarvoGPS& v, const TComandaComun& c) { v.Recarga_Fotos(c.Elemento); }},
            {373, [](TVisor_ZarvoGPS& v, const TComandaComun& c) { v.Fusiona_Mapa_Unico(c.Elemento); }},
            {379, [](TVisor_ZarvoGPS& v, const TComandaComun& c) {
                 Servicio_Produccion_Mapas().Muestra_Elemento_Capa(v, c.Elemento);
             }},
            {380, [](TVisor_ZarvoGPS& v, const TComandaComun& c) {
                 Servicio_Produccion_Mapas().Estadisticas_Mapa_Fast(v, c.Elemento);
             }},
        };
        Registra_Edicion_Vectorial(t, {318, 362, 369, 370, 371, 372, 376, 377, 378, 381, 382, 383, 384, 385, 594,
                                        1605, 1606, 1609, 1641, 1642, 1643, 1646, 1649});
        Registra_Pendientes(t, TCadenaPendiente::Visor_Elemento);
        return t;
    }();
    return tabla;
}

// --- General commands ---

void Alterna(TVisor_ZarvoGPS& v, TboolConfig& opcion, bool repinta)
{
    opcion = !opcion.Valor();
    if (repinta) v.Repinta(&Modo_Repintado_Total);
    v.Actualiza_Estado_Comandas();
}

// How the replayed tracks are drawn: whole (0), up to the replay time (2) or from
// it on (3); the 3-D view reads the same setting.
void Modo_Reproduccion(TVisor_ZarvoGPS& v, int modo)
{
    ConfigGPS->Modo_Animacion = modo;
    v.Repinta(&Modo_Repintado_Total);
    v.Actualiza_Estado_Comandas();
}

// A ring of the moving map switched on goes off; one switched off is on only when
// its dialog is accepted.
void Alterna_Anillo(TVisor_ZarvoGPS& v, TboolConfig& usar, bool variable)
{
    if (usar.Valor()) {
        usar = false;
    } else {
        usar = v.Edita_Anillo(variable);
    }
    v.Repinta(&Modo_Repintado_Total);
    v.Actualiza_Estado_Comandas();
}

// Sending the replay position: off goes to the mode, any mode back to off.
void Envio_Animacion(TVisor_ZarvoGPS& v, TintConfig& opcion, int modo)
{
    opcion = opcion.Valor() == 0 ? modo : 0;
    v.Actualiza_Estado_Comandas();
}

// Sending to the handheld goes on only where its link can take NMEA text; else the
// link says why and the setting stays off.
void Envio_Animacion_PDA(TVisor_ZarvoGPS& v)
{
    TintConfig& opcion = ConfigGPS->Enviar_Pos_AnimacionPDA;
    DString error;
    if (opcion.Valor() == 0 && !Comm_PDA().Envia_NMEA(DString(), error)) {
        v.Mensaje(error.c_str(), Titulo_Mensajes(), Estilo_Error, 0);
        return;
    }
    Envio_Animacion(v, opcion, 1);
}

// The waypoint chosen in the picker over the set becomes the followed mobile's
// destination.
void Ir_A_Baliza_De(TVisor_ZarvoGPS& v, TBalizasBase* balizas)
{
    int indice = -1;
    if (!balizas || !v.Elige_Baliza(*balizas, indice)) return;
    if (indice >= 0 && indice < balizas->Num_Balizas()) Moving_Map_Goto_Waypoint(v, balizas->Retorna_Baliza(indice));
}

// 228: the followed mobile follows the route or track chosen in the list.
void Sigue_Ruta(TVisor_ZarvoGPS& v)
{
    TElementoGPS* elegido = v.Elige_Ruta_o_Track();
    TTrackRutaBase* ruta = v.Busca_Ruta(elegido);
    if (!ruta) ruta = v.Busca_Vuelo(elegido);
    TNavegacionFlota* n = Navegacion_Flota(v);
    if (ruta && n && n->Sigue_Ruta(ruta, false)) v.Repinta(nullptr);
}

// 351: the indexed map at the last pointer position whose resolution is nearest the
// view's; its folder becomes the last map folder.
void Abre_Mapas_Aqui(TVisor_ZarvoGPS& v, const TComandaComun&)
{
    TPuntoCoord c;
    TStringNomFitx fichero;
    if (v.Sin_Referencia() || !v.IDC_Vista->Pixel_a_Coord(v.Punto_Raton, c)) return;
    if (v.Abre_Mapa_Punto(c, fichero, 2)) Guarda_Carpeta_Reciente(fichero.c_str());
}

const TTabla& Tabla_General()
{
    static const TTabla tabla = [] {
        TTabla t{
            {255, Sin_Efecto<TVisor_ZarvoGPS>},
            {227, [](TVisor_ZarvoGPS& v, const TComandaComun&) { Ir_A_Baliza_De(v, v.Balizas_Activas()); }},
            {228, [](TVisor_ZarvoGPS& v, const TComandaComun&) { Sigue_Ruta(v); }},
            {273,
             [](TVisor_ZarvoGPS& v, const TComandaComun&) {
                 if (TNavegacionFlota* n = Navegacion_Flota(v)) Ir_A_Baliza_De(v, &n->Historicos_Wpt());
             }},
            {353, [](TVisor_ZarvoGPS& v, const TComandaComun&) { v.Cierra_Chart_Seleccionado(); }},
            {351, Abre_Mapas_Aqui},
            {710,
             [](TVisor_ZarvoGPS& v, const TComandaComun&) { Alterna(v, Config_Base().Ignore_Error_Points2, true); }},
            {712, [](TVisor_ZarvoGPS& v,
                     const TComandaComun&) { Envio_Animacion(v, ConfigGPS->Enviar_Pos_Animacion, 1); }},
            {730, [](TVisor_ZarvoGPS& v,
                     const TComandaComun&) { Envio_Animacion(v, ConfigGPS->Enviar_Pos_Animacion, 2); }},
            {731, [](TVisor_ZarvoGPS& v, const TComandaComun&) { Envio_Animacion_PDA(v); }},
            {1636, Sin_Efecto<TVisor_ZarvoGPS>},
            {726, [](TVisor_ZarvoGPS& v, const TComandaComun&) { Modo_Reproduccion(v, 0); }},
            {727, [](TVisor_ZarvoGPS& v, const TComandaComun&) { Modo_Reproduccion(v, 2); }},
            {728, [](TVisor_ZarvoGPS& v, const TComandaComun&) { Modo_Reproduccion(v, 3); }},
            {103, [](TVisor_ZarvoGPS& v, const TComandaComun&) { v.Conmuta_Medicion(); }},
            {110, [](TVisor_ZarvoGPS& v, const TComandaComun&) { v.Conmuta_Seleccion_Rect(); }},
            {116, [](TVisor_ZarvoGPS& v, const TComandaComun&) { v.Pide_Rotacion(); }},
            {138, [](TVisor_ZarvoGPS& v, const TComandaComun&) { v.Conmuta_Pincel(); }},
            {450, [](TVisor_ZarvoGPS& v, const TComandaComun&) { v.Crea_Baliza_Aqui(); }},
            {1901, [](TVisor_ZarvoGPS& v, const TComandaComun&) { v.Deshacer(); }},
            {1902, [](TVisor_ZarvoGPS& v, const TComandaComun&) { v.Rehacer(); }},
            {1904, [](TVisor_ZarvoGPS& v, const TComandaComun&) { v.Conmuta_Crea_Balizas(); }},
            {773, [](TVisor_ZarvoGPS& v, const TComandaComun&) { v.Borra_Punto_Track(); }},
            {211, [](TVisor_ZarvoGPS& v,
                     const TComandaComun&) { Alterna_Anillo(v, ConfigGPS->Usar_Anillo_Variable, true); }},
            {212, [](TVisor_ZarvoGPS& v,
                     const TComandaComun&) { Alterna_Anillo(v, ConfigGPS->Usar_Anillo_Fijo, false); }},
            {798, [](TVisor_ZarvoGPS& v, const TComandaComun&) { v.Borra_Punto_Track(); }},
            {660, [](TVisor_ZarvoGPS& v, const TComandaComun& c) { v.Une_Dems(c.Parametro); }},
            {316, [](TVisor_ZarvoGPS& v, const TComandaComun&) { Servicio_Produccion_Mapas().Importa(v); }},
            {608, [](TVisor_ZarvoGPS& v, const TComandaComun&) { Servicio_Produccion_Mapas().Importa_DEM(v); }},
            {610, [](TVisor_ZarvoGPS& v, const TComandaComun&) { Servicio_Produccion_Mapas().Crea_DEM_Relieve(v); }},
        };
        Registra_Edicion_Vectorial(t, {1607, 1612, 1613, 1615, 1619, 1620, 1621, 1624, 1625, 1650, 1629, 1634, 1635,
                                        1638, 1647, 1651, 1652});
        Registra_Pendientes(t, TCadenaPendiente::Visor_General);
        return t;
    }();
    return tabla;
}

// --- Multiple selection ---

void Zoom_Seleccion(TVisor_ZarvoGPS& v)
{
    TRectCoord total;
    for (int i = 0; i < v.Seleccion.Num(); i++) {
        TRectCoord r;
        if (v.Seleccion[i].Calcula_Extension(r)) total.Incluye_Rect(r);
    }
    if (total.Es_Valido()) v.Zoom_A_Rect(total, Margen_Zoom_Seleccion);
}

void Cierra_Seleccion(TVisor_ZarvoGPS& v)
{
    for (int i = v.Seleccion.Num() - 1; i >= 0; i--) v.Cierra_Elemento(&v.Seleccion[i]);
    v.Seleccion.Vacia();
}

void Arregla_Agujeros_Seleccion(TVisor_ZarvoGPS& v)
{
    // The selection is copied first: each task repaints, which may change it.
    std::vector<TElementoGPS*> elementos;
    for (int i = 0; i < v.Seleccion.Num(); i++) elementos.push_back(&v.Seleccion[i]);
    for (TElementoGPS* e : elementos) v.Arregla_Agujeros_Dem(e);
}

void Envia_Balizas_Seleccion(TVisor_ZarvoGPS& v)
{
    TBalizas temporal(nullptr);
    for (int i = 0; i < v.Seleccion.Num(); i++) {
        TBaliza* baliza = v.Busca_Baliza(&v.Seleccion[i]);
        if (!baliza) continue;
        auto* copia = new TBaliza(&temporal);
        copia->Copia(*baliza);
        temporal.Anyadir_Baliza(copia, -1, false);
    }
    if (temporal.Num_Balizas() == 0) return;
    TParaMovingMapComm guarda(v);
    DString error;
    if (!Protocolos_GPS().Envia_Balizas(temporal, false, error) && !error.Es_Vacia())
        v.Mensaje(error.c_str(), Titulo_Mensajes(), Estilo_Error, 0);
}

// The selected points of a track the user may edit are deleted, last first.
bool Borra_Puntos_Seleccion(TVisor_ZarvoGPS& v)
{
    TElementoGPS* primero = &v.Seleccion[0];
    if (primero->Tipo() != Tipo_Punto_Track) return false;
    TVolGPS* track = v.Busca_Vuelo(primero->Retorna_Padre());
    if (!track || !v.Confirma_Modificar_Firmado(track, true)) return true;
    bool borrado = false;
    for (int i = track->Puntos.Num() - 1; i >= 0; i--) {
        if (v.Seleccion.Indice(&track->Puntos.Elem(i)) < 0) continue;
        v.Undo_Elementos.Registra(&track->Puntos.Elem(i), TUnUndoEditElementoGPS::Borrado);
        track->Borra_Punto(i, false);
        borrado = true;
    }
    if (!borrado) return true;
    v.Seleccion.Vacia();
    track->Recalculate();
    v.Actualiza_Vista(0, nullptr);
    return true;
}

void Cierra_No_Seleccionados(TVisor_ZarvoGPS& v)
{
    for (int i = v.Vuelos.Vuelos.Num() - 1; i >= 0; i--) {
        TVolGPS* track = &v.Vuelos.Vuelo(i);
        if (v.Seleccion.Indice(track) >= 0) continue;
        if (Pregunta_Guardar_Elemento(*track, true)) v.Cierra_Elemento(track);
    }
}

} // namespace

int TElementoRaiz::Comandas_Extra()
{
    return 4;
}

void Instala_Consulta_Cjto_Editado(const TConsultaCjtoEditado& consulta)
{
    consulta_editado = consulta;
}

const TConsultaCjtoEditado& Consulta_Cjto_Editado()
{
    return consulta_editado;
}

bool TVisor_ZarvoGPS::Ejecuta_Comanda_Elemento(int id, TElementoGPS* elemento, uint8_t paso, const char* parametro)
{
    // Commands open, close and edit what the magnifier paints.
    Para_Render_Lupa();
    if (Ejecuta(Tabla_Elemento(), *this, {id, elemento, paso, parametro})) return false;
    return TVisor_ZarvoGPS_Comun::Ejecuta_Comanda_Elemento(id, elemento, paso, parametro);
}

bool TVisor_ZarvoGPS::Ejecuta_Comanda(int id, uint8_t paso, const char* parametro)
{
    Para_Render_Lupa();
    if (Ejecuta(Tabla_General(), *this, {id, nullptr, paso, parametro})) return true;
    return TVisor_ZarvoGPS_Comun::Ejecuta_Comanda(id, paso, parametro);
}

TRespuestaTabla TVisor_ZarvoGPS::Respuesta_Comanda(int id, TElementoGPS* elemento) const
{
    if (const TRespuestaTabla r = Respuesta_Tabla(Tabla_Elemento(), id); r != TRespuestaTabla::Ausente) return r;
    return TVisor_ZarvoGPS_Comun::Respuesta_Comanda(id, elemento);
}

TRespuestaTabla TVisor_ZarvoGPS::Respuesta_Comanda_General(int id) const
{
    if (const TRespuestaTabla r = Respuesta_Tabla(Tabla_General(), id); r != TRespuestaTabla::Ausente) return r;
    return TVisor_ZarvoGPS_Comun::Respuesta_Comanda_General(id);
}

void TVisor_ZarvoGPS::Popup_Comandas(TVectorComandas& lista, bool reducido, bool sin_comunes, TElementoGPS* elemento)
{
    if (!ConfigGPS->Use_Context_Menus) return;
    if (!elemento) elemento = Seleccionado;
    bool comunes = true;
    if (Poligonos_Editados && !reducido && !sin_comunes) {
        const TConsultaCjtoEditado& consulta = Consulta_Cjto_Editado();
        const bool sel = consulta.Hay_Seleccion && consulta.Hay_Seleccion(Poligonos_Editados);
        if (Modo_Raton == 19) {
            Comandas_Edicion_Mapa_Vectorial(
                lista, sel, consulta.Como_Interfaz ? consulta.Como_Interfaz(Poligonos_Editados) : nullptr);
            comunes = false;
        } else if (Modo_Raton == 14) {
            Comandas_Edicion_Relieve(lista, sel);
            return;
        } else if (Modo_Raton == 17) {
            Comandas_Edicion_Track(lista, sel);
            return;
        }
    }
    if (comunes) TVisor_ZarvoGPS_Comun::Popup_Comandas(lista, reducido, sin_comunes, elemento);
    if (lista.Num() == 0) return;
    lista.Anyadir_Comanda(Separador);
    const int bits = Seleccionado ? Seleccionado->Comandas_Extra() : Elemento_Raiz.Comandas_Extra();
    if (bits & 1) lista.Anyadir_Comanda(1906);
    if (bits & 2) lista.Anyadir_Comanda(1907);
    if (bits & 4) lista.Anyadir_Comanda(1908);
}

bool TVisor_ZarvoGPS::Ejecuta_Comanda_Seleccion(int id)
{
    if (Seleccion.Num() == 0) return false;
    switch (id) {
    case 123: Zoom_Seleccion(*this); return true;
    case 353:
    case 452:
    case 605:
    case 750:
    case 852: Cierra_Seleccion(*this); return true;
    case 454: Envia_Balizas_Seleccion(*this); return true;
    case 658: Arregla_Agujeros_Seleccion(*this); return true;
    case 773:
    case 798: return Borra_Puntos_Seleccion(*this);
    case 786: Cierra_No_Seleccionados(*this); return true;
    default: return false;
    }
}
