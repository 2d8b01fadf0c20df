/*
 * Replays recorded flights on a map, either on one shared clock or each from its own start by a
 * common offset. Avanza moves both times, restarts a finished replay if so configured, keeps the
 * followed flight in view and sends positions out; Pinta draws the icons. They meet in estados_,
 * indexed like the flights: Pinta creates and fills its entries, and following and sending read
 * them, so both work with the positions of the last drawing. Inicia_En_Tiempo and Inicia_Relativo
 * clear those entries.
 */
#include "flight/Animador.h"

#include "app/view/Servicio_gps.h"
#include "data/Campos.h"
#include "data/Catalogo_campos.h"
#include "drawing/Idc_zarvogps.h"
#include "tracks/Datos_gps_actual.h"
#include "tracks/Seleccion_track.h"
#include "tracks/Tramos_track.h"
#include "tracks/Vec_vuelos.h"
#include "tracks/Vol_gps.h"

#include "app/settings/Config.h"

#include <algorithm>
#include <cmath>

namespace {

using Reloj = std::chrono::steady_clock;

// Upper limit for a measured step, so that a program held up for several seconds does not make the
// flights leap.
constexpr double Max_Paso_Ms = 1000;
constexpr double Factor_Rapido = 20;
constexpr auto Intervalo_Envio = std::chrono::milliseconds(300);
// A flight counts as ended this many seconds past its last point.
constexpr double Margen_Final = 1;
// The saved area around a flight's icon and name, from its screen point.
constexpr int Fondo_Ancho = 112, Fondo_Alto = 52;
constexpr int Nombre_Dx = 10, Nombre_Dy = 35;

// Frames of the blink of the flights that have not started, shared by all
// animators: 5 on, 5 off.
uint8_t Contador_Parpadeo = 0;

TTempsUTC De_Segundos(double s)
{
    TTempsUTC t;
    t.Desde_Segundos_1970(s);
    return t;
}

double Segundos(const TTemps& t)
{
    return t.A_Segundos_1970();
}

} // namespace

TAnimador::TAnimador() : ultimo_envio_(Reloj::now()), ultimo_paso_(Reloj::now()) {}

TAnimador::~TAnimador() = default;

// Chooses which time counts: offset_ in same-start mode, reloj_ otherwise. Without a configuration
// it is the shared clock.
bool TAnimador::Es_Mismo_Inicio() const
{
    return ConfigGPS && ConfigGPS->Animation_Time_Mode.Valor() != 0;
}

bool TAnimador::Visible(int i) const
{
    return vuelos_ && vuelos_->Vuelos.Existe(i) && vuelos_->Vuelo(i).Tiene_Flag(Flag_Visible);
}

void TAnimador::Asigna_Vuelos(TVecVuelos* vuelos)
{
    vuelos_ = vuelos;
    // Being inactive makes Avanza and Pinta return at once; the states of the former flights stay
    // until the next start clears them.
    activo_ = pausado_ = false;
}

void TAnimador::Borra_Estados()
{
    estados_.clear();
}

bool TAnimador::Inicia()
{
    // Play also ends fast forward and rewind; for a replay that is already running and not paused,
    // this is all that happens.
    avance_rapido_ = retroceso_ = false;
    if (!vuelos_ || vuelos_->Vuelos.Num() == 0) return false;
    if (Es_Mismo_Inicio()) {
        if (!activo_) Inicia_Relativo(0, 0);
        else if (pausado_) Inicia_Relativo(offset_, seguido_);
        return true;
    }
    if (activo_) {
        // Resuming goes through a full start at the current clock, which also resets ultimo_paso_,
        // so the length of the pause is not played.
        if (pausado_) Inicia_En_Tiempo(reloj_, seguido_);
        return true;
    }
    // The earliest start of the visible flights with points.
    TTempsUTC inicio;
    bool hay = false;
    for (int i = 0; i < vuelos_->Vuelos.Num(); i++) {
        if (!Visible(i) || vuelos_->Vuelo(i).Num_Puntos() == 0) continue;
        const TTempsUTC t = vuelos_->Vuelo(i).Retorna_Hora_Inicio();
        if (!hay || t < inicio) inicio = t;
        hay = true;
    }
    // With no visible flight that has points, the first flight gives the start time, even if it is
    // hidden.
    if (!hay && vuelos_->Vuelos.Existe(0)) inicio = vuelos_->Vuelo(0).Retorna_Hora_Inicio();
    Inicia_En_Tiempo(inicio, 0);
    return true;
}

