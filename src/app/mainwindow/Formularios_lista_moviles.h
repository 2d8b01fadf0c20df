#pragma once
// The grid of the fleet's mobiles as the main form reaches it: the data-field panel
// docks it beside itself. The real-time forms install the maker at start; with none
// installed no grid is made.

#include "app/mainwindow/Frame_alojado.h"

#include <functional>

class QWidget;
class TVisor_ZarvoGPS;

// The grid bound to the viewer's fleet.
using TCreaListaMoviles = std::function<TFrameAlojado*(QWidget* padre, TVisor_ZarvoGPS& visor)>;

inline TCreaListaMoviles& Crea_Lista_Moviles()
{
    static TCreaListaMoviles crea;
    return crea;
}
