#pragma once
// Data-set files that hold several elements at once: GPX, KML and KMZ, chosen by the
// file's extension (any other is read as GPX and not written).

#include "base/Dstring.h"
#include "base/Vectores_dg.h"

class TElementoGPS;
class TMonitorProc;
class TStringNomFitx;

// Appends the elements read to the list; false with the error text.
bool Lee_Archivo_Datos(const TStringNomFitx& fichero, VectorP<TElementoGPS>& elementos, DString& error,
                       TMonitorProc* monitor);
// Writes the list's waypoint sets, routes and tracks; an unknown extension fails with
// an empty error text.
bool Graba_Archivo_Datos(const TStringNomFitx& fichero, VectorP<TElementoGPS>& elementos, DString& error);
// A file whose prolog declares a document type (and so entities) is refused before
// it is parsed; true when it may be read.
bool Admite_XML_Sin_DTD(const char* fichero, DString& error);
// Makes the viewer's session open and save use these readers and writers.
void Instala_Archivos_Datos();
