#pragma once
// TThreadGirarChart: a chart's worker thread, which loads the chart's data or turns
// its image in the background so that the view stays responsive.

#include "base/Dstring.h"
#include "base/Thread_ulx.h"

class TMapa;

class TThreadGirarChart : public TThreadULX {
public:
    explicit TThreadGirarChart(TMapa* chart);
    ~TThreadGirarChart() override;
};
