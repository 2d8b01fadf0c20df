// The fleet's live mobiles in the 3-D view: their models, picking them, the
// moving-map viewpoints that follow the current mobile, and the joystick's camera
// moves of the play tick.

#include "view3d/Visor3d.h"

#include "app/settings/Config.h"
#include "app/view/Datos_zarvogps.h"
#include "base/Config_base.h"
#include "data/Baliza.h"
#include "data/Campos.h"
#include "navigation/Datos_movil_moving_map.h"
#include "navigation/Joystick.h"
#include "tracks/Seleccion_track.h"
#include "tracks/Vol_gps.h"
#include "view3d/Cache_3di.h"
#include "view3d/Objetos_3d.h"
#include "view3d/Simulador.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// The field that names a mobile's model file.
constexpr int Campo_Modelo = 170;
// A picked mobile is looked for this high above the terrain (m).
constexpr double Elevacion_Movil = 10;
// Closer than this the eye is in the cockpit of the followed mobile (m).
constexpr double Distancia_Cabina = 10;
// The camera follows the mobile from behind at this distance (m).
constexpr double Distancia_Detras = 1000;
constexpr uint32_t Amarillo = 0x00FFFF;

// The joystick's axis functions that move the camera.
enum : int { Eje_Rumbo = 1, Eje_Cabeceo = 4, Eje_Pan_X = 7, Eje_Pan_Y = 8, Eje_Zoom = 9, Eje_Altura = 10 };
// The joystick configurations of the 3-D view: following an object, free flight.
constexpr int Joystick_Siguiendo = 1, Joystick_Libre = 2;
constexpr uint32_t Espera_Busqueda_Joystick = 2000;

bool Retardo_Largo()
{
    return Config_Base().Animacion_Retardada.Valor_Dif().Segundos > 0.5;
}

const TElementoGPS* Elemento(const TInterfazMovil* m)
{
    return m;
}

} // namespace

TInterfazFlota* TVisor3D_ZarvoGPS::Flota() const
{
    return documento_ ? documento_->Flota.get() : nullptr;
}

TInterfazMovil* TVisor3D_ZarvoGPS::Movil_Actual() const
{
    TInterfazFlota* f = Flota();
    if (!f || f->Num_Moviles() == 0) return nullptr;
    const int s = f->Movil_Seguido();
    if (s >= 0 && s < f->Num_Moviles()) return f->Movil(s);
    return f->Num_Moviles() == 1 ? f->Movil(0) : nullptr;
}

TInterfazMovil* TVisor3D_ZarvoGPS::Movil_Seguido() const
{
    if (!seguido || !Flota()) return nullptr;
    return documento_->Busca_Movil(static_cast<const TElementoGPS*>(seguido));
}

bool TVisor3D_ZarvoGPS::Estado_Movil(TInterfazMovil& m, double t, TEstadoMovil3D& e)
{
    // The live track gives the state at the time; a mobile without one stands at its
    // last position on the terrain.
    if (TVolGPS* track = m.Track()) {
        TDatosPosTrack d;
        d.Mascara = TDatosPosTrack::Pide_Posicion | TDatosPosTrack::Pide_Rumbo | TDatosPosTrack::Pide_Inclinacion |
                    TDatosPosTrack::Pide_Altitud_GPS | TDatosPosTrack::Pide_Altitud_Baro;
        TTempsUTC hora;
        hora.Desde_Segundos_1970(t);
        if (track->Interpola_Punto_Tiempo(hora, d) && d.Posicion.Es_Valido()) {
            e.c = d.Posicion;
            e.altitud = Altitud_Estado(d);
            e.rumbo = std::numbers::pi / 2 - d.Rumbo;
            e.alabeo = d.Inclinacion;
            return true;
        }
    }
    if (!m.Retorna_Posicion(e.c)) return false;
    TBaliza* w = m.Baliza_Posicion();
    e.altitud = w && w->Tiene_Altitud() ? w->altitud : Altura_Terreno(e.c, 0);
    e.rumbo = m.Rumbo_Actual();
    e.alabeo = 0;
    return true;
}

