#pragma once
// What the web frame does with a link, decided from its text alone: program links
// "vmaq://" with script text, links to script files (".vmq", ".ZarvoScript") with an
// optional query, addresses to hand to the desktop's browser, and which pages are
// trusted to run scripts or have their downloads taken over.

#include "base/Dstring.h"

#include <string>
#include <vector>

inline constexpr char Esquema_Programa[] = "vmaq";

// Percent-escapes decoded, except "%26", which becomes ";" (it separates the
// statements of a link's script).
DString Decodifica_Enlace(const char* texto);
// The script text of a "vmaq://" link (the prefix is compared without case): the
// rest, a final "/" dropped when it is longer than 2 characters, decoded. False
// for any other link.
bool Script_De_Enlace(const char* url, DString& script);
// The close link "vmaq://ZarvoGPS.CloseWeb()".
bool Es_Enlace_Cierre(const char* url);
// The address split at its first "?" after the first character.
void Separa_Consulta(const char* url, DString& fichero, DString& consulta);
// The extension names a script file (".vmq", ".ZarvoScript"; any case).
bool Es_Fichero_Script(const char* fichero);
// The statements a query puts ahead of a script file: "a=1&b=2" gives "a=1;b=2;\r\n".
DString Prefijo_Consulta(const char* consulta);
// A local file address ("file:///path" decoded, or a plain path), or empty.
DString Fichero_Local(const char* url);
// An http(s) address with "ZarvoOpenExternaly=1" after its first character and no
// "exe" extension goes to the desktop's browser, cut before the marker.
bool Abrir_Fuera(const char* url, DString& cortada);

// The trusted address prefixes of a setting text (separated by ";", blanks trimmed).
std::vector<std::string> Prefijos_Confiables(const char* texto);
// A page may run program links and script files: an address that begins with a
// trusted prefix, or a local file within the local entries (folders closed by "/",
// or files; see En_Carpetas_Confiables).
bool Pagina_Confiable(const char* pagina, const std::vector<std::string>& prefijos,
                      const std::vector<std::string>& locales);
// A download name proposed by a server, reduced to a bare file name (empty when
// nothing usable remains).
DString Nombre_Descarga_Seguro(const char* nombre);
