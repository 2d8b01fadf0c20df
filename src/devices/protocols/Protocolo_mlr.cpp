/*
 * Downloads tracks and waypoints from MLR receivers as binary packets, and routes as NMEA
 * sentences. A binary download starts from NMEA mode: a $PMLR sentence asks for the dump, the port
 * moves to the dump's rate, Espera_Inicio finds the start packet, and packets of fixed-size
 * records follow until the end packet. TPaqueteMLR checks and splits the packets, and TDatoMLR
 * turns a record into a point or a waypoint. Recibe_Tracks and Recibe_Waypoints return to NMEA
 * mode on success and on a protocol error alike, so that the next operation can talk to the
 * receiver.
 */
#include "devices/protocols/Protocolo_mlr.h"

#include "base/Idioma_zarvogps.h"
#include "base/Registra.h"
#include "data/Baliza.h"
#include "data/Cjto_balizas.h"
#include "data/Comanda_nmea.h"
#include "data/Ruta.h"
#include "data/Vec_rutas.h"
#include "devices/protocols/Comun_protocolos.h"
#include "tracks/Vol_gps.h"

#include <chrono>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <unordered_set>

using namespace protocolos;

namespace {

constexpr int32_t Espera_Paquete_ms = 3000;
// First byte of every packet, and the byte searched for when reading has to find its place in the
// stream.
constexpr uint8_t Marca_Paquete = 0x8B;
constexpr int Intentos_Lectura = 8;
constexpr int Pasos_Rutas = 1000;
constexpr int Pasos_Balizas = 10;
constexpr int Linea_Iniciando = 41;
// Compared in Recibe_Tracks with the long name, two spaces and the identification; it must match
// to the character, double spaces included.
const char* const Modelo_13_Segundos = "MLR  SP24XC 2.70  VL1  21/01/02   VOL LIBRE";

struct TDumpTracks {
    int32_t baudios;
    const char* sentencia;
};

// The last field is the sum, in hexadecimal, of the character codes from "$" to the last comma:
// 923, or 039B, for the first entry. A changed sentence needs a new sum. Sentencia_Dump_Tracks
// relies on the entry at index 2 being 38400.
constexpr TDumpTracks Dumps_Tracks[] = {
    {115200, "$PMLR,24,02,0103,039B\r\n"}, {57600, "$PMLR,24,02,0102,039A\r\n"},
    {38400, "$PMLR,24,02,0101,0399\r\n"},  {19200, "$PMLR,24,02,0100,0398\r\n"},
    {4800, "$PMLR,24,02,0110,0399\r\n"},
};

int32_t Ms_Desde(std::chrono::steady_clock::time_point t)
{
    return int32_t(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - t).count());
}

// Reads n bytes, highest first: 01 02 gives 258. The cast to unsigned keeps bytes from 0x80 up
// from spreading their sign. Four bytes can come out negative, three never do, so Altitud_24
// extends the sign itself. The caller makes sure that i + n lies within the text.
int32_t Entero_BE(const std::string& b, int i, int n)
{
    uint32_t v = 0;
    for (int k = 0; k < n; k++) v = (v << 8) | static_cast<unsigned char>(b[size_t(i + k)]);
    return int32_t(v);
}

// A signed 32-bit angle in units of 360 / 2^32 degree.
double Angulo(const std::string& b, int i)
{
    // 0x40000000 gives 90 degrees and 0x80000000 gives -180, so no angle falls outside -180 to
    // 180.
    return double(Entero_BE(b, i, 4)) * 360.0 / 4294967296.0;
}

// A signed 24-bit altitude in tenths of a metre.
double Altitud_24(const std::string& b, int i)
{
    int32_t v = Entero_BE(b, i, 3);
    // Bit 23 is the sign: FF FF F6 reads as 16777206, less 16777216 is -10, which makes -1.0 m.
    if (v & 0x800000) v -= 0x1000000;
    return v * 0.1;
}

