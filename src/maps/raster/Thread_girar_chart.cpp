#include "maps/raster/Thread_girar_chart.h"

TThreadGirarChart::TThreadGirarChart(TMapa*) : TThreadULX("TThreadGirarChart") {}

TThreadGirarChart::~TThreadGirarChart() = default;
