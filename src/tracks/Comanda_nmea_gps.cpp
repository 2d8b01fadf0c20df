#include "tracks/Comanda_nmea_gps.h"

#include "base/Config_base.h"
#include "coords/Unidades.h"
#include "data/Baliza.h"
#include "tracks/Punt_vol.h"
#include "tracks/Datos_gps_actual.h"

#include <algorithm>
#include <cstdint>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <numbers>

namespace {

constexpr double Pies = 0.3048;
constexpr double Kmh = 0.2777777777777778;
constexpr double Cero_Celsius = 273.15;

double Nudos(double v)
{
    return TUnidades::Convierte(v, 3, 23, 20);
}

double Radianes(double grados)
{
    return grados * std::numbers::pi / 180;
}

bool Empieza(const char* palabra, char a, char b = 0)
{
    return palabra[0] && (palabra[0] == a || palabra[0] == b);
}

// Word i of s as a number; what is not a finite number reads as 0.
double Numero(const TComandaNMEA& s, int i)
{
    const double v = std::strtod(s.Palabra(i), nullptr);
    return std::isfinite(v) ? v : 0;
}

// Word i of s as an integer (the digits before any fraction).
int Entero(const TComandaNMEA& s, int i)
{
    const long v = std::strtol(s.Palabra(i), nullptr, 10);
    return int(std::clamp<long>(v, INT32_MIN, INT32_MAX));
}

bool Vacia(const TComandaNMEA& s, int i)
{
    return !*s.Palabra(i);
}

// Word i as a number from minimo to maximo into v; an empty word leaves v. False for
// a word that is no number or lies outside.
bool Lee_Valor(const TComandaNMEA& s, int i, double minimo, double maximo, double& v)
{
    return Vacia(s, i) || Lee_Valor_En_Rango(s.Palabra(i), minimo, maximo, v);
}

// A speed in knots and a course in degrees as the record keeps them (m/s, radians);
// false for one that is no number or out of range.
bool Lee_Velocidad_Rumbo(const TComandaNMEA& s, int i_velocidad, int i_rumbo, double& velocidad, double& rumbo)
{
    double v = -1, c = -1;
    if (!Lee_Valor(s, i_velocidad, -1, Velocidad_Maxima_Leida / Nudos(1), v) || !Lee_Valor(s, i_rumbo, -360, 360, c))
        return false;
    if (!Vacia(s, i_velocidad)) velocidad = v >= -0.5 ? Nudos(v) : v;
    if (!Vacia(s, i_rumbo)) rumbo = c >= -0.5 ? Radianes(c) : c;
    return true;
}

// The altitude of word 9 of GGA and GGAM: none when empty or at or below the
// program's marker of none (it writes -9999); false for one that is no number or
// higher than any that a receiver reports.
bool Lee_Altitud_GPS(const TComandaNMEA& s, bool& hay, double& altitud)
{
    hay = false;
    double a = Sin_Altitud;
    if (!Lee_Valor(s, 9, -std::numeric_limits<double>::max(), Altitud_Maxima_Leida, a)) return false;
    hay = Altitud_Leida(a) != Sin_Altitud;
    if (hay) altitud = a;
    return true;
}

} // namespace

bool TComandaNMEA_GPS::Rechaza(Motivo_Aviso motivo) const
{
    Rechazo = motivo;
    return false;
}

bool TComandaNMEA_GPS::Lee_GGA(TDatosGPSActual& r, int datum) const
{
    if (Num_Palabras() < 7) return Rechaza(Motivo_Aviso::Danyado);
    TTempsUTC hora = r.Hora;
    if (hora.Es_Nulo()) hora.Ahora();
    if (!Lee_Hora_Fecha(hora, Palabra(1), nullptr)) return Rechaza(Motivo_Aviso::Hora);
    bool valida = std::strcmp(Palabra(6), "0") != 0 && std::strlen(Palabra(2)) > 2;
    TPuntoCoord posicion;
    bool hay_altitud = false;
    double altitud = 0;
    if (valida) {
        if (!Lee_Posicion(posicion, Palabra(2), Palabra(3), Palabra(4), Palabra(5), datum))
            return Rechaza(Motivo_Aviso::Posicion);
        if (!Lee_Altitud_GPS(*this, hay_altitud, altitud)) return Rechaza(Motivo_Aviso::Rango);
    }
    r.Hora = hora;
    r.Textos[TDatosGPSActual::Texto_Posicion] = Texto;
    r.Posicion_Valida = valida;
    r.DGPS = std::strcmp(Palabra(6), "2") == 0;
    if (Num_Palabras() > 7) r.Num_Satelites = Entero(*this, 7);
    r.Hay_Altitud_GPS = hay_altitud;
    if (!valida) return true;
    r.Coord = posicion;
    if (Num_Palabras() > 10) r.HDOP = Numero(*this, 8);
    if (hay_altitud) r.Altitud_GPS = altitud;
    return true;
}

