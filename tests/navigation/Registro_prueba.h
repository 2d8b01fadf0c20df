#pragma once
// Records of a flight for the moving-object tests: positions in metres north and
// east of a fixed point in zone 31, at seconds of a flight that started an hour ago;
// NMEA sentences with their checksum.

#include "tracks/Datos_gps_actual.h"

#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>

inline constexpr double Grado = std::numbers::pi / 180;

// A record of a position `norte` metres north and `este` metres east of a fixed
// point, at second s of a flight that started a minute ago.
inline TDatosGPSActual Registro(double norte, double este, double s, double rumbo = -1)
{
    TDatosGPSActual d;
    const double lat0 = 42.0, lon0 = 1.5;
    d.Coord.latitud = float(lat0 + norte / 111195.0);
    d.Coord.longitud = float(lon0 + este / (111195.0 * std::cos(lat0 * Grado)));
    TTempsUTC t;
    t.Ahora();
    t.Segundos = 0;
    t.Suma_Segundos(TDifTemps(s - 3600));
    d.Hora = t;
    d.Posicion_Valida = true;
    d.Rumbo = rumbo;
    return d;
}

// "$BODY*CS\r\n".
inline std::string Sentencia(const std::string& cuerpo)
{
    unsigned char x = 0;
    for (char c : cuerpo) x ^= static_cast<unsigned char>(c);
    char cs[8];
    std::snprintf(cs, sizeof cs, "*%02X\r\n", x);
    return "$" + cuerpo + cs;
}
