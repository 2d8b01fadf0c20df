// Contest route searches: an exact branch and bound over index ranges. A state
// gives every searched point a range of track indices; the bounds come from boxes
// of the ranges' unit vectors, and ranges of a few points are enumerated.

#include "flight/Calculos_rutas_tracks.h"

#include "base/Monitor_proc.h"
#include "coords/Angulos.h"
#include "coords/Datums.h"
#include "coords/Punt_coords.h"
#include "data/Baliza.h"
#include "data/Ruta.h"
#include "tracks/Vol_gps.h"

#include <algorithm>
#include <array>
#include <bit>
#include <functional>
#include <cmath>
#include <memory>
#include <numbers>
#include <unordered_map>

namespace {

constexpr double Radio = 6371000.0;
// Widest range enumerated point by point.
constexpr int Hoja = 4;
// Metres the bounds keep from the exact distances, for their rounding.
constexpr double Margen = 1.0;
constexpr int Max_Puntos = 6;

const TPuntoCoord& Pos(const TVolGPS& track, int i) { return track.Punto(i).Posicion; }

bool Cancelado(const TMonitorProc* monitor) { return monitor && monitor->Cancelado(); }

// A new total for the monitor; a cancel that came before it stays.
void Pon_Total(TMonitorProc* monitor, int total)
{
    if (!monitor) return;
    const bool cancelado = monitor->Cancelado();
    monitor->Pon_Total(total);
    if (cancelado) monitor->Cancela();
}

struct Caja {
    std::array<double, 3> lo, hi;
};

Caja Une(const Caja& a, const Caja& b)
{
    Caja c;
    for (int k = 0; k < 3; k++) {
        c.lo[k] = std::min(a.lo[k], b.lo[k]);
        c.hi[k] = std::max(a.hi[k], b.hi[k]);
    }
    return c;
}

// The box of the points of any index range, from a table of ranges of power-of-two
// lengths.
class TCajas {
public:
    explicit TCajas(const std::vector<std::array<double, 3>>& puntos)
    {
        std::vector<Caja> base(puntos.size());
        for (size_t i = 0; i < puntos.size(); i++) base[i] = {puntos[i], puntos[i]};
        niveles_.push_back(std::move(base));
        for (size_t largo = 2; largo <= puntos.size(); largo *= 2) {
            const std::vector<Caja>& antes = niveles_.back();
            std::vector<Caja> nivel(puntos.size() - largo + 1);
            for (size_t i = 0; i < nivel.size(); i++) nivel[i] = Une(antes[i], antes[i + largo / 2]);
            niveles_.push_back(std::move(nivel));
        }
    }
    // Points i to j, both included, i <= j.
    Caja operator()(int i, int j) const
    {
        const int nivel = std::bit_width(unsigned(j - i + 1)) - 1;
        const std::vector<Caja>& v = niveles_[size_t(nivel)];
        return Une(v[size_t(i)], v[size_t(j - (1 << nivel) + 1)]);
    }

private:
    std::vector<std::vector<Caja>> niveles_;
};

// Longest and shortest chord between any points of two boxes.
double Cuerda_Maxima(const Caja& a, const Caja& b)
{
    double s = 0;
    for (int k = 0; k < 3; k++) {
        const double d = std::max(a.hi[k] - b.lo[k], b.hi[k] - a.lo[k]);
        s += d * d;
    }
    return std::sqrt(s);
}

double Diametro(const Caja& a)
{
    return std::hypot(a.hi[0] - a.lo[0], a.hi[1] - a.lo[1], a.hi[2] - a.lo[2]);
}

double Cuerda_Minima(const Caja& a, const Caja& b)
{
    double s = 0;
    for (int k = 0; k < 3; k++) {
        const double d = std::max({0.0, a.lo[k] - b.hi[k], b.lo[k] - a.hi[k]});
        s += d * d;
    }
    return std::sqrt(s);
}

// Bounds of the distances between index ranges in one metric, from the boxes of the
// points in space: on the sphere the points lie on it and the arc follows from the
// chord; on the ellipsoid (the configured datum's) they are its earth-centred points,
// a geodesic is no shorter than its chord and, its curvature being at most that of
// the meridian at the equator, no longer than that circle's arc over the chord.
class TMetrica {
public:
    TMetrica(const TVolCoordsSinCos& t, bool elipsoide)
        : puntos_(Puntos(t, elipsoide)), cajas_(puntos_), elipsoide_(elipsoide)
    {
        if (elipsoide) {
            const TDatum& d = Lista_Datums().Datum(-1);
            radio_ = d.semieje_mayor * (1 - d.e2);
        }
        // Arcs exceed their chords by a factor that grows with the chord: the one of
        // the longest chord of the flight holds for every pair.
        if (!puntos_.empty()) {
            const Caja todo = cajas_(0, int(puntos_.size()) - 1);
            const double c = Cuerda_Maxima(todo, todo);
            factor_ = c > 0 ? Arco_Alto(c) / c : 1.0;
        }
    }
    // Points i and j, quickly: no arc is shorter than its chord.
    double Alto_Puntos(int i, int j) const { return Cuerda(i, j) * factor_ + Margen; }
    double Bajo_Puntos(int i, int j) const { return Cuerda(i, j) - Margen; }
    Caja operator()(int i, int j) const { return cajas_(i, j); }
    double Alto(const Caja& a, const Caja& b) const { return Arco_Alto(Cuerda_Maxima(a, b)) + Margen; }
    // The longest closed path through the boxes in turn, back to the first: the sum
    // of its chords, a convex function of the points, is largest at corners of the
    // boxes; and an arc exceeds its chord by a factor that grows with the chord.
    double Ciclo_Alto(const Caja* c, int m) const
    {
        using Punto = std::array<double, 3>;
        std::array<std::array<Punto, 8>, Max_Puntos> v;
        std::array<int, Max_Puntos> nv{};
        for (int k = 0; k < m; k++) {
            const Caja& b = c[k];
            // A coordinate of a flat box gives one corner, not two.
            const int pasos[3] = {b.lo[0] < b.hi[0] ? 2 : 1, b.lo[1] < b.hi[1] ? 2 : 1, b.lo[2] < b.hi[2] ? 2 : 1};
            for (int x = 0; x < pasos[0]; x++)
                for (int y = 0; y < pasos[1]; y++)
                    for (int z = 0; z < pasos[2]; z++)
                        v[size_t(k)][size_t(nv[size_t(k)]++)] = {x ? b.hi[0] : b.lo[0], y ? b.hi[1] : b.lo[1],
                                                                 z ? b.hi[2] : b.lo[2]};
        }
        // cuerda[k][i][j]: from corner i of box k to corner j of the next box.
        std::array<std::array<std::array<double, 8>, 8>, Max_Puntos> cuerda;
        double larga = 0;
        for (int k = 0; k < m; k++) {
            const int s = (k + 1) % m;
            for (int i = 0; i < nv[size_t(k)]; i++)
                for (int j = 0; j < nv[size_t(s)]; j++) {
                    const Punto& p = v[size_t(k)][size_t(i)];
                    const Punto& q = v[size_t(s)][size_t(j)];
                    const double d = std::sqrt((p[0] - q[0]) * (p[0] - q[0]) + (p[1] - q[1]) * (p[1] - q[1]) +
                                               (p[2] - q[2]) * (p[2] - q[2]));
                    cuerda[size_t(k)][size_t(i)][size_t(j)] = d;
                    larga = std::max(larga, d);
                }
        }
        double suma = 0;
        for (int i0 = 0; i0 < nv[0]; i0++) {
            std::array<double, 8> hasta{};
            for (int j = 0; j < nv[1]; j++) hasta[size_t(j)] = cuerda[0][size_t(i0)][size_t(j)];
            for (int k = 1; k + 1 < m; k++) {
                std::array<double, 8> sigue{};
                for (int j = 0; j < nv[size_t(k + 1)]; j++)
                    for (int i = 0; i < nv[size_t(k)]; i++)
                        sigue[size_t(j)] =
                            std::max(sigue[size_t(j)], hasta[size_t(i)] + cuerda[size_t(k)][size_t(i)][size_t(j)]);
                hasta = sigue;
            }
            for (int i = 0; i < nv[size_t(m - 1)]; i++)
                suma = std::max(suma, hasta[size_t(i)] + cuerda[size_t(m - 1)][size_t(i)][size_t(i0)]);
        }
        return larga > 0 ? suma * Arco_Alto(larga) / larga + m * Margen : m * Margen;
    }
    double Bajo(const Caja& a, const Caja& b) const
    {
        const double c = Cuerda_Minima(a, b);
        const double d = elipsoide_ ? c : 2 * radio_ * std::asin(std::min(1.0, 0.5 * c / radio_));
        return std::max(0.0, d - Margen);
    }

private:
    double Cuerda(int i, int j) const
    {
        const std::array<double, 3>& p = puntos_[size_t(i)];
        const std::array<double, 3>& q = puntos_[size_t(j)];
        return std::sqrt((p[0] - q[0]) * (p[0] - q[0]) + (p[1] - q[1]) * (p[1] - q[1]) + (p[2] - q[2]) * (p[2] - q[2]));
    }
    // The arc over a chord, with the ellipsoid formula's excess.
    double Arco_Alto(double c) const
    {
        const double arco = 2 * radio_ * std::asin(std::min(1.0, 0.5 * c / radio_));
        // The short-line formula of the ellipsoid exceeds the geodesic by less than
        // 0.08 % of c³ / R² (4 m over 600 km near the poles).
        return arco + (elipsoide_ ? 2e-3 * c * c * c / (Radio * Radio) : 0.0);
    }
    static std::vector<std::array<double, 3>> Puntos(const TVolCoordsSinCos& t, bool elipsoide)
    {
        const TDatum& d = Lista_Datums().Datum(-1);
        std::vector<std::array<double, 3>> p(t.size());
        for (size_t i = 0; i < t.size(); i++) {
            const TCoordSinCos& c = t[i];
            const double r = elipsoide ? d.semieje_mayor / std::sqrt(1 - d.e2 * c.sin_lat * c.sin_lat) : Radio;
            const double z = elipsoide ? r * (1 - d.e2) : r;
            p[i] = {r * c.cos_lat * std::cos(c.lon_rad), r * c.cos_lat * std::sin(c.lon_rad), z * c.sin_lat};
        }
        return p;
    }

