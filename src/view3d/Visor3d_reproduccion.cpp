// The replay in the 3-D view: starting, pausing and stopping the document's
// replay, following a replayed track, replaying from a clicked track point, and
// the play tick's replay step.

#include "view3d/Visor3d.h"

#include "app/settings/Config.h"
#include "app/view/Datos_zarvogps.h"
#include "base/Config_base.h"
#include "navigation/Thread_pitidos.h"
#include "tracks/Seleccion_track.h"
#include "tracks/Vol_gps.h"
#include "view3d/Cache_3di.h"
#include "view3d/Lista_objetos_z.h"
#include "view3d/Objetos_3d.h"

#include <algorithm>
#include <numbers>

namespace {

// Joins the viewer to the replay clock, reached through the callbacks in enlace_reproduccion. The
// commands call them, update reproduciendo, which tells whether this view drives the replay, and
// reread the clock's state. On a tick Paso_Reproduccion advances the clock if this view drives it,
// and Sigue_Reloj turns the time into a track position for the camera, the shown values and the
// vario sound. Painting asks for the time of each track separately and queues a pilot model for
// it. When the state turns inactive, Fin_Reproduccion clears up.
constexpr int Sin_Reproduccion = 3;

} // namespace

// With both altitudes present the setting decides: barometric 850 and GPS 900 give 850 in mode 0
// and 900 in another mode. With a single one present, that one is used whatever the mode. With
// neither the result is 0.0.
double Altitud_Estado(const TDatosPosTrack& d)
{
    const bool gps = d.Altitud_GPS > Altitud_Ausente, baro = d.Altitud_Baro > Altitud_Ausente;
    if (gps && baro) return Config_Base().Altitude_Mode_Baro_GPS == 0 ? d.Altitud_Baro : d.Altitud_GPS;
    return baro ? d.Altitud_Baro : gps ? d.Altitud_GPS : 0.0;
}

// Sigue_Animacion depends on the track count tested here, because it may take track 0 without a
// further check.
bool TVisor3D_ZarvoGPS::Hay_Reproduccion() const
{
    return enlace_reproduccion.inicia && documento_ && documento_->Vuelos.Vuelos.Num() > 0;
}

void TVisor3D_ZarvoGPS::Lee_Estado_Reproduccion()
{
    // Without a state callback the view behaves as if no replay existed.
    reproduccion.estado = enlace_reproduccion.estado ? enlace_reproduccion.estado() : Sin_Reproduccion;
    reproduccion.activa = reproduccion.estado != Sin_Reproduccion;
}

// Compares addresses and does not read through seguido, which may point to the simulator or to a
// track that has left the document. Both give nullptr.
TVolGPS* TVisor3D_ZarvoGPS::Track_Seguido() const
{
    if (!seguido || !documento_) return nullptr;
    for (int i = 0; i < documento_->Vuelos.Vuelos.Num(); ++i)
        if (seguido == &documento_->Vuelos.Vuelo(i)) return &documento_->Vuelos.Vuelo(i);
    return nullptr;
}

void TVisor3D_ZarvoGPS::Sigue_Animacion()
{
    if (!Hay_Reproduccion()) return;
    if (!Track_Seguido()) {
        seguido = &documento_->Vuelos.Vuelo(0);
        // The stored heading belongs to whatever was followed before, so it must not carry over to
        // the new track.
        camara_.Rumbo_Previo_Valido = false;
    }
    camara_.Pon_Perspectiva();
    enlace_reproduccion.inicia();
    reproduciendo = true;
    Lee_Estado_Reproduccion();
    // Puts the eye 20 % beyond the minimum distance: a minimum of 50 gives 60.
    if (seguido && !camara_.Siguiendo) camara_.Pon_Distancia(1.2 * Distancia_Minima());
    Inicia_Bucle();
    Actualiza_Botones();
}

void TVisor3D_ZarvoGPS::Sigue_Track(int n)
{
    if (!documento_ || n < 0 || n >= documento_->Vuelos.Vuelos.Num()) return;
    // Set before the call below, so that Sigue_Animacion finds a followed track and does not fall
    // back to track 0.
    seguido = &documento_->Vuelos.Vuelo(n);
    camara_.Rumbo_Previo_Valido = false;
    Sigue_Animacion();
}

