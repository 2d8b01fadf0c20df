// Navigation of a moving object: the target waypoint or the followed route, the
// distances, bearing, approach speed and times after every position, and the
// announcement of the waypoints reached.

#include "navigation/Datos_movil_moving_map.h"

#include "app/settings/Config.h"
#include "base/Registra.h"
#include "data/Baliza.h"
#include "data/Contenedor.h"
#include "data/Thread_block_elem.h"
#include "data/Track_ruta_base.h"
#include "navigation/Thread_pitidos.h"
#include "app/view/Servicio_rutas_carretera.h"

#include <cmath>

namespace {

constexpr double Cerca_Ruta = 20;            // metres: on the route for the approach announcement
constexpr double Velocidad_Maxima_Nav = 1000; // m/s: a larger rate of change is a jump of target
constexpr double Sin_Distancia = 55;          // metres: nearer, a manoeuvre is announced without its distance
constexpr double Cerca_Siguiente = 250;       // metres: a nearer next waypoint is chained with "then"
constexpr int32_t Voz_Entonces = 600;

} // namespace

void TDatosMovilMovingMap::Reinicia_Navegacion()
{
    TThreadBlockElem hold(this, true);
    Ruta_ = nullptr;
    Objetivo_ = nullptr;
    Nav_ = TNavegacion();
    // Without a previous distance the next update computes no speed across the change of target;
    // other changes of target clear it too.
    Hay_Nav_Anterior = false;
}

// The target is kept as a plain pointer, not owned. While a route is followed, one of its
// waypoints moves progress to the leg that leads there: waypoint 3 gives leg 2, waypoint 0 gives
// -1. A target outside the route, or null, ends the following of it.
void TDatosMovilMovingMap::Pon_Objetivo(TBaliza* baliza)
{
    TThreadBlockElem hold(this, true);
    Objetivo_ = baliza;
    Hay_Nav_Anterior = false;
    if (!Ruta_) return;
    const int i = baliza ? Ruta_->Elemento_Balizas->Indice_Baliza(baliza) : -1;
    if (i < 0) Ruta_ = nullptr;
    else Nav_.Indice_Tramo = i - 1;
}

// Returns this object when a route was newly taken, and null when it is cleared, already followed
// or the object's own recorded track. Following starts on the way to waypoint inicio, so 0 gives
// leg -1.
TDatosMovilMovingMap* TDatosMovilMovingMap::Pon_Ruta(TTrackRutaBase* ruta, int inicio, bool en_carretera)
{
    TThreadBlockElem hold(this, true);
    // Set before the early return, so calling again with the same route can still change its road
    // flag.
    Ruta_Carretera_ = ruta && en_carretera;
    if (ruta == Ruta_ || (ruta && static_cast<TElementoGPS*>(ruta) == Track_Grabado)) return nullptr;
    Ruta_ = ruta;
    if (!ruta) Objetivo_ = nullptr;
    Nav_.Indice_Tramo = inicio - 1;
    Nav_.Distancia_Tramo = -1;
    Nav_.Contador_Fuera = 0;
    Hay_Nav_Anterior = false;
    return ruta ? this : nullptr;
}

void TDatosMovilMovingMap::Avanza_Tramo(int pasos)
{
    {
        TThreadBlockElem hold(this, true);
        if (!Ruta_) return;
        // The fraction within the leg is dropped first: from 2.7 one step forward gives 3 and one
        // back gives 1. The lower bound -1 is the way to the first waypoint.
        Nav_.Indice_Tramo = std::max(-1.0, std::floor(Nav_.Indice_Tramo) + pasos);
        Hay_Nav_Anterior = false;
    }
    Actualiza_Navegacion();
}

bool TDatosMovilMovingMap::Tiene_Navegacion()
{
    TThreadBlockElem hold(this, false);
    return Ruta_ || Objetivo_;
}

bool TDatosMovilMovingMap::Puede_Retroceder()
{
    TThreadBlockElem hold(this, false);
    return Ruta_ && Nav_.Indice_Tramo >= 0;
}

bool TDatosMovilMovingMap::Puede_Avanzar()
{
    TThreadBlockElem hold(this, false);
    // The last leg has index count - 2: with five waypoints a step forward is possible while the
    // index is below 3.
    return Ruta_ && Ruta_->Elemento_Balizas->Num_Balizas() - 2 > Nav_.Indice_Tramo;
}

TTrackRutaBase* TDatosMovilMovingMap::Ruta_Seguida()
{
    TThreadBlockElem hold(this, false);
    return Ruta_;
}

bool TDatosMovilMovingMap::Ruta_En_Carretera()
{
    TThreadBlockElem hold(this, false);
    return Ruta_ && Ruta_Carretera_;
}

