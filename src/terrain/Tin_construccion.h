#pragma once
// The construction of a landscape's triangles from its level, ridge and river
// lines: the lines in the plane of a projection, their crossings and heights, the
// contour cells and their triangulation, then the triangles in the landscape's own
// form. It pumps no events, so it runs on a worker behind the regeneration window;
// that window stops it through the relief stopper or the monitor.

#include "terrain/Triangulos.h"

#include <vector>

class TMonitorProc;
class TProyeccion;
class Ttin;

// What a construction made, for the window's and the runner's report.
struct TCuentas_Tin {
    int cruces = 0, contornos = 0, triangulos = 0;
    // The first triangle of every cell; the cells' triangles follow in cell order.
    std::vector<int> primer_triangulo;
};

// Rebuilds the triangles of the landscape in the projection (the map view's). The
// cells of the run stay in `contornos`, with the failed ones listed, for drawing. A
// fault in the user's lines sets the landscape's error position and is thrown as
// its text; the abort text of the stopper passes unchanged (a cancelled monitor,
// which may be null, raises the stopper); the landscape keeps its triangles on every failure. The
// caller holds the landscape's writer hold for the whole run. `plano` (may be null)
// receives the triangles in the projection's plane as they were built.
void Regenera_Tin(Ttin& tin, TProyeccion& proyeccion, TCjtoContornos& contornos, TMonitorProc* monitor,
                  TCuentas_Tin* cuentas = nullptr, TCjtoTriangulos3D* plano = nullptr);
