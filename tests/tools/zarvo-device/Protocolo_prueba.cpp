/*
 * Speaks a plain text protocol over a port, in which a request line is answered by data lines up
 * to END, or by a single OK after an upload. Envia and Linea carry all the traffic, and
 * puerto.Pendiente holds received text not yet used, so bytes after one line serve the next call.
 * Transfers announce a phase, report steps to the event when there is one, and look at the cancel
 * flag between items. Failures leave as exceptions, except that Pregunta_Datos_Actual turns a
 * TErrorPr into a false result.
 */
#include "Protocolo_prueba.h"

#include "base/Idioma_zarvogps.h"
#include "data/Cjto_balizas.h"
#include "data/Ruta.h"
#include "data/Vec_rutas.h"
#include "tracks/Datos_gps_actual.h"
#include "tracks/Punt_vol.h"
#include "tracks/Vol_gps.h"

#include <chrono>
#include <cstdio>
#include <sstream>
#include <string>

namespace {

// Limit for one whole line, not for each read.
constexpr int Espera_Linea_ms = 1500;

// The moving-map port only feeds lines: nothing is written there.
void Envia(TPuertoCom& puerto, const std::string& linea)
{
    if (puerto.Puerto() == Puerto_Pseudo) return;
    try {
        // The line end is added here, so callers pass bare text.
        const std::string l = linea + "\r\n";
        puerto.Escribe(l.c_str(), int(l.size()));
    } catch (const TXErrorRScom& e) {
        Lanza_Error(0, "The device line failed", e.Texto().c_str());
    }
}

void Comprueba_Cancelado(TCancela* cancela)
{
    // A null flag means the operation cannot be cancelled. Throwing leaves the transfer from any
    // depth.
    if (cancela && *cancela) Lanza_Error(0, IdiomaComm.Texto(8), "Stub line");
}

// The next answer line: no line within the wait is a retriable "no answer"; a line
// that hung up is a failure of its own.
std::string Linea(TPuertoCom& puerto, TCancela* cancela)
{
    // Fixed once per call: a line that arrives in pieces does not extend the wait.
    const auto fin = std::chrono::steady_clock::now() + std::chrono::milliseconds(Espera_Linea_ms);
    for (;;) {
        // The buffer is searched before cancel and timeout are looked at, so a line already
        // received is still delivered. With "OK\r\nEN" pending, it returns "OK" and leaves "EN"
        // for the next call.
        const size_t fin_linea = puerto.Pendiente.find('\n');
        if (fin_linea != std::string::npos) {
            std::string l = puerto.Pendiente.substr(0, fin_linea);
            puerto.Pendiente.erase(0, fin_linea + 1);
            if (!l.empty() && l.back() == '\r') l.pop_back();
            return l;
        }
        Comprueba_Cancelado(cancela);
        if (std::chrono::steady_clock::now() >= fin) {
            TErrorPr e(1, "No answer from the device", "Stub line");
            e.No_Responde = 1;
            throw e;
        }
        std::string leido;
        try {
            // Reads in short turns, so that the cancel flag and the deadline are looked at between
            // them.
            puerto.Lee(200, leido, -1, true);
        } catch (const TXErrorRScom& e) {
            Lanza_Linea_Cerrada(e.Texto().c_str());
        }
        puerto.Pendiente += leido;
    }
}

// "COUNT n": the phase of n items.
void Fase(TEventoGPS* evento, TPuertoCom& puerto, TCancela* cancela)
{
    std::istringstream s(Linea(puerto, cancela));
    std::string palabra;
    // Stays -1 when the answer is a bare "COUNT", and that is then posted as the size of the
    // phase.
    int n = -1;
    s >> palabra >> n;
    if (palabra != "COUNT") Lanza_Error(0, "Unexpected answer of the device", palabra.c_str());
    if (evento) evento->Envia_Mensaje(Msg_GPS_Fase, n, 0);
}

void Paso(TEventoGPS* evento)
{
    if (evento) evento->Envia_Mensaje(Msg_GPS_Paso, 3, -1);
}

// "W name lat lon" into a waypoint.
TBaliza* Baliza(std::istringstream& s, TElementoGPS* padre)
{
    // The caller has already read the leading "W" from the stream and takes over the new waypoint.
    auto* b = new TBaliza(padre);
    std::string nombre;
    double lat = 0, lon = 0;
    // The stream splits at blanks, so the name is a single word.
    s >> nombre >> lat >> lon;
    b->nombre = nombre.c_str();
    b->coord = TPuntoCoord(float(lon), float(lat));
    return b;
}

std::string Texto_Baliza(const TBaliza& b)
{
    char t[200];
    // Same layout that Baliza reads, latitude first: "W Home 46.500000 7.250000".
    std::snprintf(t, sizeof t, "W %s %.6f %.6f", b.nombre.c_str(), double(b.coord.latitud), double(b.coord.longitud));
    return t;
}

void Espera_OK(TPuertoCom& puerto, TCancela* cancela)
{
    const std::string l = Linea(puerto, cancela);
    // Any other answer is a refusal and goes into the error as its detail.
    if (l != "OK") Lanza_Error(0, "The device refused the data", l.c_str());
}

void Envia_Balizas(TBalizasBase& balizas, TPuertoCom& puerto, TCancela* cancela, TEventoGPS* evento)
{
    if (evento) evento->Envia_Mensaje(Msg_GPS_Fase, balizas.Num_Balizas(), 0);
    for (int i = balizas.Primera_Baliza(); i < balizas.Num_Balizas(); i++) {
        Comprueba_Cancelado(cancela);
        if (balizas.Existe_Baliza(i)) Envia(puerto, Texto_Baliza(balizas.Retorna_Baliza(i)));
        // Sent for empty indexes too, so that progress keeps pace with a phase sized by
        // Num_Balizas.
        Paso(evento);
    }
}

} // namespace

