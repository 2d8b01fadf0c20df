#include "tracks/Reductor_puntos.h"

#include "data/Polilinea_coords.h"
#include "tracks/Quita_marcados.h"
#include "tracks/Vol_gps.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cmath>
#include <numbers>
#include <numeric>
#include <queue>
#include <utility>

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

// Into trabajo.orden, the (value, element) pairs by value, largest first, equal
// values by element: the order a comparison sort of the pairs gives, by a stable
// radix sort of bit patterns that order as the values do (the two zeros made one),
// over the elements in order.
void Por_Valor(const std::vector<double>& valores, TTrabajoOrden& trabajo)
{
    constexpr int Bits = 11, Digitos = (64 + Bits - 1) / Bits;
    constexpr size_t Base = size_t(1) << Bits;
    const size_t m = valores.size();
    std::vector<std::pair<uint64_t, int>>& a = trabajo.claves;
    std::vector<std::pair<uint64_t, int>>& b = trabajo.otras;
    a.resize(m);
    b.resize(m);
    // The counts of every digit at once: an order of the keys leaves them as they are.
    std::vector<size_t>& cuentas = trabajo.cuentas;
    cuentas.assign(Digitos * Base, 0);
    for (size_t i = 0; i < m; i++) {
        const uint64_t bits = std::bit_cast<uint64_t>(valores[i] + 0.0);
        const uint64_t creciente = bits >> 63 ? ~bits : bits | uint64_t(1) << 63;
        a[i] = {~creciente, int(i)};
        for (int d = 0; d < Digitos; d++) cuentas[d * Base + ((a[i].first >> (d * Bits)) & (Base - 1))]++;
    }
    for (int d = 0; d < Digitos; d++) {
        size_t* inicio = &cuentas[d * Base];
        if (std::find(inicio, inicio + Base, m) != inicio + Base) continue; // one digit for all
        for (size_t k = 0, suma = 0; k < Base; k++) suma += std::exchange(inicio[k], suma);
        for (const auto& e : a) b[inicio[(e.first >> (d * Bits)) & (Base - 1)]++] = e;
        a.swap(b);
    }
    trabajo.orden.resize(m);
    for (size_t k = 0; k < m; k++) trabajo.orden[k] = {valores[size_t(a[k].second)], a[k].second};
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
    if (Track) {
        // The points kept carry the airspeeds of the whole track's wind estimate.
        Track->Completa_Viento();
        Track->Quita_Puntos(borrar);
    }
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
    TTrabajoOrden trabajo;
    std::vector<int> elemento;
    Orden_Seleccion(valores, elemento, trabajo);
    return elemento;
}

void Orden_Seleccion(const std::vector<double>& valores, std::vector<int>& elemento, TTrabajoOrden& trabajo)
{
    // Only the leftmost of equal values depends on the swaps: values are taken by
    // groups of equal ones, largest first, and within a group by current position.
    // A step moves just the element at the next place (into the hole left by the
    // taken one), so a heap of the group's positions, fed with the moves, answers it.
    const int m = int(valores.size());
    Por_Valor(valores, trabajo);
    const std::vector<std::pair<double, int>>& orden = trabajo.orden; // value, element
    elemento.resize(m);
    // Past the last group of equal values the order is the values' own: the swaps
    // need following only up to there.
    int hasta = 0;
    for (int k = m - 1; k > 0; k--)
        if (orden[k].first == orden[k - 1].first) {
            hasta = k + 1;
            break;
        }
    std::vector<int>& lugar = trabajo.lugar; // current position of each element, and back
    lugar.resize(hasta > 0 ? m : 0);
    if (hasta > 0) {
        std::iota(lugar.begin(), lugar.end(), 0);
        std::iota(elemento.begin(), elemento.end(), 0);
    }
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
    for (int g = 0; g < hasta;) {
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
    for (int g = hasta; g < m; g++) elemento[p++] = orden[g].second;
}

bool TReductorPuntosTrack::Reduce(int objetivo, std::vector<int32_t>* quedan)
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
    const int n = inicial - duplicados;
    if (n < objetivo || n < 3 || objetivo < 3) {
        if (quedan) {
            quedan->clear();
            for (int i = 0; i < inicial; i++)
                if (!borrar[i]) quedan->push_back(i);
        } else if (duplicados > 0) {
            Fuente.Quita(borrar);
            Fuente.Termina();
        }
        return false;
    }
    if (objetivo < protegidos) Fuente.Protege_Puntos = false;
    Prepara_Puntos(borrar);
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
    } while (quitados > 0 && int(Utm.size()) > objetivo);
    if (quedan) {
        *quedan = Indices;
    } else if (int(Indices.size()) < inicial) {
        Quita_De_Fuente();
        Fuente.Termina();
    }
    return true;
}

