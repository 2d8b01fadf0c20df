/*
 * Sorts and takes apart the addresses the web frame meets, as text functions that keep no state
 * between calls. Decodifica_Enlace is the decoder shared by script links, queries and file
 * addresses, so a change to it reaches all three. Trust is a separate question:
 * Prefijos_Confiables prepares the list that Pagina_Confiable compares, and the functions that
 * extract script text do not ask it themselves.
 */
#include "net/Enlaces_web.h"

#include "app/settings/Carpetas_confiables.h"

#include <cctype>
#include <cstring>
#include <strings.h>

namespace {

int Hex(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    c = char(std::tolower(static_cast<unsigned char>(c)));
    // The -1 also covers the terminating zero, which Decodifica_Enlace relies on.
    return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

bool Empieza_Sin_Mayusculas(const char* texto, const char* prefijo)
{
    return strncasecmp(texto, prefijo, std::strlen(prefijo)) == 0;
}

// The extension: the text after the last "." of the file name.
std::string Extension(const char* fichero)
{
    const std::string f = fichero ? fichero : "";
    const size_t punto = f.find_last_of('.');
    const size_t barra = f.find_last_of("/\\");
    // A dot before the last separator belongs to a folder: "a.b/file" has no extension.
    if (punto == std::string::npos || (barra != std::string::npos && punto < barra)) return "";
    return f.substr(punto + 1);
}

std::string Recorta(const std::string& s)
{
    const size_t a = s.find_first_not_of(" \t");
    if (a == std::string::npos) return "";
    return s.substr(a, s.find_last_not_of(" \t") - a + 1);
}

} // namespace

DString Decodifica_Enlace(const char* texto)
{
    std::string out;
    for (const char* p = texto ? texto : ""; *p; p++) {
        // The tests stop at the first non-digit, so a "%" or "%4" at the end is copied as it is
        // and nothing past the terminator is read. "%41" gives 4 * 16 + 1 = 65, "A".
        if (*p == '%' && Hex(p[1]) >= 0 && Hex(p[2]) >= 0) {
            const char c = char(Hex(p[1]) * 16 + Hex(p[2]));
            out += c == '&' ? ';' : c;
            p += 2;
        } else {
            out += *p;
        }
    }
    return DString(out.c_str());
}

bool Script_De_Enlace(const char* url, DString& script)
{
    static const std::string prefijo = std::string(Esquema_Programa) + "://";
    if (!url || !Empieza_Sin_Mayusculas(url, prefijo.c_str())) return false;
    std::string resto = url + prefijo.size();
    if (resto.size() > 2 && resto.back() == '/') resto.pop_back();
    script = Decodifica_Enlace(resto.c_str());
    return true;
}

bool Es_Enlace_Cierre(const char* url)
{
    return url && Empieza_Sin_Mayusculas(url, "vmaq://") && std::strncmp(url + 7, "ZarvoGPS.CloseWe", 16) == 0;
}

void Separa_Consulta(const char* url, DString& fichero, DString& consulta)
{
    const std::string u = url ? url : "";
    const size_t q = u.find('?');
    // An address that begins with "?" is not split at all. Later question marks stay in the query:
    // "a.vmq?x=1?y" gives "x=1?y".
    if (q == std::string::npos || q == 0) {
        fichero = u.c_str();
        consulta = "";
        return;
    }
    fichero = u.substr(0, q).c_str();
    consulta = u.substr(q + 1).c_str();
}

bool Es_Fichero_Script(const char* fichero)
{
    // Expects the query already split off, since "a.vmq?x=1" would have the extension "vmq?x=1".
    const std::string e = Extension(fichero);
    return strcasecmp(e.c_str(), "vmq") == 0 || strcasecmp(e.c_str(), "ZarvoScript") == 0;
}

DString Prefijo_Consulta(const char* consulta)
{
    std::string s = consulta ? consulta : "";
    if (s.empty()) return DString();
    for (char& c : s)
        if (c == '&') c = ';';
    DString prefijo = Decodifica_Enlace(s.c_str());
    // Ends the last statement, so the script file's text can follow directly.
    prefijo << ";\r\n";
    return prefijo;
}

DString Fichero_Local(const char* url)
{
    if (!url || !*url) return DString();
    if (Empieza_Sin_Mayusculas(url, "file://")) {
        const char* ruta = url + 7;
        // "file://localhost/path" names the same file as "file:///path".
        if (Empieza_Sin_Mayusculas(ruta, "localhost/")) ruta += 9;
        return *ruta == '/' ? Decodifica_Enlace(ruta) : DString();
    }
    return std::strstr(url, "://") ? DString() : DString(url);
}

bool Abrir_Fuera(const char* url, DString& cortada)
{
    static constexpr char Marca[] = "ZarvoOpenExternaly=1";
    if (!url || !(Empieza_Sin_Mayusculas(url, "http://") || Empieza_Sin_Mayusculas(url, "https://"))) return false;
    const char* marca = std::strstr(url + 1, Marca);
    if (!marca) return false;
    if (strcasecmp(Extension(url).c_str(), "exe") == 0) return false;
    // Only the marker and what follows are cut, so "p?ZarvoOpenExternaly=1" leaves "p?".
    cortada = std::string(url, size_t(marca - url)).c_str();
    return true;
}

std::vector<std::string> Prefijos_Confiables(const char* texto)
{
    std::vector<std::string> prefijos;
    std::string t = texto ? texto : "";
    size_t inicio = 0;
    // The last piece sets inicio to size + 1, which ends the loop. Empty text makes one pass and
    // adds nothing.
    while (inicio <= t.size()) {
        size_t fin = t.find(';', inicio);
        if (fin == std::string::npos) fin = t.size();
        std::string p = Recorta(t.substr(inicio, fin - inicio));
        // A bare host is closed by "/", so that "https://a.example" does not take
        // in "https://a.example.other".
        const size_t esquema = p.find("://");
        if (esquema != std::string::npos && p.find('/', esquema + 3) == std::string::npos) p += '/';
        // An empty prefix would match every address in Pagina_Confiable.
        if (!p.empty()) prefijos.push_back(p);
        inicio = fin + 1;
    }
    return prefijos;
}

bool Pagina_Confiable(const char* pagina, const std::vector<std::string>& prefijos,
                      const std::vector<std::string>& locales)
{
    if (!pagina || !*pagina) return false;
    // File pages are decided by the local entries alone and never reach the prefix list, whose
    // comparison is case-sensitive.
    if (Empieza_Sin_Mayusculas(pagina, "file:")) {
        const DString fichero = Fichero_Local(pagina);
        return !fichero.Es_Vacia() && En_Carpetas_Confiables(fichero.c_str(), locales);
    }
    for (const std::string& p : prefijos)
        if (std::strncmp(pagina, p.c_str(), p.size()) == 0) return true;
    return false;
}

DString Nombre_Descarga_Seguro(const char* nombre)
{
    std::string n = nombre ? nombre : "";
    const size_t barra = n.find_last_of("/\\");
    if (barra != std::string::npos) n = n.substr(barra + 1);
    for (char c : n)
        if (static_cast<unsigned char>(c) < 0x20) return DString();
    n = Recorta(n);
    // Both dot names mean folders, not files.
    if (n.empty() || n == "." || n == "..") return DString();
    return DString(n.c_str());
}
