#include "coords/Polilinea_3d.h"

#include "base/Segmentos.h"

namespace {

bool Permitido(const VectorF<bool>* mascara, int i)
{
    return !mascara || i >= mascara->Num() || mascara->Elem(i);
}

} // namespace

double TPolilinea3D::Punto_Mas_Cercano(const vector2D& q, int& indice, const VectorF<bool>* mascara,
                                       vector2D* pie) const
{
    const int n = Num();
    if (n == 0) return -1;
    auto xy = [this](int i) { return vector2D(Elem(i).x, Elem(i).y); };
    if (n == 1) {
        indice = 0;
        if (pie) *pie = xy(0);
        return Distancia(q, xy(0));
    }
    // Inner feet on the segments first; a vertex must be strictly nearer to win.
    double mejor = -1;
    int tramo = -1;
    vector2D hallado;
    for (int r = 1; r < n; r++) {
        if (!Permitido(mascara, r - 1)) continue;
        vector2D f;
        const double d = Distancia_Pie_Segmento(q, xy(r - 1), xy(r), &f);
        if (d >= 0 && (tramo < 0 || d < mejor)) {
            mejor = d;
            tramo = r - 1;
            hallado = f;
        }
    }
    int vertice = -1;
    for (int j = 0; j < n; j++) {
        if (!Permitido(mascara, j)) continue;
        const double d = Distancia(q, xy(j));
        if ((tramo < 0 && vertice < 0) || d < mejor) {
            mejor = d;
            vertice = j;
            hallado = xy(j);
        }
    }
    if (tramo < 0 && vertice < 0) return -1;
    if (pie) *pie = hallado;
    if (vertice < 0) {
        indice = tramo;
        return mejor;
    }
    // An inner vertex answers the segment on its nearer neighbour's side, so that a
    // point inserted after the index lands between the vertex and that neighbour.
    indice = vertice;
    if (vertice > 0 && vertice < n - 1 && Distancia(q, xy(vertice + 1)) >= Distancia(q, xy(vertice - 1)))
        indice = vertice - 1;
    return mejor;
}