// Takes eight bytes, two angles. The one at i + 4 is the constructor's first argument and the one
// at i its second, the reverse of their order in the record.
TPuntoCoord Posicion_MLR(const std::string& b, int i)
{
    TPuntoCoord p(float(Angulo(b, i + 4)), float(Angulo(b, i)));
    p.Cambia_Datum(0, -1);
    return p;
}

// The rate configured for the port (the one it was opened with when none).
int32_t Baudios_Puerto(const TPuertoCom& puerto)
{
    if (puerto.Baudios_Config > 0) return puerto.Baudios_Config;
    return puerto.Config.Baudios > 0 ? puerto.Config.Baudios : puerto.Baudios();
}

[[noreturn]] void Falla(const char* texto, const char* detalle = "")
{
    Lanza_Error(1, texto, detalle);
}

// Exactly n bytes unless the source runs dry first.
std::string Lee_N(const TPaqueteMLR::TFuente& fuente, int n)
{
    std::string r;
    while (int(r.size()) < n) {
        const std::string b = fuente(n - int(r.size()));
        // The source may give fewer bytes than asked, so the rest is asked for again; an empty
        // answer ends the wait. Callers must compare the size to notice a short read.
        if (b.empty()) break;
        r += b;
    }
    return r;
}

} // namespace

// Reads seconds from byte 2, position from 6, altitude from 14 and a flag byte at 17, so the
// record needs at least 18 bytes. The time is still GPS time, counted from the GPS epoch;
// Recibe_Tracks takes the leap seconds off later.
void TDatoMLR::A_Punto(TPuntVol& p, bool baro) const
{
    p.Hora = TTempsUTC(1980, 1, 6, 0, 0, 0);
    // Passing through uint32_t keeps counts above 2147483647, reached in 2048, from turning into
    // negative times.
    p.Hora.Suma_Segundos(TDifTemps(double(uint32_t(Entero_BE(Bytes, 2, 4)))));
    p.Posicion = Posicion_MLR(Bytes, 6);
    const float altitud = float(Altitud_24(Bytes, 14));
    if (baro) p.Altitud_Baro = altitud;
    else p.Altitud_GPS = altitud;
    // The low four bits are zero for a point joined to the previous one, and the high four are the
    // satellite count: 0x70 is a joined point with seven satellites, 0x71 one that starts a
    // segment.
    const uint8_t marca = static_cast<uint8_t>(Bytes[17]);
    p.Conectado = (marca & 0x0F) == 0 ? 1 : 0;
    p.Satelites = int8_t(marca >> 4);
}

void TDatoMLR::A_Baliza(TBaliza& b) const
{
    DString nombre;
    // The name fills six bytes, in which 0x19 stands for a space.
    for (int i = 0; i < 6; i++) nombre << (Bytes[size_t(i)] == 0x19 ? ' ' : Bytes[size_t(i)]);
    nombre.Quita_Espacios();
    b.nombre = nombre;
    b.coord = Posicion_MLR(Bytes, 10);
}

void TPaqueteMLR::Lee(TPuertoCom& puerto, TCancela* cancela, bool resincroniza)
{
    Lee([&puerto](int n) { return Lee_Bytes(puerto, Espera_Paquete_ms, n); }, cancela, resincroniza);
}

