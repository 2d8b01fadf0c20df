/*
 * Takes geographic positions to projected world units and on to device pixels, and back again, and
 * draws world-unit shapes along the same path. A position goes through Coord_a_Mundo and then
 * Mundo_a_Pixel; the way back is Pixel_a_Mundo followed by the projection's inverse. With
 * modo_grados set, longitude and latitude serve directly as world x and y. The shape methods fill
 * one shared point buffer, so a pointer into it must not be kept from one shape to the next.
 */
#include "drawing/Idc_coord.h"

#include "base/Rect_double.h"
#include "coords/Proyeccion.h"
#include "coords/Punt_coords.h"
#include "coords/Punto_proy.h"
#include "coords/Punto_utm.h"
#include "coords/Rect_coordf.h"

#include <cmath>
#include <memory>

TModoRepintado Modo_Repintado_Total{1, 0, 0};

// ---- IDCvar ----

void IDCvar::MoveTo_Mundo(double x, double y)
{
    TPointIG p;
    Mundo_a_Pixel(vector2D(x, y), p);
    MoveTo(p);
}

void IDCvar::LineTo_Mundo(double x, double y)
{
    TPointIG p;
    Mundo_a_Pixel(vector2D(x, y), p);
    LineTo(p);
}

void IDCvar::Poligono_Mundo(const vector2D* puntos, int n)
{
    if (n < 1) return;
    TPointIG* b = Buffer_Puntos(n);
    for (int i = 0; i < n; i++) Mundo_a_Pixel(puntos[i], b[i]);
    Polygon(b, n);
}

void IDCvar::Polilinea_Mundo(const vector2D* puntos, int n, const TColorIG* colores, int ancho)
{
    if (n < 1) return;
    TPointIG* b = Buffer_Puntos(n);
    for (int i = 0; i < n; i++) Mundo_a_Pixel(puntos[i], b[i]);
    Pinta_Polilinea(b, n, colores, ancho);
}

// Slides p along the line through p and q until it reaches the row. With p (10, 20), q (30, 60)
// and row 100 the slope is 0.5 and p becomes (50, 100). A horizontal line never meets another row
// and would divide by zero, so p stays as it is.
void IDCvar::Mueve_a_Fila(TPointIG& p, const TPointIG& q, int fila)
{
    if (p.x == q.x) {
        p = {q.x, fila};
        return;
    }
    if (p.y == q.y) return;
    const double pendiente = double(p.x - q.x) / double(p.y - q.y);
    p = {Trunca_Dispositivo(q.x + pendiente * (fila - q.y)), fila};
}

bool IDCvar::Recorta_Segmento(const vector3D& a, const vector3D& b, TPointIG& pa, TPointIG& pb)
{
    if (!proyectivo) {
        pa = {Trunca_Dispositivo(a.x), Trunca_Dispositivo(a.y)};
        pb = {Trunca_Dispositivo(b.x), Trunca_Dispositivo(b.y)};
        return true;
    }
    // Rejected before the divisions below, so pa and pb keep their old values in this case.
    if (a.z < 0 && b.z < 0) return false;
    pa = {Trunca_Dispositivo(a.x / a.z), Trunca_Dispositivo(a.y / a.z)};
    pb = {Trunca_Dispositivo(b.x / b.z), Trunca_Dispositivo(b.y / b.z)};
    if (a.z <= 0 && b.z <= 0) return false;
    if (a.z > 0 && b.z > 0) return true;
    const int fila = GetRect().bottom;
    // Dividing by a negative z puts the point on the same image line but on the wrong side, so it
    // still gives the direction along which to slide it to the bottom row.
    if (a.z <= 0)
        Mueve_a_Fila(pa, pb, fila);
    else
        Mueve_a_Fila(pb, pa, fila);
    return true;
}