void TAnimador::Inicia_En_Tiempo(const TTempsUTC& tiempo, int seguido)
{
    Borra_Estados();
    // In same-start mode the time becomes an offset from the followed flight's start: 10:05:00 for
    // a flight that began at 10:00:00 gives 300 seconds. If that flight does not exist, the offset
    // stays as it was.
    if (!Es_Mismo_Inicio()) reloj_ = tiempo;
    else if (vuelos_ && vuelos_->Vuelos.Existe(seguido))
        offset_ = Segundos(tiempo) - Segundos(vuelos_->Vuelo(seguido).Retorna_Hora_Inicio());
    activo_ = true;
    pausado_ = avance_rapido_ = retroceso_ = false;
    seguido_ = seguido;
    ultimo_paso_ = Reloj::now();
}

void TAnimador::Inicia_Relativo(double offset, int seguido)
{
    Borra_Estados();
    offset_ = offset;
    activo_ = true;
    pausado_ = avance_rapido_ = retroceso_ = false;
    seguido_ = seguido;
    ultimo_paso_ = Reloj::now();
}

void TAnimador::Para(IDC_ZarvoGPS& dc)
{
    activo_ = avance_rapido_ = retroceso_ = false;
    // The saved backgrounds live in the states, so they must be put back on the screen before the
    // states are cleared.
    for (auto& e : estados_)
        if (e) e->Fondo.Restaura(dc);
    Borra_Estados();
}

void TAnimador::Pausa()
{
    activo_ = pausado_ = true;
    avance_rapido_ = retroceso_ = false;
}

// Fast forward and rewind while paused play again at the faster speed.
bool TAnimador::Avance_Rapido()
{
    // Fast forward from a stopped replay starts it first; the flag is set afterwards because
    // Inicia clears it.
    if (!activo_ && !Inicia()) return false;
    pausado_ = false;
    avance_rapido_ = true;
    retroceso_ = false;
    return true;
}

bool TAnimador::Retrocede()
{
    if (!activo_ && !Inicia()) return false;
    pausado_ = false;
    retroceso_ = true;
    avance_rapido_ = false;
    return true;
}

bool TAnimador::Salta_Tramo(int sentido)
{
    // Jumps need exactly one flight; true means that this holds, even if the clock then stays
    // where it is.
    if (!vuelos_ || vuelos_->Vuelos.Num() != 1 || !vuelos_->Vuelos.Existe(0)) return false;
    TVolGPS& vol = vuelos_->Vuelo(0);
    const TListaTtramosVol& tramos = vol.Retorna_Tramos();
    // Neighbouring sections share their end point: the clock on it belongs to the
    // later one, so that a jump never lands back on the same time.
    int actual = -1;
    for (int i = 0; i < tramos.Num(); i++)
        if (tramos.Existe(i) && tramos.Elem(i).Compara_Hora(reloj_) == 0) actual = i;
    // With sentido -1 the clock goes to the start of the previous section, not of the current one.
    // Outside all sections, or beyond the first or last, it does not move.
    const int j = actual + sentido;
    if (actual >= 0 && tramos.Existe(j) && tramos.Elem(j).Rango_Valido())
        reloj_ = vol.Hora_Punto(tramos.Elem(j).Indice_Inicio);
    return true;
}

int TAnimador::Estado()
{
    // This test comes first because Para leaves pausado_ as it was: a replay stopped during a
    // pause must give 3, not 2.
    if (!activo_) return 3;
    if (pausado_) return 2;
    if (avance_rapido_) return 5;
    if (retroceso_) return 4;
    return 1;
}

double TAnimador::Factor_Velocidad()
{
    // Zero means that time stands still. With a speed of 10 the result is 10 in normal play, 200
    // in fast forward and -200 in rewind.
    if (!activo_ || pausado_ || !ConfigGPS) return 0;
    const double v = ConfigGPS->Velocidad.Valor();
    return avance_rapido_ ? v * Factor_Rapido : retroceso_ ? -v * Factor_Rapido : v;
}

