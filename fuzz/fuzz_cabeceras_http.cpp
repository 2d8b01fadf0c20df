// Reply headers from outside (the socket path of the internet client): the proposed
// file name is always a bare name, the length is -1 or not negative.
#include "base/Dstring.h"
#include "base/Internet_ulx.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string cabecera(reinterpret_cast<const char*>(data), size);
    const DString nombre = Nombre_Propuesto_Cabeceras(cabecera.c_str());
    const std::string n = nombre.Std();
    if (n.find_first_of("/\\") != std::string::npos || n == "." || n == "..") std::abort();
    if (Longitud_Contenido_Cabeceras(cabecera.c_str()) < -1) std::abort();
    return 0;
}
