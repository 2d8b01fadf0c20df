/*
 * Keeps a copy of the installed builders; both pointers start null.
 */
#include "app/view/Servicio_creacion_redes.h"

namespace {

TCreadorRedes instalado;

} // namespace

void Instala_Creador_Redes(const TCreadorRedes& creador)
{
    instalado = creador;
}

const TCreadorRedes& Creador_Redes()
{
    return instalado;
}
