#pragma once
// The 3-D form of a track: an altitude line through the recorded positions and a
// ground line 3 m above the drawn terrain, each vertex with its colour and time, so
// that one line serves the whole track, a growing replay and a real-time tail.

#include "view3d/Idc_opengl.h"

#include <cstdint>
#include <vector>

class TVolGPS;

// The vertices of one line, in the world's coordinates, in track order.
using TPolilinea3DEx = std::vector<vector3Dex>;

struct TPolilinea3DExVol {
    TVolGPS* track = nullptr; // not owned: the key of the record
    TPolilinea3DEx altitud;
    TPolilinea3DEx suelo;
    bool pinta_suelo = false;
    bool pinta_altitud = false;
    // Track points already converted: the next extension starts here.
    int32_t hechos = 0;
};

// The lines a track draws by the ground mode ("Modo_Pintar_Track_Suelo_3D") and
// whether the track has altitudes.
void Lineas_Track_3D(int modo, bool altitudes, bool& altitud, bool& suelo);

// The height of a track's ground line above the terrain surface, metres.
constexpr double Margen_Suelo_Track = 3.0;
