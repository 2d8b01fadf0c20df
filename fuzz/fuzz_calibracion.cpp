// Fuzz target of the calibration-text reader: the first line as a calibration text
// and a name, then as the two OziExplorer projection lines; each result written back.
#include "base/Dstring.h"
#include "coords/Proyeccion.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1u << 16)) return 0;
    std::string todo(reinterpret_cast<const char*>(data), size);
    size_t salto = todo.find('\n');
    std::string primera = todo.substr(0, salto),
                segunda = salto == std::string::npos ? "" : todo.substr(salto + 1);
    TProyeccion p;
    DString error, texto, nombre, setup;
    if (p.Lee_IMP(primera.c_str(), error)) p.Escribe_Texto(texto);
    if (p.Set_Nombre(primera.c_str())) p.Nombre_ECW(nombre);
    if (p.Lee_MAP_Ozi(primera.c_str(), segunda.c_str(), error)) p.Escribe_MAP_Ozi(nombre, setup, error);
    return 0;
}
