// ZarvoGPS: the executable. It hands its files to the instance that already runs;
// otherwise, for now, it only names itself and its version.
#include "app/settings/Linea_comandos.h"
#include "maps/raster/Instala_mapas_raster.h"

#include <cstdio>

int main(int argc, char** argv)
{
    if (Envia_Linea_Comandos(argc, argv)) return 0;
    Instala_Mapas_Raster();
    std::printf("ZarvoGPS %s\n", ZARVO_VERSION);
    return 0;
}
