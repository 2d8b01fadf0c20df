// Answers of the version and news services from outside: a broadcast link is a
// program link whose channel, if any, is a plain name.
#include "net/Noticias_web.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string texto(reinterpret_cast<const char*>(data), size);
    TNoticia n;
    Noticia_Version(texto.c_str(), 651, n);
    Version_Ofrecida(texto.c_str());
    if (Noticia_Broadcast(texto.c_str(), n)) {
        const std::string enlace = n.lineas.back().enlace.Std();
        const std::string inicio = "vmaq://ZarvoGPS.Exec(258";
        if (!enlace.empty() && enlace.compare(0, inicio.size(), inicio) != 0) std::abort();
        if (enlace.size() > inicio.size() + 2) {
            const std::string canal = enlace.substr(inicio.size() + 2, enlace.size() - inicio.size() - 5);
            if (!Canal_Valido(DString(canal.c_str()))) std::abort();
        }
    }
    return 0;
}
