// The two lowest levels of the command chain: commands on an element, then general
// commands, each an id -> handler table. Commands of libraries that do not exist yet
// (real time and navigation, the track and polyline tools, attachments, e-mail,
// the map index) are registered with a handler that logs that they are not
// available and changes nothing, so that the chain above keeps its order; the main
// window shows them disabled (Comanda_Pendiente).

#include "app/view/Visor_zarvogps_comun.h"

#include "app/settings/Config.h"
#include "app/view/Comandas_pendientes.h"
#include "app/view/Comandas_tramos.h"
#include "app/view/Mensaje_zarvo.h"
#include "app/view/Moving_map_visor.h"
#include "app/view/Navegacion_flota.h"
#include "app/view/Servicio_gps.h"
#include "app/view/Tabla_comandas.h"
#include "app/view/Servicio_intercambio.h"
#include "app/view/Servicio_mapas_raster.h"
#include "app/view/Servicio_relieves.h"
#include "app/view/Servicio_tiempo_real.h"
#include "app/view/Visor_zarvogps.h"
#include "base/Idioma_zarvogps.h"
#include "base/Registra.h"
#include "data/Baliza.h"
#include "data/Cjto_balizas.h"
#include "data/Elemento_gps.h"
#include "data/Ruta.h"
#include "drawing/Idc_zarvogps.h"
#include "drawing/Rect4_ig.h"
#include "tracks/Vol_gps.h"


void Comanda_No_Disponible(int id)
{
    DString texto;
    texto.Formatea("Command %d: not available", id);
    RegistroGPS().Escribe(texto.c_str(), true);
}

