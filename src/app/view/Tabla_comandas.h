#pragma once
// The viewer's command tables: command id → handler, for the shared part and the
// viewer alike.

#include "app/view/Visor_zarvogps_comun.h"

#include <initializer_list>
#include <unordered_map>

template <class V> using TManejadorComanda = void (*)(V&, const TComandaComun&);
template <class V> using TTablaComandas = std::unordered_map<int, TManejadorComanda<V>>;

// Rows of subsystems not built yet: the id is handled, logged and nothing changes.
void Comanda_No_Disponible(int id);

template <class V> void No_Disponible(V&, const TComandaComun& c)
{
    Comanda_No_Disponible(c.Id);
}

template <class V> void Sin_Efecto(V&, const TComandaComun&) {}

// Gives the ids one handler; ids already in the table keep theirs.
template <class V>
void Registra(TTablaComandas<V>& t, std::initializer_list<int> ids, TManejadorComanda<V> manejador)
{
    for (int id : ids) t.emplace(id, manejador);
}

template <class V> TRespuestaTabla Respuesta_Tabla(const TTablaComandas<V>& tabla, int id)
{
    const auto it = tabla.find(id);
    if (it == tabla.end()) return TRespuestaTabla::Ausente;
    if (it->second == &No_Disponible<V>) return TRespuestaTabla::No_Disponible;
    return it->second == &Sin_Efecto<V> ? TRespuestaTabla::Sin_Efecto : TRespuestaTabla::Ejecuta;
}

// Runs the id's handler: false when the table has none.
template <class V> bool Ejecuta(const TTablaComandas<V>& tabla, V& v, const TComandaComun& c)
{
    const auto it = tabla.find(c.Id);
    if (it == tabla.end()) return false;
    it->second(v, c);
    return true;
}
