// Grids read by map plug-ins: a header text, a projection text and a sample block.

#include "terrain/Dem.h"

#include "base/Idioma_zarvogps.h"
#include "coords/Punt_coords.h"
#include "maps/raster/Lista_plugins.h"

#include <cstdlib>
#include <cstring>
#include <memory>

bool Tdem::Lee_PlugIn(DString& error, bool con_datos, TMonitorProc* monitor)
{
    DString cabecera, texto_proyeccion;
    void* bloque = nullptr;
    uint64_t bytes = 0;
    if (!ListaMapasPlugIn().Lee_DEM(fichero.c_str(), cabecera, texto_proyeccion, bloque, bytes, error, con_datos,
                                    monitor))
        return false;
    const std::unique_ptr<void, decltype(&std::free)> muestras(bloque, &std::free);
    if (!Lee_Texto_HDR(cabecera.c_str(), error) || !Lee_Texto_PRJ(texto_proyeccion.c_str(), error) ||
        !Comprueba_Dxy(error))
        return false;
    tamano_datos = int64_t(filas) * bytes_fila;
    if (con_datos) {
        // The block must hold the whole grid the header describes: a shorter one
        // would be read past its end.
        if (!muestras || bytes < uint64_t(tamano_datos)) {
            error = IdiomaRelieves.Texto(65);
            return false;
        }
        if (!Tamano_Valido(error) || !Crea_Buffer(error)) return false;
        std::memcpy(datos.get(), muestras.get(), size_t(tamano_datos));
    }
    rect_proy = TRectDouble(nodo_sup_izq.x, nodo_inf_der.x, nodo_inf_der.y, nodo_sup_izq.y);
    rect_proy.Normaliza();
    rect.Vacia();
    TPuntoCoord c;
    if (proyeccion.XY_a_Coord(nodo_sup_izq, c, datum)) rect.Anyadir_Punto(c, 0, false);
    if (proyeccion.XY_a_Coord(nodo_inf_der, c, datum)) rect.Anyadir_Punto(c, 0, false);
    rect.Normaliza();
    Aplica_Datum();
    Calcula_Extension();
    return true;
}
