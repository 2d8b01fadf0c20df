#pragma once
// Deletes the elements of a point vector whose flag is set in one pass, the others
// keeping their order: deleting them one by one would move the rest each time.

#include "base/Vectores_dg.h"

#include <vector>

template <class T> void Quita_Marcados(VectorQ<T>& v, const std::vector<char>& borrar)
{
    auto marcado = [&](int i) { return i < int(borrar.size()) && borrar[i]; };
    const int n = v.Num();
    // A block is compacted in place: leaving it would copy every element apart.
    if (v.En_Bloque()) {
        int quedan = 0;
        for (int i = 0; i < n; i++) quedan += !marcado(i);
        if (quedan < n) v.Quita_En_Bloque(marcado);
        return;
    }
    int k = 0;
    for (int i = 0; i < n; i++) {
        if (marcado(i)) continue;
        if (k != i) v.Intercambia(k, i);
        k++;
    }
    if (k == n) return;
    v.Trunca(k);
}

template <class T> void Quita_Marcados(std::vector<T>& v, const std::vector<char>& borrar)
{
    size_t k = 0;
    for (size_t i = 0; i < v.size(); i++)
        if (i >= borrar.size() || !borrar[i]) v[k++] = v[i];
    v.resize(k);
}
