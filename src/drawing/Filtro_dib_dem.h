#pragma once
// TFiltroDibDem: the filter of elevation pictures. It turns a 16-bit bitmap of
// signed heights in metres into a 5-6-5 colour picture tinted by the hypsometric
// ramp, optionally hill-shaded and with contour lines that continue across tile
// borders when the neighbouring tiles are given. Nodes without data get a colour of
// their own, which the chart of the picture takes as its transparent colour.

#include "drawing/Filtro_dib.h"
#include "drawing/Objetos_idc.h"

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
    // A sample that holds no height: the no-data value, or one below -9998 (the
    // void values of the usual formats).
    bool Sin_Dato(int v) const { return v == sin_dato || v < -9998; }

    // The word of a node without data, no height's colour, and that word read back
    // as a colour (what a chart's transparent colour compares with).
    static constexpr uint16_t Palabra_Sin_Dato = 0xF81F;
    static TColorIG Color_Sin_Dato();

    // The ramp of the tints (not owned); the program's hypsometric ramp when none is
    // given.
    void Pon_Rampa(TColorVariableParams* rampa) { rampa_ = rampa; }

private:
    TColorVariableParams* rampa_ = nullptr;
};