    std::vector<std::array<double, 3>> puntos_;
    TCajas cajas_;
    bool elipsoide_;
    double radio_ = Radio;
    double factor_ = 1;
};

struct Rango {
    int lo, hi; // both included
    int Ancho() const { return hi - lo + 1; }
};

// Lower bounds of the closing of any course: the nearest pair of a start at or
// before one index and a finish at or after a later one, over blocks of points.
class TCierresBloques {
public:
    TCierresBloques(const TMetrica& metrica, int n) : bloque_(std::max(16, (n + 511) / 512)), num_((n + bloque_ - 1) / bloque_)
    {
        std::vector<Caja> caja(size_t(num_ + 0));
        for (int b = 0; b < num_; b++) caja[size_t(b)] = metrica(b * bloque_, std::min(n, (b + 1) * bloque_) - 1);
        // tabla_[a][z]: the nearest of blocks before a and blocks from z on.
        tabla_.assign(size_t((num_ + 1) * (num_ + 1)), 1e300);
        for (int a = 1; a <= num_; a++)
            for (int z = num_ - 1; z >= 0; z--)
                tabla_[Celda(a, z)] = std::min({tabla_[Celda(a - 1, z)], tabla_[Celda(a, z + 1)],
                                                metrica.Bajo(caja[size_t(a - 1)], caja[size_t(z)])});
    }
    // Start at or before `antes`, finish at or after `despues`.
    double operator()(int antes, int despues) const
    {
        if (antes < 0) return 1e300;
        return tabla_[Celda(antes / bloque_ + 1, despues / bloque_)];
    }

private:
    size_t Celda(int a, int z) const { return size_t(a * (num_ + 1) + z); }
    int bloque_, num_;
    std::vector<double> tabla_;
};

// The exact reach of a closing limit: ultimo[a] is the last index the final
// turnpoint may take when the first one is a (some start before a and finish after
// the final turnpoint no farther apart than the limit; -1 none), primero[z] the first
// index the first turnpoint may take when the final one is z (n when none). Both
// grow with their index.
class TAlcanceCierre {
public:
    template <class Metros>
    TAlcanceCierre(const TMetrica& metrica, int n, double limite, Metros metros)
        : ultimo_(size_t(n), -1), primero_(size_t(n), n)
    {
        int lejos = -1;
        for (int a = 1; a < n; a++) {
            lejos = std::max(lejos, Ultimo_Cerca(metrica, a - 1, {a, n - 1}, limite, metros));
            ultimo_[size_t(a)] = lejos - 1;
        }
        for (int a = 0, z = 0; a < n; a++)
            for (; z <= ultimo_[size_t(a)]; z++) primero_[size_t(z)] = a;
    }
    int Ultimo(int a) const { return ultimo_[size_t(a)]; }
    int Primero(int z) const { return primero_[size_t(z)]; }

private:
    // The last index of the range within the limit of point i; -1 none.
    template <class Metros>
    static int Ultimo_Cerca(const TMetrica& metrica, int i, Rango r, double limite, Metros& metros)
    {
        if (r.lo > r.hi || metrica.Bajo(metrica(i, i), metrica(r.lo, r.hi)) > limite) return -1;
        if (r.Ancho() <= Hoja) {
            for (int j = r.hi; j >= r.lo; j--)
                if (metros(i, j) <= limite) return j;
            return -1;
        }
        const int medio = (r.lo + r.hi) / 2;
        const int j = Ultimo_Cerca(metrica, i, {medio + 1, r.hi}, limite, metros);
        return j >= 0 ? j : Ultimo_Cerca(metrica, i, {r.lo, medio}, limite, metros);
    }

