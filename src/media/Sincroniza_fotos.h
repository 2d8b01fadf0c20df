#pragma once
// Places the photos of a group on a track by time: each photo's EXIF time, taken to
// universal time, picks the first track point at or after it; the photo can take the
// position there and the point can take the photo as an attached file. Run as a
// slow task; the photos' files are written only when the photos are saved.

#include "base/Dstring.h"

class TFotos;
class TMonitorProc;
class TVolGPS;

struct TDades {
    TVolGPS* track = nullptr;
    TFotos* fotos = nullptr;
    // Seconds added to every photo time after its conversion to universal time.
    double desfase_camara = 0;
    bool adjuntar = false;
    bool posicionar = false;
    // Outputs.
    int fotos_posicionadas = 0;
    int fotos_adjuntadas = 0;
};

// Where one photo went: the point index (-1 skipped) and the position given.
struct TResultadoFoto {
    int punto = -1;
    double longitud = 0;
    double latitud = 0;
};

// The slow-task function; datos is a TDades. Always true. With resultados, one
// entry per photo of the group is filled in (the array holds as many).
bool Sincroniza_Fotos_Track(void* datos, DString& error, TMonitorProc* monitor);
bool Sincroniza_Fotos(TDades& d, TMonitorProc* monitor, TResultadoFoto* resultados);
