#pragma once
// The dialogs of the commands on one track, as the viewer reaches them: the main
// window installs its forms behind this; tests install a binding that answers
// without a window. With nothing installed no person can answer, so every dialog
// is cancelled and the track stays as it was.

#include "base/Dstring.h"
#include "base/Vectores_dg.h"

class TVolGPS;

// What the offset dialog returns: metres east and north, seconds and the two
// altitude offsets in metres.
struct TOffsetTrack {
    double x = 0, y = 0;
    double segundos = 0;
    double altitud = 0, altitud_baro = 0;
};

class TDialogosTrack {
public:
    virtual ~TDialogosTrack() = default;
    // One of the options as radio buttons: indice holds the initial choice and, on
    // OK, the chosen one. True on OK.
    virtual bool Pregunta_Radios(const Vector<DString>& opciones, int& indice, const char* titulo) = 0;
    // The offset dialog, every field shown and starting at 0; true on OK with the
    // values filled.
    virtual bool Offset_Track(const char* titulo, TOffsetTrack& offset) = 0;
    // The offset dialog of an elevation model: x and y, and the altitude only when
    // asked (no barometric altitude, no time), starting at 0; true on OK.
    virtual bool Offset_Relieve(const char* titulo, TOffsetTrack& offset, bool con_altitud) = 0;
    // The join dialog: on OK the joined track's points (variant 1) or its heart-rate
    // data (variant 2) go into the target. True when accepted.
    virtual bool Unir_Tracks(TVolGPS& destino, TVolGPS& unido, int variante) = 0;
    // The dialog that sets the track's start date, time and speed; true when accepted.
    virtual bool Tiempos_Track(TVolGPS& track) = 0;
};

// Installs the dialogs (null: every dialog is cancelled again); not owned.
void Instala_Dialogos_Track(TDialogosTrack* dialogos);
// The installed dialogs, or null.
TDialogosTrack* Dialogos_Track();
