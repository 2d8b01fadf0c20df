#pragma once
// What every GPX 1.1 document of the program shares: the attributes of the "gpx"
// root, the "metadata" block, and the GPX time text in both directions.

class DString;
class TItemXML;
class TRectCoord;
class TRectDouble;
class TTemps;
class TTempsUTC;

// Sets "xmlns", "creator", "version", "xmlns:xsi" and "xsi:schemaLocation" on the root.
void Pon_Atributos_Raiz_GPX(TItemXML& raiz);
// The root attributes and a "metadata" child: "link" to the maker (the settings
// General/Maker_Web_Address and General/Maker_Name), "time" (left out when the time
// is unset) and "bounds" of the extent in degrees (x longitude, y latitude).
void Pon_Metadatos_GPX(TItemXML& raiz, const TTempsUTC& tiempo, const TRectDouble& extension);
// The same with the time now and the bounds of an extent of the map.
void Pon_Metadatos_GPX(TItemXML& raiz, const TRectCoord& extension);
// "2006-05-04T07:08:09Z": the year unpadded, whole seconds (the fraction dropped).
void Texto_Tiempo_GPX(const TTempsUTC& tiempo, DString& out);
// Reads six numbers separated by any of "T", "Z", ":" and "-" (year, month, day,
// hour, minute, second; a year below 100 is 20xx up to 50, else 19xx). A fraction of
// the seconds is dropped; a zone offset after them ("+02:00", "-0330", "+05") moves
// the time to UTC. False for fewer than six numbers or a month or day out of range.
bool Lee_Tiempo_GPX(const char* texto, TTemps& tiempo);
