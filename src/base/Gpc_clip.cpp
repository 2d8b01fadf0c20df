#include "base/Gpc_clip.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>

namespace {

// Roles of the two operands, sides and positions; every two-element array below
// is indexed with these.
enum { CLIP = 0, SUBJ = 1 };
enum { ABOVE = 0, BELOW = 1 };
enum { LEFT = 0, RIGHT = 1 };
enum { UNBUNDLED = 0, BUNDLE_HEAD = 1, BUNDLE_TAIL = 2 };
enum { NH = 0, BH = 1, TH = 2 };

constexpr double kTolerancia = 2.220446049250313e-16;
constexpr double kNinguno = std::numeric_limits<double>::infinity();

bool Iguales(double a, double b)
{
    return std::fabs(a - b) <= kTolerancia;
}

// a when c holds, else b, without a branch (for conditions the processor cannot
// foresee, such as which edge reaches the top of a beam).
double Elige(bool c, double a, double b)
{
    const uint64_t m = -static_cast<uint64_t>(c);
    return std::bit_cast<double>((std::bit_cast<uint64_t>(a) & m) | (std::bit_cast<uint64_t>(b) & ~m));
}

// Whether a quadrant lies in the result, from whether it lies in the clip and
// in the subject polygon.
constexpr int Dentro(int op, int c, int s)
{
    return op == GPC_XOR ? c ^ s : op == GPC_UNION ? c || s : c && s;
}

constexpr int Clase(int tr, int tl, int br, int bl)
{
    return tr + (tl << 1) + (br << 2) + (bl << 3);
}

// Next horizontal state: [current][(exists - 1) * 2 + parity].
constexpr int kSiguienteHorizontal[3][6] = {
    {BH, TH, TH, BH, NH, NH}, {NH, NH, NH, NH, TH, TH}, {NH, NH, NH, NH, BH, BH}};

// The sweep along a scanline as an automaton. Its state: the parities of clip and
// subject left of the edge (bits 0 and 1) and their horizontal states (bits 2-3
// and 4-5). For each operation, state and edge bundle flags (TArista::bundle) it
// gives the state right of the edge (bits 0-5), the class of the vertex (bits
// 6-9) and whether the vertex contributes to the result (bit 10).
enum { CONTRIBUYE = 1 << 10 };
constexpr std::array<std::array<uint16_t, 64 * 16>, 4> kVertice = [] {
    std::array<std::array<uint16_t, 64 * 16>, 4> t{};
    for (int op = 0; op < 4; op++)
        for (int estado = 0; estado < 64; estado++)
            for (int b = 0; b < 16; b++) {
                const int pc = estado & 1, ps = estado >> 1 & 1, hc = estado >> 2 & 3, hs = estado >> 4 & 3;
                if (hc > TH || hs > TH) continue;
                const int ac = b & 1, as = b >> 1 & 1, bc = b >> 2 & 1, bs = b >> 3 & 1;
                const int ec = ac + 2 * bc, es = as + 2 * bs;
                const int hc1 = hc != NH, hs1 = hs != NH;
                const bool ambos = ec && es && pc == ps;
                const bool contribuye = op == GPC_XOR ? ec || es
                                        : op == GPC_UNION
                                            ? (ec && (!ps || hs1)) || (es && (!pc || hc1)) || ambos
                                            : (ec && (ps || hs1)) || (es && (pc || hc1)) || ambos;
                const int clase =
                    Clase(Dentro(op, pc ^ hc1, ps ^ hs1), Dentro(op, pc ^ hc1 ^ bc, ps ^ hs1 ^ bs),
                          Dentro(op, pc, ps), Dentro(op, pc ^ ac, ps ^ as));
                const int pc2 = pc ^ ac, ps2 = ps ^ as;
                const int hc2 = ec ? kSiguienteHorizontal[hc][((ec - 1) << 1) + pc2] : hc;
                const int hs2 = es ? kSiguienteHorizontal[hs][((es - 1) << 1) + ps2] : hs;
                t[op][estado | b << 6] = static_cast<uint16_t>(pc2 | ps2 << 1 | hc2 << 2 | hs2 << 4 |
                                                               clase << 6 | (contribuye ? CONTRIBUYE : 0));
            }
    return t;
}();

// The class of a crossing for each operation and each key: inside the clip and
// the subject to the right of the crossing (bits 0, 1), bundle flags above of the
// first edge (2, 3) and of the second (4, 5).
constexpr std::array<std::array<unsigned char, 64>, 4> kClaseCruce = [] {
    std::array<std::array<unsigned char, 64>, 4> t{};
    for (int op = 0; op < 4; op++)
        for (int k = 0; k < 64; k++) {
            const int ic = k & 1, is = k >> 1 & 1, a0c = k >> 2 & 1, a0s = k >> 3 & 1;
            const int a1c = k >> 4 & 1, a1s = k >> 5 & 1;
            t[op][k] = static_cast<unsigned char>(Clase(Dentro(op, ic, is), Dentro(op, ic ^ a1c, is ^ a1s),
                                                        Dentro(op, ic ^ a0c, is ^ a0s),
                                                        Dentro(op, ic ^ a1c ^ a0c, is ^ a1s ^ a0s)));
        }
    return t;
}();

// A bound: the edges that rise strictly through a contour from one of its local
// minima, walking its vertices in direction paso (+1 or -1).
struct TLimite {
    const TVertice_Gpc* v; // the contour's vertices
    int n;
    int minimo; // index of the local minimum
    int paso;
    int tipo;
    double x, y, dx; // bottom and slope of the first edge
    int siguiente;   // next bound at the same minimum, in their order; -1 none
};

// The edge of a bound that crosses the current beam. When the sweep passes its
// top, the record takes the bound's next edge (read from the contour's
// vertices), so only the edges of the active edge table have records.
struct TArista {
    TVertice_Gpc bot, top;
    double xb, xt, dx;
    const TVertice_Gpc* v; // the bound: contour vertices, count, index of top, direction
    int n, k, paso;
    TVertice_Gpc sig; // the vertex after top
    double dx_sig;    // the slope of the next edge, when sig is higher than top
    double escala;    // the magnitude of the x positions along the edge (Cerca)
    // Small fields are ints: stores through character types would make the
    // compiler reload everything else in the sweep loops.
    int tipo;
    int bundle; // flags: bit k above the scanline, bit 2 + k below (k clip, subject)
    int bside[2];
    int bstate[2];
    int clase; // kVertice's answer at the last scanline where it was computed
    TNodo_Poligono_Gpc* outp[2];
    TArista* prev;
    TArista* next;
    TArista* st_prev; // the sorted edge table of the beam, by xt from the greatest
};

// The dx of the edge from b up to t.
double Pendiente(const TVertice_Gpc& b, const TVertice_Gpc& t)
{
    return (t.x - b.x) / (t.y - b.y);
}

int Siguiente_Vertice(int i, int paso, int n)
{
    i += paso;
    return i == n ? 0 : i < 0 ? n - 1 : i;
}

// Whether the bound of e goes on above e's top: its next vertex is strictly higher.
bool Tiene_Sucesor(const TArista& e)
{
    return e.sig.y > e.top.y;
}

// Where e's line is at height y, computed as every beam computes it.
double X_Recta(const TArista& e, double y)
{
    return e.bot.x + e.dx * (y - e.bot.y);
}

// Reads the vertex after e's top and, when the bound goes on, the slope of its
// next edge: the division is done well before the sweep needs its result. Also
// notes the size of the x positions along e.
void Mira_Adelante(TArista& e)
{
    e.escala = std::fabs(e.bot.x) + std::fabs(e.top.x) + std::fabs(e.dx * (e.top.y - e.bot.y));
    e.sig = e.v[Siguiente_Vertice(e.k, e.paso, e.n)];
    if (Tiene_Sucesor(e)) e.dx_sig = Pendiente(e.top, e.sig);
}

// Makes e the first edge of a bound, rising from vertex j.
void Primera_Arista(TArista& e, int j)
{
    e.k = Siguiente_Vertice(j, e.paso, e.n);
    e.bot = e.v[j];
    e.top = e.v[e.k];
    e.xb = e.bot.x;
    e.dx = Pendiente(e.bot, e.top);
    Mira_Adelante(e);
}

// Makes e the next edge of its bound. (It keeps the bundle sides of the one
// before: they are set again at its first vertex before anything reads them.)
void Siguiente_Arista(TArista& e)
{
    e.k = Siguiente_Vertice(e.k, e.paso, e.n);
    e.bot = e.top;
    e.top = e.sig;
    e.xb = e.bot.x;
    e.dx = e.dx_sig;
    Mira_Adelante(e);
}

// The bound of a contour that rises from vertex i in direction paso.
TLimite Limite(const TContorno_Gpc& c, int i, int paso, int tipo)
{
    const TVertice_Gpc& b = c.vertices[i];
    const TVertice_Gpc& t = c.vertices[Siguiente_Vertice(i, paso, c.num_vertices)];
    return {c.vertices, c.num_vertices, i, paso, tipo, b.x, b.y, Pendiente(b, t), -1};
}

struct TCruce {
    TArista* arista[2];
    double x, y; // y measured from the bottom of the beam
    TCruce* siguiente;
};

struct TCaja {
    double xmin, ymin, xmax, ymax;
};

// A malloc'ed array released with its owner.
template <class T> class TTabla {
public:
    TTabla() = default;
    TTabla(const TTabla&) = delete;
    TTabla& operator=(const TTabla&) = delete;
    ~TTabla() { std::free(p_); }
    void Crea(std::size_t n, const char* etapa) { p_ = static_cast<T*>(Reserva_Gpc(sizeof(T) * n, etapa)); }
    T& operator[](std::size_t i) { return p_[i]; }
    T* Datos() { return p_; }

private:
    T* p_ = nullptr;
};

bool Coordenadas_Finitas(const TPoligono_Gpc& p)
{
    for (int c = 0; c < p.num_contornos; c++)
        for (int v = 0; v < p.contornos[c].num_vertices; v++)
            if (!std::isfinite(p.contornos[c].vertices[v].x) || !std::isfinite(p.contornos[c].vertices[v].y))
                return false;
    return true;
}

void Cajas_Contornos(const TPoligono_Gpc& p, TTabla<TCaja>& cajas)
{
    cajas.Crea(p.num_contornos, "Bounding box creation");
    for (int c = 0; c < p.num_contornos; c++) {
        TCaja& b = cajas[c];
        b = {DBL_MAX, DBL_MAX, -DBL_MAX, -DBL_MAX};
        for (int v = 0; v < p.contornos[c].num_vertices; v++) {
            const TVertice_Gpc& q = p.contornos[c].vertices[v];
            b.xmin = std::min(b.xmin, q.x);
            b.ymin = std::min(b.ymin, q.y);
            b.xmax = std::max(b.xmax, q.x);
            b.ymax = std::max(b.ymax, q.y);
        }
    }
}

bool Solapan(const TCaja& a, const TCaja& b)
{
    return !(a.xmax < b.xmin || a.xmin > b.xmax || a.ymax < b.ymin || a.ymin > b.ymax);
}

// One clip: the tables of the sweep, all released when it ends.
class TRecorte {
public:
    explicit TRecorte(int op) : op_(op) {}
    void Ejecuta(const TPoligono_Gpc& sujeto, const TPoligono_Gpc& recorte, TPoligono_Gpc& resultado);

private:
    void Poda(const TPoligono_Gpc& sujeto, const TPoligono_Gpc& recorte);
    void Tabla_Minimos(const TPoligono_Gpc* poligonos[2]);
    int Inserta_Minimos(int i, double yb);
    void Inserta_AET(TArista* e);
    bool Sucesores();
    void Situa(double y);
    void Giro(TArista* e, double y);
    bool Tranquilo(double& y, int lm, bool& girados, bool& sencillo);
    static void Baja(TArista* e);
    void Haz(double yb, double yt, bool hay_siguiente, bool baja);
    void Haz_Estable(double yb, double yt);
    struct TCierre {
        TArista** llegan;
        int num_llegan = 0;
        double tope = kNinguno;
        bool estable = true;
        TArista* anterior = nullptr;
        TArista* st = nullptr; // the sorted edge table
    };
    template <bool Estable> void Cierra(TArista* e, TCierre& c, double yb, double yt);
    void Guarda(const TCierre& c);
    static TArista* Agrupa(TArista* e, TArista* h, double yb);
    void Vertice(TArista* e, double yb);
    void Anyade_Si_Nuevo(TNodo_Poligono_Gpc* p, bool izquierda, double x, double y);
    void Quita(TArista* e);
    void Anyade_ST(TArista** st, TArista* e, double dy);
    void Anyade_Cruce(TArista* e0, TArista* e1, double x, double y);
    TCruce* Siguiente_Cruce();
    void Cruces(double yb);
    void Intercambia_Grupos(TArista* e0, TArista* e1);

