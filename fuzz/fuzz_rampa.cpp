// Fuzzes the colour-ramp file reader and the lookups and legend of what it read.
#include "base/Fichero_ulx.h"
#include "drawing/Color_variable.h"
#include "drawing/Idc.h"

#include <climits>
#include <cstddef>
#include <cstdint>

// Reads the input as a ramp straight from memory; a refused one ends the run, an accepted one is
// looked up, drawn and given its own limits again.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The length is passed on as int32_t, so a larger size would not survive the cast.
    if (size > INT32_MAX) return 0;
    TFicheroULXdatos file(FITX_ULX_LECTURA | FITX_ULX_BINARIO, data, static_cast<int32_t>(size));
    TColorVariableParams rampa;
    DString error;
    if (!rampa.Lee(file, "fuzz.dat", error)) return 0;
    rampa.Prepara_Tablas();
    for (int v : {INT_MIN, -10000, -1, 0, 1, 2, 1000, INT_MAX}) rampa.Retorna_Color_Rapido(v);
    for (double v : {-1e300, -1.0, 0.0, 0.5, 1e300}) rampa.Retorna_Color(v);
    IDCdir dc;
    rampa.Dibuja_Leyenda(dc, TRect(0, 0, 100, 400), 2);
    rampa.Pon_Rango(rampa.min, rampa.max);
    return 0;
}