void TReductorPuntosTrack::Prepara_Puntos(const std::vector<char>& borrar)
{
    const int inicial = Fuente.Num();
    Indices.clear();
    for (int i = 0; i < inicial; i++)
        if (!borrar[i]) Indices.push_back(i);
    const size_t n = Indices.size();
    Utm.assign(n, TPuntoUTM());
    Protegidos.assign(n, 0);
    for (size_t k = 0; k < n; k++) {
        Fuente.Posicion(Indices[k]).Get_UTM(Utm[k], -1);
        Protegidos[k] = Fuente.Protegido(Indices[k]);
    }
    Direcciones.assign(n > 0 ? n - 1 : 0, 0.0);
    Largos.assign(Direcciones.size(), 0.0);
    Piernas_Hechas.assign(Direcciones.size(), 0);
}

void TReductorPuntosTrack::Quita_De_Fuente()
{
    std::vector<char> borrar(Fuente.Num(), 1);
    for (int32_t i : Indices) borrar[i] = 0;
    Fuente.Quita(borrar);
}

void TReductorPuntosTrack::Calcula_Puntos()
{
    const int n = int(Utm.size());
    // Each new leg once; one whose ends lie in two zones is measured in the zone of
    // its start.
    for (int i = 0; i + 1 < n; i++) {
        if (Piernas_Hechas[i]) continue;
        Piernas_Hechas[i] = 1;
        vector2D d(0, 0);
        if (!Utm[i].Diferencia(Utm[i + 1], d)) d = vector2D(0, 0);
        Direcciones[i] = Direccion(d);
        Largos[i] = std::hypot(d.x, d.y);
    }
    Registros.assign(std::max(0, n - 2), TPuntReduce());
    Lista.clear();
    for (int i = 1; i + 1 < n; i++) {
        TPuntReduce& r = Registros[i - 1];
        double giro = Direcciones[i - 1] - Direcciones[i];
        giro -= 2 * std::numbers::pi * std::round(giro / (2 * std::numbers::pi));
        r.Indice = i;
        r.Giro = Finito(std::fabs(giro));
        r.Longitud_Media = Finito((Largos[i - 1] + Largos[i]) / 2);
        r.Protegido = Protegidos[i];
        r.Anterior = i > 1 ? &Registros[i - 2] : nullptr;
        r.Siguiente = i + 2 < n ? &Registros[i] : nullptr;
        Lista.push_back(&r);
    }
}

void TReductorPuntosTrack::Ordena_Seleccion(double TPuntReduce::*clave)
{
    Valores.resize(Lista.size());
    for (size_t i = 0; i < Lista.size(); i++) Valores[i] = Lista[i]->*clave;
    Orden_Seleccion(Valores, Orden, Trabajo);
    Ordenada.resize(Lista.size());
    for (size_t i = 0; i < Lista.size(); i++) Ordenada[i] = Lista[Orden[i]];
    Lista.swap(Ordenada);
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
    const int n = int(Utm.size());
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
    std::vector<char> borrar(Utm.size(), 0);
    int quitados = 0;
    for (const TPuntReduce* r : Lista)
        if (r->Borrar) {
            borrar[r->Indice] = 1;
            quitados++;
        }
    if (quitados == 0) return 0;
    // A leg stays when both its ends do; the one across a removed point is new.
    std::vector<char> hechas;
    size_t nuevo = 0, previo = 0;
    bool hay_previo = false;
    for (size_t i = 0; i < borrar.size(); i++) {
        if (borrar[i]) continue;
        if (hay_previo) {
            const bool sigue = i == previo + 1 && Piernas_Hechas[previo];
            Direcciones[nuevo] = Direcciones[previo];
            Largos[nuevo] = Largos[previo];
            hechas.push_back(sigue);
            nuevo++;
        }
        previo = i;
        hay_previo = true;
    }
    Direcciones.resize(nuevo);
    Largos.resize(nuevo);
    Piernas_Hechas.swap(hechas);
    ::Quita_Marcados(Indices, borrar);
    ::Quita_Marcados(Utm, borrar);
    ::Quita_Marcados(Protegidos, borrar);
    return quitados;
}
