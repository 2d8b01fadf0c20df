// The live recorded track of a moving object: which positions it keeps, its file
// name, switching recording and writing the file; and the recording of a line for a
// vector map.

#include "navigation/Datos_movil_moving_map.h"

#include "app/settings/Config.h"
#include "app/view/Servicio_libro_vuelos.h"
#include "base/Config_base.h"
#include "base/Registra.h"
#include "base/Warnings.h"
#include "data/Thread_block_elem.h"
#include "drawing/Colores_idc.h"
#include "tracks/Track_vivo.h"

#include <cmath>
#include <functional>
#include <memory>

namespace {

constexpr double Giro_Curso_Grados = 7.5;
constexpr double Hueco_Otros_Modos = 120; // seconds
constexpr double Intervalo_Guardado = 60; // seconds
constexpr int32_t Aviso_Track_No_Guardado = 12111;
// The live log keeps the newest points in memory and the rest in its file.
constexpr int Puntos_En_Memoria = 100000;

// The default handler behind Aviso(), used until Pon_Aviso sets another and again after it is
// given an empty one.
void Aviso_Programa(const DString& texto)
{
    CallbackWarnings().Aviso(Aviso_Track_No_Guardado, texto.c_str(), 1);
}

// Held in a function static so that it exists at its first use, whatever the order in which other
// statics are built.
std::function<void(const DString&)>& Aviso()
{
    static std::function<void(const DString&)> aviso = Aviso_Programa;
    return aviso;
}

// Without a configuration the mode is 0, recording by time. Grabacion_Activa takes 3 as no
// recording at all; Punto_Duradero gives 0, 1 and 2 their rules.
int Modo_Grabacion()
{
    return ConfigGPS ? ConfigGPS->Modo_Intervalo_Grabacion.Valor() : 0;
}

} // namespace

void TDatosMovilMovingMap::Pon_Aviso(std::function<void(const DString&)> aviso)
{
    // An empty function brings the default back, so Guarda_Track can call the handler without
    // testing it.
    Aviso() = aviso ? std::move(aviso) : Aviso_Programa;
}

bool TDatosMovilMovingMap::Grabacion_Activa() const
{
    return Modo_Grabacion() != 3 && (!ConfigGPS || ConfigGPS->GravarTrack_MovingMap.Valor());
}

// Other mobiles get a name made of their own name and the PC's local day, so calls on one day give
// the same file and the first call after midnight gives a new one.
TStringNomFitx TDatosMovilMovingMap::Nombre_Track() const
{
    const DString carpeta = ConfigGPS ? ConfigGPS->Vuelos_moving_map.Valor() : DString(".");
    DString texto;
    if (Es_GPS_Propio()) {
        Nombre_Archivo_Track_Libre(texto, carpeta.c_str());
        return TStringNomFitx(texto);
    }
    TTempsLocal hoy;
    hoy.Ahora();
    DString nombre;
    nombre.Formatea("TrackMovingMap- %s-%04d-%02d-%02d.trk", Nombre_Fichero_Seguro(Nombre_).c_str(), hoy.Anyo, hoy.Mes,
                    hoy.Dia);
    TStringNomFitx fichero;
    fichero.Pon_Dir_Nombre(carpeta.c_str(), nombre.c_str());
    return fichero;
}

// Null only detaches the track. Otherwise the gap flag is set, so the first position recorded here
// is not joined to points already in the track, and a failed save may be reported again.
void TDatosMovilMovingMap::Pon_Track_Grabado(TVolGPS* track)
{
    Track_Grabado = track;
    if (!track) return;
    if (ConfigGPS) track->Color = uint32_t(ConfigGPS->ColorInicial__Movingmap.Valor());
    if (track->fichero.Es_Extension("PLT")) track->fichero.Cambia_Extension("TRK");
    track->Pon_Flag(Flag_Nuevo, false);
    track->Pon_Flag(Flag_Guardar_Sin_Preguntar, true);
    track->Track_Vivo = 1;
    track->Track_Vivo_Flota = Es_GPS_Propio() ? 0 : 1;
    track->Movil = this;
    Hueco_Track = true;
    Aviso_Guardado_Dado = false;
}