// The caller must have filled both shared buffers first: n points, and n bytes that are non-zero
// for points in front. Only points not in front are moved, and only towards neighbours in front,
// so the order of the loop does not affect the result.
void IDCvar::Recorta_Puntos_Fila(int n, int fila, bool cerrado)
{
    if (n < 1) return;
    TPointIG* p = Buffer_Puntos(n);
    const uint8_t* delante = Buffer_Bytes(n);
    for (int i = 0; i < n; i++) {
        if (delante[i]) continue;
        // A closed shape wraps round: with n = 4, point 0 has point 3 before it. In an open one -1
        // marks a missing neighbour.
        const int anterior = i > 0 ? i - 1 : cerrado ? n - 1 : -1;
        const int siguiente = i < n - 1 ? i + 1 : cerrado ? 0 : -1;
        if (anterior >= 0 && delante[anterior])
            Mueve_a_Fila(p[i], p[anterior], fila);
        else if (siguiente >= 0 && delante[siguiente])
            Mueve_a_Fila(p[i], p[siguiente], fila);
        else
            p[i].y = fila;
    }
}

void IDCvar::Polilinea_Ancho_Metros(const TPointIG* puntos, int n, double ancho_metros, double ancho_minimo)
{
    if (n < 2) return;
    auto ancho = [&](const TPointIG& p) {
        double a = ancho_metros * Pixels_Metro_Fila(p.y);
        if (a < ancho_minimo) a = ancho_minimo;
        if (a < 1) a = 1;
        return Trunca_Dispositivo(a);
    };
    for (int i = 1; i < n; i++) {
        const TPointIG &a = puntos[i - 1], &b = puntos[i];
        // Rows grow downwards, so a segment is skipped when even its lower end is not below the
        // horizon row.
        if ((a.y > b.y ? a.y : b.y) > Fila_Horizonte) Linea_Ancho_Variable(a, ancho(a), b, ancho(b));
    }
}

// ---- IDCcoord ----

namespace {

// The shared Lat/Long holder of the raw latitude/longitude mode.
TProyeccion& Proyeccion_Grados()
{
    static const std::unique_ptr<TProyeccion> p = [] {
        auto q = std::make_unique<TProyeccion>();
        q->Set_Tipo(1);
        return q;
    }();
    return *p;
}

// Lies far off the surface, so a caller that ignores a false result does not draw at a plausible
// place.
const vector2D Punto_Fallido(-10000, -10000);

} // namespace

IDCcoord::~IDCcoord()
{
    delete proyeccion_;
}

double IDCcoord::Pixels_Metro_Fila(int fila)
{
    // In perspective the scale grows linearly with the row: 0.5 at the top with a gradient of 0.01
    // gives 1.5 at row 100.
    if (proyectivo) return pixels_metro_arriba + fila * gradiente_pixels_metro;
    return pixels_metro_arriba > 0.0001 ? pixels_metro_arriba : Retorna_Escala();
}

TProyeccion* IDCcoord::Retorna_Proyeccion() const
{
    // Degrees mode wins over a projection of its own, and the holder returned is shared by all
    // contexts, so changing it would affect every one of them.
    if (modo_grados) return &Proyeccion_Grados();
    if (proyeccion_ && !proyeccion_->No_Definida()) return proyeccion_;
    return nullptr;
}

void IDCcoord::Set_Proyeccion(const TProyeccion& p)
{
    // An equal projection is left in place, which keeps repeats out of the history.
    if (proyeccion_ && proyeccion_->Igual(p)) return;
    auto copia = std::make_unique<TProyeccion>();
    copia->Copia(&p);
    copia->Set_Metros_LatLon(true);
    if (proyeccion_) {
        // The replaced projection moves to the history instead of being deleted; at ten entries
        // the oldest goes first to make room.
        if (historial_.Num() > 9) historial_.Borra(0);
        historial_.Inserta(proyeccion_);
    }
    proyeccion_ = copia.release();
}

void IDCcoord::Borra_Proyeccion()
{
    // Unlike a replacement, this skips the history and destroys the object, so pointers obtained
    // from Retorna_Proyeccion become invalid.
    delete proyeccion_;
    proyeccion_ = nullptr;
}

