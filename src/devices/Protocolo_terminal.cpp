/*
 * Reads text lines from a serial device and turns NMEA sentences into position records. The port's
 * Pendiente buffer links the steps: ConectaP leaves there the first bytes from the start character
 * on, and the line readers take one line from it and keep the rest for the next call.
 * Lee_Respuesta and Lee_Linea serve devices that answer in lines, while Lee_Sentencia waits for a
 * stream. Pregunta_Datos_Actual feeds that stream to Interpreta until a record is complete, the
 * interpreter's count reaches its limit, or the user cancels.
 */
#include "devices/Protocolo_terminal.h"

#include "app/settings/Config.h"
#include "base/Idioma_zarvogps.h"
#include "base/Monitor_proc.h"
#include "base/Registra.h"
#include "devices/Thread_comm.h"
#include "tracks/Datos_gps_actual.h"

#include <algorithm>
#include <chrono>
#include <string>

namespace {

constexpr int Op_Solo_Conecta = 15;
constexpr int Linea_Sin_Paquetes = 1;
constexpr int Linea_Cancelado = 8;
constexpr int Lectura_Conexion_ms = 300;
// Used twice: as the count of foreign bytes that makes ConectaP give up, and as the size below
// which Lee_Respuesta takes a read as possibly unfinished.
constexpr int Max_Bytes_Sin_Nmea = 100;
// Three uses in Lee_Sentencia: the size of one read, the buffer size below which new bytes restart
// the wait, and the border between its two error messages.
constexpr int Lectura_Sentencia = 100;
constexpr int Maximo_Respuesta = 1000;
constexpr unsigned Msg_Tiempo_Real = 5202;
constexpr int Nuevos_Datos = 4;

const char* const Texto_No_Nmea = "Error: Receiving no-nmea bytes. Perhaps the GPS is using an other protocol.";
const char* const Texto_Sin_Nmea = " Error receiving NMEA, no message received! ";
const char* const Texto_Sin_Posicion = "No se reciben mensajes NMEA de posicion";

using reloj = std::chrono::steady_clock;

// Measured on the steady clock, so a change of the system time cannot distort a wait.
int32_t Ms_Desde(reloj::time_point t)
{
    return int32_t(std::chrono::duration_cast<std::chrono::milliseconds>(reloj::now() - t).count());
}

TConfig& Config()
{
    return *ConfigGPS;
}

void Registra(const char* texto)
{
    RegistroGPS().Escribe(texto, true);
}

bool Cancelado(const TCancela* cancela)
{
    return cancela && *cancela != 0;
}

} // namespace

TProtocolo_Terminal::TProtocolo_Terminal(const char* nombre_largo, char inicio, int32_t espera_ms,
                                         const char* nombre_corto)
    : TProtocolo(nombre_largo, nombre_corto), espera_ms_(espera_ms), inicio_(inicio)
{
}

// Send operations and the plain connection succeed without listening, since the device need not
// talk first. Otherwise a persistent call reads until the start character, too many foreign bytes,
// a cancel or a port failure; a call that is not persistent makes a single read.
bool TProtocolo_Terminal::ConectaP(TEventoGPS* evento, TPuertoCom& puerto, DString&, TCancela* cancela, int32_t&,
                                   int codigo, DString&, DString&, DString&, bool persistente, TErrorPr& error)
{
    puerto.Pendiente.clear();
    if (codigo == Op_Envia_Waypoints || codigo == Op_Envia_Tracks || codigo == Op_Envia_Ruta ||
        codigo == Op_Solo_Conecta)
        return true;
    Registra("TerminalProtocol: Waiting for bytes");
    int transcurrido = 0;
    bool sin_nmea = false;
    // Bytes without the start character, over every read: a device that sends
    // another protocol a few bytes at a time is told as one sending a burst.
    std::string ajenos;
    try {
        do {
            puerto.Pendiente.clear();
            puerto.Funcion_Escape(TRscombase::Set_DTR);
            std::string leido;
            puerto.Lee(Lectura_Conexion_ms, leido, puerto.Tam_Buffer, true);
            if (leido.empty()) {
                transcurrido += Lectura_Conexion_ms;
                // Only silent reads add to the time, 300 ms each, so the error state is shown at
                // 1200, 1500 and 1800 ms. After that the wait goes on without further messages.
                if (transcurrido > 1000 && transcurrido < 2000 && puerto.Estado_Tiempo_Real) {
                    *puerto.Estado_Tiempo_Real = TDatosGPSActual::Estado_Error;
                    if (evento) evento->Envia_Mensaje(Msg_Tiempo_Real, Nuevos_Datos, 0);
                }
            }
            // Without a start character whatever arrives is accepted from its first byte.
            const size_t inicio = inicio_ ? leido.find(inicio_) : 0;
            if (inicio != std::string::npos) {
                puerto.Pendiente = leido.substr(inicio);
            } else if ((ajenos += leido).size() >= size_t(Max_Bytes_Sin_Nmea)) {
                error = TErrorPr(0, Texto_No_Nmea, ajenos.c_str());
                sin_nmea = true;
            }
        } while (puerto.Pendiente.empty() && !sin_nmea && !Cancelado(cancela) && persistente);
    } catch (...) {
        Registra("Undeferror en TProtocolo_Terminal::ConectaP, tr=");
        error = Error_Linea_Cerrada("TProtocolo_Terminal::ConectaP");
        return false;
    }
    // Tested before the other outcomes, so a cancel wins even when bytes have arrived.
    if (Cancelado(cancela)) {
        error = TErrorPr(0, IdiomaComm.Texto(Linea_Cancelado), "ConectaP");
        return false;
    }
    // A device that sends another protocol, or nothing, is no line device here.
    if (sin_nmea) return false;
    // Only a call that is not persistent gets here with nothing pending, as the persistent loop
    // does not end on silence.
    if (puerto.Pendiente.empty()) {
        error = TErrorPr(1, Texto_Sin_Nmea, "ConectaP");
        return false;
    }
    Registra("Terminal Protocol: Bytes received!");
    return true;
}

