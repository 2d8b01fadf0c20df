// Contest route searches: an exact branch and bound over index ranges. A state
// gives every searched point a range of track indices; the bounds come from boxes
// of the ranges' unit vectors, and ranges of a few points are enumerated.

#include "flight/Calculos_rutas_tracks.h"

#include "base/Monitor_proc.h"
#include "coords/Angulos.h"
#include "coords/Punt_coords.h"
#include "data/Baliza.h"
#include "data/Ruta.h"
#include "tracks/Vol_gps.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <memory>
#include <numbers>
#include <unordered_map>

namespace {

constexpr double Radio = 6371000.0;
// Widest range enumerated point by point.
constexpr int Hoja = 12;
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

// The box of the unit vectors of any index range, from a table of ranges of
// power-of-two lengths.
class TCajas {
public:
    explicit TCajas(const TVolCoordsSinCos& t)
    {
        std::vector<Caja> base(t.size());
        for (size_t i = 0; i < t.size(); i++) {
            const TCoordSinCos& c = t[i];
            const std::array<double, 3> u{c.cos_lat * std::cos(c.lon_rad), c.cos_lat * std::sin(c.lon_rad), c.sin_lat};
            base[i] = {u, u};
        }
        niveles_.push_back(std::move(base));
        for (size_t largo = 2; largo <= t.size(); largo *= 2) {
            const std::vector<Caja>& antes = niveles_.back();
            std::vector<Caja> nivel(t.size() - largo + 1);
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

double Metros_Cuerda(double cuerda) { return 2 * Radio * std::asin(std::min(1.0, 0.5 * cuerda)); }

// Sphere metres between any points of the two boxes, at most and at least.
double Maxima(const Caja& a, const Caja& b)
{
    double s = 0;
    for (int k = 0; k < 3; k++) {
        const double d = std::max(a.hi[k] - b.lo[k], b.hi[k] - a.lo[k]);
        s += d * d;
    }
    return Metros_Cuerda(std::sqrt(s)) + Margen;
}

double Minima(const Caja& a, const Caja& b)
{
    double s = 0;
    for (int k = 0; k < 3; k++) {
        const double d = std::max({0.0, a.lo[k] - b.hi[k], b.lo[k] - a.hi[k]});
        s += d * d;
    }
    return std::max(0.0, Metros_Cuerda(std::sqrt(s)) - Margen);
}

struct Rango {
    int lo, hi; // both included
    int Ancho() const { return hi - lo + 1; }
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
};

TTipo Tipo_Busqueda(int tipo)
{
    switch (tipo) {
    case Ruta_Olc_Triangulo: return {3, true, false, 0, false};
    case Ruta_Olc_Triangulo_FAI: return {3, true, false, 0.28, false};
    case Ruta_Olc_Ida_Vuelta: return {2, true, true, 0, false};
    case Ruta_Olc_Cuadrilatero: return {4, true, false, 0.15, true};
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
        : tabla_(track), cajas_(tabla_), tipo_(tipo), regla_(regla), monitor_(monitor),
          n_(track.Num())
    {
        // A curve on the ellipsoid is at most N / R times as long as on the sphere,
        // N the largest radius of curvature, at the highest latitude (a degree beyond
        // the track's, for the bulge of the great circles).
        double polo = 0;
        for (const TCoordSinCos& c : tabla_) polo = std::max(polo, std::fabs(c.lat_rad));
        const double s = std::sin(std::min(std::numbers::pi / 2, polo + std::numbers::pi / 180));
        factor_elipsoide_ = 6378137.0 / std::sqrt(1 - 0.00669438 * s * s) / Radio * 1.0001;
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
        return regla_.elipsoide ? Elipsoide(i, j).distancia : tabla_[size_t(i)].Distancia(tabla_[size_t(j)], 1);
    }
    // Bounds of the legs and of the closing in their metric; an ellipsoid distance
    // is no less than 0.99 times the sphere's.
    double Lado_Alto(const Caja& a, const Caja& b) const
    {
        return Maxima(a, b) * (tipo_.elipsoide || regla_.elipsoide ? factor_elipsoide_ : 1.0);
    }
    double Lado_Bajo(const Caja& a, const Caja& b) const
    {
        return Minima(a, b) * (tipo_.elipsoide || regla_.elipsoide ? 0.99 : 1.0);
    }
    double Cierre_Bajo(const Caja& a, const Caja& b) const { return Minima(a, b) * (regla_.elipsoide ? 0.99 : 1.0); }
    Tramo Elipsoide(int i, int j) const
    {
        Tramo t;
        tabla_[size_t(i)].Rumbo_Distancia(tabla_[size_t(j)], t.distancia, t.azimut);
        return t;
    }
    Caja Caja_De(const Rango& r) const { return cajas_(r.lo, r.hi); }

    // Ranges narrowed to increasing indices; false when none fit.
    bool Ajusta(std::array<Rango, Max_Puntos>& r) const
    {
        const int m = tipo_.puntos;
        for (int k = 1; k < m; k++) r[size_t(k)].lo = std::max(r[size_t(k)].lo, r[size_t(k - 1)].lo + 1);
        for (int k = m - 2; k >= 0; k--) r[size_t(k)].hi = std::min(r[size_t(k)].hi, r[size_t(k + 1)].hi - 1);
        for (int k = 0; k < m; k++)
            if (r[size_t(k)].lo > r[size_t(k)].hi) return false;
        return true;
    }

    // The highest score the ranges may hold; below 0 when none can qualify.
    double Cota(const std::array<Rango, Max_Puntos>& r) const
    {
        const int m = tipo_.puntos;
        std::array<Caja, Max_Puntos> c;
        for (int k = 0; k < m; k++) c[size_t(k)] = Caja_De(r[size_t(k)]);
        const int lados = tipo_.ida_vuelta ? 1 : m;
        double suma = 0, tope = 1e300, minimo = 0;
        for (int k = 0; k < lados; k++) {
            const Caja& a = c[size_t(k)];
            const Caja& b = c[size_t((k + 1) % m)];
            const double alto = Lado_Alto(a, b);
            suma += alto;
            minimo += Lado_Bajo(a, b);
            if (tipo_.lado_minimo > 0) tope = std::min(tope, alto / tipo_.lado_minimo);
        }
        double d = std::min(suma, tope);
        if (tipo_.ida_vuelta) d *= 2;
        if (tipo_.lado_minimo > 0 && tope < minimo) return -1;
        // The closing is at least the gap between everything before the first
        // range's end and everything after the last range's start.
        const int antes = r[0].hi - 1, despues = r[size_t(m - 1)].lo + 1;
        const double cierre = Cierre_Bajo(cajas_(0, antes), cajas_(despues, n_ - 1));
        if (cierre > regla_.maximo || cierre > regla_.relativo * d) return -1;
        return regla_.resta ? d - cierre : d;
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
    // the longest path of k more points after point i (below 0 without one). Blocks
    // of points whose bound cannot reach the best continuation found are skipped.
    // The forward walk takes the lowest index of equal continuations.
    bool Libre(std::vector<int>& salida)
    {
        const int m = tipo_.puntos;
        constexpr int Bloque = 32;
        const int bloques = (n_ + Bloque - 1) / Bloque;
        std::vector<Caja> caja(static_cast<size_t>(bloques)), punto(static_cast<size_t>(n_));
        for (int b = 0; b < bloques; b++) caja[size_t(b)] = cajas_(b * Bloque, std::min(n_, (b + 1) * Bloque) - 1);
        for (int i = 0; i < n_; i++) punto[size_t(i)] = cajas_(i, i);
        std::vector<std::vector<double>> resto(size_t(m), std::vector<double>(size_t(n_), 0.0));
        std::vector<double> alto(static_cast<size_t>(bloques));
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
                double mejor = -1;
                for (int b = (i + 1) / Bloque; b < bloques; b++) {
                    if (alto[size_t(b)] < 0 || alto[size_t(b)] + Lado_Alto(caja[size_t(b)], punto[size_t(i)]) < mejor)
                        continue;
                    for (int j = std::max(i + 1, b * Bloque); j < std::min(n_, (b + 1) * Bloque); j++)
                        if (cola[size_t(j)] >= 0) mejor = std::max(mejor, Metros(i, j) + cola[size_t(j)]);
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
            const std::vector<double>& cola = resto[size_t(k - 1)];
            for (int j = i + 1; j < n_; j++)
                if (cola[size_t(j)] >= 0 && Metros(i, j) + cola[size_t(j)] == resto[size_t(k)][size_t(i)]) {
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
        if (tipo_.elipsoide) hoja_.Empieza(r);
        const Rango& primero = r[0];
        const Rango& ultimo = r[size_t(m - 1)];
        for (int a = primero.lo; a <= primero.hi; a++)
            for (int z = std::max(ultimo.lo, a + m - 1); z <= ultimo.hi; z++) {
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
        double mejor = 0;
        if (m == 3) {
            const double cierra = Metros(a, z);
            for (int b = std::max(a + 1, r[1].lo); b <= std::min(z - 1, r[1].hi); b++) {
                const double x = Metros(a, b), y = Metros(b, z), d = x + y + cierra;
                if (d <= mejor || std::min({x, y, cierra}) < tipo_.lado_minimo * d) continue;
                mejor = d;
                c[1] = b;
            }
            return mejor;
        }
        const Tramo za = hoja_.Lado(3, z, a);
        for (int b = std::max(a + 1, r[1].lo); b <= std::min(z - 2, r[1].hi); b++) {
            const Tramo ab = hoja_.Lado(0, a, b);
            for (int e = std::max(b + 1, r[2].lo); e <= std::min(z - 1, r[2].hi); e++) {
                const Tramo be = hoja_.Lado(1, b, e), ez = hoja_.Lado(2, e, z);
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
        if (p.lo > p.hi || q.lo > q.hi || Cierre_Bajo(Caja_De(p), Caja_De(q)) > c.d) return;
        if (p.Ancho() <= Hoja && q.Ancho() <= Hoja) {
            for (int i = p.lo; i <= p.hi; i++)
                for (int j = q.lo; j <= q.hi; j++) {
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
        if (Cierre_Bajo(Caja_De(p2), Caja_De(q2)) < Cierre_Bajo(Caja_De(p), Caja_De(q))) {
            std::swap(p, p2);
            std::swap(q, q2);
        }
        Par_Cercano(p, q, c, hay);
        Par_Cercano(p2, q2, c, hay);
    }

    // The ellipsoid legs between consecutive ranges of one leaf state, each
    // computed once: leg k runs from range k to range k + 1 (the last back to 0).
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
            const Rango& hasta = r_[size_t((k + 1) % 4)];
            const size_t c = size_t(k) * Hoja * Hoja + size_t(i - desde.lo) * Hoja + size_t(j - hasta.lo);
            if (!hecho_[c]) {
                valor_[c] = b_.Elipsoide(i, j);
                hecho_[c] = 1;
            }
            return valor_[c];
        }

    private:
        const TBusqueda& b_;
        std::array<Rango, Max_Puntos> r_{};
        std::array<Tramo, 4 * Hoja * Hoja> valor_{};
        std::array<char, 4 * Hoja * Hoja> hecho_{};
    };

    const TVolCoordsSinCos tabla_;
    const TCajas cajas_;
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
    double factor_elipsoide_ = 1;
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
