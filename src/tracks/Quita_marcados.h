#pragma once
// Deletes the elements of a point vector whose flag is set in one pass, the others
// keeping their order: deleting them one by one would move the rest each time.

#include "base/Vectores_dg.h"

#include <vector>

template <class T> void Quita_Marcados(VectorQ<T>& v, const std::vector<char>& borrar)
{
    const int n = v.Num();
    int k = 0;
    for (int i = 0; i < n; i++) {
        if (i < int(borrar.size()) && borrar[i]) continue;
        if (k != i) v.Intercambia(k, i);
        k++;
    }
    if (k == n) return;
    // A vector in block mode leaves it on its first exchange; one with only its
    // tail deleted must leave it too, as only separate elements can be deleted.
    if (v.En_Bloque()) v.Intercambia(0, 0);
    v.Trunca(k);
}

template <class T> void Quita_Marcados(std::vector<T>& v, const std::vector<char>& borrar)
{
    size_t k = 0;
    for (size_t i = 0; i < v.size(); i++)
        if (i >= borrar.size() || !borrar[i]) v[k++] = v[i];
    v.resize(k);
}
