// zarvo-track nmea and aprs: NMEA sentences, one a line from standard input, through
// the sentence interpreter into one current-data record (as a device port feeds it,
// each completed record ending a poll), printing the record after each sentence that
// completes it and why any other was skipped; APRS packet lines, each decoded into a
// fresh record ("refused REASON" for a damaged position). The GPS datum is that of
// port 0 of the settings.
#include "Entorno_ajustes.h"
#include "Entrada_lineas.h"
#include "Runner.h"

#include "app/settings/Config.h"
#include "base/Dstring.h"
#include "tracks/Comanda_nmea_gps.h"
#include "tracks/Datos_gps_actual.h"
#include "tracks/Decodifica_aprs.h"
#include "tracks/Interprete_nmea.h"

#include <cmath>
#include <cstdio>
#include <numbers>
#include <optional>
#include <string>

namespace {

// The settings and program data of the run (the datum list, the language texts of
// the reasons) and the datum of port 0.
bool Prepara(runner::Args& args, int& datum, std::string& error)
{
    if (!runner::Prepara_Ajustes(args, error)) return false;
    datum = ConfigGPS->Puertos.Existe(0) ? ConfigGPS->Puertos.Puerto(0).Datum_GPS : 0;
    return true;
}

std::string Valor(bool hay, const char* formato, double v)
{
    if (!hay) return "-";
    char texto[64];
    std::snprintf(texto, sizeof texto, formato, v);
    return texto;
}

// time, position, altitudes, speed (m/s), course (degrees), fix, satellites, HDOP;
// "-" for what the record does not have.
void Escribe_Registro(const TDatosGPSActual& r)
{
    const long long ms = std::llround(double(r.Hora.Segundos) * 1000);
    const bool posicion = r.Coord.Es_Valido();
    std::printf("time=%04d-%02d-%02dT%02d:%02d:%02lld.%03lld lat=%s lon=%s alt=%s baro=%s speed=%s course=%s "
                "fix=%d dgps=%d sats=%d hdop=%.2f\n",
                r.Hora.Anyo, r.Hora.Mes, r.Hora.Dia, r.Hora.Hora, r.Hora.Minuto, ms / 1000, ms % 1000,
                Valor(posicion, "%.7f", r.Coord.latitud).c_str(), Valor(posicion, "%.7f", r.Coord.longitud).c_str(),
                Valor(r.Hay_Altitud_GPS, "%.1f", r.Altitud_GPS).c_str(),
                Valor(r.Hay_Altitud_Baro, "%.1f", r.Altitud_Baro).c_str(),
                Valor(r.Velocidad >= 0, "%.3f", r.Velocidad).c_str(),
                Valor(r.Rumbo >= 0, "%.2f", r.Rumbo * 180 / std::numbers::pi).c_str(), int(r.Posicion_Valida),
                int(r.DGPS), r.Num_Satelites, r.HDOP);
}

// Why a sentence did not complete the record.
std::string Motivo(const char* linea, const DString& error, bool contada)
{
    if (!error.Es_Vacia()) return error.Std();
    TComandaNMEA_GPS s;
    DString e;
    s.Lee(linea, e);
    if (!s.Checksum_Ok && Config_Base().Use_Checksum_NMEA)
        return s.Texto_Checksum.Es_Vacia() ? "no checksum" : "wrong checksum";
    return (contada ? "no position: " : "unreadable: ") + s.Nombre.Std();
}

int Nmea(const runner::Args& dados)
{
    runner::Args args = dados;
    int datum = 0;
    std::string e;
    if (!Prepara(args, datum, e)) return runner::Fail(e);
    if (!args.empty()) return runner::Fail("usage: nmea < SENTENCES");
    TInterpreteNMEA interprete;
    TDatosGPSActual r;
    int contador = 0;
    DString anterior;
    runner::Entrada_Lineas entrada;
    std::string_view vista;
    while (entrada.Siguiente(vista)) {
        const std::string linea(vista);
        DString error;
        const int antes = contador;
        if (interprete.Interpreta(linea.c_str(), r, contador, anterior, datum, error)) {
            Escribe_Registro(r);
            // The next poll starts counting afresh.
            contador = 0;
            anterior = "";
        } else {
            std::printf("skipped %s\n", Motivo(linea.c_str(), error, contador != antes).c_str());
        }
    }
    return 0;
}

int Aprs(const runner::Args& dados)
{
    runner::Args args = dados;
    int datum = 0;
    std::string e;
    if (!Prepara(args, datum, e)) return runner::Fail(e);
    if (!args.empty()) return runner::Fail("usage: aprs < PACKETS");
    runner::Entrada_Lineas entrada;
    std::string_view vista;
    while (entrada.Siguiente(vista)) {
        TDatosGPSActual r;
        DString error;
        std::optional<Motivo_Aviso> rechazo;
        if (TDecodificaAPRS::Decodifica_Linea(std::string(vista).c_str(), r, datum, error, &rechazo)) {
            std::printf("source=%s ", r.Id.c_str());
            Escribe_Registro(r);
        } else if (!error.Es_Vacia()) {
            std::printf("error %s\n", error.c_str());
        } else if (rechazo) {
            std::printf("refused %s\n", Texto_Motivo(*rechazo));
        } else {
            std::printf("undecoded\n");
        }
    }
    return 0;
}

runner::Runner_Command nmea_command("nmea", "< SENTENCES", Nmea);
runner::Runner_Command aprs_command("aprs", "< PACKETS", Aprs);

} // namespace
