/*
 * Stores the contours of a clip while they grow at both ends and join, then copies them into a
 * plain polygon record. Callers hold nodes, and each append or join first goes through Propietario
 * to reach the node that owns the chain now. Vertices lie in runs taken from an arena, so joining
 * relinks runs without moving vertices. Escribe_Resultado comes last: it counts the surviving
 * contours and writes them into malloc arrays that outlive the store and are freed by
 * Libera_Poligono.
 */
#include "base/Gpc_resultado.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <new>

void Libera_Poligono(TPoligono_Gpc& p)
{
    for (int c = 0; c < p.num_contornos; c++) std::free(p.contornos[c].vertices);
    std::free(p.agujero);
    std::free(p.contornos);
    // Clearing the fields makes a second release harmless and leaves the record ready to be filled
    // again.
    p.agujero = nullptr;
    p.contornos = nullptr;
    p.num_contornos = 0;
}

void* Reserva_Gpc(std::size_t bytes, const char* etapa)
{
    // malloc(0) may answer null, so at least one byte is requested; null then always means
    // failure, even for a contour without vertices.
    void* p = std::malloc(bytes ? bytes : 1);
    if (!p) {
        std::fprintf(stderr, "gpc malloc failure: %s\n", etapa);
        throw std::bad_alloc();
    }
    return p;
}

TArena_Gpc::~TArena_Gpc()
{
    while (bloques_) {
        Bloque* b = bloques_;
        bloques_ = b->siguiente;
        std::free(b);
    }
}

void* TArena_Gpc::Reserva(std::size_t bytes)
{
    if (bytes > queda_) {
        // A request larger than the usual block gets a block of its own size plus the header. What
        // was left of the previous block is not used again and goes with the arena.
        const std::size_t tamano = std::max<std::size_t>(bytes + sizeof(Bloque), 64 * 1024);
        auto* b = static_cast<Bloque*>(Reserva_Gpc(tamano, etapa_));
        b->siguiente = bloques_;
        bloques_ = b;
        libre_ = reinterpret_cast<char*>(b + 1);
        queda_ = tamano - sizeof(Bloque);
    }
    void* p = libre_;
    libre_ += bytes;
    queda_ -= bytes;
    return p;
}

TTramo_Gpc* TSalida_Gpc::Nuevo_Tramo(bool izquierda, const TTramo_Gpc* anterior)
{
    // Runs double up to 256 vertices: short contours waste little, long ones are
    // written out in long stretches.
    const int capacidad = anterior ? std::min(2 * anterior->capacidad, 256) : 4;
    auto* t =
        static_cast<TTramo_Gpc*>(tramos_.Reserva(sizeof(TTramo_Gpc) + sizeof(TVertice_Gpc) * capacidad));
    *t = {nullptr, 0, capacidad, izquierda};
    return t;
}

TNodo_Poligono_Gpc* TSalida_Gpc::Nuevo_Contorno(double x, double y)
{
    TNodo_Poligono_Gpc* p = poligonos_.Nuevo();
    TTramo_Gpc* t = Nuevo_Tramo(false, nullptr);
    t->Vertices()[t->num++] = {x, y};
    *p = {1, 0, 1, t, t, lista_, p};
    lista_ = p;
    return p;
}

void TSalida_Gpc::Anyade_Izquierda(TNodo_Poligono_Gpc* p, double x, double y)
{
    if (!p) return;
    TNodo_Poligono_Gpc* dueno = Propietario(p);
    TTramo_Gpc* t = dueno->izquierda;
    // The first vertex of a contour sits in a right-end run, so the first left append opens a new
    // run. Starting with A, then B and C on the left and D on the right, the runs are [B, C] and
    // [A, D], and the chain reads C B A D.
    if (!t->izquierda || t->num == t->capacidad) {
        t = Nuevo_Tramo(true, t);
        t->siguiente = dueno->izquierda;
        dueno->izquierda = t;
    }
    t->Vertices()[t->num++] = {x, y};
    dueno->vertices++;
}

void TSalida_Gpc::Anyade_Derecha(TNodo_Poligono_Gpc* p, double x, double y)
{
    if (!p) return;
    TNodo_Poligono_Gpc* dueno = Propietario(p);
    TTramo_Gpc* t = dueno->derecha;
    if (t->izquierda || t->num == t->capacidad) {
        t = Nuevo_Tramo(false, t);
        dueno->derecha->siguiente = t;
        dueno->derecha = t;
    }
    t->Vertices()[t->num++] = {x, y};
    dueno->vertices++;
}