// A packet opens with six bytes: marker, number, type, subtype and two more. Those two begin the
// word DEBUT or FIN, or are a zero and a record count. Without `resincroniza` a first byte other
// than the marker is an error; with it, bytes are skipped until a header fits.
void TPaqueteMLR::Lee(const TFuente& fuente, TCancela* cancela, bool resincroniza)
{
    std::string c;
    for (;;) {
        if (Cancelado(cancela)) Lanza_Cancelado(0);
        c = Lee_N(fuente, 6);
        if (c.size() < 6) Falla("Error MLR-1", "no packet");
        if (static_cast<uint8_t>(c[0]) != Marca_Paquete) {
            if (!resincroniza) Falla("Error MLR-1");
            // Shifts the window to the marker and refills it to six bytes: with the marker at
            // index 2, four bytes are kept and two are read. With no marker in it, the whole
            // window is dropped.
            const size_t d = c.find(char(Marca_Paquete));
            if (d == std::string::npos) continue;
            const std::string mas = Lee_N(fuente, int(d));
            if (mas.size() < d) Falla("Error MLR-2");
            c = c.substr(d) + mas;
        }
        if (c[2] == 'T' || c[2] == 'W' || c[2] == 'R') break;
        // While resynchronising, a marker without a known type letter was a chance byte and the
        // search goes on; otherwise the type test below raises the error.
        if (!resincroniza) break;
    }
    Numero = static_cast<signed char>(c[1]);
    Tipo = c[2];
    if (Tipo != 'T' && Tipo != 'W' && Tipo != 'R') Falla((DString("Error MLR-3 (TW car: '") << Tipo << "')").c_str());
    Subtipo = c[3];
    if (Subtipo != 1 && Subtipo != 2) Falla("Error MLR-4");
    // Reads the rest of the word and sets Clase only when it matches, so a broken start or end
    // packet never passes for a whole one.
    auto marca = [&](const char* resto, const char* codigo_largo, int clase) {
        const std::string r = Lee_N(fuente, int(std::strlen(resto)));
        if (r.size() < std::strlen(resto)) Lanza_Error(1, IdiomaComm.Texto(1), codigo_largo);
        if (r != resto) Lanza_Error(1, IdiomaComm.Texto(1), "error MLR-9");
        Clase = clase;
    };
    if (c[4] == 'D' && c[5] == 'E') {
        marca("BUT", "error MLR-8", Inicio);
        return;
    }
    if (c[4] == 'F') {
        if (c[5] != 'I') Lanza_Error(1, IdiomaComm.Texto(1), "error MLR-7");
        marca("N", "error MLR-8", Fin);
        return;
    }
    if (Tipo == 'R') return;
    if (c[4] != 0) Falla("Error MLR-5");
    const int n = static_cast<unsigned char>(c[5]);
    const int tam = Tam_Registro(Tipo);
    // Four more bytes follow the records. They are read along with them but not kept, so that the
    // next read begins at the next packet's marker.
    const std::string datos = Lee_N(fuente, n * tam + 4);
    if (int(datos.size()) < n * tam + 4) Falla("Error MLR-10", Texto_Depuracion().c_str());
    // Set only after the whole packet has arrived. A count of zero gives a data packet with no
    // records.
    Clase = Datos;
    Registros.clear();
    for (int i = 0; i < n; i++) Registros.push_back({datos.substr(size_t(i * tam), size_t(tam))});
}

void TPaqueteMLR::Espera_Inicio(TPuertoCom& puerto, char tipo, TCancela* cancela)
{
    // Only the first read may skip bytes, as remains of NMEA text can come before the dump; from
    // then on packets must follow one another exactly. Packets other than the wanted start are
    // passed over, and silence ends in an error from Lee.
    for (bool primera = true;; primera = false) {
        Lee(puerto, cancela, primera);
        if (Clase == Inicio && Tipo == tipo) break;
    }
    // A start packet carries further bytes after its word, 12 for type R and 4 for the others;
    // left unread, they would stand where the next marker is expected.
    Lee_Bytes(puerto, Espera_Paquete_ms, tipo == 'R' ? 12 : 4);
}

DString TPaqueteMLR::Texto_Depuracion() const
{
    DString t("npaq=");
    t << Numero << " TX=" << Tipo << " tipoMsg=" << Clase << " numdatos=" << int(Registros.size());
    return t;
}

const char* Sentencia_Dump_Tracks(int32_t baudios)
{
    for (const TDumpTracks& d : Dumps_Tracks)
        if (d.baudios == baudios) return d.sentencia;
    // An unlisted rate gets the 38400 sentence, the same fallback as Baudios_Binario.
    return Dumps_Tracks[2].sentencia;
}

TProtocoloMLR::TProtocoloMLR(const char* nombre_largo) : TProtocolo_MLR_Nmea(nombre_largo) {}

