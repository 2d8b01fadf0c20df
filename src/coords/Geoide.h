#pragma once
// The built-in global geoid: the height of the geoid above the WGS 84 ellipsoid,
// interpolated on a 10-degree grid of whole metres.

#include <cstdint>

class TPuntoCoord;

// Undulation in metres at the position (longitude and latitude used as they are).
double Ondulacion_Geoide(const TPuntoCoord& c);

// Rows at latitude 80 - 10 r (r = 0..16); column c at c * 10 degrees east or west.
extern const int32_t Tabla_Geoide_Este[17][19];
extern const int32_t Tabla_Geoide_Oeste[17][19];
