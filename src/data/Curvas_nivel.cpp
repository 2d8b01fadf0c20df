#include "data/Curvas_nivel.h"

#include "base/Monitor_proc.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <utility>
#include <unordered_map>

namespace {

constexpr double Tolerancia_XY = 1e-8;
constexpr double Tolerancia_Z = 1e-6;

bool Cancela(TMonitorProc* monitor)
{
    if (!monitor) return false;
    monitor->Avanza(1);
    return monitor->Cancelado();
}

void Inicia_Fase(TMonitorProc* monitor, const char* texto, int total)
{
    if (!monitor) return;
    monitor->Texto = texto;
    monitor->Pon_Total(total);
}

bool Mismo_XY(const vector3D& a, const vector3D& b)
{
    return std::fabs(a.x - b.x) < Tolerancia_XY && std::fabs(a.y - b.y) < Tolerancia_XY;
}

// The end of a polyline of n points at the point: 0 first, 1 last, -1 neither (or a
// polyline of another level or too short to count).
int Extremo_En(size_t n, const vector3D& primero, const vector3D& ultimo, const vector3D& p)
{
    if (n < 2 || std::fabs(primero.z - p.z) >= Tolerancia_Z) return -1;
    if (Mismo_XY(primero, p)) return 0;
    if (Mismo_XY(ultimo, p)) return 1;
    return -1;
}

// A polyline being chained. Its points read backwards while `invertida` is set, so
// that a merge can move the shorter line into the longer one whatever the ends.
struct TLineaCadena {
    std::unique_ptr<TPolilinea9> l;
    bool invertida = false;
    // Creation order, which is the drawing order.
    int64_t numero = 0;
    // The last grid row whose pieces changed it.
    int32_t fila = 0;

    size_t Num() const { return l->puntos.size(); }
    bool Fisico_Delante(int extremo) const { return (extremo == 0) != invertida; }
    const vector3D& Extremo(int e) const { return Fisico_Delante(e) ? l->puntos.front() : l->puntos.back(); }
    void Anyade(int e, const vector3D& p) { Fisico_Delante(e) ? l->puntos.push_front(p) : l->puntos.push_back(p); }
    const vector3D& operator[](size_t i) const { return l->puntos[invertida ? Num() - 1 - i : i]; }
    int Extremo_En(const vector3D& p) const { return ::Extremo_En(Num(), Extremo(0), Extremo(1), p); }
};

// The polylines being chained in places that merged-away ones leave free for new
// ones: most pieces start a polyline that a later piece merges away.
using Polilineas = std::vector<TLineaCadena>;

// Finds ends as the search over the drawing does: the first polyline in drawing
// order (the lowest creation number), its first point before its last. Every end is
// kept by the polyline's place in a hash of the cells of side Lado_Celda that the
// end falls in.
class TIndiceExtremos {
public:
    explicit TIndiceExtremos(const Polilineas& lineas) : lineas_(lineas) {}

    void Anyade(int32_t linea, int extremo) { celdas_[Clave(Punto(linea, extremo))].push_back({linea, extremo}); }

    void Quita(int32_t linea, int extremo)
    {
        auto it = celdas_.find(Clave(Punto(linea, extremo)));
        if (it == celdas_.end()) return;
        auto& v = it->second;
        for (size_t k = 0; k < v.size(); k++)
            if (v[k].linea == linea && v[k].extremo == extremo) {
                v[k] = v.back();
                v.pop_back();
                break;
            }
        if (v.empty()) celdas_.erase(it);
    }

    int Busca(const vector3D& p, int& extremo) const
    {
        int32_t mejor = -1;
        const int64_t x0 = Coordenada(p.x - Tolerancia_XY), x1 = Coordenada(p.x + Tolerancia_XY);
        const int64_t y0 = Coordenada(p.y - Tolerancia_XY), y1 = Coordenada(p.y + Tolerancia_XY);
        for (int64_t x = x0; x <= x1; x++)
            for (int64_t y = y0; y <= y1; y++) {
                auto it = celdas_.find({x, y});
                if (it == celdas_.end()) continue;
                for (const Entrada& e : it->second)
                    if ((mejor < 0 || lineas_[e.linea].numero < lineas_[mejor].numero) &&
                        lineas_[e.linea].Extremo_En(p) >= 0)
                        mejor = e.linea;
            }
        if (mejor >= 0) extremo = lineas_[mejor].Extremo_En(p);
        return mejor;
    }

private:
    static constexpr double Lado_Celda = 1e-6;
    struct Entrada {
        int32_t linea;
        int extremo;
    };
    struct Celda {
        int64_t x, y;
        bool operator==(const Celda& o) const { return x == o.x && y == o.y; }
    };
    struct Hash {
        size_t operator()(const Celda& c) const
        {
            return std::hash<int64_t>()(c.x * 0x9E3779B97F4A7C15ull ^ static_cast<uint64_t>(c.y));
        }
    };

