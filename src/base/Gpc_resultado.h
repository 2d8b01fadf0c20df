#pragma once
// Polygon record of the clipper (contours with hole flags) and the store of partial
// output contours that the sweep grows at both ends and joins at local maxima.

#include <cstddef>
#include <cstdlib>

struct TVertice_Gpc {
    double x, y;
};

// One contour: a vertex count and an owned array of vertices.
struct TContorno_Gpc {
    int num_vertices = 0;
    TVertice_Gpc* vertices = nullptr;
};

// Several contours; agujero (one flag per contour, 1 hole) may be absent.
// The record owns its arrays, which are released with Libera_Poligono.
struct TPoligono_Gpc {
    int num_contornos = 0;
    int* agujero = nullptr;
    TContorno_Gpc* contornos = nullptr;
};

// Releases every array of the record and leaves it with no contour.
void Libera_Poligono(TPoligono_Gpc& p);

// Allocation of the clipper: on failure writes "gpc malloc failure: STAGE" to the
// standard error stream and throws std::bad_alloc, so the clip never goes on
// without its memory.
void* Reserva_Gpc(std::size_t bytes, const char* etapa);

// Free-list allocator of fixed-size nodes; every node goes when the pool does.
template <class T> class TPool_Gpc {
public:
    explicit TPool_Gpc(const char* etapa) : etapa_(etapa) {}
    TPool_Gpc(const TPool_Gpc&) = delete;
    TPool_Gpc& operator=(const TPool_Gpc&) = delete;
    ~TPool_Gpc();
    T* Nuevo();
    void Libera(T* p);

private:
    union Celda {
        T valor;
        Celda* libre;
    };
    struct Bloque {
        Bloque* siguiente;
        int usadas;
        Celda celdas[256];
    };
    const char* etapa_;
    Bloque* bloques_ = nullptr;
    Celda* libres_ = nullptr;
};

// Bump allocator of the vertex runs of one clip; everything goes with it.
class TArena_Gpc {
public:
    explicit TArena_Gpc(const char* etapa) : etapa_(etapa) {}
    TArena_Gpc(const TArena_Gpc&) = delete;
    TArena_Gpc& operator=(const TArena_Gpc&) = delete;
    ~TArena_Gpc();
    // bytes, a multiple of 8, aligned to 8.
    void* Reserva(std::size_t bytes);

private:
    struct Bloque {
        Bloque* siguiente;
    };
    const char* etapa_;
    Bloque* bloques_ = nullptr;
    char* libre_ = nullptr;
    std::size_t queda_ = 0;
};

// A run of a chain's vertices kept side by side, so that chains are written out
// at memory speed. A run made at the left end of a chain holds its vertices from
// right to left (each new one after the last), a run made at the right end from
// left to right; a chain is its runs from left to right. Only the runs at the
// ends of a chain grow.
struct TTramo_Gpc {
    TTramo_Gpc* siguiente; // the next run to the right
    int num, capacidad;
    bool izquierda; // made at the left end
    TVertice_Gpc* Vertices() { return reinterpret_cast<TVertice_Gpc*>(this + 1); }
};

// A partial output contour. Edges of the sweep refer to nodes, never to chains:
// every access to a chain goes through proxy to the node that owns it now. A
// merged node's proxy may lead to another merged node; the owner is found by
// following proxies (and shortening the path), so a merge costs no walk over
// the other nodes.
struct TNodo_Poligono_Gpc {
    int activo;            // 1 while it owns a live chain; after counting, its vertex count
    int agujero;           // 1 hole, 0 outer contour
    int vertices;          // the length of the chain it owns
    TTramo_Gpc* izquierda; // the runs at the left and right ends of the chain
    TTramo_Gpc* derecha;
    TNodo_Poligono_Gpc* siguiente;
    TNodo_Poligono_Gpc* proxy;
};

// The output list of one clip (newest node first) with its vertex chains.
// Operations given no node do nothing, so inconsistent input cannot crash them.
class TSalida_Gpc {
public:
    TSalida_Gpc() = default;
    TSalida_Gpc(const TSalida_Gpc&) = delete;
    TSalida_Gpc& operator=(const TSalida_Gpc&) = delete;

    // A new contour of one vertex at the head of the list.
    TNodo_Poligono_Gpc* Nuevo_Contorno(double x, double y);
    void Anyade_Izquierda(TNodo_Poligono_Gpc* p, double x, double y);
    void Anyade_Derecha(TNodo_Poligono_Gpc* p, double x, double y);
    // q becomes a hole; p's chain goes in front of q's.
    void Une_Izquierda(TNodo_Poligono_Gpc* p, TNodo_Poligono_Gpc* q);
    // q becomes an outer contour; p's chain goes after q's.
    void Une_Derecha(TNodo_Poligono_Gpc* p, TNodo_Poligono_Gpc* q);
    // Drops chains of fewer than 3 vertices; answers the number of contours left.
    int Cuenta_Contornos();
    // Copies the contours into r (assumed empty), each chain written backwards.
    void Escribe_Resultado(TPoligono_Gpc& r);

private:
    static TNodo_Poligono_Gpc* Propietario(TNodo_Poligono_Gpc* p);
    // A new empty run made at the given end, longer than the one it follows.
    TTramo_Gpc* Nuevo_Tramo(bool izquierda, const TTramo_Gpc* anterior);

    TPool_Gpc<TNodo_Poligono_Gpc> poligonos_{"polygon node creation"};
    TArena_Gpc tramos_{"vertex node creation"};
    TNodo_Poligono_Gpc* lista_ = nullptr;
};

template <class T> TPool_Gpc<T>::~TPool_Gpc()
{
    while (bloques_) {
        Bloque* b = bloques_;
        bloques_ = b->siguiente;
        std::free(b);
    }
}

template <class T> T* TPool_Gpc<T>::Nuevo()
{
    if (libres_) {
        Celda* c = libres_;
        libres_ = c->libre;
        return &c->valor;
    }
    if (!bloques_ || bloques_->usadas == 256) {
        auto* b = static_cast<Bloque*>(Reserva_Gpc(sizeof(Bloque), etapa_));
        b->siguiente = bloques_;
        b->usadas = 0;
        bloques_ = b;
    }
    return &bloques_->celdas[bloques_->usadas++].valor;
}

template <class T> void TPool_Gpc<T>::Libera(T* p)
{
    Celda* c = reinterpret_cast<Celda*>(p);
    c->libre = libres_;
    libres_ = c;
}
