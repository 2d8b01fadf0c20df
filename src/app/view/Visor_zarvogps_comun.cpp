/*
 * Supplies the viewer logic that works on the document through Visor and on the drawing context
 * through IDC_Vista. Virtual operations that a concrete viewer may override have empty or negative
 * defaults here, so the shared code can call them unconditionally. Zooms, menus, selection tests
 * and closing work on shared state: the selected element with its point index, the two stored
 * pointer positions and the zoom history. Visor is null after construction and must be set before
 * the methods that reach the document are called. The transfer guard at the end brackets a device
 * transfer by stopping reception and then restarting it.
 */
#include "app/view/Visor_zarvogps_comun.h"

#include "app/settings/Config.h"
#include "app/view/Pregunta_texto.h"
#include "app/view/Servicio_envio_posiciones.h"
#include "app/view/Servicio_fotos.h"
#include "app/view/Servicio_mapas_raster.h"
#include "app/view/Servicio_relieves.h"
#include "app/view/Servicio_tiempo_real.h"
#include "app/view/Visor_zarvogps.h"
#include "base/Idioma_zarvogps.h"
#include "base/Reloj_tierra.h"
#include "base/Vector_comandas.h"
#include "data/Elemento_gps.h"
#include "data/Ruta.h"
#include "drawing/Idc_zarvogps.h"
#include "tracks/Vol_gps.h"

namespace {

constexpr int Estilo_Si_No_Pregunta = 4 + 32;
constexpr int Estilo_Error = 16;
constexpr int Boton_Si = 6;
constexpr int Separador = TItemComanda::Separador;

} // namespace

void TPilaZoomsPrevios::Empuja(const TVistaZoomPrevio& vista)
{
    // Dropping index 0 first leaves 100 entries, so the new one brings the history to exactly 101
    // and lies last, where Saca looks for it.
    if (Num() >= Maximo) Borra(0);
    Anyadir(vista);
}

bool TPilaZoomsPrevios::Saca(TVistaZoomPrevio& vista)
{
    if (Num() == 0) return false;
    vista = Elem(Num() - 1);
    Borra(Num() - 1);
    return true;
}

// The keyboard cursor is allocated here and deleted in the destructor, while the drawing context
// is only kept as a pointer and must outlive its use by this object.
TVisor_ZarvoGPS_Comun::TVisor_ZarvoGPS_Comun(IDC_ZarvoGPS* idc)
    : IDC_Vista(idc), Tracks_Transferencia(1, 1, true), Cursor_Teclas(new TCursorTeclas)
{
}

TVisor_ZarvoGPS_Comun::~TVisor_ZarvoGPS_Comun()
{
    delete Cursor_Teclas;
}

// --- Defaults of the virtual operations ---

void TVisor_ZarvoGPS_Comun::Muestra_Asociado(TElementoGPS*, const char*, int) {}

bool TVisor_ZarvoGPS_Comun::Dialogo_Guardar_Todo(int flag)
{
    return Visor->Pregunta_Guardar_Todo(flag);
}

bool TVisor_ZarvoGPS_Comun::Edita_Propiedades(TElementoGPS*, bool, int)
{
    return false;
}

TVolGPS* TVisor_ZarvoGPS_Comun::Elige_Track_Moving_Map(bool& cancelado)
{
    cancelado = false;
    return nullptr;
}

void TVisor_ZarvoGPS_Comun::Actualiza_Animacion() {}

bool TVisor_ZarvoGPS_Comun::Pon_Tiempo_Animacion(const TTempsUTC&, int)
{
    return false;
}

bool TVisor_ZarvoGPS_Comun::Inclinacion_Propia()
{
    return false;
}

void TVisor_ZarvoGPS_Comun::Arranca_Moving_Map() {}

TVideoActual* TVisor_ZarvoGPS_Comun::Video_Actual()
{
    return nullptr;
}

void TVisor_ZarvoGPS_Comun::Reanuda_Moving_Map() {}

