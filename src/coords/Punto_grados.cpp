#include "coords/Punto_grados.h"

#include "base/Dstring.h"
#include "base/Fichero_ulx.h"
#include "base/Idioma_zarvogps.h"
#include "coords/Ajustes_coord.h"
#include "coords/Datums.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <numbers>
#include <vector>

namespace {

constexpr double Pi = std::numbers::pi;
constexpr double Radio_Tierra = 6371000.0;
constexpr double Meridiano_Paris = 2.337229166666667;
// The degree character of position texts ("º", U+00BA) in UTF-8 and as its Latin-1 byte.
constexpr const char* Caracter_Grado = "\xC2\xBA";
constexpr char Grado_Latin1 = '\xBA';
constexpr char Signo_Grado_Latin1 = '\xB0';

void Anyade(DString& t, const char* formato, ...) __attribute__((format(printf, 2, 3)));
void Anyade(DString& t, const char* formato, ...)
{
    char buf[128];
    va_list args;
    va_start(args, formato);
    std::vsnprintf(buf, sizeof buf, formato, args);
    va_end(args);
    t += buf;
}

int Formato_Efectivo(int formato)
{
    return formato < 0 ? Ajustes_Coord().Modo_Grados_Min_Seg() : formato;
}

// "%02d.%0*d" of x with n decimals; a rounding that reaches the rollover r gives 0
// and a carry.
DString Texto_Fraccion(double x, int n, int r, int& acarreo)
{
    acarreo = 0;
    int i = int(x);
    double p = std::pow(10.0, n);
    double f = (x - i) * p;
    int digitos;
    if (p > f + 0.5) {
        digitos = int(f + 0.5);
    } else {
        i++;
        digitos = 0;
        if (i == r) {
            i = 0;
            acarreo = 1;
        }
    }
    DString t;
    Anyade(t, "%02d.%0*d", i, n, digitos);
    return t;
}

// The split of an absolute angle into degrees, minutes and seconds with the
// roundings and carries of the text forms 1 and 2.
struct TPartes {
    int grados;
    DString minutos, segundos;
};

TPartes Divide(double v, int formato)
{
    TPartes r;
    r.grados = int(v);
    double m = (v - r.grados) * 60.0;
    int acarreo = 0;
    if (formato == 1) {
        r.minutos = Texto_Fraccion(m, 3, 60, acarreo);
        r.grados += acarreo;
    } else {
        double s = (m - std::trunc(m)) * 60.0;
        r.segundos = Texto_Fraccion(s, 1, 60, acarreo);
        m += acarreo;
        if (m >= 60.0) {
            m = 0.0;
            r.grados++;
        }
        Anyade(r.minutos, "%02d", int(m));
    }
    return r;
}

void Texto_Angulo(DString& t, bool latitud, double v, char letra, int formato)
{
    const char* formato_grados = latitud ? "%02d" : "%03d";
    switch (formato) {
    case 0:
        Anyade(t, "%0.7f%s%c", v, Caracter_Grado, letra);
        break;
    case 1:
    case 2: {
        TPartes p = Divide(v, formato);
        Anyade(t, formato_grados, p.grados);
        t += Caracter_Grado;
        t += p.minutos;
        t += "'";
        if (formato == 2) {
            t += p.segundos;
            t += "\"";
        }
        t << letra;
        break;
    }
    case 3:
        if (!latitud) v -= Meridiano_Paris;
        Anyade(t, "%0.7fgr %c", v * 100.0 / 90.0, letra);
        break;
    case 4:
        if (letra == 'S' || letra == 'W') v = -v;
        Anyade(t, "%.7f", v);
        break;
    default:
        break;
    }
}

std::string_view Recorta(std::string_view t)
{
    while (!t.empty() && std::isspace((unsigned char)t.front())) t.remove_prefix(1);
    while (!t.empty() && std::isspace((unsigned char)t.back())) t.remove_suffix(1);
    return t;
}

// The whole (trimmed) text as a number; false when it is not one.
bool Lee_Numero(std::string_view t, double& v, bool coma)
{
    std::string s(Recorta(t));
    if (coma)
        for (char& c : s)
            if (c == ',') c = '.';
    if (s.empty()) return false;
    const char* fin = s.data() + s.size();
    auto r = std::from_chars(s.data(), fin, v);
    return r.ec == std::errc() && r.ptr == fin;
}

// An integer field: empty reads 0; anything else must be a whole number.
bool Lee_Entero(std::string_view t, int& v)
{
    t = Recorta(t);
    v = 0;
    if (t.empty()) return true;
    if (t.front() == '+') t.remove_prefix(1);
    auto r = std::from_chars(t.data(), t.data() + t.size(), v);
    return r.ec == std::errc() && r.ptr == t.data() + t.size();
}

// The leading integer of a text (digits after an optional sign), as atoi reads it.
int Entero_Inicial(std::string_view t)
{
    return int(DString(t).A_Entero());
}

struct TEstadoElipse {
    double U, W, s, V2, w, q, fm;
};

// Steps shared by the ellipsoidal short-line distance and the azimuth; false when
// the formula leaves its domain.
bool Linea_Corta(double l1, double f1, double l2, double f2, double e2, TEstadoElipse& r)
{
    r.fm = (f1 + f2) / 2.0;
    double cf = std::cos(r.fm);
    double eta2 = e2 * cf * cf;
    r.V2 = 1.0 + eta2;
    r.w = (l2 - l1) / 2.0;
    r.q = (f2 - f1) / (2.0 * r.V2);
    double S1 = std::sin(r.q) * std::cos(r.w);
    double S2 = std::sin(r.w) * cf;
    double t = std::tan(r.fm);
    double t2 = t * t;
    double E = S1 * S1 * eta2;
    r.U = S1 * (1.0 - eta2 * S2 * S2 / 3.0 + (r.V2 - (5.0 - 4.0 * r.V2) * t2) * E / 2.0);
    r.W = S2 * (1.0 + (E / 6.0) * (1.0 + (2.0 * r.V2 + 7.0) * t2));
    r.s = std::sqrt(r.U * r.U + r.W * r.W);
    return 1.0 - r.s * r.s >= 0.0;
}

double Distancia_Linea_Corta(const TEstadoElipse& r, double c)
{
    double medio_sigma = std::atan(r.s / std::sqrt(1.0 - r.s * r.s));
    return 2.0 * medio_sigma * c / std::sqrt(r.V2);
}

// The short line from (x1, y1) to (x2, y2) in degrees on the current datum, and the
// sine of its mean latitude; false outside the formula's domain.
bool Estado_Rumbo(double x1, double y1, double x2, double y2, TEstadoElipse& e, double& sm)
{
    const TDatum& d = Lista_Datums().Datum(-1);
    const double k = Pi / 180.0;
    // Longitudes west-positive.
    const double l1 = -x1 * k, l2 = -x2 * k, f1 = y1 * k, f2 = y2 * k;
    sm = std::sin((f1 + f2) / 2.0);
    if (1.0 - d.e2 * sm * sm < 0.0) return false;
    return Linea_Corta(l1, f1, l2, f2, d.e2_segunda, e);
}

// The azimuth in radians of the short line whose state is e; sm the sine of its mean
// latitude, este and oeste where the end lies from the start.
double Azimut_Linea_Corta(const TEstadoElipse& e, double sm, bool este, bool oeste)
{
    double G = std::tan(e.V2 * e.w) * sm / std::cos(e.V2 * e.q);
    double delta = std::atan(G) / std::sqrt(e.V2);
    double am = std::atan(e.W / (e.U + 0.0000000000001));
    double a = (am - delta) * 180.0 / Pi;
    if (a < 0 && este)
        a = -a;
    else if (a > 0 && este)
        a = 180 - a;
    else if (a > 0 && oeste)
        a = 360 - a;
    else if (a < 0 && oeste)
        a = 180 - a;
    if (a == 0.0) {
        if (e.U > 0)
            a = 360;
        else if (e.U < 0)
            a = 180;
    }
    return a * (Pi / 180.0);
}

} // namespace

