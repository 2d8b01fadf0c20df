// Fuzzes the icon reader: the directory, bitmap entries with their masks and PNG
// entries.
#include "drawing/Dib_ig.h"
#include "drawing/Icono_ig.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    TIconIG icono;
    if (!icono.Carga_Datos(data, size) || !icono.Extrae_Bitmaps()) return 0;
    const TDibIG& imagen = *icono.Imagen();
    const TDibIG& mascara = *icono.Mascara();
    if (imagen.Retorna_Ancho() != mascara.Retorna_Ancho() || imagen.Retorna_Alto() != mascara.Retorna_Alto())
        __builtin_trap();
    TDibIG paleta;
    TDibIG::Crea_Paletizado(imagen, paleta);
    return 0;
}
