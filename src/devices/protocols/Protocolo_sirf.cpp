#include "devices/protocols/Protocolo_sirf.h"

#include "base/Idioma_zarvogps.h"
#include "coords/Proy_ecef.h"
#include "coords/Punto_grados.h"
#include "devices/protocols/Comun_protocolos.h"
#include "tracks/Datos_gps_actual.h"
#include "tracks/Vol_gps.h"

#include <cmath>
#include <ctime>

using namespace protocolos;

namespace {

constexpr int Espera_ms = 2000;
constexpr int Max_Bytes_Ajenos = 500;
constexpr int Min_Navegacion = 41;
constexpr int Min_Seguimiento = 185;
constexpr int Canales = 12;
constexpr int Intentos_Paquete = 3;
constexpr int Max_Paquetes_Sin_Posicion = 50;
constexpr int Linea_Cancelado = 8;
constexpr unsigned Msg_Tiempo_Real = 5202;
constexpr int Nuevos_Datos = 4;
constexpr double Inicio_GPS_1970 = 315964800.0;
constexpr double Segundos_Semana = 604800.0;
constexpr uint8_t Estado_Seguido = 0xBF;

const char* const Texto_No_Sirf = "Error, received data is not SIRF protocol!";

uint32_t Big_Endian(const std::string& d, size_t i, int n)
{
    uint32_t v = 0;
    for (int k = 0; k < n; k++) v = (v << 8) | uint8_t(d[i + size_t(k)]);
    return v;
}

uint16_t Suma_Sirf(const std::string& datos)
{
    uint32_t s = 0;
    for (char c : datos) s += uint8_t(c);
    return uint16_t(s & 0x7FFF);
}

// A damaged packet: the next one may be sound, so trying again may help.
bool Falla(TErrorPr& error, const char* texto)
{
    error = TErrorPr(1, texto, "Sirf");
    return false;
}

} // namespace

bool TPaqueteSirf::Lee(const TFuente& fuente, TErrorPr& error)
{
    Datos.clear();
    for (int ajenos = 0;;) {
        std::string b = fuente(1);
        if (b.empty()) {
            error = TErrorPr(1, "Timeout error in start byte", "Sirf");
            return false;
        }
        if (uint8_t(b[0]) != 0xA0) {
            if (++ajenos >= Max_Bytes_Ajenos) {
                error = TErrorPr(0, Texto_No_Sirf, "Sirf");
                return false;
            }
            continue;
        }
        b = fuente(1);
        if (b.empty()) return Falla(error, "Timeout error in start byte 2");
        if (uint8_t(b[0]) == 0xA2) break;
    }
    const std::string largo = fuente(2);
    if (largo.size() < 2) return Falla(error, "Error tout in 2 len bytes");
    const int n = int(Big_Endian(largo, 0, 2));
    // An empty payload has no message id to read.
    if (n > Maximo || n == 0) return Falla(error, "Error in packet size.");
    Datos = fuente(n);
    if (int(Datos.size()) < n) Datos += fuente(n - int(Datos.size()));
    if (int(Datos.size()) < n) return Falla(error, "Error in lendata.");
    const std::string cola = fuente(4);
    if (cola.size() < 4) return Falla(error, "Error last bytes 1");
    if (uint8_t(cola[2]) != 0xB0 || uint8_t(cola[3]) != 0xB3) return Falla(error, "Error last bytes 2");
    if (Big_Endian(cola, 0, 2) != Suma_Sirf(Datos)) return Falla(error, "Error in checksum.");
    return true;
}

bool TPaqueteSirf::Lee(TPuertoCom& puerto, TErrorPr& error)
{
    try {
        return Lee([&puerto](int n) { return Lee_Bytes(puerto, Espera_ms, n); }, error);
    } catch (const TErrorPr& e) {
        error = e;
        Datos.clear();
        return false;
    }
}

std::string Empaqueta_Sirf(const std::string& datos)
{
    const size_t n = datos.size();
    const uint16_t s = Suma_Sirf(datos);
    std::string r = {char(0xA0), char(0xA2), char(n >> 8), char(n & 0xFF)};
    r += datos;
    r += {char(s >> 8), char(s & 0xFF), char(0xB0), char(0xB3)};
    return r;
}

