/*
 * Sets each cache entry to -1, since new leaves the array uninitialised.
 */
#include "drawing/Matriz_dib_paleta.h"

#include <algorithm>

TMatrizDibPaleta::TMatrizDibPaleta() : tabla_(new int16_t[1 << 24])
{
    std::fill(tabla_.get(), tabla_.get() + (1 << 24), int16_t(-1));
}