bool TDatosMovilMovingMap::Pide_Recalculo(double segundos)
{
    TThreadBlockElem hold(this, true);
    if (!Ruta_ || !Ruta_Carretera_ || Nav_.Contador_Fuera <= 0) return false;
    TTempsUTC ahora;
    ahora.Ahora();
    if (ahora.A_Segundos_1970() - Nav_.Hora_Fuera.A_Segundos_1970() <= segundos) return false;
    // Restarting the clock here spaces the requests: while the object stays away, the next true
    // comes after another segundos.
    Nav_.Hora_Fuera = ahora;
    return true;
}

TBaliza* TDatosMovilMovingMap::Objetivo_Actual()
{
    TThreadBlockElem hold(this, false);
    return Objetivo_;
}

TDatosMovilMovingMap::TNavegacion TDatosMovilMovingMap::Navegacion_Copia()
{
    TThreadBlockElem hold(this, false);
    return Nav_;
}

TBaliza& TDatosMovilMovingMap::Crea_Baliza_Posicion()
{
    if (!Baliza_Posicion_) {
        Baliza_Posicion_ = std::make_unique<TBaliza>(this);
        Baliza_Posicion_->nombre = Nombre_.Es_Vacia() ? DString("GPS") : Nombre_;
    }
    Baliza_Posicion_->coord = Posicion();
    return *Baliza_Posicion_;
}

void TDatosMovilMovingMap::Pon_Home_Objetivo()
{
    const TPuntoCoord aqui = Posicion();
    {
        TThreadBlockElem hold(this, true);
        if (!Baliza_Home_) Baliza_Home_ = std::make_unique<TBaliza>(this);
        Baliza_Home_->coord = aqui;
        Baliza_Home_->nombre = "Home";
        Baliza_Home_->simbolo = "Residence 2";
        Ruta_ = nullptr;
        Objetivo_ = Baliza_Home_.get();
        Hay_Nav_Anterior = false;
    }
    Actualiza_Navegacion();
}

// Moves progress along the route to the given position and picks what to steer for. The caller
// holds this object's lock and has checked Ruta_. The whole part of progress is the leg: 2.4 is on
// the way from waypoint 2 to 3. Returns false once no waypoint lies ahead, and the caller then
// clears the navigation.
bool TDatosMovilMovingMap::Navega_Rutas(const TPuntoCoord& posicion, double& restante, TBaliza*& objetivo,
                                        bool& proyectado)
{
    TTrackRutaBase& ruta = *Ruta_;
    TBalizasBase& marcas = *ruta.Elemento_Balizas;
    TThreadBlockElem hold_ruta(&ruta, false);
    Nav_.Distancia_Ruta = 0;
    double progreso = Nav_.Indice_Tramo < 0 ? -1 : Nav_.Indice_Tramo;
    double distancia = Nav_.Distancia_Tramo;
    TPuntoCoord punto;
    const bool cambio =
        ruta.Avanza_Posicion(progreso, distancia, posicion, proyectado, punto, &Track_Corto.Proyeccion);
    Nav_.Indice_Tramo = progreso;
    Nav_.Distancia_Tramo = distancia;
    const int n = marcas.Num_Balizas();
    const int k = int(std::floor(progreso));
    // Length of the route from the next waypoint to the end; the caller adds the distance to that
    // waypoint.
    restante = ruta.Distancia_Hasta_Final(std::max(0, k + 1));
    if (k + 1 < n) {
        objetivo = &marcas.Retorna_Baliza(k + 1);
        if (!proyectado) {
            // Hora_Fuera is stamped at the first position away, so Pide_Recalculo can measure how
            // long it has lasted.
            if (Nav_.Contador_Fuera++ == 0) Nav_.Hora_Fuera.Ahora();
        } else {
            // Steering is for the point on the route, under the next waypoint's name and symbol; a
            // separate waypoint is used so that the route's own is not moved.
            if (!Objetivo_En_Ruta_) Objetivo_En_Ruta_ = std::make_unique<TBaliza>(this);
            Objetivo_En_Ruta_->nombre = objetivo->nombre;
            Objetivo_En_Ruta_->simbolo = objetivo->simbolo;
            Objetivo_En_Ruta_->coord = punto;
            Nav_.Distancia_Ruta = posicion.Distancia(punto, 1);
            // Along the route, plus the way back to it: next waypoint at 5000 m, object at 4200 m
            // and 30 m aside gives 830 m.
            Nav_.Distancia_Objetivo = ruta.Distancia_Desde_Inicio(k + 1) - distancia + Nav_.Distancia_Ruta;
            const int lejos = ConfigGPS ? ConfigGPS->Dist_To_Recalc_OnRoad.Valor() : 50;
            if (Nav_.Distancia_Ruta >= lejos) {
                if (Nav_.Contador_Fuera++ == 0) Nav_.Hora_Fuera.Ahora();
            } else {
                Nav_.Contador_Fuera = 0;
            }
            objetivo = Objetivo_En_Ruta_.get();
        }
        Objetivo_ = &marcas.Retorna_Baliza(k + 1);
        // Approach is announced close to the route and past its start; a change of leg announces
        // the waypoint just left behind instead, except on road routes.
        if (!cambio && Nav_.Distancia_Ruta < Cerca_Ruta && progreso > 0.001)
            Avisa_Baliza(marcas.Retorna_Baliza(k + 1), false, Nav_.Distancia_Objetivo);
        else if (cambio && k >= 0 && !ruta.Tiene_Ruta_Carretera())
            Avisa_Baliza(marcas.Retorna_Baliza(k), true, 0);
        return true;
    }
    // The last waypoint passed: its arrival, then the route ends.
    if (n > 1 && cambio) Avisa_Baliza(marcas.Retorna_Baliza(n - 1), true, 0);
    return false;
}

