// The moving map: at each new position the view follows the fleet's followed
// mobile (track-up rotation, keep zone or look-ahead centring); other mobiles are
// only redrawn.

#include "app/settings/Config.h"
#include "app/view/Servicio_mapas_raster.h"
#include "app/view/Servicio_relieves.h"
#include "app/view/Servicio_tiempo_real.h"
#include "app/view/Simulador_moving_map.h"
#include "app/view/Visor_zarvogps.h"
#include "app/view/Visor_zarvogps_comun.h"
#include "app/view/Moving_map_visor.h"
#include "app/view/Navegacion_flota.h"
#include "base/Idioma_zarvogps.h"
#include "base/Registra.h"
#include "coords/Angulos.h"
#include "data/Vec_balizas.h"
#include "drawing/Idc_zarvogps.h"
#include "tracks/Datos_gps_actual.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double Margen_Zona = 0.15;        // keep zone of mode 1, fraction of the window
constexpr double Margen_Zona_Centro = 0.4999; // modes 2 and 3: a few pixels at the centre
constexpr double Umbral_Giro_Raster = 0.6;  // radians before raster charts are turned
constexpr double Umbral_Giro_Vectorial = 0.001;

bool Reentrada_Tiempo_Real = false;
constexpr intptr_t Codigo_Nuevos_Datos = 4, Codigo_Error_Puerto = 1; // codes of the real-time message

// The waypoint whose proximity alarm sounded last; only compared, never read.
const TBaliza* Ultima_Proximidad = nullptr;

// Entering a waypoint's proximity radius sounds once; leaving it and coming back
// sounds again.
void Alarma_Proximidad(TVisor_ZarvoGPS& visor, const TPuntoCoord& posicion)
{
    TBaliza* b = visor.Balizas.Busca_Baliza_Cerca(posicion);
    if (b == Ultima_Proximidad) return;
    Ultima_Proximidad = b;
    if (TNavegacionFlota* n = b ? dynamic_cast<TNavegacionFlota*>(visor.Flota.get()) : nullptr) n->Avisa_Proximidad(*b);
}

bool Dentro(const TRect& r, const TPointIG& p)
{
    return p.x >= r.left && p.x <= r.right && p.y >= r.top && p.y <= r.bottom;
}

// After an automatic map change: a view that showed no real chart comes to 1 pixel
// per metre; in the most-detailed mode a view zoomed beyond twice or below half the
// new chart's resolution comes to that bound.
void Ajusta_Zoom_Cambio_Mapa(TVisor_ZarvoGPS_Comun& v, bool solo_nuevo, int cambio)
{
    IDC_ZarvoGPS& idc = *v.IDC_Vista;
    if (solo_nuevo) {
        idc.Zoom(idc.zoom, nullptr, false);
        return;
    }
    const double resolucion = v.Visor->Cjto_Charts->Retorna_Pixels_Metro_Ultimo();
    if (cambio != 1 || resolucion < 1e-8) return;
    const double relativo = idc.zoom / resolucion;
    if (relativo > 2) Zoom_Resolucion_Mapa(v, 2);
    else if (relativo < 0.5) Zoom_Resolucion_Mapa(v, 0.5);
}

} // namespace

TRect Zona_Moving_Map(const TRect& cliente, int modo, bool track_up, bool perspectiva)
{
    const int w = cliente.right - cliente.left, h = cliente.bottom - cliente.top;
    if (modo == 2 && track_up) {
        const TPointIG c(cliente.left + w / 2, cliente.top + (perspectiva ? h * 5 / 6 : h * 3 / 4));
        return TRect(c.x - 1, c.y - 1, c.x + 1, c.y + 1);
    }
    const double k = modo == 2 || modo == 3 ? Margen_Zona_Centro : Margen_Zona;
    const int dx = int(k * w), dy = int(k * h);
    return TRect(cliente.left + dx, cliente.top + dy, cliente.right - dx, cliente.bottom - dy);
}

