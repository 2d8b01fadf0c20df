/*
 * Fills a TCampos with the field numbers each place offers, in the order written here. Each list
 * goes through Llena, whose mode decides whether earlier contents survive. The functions that
 * append can therefore be chained, as Campos_Puntos_Track_Ext does, while those that empty must
 * come first in any chain. Some lists finish with the fields registered for track points, so their
 * length depends on what is registered at the time of the call.
 */
#include "data/Listas_campos.h"

#include "data/Campos.h"
#include "data/Datos_extra_campos.h"

#include <initializer_list>

namespace {

enum TModoLista { Anyade, Vacia_Antes };

// Emptying happens before the first id is added; with Anyade the fields already in the list keep
// their places ahead of the new ones.
void Llena(TCampos& campos, TModoLista modo, std::initializer_list<int> ids)
{
    if (modo == Vacia_Antes) campos.Vacia();
    for (int id : ids) campos.Anyadir_Campo(id);
}

void Anyade_Registrados_Punto(TCampos& campos)
{
    CamposRegistrados().Anyade_Campos_Tipo(Tipo_Punto_Track, campos);
}

} // namespace

void Campos_Moving_Map(TCampos& campos)
{
    Llena(campos, Vacia_Antes,
          {19,  21,  41,  62,  74,  300, 301, 302, 303, 304, 305, 307, 308, 306,  313,  317, 20,  18,  86,
           22,  334, 89,  90,  91,  92,  37,  17,  39,  25,  46,  95,  96,  309,  310,  311, 314, 601, 607,
           608, 609, 602, 605, 606, 152, 57,  58,  59,  49,  47,  42,  48,  1502, 1503, 61,  64,  65,  0,
           333, 79,  71,  72,  99,  80,  73,  81,  82,  87,  611, 610, 824, 838,  612,  330, 133});
}

void Campos_Flota(TCampos& campos)
{
    Llena(campos, Vacia_Antes, {605, 19, 89, 41, 606, 607, 904, 903, 905, 46, 608, 609, 21,
                                306, 72, 41, 62, 83,  85,  84,  907, 79,  65, 86,  906});
}

void Campos_Barra_Estado(TCampos& campos)
{
    Llena(campos, Vacia_Antes,
          {0,   45,  333, 23,  34,  35,  3,   4,   6,   12,  36,  10,   11,  13,  14,  15,
           16,  60,  27,  56,  94,  100, 101, 109, 110, 108, 107, 112,  126, 127, 118, 119,
           121, 137, 138, 125, 122, 123, 124, 186, 104, 105, 164, 2204, 610, 824});
}

void Campos_Puntos_Track(TCampos& campos)
{
    // Appends because Campos_Puntos_Track_Ext has already put fields in the list; emptying here
    // would lose its 100 and 101.
    Llena(campos, Anyade, {15, 24, 34, 35, 1,  2,  3,  4,  5,  6,  43,  44,  12,  36,
                           10, 11, 13, 14, 16, 38, 56, 94, 60, 97, 331, 332, 1301});
    Anyade_Registrados_Punto(campos);
}

void Campos_Puntos_Track_Ext(TCampos& campos)
{
    Llena(campos, Anyade, {100, 101});
    Campos_Puntos_Track(campos);
    // Comes after the registered fields, since the call above ends by adding them.
    Llena(campos, Anyade, {217});
}

void Campos_Eje_Y(TCampos& campos)
{
    Llena(campos, Vacia_Antes, {6, 12, 43, 44, 36, 35, 2, 3, 4, 10, 11, 60, 16, 32, 33, 27, 56, 94});
    Anyade_Registrados_Punto(campos);
}

void Campos_Propiedades_Grafica(TCampos& campos)
{
    // The same ids as the fixed part of Campos_Eje_Y plus 14, with 35, 2 and 14 moved to the front
    // and no registered fields.
    Llena(campos, Vacia_Antes, {35, 2, 14, 6, 12, 43, 44, 36, 3, 4, 10, 11, 60, 16, 32, 33, 27, 56, 94});
}

void Campos_Color_Variable(TCampos& campos)
{
    Llena(campos, Anyade, {6, 3, 10, 11, 27, 60, 38, 35, 2, 13, 43, 44, 56, 94});
    Anyade_Registrados_Punto(campos);
}

void Campos_Libro_Vuelos(TCampos& campos)
{
    Llena(campos, Vacia_Antes,
          {130, 102, 109, 110, 108, 131, 113, 101, 605, 104, 105, 106, 107, 143, 111, 112,
           119, 121, 122, 123, 124, 125, 126, 127, 128, 146, 153, 148, 161, 184, 185});
}

void Campos_Libro_Vuelos_Defecto(TCampos& campos)
{
    // Each of these ids is also in Campos_Libro_Vuelos; a new default column should be added there
    // too, or it could not be chosen again once removed.
    Llena(campos, Vacia_Antes, {130, 102, 109, 110, 108, 131, 104, 105, 113, 122, 125});
}

void Campos_Lista_Tracks(TCampos& campos)
{
    Llena(campos, Vacia_Antes,
          {149, 133, 101, 102, 108, 109, 110, 111, 119, 121, 104, 105, 126, 107, 112, 116, 117, 169});
}

void Campos_Lista_Balizas(TCampos& campos)
{
    Llena(campos, Vacia_Antes, {703, 701, 702, 705, 715, 714, 707, 706, 708, 709, 710, 711, 712, 713, 704});
}

void Campos_Lista_Mapas(TCampos& campos)
{
    Llena(campos, Vacia_Antes, {802, 805, 806, 807, 808});
}
