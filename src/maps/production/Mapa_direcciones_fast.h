#pragma once
// A fast vector map of a street table: every numbered section becomes a road line
// (its element id its place in the table, from 1) and an entry of the map's
// address index, under its country, region, province and municipality.

#include "base/Dstring.h"
#include "coords/Punt_coords.h"

#include <vector>

class TMapaVectorialFastCreator;

// One numbered section of a street, from its first house number's end to its last's.
struct TTramoDireccion {
    DString pais, region, provincia, ciudad, prefijo, calle, sufijo;
    int desde = 0, hasta = 0;
    TPuntoCoord a, b;
};

// Writes the map with its index (kept in the map after writing). Empty region or
// province names leave that level out. False with the error.
bool Escribe_Mapa_Direcciones(TMapaVectorialFastCreator& mapa, const std::vector<TTramoDireccion>& tramos,
                              const char* fichero, DString& error);
