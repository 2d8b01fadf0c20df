#include "tracks/Extensiones_igc.h"

#include <algorithm>
#include <numbers>

namespace {

constexpr double Km_h = 1.0 / 3.6;
constexpr double Grado = std::numbers::pi / 180.0;

// The codes of the IGC format (its three-letter code list) with their units, and
// the program's own codes (ACX-ACZ, DST, PUL, RPM, SIV, TMP, VAR, WVE), which it
// writes as integers of the column width. Wind directions stay in degrees: the
// point keeps them as whole degrees. Ordered by code.
constexpr TExtensionIGC Tabla[] = {
    {"ACX", -1, -1, 0.01, "cm/s2"},  // accelerations, hundredths of m/s2
    {"ACY", -1, -1, 0.01, "cm/s2"},
    {"ACZ", -1, -1, 0.01, "cm/s2"},
    {"DST", -1, -1, 1.0, "m"},       // distance from the start
    {"ENL", 3, -1, 1.0, ""},         // environmental noise level, 000-999
    {"FXA", 3, -1, 1.0, "m"},        // fix accuracy (estimated position error)
    {"GSP", 3, -1, Km_h, "km/h"},    // ground speed
    {"HDM", 3, -1, Grado, "deg"},    // heading, magnetic
    {"HDT", 3, -1, Grado, "deg"},    // heading, true
    {"IAS", 3, -1, Km_h, "km/h"},    // indicated airspeed
    {"MOP", 3, -1, 1.0, ""},         // means-of-propulsion sensor, 000-999
    {"OAT", 3, -1, 1.0, "C"},        // outside air temperature, a "-" before the digits
    {"PUL", -1, -1, 1.0, "1/min"},   // heart rate
    {"RPM", -1, -1, 1.0, "1/min"},   // engine revolutions
    {"SIU", 2, -1, 1.0, ""},         // satellites in use
    {"SIV", -1, -1, 1.0, ""},
    {"TAS", 3, -1, Km_h, "km/h"},    // true airspeed
    {"TDS", 0, -1, 1.0, "s"},        // decimal seconds of the fix time
    {"TMP", -1, -1, 1.0, "C"},
    {"TRM", 3, -1, Grado, "deg"},    // track, magnetic
    {"TRT", 3, -1, Grado, "deg"},    // track, true
    {"VAR", -1, 1, 1.0, "m/s"},      // vertical speed, sign and tenths
    {"VAT", -1, 1, 1.0, "m/s"},      // compensated vertical speed, sign and tenths
    {"VXA", 3, -1, 1.0, "m"},        // vertical fix accuracy
    {"WDI", 3, -1, 1.0, "deg"},      // wind direction
    {"WSP", 3, -1, Km_h, "km/h"},    // wind speed
    {"WVE", -1, -1, Km_h, "km/h"},
};

} // namespace

const TExtensionIGC* Busca_Extension_IGC(std::string_view codigo)
{
    const auto* e = std::lower_bound(std::begin(Tabla), std::end(Tabla), codigo,
                                     [](const TExtensionIGC& a, std::string_view c) { return std::string_view(a.Codigo) < c; });
    return e != std::end(Tabla) && std::string_view(e->Codigo) == codigo ? e : nullptr;
}

int Decimales_Extension_IGC(const TExtensionIGC* e, int ancho)
{
    if (!e) return 0;
    if (e->Decimales_Fijos >= 0) return e->Decimales_Fijos;
    return e->Enteros >= 0 ? std::max(0, ancho - e->Enteros) : 0;
}