bool TComandaNMEA_GPS::Lee_RMC(TDatosGPSActual& r, int datum) const
{
    if (Num_Palabras() < 7) return Rechaza(Motivo_Aviso::Danyado);
    TTempsUTC hora = r.Hora;
    const char* fecha = Num_Palabras() > 9 ? Palabra(9) : nullptr;
    // Without a date in the sentence or the record, the clock gives it.
    if (!fecha || (!*fecha && hora.Anyo == 0)) hora.Ahora();
    if (!Lee_Hora_Fecha(hora, Palabra(1), fecha)) return Rechaza(Motivo_Aviso::Hora);
    const bool valida = std::strcmp(Palabra(2), "A") == 0 && std::strlen(Palabra(3)) > 2;
    TPuntoCoord posicion;
    if (valida && !Lee_Posicion(posicion, Palabra(3), Palabra(4), Palabra(5), Palabra(6), datum))
        return Rechaza(Motivo_Aviso::Posicion);
    double velocidad = r.Velocidad, rumbo = r.Rumbo, variacion = 0;
    if (!Lee_Velocidad_Rumbo(*this, 7, 8, velocidad, rumbo) || !Lee_Valor(*this, 10, -180, 180, variacion))
        return Rechaza(Motivo_Aviso::Rango);
    r.Hora = hora;
    r.Textos[TDatosGPSActual::Texto_Posicion] = Texto;
    r.Posicion_Valida = valida;
    if (valida) r.Coord = posicion;
    // An empty speed or course word reads as 0, as the device means it.
    if (Num_Palabras() > 7) r.Velocidad = Vacia(*this, 7) ? 0 : velocidad;
    if (Num_Palabras() > 8) r.Rumbo = Vacia(*this, 8) ? 0 : rumbo;
    if (Num_Palabras() > 11) {
        r.Rumbo_Magnetico = r.Rumbo + (Empieza(Palabra(11), 'W', 'w') ? -Radianes(variacion) : Radianes(variacion));
    } else {
        r.Rumbo_Magnetico = -1;
    }
    return true;
}

bool TComandaNMEA_GPS::Lee_GLL(TDatosGPSActual& r, int datum) const
{
    if (Num_Palabras() < 5) return Rechaza(Motivo_Aviso::Danyado);
    const bool valida = (Num_Palabras() > 6 ? Empieza(Palabra(6), 'A', 'a') : r.Posicion_Valida) &&
                        std::strlen(Palabra(1)) > 2;
    TPuntoCoord posicion;
    if (valida && !Lee_Posicion(posicion, Palabra(1), Palabra(2), Palabra(3), Palabra(4), datum))
        return Rechaza(Motivo_Aviso::Posicion);
    TTempsUTC hora;
    hora.Ahora();
    if (!Vacia(*this, 5) && !Lee_Hora_Fecha(hora, Palabra(5), nullptr)) return Rechaza(Motivo_Aviso::Hora);
    r.Textos[TDatosGPSActual::Texto_Posicion] = Texto;
    r.Posicion_Valida = valida;
    if (valida) r.Coord = posicion;
    r.Hora = hora;
    r.Hora_Del_GPS = !Vacia(*this, 5);
    return true;
}

