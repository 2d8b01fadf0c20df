/*
 * Owns the installed internet service and hands out a do-nothing one while there is none;
 * installing another destroys the previous service, so references to it must not be kept.
 */
#include "app/view/Servicio_internet.h"

#include "base/Nom_fitx.h"

namespace {
std::unique_ptr<TServicioInternet>& Instalado()
{
    static std::unique_ptr<TServicioInternet> servicio;
    return servicio;
}
} // namespace

void Instala_Servicio_Internet(std::unique_ptr<TServicioInternet> servicio)
{
    Instalado() = std::move(servicio);
}

TServicioInternet& Servicio_Internet()
{
    static TServicioInternet ninguno;
    return Instalado() ? *Instalado() : ninguno;
}

DString Imagen_Patrocinador()
{
    return Retorna_Directorio_Datos() + "/symbols/internal/sponsor.png";
}
