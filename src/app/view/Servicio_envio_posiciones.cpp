/*
 * Hands out the installed service or, without one, an empty form whose worker is null even from
 * Crea_Hilo, so callers test the worker and not the service.
 */
#include "app/view/Servicio_envio_posiciones.h"

namespace {

class TEnvioPosicionesVacio : public TServicioEnvioPosiciones {
public:
    TThreadEnvioPuntosMLP* Hilo() override { return nullptr; }
    TThreadEnvioPuntosMLP* Crea_Hilo() override { return nullptr; }
    void Borra_Hilo() override {}
};

TEnvioPosicionesVacio vacio;
TServicioEnvioPosiciones* instalado = &vacio;

} // namespace

TServicioEnvioPosiciones& Servicio_Envio_Posiciones()
{
    return *instalado;
}

void Instala_Servicio_Envio_Posiciones(TServicioEnvioPosiciones* servicio)
{
    instalado = servicio ? servicio : &vacio;
}
