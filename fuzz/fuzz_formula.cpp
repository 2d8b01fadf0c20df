// Formula texts from outside (map layer descriptions, 3-D object files): scalar
// formulas, formulas with variables and vector formulas.
#include "base/Formulas_ulx.h"
#include "base/Matrix3.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 4096) return 0;
    const std::string text(reinterpret_cast<const char*>(data), size);
    Evalua_Formula(text.c_str());
    TLectorFormulas f;
    f.Lee_Variables(text.c_str());
    for (int i = f.Primero(); i < f.Primero() + f.Num(); i++) f.Elem(i).valor = -1.5 * i;
    f.Evalua();
    vector3D v(0, 0, 0);
    f.Evalua_Vector(text.c_str(), v);
    return 0;
}
