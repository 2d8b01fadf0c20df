/*
 * Speaks generic NMEA on a port: it recognises a device by listening to its sentences and sends
 * waypoints, track points and single positions. Reading goes through the inherited Lee_Sentencia,
 * which reports failure by its return value. Sending takes one path: a sentence object is filled,
 * Compone turns it into text, and Escribe_Sentencia writes that and turns port exceptions into the
 * program's own errors. Waypoints and track points are paced by the Pausa fields, and the cancel
 * flag is looked at only after the pause.
 */
#include "devices/Protocolo_nmea.h"

#include "base/Idioma_zarvogps.h"
#include "base/Registra.h"
#include "data/Cjto_balizas.h"
#include "tracks/Comanda_nmea_gps.h"
#include "tracks/Datos_gps_actual.h"
#include "tracks/Vol_gps.h"

#include <chrono>
#include <random>
#include <thread>

namespace {

constexpr int Linea_Cancelado = 8;
constexpr int Max_Intentos = 4;

void Duerme(int32_t ms)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

// A random integer from 0 to 99.
int Aleatorio_100()
{
    static std::mt19937 motor{std::random_device{}()};
    return int(std::uniform_int_distribution<int>(0, 99)(motor));
}

} // namespace

// A line that hung up is told apart from other write failures, so callers can see that the
// connection itself is gone.
void Escribe_Sentencia(TPuertoCom& puerto, const DString& texto)
{
    if (puerto.Puerto() == Puerto_Pseudo) return;
    try {
        puerto.Escribe(texto.c_str(), texto.Longitud());
    } catch (const TXErrorRScom& e) {
        if (e.Colgada()) Lanza_Linea_Cerrada(e.Texto().c_str());
        Lanza_Error(0, "Error writing to the GPS port", e.Texto().c_str());
    }
}

// A persistent call takes the device as NMEA without reading a byte. Otherwise a sentence that
// cannot be parsed ends the search at once, while a readable one without a position only uses up
// an attempt. `modelo` is set on success alone; failure leaves by exception.
void TProtocoloNMEA::Identifica(TEventoGPS*, DString& modelo, TPuertoCom& puerto, int32_t&, TCancela* cancela,
                                bool persistente, DString&, DString&, DString&, int)
{
    if (persistente) {
        RegistroGPS().Escribe("Not Trying NMEA protocol... ", true);
        modelo = "NMEA";
        return;
    }
    try {
        puerto.Purga(true);
    } catch (const TXErrorRScom& e) {
        Lanza_Error(1, "Error purging the GPS port", e.Texto().c_str());
    }
    RegistroGPS().Escribe("Trying NMEA protocol...", true);
    DString anterior;
    for (int intentos = 0;;) {
        DString linea;
        int32_t ms = 0;
        TErrorPr error;
        if (Lee_Sentencia(puerto, linea, true, ms, error) < 0) throw error;
        TComandaNMEA_GPS s;
        DString e;
        if (!s.Lee(linea.c_str(), e)) Lanza_Error(1, e.c_str(), linea.c_str());
        TDatosGPSActual r;
        // GSV lists satellites in view and has no position, but it is proof enough of an NMEA
        // device, even one without a fix.
        if (s.Interpreta_Posicion(r, puerto.Config.Datum_GPS, anterior) || s.Nombre == "GSV") break;
        // Four readable sentences without a position are forgiven; the fifth raises the count to 5
        // > 4 and throws.
        if (++intentos > Max_Intentos) Lanza_Error(1, "Error in NMEA sentence received", linea.c_str());
        anterior = s.Nombre;
        if (cancela && *cancela) Lanza_Error(1, IdiomaComm.Texto(Linea_Cancelado), "NMEA");
    }
    modelo = "NMEA";
    RegistroGPS().Escribe("NMEA protocol detected!", true);
}

