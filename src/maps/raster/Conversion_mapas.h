#pragma once
// Converting chart files one by one into the program's own tiled raster files (or
// ECW files, which this build cannot write). Each target is written under a
// temporary name and takes its own name only once it is whole, so that a failed or
// cancelled conversion leaves no target behind.

#include "base/Dstring.h"
#include "base/Nom_fitx.h"

#include <vector>

class TMonitorProc;

// What the conversion task is handed.
struct TDatosGuardarTodosECW {
    const std::vector<TStringNomFitx>* ficheros = nullptr;
    // "ECW" or "RMAP".
    DString formato;
};

enum class TResultadoConversion { Convertido, Saltado, Fallido };

// One chart file into the format ("ECW" or "RMAP", any case): Saltado when it does
// not open or load, Fallido when its target cannot be written; the error text says
// why in both cases. The target's name comes back in salida.
TResultadoConversion Convierte_Mapa(const TStringNomFitx& fichero, const DString& formato, TStringNomFitx& salida,
                                    DString& error, TMonitorProc* monitor);

// The slow task's body: every file in order, skipping those that do not open or
// load, stopping with false at the first target that cannot be written.
bool Tarea_Convierte_Mapas(void* datos, DString& error, TMonitorProc* monitor);

// Converts the files behind the wait window and waits for the end; false with the
// error text, which the caller shows.
bool Convierte_Mapas(const std::vector<TStringNomFitx>& ficheros, const char* formato, DString& error);
