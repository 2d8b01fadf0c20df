/*
 * Two lookups with separate numberings, so a number is meaningful only with its own function.
 * Unlisted numbers reach the default branch, never a null pointer.
 */
#include "coords/Textos_proy.h"

const char* Texto_IdiomaMapas(int numero)
{
    switch (numero) {
    case 19:
        return "UTM";
    case 21:
        return "Lat/Lon";
    case 22:
        return "Mercator";
    case 74:
        return "Automatic";
    default:
        return "";
    }
}

const char* Texto_IdiomaGPS_Proy(int numero)
{
    switch (numero) {
    case 12:
        return "&Zone";
    case 230:
        return "North hemisphere";
    default:
        return "";
    }
}