    std::vector<int> ultimo_, primero_;
};

// Lexicographic order of index tuples.
bool Menor(const int* a, const int* b, int n) { return std::lexicographical_compare(a, a + n, b, b + n); }

// What one route kind asks of its points.
struct TTipo {
    int puntos = 2;        // searched points
    bool cerrada = false;  // course closed by a start and a finish
    bool ida_vuelta = false;
    double lado_minimo = 0; // shortest leg as part of the course
    bool elipsoide = false;
    bool convexo = false; // the same turn at every corner
};

TTipo Tipo_Busqueda(int tipo)
{
    switch (tipo) {
    case Ruta_Olc_Triangulo: return {3, true, false, 0, false};
    case Ruta_Olc_Triangulo_FAI: return {3, true, false, 0.28, false};
    case Ruta_Olc_Ida_Vuelta: return {2, true, true, 0, false};
    case Ruta_Olc_Cuadrilatero: return {4, true, false, 0.15, true, true};
    case Ruta_Olc_Libre_6: return {6};
    case Ruta_Olc_Libre_2: return {2};
    case Ruta_Olc_Libre_3: return {3};
    case Ruta_Olc_Libre_4: return {4};
    default: return {5};
    }
}

struct Tramo {
    double distancia = 0, azimut = 0;
};

int Signo_Giro(const Tramo& entra, const Tramo& sale) { return Dif_Angulos(entra.azimut, sale.azimut) > 0 ? 1 : -1; }

// The nearest start-finish pair: start before one index, finish after another.
struct Cierre {
    double d = -1;
    int inicio = -1, fin = -1;
};

class TBusqueda {
public:
    TBusqueda(const TVolGPS& track, const TTipo& tipo, const TCierreRuta& regla, TMonitorProc* monitor)
        : tabla_(track), lados_(tabla_, tipo.elipsoide || regla.elipsoide), tipo_(tipo), regla_(regla),
          monitor_(monitor), n_(track.Num())
    {
        // The quadrilateral's legs lie on the ellipsoid, its closing on the sphere.
        if (tipo.elipsoide && !regla.elipsoide) cierres_propios_ = std::make_unique<TMetrica>(tabla_, false);
        if (tipo.cerrada) cierres_bloques_ = std::make_unique<TCierresBloques>(Cierres(), n_);
        if (tipo.cerrada && regla.maximo < 1e299)
            alcance_ = std::make_unique<TAlcanceCierre>(Cierres(), n_, regla.maximo,
                                                        [this](int i, int j) { return Metros(i, j); });
    }