std::string A_Latin1(std::string_view t)
{
    std::string r;
    r.reserve(t.size());
    for (size_t i = 0; i < t.size(); i++) {
        unsigned char c = t[i];
        unsigned char d = i + 1 < t.size() ? (unsigned char)t[i + 1] : 0;
        if ((c == 0xC2 || c == 0xC3) && (d & 0xC0) == 0x80) {
            r.push_back(char(((c & 0x03) << 6) | (d & 0x3F)));
            i++;
        } else {
            r.push_back(char(c));
        }
    }
    return r;
}

int TPuntoGrados::Grados_Latitud() const
{
    return int(std::fabs(y));
}
int TPuntoGrados::Grados_Longitud() const
{
    return int(std::fabs(x));
}
double TPuntoGrados::Minutos_Latitud() const
{
    return std::fabs(y) * 60.0 - Grados_Latitud() * 60.0;
}
double TPuntoGrados::Minutos_Longitud() const
{
    return std::fabs(x) * 60.0 - Grados_Longitud() * 60.0;
}

void TPuntoGrados::Texto_Latitud(DString& texto, int formato) const
{
    Texto_Angulo(texto, true, std::fabs(y), Letra_Latitud(), Formato_Efectivo(formato));
}

void TPuntoGrados::Texto_Longitud(DString& texto, int formato) const
{
    Texto_Angulo(texto, false, std::fabs(x), Letra_Longitud(), Formato_Efectivo(formato));
}

