/*
 * Answers questions about the state of commands by reading the viewer and its document afresh on
 * each call; no answer is cached here. The viewer pointer is borrowed and may be null, as may the
 * sets and the fleet it holds, so the getters test each link before using it and fall back to 0,
 * false or, where absence means nothing stands in the way, true. Several answers build on others,
 * so a change to Num_Relieves, Tiempo_Real or Navegacion reaches the ones derived from them.
 */
#include "app/mainwindow/Condiciones_visor.h"

#include "app/settings/Config.h"
#include "app/view/Navegacion_flota.h"
#include "app/view/Servicio_fotos.h"
#include "app/view/Servicio_gps.h"
#include "app/view/Servicio_mapas_raster.h"
#include "app/view/Servicio_mapas_vectoriales.h"
#include "app/view/Servicio_portapapeles.h"
#include "app/view/Servicio_relieves.h"
#include "app/view/Servicio_tiempo_real.h"
#include "app/view/Visor_zarvogps.h"
#include "data/Cjto_balizas.h"
#include "data/Track_ruta_base.h"
#include "drawing/Idc_zarvogps.h"

#include <cmath>

bool TCondicionesVisor::Referenciado() const
{
    return referenciado_ || (visor_ && !visor_->Sin_Referencia());
}

int32_t TCondicionesVisor::Accion() const
{
    return visor_ ? visor_->Modo_Raton : 0;
}

bool TCondicionesVisor::Capa_Edicion() const
{
    return visor_ && visor_->Poligonos_Editados;
}

bool TCondicionesVisor::Linea_Edicion() const
{
    // The edited set is known here only by a pointer, so an installed query turns it into the
    // polyline interface. Without that query, or when it yields null, no line counts as edited.
    const TConsultaCjtoEditado& consulta = Consulta_Cjto_Editado();
    TInterfazCjtoPolilineas* cjto =
        Capa_Edicion() && consulta.Como_Interfaz ? consulta.Como_Interfaz(visor_->Poligonos_Editados) : nullptr;
    return cjto && cjto->Polilinea_Actual();
}

bool TCondicionesVisor::Portapapeles_Propio() const
{
    return Servicio_Portapapeles().Hay_Datos_Pegables();
}

bool TCondicionesVisor::Seleccion() const
{
    return visor_ && visor_->Seleccionado;
}

bool TCondicionesVisor::Seleccion_Libre() const
{
    // The negative form of Seleccion with one exception: a selected element lets the command
    // through unless it carries the layer flag. Without a viewer the answer is true.
    return !visor_ || !visor_->Seleccionado || !visor_->Seleccionado->Tiene_Flag(Flag_Capa_De_Mapa);
}

int32_t TCondicionesVisor::Num_Cartas() const
{
    return visor_ && visor_->Cjto_Charts ? visor_->Cjto_Charts->Num() : 0;
}

bool TCondicionesVisor::Solo_Carta_Nueva() const
{
    // A viewer without a chart set counts as holding only the new chart, which keeps
    // Documento_Con_Datos from taking it for data.
    return !visor_ || !visor_->Cjto_Charts || visor_->Cjto_Charts->Solo_Chart_Nuevo();
}

int32_t TCondicionesVisor::Num_Tracks() const
{
    return visor_ ? visor_->Vuelos.Vuelos.Num() : 0;
}

int32_t TCondicionesVisor::Num_Rutas() const
{
    return visor_ ? visor_->Rutas.Num() : 0;
}

int32_t TCondicionesVisor::Num_Relieves() const
{
    return visor_ && visor_->Relieves ? visor_->Relieves->Num() : 0;
}

int32_t TCondicionesVisor::Num_Grupos_Fotos() const
{
    return visor_ && visor_->Cjto_Fotos ? visor_->Cjto_Fotos->Num_Hijos() : 0;
}

bool TCondicionesVisor::Relieve_TIN() const
{
    // Num_Relieves() == 1 already proves that the viewer and its relief set exist, so element 0
    // can be read without testing them again. Two or more reliefs give false, whatever their kind.
    return Num_Relieves() == 1 && visor_->Relieves->Relieve(0)->Regenerable();
}

bool TCondicionesVisor::Fichero_Balizas() const
{
    TBalizas* b = visor_ ? visor_->Balizas_Activas() : nullptr;
    // A set with a file name counts even with no waypoints in it, and so does an unnamed set that
    // holds some.
    return b && (!b->fichero.Es_Vacia() || b->Num_Balizas() > 0);
}

