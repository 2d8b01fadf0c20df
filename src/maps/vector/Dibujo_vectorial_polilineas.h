#pragma once
// Saving a vector drawing by the file's extension: through the map plug-in that
// declares it, else shapefiles and DXF through the built-in GDAL writer.

#include "base/Dstring.h"

#include <cstdint>

class TDibujoVectorial;
class TMonitorProc;
class TProyeccion;

bool Guarda_Dibujo_Vectorial(const DString& fichero, const TDibujoVectorial& dibujo, const TProyeccion& proyeccion,
                             DString& error, TMonitorProc* monitor);

// The polyline kind of a drawing's or a plug-in's kind code (its low 7 bits): 1
// polygon, 2 quadrilaterals, 3 point, 7 as it is, any other a line.
int8_t Tipo_Polilinea_Codigo(int32_t codigo);