    static int64_t Coordenada(double v) { return static_cast<int64_t>(std::floor(v / Lado_Celda)); }
    static Celda Clave(const vector3D& p) { return {Coordenada(p.x), Coordenada(p.y)}; }
    const vector3D& Punto(int32_t linea, int extremo) const { return lineas_[linea].Extremo(extremo); }

    const Polilineas& lineas_;
    std::unordered_map<Celda, std::vector<Entrada>, Hash> celdas_;
};

// A finished polyline and its place in the drawing order.
using TLineaAcabada = std::function<void(int64_t numero, std::unique_ptr<TPolilinea9> linea)>;

// The chaining of phase two over the polylines in creation order. Fed row by row
// (Pon_Fila before each grid row's pieces), it hands over after each row the
// polylines that no later piece can reach: the pieces of a row end on the cells of
// that row, so an end set two rows back is never met again.
class TEncadenado {
public:
    TEncadenado(bool barrido, TLineaAcabada acabada) : barrido_(barrido), acabada_(std::move(acabada)), indice_(lineas_)
    {
    }

    // The pieces that follow are of grid row r; the polylines last changed before
    // the previous row are handed over.
    void Pon_Fila(int32_t r)
    {
        for (const auto& [k, numero] : previas_)
            if (lineas_[k].l && lineas_[k].numero == numero && lineas_[k].fila < r - 1) Acaba(k);
        previas_.swap(tocadas_);
        tocadas_.clear();
        fila_ = r;
    }

    void Anyade_Pieza(const TLineaCelda& pieza)
    {
        const vector3D& a = pieza.a;
        const vector3D& b = pieza.b;
        const int e = static_cast<int>(a.z);
        if (e == 0) return;
        int fa = 0, fb = 0;
        const int m = Busca(a, fa);
        const int n = Busca(b, fb);
        if (m >= 0 && m == n) {
            TLineaCadena& l = lineas_[m];
            if (l.Num() > 2) {
                const vector3D primero = l.Extremo(0);
                Mueve_Extremo(m, 1, [&] { l.Anyade(1, primero); });
            }
            Toca(m);
        } else if (m < 0 && n < 0) {
            TLineaCadena l{std::make_unique<TPolilinea9>(), false, creadas_++, fila_ - 1};
            l.l->puntos.push_back(a);
            l.l->puntos.push_back(b);
            if (e % 500 == 0) l.l->ancho = 3.0;
            int32_t k;
            if (libres_.empty()) {
                k = static_cast<int32_t>(lineas_.size());
                lineas_.push_back(std::move(l));
            } else {
                k = libres_.back();
                libres_.pop_back();
                lineas_[k] = std::move(l);
            }
            Indexa(k);
            Toca(k);
        } else if (n < 0) {
            Alarga(m, fa, b);
        } else if (m < 0) {
            Alarga(n, fb, a);
        } else {
            Funde(m, fa, n, fb);
        }
    }

    // Hands over the polylines left, in drawing order.
    void Acaba_Todas()
    {
        std::vector<int32_t> orden;
        for (size_t k = 0; k < lineas_.size(); k++)
            if (lineas_[k].l) orden.push_back(int32_t(k));
        std::sort(orden.begin(), orden.end(), [&](int32_t a, int32_t b) { return lineas_[a].numero < lineas_[b].numero; });
        for (int32_t k : orden) Acaba(k);
        lineas_.clear();
        libres_.clear();
    }

private:
    // Polyline k was changed by a piece of the current row.
    void Toca(int32_t k)
    {
        TLineaCadena& l = lineas_[k];
        if (l.fila == fila_) return;
        l.fila = fila_;
        tocadas_.push_back({k, l.numero});
    }

    void Acaba(int32_t k)
    {
        TLineaCadena& l = lineas_[k];
        if (!barrido_) {
            indice_.Quita(k, 0);
            indice_.Quita(k, 1);
        }
        if (l.invertida) std::reverse(l.l->puntos.begin(), l.l->puntos.end());
        acabada_(l.numero, std::move(l.l));
        if (!barrido_) libres_.push_back(k);
    }

    int Busca(const vector3D& p, int& extremo) const
    {
        if (!barrido_) return indice_.Busca(p, extremo);
        for (size_t k = 0; k < lineas_.size(); k++)
            if (lineas_[k].l && (extremo = lineas_[k].Extremo_En(p)) >= 0) return static_cast<int>(k);
        return -1;
    }

    void Indexa(int32_t k)
    {
        if (barrido_) return;
        indice_.Anyade(k, 0);
        indice_.Anyade(k, 1);
    }

