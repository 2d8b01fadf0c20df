#pragma once
// TPolilineaCoords: an ordered list of positions on the working datum with a kind
// and the extent of its points; the geometry of a route leg along the roads, of
// vector-map lines and areas and of contour lines. This first form holds the
// vertices, the kind, the extent and the datum change.

#include "base/Vectores_dg.h"
#include "coords/Punt_coords.h"
#include "coords/Rect_coordf.h"
#include "data/Elemento_gps.h"

#include <cstdint>

// Kinds of polyline.
enum Tipo_Polilinea : int8_t {
    Polilinea_Nivel = 0,
    Polilinea_Arista = 1,
    Polilinea_Rio = 2,
    Polilinea_Poligono = 3,
    Polilinea_Linea = 4,
    Polilinea_Cuadrilateros = 5,
    Polilinea_Cerrada = 6,
    Polilinea_Punto = 9,
};

class TPolilineaCoords : public TElementoGPS {
public:
    explicit TPolilineaCoords(TElementoGPS* padre = nullptr);

    // Resets the extent and extends it by every vertex.
    void Calcula_Extremos();

    void Retorna_Nombre(DString& texto) override;
    void Cambia_Datum(int datum_anterior, int datum_nuevo) override;
    // Adds the stored extent, computed first when it is not valid; false when it
    // stays invalid (no vertices).
    bool Calcula_Extension(TRectCoord& rect) override;

    VectorQ<TPuntoCoord> puntos{1000, 1000, 1};
    int8_t tipo = Polilinea_Linea;
    DString nombre;
    TRectCoordf extremos;
};
