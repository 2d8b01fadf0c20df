/*
 * Builds a road route as a list of points and sums its length and time. Points are appended first,
 * then Termina is called once; a second call would reverse the list again and shift the links. The
 * total length is cached, with a negative value meaning that it must be summed anew.
 */
#include "data/Ruta_on_road.h"

#include <utility>

void TRutaOnRoad::Anyade_Punto(int32_t nodo, int32_t carretera, float longitud, float velocidad)
{
    TPuntRutaOnRoad p;
    p.nodo = nodo;
    p.carretera = carretera;
    p.distancia = longitud;
    p.velocidad = velocidad < 1 ? 1.0f : velocidad;
    p.tiempo = longitud / p.velocidad;
    puntos.Anyadir(p);
    // The kept total would miss the new length.
    longitud_total_ = -1.0;
}

TPuntRutaOnRoad& TRutaOnRoad::Inserta_Punto(int indice)
{
    return puntos.Nuevo(indice);
}

void TRutaOnRoad::Termina()
{
    const int n = puntos.Num();
    for (int i = 0; i < n / 2; i++) std::swap(puntos.Elem(i), puntos.Elem(n - 1 - i));
    // Collected as D(BD), B(AB), A and reversed, the links move one place forward: A(AB), B(BD),
    // and D with none.
    for (int i = 1; i < n; i++) {
        TPuntRutaOnRoad& a = puntos.Elem(i - 1);
        const TPuntRutaOnRoad& b = puntos.Elem(i);
        a.carretera = b.carretera;
        a.distancia = b.distancia;
        a.velocidad = b.velocidad;
        a.tiempo = b.tiempo;
    }
    if (n > 0) {
        TPuntRutaOnRoad& u = puntos.Elem(n - 1);
        u.carretera = -1;
        u.distancia = 0;
        u.tiempo = 0;
    }
}

void TRutaOnRoad::Une_Puntos(int a, int b)
{
    if (b != a + 1 || a < 0 || b >= puntos.Num()) return;
    TPuntRutaOnRoad& p = puntos.Elem(a);
    const TPuntRutaOnRoad& q = puntos.Elem(b);
    p.distancia += q.distancia;
    p.tiempo += q.tiempo;
    // Speed follows from the sums: 100 m in 10 s and 100 m in 5 s give 13.3 m/s, not the mean, 15.
    if (p.tiempo > 0) p.velocidad = p.distancia / p.tiempo;
    puntos.Borra(b);
}

void TRutaOnRoad::Vacia()
{
    puntos.Vacia();
    longitud_total_ = -1.0;
}

double TRutaOnRoad::Longitud_Total()
{
    if (longitud_total_ < 0) {
        double d = 0;
        for (int i = 0; i < puntos.Num(); i++) d += puntos.Elem(i).distancia;
        longitud_total_ = d;
    }
    return longitud_total_;
}

double TRutaOnRoad::Tiempo_Total() const
{
    double t = 0;
    for (int i = 0; i < puntos.Num(); i++) t += puntos.Elem(i).tiempo;
    return t;
}
