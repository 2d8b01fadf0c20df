// zarvo-device sentence PROTOCOL waypoints|route|track IN: the sentences a file is
// sent as to a device of that dialect (NMEA, Magellan, MLR, Galileo, or a registry
// protocol that speaks one of them), one a line; "track-query N" the MLR query of
// stored track N; "Aircotec waypoint-bytes LAT,LON" the coordinate bytes of an
// Aircotec waypoint message in hex.

#include "Entorno_ajustes.h"
#include "Entorno_dispositivo.h"
#include "Runner.h"

#include "app/settings/Config.h"
#include "data/Cjto_balizas.h"
#include "data/Ruta.h"
#include "devices/protocols/Protocolo_aircotec.h"
#include "devices/protocols/Protocolo_mlr_nmea.h"
#include "tracks/Comanda_nmea_gps.h"
#include "tracks/Datos_gps_actual.h"
#include "tracks/Vol_gps.h"

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

namespace {

// Not passed to Escribe_RTE_MLR, which gets only the total and an index: both must put the same
// number of waypoints in a sentence, or the total announced here is wrong.
constexpr int Nombres_Por_RTE_MLR = 5;

// fputs adds no line end, so one sentence a line depends on the text Compone leaves.
void Imprime(TComandaNMEA& s)
{
    DString texto;
    s.Compone(texto);
    std::fputs(texto.c_str(), stdout);
}

// Each existing waypoint of the set (or route) through the writer.
void Por_Baliza(const TBalizasBase& b, const std::function<void(const TBaliza&)>& escribe)
{
    // Starts at Primera_Baliza and skips indexes without a waypoint, so the writer may be called
    // fewer times than Num_Balizas.
    for (int i = b.Primera_Baliza(); i < b.Num_Balizas(); i++)
        if (b.Existe_Baliza(i)) escribe(b.Retorna_Baliza(i));
}

// The last branch takes every dialect not named above it; Sentence lets only Galileo get that far.
// An empty set prints nothing and still returns 0.
int Waypoints(const std::string& dialecto, const TBalizasBase& b)
{
    if (dialecto == "NMEA" || dialecto == "MLR") {
        Por_Baliza(b, [&](const TBaliza& w) {
            TComandaNMEA_Tx s("WPL");
            if (dialecto == "NMEA") s.Escribe_WPL(w);
            else s.Escribe_WPL_MLR(w);
            Imprime(s);
        });
    } else if (dialecto == "Magellan") {
        Por_Baliza(b, [](const TBaliza& w) {
            TComandaNMEA s;
            s.Escribe_WPL_Magellan(w);
            Imprime(s);
        });
    } else {
        // Read once before the loop, so all the sentences of a run use the same name mode.
        const int modo = int(ConfigGPS->Mode_Sending_Names.Valor());
        Por_Baliza(b, [modo](const TBaliza& w) {
            TComandaNMEA_Tx_Galileo s("WPR");
            s.Escribe_Baliza_Galileo(w, modo);
            Imprime(s);
        });
    }
    return 0;
}

int Ruta(const std::string& dialecto, const TRuta& ruta)
{
    if (dialecto == "Magellan") {
        // The device takes the waypoints before the route that names them.
        Waypoints(dialecto, ruta);
        TComandaNMEA s;
        s.Escribe_RTE_Magellan(ruta, 1, 1);
        Imprime(s);
        return 0;
    }
    // Only MLR goes on from here; NMEA and Galileo end with an error.
    if (dialecto != "MLR") return runner::Fail(dialecto + " sends no routes");
    int n = 0;
    // Counts the existing waypoints instead of taking Num_Balizas, which may include empty indexes
    // and would make the total too high.
    Por_Baliza(ruta, [&n](const TBaliza&) { n++; });
    // Rounds up so that a last, partly filled sentence counts: 11 waypoints give (11 + 4) / 5 = 3,
    // 5 give 1, and an empty route gives 0 and prints nothing.
    const int total = (n + Nombres_Por_RTE_MLR - 1) / Nombres_Por_RTE_MLR;
    for (int i = 0; i < total; i++) {
        TComandaNMEA_Tx s("RTE");
        s.Escribe_RTE_MLR(ruta, total, i);
        Imprime(s);
    }
    return 0;
}

// One sentence a point, each built from a new object so that nothing carries over from the point
// before.
int Track(const std::string& dialecto, const TVolGPS& track)
{
    if (dialecto != "NMEA" && dialecto != "Magellan") return runner::Fail(dialecto + " sends no tracks");
    for (int i = 0; i < track.Num(); i++) {
        const TPuntVol& p = track.Punto(i);
        TComandaNMEA_GPS s;
        if (dialecto == "Magellan") {
            s.Escribe_TRK_Magellan(p);
        } else {
            // The GGA writer takes a live position record, so the point is dressed up as one. Only
            // position, time and validity are filled in; the other fields keep the values a new
            // record has.
            TDatosGPSActual r;
            r.Coord = p.Posicion;
            r.Hora = p.Hora;
            r.Posicion_Valida = true;
            s.Escribe_GGA("GGA", r);
        }
        Imprime(s);
    }
    return 0;
}

// The dialect a registry protocol speaks; the name itself when it names a dialect.
std::string Dialecto(const std::string& protocolo)
{
    const std::pair<const char*, const char*> nombres[] = {
        {"MLR nmea mode", "MLR"},          {"Muzzy Logger", "MLR"},    {"GPS Tracklogger", "MLR"},
        {"Log_It", "MLR"},                 {"Renschler SOL", "MLR"},   {"Brauniger IQ-Compeo", "Galileo"},
        {"Flytech 5030", "Galileo"},       {"Kenwood nmea", "NMEA"},
        {"Aircotec TOP Navigator TNCOM", "Aircotec"}, {"Aircotec Top Navigator PWC", "Aircotec"},
        {"Aircotec XC Trainer MXP", "Aircotec"},
    };
    // The match is exact, case included. A name not in the table comes back unchanged, which lets
    // "NMEA" through and leaves unknown names for Sentence to refuse.
    for (const auto& n : nombres)
        if (protocolo == n.first) return n.second;
    return protocolo;
}

// Bytes 22 to 27 of the @@WP message of a waypoint at LAT,LON.
int Bytes_Aircotec(const std::string& posicion)
{
    double lat = 0, lon = 0;
    // Both numbers must be read; a lone latitude gives 1 and fails.
    if (std::sscanf(posicion.c_str(), "%lf,%lf", &lat, &lon) != 2) return runner::Fail("LAT,LON expected");
    TBaliza b(nullptr);
    // The constructor takes longitude first, the reverse of the order on the command line.
    b.coord = TPuntoCoord(float(lon), float(lat));
    const std::string m = TProtocoloTOP::Mensaje_Baliza(b);
    // Needs a message of at least 28 bytes. The cast stops sign extension where char is signed:
    // byte 0x80 prints as 80, not FFFFFF80.
    for (int i = 22; i < 28; i++) std::printf("%02X%s", static_cast<unsigned char>(m[i]), i < 27 ? " " : "\n");
    return 0;
}

int Sentence(const runner::Args& dados)
{
    // Prepara_Ajustes takes the list by non-const reference, so it works on a copy, and the
    // arguments are counted only after it has run.
    runner::Args args = dados;
    std::string error;
    if (!runner::Prepara_Ajustes(args, error)) return runner::Fail(error);
    const char* uso = "usage: sentence PROTOCOL waypoints|route|track IN | sentence MLR track-query N";
    if (args.size() != 3) return runner::Fail(uso);
    const std::string dialecto = Dialecto(args[0]);
    const std::string& clase = args[1];
    // Has to come before the dialect check, which does not list Aircotec: any other request for it
    // ends with the usage text.
    if (dialecto == "Aircotec" && clase == "waypoint-bytes") return Bytes_Aircotec(args[2]);
    if (dialecto != "NMEA" && dialecto != "Magellan" && dialecto != "MLR" && dialecto != "Galileo")
        return runner::Fail(uso);
    if (clase == "track-query") {
        if (dialecto != "MLR") return runner::Fail(dialecto + " has no track queries");
        DString pregunta;
        // The number is padded to four digits, so 7 gives "$PMLR,58,02,0007,"; text that is no
        // number counts as 0. The checksum routine gets the sentence with its trailing comma.
        pregunta.Formatea("$PMLR,58,02,%04d,", std::atoi(args[2].c_str()));
        std::fputs(TProtocolo_MLR_Nmea::Suma_Control_MLR(pregunta.c_str()).c_str(), stdout);
        return 0;
    }
    if (clase == "waypoints") {
        TBalizas b(nullptr);
        if (!device_runner::Abre(b, args[2], error)) return runner::Fail(error);
        return Waypoints(dialecto, b);
    }
    if (clase == "route") {
        TRuta r(nullptr);
        if (!device_runner::Abre(r, args[2], error)) return runner::Fail(error);
        return Ruta(dialecto, r);
    }
    if (clase == "track") {
        TVolGPS t(nullptr);
        if (!device_runner::Abre(t, args[2], error)) return runner::Fail(error);
        return Track(dialecto, t);
    }
    return runner::Fail(uso);
}

// Nothing refers to this object by name: constructing it at start-up is what hands the command
// name, its help and Sentence to the runner.
runner::Runner_Command c("sentence",
                         "NMEA|Magellan|MLR|Galileo|PROTOCOL waypoints|route|track IN | MLR track-query N | Aircotec "
                         "waypoint-bytes LAT,LON  (one sentence a line)",
                         Sentence);

} // namespace
