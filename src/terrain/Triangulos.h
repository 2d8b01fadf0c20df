#pragma once
// Triangles of a landscape under construction: every contour cell is filled by an
// advancing front whose edges each take the best polygon point to their right,
// neighbouring triangles are linked, and the vertices get normals averaged over
// the triangles that share their position.

#include "drawing/Objetos_idc.h"
#include "terrain/Contornos.h"

#include <cmath>
#include <cstdint>

// A vertex: a point of the cell polygon (its index there) or -1. Two vertices are
// the same when their indices are.
class TPuntTr : public vector3D {
public:
    TPuntTr() : vector3D(0, 0, 0) {}
    TPuntTr(const vector3D& p, int32_t i) : vector3D(p), indice(i) {}
    int32_t indice = -1;
};

class TArista {
public:
    TArista() {}
    TArista(const TPuntTr& a, const TPuntTr& b, int32_t t = -1) : inicio(a), fin(b), triangulo(t) {}

    TPuntTr inicio, fin;
    // The triangle that made the edge, -1 for none.
    int32_t triangulo = -1;

    bool Igual(const TArista& o) const { return inicio.indice == o.inicio.indice && fin.indice == o.fin.indice; }
    bool Inversa(const TArista& o) const { return inicio.indice == o.fin.indice && fin.indice == o.inicio.indice; }
    // Strictly to the right: the cross product below -1e-9.
    bool A_La_Derecha(const vector2D& p) const;
    // For a point on the edge's line: 1 strictly inside, 0 outside, 2 at an end.
    int Posicion_En(const vector2D& x) const;
    // 1 proper crossing, 2 touching at an end, 0 the lines meet outside, 3 parallel
    // apart, 4 on one line apart, 5 overlapping, 7 a degenerate edge.
    int Relacion(const TArista& o) const;
    // Turns the edge so that the point no longer lies to its right.
    void Orienta(const vector2D& p);

private:
    void Coeficientes() const;
    bool Degenerada() const { return std::fabs(a_) + std::fabs(b_) < 1e-9; }
    // The edge's line a·x + b·y = c, computed on first use.
    mutable bool con_coeficientes_ = false;
    mutable double a_ = 0, b_ = 0, c_ = 0;
};

class TTriangulo3D {
public:
    TTriangulo3D() {}
    TTriangulo3D(const TPuntTr& a, const TPuntTr& b, const TPuntTr& c) : t{a, b, c} {}
    TTriangulo3D(const vector3D& a, const vector3D& b, const vector3D& c)
        : t{TPuntTr(a, -1), TPuntTr(b, -1), TPuntTr(c, -1)}
    {
    }

    TPuntTr t[3];
    // Taken over by the landscape only when tiene_color is set.
    TColorIG color;
    bool tiene_color = false;
    int32_t indice = -1;
    // Across sides t0-t1, t1-t2 and t2-t0; -1 without a neighbour.
    int32_t vecinos[3] = {-1, -1, -1};
    vector3D normales[3] = {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}};

    void Lados(TSegmento2D lados[3]) const;
    // The height of the triangle's plane at the point's x and y (t0's for a flat
    // triangle in the plane).
    double Altura(const vector2D& p) const;
    int Se_Solapan(const TTriangulo3D& o) const;
    double Area() const;
    // The upward unit normal, (0, 0, 1) for a degenerate triangle.
    void Normal(vector3D& n) const;
};

class TCjtoTriangulos3D : public VectorP<TTriangulo3D> {
public:
    TCjtoTriangulos3D() : VectorP<TTriangulo3D>(1000, 1000, true) {}

    // Fills the cell with triangles of its own polygon points, appended to the set.
    void Triangula(const TContorno& contorno);
    // Every vertex normal becomes the mean of the normals of the triangles that
    // hold a vertex within 2 of it in x and y.
    void Normales_Vertices();

private:
    class TFrente;
    void Enlaza_Vecinos(int a, int b);
};
