#include "Estado_visor.h"

#include "app/view/Servicio_mapas_raster.h"
#include "app/view/Visor_zarvogps.h"
#include "coords/Proyeccion.h"
#include "coords/Punt_coords.h"
#include "data/Cjto_balizas.h"
#include "data/Ruta.h"
#include "drawing/Idc_zarvogps.h"
#include "tracks/Vol_gps.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace runner {

namespace {

// A position of the view on WGS 84, "LON LAT" with 7 decimals; "none" when the pixel
// has no position.
std::string Posicion(IDC_ZarvoGPS& dc, double x, double y)
{
    TPuntoCoord c;
    if (!dc.Pixel_a_Coord(vector2D(x, y), c)) return "none none";
    c.Cambia_Datum(-1, 0);
    char texto[64];
    std::snprintf(texto, sizeof texto, "%.7f %.7f", double(c.longitud), double(c.latitud));
    return texto;
}

// The waypoint files that hold waypoints or were read from a file (the empty file
// that stands ready for new waypoints does not count).
int Ficheros_Balizas(TVecBalizas& ficheros)
{
    int n = 0;
    for (int i = ficheros.Primero(); i < ficheros.Num(); i++)
        if (ficheros.Existe(i) && (ficheros.Balizas(i).Num_Balizas() > 0 || !ficheros.Balizas(i).fichero.Es_Vacia()))
            n++;
    return n;
}

} // namespace

void Imprime_Estado_Visor(TVisor_ZarvoGPS& visor, IDC_ZarvoGPS& dc, int ancho, int alto)
{
    const TProyeccion* p = dc.Retorna_Proyeccion();
    DString proyeccion;
    if (p) p->Escribe_Texto(proyeccion);
    if (proyeccion.Es_Vacia()) proyeccion = "none";
    std::printf("proj %s\n", proyeccion.c_str());
    std::printf("center %s\n", Posicion(dc, ancho / 2.0, alto / 2.0).c_str());
    std::printf("mpp %.6g\n", dc.Retorna_Metros_Pixel());
    std::printf("rotation %.6g\n", dc.rotacion_usuario * 180 / M_PI);
    std::printf("zooms %d\n", visor.Zooms_Previos.Num());
    std::printf("corners %s %s\n", Posicion(dc, 0, 0).c_str(), Posicion(dc, ancho, alto).c_str());
    std::printf("sets charts=%d tracks=%d waypoints=%d routes=%d\n", visor.Cjto_Charts->Num(), visor.Vuelos.Num_Hijos(),
                Ficheros_Balizas(visor.Balizas), visor.Rutas.Num());
    std::printf("title %s\n", visor.Titulo_Datos.c_str());
}

} // namespace runner
