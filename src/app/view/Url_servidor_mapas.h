#pragma once
// The address of the map server's page that lists the maps of an area of the view:
// the host of the setting "Map_Server_Host", the language, the area's two corners in
// degrees on WGS 84 with 6 decimals, and what identifies the program and its
// installation to the server.

#include "base/Dstring.h"

class TRectCoord;

DString Url_Servidor_Mapas(const TRectCoord& area);
