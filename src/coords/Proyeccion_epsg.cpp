/*
 * Turns an EPSG number into a configured projection and a datum index, treating 4326 apart and
 * splitting other codes into a family prefix and a UTM zone.
 */
#include "coords/Proyeccion_epsg.h"

#include "coords/Datums.h"
#include "coords/Proyeccion.h"
#include "coords/Punto_proy.h"

#include <cstdio>

namespace {

struct TFamiliaUTM {
    int prefijo;
    bool norte;
    const char* datum;
};

constexpr TFamiliaUTM Familias[] = {
    {326, true, "WGS 84"},
    {327, false, "WGS 84"},
    {258, true, "ETRS89"},
    {230, true, "ED50"},
};

} // namespace

bool Proyeccion_EPSG(int epsg, TProyeccion& p, int& datum)
{
    if (epsg == 4326) {
        datum = Lista_Datums().Busca_Datum("WGS 84");
        return datum >= 0 && p.Set_Tipo(Sistema_Grados) && p.Calcula();
    }
    const int zona = epsg % 100;
    for (const TFamiliaUTM& f : Familias) {
        // Code 32630 splits into prefix 326 and zone 30 and becomes "NUTM30"; 32600 and 32661 are
        // refused because their zones lie outside 1..60.
        if (epsg / 100 != f.prefijo || zona < 1 || zona > 60) continue;
        datum = Lista_Datums().Busca_Datum(f.datum);
        char nombre[16];
        std::snprintf(nombre, sizeof nombre, "%cUTM%d", f.norte ? 'N' : 'S', zona);
        return datum >= 0 && p.Set_Nombre(nombre) && p.Calcula();
    }
    return false;
}