namespace {

using TComun = TVisor_ZarvoGPS_Comun;
using TTabla = TTablaComandas<TComun>;

constexpr int Estilo_Error = 16;
constexpr double Paso_Giro = 0.2617993877991494;
// The opacity of the chart that the translucency command makes translucent.
constexpr double Opacidad_Translucido = 0.5;

TVisor_ZarvoGPS& Datos(TComun& v)
{
    return *v.Visor;
}

void Repinta_Completo(TComun& v)
{
    v.Repinta(&Modo_Repintado_Total);
}

// Switches a yes/no setting.
void Alterna(TboolConfig& opcion)
{
    opcion = !opcion.Valor();
}

// --- Saving and closing elements ---

bool Guarda(TComun& v, TElementoGPS* e)
{
    v.Acaba_Edicion_Track();
    return Guarda_Elemento(*e);
}

bool Guarda_Como(TComun& v, TElementoGPS* e)
{
    v.Acaba_Edicion_Track();
    return Guarda_Elemento_Como(*e);
}

// Elements of the document only: a stale pointer is not saved.
void Guarda_Y_Reencuadra(TComun& v, const TComandaComun& c)
{
    if (Datos(v).Contiene_Elemento(c.Elemento) && Guarda(v, c.Elemento)) v.Reencuadra(false, c.Elemento);
}

void Guarda_Como_Y_Reencuadra(TComun& v, const TComandaComun& c)
{
    if (Datos(v).Contiene_Elemento(c.Elemento) && Guarda_Como(v, c.Elemento)) v.Reencuadra(false, c.Elemento);
}

// Mails the element's file, saved first when it has changes.
void Envia_Por_Email(TComun& v, const TComandaComun& c)
{
    TElementoGPS* e = c.Elemento;
    if (!e || !Datos(v).Contiene_Elemento(e)) return;
    if (e->Esta_Modificado() && !Guarda(v, e)) return;
    Datos(v).Envia_Email(e->fichero.c_str());
}

// Asks to save a modified element; false when the user cancelled.
bool Pregunta_Guardar(TElementoGPS* e)
{
    return Pregunta_Guardar_Elemento(*e, true);
}

// Closes one waypoint file, or all of them when the setting keeps a single file.
void Cierra_Balizas(TComun& v, TBalizas* balizas)
{
    TVisor_ZarvoGPS& d = Datos(v);
    if (!ConfigGPS->Multiples_WaypointFiles || d.Balizas.Num() == 1 || !balizas) {
        for (int i = d.Balizas.Num() - 1; i >= 0; i--)
            if (d.Balizas.Existe(i) && !Pregunta_Guardar(&d.Balizas.Balizas(i))) return;
        d.Balizas.Vacia();
        v.Reencuadra(false, nullptr);
        v.Actualiza_Estado_Comandas();
        return;
    }
    if (!Pregunta_Guardar(balizas)) return;
    v.Cierra_Elemento(balizas);
    v.Reencuadra(false, nullptr);
}

// --- Element commands ---

// Modified charts are offered for saving first; a cancel closes nothing.
void Cierra_Charts(TComun& v, const TComandaComun&)
{
    if (!Datos(v).Pregunta_Guardar_Charts(true)) return;
    Datos(v).Cjto_Charts->Cierra_Todos();
    v.Reencuadra(false, nullptr);
}

void Rota_Orden_Charts(TComun& v, const TComandaComun&)
{
    Datos(v).Cjto_Charts->Rota_Orden();
    v.Reencuadra(false, nullptr);
}

// The front chart becomes the only translucent one, at half opacity; when it
// already is translucent, every chart becomes opaque.
void Translucido_Delante(TComun& v, const TComandaComun&)
{
    TInterfazCjtoCharts& charts = *Datos(v).Cjto_Charts;
    TInterfazMapa* delante = charts.Retorna_Chart_Delante();
    if (!delante) return;
    if (delante->Es_Translucido()) {
        charts.Quita_Transparencias();
    } else {
        delante->Pon_Translucido(Opacidad_Translucido);
        charts.Transparencia_Solo(delante);
    }
    Repinta_Completo(v);
}

void Zoom_Elemento(TComun& v, const TComandaComun& c)
{
    v.Zoom_A_Elemento(c.Elemento, -1);
}

// The view before a change of the chart set, to keep its scale afterwards.
struct TVistaAntes {
    TRectCoord rect;
    bool valida;
    double escala;
    explicit TVistaAntes(TComun& v) : valida(v.Extension_Vista(rect, 1)), escala(v.IDC_Vista->Retorna_Escala()) {}
    void Ajusta(TComun& v) const
    {
        if (Datos(v).Cjto_Charts->Hay_Charts())
            v.Ajusta_Tras_Mapa(valida, rect, escala);
        else
            v.Reencuadra(false, nullptr);
    }
};

void Cierra_Mapa(TComun& v, const TComandaComun& c)
{
    TVisor_ZarvoGPS& d = Datos(v);
    if (d.Cjto_Charts->Num() == 1) {
        Cierra_Charts(v, c);
        return;
    }
    TInterfazMapa* mapa = d.Busca_Mapa(c.Elemento);
    if (!mapa) return;
    const TVistaAntes antes(v);
    if (d.Cjto_Charts->Cierra_Chart(mapa)) antes.Ajusta(v);
}

// 357 and 358: the element's chart goes to the back or to the front of the display
// order.
void Lleva_Chart_Extremo(TComun& v, const TComandaComun& c)
{
    if (Datos(v).Cjto_Charts->Lleva_A_Extremo(c.Elemento, c.Id == 358)) v.Reencuadra(false, nullptr);
}

void Mapa_Al_Final(TComun& v, const TComandaComun& c)
{
    TInterfazMapa* mapa = Datos(v).Busca_Mapa(c.Elemento);
    if (!mapa) return;
    const TVistaAntes antes(v);
    Datos(v).Cjto_Charts->Pon_Ultimo(mapa);
    antes.Ajusta(v);
}

void Abre_Como_Mapa(TComun& v, const TComandaComun& c)
{
    if (!Datos(v).Contiene_Elemento(c.Elemento)) return;
    TStringNomFitx fichero = c.Elemento->fichero;
    if (v.Abre_Mapa(fichero, 2, true, nullptr)) Guarda_Carpeta_Reciente(fichero.c_str());
}

void Cierra_Baliza_Elemento(TComun& v, const TComandaComun& c)
{
    if (TBalizas* balizas = Datos(v).Busca_Balizas(c.Elemento)) Cierra_Balizas(v, balizas);
}

void Borra_Baliza(TComun& v, const TComandaComun& c)
{
    TVisor_ZarvoGPS& d = Datos(v);
    if (TBaliza* baliza = d.Busca_Baliza(c.Elemento)) {
        v.Cierra_Elemento(baliza);
        return;
    }
    TRuta* ruta = d.Busca_Ruta(c.Elemento);
    const int i = v.Indice_Seleccion[0];
    if (ruta && ruta->Existe_Baliza(i)) v.Cierra_Elemento(&ruta->Retorna_Baliza(i));
}

void Cierra_Relieve(TComun& v, const TComandaComun& c)
{
    TElementoGPS* relieve = Datos(v).Busca_Relieve(c.Elemento);
    if (!relieve || !Pregunta_Guardar(relieve)) return;
    v.Pon_Objeto_Senyalado(nullptr);
    v.Pon_Objeto_Seleccionado(nullptr);
    v.Cierra_Elemento(relieve);
    v.Reencuadra(false, nullptr);
    Repinta_Completo(v);
}

void Guarda_Relieve_Como(TComun& v, const TComandaComun& c)
{
    TElementoGPS* relieve = Datos(v).Busca_Relieve(c.Elemento);
    if (!relieve || !Guarda_Como(v, relieve)) return;
    Datos(v).Actualiza_Vista(0, nullptr);
    Datos(v).Cjto_Charts->Actualiza_Relieves();
}

// Reads the chart's data again in its loading thread; a failure leaves it as it is.
void Recarga_Mapa(TComun& v, const TComandaComun& c)
{
    TInterfazMapa* mapa = Datos(v).Busca_Mapa(c.Elemento);
    if (!mapa) return;
    DString error;
    bool cancelado = false;
    mapa->Carga(2, error, cancelado, 0, nullptr);
}

void Cierra_Track(TComun& v, const TComandaComun& c)
{
    TVolGPS* track = Datos(v).Busca_Vuelo(c.Elemento);
    if (track && Pregunta_Guardar(track)) v.Cierra_Elemento(track);
}

void Guarda_Track_Como(TComun& v, const TComandaComun& c)
{
    TVolGPS* track = Datos(v).Busca_Vuelo(c.Elemento);
    if (!track || v.Tracks_Transferencia.Indice(track) >= 0) return;
    if (Guarda_Como(v, track)) v.Reencuadra(false, track);
}

void Cierra_Otros_Tracks(TComun& v, const TComandaComun& c)
{
    TVisor_ZarvoGPS& d = Datos(v);
    TVolGPS* queda = d.Busca_Vuelo(c.Elemento);
    if (!queda) return;
    for (int i = d.Vuelos.Vuelos.Num() - 1; i >= 0; i--) {
        TVolGPS* track = &d.Vuelos.Vuelo(i);
        if (track == queda) continue;
        if (!Pregunta_Guardar(track)) return;
        v.Cierra_Elemento(track);
    }
}

void Cierra_Ruta(TComun& v, const TComandaComun& c)
{
    TRuta* ruta = Datos(v).Busca_Ruta(c.Elemento);
    if (!ruta) return;
    if (ruta->Esta_Modificado() && !Pregunta_Guardar(ruta)) return;
    v.Cierra_Elemento(ruta);
}

void Guarda_Ruta_Como(TComun& v, const TComandaComun& c)
{
    TRuta* ruta = Datos(v).Busca_Ruta(c.Elemento);
    if (!ruta) return;
    ruta->formato_ozi = 0;
    Guarda_Como_Y_Reencuadra(v, {c.Id, ruta, c.Paso, c.Parametro});
}

// A device transfer's failure text, when the facade gives one.
void Informa_Error_GPS(TComun& v, bool ok, const DString& error)
{
    if (!ok && !error.Es_Vacia()) Datos(v).Mensaje(error.c_str(), IdiomaGPS.Texto(1), Estilo_Error, 0);
}

void Envia_Balizas_Set(TComun& v, TBalizas& balizas)
{
    TParaMovingMapComm guarda(v);
    DString error;
    Informa_Error_GPS(v, Protocolos_GPS().Envia_Balizas(balizas, false, error), error);
}

// The track goes alone, in a set that lends it without owning it.
void Envia_Track(TComun& v, const TComandaComun& c)
{
    TVolGPS* track = Datos(v).Busca_Vuelo(c.Elemento);
    if (!track) return;
    TVecVuelos uno;
    uno.Vuelos.Inserta(track);
    {
        TParaMovingMapComm guarda(v);
        DString error;
        Informa_Error_GPS(v, Protocolos_GPS().Envia_Tracks(uno, error), error);
    }
    uno.Vuelos.Quita(0);
}

void Envia_Ruta(TComun& v, const TComandaComun& c)
{
    TRuta* ruta = Datos(v).Busca_Ruta(c.Elemento);
    if (!ruta) return;
    TParaMovingMapComm guarda(v);
    Datos(v).Envia_Ruta_GPS(ruta);
}

// A waypoint file goes whole, a route's waypoint with its route, any other waypoint
// as a set holding a copy of it.
void Envia_Baliza(TComun& v, const TComandaComun& c)
{
    TVisor_ZarvoGPS& d = Datos(v);
    v.Acaba_Edicion_Track();
    if (TBalizas* balizas = d.Busca_Balizas(c.Elemento)) {
        Envia_Balizas_Set(v, *balizas);
        return;
    }
    TBaliza* baliza = d.Busca_Baliza(c.Elemento);
    if (!baliza) return;
    if (TRuta* ruta = d.Busca_Ruta(baliza->Retorna_Padre())) {
        TParaMovingMapComm guarda(v);
        d.Envia_Ruta_GPS(ruta);
        return;
    }
    TBalizas temporal(nullptr);
    auto* copia = new TBaliza(&temporal);
    copia->Copia(*baliza);
    temporal.Anyadir_Baliza(copia, -1, false);
    Envia_Balizas_Set(v, temporal);
}

// --- Home and destinations of the followed mobile ---

void Marca_Home(TComun& v, const TComandaComun&)
{
    TNavegacionFlota* n = Navegacion_Flota(v);
    if (n && n->Marca_Home_Aqui()) v.Repinta(nullptr);
}

void Ir_A_Home(TComun& v, const TComandaComun&)
{
    TNavegacionFlota* n = Navegacion_Flota(v);
    TBaliza* home = n ? n->Home_Wpt() : nullptr;
    if (home) Moving_Map_Goto_Waypoint(v, *home);
    else Mensaje_Estilo(IdiomaMovingmap.Texto(120), Titulo_Mensajes(), 0);
}

void Destino_A_Home(TComun& v, const TComandaComun&)
{
    TPuntoCoord posicion;
    DString nombre;
    TNavegacionFlota* n = Navegacion_Flota(v);
    if (!n || !n->Destino_Seguido(posicion, nombre)) return;
    n->Pon_Home(posicion, nombre.c_str());
    DString texto(IdiomaMovingmap.Texto(106));
    texto << "\r\n" << nombre;
    Mensaje_Estilo(texto.c_str(), Titulo_Mensajes(), 0);
}

// The mobile that is the command's element or owns it, or null.
TInterfazMovil* Movil_Elemento(const TComandaComun& c)
{
    TElementoGPS* e = c.Elemento;
    while (e && e->Tipo() != Tipo_Movil) e = e->Retorna_Padre();
    return static_cast<TInterfazMovil*>(e);
}

// The element's mobile becomes the destination.
void Destino_Movil(TComun& v, const TComandaComun& c)
{
    TInterfazMovil* m = Movil_Elemento(c);
    TNavegacionFlota* n = Navegacion_Flota(v);
    if (m && n && n->Destino_A_Movil(m)) v.Repinta(nullptr);
}

void Selecciona_Movil(TComun& v, const TComandaComun& c)
{
    v.Selecciona_Movil_Visor(Movil_Elemento(c));
}

// The element's waypoint becomes the followed mobile's destination.
void Navega_Baliza_Elemento(TComun& v, const TComandaComun& c)
{
    if (TBaliza* b = Datos(v).Busca_Baliza(c.Elemento)) Moving_Map_Goto_Waypoint(v, *b);
}

// The followed mobile follows the element's route or track.
void Sigue_Elemento(TComun& v, const TComandaComun& c)
{
    TVisor_ZarvoGPS& d = Datos(v);
    TTrackRutaBase* ruta = d.Busca_Ruta(c.Elemento);
    if (!ruta) ruta = d.Busca_Vuelo(c.Elemento);
    TNavegacionFlota* n = Navegacion_Flota(v);
    if (ruta && n && n->Sigue_Ruta(ruta, false)) v.Repinta(nullptr);
}

const TTabla& Tabla_Elemento()
{
    static const TTabla tabla = [] {
        TTabla t{
            {123, Zoom_Elemento},
            {285, Sin_Efecto<TComun>},
            {280, Selecciona_Movil},
            {286, Destino_Movil},
            {453, Navega_Baliza_Elemento},
            {853, Sigue_Elemento},
            {150,
             [](TComun& v, const TComandaComun& c) {
                 Datos(v).Muestra_Adjuntos_Seleccion(DString(c.Parametro ? c.Parametro : ""));
             }},
            {768, Parte_Tramo_Cursor},
            {769, Borra_Tramo_Cursor},
            {788, Guarda_Tramo_Como},
            {367, Sin_Efecto<TComun>},
            {375, Sin_Efecto<TComun>},
            {353, Cierra_Mapa},
            {355, Mapa_Al_Final},
            {357, Lleva_Chart_Extremo},
            {358, Lleva_Chart_Extremo},
            {361, Abre_Como_Mapa},
            {374, Guarda_Y_Reencuadra},
            {581, Guarda_Y_Reencuadra},
            {403, Cierra_Baliza_Elemento},
            {452, Borra_Baliza},
            {454, Envia_Baliza},
            {582, Guarda_Como_Y_Reencuadra},
            {368, Recarga_Mapa},
            {650, Cierra_Relieve},
            {654, Guarda_Relieve_Como},
            {580, Envia_Por_Email},
            {750, Cierra_Track},
            {752, Guarda_Y_Reencuadra},
            {753, Guarda_Track_Como},
            {756, Envia_Track},
            {786, Cierra_Otros_Tracks},
            {852, Cierra_Ruta},
            {855, Envia_Ruta},
            {860, Guarda_Y_Reencuadra},
            {866, Guarda_Ruta_Como},
            {754, [](TComun& v, const TComandaComun& c) { v.Convierte_Track_En_Ruta(c.Elemento); }},
            {861, [](TComun& v, const TComandaComun& c) { v.Convierte_Ruta_En_Track(c.Elemento); }},
            {2206, [](TComun& v, const TComandaComun& c) { v.Corta_Suelo(c.Elemento); }},
            {2207, [](TComun& v, const TComandaComun& c) { v.Reduce_Puntos(c.Elemento); }},
            {2209, [](TComun& v, const TComandaComun& c) { v.Limpia_Puntos_Erroneos(c.Elemento); }},
            {2215, [](TComun& v, const TComandaComun& c) { v.Invierte_Track(c.Elemento); }},
        };
        Registra_Pendientes(t, TCadenaPendiente::Comun_Elemento);
        return t;
    }();
    return tabla;
}

// --- General commands ---

void Acerca(TComun& v, const TComandaComun&)
{
    v.Guarda_Zoom_Previo();
    v.IDC_Vista->Zoom(0.8, nullptr, false);
}

void Aleja(TComun& v, const TComandaComun&)
{
    v.Guarda_Zoom_Previo();
    v.IDC_Vista->Zoom(1.25, nullptr, false);
}

void Zoom_Todo(TComun& v, const TComandaComun&)
{
    v.Zoom_Todo();
}

void Zoom_Previo(TComun& v, const TComandaComun&)
{
    v.Recupera_Zoom_Previo();
}

void Gira(TComun& v, double angulo)
{
    v.IDC_Vista->rotacion_usuario += angulo;
    v.IDC_Vista->Zoom(1.0, nullptr);
}

void Cursor_Teclas(TComun& v, const TComandaComun&)
{
    TCursorTeclas& cursor = *v.Cursor_Teclas;
    if (cursor.activo)
        cursor.activo = false;
    else if (!v.Sin_Referencia())
        cursor.Activa(*v.IDC_Vista);
    v.Actualiza_Estado_Comandas();
    v.Repinta(nullptr);
}

// Opens a map the index chose unless it is the last chart already; a map that no
// longer opens is forgotten by the index.
void Abre_Mapa_Indice(TComun& v, TStringNomFitx fichero)
{
    TVisor_ZarvoGPS& d = Datos(v);
    TInterfazMapa* ultimo = d.Cjto_Charts->Retorna_Ultimo_Chart();
    if (ultimo && ultimo->fichero == fichero) return;
    const DString nombre = fichero;
    if (!v.Abre_Mapa(fichero, 2, false, nullptr)) d.Indice_Mapas->Quita_Fichero(nombre.c_str());
}

// The indexed map that covers the view's corners, else the most detailed at its centre.
void Mapa_Indice_Vista(TComun& v, const TComandaComun&)
{
    IDC_ZarvoGPS& idc = *v.IDC_Vista;
    TPuntoCoord a, b, centro;
    double escala = 0;
    if (v.Sin_Referencia() || !idc.extension.Es_Valido()) return;
    idc.extension.Esquina_SO(a);
    idc.extension.Esquina_NE(b);
    if (v.Abre_Mapa_Indice_Zona(a, b)) return;
    TStringNomFitx fichero;
    if (idc.Retorna_Centro(centro, escala) && Datos(v).Indice_Mapas->Mapa_Resolucion(centro, 0, 1, -1, fichero))
        Abre_Mapa_Indice(v, fichero);
}

// The next finer or coarser indexed map at the view's centre than the last chart,
// among road maps when the moving map is on road, else among the others, then any.
void Mapa_Indice_Resolucion(TComun& v, bool mas_detalle)
{
    TVisor_ZarvoGPS& d = Datos(v);
    TPuntoCoord centro;
    double escala = 0;
    if (v.Sin_Referencia() || !v.IDC_Vista->Retorna_Centro(centro, escala)) return;
    const double r = d.Cjto_Charts->Retorna_Pixels_Metro_Ultimo();
    const int modo = mas_detalle ? 3 : 4;
    const int tipo = ConfigGPS->XX_OffRoadOnRoadMode == 1 ? 1 : 2;
    TStringNomFitx fichero;
    if (!d.Indice_Mapas->Mapa_Resolucion(centro, r, modo, tipo, fichero) &&
        !d.Indice_Mapas->Mapa_Resolucion(centro, r, modo, 0xFFFF, fichero))
        return;
    if (!mas_detalle) d.Cjto_Charts->Cierra_Todos();
    Abre_Mapa_Indice(v, fichero);
}

// Switches the recording of the selected mobile's live track while real time runs
// (a mobile without one records into the track the user chooses, when asked for);
// otherwise the setting says whether the next real-time session records.
void Graba_Track_Tiempo_Real(TComun& v, const TComandaComun&)
{
    TInterfazFlota& flota = *Datos(v).Flota;
    if (flota.Tiempo_Real_Activo()) {
        TVolGPS* track = nullptr;
        if (!flota.Movil_Graba_Track()) {
            bool cancelado = false;
            track = v.Elige_Track_Moving_Map(cancelado);
            if (cancelado) return;
        }
        flota.Conmuta_Grabacion(track);
        v.Actualiza_Estado_Comandas();
        return;
    }
    Alterna(ConfigGPS->GravarTrack_MovingMap);
    v.Actualiza_Estado_Comandas();
}

void Opera_Tramo(TComun& v, TInterfazFlota::TOperacionTramo operacion)
{
    Datos(v).Flota->Opera_Tramo(operacion);
    Repinta_Completo(v);
}

// 205 and 215: the followed mobile's position becomes a new waypoint of the active
// waypoint file, with the symbol the command's parameter names (215); 205 saves the
// file at once, without a question while it is saved.
void Marca_Posicion_Movil(TComun& v, const TComandaComun& c)
{
    TBalizas* balizas = nullptr;
    std::unique_ptr<TBaliza> baliza = Marca_Movil(Datos(v), balizas);
    if (!baliza) return;
    if (c.Id == 215 && c.Parametro && *c.Parametro) baliza->simbolo = c.Parametro;
    balizas->Anyadir_Baliza(baliza.release(), -1, true);
    Repinta_Completo(v);
    if (c.Id != 205) return;
    balizas->Pon_Flag(Flag_Guardar_Sin_Preguntar, true);
    balizas->Pon_Flag(Flag_Guardar_Sin_Preguntar, Guarda_Elemento(*balizas));
    v.Reencuadra(false, balizas);
}

// 224, 225: the followed mobile's target goes one waypoint back or on along its route.
void Avanza_Ruta(TComun& v, int pasos)
{
    if (TNavegacionFlota* n = Navegacion_Flota(v)) n->Avanza_Ruta(pasos);
    v.Repinta(nullptr);
    v.Actualiza_Estado_Comandas();
}

void Para_Navegacion_Comanda(TComun& v, const TComandaComun&)
{
    Para_Navegacion(v);
    v.Actualiza_Estado_Comandas();
}

// 2514: the followed mobile's next route waypoint is announced once more.
void Repite_Aviso(TComun& v, const TComandaComun&)
{
    if (TNavegacionFlota* n = Navegacion_Flota(v)) n->Repite_Aviso();
}

// 2512: the view follows the mobile again after the user moved it by hand: the
// recentre flag goes and the followed mobile comes to the centre now.
void Recentra_Mapa(TComun& v, const TComandaComun&)
{
    v.IDC_Vista->centro_desplazado = false;
    TInterfazFlota* flota = Datos(v).Flota.get();
    const int indice = flota ? flota->Movil_Seguido() : -1;
    TInterfazMovil* movil = indice >= 0 ? flota->Movil(indice) : nullptr;
    TPuntoCoord posicion;
    if (movil && movil->Retorna_Posicion(posicion)) v.Centra_en_Posicion(posicion);
    Repinta_Completo(v);
    v.Actualiza_Estado_Comandas();
}

void Cambio_Mapa(TComun& v, int modo)
{
    TintConfig& opcion = ConfigGPS->CambioMapa_MovingMap;
    opcion = opcion.Valor() == modo ? 0 : modo;
    v.Actualiza_Estado_Comandas();
}

void Modo_Centrado(TComun& v, int modo)
{
    ConfigGPS->CenterMode_MovingMap = modo;
    v.Actualiza_Estado_Comandas();
}

void Track_Up(TComun& v, const TComandaComun&)
{
    Alterna(ConfigGPS->TrackUp_MovingMap);
    if (ConfigGPS->TrackUp_MovingMap) return;
    v.IDC_Vista->rotacion_usuario = 0.01;
    v.IDC_Vista->Zoom(1.0, nullptr);
}

void Guarda_Balizas(TComun& v, const TComandaComun&)
{
    TVisor_ZarvoGPS& d = Datos(v);
    DString error;
    for (int i = 0; i < d.Balizas.Num(); i++)
        if (d.Balizas.Existe(i)) Guarda_Elemento(d.Balizas.Balizas(i));
    v.Reencuadra(false, nullptr);
}

void Guarda_Balizas_Como(TComun& v, const TComandaComun&)
{
    TBalizas* activas = Datos(v).Balizas_Activas();
    if (!activas) return;
    activas->origen_ozi = false;
    Guarda_Elemento_Como(*activas);
    v.Reencuadra(false, nullptr);
}

void Altitudes_Balizas(TComun& v, const TComandaComun&)
{
    Datos(v).Altitudes_Balizas_Dem(Datos(v).Balizas_Activas());
}

void Nuevas_Balizas(TComun& v, const TComandaComun&)
{
    auto* balizas = new TBalizas(&Datos(v).Balizas);
    balizas->Marca_Modificado();
    if (!Datos(v).Anyadir_Balizas(balizas)) delete balizas;
    v.Reencuadra(false, nullptr);
}

void Cierra_Waypoints(TComun& v, const TComandaComun&)
{
    Cierra_Balizas(v, Datos(v).Balizas_Activas());
}

void Cierra_Todas_Balizas(TComun& v, const TComandaComun&)
{
    Cierra_Balizas(v, nullptr);
}

void Guardar_Todo(TComun& v, const TComandaComun&)
{
    v.Dialogo_Guardar_Todo(1);
}

void Abre_Reciente(TComun& v, const TComandaComun& c)
{
    TConfigRecentFiles& recientes = ConfigGPS->Recent;
    const int i = c.Id - 510;
    if (!recientes.Existe_Reciente(i)) return;
    const TStringNomFitx fichero(recientes.Entrada(i).c_str());
    v.Abre_Archivo(fichero, false, nullptr, nullptr, nullptr);
}

void Cierra_Rutas(TComun& v, const TComandaComun&)
{
    TVisor_ZarvoGPS& d = Datos(v);
    if (!d.Pregunta_Guardar_Rutas(true)) return;
    for (int i = d.Rutas.Num() - 1; i >= 0; i--) v.Cierra_Elemento(&d.Rutas.Ruta(i));
    v.Reencuadra(false, nullptr);
}

// The document asks what to send and reports the device's answer.
void Envia_Balizas(TComun& v, const TComandaComun&)
{
    TParaMovingMapComm guarda(v);
    Datos(v).Envia_Balizas_GPS();
}

void Envia_Rutas(TComun& v, const TComandaComun&)
{
    TParaMovingMapComm guarda(v);
    Datos(v).Envia_Rutas_GPS();
}

void Envia_Tracks(TComun& v, const TComandaComun&)
{
    TParaMovingMapComm guarda(v);
    Datos(v).Envia_Vuelos_GPS();
}

void Identidad_GPS(TComun& v, const TComandaComun&)
{
    TParaMovingMapComm guarda(v);
    Datos(v).Muestra_Identidad_GPS();
}

// 1012: asks the device for one position; the wait dialog says whether it gave a
// valid one. The moving map pauses meanwhile and reads again afterwards.
void Test_Tiempo_Real(TComun& v, const TComandaComun&)
{
    constexpr int Operacion_Test_Tiempo_Real = 9;
    TParaMovingMapComm guarda(v, true);
    Protocolos_GPS().Orden(Operacion_Test_Tiempo_Real);
}

// 269: the perspective view on or off, at the greatest tilt unless the host tilts it.
void Perspectiva(TComun& v, const TComandaComun&)
{
    IDC_ZarvoGPS& idc = *v.IDC_Vista;
    idc.proyectivo = !idc.proyectivo;
    if (!v.Inclinacion_Propia()) idc.inclinacion = IDC_ZarvoGPS::Inclinacion_Maxima;
    idc.Calcula_Matrices();
    Repinta_Completo(v);
    v.Actualiza_Estado_Comandas();
}

// Road-routing options: the algorithm, the route parameters' bits and the vehicle,
// then the bits that follow from the vehicle.
void Opcion_Ruta_Carretera(TComun& v, const TComandaComun& c)
{
    TConfig& cfg = *ConfigGPS;
    int parametros = cfg.Params_Shortest_Route;
    switch (c.Id) {
    case 2501: cfg.Algorithm_Shortest_Route = 0; break;
    case 2502: cfg.Algorithm_Shortest_Route = 1; break;
    case 2503: parametros ^= 1; break;
    case 2504: parametros ^= 2; break;
    case 2505: parametros ^= 16; break;
    case 2506: cfg.Vehicle_Type = 0; break;
    case 2507: cfg.Vehicle_Type = 3; break;
    case 2510: cfg.Vehicle_Type = 1; break;
    case 2511: cfg.Vehicle_Type = 2; break;
    }
    const int vehiculo = cfg.Vehicle_Type;
    auto pon_bits = [&parametros](int bits, bool activo) { parametros = activo ? parametros | bits : parametros & ~bits; };
    pon_bits(64, vehiculo == 3);
    pon_bits(8, vehiculo == 0);
    if (c.Id != 2503 && c.Id != 2504) pon_bits(1 | 2, vehiculo == 2 || vehiculo == 3);
    cfg.Params_Shortest_Route = parametros;
    // A road route being followed is searched again with the new options.
    TNavegacionFlota* n = Navegacion_Flota(v);
    TBaliza* destino = n ? n->Ultimo_Historico() : nullptr;
    if (cfg.XX_OffRoadOnRoadMode.Valor() == 1 && destino && n->Estado_Navegacion() == TNavegacionFlota::Por_Carretera) {
        TBaliza copia(nullptr);
        copia.Copia(*destino);
        Para_Navegacion(v);
        Moving_Map_Goto_Waypoint(v, copia);
    }
}

// 276: on-road navigation on or off; a navigation under way goes on the new way.
void Conmuta_Carretera(TComun& v, const TComandaComun&)
{
    TConfig& cfg = *ConfigGPS;
    const bool carretera = cfg.XX_OffRoadOnRoadMode.Valor() == 0;
    cfg.XX_OffRoadOnRoadMode = carretera ? 1 : 0;
    v.Actualiza_Estado_Comandas();
    TNavegacionFlota* n = Navegacion_Flota(v);
    TBaliza* destino = n ? n->Ultimo_Historico() : nullptr;
    if (!destino) return;
    TBaliza copia(nullptr);
    copia.Copia(*destino);
    const TNavegacionFlota::TNavegacion estado = n->Estado_Navegacion();
    if (carretera && estado == TNavegacionFlota::A_Destino) {
        Moving_Map_Goto_Waypoint(v, copia);
    } else if (!carretera && estado == TNavegacionFlota::Por_Carretera) {
        Para_Navegacion(v);
        Navega_a_Baliza(v, copia);
    }
}

// 238, 239, 245, 246: a reset of the selected mobile's accumulated value.
template <void (TInterfazFlota::*Reinicia)()>
void Reinicia_Valor_Movil(TComun& v, const TComandaComun&)
{
    if (TInterfazFlota* flota = v.Visor->Flota.get()) (flota->*Reinicia)();
}

// 236: the elevation cut around the selected mobile: the indexed model under it is
// loaded when the document has none, then its terrain forecast is made again.
void Recalcula_Corte_Dem(TComun& v, const TComandaComun&)
{
    constexpr int Linea_Sin_Posicion = 484, Linea_Sin_Relieve = 485;
    TInterfazFlota* flota = v.Visor->Flota.get();
    TInterfazMovil* movil = flota ? flota->Movil(flota->Movil_Seguido()) : nullptr;
    TPuntoCoord posicion;
    if (!movil || !movil->Retorna_Posicion(posicion)) {
        Datos(v).Mensaje(IdiomaMovingmap.Texto(Linea_Sin_Posicion), Titulo_Mensajes(), Estilo_Error, 0);
        return;
    }
    TRectCoord zona;
    zona.Anyadir_Punto(posicion, 0, true);
    if (!Carga_Relieve_en_Rect(v, zona)) {
        Datos(v).Mensaje(IdiomaMovingmap.Texto(Linea_Sin_Relieve), Titulo_Mensajes(), Estilo_Error, 0);
        return;
    }
    flota->Calcula_Prevision();
    v.Repinta(nullptr);
}

// Table rows that switch a setting, then repaint and refresh as asked.
struct TAlterna {
    int id;
    TboolConfig TConfig::*opcion;
    int repintado; // 0 none, 1 overlays, 2 full
    bool refresca;
};

constexpr TAlterna Alternas[] = {
    {107, &TConfig::Ver_Hints_Mapa, 0, true},
    {117, &TConfig::Pintar_mapas_halftone, 2, true},
    {129, &TConfig::Vision_Nocturna, 2, false},
    {213, &TConfig::Mostrar_Vectores_Vel_Accel, 2, true},
    {220, &TConfig::Mostrar_Radio_Giro, 1, true},
    {222, &TConfig::Usar_Linea_Proa, 1, true},
    {226, &TConfig::Elastic_Line, 0, true},
    {260, &TConfig::GPRS_Sending_Enabled, 0, false},
    {270, &TConfig::Autozoom_MovingMap, 0, false},
    {329, &TConfig::Pintar_RecuadrosMapas, 2, false},
    {652, &TConfig::Pintar_Grid_Todo__DEM, 2, false},
};

void Ejecuta_Alterna(TComun& v, const TComandaComun& c)
{
    for (const TAlterna& a : Alternas) {
        if (a.id != c.Id) continue;
        Alterna(ConfigGPS->*a.opcion);
        if (a.repintado) v.Repinta(a.repintado == 2 ? &Modo_Repintado_Total : nullptr);
        if (a.refresca) v.Actualiza_Estado_Comandas();
        return;
    }
}

const TTabla& Tabla_General()
{
    static const TTabla tabla = [] {
        TTabla t{
            {101, Acerca},
            {102, Aleja},
            {106, Zoom_Todo},
            {119, [](TComun& v, const TComandaComun&) { Zoom_Resolucion_Mapa(v, 2.0); }},
            {120, [](TComun& v, const TComandaComun&) { Zoom_Resolucion_Mapa(v, 1.0); }},
            {121, [](TComun& v, const TComandaComun&) { Zoom_Resolucion_Mapa(v, 0.5); }},
            {124, [](TComun& v, const TComandaComun&) { Zoom_Resolucion_Mapa(v, 0.75); }},
            {122, [](TComun& v, const TComandaComun&) { Zoom_Resolucion_Mapa(v, 0.25); }},
            {127, Zoom_Previo},
            {323, Mapa_Indice_Vista},
            {330, [](TComun& v, const TComandaComun&) { Mapa_Indice_Resolucion(v, true); }},
            {331, [](TComun& v, const TComandaComun&) { Mapa_Indice_Resolucion(v, false); }},
            {130, Cursor_Teclas},
            {145, [](TComun& v, const TComandaComun&) { Gira(v, Paso_Giro); }},
            {146, [](TComun& v, const TComandaComun&) { Gira(v, -Paso_Giro); }},
            {202, Graba_Track_Tiempo_Real},
            {203, [](TComun& v, const TComandaComun&) { Opera_Tramo(v, TInterfazFlota::Nuevo_Tramo); }},
            {204,
             [](TComun& v, const TComandaComun&) { Opera_Tramo(v, TInterfazFlota::Borra_Ultimo_Tramo); }},
            {209,
             [](TComun& v, const TComandaComun&) { Opera_Tramo(v, TInterfazFlota::Cambia_Color_Tramo); }},
            {210,
             [](TComun& v, const TComandaComun&) { Opera_Tramo(v, TInterfazFlota::Cambia_Grosor_Tramo); }},
            {205, Marca_Posicion_Movil},
            {215, Marca_Posicion_Movil},
            {224, [](TComun& v, const TComandaComun&) { Avanza_Ruta(v, -1); }},
            {225, [](TComun& v, const TComandaComun&) { Avanza_Ruta(v, 1); }},
            {235, Para_Navegacion_Comanda},
            {236, Recalcula_Corte_Dem},
            {2514, Repite_Aviso},
            {2512, Recentra_Mapa},
            {206, [](TComun& v, const TComandaComun&) { Cambio_Mapa(v, 1); }},
            {231, [](TComun& v, const TComandaComun&) { Cambio_Mapa(v, 2); }},
            {216, [](TComun& v, const TComandaComun&) { Modo_Centrado(v, 3); }},
            {217, [](TComun& v, const TComandaComun&) { Modo_Centrado(v, 2); }},
            {218, [](TComun& v, const TComandaComun&) { Modo_Centrado(v, 1); }},
            {219, [](TComun& v, const TComandaComun&) { Modo_Centrado(v, 0); }},
            {221, Track_Up},
            {238, Reinicia_Valor_Movil<&TInterfazFlota::Reinicia_Distancia>},
            {239, Reinicia_Valor_Movil<&TInterfazFlota::Reinicia_Odometro>},
            {245, Reinicia_Valor_Movil<&TInterfazFlota::Reinicia_Altitud_Maxima>},
            {246, Reinicia_Valor_Movil<&TInterfazFlota::Reinicia_Velocidad_Maxima>},
            {269, Perspectiva},
            {263, Marca_Home},
            {265, [](TComun& v, const TComandaComun& c) { v.Graba_Polilinea_Vectorial(c.Id); }},
            {266, [](TComun& v, const TComandaComun&) { v.Graba_Punto_Vectorial(); }},
            {267, [](TComun& v, const TComandaComun& c) { v.Graba_Polilinea_Vectorial(c.Id); }},
            {271, Ir_A_Home},
            {277, Destino_A_Home},
            {302, Cierra_Charts},
            {333, Rota_Orden_Charts},
            {335, Translucido_Delante},
            {403, Cierra_Waypoints},
            {406, Guarda_Balizas},
            {407, Guarda_Balizas_Como},
            {412, Altitudes_Balizas},
            {413, Nuevas_Balizas},
            {414, Cierra_Todas_Balizas},
            {502, Guardar_Todo},
            {806, Cierra_Rutas},
            {1005, Envia_Balizas},
            {1006, Envia_Rutas},
            {1010, Identidad_GPS},
            {1012, Test_Tiempo_Real},
            {1014, Envia_Tracks},
        };
        for (const TAlterna& a : Alternas) t.emplace(a.id, Ejecuta_Alterna);
        for (int id = 510; id <= 519; id++) t.emplace(id, Abre_Reciente);
        for (int id : {2501, 2502, 2503, 2504, 2505, 2506, 2507, 2510, 2511})
            t.emplace(id, Opcion_Ruta_Carretera);
        t.emplace(276, Conmuta_Carretera);
        Registra_Pendientes(t, TCadenaPendiente::Comun_General);
        return t;
    }();
    return tabla;
}

} // namespace

