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
#include <cmath>
#include <limits>
#include <memory>
#include <numbers>
#include <unordered_map>

namespace {

constexpr double Radio = 6371000.0;
// Widest range enumerated point by point.
constexpr int Hoja = 4;
// Widest range of a free-distance search enumerated point by point.
constexpr int Hoja_Libre = 8;
// Metres the bounds keep from the exact distances, for their rounding.
constexpr double Margen = 1.0;
constexpr int Max_Puntos = 6;
// Points of the coarse flight whose best course starts a closed-course search.
constexpr int Puntos_Tanteo = 150;
// Ranges of fewer points give their reach point by point.
constexpr int Puntos_Alcance = 32;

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

// The arc sine of x in [0, 1] from below and from above: the sum of its first
// terms, all positive, and below 0.1 the rest bounded by 0.046 x^7 (its next term and
// a geometric tail); arcs of up to 1270 km need no call.
double Arco_Seno_Bajo(double x)
{
    if (x >= 0.1) return std::asin(std::min(1.0, x));
    const double x2 = x * x;
    return x * (1 + x2 * (1.0 / 6 + x2 * 0.075));
}
double Arco_Seno_Alto(double x)
{
    if (x >= 0.1) return std::asin(std::min(1.0, x));
    const double x2 = x * x;
    return x * (1 + x2 * (1.0 / 6 + x2 * 0.0755));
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

// Box arrays of finished searches, kept for the next ones on the same thread: a
// logbook import scores flight after flight, and arrays given back to the system
// would be faulted in again page by page. At most 16 MB are kept.
class TReservaCajas {
public:
    // The smallest kept array that holds n boxes, else the largest, else a new one;
    // empty, with room for n.
    static std::vector<Caja> Toma(size_t n)
    {
        std::vector<std::vector<Caja>>& l = Libres();
        std::vector<Caja> v;
        auto cabe = [n](const std::vector<Caja>& a) { return a.capacity() >= n; };
        auto mejor = l.end();
        for (auto it = l.begin(); it != l.end(); ++it)
            if (mejor == l.end() || (cabe(*it) && (!cabe(*mejor) || it->capacity() < mejor->capacity())) ||
                (!cabe(*it) && !cabe(*mejor) && it->capacity() > mejor->capacity()))
                mejor = it;
        if (mejor != l.end()) {
            v = std::move(*mejor);
            l.erase(mejor);
        }
        v.reserve(n);
        return v;
    }
    static void Devuelve(std::vector<Caja>& v)
    {
        std::vector<std::vector<Caja>>& l = Libres();
        size_t guardado = v.capacity();
        for (const std::vector<Caja>& a : l) guardado += a.capacity();
        if (guardado * sizeof(Caja) > Max_Bytes) return;
        v.clear();
        l.push_back(std::move(v));
    }

private:
    static constexpr size_t Max_Bytes = size_t(16) << 20;
    static std::vector<std::vector<Caja>>& Libres()
    {
        thread_local std::vector<std::vector<Caja>> libres;
        return libres;
    }
};

// The box of the points of any index range, from a table of ranges of power-of-two
// lengths, the levels one after another in one array.
class TCajas {
public:
    explicit TCajas(const std::vector<std::array<double, 3>>& puntos)
    {
        const size_t n = puntos.size();
        size_t total = 0;
        for (size_t largo = 1; largo <= n; largo *= 2) {
            inicio_.push_back(total);
            total += n - largo + 1;
        }
        cajas_ = TReservaCajas::Toma(total);
        for (size_t i = 0; i < n; i++) cajas_.push_back({puntos[i], puntos[i]});
        for (size_t k = 1, largo = 2; k < inicio_.size(); k++, largo *= 2) {
            const size_t antes = inicio_[k - 1];
            for (size_t i = 0; i + largo <= n; i++) cajas_.push_back(Une(cajas_[antes + i], cajas_[antes + i + largo / 2]));
        }
    }
    ~TCajas() { TReservaCajas::Devuelve(cajas_); }
    TCajas(const TCajas&) = delete;
    TCajas& operator=(const TCajas&) = delete;
    // Points i to j, both included, i <= j.
    Caja operator()(int i, int j) const
    {
        const int nivel = std::bit_width(unsigned(j - i + 1)) - 1;
        const Caja* v = &cajas_[inicio_[size_t(nivel)]];
        return Une(v[size_t(i)], v[size_t(j - (1 << nivel) + 1)]);
    }

private:
    std::vector<Caja> cajas_;
    std::vector<size_t> inicio_; // of each level in cajas_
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

double Cuerda_Minima_2(const Caja& a, const Caja& b)
{
    double s = 0;
    for (int k = 0; k < 3; k++) {
        const double d = std::max({0.0, a.lo[k] - b.hi[k], b.lo[k] - a.hi[k]});
        s += d * d;
    }
    return s;
}

double Cuerda_Minima(const Caja& a, const Caja& b) { return std::sqrt(Cuerda_Minima_2(a, b)); }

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
        for (const TCoordSinCos& c : t) tangente_ = std::max(tangente_, std::fabs(c.sin_lat) / std::max(0.05, c.cos_lat));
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
    // The most the azimuth of a leg from any point of box a to any of box b can
    // differ from the one from point i of a to point j of b: the sideways reach of
    // the boxes over the leg's length, and the turn of north over their extent.
    double Giro_Lado(const Caja& a, const Caja& b, int a_lo, int a_hi, int b_lo, int b_hi) const
    {
        const int i = (a_lo + a_hi) / 2, j = (b_lo + b_hi) / 2;
        using Punto = std::array<double, 3>;
        const Punto& p = puntos_[size_t(i)];
        const Punto& q = puntos_[size_t(j)];
        Punto u{q[0] - p[0], q[1] - p[1], q[2] - p[2]};
        const double largo = std::hypot(u[0], u[1], u[2]);
        if (!(largo > 0)) return 10.0;
        for (double& x : u) x /= largo;
        const Punto r{p[0] + q[0], p[1] + q[1], p[2] + q[2]};
        Punto w{u[1] * r[2] - u[2] * r[1], u[2] * r[0] - u[0] * r[2], u[0] * r[1] - u[1] * r[0]};
        const double nw = std::hypot(w[0], w[1], w[2]);
        if (!(nw > 0)) return 10.0;
        for (double& x : w) x /= nw;
        // How far a range reaches from its point along a direction: its points when
        // they are few, else the corners of its box.
        auto alcance = [&](const Caja& c, int lo, int hi, const Punto& o, const Punto& d) {
            double s = 0;
            if (hi - lo < Puntos_Alcance) {
                for (int k = lo; k <= hi; k++) {
                    const Punto& x = puntos_[size_t(k)];
                    s = std::max(s, std::fabs((x[0] - o[0]) * d[0] + (x[1] - o[1]) * d[1] + (x[2] - o[2]) * d[2]));
                }
                return s;
            }
            for (int k = 0; k < 3; k++) s += std::max(std::fabs((c.hi[k] - o[k]) * d[k]), std::fabs((c.lo[k] - o[k]) * d[k]));
            return s;
        };
        const double a_lado = alcance(a, a_lo, a_hi, p, w) + alcance(b, b_lo, b_hi, q, w);
        const double a_largo = alcance(a, a_lo, a_hi, p, u) + alcance(b, b_lo, b_hi, q, u);
        const double base = largo - a_largo;
        if (base <= 2 * a_lado) return 10.0;
        return 1.1 * std::atan(a_lado / base) + 1.5 * (a_lado + a_largo) * (1 + tangente_) / Radio + 1e-6;
    }
    double Bajo(const Caja& a, const Caja& b) const { return Bajo_Cuerda(Cuerda_Minima(a, b)); }
    // The least distance of two points a chord c apart.
    double Bajo_Cuerda(double c) const
    {
        const double d = elipsoide_ ? c : 2 * radio_ * Arco_Seno_Bajo(0.5 * c / radio_);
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
        const double arco = 2 * radio_ * Arco_Seno_Alto(0.5 * c / radio_);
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
        A_Ejes_Del_Vuelo(p);
        return p;
    }
    // Turns the earth-centred points so that the third axis is the vertical of their
    // mean and the first their main direction across it: boxes of index ranges, whose
    // distances are the same in any such frame, fit the flight more closely.
    static void A_Ejes_Del_Vuelo(std::vector<std::array<double, 3>>& p)
    {
        using Punto = std::array<double, 3>;
        auto unidad = [](Punto v) {
            const double l = std::hypot(v[0], v[1], v[2]);
            return l > 0 ? Punto{v[0] / l, v[1] / l, v[2] / l} : Punto{0, 0, 0};
        };
        auto cruz = [](const Punto& a, const Punto& b) {
            return Punto{a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
        };
        auto punto = [](const Punto& a, const Punto& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; };
        Punto media{0, 0, 0};
        for (const Punto& x : p)
            for (int k = 0; k < 3; k++) media[size_t(k)] += x[size_t(k)];
        const Punto arriba = unidad(media);
        if (arriba == Punto{0, 0, 0}) return;
        Punto este = unidad(cruz({0, 0, 1}, arriba));
        if (este == Punto{0, 0, 0}) este = {1, 0, 0};
        const Punto norte = cruz(arriba, este);
        double xx = 0, yy = 0, xy = 0;
        for (const Punto& x : p) {
            const double e = punto(x, este), n = punto(x, norte);
            xx += e * e;
            yy += n * n;
            xy += e * n;
        }
        const double n = double(p.size());
        const double me = punto(media, este) / n, mn = punto(media, norte) / n;
        const double giro = 0.5 * std::atan2(2 * (xy / n - me * mn), (xx / n - me * me) - (yy / n - mn * mn));
        Punto u, v;
        for (int k = 0; k < 3; k++) u[size_t(k)] = std::cos(giro) * este[size_t(k)] + std::sin(giro) * norte[size_t(k)];
        v = cruz(arriba, u);
        for (Punto& x : p) x = {punto(x, u), punto(x, v), punto(x, arriba)};
    }

    std::vector<std::array<double, 3>> puntos_;
    TCajas cajas_;
    bool elipsoide_;
    double radio_ = Radio;
    double factor_ = 1;
    // The largest tangent of a latitude of the flight: how fast north turns across it.
    double tangente_ = 0;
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
        // tabla_[a][z]: the nearest of blocks before a and blocks from z on, 0 where
        // the two share block a - 1 (z < a). The bound grows with the chord, so the
        // shortest squared chord is kept and turned into its bound once.
        constexpr double Ninguno = std::numeric_limits<double>::infinity();
        tabla_.assign(size_t((num_ + 1) * (num_ + 1)), 0.0);
        for (int a = 0; a <= num_; a++) tabla_[Celda(a, num_)] = Ninguno;
        for (int z = 0; z <= num_; z++) tabla_[Celda(0, z)] = Ninguno;
        for (int a = 1; a <= num_; a++)
            for (int z = num_ - 1; z >= a; z--)
                tabla_[Celda(a, z)] = std::min({tabla_[Celda(a - 1, z)], tabla_[Celda(a, z + 1)],
                                                Cuerda_Minima_2(caja[size_t(a - 1)], caja[size_t(z)])});
        for (int a = 0; a <= num_; a++)
            for (int z = a; z <= num_; z++) {
                double& c = tabla_[Celda(a, z)];
                c = c == Ninguno ? 1e300 : metrica.Bajo_Cuerda(std::sqrt(c));
            }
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
// turnpoint may take when the first one is a (some start before a and finish
// `salto` or more points after the final turnpoint no farther apart than the limit;
// -1 none), primero[z] the first index the first turnpoint may take when the final
// one is z (n when none). Both grow with their index.
class TAlcanceCierre {
public:
    template <class Metros>
    TAlcanceCierre(const TMetrica& metrica, int n, double limite, int salto, Metros metros)
        : ultimo_(size_t(n), -1), primero_(size_t(n), n)
    {
        int lejos = -1;
        for (int a = 1; a < n; a++) {
            lejos = std::max(lejos, Ultimo_Cerca(metrica, a - 1, {a, n - 1}, limite, metros));
            ultimo_[size_t(a)] = lejos < 0 ? -1 : lejos - salto;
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
    // Points from the final turnpoint to the first finish: the triangle finishes
    // after its third turnpoint, the out-and-return and the quadrilateral may
    // finish on their last one.
    int salto_fin = 1;
};

TTipo Tipo_Busqueda(int tipo)
{
    switch (tipo) {
    case Ruta_Olc_Triangulo: return {3, true, false, 0, false};
    case Ruta_Olc_Triangulo_FAI: return {3, true, false, 0.28, false};
    case Ruta_Olc_Ida_Vuelta: return {2, true, true, 0, false, false, 0};
    case Ruta_Olc_Cuadrilatero: return {4, true, false, 0.15, true, true, 0};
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

// The nearest start-finish pair: start before one index, finish from another on.
struct Cierre {
    double d = -1;
    int inicio = -1, fin = -1;
};

// The positions of the points of a search and their bounds in one metric, which the
// searches of several kinds on one track share; the closings' blocks made when a
// closed kind first asks.
struct TPosiciones {
    TPosiciones(TVolCoordsSinCos t, bool elipsoide) : tabla(std::move(t)), metrica(tabla, elipsoide) {}
    const TVolCoordsSinCos tabla;
    const TMetrica metrica;
    std::unique_ptr<const TCierresBloques> bloques;
};

// The metric a search of the kind measures its legs in.
bool Elipsoide_Busqueda(const TTipo& tipo, const TCierreRuta& regla) { return tipo.elipsoide || regla.elipsoide; }

class TBusqueda {
public:
    // On positions of its own.
    TBusqueda(TVolCoordsSinCos tabla, const TTipo& tipo, const TCierreRuta& regla, TMonitorProc* monitor,
              double piso)
        : propias_(std::make_unique<TPosiciones>(std::move(tabla), Elipsoide_Busqueda(tipo, regla))),
          posiciones_(*propias_), tabla_(posiciones_.tabla), lados_(posiciones_.metrica), tipo_(tipo), regla_(regla),
          monitor_(monitor), n_(int(tabla_.size())), con_piso_(piso > 0), mejor_valor_(con_piso_ ? piso : 0)
    {
        Prepara_Cierres();
    }
    // On positions shared with other searches, in the kind's metric.
    TBusqueda(TPosiciones& posiciones, const TTipo& tipo, const TCierreRuta& regla, TMonitorProc* monitor,
              double piso)
        : posiciones_(posiciones), tabla_(posiciones_.tabla), lados_(posiciones_.metrica), tipo_(tipo),
          regla_(regla), monitor_(monitor), n_(int(tabla_.size())), con_piso_(piso > 0),
          mejor_valor_(con_piso_ ? piso : 0)
    {
        Prepara_Cierres();
    }

    // False when nothing qualifies or on cancel; else the indices, start and
    // finish around the turnpoints of a closed course.
    bool Busca(std::vector<int>& salida)
    {
        if (!tipo_.cerrada) return Libre(salida);
        const int m = tipo_.puntos;
        std::array<Rango, Max_Puntos> r;
        for (int k = 0; k < m; k++) r[size_t(k)] = {1, n_ - 1 - tipo_.salto_fin};
        if (!Ajusta(r)) return false;
        Pon_Total(monitor_, 1000);
        Tantea();
        Explora(r, 1000.0);
        if (Cancelado(monitor_) || !hallado_) return false;
        salida.clear();
        if (tipo_.cerrada) salida.push_back(cierre_.inicio);
        salida.insert(salida.end(), mejor_.begin(), mejor_.begin() + m);
        if (tipo_.cerrada) salida.push_back(cierre_.fin);
        return true;
    }

private:
    // The bounds of the closings a closed kind needs; the blocks in the legs' metric
    // are the shared positions'.
    void Prepara_Cierres()
    {
        // The quadrilateral's legs lie on the ellipsoid, its closing on the sphere.
        if (tipo_.elipsoide && !regla_.elipsoide) cierres_propios_ = std::make_unique<TMetrica>(tabla_, false);
        if (tipo_.cerrada && cierres_propios_) {
            bloques_propios_ = std::make_unique<TCierresBloques>(Cierres(), n_);
            cierres_bloques_ = bloques_propios_.get();
        } else if (tipo_.cerrada) {
            if (!posiciones_.bloques) posiciones_.bloques = std::make_unique<TCierresBloques>(lados_, n_);
            cierres_bloques_ = posiciones_.bloques.get();
        }
        if (tipo_.cerrada && regla_.maximo < 1e299)
            alcance_ = std::make_unique<TAlcanceCierre>(Cierres(), n_, regla_.maximo, tipo_.salto_fin,
                                                        [this](int i, int j) { return Metros(i, j); });
    }

    // A first course to beat, so that the search prunes from its start: the best
    // course of every few points of the flight, its turnpoints then searched
    // exactly over the points around them.
    void Tantea()
    {
        const int paso = n_ / Puntos_Tanteo;
        if (paso < 2) return;
        TVolCoordsSinCos cada(tabla_, paso);
        std::vector<int> c;
        if (!TBusqueda(std::move(cada), tipo_, regla_, nullptr, con_piso_ ? mejor_valor_ : 0).Busca(c)) return;
        const int m = tipo_.puntos;
        std::array<Rango, Max_Puntos> r;
        for (int k = 0; k < m; k++) {
            const int i = c[size_t(k + 1)] * paso;
            r[size_t(k)] = {std::max(1, i - paso), std::min(n_ - 1 - tipo_.salto_fin, i + paso)};
        }
        if (Ajusta(r)) Explora(r, 0);
    }

    // Metres between two points: on the sphere, or on the ellipsoid with the rule's
    // metric.
    double Metros(int i, int j) const
    {
        const TCoordSinCos& a = tabla_[size_t(i)];
        return regla_.elipsoide ? a.Distancia_Elipsoide(tabla_[size_t(j)]) : a.Metros_Esfera(tabla_[size_t(j)]);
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
        // range's end and every finish the last range's start allows.
        const int antes = r[0].hi - 1, despues = r[size_t(m - 1)].lo + tipo_.salto_fin;
        const double cierre = std::max(Cierre_Bajo({0, antes}, {despues, n_ - 1}), (*cierres_bloques_)(antes, despues));
        auto valor = [&](double d) {
            if (tipo_.ida_vuelta) d *= 2;
            if (cierre > regla_.maximo || cierre > regla_.relativo * d) return -1.0;
            return regla_.resta ? d - cierre : d;
        };
        double v = valor(std::min(suma, tope));
        if (v < 0 || (Hay_Liston() && v < mejor_valor_)) return v;
        if (tipo_.convexo && !Giros_Posibles(r, c)) return -1;
        double d = std::min(suma, tope);
        if (lados >= 3) d = std::min(d, lados_.Ciclo_Alto(c.data(), m));
        v = valor(d);
        if (v < 0 || !Hay_Liston() || v < mejor_valor_) return v;
        // No course of the ranges can win without a start before the first range's
        // end and a finish the last range's start allows within the closing it allows.
        if (tipo_.ida_vuelta) d *= 2;
        double limite = std::min(regla_.maximo, regla_.relativo * d);
        if (regla_.resta) limite = std::min(limite, d - mejor_valor_);
        if (!const_cast<TBusqueda*>(this)->Hay_Cierre(r[0].hi, r[size_t(m - 1)].lo, limite)) return -1;
        return v;
    }

    // False when no quadrilateral of the ranges turns the same way at its four
    // corners. Each leg's azimuth lies within its uncertainty of the one between the
    // ranges' middle points (the most the ranges' boxes or points can turn the leg);
    // each corner's turn then within an arc, and four turns of one sign must fit
    // their arcs and add up to one whole turn.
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
            if (t[size_t(k)].distancia >= 0)
                duda[size_t(k)] = std::min(duda[size_t(k)], lados_.Giro_Lado(c[size_t(k)], c[size_t(s)], r[size_t(k)].lo, r[size_t(k)].hi, r[size_t(s)].lo, r[size_t(s)].hi));
        }
        // The turns are differences of consecutive azimuths around the course, so
        // they add up to a whole number of turns; four of one sign, each less than
        // half a turn, to exactly one.
        constexpr double Pi = std::numbers::pi;
        for (const double signo : {1.0, -1.0}) {
            double menor = 0, mayor = 0;
            bool cabe = true;
            for (int k = 0; k < 4 && cabe; k++) {
                const int s = (k + 1) % 4;
                const double giro = signo * Dif_Angulos(t[size_t(k)].azimut, t[size_t(s)].azimut);
                const double d = duda[size_t(k)] + duda[size_t(s)];
                double lo = 0, hi = Pi;
                if (d < Pi / 2) {
                    // The turns the corner can take within (0, pi), from the arc
                    // around its middle turn: past -pi it comes back in below pi.
                    lo = std::max(giro - d, 0.0);
                    hi = std::min(giro + d, Pi);
                    if (giro - d < -Pi) {
                        lo = giro - d + 2 * Pi;
                        hi = Pi;
                    }
                }
                cabe = lo < hi;
                menor += lo;
                mayor += hi;
            }
            if (cabe && menor - 1e-9 <= 2 * Pi && 2 * Pi <= mayor + 1e-9) return true;
        }
        return false;
    }

    // A score to beat: the best course found, or the floor before one.
    bool Hay_Liston() const { return hallado_ || con_piso_; }

    void Avanza(double peso)
    {
        hecho_ += peso;
        if (monitor_ && ++pasos_ % 256 == 0) monitor_->Avanza(int(hecho_) - monitor_->Hechos());
    }

    void Explora(const std::array<Rango, Max_Puntos>& r, double peso)
    {
        if (Cancelado(monitor_)) return;
        const int m = tipo_.puntos;
        // Four ranges are enumerated narrower: their leaves grow as the fourth power.
        const int hoja = m == 4 ? 3 : Hoja;
        // The range of the widest box is split: it leaves the bounds most room.
        int cual = -1;
        double mayor = -1;
        for (int k = 0; k < m; k++)
            if (r[size_t(k)].Ancho() > hoja) {
                const double diametro = Diametro(lados_(r[size_t(k)].lo, r[size_t(k)].hi));
                if (diametro > mayor) {
                    mayor = diametro;
                    cual = k;
                }
            }
        if (cual < 0) {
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
            if (cota[size_t(h)] < 0 || (Hay_Liston() && cota[size_t(h)] < mejor_valor_))
                Avanza(peso / 2);
            else
                Explora(hijos[size_t(h)], peso / 2);
        }
    }

    void Propone(double valor, const int* c, const Cierre& cierre)
    {
        const int m = tipo_.puntos;
        if (Hay_Liston() && valor < mejor_valor_) return;
        if (hallado_ && valor == mejor_valor_ && !Menor(c, mejor_.data(), m)) return;
        hallado_ = true;
        mejor_valor_ = valor;
        std::copy(c, c + m, mejor_.begin());
        cierre_ = cierre;
    }

    // Longest path of m points by dynamic programming from the end: resto[k][i] is
    // the longest path of k more points after point i (below 0 without one). Each
    // point's best continuation is a branch and bound over a tree of index ranges,
    // started from the continuation of the point after it: a range's bound is its
    // best tail plus the longest arc from the point to its box. Under a floor a point
    // keeps only a tail that some path through it can reach the floor with; a path
    // that reaches it keeps every tail it uses. The forward walk takes the lowest
    // index of equal continuations.
    bool Libre(std::vector<int>& salida)
    {
        const int m = tipo_.puntos;
        std::vector<std::vector<double>> resto(size_t(m), std::vector<double>(size_t(n_), 0.0));
        Pon_Total(monitor_, (m - 1) * (n_ / 1024 + 1));
        TColas colas(n_, lados_);
        for (int k = 1; k < m; k++) {
            const std::vector<double>& cola = resto[size_t(k - 1)];
            colas.Pon(cola);
            std::vector<double>& fila = resto[size_t(k)];
            int previo = -1;
            for (int i = n_ - 1; i >= 0; i--) {
                if (i % 1024 == 0) {
                    if (Cancelado(monitor_)) return false;
                    if (monitor_) monitor_->Avanza(1);
                }
                TContinuacion c{i, -1, -1};
                if (previo > i && cola[size_t(previo)] >= 0) c = {i, Metros(i, previo) + cola[size_t(previo)], previo};
                // Under a floor only a continuation that lifts some path through i to
                // it counts: the point is left without one (below 0) when none does.
                const double umbral = con_piso_ ? Umbral_Libre(i, m - 1 - k) : 0;
                if (umbral > 0 && c.valor < umbral) c = {i, std::nextafter(umbral, 0.0), -1};
                if (i + 1 < n_ && umbral < 1e300) Continua(colas, cola, 1, 0, n_ - 1, c, lados_(i, i));
                fila[size_t(i)] = c.j < 0 ? -1.0 : c.valor;
                previo = c.j;
            }
        }
        const std::vector<double>& todo = resto[size_t(m - 1)];
        const int primero = int(std::max_element(todo.begin(), todo.end()) - todo.begin());
        if (todo[size_t(primero)] <= 0 || (con_piso_ && todo[size_t(primero)] < mejor_valor_)) return false;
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

    // The least continuation from point i that can lift a path of `antes` legs before
    // it to the floor: the floor less the most those legs can measure, each within the
    // points before i and the last one ending at i (1e300 with too few points before).
    double Umbral_Libre(int i, int antes) const
    {
        if (antes == 0) return mejor_valor_;
        if (i < antes) return 1e300;
        const Caja previos = lados_(0, i - 1);
        return mejor_valor_ - (antes - 1) * lados_.Alto(previos, previos) - lados_.Alto(previos, lados_(i, i));
    }

    // The best tail of every node of the implicit tree of index ranges (node 1 holds
    // every point, node v's children 2v and 2v + 1 its halves), below 0 where no
    // point has one.
    // Each node keeps the box of its points too, the same as the metric's of its
    // range, near its tails rather than across the metric's whole table.
    class TColas {
    public:
        TColas(int n, const TMetrica& metrica)
            : n_(n), alto_(size_t(4 * std::max(n, 1)), -1.0), cajas_(TReservaCajas::Toma(alto_.size()))
        {
            cajas_.resize(alto_.size());
            if (n > 0) Llena_Cajas(metrica, 1, 0, n - 1);
        }
        ~TColas() { TReservaCajas::Devuelve(cajas_); }
        TColas(const TColas&) = delete;
        TColas& operator=(const TColas&) = delete;
        void Pon(const std::vector<double>& cola) { Llena(cola, 1, 0, n_ - 1); }
        double operator[](int v) const { return alto_[size_t(v)]; }
        const Caja& Caja_Nodo(int v) const { return cajas_[size_t(v)]; }

    private:
        const Caja& Llena_Cajas(const TMetrica& metrica, int v, int lo, int hi)
        {
            Caja& c = cajas_[size_t(v)];
            if (hi - lo + 1 <= Hoja_Libre) {
                c = metrica(lo, hi);
            } else {
                const int medio = (lo + hi) / 2;
                c = Une(Llena_Cajas(metrica, 2 * v, lo, medio), Llena_Cajas(metrica, 2 * v + 1, medio + 1, hi));
            }
            return c;
        }
        double Llena(const std::vector<double>& cola, int v, int lo, int hi)
        {
            double& a = alto_[size_t(v)];
            if (hi - lo + 1 <= Hoja_Libre) {
                a = -1;
                for (int j = lo; j <= hi; j++) a = std::max(a, cola[size_t(j)]);
            } else {
                const int medio = (lo + hi) / 2;
                a = std::max(Llena(cola, 2 * v, lo, medio), Llena(cola, 2 * v + 1, medio + 1, hi));
            }
            return a;
        }
        int n_;
        std::vector<double> alto_;
        std::vector<Caja> cajas_;
    };

    // The best continuation found so far of point i: its length and its next point.
    struct TContinuacion {
        int i;
        double valor;
        int j;
    };

    // Improves c with the points after c.i of node v, which holds the points lo to hi;
    // punto is the box of c.i.
    void Continua(const TColas& colas, const std::vector<double>& cola, int v, int lo, int hi, TContinuacion& c,
                  const Caja& punto) const
    {
        if (hi - lo + 1 <= Hoja_Libre) {
            for (int j = std::max(lo, c.i + 1); j <= hi; j++)
                if (cola[size_t(j)] >= 0 && cola[size_t(j)] + lados_.Alto_Puntos(c.i, j) > c.valor)
                    if (const double d = Metros(c.i, j) + cola[size_t(j)]; d > c.valor) c = {c.i, d, j};
            return;
        }
        struct Hijo {
            int v, lo, hi;
            double cota;
        };
        const int medio = (lo + hi) / 2;
        Hijo h[2] = {{2 * v, lo, medio, -1}, {2 * v + 1, medio + 1, hi, -1}};
        for (Hijo& x : h) {
            const int desde = std::max(x.lo, c.i + 1);
            if (desde <= x.hi && colas[x.v] >= 0)
                x.cota = colas[x.v] + lados_.Alto(desde == x.lo ? colas.Caja_Nodo(x.v) : lados_(desde, x.hi), punto);
        }
        if (h[1].cota > h[0].cota) std::swap(h[0], h[1]);
        for (const Hijo& x : h)
            if (x.cota >= 0 && x.cota > c.valor) Continua(colas, cola, x.v, x.lo, x.hi, c, punto);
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
                if ((*cierres_bloques_)(a - 1, z + tipo_.salto_fin) > regla_.maximo) continue;
                int c[Max_Puntos];
                const double d = Curso(r, a, z, c);
                if (d <= 0 || (Hay_Liston() && d < mejor_valor_)) continue;
                // The closing must pass the rule and, taken off, keep the score.
                double tope = std::min(regla_.maximo, regla_.relativo * d);
                if (Hay_Liston() && regla_.resta) tope = std::min(tope, d - mejor_valor_);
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
        const double piso = Hay_Liston() ? mejor_valor_ : 0;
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

    // The nearest pair with the start before a and a finish the final turnpoint z
    // allows, when it is no farther than `tope`; the lowest indices among equal
    // pairs.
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
        Par_Cercano({0, a - 1}, {z + tipo_.salto_fin, n_ - 1}, c, hay);
        if (!hay) c = {};
        cierres_[clave] = {c, tope};
        return c;
    }

    // Whether some start before a and finish the final turnpoint z allows lie
    // within `limite`.
    bool Hay_Cierre(int a, int z, double limite)
    {
        auto& [hallado, descartado] = alcances_.try_emplace((long long)a * n_ + z, 1e300, -1.0).first->second;
        if (hallado <= limite) return true;
        if (limite <= descartado) return false;
        // A pair found for other bounds often serves.
        for (size_t k = 0; k < pares_.size(); k++) {
            const Cierre& p = pares_[k];
            if (p.inicio < a && p.fin >= z + tipo_.salto_fin && p.d <= limite) {
                hallado = p.d;
                std::rotate(pares_.begin(), pares_.begin() + long(k), pares_.begin() + long(k) + 1);
                return true;
            }
        }
        Cierre c;
        c.d = limite;
        bool hay = false;
        Par_Cercano({0, a - 1}, {z + tipo_.salto_fin, n_ - 1}, c, hay, true);
        if (hay) {
            hallado = c.d;
            if (pares_.size() == Max_Pares) pares_.pop_back();
            pares_.insert(pares_.begin(), c);
        } else {
            descartado = limite;
        }
        return hay;
    }

    // The nearest pair of the ranges no farther than c.d into c (any such pair with
    // `uno`).
    void Par_Cercano(Rango p, Rango q, Cierre& c, bool& hay, bool uno = false) const
    {
        if (p.lo > p.hi || q.lo > q.hi) return;
        Par_Cercano(p, q, Cierre_Bajo(p, q), c, hay, uno);
    }
    // The same for ranges that are not empty, with the bound of their closing.
    void Par_Cercano(Rango p, Rango q, double bajo, Cierre& c, bool& hay, bool uno) const
    {
        if ((uno && hay) || bajo > c.d) return;
        if (p.Ancho() <= Hoja && q.Ancho() <= Hoja) {
            for (int i = p.lo; i <= p.hi; i++)
                for (int j = q.lo; j <= q.hi; j++) {
                    if (Cierres().Bajo_Puntos(i, j) > c.d) continue;
                    const double d = Metros(i, j);
                    if (d > c.d) continue;
                    if (hay && d == c.d && (i > c.inicio || (i == c.inicio && j > c.fin))) continue;
                    c = {d, i, j};
                    hay = true;
                    if (uno) return;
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
        double bajo1 = Cierre_Bajo(p, q), bajo2 = Cierre_Bajo(p2, q2);
        if (bajo2 < bajo1) {
            std::swap(p, p2);
            std::swap(q, q2);
            std::swap(bajo1, bajo2);
        }
        Par_Cercano(p, q, bajo1, c, hay, uno);
        Par_Cercano(p2, q2, bajo2, c, hay, uno);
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

    std::unique_ptr<TPosiciones> propias_;
    TPosiciones& posiciones_;
    const TVolCoordsSinCos& tabla_;
    const TMetrica& lados_;
    std::unique_ptr<const TMetrica> cierres_propios_;
    std::unique_ptr<const TCierresBloques> bloques_propios_;
    const TCierresBloques* cierres_bloques_ = nullptr;
    std::unique_ptr<const TAlcanceCierre> alcance_;
    const TTipo tipo_;
    const TCierreRuta regla_;
    TMonitorProc* monitor_;
    const int n_;
    bool hallado_ = false;
    // With a floor, mejor_valor_ holds it until a course reaches it.
    const bool con_piso_;
    double mejor_valor_;
    std::array<int, Max_Puntos> mejor_{};
    Cierre cierre_;
    std::unordered_map<long long, std::pair<Cierre, double>> cierres_;
    // Per start and finish bound of Hay_Cierre: the distance of a pair found, and the
    // largest limit within which none lies.
    std::unordered_map<long long, std::pair<double, double>> alcances_;
    // The pairs Hay_Cierre found last, the last used first.
    static constexpr size_t Max_Pares = 16;
    std::vector<Cierre> pares_;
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

TVolCoordsSinCos::TVolCoordsSinCos(const TVolCoordsSinCos& todas, int paso) : Track(todas.Track)
{
    reserve((todas.size() + size_t(paso) - 1) / size_t(paso));
    for (size_t i = 0; i < todas.size(); i += size_t(paso)) push_back(todas[i]);
}

struct TPreparacionRutas::Datos {
    TPosiciones posiciones;
};

TPreparacionRutas::TPreparacionRutas(const TVolGPS& track, bool elipsoide)
    : track_(&track), puntos_(track.Num()), elipsoide_(elipsoide),
      // Made in place: a moved TPosiciones would copy its const tables.
      datos_(new Datos{TPosiciones(TVolCoordsSinCos(track), elipsoide)})
{
}

TPreparacionRutas::~TPreparacionRutas() = default;

TPreparacionRutas::Datos* TPreparacionRutas::Para(const TVolGPS& track, bool elipsoide) const
{
    return &track == track_ && track.Num() == puntos_ && elipsoide == elipsoide_ ? datos_.get() : nullptr;
}

void Optimiza_Ruta_Track(const TVolGPS& track, TRuta& ruta, int tipo, const TCierreRuta& cierre,
                         TMonitorProc* monitor, int* indices, double piso, const TPreparacionRutas* preparada)
{
    if (track.Num() < 10) return;
    const TTipo t = Tipo_Busqueda(tipo);
    if (monitor) monitor->Texto = t.cerrada ? "First step..." : "Free Flight first step...";
    TPreparacionRutas::Datos* datos = preparada ? preparada->Para(track, Elipsoide_Busqueda(t, cierre)) : nullptr;
    TBusqueda busqueda = datos ? TBusqueda(datos->posiciones, t, cierre, monitor, piso)
                               : TBusqueda(TVolCoordsSinCos(track), t, cierre, monitor, piso);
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
