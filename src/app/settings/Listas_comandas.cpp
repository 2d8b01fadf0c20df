/*
 * Keeps one command list per row of a constant table and finds it by position or by editor list
 * type. The lists are all created together on the first access to one of them, while the
 * descriptions can be read without creating any.
 */
#include "app/settings/Listas_comandas.h"

#include "base/Vector_comandas.h"

#include <array>
#include <memory>

namespace {

// A row's position is the index the other functions take, and it is not its tipo: "buttons2D.zvo"
// has index 1 and tipo 16. Num_Listas_Comandas has to change with the rows, because a missing row
// would be filled with zeros and a null base.
constexpr TDescripcionListaComandas Descripciones[Num_Listas_Comandas] = {
    {0, "buttons.zvo", false},       {16, "buttons2D.zvo", false},  {1, "keys.zvo", false},
    {2, "MovingMap.zvo", false},     {3, "buttons3D.zvo", false},   {4, "keys3D.zvo", false},
    {5, "main.zvo", false},          {6, "left.zvo", false},        {7, "MenuPPC.zvo", true},
    {8, "ButtonsPPC.zvo", true},     {9, "Buttons2PPC_pro.zvo", true}, {10, "Buttons3PPC.zvo", true},
    {11, "MenuPPC2.zvo", true},      {12, "KeysPPC.zvo", true},     {17, "EditPol.zvo", false},
    {13, "PopupMap.zvo", false},     {14, "PopupTrack.zvo", false}, {15, "PopupWpt.zvo", false},
};

std::array<std::unique_ptr<TVectorComandas>, Num_Listas_Comandas>& Listas()
{
    // The unique_ptr elements own the lists until the program exits, and their addresses do not
    // change, so references handed out stay valid for the run.
    static std::array<std::unique_ptr<TVectorComandas>, Num_Listas_Comandas> lists = [] {
        std::array<std::unique_ptr<TVectorComandas>, Num_Listas_Comandas> made;
        for (int i = 0; i < Num_Listas_Comandas; i++)
            made[size_t(i)] = std::make_unique<TVectorComandas>(Descripciones[i].base, Descripciones[i].ppc);
        return made;
    }();
    return lists;
}

} // namespace

const TDescripcionListaComandas& Descripcion_Lista_Comandas(int i)
{
    return Descripciones[i];
}

TVectorComandas& Lista_Comandas(int i)
{
    // The index is not checked here: it has to be from 0 to Num_Listas_Comandas - 1.
    return *Listas()[size_t(i)];
}

TVectorComandas* Lista_Comandas_Tipo(int32_t tipo)
{
    // Searches by tipo because positions do not follow it: tipo 17 is found at index 14.
    for (int i = 0; i < Num_Listas_Comandas; i++)
        if (Descripciones[i].tipo == tipo) return &Lista_Comandas(i);
    return nullptr;
}
