// Contest route searches: closed courses by a coarse grid and a fine pass in windows
// around it, then the start and finish that close the course best; free distances
// by an exhaustive search on a coarse grid and a point-by-point refinement.

#include "flight/Calculos_rutas_tracks.h"

#include "base/Monitor_proc.h"
#include "coords/Angulos.h"
#include "coords/Punt_coords.h"
#include "data/Baliza.h"
#include "data/Ruta.h"
#include "tracks/Vol_gps.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <numbers>

namespace {

// Largest grid for which a pass keeps its pair distances in a table.
constexpr int Max_Casillas_Tabla = 1200;

const TPuntoCoord& Pos(const TVolGPS& track, int i) { return track.Punto(i).Posicion; }

double Gran_Circulo(const TVolGPS& track, int i, int j) { return Pos(track, i).Distancia(Pos(track, j), 1); }

// Moves the monitor to a position of its total.
void Pon_Posicion(TMonitorProc* monitor, int posicion)
{
    if (monitor) monitor->Avanza(posicion - monitor->Hechos());
}

bool Cancelado(const TMonitorProc* monitor) { return monitor && monitor->Cancelado(); }

// A new total for the next step; a cancel that came before it stays.
void Pon_Total(TMonitorProc* monitor, int total)
{
    if (!monitor) return;
    const bool cancelado = monitor->Cancelado();
    monitor->Pon_Total(total);
    if (cancelado) monitor->Cancela();
}

// A leg between two track points: length and forward azimuth.
struct Tramo {
    double distancia = 0, azimut = 0;
};

// The legs between track points met in one pass, each computed once. Indices get a
// cell on first use; past the table's size they are computed every time.
template <class T, T (*Calcula)(const TVolGPS&, int, int)>
class TablaPares {
public:
    TablaPares(const TVolGPS& track, int casillas)
        : track_(track), casilla_(track.Num(), -1), n_(std::min(casillas, Max_Casillas_Tabla)),
          valores_(size_t(n_) * n_), hechos_(size_t(n_) * n_, 0)
    {
    }
    T operator()(int i, int j)
    {
        const int a = Casilla(i), b = Casilla(j);
        if (a < 0 || b < 0) return Calcula(track_, i, j);
        const size_t k = size_t(a) * n_ + b;
        if (!hechos_[k]) {
            valores_[k] = Calcula(track_, i, j);
            hechos_[k] = 1;
        }
        return valores_[k];
    }

private:
    int Casilla(int i)
    {
        if (casilla_[i] < 0 && usadas_ < n_) casilla_[i] = usadas_++;
        return casilla_[i];
    }
    const TVolGPS& track_;
    std::vector<int> casilla_;
    int n_, usadas_ = 0;
    std::vector<T> valores_;
    std::vector<char> hechos_;
};

Tramo Tramo_Elipsoide(const TVolGPS& track, int i, int j)
{
    TPuntoGrados a, b;
    Pos(track, i).Get_Grados(a);
    Pos(track, j).Get_Grados(b);
    Tramo t;
    a.Rumbo_Distancia(b, t.distancia, t.azimut);
    return t;
}

using TablaGranCirculo = TablaPares<double, Gran_Circulo>;
using TablaElipsoide = TablaPares<Tramo, Tramo_Elipsoide>;

// The values one point of a pass takes, at most, for sizing the pair table.
int Casillas_Pase(int num_puntos, int paso, const int* inferior, const int* superior)
{
    long total = 0;
    for (int k = 0; k < num_puntos; k++) total += (superior[k] - inferior[k]) / paso + 2;
    return int(std::min<long>(total, Max_Casillas_Tabla));
}

// The nested loops of a pass: index k runs from max(previous + step, its lower
// bound) to its upper bound; `evalua` sees every complete candidate.
template <class F>
bool Recorre(int num_puntos, int paso, const int* inferior, const int* superior, TMonitorProc* monitor,
             F&& evalua)
{
    std::array<int, 4> c{};
    Pon_Total(monitor, superior[0] - inferior[0]);
    int hechos = 0;
    auto nivel = [&](auto&& self, int k) -> void {
        const int desde = k == 0 ? inferior[0] : std::max(c[k - 1] + paso, inferior[k]);
        for (c[k] = desde; c[k] <= superior[k]; c[k] += paso) {
            if (k + 1 < num_puntos)
                self(self, k + 1);
            else
                evalua(c);
        }
    };
    for (c[0] = inferior[0]; c[0] <= superior[0]; c[0] += paso) {
        if (Cancelado(monitor)) return false;
        Pon_Posicion(monitor, hechos);
        hechos += paso;
        if (num_puntos > 1) nivel(nivel, 1);
    }
    return true;
}

bool Busca_Distancia_Maxima_2P(const TVolGPS& track, int& p1, int& p2, int paso, const int* inf, const int* sup,
                               TMonitorProc* monitor)
{
    TablaGranCirculo d(track, Casillas_Pase(2, paso, inf, sup));
    double mejor = 0;
    const bool seguido = Recorre(2, paso, inf, sup, monitor, [&](const std::array<int, 4>& c) {
        const double v = d(c[0], c[1]);
        if (v > mejor) {
            mejor = v;
            p1 = c[0];
            p2 = c[1];
        }
    });
    return seguido && p1 >= 0;
}

bool Busca_Triangulo_Maximo(const TVolGPS& track, int& p1, int& p2, int& p3, bool fai, int paso, const int* inf,
                            const int* sup, TMonitorProc* monitor)
{
    TablaGranCirculo d(track, Casillas_Pase(3, paso, inf, sup));
    double mejor = 0;
    const bool seguido = Recorre(3, paso, inf, sup, monitor, [&](const std::array<int, 4>& c) {
        const double a = d(c[0], c[1]), b = d(c[1], c[2]), e = d(c[2], c[0]);
        const double p = a + b + e;
        if (p <= mejor) return;
        if (fai && std::min({a, b, e}) < 0.28 * p) return;
        mejor = p;
        p1 = c[0];
        p2 = c[1];
        p3 = c[2];
    });
    return seguido && p1 >= 0;
}

int Signo_Giro(const Tramo& entra, const Tramo& sale) { return Dif_Angulos(entra.azimut, sale.azimut) > 0 ? 1 : -1; }

bool Busca_Cuadrilatero_Maximo(const TVolGPS& track, int& p1, int& p2, int& p3, int& p4, int paso, const int* inf,
                               const int* sup, TMonitorProc* monitor)
{
    TablaElipsoide t(track, Casillas_Pase(4, paso, inf, sup));
    double mejor = 0;
    const bool seguido = Recorre(4, paso, inf, sup, monitor, [&](const std::array<int, 4>& c) {
        const Tramo ab = t(c[0], c[1]), bc = t(c[1], c[2]), cd = t(c[2], c[3]), da = t(c[3], c[0]);
        const double suma = ab.distancia + bc.distancia + cd.distancia + da.distancia;
        if (suma <= mejor) return;
        const int s = Signo_Giro(ab, bc);
        if (Signo_Giro(bc, cd) != s || Signo_Giro(cd, da) != s || Signo_Giro(da, ab) != s) return;
        if (std::min({ab.distancia, bc.distancia, cd.distancia, da.distancia}) < 0.15 * suma) return;
        mejor = suma;
        p1 = c[0];
        p2 = c[1];
        p3 = c[2];
        p4 = c[3];
    });
    return seguido && p1 >= 0;
}

// The value by which the two closed-course searches are compared.
double Valor_Ruta_Cerrada(TRuta& ruta, double cierre)
{
    const int n = ruta.Num_Balizas();
    return ruta.Retorna_Distancia_Total() +
           ruta.Retorna_Baliza(0).coord.Distancia(ruta.Retorna_Baliza(n - 1).coord, 1) - cierre;
}

void Ruta_Cerrada(TVolGPS& trabajo, TRuta& ruta, int tipo, TMonitorProc* monitor, int* indices)
{
    int a = -1, b = -1;
    double c1 = 0;
    Calcula_Distancia_GAP(trabajo, ruta, tipo, a, b, c1, monitor, indices);
    if (Cancelado(monitor) || a < 0 || b < 0) return;
    trabajo.Borra_Desde(b);
    trabajo.Borra_Primeros(a);
    TRuta segunda(nullptr);
    int indices2[Max_Indices_Ruta];
    std::fill(std::begin(indices2), std::end(indices2), -1);
    int a2, b2;
    double c2 = 0;
    Calcula_Distancia_GAP(trabajo, segunda, tipo, a2, b2, c2, monitor, indices2);
    if (segunda.Num_Balizas() == 0 || ruta.Num_Balizas() == 0) return;
    if (Valor_Ruta_Cerrada(segunda, c2) <= Valor_Ruta_Cerrada(ruta, c1)) return;
    ruta.Copia(segunda);
    // The cut copy starts at track point a.
    for (int k = 0; k < ruta.Num_Balizas() && k < Max_Indices_Ruta; k++) indices[k] = indices2[k] + a;
}

void Distancia_Libre(const TVolGPS& copia, TRuta& ruta, int tipo, TMonitorProc* monitor, int* indices)
{
    int m = 5;
    switch (tipo) {
    case Ruta_Olc_Libre_6: m = 6; break;
    case Ruta_Olc_Libre_2: m = 2; break;
    case Ruta_Olc_Libre_3: m = 3; break;
    case Ruta_Olc_Libre_4: m = 4; break;
    default: break;
    }
    const int n = copia.Num();
    const int paso = std::max(1, n / (m >= 6 ? 25 : 50));
    Pon_Total(monitor, n);
    if (monitor) monitor->Texto = "Free Flight first step...";
    const TVolCoordsSinCos tabla(copia);
    std::array<int, 6> indice{};
    std::fill(indice.begin(), indice.end(), -1);
    double mejor = 0;
    std::array<int, 6> resto{};
    for (int t = 0; t < n; t += paso) {
        Pon_Posicion(monitor, t);
        if (Cancelado(monitor)) return;
        const double v = Maximo_Recursivo(tabla, t, m - 1, paso, resto.data());
        if (v > mejor) {
            mejor = v;
            indice[0] = t;
            std::copy(resto.begin(), resto.begin() + m - 1, indice.begin() + 1);
        }
    }
    for (int k = 0; k < m; k++)
        if (indice[k] < 0 || indice[k] >= n) return;
    if (monitor) monitor->Texto = "Free Flight second step...";
    for (int k = 0; k < m; k++) {
        int lo = std::max(0, indice[k] - paso), hi = std::min(n - 1, indice[k] + paso);
        if (k > 0 && indice[k - 1] >= lo) lo = indice[k - 1] + 2;
        if (k < m - 1 && indice[k + 1] <= hi) hi = indice[k + 1] - 2;
        int mejor_t = indice[k];
        double mejor_l = Longitud_Indices(indice.data(), m, copia);
        for (int t = lo; t < hi; t++) {
            indice[k] = t;
            const double l = Longitud_Indices(indice.data(), m, copia);
            if (l > mejor_l) {
                mejor_l = l;
                mejor_t = t;
            }
        }
        indice[k] = mejor_t;
    }
    for (int k = 0; k < m; k++) {
        auto b = std::make_unique<TBaliza>(&ruta);
        b->coord = Pos(copia, indice[k]);
        ruta.Anyadir_Baliza(b.release(), -1, true);
        indices[k] = indice[k];
    }
}

} // namespace

