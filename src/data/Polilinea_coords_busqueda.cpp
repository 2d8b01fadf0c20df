// What lies under a screen point or near a projected point, which vertices a screen
// rectangle holds, the point at a distance along the line, kilometre posts, end
// azimuths, and the 3-D form that the nearest-point search runs on.

#include "coords/Polilinea_3d.h"
#include "coords/Proyeccion.h"
#include "data/Polilinea_coords.h"
#include "drawing/Idc_coord.h"
#include "drawing/Rect4_ig.h"

#include <algorithm>

namespace {

// A vertex is hit closer than 10 pixels, a segment closer than 4.
constexpr double Radio2_Vertice = 100;
constexpr double Radio_Segmento = 4;
// Below this a stretch has no direction (metres).
constexpr double Tramo_Minimo_Rumbo = 0.5;
constexpr double Distancia_Rumbo_Defecto = 20;

} // namespace

void TPolilineaCoords::Convierte_a_3D(TPolilinea3Drel& destino, TProyeccion* proyeccion,
                                      double espaciado_minimo)
{
    destino.Vacia();
    if (!Calcula_Proyectados(proyeccion, false)) return;
    // The spacing is measured from the last point kept (from the point just before, a
    // densely drawn stretch would lose every point), and the line's end is always
    // kept, in place of a kept point too close to it: a ring stays closed.
    vector2D anterior;
    auto anyade = [&](int i, bool primero, bool fin) {
        const vector2D& p = proyectados.Elem(i);
        const bool cerca = !primero && Distancia(p, anterior) <= espaciado_minimo;
        if (cerca && !fin) return;
        if (cerca && destino.Num() > 1) destino.Borra(destino.Num() - 1);
        destino.Anyade_Punto(new vector3D(p.x, p.y, Altitud_Punto(i)));
        anterior = p;
    };
    const int n = proyectados.Num();
    const bool anillo = tipo == Polilinea_Cerrada || tipo == Polilinea_Poligono;
    for (int i = 0; i < n; i++) anyade(i, i == 0, i == n - 1 && !anillo);
    if (anillo) anyade(0, false, true);
    destino.tipo = tipo;
}

double TPolilineaCoords::Distancia_Punto(const vector2D& punto, TProyeccion* proyeccion, int& indice,
                                         vector2D* pie)
{
    TPolilinea3Drel linea;
    Convierte_a_3D(linea, proyeccion, -1);
    // The jump from a part's last point to the next part's first is no segment.
    VectorF<bool> mascara;
    if (Num_Partes() > 0 && linea.Num() > 1) {
        mascara.Dimensiona(linea.Num() - 1);
        for (int i = 0; i < mascara.Num(); i++) mascara[i] = !Es_Fin_Parte(i);
    }
    return linea.Punto_Mas_Cercano(punto, indice, &mascara, pie);
}

bool TPolilineaCoords::Punto_Mas_Cercano(const TPuntoCoord& punto, int& indice, TProyeccion* proyeccion,
                                         TPuntoCoord* pie)
{
    vector2D q, f;
    if (!proyeccion || !proyeccion->Coord_a_XY(punto, q, -1)) return false;
    if (Distancia_Punto(q, proyeccion, indice, &f) < 0) return false;
    if (pie) proyeccion->XY_a_Coord(f, *pie, -1);
    return true;
}

