/*
 * Inserts each new entry at its sorted place, so the list is in order after each call and needs no
 * sorting.
 */
#include "view3d/Lista_objetos_z.h"

#include <algorithm>

void TListaObjetosZ::Anyadir(TObjeto3D* modelo, const vector3D& posicion, double rumbo, double escala,
                             double cabeceo, double clave, const vector3D* ancla, const char* etiqueta)
{
    auto e = std::make_unique<TObjetoZ>();
    e->modelo = modelo;
    e->posicion = posicion;
    e->rumbo = rumbo;
    e->escala = escala;
    e->cabeceo = cabeceo;
    e->clave = clave;
    if (ancla && etiqueta) {
        e->ancla = *ancla;
        e->etiqueta = etiqueta;
    }
    // With keys 0.2, 0.5, 0.5 a new 0.5 goes in at index 1.
    const auto i = std::lower_bound(entradas_.begin(), entradas_.end(), clave,
                                    [](const std::unique_ptr<TObjetoZ>& x, double k) { return x->clave < k; });
    entradas_.insert(i, std::move(e));
}