int32_t TProtocoloMLR::Baudios_Binario(int32_t baudios)
{
    // Rates other than these two become 38400: a port set to 57600 or 4800 downloads its track at
    // 38400.
    return baudios == 19200 || baudios == 38400 ? baudios : 38400;
}

void TProtocoloMLR::Lista_Baudios(Vector<int32_t>& baudios, int32_t& defecto, DString& comentario)
{
    baudios.Vacia();
    baudios.Anyadir(19200);
    baudios.Anyadir(38400);
    defecto = 38400;
    comentario = "";
}

bool TProtocoloMLR::Puede_Recibir_Waypoints(TPuertoCom* puerto)
{
    // A null port answers yes; with a port, its identification has to contain this model name.
    return !puerto || puerto->Identificacion.Busca("SP24XC") >= 0;
}

void TProtocoloMLR::Apaga(TPuertoCom&)
{
    Lanza_Error(0, "NOP", "MLR");
}

// The order matters: the sentence must leave at the old rate, so the pause comes before the port
// is reopened. What was received around the change is thrown away. The result is the time spent
// reopening and purging, without the pause, and serves the status text.
int32_t TProtocoloMLR::Cambia_Baudios_MLR(TPuertoCom& puerto, const char* sentencia, int32_t baudios)
{
    Escribe_Sentencia(puerto, sentencia);
    Pausa(100);
    puerto.Pendiente.clear();
    const auto antes = std::chrono::steady_clock::now();
    if (baudios != 4800) {
        puerto.Reabre(baudios, true);
        puerto.Funcion_Escape(TRscombase::Set_DTR);
    }
    puerto.Purga(false);
    puerto.Pendiente.clear();
    return Ms_Desde(antes);
}

void TProtocoloMLR::Lee_Dump_Tracks(TEventoGPS* evento, TVolGPS& track, TPuertoCom& puerto, TCancela* cancela,
                                    int32_t k)
{
    Fase(evento, Num_Puntos_Track(&puerto, k));
    // Only a positive `k` selects a track. For 3 the text is "$PMLR,58,03,3," and its sum is added
    // after that last comma.
    if (k > 0) {
        DString orden("$PMLR,58,03,");
        orden << k << ",";
        Escribe_Sentencia(puerto, Suma_Control_MLR(orden.c_str()));
        Pausa(200);
    }
    const int32_t baudios = Baudios_Binario(Baudios_Puerto(puerto));
    const int32_t ms = Cambia_Baudios_MLR(puerto, Sentencia_Dump_Tracks(baudios), baudios);
    Estado(evento, (DString(IdiomaComm.Texto(Linea_Iniciando)) << " (trk) " << ms).c_str());
    TPaqueteMLR paquete;
    paquete.Espera_Inicio(puerto, 'T', cancela);
    std::unordered_set<std::string> vistos;
    for (;;) {
        try {
            paquete.Lee(puerto, cancela, false);
        } catch (const TErrorPr&) {
            // After a bad packet Reintenta_Paquete decides, from the points read so far, whether
            // to go on. If so, reading continues with the bytes that follow, and a second failure
            // in a row is thrown.
            if (!Reintenta_Paquete(track.Num())) throw;
            paquete.Lee(puerto, cancela, false);
        }
        // Tested before the records are used, because a start or end packet leaves those of the
        // previous data packet in Registros.
        if (paquete.Clase == TPaqueteMLR::Fin) break;
        if (paquete.Clase == TPaqueteMLR::Inicio) Falla("Error MLR-12", paquete.Texto_Depuracion().c_str());
        for (const TDatoMLR& d : paquete.Registros) {
            auto p = std::make_unique<TPuntVol>(&track);
            d.A_Punto(*p, Segunda_Altitud);
            // The records carry no checksum: their values and order tell a damaged
            // dump, and no two points are the same bytes (each has its number and time).
            Comprueba_Punto(track, *p, Punto_Posicion | Punto_Hora, paquete.Texto_Depuracion().Std());
            if (!vistos.insert(d.Bytes).second)
                Lanza_Danyado(track.Num() + 1, "the record came twice", paquete.Texto_Depuracion().Std());
            track.Anyadir_Punto_Bloqueado(p.release(), false, false);
            if (track.Num() % 20 == 0) Paso(evento, track.Num());
        }
    }
}