// grabando is the state before the switch, and the setting is inverted only at the end. With no
// track given and none attached there is nothing to record into, so the setting is forced off.
void TDatosMovilMovingMap::Conmuta_Grabacion(TVolGPS* track)
{
    if (!ConfigGPS) return;
    if (!track && !Track_Grabado) {
        ConfigGPS->GravarTrack_MovingMap = false;
        return;
    }
    const bool grabando = ConfigGPS->GravarTrack_MovingMap.Valor();
    if (!Track_Grabado && Activo && !grabando) Pon_Track_Grabado(track);
    if (Track_Grabado) {
        std::unique_ptr<TPuntVol> p;
        {
            // The newest position is copied under the short track's hold, which ends before
            // Track_Grabado is touched, so the two holds are not nested here.
            TThreadBlockElem hold(&Track_Corto, false);
            const TPuntVol& ultimo = Track_Corto.Punto(Track_Corto.Num() - 1);
            if (ultimo.Posicion.Grados_Validos()) p = std::make_unique<TPuntVol>(ultimo);
        }
        if (p) {
            if (!grabando) {
                // Switched on: the position starts a section of a new colour.
                p->Conectado = 0;
                // The exclusive or inverts the three low bytes and keeps the high one: 0x000000FF
                // becomes 0x00FFFF00, so the new section stands out from the track's own colour.
                p->Tramo().Color = Track_Grabado->Color ^ 0x00FFFFFFu;
            }
            Track_Grabado->Anyadir_Punto_Bloqueado(p.release(), false, false);
        }
        if (grabando) {
            DString error;
            Guarda_Track(error);
        }
    }
    ConfigGPS->GravarTrack_MovingMap = !grabando;
}

// The kept point of each mode, compared with the point before the passing one.
bool TDatosMovilMovingMap::Punto_Duradero(const TPuntVol& p, double& hueco)
{
    TVolGPS& t = *Track_Grabado;
    const int m = t.Num();
    switch (Modo_Grabacion()) {
    case 0: {
        const int intervalo = ConfigGPS ? ConfigGPS->Intervalo_Grabacion.Valor() : 2;
        hueco = intervalo * 30.0;
        // With an interval of 2 and positions at 0, 1, 2, 3, 4 and 5 seconds: 1 is appended, 2
        // replaces it (2 is not more than 2), 3 is appended and so fixes 2, 4 replaces 3, and 5
        // fixes 4. The track keeps 0, 2 and 4, with 5 passing.
        return m < 2 || std::fabs(TTemps::Diferencia(p.Hora, t.Punto(m - 2).Hora).Segundos) > intervalo;
    }
    case 1:
        hueco = Hueco_Otros_Modos;
        return m < 2 ||
               t.Punto(m - 2).Posicion.Distancia(p.Posicion, 1) > (ConfigGPS ? ConfigGPS->Intervalo_Grabacion_Dist.Valor() : 100.0);
    case 2: {
        hueco = Hueco_Otros_Modos;
        // The course of the last kept leg, from m-3 to m-2, is compared with the mobile's present
        // course. The passing point is left out, as it moves with each position. After a leg of 90
        // degrees, 97 keeps nothing new and 98 does.
        const double rumbo = m >= 3 ? t.Punto(m - 3).Posicion.Rumbo(t.Punto(m - 2).Posicion) : 0;
        return Diferencia_Rumbos_Grados(rumbo, Rumbo) > Giro_Curso_Grados;
    }
    default:
        // Graba_Punto does not get here with mode 3, which Grabacion_Activa stops; for another
        // unknown mode only the passing point moves on.
        hueco = Hueco_Otros_Modos;
        return false;
    }
}

// Returns the index of an appended point, or -1 when p was dropped, merely replaced the passing
// point or recording is off. Being off also sets the gap flag, so the first position after a pause
// starts unconnected.
int TDatosMovilMovingMap::Graba_Punto(const TPuntVol& p)
{
    if (!Grabacion_Activa() || !Track_Grabado) {
        Hueco_Track = true;
        return -1;
    }
    // Must come before p is added: it may store and empty the track, and p then belongs to the new
    // day's flight.
    Comprueba_Dia(p.Hora);
    TVolGPS& t = *Track_Grabado;
    auto nuevo = std::make_unique<TPuntVol>(p);
    nuevo->Conectado = Hueco_Track ? 0 : 1;
    Hueco_Track = false;
    int indice = -1;
    {
        TThreadBlockElem hold(&t, true);
        const int m = t.Num();
        if (m == 0) {
            indice = t.Anyadir_Punto(nuevo.release(), -1, true);
            t.Sin_Hora = 0;
            return indice;
        }
        const bool continua = t.Punto(m - 1).Conectado != 0;
        double hueco = 0;
        if (!Punto_Duradero(p, hueco)) {
            // A position that is not later than the passing one is dropped, which covers repeated
            // times; the unique_ptr frees the copy.
            if (!(p.Hora > t.Punto(m - 1).Hora)) return -1;
            // An unconnected passing point marks the start of a section. Erasing it would lose the
            // break, so it stays and p is added after it.
            if (continua) t.Borra_Punto(m - 1, false);
            t.Anyadir_Punto(nuevo.release(), -1, true);
            return -1;
        }
        TPuntVol* crudo = nuevo.get();
        // The track owns the point only when the index is not negative. Releasing it after that
        // test lets the unique_ptr free a refused point.
        indice = t.Anyadir_Punto_Vivo(crudo, hueco);
        if (indice < 0) return -1;
        nuevo.release();
        t.Sin_Hora = 0;
    }
    TTempsUTC ahora;
    ahora.Ahora();
    if (Hora_Ultimo_Guardado.Es_Nulo() || TTemps::Diferencia(ahora, Hora_Ultimo_Guardado).Segundos > Intervalo_Guardado) {
        DString error;
        Guarda_Track(error);
    }
    return indice;
}

