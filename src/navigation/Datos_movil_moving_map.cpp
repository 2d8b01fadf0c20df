/*
 * Turns the stream of records from one source into the live state of one moving object. Each
 * record becomes a point that is filtered against jumps and put in a short track of fixed length;
 * distance, speed, course and turn are worked out from its newest points. The results sit in
 * working fields that belong to the thread feeding the records, and are then copied in one go,
 * under the object's hold, to the state other threads read. Resets travel the other way, as
 * request bits that the feeding thread takes up. The odometer passes through a copy shared by all
 * the objects, which is written to the settings separately.
 */
#include "navigation/Datos_movil_moving_map.h"

#include "app/settings/Config.h"
#include "base/Config_base.h"
#include "base/Registra.h"
#include "base/Vector_comandas.h"
#include "data/Thread_block_elem.h"
#include "drawing/Tdibigymask.h"
#include "tracks/Seleccion_track.h"
#include "tracks/Vol_gps.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

namespace {

constexpr double Retardo_Minimo = 0.5;        // seconds of display delay that count
constexpr double Maximo_Retraso_Hora = 8035200; // 93 days: a device without its date
constexpr double Salto_Distancia = 100000;      // metres
constexpr double Salto_Velocidad = 500;         // m/s
constexpr double Paso_Maximo_Odometro = 10000;  // metres: a longer step is a gap
constexpr double Velocidad_Minima_Odometro = 0.5;
constexpr double Odometro_Escritura = 5000;     // metres between writes of the setting
constexpr double Umbral_Parado = 0.2, Umbral_Parado_Vehiculo = 5 / 3.6;
// The mobile's context commands: its properties, its position as the mark.
constexpr int Comanda_Propiedades = 282, Comanda_Marca_Posicion = 286;

// The odometer shared by every object: the setting is read and written on the
// interface thread only, the reading threads see this copy.
std::atomic<double> Odometro_Total{0};

// More than 100 km apart is a jump whatever the time. Below that the speed decides: 30 km in 50 s
// gives 600 m/s, a jump, while in 100 s it gives 300 m/s and passes. With equal or reversed times
// no speed exists, so the point is let through and may still be merged with one of the same time.
bool Es_Salto(const TPuntVol& a, const TPuntVol& b)
{
    const double d = a.Posicion.Distancia(b.Posicion, 1);
    if (d > Salto_Distancia) return true;
    const double dt = TTemps::Diferencia(b.Hora, a.Hora).Segundos;
    if (dt <= 0) return false;
    return d / dt > Salto_Velocidad;
}

} // namespace

// The dot test looks at the text built so far, so dots parted by a dropped character collapse too.
// For example "../a:b" first becomes ".ab" and ends as "ab". Bytes above 127 are kept, and the
// result is never empty.
DString Nombre_Fichero_Seguro(const DString& id)
{
    std::string limpio;
    for (const char* c = id.c_str(); *c; c++) {
        const unsigned char u = static_cast<unsigned char>(*c);
        if (u < 32 || u == 127 || *c == '/' || *c == '\\' || *c == ':') continue;
        // A run of dots becomes one dot: ".." would climb a folder.
        if (*c == '.' && !limpio.empty() && limpio.back() == '.') continue;
        limpio += *c;
    }
    // No hidden file and no name of a dot alone.
    while (!limpio.empty() && limpio.front() == '.') limpio.erase(0, 1);
    if (limpio.empty()) limpio = "_";
    return DString(limpio.c_str());
}

// Takes radians and gives degrees from 0 to 180, whichever way round is shorter: 350 and 10
// degrees differ by 340, which is returned as 20.
double Diferencia_Rumbos_Grados(double a, double b)
{
    double d = std::fmod(std::fabs(a - b) * 180 / std::numbers::pi, 360.0);
    return d > 180 ? 360 - d : d;
}