void TPuntoGrados::Texto(DString& texto, bool tab, int formato) const
{
    Texto_Latitud(texto, formato);
    texto += tab ? "\t" : " ";
    Texto_Longitud(texto, formato);
}

void TPuntoGrados::Texto_Compacto(DString& texto) const
{
    // Thousandths of a minute rounded to the nearest, as the B records of a track are
    // written: a claim's turnpoints stay on the fixes they were taken from.
    const long lat = std::lround(std::fabs(y) * 60000.0), lon = std::lround(std::fabs(x) * 60000.0);
    Anyade(texto, "%02ld%05ld%c%03ld%05ld%c", lat / 60000, lat % 60000, Letra_Latitud(), lon / 60000, lon % 60000,
           Letra_Longitud());
}

bool TPuntoGrados::Lee_Compacto(std::string_view t)
{
    // A text that is not the fixed form is refused rather than read as zeros.
    if (t.size() < 17) return false;
    for (int i : {0, 1, 2, 3, 4, 5, 6, 8, 9, 10, 11, 12, 13, 14, 15})
        if (!std::isdigit((unsigned char)t[i])) return false;
    auto n = [&](int a, int len) { return Entero_Inicial(t.substr(a, len)); };
    double lat = n(0, 2) + n(2, 5) / 60000.0;
    double lon = n(8, 3) + n(11, 5) / 60000.0;
    y = t[7] == 'N' ? lat : -lat;
    x = t[16] == 'E' ? lon : -lon;
    return true;
}

