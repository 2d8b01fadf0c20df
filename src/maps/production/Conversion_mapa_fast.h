#pragma once
// Polyline sets written into a fast vector map in one call: what the conversion of
// a vector chart, the dialog and the runners use.

#include <cstdint>
#include <vector>

class DString;
class TCjtoPolilineasCoords;
class TMapaVectorialFastCreator;
class TMonitorProc;
class TParamsCreateVect;
class TProyeccion;
class TRectCoord;

// The smallest maximum scale above 0.001 among the top-level layers of the sets,
// -1 for none.
double Escala_Minima_Capas(const std::vector<TCjtoPolilineasCoords*>& cjtos);
// Every polyline of the sets (numbered by its external id, else its place among
// them) into the map, its layer tree the union of the sets' trees, records ordered
// by the tree; with more than one band each level is written in that many bands of
// rows. False with the error; the map then leaves no file.
bool Escribe_Cjtos_Fast(TMapaVectorialFastCreator& mapa, const std::vector<TCjtoPolilineasCoords*>& cjtos,
                        const char* fichero, const TRectCoord& extension, const TProyeccion& proyeccion,
                        TParamsCreateVect& parametros, int bandas, DString& error, TMonitorProc* monitor);