TDatosMovilMovingMap::TDatosMovilMovingMap(TDatos_ZarvoGPS* documento, TElementoGPS* flota, const char* nombre)
    : TInterfazMovil(flota), Nombre_(nombre ? nombre : ""), documento_(documento)
{
    // Both start equal, so an object that never moves has nothing to hand back to the shared copy.
    Cuentakilometros = Odometro_Total;
    Odometro_Guardado = Cuentakilometros;
    // The empty points first: the document makes its fleet before the datum
    // catalogue is read, and they have no position to project.
    for (int i = 0; i < Puntos_Track_Corto; i++) Track_Corto.Anyadir_Punto(new TPuntVol, -1, false);
    Track_Corto.Proyeccion.Set_Tipo(2);
}

TDatosMovilMovingMap::~TDatosMovilMovingMap()
{
    // A pending reset is taken before the comparison; otherwise the distance from before the reset
    // would return to the shared copy.
    Puerto_ = -1;
    Toma_Reinicios();
    if (Cuentakilometros != Odometro_Guardado) Odometro_Total = Cuentakilometros;
}

// Objects copy the shared value once, in their constructor, so this has to run before they are
// made for them to start from the setting.
void TDatosMovilMovingMap::Lee_Odometro_Total()
{
    Odometro_Total = ConfigGPS ? ConfigGPS->Total_Odometer.Valor() : 0;
}

// Hands over the metres run since the last write without waiting for the 5 km step. It changes the
// shared copy only; Guarda_Odometro_Total carries that to the setting.
void TDatosMovilMovingMap::Publica_Odometro()
{
    Toma_Reinicios();
    if (Cuentakilometros == Odometro_Guardado) return;
    Odometro_Total = Cuentakilometros;
    Odometro_Guardado = Cuentakilometros;
}

// The argument is a set of bits, so several resets can go in one call. The published state is
// cleared here and shows zero at once, while the working values are left to Toma_Reinicios, since
// the feeding thread may be using them.
void TDatosMovilMovingMap::Pide_Reinicio(unsigned valores)
{
    if (valores & Reinicio_Odometro) {
        Odometro_Total = 0;
        if (ConfigGPS) ConfigGPS->Total_Odometer = 0.0;
    }
    // Under the hold that publishing takes, so that no older value is published after.
    TThreadBlockElem hold(this, true);
    Reinicios_Pedidos_ |= valores;
    if (valores & Reinicio_Distancia) Estado_.Distancia_Parcial = 0;
    if (valores & Reinicio_Odometro) Estado_.Cuentakilometros = 0;
    if (valores & Reinicio_Altitud_Maxima) Estado_.Altitud_Maxima = 0;
    if (valores & Reinicio_Velocidad_Maxima) Estado_.Velocidad_Maxima = 0;
}

void TDatosMovilMovingMap::Toma_Reinicios()
{
    // Reading and clearing are one step: a bit added meanwhile is either in this round or waits
    // for the next, and is not lost.
    const unsigned r = Reinicios_Pedidos_.exchange(0);
    if (r & Reinicio_Distancia) Distancia_Parcial = 0;
    if (r & Reinicio_Odometro) {
        Cuentakilometros = 0;
        // The mark of the last write must fall with the counter. Were 12000 left here, the counter
        // would have to pass 17000 before the next write.
        Odometro_Guardado = 0;
        // A write of the shared copy since the request is undone.
        Odometro_Total = 0;
    }
    if (r & Reinicio_Altitud_Maxima) Altitud_Maxima = 0;
    if (r & Reinicio_Velocidad_Maxima) Velocidad_Maxima = 0;
}

void TDatosMovilMovingMap::Guarda_Odometro_Total()
{
    if (ConfigGPS && ConfigGPS->Total_Odometer.Valor() != Odometro_Total) ConfigGPS->Total_Odometer = Odometro_Total;
}

// Makes the object ready for a port. The short track, the odometer and the maxima keep their
// values; a heading of -1 means that none is known, and without a track nothing is left as the
// recorded one.
void TDatosMovilMovingMap::Inicializa(int puerto, TVolGPS* track)
{
    Track_Grabado = nullptr;
    Puerto_ = puerto;
    Velocidad = 0;
    Rumbo = 0;
    Rumbo_Proa = -1;
    for (double& r : Radio_Giro) r = 0;
    Aceleracion_Lateral = Aceleracion_Tangencial = 0;
    Viento_Direccion = Viento_Velocidad = 0;
    Activo = true;
    Calcular_Vectores = true;
    if (track) Pon_Track_Grabado(track);
}

