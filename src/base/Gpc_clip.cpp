#include "base/Gpc_clip.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdlib>

namespace {

// Roles of the two operands, sides and positions; every two-element array below
// is indexed with these.
enum { CLIP = 0, SUBJ = 1 };
enum { ABOVE = 0, BELOW = 1 };
enum { LEFT = 0, RIGHT = 1 };
enum { UNBUNDLED = 0, BUNDLE_HEAD = 1, BUNDLE_TAIL = 2 };
enum { NH = 0, BH = 1, TH = 2 };

constexpr double kTolerancia = 2.220446049250313e-16;

bool Iguales(double a, double b)
{
    return std::fabs(a - b) <= kTolerancia;
}

// Next horizontal state: [current][(exists - 1) * 2 + parity].
constexpr int kSiguienteHorizontal[3][6] = {
    {BH, TH, TH, BH, NH, NH}, {NH, NH, NH, NH, TH, TH}, {NH, NH, NH, NH, BH, BH}};

// A bound: the edges that rise strictly through a contour from one of its local
// minima, walking its vertices in direction paso (+1 or -1).
struct TLimite {
    const TVertice_Gpc* v; // the contour's vertices
    int n;
    int minimo; // index of the local minimum
    int paso;
    int tipo;
    double x, y, dx;   // bottom and slope of the first edge
    int siguiente;     // next bound at the same minimum, in their order; -1 none
};

// The edge of a bound that crosses the current beam. When the sweep passes its
// top, the record takes the bound's next edge (read from the contour's
// vertices), so only the edges of the active edge table have records.
struct TArista {
    TVertice_Gpc bot, top;
    double xb, xt, dx;
    const TVertice_Gpc* v; // the bound: contour vertices, count, index of top, direction
    int n, k, paso;
    unsigned char tipo;
    unsigned char bundle[2][2]; // [above, below][clip, subject]
    unsigned char bside[2];
    unsigned char bstate[2];
    TNodo_Poligono_Gpc* outp[2];
    TArista* prev;
    TArista* next;
};

int Siguiente_Vertice(int i, int paso, int n)
{
    i += paso;
    return i == n ? 0 : i < 0 ? n - 1 : i;
}

// Whether the bound of e goes on above e's top: its next vertex is strictly higher.
bool Tiene_Sucesor(const TArista& e)
{
    return e.v[Siguiente_Vertice(e.k, e.paso, e.n)].y > e.top.y;
}

// Calls f(i, paso) for every local minimum of a contour, forward ones first. The
// middle points of horizontal runs are never minima, and the neighbours of any
// other vertex have the heights of its nearest vertices that are not such points.
template <class F> void Minimos(const TContorno_Gpc& c, F f)
{
    const TVertice_Gpc* v = c.vertices;
    const int n = c.num_vertices;
    for (int paso : {1, -1})
        for (int i = 0; i < n; i++) {
            const double ya = v[i > 0 ? i - 1 : n - 1].y, yi = v[i].y, yd = v[i + 1 < n ? i + 1 : 0].y;
            if (paso == 1 ? (ya >= yi && yd > yi) : (ya > yi && yd >= yi)) f(i, paso);
        }
}

struct TCruce {
    TArista* arista[2];
    double x, y; // y measured from the bottom of the beam
    TCruce* siguiente;
};

struct TNodo_ST {
    TArista* arista;
    double xb, xt, dx;
    TNodo_ST* prev;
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
    const T& operator[](std::size_t i) const { return p_[i]; }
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
    void Arista_Desde(TArista& e, int j) const;
    int Inserta_Minimos(int i, double yb);
    void Inserta_AET(TArista* e);
    bool Siguiente_Haz(double yb, int lm, double& yt) const;
    void Agrupa(double yb);
    void Vertices(double yb);
    void Quita_Terminadas(double yb, double yt);
    void Tabla_Cruces(double dy);
    void Anyade_ST(TNodo_ST** st, TArista* e, double dy);
    void Anyade_Cruce(TArista* e0, TArista* e1, double x, double y);
    TCruce* Siguiente_Cruce();
    void Cruces(double yb);
    void Intercambia_Grupos(TArista* e0, TArista* e1);
    void Prepara_Siguiente(double yt);

