#include "app/view/Servicio_internet.h"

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
