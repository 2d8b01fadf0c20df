/*
 * Converts between the program's values and the bytes of Garmin records. Integer and float fields
 * are built up from single bytes, low byte first, so the result does not depend on the host's byte
 * order. Reading past the end gives zeros, while writing there lengthens the buffer. The
 * converters for positions, times, texts and colours come in pairs, one for each direction, and
 * positions pass through WGS 84 on the way. No state is kept between calls.
 */
#include "devices/Datos_garmin.h"

#include "base/Temps.h"
#include "coords/Punt_coords.h"
#include "coords/Punto_grados.h"
#include "coords/Transforma_datum.h"
#include "devices/Error_pr.h"

#include <cmath>
#include <cstring>

namespace {
constexpr int Datum_WGS84 = 0;
}

uint8_t TDatosLen::U8(int pos) const
{
    return pos >= 0 && pos < Len() ? Bytes()[pos] : 0;
}

uint16_t TDatosLen::U16(int pos) const
{
    // Bytes 0x34 0x12 give 0x1234. When only the first byte lies inside the buffer, the high byte
    // reads as 0.
    return uint16_t(U8(pos) | U8(pos + 1) << 8);
}

uint32_t TDatosLen::U32(int pos) const
{
    return uint32_t(U16(pos)) | uint32_t(U16(pos + 2)) << 16;
}

float TDatosLen::F32(int pos) const
{
    const uint32_t u = U32(pos);
    float f;
    // The bits are copied, not converted: a pointer cast would break the aliasing rules.
    std::memcpy(&f, &u, 4);
    return f;
}

double TDatosLen::F64(int pos) const
{
    const uint64_t u = uint64_t(U32(pos)) | uint64_t(U32(pos + 4)) << 32;
    double f;
    std::memcpy(&f, &u, 8);
    return f;
}

DString TDatosLen::Texto(int pos) const
{
    if (pos < 0 || pos >= Len()) return DString();
    const size_t fin = datos.find('\0', size_t(pos));
    return DString(std::string_view(datos).substr(size_t(pos), fin == std::string::npos ? std::string::npos : fin - pos));
}

void TDatosLen::Pon_U8(int pos, uint8_t v)
{
    // Any gap between the old end and pos is filled with zeros.
    if (pos + 1 > Len()) datos.resize(size_t(pos + 1), '\0');
    datos[size_t(pos)] = char(v);
}

void TDatosLen::Pon_U16(int pos, uint16_t v)
{
    Pon_U8(pos, uint8_t(v));
    Pon_U8(pos + 1, uint8_t(v >> 8));
}

void TDatosLen::Pon_U32(int pos, uint32_t v)
{
    Pon_U16(pos, uint16_t(v));
    Pon_U16(pos + 2, uint16_t(v >> 16));
}

void TDatosLen::Pon_F32(int pos, float v)
{
    uint32_t u;
    std::memcpy(&u, &v, 4);
    Pon_U32(pos, u);
}

void TDatosLen::Pon_Bytes(int pos, const void* bytes, int n)
{
    if (n <= 0) return;
    // The buffer must grow before the address is taken, since a resize may move it.
    if (pos + n > Len()) datos.resize(size_t(pos + n), '\0');
    std::memcpy(&datos[size_t(pos)], bytes, size_t(n));
}

int32_t Grados_a_Semicirculos(double grados)
{
    // 45 degrees give 536870912, which is 2 to the 29th. The cast drops the fraction, rounding
    // toward zero.
    return int32_t(grados * Semicirculos_Por_Grado);
}

double Semicirculos_a_Grados(int32_t semicirculos)
{
    return semicirculos * (180.0 / 2147483648.0);
}

void Coord_a_Garmin(const TPuntoCoord& coord, TDatosLen& d, int pos)
{
    // x is the longitude and y the latitude, while the record has the latitude first; hence g.y
    // goes to pos and g.x to pos + 4.
    TPuntoGrados g(coord.longitud, coord.latitud);
    DString error;
    if (!Transforma_Grados_Datum(g, -1, Datum_WGS84, error)) Lanza_Error(1, error.c_str());
    d.Pon_U32(pos, uint32_t(Grados_a_Semicirculos(g.y)));
    d.Pon_U32(pos + 4, uint32_t(Grados_a_Semicirculos(g.x)));
}

bool Garmin_a_Coord(const TDatosLen& d, int pos, TPuntoCoord& coord)
{
    TPuntoGrados g(Semicirculos_a_Grados(d.I32(pos + 4)), Semicirculos_a_Grados(d.I32(pos)));
    DString error;
    if (!Transforma_Grados_Datum(g, Datum_WGS84, -1, error)) return false;
    // Written as a negated test so that a NaN is refused too. coord is set only after both checks,
    // which keeps it unchanged on failure.
    if (!(std::fabs(g.x) <= 180 && std::fabs(g.y) <= 90)) return false;
    coord.Set_Grados(g);
    return true;
}

uint32_t Temps_a_Garmin(const TTemps& t)
{
    // 1990-01-01 00:00 UTC is 631152000 s since 1970 and becomes 86400.
    return uint32_t(int64_t(t.A_Segundos_1970()) - Epoca_Garmin_1970);
}

void Garmin_a_Temps(uint32_t garmin, TTemps& t)
{
    // The value is taken as signed, so 0xFFFFFFFF reads as one second before the Garmin epoch.
    t.Desde_Segundos_1970(double(int32_t(garmin)) + double(Epoca_Garmin_1970));
}

