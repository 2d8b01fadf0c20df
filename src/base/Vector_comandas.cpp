/*
 * Fills and searches command lists, whose items are allocated here and handed to Inserta, and
 * whose submenus belong to the item that holds them and are deleted with it.
 */
#include "base/Vector_comandas.h"

TItemComanda::~TItemComanda()
{
    delete Submenu;
}

int TVectorComandas::Anyadir_Comanda(int id, bool por_defecto, const char* nombre, const char* parametro,
                                     const char* icono)
{
    // The old marks go before the new item is inserted, so at most that one carries the default;
    // submenus keep theirs.
    if (por_defecto)
        for (int i = Primero(); i < Primero() + Num(); i++)
            if (Existe(i)) Elem(i).Por_Defecto = false;
    auto* item = new TItemComanda;
    item->Comanda = id;
    item->Por_Defecto = por_defecto;
    item->Nombre = nombre;
    item->Parametro = parametro;
    item->Archivo_Icono = icono;
    return Inserta(item);
}

int TVectorComandas::Anyadir_Submenu(const char* nombre, TVectorComandas* submenu)
{
    auto* item = new TItemComanda;
    item->Nombre = nombre;
    item->Submenu = submenu;
    return Inserta(item);
}

int TVectorComandas::Busca_Comanda(int id) const
{
    for (int i = Primero(); i < Primero() + Num(); i++)
        if (Existe(i) && Elem(i).Comanda == id) return i;
    return -1;
}
