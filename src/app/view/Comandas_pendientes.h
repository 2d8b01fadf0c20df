#pragma once
// The commands this platform cannot run: those of the handheld link, which has no
// Linux form. Each row names the subsystem of its ids (by the program's subsystem
// numbers) and the command chain that answers them as not available. The chains
// register their rows with Registra_Pendientes; menus and bars show those ids
// disabled, with a hint that says why.

#include "app/view/Tabla_comandas.h"

#include <vector>

// Where an id ends as not available: the main form's table, or the viewer's tables
// (the one shared with the handheld, or the desktop viewer's own), for an element
// or in general.
enum class TCadenaPendiente { Form, Comun_Elemento, Comun_General, Visor_Elemento, Visor_General };

struct TFilaPendiente {
    int subsistema;
    TCadenaPendiente cadena;
    std::vector<int> ids;
};

const std::vector<TFilaPendiente>& Comandas_Pendientes();

// Gives the chain's pending ids the not-available handler; ids already in the
// table keep theirs.
template <class V> void Registra_Pendientes(TTablaComandas<V>& t, TCadenaPendiente cadena)
{
    for (const TFilaPendiente& f : Comandas_Pendientes())
        if (f.cadena == cadena)
            for (int id : f.ids) t.emplace(id, No_Disponible<V>);
}