    // False when nothing qualifies or on cancel; else the indices, start and
    // finish around the turnpoints of a closed course.
    bool Busca(std::vector<int>& salida)
    {
        if (!tipo_.cerrada) return Libre(salida);
        const int m = tipo_.puntos;
        std::array<Rango, Max_Puntos> r;
        const int margen = tipo_.cerrada ? 1 : 0;
        for (int k = 0; k < m; k++) r[size_t(k)] = {margen, n_ - 1 - margen};
        if (!Ajusta(r)) return false;
        Pon_Total(monitor_, 1000);
        Explora(r, 1000.0);
        if (Cancelado(monitor_) || !hallado_) return false;
        salida.clear();
        if (tipo_.cerrada) salida.push_back(cierre_.inicio);
        salida.insert(salida.end(), mejor_.begin(), mejor_.begin() + m);
        if (tipo_.cerrada) salida.push_back(cierre_.fin);
        return true;
    }

private:
    // Metres between two points: on the sphere, or on the ellipsoid with the rule's
    // metric.
    double Metros(int i, int j) const
    {
        const TCoordSinCos& a = tabla_[size_t(i)];
        return regla_.elipsoide ? a.Distancia_Elipsoide(tabla_[size_t(j)]) : a.Distancia(tabla_[size_t(j)], 1);
    }
    const TMetrica& Cierres() const { return cierres_propios_ ? *cierres_propios_ : lados_; }
    double Cierre_Bajo(const Rango& p, const Rango& q) const
    {
        return Cierres().Bajo(Cierres()(p.lo, p.hi), Cierres()(q.lo, q.hi));
    }
    Tramo Elipsoide(int i, int j) const
    {
        Tramo t;
        tabla_[size_t(i)].Rumbo_Distancia(tabla_[size_t(j)], t.distancia, t.azimut);
        return t;
    }

