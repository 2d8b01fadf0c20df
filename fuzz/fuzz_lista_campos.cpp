// A field list text from a settings file: read, written, and read again, which must
// give the same text; no id read is negative.
#include "base/Dstring.h"
#include "data/Campos.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    TCampos campos;
    campos.Lee_Texto(text.c_str());
    for (int i = 0; i < campos.Num(); i++)
        if (campos.Elem(i).id < 0) std::abort();
    DString escrito;
    campos.Retorna_Texto(escrito);
    TCampos otra;
    otra.Lee_Texto(escrito);
    DString de_nuevo;
    otra.Retorna_Texto(de_nuevo);
    if (escrito != de_nuevo || otra.Num() != campos.Num()) std::abort();
    return 0;
}
