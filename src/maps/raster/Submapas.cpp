#include "maps/raster/Submapas.h"

#include "maps/raster/Mapa.h"

TVecSubMapas::TVecSubMapas() = default;
TVecSubMapas::~TVecSubMapas() = default;

TGestorSubcharts::TGestorSubcharts(TMapa*) {}
TGestorSubcharts::~TGestorSubcharts() = default;
