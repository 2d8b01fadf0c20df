#pragma once
// Whether a track's sections are the thermals and transitions of the flight
// analysis (set) or its segments: a choice of the whole program, not a setting.
inline constexpr bool Analisis_Vuelo = true;
