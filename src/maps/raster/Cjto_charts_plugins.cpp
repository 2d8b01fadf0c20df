// The map plug-in list as the chart set shows and loads it.

#include "maps/raster/Cjto_charts.h"

#include "app/settings/Config.h"
#include "maps/raster/Lista_plugins.h"
#include "platform/plugins/Carpeta_plugins.h"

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
    // Plug-in updates come from the maker's plug-in folder, signed with the key the
    // user installed; without a key nothing is fetched.
    if (ConfigGPS)
        ListaMapasPlugIn().Pon_Servicio_Descarga(Config_Base().Maker_Web_Address.Valor() + "download/plugins/",
                                                 ConfigGPS->Plugin_Update_Key.Valor());
    ListaMapasPlugIn().Carga_PlugIns(error, Retorna_Directorio_Exe(), DString(plugins::Carpeta_Propia().c_str()));
    return error.Es_Vacia();
}
