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

struct TArista {
    TVertice_Gpc vertice; // scratch: the contour's useful vertices while bounds are built
    TVertice_Gpc bot, top;
    double xb, xt, dx;
    int tipo;
    int bundle[2][2]; // [above, below][clip, subject]
    int bside[2];
    int bstate[2];
    TNodo_Poligono_Gpc* outp[2];
    TArista* prev;
    TArista* next;
    TArista* pred;
    TArista* succ;
    TArista* next_bound;
};

struct TMinimo {
    double y;
    TArista* primera;
    TMinimo* siguiente;
};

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
    void Tabla_Minimos(const TPoligono_Gpc& p, int tipo, const int* omitido, TTabla<TArista>& aristas);
    int Forma_Limite(TArista* contorno, int n, int i, int paso, TArista* destino, int tipo);
    void Inserta_Limite(TArista* limite);
    void Inserta_AET(TArista* e);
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
    TPool_Gpc<TMinimo> minimos_{"LMT insertion"};
    TPool_Gpc<TCruce> cruces_{"IT insertion"};
    TPool_Gpc<TNodo_ST> st_{"ST insertion"};
    TTabla<int> omitido_[2];
    TTabla<TArista> aristas_[2];
    TTabla<double> haces_;
    int num_haces_ = 0;
    TMinimo* lmt_ = nullptr;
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

// Builds the edges of the bound that starts at useful vertex i of a contour of n
// and rises in the direction paso (+1 or -1); answers the number of edges.
int TRecorte::Forma_Limite(TArista* contorno, int n, int i, int paso, TArista* destino, int tipo)
{
    int aristas = 0;
    for (int j = i;;) {
        const int k = (j + paso + n) % n;
        if (!(contorno[k].vertice.y > contorno[j].vertice.y)) break;
        TArista& e = destino[aristas];
        const TVertice_Gpc scratch = e.vertice;
        e = TArista{};
        e.vertice = scratch;
        e.bot = contorno[j].vertice;
        e.top = contorno[k].vertice;
        e.xb = e.bot.x;
        e.dx = (e.top.x - e.bot.x) / (e.top.y - e.bot.y);
        e.tipo = tipo;
        e.bside[CLIP] = op_ == GPC_DIFERENCIA ? RIGHT : LEFT;
        e.bside[SUBJ] = LEFT;
        if (aristas > 0) {
            e.pred = &destino[aristas - 1];
            destino[aristas - 1].succ = &e;
        }
        aristas++;
        j = k;
    }
    return aristas;
}

// Bounds at one height go in order of bottom x, then dx, after equal ones.
void TRecorte::Inserta_Limite(TArista* limite)
{
    const double y = limite->bot.y;
    TMinimo** m = &lmt_;
    while (*m && (*m)->y < y) m = &(*m)->siguiente;
    if (!*m || (*m)->y != y) {
        TMinimo* nuevo = minimos_.Nuevo();
        *nuevo = {y, nullptr, *m};
        *m = nuevo;
    }
    TArista** b = &(*m)->primera;
    while (*b && !(limite->bot.x < (*b)->bot.x || (limite->bot.x == (*b)->bot.x && limite->dx < (*b)->dx)))
        b = &(*b)->next_bound;
    limite->next_bound = *b;
    *b = limite;
}

