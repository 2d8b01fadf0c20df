#pragma once
// Printed map pages: the area chosen on the map and the paper pages that cover it,
// drawn as frames over the map view while the print setup is open (never on the
// paper); the filling of the area with pages for a print scale on the ground; a
// view's pixels a metre on the ground; and the scale text of the print setup.

#include "base/Dstring.h"
#include "base/Vectores_dg.h"
#include "coords/Punt_coords.h"
#include "coords/Punto_proy.h"

class IDCcoord;
class IDC_ZarvoGPS;

// One page: its corners (upper-left, upper-right, lower-right, lower-left as the view
// that made it shows them) and its centre.
class TPaginaPrint {
public:
    Vector<TPuntoCoord> esquinas{4, 4};
    TPuntoCoord centro;
};

class TMarcosPaginasPrint {
public:
    TRectCoord area;
    VectorP<TPaginaPrint> paginas{20, 20, true};

    // A page of W x H pixels of the view centred at c; false when a corner has no
    // position.
    bool Anyade_Pagina(const TPuntoCoord& c, IDCcoord& dc, int W, int H);
    void Borra_Paginas() { paginas.Vacia(); }
    // The area and the numbered pages; nothing on a printer (font scale above 1.1) or
    // without an area.
    void Pinta(IDCcoord& dc);

    // Fills the area with pages of the printer view's size: at the scale 1:N centred
    // on the area's centre (one page, or as many as cover the area), or with a scale
    // of -1 one page in a view fitted to the area. The columns and rows of pages go
    // to nx and ny when given. False when a page has no corners.
    bool Llena_Paginas(IDC_ZarvoGPS& impresora, double escala, bool varias, int* nx = nullptr,
                       int* ny = nullptr);
};

// Pixels of dc a metre on the ground at its pixel c: the geodesic distances between
// the pixels dx to either side and dy above and below c (at least one) against their
// distances in pixels; 0 when one of them has no position.
double Pixels_Metro_Suelo(IDCcoord& dc, const vector2D& c, double dx, double dy);

// The scale box's text of the print setup: the scale is raised by half a percent and
// kept to three significant digits; "1.000.000" for fit to paper (a scale of 0 or
// less, which stays as it is).
DString Texto_Escala_Impresion(double& escala);
// The scale read from the box's text without its "." (at least 1000), or -1 when no
// scale is asked for.
double Lee_Escala_Impresion(const char* texto, bool con_escala);