bool TVisor_ZarvoGPS_Comun::Ejecuta_Comanda_Elemento(int id, TElementoGPS* elemento, uint8_t paso,
                                                     const char* parametro)
{
    if (elemento && Ejecuta(Tabla_Elemento(), *this, {id, elemento, paso, parametro})) return true;
    return Ejecuta_Comanda(id, paso, parametro);
}

bool TVisor_ZarvoGPS_Comun::Ejecuta_Comanda(int id, uint8_t paso, const char* parametro)
{
    return Ejecuta(Tabla_General(), *this, {id, nullptr, paso, parametro});
}

TRespuestaTabla TVisor_ZarvoGPS_Comun::Respuesta_Comanda(int id, TElementoGPS* elemento) const
{
    if (elemento)
        if (const TRespuestaTabla r = Respuesta_Tabla(Tabla_Elemento(), id); r != TRespuestaTabla::Ausente) return r;
    return Respuesta_Comanda_General(id);
}

TRespuestaTabla TVisor_ZarvoGPS_Comun::Respuesta_Comanda_General(int id) const
{
    return Respuesta_Tabla(Tabla_General(), id);
}

bool TVisor_ZarvoGPS_Comun::Abre_Mapa_Indice_Zona(const TPuntoCoord& a, const TPuntoCoord& b)
{
    TStringNomFitx fichero;
    if (!Visor->Indice_Mapas->Mapa_Dos_Puntos(a, b, fichero)) return false;
    Abre_Mapa_Indice(*this, fichero);
    return true;
}