bool TComandaNMEA_GPS::Lee_GGAM(TDatosGPSActual& r, int datum) const
{
    if (Num_Palabras() < 13) return Rechaza(Motivo_Aviso::Danyado);
    if (!Checksum_Ok && Config_Base().Use_Checksum_NMEA) return Rechaza(Motivo_Aviso::Danyado);
    TTempsUTC hora;
    hora.Ahora();
    if (!Lee_Hora_Fecha(hora, Palabra(1), nullptr)) return Rechaza(Motivo_Aviso::Hora);
    const bool valida = std::strcmp(Palabra(6), "0") != 0 && std::strlen(Palabra(2)) > 2;
    TPuntoCoord posicion;
    bool hay_altitud = false;
    double altitud = 0, velocidad = r.Velocidad, rumbo = r.Rumbo, dias = 0;
    if (valida) {
        if (!Lee_Posicion(posicion, Palabra(2), Palabra(3), Palabra(4), Palabra(5), datum))
            return Rechaza(Motivo_Aviso::Posicion);
        // Only what the sentence gives is converted: a speed or course kept from an
        // earlier sentence is already in base units.
        if (!Lee_Altitud_GPS(*this, hay_altitud, altitud) || !Lee_Velocidad_Rumbo(*this, 15, 16, velocidad, rumbo))
            return Rechaza(Motivo_Aviso::Rango);
        if (!Lee_Valor(*this, 19, -1e7, 1e7, dias)) return Rechaza(Motivo_Aviso::Hora);
    }
    r.Hora = hora;
    r.Textos[TDatosGPSActual::Texto_Posicion] = Texto;
    r.Posicion_Valida = valida;
    r.Estado = TDatosGPSActual::Estado_Datos;
    r.Num_Satelites = Entero(*this, 7);
    if (!valida) {
        r.Hay_Altitud_GPS = false;
        r.Velocidad = -1;
        r.Rumbo = -1;
        return true;
    }
    r.Coord = posicion;
    r.HDOP = Numero(*this, 8);
    r.Hay_Altitud_GPS = hay_altitud;
    if (hay_altitud) r.Altitud_GPS = altitud;
    r.Velocidad = velocidad;
    r.Rumbo = rumbo;
    auto hay = [this](int i) { return !Vacia(*this, i); };
    if (hay(17)) r.Id = Palabra(17);
    if (hay(18)) r.Textos[1] = Palabra(18);
    if (hay(19) && dias > 0) r.Hora.Desde_TDateTime(TDateTime{dias});
    if (hay(20)) r.Textos[2] = Palabra(20);
    return true;
}

bool TComandaNMEA_GPS::Lee_Posicion_Nombre(TPuntoCoord& posicion, DString& nombre, int datum) const
{
    if (Num_Palabras() < 6 || !Lee_Posicion(posicion, Palabra(1), Palabra(2), Palabra(3), Palabra(4), datum))
        return false;
    nombre = Palabra(5);
    return true;
}

bool TComandaNMEA_GPS::Lee_WPL_Posicion(TDatosGPSActual& r, int datum) const
{
    r.Hora.Ahora();
    // A sentence whose position cannot be read is no fix.
    r.Posicion_Valida = Lee_Posicion_Nombre(r.Coord, r.Id, datum);
    return r.Posicion_Valida;
}

bool TComandaNMEA_GPS::Lee_VTG(double& velocidad, double& rumbo) const
{
    if (Num_Palabras() < 7) return false;
    double v = velocidad, c = rumbo;
    if (!Lee_Velocidad_Rumbo(*this, 5, 1, v, c)) return false;
    velocidad = Vacia(*this, 5) ? 0 : v;
    rumbo = Vacia(*this, 1) ? 0 : c;
    return true;
}

bool TComandaNMEA_GPS::Lee_Viento(double& velocidad, double& angulo) const
{
    if (Num_Palabras() < 5) return false;
    angulo = Radianes(Numero(*this, 1));
    if (Empieza(Palabra(2), 'L')) angulo = -angulo;
    if (angulo < 0) angulo += 2 * std::numbers::pi;
    velocidad = Nudos(Numero(*this, 3));
    return true;
}

bool TComandaNMEA_GPS::Lee_MTW(double& temperatura) const
{
    if (Num_Palabras() < 3) return false;
    temperatura = TUnidades::Convierte_de_Usuario(Numero(*this, 1), 5, 30);
    return true;
}

bool TComandaNMEA_GPS::Lee_VHW(double& velocidad) const
{
    if (Num_Palabras() < 7) return false;
    velocidad = Nudos(Numero(*this, 5));
    return true;
}

bool TComandaNMEA_GPS::Lee_HDT(double& rumbo) const
{
    if (Num_Palabras() < 3) return false;
    rumbo = Radianes(Numero(*this, 1));
    return true;
}

bool TComandaNMEA_GPS::Lee_DBT(double& profundidad) const
{
    if (Num_Palabras() < 3) return false;
    profundidad = Entero(*this, 1);
    if (Empieza(Palabra(2), 'f', 'F')) profundidad *= Pies;
    return true;
}

