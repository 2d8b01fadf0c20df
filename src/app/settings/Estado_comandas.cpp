/*
 * Gives each command a default state, then lets a switch on its id, filled from an included file,
 * change it. The named conditions live in a map that Pon fills only with names from the condition
 * table, and Valor reads them back as 0 until they are set.
 */
#include "app/settings/Estado_comandas.h"

#include "app/settings/Config.h"
#include "base/Modo_prototipo.h"

namespace {

// Whether the recent list the menu letter chooses has an entry at the position.
bool Entrada_Reciente(const char* lista, int32_t position)
{
    // The general list is the starting choice, so null, "X" and a letter without a case below all
    // end here. Only the first character of lista is looked at.
    TConfigRecent* recent = &ConfigGPS->Recent;
    switch (lista ? *lista : 'X') {
    case 'T': recent = &ConfigGPS->Recent_Tracks; break;
    case 'M': recent = &ConfigGPS->Recent_Maps; break;
    case 'W': recent = &ConfigGPS->Recent_Wpts; break;
    case 'R': recent = &ConfigGPS->Recent_Rtes; break;
    case 'D': recent = &ConfigGPS->Recent_Dems; break;
    default: break;
    }
    return recent->Existe_Reciente(position);
}

} // namespace

bool TCondicionesPorNombre::Pon(const std::string& name, int32_t value)
{
    for (const TCondicionNombrada& c : Condiciones_Comanda())
        if (name == c.nombre) {
            valores_[name] = value;
            return true;
        }
    return false;
}

int32_t TCondicionesPorNombre::Valor(const char* name) const
{
    // Uses find because operator[] would insert the missing name, which a const method cannot do.
    auto it = valores_.find(name);
    return it == valores_.end() ? 0 : it->second;
}

const std::vector<TCondicionNombrada>& Condiciones_Comanda()
{
    // Built once, on the first call, so the returned reference stays valid until the program
    // exits.
    static const std::vector<TCondicionNombrada> list = {
#include "app/settings/Condiciones_lista.inc"
    };
    return list;
}

void Estado_Comanda(int32_t id, int32_t& style, bool& checked, bool& shown, bool& enabled,
                    const TCondicionesComanda& c, const char* lista)
{
    // All four outputs are written before the switch, so a case needs to set only what differs and
    // the caller's old values never leak through.
    style = Estilo_Marcable;
    checked = false;
    shown = true;
    enabled = true;
    switch (id) {
#include "app/settings/Estado_comandas.inc"
    // An id without a case becomes a plain button, still shown and enabled.
    default: style = Estilo_Boton;
    }
}
