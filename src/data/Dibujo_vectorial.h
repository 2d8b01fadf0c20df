#pragma once
// TDibujoVectorial: an in-memory vector drawing (polylines, labels, layers and fonts)
// whose x, y, z coordinates all lie in one projection that travels beside it. It is
// the exchange form of vector exports, of map plug-ins and of contour generation.

#include "base/Dstring.h"
#include "base/Matrix3.h"
#include "base/Vectores_dg.h"

#include <cstdint>
#include <deque>
#include <memory>

// A drawing polyline.
class TPolilinea9 {
public:
    // Low 7 bits of the kind.
    enum : uint8_t { Poligono = 1, Punto = 3 };

    int32_t color = 0;
    int32_t color_relleno = 0;
    uint8_t tipo = 0;
    // Contour lines grow at both ends, so the points sit in a double-ended queue.
    std::deque<vector3D> puntos;
    int32_t capa = 0;
    // 0 or less: the layer's or the default width.
    double ancho = -1.0;
    std::unique_ptr<DString> nombre;
    // Carried unchanged between producers and writers.
    int32_t atributo = 0;
    // -9999: none.
    float elevacion = -9999.0f;
    float elevacion_2 = -9999.0f;
};

class TLabel9 {
public:
    vector3D posicion{0, 0, 0};
    DString texto;
    int32_t valor_1 = -1;
    int32_t valor_2 = 0;
};

class TCapa9 {
public:
    int32_t id = 0;
    DString nombre;
    int32_t color = 0;
    double valor = 1.0;
};

class TFuentesLabel9 {
public:
    DString nombre;
};

class TDibujoVectorial {
public:
    TDibujoVectorial() = default;
    TDibujoVectorial(const TDibujoVectorial&) = delete;
    TDibujoVectorial& operator=(const TDibujoVectorial&) = delete;

    VectorP<TPolilinea9> polilineas{0, 500};
    VectorP<TLabel9> etiquetas{0, 100};
    VectorP<TCapa9> capas{204, 103};
    VectorP<TFuentesLabel9> fuentes{10, 20};
    int32_t numero = 2;
};
