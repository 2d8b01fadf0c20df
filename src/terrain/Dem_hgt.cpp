// SRTM tiles (".hgt"): a square of 1201 or 3601 big-endian 16-bit samples a side,
// -32768 for no data, covering the whole degree that the file's name gives by its
// south-west corner ("N45E006", "S12W077").

#include "terrain/Dem.h"

#include "coords/Datums.h"

#include <cctype>
#include <cstdlib>

namespace {

// The south-west corner of the tile named; false for another name.
bool Esquina_Nombre(const DString& nombre, int& lon, int& lat)
{
    const char* s = nombre.c_str();
    if (nombre.Longitud() < 7) return false;
    const char ns = char(std::toupper((unsigned char)s[0])), ew = char(std::toupper((unsigned char)s[3]));
    if ((ns != 'N' && ns != 'S') || (ew != 'E' && ew != 'W')) return false;
    for (int i : {1, 2, 4, 5, 6})
        if (!std::isdigit((unsigned char)s[i])) return false;
    lat = (s[1] - '0') * 10 + (s[2] - '0');
    lon = (s[4] - '0') * 100 + (s[5] - '0') * 10 + (s[6] - '0');
    if (ns == 'S') lat = -lat;
    if (ew == 'W') lon = -lon;
    return lat >= -90 && lat < 90 && lon >= -180 && lon < 180;
}

} // namespace

int32_t Tdem::Lado_HGT(int64_t bytes)
{
    return bytes == 1201 * 1201 * 2 ? 1201 : bytes == 3601 * 3601 * 2 ? 3601 : 0;
}

bool Tdem::Lee_HGT(DString& error, bool con_datos)
{
    int lon = 0, lat = 0;
    if (!Esquina_Nombre(fichero.Nombre_Sin_Ext(), lon, lat)) {
        error = "The name of an SRTM tile gives its corner, as N45E006.hgt: ";
        error += fichero.Nombre();
        return false;
    }
    const int64_t bytes = fichero.Tamanyo();
    const int32_t lado = Lado_HGT(bytes);
    if (!lado) {
        error = "An SRTM tile holds 1201 x 1201 or 3601 x 3601 samples: ";
        error += fichero.Nombre();
        return false;
    }
    filas = columnas = lado;
    bytes_muestra = 2;
    orden_bytes = 0;
    sin_datos = -32768;
    TProyeccion p;
    p.Set_Tipo(Sistema_Grados);
    p.Calcula();
    const double paso = 1.0 / (lado - 1);
    if (!Pon_Cabecera(vector2D(lon, lat + 1), paso, paso, p, Lista_Datums().Busca_Datum("WGS 84"), error))
        return false;
    return !con_datos || Lee_Bloque(fichero, error, nullptr);
}
