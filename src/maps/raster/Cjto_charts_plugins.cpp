// The map plug-in list as the chart set shows and loads it.

#include "maps/raster/Cjto_charts.h"

#include "maps/raster/Lista_plugins.h"

TElementoGPS* TCjtoCharts::Plugins_Mapas()
{
    return ListaMapasPlugIn().Hay_PlugIns() ? &ListaMapasPlugIn() : nullptr;
}

DString TCjtoCharts::Texto_Plugins_Mapas()
{
    return ListaMapasPlugIn().Lista_Nombres();
}

bool TCjtoCharts::Carga_Plugins(DString& error)
{
    error = "";
    ListaMapasPlugIn().Carga_PlugIns(error, Retorna_Directorio_Exe());
    return error.Es_Vacia();
}
