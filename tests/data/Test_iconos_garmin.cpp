/*
 * Checks the conversions between waypoint symbol names and the ids and codes that several formats
 * use for them, read through static functions over one table of rows. The tests share no state and
 * can run in any order. Expected values are literal table contents, so moving or removing a row
 * can break them with the lookup code unchanged.
 */
#include "data/Iconos_garmin.h"

#include <gtest/gtest.h>

TEST(IconosGarmin, TablaDeFilas)
{
    EXPECT_EQ(TGarminIcons::Num(), 292);
    EXPECT_STREQ(TGarminIcons::Fila(0).nombre, "Marina");
    // Rows run from 0 to Num() - 1, here 291. The std::string makes this compare text, not
    // addresses.
    EXPECT_EQ(TGarminIcons::Fila(TGarminIcons::Num() - 1).magellan, std::string("am"));
}

// Every lookup takes the first row that matches: the order settles the ties.
TEST(IconosGarmin, LaPrimeraFilaGana)
{
    EXPECT_EQ(TGarminIcons::Nombre_Por_Id(181), "Residence 2");
    EXPECT_EQ(TGarminIcons::Id_Por_Nombre("Marina"), 0);
    EXPECT_EQ(TGarminIcons::Id_Por_Nombre("marina"), 0);
    EXPECT_EQ(TGarminIcons::Nombre_Por_Id(34), "Navaid-Green-White");
    EXPECT_EQ(TGarminIcons::Nombre_Por_Id(35), "Navaid-Red-White");
    // Going from name to id and back need not restore the name: this one gives 34, and 34 gives
    // "Navaid-Green-White".
    EXPECT_EQ(TGarminIcons::Id_Por_Nombre("Navaid-White-Green"), 34);
    EXPECT_EQ(TGarminIcons::Id_Por_Nombre("Navaid-White-Red"), 35);
    EXPECT_EQ(TGarminIcons::Nombre_Por_Codigo_D103(9), "Skull and Crossbones");
    EXPECT_EQ(TGarminIcons::Codigo_D103_Por_Nombre("Danger Area"), 9);
    EXPECT_EQ(TGarminIcons::Nombre_Por_Codigo_Ozi(34), "Man Overboard");
    EXPECT_EQ(TGarminIcons::Nombre_Por_Codigo_Ozi(17), "Controlled Area");
    EXPECT_EQ(TGarminIcons::Nombre_Por_Codigo_Ozi(0), "Airport");
}

TEST(IconosGarmin, CodigosYAusentes)
{
    EXPECT_EQ(TGarminIcons::Nombre_Por_Id(8192), "__8192");
    EXPECT_EQ(TGarminIcons::Nombre_Por_Id(9999), "_garminID9999");
    EXPECT_EQ(TGarminIcons::Id_Por_Nombre("no such symbol"), 18);
    EXPECT_EQ(TGarminIcons::Codigo_MLR_Por_Nombre("Bell"), -1);
    EXPECT_EQ(TGarminIcons::Codigo_MLR_Por_Nombre("Marina"), -1);
    // Row 0's name gives -1, but a name in no row gets the character '5', so testing for -1 does
    // not detect unknown names.
    EXPECT_EQ(TGarminIcons::Codigo_MLR_Por_Nombre("no such symbol"), '5');
    EXPECT_EQ(TGarminIcons::Nombre_Por_Codigo_MLR('3'), "G");
    EXPECT_EQ(TGarminIcons::Nombre_Por_Codigo_MLR('B'), "M");
    EXPECT_EQ(TGarminIcons::Nombre_Por_Codigo_MLR('~'), "~");
    EXPECT_EQ(TGarminIcons::Nombre_Por_Codigo_Ozi(-1), "");
    EXPECT_EQ(TGarminIcons::Nombre_Por_Codigo_D103(-1), "");
}

TEST(IconosGarmin, NombresAlternativosYMagellan)
{
    EXPECT_EQ(TGarminIcons::Nombre_Por_Nombre_Alternativo("Diamond, Green"), "Green Diamond");
    EXPECT_EQ(TGarminIcons::Nombre_Por_Nombre_Alternativo("geocache"), "Closed Box");
    EXPECT_EQ(TGarminIcons::Nombre_Por_Nombre_Alternativo("Flag"), "Flag");
    EXPECT_EQ(TGarminIcons::Nombre_Por_Nombre_Alternativo("Navaid, Green/Red"), "Navaid-Green-Red");
    EXPECT_EQ(TGarminIcons::Nombre_Por_Nombre_Alternativo("Contact, Kung-Fu"), "Contact-Kung-Fu");
    EXPECT_EQ(TGarminIcons::Nombre_Por_Nombre_Alternativo("Square, Red"), "Red Square");
    // Unrecognised text passes through unchanged, so a result is not necessarily a table name.
    EXPECT_EQ(TGarminIcons::Nombre_Por_Nombre_Alternativo("Unknown thing"), "Unknown thing");
    EXPECT_EQ(TGarminIcons::Nombre_Por_Codigo_Magellan("d"), "d");
    EXPECT_EQ(TGarminIcons::Nombre_Por_Codigo_Magellan("AI"), "");
    EXPECT_EQ(TGarminIcons::Nombre_Por_Codigo_Magellan("k"), "ramp");
    EXPECT_EQ(TGarminIcons::Codigo_Magellan_Por_Nombre("Lodgind"), "r");
    EXPECT_EQ(TGarminIcons::Codigo_Magellan_Por_Nombre("Bell"), "ai");
}
