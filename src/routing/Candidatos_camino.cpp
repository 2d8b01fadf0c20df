/*
 * Hands out and takes back the records of a search pass. A candidate leaves the frontier through
 * Extrae_Minimo but keeps its record until Recicla, so the caller can go on reading it in between.
 * Tree nodes sit in blocks that do not move when more are added, which keeps the pointers between
 * them valid as the tree grows.
 */
#include "routing/Candidatos_camino.h"

#include "routing/Red_mapa.h"

#include <algorithm>
#include <new>

// --- Candidate pool ---

TArbolCandidatos::TArbolCandidatos()
    : registros(new (std::nothrow) TCandidatoCamino[Max_Registros]), libres(new (std::nothrow) int32_t[Max_Registros])
{
    if (!registros || !libres) throw TXErrorRouting();
}

int32_t TArbolCandidatos::Toma()
{
    if (num_libres > 0) return libres[--num_libres];
    if (tope >= Max_Registros) throw TXErrorLimitesCaminoCorto();
    return tope++;
}

TCandidatoCamino* TArbolCandidatos::Inserta(float clave)
{
    const int32_t i = Toma();
    registros[i].clave = clave;
    frontera.push_back({clave, llegadas++, i});
    std::push_heap(frontera.begin(), frontera.end());
    return &registros[i];
}

TCandidatoCamino* TArbolCandidatos::Extrae_Minimo()
{
    if (frontera.empty()) return nullptr;
    std::pop_heap(frontera.begin(), frontera.end());
    const int32_t i = frontera.back().registro;
    frontera.pop_back();
    return &registros[i];
}

void TArbolCandidatos::Recicla(TCandidatoCamino* registro)
{
    const int32_t i = int32_t(registro - registros.get());
    // With tope 8, returning record 7 just lowers tope to 7, while record 3 goes to the free list;
    // Vivos falls by one either way.
    if (i + 1 == tope) {
        tope--;
        return;
    }
    if (num_libres >= Max_Registros) throw TXErrorLimitesCaminoCorto();
    libres[num_libres++] = i;
}

// --- Tree node store ---

TListaNodosA::TListaNodosA() { Anyade_Bloque(); }

void TListaNodosA::Anyade_Bloque()
{
    std::unique_ptr<TNodoArbolCamino[]> b(new (std::nothrow) TNodoArbolCamino[Tam_Bloque]);
    if (!b) throw TXErrorRouting();
    bloques.push_back(std::move(b));
}

int32_t TListaNodosA::Nuevo()
{
    int32_t s;
    if (!libres.empty()) {
        s = libres.back();
        libres.pop_back();
    } else {
        s = usados;
        if (s >= int32_t(bloques.size()) * Tam_Bloque) Anyade_Bloque();
        usados++;
    }
    TNodoArbolCamino& n = Nodo(s);
    n = TNodoArbolCamino();
    n.slot = s;
    return s;
}

void TListaNodosA::Libera(int32_t slot)
{
    // Vivo reads this -1 as free; the other fields stay until Nuevo resets the slot.
    Nodo(slot).nodo = -1;
    libres.push_back(slot);
}

void TListaNodosA::Reinicia()
{
    bloques.resize(1);
    libres.clear();
    usados = 0;
}
