#pragma once
// Helpers of the networks' road geometry: the vertex range of a road polyline between
// two positions and the nearest place of a polyline piece.

#include "coords/Punt_coords.h"

class TPolilineaCoords;

// The vertices nearest a and b (within twice the squared tolerance, in degrees²),
// in order; `invertido` when b's comes first. False when either is missing.
bool Tramo_Polilinea(const TPolilineaCoords& p, const TPuntoCoord& a, const TPuntoCoord& b, double tolerancia2,
                     int& primero, int& ultimo, bool& invertido);
// The vertex, else the segment place, of first..last nearest the point within the
// squared limit (shrunk to the hit); position is the vertex index, or j - 1 plus the
// fraction along the segment ending at vertex j.
bool Punto_Cercano_Polilinea(const TPolilineaCoords& p, int primero, int ultimo, const TPuntoCoord& c, double& limite2,
                             TPuntoCoord& cercano, float& posicion);
