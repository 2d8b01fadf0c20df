/*
 * Holds the polar service in one function static, built empty on first use and replaced whole.
 */
#include "tracks/Servicio_polar.h"

namespace {

TServicioPolar& Instalado()
{
    static TServicioPolar servicio;
    return servicio;
}

} // namespace

void Instala_Servicio_Polar(const TServicioPolar& servicio)
{
    Instalado() = servicio;
}

const TServicioPolar& Servicio_Polar()
{
    return Instalado();
}