bool TComandaNMEA_GPS::Lee_Instrumento(TDatosGPSActual& r) const
{
    if (Num_Palabras() < 13) return false;
    r.Hay_Vario = !Vacia(*this, 1);
    if (r.Hay_Vario) r.Vario = Numero(*this, 1) * 0.1;
    r.Hay_Altitud_Baro = !Vacia(*this, 2);
    if (r.Hay_Altitud_Baro) r.Altitud_Baro = Altitud_Presion(Numero(*this, 2) * 0.01);
    r.Extra_2 = Numero(*this, 3);
    r.Hay_Velocidad_Aire = !Vacia(*this, 4);
    if (r.Hay_Velocidad_Aire) r.Velocidad_Aire = Numero(*this, 4) * Kmh;
    r.Hay_Temperatura = !Vacia(*this, 5);
    if (r.Hay_Temperatura) r.Temperatura = Numero(*this, 5) + Cero_Celsius;
    r.Extra_3 = Numero(*this, 6);
    r.Extra_4 = Numero(*this, 7) * Kmh;
    r.Extra_5 = Numero(*this, 8);
    r.Hay_Viento = !Vacia(*this, 9);
    if (r.Hay_Viento) {
        r.Viento_Velocidad = Numero(*this, 9) * Kmh;
        r.Viento_Direccion = Numero(*this, 10);
    }
    r.Hay_Extra_7 = !Vacia(*this, 12);
    if (r.Hay_Extra_7) r.Extra_7 = Numero(*this, 12) * Kmh;
    return true;
}

bool TComandaNMEA_GPS::Lee_Vario(TDatosGPSActual& r) const
{
    if (Num_Palabras() < 2) return false;
    r.Hay_Vario = !Vacia(*this, 1);
    if (r.Hay_Vario) r.Vario = Numero(*this, 1) * 0.1;
    return r.Hay_Vario;
}

bool TComandaNMEA_GPS::Lee_VABD(TDatosGPSActual& r) const
{
    if (Num_Palabras() < 13) return false;
    r.Altitud_Baro = Numero(*this, 3);
    r.Vario = Numero(*this, 5);
    r.Velocidad_Aire = Numero(*this, 9);
    r.Temperatura = Numero(*this, 11) + Cero_Celsius;
    if (Num_Palabras() > 13) {
        r.Extra_6 = Numero(*this, 13);
        r.Hay_Extra_6 = false;
    }
    r.Hay_Vario = r.Hay_Velocidad_Aire = r.Hay_Altitud_Baro = r.Hay_Temperatura = true;
    return true;
}

void TComandaNMEA_GPS::Guarda_GSV(TDatosGPSActual& r, const DString& anterior) const
{
    DString& satelites = r.Textos[TDatosGPSActual::Texto_Satelites];
    if (anterior.Compara(Nombre.c_str()) != 0) satelites = "";
    satelites << '$' << Texto;
}

void TComandaNMEA_GPS::Guarda_GSA(TDatosGPSActual& r) const
{
    r.Textos[TDatosGPSActual::Texto_Activos] = DString("$") + Texto;
}

bool TComandaNMEA_GPS::Posicion_Admitida(const char* nombre)
{
    TstringConfig& admitida = Config_Base().Comanda_NMEA_MovingMap;
    return admitida.Valor().Es_Vacia() || admitida.Es_Igual(nombre);
}

bool TComandaNMEA_GPS::Interpreta_Posicion(TDatosGPSActual& r, int datum, const DString& anterior) const
{
    if (Nombre == "GGA" && Posicion_Admitida("GGA")) return Lee_GGA(r, datum);
    if (Nombre == "RMC" && Posicion_Admitida("RMC")) return Lee_RMC(r, datum);
    if (Nombre == "GGAM") return Lee_GGAM(r, datum);
    if (Nombre == "GSV") Guarda_GSV(r, anterior);
    if (Nombre == "GSA") Guarda_GSA(r);
    return false;
}

void TComandaNMEA_GPS::Escribe_GGA(const char* tipo, const TDatosGPSActual& r, int calidad)
{
    const bool ggam = std::strcmp(tipo, "GGAM") == 0;
    DString hora, lat, ns, lon, ew, fix, satelites, altitud;
    Texto_Hora(r.Hora, hora);
    Escribe_Posicion(r.Coord, lat, ns, lon, ew, -1);
    fix << calidad;
    satelites << (r.Num_Satelites >= 0 ? r.Num_Satelites : 5);
    altitud << (r.Hay_Altitud_GPS ? r.Altitud_GPS : r.Coord.Altitud());
    for (const char* palabra : {ggam ? "GPGGAM" : "GPGGA", hora.c_str(), lat.c_str(), ns.c_str(), lon.c_str(),
                                ew.c_str(), fix.c_str(), satelites.c_str(), "0", altitud.c_str(), "M", "0", "M",
                                "0", "0"})
        Campos.Anyadir(DString(palabra));
    if (!ggam) return;
    DString velocidad, rumbo;
    if (r.Velocidad < 0)
        velocidad = "-1";
    else
        velocidad << r.Velocidad / Nudos(1);
    if (r.Rumbo < 0)
        rumbo = "-1";
    else
        rumbo << r.Rumbo * 180 / std::numbers::pi;
    Campos.Anyadir(velocidad);
    Campos.Anyadir(rumbo);
    Campos.Anyadir(Campo_Texto(r.Id));
}

