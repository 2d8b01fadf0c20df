#include "base/Vector_comandas.h"

#include <gtest/gtest.h>

namespace {

TEST(Vector_Comandas, CommandsSubmenusAndOneDefault)
{
    TVectorComandas menu;
    EXPECT_EQ(menu.Anyadir_Comanda(151, true), 0);
    menu.Anyadir_Comanda(TItemComanda::Separador);
    auto* sub = new TVectorComandas;
    sub->Anyadir_Comanda(2000, false, "Open", "param", "icon.bmp");
    EXPECT_EQ(menu.Anyadir_Submenu("More", sub), 2);
    EXPECT_EQ(menu.Anyadir_Comanda(2001, true, "Remove"), 3);

    ASSERT_EQ(menu.Num(), 4);
    EXPECT_FALSE(menu.Elem(0).Por_Defecto);
    EXPECT_TRUE(menu.Elem(3).Por_Defecto);
    EXPECT_STREQ(menu.Elem(3).Nombre.c_str(), "Remove");
    EXPECT_TRUE(menu.Elem(0).Nombre.Es_Vacia());
    EXPECT_EQ(menu.Elem(1).Comanda, 10);
    const TItemComanda& item = menu.Elem(2);
    EXPECT_EQ(item.Comanda, -1);
    EXPECT_STREQ(item.Nombre.c_str(), "More");
    ASSERT_EQ(item.Submenu, sub);
    EXPECT_STREQ(sub->Elem(0).Parametro.c_str(), "param");
    EXPECT_STREQ(sub->Elem(0).Archivo_Icono.c_str(), "icon.bmp");
    EXPECT_EQ(menu.Busca_Comanda(2001), 3);
    EXPECT_EQ(menu.Busca_Comanda(2000), -1); // submenus are not searched
    menu.Borra(2);                           // the item deletes its submenu
    EXPECT_EQ(menu.Num(), 3);
}

} // namespace
