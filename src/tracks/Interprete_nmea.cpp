#include "tracks/Interprete_nmea.h"

#include "base/Config_base.h"
#include "tracks/Comanda_nmea_gps.h"
#include "tracks/Datos_gps_actual.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

// GSV sentences counted past this end the poll without a fix, so that the satellites
// are shown while there is none.
constexpr int Max_Sentencias_Sin_Posicion = 10;

// The time word of a sentence (hhmmss.sss) as seconds of the day; negative when empty.
double Segundo_Del_Dia(const char* hora)
{
    if (!hora || std::strlen(hora) < 6) return -1;
    const double t = std::atof(hora);
    const int hhmm = int(t / 100);
    return (hhmm / 100) * 3600.0 + (hhmm % 100) * 60.0 + (t - hhmm * 100.0);
}

} // namespace

// A receiver that sends its GGA after the RMC of the same second gives the fix's
// altitude there: the fix and its altitude are joined by their time, not by their
// arrival. Once the stream has shown that order (a GGA of the second of the RMC just
// read), an RMC whose second differs from the last GGA's waits for its GGA, unless it
// already waited once: then no GGA comes for it, the fix has no altitude, and RMCs no
// longer wait until the order shows again. A stream of other order never waits, so
// no fix of it is lost.
bool TInterpreteNMEA::Espera_GGA(double segundo, TDatosGPSActual& r)
{
    if (!GGA_Tras_RMC_ || Segundo_GGA_ < 0 || std::fabs(segundo - Segundo_GGA_) < 0.001 ||
        !TComandaNMEA_GPS::Posicion_Admitida("GGA"))
        return false;
    if (!RMC_Pendiente_) {
        RMC_Pendiente_ = true;
        return true;
    }
    GGA_Tras_RMC_ = false;
    r.Hay_Altitud_GPS = false;
    return false;
}

void TInterpreteNMEA::Cierra_Posicion(TDatosGPSActual& r)
{
    if (Ultima_Profundidad >= 0) r.Profundidad = Ultima_Profundidad;
    r.Estado = TDatosGPSActual::Estado_Datos;
}

void TInterpreteNMEA::Cierra_Posicion_Propia(TDatosGPSActual& r)
{
    // The station that an earlier WPL named does not stay on the device's position.
    if (WPL_Permitido) r.Id = "";
    Cierra_Posicion(r);
}

void TInterpreteNMEA::Fecha_De_RMC(TTempsUTC& hora) const
{
    if (Hora_RMC.Anyo == 0) return;
    TTempsUTC fecha = Hora_RMC;
    fecha.Hora = hora.Hora;
    fecha.Minuto = hora.Minuto;
    fecha.Segundos = hora.Segundos;
    // Past midnight since the RMC: its time of day is far before the RMC's.
    if (TTemps::Diferencia(fecha, Hora_RMC).Segundos < -12 * 3600) fecha.Suma_Segundos(TDifTemps(24 * 3600.0));
    hora = fecha;
}

bool TInterpreteNMEA::Interpreta(const char* texto, TDatosGPSActual& r, int& contador, DString& anterior,
                                 int datum, DString& error)
{
    Rechazada = false;
    TComandaNMEA_GPS s;
    if (!s.Lee(texto, error)) return false;
    // A dropped sentence still counts, so that a device whose sentences all fail the
    // checksum (or carry none) ends the poll at the limit instead of never.
    if (!s.Checksum_Ok && Config_Base().Use_Checksum_NMEA) {
        contador++;
        return false;
    }
    const DString& n = s.Nombre;
    // A refused position sentence counts, so that a device sending only damaged ones
    // ends the poll at the limit.
    auto rechaza = [&] {
        Rechazada = true;
        Motivo_Rechazo = s.Rechazo;
        error = Texto_Motivo(s.Rechazo);
        contador++;
        return false;
    };
    const bool gga = n == "GGA" && TComandaNMEA_GPS::Posicion_Admitida("GGA");
    if (gga || (n == "RMC" && TComandaNMEA_GPS::Posicion_Admitida("RMC"))) {
        if (!(gga ? s.Lee_GGA(r, datum) : s.Lee_RMC(r, datum))) return rechaza();
        const double segundo = Segundo_Del_Dia(s.Palabra(1));
        if (gga) {
            if (Ultima_RMC_ && std::fabs(segundo - Segundo_RMC_) < 0.001) GGA_Tras_RMC_ = true;
            Segundo_GGA_ = segundo;
            Fecha_De_RMC(r.Hora);
        } else {
            Hora_RMC = r.Hora;
            Segundo_RMC_ = segundo;
        }
        Ultima_RMC_ = !gga;
        if (!gga && Espera_GGA(segundo, r)) return false;
        RMC_Pendiente_ = false;
        Cierra_Posicion_Propia(r);
        GLL_Permitido = false;
        return true;
    }
    if (n == "GLL" && GLL_Permitido && TComandaNMEA_GPS::Posicion_Admitida("GLL")) {
        if (!s.Lee_GLL(r, datum)) return rechaza();
        Cierra_Posicion_Propia(r);
        return true;
    }
    if (n == "GGAM") {
        if (!s.Lee_GGAM(r, datum)) return rechaza();
        Cierra_Posicion(r);
        GLL_Permitido = false;
        return true;
    }
    if (n == "VTG") {
        s.Lee_VTG(r.Velocidad, r.Rumbo);
    } else if (n == "VWR") {
        r.Hay_Viento_Relativo = s.Lee_Viento(r.Viento_Relativo_Velocidad, r.Viento_Relativo_Angulo);
    } else if (n == "VWT") {
        r.Hay_Viento = s.Lee_Viento(r.Viento_Velocidad, r.Viento_Direccion);
    } else if (n == "MTW") {
        r.Hay_Temperatura_Agua = s.Lee_MTW(r.Temperatura_Agua);
    } else if (n == "VHW") {
        r.Hay_Velocidad_Agua = s.Lee_VHW(r.Velocidad_Agua);
    } else if (n == "DBT") {
        if (s.Lee_DBT(Ultima_Profundidad)) {
            r.Profundidad = Ultima_Profundidad;
            r.Hay_Profundidad = true;
        }
    } else if (n == "HDT") {
        r.Hay_Rumbo_Proa = s.Lee_HDT(r.Rumbo_Proa);
    } else if (n == "WPL" && WPL_Permitido) {
        s.Lee_WPL_Posicion(r, datum);
        r.Estado = TDatosGPSActual::Estado_Datos;
        return true;
    } else if (n == "GSV") {
        s.Guarda_GSV(r, anterior);
        if (contador > Max_Sentencias_Sin_Posicion) {
            r.Posicion_Valida = false;
            r.Estado = TDatosGPSActual::Estado_Datos;
            return true;
        }
    } else if (n == "GSA") {
        s.Guarda_GSA(r);
    } else if (n == "D") {
        if (!s.Lee_Instrumento(r)) return false;
        r.Estado = TDatosGPSActual::Estado_Datos;
        return true;
    } else if ((n == "d" && s.Lee_Vario(r)) || (n == "VABD" && s.Lee_VABD(r))) {
        r.Estado = TDatosGPSActual::Estado_Datos;
        return true;
    }
    contador++;
    anterior = n;
    return false;
}
