#include "tracks/Decodifica_aprs.h"

#include "coords/Punt_coords.h"
#include "tracks/Comanda_nmea_gps.h"
#include "tracks/Datos_gps_actual.h"

#include <cmath>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

constexpr double Pies = 0.3048;

struct TGrados {
    double lat = 0, lon = 0;
};

// A number written in the text; what is not a finite number reads as 0.
double Numero(std::string_view texto)
{
    const double v = std::strtod(std::string(texto).c_str(), nullptr);
    return std::isfinite(v) ? v : 0;
}

// Base-91 digits, each a character minus 33, the first the most significant.
long Base_91(std::string_view digitos)
{
    long v = 0;
    for (char c : digitos) v = v * 91 + (static_cast<unsigned char>(c) - 33);
    return v;
}

// The uncompressed position text of 19 characters whose character 0 is the one
// before the position: ddmm.mmN/dddmm.mmE.
bool Sin_Comprimir(std::string_view s, TGrados& g)
{
    if (s.size() < 19 || (s[9] != '/' && s[9] != '\\')) return false;
    const char ns = s[8], ew = s[18];
    if (ns != 'N' && ns != 'n' && ns != 'S' && ns != 's') return false;
    if (ew != 'E' && ew != 'e' && ew != 'W' && ew != 'w') return false;
    const double minutos_lat = Numero(s.substr(3, 5)), minutos_lon = Numero(s.substr(13, 5));
    // Minutes of 60 or more are damage ("4999.99N" would read as 50.67 degrees).
    if (!(minutos_lat < 60 && minutos_lon < 60)) return false;
    g.lat = Numero(s.substr(1, 2)) + minutos_lat / 60;
    g.lon = Numero(s.substr(10, 3)) + minutos_lon / 60;
    if (ns == 'S' || ns == 's') g.lat = -g.lat;
    if (ew == 'W' || ew == 'w') g.lon = -g.lon;
    return true;
}

void Comprimida(std::string_view info, TGrados& g)
{
    g.lat = 90 - Base_91(info.substr(1, 4)) / 380926.0;
    g.lon = Base_91(info.substr(5, 4)) / 190463.0 - 180;
}

// Latitude digits and flags from the destination, longitude from information bytes
// 1 to 3.
bool Mic_E(std::string_view destino, std::string_view info, TGrados& g)
{
    if (destino.size() < 6 || info.size() < 4) return false;
    // Digits, "A" to "L" and "P" to "Z" in the destination, printable bytes in the
    // information field: anything else is no Mic-E position.
    for (int i = 0; i < 6; i++) {
        const char c = destino[i];
        if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'L') || (c >= 'P' && c <= 'Z'))) return false;
    }
    for (int i = 1; i < 4; i++)
        if (static_cast<unsigned char>(info[i]) < 28 || static_cast<unsigned char>(info[i]) > 127)
            return false;
    int d[6];
    bool bandera[6];
    for (int i = 0; i < 6; i++) {
        const char c = destino[i];
        d[i] = c >= '0' && c <= '9' ? c - '0' : c >= 'A' && c <= 'J' ? c - 'A' : c >= 'P' && c <= 'Y' ? c - 'P' : 0;
        bandera[i] = c >= 'P' && c <= 'Z';
    }
    if (d[2] * 10 + d[3] >= 60) return false;
    g.lat = (d[0] * 10 + d[1]) + (d[2] * 10 + d[3]) / 60.0 + (d[4] * 10 + d[5]) / 6000.0;
    if (!bandera[3]) g.lat = -g.lat;
    const int u = static_cast<unsigned char>(info[1]);
    int grados = u - 28;
    if (bandera[4]) grados = u >= 38 && u <= 107 ? u + 72 : u >= 108 && u <= 117 ? u - 8 : u >= 118 && u <= 127 ? u - 118 : 0;
    int minutos = static_cast<unsigned char>(info[2]) - 28;
    if (minutos >= 60) minutos -= 60;
    const int centesimas = static_cast<unsigned char>(info[3]) - 28;
    if (minutos >= 60 || centesimas >= 100) return false;
    g.lon = grados + minutos / 60.0 + centesimas / 6000.0;
    if (bandera[5]) g.lon = -g.lon;
    return true;
}

// "/A=" and six characters of a whole number of feet in a comment.
bool Altitud_Comentario(std::string_view comentario, double& metros)
{
    const size_t p = comentario.find("/A=");
    if (p == std::string_view::npos || comentario.size() < p + 9) return false;
    const std::string_view pies = comentario.substr(p + 3, 6);
    for (size_t i = 0; i < pies.size(); i++)
        if (!(pies[i] >= '0' && pies[i] <= '9') && !(i == 0 && pies[i] == '-')) return false;
    metros = Numero(pies) * Pies;
    return true;
}