bool TPuntoGrados::Lee_GMS(std::string_view texto)
{
    size_t coma = texto.find(',');
    if (coma == std::string_view::npos || texto.find(',', coma + 1) != std::string_view::npos) return false;
    std::string_view a = Recorta(texto.substr(0, coma)), b = Recorta(texto.substr(coma + 1));
    if (a.empty() || b.empty()) return false;
    auto es_lat = [](char c) { return c == 'N' || c == 'S'; };
    auto es_lon = [](char c) { return c == 'E' || c == 'W'; };
    if (es_lat(a.back()) && es_lon(b.back())) std::swap(a, b);
    if (!es_lon(a.back()) || !es_lat(b.back())) return false;
    double valores[2];
    std::string_view partes[2] = {a, b};
    for (int k = 0; k < 2; k++) {
        std::vector<std::string_view> campos;
        std::string_view p = partes[k];
        for (size_t i; (i = p.find('.')) != std::string_view::npos; p.remove_prefix(i + 1))
            campos.push_back(p.substr(0, i));
        campos.push_back(p);
        if (campos.size() != 3) return false;
        valores[k] =
            Entero_Inicial(campos[0]) + Entero_Inicial(campos[1]) / 60.0 + Entero_Inicial(campos[2]) / 3600.0;
    }
    x = a.back() == 'W' ? -valores[0] : valores[0];
    y = b.back() == 'S' ? -valores[1] : valores[1];
    return true;
}

bool TPuntoGrados::Lee_Texto(std::string_view entrada)
{
    std::string t = A_Latin1(entrada);
    auto clase = [](char c) {
        if (std::isdigit((unsigned char)c) || c == ',' || c == '.') return 1;
        switch (std::toupper((unsigned char)c)) {
        case 'N':
        case 'S':
        case 'E':
        case 'W':
            return 2;
        default:
            return 3;
        }
    };
    auto separa = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };

    struct TToken {
        std::string texto;
        int clase;
    };
    std::vector<TToken> tokens;
    for (size_t i = 0; i < t.size();) {
        if (separa(t[i])) {
            i++;
            continue;
        }
        size_t j = i;
        int c = clase(t[i]);
        while (j < t.size() && !separa(t[j]) && clase(t[j]) == c) j++;
        TToken tok{t.substr(i, j - i), c};
        if (tok.texto == "`" || tok.texto == "\xB4")
            tok.texto = "'";
        else if (tok.texto == "``" || tok.texto == "\xB4\xB4")
            tok.texto = "\"";
        else if (tok.texto == std::string(1, Signo_Grado_Latin1))
            tok.texto = std::string(1, Grado_Latin1);
        tokens.push_back(tok);
        i = j;
    }

    double sumas[2] = {0.0, 0.0};
    bool con_unidad[2] = {false, false};
    int indice = 0;
    struct {
        bool latitud;
        int signo;
    } hemisferios[2];
    int num_hemisferios = 0;
    double numero = 0.0;
    bool numero_pendiente = false;
    for (size_t k = 0; k < tokens.size(); k++) {
        const TToken& tok = tokens[k];
        if (tok.clase == 1) {
            // A number that no unit character followed is not read as zero.
            if (numero_pendiente || !Lee_Numero(tok.texto, numero, true)) return false;
            numero_pendiente = true;
        } else if (tok.clase == 2) {
            if (numero_pendiente) return false;
            if (num_hemisferios < 2) {
                char l = char(std::toupper((unsigned char)tok.texto[0]));
                hemisferios[num_hemisferios++] = {l == 'N' || l == 'S', (l == 'N' || l == 'E') ? 1 : -1};
                if (k > 2) indice++;
            }
        } else if (indice < 2) {
            double divisor = tok.texto[0] == Grado_Latin1 ? 1.0
                             : tok.texto[0] == '\''       ? 60.0
                             : tok.texto[0] == '"'        ? 3600.0
                                                          : 0.0;
            if (divisor > 0.0 && numero_pendiente) {
                sumas[indice] += numero / divisor;
                con_unidad[indice] = true;
                numero_pendiente = false;
            }
        }
    }
    if (numero_pendiente || indice < 1 || num_hemisferios < 2) return false;
    if (!con_unidad[0] || !con_unidad[1] || hemisferios[0].latitud == hemisferios[1].latitud) return false;
    for (int k = 0; k < 2; k++) {
        double v = sumas[k] * hemisferios[k].signo;
        if (hemisferios[k].latitud)
            y = v;
        else
            x = v;
    }
    return true;
}

