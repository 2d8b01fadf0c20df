#pragma once
// TAttrLines: the line and fill style of a polyline or of a vector-map layer. Every
// value has an unset form, so that a polyline's own style, its layer's and the
// drawing defaults can be layered one over the other.

#include "base/Dstring.h"

#include <cstdint>

class TDibIGyMask;

struct TAttrLines {
    // Any colour at or above this value is unset.
    static constexpr uint32_t Color_Sin_Valor = 0xFF000000u;

    static bool Color_Definido(uint32_t color) { return color < Color_Sin_Valor; }

    // Opacity of an area fill, 0 .. 1; at or below -0.01 or at or above 0.999 opaque.
    float opacidad = -1.0f;
    uint32_t color_linea = 0xFFFFFFFFu;
    uint32_t color_relleno = 0xFFFFFFFFu;
    // 0 solid, 1 no fill, 2..7 hatchings; -1 unset.
    int8_t estilo_relleno = -1;
    // 0..5 the pen styles, 6..12 the program's own line styles; -1 unset.
    int16_t estilo_linea = -1;
    // Below 1: unset.
    int32_t ancho_pixels = -1;
    // Width on the ground in metres; 0 or less: unset.
    float ancho_metros = -1.0f;
    // Symbol of point features, held by the symbol cache (not owned).
    TDibIGyMask* icono = nullptr;
    // Hidden while the view shows more metres a pixel than this; 0: no limit.
    float escala_max = 0;
    // Level (altitude) of the line and height of an area above it; -9999 none.
    float nivel = -9999.0f;
    float altura = -9999.0f;
};

// TAttrFont: the label font of a point polyline or of a layer; a new one is all zero.
struct TAttrFont {
    DString nombre_fuente;
    int16_t altura = 0;
    int16_t angulo = 0;
    uint8_t justificacion = 0;
};