void TProtocoloMLR::Recibe_Tracks(TEventoGPS* evento, VectorP<TVolGPS>& tracks, TPuertoCom& puerto,
                                  TCancela* cancela, uint8_t, int32_t k)
{
    Vuelve_A_NMEA(puerto);
    Pausa(200);
    if (tracks.Num() == 0) tracks.Inserta(new TVolGPS(nullptr));
    TVolGPS& track = tracks.Elem(0);
    try {
        Lee_Dump_Tracks(evento, track, puerto, cancela, k);
    } catch (const TErrorPr&) {
        // Needed before the error goes on, or the port would stay at the binary rate for the next
        // operation.
        Vuelve_A_NMEA(puerto);
        throw;
    }
    if (track.Num() == 0) RegistroGPS().Escribe("Reading Track from MLR with 0 points", true);
    // Every firmware counts GPS time; the leap seconds of each point's date make it UTC.
    track.Resta_Segundos_GPS();
    DString texto = Nombre_Largo(&puerto);
    texto << "  " << puerto.Identificacion;
    if (texto == Modelo_13_Segundos)
        for (int i = 0; i < track.Num(); i++) track.Punto(i).Hora -= TDifTemps(13.0);
    Vuelve_A_NMEA(puerto);
    // Comes last, since the points were added without recalculating and their times have been
    // changed above.
    track.Recalcular = 1;
    track.Recalculate();
}

void TProtocoloMLR::Lee_Dump_Balizas(TEventoGPS* evento, TBalizas& balizas, TPuertoCom& puerto, TCancela* cancela)
{
    Fase(evento, Pasos_Balizas);
    const int32_t baudios = Baudios_Puerto(puerto);
    const char* sentencia = baudios == 19200 ? "$PMLR,24,02,0300,039A\r\n"
                            : baudios == 38400 ? "$PMLR,24,02,0301,039B\r\n"
                                               : nullptr;
    // Unlike the track dump there is no fallback rate: with any other one the download fails
    // before a byte is sent.
    if (!sentencia) Falla("Error MLR-13");
    const auto antes = std::chrono::steady_clock::now();
    const int32_t ms = Cambia_Baudios_MLR(puerto, sentencia, baudios);
    Estado(evento, (DString(IdiomaComm.Texto(Linea_Iniciando)) << " (wpt) " << ms).c_str());
    TPaqueteMLR paquete;
    paquete.Espera_Inicio(puerto, 'W', cancela);
    std::unordered_set<std::string> vistos;
    Estado(evento, (DString("Init ok...") << Ms_Desde(antes)).c_str());
    for (;;) {
        paquete.Lee(puerto, cancela, false);
        if (paquete.Clase == TPaqueteMLR::Fin) break;
        if (paquete.Clase != TPaqueteMLR::Datos) Falla("Error MLR-15", paquete.Texto_Depuracion().c_str());
        for (const TDatoMLR& d : paquete.Registros) {
            auto b = std::make_unique<TBaliza>(&balizas);
            d.A_Baliza(*b);
            // Four-byte angles can't exceed 180 degrees, so longitude needs no test, but latitude
            // does: 0x50000000 reads as 112.5.
            if (!(std::fabs(b->coord.latitud) <= 90))
                Lanza_Danyado(balizas.Num_Balizas() + 1, "a position off the globe", paquete.Texto_Depuracion().Std());
            // Whole records are compared, not names: two waypoints with the same name and
            // different bytes are both kept.
            if (!vistos.insert(d.Bytes).second)
                Lanza_Danyado(balizas.Num_Balizas() + 1, "the record came twice", paquete.Texto_Depuracion().Std());
            balizas.Anyadir_Baliza(b.release(), -1, false);
            Paso(evento);
        }
    }
}

