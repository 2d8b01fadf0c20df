// Pages of the NIMA extract service and replies of map plug-ins from outside: the
// waiting page's refresh address, the ready page's link, name and size, and the
// reply keys of a plug-in over a file list that names no file.
#include "net/Descarga_plugin.h"
#include "net/Descargador_mapas.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string texto(reinterpret_cast<const char*>(data), size);
    Direccion_Espera(texto.c_str());
    TPaginaLista l;
    Lee_Pagina_Lista(texto.c_str(), l);
    Ficheros_PlugIn(texto.c_str());
    std::vector<std::string> ficheros{"/nonexistent/zarvo-fuzz.bin"};
    DString error;
    Procesa_Respuesta_PlugIn(ficheros, texto.c_str(), error);
    return 0;
}