void TVisor_ZarvoGPS_Comun::Abre_Mapa_Elegido(const TStringNomFitx& fichero)
{
    Abre_Mapa_Indice(*this, fichero);
}

bool TVisor_ZarvoGPS_Comun::Abre_Mapa_Punto(const TPuntoCoord& c, TStringNomFitx& fichero, int modo)
{
    TInterfazIndiceMapas& indice = *Visor->Indice_Mapas;
    if (!indice.Mapa_Resolucion(c, IDC_Vista->Retorna_Escala(), modo, 0xFFFF, fichero)) return false;
    double resolucion = 0;
    std::vector<TItemElemRectRet> hallados;
    indice.Busca_Elementos(c, "", hallados);
    for (const TItemElemRectRet& h : hallados)
        if (h.Fichero == fichero) resolucion = h.Resolucion;
    TInterfazCjtoCharts& charts = *Visor->Cjto_Charts;
    for (int i = 0; i < charts.Num(); i++)
        if (TInterfazMapa* m = charts.Chart(i);
            m && !m->Es_Nuevo() && m->Retorna_Pixels_Metro() > resolucion && m->Contiene_Coord(c, nullptr))
            return false;
    const DString nombre = fichero;
    if (Abre_Mapa(fichero, 2, false, nullptr)) return true;
    indice.Quita_Fichero(nombre.c_str());
    return false;
}