void TProtocoloPrueba::Identifica(TEventoGPS*, DString& modelo, TPuertoCom& puerto, int32_t& producto,
                                  TCancela* cancela, bool, DString& texto2, DString& texto3, DString& extra, int)
{
    // Drops leftovers of an earlier exchange, which would otherwise be read as the answer to
    // "ID?".
    puerto.Pendiente.clear();
    Envia(puerto, "ID?");
    const std::string l = Linea(puerto, cancela);
    if (l.rfind("ID ", 0) != 0) Lanza_Error(1, "Unexpected answer of the device", l.c_str());
    std::string campos[5];
    std::istringstream s(l.substr(3));
    // Fields that are not sent stay empty, and an empty product number becomes 0. On the line
    // texto3 comes before texto2: "ID Stub;A;B;;7" gives model Stub, texto3 A, texto2 B, an empty
    // extra and product 7.
    for (std::string& c : campos) std::getline(s, c, ';');
    modelo = campos[0].c_str();
    texto3 = campos[1].c_str();
    texto2 = campos[2].c_str();
    extra = campos[3].c_str();
    producto = int32_t(std::strtol(campos[4].c_str(), nullptr, 10));
}

void TProtocoloPrueba::Lista_Tracks(TPuertoCom& puerto, TVectorTracksDisp& lista)
{
    Envia(puerto, "TRKLIST?");
    // There is no cancel flag here, so a silent device ends the loop only through the timeout in
    // Linea.
    for (std::string l = Linea(puerto, nullptr); l != "END"; l = Linea(puerto, nullptr)) {
        std::istringstream s(l);
        std::string t;
        auto* disp = new TTracksDisp;
        std::string nombre;
        // The first word is read only to step over it; the track number and a one-word name
        // follow.
        s >> t >> disp->Numero >> nombre;
        disp->Nombre = nombre.c_str();
        lista.Inserta(disp);
    }
    lista.Todos_Permitido = true;
}

void TProtocoloPrueba::Recibe_Tracks(TEventoGPS* evento, VectorP<TVolGPS>& tracks, TPuertoCom& puerto,
                                     TCancela* cancela, uint8_t, int32_t track)
{
    Envia(puerto, "TRK? " + std::to_string(track));
    Fase(evento, puerto, cancela);
    TVolGPS* actual = nullptr;
    int usados = 0;
    for (std::string l = Linea(puerto, cancela); l != "END"; l = Linea(puerto, cancela)) {
        std::istringstream s(l);
        std::string t;
        s >> t;
        if (t == "TRACK") {
            // The caller must pass a list that already holds one track: the first TRACK line fills
            // its last element, and only later ones add a track. Two TRACK lines on a list of one
            // leave two.
            if (usados++ > 0) tracks.Inserta(new TVolGPS(nullptr));
            actual = &tracks.Elem(tracks.Num() - 1);
            std::string nombre;
            s >> nombre;
            actual->Nombre_Dispositivo = nombre.c_str();
        } else if (t == "P" && actual) {
            // Reached only after a TRACK line; points that come before one are ignored.
            auto* p = new TPuntVol(actual);
            double lat = 0, lon = 0, alt = 0;
            s >> lat >> lon >> alt;
            p->Posicion = TPuntoCoord(float(lon), float(lat));
            p->Altitud_GPS = float(alt);
            actual->Anyadir_Punto(p, -1, false);
            // Only points count as steps, not the TRACK lines.
            Paso(evento);
        }
        Comprueba_Cancelado(cancela);
    }
}

void TProtocoloPrueba::Recibe_Waypoints(TEventoGPS* evento, TBalizas& balizas, TPuertoCom& puerto, TCancela* cancela)
{
    Envia(puerto, "WPT?");
    Fase(evento, puerto, cancela);
    for (std::string l = Linea(puerto, cancela); l != "END"; l = Linea(puerto, cancela)) {
        std::istringstream s(l);
        std::string t;
        s >> t;
        if (t == "W") balizas.Anyadir_Baliza(Baliza(s, &balizas), -1, false);
        // Every line before END is a step, even one that is not a waypoint and is skipped.
        Paso(evento);
        Comprueba_Cancelado(cancela);
    }
}

