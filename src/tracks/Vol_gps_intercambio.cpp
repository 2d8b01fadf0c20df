// The open and save rows of the track formats shared with other programs.

#include "tracks/Vol_gps.h"

// Picks the reader by file extension and hands back its result. reconocido separates the two
// meanings of false: still true means that the chosen reader failed, false means that no extension
// here matched.
bool TVolGPS::Abre_Intercambio(const TStringNomFitx& nombre, DString& error, TMonitorProc* monitor,
                               bool solo_cabecera, bool& reconocido)
{
    reconocido = true;
    if (nombre.Es_Extension("PLT")) return Abre_PLT(nombre, error, monitor);
    if (nombre.Es_Extension("IGC") || nombre.Es_Extension("IGZ")) return Abre_IGC(nombre, error, monitor, solo_cabecera);
    if (nombre.Es_Extension("GPX")) return Abre_GPX(nombre, error, monitor, solo_cabecera);
    reconocido = false;
    return false;
}

// The writers get no path argument, so the name goes into fichero before the call; with an
// unmatched extension fichero keeps its old value.
bool TVolGPS::Guarda_Intercambio(const TStringNomFitx& nombre, DString& error, TMonitorProc* monitor,
                                 bool& reconocido)
{
    reconocido = true;
    if (nombre.Es_Extension("IGC")) {
        fichero = nombre;
        return Guarda_IGC_Temporal(error, true, monitor);
    }
    if (nombre.Es_Extension("PLT")) {
        fichero = nombre;
        return Guarda_PLT(error);
    }
    if (nombre.Es_Extension("GPX")) {
        fichero = nombre;
        return Guarda_GPX(error);
    }
    reconocido = false;
    return false;
}