bool TCondicionesVisor::Documento_Con_Datos() const
{
    // Charts count only when they are more than the untouched new one: a document with just that
    // chart is still empty, while one live link is enough to fill it.
    return Num_Tracks() > 0 || Num_Rutas() > 0 || Num_Relieves() > 0 || Fichero_Balizas() || Tiempo_Real() ||
           (Num_Cartas() > 0 && !Solo_Carta_Nueva());
}

bool TCondicionesVisor::Historia_Zoom() const
{
    return visor_ && visor_->Zooms_Previos.Num() > 0;
}

bool TCondicionesVisor::Perspectiva() const
{
    return visor_ && visor_->IDC_Vista && visor_->IDC_Vista->proyectivo;
}

int32_t TCondicionesVisor::Estado_Animacion() const
{
    return visor_ ? visor_->Estado_Animacion() : 0;
}

bool TCondicionesVisor::Centro_Desplazado() const
{
    return visor_ && visor_->IDC_Vista && visor_->IDC_Vista->centro_desplazado;
}

bool TCondicionesVisor::Tiempo_Real() const
{
    return visor_ && visor_->Flota && visor_->Flota->Tiempo_Real_Activo();
}

bool TCondicionesVisor::Puerto_Vivo(int puerto) const
{
    return visor_ && visor_->Flota && visor_->Flota->Tiempo_Real_En_Puerto(puerto);
}

bool TCondicionesVisor::Puerto0_Vivo() const
{
    return Puerto_Vivo(Puerto_Primero);
}

bool TCondicionesVisor::Puerto1_Vivo() const
{
    return Puerto_Vivo(Puerto_Segundo);
}

bool TCondicionesVisor::Protocolo1() const
{
    return ConfigGPS && ConfigGPS->Puertos.Existe(Puerto_Segundo);
}

bool TCondicionesVisor::Protocolo1_Tiempo_Real() const
{
    // The settings are asked first, so the protocol service is queried only for a port that is
    // configured.
    return Protocolo1() && Protocolos_GPS().Tiempo_Real_Puerto(Puerto_Segundo);
}

bool TCondicionesVisor::Enlace_Seguimiento() const
{
    return Puerto_Vivo(Puerto_Seguimiento);
}

bool TCondicionesVisor::Usuario_Seguimiento() const
{
    return ConfigGPS && !ConfigGPS->GPRS_User_Name.Valor().Es_Vacia();
}

bool TCondicionesVisor::Movil_Grabando() const
{
    // Tiempo_Real() is true only with a viewer and a fleet, so both can be used here without a
    // test. Swapping the two operands would lose that protection.
    return Tiempo_Real() && visor_->Flota->Movil_Graba_Track();
}

bool TCondicionesVisor::Grabacion_Carretera() const
{
    return visor_ && visor_->Flota && visor_->Flota->Track_Grabacion_Vectorial();
}

TNavegacionFlota* TCondicionesVisor::Navegacion() const
{
    return visor_ && visor_->Flota ? Navegacion_Flota(*visor_) : nullptr;
}

bool TCondicionesVisor::Movil_Navegando() const
{
    TNavegacionFlota* n = Navegacion();
    return n && n->Estado_Navegacion() != TNavegacionFlota::Sin_Navegacion;
}

bool TCondicionesVisor::Movil_Con_Ruta() const
{
    double tramo = 0;
    TNavegacionFlota* n = Navegacion();
    // Only the presence of a route matters; the position that the call writes into tramo is
    // dropped.
    return n && n->Ruta_Seguida(tramo);
}

int32_t TCondicionesVisor::Indice_Ruta_Movil() const
{
    double tramo = -1;
    TNavegacionFlota* n = Navegacion();
    // tramo holds a fractional position along the route, and its whole part is the index: 2.7
    // gives 2. With no navigation or no route the answer is -1, since 0 is a valid index.
    return n && n->Ruta_Seguida(tramo) ? int32_t(std::floor(tramo)) : -1;
}

int32_t TCondicionesVisor::Puntos_Ruta_Movil() const
{
    double tramo = 0;
    TNavegacionFlota* n = Navegacion();
    TTrackRutaBase* ruta = n ? n->Ruta_Seguida(tramo) : nullptr;
    // A route without a waypoint element counts as 0 points, the same as no route.
    return ruta && ruta->Elemento_Balizas ? ruta->Elemento_Balizas->Num_Balizas() : 0;
}
