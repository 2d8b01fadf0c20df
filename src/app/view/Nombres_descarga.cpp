/*
 * Recognises web addresses and derives bare file names for downloads. An address without a query
 * goes through the same reduction as a name proposed by a server, while one with a query gives an
 * empty name and hands back only an extension.
 */
#include "app/view/Nombres_descarga.h"

#include "base/Nom_fitx.h"

#include <string>
#include <string_view>

namespace {

bool Empieza_Por(std::string_view s, std::string_view prefijo)
{
    // substr stops at the end of a short text, so a name shorter than the prefix simply compares
    // unequal.
    return s.substr(0, prefijo.size()) == prefijo;
}

// The text after the last '/' or '\'.
std::string_view Parte_Nombre(std::string_view s)
{
    const size_t barra = s.find_last_of("/\\");
    return barra == std::string_view::npos ? s : s.substr(barra + 1);
}

} // namespace

bool Es_Direccion_Web(const char* nombre)
{
    const std::string_view s(nombre ? nombre : "");
    return Empieza_Por(s, "http://") || Empieza_Por(s, "https://");
}

DString Nombre_Descarga(const char* url, DString& extension_query)
{
    const std::string_view s(url ? url : "");
    const size_t q = s.find('?');
    extension_query = DString();
    if (q == std::string_view::npos || q == 0) return Nombre_Desnudo(std::string(Parte_Nombre(s)).c_str());
    extension_query = TStringNomFitx(std::string(s).c_str()).Retorna_Extension_URL();
    // The extension becomes part of a file name: keep it to plain characters.
    if (extension_query.Vista().find_first_of("/\\") != std::string_view::npos) extension_query = DString();
    return DString();
}

DString Nombre_Desnudo(const char* propuesto)
{
    // Folders are cut before the leading dots and blanks, so "../x.txt" gives "x.txt", and ".."
    // has no separator but is eaten whole and ends empty.
    std::string_view n = Parte_Nombre(propuesto ? propuesto : "");
    while (!n.empty() && (n.front() == ' ' || n.front() == '.')) n.remove_prefix(1);
    while (!n.empty() && n.back() == ' ') n.remove_suffix(1);
    return std::string(n).c_str();
}