// The sub-index is optional; when given it is set to 0, so a caller that reads it after a null
// result finds a defined value.
TElementoGPS* TVisor_ZarvoGPS_Comun::Objeto_En_Punto(const TPointIG&, int64_t* subindice)
{
    if (subindice) *subindice = 0;
    return nullptr;
}

void TVisor_ZarvoGPS_Comun::Campos_Video() {}
void TVisor_ZarvoGPS_Comun::Acaba_Edicion_Track() {}
void TVisor_ZarvoGPS_Comun::Aplica_Margenes() {}
void TVisor_ZarvoGPS_Comun::Recalcula_Vista() {}
void TVisor_ZarvoGPS_Comun::Actualiza_Titulo_Datos() {}
void TVisor_ZarvoGPS_Comun::Estado_Colorv() {}
void TVisor_ZarvoGPS_Comun::Cambio_Seleccion(TElementoGPS*) {}
void TVisor_ZarvoGPS_Comun::Herramienta_Seleccion() {}

void TVisor_ZarvoGPS_Comun::Repinta(TModoRepintado* modo)
{
    // The flag has to be on the context before its Repinta is called, since this is what turns
    // even an overlay request into a full redraw.
    if (Forzar_Repintado) IDC_Vista->repintado_total = 1;
    IDC_Vista->Repinta(modo);
}

// --- Closing everything ---

bool TVisor_ZarvoGPS_Comun::Cierra_Todo(bool guarda_sesion)
{
    TVisor_ZarvoGPS& datos = *Visor;
    if (datos.Flota->Tiempo_Real_Activo()) {
        // Any answer but yes leaves before anything has been changed, with reception still
        // running.
        if (datos.Mensaje(IdiomaVuelos.Texto(35), IdiomaGPS.Texto(1), Estilo_Si_No_Pregunta, 0) != Boton_Si)
            return false;
        datos.Flota->Para_Tiempo_Real(IDC_Vista);
        Tiempo_Real_Permitido = false;
    }
    Recalcula_Vista();
    // Both pointers are dropped while the elements still exist; after the containers are emptied
    // they would dangle.
    Pon_Objeto_Senyalado(nullptr);
    Pon_Objeto_Seleccionado(nullptr);
    // Cancelling here keeps the data open, but reception is already stopped and the selection
    // already cleared.
    if (!Dialogo_Guardar_Todo(1)) return false;
    datos.Flota->Vacia();
    // The automatic session; a failure to write it does not stop the closing.
    if (guarda_sesion && ConfigGPS->Cargar_Ultimos_Objetos) {
        DString error;
        // The session has to be written before the charts, waypoints, routes and tracks are
        // emptied below, or there would be nothing left to record.
        Guarda_Sesion(Archivo_Sesion, error);
    }
    IDC_Vista->Borra_Proyeccion();
    Poligonos_Editados = nullptr;
    {
        // The braces end this object's life right after the emptying, before the view is refitted
        // and repainted.
        TRelojTierra reloj;
        datos.Cjto_Charts->Vacia();
        datos.Balizas.Vacia();
        datos.Rutas.Vacia();
        datos.Vuelos.Vacia();
        datos.Relieves->Vacia();
        datos.Cjto_Charts->Actualiza_Relieves();
        if (datos.Cjto_Fotos) datos.Cjto_Fotos->Vacia();
    }
    Reencuadra(false, nullptr);
    Actualiza_Titulo_Datos();
    IDC_Vista->Set_Escala(-1);
    Repinta(&Modo_Repintado_Total);
    return true;
}

// --- Context menu ---