bool TPuntoGrados::Es_Valido() const
{
    if (std::fabs(x) > 182 || std::fabs(y) > 92) return false;
    return !(std::fabs(x) < 0.000001 && std::fabs(y) < 0.000001);
}

void TPuntoGrados::Graba(TFicheroULX& f) const
{
    f << x << y << altitud;
}

bool TPuntoGrados::Lee(TFicheroULX& f)
{
    double lon = 0, lat = 0, alt = 0;
    f >> lon >> lat >> alt;
    if (f.Hay_Fallo()) return false;
    x = lon;
    y = lat;
    altitud = alt;
    return true;
}

double TPuntoGrados::Distancia(const TPuntoGrados& otro, int metodo) const
{
    const double k = Pi / 180.0;
    double l1 = x * k, f1 = y * k, l2 = otro.x * k, f2 = otro.y * k;
    switch (metodo) {
    case 1:
    case 2:
        return Metros_Circulo(std::sin(f1), std::cos(f1), std::sin(f2), std::cos(f2), l1 - l2);
    case 3: {
        const TDatum& d = Lista_Datums().Datum(0);
        TEstadoElipse e;
        if (!Linea_Corta(l1, f1, l2, f2, d.e2_segunda, e)) return 0.0;
        return Distancia_Linea_Corta(e, d.a2_b);
    }
    case 4: {
        double dx = (x - otro.x) * std::cos(f1), dy = y - otro.y;
        return std::sqrt(dx * dx + dy * dy) * k * Radio_Tierra;
    }
    case 5:
        return (std::fabs(x - otro.x) * 0.7 + std::fabs(y - otro.y)) * k * Radio_Tierra;
    default:
        return 0.0;
    }
}

double TPuntoGrados::Metros_Circulo(double sin_a, double cos_a, double sin_b, double cos_b, double dlon)
{
    const double cs = sin_a * sin_b + cos_a * cos_b * std::cos(dlon);
    if (cs >= 0.999999999999999) return 0.0;
    return std::acos(cs) * Radio_Tierra;
}

double TPuntoGrados::Rumbo(const TPuntoGrados& otro) const
{
    // The distance is not needed: the azimuth alone skips its arc tangent.
    TEstadoElipse e;
    double sm;
    if (!Estado_Rumbo(x, y, otro.x, otro.y, e, sm)) return -1.0;
    return Azimut_Linea_Corta(e, sm, otro.x > x, otro.x < x);
}

bool TPuntoGrados::Rumbo_Distancia(const TPuntoGrados& otro, double& distancia, double& azimut) const
{
    distancia = azimut = -1.0;
    TEstadoElipse e;
    double sm;
    if (!Estado_Rumbo(x, y, otro.x, otro.y, e, sm)) return false;
    distancia = Distancia_Linea_Corta(e, Lista_Datums().Datum(-1).a2_b);
    azimut = Azimut_Linea_Corta(e, sm, otro.x > x, otro.x < x);
    return true;
}

double TPuntoGrados::Distancia_Elipsoide(const TPuntoGrados& otro) const
{
    TEstadoElipse e;
    double sm;
    if (!Estado_Rumbo(x, y, otro.x, otro.y, e, sm)) return -1.0;
    return Distancia_Linea_Corta(e, Lista_Datums().Datum(-1).a2_b);
}

void Partes_Angulo(bool latitud, double valor, DString& grados, DString& minutos, DString& segundos,
                   int formato)
{
    grados.Vacia();
    minutos.Vacia();
    segundos.Vacia();
    formato = Formato_Efectivo(formato);
    double v = std::fabs(valor);
    switch (formato) {
    case 0:
        Anyade(grados, "%0.7f", v);
        break;
    case 1:
    case 2: {
        TPartes p = Divide(v, formato);
        Anyade(grados, "%d", p.grados);
        minutos = p.minutos;
        segundos = p.segundos;
        break;
    }
    case 3:
        // Grads carry their sign (the entry has no hemisphere for them), longitudes
        // from the Paris meridian.
        v = latitud ? valor : valor - Meridiano_Paris;
        Anyade(grados, "%.7f", v * 100.0 / 90.0);
        break;
    case 4:
        Anyade(grados, "%.7f", valor);
        break;
    default:
        break;
    }
}

