#pragma once
// Saving a vector drawing by the file's extension: through the map plug-in that
// declares it, else shapefiles and DXF through the built-in GDAL writer.

#include "base/Dstring.h"

class TDibujoVectorial;
class TMonitorProc;
class TProyeccion;

bool Guarda_Dibujo_Vectorial(const DString& fichero, const TDibujoVectorial& dibujo, const TProyeccion& proyeccion,
                             DString& error, TMonitorProc* monitor);
