/*
 * Fills a list with fixed style names whose order must follow the ids 0 to 12 of Estilo_Linea,
 * since a position serves as the id.
 */
#include "drawing/Estilos_linea.h"

#include "base/Dstring.h"
#include "base/Vectores_dg.h"

void Lista_Estilos_Linea(Vector<DString>& list)
{
    static const char* const nombres[] = {
        "SOLID",       "DASH",      "DOT",         "DASHDOT",          "DASHDOTDOT",
        "NULL",        "DOUBLE",    "DOUBLE FAT",  "DOUBLE ALTERNATE", "RAIL",
        "DOUBLE RAIL", "LINE WALL", "DOBLE BRIDGE"};
    list.Vacia();
    for (const char* n : nombres) list.Anyadir(DString(n));
}