void TVisor3D_ZarvoGPS::Pinta_Moviles_3D(IDC_3D_Coords& dc)
{
    TInterfazFlota* f = Flota();
    if (!f || !f->Tiempo_Real_Activo()) return;
    const double t = Hora_Actual();
    TInterfazMovil* actual = Movil_Actual();
    const bool cabina = actual && Movil_Seguido() == actual && dc.Distancia < Distancia_Cabina && !dc.En_Vuelo;
    for (int i = 0; i < f->Num_Moviles(); ++i) {
        TInterfazMovil* m = f->Movil(i);
        if (!m || (m == actual ? cabina : !m->Tiene_Flag(Flag_Visible))) continue;
        TEstadoMovil3D e;
        if (!Estado_Movil(*m, t, e)) continue;
        TValCampo campo;
        TObjeto3D* modelo = m->Retorna_Val_Campo_Global(Campo_Modelo, campo, true, false) && !campo.texto.Es_Vacia()
                                ? Cache_3DI().Busca(campo.texto.c_str())
                                : nullptr;
        if (!modelo) modelo = &Modelo(Modelo_Volando);
        DString nombre;
        m->Retorna_Nombre(nombre);
        auto* datos = dynamic_cast<TDatosMovilMovingMap*>(m);
        if (datos && !datos->Etiqueta.Es_Vacia()) nombre = datos->Etiqueta;
        vector3D p;
        if (!Coloca_Piloto(dc, *modelo, e.c, e.altitud, std::numbers::pi / 2 - e.rumbo, e.alabeo, nombre.c_str(), p))
            continue;
        // The current mobile's line to its target.
        TBaliza* objetivo = m == actual && datos ? datos->Objetivo_Actual() : nullptr;
        vector3D q;
        if (objetivo && dc.Coord_a_Mundo(objetivo->coord, objetivo->Tiene_Altitud() ? objetivo->altitud : 0, q)) {
            dc.SetColor(TColorIG(Amarillo));
            dc.Pinta_Linea(p, q);
        }
    }
}

TObjetoCercano TVisor3D_ZarvoGPS::Movil_Cercano(TPuntoRaton p)
{
    TObjetoCercano r;
    TInterfazFlota* f = Flota();
    if (!f) return r;
    const double t = Hora_Actual();
    for (int i = 0; i < f->Num_Moviles(); ++i) {
        TInterfazMovil* m = f->Movil(i);
        TEstadoMovil3D e;
        if (!m || !m->Tiene_Flag(Flag_Visible) || !Estado_Movil(*m, t, e)) continue;
        Eleva_Sobre_Terreno(e.c, e.altitud, Elevacion_Movil, nullptr);
        vector3D w;
        if (!camara_.Coord_a_Mundo(e.c, e.altitud, w)) continue;
        vector2D s;
        bool visible = false;
        camara_.Proyecta_2D(w, s, visible, true);
        const int d = std::abs(int(s.x - p.x)) + std::abs(int(s.y - p.y));
        if (r.distancia < 0 || d < r.distancia) r = {d, m, i, e.c};
    }
    return r;
}

void TVisor3D_ZarvoGPS::Punto_Vista_MovingMap()
{
    TInterfazFlota* f = Flota();
    TInterfazMovil* m = Movil_Actual();
    TEstadoMovil3D e;
    if (!f || !f->Tiempo_Real_Activo() || !m || !Estado_Movil(*m, Hora_Actual(), e)) return;
    seguido = Elemento(m);
    camara_.Rumbo_Previo_Valido = false;
    camara_.Pon_Perspectiva();
    camara_.Inicia_Vuelo(e.c, -1);
    Actualiza_MovingMap();
    if (Retardo_Largo() || camara_.En_Vuelo) Inicia_Bucle();
    Actualiza_Botones();
}

void TVisor3D_ZarvoGPS::Punto_Vista_MovingMap_Desplazado()
{
    camara_.Pon_Distancia(Distancia_Detras);
    distancia_minima_ = Distancia_Minima();
    Actualiza_Botones();
}