// Only flights of the logbook are split by day. The position's time is first brought to the PC's
// zone, so the change comes at local midnight.
void TDatosMovilMovingMap::Comprueba_Dia(const TTemps& hora)
{
    if (!Track_Grabado || !Track_Grabado->Es_Vuelo_Libro()) return;
    TTempsLocal dia;
    TTemps::Resta_Zona_Horaria(hora, dia, Zona_Horaria_PC);
    if (TTemps::Mismo_Dia(dia, Dia_Track)) return;
    DString error;
    // The old day's flight goes on when it cannot be stored.
    if (Track_Grabado->Esta_Modificado() && !Guarda_Track(error)) return;
    TVolGPS& t = *Track_Grabado;
    {
        TThreadBlockElem hold(&t, true);
        t.Vacia();
        // The live marks and the owner are set again after the emptying, under the same hold, so
        // no other holder sees the track without them.
        t.Track_Vivo = 1;
        t.Track_Vivo_Flota = 1;
        t.Movil = this;
        Velocidad_Maxima = 0;
        // Set before the new flight is opened, so a failure to open it is logged once and not
        // tried again with each position of that day.
        Dia_Track = dia;
    }
    if (Libro_Vuelos().Abre_Track_Flota(Nombre_.c_str(), dia, t, error)) return;
    Registra_Linea("Error verificando archivo MDB para Flotas");
    Registra_Linea(error.c_str());
}

// The hold lasts for the whole write, because the track is briefly one point short and must not be
// read or extended meanwhile. Having no track counts as success.
bool TDatosMovilMovingMap::Guarda_Track(DString& error)
{
    if (!Track_Grabado) return true;
    TVolGPS& t = *Track_Grabado;
    TThreadBlockElem hold(&t, true);
    Registra_Linea(DString("Starts recording MovingMap track n=") << int32_t(t.Num()) << " " << t.fichero);
    // While recording goes on the last point is the passing one, which the next
    // position may replace: the file gets the points before it.
    std::unique_ptr<TPuntVol> pasajero;
    // Of ten points the file gets nine, and the tenth goes back afterwards. A single point is
    // written as it is.
    if (Activo && Grabacion_Activa() && t.Num() > 1) {
        pasajero = std::make_unique<TPuntVol>(t.Punto(t.Num() - 1));
        t.Puntos.Borra(t.Num() - 1);
    }
    bool ok = false;
    try {
        // A flight of the fleet's logbook goes back into its row.
        ok = t.Es_Vuelo_Libro() ? Libro_Vuelos().Guarda_Track_Flota(t, error)
                                : GravateAppendReduciendo(t, error, Puntos_En_Memoria);
    } catch (...) {
        error = "Catch... vuelo->Gravate ";
        error << t.fichero;
    }
    if (pasajero) t.Anyadir_Punto(pasajero.release(), -1, false);
    // Set after a failure too, so Graba_Punto waits over a minute before it tries again.
    Hora_Ultimo_Guardado.Ahora();
    if (ok) {
        Aviso_Guardado_Dado = false;
        return true;
    }
    Registra_Linea(DString("Gravado Track MovingMap error= ") << error);
    // One warning for a run of failures: the flag is cleared by a successful save or by attaching
    // a track.
    if (!Aviso_Guardado_Dado) {
        Aviso_Guardado_Dado = true;
        DString texto("The live track cannot be saved; recording goes on in memory: ");
        texto << error;
        Aviso()(texto);
    }
    return false;
}

// --- Sections of the live track, on the interface thread under the writer hold ---

void TDatosMovilMovingMap::Nuevo_Tramo()
{
    TVolGPS* t = Track_Grabado;
    if (!t) return;
    TThreadBlockElem hold(t, true);
    if (t->Num() > 0) t->Parte_Tramo(t->Num() - 1);
}

