#include "terrain/Tin_recorte.h"

#include "coords/Polilinea_3d.h"
#include "coords/Proyeccion.h"
#include "coords/Punto_proy.h"
#include "terrain/Luz.h"
#include "terrain/Tin.h"
#include "terrain/Triangulos.h"

#include <cmath>
#include <memory>
#include <utility>

namespace {

// Pieces smaller than this (square projection units) are dropped, not split.
constexpr double Area_Minima = 10.0;
// Two cut points closer than this make no split.
constexpr double Corte_Minimo = 1.0;

vector2D XY(const vector3D& v)
{
    return vector2D(v.x, v.y);
}

// Where the cut line meets a side: a proper crossing, or the lines' crossing outside
// the cut line when it lies on the side or at one of its ends. A line that only
// touches a vertex does not cut there, so a piece already cut along the line is not
// cut again.
bool Corte_Lado(const TSegmento2D& linea, const TSegmento2D& lado, vector2D& x)
{
    const int r = TSegmento2D::Interseccion(linea, lado, x, -1);
    return r == 1 || (r == 2 && TSegmento2D::Clasifica_Punto(lado, x, -1) != 0);
}

vector3D Con_Altura(const TTriangulo3D& t, const vector2D& p)
{
    return vector3D(p.x, p.y, t.Altura(p));
}

// The point inside the triangle or on its sides, in the plane.
bool Dentro_Triangulo(const TTriangulo3D& t, const vector2D& p)
{
    int positivos = 0, negativos = 0;
    for (int j = 0; j < 3; j++) {
        const vector2D a = XY(t.t[j]), b = XY(t.t[(j + 1) % 3]);
        const double giro = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
        positivos += giro > 0;
        negativos += giro < 0;
    }
    return positivos == 0 || negativos == 0;
}

// The largest extent of the triangle in x or y.
double Extension(const TTriangulo3D& t)
{
    double x0 = t.t[0].x, x1 = x0, y0 = t.t[0].y, y1 = y0;
    for (const TPuntTr& v : t.t) {
        x0 = std::min(x0, v.x), x1 = std::max(x1, v.x);
        y0 = std::min(y0, v.y), y1 = std::max(y1, v.y);
    }
    return std::max(x1 - x0, y1 - y0);
}

} // namespace

bool A_Triangulo3D(const TTriangulo& t, const TProyeccion& proyeccion, TTriangulo3D& r)
{
    for (int j = 0; j < 3; j++) {
        TPuntoProy p;
        p.Set_UTM(t.vertices[j]);
        vector3D v;
        if (!proyeccion.PuntoProy_a_Proy(p, v, -1)) return false;
        v.z = t.vertices[j].altitud * proyeccion.factor_vertical;
        r.t[j] = TPuntTr(v, -1);
        r.normales[j] = t.normales[j];
    }
    r.color = t.color;
    r.tiene_color = true;
    return true;
}

bool De_Triangulo3D(const TTriangulo3D& t, const TProyeccion& proyeccion, TTriangulo& r)
{
    for (int j = 0; j < 3; j++) {
        TPuntoProy p;
        if (!proyeccion.Proy_a_PuntoProy(t.t[j], p, -1) || !p.A_UTM(r.vertices[j], -1)) return false;
        r.vertices[j].altitud = p.altitud;
        r.normales[j] = t.normales[j];
    }
    r.color = t.tiene_color ? t.color : TTriangulo::Color_Defecto();
    return true;
}

bool Poligono_Zona(const TRectCoord& zona, const TProyeccion& proyeccion, TPolilinea3D& poligono)
{
    vector3D a, b;
    if (!proyeccion.PuntoProy_a_Proy(zona.p1, a, -1) || !proyeccion.PuntoProy_a_Proy(zona.p2, b, -1)) return false;
    for (const auto& [x, y] : {std::pair{a.x, a.y}, {b.x, a.y}, {b.x, b.y}, {a.x, b.y}, {a.x, a.y}})
        poligono.Anyade_Punto(new vector3D(x, y, 0));
    return true;
}

int Clasifica_Zona(const TPolilinea3D& zona, const TTriangulo3D& t)
{
    int dentro = 0;
    for (const TPuntTr& v : t.t)
        if (zona.Punto_Sobre_o_Interior(v)) dentro++;
    if (dentro == 3) return 1;
    if (dentro > 0) return 2;
    if (zona.Cruza_Segmento(t.t[0], t.t[1]) || zona.Cruza_Segmento(t.t[1], t.t[2]) ||
        zona.Cruza_Segmento(t.t[2], t.t[0]))
        return 2;
    // With no vertex inside and no side crossed, a triangle that holds the zone's
    // centre holds the whole zone: it is cut like a crossing one.
    return zona.Num() > 2 && Dentro_Triangulo(t, (XY(zona.Elem(0)) + XY(zona.Elem(2))) * 0.5) ? 2 : 0;
}

