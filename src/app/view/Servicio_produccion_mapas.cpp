#include "app/view/Servicio_produccion_mapas.h"

namespace {

TServicioProduccionMapas forma_minima;
TServicioProduccionMapas* instalado = &forma_minima;

} // namespace

bool TServicioProduccionMapas::Importa_Mapas(TVisor_ZarvoGPS&, Vector<DString>&)
{
    return false;
}

void Instala_Servicio_Produccion_Mapas(TServicioProduccionMapas* servicio)
{
    instalado = servicio ? servicio : &forma_minima;
}

bool Importa_Mapas(TVisor_ZarvoGPS& visor, Vector<DString>& ficheros)
{
    return instalado->Importa_Mapas(visor, ficheros);
}
