#include "maps/raster/Instala_mapas_raster.h"

#include "app/view/Servicio_mapas_raster.h"
#include "maps/raster/Cjto_charts.h"
#include "maps/raster/Indice_mapas.h"
#include "maps/raster/Mapa.h"

namespace {

TInterfazCjtoCharts* Crea_Cjto_Charts(TElementoGPS* padre)
{
    return new TCjtoCharts(padre);
}

TInterfazMapa* Crea_Mapa(TElementoGPS* padre)
{
    return new TMapa(padre);
}

TInterfazIndiceMapas* Crea_Indice_Mapas()
{
    return new TIndiceMapas();
}

} // namespace

void Instala_Mapas_Raster()
{
    TFabricaMapasRaster fabrica;
    fabrica.Crea_Cjto_Charts = Crea_Cjto_Charts;
    fabrica.Crea_Mapa = Crea_Mapa;
    fabrica.Crea_Indice_Mapas = Crea_Indice_Mapas;
    Instala_Fabrica_Mapas_Raster(fabrica);
}