// Returns the position of the line end, which is left out of `texto`; an empty line thus gives 0,
// and -1 means that nothing came and nothing was pending. A line already whole in Pendiente is
// returned without touching the port and enters neither counter. `lanza` turns silence into an
// exception.
int TProtocolo_Terminal::Lee_Respuesta(TRscombase& puerto, DString& texto, bool lanza, int vacias, int maximo)
{
    std::string linea = puerto.Pendiente;
    puerto.Pendiente.clear();
    size_t fin = linea.find(Fin_Linea);
    if (fin == std::string::npos) {
        if (maximo <= 0) maximo = Maximo_Respuesta;
        std::string leido;
        // Each read ends at the line end; a line the device hung up ends the reading.
        auto lee = [&](std::string& t) {
            try {
                puerto.Lee(espera_ms_, t, maximo, true, static_cast<unsigned char>(Fin_Linea));
            } catch (const TXErrorRScom& e) {
                if (e.Colgada()) Lanza_Linea_Cerrada(e.Texto().c_str());
                throw;
            }
        };
        for (int i = 0;; i++) {
            // A short read without the line end waits once more.
            lee(leido);
            if (!leido.empty() && leido.size() < size_t(Max_Bytes_Sin_Nmea) &&
                leido.find(Fin_Linea) == std::string::npos) {
                std::string mas;
                lee(mas);
                leido += mas;
            }
            // `vacias` is the number of empty reads forgiven: with 2, up to three reads are made
            // before giving up.
            if (!leido.empty() || i >= vacias) break;
        }
        if (leido.empty() && linea.empty()) {
            texto = "";
            if (lanza) Lanza_Error(1, IdiomaComm.Texto(Linea_Sin_Paquetes), " Se han dejado de recibir paquetes");
            return -1;
        }
        Lineas_Leidas++;
        linea += leido;
        fin = linea.find(Fin_Linea);
        // Lineas_Terminadas falls behind Lineas_Leidas when a reply stops without its line end;
        // what came is still handed over as a line.
        if (fin != std::string::npos) Lineas_Terminadas++;
        else fin = linea.size() - 1;
    }
    puerto.Pendiente = linea.substr(fin + 1);
    texto = linea.substr(0, fin).c_str();
    return int(fin);
}

// With `sin_dolar`, a first line lacking '$' is dropped and the next one returned, whatever it
// holds. Silence without `lanza` also lacks the '$', so it costs a second wait.
int TProtocolo_Terminal::Lee_Linea(TRscombase& puerto, DString& texto, bool sin_dolar, bool lanza, int vacias)
{
    int fin = Lee_Respuesta(puerto, texto, lanza, vacias, 0);
    if (sin_dolar && texto.Busca_Caracter('$') < 0) fin = Lee_Respuesta(puerto, texto, lanza, vacias, 0);
    if (Config().Comm_Register_All) Registra(texto.c_str());
    return fin;
}