    // Ranges narrowed to increasing indices; false when none fit.
    bool Ajusta(std::array<Rango, Max_Puntos>& r) const
    {
        const int m = tipo_.puntos;
        // The first and the final turnpoint within the closing limit's reach.
        if (alcance_) {
            Rango& a = r[0];
            Rango& z = r[size_t(m - 1)];
            if (a.hi < 0 || z.lo >= n_) return false;
            z.hi = std::min(z.hi, alcance_->Ultimo(a.hi));
            if (z.lo > z.hi) return false;
            a.lo = std::max(a.lo, alcance_->Primero(z.lo));
        }
        for (int k = 1; k < m; k++) r[size_t(k)].lo = std::max(r[size_t(k)].lo, r[size_t(k - 1)].lo + 1);
        for (int k = m - 2; k >= 0; k--) r[size_t(k)].hi = std::min(r[size_t(k)].hi, r[size_t(k + 1)].hi - 1);
        for (int k = 0; k < m; k++)
            if (r[size_t(k)].lo > r[size_t(k)].hi) return false;
        return true;
    }

    // The highest score the ranges may hold; below 0 when none can qualify. The
    // costlier bounds are taken only while the plain one cannot prune.
    double Cota(const std::array<Rango, Max_Puntos>& r) const
    {
        const int m = tipo_.puntos;
        std::array<Caja, Max_Puntos> c;
        for (int k = 0; k < m; k++) c[size_t(k)] = lados_(r[size_t(k)].lo, r[size_t(k)].hi);
        const int lados = tipo_.ida_vuelta ? 1 : m;
        double suma = 0, tope = 1e300, minimo = 0;
        for (int k = 0; k < lados; k++) {
            const Caja& a = c[size_t(k)];
            const Caja& b = c[size_t((k + 1) % m)];
            const double alto = lados_.Alto(a, b);
            suma += alto;
            minimo += lados_.Bajo(a, b);
            if (tipo_.lado_minimo > 0) tope = std::min(tope, alto / tipo_.lado_minimo);
        }
        if (tipo_.lado_minimo > 0 && tope < minimo) return -1;
        // The closing is at least the gap between everything before the first
        // range's end and everything after the last range's start.
        const int antes = r[0].hi - 1, despues = r[size_t(m - 1)].lo + 1;
        const double cierre = std::max(Cierre_Bajo({0, antes}, {despues, n_ - 1}), (*cierres_bloques_)(antes, despues));
        auto valor = [&](double d) {
            if (tipo_.ida_vuelta) d *= 2;
            if (cierre > regla_.maximo || cierre > regla_.relativo * d) return -1.0;
            return regla_.resta ? d - cierre : d;
        };
        double v = valor(std::min(suma, tope));
        if (v < 0 || (hallado_ && v < mejor_valor_)) return v;
        if (tipo_.convexo && !Giros_Posibles(r, c)) return -1;
        if (lados >= 3) v = valor(std::min({suma, tope, lados_.Ciclo_Alto(c.data(), m)}));
        return v;
    }

    // False when no quadrilateral of the ranges turns the same way at its four
    // corners: the sign of a turn holds for every point of its ranges when the
    // azimuths of their middle points leave room for the most the ranges' boxes can
    // turn a leg, and two corners hold opposite signs.
    bool Giros_Posibles(const std::array<Rango, Max_Puntos>& r, const std::array<Caja, Max_Puntos>& c) const
    {
        std::array<Tramo, 4> t;
        std::array<double, 4> duda;
        for (int k = 0; k < 4; k++) {
            const int s = (k + 1) % 4;
            t[size_t(k)] = Elipsoide((r[size_t(k)].lo + r[size_t(k)].hi) / 2, (r[size_t(s)].lo + r[size_t(s)].hi) / 2);
            const double cerca = Cuerda_Minima(c[size_t(k)], c[size_t(s)]);
            const double ancho = Diametro(c[size_t(k)]) + Diametro(c[size_t(s)]);
            duda[size_t(k)] = t[size_t(k)].distancia >= 0 && cerca > 4 * ancho ? 1.5 * ancho / cerca : 10.0;
        }
        bool mas = false, menos = false;
        for (int k = 0; k < 4; k++) {
            const int s = (k + 1) % 4;
            const double giro = Dif_Angulos(t[size_t(k)].azimut, t[size_t(s)].azimut);
            const double d = duda[size_t(k)] + duda[size_t(s)];
            if (std::fabs(giro) + d >= std::numbers::pi) continue;
            mas = mas || giro - d > 0;
            menos = menos || giro + d < 0;
        }
        return !(mas && menos);
    }

    void Avanza(double peso)
    {
        hecho_ += peso;
        if (monitor_ && ++pasos_ % 256 == 0) monitor_->Avanza(int(hecho_) - monitor_->Hechos());
    }

