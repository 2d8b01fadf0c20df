#pragma once
// The eighteen command lists of the program (menus, toolbars, key maps and context
// menus), bound to their base names for the whole run.

#include <cstdint>

class TVectorComandas;

struct TDescripcionListaComandas {
    int32_t tipo;    // the editor list type that shows the list
    const char* base; // base name of its command file
    bool ppc;        // a list of the handheld program
};

// The lists in their order of creation.
constexpr int Num_Listas_Comandas = 18;
const TDescripcionListaComandas& Descripcion_Lista_Comandas(int i);
TVectorComandas& Lista_Comandas(int i);
// The list an editor list type shows; null for a type without one.
TVectorComandas* Lista_Comandas_Tipo(int32_t tipo);
