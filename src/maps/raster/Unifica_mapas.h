#pragma once
// The map merge: what the view shows of the charts over a rectangle, rendered strip
// by strip at a chosen resolution into one new calibrated raster map, which then
// replaces the charts it was made from.

#include "base/Dstring.h"

#include <vector>

class TRectCoord;
class TVisor_ZarvoGPS;

// The parameter text: fields separated by ","; an empty or absent field keeps its
// default.
struct TParamsUnifica {
    DString fichero_mapa;   // 0: the calibration file, empty: the image's
    DString fichero_imagen; // 1: empty: asked
    double resolucion = -1; // 2: metres per pixel; 0 the most detailed chart's; below -0.9 the view's
    double compresion = -1; // 3
    bool hay_datos = false; // 4 given: the tracks-and-waypoints question is not asked
    bool datos = false;
    bool hay_esquinas = false; // 5-8: two corners, degrees on WGS 84
    double esquinas[4] = {0, 0, 0, 0};
    int niveles = 1;                // 9: the pyramid levels of the own tiled format, bit k level 1/2^k
    std::vector<uint32_t> paleta;   // 10: hexadecimal colours separated by blanks, at most 256
};

TParamsUnifica Lee_Params_Unifica(const char* texto);

// How one level of W x H pixels is cut: `tiras` strips of `alto` rows (the last
// takes the rest) and columns of `ancho` pixels (the last takes the rest), for a
// writer of stripe granularities gw and gh (gh below 1: one strip of all rows).
struct TPlanTiras {
    int tiras = 1, alto = 0, ancho = 0, columnas = 1;
};
TPlanTiras Plan_Tiras(int W, int H, int gw, int gh, int ancho_maximo = 8000);

// The whole merge on the user-interface thread, the rendering behind the wait
// window; the rectangle (null: the charts shown) is replaced by the parameter's
// corners when it gives them. Problems are shown in message boxes.
void Unifica_Mapas(TVisor_ZarvoGPS& visor, const char* parametro, const TRectCoord* rect);
