#pragma once
// What every GPX 1.1 document of the program shares: the "gpx" root with its
// attributes, the "metadata" block, the number texts, and the GPX time text in both
// directions.

#include <functional>
#include <string_view>

class DString;
class TEscritorXML;
class TFicheroULX;
class TRectCoord;
class TRectDouble;
class TTemps;
class TTempsUTC;

// Opens the "gpx" root with "xmlns", "creator", "version", "xmlns:xsi" and
// "xsi:schemaLocation"; the caller closes it.
void Abre_Raiz_GPX(TEscritorXML& xml);
// The root and its "metadata" child: "link" to the maker (the settings
// General/Maker_Web_Address and General/Maker_Name), "time" (left out when the time
// is unset) and "bounds" of the extent in degrees (x longitude, y latitude).
void Abre_Raiz_Metadatos_GPX(TEscritorXML& xml, const TTempsUTC& tiempo, const TRectDouble& extension);
// A GPX file: the declaration, the root with the metadata of the time now and the
// bounds of an extent of the map, and what escribe writes in the root; the error is
// that of Graba_Fichero_XML.
bool Graba_Fichero_GPX(const char* fichero, const TRectCoord& extension,
                       const std::function<void(TEscritorXML&)>& escribe, DString& error);
// A GPX document without metadata on an open file; false when the file refused a write.
bool Escribe_Documento_GPX(TFicheroULX& f, const std::function<void(TEscritorXML&)>& escribe);

// The text that printf's "%.Nf" gives a number, made without printf where it can; it
// lasts until the next number.
class TNumeroGPX {
public:
    std::string_view Fijo(double valor, int decimales);

private:
    char texto_[400];
};

// "2006-05-04T07:08:09Z": the year unpadded, whole seconds (the fraction dropped).
void Texto_Tiempo_GPX(const TTempsUTC& tiempo, DString& out);
// The same into a buffer of at least Largo_Tiempo_GPX bytes; returns the text.
constexpr int Largo_Tiempo_GPX = 80;
std::string_view Texto_Tiempo_GPX(const TTempsUTC& tiempo, char* buffer);
// Reads six numbers separated by any of "T", "Z", ":" and "-" (year, month, day,
// hour, minute, second; a year below 100 is 20xx up to 50, else 19xx). A fraction of
// the seconds is dropped; a zone offset after them ("+02:00", "-0330", "+05") moves
// the time to UTC. False for fewer than six numbers or a month or day out of range.
bool Lee_Tiempo_GPX(const char* texto, TTemps& tiempo);