void TVisor_ZarvoGPS_Comun::Popup_Comandas(TVectorComandas& lista, bool reducido, bool sin_comunes,
                                           TElementoGPS* elemento)
{
    // Emptied before the reference test, so an early return hands back an empty list and not the
    // entries of an earlier call.
    lista.Vacia();
    if (!sin_comunes && Sin_Referencia()) return;
    const bool es_baliza = elemento && elemento->Tipo() == Tipo_Baliza;
    if (!sin_comunes) {
        auto* submenu = new TVectorComandas;
        // The submenu gets at least one entry in each case: a reduced menu holds 868 for a
        // waypoint and 450 otherwise, a full one holds 868 and 2214, preceded by 450 when the
        // element is not a waypoint.
        if (!es_baliza) submenu->Anyadir_Comanda(450);
        if (!reducido || es_baliza) submenu->Anyadir_Comanda(868);
        if (!reducido) submenu->Anyadir_Comanda(2214);
        DString titulo = IdiomaWindows.Texto(42);
        titulo += "..";
        lista.Anyadir_Submenu(titulo.c_str(), submenu);
        lista.Anyadir_Comanda(152);
        if (reducido) lista.Anyadir_Comanda(651);
        for (int id : {351, Separador, 805, 235, Separador}) lista.Anyadir_Comanda(id);
    }
    if (elemento) {
        // A chart has no selected point: it takes the request's two flags instead.
        const int indice = elemento->Tipo() == Tipo_Mapa   ? int(reducido) | int(sin_comunes) << 1
                           : elemento == Seleccionado ? Indice_Seleccion[0]
                                                      : -1;
        // For a chart, reducido is bit 0 and sin_comunes bit 1, so both set give 3. Another
        // element gets its selected point index only if it is the selection, else -1.
        elemento->Anyade_Comandas_Menu(lista, indice);
    } else if (!reducido) {
        lista.Anyadir_Comanda(329);
        lista.Anyadir_Comanda(339);
    }
}

// --- Zoom history and zooms ---

void TVisor_ZarvoGPS_Comun::Guarda_Zoom_Previo()
{
    if (Sin_Referencia()) return;
    TVistaZoomPrevio vista;
    vista.Escala = IDC_Vista->Retorna_Escala();
    if (!IDC_Vista->Pixel_a_Coord(Rect_Centro(IDC_Vista->GetRect()), vista.Centro)) return;
    // Read before the push: only the step from empty to one entry makes going back possible, so
    // later pushes skip the command refresh.
    const bool vacio = Zooms_Previos.Num() == 0;
    Zooms_Previos.Empuja(vista);
    if (vacio) Actualiza_Estado_Comandas();
}

bool TVisor_ZarvoGPS_Comun::Recupera_Zoom_Previo()
{
    TVistaZoomPrevio vista;
    if (!Zooms_Previos.Saca(vista)) return false;
    // The view being left is not pushed, so repeated calls walk further back instead of swapping
    // between two views.
    IDC_Vista->Centra_Coord_Escala(vista.Centro, vista.Escala);
    Repinta(&Modo_Repintado_Total);
    return true;
}

void TVisor_ZarvoGPS_Comun::Centra_en_Posicion(const TPuntoCoord& posicion)
{
    IDC_Vista->Centra_en_Punto(posicion, Rect_Centro(IDC_Vista->GetRect()), nullptr);
}

bool TVisor_ZarvoGPS_Comun::Selecciona_Movil_Visor(TInterfazMovil* movil)
{
    TInterfazFlota* flota = Visor->Flota.get();
    if (!movil || !flota) return false;
    int indice = -1;
    for (int i = 0; i < flota->Num_Moviles() && indice < 0; i++)
        if (flota->Movil(i) == movil) indice = i;
    if (indice < 0) return false;
    // Compared before the next line overwrites the followed index. Choosing the same mobile again
    // therefore leaves a view the user has scrolled where it is.
    const bool cambio = flota->Movil_Seguido() != indice;
    flota->Pon_Movil_Seguido(indice);
    Pon_Objeto_Seleccionado(movil);
    TPuntoCoord posicion;
    if (cambio && movil->Retorna_Posicion(posicion)) Centra_en_Posicion(posicion);
    Repinta(nullptr);
    return true;
}

