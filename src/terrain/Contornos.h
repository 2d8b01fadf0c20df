#pragma once
// The contour cells of a landscape under construction: closed polygons cut out of
// the plane by the prepared lines, walked from crossing to crossing with the
// sharpest right turn, with duplicates and the outer boundary removed and the
// isolated and self-crossing cells reported.

#include "base/Dstring.h"
#include "drawing/Objetos_idc.h"
#include "terrain/Intersecciones.h"

class IDCcoord;

class TContorno {
public:
    // Mean of the polygon's points without the closing one.
    vector2D centro{0, 0};
    // Lines bounding the cell and crossings at its corners, each once, not owned.
    VectorP<TPolilinea3Drel> lineas{10, 10, false};
    VectorP<TInterseccion> cruces{10, 10, false};
    // Positive once closed.
    double area = 0;
    // First point repeated at the end; counter-clockwise once closed.
    TPolilinea3D poligono;
    // One per polygon point, true at a crossing.
    Vector<bool> nodos{100, 100};

    // Appends the point unless it lies closer than 10.0 (in 3-D) to the last one;
    // then a node only marks the last point.
    void Anyade_Punto(const vector3D& p, bool nodo);
    // Appends the piece of the line between two crossings on it.
    void Anyade_Tramo(TPolilinea3Drel& linea, const TInterseccion& a, const TInterseccion& b);
    void Registra_Cruce(TInterseccion& cruce);
    // Closes the polygon on its first point, takes its area and turns it
    // counter-clockwise.
    void Cierra();
    bool Calcula_Centro();
    // Bounded by at most 2 lines, none of them bounding another cell.
    bool Es_Aislado() const;
    bool Son_Consecutivos(const vector3D& a, const vector3D& b) const { return poligono.Son_Consecutivos(a, b); }
    bool Cruza_Segmento(const vector3D& a, const vector3D& b) const { return poligono.Cruza_Segmento(a, b); }
    bool Punto_Interior(const vector3D& p) const { return poligono.Punto_Interior(p); }
    bool Autocruce(vector2D& cruce) const { return poligono.Autocruce(cruce); }
    // The polygon filled with the colour, with its number (when not negative) beside
    // the centre.
    void Pinta(IDCcoord& dc, int numero, TColorIG color) const;
};

class TCjtoContornos {
public:
    VectorP<TContorno> contornos{100, 100, true};
    // Indices of the bad cells and the text that explains them.
    Vector<int32_t> errores{30, 30};
    DString texto_error;

    void Vacia()
    {
        contornos.Vacia();
        errores.Vacia();
        texto_error = "";
    }
    // Walks the cells from every crossing (only the selected ones in a partial
    // run), then removes the outer one.
    void Calcula_Contornos(TCjtoIntersecciones& cruces, bool solo_seleccionados);
    // Takes the cell unless it has no centre or one closer than 2.0 to a cell's.
    bool Anyade_Contorno(TContorno* contorno);
    void Quita_Exterior();
    void Marca_Aislados();
    // Throws TErrorTriang at the first cell whose polygon crosses itself.
    void Comprueba_Cruces();
    void Pinta_Errores(IDCcoord& dc) const;

private:
    bool Recorre_Contorno(TCjtoIntersecciones& cruces, int a, int dir, TContorno& contorno);
    bool Elige_Giro(TCjtoIntersecciones& cruces, int n, int previo, int32_t linea, int vuelta, int& dir);
};