void TProtocoloMLR::Recibe_Waypoints(TEventoGPS* evento, TBalizas& balizas, TPuertoCom& puerto,
                                     TCancela* cancela)
{
    Vuelve_A_NMEA(puerto);
    try {
        Lee_Dump_Balizas(evento, balizas, puerto, cancela);
    } catch (const TErrorPr&) {
        Vuelve_A_NMEA(puerto);
        throw;
    }
    Vuelve_A_NMEA(puerto);
}

void TProtocoloMLR::Envia_Waypoints(TEventoGPS* evento, TBalizas& balizas, TPuertoCom& puerto, TCancela* cancela)
{
    TProtocolo_MLR_Nmea::Envia_Waypoints(evento, balizas, puerto, cancela);
    // The receiver keeps each name as it was sent: six upper-case characters.
    TBalizas enviadas(nullptr);
    // The names are cut on a copy, so the caller's waypoints keep theirs; the copy is what
    // Comprueba_Waypoints should find in the receiver.
    enviadas.Copia_Balizas(balizas);
    for (int i = enviadas.Primera_Baliza(); i < enviadas.Num_Balizas(); i++) {
        if (!enviadas.Existe_Baliza(i)) continue;
        TBaliza& b = enviadas.Retorna_Baliza(i);
        b.nombre = Sub_Texto_N(TComandaNMEA_Base::Campo_Texto(Clave_Nombre(b)), 0, 6);
        b.nombre.Quita_Espacios();
    }
    Comprueba_Waypoints(evento, enviadas, puerto, cancela);
}

void TProtocoloMLR::Recibe_Rutas(TEventoGPS* evento, TVecRutas& rutas, TPuertoCom& puerto, TCancela* cancela)
{
    TBalizas temporales(nullptr);
    Fase(evento, Pasos_Rutas);
    if (evento) evento->Envia_Mensaje(Msg_GPS_Ayuda, 0, 0);
    bool repetida = false;
    // No order is sent: the loop listens to the sentences that arrive. There is no end mark
    // either, so a waypoint name heard for the second time is taken as the start of a new round,
    // and the reading stops there.
    while (!repetida && !Cancelado(cancela)) {
        DString linea;
        Lee_Linea(puerto, linea, true, false, Intentos_Lectura - 1);
        if (linea.Busca_Caracter('$') < 0) continue;
        TComandaNMEA s;
        DString error;
        s.Lee(linea.c_str(), error);
        if (s.Nombre == "WPL") {
            auto b = std::make_unique<TBaliza>(&temporales);
            if (!s.Lee_WPL_MLR(*b, error)) Lanza_Error(1, error.c_str(), linea.c_str());
            // A name beginning with TR is taken as a sign that the receiver is not in its waypoint
            // and route mode.
            if (b->nombre.Longitud() >= 2 && b->nombre[0] == 'T' && b->nombre[1] == 'R')
                Lanza_Error(1, "Data not received. Put GPS in mode modo 'WPT+RUTAS'", linea.c_str());
            if (temporales.Busca_Baliza_Nombre(b->nombre.c_str()) >= 0) repetida = true;
            else {
                temporales.Anyadir_Baliza(b.release(), -1, false);
                Paso(evento);
            }
        } else if (s.Nombre == "RTE") {
            auto ruta = std::make_unique<TRuta>(nullptr);
            int total = 0, numero = 0;
            // The waypoints a route names are looked up among those already heard, so their WPL
            // sentences have to come before it.
            if (!s.Lee_RTE_MLR(*ruta, temporales, total, numero, error)) Lanza_Error(0, error.c_str(), linea.c_str());
            if (ruta->Num_Balizas() == 0) continue;
            // Number 1 opens a route and higher numbers are added to the last one: 1, 2, 1 gives
            // two routes.
            if (numero == 1 || rutas.Num() == 0) rutas.Anyadir_Ruta(ruta.release(), -1);
            else rutas.Ruta(rutas.Num() - 1).Copia_Balizas(*ruta);
        }
    }
    // Done after a cancel too, before it is thrown.
    Vuelve_A_NMEA(puerto);
    if (Cancelado(cancela)) Lanza_Cancelado(0);
}