// Unlike Lee_Respuesta, this keeps the line end in `texto`. `ms` stays 0 when the sentence was
// already pending. With `espera` false, -1 without an error simply means no sentence yet; the
// bytes stay in Pendiente for the next call.
int TProtocolo_Terminal::Lee_Sentencia(TRscombase& puerto, DString& texto, bool espera, int32_t& ms, TErrorPr& error)
{
    std::string& p = puerto.Pendiente;
    size_t fin = p.find(Fin_Linea);
    size_t dolar = p.find('$');
    int esperado = 0;
    ms = 0;
    const int limite = int(Config().Comm_NNEA_Timeout.Valor());
    while ((fin == std::string::npos || dolar == std::string::npos) && esperado < limite) {
        const int t = espera ? 100 : 1;
        const auto antes = reloj::now();
        std::string leido;
        // A port that fails (a line hung up) fails at once instead of timing out.
        if (puerto.Lee(t, leido, Lectura_Sentencia, false) < 0) {
            error = Error_Linea_Cerrada("Lee_Sentencia");
            return -1;
        }
        const int32_t medido = Ms_Desde(antes);
        // A read that returns early still counts its full t, so the loop cannot spin forever on
        // silence: a limit of 3000 allows at most 30 silent reads of 100 ms.
        esperado += std::max(t, int(medido));
        // Packs two figures into one: extra read rounds go in the ten-thousands. A read of 40 ms
        // in three rounds adds 20040.
        ms += medido + 10000 * (std::max(1, int(puerto.Rondas_Lectura())) - 1);
        // Slow devices get more time, but only while fewer than 100 bytes were pending; beyond
        // that the wait runs on even if bytes keep coming.
        if (espera && !leido.empty() && p.size() < size_t(Lectura_Sentencia)) esperado = 0;
        // Without waiting, the time jumps to 2999, which ends the loop after one read for limits
        // up to that value.
        if (!espera) esperado = 2999;
        p += leido;
        fin = p.find(Fin_Linea);
        dolar = p.find('$');
    }
    if (fin != std::string::npos && fin > 0) {
        // Zero bytes (line noise) would cut the text short of its line end.
        std::string linea = p.substr(0, fin + 1);
        std::replace(linea.begin(), linea.end(), '\0', ' ');
        texto = linea.c_str();
        p.erase(0, fin + 1);
        return int(fin);
    }
    if (!espera) return -1;
    // Few bytes count as a silent device, more than 100 as one speaking something else.
    if (p.size() <= size_t(Lectura_Sentencia)) {
        error = TErrorPr(1, Texto_Sin_Nmea, "Lee_Sentencia");
        RegistroGPS().Escribe(Texto_Sin_Nmea, true);
    } else {
        const std::string detalle = p + "@";
        error = TErrorPr(0, Texto_No_Nmea, detalle.c_str());
        RegistroGPS().Escribe((std::string(Texto_No_Nmea) + " " + detalle).c_str(), true);
    }
    return -1;
}

// False alone is no failure: `error` is filled only when the interpreter gives a text, and
// otherwise keeps its value.
bool TProtocolo_Terminal::Interpreta(const char* texto, TDatosGPSActual& r, int& contador, DString& anterior,
                                     const TConfigPuerto& config, TErrorPr& error)
{
    DString e;
    if (Interprete.Interpreta(texto, r, contador, anterior, config.Datum_GPS, e)) return true;
    if (!e.Es_Vacia()) error = TErrorPr(1, e.c_str(), texto);
    return false;
}

// Fills the last record of `datos`, spread over as many sentences as it takes; `contador` and
// `anterior` carry the state between them. Sentences that fail to interpret are passed over, while
// a failed read ends the call.
bool TProtocolo_Terminal::Pregunta_Datos_Actual(TVecDatosGPSActual& datos, TPuertoCom& puerto, TMonitorProc* monitor,
                                                bool, TErrorPr& error, TEventoGPS*)
{
    TDatosGPSActual& r = datos.Ultimo();
    int contador = 0;
    DString anterior;
    r.Textos[TDatosGPSActual::Texto_Fuente] = Nombre();
    for (;;) {
        DString linea;
        int32_t ms = 0;
        if (Lee_Sentencia(puerto, linea, true, ms, error) < 0) return false;
        r.Ms_Recepcion = ms;
        TErrorPr ignorado;
        const bool completo = Interpreta(linea.c_str(), r, contador, anterior, puerto.Config, ignorado);
        // The auxiliary input adds to the same record but has its own counter and previous name,
        // so it cannot disturb the main sequence. It is read without waiting, and its failures are
        // ignored.
        if (puerto.Aux_Entrada) {
            DString aux;
            int32_t aux_ms = 0;
            int aux_contador = 0;
            DString aux_anterior;
            if (Lee_Sentencia(*puerto.Aux_Entrada, aux, false, aux_ms, ignorado) >= 0)
                Interpreta(aux.c_str(), r, aux_contador, aux_anterior, puerto.Config, ignorado);
        }
        // The sentence is copied as received; a failing output must not stop the positions.
        if (puerto.Aux_Salida) {
            try {
                puerto.Aux_Salida->Escribe(linea.c_str(), linea.Longitud());
            } catch (const TXErrorRScom&) {
            }
        }
        // Tested before the cancel, so a record just completed is still delivered.
        if (completo) return true;
        const bool cancelado = monitor && monitor->Cancelado();
        if (contador >= int(Config().Num_Mensajes_NMEA_Error.Valor()) || cancelado) {
            if (!cancelado) {
                // Stays set in Interprete after this call, so it also holds for the following
                // ones.
                Interprete.GLL_Permitido = true;
                r.Estado = TDatosGPSActual::Estado_Error;
                error = TErrorPr(1, Texto_Sin_Posicion, "Pregunta_Datos_Actual");
            } else {
                error = TErrorPr(1, IdiomaComm.Texto(Linea_Cancelado), "Pregunta_Datos_Actual");
            }
            return false;
        }
    }
}
