#include "app/view/Servicio_mapas_vectoriales.h"

namespace {

TElementoGPS* Sin_Capa(TElementoGPS*)
{
    return nullptr;
}

TFabricaMapasVectoriales& Fabrica()
{
    static TFabricaMapasVectoriales fabrica{Sin_Capa, Sin_Capa};
    return fabrica;
}

} // namespace

void Instala_Fabrica_Mapas_Vectoriales(const TFabricaMapasVectoriales& nueva)
{
    TFabricaMapasVectoriales& f = Fabrica();
    f.Crea_Capa_Polilineas = nueva.Crea_Capa_Polilineas ? nueva.Crea_Capa_Polilineas : Sin_Capa;
    f.Crea_Capas_Polilineas = nueva.Crea_Capas_Polilineas ? nueva.Crea_Capas_Polilineas : Sin_Capa;
}

const TFabricaMapasVectoriales& Fabrica_Mapas_Vectoriales()
{
    return Fabrica();
}