// The Mic-E altitude: three base-91 digits and "}" at the start of the status text
// (after its type character when it has one), metres above a level 10 km below sea.
bool Altitud_Mic_E(std::string_view info, double& metros)
{
    for (size_t inicio : {9, 10}) {
        if (info.size() < inicio + 4 || info[inicio + 3] != '}') continue;
        const std::string_view digitos = info.substr(inicio, 3);
        bool validos = true;
        for (char c : digitos) validos = validos && c >= 33 && c <= 123;
        if (!validos) continue;
        metros = Base_91(digitos) - 10000.0;
        return true;
    }
    return false;
}

} // namespace

bool TDecodificaAPRS::Decodifica_Linea(const char* texto, TDatosGPSActual& r, int datum, DString& error,
                                       std::optional<Motivo_Aviso>* rechazo)
{
    auto rechaza = [rechazo](Motivo_Aviso motivo) {
        if (rechazo) *rechazo = motivo;
        return false;
    };
    DString linea(texto);
    linea.Quita_Saltos();
    const std::string_view l = linea.Vista();
    const size_t mayor = l.find('>');
    if (mayor == std::string_view::npos || mayor == 0 || mayor + 1 == l.size()) return false;
    r.Id = DString(l.substr(0, mayor));
    r.Hora.Ahora();
    const std::string_view resto = l.substr(mayor + 1);
    const size_t dos_puntos = resto.find(':');
    if (dos_puntos == std::string_view::npos) return false;
    const std::string_view destino = resto.substr(0, resto.find_first_of(",:"));
    const std::string_view info = resto.substr(dos_puntos + 1);
    const char tipo = info.empty() ? 0 : info[0];

    if (tipo == '$') {
        TComandaNMEA_GPS s;
        if (!s.Lee(linea.c_str(), error)) return false;
        if (!s.Interpreta_Posicion(r, datum, DString()))
            return s.Nombre == "GGA" || s.Nombre == "RMC" || s.Nombre == "GGAM" ? rechaza(s.Rechazo) : false;
    } else {
        TGrados g;
        bool leida = false;
        double cero = 0.0001, altitud = 0;
        bool hay_altitud = false;
        size_t comentario = 0;
        const bool sin_comprimir = tipo == '@' || tipo == '!' || tipo == '=' || tipo == ';';
        if (sin_comprimir) {
            // The position text follows the identifier, a time stamp, or an object's
            // name, live or killed mark and time stamp.
            const size_t inicio = tipo == '@' ? 7 : tipo == ';' ? 17 : 0;
            const bool objeto = tipo != ';' || (info.size() > 19 && (info[10] == '*' || info[10] == '_'));
            leida = objeto && info.size() > inicio && Sin_Comprimir(info.substr(inicio), g);
            comentario = inicio + 19;
        } else if (tipo == '`' || tipo == '\'') {
            leida = Mic_E(destino, info, g);
            cero = 0.000001;
            hay_altitud = Altitud_Mic_E(info, altitud);
            comentario = 9;
        } else if (info.size() > 13 && info[13] == '}') {
            Comprimida(info, g);
            leida = true;
            comentario = 14;
        }
        // A position report whose position does not decode is damaged or cut short.
        if (!leida) return sin_comprimir ? rechaza(Motivo_Aviso::Posicion) : false;
        if (!Grados_En_Globo(g.lon, g.lat)) return rechaza(Motivo_Aviso::Posicion);
        if (!hay_altitud && comentario < info.size())
            hay_altitud = Altitud_Comentario(info.substr(comentario), altitud);
        if (hay_altitud && !Altitud_En_Rango(altitud)) return rechaza(Motivo_Aviso::Rango);
        r.Coord = TPuntoCoord(float(g.lon), float(g.lat));
        if (sin_comprimir) r.Coord.Cambia_Datum(datum == 0 ? 0 : 1, -1);
        r.Posicion_Valida = !(std::fabs(g.lat) < cero && std::fabs(g.lon) < cero);
        r.Hay_Altitud_GPS = hay_altitud;
        if (hay_altitud) r.Altitud_GPS = altitud;
    }
    r.Textos[0] = linea;
    r.Textos[1] = info.size() > 19 ? DString(info.substr(19)) : DString();
    return true;
}
