#pragma once
// Line-style ids shared by pens, vector-layer attributes and the style choosers:
// 0 to 5 the painter's pen styles, 6 to 12 the program's own styles drawn by the
// drawing context, 1234 to 1238 special styles of vector-map lines.

#include <cstdint>

class DString;
template <class T> class Vector;

enum Estilo_Linea : int32_t {
    Linea_Solida = 0,
    Linea_Rayas = 1,
    Linea_Puntos = 2,
    Linea_Raya_Punto = 3,
    Linea_Raya_Punto_Punto = 4,
    Linea_Nula = 5,
    Linea_Doble = 6,
    Linea_Doble_Gruesa = 7,
    Linea_Doble_Alterna = 8,
    Linea_Rail = 9,
    Linea_Doble_Rail = 10,
    Linea_Muro = 11,
    Linea_Puente = 12,
    Linea_Interior = 1234,
    Linea_Borde_1 = 1235,
    Linea_Borde_4 = 1238,
};

// Empties the list and appends the thirteen style names, index = id.
void Lista_Estilos_Linea(Vector<DString>& list);