void TDatosMovilMovingMap::Actualiza_Navegacion()
{
    try {
        TThreadBlockElem hold(this, true);
        if (!Ruta_ && !Objetivo_) {
            Nav_.Velocidad_Aproximacion = Velocidad;
            return;
        }
        const int ultimo = Track_Corto.Num() - 1;
        if (ultimo < 1 || !Track_Corto.Punto(ultimo).Posicion.Es_Valido()) return;
        const TPuntVol& p = Track_Corto.Punto(ultimo);
        const TPuntoCoord posicion = p.Posicion;
        double restante = 0;
        TBaliza* objetivo = Objetivo_;
        bool proyectado = false;
        double distancia_nav = 0;
        if (Ruta_) {
            if (!Navega_Rutas(posicion, restante, objetivo, proyectado)) {
                Ruta_ = nullptr;
                Objetivo_ = nullptr;
                Nav_ = TNavegacion();
                Hay_Nav_Anterior = false;
                return;
            }
            distancia_nav = Nav_.Distancia_Tramo;
        }
        if (!objetivo) return;
        if (!proyectado) Nav_.Distancia_Objetivo = posicion.Distancia(objetivo->coord, 1);
        // Negated so that approaching counts as positive, like progress along a route: from 500 m
        // to 480 m in 2 s gives (-480 + 500) / 2 = 10 m/s.
        if (!Ruta_) distancia_nav = -Nav_.Distancia_Objetivo;
        Nav_.Rumbo_Objetivo = posicion.Rumbo(objetivo->coord);
        Nav_.Distancia_Final = Nav_.Distancia_Objetivo + restante;
        // The rate of change of the navigation distance between the last two positions.
        double v = 0;
        if (Hay_Nav_Anterior) {
            const double dt = TTemps::Diferencia(p.Hora, Hora_Nav_Anterior).Segundos;
            // Points with the same time leave v at 0 instead of dividing by zero.
            if (dt >= 0.001) v = (distancia_nav - Distancia_Nav_Anterior) / dt;
            if (std::fabs(v) > Velocidad_Maxima_Nav) v = 0;
        }
        Distancia_Nav_Anterior = distancia_nav;
        Hora_Nav_Anterior = p.Hora;
        Hay_Nav_Anterior = true;
        Nav_.Velocidad_Aproximacion = v;
        TDifTemps tiempo;
        double segundos_tramo = 0;
        // Times supplied by the route come first. Otherwise distance is divided by the approach
        // speed, 800 m at 10 m/s giving 80 s; moving away gives negative times, and standing still
        // gives -1.
        if (Ruta_ && Ruta_->Tiempo_Tramo(int(Nav_.Indice_Tramo), Nav_.Distancia_Tramo, segundos_tramo, tiempo)) {
            Nav_.Tiempo_Objetivo = segundos_tramo;
            Nav_.Tiempo_Final = tiempo.Segundos;
        } else if (std::fabs(v) >= 0.0001) {
            Nav_.Tiempo_Objetivo = Nav_.Distancia_Objetivo / v;
            Nav_.Tiempo_Final = Nav_.Distancia_Final / v;
        } else {
            Nav_.Tiempo_Objetivo = Nav_.Tiempo_Final = -1;
        }
    } catch (...) {
        Registra_Linea("catch(...) => TDatosMovilMovingMap::Actualiza_Navegacion");
    }
}

void TDatosMovilMovingMap::Anuncia_Cercania(bool llegado)
{
    TThreadBlockElem hold(this, false);
    if (!Ruta_) return;
    const int siguiente = int(std::floor(Nav_.Indice_Tramo)) + 1;
    TBalizasBase& marcas = *Ruta_->Elemento_Balizas;
    if (marcas.Existe_Baliza(siguiente) && Nav_.Distancia_Ruta < Cerca_Ruta && Nav_.Indice_Tramo > 0.001)
        Avisa_Baliza(marcas.Retorna_Baliza(siguiente), llegado, Nav_.Distancia_Objetivo);
}