TTempsUTC TAnimador::Tiempo_Vuelo(int i)
{
    if (!Es_Mismo_Inicio()) return reloj_;
    if (!vuelos_ || !vuelos_->Vuelos.Existe(i)) return TTempsUTC();
    // With an offset of 300, a flight that began at 10:00:00 is at 10:05:00 while one that began
    // at 12:00:00 is at 12:05:00.
    return De_Segundos(Segundos(vuelos_->Vuelo(i).Retorna_Hora_Inicio()) + offset_);
}

bool TAnimador::Tiempo_Track(TVolGPS* track, TTempsUTC& tiempo)
{
    if (!activo_ || !vuelos_) return false;
    for (int i = 0; i < vuelos_->Vuelos.Num(); i++) {
        // The track is matched by address, so a copy of a flight is not found.
        if (!vuelos_->Vuelos.Existe(i) || &vuelos_->Vuelo(i) != track) continue;
        tiempo = Tiempo_Vuelo(i);
        return true;
    }
    return false;
}

// Tells whether flight i waits, flies or has landed at its replay time, and gives its position;
// posicion is not written when the result is Sin_Posicion.
TAnimador::TSituacion TAnimador::Situacion(int i, TPuntoCoord& posicion)
{
    if (!vuelos_ || !vuelos_->Vuelos.Existe(i)) return TSituacion::Sin_Posicion;
    TVolGPS& vol = vuelos_->Vuelo(i);
    TDatosPosTrack datos;
    datos.Mascara = TDatosPosTrack::Pide_Posicion;
    const TTempsUTC t = Tiempo_Vuelo(i);
    if (!vol.Interpola_Punto_Tiempo(t, datos)) return TSituacion::Sin_Posicion;
    posicion = datos.Posicion;
    const double s = Segundos(t);
    if (s < Segundos(vol.Hora_Punto(0))) return TSituacion::Esperando;
    // With the last point at second 1000, the flight still counts as flying at 1001 and as landed
    // after that.
    if (s > Segundos(vol.Hora_Punto(vol.Num_Puntos() - 1)) + Margen_Final) return TSituacion::Aterrizado;
    return TSituacion::Volando;
}

bool TAnimador::Comprueba_Final()
{
    if (!ConfigGPS || !ConfigGPS->Restart_when_Finish.Valor() || !vuelos_) return false;
    bool alguno = false;
    for (int i = 0; i < vuelos_->Vuelos.Num(); i++) {
        if (!Visible(i) || vuelos_->Vuelo(i).Num_Puntos() == 0) continue;
        TVolGPS& vol = vuelos_->Vuelo(i);
        alguno = true;
        // One visible flight that has not reached its end is enough to keep the replay going.
        if (Es_Mismo_Inicio() ? vol.Retorna_Duracion().Segundos > offset_ : reloj_ < vol.Retorna_Hora_Final())
            return false;
    }
    if (!alguno) return false;
    // Inicia starts from the beginning only when inactive; while active it would just go on.
    activo_ = false;
    Inicia();
    return true;
}

void TAnimador::Avanza(IDC_ZarvoGPS& dc, bool avanza, double milisegundos)
{
    if (!activo_) return;
    const auto ahora = Reloj::now();
    // A negative value asks for the real time since the last step; a value given by the caller is
    // not limited.
    if (milisegundos < 0)
        milisegundos = std::min(Max_Paso_Ms, std::chrono::duration<double, std::milli>(ahora - ultimo_paso_).count());
    // Updated even when the clock does not advance, so time spent standing still is not added to
    // the next step.
    ultimo_paso_ = ahora;
    if (avanza && ConfigGPS) {
        // Speed times seconds: 10 with 300 ms adds 3 seconds, 60 in fast forward and -60 in
        // rewind. Whether time moves depends on avanza, as the pause flag is not looked at here.
        double delta = ConfigGPS->Velocidad.Valor() * milisegundos * 0.001;
        if (avance_rapido_ || retroceso_) delta *= Factor_Rapido;
        if (retroceso_) delta = -delta;
        // Both times move whatever the mode, but the shared clock only once it has been set.
        if (reloj_.Es_Valido()) reloj_.Suma_Segundos(delta);
        offset_ += delta;
    }
    // Checked after the times move; a restart clears the states, so the two calls below then find
    // no positions to use.
    Comprueba_Final();
    Sigue_Vuelo(dc);
    Envia_Posiciones();
}

