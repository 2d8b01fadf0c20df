/*
 * Keeps a plain function pointer that makes property grids; without one, callers get null.
 */
#include "app/mainwindow/Frame_propiedades_base.h"

namespace {
TCreaFramePropiedades crea_frame = nullptr;
}

void Instala_Frame_Propiedades(TCreaFramePropiedades crea)
{
    crea_frame = crea;
}

TFramePropiedadesBase* Crea_Frame_Propiedades()
{
    return crea_frame ? crea_frame() : nullptr;
}