// Ownership passes to this object and a track adopted earlier is destroyed, so nothing may still
// point to that one. The recorded track is not set here.
void TDatosMovilMovingMap::Adopta_Track(std::unique_ptr<TVolGPS> track)
{
    track_propio_ = std::move(track);
}

// A single wild position is held back as a suspect, not added. If the next one lies close to the
// suspect, the object really is there and it passes: after a leap of 200 km the first point is
// refused and a second one 20 m from it is taken. The first valid position has nothing to be
// compared with and is accepted.
bool TDatosMovilMovingMap::Filtra_Punto(const TPuntVol& p)
{
    if (!p.Posicion.Grados_Validos()) return false;
    if (!Tiene_Datos_) return true;
    const TPuntVol& ultimo = Track_Corto.Punto(Track_Corto.Num() - 1);
    if (Es_Salto(ultimo, p) && (!Hay_Sospechoso || Es_Salto(Punto_Sospechoso, p))) {
        Hay_Sospechoso = true;
        Punto_Sospechoso.Copia(p);
        return false;
    }
    Hay_Sospechoso = false;
    return true;
}

void TDatosMovilMovingMap::Actualiza_Distancias()
{
    const int n = Track_Corto.Num();
    // These two points exist from the start because the constructor fills the track with empty
    // ones. An empty neighbour has no valid position and gives a step of 0.
    TPuntVol& a = Track_Corto.Punto(n - 2);
    TPuntVol& b = Track_Corto.Punto(n - 1);
    const double d = a.Posicion.Grados_Validos() ? a.Posicion.Distancia(b.Posicion, 1) : 0;
    b.Distancia = Float_Acotado(a.Distancia + (d > 0 ? d : 0));
    // The point's running distance takes every step, but the odometer leaves out gaps and the
    // drift of a still receiver: a step of 12 km counts in the first and not in the second. The
    // speed tested is that of the previous record, as Anyade updates it after this call.
    if (d > 0 && d <= Paso_Maximo_Odometro && Velocidad >= Velocidad_Minima_Odometro) {
        Cuentakilometros += d;
        Distancia_Parcial += d;
        if (Cuentakilometros - Odometro_Guardado > Odometro_Escritura) {
            Odometro_Total = Cuentakilometros;
            Odometro_Guardado = Cuentakilometros;
        }
    }
}

void TDatosMovilMovingMap::Actualiza_Rumbo_Velocidad(const TDatosGPSActual& r)
{
    const int n = Track_Corto.Num() - 1;
    // The first position has no neighbour to measure against.
    const bool previo = Track_Corto.Punto(n - 1).Posicion.Grados_Validos();
    // Speed comes from the track's points; the record's own value serves only for the first
    // position, with a negative one taken as 0.
    Velocidad = previo ? Track_Corto.Retorna_Velocidad(n) : std::max(0.0, r.Velocidad);
    const bool vehiculo = ConfigGPS && ConfigGPS->XX_OffRoadOnRoadMode.Valor() == 1 && ConfigGPS->Vehicle_Type.Valor() >= 2;
    // The vehicle limit is 5 km/h, about 1.39 m/s. At 1 m/s a vehicle therefore counts as stopped
    // and anything else as moving.
    Parado = Velocidad < (vehiculo ? Umbral_Parado_Vehiculo : Umbral_Parado);
    TTempsUTC ahora;
    ahora.Ahora();
    // The course changes only while moving, so the scatter of a still receiver does not turn it. A
    // negative course in the record means none, and the bearing from the previous point is used
    // instead.
    if (!Parado) {
        const TPuntVol& a = Track_Corto.Punto(n - 1);
        const TPuntVol& b = Track_Corto.Punto(n);
        const bool del_gps = (!ConfigGPS || ConfigGPS->Use_GPS_bearing.Valor()) && r.Rumbo >= 0;
        if (del_gps || previo) Rumbo = del_gps ? r.Rumbo : a.Posicion.Rumbo(b.Posicion);
        Hora_Ultimo_Movimiento = ahora;
    } else if (Hora_Ultimo_Movimiento.Es_Nulo()) {
        // An object that has not moved yet counts its rest from its first record.
        Hora_Ultimo_Movimiento = ahora;
    }
    if (r.Hay_Rumbo_Proa) Rumbo_Proa = r.Rumbo_Proa;
    if (Velocidad > Velocidad_Maxima) Velocidad_Maxima = Velocidad;
    const double altitud = Track_Corto.Punto(n).Retorna_Altitud();
    if (altitud > Altitud_Maxima) Altitud_Maxima = altitud;
}

