/*
 * Supplies the behaviour a device protocol inherits when it overrides nothing, the connection loop
 * built on it, and two helpers for device code. ConectaP repeats the virtual Identifica until a
 * model name arrives, the caller cancels or the failures run out; the other operations do nothing,
 * give a fixed answer or throw. Comprueba_Waypoints checks a transfer by reading it back through
 * the virtual Recibe_Waypoints. Pregunta_Usuario and TPreguntaUsuario::Responde are the two ends
 * of one question and share a record whose flags change only under its mutex.
 */
#include "devices/Protocolo.h"

#include "base/Formato_seguro.h"
#include "base/Idioma_zarvogps.h"
#include "data/Cjto_balizas.h"

#include <chrono>

namespace {

constexpr int Linea_Cancelado = 8;
constexpr int Linea_Baliza_Lejos = 33;
constexpr int Linea_Baliza_Falta = 43;
// Counts failures in a row: an Identifica that returns without throwing sets the count back to 0.
constexpr int Max_Fallos_Identifica = 5;
constexpr int Espera_Pregunta_ms = 5000;
constexpr double Tolerancia_Baliza_m = 10.0;

// Throws a plain const char*, which a handler for TErrorPr does not catch.
[[noreturn]] void Nop()
{
    throw "NOP";
}

} // namespace

// With a null argumento the line is returned as it stands, without passing through the formatter.
DString Texto_Comm(int linea, const char* argumento)
{
    const char* texto = IdiomaComm.Texto(linea);
    if (!argumento) return DString(texto);
    return Formatea_Seguro(texto, {argumento});
}

// Null names are replaced here, so the name getters need no null check; a missing short name
// becomes "XXX".
TProtocolo::TProtocolo(const char* nombre_largo, const char* nombre_corto)
    : nombre_largo_(nombre_largo ? nombre_largo : ""), nombre_corto_(nombre_corto ? nombre_corto : "XXX")
{
}

TProtocolo::~TProtocolo() = default;

// Returns false with error filled on a final failure or a cancel. A retryable failure of a
// persistent caller leads to another pass while modelo is still empty; a caller that is not
// persistent gets a single pass.
bool TProtocolo::ConectaP(TEventoGPS* evento, TPuertoCom& puerto, DString& modelo, TCancela* cancela,
                          int32_t& producto, int codigo, DString& texto2, DString& texto3, DString& extra,
                          bool persistente, TErrorPr& error)
{
    auto cancelado = [cancela] { return cancela && *cancela != 0; };
    int fallos = 0;
    do {
        try {
            Identifica(evento, modelo, puerto, producto, cancela, persistente, texto2, texto3, extra, codigo);
            fallos = 0;
        } catch (const TErrorPr& e) {
            // The increment comes first, so the fifth consecutive failure is the last one; an
            // error that is not retryable ends the loop at once.
            if (++fallos >= Max_Fallos_Identifica || !e.Reintentar) {
                error = e;
                return false;
            }
        }
    } while (modelo.Es_Vacia() && !cancelado() && persistente);
    // Tested after the loop as well, so a cancel wins even when the last pass found a model.
    if (cancelado()) {
        error = TErrorPr(0, IdiomaComm.Texto(Linea_Cancelado), "ConectaP");
        return false;
    }
    return true;
}

void TProtocolo::Desconecta(TPuertoCom&) {}

void TProtocolo::Identifica(TEventoGPS*, DString& modelo, TPuertoCom&, int32_t&, TCancela*, bool, DString&, DString&,
                            DString&, int)
{
    // Any non-empty text ends the loop in ConectaP, so a protocol without identification connects
    // on the first pass.
    modelo = "!!!!";
}

// Some defaults throw through Nop and others return silently; a caller learns beforehand what a
// protocol supports from the Puede_ queries, not from the operation.
void TProtocolo::Recibe_Tracks(TEventoGPS*, VectorP<TVolGPS>&, TPuertoCom&, TCancela*, uint8_t, int32_t) { Nop(); }
void TProtocolo::Envia_Waypoints(TEventoGPS*, TBalizas&, TPuertoCom&, TCancela*) {}
void TProtocolo::Envia_Tracks(TEventoGPS*, VectorP<TVolGPS>&, TPuertoCom&, TCancela*) {}
void TProtocolo::Recibe_Waypoints(TEventoGPS*, TBalizas&, TPuertoCom&, TCancela*) {}
void TProtocolo::Envia_Ruta(TEventoGPS*, TRuta&, TPuertoCom&, TCancela*) {}
void TProtocolo::Recibe_Rutas(TEventoGPS*, TVecRutas&, TPuertoCom&, TCancela*) {}