void TVisor3D_ZarvoGPS::Inicia_Animacion()
{
    if (!Hay_Reproduccion()) return;
    Para_Sonido_Vario();
    camara_.Quita_Perspectiva(true);
    // A refused start leaves reproduciendo as it was, so a replay this view already drives stays
    // its own.
    if (enlace_reproduccion.inicia()) reproduciendo = true;
    Lee_Estado_Reproduccion();
    Inicia_Bucle();
    Actualiza_Botones();
}

void TVisor3D_ZarvoGPS::Animacion_Rapida(int estado)
{
    if (!Hay_Reproduccion() || !enlace_reproduccion.rapido) return;
    enlace_reproduccion.rapido(estado);
    reproduciendo = true;
    Lee_Estado_Reproduccion();
    Actualiza_Botones();
    Inicia_Bucle();
}

void TVisor3D_ZarvoGPS::Para_Animacion()
{
    // Lets go of a track only. If the simulator is followed, it stays followed and the camera
    // keeps its mode.
    if (Track_Seguido()) {
        seguido = nullptr;
        camara_.Quita_Perspectiva(true);
    }
    if (enlace_reproduccion.para) enlace_reproduccion.para();
    Para_Sonido_Vario();
    reproduciendo = false;
    // A track's values end with the replay. The simulator's are kept, since Paso_Simulador writes
    // them.
    if (seguido != simulador_.get()) valores_seguido = {};
    Lee_Estado_Reproduccion();
    Pide_Repintado();
    Actualiza_Botones();
}

void TVisor3D_ZarvoGPS::Pausa_Animacion()
{
    if (!enlace_reproduccion.pausa) return;
    enlace_reproduccion.pausa();
    // Pausing also takes over a replay started elsewhere: once its state moves again,
    // Paso_Reproduccion steps it from here.
    reproduciendo = true;
    Para_Sonido_Vario();
    Lee_Estado_Reproduccion();
    Actualiza_Botones();
}

void TVisor3D_ZarvoGPS::PlayHere3D()
{
    if (!enlace_reproduccion.desde || !documento_) return;
    const TObjetoCercano c = Punto_Track_Cercano(pulsado_);
    // A negative distance means that no track point was found near the click, so the element is
    // not used.
    if (c.distancia < 0) return;
    auto* track = static_cast<TVolGPS*>(c.elemento);
    const TPuntVol& q = track->Punto(c.indice);
    // Measured before the camera changes below, so that the distance is still the one from which
    // the user clicked.
    const double d = q.Posicion.Distancia(camara_.Coord_Ojo, 1);
    if (!camara_.Perspectiva) camara_.Pon_Perspectiva();
    seguido = track;
    camara_.Rumbo_Previo_Valido = false;
    // Turns the pointer into the index that desde takes. The clicked track must be one of the
    // document's, as the loop ends only on a match.
    int indice = 0;
    while (&documento_->Vuelos.Vuelo(indice) != track) ++indice;
    enlace_reproduccion.desde(q.Hora, indice);
    reproduciendo = true;
    Lee_Estado_Reproduccion();
    // Keeps the eye as far off as it was, but not closer than the minimum: with a minimum of 50, a
    // distance of 30 becomes 50 and 400 stays 400.
    if (!camara_.Siguiendo) camara_.Pon_Distancia(std::max(Distancia_Minima(), d));
    camara_.Inicia_Vuelo(q.Posicion, -1);
    Actualiza_Botones();
    Inicia_Bucle();
}

// In these states the clock moves. In any other, Paso_Reproduccion does not step it and
// Sigue_Reproduccion does not wake the play loop.
bool TVisor3D_ZarvoGPS::Reproduccion_Avanza() const
{
    return reproduccion.estado == 1 || reproduccion.estado == 4 || reproduccion.estado == 5;
}

