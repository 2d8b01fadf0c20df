#include "tracks/Reductor_puntos.h"

#include "coords/Punto_utm.h"
#include "data/Polilinea_coords.h"
#include "tracks/Quita_marcados.h"
#include "tracks/Vol_gps.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double Distancia_Duplicado = 0.2;
constexpr double Componente_Minima = 0.1;

double Direccion(const vector2D& v)
{
    if (std::fabs(v.x) > Componente_Minima || std::fabs(v.y) > Componente_Minima) return std::atan2(v.y, v.x);
    return 0;
}

double Finito(double v)
{
    return std::isfinite(v) ? v : 0;
}

} // namespace

// --- Source ---

int Fuente_Reduccion::Num() const
{
    if (Track) return Track->Num();
    return Polilinea ? Polilinea->puntos.Num() : 0;
}

const TPuntoCoord& Fuente_Reduccion::Posicion(int i) const
{
    return Track ? Track->Punto(i).Posicion : Polilinea->puntos.Elem(i);
}

bool Fuente_Reduccion::Protegido(int i) const
{
    return Track && Protege_Puntos && Track->Punto(i).Tiene_Adjuntos();
}

void Fuente_Reduccion::Quita(const std::vector<char>& borrar)
{
    if (Track)
        Track->Quita_Puntos(borrar);
    else if (Polilinea)
        Quita_Marcados(Polilinea->puntos, borrar);
}

void Fuente_Reduccion::Termina()
{
    if (Track) {
        Track->Marca_Modificado();
        Track->Recalculate();
    } else if (Polilinea) {
        Polilinea->Marca_Modificado();
    }
}

bool TPuntReduce::Borrable() const
{
    return !Protegido && !(Anterior && Anterior->Borrar) && !(Siguiente && Siguiente->Borrar);
}

// --- Reducer ---

bool TReductorPuntosTrack::Reduce(int objetivo)
{
    const int inicial = Fuente.Num();
    std::vector<char> borrar(inicial, 0);
    int protegidos = 0, duplicados = 0;
    for (int i = inicial - 1; i >= 1; i--) {
        const bool protegido = Fuente.Protegido(i);
        protegidos += protegido;
        const double d = Fuente.Posicion(i).Distancia(Fuente.Posicion(i - 1), 1);
        if (!protegido && d >= 0 && d < Distancia_Duplicado) {
            borrar[i] = 1;
            duplicados++;
        }
    }
    if (duplicados > 0) Fuente.Quita(borrar);
    const int n = Fuente.Num();
    if (n < objetivo || n < 3 || objetivo < 3) {
        if (duplicados > 0) Fuente.Termina();
        return false;
    }
    if (objetivo < protegidos) Fuente.Protege_Puntos = false;
    int quitados;
    do {
        Calcula_Puntos();
        Ordena_Por_Giro();
        Marca_Borrables(objetivo);
        Ordena_Por_Indice();
        quitados = Quita_Marcados();
        Calcula_Puntos();
        Ordena_Por_Longitud();
        Marca_Borrables(objetivo);
        Ordena_Por_Indice();
        quitados += Quita_Marcados();
    } while (quitados > 0 && Fuente.Num() > objetivo);
    if (Fuente.Num() < inicial) Fuente.Termina();
    return true;
}

void TReductorPuntosTrack::Calcula_Puntos()
{
    const int n = Fuente.Num();
    std::vector<TPuntoUTM> utm(n);
    for (int i = 0; i < n; i++) Fuente.Posicion(i).Get_UTM(utm[i], -1);
    // A leg whose ends lie in two zones is measured in the zone of its start.
    auto pierna = [&](int i) {
        vector2D d(0, 0);
        if (!utm[i].Diferencia(utm[i + 1], d)) d = vector2D(0, 0);
        return d;
    };
    Registros.assign(std::max(0, n - 2), TPuntReduce());
    Lista.clear();
    for (int i = 1; i + 1 < n; i++) {
        TPuntReduce& r = Registros[i - 1];
        const vector2D a = pierna(i - 1);
        const vector2D b = pierna(i);
        double giro = Direccion(a) - Direccion(b);
        giro -= 2 * std::numbers::pi * std::round(giro / (2 * std::numbers::pi));
        r.Indice = i;
        r.Giro = Finito(std::fabs(giro));
        r.Longitud_Media = Finito((std::hypot(a.x, a.y) + std::hypot(b.x, b.y)) / 2);
        r.Protegido = Fuente.Protegido(i);
        r.Anterior = i > 1 ? &Registros[i - 2] : nullptr;
        r.Siguiente = i + 2 < n ? &Registros[i] : nullptr;
        Lista.push_back(&r);
    }
}

void TReductorPuntosTrack::Ordena_Seleccion(double TPuntReduce::*clave)
{
    const int m = int(Lista.size());
    if (m < 2) return;
    int hojas = 1;
    while (hojas < m) hojas *= 2;
    // Each node holds the position of the leftmost largest value below it; a
    // placed position drops out as -1, below every value (all are 0 or more).
    std::vector<double> valor(m);
    for (int i = 0; i < m; i++) valor[i] = Lista[i]->*clave;
    std::vector<int> arbol(2 * hojas, -1);
    auto mejor = [&](int a, int b) {
        if (a < 0) return b;
        if (b < 0) return a;
        return valor[b] > valor[a] ? b : a;
    };
    auto actualiza = [&](int i) {
        for (int k = (i + hojas) / 2; k >= 1; k /= 2) arbol[k] = mejor(arbol[2 * k], arbol[2 * k + 1]);
    };
    for (int i = 0; i < m; i++) arbol[hojas + i] = i;
    for (int k = hojas - 1; k >= 1; k--) arbol[k] = mejor(arbol[2 * k], arbol[2 * k + 1]);
    for (int p = 0; p < m; p++) {
        const int q = arbol[1];
        std::swap(Lista[p], Lista[q]);
        std::swap(valor[p], valor[q]);
        arbol[hojas + p] = -1;
        actualiza(p);
        actualiza(q);
    }
}

void TReductorPuntosTrack::Ordena_Por_Giro()
{
    Ordena_Seleccion(&TPuntReduce::Giro);
}

void TReductorPuntosTrack::Ordena_Por_Longitud()
{
    Ordena_Seleccion(&TPuntReduce::Longitud_Media);
}

void TReductorPuntosTrack::Ordena_Por_Indice()
{
    // Indices are distinct: any sort gives the selection sort's order.
    std::sort(Lista.begin(), Lista.end(), [](const TPuntReduce* a, const TPuntReduce* b) {
        return a->Indice < b->Indice;
    });
}

void TReductorPuntosTrack::Marca_Borrables(int objetivo)
{
    const int n = Fuente.Num();
    const int maximo = std::min(n / 4, n - objetivo);
    int marcados = 0;
    for (auto it = Lista.rbegin(); it != Lista.rend() && marcados < maximo; ++it)
        if ((*it)->Borrable()) {
            (*it)->Borrar = true;
            marcados++;
        }
}

int TReductorPuntosTrack::Quita_Marcados()
{
    std::vector<char> borrar(Fuente.Num(), 0);
    int quitados = 0;
    for (const TPuntReduce* r : Lista)
        if (r->Borrar) {
            borrar[r->Indice] = 1;
            quitados++;
        }
    if (quitados > 0) Fuente.Quita(borrar);
    return quitados;
}