    int op_;
    TPool_Gpc<TArista> aristas_{"edge table creation"};
    TPool_Gpc<TCruce> cruces_{"IT insertion"};
    TTabla<int> omitido_[2];
    TTabla<TLimite> limites_; // local minima table: bounds by height of their minimum
    int num_limites_ = 0;
    TArista* aet_ = nullptr;
    TTabla<TArista*> activas_; // the active edges and their tops (Tranquilo)
    TTabla<double> topes_;
    int num_activas_ = 0;
    TTabla<TArista*> llegan_; // the edges that reach the top of the beam
    int num_llegan_ = 0;
    double tope_;  // the lowest top of the edges that go on above the next scanline
    bool estable_; // see Haz_Estable
    TCruce* it_ = nullptr;
    int estado_ = 0; // parities and horizontal states along the scanline (kVertice)
    double px_ = -DBL_MAX;
    TNodo_Poligono_Gpc* cf_ = nullptr;
    TSalida_Gpc salida_;
};

// Marks the contours that cannot contribute to an intersection or difference:
// clip contours away from every subject contour and, for intersection, subject
// contours away from every clip contour.
void TRecorte::Poda(const TPoligono_Gpc& sujeto, const TPoligono_Gpc& recorte)
{
    TTabla<TCaja> cs, cc;
    Cajas_Contornos(sujeto, cs);
    Cajas_Contornos(recorte, cc);
    for (int c = 0; c < recorte.num_contornos; c++) {
        bool solapa = false;
        for (int s = 0; s < sujeto.num_contornos && !solapa; s++) solapa = Solapan(cs[s], cc[c]);
        omitido_[CLIP][c] = !solapa;
    }
    if (op_ != GPC_INTERSECCION) return;
    for (int s = 0; s < sujeto.num_contornos; s++) {
        bool solapa = false;
        for (int c = 0; c < recorte.num_contornos && !solapa; c++) solapa = Solapan(cs[s], cc[c]);
        omitido_[SUBJ][s] = !solapa;
    }
}

// The bounds of the subject, then of the clip; per contour the forward ones in
// the order of their minima, then the reverse ones; stably sorted by height. A
// vertex is a forward minimum when its successor is higher and its predecessor
// not lower, a reverse one the other way round; the middle points of horizontal
// runs are never minima, and the neighbours of any other vertex have the heights
// of its nearest vertices that are not such points. Every bound has edges of its
// own, so there are no more bounds than vertices: the reverse bounds of a contour
// wait at the end of the table while the forward ones are found.
void TRecorte::Tabla_Minimos(const TPoligono_Gpc* poligonos[2])
{
    int capacidad = 0;
    for (int tipo : {SUBJ, CLIP})
        for (int c = 0; c < poligonos[tipo]->num_contornos; c++)
            if (!omitido_[tipo][c]) capacidad += std::max(0, poligonos[tipo]->contornos[c].num_vertices);
    limites_.Crea(capacidad, "LMT insertion");
    TLimite* fin = limites_.Datos() + capacidad;
    for (int tipo : {SUBJ, CLIP})
        for (int c = 0; c < poligonos[tipo]->num_contornos; c++) {
            const TContorno_Gpc& contorno = poligonos[tipo]->contornos[c];
            const TVertice_Gpc* v = contorno.vertices;
            const int n = contorno.num_vertices;
            if (omitido_[tipo][c] || n <= 0) continue;
            TLimite* inversos = fin;
            for (int i = 0; i < n; i++) {
                const double ya = v[i > 0 ? i - 1 : n - 1].y, yi = v[i].y, yd = v[i + 1 < n ? i + 1 : 0].y;
                if (ya >= yi && yd > yi) limites_[num_limites_++] = Limite(contorno, i, 1, tipo);
                if (ya > yi && yd >= yi) *--inversos = Limite(contorno, i, -1, tipo);
            }
            std::reverse(inversos, fin);
            num_limites_ = static_cast<int>(std::copy(inversos, fin, limites_.Datos() + num_limites_) -
                                            limites_.Datos());
        }
    std::stable_sort(limites_.Datos(), limites_.Datos() + num_limites_,
                     [](const TLimite& a, const TLimite& b) { return a.y < b.y; });
}

// Puts the first edges of the bounds whose minimum lies at yb, from index i of
// the table, into the active edge table and answers the index after them. They
// go in order of bottom x, then dx, each after the equal ones before it.
int TRecorte::Inserta_Minimos(int i, double yb)
{
    TLimite* l = limites_.Datos();
    int primero = -1, fin = i;
    for (; fin < num_limites_ && l[fin].y == yb; fin++) {
        int* b = &primero;
        while (*b >= 0 && !(l[fin].x < l[*b].x || (l[fin].x == l[*b].x && l[fin].dx < l[*b].dx)))
            b = &l[*b].siguiente;
        l[fin].siguiente = *b;
        *b = fin;
    }
    for (int b = primero; b >= 0; b = l[b].siguiente) {
        TArista* e = aristas_.Nuevo();
        *e = TArista{};
        e->v = l[b].v;
        e->n = l[b].n;
        e->paso = l[b].paso;
        e->tipo = l[b].tipo;
        e->bside[CLIP] = op_ == GPC_DIFERENCIA ? RIGHT : LEFT;
        e->bside[SUBJ] = LEFT;
        Primera_Arista(*e, l[b].minimo);
        tope_ = std::min(tope_, e->top.y);
        Inserta_AET(e);
        num_activas_++;
    }
    return fin;
}

// Active edges in order of xb, then dx, after equal ones.
void TRecorte::Inserta_AET(TArista* e)
{
    TArista* prev = nullptr;
    TArista* cur = aet_;
    while (cur && !(e->xb < cur->xb || (e->xb == cur->xb && e->dx < cur->dx))) {
        prev = cur;
        cur = cur->next;
    }
    e->prev = prev;
    e->next = cur;
    if (cur) cur->prev = e;
    if (prev)
        prev->next = e;
    else
        aet_ = e;
}

// Edges that coincide above the scanline form a bundle: the last one is its head
// and carries the flags of all. h is the head before e (e itself for the first
// edge of the table); answers the head after e.
TArista* TRecorte::Agrupa(TArista* e, TArista* h, double yb)
{
    const int propio = 1 << e->tipo, otro = 1 << !e->tipo;
    e->bundle = (e->bundle & ~3) | (e->top.y != yb ? propio : 0);
    e->bstate[ABOVE] = UNBUNDLED;
    if (e == h || !(e->bundle & propio)) return h;
    if (Iguales(e->xb, h->xb) && Iguales(e->dx, h->dx) && h->top.y != yb) {
        e->bundle ^= h->bundle & propio;
        e->bundle |= h->bundle & otro;
        e->bstate[ABOVE] = BUNDLE_HEAD;
        h->bundle &= ~3;
        h->bstate[ABOVE] = BUNDLE_TAIL;
    }
    return e;
}

// Adds (x, y) at one end of p's chain unless the last vertex put on this
// scanline lies at x.
void TRecorte::Anyade_Si_Nuevo(TNodo_Poligono_Gpc* p, bool izquierda, double x, double y)
{
    if (x == px_) return;
    if (izquierda)
        salida_.Anyade_Izquierda(p, x, y);
    else
        salida_.Anyade_Derecha(p, x, y);
    px_ = x;
}

// Classifies the vertex of e on the scanline by the quadrants around it that lie
// in the result and grows, starts or closes output contours accordingly.
void TRecorte::Vertice(TArista* e, double yb)
{
    if (!e->bundle) return;
    e->bside[CLIP] = estado_ & 1;
    e->bside[SUBJ] = estado_ >> 1 & 1;
    const int t = kVertice[op_][estado_ | e->bundle << 6];
    e->clase = t;
    estado_ = t & 63;
    if (!(t & CONTRIBUYE)) return;

    const double x = e->xb;
    switch (t >> 6 & 15) {
    case 7:
    case 8: // minimum
        e->outp[ABOVE] = salida_.Nuevo_Contorno(x, yb);
        px_ = x;
        cf_ = e->outp[ABOVE];
        break;
    case 4: // external right intermediate
        Anyade_Si_Nuevo(cf_, false, x, yb);
        e->outp[ABOVE] = cf_;
        cf_ = nullptr;
        break;
    case 2: // external left intermediate
        salida_.Anyade_Izquierda(e->outp[BELOW], x, yb);
        px_ = x;
        cf_ = e->outp[BELOW];
        break;
    case 1: // external maximum
        Anyade_Si_Nuevo(cf_, true, x, yb);
        salida_.Une_Derecha(cf_, e->outp[BELOW]);
        cf_ = nullptr;
        break;
    case 11: // internal left intermediate
        Anyade_Si_Nuevo(cf_, true, x, yb);
        e->outp[ABOVE] = cf_;
        cf_ = nullptr;
        break;
    case 13: // internal right intermediate
        salida_.Anyade_Derecha(e->outp[BELOW], x, yb);
        px_ = x;
        cf_ = e->outp[BELOW];
        e->outp[BELOW] = nullptr;
        break;
    case 14: // internal maximum
        Anyade_Si_Nuevo(cf_, false, x, yb);
        salida_.Une_Izquierda(cf_, e->outp[BELOW]);
        cf_ = nullptr;
        e->outp[BELOW] = nullptr;
        break;
    case 6: // internal maximum and minimum
        Anyade_Si_Nuevo(cf_, false, x, yb);
        salida_.Une_Izquierda(cf_, e->outp[BELOW]);
        e->outp[BELOW] = nullptr;
        e->outp[ABOVE] = salida_.Nuevo_Contorno(x, yb);
        cf_ = e->outp[ABOVE];
        break;
    case 9: // external maximum and minimum
        Anyade_Si_Nuevo(cf_, true, x, yb);
        salida_.Une_Derecha(cf_, e->outp[BELOW]);
        e->outp[BELOW] = nullptr;
        e->outp[ABOVE] = salida_.Nuevo_Contorno(x, yb);
        cf_ = e->outp[ABOVE];
        break;
    case 10: // left edge
        if (e->bot.y == yb) salida_.Anyade_Izquierda(e->outp[BELOW], x, yb);
        e->outp[ABOVE] = e->outp[BELOW];
        px_ = x;
        break;
    case 5: // right edge
        if (e->bot.y == yb) salida_.Anyade_Derecha(e->outp[BELOW], x, yb);
        e->outp[ABOVE] = e->outp[BELOW];
        px_ = x;
        break;
    default:
        break;
    }
}

// Unlinks an edge that ends on the scanline; the bundle it headed below passes
// to the edge before it.
void TRecorte::Quita(TArista* e)
{
    TArista* prev = e->prev;
    if (prev)
        prev->next = e->next;
    else
        aet_ = e->next;
    if (e->next) e->next->prev = prev;
    if (e->bstate[BELOW] == BUNDLE_HEAD && prev && prev->bstate[BELOW] == BUNDLE_TAIL) {
        prev->outp[BELOW] = e->outp[BELOW];
        prev->bstate[BELOW] = UNBUNDLED;
        if (prev->prev && prev->prev->bstate[BELOW] == BUNDLE_TAIL) prev->bstate[BELOW] = BUNDLE_HEAD;
    }
    aristas_.Libera(e);
    num_activas_--;
}

void TRecorte::Anyade_Cruce(TArista* e0, TArista* e1, double x, double y)
{
    TCruce* c = cruces_.Nuevo();
    TCruce** pos = &it_;
    while (*pos && !((*pos)->y > y)) pos = &(*pos)->siguiente;
    *c = {{e0, e1}, x, y, *pos};
    *pos = c;
}

// Walks the sorted edge table from its newest edge, recording a crossing with
// every edge that e passes inside the beam, and links e in where it stops.
inline void TRecorte::Anyade_ST(TArista** st, TArista* e, double dy)
{
    while (*st) {
        TArista* n = *st;
        const double den = (n->xt - n->xb) - (e->xt - e->xb);
        if (!(e->xt < n->xt) || e->dx == n->dx || std::fabs(den) <= kTolerancia) break;
        const double r = (e->xb - n->xb) / den;
        Anyade_Cruce(n, e, n->xb + r * (n->xt - n->xb), r * dy);
        st = &n->st_prev;
    }
    e->st_prev = *st;
    *st = e;
}

// e0's bundle (e0 with the tails directly before it) moves after e1.
void TRecorte::Intercambia_Grupos(TArista* e0, TArista* e1)
{
    TArista* primera = e0;
    if (e0->bstate[ABOVE] == BUNDLE_HEAD)
        while (primera->prev && primera->prev->bstate[ABOVE] == BUNDLE_TAIL) primera = primera->prev;
    TArista* antes = primera->prev;
    TArista* despues = e0->next;
    if (!despues) return; // e1 always follows e0; nothing to exchange otherwise
    if (antes)
        antes->next = despues;
    else
        aet_ = despues;
    despues->prev = antes;
    TArista* tras = e1->next;
    e1->next = primera;
    primera->prev = e1;
    e0->next = tras;
    if (tras) tras->prev = e0;
}

// Whether e1's bundle directly follows e0 in the active edge table.
bool Contiguas(const TArista* e0, const TArista* e1)
{
    const TArista* e = e0->next;
    while (e && e != e1 && e->bstate[ABOVE] == BUNDLE_TAIL) e = e->next;
    return e == e1;
}

// The next crossing to process: the first of the table whose bundles are
// neighbours. Crossings computed pair by pair may come out of order when three
// or more edges meet at nearly one point; exchanging bundles that are not
// neighbours would tangle the table.
TCruce* TRecorte::Siguiente_Cruce()
{
    for (TCruce** c = &it_; *c; c = &(*c)->siguiente) {
        if (Contiguas((*c)->arista[0], (*c)->arista[1])) {
            TCruce* elegido = *c;
            *c = elegido->siguiente;
            return elegido;
        }
    }
    TCruce* primero = it_;
    it_ = primero->siguiente;
    return primero;
}

void TRecorte::Cruces(double yb)
{
    while (it_) {
        TCruce* c = Siguiente_Cruce();
        TArista* e0 = c->arista[0];
        TArista* e1 = c->arista[1];
        const int a0[2] = {e0->bundle & 1, e0->bundle >> 1 & 1};
        const int a1[2] = {e1->bundle & 1, e1->bundle >> 1 & 1};
        if ((a0[CLIP] || a0[SUBJ]) && (a1[CLIP] || a1[SUBJ])) {
            TNodo_Poligono_Gpc* p = e0->outp[ABOVE];
            TNodo_Poligono_Gpc* q = e1->outp[ABOVE];
            const double x = c->x, y = c->y + yb;
            int in[2];
            for (int k : {CLIP, SUBJ})
                in[k] = (a0[k] && !e0->bside[k]) || (a1[k] && e1->bside[k]) ||
                        (!a0[k] && !a1[k] && e0->bside[k] && e1->bside[k]);
            switch (kClaseCruce[op_][in[CLIP] | in[SUBJ] << 1 | a0[CLIP] << 2 | a0[SUBJ] << 3 |
                                     a1[CLIP] << 4 | a1[SUBJ] << 5]) {
            case 7:
            case 8:
                e0->outp[ABOVE] = salida_.Nuevo_Contorno(x, y);
                e1->outp[ABOVE] = e0->outp[ABOVE];
                break;
            case 4:
                if (p) {
                    salida_.Anyade_Derecha(p, x, y);
                    e1->outp[ABOVE] = p;
                    e0->outp[ABOVE] = nullptr;
                }
                break;
            case 2:
                if (q) {
                    salida_.Anyade_Izquierda(q, x, y);
                    e0->outp[ABOVE] = q;
                    e1->outp[ABOVE] = nullptr;
                }
                break;
            case 1:
                if (p && q) {
                    salida_.Anyade_Izquierda(p, x, y);
                    salida_.Une_Derecha(p, q);
                    e0->outp[ABOVE] = e1->outp[ABOVE] = nullptr;
                }
                break;
            case 11:
                if (p) {
                    salida_.Anyade_Izquierda(p, x, y);
                    e1->outp[ABOVE] = p;
                    e0->outp[ABOVE] = nullptr;
                }
                break;
            case 13:
                if (q) {
                    salida_.Anyade_Derecha(q, x, y);
                    e0->outp[ABOVE] = q;
                    e1->outp[ABOVE] = nullptr;
                }
                break;
            case 14:
                if (p && q) {
                    salida_.Anyade_Derecha(p, x, y);
                    salida_.Une_Izquierda(p, q);
                    e0->outp[ABOVE] = e1->outp[ABOVE] = nullptr;
                }
                break;
            case 6:
                if (p && q) {
                    salida_.Anyade_Derecha(p, x, y);
                    salida_.Une_Izquierda(p, q);
                    e0->outp[ABOVE] = salida_.Nuevo_Contorno(x, y);
                    e1->outp[ABOVE] = e0->outp[ABOVE];
                }
                break;
            case 9:
                if (p && q) {
                    salida_.Anyade_Izquierda(p, x, y);
                    salida_.Une_Derecha(p, q);
                    e0->outp[ABOVE] = salida_.Nuevo_Contorno(x, y);
                    e1->outp[ABOVE] = e0->outp[ABOVE];
                }
                break;
            default:
                break;
            }
        }
        for (int k : {CLIP, SUBJ}) {
            if (a0[k]) e1->bside[k] = !e1->bside[k];
            if (a1[k]) e0->bside[k] = !e0->bside[k];
        }
        Intercambia_Grupos(e0, e1);
        cruces_.Libera(c);
    }
}

// Carries e's state above the scanline down for the beam that starts there.
void TRecorte::Baja(TArista* e)
{
    e->outp[BELOW] = e->outp[ABOVE];
    e->bstate[BELOW] = e->bstate[ABOVE];
    e->bundle = (e->bundle & 3) * 5;
    e->xb = e->xt;
    e->outp[ABOVE] = nullptr;
}

// Whether an edge that has just turned may bundle with a neighbour on its
// first scanline (its xt is where it starts).
bool Puede_Agrupar(const TArista& e)
{
    for (const TArista* v : {e.prev, e.next})
        if (v && Iguales(e.xt, v->xt) && Iguales(e.dx, v->dx)) return true;
    return false;
}

// Whether the sweep might see neighbours n (left) and e cross or bundle between
// the scanline y and the lower of their tops. Their lines must stay further apart
// at both ends of that range than a margin far above the rounding of the sweep's
// x positions (a few units in the last place of the magnitudes involved) and
// above the bundling tolerance; anything not finite counts as close.
bool Cerca(const TArista& n, const TArista& e, double y)
{
    const double y1 = std::min(n.top.y, e.top.y);
    const double margen = 1e-9 * (n.escala + e.escala) + 4 * kTolerancia;
    return !(X_Recta(e, y) - X_Recta(n, y) > margen && X_Recta(e, y1) - X_Recta(n, y1) > margen);
}

bool Cerca_Vecinos(const TArista& e, double y)
{
    return (e.prev && Cerca(*e.prev, e, y)) || (e.next && Cerca(e, *e.next, y));
}

// The edges that reached the top of the last beam hand over to the next edge of
// their bound, which starts where they left it (at their xt). Answers false
// when one of them ends there or its next edge may bundle with a neighbour.
bool TRecorte::Sucesores()
{
    bool sencillo = true;
    for (int i = 0; i < num_llegan_; i++) {
        TArista* e = llegan_[i];
        if (!Tiene_Sucesor(*e)) {
            sencillo = false;
            continue;
        }
        Siguiente_Arista(*e);
        tope_ = std::min(tope_, e->top.y);
        sencillo = sencillo && !Puede_Agrupar(*e);
    }
    return sencillo;
}

// Where each edge is on the scanline y, as the beam below it would have left it.
void TRecorte::Situa(double y)
{
    for (TArista* e = aet_; e; e = e->next)
        e->xt = e->bot.y == y ? e->bot.x : Elige(e->top.y == y, e->top.x, X_Recta(*e, y));
}

// The vertex that an edge which has just turned adds on a steady table.
void TRecorte::Giro(TArista* e, double y)
{
    if (!(e->clase & CONTRIBUYE)) return;
    if ((e->clase >> 6 & 15) == 10) salida_.Anyade_Izquierda(e->outp[BELOW], e->bot.x, y);
    if ((e->clase >> 6 & 15) == 5) salida_.Anyade_Derecha(e->outp[BELOW], e->bot.x, y);
}

// Sweeps on from a steady table at the scanline y (its edges that reach y have
// turned, their vertices not yet added) while nothing happens but bounds turning:
// no minimum, no bound ending and no neighbours close (Cerca). The beams in
// between would change nothing but add the vertices where bounds turn, so only
// the turns are visited, in order of height. Answers false, having done nothing,
// when neighbours are close at y. Otherwise moves y to the scanline where beams
// by the rules take over and leaves the table as they expect it there: each
// edge's xt, llegan_ and tope_. girados tells whether the edges in llegan_ have
// already turned; if so, sencillo is what Sucesores would have answered.
bool TRecorte::Tranquilo(double& y, int lm, bool& girados, bool& sencillo)
{
    // The tops of the edges side by side: the next turn is the lowest of them.
    int n = 0;
    for (TArista* e = aet_; e; e = e->next) {
        if (e->prev && Cerca(*e->prev, *e, y)) return false;
        activas_[n] = e;
        topes_[n++] = e->top.y;
    }
    const double minimo = lm < num_limites_ ? limites_[lm].y : kNinguno;
    for (int i = 0; i < num_llegan_; i++) Giro(llegan_[i], y);
    for (;;) {
        // The next scanline y and the next height above it (resto).
        y = minimo;
        double resto = kNinguno;
        for (int i = 0; i < n; i++)
            if (topes_[i] < y) {
                resto = y;
                y = topes_[i];
            } else if (topes_[i] != y) {
                resto = std::min(resto, topes_[i]);
            }
        num_llegan_ = 0;
        bool para = y == minimo;
        for (int i = 0; i < n; i++)
            if (topes_[i] == y) {
                llegan_[num_llegan_++] = activas_[i];
                para = para || !Tiene_Sucesor(*activas_[i]);
            }
        if (para) {
            Situa(y);
            tope_ = resto;
            girados = false;
            return true;
        }
        bool cerca = false;
        for (int i = 0; i < n; i++)
            if (topes_[i] == y) {
                Siguiente_Arista(*activas_[i]);
                topes_[i] = activas_[i]->top.y;
                resto = std::min(resto, topes_[i]);
            }
        for (int i = 0; i < num_llegan_; i++) cerca = cerca || Cerca_Vecinos(*llegan_[i], y);
        if (cerca) {
            Situa(y);
            tope_ = resto;
            sencillo = true;
            for (int i = 0; i < num_llegan_; i++) sencillo = sencillo && !Puede_Agrupar(*llegan_[i]);
            girados = true;
            return true;
        }
        for (int i = 0; i < num_llegan_; i++) Giro(llegan_[i], y);
    }
}

// The end of e's walk over a beam from yb to yt: where e leaves the beam, whether
// it reaches the top, whether it crosses edges before it inside the beam, and
// whether it may bundle with the edge before it on the next scanline (were it
// to, the next beam takes the full rules; so does a false alarm). The results go
// into the walk's own TCierre, which the compiler can keep in registers. Over a
// steady table (Estable) every edge is alone in its bundle and in the sorted
// edge table.
template <bool Estable> inline void TRecorte::Cierra(TArista* e, TCierre& c, double yb, double yt)
{
    const bool llega = e->top.y == yt;
    e->xt = Elige(llega, e->top.x, X_Recta(*e, yt));
    c.llegan[c.num_llegan] = e;
    c.num_llegan += llega;
    c.tope = std::min(c.tope, Elige(llega, kNinguno, e->top.y));
    if (c.anterior && Iguales(e->xt, c.anterior->xt) && Iguales(e->dx, c.anterior->dx)) c.estable = false;
    c.anterior = e;
    if (Estable || e->bstate[ABOVE] == BUNDLE_HEAD || (e->bundle & 3)) Anyade_ST(&c.st, e, yt - yb);
}

void TRecorte::Guarda(const TCierre& c)
{
    num_llegan_ = c.num_llegan;
    tope_ = c.tope;
    estable_ = c.estable;
}

// One beam by the full rules: the state above the last scanline carried down
// (baja), bundles, the vertices on the scanline, the edges ending there removed,
// and the crossings inside the beam found. It leaves estable_ true when every
// edge ran alone above and below the scanline, so that each one's class is that
// of a steady table.
void TRecorte::Haz(double yb, double yt, bool hay_siguiente, bool baja)
{
    for (TArista *e = aet_, *h = aet_; e; e = e->next) {
        if (baja) Baja(e);
        h = Agrupa(e, h, yb);
    }
    px_ = -DBL_MAX;
    estado_ &= 3; // no horizontal state
    TCierre c{llegan_.Datos()};
    for (TArista *e = aet_, *next; e; e = next) {
        next = e->next;
        Vertice(e, yb);
        c.estable = c.estable && e->bundle == 5 << e->tipo && e->bstate[ABOVE] == UNBUNDLED &&
                    e->bstate[BELOW] == UNBUNDLED;
        if (e->top.y == yb)
            Quita(e);
        else if (hay_siguiente)
            Cierra<false>(e, c, yb, yt);
    }
    Guarda(c);
}

// A beam over a steady table: the last beam found no crossing, every edge ran
// alone above and below its scanline, none ends on this one and none bundles
// with a neighbour. Then the full rules change nothing but the positions in the
// table and add, for each edge that has just started, its bottom vertex as the
// class found before says; the rest of the state stays as they would leave it.
void TRecorte::Haz_Estable(double yb, double yt)
{
    TCierre c{llegan_.Datos()};
    for (TArista* e = aet_; e; e = e->next) {
        e->xb = e->xt;
        if (e->bot.y == yb) Giro(e, yb);
        Cierra<true>(e, c, yb, yt);
    }
    Guarda(c);
}

void TRecorte::Ejecuta(const TPoligono_Gpc& sujeto, const TPoligono_Gpc& recorte, TPoligono_Gpc& resultado)
{
    const TPoligono_Gpc* poligonos[2] = {&recorte, &sujeto};
    for (int k : {CLIP, SUBJ}) {
        const int n = poligonos[k]->num_contornos;
        omitido_[k].Crea(n, "overlap table creation");
        std::fill_n(omitido_[k].Datos(), n, 0);
    }
    if ((op_ == GPC_INTERSECCION || op_ == GPC_DIFERENCIA) && sujeto.num_contornos > 0 &&
        recorte.num_contornos > 0)
        Poda(sujeto, recorte);
    Tabla_Minimos(poligonos);
    llegan_.Crea(num_limites_, "edge table creation"); // never more edges active than bounds
    activas_.Crea(num_limites_, "edge table creation");
    topes_.Crea(num_limites_, "edge table creation");

    if (op_ == GPC_DIFERENCIA) estado_ = 1; // the clip parity starts at 1
    // Beams run from one vertex height to the next: every height is that of a
    // local minimum or of the top of an edge that is active below it. The state
    // that one beam leaves above its top is carried down at the start of the next.
    int lm = 0;
    bool baja = false, estable = false, girados = false, sencillo_girados = false;
    int espera = 0; // beams before Tranquilo is tried again
    tope_ = kNinguno;
    for (double yb = num_limites_ > 0 ? limites_[0].y : 0, yt; num_limites_ > 0; yb = yt) {
        bool sencillo = estable;
        if (girados)
            sencillo = sencillo_girados && sencillo;
        else if (baja)
            sencillo = Sucesores() && sencillo;
        girados = false;
        if (lm < num_limites_ && limites_[lm].y == yb) {
            // New edges are placed by xb: every edge must have its own first.
            for (TArista* e = aet_; e && baja; e = e->next) Baja(e);
            baja = sencillo = false;
            lm = Inserta_Minimos(lm, yb);
        }
        yt = std::min(tope_, lm < num_limites_ ? limites_[lm].y : kNinguno);
        const bool hay_siguiente = yt != kNinguno;
        if (!hay_siguiente) yt = yb;
        if (sencillo && --espera <= 0) {
            if (Tranquilo(yb, lm, girados, sencillo_girados)) {
                yt = yb; // go on from where it stopped
                continue;
            }
            espera = num_activas_; // a try costs a walk over the table
        }
        if (sencillo)
            Haz_Estable(yb, yt);
        else
            Haz(yb, yt, hay_siguiente, baja);
        if (!hay_siguiente) break;
        estable = estable_ && !it_;
        Cruces(yb);
        baja = true;
    }
    // The edges were read from the operands up to here: a result that is one of
    // them is replaced only now.
    Libera_Poligono(resultado);
    salida_.Escribe_Resultado(resultado);
}

bool Trivial(int op, const TPoligono_Gpc& s, const TPoligono_Gpc& c)
{
    if (s.num_contornos == 0 && c.num_contornos == 0) return true;
    if (s.num_contornos == 0 && (op == GPC_INTERSECCION || op == GPC_DIFERENCIA)) return true;
    return c.num_contornos == 0 && op == GPC_INTERSECCION;
}

} // namespace

bool Recorta_Poligono(int op, const TPoligono_Gpc& sujeto, const TPoligono_Gpc& recorte,
                      TPoligono_Gpc& resultado)
{
    const bool valido = op >= GPC_DIFERENCIA && op <= GPC_UNION && Coordenadas_Finitas(sujeto) &&
                        Coordenadas_Finitas(recorte);
    if (!valido || Trivial(op, sujeto, recorte)) {
        Libera_Poligono(resultado);
        return valido;
    }
    TRecorte(op).Ejecuta(sujeto, recorte, resultado);
    return true;
}