void TCoordSinCos::Pon_Coord(const TPuntoCoord& p)
{
    p.Get_Grados(*this);
    const double k = std::numbers::pi * (1.0 / 180.0);
    lon_rad = x * k;
    lat_rad = y * k;
    cos_lat = std::cos(lat_rad);
    sin_lat = std::sin(lat_rad);
}

double TCoordSinCos::Angulo(const TCoordSinCos& o) const
{
    // The same position gives 0 even when the sum rounds below 1.
    if (x == o.x && y == o.y) return 0.0;
    const double x = std::cos(lon_rad - o.lon_rad) * cos_lat * o.cos_lat + sin_lat * o.sin_lat;
    return x >= 1 ? 0.0 : std::acos(x);
}

TVolCoordsSinCos::TVolCoordsSinCos(const TVolGPS& track) : Track(&track)
{
    resize(size_t(track.Num()));
    for (int i = 0; i < track.Num(); i++) (*this)[size_t(i)].Pon_Coord(Pos(track, i));
}

double Maximo_Recursivo(const TVolCoordsSinCos& tabla, int desde, int k, int paso, int* salida)
{
    // The best continuation from a grid point depends on that point and k only: each
    // is searched once, from the last grid point back, over the same candidates in
    // the same order as a plain recursion, keeping the first strict best. Only
    // sequences of k further points count; without one the result is 0.
    const int n = int(tabla.size());
    paso = std::max(1, paso);
    if (k <= 0 || desde < 0 || desde + paso >= n) return 0;
    const int num = (n - 1 - desde) / paso + 1; // grid points desde, desde + paso, ...
    std::vector<double> valor(size_t(num) * k, 0.0);
    std::vector<int> siguiente(size_t(num) * k, -1);
    auto v = [&](int g, int nivel) -> double& { return valor[size_t(nivel - 1) * num + g]; };
    auto s = [&](int g, int nivel) -> int& { return siguiente[size_t(nivel - 1) * num + g]; };
    for (int nivel = 1; nivel <= k; nivel++) {
        for (int g = num - 1; g >= 0; g--) {
            const TCoordSinCos& a = tabla[size_t(desde + g * paso)];
            double mejor = -1;
            for (int h = g + 1; h < num; h++) {
                if (nivel > 1 && s(h, nivel - 1) < 0) continue;
                double x = a.Angulo(tabla[size_t(desde + h * paso)]);
                if (nivel > 1) x += v(h, nivel - 1);
                if (x > mejor) {
                    mejor = x;
                    s(g, nivel) = h;
                }
            }
            v(g, nivel) = std::max(mejor, 0.0);
        }
    }
    if (s(0, k) < 0) return 0;
    for (int nivel = k, g = 0; nivel >= 1; nivel--) {
        g = s(g, nivel);
        salida[k - nivel] = desde + g * paso;
    }
    return v(0, k);
}

