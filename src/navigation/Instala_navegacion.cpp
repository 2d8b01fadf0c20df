#include "navigation/Instala_navegacion.h"

#include "navigation/Control_flota.h"

namespace {

TInterfazFlota* Crea_Flota(TDatos_ZarvoGPS* documento)
{
    return new TControlFlota(documento);
}

} // namespace

void Instala_Navegacion()
{
    TFabricaTiempoReal f;
    f.Crea_Flota = Crea_Flota;
    Instala_Fabrica_Tiempo_Real(f);
}
