#pragma once
// The root of a GPX 1.1 file as the program writes it: the root attributes, and the
// metadata with a link to the program's web address, the time and the bounds.

class TItemXML;
class TRectCoord;
class TTemps;

// The web address that the metadata link names.
constexpr const char* Direccion_Web_GPX = "https://www.zarvogps.example";

// Namespace, creator, version "1.1", schema-instance namespace and schema location.
void Pon_Atributos_Raiz_GPX(TItemXML& raiz);
// The root attributes and a "metadata" element with "link", "time" (UTC) and
// "bounds" (degrees on WGS 84, 6 decimals).
void Pon_Cabecera_GPX(TItemXML& raiz, const TTemps& hora_utc, double lon_min, double lat_min, double lon_max,
                      double lat_max);
// The same with the time now and the bounds of an extent.
void Pon_Cabecera_GPX(TItemXML& raiz, const TRectCoord& extension);