double Longitud_Indices(const int* indices, int num, const TVolGPS& track)
{
    double l = 0;
    for (int k = 1; k < num; k++) l += Gran_Circulo(track, indices[k - 1], indices[k]);
    return l;
}

bool Busca_Puntos_Max(const TVolGPS& track, int num_puntos, int& p1, int& p2, int& p3, int& p4, bool fai,
                      int paso, const int* inferior, const int* superior, TMonitorProc* monitor)
{
    paso = std::max(1, paso);
    p1 = p2 = p3 = p4 = -1;
    switch (num_puntos) {
    case 2: return Busca_Distancia_Maxima_2P(track, p1, p2, paso, inferior, superior, monitor);
    case 3: return Busca_Triangulo_Maximo(track, p1, p2, p3, fai, paso, inferior, superior, monitor);
    case 4: return Busca_Cuadrilatero_Maximo(track, p1, p2, p3, p4, paso, inferior, superior, monitor);
    default: return false;
    }
}

bool Busca_Puntos_Dos_Pasos(const TVolGPS& track, int num_puntos, int& p1, int& p2, int& p3, int& p4, bool fai,
                            TMonitorProc* monitor)
{
    const int n = track.Num();
    const int paso = std::max(1, n / (num_puntos == 4 ? 50 : 100));
    if (monitor) monitor->Texto = "First step...";
    int inf[4] = {0, 0, 0, 0}, sup[4] = {n - 1, n - 1, n - 1, n - 1};
    if (!Busca_Puntos_Max(track, num_puntos, p1, p2, p3, p4, fai, paso, inf, sup, monitor) || Cancelado(monitor))
        return false;
    if (paso == 1) return true;
    const int tope = num_puntos == 4 ? 20 : 50;
    const int p[4] = {p1, p2, p3, p4};
    auto ventana = [&](int v) { return std::min(int(v * 0.2), tope); };
    const int ultimo = num_puntos - 1;
    for (int k = 0; k < num_puntos; k++) {
        const int antes = k == 0 ? ventana(p[0]) : ventana(p[k] - p[k - 1]);
        const int despues = k == ultimo ? ventana(n - p[k]) : ventana(p[k + 1] - p[k]);
        inf[k] = std::max(0, p[k] - antes);
        sup[k] = std::min(n - 1, p[k] + despues);
    }
    if (monitor) monitor->Texto = "Second step...";
    return Busca_Puntos_Max(track, num_puntos, p1, p2, p3, p4, fai, 1, inf, sup, monitor);
}

