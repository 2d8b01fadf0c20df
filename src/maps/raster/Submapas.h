#pragma once
// TVecSubMapas: the layers of a multi-layer chart. TGestorSubcharts: one temporary
// chart per drawing thread, holding a resampled piece of a large image.

#include "base/Vectores_dg.h"
#include "data/Elemento_gps.h"

class TMapa;

class TVecSubMapas {
public:
    TVecSubMapas();
    ~TVecSubMapas();
};

class TGestorSubcharts {
public:
    explicit TGestorSubcharts(TMapa* propietario);
    ~TGestorSubcharts();
};
