// The raster map forms' suite.
#include "common/Main_forms_prueba.h"
#include "maps/raster/Instala_mapas_raster.h"

int main(int argc, char** argv)
{
    return Ejecuta_Suite_Forms(argc, argv, "maps_raster_forms", Instala_Mapas_Raster);
}