bool Toca_Repintar(double duracion, double transcurrido)
{
    const double doble = 2 * duracion;
    // A paint of 0.5 s gives 1 + 0.2, so 1.2 s must pass; one of 1 s reaches the limit of 2 and
    // needs 3 s. Slow paints thus leave time for other work.
    return transcurrido >= doble + (doble >= 2 ? 1.0 : 0.2);
}

bool TVisor_ZarvoGPS_Comun::Puede_Repintar() const
{
    return Toca_Repintar(Tiempos[0], TTemps::Diferencia_Hasta_Ahora(Ultimo_Pintado).Segundos);
}

void TVisor_ZarvoGPS_Comun::Zoom_Todo()
{
    Herramienta_Seleccion();
    // Saved before the extent, rotation or scale is touched, so that going back returns to the
    // view the user had.
    Guarda_Zoom_Previo();
    IDC_Vista->repintado_total = 1;
    TRectCoord extension;
    if (!Extension_Datos(extension, true)) return;
    IDC_Vista->rotacion_usuario = 0;
    IDC_Vista->Zoom_a_Rect(extension, true);
}

bool TVisor_ZarvoGPS_Comun::Zoom_A_Elemento(TElementoGPS* elemento, double escala)
{
    TRectCoord extension;
    if (!elemento || !elemento->Calcula_Extension(extension) || !extension.Es_Valido()) return false;
    // The threshold also keeps 1 / escala from dividing by zero: 0 takes the rectangle zoom, while
    // 50000 gives a context scale of 0.00002. Neither branch pushes the zoom history; a caller
    // that wants a way back calls Guarda_Zoom_Previo first.
    if (escala > 0.00001) {
        TPuntoCoord centro;
        if (!extension.Centro(centro)) return false;
        IDC_Vista->Centra_Coord_Escala(centro, 1 / escala);
        Repinta(&Modo_Repintado_Total);
    } else {
        Zoom_A_Rect(extension, 100);
    }
    return true;
}

void TVisor_ZarvoGPS_Comun::Zoom_A_Rect(const TRectCoord& rect, double margen)
{
    if (!rect.Es_Valido()) return;
    TRectCoord r = rect;
    if (r.Es_Pequeno()) r.Amplia(margen);
    IDC_Vista->Zoom_a_Rect(r, true);
    Repinta(nullptr);
}

// --- Positions, selection and text input ---

bool TVisor_ZarvoGPS_Comun::Posicion_Referencia(TPuntoCoord& posicion, TElementoGPS*& elemento, int& indice)
{
    indice = -1;
    return Posicion_En(Punto_Raton, posicion, elemento);
}

bool TVisor_ZarvoGPS_Comun::Posicion_Click(TPuntoCoord& posicion, TElementoGPS*& elemento)
{
    return Posicion_En(Punto_Raton_Popup, posicion, elemento);
}

bool TVisor_ZarvoGPS_Comun::Posicion_En(const TPointIG& punto, TPuntoCoord& posicion, TElementoGPS*& elemento)
{
    elemento = nullptr;
    if (Sin_Referencia()) return false;
    // The pixel is converted even when the selection will replace the result, so a point that
    // cannot be converted fails the call despite a selected waypoint.
    if (!IDC_Vista->Pixel_a_Coord(punto, posicion)) return false;
    TVisor_ZarvoGPS& datos = *Visor;
    if (TBaliza* baliza = datos.Busca_Baliza(Seleccionado)) {
        posicion = baliza->coord;
        elemento = Seleccionado;
    } else if (TVolGPS* track = datos.Busca_Vuelo(Seleccionado)) {
        const int i = Indice_Seleccion[0];
        // An index of -1 or one past the track's end keeps the pointer's position and leaves
        // elemento null, which tells the caller that no selected point was used.
        if (i >= 0 && i < track->Num_Puntos()) {
            posicion = track->Punto(i).Posicion;
            elemento = Seleccionado;
        }
    }
    return true;
}

