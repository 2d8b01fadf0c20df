#include "base/Gpc_resultado.h"

#include <cstdio>
#include <cstdlib>
#include <new>

void Libera_Poligono(TPoligono_Gpc& p)
{
    for (int c = 0; c < p.num_contornos; c++) std::free(p.contornos[c].vertices);
    std::free(p.agujero);
    std::free(p.contornos);
    p.agujero = nullptr;
    p.contornos = nullptr;
    p.num_contornos = 0;
}

void* Reserva_Gpc(std::size_t bytes, const char* etapa)
{
    void* p = std::malloc(bytes ? bytes : 1);
    if (!p) {
        std::fprintf(stderr, "gpc malloc failure: %s\n", etapa);
        throw std::bad_alloc();
    }
    return p;
}

TNodo_Poligono_Gpc* TSalida_Gpc::Nuevo_Contorno(double x, double y)
{
    TNodo_Poligono_Gpc* p = poligonos_.Nuevo();
    TNodo_Vertice_Gpc* v = vertices_.Nuevo();
    *v = {x, y, nullptr};
    *p = {1, 0, 1, v, v, lista_, p};
    lista_ = p;
    return p;
}

void TSalida_Gpc::Anyade_Izquierda(TNodo_Poligono_Gpc* p, double x, double y)
{
    if (!p) return;
    TNodo_Vertice_Gpc* v = vertices_.Nuevo();
    TNodo_Poligono_Gpc* dueno = Propietario(p);
    *v = {x, y, dueno->izquierda};
    dueno->izquierda = v;
    dueno->vertices++;
}

void TSalida_Gpc::Anyade_Derecha(TNodo_Poligono_Gpc* p, double x, double y)
{
    if (!p) return;
    TNodo_Vertice_Gpc* v = vertices_.Nuevo();
    *v = {x, y, nullptr};
    TNodo_Poligono_Gpc* dueno = Propietario(p);
    dueno->derecha->siguiente = v;
    dueno->derecha = v;
    dueno->vertices++;
}

TNodo_Poligono_Gpc* TSalida_Gpc::Propietario(TNodo_Poligono_Gpc* p)
{
    TNodo_Poligono_Gpc* raiz = p;
    while (raiz->proxy != raiz) raiz = raiz->proxy;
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
        const int vertices = n->vertices;
        if (vertices < 3) {
            for (TNodo_Vertice_Gpc* v = n->proxy->izquierda; v;) {
                TNodo_Vertice_Gpc* siguiente = v->siguiente;
                vertices_.Libera(v);
                v = siguiente;
            }
            n->proxy->izquierda = n->proxy->derecha = nullptr;
            n->activo = 0;
        } else {
            n->activo = vertices;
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
        r.num_contornos = ++c;
        int i = n->activo - 1;
        for (TNodo_Vertice_Gpc* v = n->proxy->izquierda; v; v = v->siguiente)
            contorno.vertices[i--] = {v->x, v->y};
    }
}
