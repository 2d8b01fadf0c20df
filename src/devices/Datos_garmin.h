#pragma once
// TDatosLen: the bytes of one Garmin record or packet. The helpers below read and
// write the fields of the little-endian Garmin records one by one: semicircle
// positions, Garmin time, fixed and NUL-separated texts, colour codes, the serial
// checksum and the sizes of the record kinds.

#include "base/Dstring.h"

#include <cstdint>
#include <string>

class TPuntoCoord;
class TTemps;

class TDatosLen {
public:
    TDatosLen() = default;
    TDatosLen(const void* bytes, int n) { Asigna(bytes, n); }
    void Asigna(const void* bytes, int n) { datos.assign(static_cast<const char*>(bytes), size_t(n > 0 ? n : 0)); }
    // n zero bytes.
    void Reserva(int n) { datos.assign(size_t(n), '\0'); }
    int Len() const { return int(datos.size()); }
    const uint8_t* Bytes() const { return reinterpret_cast<const uint8_t*>(datos.data()); }
    bool operator==(const TDatosLen& o) const { return datos == o.datos; }

    // Readers of the field at an offset; 0 past the end (the record readers check
    // the length first).
    uint8_t U8(int pos) const;
    uint16_t U16(int pos) const;
    int16_t I16(int pos) const { return int16_t(U16(pos)); }
    uint32_t U32(int pos) const;
    int32_t I32(int pos) const { return int32_t(U32(pos)); }
    float F32(int pos) const;
    double F64(int pos) const;
    // The NUL-terminated text at pos, at most up to the end.
    DString Texto(int pos) const;
    // Writers; the buffer grows when a field passes its end.
    void Pon_U8(int pos, uint8_t v);
    void Pon_U16(int pos, uint16_t v);
    void Pon_U32(int pos, uint32_t v);
    void Pon_F32(int pos, float v);
    void Pon_Bytes(int pos, const void* bytes, int n);

    std::string datos;
};

constexpr double Semicirculos_Por_Grado = 11930464.711111112;
int32_t Grados_a_Semicirculos(double grados);
double Semicirculos_a_Grados(int32_t semicirculos);
// The position on WGS 84 as two semicircle values (latitude first) at pos; throws
// TErrorPr when the datum conversion fails.
void Coord_a_Garmin(const TPuntoCoord& coord, TDatosLen& d, int pos);
// The position at pos on the working datum; false (coord unchanged) when it does not
// convert or lies off the globe.
bool Garmin_a_Coord(const TDatosLen& d, int pos, TPuntoCoord& coord);
// Seconds since 1989-12-31 00:00:00 UTC.
constexpr int64_t Epoca_Garmin_1970 = 631065600;
uint32_t Temps_a_Garmin(const TTemps& t);
void Garmin_a_Temps(uint32_t garmin, TTemps& t);
// A fixed text field of width n: accents stripped, upper case, blank-filled; a
// character the field cannot hold (outside printable ASCII) is left out.
void Str_a_GarminFijo(TDatosLen& d, int pos, int ancho, const char* texto);
DString GarminFijo_a_Str(const TDatosLen& d, int pos, int ancho);
// The six texts of a waypoint: name and comment, then four empty ones (facility,
// city, address, crossing road); the bytes written. Throws when they do not fit.
int Str_a_GarminVarios(TDatosLen& d, int pos, int capacidad, const char* nombre, const char* comentario);
void GarminVarios_a_Str(const TDatosLen& d, int pos, DString& nombre, DString& comentario);
// Colours as 0x00BBGGRR.
uint32_t Garmin_a_Color(int codigo);
int Color_a_Garmin(uint32_t color);
uint8_t Checksum_Garmin(const uint8_t* bytes, int n);
// Fixed length and capacity of the variable texts of a record kind; throws for a kind
// it does not know.
void Tamanyo_Estructura_Garmin(int tipo, int& fijo, int& variable);
