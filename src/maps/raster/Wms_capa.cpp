/*
 * Turns the KEY=VALUE text of a layer file into a checked TCapaWms and builds GetMap addresses
 * from it. Lee_Capa_Wms loads the bytes under a size limit and hands them to Lee_Claves_Wms, which
 * resets the struct, stores the values line by line through Pon_Clave, then checks that the
 * required keys came and that the box is valid. Peticion_Tesela works out a tile's box and leaves
 * the text to Peticion_GetMap; neither checks its input, so the struct should come from a
 * successful read.
 */
#include "maps/raster/Wms_capa.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

constexpr int Max_Tesela = 4096;
constexpr std::streamsize Max_Fichero_Capa = 1 << 16;

// Goes through Numero_Wms, so "256.0" and "2.56e2" both give 256 while "256.5" is refused. The
// range is tested before the cast, since converting a double that does not fit is undefined.
bool Entero(const char* texto, int32_t& v)
{
    double d = 0;
    if (!Numero_Wms(texto, d) || d != std::floor(d) || d < INT32_MIN || d > INT32_MAX) return false;
    v = int32_t(d);
    return true;
}

struct TClaveWms {
    const char* nombre;
    bool obligatoria;
};

// A key's position here is also its index into vista in Lee_Claves_Wms. A key added here needs a
// branch in Pon_Clave too, or its value would be accepted and dropped.
constexpr TClaveWms Claves_Wms[] = {
    {"VERSION", true}, {"WEB", true},    {"PARAMS", true}, {"LAT1", true},  {"LON1", true},
    {"LAT2", true},    {"LON2", true},   {"DXM", false},   {"DYM", false},  {"CACHEDX", true},
    {"CACHEDY", true}, {"FORMAT", true}, {"DATUM", false}, {"SCALE", false},
};
constexpr int Num_Claves_Wms = int(sizeof(Claves_Wms) / sizeof(Claves_Wms[0]));

int Indice_Clave(const std::string& clave)
{
    for (int i = 0; i < Num_Claves_Wms; i++)
        if (clave == Claves_Wms[i].nombre) return i;
    return -1;
}

bool Falla(std::string& error, const std::string& texto)
{
    error = texto;
    return false;
}

// A value of the layer file into the layer's keys.
bool Pon_Clave(TCapaWms& c, const std::string& clave, const std::string& valor, std::string& error)
{
    const char* v = valor.c_str();
    bool ok = true;
    if (clave == "VERSION")
        ok = valor == "1.0";
    else if (clave == "WEB") {
        ok = valor.rfind("http://", 0) == 0 || valor.rfind("https://", 0) == 0;
        c.Web = valor;
    } else if (clave == "PARAMS")
        c.Params = valor;
    else if (clave == "LAT1")
        ok = Numero_Wms(v, c.Lat1);
    else if (clave == "LON1")
        ok = Numero_Wms(v, c.Lon1);
    else if (clave == "LAT2")
        ok = Numero_Wms(v, c.Lat2);
    else if (clave == "LON2")
        ok = Numero_Wms(v, c.Lon2);
    else if (clave == "DXM")
        ok = Numero_Wms(v, c.Dxm);
    else if (clave == "DYM")
        ok = Numero_Wms(v, c.Dym);
    else if (clave == "CACHEDX")
        ok = Entero(v, c.Cache_Dx) && c.Cache_Dx > 0 && c.Cache_Dx <= Max_Tesela;
    else if (clave == "CACHEDY")
        ok = Entero(v, c.Cache_Dy) && c.Cache_Dy > 0 && c.Cache_Dy <= Max_Tesela;
    else if (clave == "FORMAT") {
        ok = valor == "JPG" || valor == "PNG";
        c.Formato = valor;
    } else if (clave == "DATUM")
        c.Datum = valor;
    else if (clave == "SCALE")
        ok = Numero_Wms(v, c.Escala) && c.Escala > 0;
    return ok || Falla(error, "Wrong value of the key " + clave + ": " + valor);
}

} // namespace

bool Numero_Wms(const char* texto, double& v)
{
    if (!texto || !*texto) return false;
    char* fin = nullptr;
    // strtod sets errno on a range error but does not clear it, hence the reset. The end test
    // refuses "12x", and isfinite refuses "inf" and "nan", which strtod accepts. v is written even
    // when the result is false.
    errno = 0;
    v = std::strtod(texto, &fin);
    return fin && *fin == '\0' && errno == 0 && std::isfinite(v);
}