// The false result comes with error left untouched.
bool TProtocolo::Pregunta_Datos_Actual(TVecDatosGPSActual&, TPuertoCom&, TMonitorProc*, bool, TErrorPr&, TEventoGPS*)
{
    return false;
}

void TProtocolo::Actualiza_Movil(TDatosMovilMovingMap*, TPuertoCom&) {}
void TProtocolo::Apaga(TPuertoCom&) {}
void TProtocolo::Pon_Nombre_GPS(const char*, TPuertoCom&) {}
void TProtocolo::Borra_Track(TPuertoCom&) {}
void TProtocolo::Borra_Waypoints(TPuertoCom&) {}
void TProtocolo::Borra_Rutas(TPuertoCom&) {}
void TProtocolo::Programa_Intervalo(TPuertoCom&, int32_t) {}
void TProtocolo::Envia_Mapa_Vectorial(TEventoGPS*, TPuertoCom&, TMapaVectorialBase*, TCancela*) { Nop(); }
void TProtocolo::Envia_Almanak(TEventoGPS*, TPuertoCom&, TElementoGPS*, uint8_t) { Nop(); }
void TProtocolo::Recibe_Almanak(TEventoGPS*, TPuertoCom&, TElementoGPS*, uint8_t) { Nop(); }
void TProtocolo::Envia_Fecha(TPuertoCom&, const TTempsUTC&) { Nop(); }
bool TProtocolo::Envia_Punto(TPuertoCom&, const TDatosGPSActual&, uint8_t) { return false; }

void TProtocolo::Lista_Tracks(TPuertoCom&, TVectorTracksDisp& lista)
{
    lista.Vacia();
}

void TProtocolo::Extras_Puerto(bool& datum, bool& altura_elipsoidal)
{
    datum = altura_elipsoidal = false;
}

void TProtocolo::Lee_Panel_Control(TPuertoCom&, void*&, TEventoGPS*, TCancela*) {}
void TProtocolo::Guarda_Panel_Control(TPuertoCom&, void*&, TEventoGPS*, TCancela*) {}
bool TProtocolo::Edita_Panel_Control(void*) { return false; }
bool TProtocolo::Usa_Puerto_Serie() { return true; }
bool TProtocolo::Visible_en_Opciones() { return true; }
bool TProtocolo::Puede_Identificar() { return false; }
bool TProtocolo::Puede_Tiempo_Real() { return false; }
bool TProtocolo::Puede_Recibir_Tracks() { return false; }
bool TProtocolo::Puede_Enviar_Tracks() { return false; }
bool TProtocolo::Puede_Enviar_Waypoints() { return false; }
bool TProtocolo::Puede_Recibir_Waypoints(TPuertoCom*) { return false; }
bool TProtocolo::Puede_Borrar_Track() { return false; }
bool TProtocolo::Puede_Borrar_Waypoints() { return false; }
bool TProtocolo::Puede_Borrar_Rutas() { return false; }
bool TProtocolo::Puede_Poner_Nombre() { return false; }
bool TProtocolo::Puede_Apagar(TPuertoCom*) { return false; }
bool TProtocolo::Puede_Enviar_Rutas() { return false; }
bool TProtocolo::Puede_Recibir_Rutas() { return false; }
bool TProtocolo::Capacidad_Reservada() { return false; }
bool TProtocolo::Tiene_Panel_Control() { return false; }
// Follows the virtual Puede_Tiempo_Real, so overriding that one query changes both answers.
bool TProtocolo::Puede_Test_Tiempo_Real() { return Puede_Tiempo_Real(); }
bool TProtocolo::Espera_Posicion() { return true; }
bool TProtocolo::Puede_Programar_Intervalo() { return false; }
// Leaves the list and defecto as the caller set them.
void TProtocolo::Lista_Baudios(Vector<int32_t>&, int32_t&, DString&) {}
bool TProtocolo::Texto_Ayuda(TPuertoCom*, int, DString&) { return false; }
bool TProtocolo::Aviso_Previo(TPuertoCom*, int, DString&) { return false; }
DString TProtocolo::Nombre_Largo(TPuertoCom*) { return nombre_largo_; }
DString TProtocolo::Nombre_Corto(TPuertoCom*) { return nombre_corto_; }
bool TProtocolo::Admite_USB() { return false; }
bool TProtocolo::Disponible(DString&)
{
    return true;
}
DString TProtocolo::Nombre_Corto_Fijo() { return nombre_corto_; }
bool TProtocolo::Pide_Numero_Ruta() { return true; }