void Str_a_GarminFijo(TDatosLen& d, int pos, int ancho, const char* texto)
{
    DString t(texto);
    t.Quita_Acentos();
    t.Mayusculas(true);
    // n counts the characters written, not those read, so one left out makes no gap: "A", a tab
    // and "B" in a field of 4 give "AB" and two blanks.
    int n = 0;
    for (int i = 0; i < t.Longitud() && n < ancho; i++) {
        const unsigned char c = static_cast<unsigned char>(t.Caracter(i));
        if (c >= 0x20 && c < 0x7F) d.Pon_U8(pos + n++, c);
    }
    for (; n < ancho; n++) d.Pon_U8(pos + n, ' ');
}

DString GarminFijo_a_Str(const TDatosLen& d, int pos, int ancho)
{
    std::string t;
    for (int i = 0; i < ancho && pos + i < d.Len(); i++) {
        const char c = char(d.U8(pos + i));
        if (c == '\0') break;
        t += c;
    }
    DString r(t);
    r.Quita_Espacios();
    return r;
}

int Str_a_GarminVarios(TDatosLen& d, int pos, int capacidad, const char* nombre, const char* comentario)
{
    const int ln = int(std::strlen(nombre)), lc = int(std::strlen(comentario));
    // Six is one NUL for each of the six texts: name "A" and comment "BC" take 1 + 2 + 6 = 9
    // bytes.
    const int escritos = ln + lc + 6;
    if (escritos > capacidad) Lanza_Error(1, "Error 2 in Str_a_GarminVarios");
    d.Pon_Bytes(pos, nombre, ln);
    d.Pon_U8(pos + ln, 0);
    d.Pon_Bytes(pos + ln + 1, comentario, lc);
    // The first of these five zeros ends the comment; the other four are the empty texts.
    for (int i = ln + lc + 1; i < escritos; i++) d.Pon_U8(pos + i, 0);
    return escritos;
}

void GarminVarios_a_Str(const TDatosLen& d, int pos, DString& nombre, DString& comentario)
{
    nombre = d.Texto(pos);
    // The comment starts just after the name's NUL. If the name runs to the end of the data, this
    // offset lies past it and the comment is empty.
    comentario = d.Texto(pos + nombre.Longitud() + 1);
}

namespace {

// Garmin colour codes 0 to 15 as 0x00RRGGBB; code 5 (no colour of the program's
// own) reads as dark cyan, and dark cyan is written as 6.
constexpr uint32_t Colores_Garmin[16] = {0x000000, 0x770000, 0x007700, 0x777700, 0x000077, 0x007777,
                                         0x007777, 0x999999, 0x777777, 0xFF0000, 0x00FF00, 0xFFFF00,
                                         0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};

uint32_t A_BGR(uint32_t rgb)
{
    // Swaps red and blue: 0x770000 becomes 0x000077.
    return (rgb & 0xFF) << 16 | (rgb & 0xFF00) | (rgb >> 16 & 0xFF);
}

} // namespace

uint32_t Garmin_a_Color(int codigo)
{
    return codigo >= 0 && codigo < 16 ? A_BGR(Colores_Garmin[codigo]) : 0;
}

int Color_a_Garmin(uint32_t color)
{
    // Codes 5 and 6 share one colour, so 5 is skipped to have 6 written. The top byte of color is
    // ignored, and a colour outside the table gives 255.
    for (int i = 0; i < 16; i++)
        if (i != 5 && A_BGR(Colores_Garmin[i]) == (color & 0xFFFFFF)) return i;
    return 255;
}

uint8_t Checksum_Garmin(const uint8_t* bytes, int n)
{
    uint8_t suma = 0;
    for (int i = 0; i < n; i++) suma = uint8_t(suma + bytes[i]);
    // The two's complement of the sum, so that the bytes plus the checksum add up to 0 modulo 256:
    // 10 and 2 give 244.
    return uint8_t(-suma);
}

void Tamanyo_Estructura_Garmin(int tipo, int& fijo, int& variable)
{
    struct TTam {
        int tipo, fijo, variable;
    };
    // Kind, fixed bytes, room for variable texts: D108 has 48 fixed bytes and up to 165 of text. A
    // zero in the last column means the record has no variable part.
    static constexpr TTam tabla[] = {
        {100, 58, 0},  {103, 60, 0},  {104, 65, 0},  {107, 65, 0},  {108, 48, 165}, {109, 52, 165}, {110, 62, 165},
        {150, 115, 0}, {151, 124, 0}, {152, 124, 0}, {154, 126, 0}, {155, 127, 0},  {201, 21, 0},   {202, 0, 30},
        {210, 20, 30}, {300, 13, 0},  {301, 21, 0},  {302, 25, 0},  {303, 20, 0},   {304, 24, 0},   {310, 2, 51},
        {311, 2, 0},   {312, 2, 51},  {600, 8, 0},   {906, 32, 0},  {1006, 22, 0},  {1007, 32, 0},
    };
    for (const TTam& t : tabla)
        if (t.tipo == tipo) {
            fijo = t.fijo;
            variable = t.variable;
            return;
        }
    DString m("Estructura Garmin desconocida D");
    m << tipo;
    Lanza_Error(1, m.c_str());
}