void TDatosMovilMovingMap::Actualiza_Giro()
{
    if (!Calcular_Vectores) return;
    Radio_Giro[2] = Radio_Giro[1];
    Radio_Giro[1] = Radio_Giro[0];
    double radio = 0;
    vector3D aceleracion{0, 0, 0};
    Track_Corto.Retorna_Aceleraciones(Track_Corto.Num() - 1, radio, Aceleracion_Lateral, Aceleracion_Tangencial, false,
                                      aceleracion);
    // With almost no lateral acceleration the path is straight, which is noted as radius 0.
    Radio_Giro[0] = std::fabs(Aceleracion_Lateral) < 0.0001 ? 0 : radio;
    Sentido_Giro = 0;
    bool cerrado = false, positivos = true, negativos = true;
    for (double r : Radio_Giro) {
        if (std::fabs(r) <= 2000) cerrado = true;
        if (!(r > 0)) positivos = false;
        if (!(r < 0)) negativos = false;
    }
    // A turn needs one radius of 2000 or less and the same sign in all three. Radii 500, 800 and
    // 3000 give -1; a single 0 or opposite sign gives 0, so one noisy point does not announce a
    // turn.
    if (cerrado) Sentido_Giro = positivos ? -1 : negativos ? 1 : 0;
}

// Returns true only when the record added a new point. A refused or merged record, or an
// exception, gives false; the exception is logged and does not reach the caller.
bool TDatosMovilMovingMap::Anyade(bool /*forzar*/, const TDatosGPSActual& registro)
{
    // This position counts from the values reset before it; a reset asked while it is
    // taken is taken again as it is published.
    Toma_Reinicios();
    try {
        TPuntVol p;
        registro.A_Punto_Vol(p);
        p.Hora.Normaliza_Campos();
        TTempsUTC ahora;
        ahora.Ahora();
        if (TTemps::Diferencia(ahora, p.Hora).Segundos > Maximo_Retraso_Hora) p.Hora = ahora;
        {
            // The raw record is stored before the filter, so readers get its data even when its
            // position is refused. The hold covers just this copy.
            TThreadBlockElem hold(this, true);
            Datos = registro;
            if (!registro.Textos[1].Es_Vacia()) Texto_Linea2 = registro.Textos[1];
        }
        if (!registro.Textos[Texto_Propiedad].Es_Vacia()) {
            std::lock_guard<std::mutex> l(propiedades_mutex_);
            Propiedades_Recibidas_.push_back(registro.Textos[Texto_Propiedad]);
        }
        // The filter is called first on purpose of order: its suspect is updated even by a record
        // that does not take part.
        if (!Filtra_Punto(p) || !registro.Participa_Id) return false;
        // Records of the same time complete one point instead of adding another. They still
        // refresh speed, course and state below, but add no distance and leave before navigation
        // and recording.
        const bool fundido = Track_Corto.Funde_Punto_Igual_Hora(p);
        Tiene_Datos_ = true;
        Activo = true;
        const bool grabando = Grabacion_Activa() && Track_Grabado;
        if (fundido) {
            if (grabando) {
                TThreadBlockElem hold(Track_Grabado, true);
                Track_Grabado->Funde_Punto_Igual_Hora(p);
            }
        } else {
            {
                // Other threads copy this track under the same hold. Adding first and then
                // dropping the oldest keeps the length constant, so the last two points are there
                // for the calculations.
                TThreadBlockElem hold(&Track_Corto, true);
                Track_Corto.Anyadir_Punto(new TPuntVol(p), -1, false);
                if (Track_Corto.Num() > Puntos_Track_Corto) Track_Corto.Borra_Punto(0, false);
            }
            Recalcular_Prevision = true;
            // The setting is written when the minute changes, not on each record.
            if (Es_GPS_Propio() && ConfigGPS && p.Hora.Minuto != Minuto_Ultima_Posicion) {
                Minuto_Ultima_Posicion = p.Hora.Minuto;
                DString texto;
                p.Posicion.Escribe_Texto(texto, ",", 0);
                ConfigGPS->LastGPSPosition = texto.c_str();
            }
            Actualiza_Distancias();
        }
        Actualiza_Rumbo_Velocidad(registro);
        Actualiza_Giro();
        if (Es_GPS_Propio() && registro.Hay_Viento) {
            Viento_Velocidad = registro.Viento_Velocidad;
            // The wind comes relative to the bow, so the heading is added, or the course when no
            // heading is known.
            Viento_Direccion = registro.Viento_Direccion + (Rumbo_Proa >= 0 ? Rumbo_Proa : Rumbo);
        }
        if (Track_Grabado && registro.Num_Satelites >= 1) Track_Grabado->Campos_Punto.Anyadir_Campo_IGC(13, 2);
        Publica_Estado();
        if (fundido) return false;
        Actualiza_Navegacion();
        Graba_Punto(p);
        Anyade_Punto_Grabacion_Vectorial(p);
        return true;
    } catch (...) {
        Registra_Linea("catch(...) => TDatosMovilMovingMap::Anyade");
        return false;
    }
}

