#pragma once
// The field ids a track answers as a whole and at its points, and whether each one
// carries a number (the others only a text).

#include <cstdint>
#include <vector>

class TVolGPS;

// The ids of the whole-track values, ascending.
std::vector<int32_t> Ids_Campos_Track();
// Whether the track's whole-track (or, with `punto`, per-point) value of a field
// carries a number: text fields and the fields a track of fewer than 2 points
// answers with a text do not.
bool Campo_Track_Con_Numero(const TVolGPS& track, int32_t id, bool punto);
