// DTED files from outside (the elevation download's archives), imported in their
// own projection.
#include "Entorno_fuzz_dem.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t n)
{
    const std::string fil = fuzz_dem::Escribe("x.fil", datos, n);
    Tdem d(nullptr, nullptr);
    bool necesita = false;
    DString error;
    if (d.Importa(TStringNomFitx(fil.c_str()), necesita, error, nullptr, 0, nullptr) && d.Tiene_Datos())
        fuzz_dem::Comprueba(d);
    return 0;
}