bool Lee_Angulo(std::string_view texto, bool& latitud, double& valor, DString& error)
{
    std::string t(Recorta(A_Latin1(texto)));
    for (char& c : t) c = char(std::toupper((unsigned char)c));
    auto contiene = [&](char c) { return t.find(c) != std::string::npos; };
    const char* prefijo = "Error in format lat/lon ";
    if (!contiene('W') && !contiene('E') && !contiene('N') && !contiene('S')) {
        error = prefijo;
        error += "NO quadrant leter found: (N,S,E,W)";
        return false;
    }
    bool es_latitud = contiene('N') || contiene('S');
    bool negativo = contiene('W') || contiene('S');
    for (char c : {'W', 'E', 'N', 'S'})
        if (size_t p = t.find(c); p != std::string::npos) t.erase(p, 1);
    double v = 0.0;
    if (!contiene('\'')) {
        if (size_t p = t.find(Grado_Latin1); p != std::string::npos) t.erase(p, 1);
        if (!Lee_Numero(t, v, false)) {
            error = prefijo;
            return false;
        }
    } else {
        std::vector<std::string> partes;
        std::string actual;
        for (char c : t + " ") {
            if (c == ' ' || c == Signo_Grado_Latin1 || c == Grado_Latin1 || c == '\'' || c == '\t' ||
                c == '"') {
                if (!actual.empty()) partes.push_back(actual);
                actual.clear();
            } else {
                actual.push_back(c);
            }
        }
        if (partes.empty() || partes.size() > 3) {
            error = prefijo;
            return false;
        }
        const double divisores[3] = {1.0, 60.0, 3600.0};
        for (size_t i = 0; i < partes.size(); i++) {
            double n;
            if (!Lee_Numero(partes[i], n, false)) {
                error = prefijo;
                return false;
            }
            v += n / divisores[i];
        }
    }
    latitud = es_latitud;
    valor = negativo ? -v : v;
    return true;
}

bool Lee_Angulo_Partes(bool latitud, double& valor, std::string_view grados, std::string_view minutos,
                       std::string_view segundos, int signo, DString& error, bool coma)
{
    auto falla_formato = [&]() {
        error = "Error in format lat/lon ";
        return false;
    };
    auto falla_rango = [&]() {
        error = IdiomaGPS.Texto(115);
        return false;
    };
    auto en_rango = [](double m) { return m >= 0.0 && m <= 60.0; };
    double v = 0.0;
    switch (Formato_Efectivo(-1)) {
    case 0:
    case 4:
        if (!Lee_Numero(grados, v, coma)) return falla_formato();
        break;
    case 1: {
        int g;
        double m = 0.0;
        if (!Lee_Entero(grados, g)) return falla_formato();
        if (!Recorta(minutos).empty() && !Lee_Numero(minutos, m, coma)) return falla_formato();
        if (!en_rango(m)) return falla_rango();
        v = g + m / 60.0;
        break;
    }
    case 2: {
        int g, m;
        double s = 0.0;
        if (!Lee_Entero(grados, g) || !Lee_Entero(minutos, m)) return falla_formato();
        if (!Recorta(segundos).empty() && !Lee_Numero(segundos, s, coma)) return falla_formato();
        if (!en_rango(m) || !en_rango(s)) return falla_rango();
        v = g + m / 60.0 + s / 3600.0;
        break;
    }
    case 3:
        if (!Lee_Numero(grados, v, coma)) return falla_formato();
        v *= 0.9;
        if (!latitud) v += Meridiano_Paris;
        break;
    default:
        return falla_formato();
    }
    valor = signo < 0 ? -v : v;
    return true;
}