bool TVisor3D_ZarvoGPS::Paso_Reproduccion()
{
    // Taken before the state is reread, so that the change from active to inactive can be seen
    // below.
    const bool antes = reproduccion.activa;
    // The view steps only the replay it started; one the 2-D view plays moves on
    // the main window's timer and the view follows its clock.
    if (reproduciendo && Reproduccion_Avanza() && enlace_reproduccion.paso) {
        // A recording advances by exactly one frame; otherwise by the time elapsed.
        const double ms = grabando && fps_grabacion > 0 ? 1000.0 / fps_grabacion : -1;
        // Recording at 25 frames per second passes 1000 / 25 = 40 ms; without a recording the
        // value is -1.
        enlace_reproduccion.paso(ms);
    }
    Lee_Estado_Reproduccion();
    if (!reproduccion.activa) {
        // The end is handled once: afterwards both flags are false, and the next tick returns
        // false here, which lets Timer_Play step the simulator.
        if (!antes && !reproduciendo) return false;
        Fin_Reproduccion();
        return true;
    }
    Sigue_Reloj();
    return true;
}

// Reads the clock without stepping it. A paused replay is repainted at its new time but does not
// start the play loop.
void TVisor3D_ZarvoGPS::Sigue_Reproduccion()
{
    const bool antes = reproduccion.activa;
    Lee_Estado_Reproduccion();
    if (reproduccion.activa) {
        Sigue_Reloj();
        Pide_Repintado();
        if (Reproduccion_Avanza()) Inicia_Bucle();
    } else if (antes || reproduciendo) {
        Fin_Reproduccion();
    }
}

void TVisor3D_ZarvoGPS::Fin_Reproduccion()
{
    reproduciendo = false;
    if (seguido != simulador_.get()) valores_seguido = {};
    Para_Sonido_Vario();
    if (grabando) Termina_Video();
    // Comes after the video is ended, because Actualiza_Titulo chooses its text by grabando.
    Actualiza_Titulo();
    Actualiza_Botones();
    Pide_Repintado();
}

// The flight named by the callback counts only when nothing is followed here. If the simulator is
// followed, the result is nullptr, so the replay does not overwrite its values.
TVolGPS* TVisor3D_ZarvoGPS::Track_Valores() const
{
    if (TVolGPS* t = Track_Seguido()) return t;
    if (seguido || !documento_ || !enlace_reproduccion.vuelo_seguido) return nullptr;
    const int i = enlace_reproduccion.vuelo_seguido();
    return documento_->Vuelos.Vuelos.Existe(i) ? &documento_->Vuelos.Vuelo(i) : nullptr;
}

void TVisor3D_ZarvoGPS::Sigue_Reloj()
{
    TVolGPS* track = Track_Valores();
    TTempsUTC hora;
    // A track without a time for the current clock leaves the previous time and values in place.
    if (!track || !enlace_reproduccion.tiempo_track || !enlace_reproduccion.tiempo_track(*track, hora))
        return;
    reproduccion.tiempo = hora.A_Segundos_1970();
    TDatosPosTrack datos;
    datos.Mascara = TDatosPosTrack::Pide_Posicion | TDatosPosTrack::Pide_Rumbo | TDatosPosTrack::Pide_Vario |
                    TDatosPosTrack::Pide_Velocidad | TDatosPosTrack::Pide_Altitud_GPS |
                    TDatosPosTrack::Pide_Altitud_Baro;
    if (!track->Interpola_Punto_Tiempo(hora, datos)) return;
    const double altitud = Altitud_Estado(datos);
    valores_seguido = {datos.Velocidad, altitud, datos.Vario};
    // The camera flies with the pilot it follows.
    if (track != Track_Seguido() || !camara_.Perspectiva) return;
    // Passing the current position at each step makes a camera still in flight head for the moving
    // pilot, not for where he was.
    camara_.Paso_Vuelo(datos.Posicion);
    camara_.Altitud_Referencia = altitud;
    // Camera angles run the opposite way and a quarter turn off: a heading of 0 gives -pi/2, and
    // pi/2 gives -pi. The formula is its own inverse, so Activa_Simulador uses it to go from
    // camera to heading.
    camara_.Sigue_Rumbo(-datos.Rumbo - std::numbers::pi / 2);
    if (ConfigGPS->Vario_Beep_in_3D.Valor()) Sonido_Vario(datos.Vario);
}