// A reading error stops that port and is shown with the port's number (after the
// first port).
static void Error_Tiempo_Real(TVisor_ZarvoGPS& visor, int puerto)
{
    TInterfazFlota* flota = visor.Flota.get();
    if (!flota) return;
    DString texto;
    if (puerto != 0) texto << "GPS #" << int32_t(puerto + 1) << " ";
    if (puerto >= 0 && puerto <= 9) texto << flota->Error_Puerto(puerto).c_str();
    flota->Para_Tiempo_Real_Puerto(*visor.IDC_Vista, puerto);
    visor.Actualiza_Estado_Comandas();
    visor.Repinta(nullptr);
    if (!texto.Es_Vacia()) visor.Mensaje(texto.c_str(), IdiomaGPS.Texto(1), 16, 0);
}

void TVisor_ZarvoGPS_Comun::MsgTiempoReal(intptr_t codigo, intptr_t parametro)
{
    if (Reentrada_Tiempo_Real) Registra_Linea("Reentra en TVisor_ZarvoGPS_Comun::MsgTiempoReal");
    Reentrada_Tiempo_Real = true;
    Fin_Envio_Posiciones();
    try {
        if (codigo == Codigo_Nuevos_Datos) Actualiza_Moving_Map(*this);
        if (codigo == Codigo_Error_Puerto) Error_Tiempo_Real(*Visor, int(parametro));
    } catch (...) {
        Registra_Linea("catch(...) en  TVisor_ZarvoGPSPocket::MsgTiempoReal");
    }
    Reentrada_Tiempo_Real = false;
}

std::function<void()>& Hook_Moving_Map_3D()
{
    static std::function<void()> hook;
    return hook;
}

std::function<void()>& Hook_Sigue_Movil_3D()
{
    static std::function<void()> hook;
    return hook;
}

bool Actualiza_Moving_Map(TVisor_ZarvoGPS_Comun& v)
{
    TInterfazFlota* flota = v.Visor ? v.Visor->Flota.get() : nullptr;
    if (!flota) return false;
    for (int k = 0; k < flota->Num_Moviles(); k++)
        if (TInterfazMovil* m = flota->Movil(k)) m->Envia_Puntos_MLP();
    const int i = flota->Movil_A_Seguir();
    if (i >= 0) {
        Repaint_Nuevo_Punto_Moving_Map(v, i, true, true);
        if (Hook_Moving_Map_3D()) Hook_Moving_Map_3D()();
        return true;
    }
    if (v.Sin_Referencia()) {
        v.Repinta(&Modo_Repintado_Total);
        return true;
    }
    return false;
}