    int op_;
    TPool_Gpc<TArista> aristas_{"edge table creation"};
    TPool_Gpc<TCruce> cruces_{"IT insertion"};
    TPool_Gpc<TNodo_ST> st_{"ST insertion"};
    TTabla<int> omitido_[2];
    TTabla<TLimite> limites_; // local minima table: bounds by height of their minimum
    int num_limites_ = 0;
    TArista* aet_ = nullptr;
    TCruce* it_ = nullptr;
    int parity_[2] = {0, 0};
    int horiz_[2] = {NH, NH};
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
// the order of their minima, then the reverse ones; stably sorted by height.
void TRecorte::Tabla_Minimos(const TPoligono_Gpc* poligonos[2])
{
    for (int pasada : {0, 1}) {
        num_limites_ = 0;
        for (int tipo : {SUBJ, CLIP})
            for (int c = 0; c < poligonos[tipo]->num_contornos; c++) {
                const TContorno_Gpc& contorno = poligonos[tipo]->contornos[c];
                if (omitido_[tipo][c] || contorno.num_vertices <= 0) continue;
                Minimos(contorno, [&](int i, int paso) {
                    if (pasada == 1) {
                        const TVertice_Gpc& b = contorno.vertices[i];
                        const TVertice_Gpc& t = contorno.vertices[Siguiente_Vertice(i, paso, contorno.num_vertices)];
                        limites_[num_limites_] = {contorno.vertices, contorno.num_vertices, i, paso, tipo,
                                                  b.x, b.y, (t.x - b.x) / (t.y - b.y), -1};
                    }
                    num_limites_++;
                });
            }
        if (pasada == 0) limites_.Crea(num_limites_, "LMT insertion");
    }
    std::stable_sort(limites_.Datos(), limites_.Datos() + num_limites_,
                     [](const TLimite& a, const TLimite& b) { return a.y < b.y; });
}

// Makes e the edge of its bound that rises from vertex j.
void TRecorte::Arista_Desde(TArista& e, int j) const
{
    e.k = Siguiente_Vertice(j, e.paso, e.n);
    e.bot = e.v[j];
    e.top = e.v[e.k];
    e.xb = e.bot.x;
    e.dx = (e.top.x - e.bot.x) / (e.top.y - e.bot.y);
    e.bside[CLIP] = op_ == GPC_DIFERENCIA ? RIGHT : LEFT;
    e.bside[SUBJ] = LEFT;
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
        e->tipo = static_cast<unsigned char>(l[b].tipo);
        Arista_Desde(*e, l[b].minimo);
        Inserta_AET(e);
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

// The top of the beam that starts at yb: the lowest of the next local minimum
// and the tops of the active edges above yb; false when there is none.
bool TRecorte::Siguiente_Haz(double yb, int lm, double& yt) const
{
    bool hay = lm < num_limites_;
    yt = hay ? limites_[lm].y : yb;
    for (const TArista* e = aet_; e; e = e->next)
        if (e->top.y != yb && (!hay || e->top.y < yt)) {
            yt = e->top.y;
            hay = true;
        }
    return hay;
}

// Edges that coincide above the scanline form a bundle: the last one is its head
// and carries the flags of all.
void TRecorte::Agrupa(double yb)
{
    TArista* h = aet_;
    for (TArista* e = aet_; e; e = e->next) {
        const int t = e->tipo;
        e->bundle[ABOVE][t] = e->top.y != yb;
        e->bundle[ABOVE][!t] = 0;
        e->bstate[ABOVE] = UNBUNDLED;
        if (e == aet_ || !e->bundle[ABOVE][t]) continue;
        if (Iguales(e->xb, h->xb) && Iguales(e->dx, h->dx) && h->top.y != yb) {
            e->bundle[ABOVE][t] ^= h->bundle[ABOVE][t];
            e->bundle[ABOVE][!t] = h->bundle[ABOVE][!t];
            e->bstate[ABOVE] = BUNDLE_HEAD;
            h->bundle[ABOVE][CLIP] = 0;
            h->bundle[ABOVE][SUBJ] = 0;
            h->bstate[ABOVE] = BUNDLE_TAIL;
        }
        h = e;
    }
}

// Classifies every vertex on the scanline by the quadrants around it that lie in
// the result and grows, starts or closes output contours accordingly.
void TRecorte::Vertices(double yb)
{
    for (TArista* e = aet_; e; e = e->next) {
        int exists[2];
        exists[CLIP] = e->bundle[ABOVE][CLIP] + (e->bundle[BELOW][CLIP] << 1);
        exists[SUBJ] = e->bundle[ABOVE][SUBJ] + (e->bundle[BELOW][SUBJ] << 1);
        if (!exists[CLIP] && !exists[SUBJ]) continue;

        e->bside[CLIP] = parity_[CLIP];
        e->bside[SUBJ] = parity_[SUBJ];
        const int pc = parity_[CLIP], ps = parity_[SUBJ];
        const int hc = horiz_[CLIP] != NH, hs = horiz_[SUBJ] != NH;
        const int ac = e->bundle[ABOVE][CLIP], as = e->bundle[ABOVE][SUBJ];
        const int bc = e->bundle[BELOW][CLIP], bs = e->bundle[BELOW][SUBJ];
        const bool ambos = exists[CLIP] && exists[SUBJ] && pc == ps;
        bool contributing = false;
        int br = 0, bl = 0, tr = 0, tl = 0;
        switch (op_) {
        case GPC_DIFERENCIA:
        case GPC_INTERSECCION:
            contributing = (exists[CLIP] && (ps || hs)) || (exists[SUBJ] && (pc || hc)) || ambos;
            br = pc && ps;
            bl = (pc ^ ac) && (ps ^ as);
            tr = (pc ^ hc) && (ps ^ hs);
            tl = (pc ^ hc ^ bc) && (ps ^ hs ^ bs);
            break;
        case GPC_XOR:
            contributing = exists[CLIP] || exists[SUBJ];
            br = pc ^ ps;
            bl = pc ^ ac ^ ps ^ as;
            tr = pc ^ hc ^ ps ^ hs;
            tl = pc ^ hc ^ bc ^ ps ^ hs ^ bs;
            break;
        default:
            contributing = (exists[CLIP] && (!ps || hs)) || (exists[SUBJ] && (!pc || hc)) || ambos;
            br = pc || ps;
            bl = (pc ^ ac) || (ps ^ as);
            tr = (pc ^ hc) || (ps ^ hs);
            tl = (pc ^ hc ^ bc) || (ps ^ hs ^ bs);
            break;
        }

        parity_[CLIP] ^= ac;
        parity_[SUBJ] ^= as;
        for (int k : {CLIP, SUBJ})
            if (exists[k]) horiz_[k] = kSiguienteHorizontal[horiz_[k]][((exists[k] - 1) << 1) + parity_[k]];
        if (!contributing) continue;

        const double x = e->xb;
        const int clase = tr + (tl << 1) + (br << 2) + (bl << 3);
        switch (clase) {
        case 7:
        case 8: // minimum
            e->outp[ABOVE] = salida_.Nuevo_Contorno(x, yb);
            px_ = x;
            cf_ = e->outp[ABOVE];
            break;
        case 4: // external right intermediate
            if (x != px_) {
                salida_.Anyade_Derecha(cf_, x, yb);
                px_ = x;
            }
            e->outp[ABOVE] = cf_;
            cf_ = nullptr;
            break;
        case 2: // external left intermediate
            salida_.Anyade_Izquierda(e->outp[BELOW], x, yb);
            px_ = x;
            cf_ = e->outp[BELOW];
            break;
        case 1: // external maximum
            if (x != px_) {
                salida_.Anyade_Izquierda(cf_, x, yb);
                px_ = x;
            }
            salida_.Une_Derecha(cf_, e->outp[BELOW]);
            cf_ = nullptr;
            break;
        case 11: // internal left intermediate
            if (x != px_) {
                salida_.Anyade_Izquierda(cf_, x, yb);
                px_ = x;
            }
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
            if (x != px_) {
                salida_.Anyade_Derecha(cf_, x, yb);
                px_ = x;
            }
            salida_.Une_Izquierda(cf_, e->outp[BELOW]);
            cf_ = nullptr;
            e->outp[BELOW] = nullptr;
            break;
        case 6: // internal maximum and minimum
            if (x != px_) {
                salida_.Anyade_Derecha(cf_, x, yb);
                px_ = x;
            }
            salida_.Une_Izquierda(cf_, e->outp[BELOW]);
            e->outp[BELOW] = nullptr;
            e->outp[ABOVE] = salida_.Nuevo_Contorno(x, yb);
            cf_ = e->outp[ABOVE];
            break;
        case 9: // external maximum and minimum
            if (x != px_) {
                salida_.Anyade_Izquierda(cf_, x, yb);
                px_ = x;
            }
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
}

// Unlinks the edges that end on the scanline and finds where the others leave the beam.
void TRecorte::Quita_Terminadas(double yb, double yt)
{
    for (TArista* e = aet_, *next; e; e = next) {
        next = e->next;
        if (e->top.y == yb) {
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
        } else {
            e->xt = e->top.y == yt ? e->top.x : e->bot.x + e->dx * (yt - e->bot.y);
        }
    }
}

void TRecorte::Anyade_Cruce(TArista* e0, TArista* e1, double x, double y)
{
    TCruce* c = cruces_.Nuevo();
    TCruce** pos = &it_;
    while (*pos && !((*pos)->y > y)) pos = &(*pos)->siguiente;
    *c = {{e0, e1}, x, y, *pos};
    *pos = c;
}

// Walks the sorted edge table from its newest node, recording a crossing with
// every node the new edge passes, and links the new edge in where it stops.
void TRecorte::Anyade_ST(TNodo_ST** st, TArista* e, double dy)
{
    while (*st) {
        TNodo_ST* n = *st;
        const double den = (n->xt - n->xb) - (e->xt - e->xb);
        if (!(e->xt < n->xt) || e->dx == n->dx || std::fabs(den) <= kTolerancia) break;
        const double r = (e->xb - n->xb) / den;
        Anyade_Cruce(n->arista, e, n->xb + r * (n->xt - n->xb), r * dy);
        st = &n->prev;
    }
    TNodo_ST* nuevo = st_.Nuevo();
    *nuevo = {e, e->xb, e->xt, e->dx, *st};
    *st = nuevo;
}

void TRecorte::Tabla_Cruces(double dy)
{
    TNodo_ST* st = nullptr;
    for (TArista* e = aet_; e; e = e->next)
        if (e->bstate[ABOVE] == BUNDLE_HEAD || e->bundle[ABOVE][CLIP] || e->bundle[ABOVE][SUBJ])
            Anyade_ST(&st, e, dy);
    while (st) {
        TNodo_ST* prev = st->prev;
        st_.Libera(st);
        st = prev;
    }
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
        const int a0[2] = {e0->bundle[ABOVE][CLIP], e0->bundle[ABOVE][SUBJ]};
        const int a1[2] = {e1->bundle[ABOVE][CLIP], e1->bundle[ABOVE][SUBJ]};
        if ((a0[CLIP] || a0[SUBJ]) && (a1[CLIP] || a1[SUBJ])) {
            TNodo_Poligono_Gpc* p = e0->outp[ABOVE];
            TNodo_Poligono_Gpc* q = e1->outp[ABOVE];
            const double x = c->x, y = c->y + yb;
            int in[2];
            for (int k : {CLIP, SUBJ})
                in[k] = (a0[k] && !e0->bside[k]) || (a1[k] && e1->bside[k]) ||
                        (!a0[k] && !a1[k] && e0->bside[k] && e1->bside[k]);
            const int ic = in[CLIP], is = in[SUBJ];
            int tr = 0, tl = 0, br = 0, bl = 0;
            switch (op_) {
            case GPC_DIFERENCIA:
            case GPC_INTERSECCION:
                tr = ic && is;
                tl = (ic ^ a1[CLIP]) && (is ^ a1[SUBJ]);
                br = (ic ^ a0[CLIP]) && (is ^ a0[SUBJ]);
                bl = (ic ^ a1[CLIP] ^ a0[CLIP]) && (is ^ a1[SUBJ] ^ a0[SUBJ]);
                break;
            case GPC_XOR:
                tr = ic ^ is;
                tl = ic ^ a1[CLIP] ^ is ^ a1[SUBJ];
                br = ic ^ a0[CLIP] ^ is ^ a0[SUBJ];
                bl = ic ^ a1[CLIP] ^ a0[CLIP] ^ is ^ a1[SUBJ] ^ a0[SUBJ];
                break;
            default:
                tr = ic || is;
                tl = (ic ^ a1[CLIP]) || (is ^ a1[SUBJ]);
                br = (ic ^ a0[CLIP]) || (is ^ a0[SUBJ]);
                bl = (ic ^ a1[CLIP] ^ a0[CLIP]) || (is ^ a1[SUBJ] ^ a0[SUBJ]);
                break;
            }
            switch (tr + (tl << 1) + (br << 2) + (bl << 3)) {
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

// Edges carry their state above down for the next beam; those reaching the top
// of the beam hand it to the next edge of their bound, which takes their place.
void TRecorte::Prepara_Siguiente(double yt)
{
    for (TArista* e = aet_; e; e = e->next) {
        e->outp[BELOW] = e->outp[ABOVE];
        e->bstate[BELOW] = e->bstate[ABOVE];
        e->bundle[BELOW][CLIP] = e->bundle[ABOVE][CLIP];
        e->bundle[BELOW][SUBJ] = e->bundle[ABOVE][SUBJ];
        if (e->top.y == yt && Tiene_Sucesor(*e))
            Arista_Desde(*e, e->k);
        else
            e->xb = e->xt;
        e->outp[ABOVE] = nullptr;
    }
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

    if (op_ == GPC_DIFERENCIA) parity_[CLIP] = RIGHT;
    // Beams run from one vertex height to the next: every height is that of a
    // local minimum or of the top of an edge that is active below it.
    int lm = 0;
    for (double yb = num_limites_ > 0 ? limites_[0].y : 0, yt; num_limites_ > 0; yb = yt) {
        if (lm < num_limites_ && limites_[lm].y == yb) lm = Inserta_Minimos(lm, yb);
        const bool hay_siguiente = Siguiente_Haz(yb, lm, yt);
        px_ = -DBL_MAX;
        Agrupa(yb);
        horiz_[CLIP] = horiz_[SUBJ] = NH;
        Vertices(yb);
        Quita_Terminadas(yb, yt);
        if (!hay_siguiente) break;
        Tabla_Cruces(yt - yb);
        Cruces(yb);
        Prepara_Siguiente(yt);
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