// Cancelling throws here, unlike in Envia_Tracks. Missing indexes are skipped without a step
// message, so there can be fewer steps than the number announced.
void TProtocoloNMEA::Envia_Waypoints(TEventoGPS* evento, TBalizas& balizas, TPuertoCom& puerto, TCancela* cancela)
{
    if (evento) evento->Envia_Mensaje(Msg_GPS_Fase, balizas.Num_Balizas(), 0);
    for (int i = balizas.Primera_Baliza(); i < balizas.Num_Balizas(); i++) {
        if (!balizas.Existe_Baliza(i)) continue;
        TComandaNMEA_Tx s("WPL");
        s.Escribe_WPL(balizas.Retorna_Baliza(i));
        DString texto;
        s.Compone(texto);
        Escribe_Sentencia(puerto, texto);
        Duerme(Pausa_Waypoint_ms);
        if (evento) evento->Envia_Mensaje(Msg_GPS_Paso, 2, -1);
        if (cancela && *cancela) Lanza_Error(0, IdiomaComm.Texto(Linea_Cancelado), "NMEA");
    }
}

// Cancelling returns quietly, so the caller sees a normal end with part of the points sent. At the
// default pause of 2000 ms, a track of 90 points takes three minutes.
void TProtocoloNMEA::Envia_Tracks(TEventoGPS* evento, VectorP<TVolGPS>& tracks, TPuertoCom& puerto,
                                  TCancela* cancela)
{
    for (int t = 0; t < tracks.Num(); t++) {
        const TVolGPS& track = tracks.Elem(t);
        if (evento) evento->Envia_Mensaje(Msg_GPS_Fase, track.Num(), 0);
        for (int i = 0; i < track.Num(); i++) {
            const TPuntVol& p = track.Punto(i);
            TDatosGPSActual r;
            r.Coord = p.Posicion;
            r.Hora = p.Hora;
            r.Posicion_Valida = true;
            TComandaNMEA_GPS s;
            s.Escribe_GGA("GGA", r);
            DString texto;
            s.Compone(texto);
            Escribe_Sentencia(puerto, texto);
            if (evento) evento->Envia_Mensaje(Msg_GPS_Paso, 2, i);
            Duerme(Pausa_Punto_ms);
            if (cancela && *cancela) return;
        }
    }
}

void TProtocoloNMEA::Envia_Ruta(TEventoGPS*, TRuta&, TPuertoCom&, TCancela*)
{
    Lanza_Error(0, "NOP", "NMEA");
}

bool TProtocoloNMEA::Envia_Punto(TPuertoCom& puerto, const TDatosGPSActual& dato, uint8_t opcion)
{
    TComandaNMEA_GPS s;
    s.Escribe_GGA(dato.Id.Es_Vacia() ? "GGA" : "GGAM", dato);
    DString texto;
    s.Compone(texto);
    if (opcion) {
        // Three of the hundred equally likely values damage the sentence, so about 3% go out
        // broken: a wrong first character, a cut to 30 characters, or one overwritten near the
        // end. The other 97 leave it intact.
        switch (Aleatorio_100()) {
        case 23: texto[0] = 'R'; break;
        case 55: texto = Sub_Texto_N(texto, 0, 30); break;
        case 93: texto[texto.Longitud() - 4] = 'A'; break;
        default: break;
        }
    }
    Escribe_Sentencia(puerto, texto);
    return true;
}

void TProtocoloNMEA::Extras_Puerto(bool& datum, bool& altura_elipsoidal)
{
    datum = altura_elipsoidal = true;
}

void TProtocoloNMEA::Lista_Baudios(Vector<int32_t>& baudios, int32_t& defecto, DString& comentario)
{
    baudios.Vacia();
    for (int32_t b : {4800, 9600, 19200, 38400, 57600, 115200}) baudios.Anyadir(b);
    // 4800 baud is the standard rate of NMEA 0183.
    defecto = 4800;
    comentario = "";
}
