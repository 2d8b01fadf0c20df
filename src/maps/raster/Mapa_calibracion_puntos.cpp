// The chart's calibration through three given point pairs, and the turn of its
// image against its plane.

#include "maps/raster/Mapa.h"

#include "coords/Punt_coords.h"
#include "drawing/Rect4_ig.h"

#include <cmath>

void TMapa::Angulo_Imagen(TMatriz3& m, double& angulo) const
{
    TMatriz3 invierte_y;
    invierte_y.m[1][1] = -1;
    m = invierte_y * matriz;
    vector2D eje = matriz.Transforma(vector2D(1, 0)) - matriz.Transforma(vector2D(0, 0));
    angulo = 0;
    if (eje.Modulo() < 1e-9) return;
    eje.Normaliza();
    const double seno = vector2D(1, 0).Producto_Vectorial(eje);
    if (std::fabs(seno) < 1) angulo = std::asin(seno);
}

bool TMapa::Calibra_Tres_Puntos(const TPuntoCoord (&coordenadas)[3], const TPointIG (&pixels)[3],
                                const TProyeccion& proyeccion_dada, DString* error)
{
    fichero = "";
    escalas_dos_puntos = 1;
    datum = Datum_Trabajo();
    proyeccion.Copia(&proyeccion_dada);
    // Exactly the three pairs take part in the fit.
    puntos.Vacia();
    for (int i = 0; i < 3; i++) {
        TPuntoUnion* p = new TPuntoUnion;
        p->coordenada.Set_Coord(coordenadas[i]);
        p->pixel = pixels[i];
        puntos.Inserta(p);
    }
    DString propio;
    if (!Calcula_Puntos_Proyectados(error ? *error : propio)) return false;
    ancho = alto = 299;
    nombre_imagen = "";
    const bool ok = Calcula_Matriz_Calibracion();
    Calcula_Mundial();
    return ok;
}
