// Renumbering of layer ids above 16383 into free ids from 12288 on.

#include "maps/production/Tabla_capas14.h"

#include "maps/vector/Capas.h"

void TTablaCapas14::Reinicia()
{
    // Both must be reset together: old pairs would translate ids of another map, and an advanced
    // candidate would waste free ids.
    pares.clear();
    candidato = Primer_Id;
}

bool TTablaCapas14::Renumera(TCapasPolilineas& capas, DString& error)
{
    return Renumera_Arbol(capas, capas, error);
}

// The root travels down the recursion so that a candidate is checked against the whole map, not
// just the current branch. If 12288 is taken, layer 20000 becomes 12289 and the search goes on
// from 12290.
bool TTablaCapas14::Renumera_Arbol(TCapasPolilineas& raiz, TCapasPolilineas& capas, DString& error)
{
    for (int i = 0; i < capas.Num(); i++) {
        TCapaPolilineas& c = capas.Capa(i);
        if (c.id > Id_Maximo) {
            while (candidato <= Id_Maximo && raiz.Busca_Capa(candidato)) candidato++;
            if (candidato > Id_Maximo) {
                error = "Too many layer ids above 16383: no free id left below 16384";
                return false;
            }
            pares.push_back({c.id, candidato});
            c.id = candidato++;
        }
        if (c.Tiene_Subcapas() && !Renumera_Arbol(raiz, c.Subcapas(), error)) return false;
    }
    return true;
}

int32_t TTablaCapas14::Traduce(int32_t id) const
{
    if (id <= Id_Maximo) return id;
    for (const TItemCapa14Trans& p : pares)
        if (p.anterior == id) return p.nuevo;
    return id;
}