bool Repaint_Nuevo_Punto_Moving_Map(TVisor_ZarvoGPS_Comun& v, int indice, bool repinta, bool fuerza)
{
    TInterfazFlota& flota = *v.Visor->Flota;
    TInterfazMovil* movil = flota.Movil(indice);
    TPuntoCoord posicion;
    if (!movil || !movil->Retorna_Posicion(posicion)) return false;
    // A view without data comes to the mobile first.
    if (v.Sin_Referencia()) {
        TRectCoord r;
        r.Anyadir_Punto(posicion, 0, true);
        r.Amplia(500);
        v.Ajusta_Vista(r);
    }
    if (indice != flota.Movil_Seguido()) {
        if (repinta) v.Repinta(nullptr);
        return true;
    }
    Alarma_Proximidad(*v.Visor, posicion);
    Navegacion_OnRoad(v);
    Carga_Relieve_en_Coordenada(v, posicion);
    movil->Comprueba_Prevision();
    IDC_ZarvoGPS& idc = *v.IDC_Vista;
    const int modo = ConfigGPS->CenterMode_MovingMap.Valor();
    const bool track_up = ConfigGPS->TrackUp_MovingMap.Valor();
    bool movido = idc.proyectivo != 0;

    // Track-up: the view turns to the course once it has changed by the threshold.
    const double angulo = track_up && (modo == 2 || modo == 3) ? Dif_Angulos(movil->Rumbo_Actual(), 0) : 0;
    const bool raster = v.Visor->Cjto_Charts && v.Visor->Cjto_Charts->Hay_Charts();
    if (std::fabs(Dif_Angulos(angulo, -idc.rotacion_usuario)) > (raster ? Umbral_Giro_Raster : Umbral_Giro_Vectorial)) {
        idc.rotacion_usuario = -angulo;
        idc.Zoom(1.0, nullptr);
        movido = true;
    }

    const TRect cliente = idc.GetRect();
    TPuntoCoord objetivo = posicion;
    // North-up mode 2 looks ahead: the point 0.8 of the way to the nearer window
    // edge along the course comes to the centre.
    if (modo == 2 && !track_up) {
        TPuntoCoord centro, arriba, derecha;
        const TPointIG c = Rect_Centro(cliente);
        if (idc.Pixel_a_Coord(c, centro) && idc.Pixel_a_Coord(TPointIG(c.x, cliente.top), arriba) &&
            idc.Pixel_a_Coord(TPointIG(cliente.right, c.y), derecha)) {
            const double d = 0.8 * std::min(centro.Distancia(arriba, 1), centro.Distancia(derecha, 1));
            if (d > 0) movil->Posicion_Adelantada(d, objetivo);
        }
    }
    // The map under the mobile changes by the setting's selection mode.
    const int cambio = ConfigGPS->CambioMapa_MovingMap.Valor();
    TInterfazCjtoCharts* charts = v.Visor->Cjto_Charts.get();
    const bool solo_nuevo = charts && charts->Solo_Chart_Nuevo();
    if (cambio != 0 && charts && Abre_Mapa_en_Coordenada(v, posicion, 2, cambio)) {
        idc.rotacion_usuario = 0;
        Ajusta_Zoom_Cambio_Mapa(v, solo_nuevo, cambio);
        movido = true;
    }
    TPointIG p;
    if (!idc.Coord_a_Pixel(objetivo, p)) return false;
    const TRect zona = Zona_Moving_Map(cliente, modo, track_up, idc.proyectivo != 0);
    const bool fuera = !Dentro(zona, p) && (modo != 0 || movido);
    // A view the user moved by hand stays where it is until the map is recentred,
    // which the command states then offer.
    const bool centra = (movido || fuera) && !idc.centro_desplazado;
    if (idc.centro_desplazado != v.Recentrado_Ofrecido) {
        v.Recentrado_Ofrecido = idc.centro_desplazado;
        v.Actualiza_Estado_Comandas();
    }
    if (!repinta) return false;
    if (centra || movido) {
        // The followed point comes to the middle of the keep zone.
        if (centra) idc.Centra_en_Punto(idc.proyectivo ? posicion : objetivo, Rect_Centro(zona), nullptr);
        v.Repinta(&Modo_Repintado_Total);
    } else if (fuerza) {
        v.Repinta(nullptr);
    }
    return false;
}

// The pixels per metre the index gives for a map file; 0 when it is not indexed.
static double Pixels_Metro_Indice(TInterfazIndiceMapas& indice, const TStringNomFitx& fichero)
{
    for (int i = 0; i < indice.Num_Mapas(); i++)
        if (TInterfazMapa* m = indice.Mapa(i); m && m->fichero == fichero) return m->Retorna_Pixels_Metro();
    return 0;
}

bool Abre_Mapa_en_Coordenada(TVisor_ZarvoGPS_Comun& v, const TPuntoCoord& c, int modo_apertura, int seleccion)
{
    TVisor_ZarvoGPS& d = *v.Visor;
    if (!d.Indice_Mapas || !d.Cjto_Charts || seleccion < 1 || seleccion > 4) return false;
    TInterfazMapa* ultimo = d.Cjto_Charts->Retorna_Ultimo_Chart();
    const double pm_ultimo = ultimo ? ultimo->Retorna_Pixels_Metro() : 0;
    const double referencia = seleccion == 1 ? -1 : seleccion == 2 ? v.IDC_Vista->zoom : pm_ultimo;
    const int tipo = ConfigGPS->XX_OffRoadOnRoadMode.Valor() == 1 ? 1 : 2;
    TStringNomFitx fichero;
    if (!d.Indice_Mapas->Mapa_Resolucion(c, referencia, seleccion, tipo, fichero) &&
        !d.Indice_Mapas->Mapa_Resolucion(c, referencia, seleccion, 0xFFFF, fichero))
        return false;
    if (ultimo) {
        if (ultimo->fichero == fichero) return false;
        // A more detailed chart that still covers the position stays.
        if (pm_ultimo > Pixels_Metro_Indice(*d.Indice_Mapas, fichero) && !ultimo->Es_Nuevo() &&
            ultimo->Contiene_Coord(c, nullptr))
            return false;
    }
    if (seleccion == 4) d.Cjto_Charts->Cierra_Todos();
    const DString nombre = fichero;
    const bool abierto = v.Abre_Mapa(fichero, modo_apertura, false, nullptr) != nullptr;
    if (!abierto) d.Indice_Mapas->Quita_Fichero(nombre.c_str());
    return abierto;
}

