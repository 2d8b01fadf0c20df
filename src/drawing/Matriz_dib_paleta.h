#pragma once
// TMatrizDibPaleta: the colour-to-index cache of one colour table, 2^24 entries
// of 16 bits (32 MiB) indexed by the colour value; -1 while a colour's index is
// not yet known. One table serves many images reduced to the same colours.

#include "drawing/Objetos_idc.h"

#include <cstdint>
#include <memory>

class TMatrizDibPaleta {
public:
    TMatrizDibPaleta();
    int16_t Retorna(TColorIG c) const { return tabla_[c.color & 0xFFFFFF]; }
    void Pon(TColorIG c, int16_t indice) { tabla_[c.color & 0xFFFFFF] = indice; }

private:
    std::unique_ptr<int16_t[]> tabla_;
};
