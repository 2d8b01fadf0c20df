#pragma once
// What the main form reaches of the road-network builders: whether a chart's vector
// map can take a road network, and the build of its first network. The
// routing library installs them at start; until then no map takes one.

#include "base/Dstring.h"

class TElementoGPS;
class TMonitorProc;

struct TPeticionRed {
    // A chart that Admite takes.
    TElementoGPS* chart = nullptr;
    // Metres within which line ends are joined; also split the lines where they cross.
    double tolerancia = 0.5;
    bool intersecciones = false;
};

struct TCreadorRedes {
    // True with the datum of its data when the chart is a pure vector chart (a file
    // name, no image) whose vector part is an editable vector map.
    bool (*Admite)(TElementoGPS* chart, int& datum) = nullptr;
    // Builds the first network (made when missing) of the chart's vector map,
    // replacing what it held: from the MultiNet tables beside a shapefile, else from
    // the map's own lines. False with the error text.
    bool (*Crea)(TPeticionRed& peticion, TMonitorProc* monitor, DString& error) = nullptr;
};

void Instala_Creador_Redes(const TCreadorRedes& creador);
const TCreadorRedes& Creador_Redes();
