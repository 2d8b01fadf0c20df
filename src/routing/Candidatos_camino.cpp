#include "routing/Candidatos_camino.h"

#include "routing/Red_mapa.h"

#include <new>

// --- Candidate pool ---

TArbolCandidatos::TArbolCandidatos()
    : registros(new (std::nothrow) TCandidatoCamino[Max_Registros]), libres(new (std::nothrow) int32_t[Max_Registros])
{
    if (!registros || !libres) throw TXErrorRouting();
}

int16_t TArbolCandidatos::Toma()
{
    int32_t i;
    if (num_libres > 0) i = libres[--num_libres];
    else {
        if (tope >= Max_Registros) throw TXErrorLimitesCaminoCorto();
        i = tope++;
    }
    TCandidatoCamino& r = registros[i];
    r.izquierdo = r.derecho = r.padre = -1;
    return int16_t(i);
}

void TArbolCandidatos::Cuelga(int16_t i)
{
    TCandidatoCamino& nuevo = registros[i];
    if (raiz < 0) {
        raiz = i;
        nuevo.padre = -1;
        return;
    }
    int16_t p = int16_t(raiz);
    for (;;) {
        TCandidatoCamino& r = registros[p];
        int16_t& hijo = nuevo.clave < r.clave ? r.izquierdo : r.derecho;
        if (hijo < 0) {
            hijo = i;
            nuevo.padre = p;
            return;
        }
        p = hijo;
    }
}

TCandidatoCamino* TArbolCandidatos::Inserta(float clave)
{
    const int16_t i = Toma();
    registros[i].clave = clave;
    Cuelga(i);
    return &registros[i];
}

void TArbolCandidatos::Desengancha(int16_t x)
{
    TCandidatoCamino& r = registros[x];
    const int16_t padre = r.padre, izq = r.izquierdo, der = r.derecho;
    r.padre = r.izquierdo = r.derecho = -1;
    if (padre < 0) {
        if (izq < 0 && der < 0) raiz = -1;
        else if (izq < 0 || der < 0) {
            raiz = izq >= 0 ? izq : der;
            registros[raiz].padre = -1;
        } else {
            raiz = izq;
            registros[izq].padre = registros[der].padre = -1;
            Cuelga(der);
        }
        return;
    }
    TCandidatoCamino& p = registros[padre];
    (p.izquierdo == x ? p.izquierdo : p.derecho) = -1;
    if (izq >= 0) Cuelga(izq);
    if (der >= 0) Cuelga(der);
}

TCandidatoCamino* TArbolCandidatos::Extrae_Minimo()
{
    if (raiz < 0) return nullptr;
    int16_t x = int16_t(raiz);
    while (registros[x].izquierdo >= 0) x = registros[x].izquierdo;
    Desengancha(x);
    return &registros[x];
}

void TArbolCandidatos::Recicla(TCandidatoCamino* registro)
{
    const int32_t i = int32_t(registro - registros.get());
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
    Nodo(slot).nodo = -1;
    libres.push_back(slot);
}

void TListaNodosA::Reinicia()
{
    bloques.resize(1);
    libres.clear();
    usados = 0;
}