// The indexed elevation model under the position, loaded when the document has
// none; one that fails to open is reported, or else taken out of the index.
static bool Carga_Relieve_Indice(TVisor_ZarvoGPS_Comun& v, const TPuntoCoord& c, bool informa)
{
    TVisor_ZarvoGPS& d = *v.Visor;
    if (!d.Relieves || d.Relieves->Num() > 0) return true;
    TRectCoord r;
    r.Anyadir_Punto(c, 0, true);
    DString fichero;
    if (!d.Indice_Mapas || !d.Indice_Mapas->Busca_Relieve_Rect(r, fichero)) return false;
    const TStringNomFitx nombre(fichero.c_str());
    if (v.Anyadir_Relieve(nombre, informa, nullptr))
        ConfigGPS->Relieves = nombre.Directorio().c_str();
    else if (!informa)
        d.Indice_Mapas->Quita_Relieve(fichero.c_str());
    return true;
}

bool Carga_Relieve_en_Coordenada(TVisor_ZarvoGPS_Comun& v, const TPuntoCoord& c)
{
    return Carga_Relieve_Indice(v, c, false);
}

bool Carga_Relieve_en_Rect(TVisor_ZarvoGPS_Comun& v, const TRectCoord& r)
{
    TPuntoCoord centro;
    return r.Centro(centro) && Carga_Relieve_Indice(v, centro, true);
}

void Zoom_Resolucion_Mapa(TVisor_ZarvoGPS_Comun& v, double factor)
{
    const double r = v.Visor->Cjto_Charts->Retorna_Pixels_Metro_Ultimo();
    if (r < 1e-8) return;
    IDC_ZarvoGPS& idc = *v.IDC_Vista;
    idc.repintado_total = 1;
    idc.Zoom(1 / ((r * factor) / idc.zoom), nullptr, false);
    const double resto = (r * factor) / idc.zoom;
    if (resto > 1.001 || resto < 0.995) idc.Zoom(1 / resto, nullptr, false);
}

bool Nuevo_Punto_Moving_Map(TVisor_ZarvoGPS_Comun& v, int indice, const TDatosGPSActual& registro, bool repinta)
{
    TInterfazFlota* flota = v.Visor ? v.Visor->Flota.get() : nullptr;
    TInterfazMovil* movil = flota ? flota->Movil(indice) : nullptr;
    if (!movil) return false;
    const bool tomado = movil->Anyade_Registro(registro) && repinta;
    return Repaint_Nuevo_Punto_Moving_Map(v, indice, repinta, repinta) || tomado;
}

bool Simulador_Activo(TVisor_ZarvoGPS_Comun& v)
{
    TInterfazFlota* flota = v.Visor ? v.Visor->Flota.get() : nullptr;
    return flota && flota->Simulador && flota->Simulador->Activo();
}

bool Conmuta_Simulador(TVisor_ZarvoGPS_Comun& v, bool inicia, const char* fichero)
{
    TInterfazFlota* flota = v.Visor ? v.Visor->Flota.get() : nullptr;
    if (!flota) return false;
    auto& simulador = flota->Simulador;
    if (!inicia) {
        if (Simulador_Activo(v)) flota->Para_Simulacion();
        if (simulador) simulador->Para();
        return true;
    }
    if (!simulador) simulador = std::make_unique<TSimuladorMovingMap>();
    DString error;
    if (!simulador->Inicia(fichero, error)) {
        v.Visor->Mensaje(error.c_str(), "ZarvoGPS", 16, 0);
        return false;
    }
    simulador->Movil = flota->Inicia_Simulacion();
    return simulador->Movil >= 0;
}

void Paso_Simulador(TVisor_ZarvoGPS_Comun& v)
{
    if (!Simulador_Activo(v)) return;
    TInterfazFlota& flota = *v.Visor->Flota;
    TSimuladorMovingMap& simulador = *flota.Simulador;
    if (simulador.Movil < 0 || simulador.Movil >= flota.Num_Moviles()) {
        simulador.Para();
        return;
    }
    TDatosGPSActual registro;
    if (simulador.Siguiente_Posicion(registro)) Nuevo_Punto_Moving_Map(v, simulador.Movil, registro, true);
}