// Collects the sounds for a waypoint and plays them as one list. An arrival goes ahead at once; an
// approach does so when a distance stored in the waypoint's container has just been passed. Order
// in the list is distance, manoeuvre or attached sound, then the next waypoint.
void TDatosMovilMovingMap::Avisa_Baliza(const TBaliza& baliza, bool llegado, double distancia)
{
    // A road route speaks its manoeuvres by itself: the voices of the waypoint's code.
    const bool habla = Ruta_ && Ruta_->Tiene_Ruta_Carretera();
    const int32_t codigo = habla ? baliza.icono_garmin : 0;
    DString fichero = Sonido_Adjunto(baliza);
    Vector<DString> cola;
    bool debido = false;
    if (!llegado && baliza.contenedor) {
        // Five seconds ahead; each announcement distance passed sounds once.
        const double d = distancia - 5 * Velocidad;
        // At 20 m/s a waypoint 300 m away counts as 200 m, and that reduced distance is the one
        // spoken.
        debido = baliza.contenedor->Quita_Superados(d);
        if (debido && d > Sin_Distancia) Voces_Distancia(d, cola);
    }
    if (!llegado && !debido) return;
    // The configured alarm stands in when the waypoint has neither a sound nor a manoeuvre code.
    if (fichero.Es_Vacia() && !codigo && ConfigGPS && ConfigGPS->Waypoint_Alarm.Valor())
        fichero = ConfigGPS->Nombre_Fitx_Alarma.Valor();
    if (!fichero.Es_Vacia() || codigo) {
        if (!Voces_Maniobra(codigo, cola) && !fichero.Es_Vacia()) cola.Anyadir(fichero);
        Encadena_Siguiente(baliza, habla, cola);
    }
    // Told even when no sound was found, ahead of the return below.
    if (Observador_Avisos) Observador_Avisos(baliza, llegado);
    if (cola.Num() == 0) return;
    std::vector<DString> lista;
    for (int i = 0; i < cola.Num(); i++) lista.push_back(cola[i]);
    if (Observador_Voces) Observador_Voces(lista);
    // Only sound files play; nothing attached is started as a program.
    Sonidos().Reproduce_Lista(lista, false);
}

// Adds "then" and the next waypoint's voices or sound when that waypoint is less than 250 m
// further along the route; a waypoint outside the followed route adds nothing.
void TDatosMovilMovingMap::Encadena_Siguiente(const TBaliza& baliza, bool habla, Vector<DString>& cola)
{
    if (!Ruta_ || !Ruta_->Elemento_Balizas) return;
    TBalizasBase& marcas = *Ruta_->Elemento_Balizas;
    const int i = marcas.Indice_Baliza(&baliza);
    if (i < 0 || !marcas.Existe_Baliza(i + 1) || Ruta_->Distancia_Entre_Balizas(i, i + 1) >= Cerca_Siguiente) return;
    const int antes = cola.Num();
    if (!Voces_Maniobra(Voz_Entonces, cola)) return;
    const int tras_entonces = cola.Num();
    const TBaliza& siguiente = marcas.Retorna_Baliza(i + 1);
    if (!habla || !Voces_Maniobra(siguiente.icono_garmin, cola)) {
        const DString f = Sonido_Adjunto(siguiente);
        if (!f.Es_Vacia()) cola.Anyadir(f);
    }
    // "Then" alone says nothing: taken back.
    if (cola.Num() == tras_entonces)
        while (cola.Num() > antes) cola.Borra(cola.Num() - 1);
}

DString Sonido_Adjunto(const TBaliza& baliza)
{
    // Retorna_Contenedor is not const, hence the cast; a waypoint without a container gives an
    // empty name.
    TContenedor* adjuntos = const_cast<TBaliza&>(baliza).Retorna_Contenedor(0);
    return adjuntos ? DString(adjuntos->Fichero_Tipo(1).c_str()) : DString();
}

void Suena_Baliza(const TBaliza& baliza, bool alarma_defecto)
{
    DString fichero = Sonido_Adjunto(baliza);
    if (fichero.Es_Vacia() && alarma_defecto && ConfigGPS && ConfigGPS->Waypoint_Alarm.Valor())
        fichero = ConfigGPS->Nombre_Fitx_Alarma.Valor();
    // Only sound files play; nothing attached is started as a program.
    if (!fichero.Es_Vacia() && TThreadPitidos::Es_Fichero_Sonido(fichero)) Sonidos().Reproduce_Sonido(fichero, false);
}