bool IDCcoord::Coord_a_Mundo(const TPuntoCoord& c, vector3D& w) const
{
    if (modo_grados) {
        w = {c.longitud, c.latitud, 0};
        return true;
    }
    if (!proyeccion_ || !c.Es_Valido()) return false;
    return proyeccion_->Coord_a_Proy(c, w, -1);
}

bool IDCcoord::Coord_a_Pixel(const TPuntoCoord& c, vector2D& p)
{
    vector3D w;
    if (!Coord_a_Mundo(c, w)) {
        p = Punto_Fallido;
        return false;
    }
    Mundo_a_Pixel(w, p);
    return true;
}

bool IDCcoord::Coord_a_Pixel(const TPuntoCoord& c, TPointIG& p)
{
    vector2D d;
    // On failure p keeps its old value here, while the vector2D overload sets the failure point.
    if (!Coord_a_Pixel(c, d)) return false;
    p = {Trunca_Dispositivo(d.x), Trunca_Dispositivo(d.y)};
    return true;
}

bool IDCcoord::Proy_a_Pixel(const TPuntoProy& pp, vector2D& p)
{
    vector3D w(pp.x, pp.y, 0);
    bool ok;
    if (modo_grados) {
        ok = proyeccion_ != nullptr;
    } else {
        // Outside degrees, a pair within 0.001 of zero on both axes counts as unset; (0, 500)
        // passes. An unset or out-of-range point returns false without touching p.
        const bool valido = pp.sistema == Sistema_Grados ? std::fabs(pp.x) < 190 && std::fabs(pp.y) < 100
                                                         : std::fabs(pp.x) > 0.001 || std::fabs(pp.y) > 0.001;
        if (!valido) return false;
        ok = proyeccion_ && proyeccion_->PuntoProy_a_Proy(pp, w, -1);
    }
    if (!ok) {
        p = Punto_Fallido;
        return false;
    }
    Mundo_a_Pixel(w, p);
    return true;
}

bool IDCcoord::Coord_a_Homogeneo(const TPuntoCoord& c, vector3D& h)
{
    vector3D w;
    if (!proyeccion_ || !Coord_a_Mundo(c, w)) {
        // The third component is 1 so that the perspective division leaves the point at -10000,
        // off the surface.
        h = {-10000, -10000, 1.0};
        return false;
    }
    return Mundo_a_Homogeneo(vector2D(w.x, w.y), h);
}

bool IDCcoord::XY_a_Pixel(const vector2D& w, TPointIG& p)
{
    if (!proyeccion_) {
        p = {-10000, -10000};
        return false;
    }
    Mundo_a_Pixel(vector3D(w.x, w.y, 0), p);
    return true;
}

bool IDCcoord::Pixel_a_Coord(const vector2D& p, TPuntoCoord& c)
{
    vector2D w;
    Pixel_a_Mundo(p, w);
    if (!proyeccion_ || modo_grados) {
        c.Pon_Grados(w);
        return true;
    }
    // A converted position outside the valid degrees also returns false, but c keeps it; only a
    // failed conversion resets c to zeros.
    if (proyeccion_->XY_a_Coord(w, c, -1)) return c.Grados_Validos();
    c.Set_UTM(TPuntoUTM(0, 0, 0, 0));
    return false;
}

bool IDCcoord::Pixel_a_Coord(const TPointIG& p, TPuntoCoord& c)
{
    return Pixel_a_Coord(vector2D(p.x, p.y), c);
}

bool IDCcoord::Pixel_a_Proy(const vector2D& p, TPuntoProy& pp)
{
    vector2D w;
    Pixel_a_Mundo(p, w);
    if (!proyeccion_ || modo_grados) {
        pp.x = w.x;
        pp.y = w.y;
        return true;
    }
    if (proyeccion_->Proy_a_PuntoProy(vector3D(w.x, w.y, 0), pp, -1)) {
        TPuntoCoord c;
        return pp.A_Coord(c, -1) && c.Grados_Validos();
    }
    TPuntoCoord cero;
    cero.Set_UTM(TPuntoUTM(0, 0, 0, 0));
    pp.Set_Coord(cero);
    return false;
}

