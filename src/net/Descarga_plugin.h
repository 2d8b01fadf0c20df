#pragma once
// The window-free steps of downloading a catalogue entry through a map plug-in:
// the request block for the zone, the statistics address, the post-processing the
// plug-in's reply asks for (importing a raw elevation grid, filling its holes) and
// the move of the downloaded files under the name the user chose.

#include "base/Dstring.h"
#include "maps/raster/plugins/ZarvoPlugIn.h"

#include <string>
#include <vector>

class TRectCoord;
struct TMapaDownload;

// The block for the zone in WGS 84 degrees (zeros without a zone); resolution 0 for
// a direct download.
TDatosDownloadMap Peticion_Descarga(const TRectCoord& zona, double resolucion, int numero);
// The statistics request of an entry.
DString Url_Estadistica(const char* servidor, const char* login, const TMapaDownload& m, const TRectCoord& zona,
                        int idioma, const char* version);
// The files of the plug-in's list (";"-separated, empty names dropped).
std::vector<std::string> Ficheros_PlugIn(const char* lista);
// Applies the reply keys IMPORTDEM (with PROYECTION and DATUM) and CLEANDEMHOLES to
// the first file; the list takes the names of the files the import wrote.
bool Procesa_Respuesta_PlugIn(std::vector<std::string>& ficheros, const char* respuesta, DString& error);
// Downloads the entry through its download plug-in into the temporary folder and
// applies the reply's post-processing: the list takes the files, the main one first.
// False with the reason (a server's error page, no file, a failed import).
bool Descarga_Con_PlugIn(const TMapaDownload& m, TDatosDownloadMap& peticion, const char* temporal,
                         std::vector<std::string>& ficheros, DString& error);
// Moves every file beside the chosen path under its base name, each with its own
// extension; the list takes the new names (a failed copy keeps the old one).
void Mueve_Ficheros(std::vector<std::string>& ficheros, const char* elegido);
