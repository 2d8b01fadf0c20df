/*
 * Holds one plain pointer, null at first, which each install replaces.
 */
#include "app/view/Dialogos_track.h"

namespace {
TDialogosTrack* instalados = nullptr;
}

void Instala_Dialogos_Track(TDialogosTrack* dialogos)
{
    instalados = dialogos;
}

TDialogosTrack* Dialogos_Track()
{
    return instalados;
}
