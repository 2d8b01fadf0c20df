#pragma once
// What the line files of waypoints and routes share: the parts of a line, the
// header lines (datum, coordinate system, extent), the waypoint lines read into new
// waypoints, the error text of a line that fails, the progress of a read and the
// safe write of a whole file.

#include "base/Dstring.h"

#include <cstdint>
#include <functional>
#include <memory>

class TBaliza;
class TElementoGPS;
class TFicheroULX;
class TMonitorProc;
class TRectCoord;
class TStringNomFitx;

// The rest of a header line after its two first characters, cut at a line feed and
// trimmed.
DString Resto_Linea(const DString& linea);
// The line without its line end.
DString Corta_Linea(const DString& linea);
// The error of a line that fails: the reader's text, where and what the line was.
void Error_Linea(DString& error, const DString& texto, int numero, const DString& linea);
bool Cancelado(TMonitorProc* monitor);

// Positions are written in UTM (0) or degrees (1): a setting naming any other
// system, which no reader takes, writes degrees.
int Sistema_Guardar();
// The datum line and, for degrees, the coordinate system line.
void Escribe_Lineas_Cabecera(TFicheroULX& f, int sistema);
// The extent line: the two corners in WGS 84 degrees.
void Escribe_Linea_Extension(TFicheroULX& f, const TRectCoord& extension);
// The extent of an extent line; false unless it holds exactly four numbers.
bool Lee_Linea_Extension(const DString& linea, TRectCoord& extension);
// A "W" or "m" line as a new waypoint of the parent in the file's datum and
// system; null when it does not read, the first failure's text kept in `error`.
std::unique_ptr<TBaliza> Lee_Linea_Baliza(const DString& linea, int numero, int datum, int sistema,
                                          TElementoGPS* padre, bool& fallo, DString& error);
// The datum and coordinate system that the header lines of a file give.
struct TCabeceraLineas {
    int datum = -1;
    int sistema = 0;
};
// How a walk over the lines of a file ended.
enum class Fin_Lineas { Final, Parada, Cancelada };
// Walks the lines of an own line file from the one already read (its number given):
// the datum and system lines are taken, every other line goes to `trata`, which
// answers false to stop; the monitor advances by the bytes read.
Fin_Lineas Recorre_Lineas(TFicheroULX& f, DString& linea, int numero, TMonitorProc* monitor,
                          TCabeceraLineas& cabecera, const std::function<bool(const DString&, int)>& trata);
// Writes the file through a temporary, so that a failed save leaves the old file;
// false with the writer's text, or the text of a file that cannot be created.
bool Graba_Fichero_Seguro(const TStringNomFitx& nombre, DString& error,
                          const std::function<bool(TFicheroULX&)>& escribe);
