/*
 * Maps text numbers to string literals, which callers must not free.
 */
#include "coords/Textos_coord.h"

const char* Texto_IdiomaGPS(int numero)
{
    switch (numero) {
    case 115:
        return "Minutes and seconds must be between 0 and 60";
    default:
        return "";
    }
}