void TAnimador::Sigue_Vuelo(IDC_ZarvoGPS& dc)
{
    if (seguido_ < 0 || seguido_ >= int(estados_.size()) || !estados_[seguido_]) seguido_ = 0;
    TDadesAuxVol2* estado = seguido_ < int(estados_.size()) ? estados_[seguido_].get() : nullptr;
    TPointIG p;
    const TRect r = dc.GetRect();
    // A flight with no drawn position yet counts as inside, since there is nothing to centre on.
    // The edges of the view count as inside too.
    const bool dentro = !estado || !estado->Con_Posicion ||
                        (dc.Coord_a_Pixel(estado->Posicion, p) && p.x >= 0 && p.x <= r.Width() && p.y >= 0 &&
                         p.y <= r.Height());
    if (dentro) {
        const int modo = ConfigGPS ? ConfigGPS->Modo_Animacion.Valor() : 0;
        if (Pide_Repintado) Pide_Repintado(modo == 2 || modo == 3);
    } else {
        // Moves the map to the flight and keeps the present scale.
        dc.Centra_Coord_Escala(estado->Posicion, dc.Retorna_Escala());
    }
}

void TAnimador::Envia_Posiciones()
{
    if (!ConfigGPS || ConfigGPS->Enviar_Pos_Animacion.Valor() == 0) return;
    const auto ahora = Reloj::now();
    if (ahora - ultimo_envio_ <= Intervalo_Envio) return;
    // Noted before sending, so a failed attempt also waits for the full interval.
    ultimo_envio_ = ahora;
    std::vector<TDatosGPSActual> datos;
    TTempsUTC hora;
    // The positions go out with the present time, the same for all flights, not with the time of
    // the replay.
    hora.Ahora();
    for (size_t i = 0; i < estados_.size(); i++) {
        if (!estados_[i] || !estados_[i]->Con_Posicion || !vuelos_->Vuelos.Existe(int(i))) continue;
        TDatosGPSActual d;
        vuelos_->Vuelo(int(i)).Retorna_Nombre(d.Id);
        d.Coord = estados_[i]->Posicion;
        d.Posicion_Valida = true;
        d.Hora = hora;
        d.Hora_Del_GPS = false;
        d.Estado = TDatosGPSActual::Estado_Datos;
        datos.push_back(std::move(d));
    }
    DString error;
    // A failure without an error text passes quietly and sending stays on.
    if (Protocolos_GPS().Envia_Posiciones(datos, ConfigGPS->Enviar_Pos_Animacion.Valor() == 2, error) ||
        error.Es_Vacia())
        return;
    // Sending is switched off before the error is reported, so the next steps do not repeat the
    // same failure.
    ConfigGPS->Enviar_Pos_Animacion = 0;
    ConfigGPS->Enviar_Pos_AnimacionPDA = 0;
    if (Error_Envio) Error_Envio(error);
}