bool Decodifica_Navegacion_Sirf(const std::string& d, TDatosGPSActual& r, double ahora_1970)
{
    if (d.size() < size_t(Min_Navegacion)) return false;
    const vector3D xyz(int32_t(Big_Endian(d, 1, 4)), int32_t(Big_Endian(d, 5, 4)), int32_t(Big_Endian(d, 9, 4)));
    TPuntoGrados g;
    const bool convertida = TProyeccionECEF(23).Proyeccion_a_Grados(xyz, g, 0);
    if (convertida) {
        r.Coord = TPuntoCoord(float(g.x), float(g.y));
        r.Coord.Cambia_Datum(0, -1);
    }
    r.Posicion_Valida = convertida && int8_t(d[19]) > 0;
    r.HDOP = uint8_t(d[20]) / 5.0;
    // The week counts modulo 1024: the era is the one nearest the computer's date.
    const double semana = Big_Endian(d, 22, 2) % 1024;
    const double era = std::round(((ahora_1970 - Inicio_GPS_1970) / Segundos_Semana - semana) / 1024.0);
    const double gps = Inicio_GPS_1970 + (semana + 1024.0 * era) * Segundos_Semana + Big_Endian(d, 24, 4) * 0.01;
    TTemps t;
    t.Desde_Segundos_1970(gps);
    r.Hora = Hora_GPS_a_UTC(t);
    r.Hora_Del_GPS = true;
    return true;
}

DString Sentencia_Satelites_Sirf(const std::string& d)
{
    if (d.size() < size_t(Min_Seguimiento)) return DString();
    DString s("$ULXSIRFGSV,");
    s << int(uint8_t(d[7]));
    s += ",12,";
    for (int i = 0; i < Canales; i++) {
        const size_t c = size_t(8 + 15 * i);
        s << int(uint8_t(d[c]));
        s += ",";
        s << uint8_t(d[c + 2]) * 0.5;
        s += ",";
        s << uint8_t(d[c + 1]) * 1.5;
        s += ",";
        s << (Big_Endian(d, c + 3, 2) == Estado_Seguido ? 0.8 : 0.2);
        s += ",1,";
    }
    return s;
}

bool TProtocolo_Sirf::ConectaP(TEventoGPS* evento, TPuertoCom& puerto, DString& modelo, TCancela* cancela, int32_t&,
                               int, DString&, DString&, DString&, bool persistente, TErrorPr& error)
{
    bool leido = false;
    do {
        TPaqueteSirf p;
        leido = p.Lee(puerto, error);
        if (!leido && !error.Reintentar) return false;
        if (!leido && puerto.Estado_Tiempo_Real) {
            *puerto.Estado_Tiempo_Real = TDatosGPSActual::Estado_Error;
            if (evento) evento->Envia_Mensaje(Msg_Tiempo_Real, Nuevos_Datos, 0);
        }
    } while (!leido && !Cancelado(cancela) && persistente);
    if (!leido && Cancelado(cancela)) {
        error = TErrorPr(0, IdiomaComm.Texto(Linea_Cancelado), "Sirf");
        return false;
    }
    if (leido) modelo = "Sirf";
    return leido;
}

void TProtocolo_Sirf::Identifica(TEventoGPS*, DString& modelo, TPuertoCom& puerto, int32_t&, TCancela*,
                                 bool persistente, DString&, DString&, DString&, int)
{
    TErrorPr error;
    for (int i = 0; i < (persistente ? 0 : 4); i++) {
        TPaqueteSirf p;
        if (p.Lee(puerto, error)) break;
        if (i == 3) Relanza_Error(error);
    }
    modelo = "Sirf";
}

bool TProtocolo_Sirf::Pregunta_Datos_Actual(TVecDatosGPSActual& datos, TPuertoCom& puerto, TMonitorProc*, bool,
                                            TErrorPr& error, TEventoGPS*)
{
    TDatosGPSActual& r = datos.Ultimo();
    for (int paquetes = 0; paquetes < Max_Paquetes_Sin_Posicion; paquetes++) {
        TPaqueteSirf p;
        bool leido = false;
        for (int i = 0; i < Intentos_Paquete && !leido; i++) {
            leido = p.Lee(puerto, error);
            // A line that hung up or speaks another protocol will not mend.
            if (!leido && !error.Reintentar) return false;
        }
        if (!leido) return false;
        if (p.Id() == 2) {
            Decodifica_Navegacion_Sirf(p.Datos, r, double(std::time(nullptr)));
            return true;
        }
        if (p.Id() == 4) {
            const DString s = Sentencia_Satelites_Sirf(p.Datos);
            if (!s.Es_Vacia()) {
                r.Textos[TDatosGPSActual::Texto_Satelites] = s;
                r.Textos[TDatosGPSActual::Texto_Satelites + 1] = DString();
            }
        }
    }
    error.Mensaje = "Sirf error: No position messages received!";
    return false;
}

void TProtocolo_Sirf::Lista_Baudios(Vector<int32_t>& baudios, int32_t& defecto, DString& comentario)
{
    Pon_Baudios(baudios, defecto, comentario, {4800, 9600, 19200, 38400, 57600, 115200}, 4800);
}