bool TComandaNMEA_GPS::Lee_TRK_Magellan(TPuntVol& p, DString& error) const
{
    if (Num_Palabras() < 7) {
        error = "NMEA-Mag: Error en el mensaje NMEA PMGNTRK";
        return false;
    }
    if (!Lee_Posicion(p.Posicion, Palabra(1), Palabra(2), Palabra(3), Palabra(4), 0)) {
        error = "NMEA-Mag: Position syntax Error";
        return false;
    }
    p.Altitud_GPS = p.Altitud_Baro = Altitud_Fichero_Sin;
    const double altitud = Numero(*this, 5);
    if (std::trunc(altitud) != 0) p.Altitud_GPS = Float_Acotado(Empieza(Palabra(6), 'F', 'f') ? altitud * Pies : altitud);
    p.Hora = TTempsUTC(1962, 3, 23, 23, 11, 23);
    const bool hora = std::strlen(Palabra(7)) > 8;
    const bool fecha = Fecha_TRK_Magellan();
    if (hora || fecha) Lee_Hora_Fecha(p.Hora, hora ? Palabra(7) : "231123", fecha ? Palabra(10) : nullptr);
    return true;
}

bool TComandaNMEA_GPS::Fecha_TRK_Magellan() const
{
    return std::strlen(Palabra(10)) >= 6;
}

void TComandaNMEA_GPS::Escribe_TRK_Magellan(const TPuntVol& p)
{
    DString lat, ns, lon, ew, altitud, hora, fecha;
    Escribe_Posicion(p.Posicion, lat, ns, lon, ew, 0);
    altitud << int(std::clamp(p.Retorna_Altitud(), -1e9, 1e9));
    hora.Formatea("%02d%02d%02d.00", p.Hora.Hora, p.Hora.Minuto, int(p.Hora.Segundos));
    fecha.Formatea("%02d%02d%02d", p.Hora.Dia, p.Hora.Mes, ((p.Hora.Anyo % 100) + 100) % 100);
    Campos.Vacia();
    for (const DString& palabra : {DString("PMGNTRK"), lat, ns, lon, ew, altitud, DString("M"), hora, DString("A"),
                                   DString(""), fecha})
        Campos.Anyadir(palabra);
}

bool TComandaNMEA_GPS::Lee_Punto_MLR(TPuntVol& p, int& numero, DString& error) const
{
    if (Num_Palabras() < 6) {
        error = "NMEA-MLR: Error en el mensaje NMEA WPWPL";
        return false;
    }
    if (!Lee_Posicion(p.Posicion, Palabra(1), Palabra(2), Palabra(3), Palabra(4), -1)) {
        error = "NMEA-MLR:Position syntax Error";
        return false;
    }
    const DString w(Palabra(5));
    if (w.Longitud() < 10) {
        error = "NMEA-MLR:Error en el mensaje WPL: ultima palabra corta";
        return false;
    }
    // Characters counted from 1; those past the end read as 0.
    auto campo = [&w](int desde, int n) { return int(Sub_Texto_N(w, desde - 1, n).A_Entero()); };
    numero = campo(3, 4);
    p.Letra_Validez_Leida = w[7] == 'A' ? 'A' : 'V';
    p.Altitud_GPS = float(campo(10, 6));
    const int anyo = campo(28, 2) + 2000, mes = campo(26, 2), dia = campo(24, 2);
    const int hora = campo(17, 2), minuto = campo(19, 2), segundos = campo(21, 2);
    // Fields outside the calendar or the day keep the point's time as it was.
    if (mes >= 1 && mes <= 12 && dia >= 1 && dia <= TTemps::Dias_Mes(mes, anyo) && hora < 24 && minuto < 60 &&
        segundos <= 60)
        p.Hora = TTempsUTC(anyo, mes, dia, hora, minuto, segundos);
    return true;
}

double Altitud_Presion(double hpa)
{
    // Held to a range where single precision holds the value; beyond it the result
    // is one of the limits anyway.
    const float t = float(std::clamp((hpa - 260) / 791, -1e6, 1e6));
    double a = 3746;
    for (double c : {-15261.0, 26848.0, -28086.0, 21997.0, -19661.0, 10107.0}) a = a * t + c;
    return std::clamp(a, -300.0, 9999.0);
}