void TDatosMovilMovingMap::Borra_Tramo(int punto)
{
    TVolGPS* t = Track_Grabado;
    if (!t) return;
    TThreadBlockElem hold(t, true);
    const int n = t->Num();
    if (punto < 0 || punto >= n) return;
    // The section still growing is first split at the last point, so that recording has a section
    // to go on in. Nuevo_Tramo takes the same hold again, so the hold must allow nesting on one
    // thread.
    if (t->Busca_Inicio_Tramo(punto) == t->Busca_Inicio_Tramo(n - 1)) Nuevo_Tramo();
    t->Borra_Tramo(punto);
    // Deleting shifts the indices, so the remembered tail position no longer holds.
    Ultimo_Pintado_Cola = -1;
}

void TDatosMovilMovingMap::Borra_Ultimo_Tramo()
{
    TVolGPS* t = Track_Grabado;
    // An empty track gives -1, which Borra_Tramo rejects.
    if (t) Borra_Tramo(t->Num() - 1);
}

// The newest section's data (made when missing) take the change; the tail is drawn
// again from the section's start.
template <typename F>
void TDatosMovilMovingMap::Cambia_Ultimo_Tramo(F cambio)
{
    TVolGPS* t = Track_Grabado;
    if (!t) return;
    TThreadBlockElem hold(t, true);
    if (t->Num() == 0) return;
    const int s = t->Busca_Inicio_Tramo(t->Num() - 1);
    cambio(t->Punto(s).Tramo(), s == 0);
    t->Marca_Modificado();
    Ultimo_Pintado_Cola = s;
}

void TDatosMovilMovingMap::Cambia_Color_Tramo()
{
    Cambia_Ultimo_Tramo([this](TDatosTramoTrack& datos, bool primero) {
        datos.Color = Color_Basico_Siguiente().color;
        // The first section shares its colour with the track itself, so both change together.
        if (primero) Track_Grabado->Color = datos.Color;
    });
}

void TDatosMovilMovingMap::Cambia_Grosor_Tramo()
{
    Cambia_Ultimo_Tramo([](TDatosTramoTrack& datos, bool) {
        // Runs 1, 2 and so on to 10, then 1 again; an unset width of 0 or less also becomes 1.
        datos.Ancho_Linea = datos.Ancho_Linea <= 0 || datos.Ancho_Linea >= 10 ? 1 : datos.Ancho_Linea + 1;
    });
}

// --- The recording of a line for a vector map ---

std::unique_ptr<TVolGPS> TDatosMovilMovingMap::Conmuta_Grabacion_Vectorial()
{
    {
        std::lock_guard<std::mutex> l(grabacion_vectorial_mutex_);
        // A running recording ends here: the caller receives the track and owns it, and the member
        // is left null. A start returns null, which tells the two cases apart.
        if (grabacion_vectorial_) return std::move(grabacion_vectorial_);
    }
    auto track = std::make_unique<TVolGPS>(nullptr, TVolGPS::TSinColor{});
    if (TVolGPS* vivo = Track_Grabado) {
        TThreadBlockElem hold(vivo, false);
        track->Color = vivo->Color;
        track->Ancho_Linea = vivo->Ancho_Linea;
        track->Ancho_Linea_Metros = vivo->Ancho_Linea_Metros;
    } else if (ConfigGPS) {
        track->Color = uint32_t(ConfigGPS->ColorInicial__Movingmap.Valor());
    }
    // Two wider than the live track, or than a new track's own width when there is none.
    track->Ancho_Linea += 2;
    {
        TThreadBlockElem hold(&Track_Corto, false);
        const int n = Track_Corto.Num();
        if (n > 0 && Track_Corto.Punto(n - 1).Posicion.Grados_Validos())
            track->Anyadir_Punto(new TPuntVol(Track_Corto.Punto(n - 1)), -1, true);
    }
    std::lock_guard<std::mutex> l(grabacion_vectorial_mutex_);
    grabacion_vectorial_ = std::move(track);
    return nullptr;
}

TVolGPS* TDatosMovilMovingMap::Track_Grabacion_Vectorial()
{
    // The lock covers only the reading of the pointer. Ownership stays here until
    // Conmuta_Grabacion_Vectorial hands the track out.
    std::lock_guard<std::mutex> l(grabacion_vectorial_mutex_);
    return grabacion_vectorial_.get();
}

void TDatosMovilMovingMap::Anyade_Punto_Grabacion_Vectorial(const TPuntVol& p)
{
    // Kept until the point is in, so the recording cannot be handed to its new owner halfway
    // through an addition.
    std::lock_guard<std::mutex> l(grabacion_vectorial_mutex_);
    TVolGPS* t = grabacion_vectorial_.get();
    if (!t) return;
    TThreadBlockElem hold(t, true);
    // The position the recording began with may be this one.
    if (t->Num() > 0) {
        const TPuntVol& ultimo = t->Punto(t->Num() - 1);
        if (ultimo.Hora == p.Hora && ultimo.Posicion.Igual(p.Posicion)) return;
    }
    t->Anyadir_Punto(new TPuntVol(p), -1, true);
}