void TProtocoloPrueba::Recibe_Rutas(TEventoGPS* evento, TVecRutas& rutas, TPuertoCom& puerto, TCancela* cancela)
{
    Envia(puerto, "RTE?");
    Fase(evento, puerto, cancela);
    TRuta* actual = nullptr;
    for (std::string l = Linea(puerto, cancela); l != "END"; l = Linea(puerto, cancela)) {
        std::istringstream s(l);
        std::string t;
        s >> t;
        if (t == "R") {
            // The waypoints that follow belong to this route until the next "R"; those before the
            // first "R" are dropped.
            actual = new TRuta(&rutas);
            rutas.Anyadir_Ruta(actual, -1);
        } else if (t == "W" && actual) {
            actual->Anyadir_Baliza(Baliza(s, actual), -1, false);
        }
        Paso(evento);
        Comprueba_Cancelado(cancela);
    }
}

void TProtocoloPrueba::Envia_Waypoints(TEventoGPS* evento, TBalizas& balizas, TPuertoCom& puerto, TCancela* cancela)
{
    Envia(puerto, "WPT! " + std::to_string(balizas.Num_Balizas()));
    Envia_Balizas(balizas, puerto, cancela, evento);
    // One OK answers the whole set, so a refusal is noticed only after everything has been sent.
    Espera_OK(puerto, cancela);
}

void TProtocoloPrueba::Envia_Ruta(TEventoGPS* evento, TRuta& ruta, TPuertoCom& puerto, TCancela* cancela)
{
    Envia(puerto, "RTE! " + std::to_string(ruta.Num_Balizas()));
    Envia_Balizas(ruta, puerto, cancela, evento);
    Espera_OK(puerto, cancela);
}

void TProtocoloPrueba::Envia_Tracks(TEventoGPS* evento, VectorP<TVolGPS>& tracks, TPuertoCom& puerto,
                                    TCancela* cancela)
{
    for (int i = 0; i < tracks.Num(); i++) {
        TVolGPS& t = tracks.Elem(i);
        // Each track has its own heading, phase and OK. A refusal throws, so the tracks after it
        // are not sent; an empty list sends nothing.
        Envia(puerto, "TRK! " + std::to_string(t.Puntos.Num()));
        if (evento) evento->Envia_Mensaje(Msg_GPS_Fase, t.Puntos.Num(), 0);
        for (int j = 0; j < t.Puntos.Num(); j++) {
            Comprueba_Cancelado(cancela);
            const TPuntVol& p = t.Puntos.Elem(j);
            char linea[120];
            std::snprintf(linea, sizeof linea, "P %.6f %.6f %.1f", double(p.Posicion.latitud), double(p.Posicion.longitud),
                          double(p.Altitud_GPS));
            Envia(puerto, linea);
            Paso(evento);
        }
        Espera_OK(puerto, cancela);
    }
}

bool TProtocoloPrueba::Pregunta_Datos_Actual(TVecDatosGPSActual& datos, TPuertoCom& puerto, TMonitorProc*, bool,
                                             TErrorPr& error, TEventoGPS*)
{
    try {
        Envia(puerto, "POS?");
        std::istringstream s(Linea(puerto, nullptr));
        std::string t;
        double lat = 0, lon = 0;
        int fijo = 0;
        s >> t >> lat >> lon >> fijo;
        // Writes into the last record, which the caller must have provided; fields the answer
        // lacks, such as the time, keep their values.
        TDatosGPSActual& d = datos.Ultimo();
        d.Coord = TPuntoCoord(float(lon), float(lat));
        // "POS 46.5 7.2 1" is valid; a final 0, a missing one or another first word is not. The
        // call returns true either way, and Lee_Posiciones then asks again.
        d.Posicion_Valida = t == "POS" && fijo != 0;
        d.Estado = TDatosGPSActual::Estado_Datos;
        return true;
    } catch (const TErrorPr& e) {
        // A timeout or closed line is handed back through error, so the polling caller gets a
        // result and not an exception.
        error = e;
        return false;
    }
}

void TProtocoloPrueba::Apaga(TPuertoCom& puerto)
{
    Envia(puerto, "OFF");
    // Waits for the confirmation without a cancel flag, for at most the wait of one line.
    Espera_OK(puerto, nullptr);
}

void TProtocoloPrueba::Envia_Fecha(TPuertoCom& puerto, const TTempsUTC& fecha)
{
    char linea[80];
    // Seconds are cut to whole ones, not rounded: 7.9 is sent as 07.
    std::snprintf(linea, sizeof linea, "TIME %04d-%02d-%02dT%02d:%02d:%02d", int(fecha.Anyo), int(fecha.Mes),
                  int(fecha.Dia), int(fecha.Hora), int(fecha.Minuto), int(fecha.Segundos));
    Envia(puerto, linea);
    Espera_OK(puerto, nullptr);
}