    // Runs a change of one end of polyline k, keeping the index up to date.
    template <class F> void Mueve_Extremo(int32_t k, int extremo, F cambio)
    {
        if (!barrido_) indice_.Quita(k, extremo);
        cambio();
        if (!barrido_) indice_.Anyade(k, extremo);
    }

    void Alarga(int32_t k, int extremo, const vector3D& p)
    {
        Mueve_Extremo(k, extremo, [&] { lineas_[k].Anyade(extremo, p); });
        Toca(k);
    }

    // Polyline n moves into m, its end fb next to m's end fa (n read backwards when
    // fb is 1); n is destroyed. With the index the shorter line's points are the
    // ones copied.
    void Funde(int32_t m, int fa, int32_t n, int fb)
    {
        if (!barrido_) {
            indice_.Quita(n, 0);
            indice_.Quita(n, 1);
        }
        TLineaCadena& destino = lineas_[m];
        TLineaCadena& origen = lineas_[n];
        // What goes next to m's end fa, in order away from it, is n from fb on.
        const bool al_reves = fa == fb;
        Mueve_Extremo(m, fa, [&] {
            const size_t k = origen.Num(), j = destino.Num();
            // The plain search copies n's points whatever their number, as written.
            if (k <= j || barrido_) {
                for (size_t i = 0; i < k; i++) destino.Anyade(fa, origen[fb == 1 ? k - 1 - i : i]);
                return;
            }
            // Seen from n: m's points go on at n's end fb, nearest first.
            for (size_t i = 0; i < j; i++) origen.Anyade(fb, destino[fa == 1 ? j - 1 - i : i]);
            if (al_reves) origen.invertida = !origen.invertida;
            std::swap(destino.l->puntos, origen.l->puntos);
            std::swap(destino.invertida, origen.invertida);
        });
        origen.l.reset();
        // The plain search takes the places in order: they stay creation order.
        if (!barrido_) libres_.push_back(n);
        Toca(m);
    }

