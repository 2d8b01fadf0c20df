// Texts of the map catalogue from outside: direct-download texts, multilingual row
// texts and cache names of icons. A cache name is a bare name of letters, digits,
// ".", "-" and "_", never "." or "..".
#include "net/Lista_mapas_descargar.h"

#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string texto(reinterpret_cast<const char*>(data), size);
    TMapaDownload m;
    m.Lee_De_Texto(texto.c_str());
    if (m.VersionZarvo == 0) std::abort();
    for (int idioma : {0, 1, 8}) Texto_Idioma(texto.c_str(), idioma);
    const std::string n = Nombre_Cache_Seguro(texto.c_str()).Std();
    if (n == "." || n == "..") std::abort();
    for (char c : n)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '-' && c != '_') std::abort();
    return 0;
}
