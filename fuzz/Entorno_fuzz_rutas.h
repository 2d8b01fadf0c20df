#pragma once
// What the route fuzz targets share: the waypoint targets' environment and the
// checks every route read must pass: positions of numbers, leg geometries of
// valid vertices after the first, distances that are numbers, and a route that
// writes again.
#include "base/Fichero_ulx.h"
#include "data/Polilinea_coords.h"
#include "data/Ruta.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "Entorno_fuzz_balizas.h"

inline void Comprueba_Ruta(TRuta& r)
{
    for (int i = 0; i < r.Num_Balizas(); i++) {
        const TBaliza& b = r.Retorna_Baliza(i);
        if (!b.Posicion_Finita()) std::abort();
        if (const TPolilineaCoords* g = b.polilinea_tramo.get()) {
            // The vertices read are valid; the first may be the waypoint's own position,
            // which the waypoint readers only require to be a number.
            for (int k = 0; k < g->puntos.Num(); k++) {
                const TPuntoCoord& c = g->puntos.Elem(k);
                if (!std::isfinite(c.longitud) || !std::isfinite(c.latitud)) std::abort();
                if (k > 0 && !c.Es_Valido()) std::abort();
            }
            if (!std::isfinite(g->longitud) || g->longitud < 0) std::abort();
        }
    }
    const double total = r.Retorna_Distancia_Total();
    if (!std::isfinite(total) || total < 0) std::abort();
    r.Num_Puntos();
    r.Busca_Punto_Distancia(total / 2);
    static const std::string salida =
        (std::filesystem::temp_directory_path() / ("zarvo_fuzz_rte_" + std::to_string(::getpid()))).string();
    TFicheroULX f;
    if (!f.Abre(salida.c_str(), FITX_ULX_ESCRITURA | FITX_ULX_TEXTO)) return;
    DString e;
    r.GravaStream(f, "rte", e, nullptr, 0);
    r.GravaStream(f, "gpx", e, nullptr, 0);
}

// The route and its sub-routes.
inline void Comprueba_Rutas(TRuta& r)
{
    Comprueba_Ruta(r);
    if (r.subrutas)
        for (int i = 0; i < r.subrutas->Num(); i++) Comprueba_Ruta(r.subrutas->Elem(i));
}