bool TDatosMovilMovingMap::Retorna_Posicion(TPuntoCoord& posicion)
{
    TDatosPosTrack d;
    d.Mascara = TDatosPosTrack::Pide_Posicion;
    posicion = Datos_Retardados(d) ? d.Posicion : Posicion();
    return posicion.Es_Valido();
}

bool TDatosMovilMovingMap::Datos_Retardados(TDatosPosTrack& datos, const TTempsUTC* hora)
{
    const double retardo = Config_Base().Animacion_Retardada.Valor_Dif().Segundos;
    // The pointer is copied once, so the test, the hold and the reading all use the same track.
    TVolGPS* track = Track_Grabado;
    if (retardo <= Retardo_Minimo || !track) return false;
    TTempsUTC t;
    if (hora) t = *hora;
    else t.Ahora();
    // With a delay of 2 s, a request at 12:00:10 reads the track at 12:00:08, between recorded
    // points if need be.
    t.Suma_Segundos(TDifTemps(-retardo));
    TThreadBlockElem hold(track, false);
    return track->Interpola_Punto_Tiempo(t, datos);
}

// Only position, course and speed are moved back in time; the rest stays as last published. A
// track course of 0, east, becomes an azimuth of a quarter turn.
TEstadoMovil TDatosMovilMovingMap::Estado_Retardado()
{
    TEstadoMovil e = Estado_Copia();
    TDatosPosTrack d;
    d.Mascara = TDatosPosTrack::Pide_Posicion | TDatosPosTrack::Pide_Rumbo | TDatosPosTrack::Pide_Velocidad;
    if (!Datos_Retardados(d)) return e;
    e.Posicion = d.Posicion;
    // The track gives its course counter-clockwise from east; the state's is an azimuth.
    e.Rumbo = std::fmod(std::numbers::pi / 2 - d.Rumbo + 2 * std::numbers::pi, 2 * std::numbers::pi);
    e.Rumbo_Proa = -1;
    e.Velocidad = d.Velocidad;
    return e;
}

