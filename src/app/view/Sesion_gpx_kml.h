#pragma once
// Sessions in GPX, KML and KMZ files: several waypoint sets, routes and tracks in
// one file, read into a list of elements and written from one. TDatosLeeXML: what
// a session read gives.

#include "base/Nom_fitx.h"
#include "base/Vectores_dg.h"
#include "data/Elemento_gps.h"

class DString;
class TMonitorProc;

struct TDatosLeeXML {
    // The elements read (waypoint sets, routes, tracks), owned until handed on.
    VectorP<TElementoGPS> Elementos{10, 10, true};
    TStringNomFitx Fichero;
};

// Reads a GPX file into new elements appended to the list, in this order: one
// waypoint set holding every "wpt", then a route per "rte" and a track per "trk" as
// the file lists them. The elements have no parent. KML and KMZ files are refused
// as not available. False with the error text when the file cannot be read; the
// list is then as before.
bool Lee_GPX_KML(const TStringNomFitx& nombre, VectorP<TElementoGPS>& elementos, DString& error,
                 TMonitorProc* monitor);
// Writes the waypoint sets, routes and tracks of the list into one GPX file (other
// elements are left out). KML and KMZ are refused as not available.
bool Graba_GPX_KML(const TStringNomFitx& nombre, VectorP<TElementoGPS>& elementos, DString& error);
