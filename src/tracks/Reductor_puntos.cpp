#include "tracks/Reductor_puntos.h"

#include "data/Polilinea_coords.h"
#include "tracks/Quita_marcados.h"
#include "tracks/Vol_gps.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <numeric>
#include <queue>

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

std::vector<int> Orden_Seleccion(const std::vector<double>& valores)
{
    // Only the leftmost of equal values depends on the swaps: values are taken by
    // groups of equal ones, largest first, and within a group by current position.
    // A step moves just the element at the next place (into the hole left by the
    // taken one), so a heap of the group's positions, fed with the moves, answers it.
    const int m = int(valores.size());
    std::vector<std::pair<double, int>> orden(m); // value, element
    for (int i = 0; i < m; i++) orden[i] = {valores[i], i};
    std::sort(orden.begin(), orden.end(), [](const auto& a, const auto& b) {
        return a.first > b.first || (a.first == b.first && a.second < b.second);
    });
    std::vector<int> lugar(m), elemento(m); // current position of each element, and back
    std::iota(lugar.begin(), lugar.end(), 0);
    std::iota(elemento.begin(), elemento.end(), 0);
    int p = 0;
    auto coloca = [&](int e) {
        const int donde = lugar[e], delante = elemento[p];
        elemento[donde] = delante;
        lugar[delante] = donde;
        elemento[p] = e;
        lugar[e] = p++;
        return delante;
    };
    using Entrada = std::pair<int, int>; // position, element
    std::priority_queue<Entrada, std::vector<Entrada>, std::greater<>> grupo;
    for (int g = 0; g < m;) {
        int fin = g + 1;
        while (fin < m && orden[fin].first == orden[g].first) fin++;
        if (fin == g + 1) {
            coloca(orden[g].second);
            g = fin;
            continue;
        }
        for (int k = g; k < fin; k++) grupo.emplace(lugar[orden[k].second], orden[k].second);
        for (int quedan = fin - g; quedan > 0;) {
            const auto [donde, e] = grupo.top();
            grupo.pop();
            if (donde < p || lugar[e] != donde) continue; // a position it has left
            const int delante = coloca(e);
            if (delante != e && valores[delante] == orden[g].first) grupo.emplace(lugar[delante], delante);
            quedan--;
        }
        grupo = {};
        g = fin;
    }
    return elemento;
}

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
    Prepara_Puntos();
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

void TReductorPuntosTrack::Prepara_Puntos()
{
    const int n = Fuente.Num();
    Utm.assign(n, TPuntoUTM());
    Protegidos.assign(n, 0);
    for (int i = 0; i < n; i++) {
        Fuente.Posicion(i).Get_UTM(Utm[i], -1);
        Protegidos[i] = Fuente.Protegido(i);
    }
}

void TReductorPuntosTrack::Calcula_Puntos()
{
    const int n = Fuente.Num();
    // A leg whose ends lie in two zones is measured in the zone of its start.
    auto pierna = [&](int i) {
        vector2D d(0, 0);
        if (!Utm[i].Diferencia(Utm[i + 1], d)) d = vector2D(0, 0);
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
        r.Protegido = Protegidos[i];
        r.Anterior = i > 1 ? &Registros[i - 2] : nullptr;
        r.Siguiente = i + 2 < n ? &Registros[i] : nullptr;
        Lista.push_back(&r);
    }
}

void TReductorPuntosTrack::Ordena_Seleccion(double TPuntReduce::*clave)
{
    std::vector<double> valores(Lista.size());
    for (size_t i = 0; i < Lista.size(); i++) valores[i] = Lista[i]->*clave;
    const std::vector<int> orden = Orden_Seleccion(valores);
    std::vector<TPuntReduce*> ordenada(Lista.size());
    for (size_t i = 0; i < Lista.size(); i++) ordenada[i] = Lista[orden[i]];
    Lista.swap(ordenada);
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
    // The records are stored in index order and indices are distinct.
    for (size_t i = 0; i < Lista.size(); i++) Lista[i] = &Registros[i];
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
    if (quitados == 0) return 0;
    Fuente.Quita(borrar);
    ::Quita_Marcados(Utm, borrar);
    ::Quita_Marcados(Protegidos, borrar);
    return quitados;
}
