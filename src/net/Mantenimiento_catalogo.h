#pragma once
// Upkeep of the map catalogue by its maker, without windows: the extent and scale of
// an entry from its map, new entries for the user's own vector maps and for stream
// addresses, and the check of every plug-in that the catalogue names.

#include "base/Dstring.h"

#include <memory>

struct TMapaDownload;
class TListaMapaDownload;

// Opens the map (a file or a stream address) and gives the entry its corners in
// WGS 84 degrees and its scale in metres a pixel; false with the reason.
bool Calcula_Extremos_Mapa(const char* mapa, TMapaDownload& m, DString& error);
// The stream address of an entry ("ecwp://" in URL, else in URLprivate), empty
// without one.
DString Direccion_ECWP(const TMapaDownload& m);
// A new entry for one of the user's own fast vector map files, its icon on the
// download server; its extent is not computed yet.
std::unique_ptr<TMapaDownload> Entrada_Mapa_Propio(const char* fichero, const char* servidor);
// A new entry for a stream address.
std::unique_ptr<TMapaDownload> Entrada_ECWP(const char* direccion, const char* servidor);
// Checks the download and map plug-ins of every entry at their versions: one line
// "PLUGIN Error: TEXT" each that fails, empty when all pass.
DString Verifica_PlugIns(const TListaMapaDownload& lista);
