#pragma once
// The preparation of a MultiNet delivery for the map factory: the gzip tables of
// the area folders unpacked beside them, simplified "r-" copies of the geometric
// themes, and each theme's shapefile and dBase table merged across the area folders
// into one pair in the work folder. Every result is
// written under a temporary name and renamed when complete, so an interrupted run
// is redone and a finished result is not made again.

#include "base/Dstring.h"

#include <string>
#include <vector>

class TMapaVectorial;
class TMonitorProc;

// The themes merged from the area folders, and those from the area-table folders
// (names ending in "ax").
const std::vector<std::string>& Temas_Multinet();
const std::vector<std::string>& Temas_Areas_Multinet();
// The geometric themes that get a simplified copy in every area folder.
const std::vector<std::string>& Temas_Simplificados();

bool Es_Carpeta_Areas(const std::string& carpeta);

// Every "*.gz" file of the folders unpacked beside it (the ".gz" kept) unless its
// table is there. False with the error.
bool Descomprime_Fuentes(const std::vector<std::string>& carpetas, TMonitorProc* monitor, DString& error);

// For each folder and simplified theme, the first "*_TH.shp" copied as "*_r-TH.shp"
// with its lines reduced (5 m tolerance, 25 m² least area, on Mercator) and the
// table "*_r-TH.dbf" copied as it is, unless the copy is there. False with the error.
bool Simplifica_Temas(const std::vector<std::string>& carpetas, TMonitorProc* monitor, DString& error);

// For each theme, the first "*_THEME.shp" and "*_THEME.dbf" of each folder (area-table
// folders when `areas`, the others when not) merged into the work folder as
// THEME.shp (with its ".shx") and THEME.dbf, unless there already.
bool Fusiona_Tablas(const std::vector<std::string>& carpetas, const std::string& trabajo,
                    const std::vector<std::string>& temas, bool areas, TMonitorProc* monitor, DString& error);

// Shapefiles: the records renumbered from 1, the bounding box the union of the
// inputs', an index written beside the output; inputs of another shape type refused.
bool Fusiona_Shapefiles(const std::vector<std::string>& entradas, const std::string& salida, DString& error);
// dBase tables of equal field lists: the records one after the other.
bool Fusiona_DBF(const std::vector<std::string>& entradas, const std::string& salida, DString& error);


// The IMP text through which the factory opens a vector table: the table's path and
// the layer definitions of the first "layers.vlay" found 1 to 7 folders above the
// IMP's. False with "Error" when there is none or the file cannot be written.
bool Escribe_IMP_Vectorial(const std::string& imp, const std::string& tabla, DString& error);
// A text file (a layer description) written whole. False with the error.
bool Escribe_PRT(const std::string& fichero, const std::string& texto, DString& error);
// The table named by an IMP of Escribe_IMP_Vectorial read whole, its table and layer
// description applied, its polylines linked to the IMP's layers. With the map's
// polyline hook set the table is opened first ("Error DBF!" without it), for the hook
// to bind each record as its polyline is read. False with the error.
bool Abre_Tabla_IMP(const std::string& imp, TMapaVectorial& mapa, TMonitorProc* monitor, DString& error);
