#pragma once
// The program's own reader of plain shapefiles: the geometry of a ".shp" through
// its ".shx", with the ".dbf" beside it, given as the same elements GDAL's reading
// gives (gdal::Lee_Vectorial). It takes only files it can read exactly as GDAL
// does; any other file (damaged or cut short, ring layouts that need GDAL's
// polygon organisation, tables with the fields that name layers and texts, other
// shape kinds) is left to GDAL untouched, so reports stay GDAL's.

#include "platform/gdal/Gdal_vector.h"

#include <cstddef>
#include <cstdint>

// The bytes of the three files, in memory.
struct TFicherosShp {
    const uint8_t* shp = nullptr;
    size_t tam_shp = 0;
    const uint8_t* shx = nullptr;
    size_t tam_shx = 0;
    const uint8_t* dbf = nullptr;
    size_t tam_dbf = 0;
};

// Reads every record of the files in order, elements of the layer `capa`. False,
// having called nothing, when the files are not ones this reader takes.
bool Lee_Shp_Memoria(const TFicherosShp& f, const char* capa, const gdal::Lector_Vector& lector);

// The same for a ".shp" on disk with its ".shx" and ".dbf" (the extension's case
// as the ".shp" has it, else the other). False, having called nothing, for a file
// left to GDAL.
bool Lee_Shp(const char* fichero, const gdal::Lector_Vector& lector);