    void Explora(const std::array<Rango, Max_Puntos>& r, double peso)
    {
        if (Cancelado(monitor_)) return;
        const int m = tipo_.puntos;
        int ancho = 0, cual = 0;
        for (int k = 0; k < m; k++)
            if (r[size_t(k)].Ancho() > ancho) {
                ancho = r[size_t(k)].Ancho();
                cual = k;
            }
        // Four ranges are enumerated narrower: their leaves grow as the fourth power.
        if (ancho <= (m == 4 ? 3 : Hoja)) {
            Enumera_Cerrada(r);
            Avanza(peso);
            return;
        }
        std::array<std::array<Rango, Max_Puntos>, 2> hijos{r, r};
        const int medio = (r[size_t(cual)].lo + r[size_t(cual)].hi) / 2;
        hijos[0][size_t(cual)].hi = medio;
        hijos[1][size_t(cual)].lo = medio + 1;
        std::array<double, 2> cota{-1, -1};
        for (int h = 0; h < 2; h++)
            if (Ajusta(hijos[size_t(h)])) cota[size_t(h)] = Cota(hijos[size_t(h)]);
        // The higher bound first; an equal bound keeps the lower indices first.
        const int primero = cota[1] > cota[0] ? 1 : 0;
        for (int h : {primero, 1 - primero}) {
            if (cota[size_t(h)] < 0 || (hallado_ && cota[size_t(h)] < mejor_valor_))
                Avanza(peso / 2);
            else
                Explora(hijos[size_t(h)], peso / 2);
        }
    }

    void Propone(double valor, const int* c, const Cierre& cierre)
    {
        const int m = tipo_.puntos;
        if (hallado_ && (valor < mejor_valor_ || (valor == mejor_valor_ && !Menor(c, mejor_.data(), m)))) return;
        hallado_ = true;
        mejor_valor_ = valor;
        std::copy(c, c + m, mejor_.begin());
        cierre_ = cierre;
    }

    // Longest path of m points by dynamic programming from the end: resto[k][i] is
    // the longest path of k more points after point i (below 0 without one). Per
    // point the blocks of later points go by their bound, best first, until none can
    // beat the best continuation found; within a block a point's chord bound spares
    // its exact distance. The forward walk takes the lowest index of equal
    // continuations.
    bool Libre(std::vector<int>& salida)
    {
        const int m = tipo_.puntos;
        constexpr int Bloque = 32;
        const int bloques = (n_ + Bloque - 1) / Bloque;
        std::vector<Caja> caja(static_cast<size_t>(bloques));
        for (int b = 0; b < bloques; b++) caja[size_t(b)] = lados_(b * Bloque, std::min(n_, (b + 1) * Bloque) - 1);
        std::vector<std::vector<double>> resto(size_t(m), std::vector<double>(size_t(n_), 0.0));
        std::vector<double> alto(static_cast<size_t>(bloques));
        std::vector<std::pair<double, int>> orden;
        Pon_Total(monitor_, m - 1);
        for (int k = 1; k < m; k++) {
            if (Cancelado(monitor_)) return false;
            if (monitor_) monitor_->Avanza(1);
            const std::vector<double>& cola = resto[size_t(k - 1)];
            for (int b = 0; b < bloques; b++) {
                alto[size_t(b)] = -1;
                for (int j = b * Bloque; j < std::min(n_, (b + 1) * Bloque); j++)
                    alto[size_t(b)] = std::max(alto[size_t(b)], cola[size_t(j)]);
            }
            std::vector<double>& fila = resto[size_t(k)];
            for (int i = 0; i < n_; i++) {
                const Caja punto = lados_(i, i);
                orden.clear();
                for (int b = (i + 1) / Bloque; b < bloques; b++)
                    if (alto[size_t(b)] >= 0) orden.emplace_back(alto[size_t(b)] + lados_.Alto(caja[size_t(b)], punto), b);
                std::sort(orden.begin(), orden.end(), std::greater<>());
                double mejor = -1;
                for (const auto& [cota, b] : orden) {
                    if (cota < mejor) break;
                    for (int j = std::max(i + 1, b * Bloque); j < std::min(n_, (b + 1) * Bloque); j++)
                        if (cola[size_t(j)] >= 0 && cola[size_t(j)] + lados_.Alto_Puntos(i, j) >= mejor)
                            mejor = std::max(mejor, Metros(i, j) + cola[size_t(j)]);
                }
                fila[size_t(i)] = mejor;
            }
        }
        const std::vector<double>& todo = resto[size_t(m - 1)];
        const int primero = int(std::max_element(todo.begin(), todo.end()) - todo.begin());
        if (todo[size_t(primero)] <= 0) return false;
        salida.assign(1, primero);
        for (int k = m - 1; k >= 1; k--) {
            const int i = salida.back();
            const double objetivo = resto[size_t(k)][size_t(i)];
            const std::vector<double>& cola = resto[size_t(k - 1)];
            for (int j = i + 1; j < n_; j++)
                if (cola[size_t(j)] >= 0 && cola[size_t(j)] + lados_.Alto_Puntos(i, j) >= objetivo &&
                    Metros(i, j) + cola[size_t(j)] == objetivo) {
                    salida.push_back(j);
                    break;
                }
        }
        return int(salida.size()) == m;
    }

