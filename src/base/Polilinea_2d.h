#pragma once
// TPoliLinea2D: an owning list of 2-D points forming a polyline, with its
// crossing queries against a segment.

#include "base/Matrix3.h"
#include "base/Vectores_dg.h"

#include <new>

class TSegmento2D;

class TPoliLinea2D : public VectorP<vector2D> {
public:
    TPoliLinea2D() : VectorP<vector2D>(30, 30, true) {}

    void Anyadir(const vector2D& p) { Inserta(Comprueba_Memoria_VectoresDG(new (std::nothrow) vector2D(p))); }
    // Copies of every present point of the other list, in index order.
    void Anyadir_Todos(const VectorI<vector2D>& otra);
    void Invierte();
    void Intercambia(int i, int j);
    // Appends a copy of the first point (also when already closed).
    void Cierra();
    // The first edge that crosses s properly or at an end; x receives the point.
    bool Corta_Segmento(const TSegmento2D& s, vector2D& x) const;
    // Proper crossings with s: counts up to two, copying the first two found.
    int Puntos_Corte(const TSegmento2D& s, vector2D& primero, vector2D& segundo) const;
};