TPuntoCoord TDatosMovilMovingMap::Posicion() const
{
    auto& corto = const_cast<TVolGPS&>(Track_Corto);
    TThreadBlockElem hold(&corto, false);
    return corto.Num() ? corto.Punto(corto.Num() - 1).Posicion : TPuntoCoord();
}

void TDatosMovilMovingMap::Publica_Estado()
{
    TThreadBlockElem hold(this, true);
    // Taken inside the hold, so a reset asked earlier is already in the values copied below, and
    // one asked later clears the published state itself.
    Toma_Reinicios();
    const TPuntVol& p = Track_Corto.Punto(Track_Corto.Num() - 1);
    Estado_.Posicion = p.Posicion;
    Estado_.Hora = p.Hora;
    Estado_.Velocidad = Velocidad;
    Estado_.Rumbo = Rumbo;
    Estado_.Rumbo_Proa = Rumbo_Proa;
    Estado_.Radio_Giro = Radio_Giro[0];
    Estado_.Aceleracion_Tangencial = Aceleracion_Tangencial;
    Estado_.Aceleracion_Lateral = Aceleracion_Lateral;
    Estado_.Viento_Direccion = Viento_Direccion;
    Estado_.Viento_Velocidad = Viento_Velocidad;
    Estado_.Cuentakilometros = Cuentakilometros;
    Estado_.Distancia_Parcial = Distancia_Parcial;
    Estado_.Altitud_Maxima = Altitud_Maxima;
    Estado_.Velocidad_Maxima = Velocidad_Maxima;
    Estado_.Sentido_Giro = Sentido_Giro;
    Publicados_++;
}

// Projects the last published position along its course, by 300 km at most. When nearly still, or
// if the projection fails, it gives the present position and still returns true; false means there
// is no position.
bool TDatosMovilMovingMap::Posicion_Adelantada(double metros, TPuntoCoord& posicion)
{
    const TEstadoMovil e = Estado_Copia();
    if (!e.Posicion.Es_Valido()) return false;
    posicion = e.Posicion;
    if (metros <= 0.1 || e.Velocidad <= 0.1) return true;
    TPuntoCoord adelante;
    if (e.Posicion.Punto_a_Distancia(adelante, e.Rumbo, std::min(metros, 300000.0))) posicion = adelante;
    return true;
}

TEstadoMovil TDatosMovilMovingMap::Estado_Copia()
{
    TThreadBlockElem hold(this, false);
    return Estado_;
}

TDatosGPSActual TDatosMovilMovingMap::Datos_Copia()
{
    TThreadBlockElem hold(this, false);
    return Datos;
}

DString TDatosMovilMovingMap::Texto_Linea2_Copia()
{
    TThreadBlockElem hold(this, false);
    return Texto_Linea2;
}

void TDatosMovilMovingMap::Copia_Track_Corto(std::vector<TPuntoCoord>& puntos)
{
    TThreadBlockElem hold(&Track_Corto, false);
    puntos.clear();
    // The empty points that fill the track at the start are left out, so the result may be shorter
    // than the track or empty.
    for (int i = 0; i < Track_Corto.Num(); i++)
        if (Track_Corto.Punto(i).Posicion.Es_Valido()) puntos.push_back(Track_Corto.Punto(i).Posicion);
}

void TDatosMovilMovingMap::Retorna_Nombre(DString& texto)
{
    texto = Nombre_;
}

bool TDatosMovilMovingMap::Anyade_Comandas_Menu(TVectorComandas& comandas, int)
{
    comandas.Anyadir_Comanda(Comanda_Propiedades, true);
    if (!Nombre_.Es_Vacia()) comandas.Anyadir_Comanda(Comanda_Marca_Posicion);
    return true;
}

bool TDatosMovilMovingMap::Calcula_Extension(TRectCoord& rect)
{
    // Before the first accepted position the object must not widen the rectangle.
    if (!Activo || !Tiene_Datos_) return false;
    const TPuntoCoord p = Posicion();
    if (!p.Es_Valido()) return false;
    rect.Anyadir_Punto(p, 0, true);
    return true;
}