void TAnimador::Pinta(IDC_ZarvoGPS& dc)
{
    if (!activo_ || !vuelos_) return;
    const int n = vuelos_->Vuelos.Num();
    // Drops the states of flights that are no longer in the list.
    if (int(estados_.size()) > n) estados_.resize(size_t(n));
    for (auto& e : estados_)
        if (e) e->Fondo.Libera();
    const bool girar = ConfigGPS && ConfigGPS->Girar_Icons_Animacion.Valor();
    // First pass: the states and the areas under the icons.
    for (int i = 0; i < n; i++) {
        if (!Visible(i)) continue;
        TPuntoCoord posicion;
        TPointIG p;
        if (Situacion(i, posicion) == TSituacion::Sin_Posicion || !dc.Coord_a_Pixel(posicion, p)) continue;
        if (int(estados_.size()) <= i) estados_.resize(size_t(i) + 1);
        TVolGPS& vol = vuelos_->Vuelo(i);
        if (!estados_[i]) {
            estados_[i] = std::make_unique<TDadesAuxVol2>();
            estados_[i]->Icono.Carga(vol.Icono.c_str());
        } else {
            estados_[i]->Icono.Actualiza(vol.Icono.c_str());
        }
        // Shifts the saved area from the flight's point to where the icon starts: without turning,
        // a point at 200, 100 saves the area from 185, 75 to 297, 127.
        const int x = p.x - (girar ? 16 : 15), y = p.y - (girar ? 16 : 25);
        // All areas are saved before the second pass draws anything, so none of them contains the
        // fresh icon of another flight.
        estados_[i]->Fondo.Graba(TRect(x, y, x + Fondo_Ancho, y + Fondo_Alto), dc);
    }
    const bool parpadeo_visible = ++Contador_Parpadeo % 10 < 5;
    // Flights skipped below do not hold back the end. While all remain finished, each further
    // Pinta calls Evento_Fin again.
    bool todos_acabados = true;
    for (int i = 0; i < n; i++) {
        if (!Visible(i) || int(estados_.size()) <= i || !estados_[i]) continue;
        if (!Dibuja_Vuelo(dc, i, parpadeo_visible)) todos_acabados = false;
    }
    if (todos_acabados && Evento_Fin) Evento_Fin();
}

// Draws one flight at its replay time and returns whether it has finished; the caller must have
// made sure that its state exists.
bool TAnimador::Dibuja_Vuelo(IDC_ZarvoGPS& dc, int i, bool parpadeo_visible)
{
    TVolGPS& vol = vuelos_->Vuelo(i);
    TDadesAuxVol2& estado = *estados_[i];
    const TTempsUTC t = Tiempo_Vuelo(i);
    TDatosPosTrack datos;
    datos.Mascara = TDatosPosTrack::Pide_Posicion | TDatosPosTrack::Pide_Rumbo | TDatosPosTrack::Pide_Adjuntos;
    // A flight without a position counts as finished, so it cannot hold back Evento_Fin.
    if (!vol.Interpola_Punto_Tiempo(t, datos)) return true;
    const double s = Segundos(t);
    const bool acabado = s > Segundos(vol.Hora_Punto(vol.Num_Puntos() - 1)) + Margen_Final;
    if (s <= Segundos(vol.Hora_Punto(0)) && !parpadeo_visible) return acabado;
    // Stored before the pixel test, so Sigue_Vuelo can bring the flight back and Envia_Posiciones
    // can send it even when the point has no pixel.
    estado.Posicion = datos.Posicion;
    estado.Con_Posicion = true;
    TPointIG p;
    if (!dc.Coord_a_Pixel(datos.Posicion, p)) return acabado;
    // The icon follows the replay time: landed past the end, flying again within it.
    if (acabado && !estado.Icono.Es_Caido()) estado.Icono.Caido();
    else if (!acabado && estado.Icono.Es_Caido()) estado.Icono.Carga(vol.Icono.c_str());
    TDibIGyMask& icono = estado.Icono.Icono_Actual();
    if (ConfigGPS && ConfigGPS->Girar_Icons_Animacion.Valor()) {
        // The course is the mathematical angle of the leg; the icon points east.
        double giro = -datos.Rumbo;
        // fmod keeps the sign of its first operand, so two full turns are added first: a course of
        // pi/2 gives 3.5 pi and then 1.5 pi.
        giro = std::fmod(giro + 4 * M_PI, 2 * M_PI);
        icono.Gira(giro);
    }
    // Measured after the turn, so that the icon is centred with the size it has now.
    const TPointIG esquina(p.x - icono.Retorna_Ancho() / 2, p.y - icono.Retorna_Alto() / 2);
    estado.Icono.Dibuja(dc, esquina);
    DString nombre;
    vol.Retorna_Nombre(nombre);
    if (ConfigGPS && ConfigGPS->Draw_Pilot_Name.Valor() && !nombre.Es_Vacia()) {
        dc.Set_Fuente_Estandar(2);
        dc.SetTextColor(TColorIG(0x000000));
        dc.SetBkColor(TColorIG(0xFFFFFF));
        dc.SetBkMode(Fondo_Opaco);
        dc.TextOut(esquina.x + Nombre_Dx, esquina.y + Nombre_Dy, nombre.c_str());
    }
    // Reported once when the attachments change. Stretches without any do not reset the memory, so
    // coming back to the same ones stays silent.
    if (datos.Adjuntos && datos.Adjuntos != estado.Adjuntos) {
        estado.Adjuntos = datos.Adjuntos;
        if (Evento_Ficheros_Punto) Evento_Ficheros_Punto(datos.Adjuntos, datos.Tiempo_Tramo);
    }
    return acabado;
}

