#pragma once
// TRectDouble: a rectangle of doubles held as left, right, top, bottom (minimum
// x, maximum x, maximum y, minimum y in a y-up world): clipping bounds,
// bounding boxes and extents, with containment and intersection tests.

class vector2D;

class TRectDouble {
public:
    double left = 0, right = 0, top = 0, bottom = 0;

    TRectDouble() = default;
    TRectDouble(double left_, double right_, double top_, double bottom_)
        : left(left_), right(right_), top(top_), bottom(bottom_)
    {
    }
    // The box of two corners: smaller and greater x, greater y as top.
    TRectDouble(const vector2D& a, const vector2D& b);

    // Grows by dx on both sides in x and by dy on both sides in y.
    void Amplia(double dx, double dy)
    {
        left -= dx;
        right += dx;
        top += dy;
        bottom -= dy;
    }
    // Extends the (valid) box so that it holds the point.
    void Anyadir_Punto(double x, double y)
    {
        if (x < left) left = x;
        if (x > right) right = x;
        if (y > top) top = y;
        if (y < bottom) bottom = y;
    }
    void Anyade_Rect(const TRectDouble& r);
    // Swaps left/right and top/bottom where reversed.
    void Normaliza();
    // Borders included.
    bool Contiene(const vector2D& p) const;
    // A geographic position (longitude, latitude); borders excluded.
    bool Contiene_Coord(double lon, double lat) const
    {
        return left < lon && lon < right && bottom < lat && lat < top;
    }
    // The same for a position type with longitud and latitud (TPuntoCoord).
    template <class Posicion> bool Contiene_Coord(const Posicion& c) const
    {
        return Contiene_Coord(c.longitud, c.latitud);
    }
    // False when the overlap is empty.
    static bool Interseccion(const TRectDouble& a, const TRectDouble& b, TRectDouble& out);
    // Overlap, borders included.
    static bool Intersecta(const TRectDouble& a, const TRectDouble& b);
    // Crossings of the segment a-b with the top, bottom, left and right sides: the
    // first goes to out1, the later ones to out2; answers their number.
    static int Corta_Segmento(const TRectDouble& r, const vector2D& a, const vector2D& b, vector2D& out1,
                              vector2D& out2);
};
