#pragma once
// KML and KMZ data-set files: waypoints as point placemarks, tracks as timed tracks
// (or lines when a point has no time), route lines as lines, waypoint sets and routes
// as folders. Positions travel as WGS 84 longitude, latitude and altitude, with the
// altitude mode the altitudes need; times as UTC "when" texts. A KMZ is a zip
// archive whose entry "doc.kml" holds the KML.

#include "base/Dstring.h"
#include "base/Vectores_dg.h"

#include <cstdint>
#include <string>
#include <vector>

class TBaliza;
class TElementoGPS;
class TEscritorXML;
class TMonitorProc;
class TStringNomFitx;

// One tuple of a coordinates text, degrees and metres; con_altitud when the tuple
// gave a third value.
struct TPuntoKML {
    double lon = 0, lat = 0, alt = 0;
    bool con_altitud = false;
};

// Reads the tuples of a coordinates text ("lon,lat[,alt]" separated by blanks);
// false with "Error in <coordinates> tag" for a tuple of fewer than two parts.
bool Lee_Coordenadas_KML(const char* texto, std::vector<TPuntoKML>& puntos, DString& error);
// Reads a KML file: its tracks in placemark order, then its waypoints as one set
// (the top one named nombre_set), then its folders, depth first; all appended to the
// list and marked new. Placemarks and points whose position is no number or off the
// globe are refused, and altitudes out of range dropped, with a warning naming the
// placemark (the error text of a read that succeeds); a file whose placemarks were
// all refused fails.
bool Lee_KML(const char* fichero, const char* nombre_set, VectorP<TElementoGPS>& elementos, DString& error,
             TMonitorProc* monitor);
// Reads the "doc.kml" of a KMZ archive through a private temporary file.
bool Lee_KMZ(const TStringNomFitx& fichero, VectorP<TElementoGPS>& elementos, DString& error,
             TMonitorProc* monitor);

// "lon,lat[,alt] " with 15 decimals, from the working datum to WGS 84; the altitude
// only when there is one (con_altitud).
void Texto_Coordenada_KML(double lon, double lat, double alt, bool con_altitud, std::string& texto);
// A colour 0x00BBGGRR as KML's opaque "ffbbggrr".
std::string Texto_Color_KML(uint32_t color);
// The colour of a KML "aabbggrr" text (its alpha ignored); false when it is no number.
bool Lee_Color_KML(const char* texto, uint32_t& color);
void Anyade_Placemark_Baliza(TEscritorXML& xml, const TBaliza& baliza);
// Writes the waypoint sets, tracks and routes of the list (others skipped) under a
// document named after the file.
bool Graba_KML(const char* fichero, const char* nombre_documento, VectorP<TElementoGPS>& elementos,
               DString& error);
bool Graba_KMZ(const TStringNomFitx& fichero, VectorP<TElementoGPS>& elementos, DString& error);