bool TVisor_ZarvoGPS_Comun::Pide_Texto(const char* pregunta, const char* titulo, DString& valor, bool& diferido)
{
    if (Callback_Pide_Texto.Codigo) {
        // The host receives valor as const, so it still holds the proposed text on return. True
        // here means only that the question was passed on; callers must test diferido before using
        // valor.
        Callback_Pide_Texto.Codigo(Callback_Pide_Texto.Objeto, pregunta, titulo, valor);
        diferido = true;
        return true;
    }
    diferido = false;
    return Pregunta_Texto(pregunta, titulo, valor);
}

bool TVisor_ZarvoGPS_Comun::Seleccion_Es_Track() const
{
    return Seleccionado && Seleccionado->Tipo() == Tipo_Track;
}

bool TVisor_ZarvoGPS_Comun::Seleccion_Es_Baliza() const
{
    return Seleccionado && Seleccionado->Tipo() == Tipo_Baliza;
}

bool TVisor_ZarvoGPS_Comun::Seleccion_Es_Ruta() const
{
    return Seleccionado && Seleccionado->Tipo() == Tipo_Ruta;
}

TRuta* TVisor_ZarvoGPS_Comun::Ruta_Seleccionada() const
{
    // The type test comes first, and the cast still yields null if the object is not really a
    // TRuta.
    return Seleccion_Es_Ruta() ? dynamic_cast<TRuta*>(Seleccionado) : nullptr;
}

// --- Position sending and the transfer guard ---

void TVisor_ZarvoGPS_Comun::Fin_Envio_Posiciones()
{
    TServicioEnvioPosiciones& servicio = Servicio_Envio_Posiciones();
    TThreadEnvioPuntosMLP* hilo = servicio.Hilo();
    // A worker that is still running, or that stopped without failing, is left untouched.
    if (!hilo || !hilo->Parado() || !hilo->Fallido()) return;
    DString texto = hilo->Texto_Error();
    if (texto.Es_Vacia()) {
        texto = "Error NULL! ";
        texto += hilo->Texto_Detalle();
    }
    // The error text was copied above because hilo must not be used once the service has removed
    // the worker.
    servicio.Borra_Hilo();
    ConfigGPS->GPRS_Sending_Enabled = false;
    Actualiza_Estado_Comandas();
    Visor->Mensaje(texto.c_str(), IdiomaGPS.Texto(1), Estilo_Error, 0);
}

TParaMovingMapComm::TParaMovingMapComm(TVisor_ZarvoGPS_Comun& comun, bool reanuda)
    : comun_(comun), tiempo_real_(comun.Visor->Flota->Tiempo_Real_Activo())
{
    if (!tiempo_real_) return;
    // The fleet's reading ports: GPS ports 0 and 1 and the tracking link.
    constexpr int Puertos_Lectura = 3;
    TInterfazFlota& flota = *comun_.Visor->Flota;
    // The active ports are noted before the stop below, while the fleet can still tell which were
    // reading. Without reanuda the loop does not run and puertos_ stays empty.
    for (int p = 0; reanuda && p < Puertos_Lectura; p++)
        if (flota.Tiempo_Real_En_Puerto(p)) puertos_.push_back(p);
    flota.Para_Tiempo_Real(comun_.IDC_Vista);
    comun_.Actualiza_Estado_Comandas();
}

TParaMovingMapComm::~TParaMovingMapComm()
{
    // Relies on the state captured at construction: if reception was off then, nothing is started
    // or resumed. The viewer and its document must outlive this guard.
    if (!tiempo_real_) return;
    for (int p : puertos_) comun_.Visor->Flota->Arranca_Tiempo_Real_Puerto(p, comun_.Visor->Evento_Datos);
    if (!puertos_.empty()) comun_.Actualiza_Estado_Comandas();
    comun_.Reanuda_Moving_Map();
}
