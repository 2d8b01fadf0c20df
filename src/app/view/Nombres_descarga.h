#pragma once
// Web addresses and the bare file names that their downloads are stored under.

#include "base/Dstring.h"

// http:// and https:// addresses.
bool Es_Direccion_Web(const char* nombre);
// The target's name for a download: the address's own file name (bare, without
// query), or empty when the address has a query, whose target is a new temporary
// file of extension_query's extension.
DString Nombre_Descarga(const char* url, DString& extension_query);
// A file name proposed by a server, reduced to a bare name (no folder, no "..");
// empty when nothing usable is left.
DString Nombre_Desnudo(const char* propuesto);
