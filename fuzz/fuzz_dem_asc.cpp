// ArcView ASCII grids from outside, imported on the UTM 31 N plane.
#include "Entorno_fuzz_dem.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t n)
{
    const std::string asc = fuzz_dem::Escribe("x.asc", datos, n);
    static TProyeccion p;
    static const bool hecha = p.Set_Nombre("NUTM31") && p.Calcula();
    fuzz_dem::Check(hecha);
    Tdem d(nullptr, nullptr);
    bool necesita = false;
    DString error;
    if (d.Importa(TStringNomFitx(asc.c_str()), necesita, error, &p, 0, nullptr) && d.Tiene_Datos())
        fuzz_dem::Comprueba(d);
    return 0;
}
