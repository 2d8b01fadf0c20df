#pragma once
// The structures of one route search pass: TArbolCandidatos, the frontier's records
// in one preallocated array (a search that outgrows it raises
// TXErrorLimitesCaminoCorto) taken out by a binary heap in the order of their keys,
// equal keys in the order they came, and TListaNodosA, the search
// tree's nodes in blocks of 1000 with a free list, both growing as the search needs:
// a node keeps its place while it lives.

#include <cstdint>
#include <memory>
#include <vector>

// A search needed more candidates or tree nodes than the bounds allow.
struct TXErrorLimitesCaminoCorto {};

// A node of the search tree: how a network node was reached.
struct TNodoArbolCamino {
    TNodoArbolCamino* padre = nullptr;
    int32_t nodo = -1;
    float coste = 0;
    int32_t carretera = -1;
    float longitud = 0;
    int16_t caja = -1;
    int8_t hijos = 0;      // kept children
    int8_t pendientes = 0; // candidates still in the pool
    int32_t slot = -1;
};

struct TCandidatoCamino {
    TNodoArbolCamino* nodo_arbol = nullptr;
    int32_t destino = -1;
    int32_t carretera = -1;
    float clave = 0;
    float longitud = 0;
    int16_t caja = -1;
    uint8_t enlace = 0;
};

class TArbolCandidatos {
public:
    static constexpr int Max_Registros = 10000;

    TArbolCandidatos();
    // A record with the key put into the frontier; the caller fills the rest.
    TCandidatoCamino* Inserta(float clave);
    // The record of the smallest key, the first come among equal ones, taken out of
    // the frontier; null when it is empty.
    TCandidatoCamino* Extrae_Minimo();
    void Recicla(TCandidatoCamino* registro);
    int Vivos() const { return tope - num_libres; }

private:
    int32_t Toma();

    // A record waiting in the frontier: its key and its turn of arrival.
    struct TEspera {
        float clave;
        uint64_t llegada;
        int32_t registro;
        // Later in the frontier's order: the heap keeps the earliest on top.
        bool operator<(const TEspera& o) const
        {
            return clave != o.clave ? clave > o.clave : llegada > o.llegada;
        }
    };

    std::unique_ptr<TCandidatoCamino[]> registros;
    std::vector<TEspera> frontera;
    uint64_t llegadas = 0;
    int32_t tope = 0;
    std::unique_ptr<int32_t[]> libres;
    int32_t num_libres = 0;
};

class TListaNodosA {
public:
    static constexpr int Tam_Bloque = 1000;

    TListaNodosA();
    int32_t Nuevo();
    TNodoArbolCamino& Nodo(int32_t slot) { return bloques[size_t(slot / Tam_Bloque)][slot % Tam_Bloque]; }
    void Libera(int32_t slot);
    void Libera_Nodo(TNodoArbolCamino* nodo) { Libera(nodo->slot); }
    bool Vivo(int32_t slot) const
    {
        return slot >= 0 && slot < usados && bloques[size_t(slot / Tam_Bloque)][slot % Tam_Bloque].nodo != -1;
    }
    int Vivos() const { return usados - int(libres.size()); }
    int Usados() const { return usados; }
    void Reinicia();

private:
    void Anyade_Bloque();

    std::vector<std::unique_ptr<TNodoArbolCamino[]>> bloques;
    int32_t usados = 0;
    std::vector<int32_t> libres;
};
