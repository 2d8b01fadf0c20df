#pragma once
// Conversions between tracks and coordinate polylines, and the joins of tracks:
// several tracks by time (or, when one lacks times, by their nearest ends) into the
// first, and one track to another by a chosen pair of ends.

#include "base/Dstring.h"
#include "base/Vectores_dg.h"

#include <cstdint>
#include <optional>

class TMonitorProc;
class TPolilineaCoords;
class TRuta;
class TVolGPS;

// The polyline takes kind, style and name from the track, or from the segment data
// of point i when it carries some; closed and alarm-zone tracks give polygons.
void Copia_Atributos_Track_a_Polilinea(const TVolGPS& track, int i, TPolilineaCoords& polilinea);
// The track takes colour, widths and file name from the polyline.
void Copia_Atributos_Polilinea_a_Track(const TPolilineaCoords& polilinea, TVolGPS& track);
// The polyline receives the positions of points a..b (a below 0: 0; b below 0 or
// past the end: the last) with the track's style at a.
void Convierte_Tramo_Track_a_Polilinea(const TVolGPS& track, TPolilineaCoords& polilinea, int a, int b);
// Appends the polyline's points to the track, as a new segment whose data takes
// the polyline's style (a missing colour the layer's line colour, when given), or
// giving the track the polyline's style.
void Anyade_Polilinea_a_Track(const TPolilineaCoords& polilinea, std::optional<uint32_t> color_capa,
                              TVolGPS& track, bool nuevo_tramo, bool recalcula);

// The route takes one waypoint (with the point's altitude) for each point that the
// point reduction keeps of a copy of the track brought down to that number; or,
// once the flight library has installed its conversion, legs that keep the track's
// points between the waypoints.
void Track_a_Ruta(const TVolGPS& track, TRuta& ruta, int num_puntos);
using TConvierteTrackRuta = void (*)(const TVolGPS& track, TRuta& ruta, double puntos, TMonitorProc* monitor);
void Instala_Conversion_Track_Ruta(TConvierteTrackRuta convierte);

// Joins the tracks into the first one, named "<name>_unified.<extension>"; false
// with the error text for fewer than 2 tracks, a track without points, or tracks
// whose times overlap (the list then sorted by start time).
bool Une_Tracks(VectorP<TVolGPS>& tracks, DString& error);
// The other's points join the base: 0 first to first, 1 first to last, 2 last to
// last, 3 last to first.
void Une_Track_por_Extremos(TVolGPS& base, const TVolGPS& otro, int emparejamiento);
