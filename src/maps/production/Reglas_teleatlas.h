#pragma once
// The layer rules of the TeleAtlas factory: the road class written into the network
// table's FRC column with the route numbers before the names, the layer
// descriptions of the tables it opens, the settlement layers of the display classes
// and the layers that never reach the map.

#include "base/Dstring.h"

#include <string>

class TCjtoPolilineasCoords;
class TMonitorProc;

// Layer descriptions: the network, the coarse road tables 00-04, the area themes,
// the boundary tables and the settlements.
extern const char* const Prt_Red;
extern const char* const Prt_Vias;
extern const char* const Prt_Temas;
extern const char* const Prt_Limites;
extern const char* const Prt_Poblaciones;

// Layers never transferred: not roads (class 23), 9920 and 7180.
bool Es_Capa_Excluida(int id_capa);

// NAME with the route number in front ("ROUTENUM  NAME") unless it already begins
// with it; an empty route number leaves it.
DString Nombre_Con_Ruta(const DString& ruta, const DString& nombre);

// The table's FRC rewritten to the road class and its names given their route
// numbers, once: "NAME.dbfok" beside it marks the work done. A table without FOW is
// left without the mark. False with the error.
bool Clasifica_Red(const std::string& dbf, TMonitorProc* monitor, DString& error);

// DISPCLASS 1-2, 3-4, 5-8, 9-10, 11 and 12 to the settlement layers 11510 to 11570;
// false (the id kept) for any other.
bool Capa_Poblacion(int& id_capa);
// Every polyline of the set on its settlement layer, no longer linked to a layer.
void Clasifica_Poblaciones(TCjtoPolilineasCoords& cjto);