void TVisor3D_ZarvoGPS::Sonido_Vario(double vario)
{
    if (!pitidos_vario_) pitidos_vario_ = std::make_unique<TPitidosVario>();
    int frecuencia = 0, duracion = 0, pausa = 0;
    pitidos_vario_->Interpola(vario, frecuencia, duracion, pausa);
    // The frequency is a whole number, so this catches 0 and below, including the initial 0, and
    // silences the beep.
    if (frecuencia < 0.1) {
        Para_Sonido_Vario();
        return;
    }
    Sonidos().Pon_Pitido(frecuencia, duracion, pausa);
    vario_sonando_ = true;
}

void TVisor3D_ZarvoGPS::Para_Sonido_Vario()
{
    // The sound thread starts only once a beep has sounded.
    if (!vario_sonando_) return;
    Sonidos().Para_Pitido();
    vario_sonando_ = false;
}

void TVisor3D_ZarvoGPS::Pinta_Sprites_3D(IDC_3D_Coords& dc)
{
    if (!reproduccion.activa || !documento_) return;
    const TVolGPS* seguido_track = Track_Seguido();
    for (int i = 0; i < documento_->Vuelos.Vuelos.Num(); ++i) {
        TVolGPS& t = documento_->Vuelos.Vuelo(i);
        TTempsUTC hora;
        if (!enlace_reproduccion.tiempo_track || !enlace_reproduccion.tiempo_track(t, hora)) continue;
        // The followed pilot hides while the eye is at it.
        if (&t == seguido_track && dc.Perspectiva && dc.Distancia <= 10) continue;
        Pinta_Sprite_3D(dc, t, hora);
    }
}

void TVisor3D_ZarvoGPS::Pinta_Sprite_3D(IDC_3D_Coords& dc, TVolGPS& t, const TTempsUTC& hora)
{
    TObjeto3D* modelo = t.Icono_3D.Es_Vacia() ? nullptr : Cache_3DI().Busca(t.Icono_3D.c_str());
    // A track without an icon, or whose icon the cache does not find, gets the standard flying
    // model.
    if (!modelo) modelo = &Modelo(Modelo_Volando);
    TDatosPosTrack datos;
    datos.Mascara = TDatosPosTrack::Pide_Posicion | TDatosPosTrack::Pide_Rumbo | TDatosPosTrack::Pide_Inclinacion |
                    TDatosPosTrack::Pide_Altitud_GPS | TDatosPosTrack::Pide_Altitud_Baro;
    if (!t.Interpola_Punto_Tiempo(hora, datos)) return;
    TPuntoCoord c = datos.Posicion;
    double altitud = Altitud_Estado(datos);
    // Without altitudes, or with tracks drawn on the ground, the pilot is on the ground.
    if (altitud < -100 || ConfigGPS->Modo_Pintar_Track_Suelo_3D.Valor() == 2) altitud = Altura_Terreno(c, 0);
    DString nombre;
    t.Retorna_Nombre(nombre);
    vector3D p;
    Coloca_Piloto(dc, *modelo, c, altitud, datos.Rumbo, datos.Inclinacion, nombre.c_str(), p);
}

bool TVisor3D_ZarvoGPS::Coloca_Piloto(IDC_3D_Coords& dc, TObjeto3D& modelo, TPuntoCoord c, double altitud,
                                      double rumbo, double inclinacion, const char* nombre, vector3D& p)
{
    // Position and altitude are the function's own copies, so raising the pilot above the terrain
    // does not alter the caller's values.
    Eleva_Sobre_Terreno(c, altitud, ConfigGPS->Minimum_Altitide_MovingMap.Valor(), nullptr);
    if (!dc.Coord_a_Mundo(c, altitud, p)) return false;
    vector3D s;
    bool visible = false;
    dc.Proyecta(p, s, visible, true);
    // A model without transparent textures is queued even off screen.
    if (!modelo.Tiene_Transparencias()) visible = true;
    if (!visible) return false;
    const double escala = ConfigGPS->Escala_Objetos3D.Valor();
    // The name's anchor starts as a copy of the model's position and is shifted by 10 times the
    // scale, so at scale 2 by 20, while p stays put for the model and the caller.
    vector3D ancla = p;
    dc.Aleja_Punto(ancla, 10 * escala);
    objetos_z_->Anyadir(&modelo, p, rumbo, escala, inclinacion, s.z, &ancla, nombre);
    return true;
}
