#pragma once
// Tgpc_polygon: the owner of one clipper polygon (contours, each possibly a hole)
// and the only door to polygon clipping: boolean operations, rectangles, boxes,
// inflation, horizontal cuts and the removal of holes.

#include "base/Gpc_resultado.h"
#include "base/Matrix3.h"
#include "base/Vectores_dg.h"

class TRectDouble;

class Tgpc_polygon {
public:
    Tgpc_polygon() = default;
    Tgpc_polygon(const Tgpc_polygon&) = delete;
    Tgpc_polygon& operator=(const Tgpc_polygon&) = delete;
    ~Tgpc_polygon() { Libera_Poligono(p_); }

    // r := a op b with the clipper's codes (0 difference, 1 intersection,
    // 2 exclusive-or, 3 union); false, with r empty, for an unknown code or a
    // coordinate that is not finite.
    static bool Opera(int op, const Tgpc_polygon& a, const Tgpc_polygon& b, Tgpc_polygon& r);

    // Sizes the wrapper (its previous polygon released) as n outer contours with
    // room for vertices[c] vertices each.
    void Dimensiona(int n, const int* vertices);
    void Pon_Vertice(int c, int i, const vector2D& v);
    int Num_Contornos() const { return p_.num_contornos; }
    int Num_Vertices(int c) const;
    vector2D Vertice(int c, int i) const;
    // The hole flag of a clip result; false without hole flags.
    bool Es_Agujero(int c) const;
    void Intercambia(Tgpc_polygon& o);
    // One contour: (left, bottom), (right, bottom), (right, top), (left, top).
    void Rectangulo(const TRectDouble& r);
    // Bounding box of every vertex; r untouched without vertices.
    void Caja(TRectDouble& r) const;
    // Moves every vertex by a along its outward direction.
    void Engorda(double a);
    // The polygon cut along the horizontal line at the mean height of contour c.
    void Divide(int c, Tgpc_polygon& inferior, Tgpc_polygon& superior) const;
    // Replaces every polygon of the list that has a hole by hole-free pieces.
    static void Quita_Agujeros(VectorP<Tgpc_polygon>& lista);

private:
    void Comprueba(int c, int i) const;
    // Drops the hole contours that enclose no area; answers the first hole left or -1.
    int Primer_Agujero();

    TPoligono_Gpc p_;
};
