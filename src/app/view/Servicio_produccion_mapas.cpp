/*
 * Keeps a pointer to the map production form in use and defines the base class's answers, which
 * apply while no other form is installed. The free Importa_Mapas forwards through that pointer,
 * which is never null. Nothing here deletes an installed object, so it must stay alive until
 * another, or null, is installed.
 */
#include "app/view/Servicio_produccion_mapas.h"

namespace {

TServicioProduccionMapas forma_minima;
// The address of a static object is a constant, so this is set before any dynamic initializer runs
// and cannot overwrite an early install.
TServicioProduccionMapas* instalado = &forma_minima;

} // namespace

bool TServicioProduccionMapas::Importa_Mapas(TVisor_ZarvoGPS&, Vector<DString>&)
{
    return false;
}

void TServicioProduccionMapas::Importa(TVisor_ZarvoGPS&) {}

void TServicioProduccionMapas::Importa_DEM(TVisor_ZarvoGPS&) {}

void TServicioProduccionMapas::Crea_DEM_Relieve(TVisor_ZarvoGPS&) {}

void TServicioProduccionMapas::Estadisticas_Mapa_Fast(TVisor_ZarvoGPS&, TElementoGPS*) {}

void TServicioProduccionMapas::Muestra_Elemento_Capa(TVisor_ZarvoGPS&, TElementoGPS*) {}

bool TServicioProduccionMapas::Compacta_Vectorial(TInterfazMapa&, const TStringNomFitx&, DString& error)
{
    error = "Fast vector maps cannot be written: the map production tools are not installed";
    return false;
}

bool TServicioProduccionMapas::Fabrica_TeleAtlas(const char*, TMonitorProc*, DString& error)
{
    error = "The TeleAtlas map import is not available";
    return false;
}

// The last parameter is left as the caller passed it.
bool TServicioProduccionMapas::Fabrica_CNIG(const char*, TMonitorProc*, DString& error, DString&)
{
    error = "The CNIG map creation is not available";
    return false;
}

TServicioProduccionMapas& Servicio_Produccion_Mapas()
{
    return *instalado;
}

void Instala_Servicio_Produccion_Mapas(TServicioProduccionMapas* servicio)
{
    instalado = servicio ? servicio : &forma_minima;
}

bool Importa_Mapas(TVisor_ZarvoGPS& visor, Vector<DString>& ficheros)
{
    return instalado->Importa_Mapas(visor, ficheros);
}