void TRecorte::Tabla_Minimos(const TPoligono_Gpc& p, int tipo, const int* omitido, TTabla<TArista>& aristas)
{
    int total = 0;
    for (int c = 0; c < p.num_contornos; c++)
        if (!omitido[c]) total += std::max(0, p.contornos[c].num_vertices);
    aristas.Crea(total, "edge table creation");
    TArista* libre = aristas.Datos();
    for (int c = 0; c < p.num_contornos; c++) {
        const TContorno_Gpc& contorno = p.contornos[c];
        if (omitido[c] || contorno.num_vertices <= 0) continue;
        // The useful vertices: the middle points of horizontal runs disappear.
        TArista* v = libre;
        int n = 0;
        for (int i = 0; i < contorno.num_vertices; i++) {
            const TVertice_Gpc& a =
                contorno.vertices[(i + contorno.num_vertices - 1) % contorno.num_vertices];
            const TVertice_Gpc& b = contorno.vertices[i];
            const TVertice_Gpc& d = contorno.vertices[(i + 1) % contorno.num_vertices];
            if (a.y == b.y && d.y == b.y) continue;
            v[n++].vertice = b;
            haces_[num_haces_++] = b.y;
        }
        // Forward bounds first, then reverse ones, written over the same slots
        // (their scratch vertices stay intact).
        int usadas = 0;
        for (int paso : {1, -1}) {
            for (int i = 0; i < n; i++) {
                const double ya = v[(i + n - 1) % n].vertice.y, yi = v[i].vertice.y,
                             yd = v[(i + 1) % n].vertice.y;
                const bool minimo = paso == 1 ? (ya >= yi && yd > yi) : (ya > yi && yd >= yi);
                if (!minimo) continue;
                const int k = Forma_Limite(v, n, i, paso, v + usadas, tipo);
                Inserta_Limite(v + usadas);
                usadas += k;
            }
        }
        libre += n;
    }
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
    for (TArista* e = aet_; e; e = e->next) {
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

// Edges reaching the top of the beam hand over to their successor in the bound;
// the others carry their state above down for the next beam.
void TRecorte::Prepara_Siguiente(double yt)
{
    for (TArista* e = aet_; e;) {
        TArista* next = e->next;
        TArista* succ = e->succ;
        if (e->top.y == yt && succ) {
            succ->outp[BELOW] = e->outp[ABOVE];
            succ->bstate[BELOW] = e->bstate[ABOVE];
            succ->bundle[BELOW][CLIP] = e->bundle[ABOVE][CLIP];
            succ->bundle[BELOW][SUBJ] = e->bundle[ABOVE][SUBJ];
            TArista* prev = e->prev;
            if (prev)
                prev->next = succ;
            else
                aet_ = succ;
            if (next) next->prev = succ;
            succ->prev = prev;
            succ->next = next;
        } else {
            e->outp[BELOW] = e->outp[ABOVE];
            e->bstate[BELOW] = e->bstate[ABOVE];
            e->bundle[BELOW][CLIP] = e->bundle[ABOVE][CLIP];
            e->bundle[BELOW][SUBJ] = e->bundle[ABOVE][SUBJ];
            e->xb = e->xt;
        }
        e->outp[ABOVE] = nullptr;
        e = next;
    }
}

void TRecorte::Ejecuta(const TPoligono_Gpc& sujeto, const TPoligono_Gpc& recorte, TPoligono_Gpc& resultado)
{
    const TPoligono_Gpc* poligonos[2] = {&recorte, &sujeto};
    int vertices = 0;
    for (int k : {CLIP, SUBJ}) {
        const int n = poligonos[k]->num_contornos;
        omitido_[k].Crea(n, "overlap table creation");
        std::fill_n(omitido_[k].Datos(), n, 0);
        for (int c = 0; c < n; c++) vertices += std::max(0, poligonos[k]->contornos[c].num_vertices);
    }
    if ((op_ == GPC_INTERSECCION || op_ == GPC_DIFERENCIA) && sujeto.num_contornos > 0 &&
        recorte.num_contornos > 0)
        Poda(sujeto, recorte);

    haces_.Crea(vertices, "scanbeam tree insertion");
    if (sujeto.num_contornos > 0) Tabla_Minimos(sujeto, SUBJ, omitido_[SUBJ].Datos(), aristas_[SUBJ]);
    if (recorte.num_contornos > 0) Tabla_Minimos(recorte, CLIP, omitido_[CLIP].Datos(), aristas_[CLIP]);
    // The operands are no longer read: a result that is one of them is replaced.
    Libera_Poligono(resultado);
    if (!lmt_) return;
    // The distinct heights of the useful vertices, ascending.
    std::sort(haces_.Datos(), haces_.Datos() + num_haces_);
    num_haces_ = static_cast<int>(std::unique(haces_.Datos(), haces_.Datos() + num_haces_) - haces_.Datos());

    if (op_ == GPC_DIFERENCIA) parity_[CLIP] = RIGHT;
    TMinimo* local_min = lmt_;
    for (int i = 0; i < num_haces_; i++) {
        const double yb = haces_[i];
        const bool hay_siguiente = i + 1 < num_haces_;
        const double yt = hay_siguiente ? haces_[i + 1] : yb;
        if (local_min && local_min->y == yb) {
            for (TArista* b = local_min->primera; b; b = b->next_bound) Inserta_AET(b);
            local_min = local_min->siguiente;
        }
        px_ = -DBL_MAX;
        if (!aet_) continue;
        Agrupa(yb);
        horiz_[CLIP] = horiz_[SUBJ] = NH;
        Vertices(yb);
        Quita_Terminadas(yb, yt);
        if (hay_siguiente) {
            Tabla_Cruces(yt - yb);
            Cruces(yb);
            Prepara_Siguiente(yt);
        }
    }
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
