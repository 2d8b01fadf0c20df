#pragma once
// A calibration wizard for the main form's tests: it notes the chart it was opened
// on and docks an empty frame. The map forms in force before it come back when the
// object goes.
#include "app/mainwindow/Formularios_mapas.h"
#include "app/mainwindow/Frame_alojado.h"

class TInterfazMapa;

class TCalibracionPrueba {
public:
    TCalibracionPrueba() : antes_(Formularios_Mapas())
    {
        TFormulariosMapas f = antes_;
        f.Crea_Calibracion = [this](QWidget* padre, TVisor_ZarvoGPS&, TInterfazMapa& chart, std::function<void()>) {
            chart_ = &chart;
            return new TFrameAlojado(padre);
        };
        Instala_Formularios_Mapas(f);
    }
    ~TCalibracionPrueba() { Instala_Formularios_Mapas(antes_); }
    TCalibracionPrueba(const TCalibracionPrueba&) = delete;
    TCalibracionPrueba& operator=(const TCalibracionPrueba&) = delete;

    // The chart of the last wizard opened; null before any.
    TInterfazMapa* chart_ = nullptr;

private:
    TFormulariosMapas antes_;
};
