/*
 * Holds a bare pointer to the track-form binding, which must outlive its use.
 */
#include "app/mainwindow/Formularios_tracks.h"

namespace {

TFormulariosTracks* instalados = nullptr;

} // namespace

void Instala_Formularios_Tracks(TFormulariosTracks* formularios)
{
    instalados = formularios;
}

TFormulariosTracks* Formularios_Tracks()
{
    return instalados;
}
