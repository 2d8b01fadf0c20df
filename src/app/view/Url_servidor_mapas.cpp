/*
 * Builds the map server's query from the area's limits in degrees and the settings as they stand
 * at the call.
 */
#include "app/view/Url_servidor_mapas.h"

#include "app/settings/Config.h"
#include "app/settings/Version_zarvogps.h"
#include "base/Config_base.h"
#include "coords/Punto_proy.h"

namespace {

// The program's product code for the server.
constexpr int Codigo_Producto = 1;

} // namespace

DString Url_Servidor_Mapas(const TRectCoord& area)
{
    double lon1 = 0, lat1 = 0, lon2 = 0, lat2 = 0;
    area.Limites_Grados(lon1, lat1, lon2, lat2);
    DString grados;
    // Limites_Grados fills longitude before latitude while the query names latitude first, hence
    // the changed argument order. Six decimals of a degree are about 0.11 m at the equator.
    grados.Formatea("&lat1=%.6f&lon1=%.6f&lat2=%.6f&lon2=%.6f", lat1, lon1, lat2, lon2);
    DString url("http://");
    url << ConfigGPS->Map_Server_Host.Valor()
        << "/mapserver/index.php?lang=" << int(Config_Base().num_idioma.Valor()) << "&zarvo=1" << grados
        << "&vmprod=" << Codigo_Producto << "&instid=" << ConfigGPS->Installation_Id.Valor()
        << "&versionexe=" << int(Version_Numero()) << "&publ=" << int(ConfigGPS->Publication.Valor());
    return url;
}
