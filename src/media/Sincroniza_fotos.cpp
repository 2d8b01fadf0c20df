#include "media/Sincroniza_fotos.h"

#include "base/Monitor_proc.h"
#include "base/Temps.h"
#include "data/Contenedor.h"
#include "data/Thread_block_elem.h"
#include "media/Foto.h"
#include "media/Fotos.h"
#include "tracks/Punt_vol.h"
#include "tracks/Seleccion_track.h"
#include "tracks/Vol_gps.h"

namespace {

// Universal minus local time for a photo taken at that local time: the track's own
// zone, else the computer's zone rules in force on that date.
TDifTemps Desfase_Track(TVolGPS& track, const TTemps& local)
{
    if (track.Hay_Zona_Horaria) return track.Zona_Horaria;
    return Zona_Horaria_En_Local(local);
}

// The point index and position of one photo; false when it is skipped.
bool Situa_Foto(TDades& d, TFoto& foto, TResultadoFoto& r)
{
    TTemps local;
    DString error;
    if (!foto.exif.Lee_Fecha(local, error)) return false;
    TTemps utc(local, Desfase_Track(*d.track, local), true);
    utc.Normaliza_Campos();
    utc.Suma_Segundos(TDifTemps(d.desfase_camara));
    const TTempsUTC hora(utc);
    const int i = d.track->Busca_Punto_Hora(hora, false);
    if (i < 0) return false;
    TDatosPosTrack pos;
    pos.Mascara = TDatosPosTrack::Pide_Posicion;
    if (!d.track->Interpola_Punto_Tiempo(hora, pos)) return false;
    TPuntoCoord p = pos.Posicion;
    TPuntVol& punto = d.track->Puntos.Elem(i);
    if (d.adjuntar) {
        p = punto.Posicion;
        if (!punto.Adjuntos) punto.Adjuntos = new TContenedor(&punto);
        punto.Adjuntos->Anyadir_Fitx(foto.fichero.c_str(), 0, "");
        d.track->Marca_Modificado();
        d.fotos_adjuntadas++;
    }
    if (d.posicionar) {
        foto.Pon_Posicion(p);
        d.fotos_posicionadas++;
    }
    r.punto = i;
    r.longitud = p.longitud;
    r.latitud = p.latitud;
    return true;
}

} // namespace

bool Sincroniza_Fotos(TDades& d, TMonitorProc* monitor, TResultadoFoto* resultados)
{
    d.fotos_posicionadas = d.fotos_adjuntadas = 0;
    if (!d.fotos || !d.track) return true;
    const int n = d.fotos->fotos.Num();
    if (monitor) monitor->Pon_Total(n);
    if (!d.adjuntar && !d.posicionar) return true;
    // The points may gain attachments: no other thread reads the track meanwhile.
    TThreadBlockElem hold(d.track, true);
    for (int k = 0; k < n; k++) {
        TResultadoFoto r;
        Situa_Foto(d, d.fotos->Foto(k), r);
        if (resultados) resultados[k] = r;
        if (monitor) monitor->Avanza();
    }
    return true;
}

bool Sincroniza_Fotos_Track(void* datos, DString&, TMonitorProc* monitor)
{
    return Sincroniza_Fotos(*static_cast<TDades*>(datos), monitor, nullptr);
}
