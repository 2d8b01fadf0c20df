#pragma once
// The grid of the fleet's mobiles as the main form reaches it: the data-field panel
// docks it beside itself. The real-time forms install the maker at start; with none
// installed no grid is made.

#include "app/mainwindow/Frame_alojado.h"

#include <functional>

class QWidget;
class TElementoGPS;
class TVisor_ZarvoGPS;

// What the main form does for the grid: a mobile was chosen in it (the fleet follows
// it), and the properties of a mobile were asked for.
struct TCallbacksListaMoviles {
    std::function<void()> elegido;
    std::function<void(TElementoGPS* movil)> propiedades;
};

// The grid bound to the viewer's fleet.
using TCreaListaMoviles =
    std::function<TFrameAlojado*(QWidget* padre, TVisor_ZarvoGPS& visor, const TCallbacksListaMoviles& callbacks)>;

inline TCreaListaMoviles& Crea_Lista_Moviles()
{
    static TCreaListaMoviles crea;
    return crea;
}
