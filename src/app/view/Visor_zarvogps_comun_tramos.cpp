// Commands on one segment of a track: split it, delete it, save it as a track.

#include "app/view/Comandas_tramos.h"

#include "app/view/Mensaje_zarvo.h"
#include "app/view/Servicio_intercambio.h"
#include "app/view/Servicio_tiempo_real.h"
#include "app/view/Visor_zarvogps.h"
#include "app/view/Visor_zarvogps_comun.h"
#include "base/Idioma_zarvogps.h"
#include "data/Thread_block_elem.h"
#include "drawing/Idc_coord.h"
#include "tracks/Tramos_track.h"
#include "tracks/Vol_gps.h"

namespace {

constexpr int Linea_Borra_Tramo = 215; // flights section

TTramoTrack* Seccion(const TComandaComun& c)
{
    return c.Elemento && c.Elemento->Tipo() == Tipo_Tramo_Track ? static_cast<TTramoTrack*>(c.Elemento) : nullptr;
}

// The track and a point of the segment: a section element's own first point, else
// the track point nearest the context menu's click.
bool Punto_Tramo(TVisor_ZarvoGPS_Comun& v, const TComandaComun& c, TVolGPS*& track, int& punto)
{
    if (TTramoTrack* s = Seccion(c)) {
        if (!s->Vol || !s->Rango_Valido()) return false;
        track = s->Vol;
        punto = s->Indice_Inicio;
        return true;
    }
    int i = -1;
    TVecVuelos& vuelos = v.Visor->Vuelos;
    if (v.Busca_Punto_Track_Cercano(v.Punto_Raton_Popup, i, punto) < 0 || !vuelos.Vuelos.Existe(i)) return false;
    track = &vuelos.Vuelo(i);
    return punto >= 0 && punto < track->Num();
}

void Refresca(TVisor_ZarvoGPS_Comun& v, TVolGPS* track)
{
    v.Reencuadra(false, track);
    v.Repinta(&Modo_Repintado_Total);
}

} // namespace

void Parte_Tramo_Cursor(TVisor_ZarvoGPS_Comun& v, const TComandaComun& c)
{
    TVolGPS* track = nullptr;
    int punto = -1;
    if (!Punto_Tramo(v, c, track, punto) || !v.Visor->Confirma_Modificar_Firmado(track, false)) return;
    {
        TThreadBlockElem hold(track, true);
        track->Parte_Tramo(punto);
    }
    Refresca(v, track);
}

void Borra_Tramo_Cursor(TVisor_ZarvoGPS_Comun& v, const TComandaComun& c)
{
    TVolGPS* track = nullptr;
    int punto = -1;
    if (!Punto_Tramo(v, c, track, punto)) return;
    if (v.Visor->Mensaje(IdiomaVuelos.Texto(Linea_Borra_Tramo), IdiomaGPS.Texto(1), Estilo_Si_No | Estilo_Pregunta, 0) !=
        Respuesta_Si)
        return;
    // A live mobile's track is written by its reading thread: the mobile deletes the
    // section, else it is deleted under the hold.
    if (!v.Visor->Flota->Borra_Tramo_Movil(track, punto)) {
        TThreadBlockElem hold(track, true);
        if (punto < track->Num()) track->Borra_Tramo(punto);
    }
    Refresca(v, track);
}

void Guarda_Tramo_Como(TVisor_ZarvoGPS_Comun& v, const TComandaComun& c)
{
    TVolGPS* track = nullptr;
    int punto = -1;
    if (!Punto_Tramo(v, c, track, punto)) return;
    TVolGPS tramo(nullptr);
    {
        TThreadBlockElem hold(track, false);
        const TTramoTrack* s = Seccion(c);
        const int primero = s ? s->Indice_Inicio : track->Busca_Inicio_Tramo(punto);
        const int ultimo = s ? s->Indice_Final : track->Busca_Fin_Tramo(punto);
        if (primero < 0 || ultimo < 0 || ultimo - primero < 2) return;
        track->Copia_Tramo(tramo, primero, ultimo);
        DString nombre = track->fichero.Nombre_Sin_Ext();
        nombre << "_subtrack.TRK";
        tramo.fichero.Pon_Dir_Nombre(track->fichero.Directorio().c_str(), nombre.c_str());
    }
    tramo.Recalculate();
    Guarda_Elemento_Como(tramo);
}
