/*
 * Holds one process-wide pointer to the clipboard in use, never null because installing null
 * restores the do-nothing default.
 */
#include "app/view/Servicio_portapapeles.h"

namespace {

TServicioPortapapeles sin_portapapeles;
TServicioPortapapeles* instalado = &sin_portapapeles;

} // namespace

void Instala_Servicio_Portapapeles(TServicioPortapapeles* servicio)
{
    instalado = servicio ? servicio : &sin_portapapeles;
}

TServicioPortapapeles& Servicio_Portapapeles()
{
    return *instalado;
}