bool Corta_Por_Lado(const TTriangulo3D& t, const TSegmento2D& lado, VectorP<TTriangulo3D>& trabajo,
                    VectorP<TPolilinea3D>& paredes)
{
    const vector2D& o = lado.origen;
    const vector2D& d = lado.direccion;
    // The side's line, long enough to cross the whole triangle.
    const double largo = d.Modulo();
    const double k = largo > 0 ? 1 + Extension(t) / largo : 1;
    const TSegmento2D linea = TSegmento2D::Desde_Direccion(o - d * k, d * (2 * k + 1));
    TSegmento2D lados[3];
    t.Lados(lados);
    vector2D cortes[2];
    int n = 0;
    for (const TSegmento2D& s : lados) {
        vector2D x;
        if (!Corte_Lado(linea, s, x)) continue;
        if (n < 2) cortes[n] = x;
        n++;
    }
    if (n != 2 || (cortes[0] - cortes[1]).Modulo() < Corte_Minimo) return false;
    // The lone vertex on its side of the line, and the other two in vertex order.
    bool izquierda[3];
    int a_la_izquierda = 0;
    for (int j = 0; j < 3; j++) {
        const vector2D v = XY(t.t[j]) - o;
        izquierda[j] = d.x * v.y - d.y * v.x > 1e-9;
        a_la_izquierda += izquierda[j];
    }
    if (a_la_izquierda != 1 && a_la_izquierda != 2) return false;
    int solo = 0;
    while (izquierda[solo] != (a_la_izquierda == 1)) solo++;
    const TPuntTr& s = t.t[solo];
    const TPuntTr& p0 = t.t[(solo + 1) % 3 < (solo + 2) % 3 ? (solo + 1) % 3 : (solo + 2) % 3];
    const TPuntTr& p1 = t.t[(solo + 1) % 3 < (solo + 2) % 3 ? (solo + 2) % 3 : (solo + 1) % 3];
    const TPuntTr c0(Con_Altura(t, cortes[0]), -1), c1(Con_Altura(t, cortes[1]), -1);

    TSegmento2D pared;
    if (TSegmento2D::Solape(TSegmento2D(cortes[0], cortes[1]), lado, pared)) {
        auto* l = new TPolilinea3D();
        l->Anyade_Punto(new vector3D(Con_Altura(t, pared.origen)));
        l->Anyade_Punto(new vector3D(Con_Altura(t, pared.Final())));
        paredes.Inserta(l);
    }
    trabajo.Inserta(new TTriangulo3D(c0, c1, s));
    const TTriangulo3D segundo(c0, c1, p0);
    trabajo.Inserta(new TTriangulo3D(segundo));
    const bool solapa = TTriangulo3D(c0, p0, p1).Se_Solapan(segundo) != 0;
    trabajo.Inserta(new TTriangulo3D(solapa ? c1 : c0, p0, p1));
    return true;
}

int Recorta_Triangulo(const Ttin& tin, int indice, const TRectCoord& zona, VectorP<TTriangulo>& triangulos,
                      VectorP<TPolilinea3D>& paredes, const TProyeccion& proyeccion)
{
    auto inicial = std::make_unique<TTriangulo3D>();
    TPolilinea3D poligono;
    if (!A_Triangulo3D(tin.triangulos.Elem(indice), proyeccion, *inicial) ||
        !Poligono_Zona(zona, proyeccion, poligono))
        return triangulos.Num();
    VectorP<TTriangulo3D> trabajo(10, 10, true), dentro(10, 10, true);
    trabajo.Inserta(inicial.release());
    while (trabajo.Num() > 0) {
        std::unique_ptr<TTriangulo3D> t(&trabajo.Elem(0));
        trabajo.Quita(0);
        const int r = Clasifica_Zona(poligono, *t);
        if (t->Area() < Area_Minima) continue;
        if (r == 1) {
            dentro.Inserta(t.release());
            continue;
        }
        if (r != 2) continue;
        TSegmento2D lado;
        for (int k = 0; k < 4; k++)
            if (poligono.Segmento(k, lado) && Corta_Por_Lado(*t, lado, trabajo, paredes)) break;
    }
    for (int i = 0; i < dentro.Num(); i++) {
        auto nuevo = std::make_unique<TTriangulo>();
        if (De_Triangulo3D(dentro.Elem(i), proyeccion, *nuevo)) triangulos.Inserta(nuevo.release());
    }
    return triangulos.Num();
}

void Recorta_Zona(const Ttin& tin, VectorP<TTriangulo>& triangulos, const TRectCoord& zona,
                  std::vector<TPartePared>& paredes, const TProyeccion& proyeccion)
{
    for (int i = 0; i < tin.triangulos.Num(); i++) {
        const TTriangulo& t = tin.triangulos.Elem(i);
        int dentro = 0;
        for (const TPuntoUTM& v : t.vertices) {
            TPuntoProy p;
            p.Set_UTM(v);
            TPuntoCoord c;
            if (c.Set_Proy(p, -1) && zona.Contiene(c)) dentro++;
        }
        if (dentro == 3) {
            triangulos.Inserta(new TTriangulo(t));
            continue;
        }
        VectorP<TPolilinea3D> lineas(10, 10, true);
        Recorta_Triangulo(tin, i, zona, triangulos, lineas, proyeccion);
        for (int k = 0; k < lineas.Num(); k++) {
            const TPolilinea3D& l = lineas.Elem(k);
            paredes.emplace_back(l.Elem(0), l.Elem(1));
        }
    }
}
