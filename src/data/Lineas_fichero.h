#pragma once
// What the readers of line files of waypoints and routes share: the parts of a
// line, the error text of a line that fails and the cancel test.

#include "base/Dstring.h"

class TMonitorProc;

// The rest of a header line after its two first characters, cut at a line feed and
// trimmed.
DString Resto_Linea(const DString& linea);
// The line without its line end.
DString Corta_Linea(const DString& linea);
// The error of a line that fails: the reader's text, where and what the line was.
void Error_Linea(DString& error, const DString& texto, int numero, const DString& linea);
bool Cancelado(TMonitorProc* monitor);