void TPreguntaUsuario::Responde()
{
    {
        // Retirada and Tomada are decided under the same lock, so either the worker withdraws the
        // question or the routine runs, but not both.
        std::lock_guard<std::mutex> g(Bloqueo);
        if (Retirada) return;
        Tomada = true;
    }
    // Runs without the lock, so the worker can wake at its time limit and see Tomada while the
    // routine is still busy.
    Rutina(Datos);
    std::lock_guard<std::mutex> g(Bloqueo);
    Hecha = true;
    Fin.notify_all();
}

// Blocks the calling thread until the routine has finished or the question is withdrawn. A null
// evento or rutina gives false at once.
bool TProtocolo::Pregunta_Usuario(TEventoGPS* evento, TRutinaPregunta rutina, void* datos)
{
    if (!evento || !rutina) return false;
    auto pregunta = std::make_shared<TPreguntaUsuario>();
    pregunta->Rutina = rutina;
    pregunta->Datos = datos;
    // The message carries its own shared reference, so the record outlives this call when the
    // question is withdrawn before the other thread reads it.
    evento->Envia_Mensaje(Msg_GPS_Pregunta, 0, 0, ui::Nueva_Carga(TPreguntaCompartida(pregunta)));
    std::unique_lock<std::mutex> g(pregunta->Bloqueo);
    if (pregunta->Fin.wait_for(g, std::chrono::milliseconds(Espera_Pregunta_ms), [&] { return pregunta->Hecha; }))
        return true;
    // The wait returns with the lock held, so Tomada cannot change between this test and the
    // withdrawal.
    if (!pregunta->Tomada) {
        pregunta->Retirada = true;
        return false;
    }
    // A routine already begun may still be using datos, so this wait has no limit. Taken at 4900
    // ms and needing 300 ms, it outlasts the 5000 ms wait, and the call returns true at about 5200
    // ms.
    pregunta->Fin.wait(g, [&] { return pregunta->Hecha; });
    return true;
}

// Compares by name and then by distance, and throws at the first mismatch. Waypoints that only the
// device holds are not looked at.
void TProtocolo::Comprueba_Waypoints(TEventoGPS* evento, TBalizas& balizas, TPuertoCom& puerto, TCancela* cancela)
{
    TBalizas leidas(nullptr);
    Recibe_Waypoints(evento, leidas, puerto, cancela);
    for (int i = balizas.Primera_Baliza(); i < balizas.Num_Balizas(); i++) {
        if (!balizas.Existe_Baliza(i)) continue;
        const TBaliza& b = balizas.Retorna_Baliza(i);
        const int j = leidas.Busca_Baliza_Nombre(b.nombre.c_str());
        if (j < 0) Lanza_Error(0, Texto_Comm(Linea_Baliza_Falta, b.nombre.c_str()).c_str(), "Comprueba_Waypoints");
        const double d = b.coord.Distancia(leidas.Retorna_Baliza(j).coord, 1);
        // A distance of exactly 10.0 passes; 10.1 throws with the name and the distance in the
        // text.
        if (d > Tolerancia_Baliza_m) {
            DString texto(IdiomaComm.Texto(Linea_Baliza_Lejos));
            texto << "\r\n(" << b.nombre << ":" << "err=" << d << "m)";
            Lanza_Error(0, texto.c_str(), "Comprueba_Waypoints");
        }
    }
}