bool TPolilineaCoords::Busca_Pixel(const TPointIG& punto, int& vertice, int& vertice_real, IDCcoord& dc,
                                   int& tramo)
{
    TPuntoCoord c;
    if (!dc.Pixel_a_Coord(punto, c)) return false;
    // The extent is grown by the hit radius: a straight horizontal or vertical line,
    // or a single point, has an extent without inside.
    TRectCoordf zona;
    zona.Anyadir_Punto(c);
    for (const TPointIG d : {TPointIG(-10, -10), TPointIG(10, -10), TPointIG(10, 10), TPointIG(-10, 10)}) {
        TPuntoCoord e;
        if (dc.Pixel_a_Coord(punto + d, e)) zona.Anyadir_Punto(e);
    }
    if (!extremos.Es_Valido() || !zona.Intersecta(extremos)) return false;
    TProyeccion* proyeccion = dc.Retorna_Proyeccion();
    if (!Calcula_Proyectados(proyeccion, dc.modo_grados != 0)) return false;
    tramo = -1;
    const vector2D q(punto);
    const int n = proyectados.Num();
    for (int i = 0; i < n; i++) {
        vector2D s;
        if (!dc.Mundo_a_Pixel(proyectados.Elem(i), s)) continue;
        if (Distancia2_2D(s, q) < Radio2_Vertice) {
            vertice_real = i;
            vertice = i == 0 ? -1 : i;
            return true;
        }
    }
    if (n < 2 || !proyeccion) return false;
    vector2D w;
    int indice = -1;
    if (!dc.Pixel_a_Mundo(q, w)) return false;
    double d = Distancia_Punto(w, proyeccion, indice, nullptr);
    if (d < 0) return false;
    double fx = 1, fy = 1;
    proyeccion->Factores_Escala(c, fx, fy);
    d *= (fx + fy) / 2 * dc.Retorna_Escala();
    if (d >= Radio_Segmento) return false;
    vertice = vertice_real = -1;
    tramo = indice;
    return true;
}

bool TPolilineaCoords::Busca_Punto_Pantalla(const TPointIG& punto, IDCcoord* vista, int& indice)
{
    int vertice = -1, tramo = -1;
    return vista && Busca_Pixel(punto, vertice, indice, *vista, tramo);
}

void TPolilineaCoords::Indices_en_Rect(const TRect& rect, int& primero, int& ultimo, IDCcoord& dc)
{
    primero = ultimo = -1;
    for (int i = 0; i < puntos.Num(); i++) {
        TPointIG p;
        if (!dc.Coord_a_Pixel(puntos.Elem(i), p) || !Punto_en_Rect(rect, p)) continue;
        if (primero < 0) primero = i;
        ultimo = i;
    }
}

bool TPolilineaCoords::Punto_en_Km(double km, TPuntoCoord& punto) const
{
    double resto = km * 1000;
    if (!(resto >= 0)) return false;
    for (int k = 1; k < puntos.Num(); k++) {
        const TPuntoCoord &a = puntos.Elem(k - 1), &b = puntos.Elem(k);
        const double d = a.Distancia(b, 1);
        if (d < 0) return false;
        if (resto < d && d > 0.001) {
            const double f = resto / d;
            punto = b;
            punto.Pon_Grados(vector2D(a.longitud + (double(b.longitud) - a.longitud) * f,
                                      a.latitud + (double(b.latitud) - a.latitud) * f));
            return true;
        }
        resto -= d;
    }
    return false;
}

bool TPolilineaCoords::Datos_Km(int vertice, int32_t& pk, double& pk_metros) const
{
    if (tipo != Polilinea_Linea) return true;
    int poste = 0;
    double valor = 0;
    for (int k = std::min(vertice, puntos.Num() - 1); k >= 0; k--)
        if (puntos.Elem(k).Pk() >= -0.01) {
            poste = k;
            valor = puntos.Elem(k).Pk();
            break;
        }
    pk = int32_t(valor + 0.001);
    pk_metros = Distancia_Entre(poste, vertice);
    return true;
}

double TPolilineaCoords::Rumbo_Extremo(bool final, double metros) const
{
    const int n = puntos.Num();
    if (n < 2) return 0;
    if (metros < 0) metros = Distancia_Rumbo_Defecto;
    int a = 0, b = 0;
    if (!final) {
        while (b < n - 1 && puntos.Elem(0).Distancia(puntos.Elem(b), 1) < metros) b++;
    } else {
        a = b = n - 1;
        while (a > 0 && puntos.Elem(a).Distancia(puntos.Elem(n - 1), 1) < metros) a--;
    }
    const TPuntoCoord &p = puntos.Elem(a), &q = puntos.Elem(b);
    if (p.Distancia(q, 1) < Tramo_Minimo_Rumbo) return 0;
    return p.Rumbo(q);
}