TNodo_Poligono_Gpc* TSalida_Gpc::Propietario(TNodo_Poligono_Gpc* p)
{
    TNodo_Poligono_Gpc* raiz = p;
    while (raiz->proxy != raiz) raiz = raiz->proxy;
    // Second pass, pointing every node on the path straight at the owner. With A to B to C to D, A
    // and B are redirected to D and the loop stops at C, which already leads there.
    while (p->proxy != raiz) {
        TNodo_Poligono_Gpc* siguiente = p->proxy;
        p->proxy = raiz;
        p = siguiente;
    }
    return raiz;
}

void TSalida_Gpc::Une_Izquierda(TNodo_Poligono_Gpc* p, TNodo_Poligono_Gpc* q)
{
    if (!p || !q) return;
    TNodo_Poligono_Gpc* pp = Propietario(p);
    TNodo_Poligono_Gpc* qp = Propietario(q);
    // The flag is set before the owners are compared, because a contour that closes on itself
    // still has to be marked. Linking it to itself would turn its runs into an endless ring.
    qp->agujero = 1;
    if (pp == qp) return;
    pp->derecha->siguiente = qp->izquierda;
    qp->izquierda = pp->izquierda;
    qp->vertices += pp->vertices;
    // Every node that led to pp now leads to qp, and pp owns no chain any more.
    pp->proxy = qp;
    pp->activo = 0;
}

void TSalida_Gpc::Une_Derecha(TNodo_Poligono_Gpc* p, TNodo_Poligono_Gpc* q)
{
    if (!p || !q) return;
    TNodo_Poligono_Gpc* pp = Propietario(p);
    TNodo_Poligono_Gpc* qp = Propietario(q);
    qp->agujero = 0;
    if (pp == qp) return;
    // The mirror case of Une_Izquierda: q holding 3 4 and p holding 1 2 become 3 4 1 2, so q keeps
    // its left end and takes over p's right end.
    qp->derecha->siguiente = pp->izquierda;
    qp->derecha = pp->derecha;
    qp->vertices += pp->vertices;
    // Every node that led to pp now leads to qp, and pp owns no chain any more.
    pp->proxy = qp;
    pp->activo = 0;
}

int TSalida_Gpc::Cuenta_Contornos()
{
    int contornos = 0;
    // A node still active owns its chain (it is its own proxy).
    for (TNodo_Poligono_Gpc* n = lista_; n; n = n->siguiente) {
        if (!n->activo) continue;
        if (n->vertices < 3) {
            n->activo = 0; // its runs go with the store
        } else {
            // From here activo carries the chain's length, which Escribe_Resultado uses both as
            // the mark of a live contour and as the size of its array.
            n->activo = n->vertices;
            contornos++;
        }
    }
    return contornos;
}

void TSalida_Gpc::Escribe_Resultado(TPoligono_Gpc& r)
{
    const int contornos = Cuenta_Contornos();
    r = TPoligono_Gpc{};
    if (contornos == 0) return;
    r.agujero = static_cast<int*>(Reserva_Gpc(sizeof(int) * contornos, "hole flag table creation"));
    r.contornos =
        static_cast<TContorno_Gpc*>(Reserva_Gpc(sizeof(TContorno_Gpc) * contornos, "contour creation"));
    int c = 0;
    for (TNodo_Poligono_Gpc* n = lista_; n; n = n->siguiente) {
        if (!n->activo) continue;
        TContorno_Gpc& contorno = r.contornos[c];
        contorno.num_vertices = n->activo;
        contorno.vertices =
            static_cast<TVertice_Gpc*>(Reserva_Gpc(sizeof(TVertice_Gpc) * n->activo, "vertex creation"));
        r.agujero[c] = n->proxy->agujero;
        // Counted only once the vertex array and the flag are in place, so an allocation failure
        // on a later contour leaves a record that Libera_Poligono can release.
        r.num_contornos = ++c;
        // Filling starts past the end and moves down while the runs go from left to right, which
        // reverses the chain: C B A D is stored as D A B C. Left-end runs are read from their last
        // vertex because they hold them from right to left.
        TVertice_Gpc* destino = contorno.vertices + n->activo;
        for (TTramo_Gpc* t = n->izquierda; t; t = t->siguiente) {
            const TVertice_Gpc* v = t->Vertices();
            if (t->izquierda)
                for (int j = t->num; j-- > 0;) *--destino = v[j];
            else
                for (int j = 0; j < t->num; j++) *--destino = v[j];
        }
    }
}
