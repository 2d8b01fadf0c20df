#pragma once
// The blocks that carry an element on the clipboard: the program's own record (a
// short text header and the element's stream bytes) and a GPX document of the
// element, with the clipboard format of each element type.

#include <functional>
#include <memory>
#include <string>

class TElementoGPS;

// The own format's name, and the GPX formats by kind of data.
constexpr const char* Formato_Propio_Portapapeles = "ZarvoGPS Clipboard Data Format";
constexpr const char* Formato_GPX_Waypoints = "GPX_WPTS";
constexpr const char* Formato_GPX_Rutas = "GPX_RTES";
constexpr const char* Formato_GPX_Tracks = "GPX_TRKS";

// "GPX_TRKS" for tracks, "GPX_RTES" for routes, "GPX_WPTS" for waypoints and
// waypoint sets, null for other types.
const char* Formato_GPX_de_Tipo(int tipo);
// The element type that pasting a GPX format makes (a waypoint comes back as a
// set), or -1.
int Tipo_de_Formato_GPX(const char* formato);

// "VMCF01,type,0,0,file name," then "1," and the stream bytes with a NUL, or "0,0"
// when the element cannot write its stream. The process id and address fields are 0:
// the reader does not use them and they would tell other programs about this one.
// The record carries the element's derived element for the parameter text (a
// track's segment gives its track) when it makes one; its type, name and data.
std::string Registro_Propio(TElementoGPS& elemento, bool& con_datos, const char* parametro = nullptr);
// The GPX document the element writes for the clipboard, empty when it cannot.
std::string Registro_GPX(TElementoGPS& elemento);

// Creates an element of a type, or null for a type it does not make.
using TFabricaElementos = std::function<std::unique_ptr<TElementoGPS>(int tipo)>;
// The element of an own record, read from its stream bytes; null when the record is
// not one (wrong tag, another number of parts, no data, unknown type, unreadable
// bytes). The element is new: saving it asks for a name of its own.
std::unique_ptr<TElementoGPS> Lee_Registro_Propio(const std::string& bloque, const TFabricaElementos& fabrica);
// The element of a GPX block of that format; null when it does not read.
std::unique_ptr<TElementoGPS> Lee_Registro_GPX(const std::string& bloque, const char* formato,
                                               const TFabricaElementos& fabrica);
// Waypoint sets, routes and tracks, without a document.
std::unique_ptr<TElementoGPS> Crea_Elemento_Portapapeles(int tipo);
