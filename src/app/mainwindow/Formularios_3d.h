#pragma once
// The 3-D view frame as the main form reaches it: the 3-D command makes one over the
// document's data and docks it. The 3-D forms install the maker at start; with none
// installed the command does nothing.

#include "app/mainwindow/Frame_alojado.h"

#include <functional>

class QWidget;
class TRectCoord;
class TVisor_ZarvoGPS;

// The frame bound to the document over the area; the main form's command runner
// takes the commands that neither the frame nor its viewer runs.
using TCreaFrame3D = std::function<TFrameAlojado*(QWidget* padre, TVisor_ZarvoGPS& visor, const TRectCoord& area,
                                                  std::function<void(int id, bool repetida)> comanda)>;

void Instala_Frame_3D(TCreaFrame3D crea);
TFrameAlojado* Crea_Frame_3D(QWidget* padre, TVisor_ZarvoGPS& visor, const TRectCoord& area,
                             std::function<void(int id, bool repetida)> comanda);

// What the main window asks of the open 3-D view; empty while none is open.
struct TServicios3D {
    // The replay was played, paused, stopped or stepped by the main window: the
    // view follows it.
    std::function<void()> sigue_reproduccion;
    // The graphs frame opened, closed or changed: the view's graph strip follows.
    std::function<void()> graficas_cambiadas;
};
TServicios3D& Servicios_3D();