std::string Texto_Respuesta_Wms(const std::string& cuerpo)
{
    constexpr size_t Max_Texto = 200;
    std::string t;
    bool en_marca = false;
    for (const char ch : cuerpo) {
        // The cut falls between characters, never inside one of UTF-8.
        if (t.size() >= Max_Texto && ((unsigned char)ch & 0xC0) != 0x80) break;
        // Either bracket leaves one space, so texts of neighbouring elements do not run together:
        // "<a>No</a><b>map</b>" gives "No map".
        if (ch == '<' || ch == '>') {
            en_marca = ch == '<';
            if (!t.empty() && t.back() != ' ') t += ' ';
        } else if (!en_marca) {
            // Control characters and blanks become one space; other bytes stay (UTF-8).
            const bool blanco = (unsigned char)ch < 0x20 || ch == ' ' || ch == 0x7f;
            if (!blanco)
                t += ch;
            else if (!t.empty() && t.back() != ' ')
                t += ' ';
        }
    }
    while (!t.empty() && t.back() == ' ') t.pop_back();
    return t;
}

bool Caja_Wms_Valida(double oeste, double sur, double este, double norte)
{
    // A box over the antimeridian is written with an east beyond 180: 170 to 190 passes, 170 to
    // -170 does not. A NaN fails the comparisons and is refused.
    return sur >= -90 && norte <= 90 && sur < norte && oeste >= -360 && este <= 360 && oeste < este;
}

bool Lee_Claves_Wms(const std::string& texto, TCapaWms& capa, std::string& error)
{
    // Optional keys that the text leaves out keep the struct's defaults, whatever the caller's
    // struct held before.
    capa = TCapaWms();
    bool vista[Num_Claves_Wms] = {};
    std::istringstream lineas(texto);
    std::string linea;
    while (std::getline(lineas, linea)) {
        if (!linea.empty() && linea.back() == '\r') linea.pop_back();
        if (linea.empty()) continue;
        // Split at the first "=", so a value may hold more of them: "PARAMS=&LAYERS=a" gives the
        // value "&LAYERS=a".
        const size_t igual = linea.find('=');
        if (igual == std::string::npos) return Falla(error, "A line of the layer file is not KEY=VALUE: " + linea);
        const std::string clave = linea.substr(0, igual);
        const int i = Indice_Clave(clave);
        // Keys of later versions are passed over.
        if (i < 0) continue;
        // One value a key: a second WEB could send the requests elsewhere.
        if (vista[i]) return Falla(error, "The key " + clave + " is given twice in the layer file");
        vista[i] = true;
        if (!Pon_Clave(capa, clave, linea.substr(igual + 1), error)) return false;
    }
    for (int i = 0; i < Num_Claves_Wms; i++)
        if (Claves_Wms[i].obligatoria && !vista[i])
            return Falla(error, std::string("The layer file has no key ") + Claves_Wms[i].nombre);
    if (!Caja_Wms_Valida(capa.Lon1, capa.Lat1, capa.Lon2, capa.Lat2))
        return Falla(error, "The box of the layer file is not a geographic box");
    return true;
}

bool Lee_Capa_Wms(const char* fichero, TCapaWms& capa, std::string& error)
{
    std::ifstream in(fichero, std::ios::binary);
    if (!in) return Falla(error, std::string("Cannot open the layer file ") + fichero);
    // One byte above the limit is asked for, so that a file of exactly 65536 bytes passes and a
    // longer one shows itself in gcount. A shorter file sets the fail bit but not the bad bit.
    std::string texto(size_t(Max_Fichero_Capa) + 1, '\0');
    in.read(texto.data(), Max_Fichero_Capa + 1);
    if (in.bad()) return Falla(error, std::string("Cannot read the layer file ") + fichero);
    if (in.gcount() > Max_Fichero_Capa) return Falla(error, std::string("The layer file is too large: ") + fichero);
    texto.resize(size_t(in.gcount()));
    return Lee_Claves_Wms(texto, capa, error);
}

std::string Peticion_GetMap(const TCapaWms& capa, double oeste, double sur, double este, double norte, int ancho,
                            int alto)
{
    char caja[160];
    std::snprintf(caja, sizeof caja, "&BBOX=%.12g,%.12g,%.12g,%.12g&WIDTH=%d&HEIGHT=%d", oeste, sur, este, norte,
                  ancho, alto);
    return capa.Web + capa.Params + caja;
}

std::string Peticion_Tesela(const TCapaWms& capa, double grados_pixel, int columna, int fila)
{
    const double ancho = capa.Cache_Dx * grados_pixel;
    const double alto = capa.Cache_Dy * grados_pixel;
    // Columns run east from LON1 and rows south from LAT2. With 256-pixel tiles at 0.01 degrees a
    // pixel, LON1 -10 and LAT2 50, column 1 and row 2 give west -7.44, south 42.32, east -4.88,
    // north 44.88. Tiles at the edge are not clipped to the layer's box.
    const double oeste = capa.Lon1 + columna * ancho;
    const double norte = capa.Lat2 - fila * alto;
    return Peticion_GetMap(capa, oeste, norte - alto, oeste + ancho, norte, capa.Cache_Dx, capa.Cache_Dy);
}
