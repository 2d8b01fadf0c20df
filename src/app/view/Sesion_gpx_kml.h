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
// the file lists them. The elements have no parent. False with the error text when
// the file cannot be read or holds nothing usable; the list is then as before.
bool Lee_GPX_Datos(const TStringNomFitx& nombre, VectorP<TElementoGPS>& elementos, DString& error,
                   TMonitorProc* monitor);
// Writes the waypoint sets, routes and tracks of the list into one GPX file (other
// elements are left out).
bool Graba_GPX(const TStringNomFitx& nombre, VectorP<TElementoGPS>& elementos, DString& error);

// The readers and writers of data-set files (GPX, KML, KMZ) that the file-exchange
// library installs; without them the viewer reads and writes GPX alone.
using TLeeArchivoDatos = bool (*)(const TStringNomFitx& nombre, VectorP<TElementoGPS>& elementos, DString& error,
                                  TMonitorProc* monitor);
using TGrabaArchivoDatos = bool (*)(const TStringNomFitx& nombre, VectorP<TElementoGPS>& elementos,
                                    DString& error);
void Instala_Archivos_Datos(TLeeArchivoDatos lee, TGrabaArchivoDatos graba);
bool Lee_Sesion_Datos(const TStringNomFitx& nombre, VectorP<TElementoGPS>& elementos, DString& error,
                      TMonitorProc* monitor);
bool Graba_Sesion_Datos(const TStringNomFitx& nombre, VectorP<TElementoGPS>& elementos, DString& error);