    // Per first and last turnpoint the longest course through the inner ranges,
    // then its closing.
    void Enumera_Cerrada(const std::array<Rango, Max_Puntos>& r)
    {
        const int m = tipo_.puntos;
        hoja_.Empieza(r);
        const Rango& primero = r[0];
        const Rango& ultimo = r[size_t(m - 1)];
        for (int a = primero.lo; a <= primero.hi; a++)
            for (int z = std::max(ultimo.lo, a + m - 1); z <= ultimo.hi; z++) {
                // A pair whose closing cannot pass the rule's limit has no course.
                if ((*cierres_bloques_)(a - 1, z + 1) > regla_.maximo) continue;
                int c[Max_Puntos];
                const double d = Curso(r, a, z, c);
                if (d <= 0 || (hallado_ && d < mejor_valor_)) continue;
                // The closing must pass the rule and, taken off, keep the score.
                double tope = std::min(regla_.maximo, regla_.relativo * d);
                if (hallado_ && regla_.resta) tope = std::min(tope, d - mejor_valor_);
                const Cierre cierre = Cierre_Hasta(a, z, tope);
                if (cierre.d < 0) continue;
                Propone(regla_.resta ? d - cierre.d : d, c, cierre);
            }
    }

    // The longest course from a to z through the inner ranges that passes the
    // kind's tests, in c; 0 when none.
    double Curso(const std::array<Rango, Max_Puntos>& r, int a, int z, int* c)
    {
        const int m = tipo_.puntos;
        c[0] = a;
        c[m - 1] = z;
        if (m == 2) return tipo_.ida_vuelta ? 2 * Metros(a, z) : Metros(a, z);
        // A course below both the best of this pair and the best score cannot win;
        // chord bounds spare the exact legs of most of them.
        const double piso = hallado_ ? mejor_valor_ : 0;
        auto pierde = [&](double cota, double mejor) { return cota <= mejor || cota < piso; };
        double mejor = 0;
        // Every leg of a course that can win is at least the kind's share of the best.
        const double lado_piso = tipo_.lado_minimo * piso;
        if (m == 3) {
            const double az = lados_.Alto_Puntos(a, z);
            if (az < lado_piso) return 0;
            const double cierra = Metros(a, z);
            for (int b = std::max(a + 1, r[1].lo); b <= std::min(z - 1, r[1].hi); b++) {
                const double ab = lados_.Alto_Puntos(a, b), bz = lados_.Alto_Puntos(b, z);
                if (pierde(ab + bz + cierra, mejor) || std::min(ab, bz) < lado_piso) continue;
                const double x = hoja_.Lado(0, a, b).distancia, y = hoja_.Lado(1, b, z).distancia, d = x + y + cierra;
                if (d <= mejor || std::min({x, y, cierra}) < tipo_.lado_minimo * d) continue;
                mejor = d;
                c[1] = b;
            }
            return mejor;
        }
        const Tramo za = Elipsoide(z, a);
        for (int b = std::max(a + 1, r[1].lo); b <= std::min(z - 2, r[1].hi); b++) {
            const double ab_alto = lados_.Alto_Puntos(a, b);
            for (int e = std::max(b + 1, r[2].lo); e <= std::min(z - 1, r[2].hi); e++) {
                const double alto = ab_alto + lados_.Alto_Puntos(b, e) + lados_.Alto_Puntos(e, z) + za.distancia;
                if (pierde(alto, mejor)) continue;
                const Tramo &ab = hoja_.Lado(0, a, b), &be = hoja_.Lado(1, b, e), &ez = hoja_.Lado(2, e, z);
                const double d = ab.distancia + be.distancia + ez.distancia + za.distancia;
                if (d <= mejor) continue;
                const int s = Signo_Giro(ab, be);
                if (Signo_Giro(be, ez) != s || Signo_Giro(ez, za) != s || Signo_Giro(za, ab) != s) continue;
                if (std::min({ab.distancia, be.distancia, ez.distancia, za.distancia}) < tipo_.lado_minimo * d)
                    continue;
                mejor = d;
                c[1] = b;
                c[2] = e;
            }
        }
        return mejor;
    }

    // The nearest pair with the start before a and the finish after z, when it is
    // no farther than `tope`; the lowest indices among equal pairs.
    Cierre Cierre_Hasta(int a, int z, double tope)
    {
        const long long clave = (long long)a * n_ + z;
        auto it = cierres_.find(clave);
        if (it != cierres_.end()) {
            const auto& [cierre, buscado] = it->second;
            if (cierre.d >= 0) return cierre.d <= tope ? cierre : Cierre{};
            if (tope <= buscado) return {};
        }
        Cierre c;
        c.d = tope;
        bool hay = false;
        Par_Cercano({0, a - 1}, {z + 1, n_ - 1}, c, hay);
        if (!hay) c = {};
        cierres_[clave] = {c, tope};
        return c;
    }