bool Calcula_Distancia_GAP(const TVolGPS& track, TRuta& ruta, int tipo, int& corte_inicio, int& corte_fin,
                           double& cierre, TMonitorProc* monitor, int* indices)
{
    corte_inicio = corte_fin = -1;
    const int num_puntos = tipo == Ruta_Olc_Ida_Vuelta ? 2 : tipo == Ruta_Olc_Cuadrilatero ? 4 : 3;
    int p1 = -1, p2 = -1, p3 = -1, p4 = -1;
    if (!Busca_Puntos_Dos_Pasos(track, num_puntos, p1, p2, p3, p4, tipo == Ruta_Olc_Triangulo_FAI, monitor) ||
        Cancelado(monitor))
        return false;
    const int ultimo = num_puntos == 2 ? p2 : num_puntos == 4 ? p4 : p3;
    const int n = track.Num();
    double mejor_cierre = Gran_Circulo(track, p1, ultimo), mejor_corte = mejor_cierre;
    int inicio = 0, fin = n - 1, ci = 0, cf = n - 1;
    const int paso_i = std::max(1, p1 / 500), paso_j = std::max(1, (n - ultimo) / 500);
    Pon_Total(monitor, p1);
    if (monitor) monitor->Texto = "Calculating GAP distance";
    for (int i = 0; i < p1; i += paso_i) {
        Pon_Posicion(monitor, i);
        if (Cancelado(monitor)) return false;
        for (int j = ultimo; j < n; j += paso_j) {
            const double d = Gran_Circulo(track, i, j);
            // A triangle's finish lies past its third turnpoint; the out-and-return
            // may finish at its second.
            if (j > p3 && d < mejor_cierre) {
                mejor_cierre = d;
                inicio = i;
                fin = j;
            }
            if (d < mejor_corte && mejor_corte > 500) {
                mejor_corte = d;
                ci = i;
                cf = j;
            }
        }
    }
    if (0.5 * mejor_cierre > mejor_corte && mejor_cierre > 1000) {
        corte_inicio = ci;
        corte_fin = cf;
    }
    fin = std::min(fin, n - 1);
    ruta.Vacia();
    int k = 0;
    auto anyade = [&](const char* nombre, int i) {
        ruta.Anyade_Punto(Pos(track, i), nombre);
        indices[k++] = i;
    };
    anyade("Start", inicio);
    anyade("Point 1", p1);
    anyade("Point 2", p2);
    if (p3 > 0) anyade("Point 3", p3);
    if (p4 > 0) anyade("Point 4", p4);
    anyade("Finish", fin);
    cierre = mejor_cierre;
    return true;
}

void Optimiza_Ruta_Track(const TVolGPS& track, TRuta& ruta, int tipo, TMonitorProc* monitor, int* indices)
{
    if (track.Num() < 10) return;
    TVolGPS copia(nullptr);
    track.Copia_Tramo(copia, 0, -1);
    switch (tipo) {
    case Ruta_Olc_Triangulo:
    case Ruta_Olc_Triangulo_FAI:
    case Ruta_Olc_Ida_Vuelta:
    case Ruta_Olc_Cuadrilatero: Ruta_Cerrada(copia, ruta, tipo, monitor, indices); break;
    default: Distancia_Libre(copia, ruta, tipo, monitor, indices); break;
    }
}