bool IDCcoord::Rect_Visible(const TRectCoord& r)
{
    if (!r.Es_Valido()) return false;
    TPuntoCoord e[4];
    r.Esquinas(e[0], e[1], e[2], e[3]);
    TPointIG p[4];
    int convertidas = 0;
    for (int i = 0; i < 4; i++) convertidas += Coord_a_Pixel(e[i], p[i]);
    // In perspective the corners are not compared with the edges; one convertible corner is
    // enough.
    if (proyectivo) return convertidas > 0;
    const TRect v = GetRect();
    auto todas = [&](auto condicion) {
        for (const TPointIG& q : p)
            if (!condicion(q)) return false;
        return true;
    };
    // Hidden only when all four corners lie beyond the same edge. On a surface 800 wide, corners
    // at x 810 to 900 are hidden, but corners at -50 and 900 count as visible because the
    // rectangle may cross the view.
    return !(todas([&](const TPointIG& q) { return q.x >= v.right; }) ||
             todas([&](const TPointIG& q) { return q.x <= v.left; }) ||
             todas([&](const TPointIG& q) { return q.y <= v.top; }) ||
             todas([&](const TPointIG& q) { return q.y >= v.bottom; }));
}

bool IDCcoord::Rect_a_Coords(const TRect& r, TRectCoord& rc)
{
    TPuntoCoord a, b;
    // The results of both conversions are ignored; only an exception makes this method fail.
    try {
        Pixel_a_Coord(TPointIG(r.left, r.top), a);
        Pixel_a_Coord(TPointIG(r.right, r.bottom), b);
    } catch (...) {
        return false;
    }
    rc.Vacia();
    rc.Anyadir_Punto(a, 0, true);
    rc.Anyadir_Punto(b, 0, true);
    return true;
}

bool IDCcoord::Coords_a_Rect(const TRectCoord& rc, TRect& r)
{
    if (!rc.Es_Valido()) return false;
    try {
        TPuntoCoord a, b;
        a.Set_Proy(rc.p1, -1);
        b.Set_Proy(rc.p2, -1);
        TPointIG pa, pb;
        // Only p1 and p2 are converted, so the rectangle spans these two pixels whatever the other
        // two corners would give.
        if (!Coord_a_Pixel(a, pa) || !Coord_a_Pixel(b, pb)) return false;
        r = Rect_de_Puntos(pa, pb);
    } catch (...) {
        return false;
    }
    return true;
}

bool IDCcoord::Coords_a_RectDouble(const TRectCoord& rc, TRectDouble& r)
{
    if (!rc.Es_Valido()) return false;
    TPuntoCoord a, b;
    a.Set_Proy(rc.p1, -1);
    b.Set_Proy(rc.p2, -1);
    vector2D pa, pb;
    if (!Coord_a_Pixel(a, pa) || !Coord_a_Pixel(b, pb)) return false;
    // Starts with no area at the first corner, so adding the second works whichever way the axes
    // run. Exceptions pass through to the caller here, unlike in Coords_a_Rect.
    r = TRectDouble(pa.x, pa.x, pa.y, pa.y);
    r.Anyadir_Punto(pb.x, pb.y);
    return true;
}

double IDCcoord::Retorna_Metros_Pixel()
{
    const double e = Retorna_Escala();
    // A scale of 0.25 pixels per unit gives 4 units per pixel.
    return e < 0.00001 ? 0 : 1 / e;
}

void IDCcoord::Calcula_Extension(TRectCoordf& r)
{
    int32_t ancho = 0, alto = 0;
    GetSize(ancho, alto);
    const TPointIG esquinas[4] = {{0, 0}, {ancho, alto}, {0, alto}, {ancho, 0}};
    for (const TPointIG& e : esquinas) {
        TPuntoCoord c;
        Pixel_a_Coord(e, c);
        r.Anyadir_Punto(c);
    }
}
