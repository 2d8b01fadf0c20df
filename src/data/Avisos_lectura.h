#pragma once
// What a file reader says about the lines it refused: each by its number and
// reason in one warning text, and the errors of a file left without any point and
// of a file that is empty, cut inside its header or of another kind.

#include "base/Dstring.h"

#include <cmath>
#include <cstdint>
#include <string_view>

// A value that is a number from minimo to maximo: the one check of every reader of
// numbers from outside (NaN, infinities and values beyond the limits are refused).
// Inline, as readers check every point with it.
inline bool Valor_En_Rango(double v, double minimo, double maximo)
{
    return std::isfinite(v) && v >= minimo && v <= maximo;
}
// A latitude and longitude in degrees that lie on the globe: finite, the latitude
// within 90 and the longitude within 180.
inline bool Grados_En_Globo(double lon, double lat)
{
    return Valor_En_Rango(lat, -90, 90) && Valor_En_Rango(lon, -180, 180);
}
// The decimal number at the start of the text (blanks before it passed over) into v,
// when it lies from minimo to maximo; what follows it into resto when given. False,
// v untouched, for a text that starts with no decimal number ("nan", "inf" and
// hexadecimal forms are none) or with one out of range.
bool Lee_Valor_En_Rango(std::string_view texto, double minimo, double maximo, double& v,
                        std::string_view* resto = nullptr);
// Coordinates in the units of a projection (metres, feet) that a file can carry.
constexpr double Coordenada_Maxima_Leida = 1e9;
// Altitudes in metres that a file or a device can carry; beyond them the value is
// damage, not a measurement.
constexpr double Altitud_Minima_Leida = -12000;
constexpr double Altitud_Maxima_Leida = 100000;
bool Altitud_En_Rango(double metros);
// The fastest speed in metres per second that a position report can carry.
constexpr double Velocidad_Maxima_Leida = 2000;

// Why an item was refused: its position, its date or time, a value that is no number,
// a value beyond what the field can hold, or a record that is damaged or cut short.
enum class Motivo_Aviso { Posicion, Hora, Valor, Rango, Danyado };
// The reason in words, as the warnings give it.
const char* Texto_Motivo(Motivo_Aviso motivo);

class TAvisosLectura {
public:
    // Refused items are lines, or, for files of elements (XML), the elements of that
    // name counted from 1.
    explicit TAvisosLectura(const char* elemento = nullptr) : elemento_(elemento) {}
    void Anyade(int64_t linea, Motivo_Aviso motivo) { Anyade(elemento_, linea, motivo); }
    // An item of another kind than the reader's (a record of a file of lines).
    void Anyade(const char* elemento, int64_t numero, Motivo_Aviso motivo);
    // A value of an item that was kept, the value read as its default: the reader
    // gives the text.
    void Anyade_Texto(const DString& aviso);
    bool Hay() const { return total_ > 0; }
    // Appends the warnings to the error text, after what it already holds.
    void Escribe(DString& error) const;
    // True when points are left or none was refused; otherwise false with the
    // error of a file of which no point reads, the warnings after it.
    bool Termina(bool quedan_puntos, DString& error) const;

private:
    const char* elemento_;
    DString texto_;
    int total_ = 0;
};

// The error of a file that is empty, cut inside its header or no file of its kind.
DString Error_Fichero_Danyado(const char* fichero);
// The error of a header field without which the file cannot be read: its value is
// no number or lies beyond what it can hold.
DString Error_Campo(const char* campo);
