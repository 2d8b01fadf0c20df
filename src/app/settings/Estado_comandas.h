#pragma once
// Estado_Comanda: how a command's button behaves and whether it is checked, shown and
// enabled now, from the settings and from what the viewer, the document, the fleet
// and the devices answer through TCondicionesComanda.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// What the command state asks of the rest of the program, one function per
// condition. Every answer is 0 or false until a later part implements them.
class TCondicionesComanda {
public:
    virtual ~TCondicionesComanda() = default;
#include "app/settings/Condiciones_comanda.inc"
};

// Conditions given by name (the names of the condition table); unnamed ones are 0.
class TCondicionesPorNombre : public TCondicionesComanda {
public:
    // False for a name that is not a condition.
    bool Pon(const std::string& name, int32_t value);
#include "app/settings/Condiciones_nombradas.inc"

private:
    int32_t Valor(const char* name) const;
    std::map<std::string, int32_t> valores_;
};

struct TCondicionNombrada {
    const char* nombre;
    const char* significado;
};
const std::vector<TCondicionNombrada>& Condiciones_Comanda();

// Button styles.
enum : int32_t { Estilo_Boton = 0, Estilo_Marcable = 1, Estilo_Desplegable = 2 };

// The state of a command id. lista: the recent-files menu asking ("X" all, "T"
// tracks, "M" maps, "W" waypoints, "R" routes; null: all).
void Estado_Comanda(int32_t id, int32_t& style, bool& checked, bool& shown, bool& enabled,
                    const TCondicionesComanda& c, const char* lista = nullptr);
