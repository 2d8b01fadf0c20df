#pragma once
// The small geometry of the drawing layer: integer device points and rectangles
// with their helpers, and quadrilaterals of four device corners (a rectangle that
// may be rotated on the screen).

#include "base/Matrix3.h"
#include "base/Rect_double.h"

#include <cstdint>

// An integer device point (y grows downwards). Doubles are truncated toward zero.
class TPointIG {
public:
    int32_t x = 0, y = 0;

    TPointIG() = default;
    TPointIG(int32_t x_, int32_t y_) : x(x_), y(y_) {}
    explicit TPointIG(const vector2D& v) : x(int32_t(v.x)), y(int32_t(v.y)) {}
    operator vector2D() const { return vector2D(x, y); }

    TPointIG operator+(const TPointIG& o) const { return {x + o.x, y + o.y}; }
    TPointIG operator-(const TPointIG& o) const { return {x - o.x, y - o.y}; }
    TPointIG& operator+=(const TPointIG& o)
    {
        x += o.x;
        y += o.y;
        return *this;
    }
    TPointIG operator*(double k) const { return {int32_t(x * k), int32_t(y * k)}; }
    TPointIG& operator*=(double k) { return *this = *this * k; }
    bool operator==(const TPointIG& o) const { return x == o.x && y == o.y; }
    bool operator!=(const TPointIG& o) const { return !(*this == o); }
    double Modulo() const;
};

int64_t Distancia2(const TPointIG& a, const TPointIG& b);
double Distancia2_D(const TPointIG& a, const TPointIG& b);
double Distancia2(const vector2D& a, const vector2D& b);

// Width and height of a text or a surface in pixels.
struct TSizeIG {
    int32_t cx = 0, cy = 0;
};

// An integer rectangle; right and bottom are exclusive where the painter takes
// them so.
struct TRect {
    int32_t left = 0, top = 0, right = 0, bottom = 0;

    TRect() = default;
    TRect(int32_t l, int32_t t, int32_t r, int32_t b) : left(l), top(t), right(r), bottom(b) {}
    int32_t Width() const { return right - left; }
    int32_t Height() const { return bottom - top; }
    bool operator==(const TRect& o) const
    {
        return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
    }
};

TRect Crea_Rect(const TPointIG& corner, int width, int height);
// Centre of a rectangle, in integer division.
TPointIG Rect_Centro(const TRect& r);
// Ordered bounds of the two points.
TRect Rect_de_Puntos(const TPointIG& a, const TPointIG& b);
void Copia_Rect(TRect& to, const TRect& from);
void Infla_Rect(TRect& r, int dx, int dy);
void Mueve_Rect(TRect& r, const TPointIG& d);
void Mueve_Rect(TRect& r, int dx, int dy);
void Normaliza_Rect(TRect& r);
// Touching rectangles intersect (in an empty rectangle).
bool Interseccion_Rect(const TRect& a, const TRect& b, TRect& out);
bool Rects_Intersectan(const TRect& a, const TRect& b);
bool Rect_Contiene_Rect(const TRect& a, const TRect& b);
// Borders included.
bool Punto_en_Rect(const TRect& r, const TPointIG& p);
void Anyade_Punto_Rect(TRect& r, const TPointIG& p);
// Height / width; 10000 for a width of 0.
double Aspecto_Rect(const TRect& r);
// Grows the width or the height of r about its centre to the aspect of model.
void Ajusta_Aspecto_Rect(TRect& r, const TRect& model);
// Cuts r at left + trunc(width * fraction) into a left and a right part.
void Divide_Rect(const TRect& r, TRect& left_part, TRect& right_part, double fraction);
TRect Rect_Cuadrado_Centrado(const TRect& r);
// Flips r within a surface of height h.
void Invierte_Rect(TRect& r, int h);
// A world rectangle (top the greatest y) rounded into one with top <= bottom.
TRect Rect_De_RectDouble(const TRectDouble& r);
TRect Rect_De_RectDouble_Redondeado(const TRectDouble& r);
// The linear map v -> a * v + b carrying s0 to d0 and s1 to d1 (a = b = 0 when
// either span is degenerate).
void Transformacion_Lineal(double s0, double s1, double d0, double d1, double& a, double& b);
// Extends a rectangle of doubles in device coordinates (its top the smallest y).
void Anyade_Punto_Rect_Dispositivo(TRectDouble& r, const vector2D& p);

// Four device corners: top-left, top-right, bottom-right, bottom-left.
struct Rect4 {
    vector2D p[4];
};

Rect4 Rect4_De_TRect(const TRect& r);
TRect Rect4_Caja_Entera(const Rect4& r);
TRectDouble Rect4_Caja(const Rect4& r);
