#include "base/Poligono_2d.h"

#include "base/Rect_double.h"
#include "base/Segmentos.h"

#include <algorithm>
#include <cmath>
#include <new>

TPoligono2D::TPoligono2D(const vector2D (&esquinas)[4]) : Vector<vector2D>(5, 100)
{
    for (const vector2D& e : esquinas) Anyadir(e);
}

void TPoligono2D::Copia(const VectorI<vector2D>& puntos)
{
    Vacia();
    for (int i = puntos.Primero(); i < puntos.Primero() + puntos.Num(); i++)
        if (puntos.Existe(i)) Anyadir(puntos[i]);
}

namespace {

// One boundary of the clipping rectangle: a line x = v or y = v and the side kept.
struct TFrontera {
    bool vertical; // x = v
    bool minimo;   // keeps the side above v (strictly); otherwise the side up to v
    double v;

    bool Dentro(const vector2D& p) const
    {
        const double c = vertical ? p.x : p.y;
        return minimo ? c > v : c <= v;
    }
    // Crossing of the edge from c to q with the line.
    bool Corte(const vector2D& c, const vector2D& q, vector2D& x) const
    {
        const double d = vertical ? q.x - c.x : q.y - c.y;
        if (std::fabs(d) < 1e-6) return false;
        x = vertical ? vector2D(v, c.y + (q.y - c.y) * (v - c.x) / d)
                     : vector2D(c.x + (q.x - c.x) * (v - c.y) / d, v);
        return true;
    }
};

TPoligono2D* Recorta_Frontera(const TPoligono2D& p, const TFrontera& f)
{
    const int n = p.Num();
    if (n < 2) return nullptr;
    auto* r = Comprueba_Memoria_VectoresDG(new (std::nothrow) TPoligono2D());
    const vector2D* anterior = &p[n - 1];
    for (int i = 0; i < n; i++) {
        const vector2D& actual = p[i];
        const bool dentro = f.Dentro(actual), dentro_anterior = f.Dentro(*anterior);
        vector2D x;
        if (dentro != dentro_anterior && f.Corte(actual, *anterior, x)) r->Anyadir(x);
        if (dentro) r->Anyadir(actual);
        anterior = &actual;
    }
    if (r->Num() == 0) {
        delete r;
        return nullptr;
    }
    return r;
}

} // namespace

bool Recorta_Rectangulo(const VectorI<vector2D>& puntos, const TRectDouble& r, VectorP<TPoligono2D>& salida)
{
    salida.Vacia();
    auto* copia = Comprueba_Memoria_VectoresDG(new (std::nothrow) TPoligono2D());
    copia->Copia(puntos);
    salida.Inserta(copia);
    const TFrontera fronteras[4] = {
        {false, true, r.bottom}, {false, false, r.top}, {true, true, r.left}, {true, false, r.right}};
    for (const TFrontera& f : fronteras) {
        VectorP<TPoligono2D> siguiente(100, 100, true);
        for (int i = salida.Primero(); i < salida.Primero() + salida.Num(); i++)
            if (salida.Existe(i))
                if (TPoligono2D* p = Recorta_Frontera(salida[i], f)) siguiente.Inserta(p);
        salida.Vacia();
        // Hands the pieces over to the output list, which owns them from now on.
        while (siguiente.Num() > 0) {
            salida.Inserta(&siguiente[siguiente.Primero()]);
            siguiente.Quita(siguiente.Primero());
        }
    }
    return salida.Num() > 0;
}

bool Direccion_Vertice(const VectorI<vector2D>& puntos, int k, vector2D& d)
{
    const int b = puntos.Primero(), n = puntos.Num();
    const int anterior = k == b ? b + n - 1 : k - 1, siguiente = k == b + n - 1 ? b : k + 1;
    vector2D q = puntos[k] - puntos[anterior], s = puntos[k] - puntos[siguiente];
    q.Normaliza();
    s.Normaliza();
    d = q + s;
    const double c = q.Producto_Vectorial(s);
    // Rounding may take c just below -1, where the arc sine is still -pi/2.
    if (c < 0.99999999999 && Mat_asin(std::max(c, -1.0)) < 0.0001) d = q.Perpendicular();
    return d.Normaliza();
}

void Normal_Exterior(const VectorI<vector2D>& puntos, int k, vector2D& d)
{
    Direccion_Vertice(puntos, k, d);
    if (Contiene_Punto(puntos, puntos[k] + d * 0.0001)) d = -d;
}

bool Contiene_Punto(const VectorI<vector2D>& puntos, const vector2D& p)
{
    const int b = puntos.Primero(), n = puntos.Num();
    if (n < 3) return false;
    double xmin = puntos[b].x, xmax = xmin, ymax = puntos[b].y;
    for (int i = b + 1; i < b + n; i++) {
        xmin = std::min(xmin, puntos[i].x);
        xmax = std::max(xmax, puntos[i].x);
        ymax = std::max(ymax, puntos[i].y);
    }
    const double w = xmax - xmin;
    // A ray through a vertex would miss the crossing there: then the ray is
    // tilted and cast again.
    const double pendientes[] = {1.0, 0.6180339887498949, 0.3247179572447460, 1.7548776662466927};
    bool impar = false;
    for (double pendiente : pendientes) {
        const TSegmento2D rayo(p, vector2D(xmax + w, ymax + w * pendiente));
        int cortes = 0;
        bool vertice = false;
        vector2D x;
        auto cruza = [&](const vector2D& a, const vector2D& b) {
            const int r = TSegmento2D::Interseccion(TSegmento2D(a, b), rayo, x, -1.0);
            cortes += r == 1;
            vertice |= r == 3;
        };
        for (int i = b + 1; i < b + n; i++) cruza(puntos[i - 1], puntos[i]);
        cruza(puntos[b], puntos[b + n - 1]);
        impar = cortes % 2 == 1;
        if (!vertice) break;
    }
    return impar;
}
