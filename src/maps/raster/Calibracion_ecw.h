#pragma once
// TDatosCalibracionECW: the georeference an ECW or JPEG 2000 file carries: the
// unit of its cells, the ground size of a cell along x and y, the ground position
// of the corner of pixel (0, 0), its datum and projection names and its size.

#include "base/Dstring.h"

#include <cstdint>

struct TDatosCalibracionECW {
    enum : int32_t { Metros = 1, Grados = 2, Pies = 3 };

    int32_t unidades = Metros;
    double incremento_x = 1.0;
    double incremento_y = -1.0;
    double origen_x = 0.0;
    double origen_y = 0.0;
    DString datum;
    DString proyeccion;
    int32_t ancho = 0;
    int32_t alto = 0;
};
