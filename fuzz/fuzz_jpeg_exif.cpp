// Fuzzes the EXIF reader: JPEG segments, the TIFF header, the four directories and
// their values in both byte orders; then the date and position questions on them.
#include "base/Temps.h"
#include "coords/Punt_coords.h"
#include "media/Jpeg_exif.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    TJpegExif exif;
    DString error;
    exif.Lee_Datos(data, size, error);
    for (int i = 0; i < exif.Num_Tags(); i++) {
        const TTifTag& t = *exif.Tag(i);
        if (t.ifd < 0 || t.ifd > 3) __builtin_trap();
        (void)TTifTag::Texto_Valor(t);
    }
    TTemps fecha;
    exif.Lee_Fecha(fecha, error);
    double lon = 0, lat = 0;
    int datum = 0;
    if (exif.Lee_GPS_Grados(lon, lat, datum, error) && !(lon >= -180 && lon <= 180 && lat >= -90 && lat <= 90))
        __builtin_trap();
    return 0;
}
