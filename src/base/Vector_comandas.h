#pragma once
// TVectorComandas: a list of command items, as the context menus of data elements
// and the program's menus, toolbars and key lists are described. An item is a
// command id (10 is a separator), a submenu, or both a caption and a parameter.

#include "base/Dstring.h"
#include "base/Vectores_dg.h"

class TVectorComandas;

class TItemComanda {
public:
    // Command id of a separator item.
    static constexpr int Separador = 10;

    TItemComanda() = default;
    virtual ~TItemComanda();
    TItemComanda(const TItemComanda&) = delete;
    TItemComanda& operator=(const TItemComanda&) = delete;

    int Comanda = -1;  // -1 for a submenu item
    int Tecla = 0;     // virtual key, plus 0x2000 Shift, 0x4000 Ctrl, 0x8000 Alt
    DString Nombre;    // empty: the catalogue caption
    DString Parametro; // handed to the command when it runs
    bool Por_Defecto = false;
    int Version_Novedad = 0;            // program version from which the item is new
    TVectorComandas* Submenu = nullptr; // owned
    DString Archivo_Icono;              // empty: the catalogue icon
};

class TVectorComandas : public VectorP<TItemComanda> {
public:
    TVectorComandas() : VectorP<TItemComanda>(10, 10, true) {}

    // Appends a command; with the default flag it becomes the list's only default.
    // Null texts stay empty. Returns the item's index.
    int Anyadir_Comanda(int id, bool por_defecto = false, const char* nombre = nullptr,
                        const char* parametro = nullptr, const char* icono = nullptr);
    // Appends a submenu item (id -1) that takes ownership of the list.
    int Anyadir_Submenu(const char* nombre, TVectorComandas* submenu);
    // Index of the first item with that id, -1 when none.
    int Busca_Comanda(int id) const;
};
