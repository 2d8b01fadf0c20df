/*
 * Plays a recorded track as if its positions were arriving now. Inicia loads the track and keeps
 * the offset between the present and its first point; Siguiente_Posicion then fills a record in
 * the way the setting Tipo_Simulador_Movingmap selects at each call. Value 0 interpolates at the
 * shifted time, 1 hands out the points one after another, and other values only mark the record as
 * valid. Para clears the active flag and the mobile but keeps the track loaded, and
 * Siguiente_Posicion does not look at that flag, so callers test Activo themselves.
 */
#include "app/view/Simulador_moving_map.h"

#include "app/settings/Config.h"
#include "tracks/Datos_gps_actual.h"
#include "tracks/Punt_vol.h"
#include "tracks/Seleccion_track.h"
#include "tracks/Vol_gps.h"

#include <cmath>
#include <numbers>

namespace {

// The track's altitudes as a receiver gives them; absent ones are not given.
void Toma_Altitudes(TDatosGPSActual& registro, double gps, double baro)
{
    // An absent altitude leaves the record's earlier number in place, so a reader must look at the
    // flag before the value.
    registro.Hay_Altitud_GPS = gps > Altitud_Ausente;
    if (registro.Hay_Altitud_GPS) registro.Altitud_GPS = gps;
    registro.Hay_Altitud_Baro = baro > Altitud_Ausente;
    if (registro.Hay_Altitud_Baro) registro.Altitud_Baro = baro;
}

} // namespace

TSimuladorMovingMap::TSimuladorMovingMap() = default;
TSimuladorMovingMap::~TSimuladorMovingMap() = default;

bool TSimuladorMovingMap::Inicia(const char* fichero, DString& error)
{
    // The simulator stays inactive unless all the steps succeed. The new track is moved in only at
    // the end, so a failed start keeps the earlier one loaded.
    activo_ = false;
    auto track = std::make_unique<TVolGPS>(nullptr, TVolGPS::TSinColor{});
    if (!track->Abre_Fichero(TStringNomFitx(fichero), error, nullptr, false)) return false;
    if (track->Num() == 0) {
        error = "the track has no points";
        return false;
    }
    track_ = std::move(track);
    TTempsUTC ahora;
    ahora.Ahora();
    // For a track whose first point is at 10:00:00, started at 15:30:00, the offset is 19800 s; a
    // request at 15:30:10 then looks up 10:00:10.
    desfase_ = TTemps::Diferencia(ahora, track_->Punto(0).Hora);
    siguiente_ = 0;
    activo_ = true;
    return true;
}

void TSimuladorMovingMap::Para()
{
    activo_ = false;
    Movil = -1;
}

int TSimuladorMovingMap::Num_Puntos() const
{
    return track_ ? track_->Num() : 0;
}

bool TSimuladorMovingMap::Siguiente_Posicion(TDatosGPSActual& registro)
{
    TTempsUTC ahora;
    ahora.Ahora();
    return Siguiente_Posicion(registro, ahora);
}

bool TSimuladorMovingMap::Siguiente_Posicion(TDatosGPSActual& registro, const TTempsUTC& ahora)
{
    if (!track_) return false;
    // These two are set before a position is known, so callers must go by the return value and not
    // by Posicion_Valida.
    registro.Posicion_Valida = true;
    registro.Estado = TDatosGPSActual::Estado_Datos;
    switch (ConfigGPS->Tipo_Simulador_Movingmap.Valor()) {
    case 0: {
        TTempsUTC hora = ahora;
        hora.Suma_Segundos(TDifTemps(-desfase_.Segundos));
        TDatosPosTrack d;
        d.Mascara = TDatosPosTrack::Pide_Posicion | TDatosPosTrack::Pide_Rumbo |
                    TDatosPosTrack::Pide_Velocidad | TDatosPosTrack::Pide_Altitud_GPS |
                    TDatosPosTrack::Pide_Altitud_Baro | TDatosPosTrack::Pide_Vario;
        if (!track_->Interpola_Punto_Tiempo(hora, d) || d.Despues_Final) return false;
        registro.Coord = d.Posicion;
        registro.Hora = ahora;
        registro.Velocidad = d.Velocidad;
        Toma_Altitudes(registro, d.Altitud_GPS, d.Altitud_Baro);
        // The track's vertical speed, as its speed: one derived from the 200 ms steps
        // would be the slope of one leg, not the track's.
        registro.Hay_Vario = registro.Hay_Altitud_GPS || registro.Hay_Altitud_Baro;
        if (registro.Hay_Vario) registro.Vario = d.Vario;
        // The track's heading is counter-clockwise from east; the record's is true.
        registro.Rumbo = std::fmod(std::numbers::pi / 2 - d.Rumbo + 4 * std::numbers::pi, 2 * std::numbers::pi);
        return true;
    }
    case 1: {
        // Once the last point is out every call gives false until Inicia resets the index: with
        // three points, the fourth call fails. Speed, heading and vertical speed are not written
        // in this mode.
        if (siguiente_ >= track_->Num()) return false;
        const TPuntVol& p = track_->Punto(siguiente_++);
        registro.Coord = p.Posicion;
        registro.Hora = ahora;
        Toma_Altitudes(registro, p.Altitud_GPS, p.Altitud_Baro);
        return true;
    }
    default:
        return true;
    }
}