    bool barrido_;
    TLineaAcabada acabada_;
    Polilineas lineas_;
    std::vector<int32_t> libres_;
    int64_t creadas_ = 0;
    int32_t fila_ = 0;
    // Polylines changed in the previous row and in this one, with their numbers (a
    // place may have gone to a newer one since).
    std::vector<std::pair<int32_t, int64_t>> previas_, tocadas_;
    TIndiceExtremos indice_;
};

// Collects finished polylines and puts them in a drawing in their order.
class TRecogida {
public:
    TLineaAcabada Funcion()
    {
        return [this](int64_t numero, std::unique_ptr<TPolilinea9> l) { lineas_.emplace_back(numero, std::move(l)); };
    }
    void Entrega(TDibujoVectorial& dibujo)
    {
        std::sort(lineas_.begin(), lineas_.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        for (auto& [numero, l] : lineas_) dibujo.polilineas.Inserta(l.release());
        lineas_.clear();
    }

private:
    std::vector<std::pair<int64_t, std::unique_ptr<TPolilinea9>>> lineas_;
};

} // namespace

bool Corte_Arista_Nivel(double z, const vector3D& p, const vector3D& q, vector3D& corte)
{
    const vector3D v = q - p;
    if (std::fabs(v.z) < 0.001 || (p.z - z) * (q.z - z) > 0) return false;
    corte = p + v * std::fabs((p.z - z) / v.z);
    return true;
}

void Segmentos_Curva_Celda(const vector3D esquinas[4], std::vector<TLineaCelda>& piezas, double intervalo,
                           int primero, int ultimo, int32_t columna)
{
    vector3D e[4];
    for (int k = 0; k < 4; k++) e[k] = vector3D(esquinas[k].x, esquinas[k].y, esquinas[k].z + 0.001);
    static const int Aristas[4][2] = {{0, 1}, {1, 3}, {3, 2}, {2, 0}};
    for (int d = primero; d <= ultimo; d++) {
        const double z = d * intervalo;
        vector3D cortes[4];
        int n = 0;
        for (const auto& a : Aristas)
            if (Corte_Arista_Nivel(z, e[a[0]], e[a[1]], cortes[n])) n++;
        if (n != 2 && n != 4) continue;
        for (int k = 0; k < n; k += 2) piezas.push_back({d, columna, cortes[k], cortes[k + 1]});
    }
}

int Busca_Extremo_Polilinea9(const TDibujoVectorial& dibujo, const vector3D& p, int& extremo)
{
    for (int k = 0; k < dibujo.polilineas.Num(); k++) {
        if (!dibujo.polilineas.Existe(k)) continue;
        const auto& pts = dibujo.polilineas.Elem(k).puntos;
        if (!pts.empty() && (extremo = Extremo_En(pts.size(), pts.front(), pts.back(), p)) >= 0) return k;
    }
    return -1;
}

namespace {

// Phase one row by row: the pieces of each row's cells go to en_fila (a vector
// emptied after it), then the monitor advances; false when it cancels.
template <class F>
bool Recorre_Filas(const TRejillaAltitudes& rejilla, double intervalo, TMonitorProc* monitor, F en_fila)
{
    const int filas = rejilla.Num_Filas(), columnas = rejilla.Num_Columnas();
    Inicia_Fase(monitor, "First Step", filas);
    std::vector<TLineaCelda> piezas;
    piezas.reserve(1000);
    for (int r = 1; r < filas; r++) {
        for (int c = 1; c < columnas; c++) {
            static const int Nodos[4][2] = {{-1, -1}, {-1, 0}, {0, -1}, {0, 0}};
            double z[4];
            double lo = 0, hi = 0;
            bool falta = false;
            for (int k = 0; k < 4; k++) {
                z[k] = rejilla.Altitud_Nodo(c + Nodos[k][0], r + Nodos[k][1]);
                // A missing corner leaves the cell without contours: clamping it
                // would draw false contours round every void.
                if (!(z[k] >= Altitud_Minima_Curvas)) falta = true;
                lo = k == 0 ? z[k] : std::min(lo, z[k]);
                hi = k == 0 ? z[k] : std::max(hi, z[k]);
            }
            if (falta) continue;
            if (lo < 0) lo -= intervalo;
            if (lo < Altitud_Minima_Curvas) lo = Altitud_Minima_Curvas;
            if (hi < lo) hi = lo;
            const int a = static_cast<int>(lo / intervalo), b = static_cast<int>(hi / intervalo);
            if (a == b) continue;
            vector3D esquinas[4];
            bool validas = true;
            for (int k = 0; k < 4 && validas; k++)
                validas = rejilla.Punto_Nodo(c + Nodos[k][0], r + Nodos[k][1], esquinas[k]) &&
                          std::isfinite(esquinas[k].x) && std::isfinite(esquinas[k].y);
            if (validas) Segmentos_Curva_Celda(esquinas, piezas, intervalo, a + 1, b, c);
        }
        en_fila(r, piezas);
        piezas.clear();
        if (Cancela(monitor)) return false;
    }
    return true;
}

} // namespace

bool Piezas_Curvas_Nivel(const TRejillaAltitudes& rejilla, double intervalo, std::vector<TLineaCelda>& piezas,
                         TMonitorProc* monitor)
{
    piezas.reserve(1000);
    const bool ok = Recorre_Filas(rejilla, intervalo, monitor, [&](int, const std::vector<TLineaCelda>& fila) {
        piezas.insert(piezas.end(), fila.begin(), fila.end());
    });
    if (!ok) piezas.clear();
    return ok;
}

bool Une_Piezas_Curvas(const std::vector<TLineaCelda>& piezas, TDibujoVectorial& dibujo, TMonitorProc* monitor,
                       bool barrido)
{
    Inicia_Fase(monitor, "Second Step", static_cast<int>(std::min<size_t>(piezas.size(), INT32_MAX)));
    TRecogida recogida;
    TEncadenado encadenado(barrido, recogida.Funcion());
    for (const TLineaCelda& pieza : piezas) {
        encadenado.Anyade_Pieza(pieza);
        if (Cancela(monitor)) return false;
    }
    encadenado.Acaba_Todas();
    recogida.Entrega(dibujo);
    return true;
}

bool Recorre_Curvas_Nivel(const TRejillaAltitudes& rejilla, double intervalo, TMonitorProc* monitor,
                          const TLineaAcabada& linea, size_t* num_piezas)
{
    if (!(intervalo > 0)) return false;
    // Each row's pieces are chained as soon as they are cut, in the same order as
    // the two phases one after the other, so that the pieces are never all held.
    TEncadenado encadenado(false, linea);
    size_t n = 0;
    const bool ok = Recorre_Filas(rejilla, intervalo, monitor, [&](int r, const std::vector<TLineaCelda>& fila) {
        encadenado.Pon_Fila(r);
        for (const TLineaCelda& pieza : fila) encadenado.Anyade_Pieza(pieza);
        n += fila.size();
    });
    if (!ok) return false;
    encadenado.Acaba_Todas();
    if (num_piezas) *num_piezas = n;
    return true;
}

bool Genera_Curvas_Nivel(const TRejillaAltitudes& rejilla, TDibujoVectorial& dibujo, double intervalo,
                         TMonitorProc* monitor, size_t* num_piezas)
{
    TRecogida recogida;
    if (!Recorre_Curvas_Nivel(rejilla, intervalo, monitor, recogida.Funcion(), num_piezas)) return false;
    recogida.Entrega(dibujo);
    return true;
}