void TVisor3D_ZarvoGPS::Actualiza_MovingMap()
{
    TInterfazFlota* f = Flota();
    TInterfazMovil* m = Movil_Actual();
    tiempo_real.activo = f && f->Tiempo_Real_Activo();
    tiempo_real.hora = Hora_Actual();
    tiempo_real.track_actual = m ? m->Track() : nullptr;
    if (m) {
        Recarga_Tracks_3D();
        // With a display delay the play tick moves the camera along the delayed track.
        if (tiempo_real.activo && Retardo_Largo()) return;
    }
    TEstadoMovil3D e;
    if (m && Movil_Seguido() == m && Estado_Movil(*m, tiempo_real.hora, e)) {
        Eleva_Sobre_Terreno(e.c, e.altitud, ConfigGPS->Minimum_Altitide_MovingMap.Valor(), nullptr);
        Pide_Regeneracion();
        if (!camara_.Perspectiva) camara_.Pon_Perspectiva();
        camara_.Coord_Referencia = e.c;
        camara_.Altitud_Referencia = e.altitud;
        Corrige_Camara_Suelo();
        if (!camara_.Siguiendo) camara_.Rumbo = e.rumbo + std::numbers::pi;
    }
    Pide_Repintado();
}

bool TVisor3D_ZarvoGPS::Paso_Movil_Seguido()
{
    TInterfazMovil* m = Movil_Seguido();
    if (!m) return false;
    const double t = Hora_Actual();
    TEstadoMovil3D e;
    // The fleet's current mobile took over: the camera flies to it.
    TInterfazMovil* actual = Movil_Actual();
    if (actual && actual != m) {
        m = actual;
        seguido = Elemento(m);
        if (Estado_Movil(*m, t, e)) camara_.Inicia_Vuelo(e.c, -1);
    }
    if (!Estado_Movil(*m, t, e)) return false;
    camara_.Altitud_Referencia = e.altitud;
    camara_.Paso_Vuelo(e.c);
    camara_.Sigue_Rumbo(e.rumbo - std::numbers::pi);
    if (camara_.Distancia < 0.1) camara_.Alabeo = -e.alabeo;
    return true;
}

bool TVisor3D_ZarvoGPS::Lee_Joystick(TEstadoJoystick& e)
{
    TJoystick& j = Joystick();
    // Without a device the search runs at most every 2 s.
    if (!j.Disponible) {
        const uint32_t t = Tick_Sistema();
        if (busqueda_joystick_ && t - busqueda_joystick_ < Espera_Busqueda_Joystick) return false;
        busqueda_joystick_ = t;
        if (!j.Abre()) return false;
    }
    e.num_botones = j.Num_Botones;
    return j.Lee_Ejes(e.ejes, e.botones, e.anteriores);
}

bool TVisor3D_ZarvoGPS::Paso_Joystick(uint32_t ahora)
{
    TConfigJoystick& config = Config_Joystick(seguido ? Joystick_Siguiendo : Joystick_Libre);
    config.Lee();
    if (!config.Activo) return false;
    TEstadoJoystick e;
    const uint32_t desde = ultimo_joystick_ ? ahora - ultimo_joystick_ : 0;
    ultimo_joystick_ = ahora;
    if (!Lee_Joystick(e)) return false;
    // The axes move by the time since the last read in 20 ms steps, so that the speed
    // does not depend on the tick rate.
    const double k = double(std::min<uint32_t>(desde, 1000) / 20);
    auto valor = [&](int funcion) { return config.Valor_Funcion(funcion, e.ejes, 6) * k; };
    const double rumbo = valor(Eje_Rumbo), cabeceo = valor(Eje_Cabeceo), zoom = valor(Eje_Zoom);
    const double x = valor(Eje_Pan_X), y = valor(Eje_Pan_Y), altura = valor(Eje_Altura);
    const double umbral = 0.01;
    if (std::max({std::fabs(rumbo), std::fabs(cabeceo), std::fabs(zoom), std::fabs(x), std::fabs(y)}) <= umbral)
        return false;
    camara_.Rumbo -= rumbo * 0.03;
    camara_.Cabeceo -= cabeceo * 0.03;
    Zoom(zoom * 10, false, false);
    if (!seguido) {
        Escala_Arrastre();
        Desplaza_Centro(-x * 50, y * 50);
        camara_.Altitud_Referencia += 40 * altura;
    }
    return true;
}