// Gives a field's value for the followed flight at its replay time: the id selects what to
// interpolate, and the result is then formatted as value and text.
bool TAnimador::Retorna_Val_Campo_Global(int id, TValCampo& valor, bool unidades_base, bool con_unidad)
{
    if (seguido_ >= int(estados_.size()) || !estados_[seguido_]) seguido_ = 0;
    if (estados_.empty() || !estados_[0]) return true;
    if (!vuelos_ || !vuelos_->Vuelos.Existe(seguido_)) return false;
    TVolGPS& vol = vuelos_->Vuelo(seguido_);
    if (id == 605) {
        vol.Retorna_Nombre(valor.texto);
        return true;
    }
    if (id == 49 || id == 79 || id == 87 || id == 152 || id == 607) {
        valor.texto = "";
        return true;
    }
    TDatosPosTrack datos;
    struct TPedido {
        int id;
        int32_t mascara;
        uint32_t campo;
    };
    // Says what the interpolation must fetch for each id. Several ids can share a source, as 64
    // and 65 both read field 14; an id that is not listed ends with the value 0.
    static const TPedido pedidos[] = {
        {19, TDatosPosTrack::Pide_Posicion, 0},      {21, TDatosPosTrack::Pide_Velocidad, 0},
        {22, TDatosPosTrack::Pide_Rumbo, 0},         {37, TDatosPosTrack::Pide_Campo, 12},
        {41, TDatosPosTrack::Pide_Altitud_GPS, 0},   {91, TDatosPosTrack::Pide_Altitud_GPS, 0},
        {92, TDatosPosTrack::Pide_Altitud_Baro, 0},  {62, TDatosPosTrack::Pide_Vario, 0},
        {56, TDatosPosTrack::Pide_Campo, 56},        {75, TDatosPosTrack::Pide_Campo, 4},
        {57, TDatosPosTrack::Pide_Campo, 12},        {58, TDatosPosTrack::Pide_Campo, 31},
        {59, TDatosPosTrack::Pide_Campo, 60},        {61, TDatosPosTrack::Pide_Campo, 27},
        {64, TDatosPosTrack::Pide_Campo, 14},        {65, TDatosPosTrack::Pide_Campo, 14},
        {74, TDatosPosTrack::Pide_Campo, 11},        {90, TDatosPosTrack::Pide_Campo, 13},
    };
    const auto pedido = std::find_if(std::begin(pedidos), std::end(pedidos), [id](const TPedido& p) { return p.id == id; });
    if (pedido != std::end(pedidos)) {
        datos.Mascara = pedido->mascara;
        datos.Id_Campo = pedido->campo;
    }
    const TTempsUTC t = Tiempo_Vuelo(seguido_);
    if (!vol.Interpola_Punto_Tiempo(t, datos)) return false;
    switch (id) {
    case 19: {
        // The position as the track gives it for its point at that time.
        const int i = vol.Busca_Punto_Hora(t, true);
        // A negative index, when no point is found, falls back to the first point.
        return vol.Retorna_Val_Campo_Punto(id, std::max(i, 0), valor, unidades_base, con_unidad);
    }
    case 21: valor.valor = datos.Velocidad; break;
    // Turns the mathematical angle, anticlockwise from east, into a compass course, clockwise from
    // north: 0 gives pi/2, east, and pi gives 1.5 pi, west.
    case 22: valor.valor = std::fmod(M_PI / 2 - datos.Rumbo + 4 * M_PI, 2 * M_PI); break;
    case 41: case 91: valor.valor = datos.Altitud_GPS; break;
    case 92: valor.valor = datos.Altitud_Baro; break;
    case 62: valor.valor = datos.Vario; break;
    default: valor.valor = pedido != std::end(pedidos) ? datos.Valor_Campo : 0; break;
    }
    Formatea_Val_Campo(id, valor, unidades_base, con_unidad);
    return true;
}
