#pragma once
// TFiltroDibDem: the filter of elevation pictures. It turns a 16-bit bitmap of
// signed heights in metres into a 5-6-5 colour picture tinted by the hypsometric
// ramp, optionally hill-shaded and with contour lines that continue across tile
// borders when the neighbouring tiles are given.

#include "drawing/Filtro_dib.h"

#include <cstdint>

class TColorVariableParams;

class TFiltroDibDem : public TFiltroDib {
public:
    // 1 when the samples are in host (little-endian) order, 0 when each must have
    // its two bytes swapped.
    uint8_t orden_host = 1;
    // Twice the grid cell size in metres: the distance between the two samples
    // whose difference gives the shading.
    int32_t espaciado = 0;
    // The sample value of a missing height.
    int32_t sin_dato = -32768;

    bool Necesita_Vecinos() override;
    // False for a source that is not 16 bits with pixels.
    bool Aplica(TDibIG& origen, TDibIG& destino, VectorP<TDibIG>* vecinos, double escala,
                TMonitorProc* monitor) override;
    int Bits_Salida() override { return 16; }

    int Muestra(uint16_t v) const;
    int Cuantiza(int h, int paso) const;

private:
    TColorVariableParams* rampa_ = nullptr;
};
