#pragma once
// The command catalogue: the caption, icon and repeat flag of every command id, and
// the ids each list type of the command editor offers.

#include "base/Dstring.h"
#include "base/Vectores_dg.h"

#include <cstdint>

// Writes the caption of the id into out: its language line or fixed text, without
// the accelerator "&" (unless the text holds "&&", or a menu entry asks to keep it
// as its mnemonic); "!!!!" for an id the catalogue does not know or whose text is
// empty.
void Nombre_Comanda(int32_t id, DString& out, bool con_acelerador = false);
// The icon in the shared image list (the checked one where the id has one), or -1.
int32_t Icono_Comanda(int32_t id, bool checked);
// True for the commands that run again and again while their button is held.
bool Comanda_Repetitiva(int32_t id);

// The command ids one list type of the editor offers, in order (an id may recur).
class TListaTodasComandas : public Vector<int32_t> {
public:
    TListaTodasComandas() : Vector<int32_t>(100, 100) {}

    // Empties the list and fills it for the editor list type (0 to 17; any other
    // type leaves it empty).
    void Llena(int type);

    void Anyade_Comandas_Portapapeles(bool ppc);
    void Anyade_Comandas_Vistas(bool ppc);
    void Anyade_Comandas_GPS(bool ppc);
    void Anyade_Comandas_MovingMap(bool ppc);
    void Anyade_Comandas_Comunicacion(bool ppc);
    // menu: also the entries that only menus offer.
    void Anyade_Comandas_Datos(bool menu, bool ppc);
    void Anyade_Comandas_Vista3D();
    void Anyade_Comandas_EditPol();
    // Removes, from the last entry to the first, every id without an unchecked icon.
    void Quita_Comandas_Sin_Icono();
    // Removes the ids of a group from what the list offers.
    void Quita_Grupo(int32_t group);

private:
    void Anyade_Grupo(int32_t group, bool menu, bool ppc);
};

// Installs the catalogue for the command lists of the base library (captions, the
// vector-editing group, the program version); done by Crea_Config_Global.
void Instala_Catalogo_Comandas();