    void Par_Cercano(Rango p, Rango q, Cierre& c, bool& hay) const
    {
        if (p.lo > p.hi || q.lo > q.hi || Cierre_Bajo(p, q) > c.d) return;
        if (p.Ancho() <= Hoja && q.Ancho() <= Hoja) {
            for (int i = p.lo; i <= p.hi; i++)
                for (int j = q.lo; j <= q.hi; j++) {
                    if (Cierres().Bajo_Puntos(i, j) > c.d) continue;
                    const double d = Metros(i, j);
                    if (d > c.d) continue;
                    if (hay && d == c.d && (i > c.inicio || (i == c.inicio && j > c.fin))) continue;
                    c = {d, i, j};
                    hay = true;
                }
            return;
        }
        Rango p2 = p, q2 = q;
        if (p.Ancho() >= q.Ancho()) {
            p.hi = (p.lo + p.hi) / 2;
            p2.lo = p.hi + 1;
        } else {
            q.hi = (q.lo + q.hi) / 2;
            q2.lo = q.hi + 1;
        }
        if (Cierre_Bajo(p2, q2) < Cierre_Bajo(p, q)) {
            std::swap(p, p2);
            std::swap(q, q2);
        }
        Par_Cercano(p, q, c, hay);
        Par_Cercano(p2, q2, c, hay);
    }

    // The legs between consecutive ranges of one leaf state, each computed once
    // (with its azimuth for the quadrilateral): leg k runs from range k to range k + 1.
    class THoja {
    public:
        explicit THoja(const TBusqueda& b) : b_(b) {}
        void Empieza(const std::array<Rango, Max_Puntos>& r)
        {
            r_ = r;
            hecho_.fill(0);
        }
        const Tramo& Lado(int k, int i, int j)
        {
            const Rango& desde = r_[size_t(k)];
            const Rango& hasta = r_[size_t(k + 1)];
            const size_t c = size_t(k) * Hoja * Hoja + size_t(i - desde.lo) * Hoja + size_t(j - hasta.lo);
            if (!hecho_[c]) {
                valor_[c] = b_.tipo_.elipsoide ? b_.Elipsoide(i, j) : Tramo{b_.Metros(i, j), 0};
                hecho_[c] = 1;
            }
            return valor_[c];
        }

    private:
        const TBusqueda& b_;
        std::array<Rango, Max_Puntos> r_{};
        std::array<Tramo, 3 * Hoja * Hoja> valor_{};
        std::array<char, 3 * Hoja * Hoja> hecho_{};
    };

    const TVolCoordsSinCos tabla_;
    const TMetrica lados_;
    std::unique_ptr<const TMetrica> cierres_propios_;
    std::unique_ptr<const TCierresBloques> cierres_bloques_;
    std::unique_ptr<const TAlcanceCierre> alcance_;
    const TTipo tipo_;
    const TCierreRuta regla_;
    TMonitorProc* monitor_;
    const int n_;
    bool hallado_ = false;
    double mejor_valor_ = 0;
    std::array<int, Max_Puntos> mejor_{};
    Cierre cierre_;
    std::unordered_map<long long, std::pair<Cierre, double>> cierres_;
    double hecho_ = 0;
    long pasos_ = 0;
    THoja hoja_{*this};
};

const char* const Nombres_Cerrada[] = {"Start", "Point 1", "Point 2", "Point 3", "Point 4", "Finish"};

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

void Optimiza_Ruta_Track(const TVolGPS& track, TRuta& ruta, int tipo, const TCierreRuta& cierre,
                         TMonitorProc* monitor, int* indices)
{
    if (track.Num() < 10) return;
    const TTipo t = Tipo_Busqueda(tipo);
    if (monitor) monitor->Texto = t.cerrada ? "First step..." : "Free Flight first step...";
    TBusqueda busqueda(track, t, cierre, monitor);
    std::vector<int> hallados;
    if (!busqueda.Busca(hallados)) return;
    if (t.cerrada) ruta.Vacia();
    for (size_t k = 0; k < hallados.size(); k++) {
        if (t.cerrada) {
            const bool fin = k + 1 == hallados.size();
            ruta.Anyade_Punto(Pos(track, hallados[k]), Nombres_Cerrada[fin ? 5 : k]);
        } else {
            auto b = std::make_unique<TBaliza>(&ruta);
            b->coord = Pos(track, hallados[k]);
            ruta.Anyadir_Baliza(b.release(), -1, true);
        }
        indices[k] = hallados[k];
    }
}
