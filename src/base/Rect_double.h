#pragma once
// TRectDouble: a rectangle of doubles held as left, right, top, bottom (minimum
// x, maximum x, maximum y, minimum y in a y-up world): clipping bounds,
// bounding boxes and extents.

class TRectDouble {
public:
    double left = 0, right = 0, top = 0, bottom = 0;

    TRectDouble() = default;
    TRectDouble(double left_, double right_, double top_, double bottom_)
        : left(left_), right(right_), top(top_), bottom(bottom_)
    {
    }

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
};
