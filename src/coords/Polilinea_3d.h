#pragma once
// TPolilinea3D: a 3-D polyline of projected points (x, y and height in metres), an
// owning list with the cumulative distance along the line of every point, kept
// lazily: a flag raised whenever points change asks for a recomputation. All
// distances are in x and y; a height below -0.5 means unknown.
// TPolilinea3Drel: a line of a landscape under construction, with its crossings
// waiting to become nodes and the flags of the nodes it shares with other lines.
// TErrorTriang: the fault of a user's line found during the construction.

#include "base/Dstring.h"
#include "base/Matrix3.h"
#include "base/Segmentos.h"
#include "base/Vectores_dg.h"

#include <cstdint>

class TErrorTriang {
public:
    TErrorTriang(const DString& texto, const vector2D& donde) : mensaje(texto), posicion(donde) {}
    DString mensaje;
    vector2D posicion;
};

class TPolilinea3D : public VectorP<vector3D> {
public:
    TPolilinea3D() : VectorP<vector3D>(1000, 1000, true) {}

    // Takes ownership of the point, stored at the position (-1: at the end).
    void Anyade_Punto(vector3D* p, int posicion = -1)
    {
        distancias_obsoletas = true;
        Inserta(p, posicion);
    }
    void Vacia()
    {
        VectorP<vector3D>::Vacia();
        distancias_obsoletas = true;
    }

    // Distance in x and y from q to the line, -1 when it has no point (index left
    // alone) or the mask leaves nothing. `indice`: the segment whose inner foot is
    // nearest, or, when a vertex is nearer, the segment on that vertex's nearer side
    // (a first or last vertex gives its own index). `pie` (may be null) gets the
    // point found. Entry i of the mask false hides segment i and vertex i; a mask
    // shorter than the line (or none) allows the rest.
    double Punto_Mas_Cercano(const vector2D& q, int& indice, const VectorF<bool>* mascara,
                             vector2D* pie) const;

    // The distance along the line from the first point to point k.
    double Distancia_Acumulada(int k) const;
    // The first segment holding q within the tolerance (negative: 2.1), or -1.
    int Busca_Segmento(const vector3D& q, double tolerancia = -1) const;
    bool Segmento_Contiene(int k, const vector3D& q, double tolerancia) const;
    // The first point closer than 0.1 to q, or -1.
    int Busca_Vertice(const vector3D& q) const;
    // Along the line to a point on it; throws a text when q lies on no segment.
    double Distancia_Origen(const vector3D& q) const;
    double Distancia_Entre(const vector3D& a, const vector3D& b) const;
    // The unit 3-D direction at q, backward for sentido < 1 (at a vertex) or < 0
    // (inside a segment); throws a text when none can be taken.
    bool Vector_Director(const vector3D& q, int sentido, vector3D& direccion) const;
    // The height at q by interpolation between known heights, -1 when none.
    double Altura_En_Punto(const vector3D& q, bool solo_marcas, bool busca_desde_extremos,
                           bool tolera_desconocidas) const;
    // Whether a and b are neighbouring vertices (last and first of a closed line too).
    bool Son_Consecutivos(const vector3D& a, const vector3D& b) const;
    bool Cruza_Segmento(const vector3D& a, const vector3D& b) const { return Num_Cruces_Segmento(a, b) > 0; }
    int Num_Cruces_Segmento(const vector3D& a, const vector3D& b) const;
    // For a closed line: an odd number of crossings from the origin of the plane.
    bool Punto_Interior(const vector3D& q) const;
    bool Punto_Sobre_o_Interior(const vector3D& q) const;
    bool Tiene_Puntos_Sin_Altura() const;
    // At least 3 points, the first and the last closer than 5.0.
    bool Es_Cerrada() const;
    // The first crossing of two segments of the line, in `cruce`.
    bool Autocruce(vector2D& cruce) const;
    // The piece from a to b, both on the line, into `tramo`.
    void Extrae_Tramo(const vector3D& a, const vector3D& b, TPolilinea3D& tramo) const;
    bool Segmento(int k, TSegmento2D& s) const;

protected:
    // Deletes point k.
    void Quita_Punto(int k)
    {
        Borra(k);
        distancias_obsoletas = true;
    }

    mutable Vector<double> distancias{1000, 1000};
    mutable bool distancias_obsoletas = true;
};

class TPolilinea3Drel : public TPolilinea3D {
public:
    // Kinds of line: level, ridge and river (closed coordinate kinds are none).
    static constexpr int32_t Linea_Nivel = 0, Linea_Cresta = 1, Linea_Rio = 2;

    // Copies a crossing (position and height) to be inserted as a node.
    void Anyade_Cruce(const vector3D& c)
    {
        cruces.Inserta(new vector3D(c));
        distancias_obsoletas = true;
    }
    // Cuts a line of at least 3 points in two: this keeps the first half, `otra`
    // gets the second; they meet at the ends of `corte` (false: too few points).
    bool Divide_Cerrada(TPolilinea3Drel& otra, TSegmento2D& corte);
    // Turns the crossings into nodes, from the last one; a crossing on no segment
    // within the tolerance throws TErrorTriang (text 61) and stays listed.
    void Inserta_Nodos(double tolerancia);
    // Merges neighbours closer than the distance (nodes stay); true when any
    // point was removed.
    bool Simplifica(double distancia_minima);
    // One node flag per point.
    void Ajusta_Marcas();
    void Borra_Punto(int k);
    bool Es_Nodo(int k) const { return k < nodos.Num() && nodos.Elem(k); }

    int32_t usos = 0;
    VectorP<vector3D> cruces{1000, 1000, true};
    Vector<bool> nodos{1000, 1000};
    // The kind of the coordinate polyline.
    int32_t tipo = Linea_Nivel;
    bool seleccionada = false;
};
