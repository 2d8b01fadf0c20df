#include "app/settings/Catalogo_comandas.h"

#include "base/Idioma_zarvogps.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <set>
#include <vector>

namespace {

std::string Caption(int32_t id)
{
    DString s;
    Nombre_Comanda(id, s);
    return s.Std();
}

std::vector<int32_t> Ids(const TListaTodasComandas& l)
{
    std::vector<int32_t> out;
    for (int i = 0; i < l.Num(); i++) out.push_back(l.Elem(i));
    return out;
}

// A language line changed for one test and put back afterwards.
class Linea_Cambiada {
public:
    Linea_Cambiada(TIdiomaSeccion& s, int n, const char* text) : s_(s), n_(n), old_(s.Texto(n)) { s.Cambia_Texto(n, text); }
    ~Linea_Cambiada() { s_.Cambia_Texto(n_, old_); }

private:
    TIdiomaSeccion& s_;
    int n_;
    DString old_;
};

TEST(Catalogo, Captions)
{
    struct Case {
        int32_t id;
        const char* caption;
    } cases[] = {
        {0, "!!!!"},
        {118, "!!!!"},
        {5000, "!!!!"},
        {785, "!!!!"},
        {10, "-"},
        {101, "Zoom in"},             // Menu 28, accelerator removed
        {1301, "Zoom in"},            // the same line
        {1701, "Open a zone"},        // the line of 1801, accelerator removed
        {119, "Zoom 200%"},           // fixed text
        {556, "Open a web page..."},
        {1113, "1 Download Competition track"},
        {1122, "10 Download Competition track"},
        {342, "Maps of the folder"},  // first letter upper-cased
        {239, "Reset the trip counter (Total)"},
        {2101, "Graph axis: Distance"}, // checked while the graphs run by distance
        {2102, "Graph axis: Time"},
        {2001, "Remove"},             // the Windows section's "Quitar"
        {2002, "Add.."},              // its "Agregar" and ".."
        {2000, "Attached files"},
        {140, "Coordinates"},
        // Each list panel command is named after the list it shows.
        {702, "Track list"},
        {405, "Waypoint list"},
        {802, "Route list"},
        {602, "Elevation model list"},
        {863, "Sections of the open tracks along the route"},
        {864, "Sections of the logbook flights along the route"},
        {104, "Zoom window"},         // the zoom-window tool, not the pan tool
        {105, "Pan"},
        {2201, "Shift the track..."},
        {2205, "Split the track"},
    };
    for (const Case& c : cases) EXPECT_EQ(Caption(c.id), c.caption) << c.id;
}

TEST(Catalogo, CaptionsFollowTheLanguageLines)
{
    {
        Linea_Cambiada empty(IdiomaMenu, 28, "");
        EXPECT_EQ(Caption(101), "!!!!");
    }
    {
        Linea_Cambiada doubled(IdiomaMenu, 28, "Zoom &&&in");
        EXPECT_EQ(Caption(101), "Zoom &&&in");
    }
    {
        Linea_Cambiada quitar(IdiomaWindows, 15, "&Quitar");
        EXPECT_EQ(Caption(2001), "Quitar");
    }
    EXPECT_EQ(Caption(101), "Zoom in");
}

TEST(Catalogo, IconsAndRepeats)
{
    EXPECT_EQ(Icono_Comanda(201, false), 14);
    EXPECT_EQ(Icono_Comanda(201, true), 29);
    EXPECT_EQ(Icono_Comanda(1311, true), 32);
    EXPECT_EQ(Icono_Comanda(101, false), 4);
    EXPECT_EQ(Icono_Comanda(101, true), 4);
    EXPECT_EQ(Icono_Comanda(309, false), 0);
    for (int32_t id : {0, 118, 5000, 119, 1346}) EXPECT_EQ(Icono_Comanda(id, false), -1) << id;

    std::vector<int32_t> repeating;
    for (int32_t id = 0; id <= 3100; id++)
        if (Comanda_Repetitiva(id)) repeating.push_back(id);
    EXPECT_EQ(repeating, (std::vector<int32_t>{101, 102, 132, 133, 134, 135, 1324, 1325, 1326, 1327, 1336, 1337,
                                               1344, 1345, 1346, 1347, 1357, 1358}));
}

TEST(Catalogo, ListSizesOfEveryType)
{
    // The editing group offers none of the four line commands that have no effect
    // (1622, 1623, 1626, 1628): the key, menu and editing-bar lists are four shorter.
    // The desktop menu offers no toolbar control and no command without effect (29
    // ids), the 3-D lists none of the four 3-D ids without effect.
    const int sizes[] = {145, 340, 42, 46, 52, 321, 185, 228, 228, 228, 228, 229, 229, 27, 63, 15, 145, 41};
    for (int type = 0; type < 18; type++) {
        TListaTodasComandas l;
        l.Llena(type);
        EXPECT_EQ(l.Num(), sizes[type]) << "type " << type;
    }
    for (int type : {18, -1, 100}) {
        TListaTodasComandas l;
        l.Anyadir(5);
        l.Llena(type);
        EXPECT_EQ(l.Num(), 0) << type;
    }
}

TEST(Catalogo, WhatTheTypesHold)
{
    TListaTodasComandas t3, t4, group;
    t3.Llena(3);
    t4.Llena(4);
    group.Anyade_Comandas_Vista3D();
    // The 3-D keys: the group without the ids that have no effect in the 3-D view.
    const std::set<int32_t> sin_efecto{1328, 1329, 1346, 1347};
    std::vector<int32_t> teclas;
    for (int32_t id : Ids(group))
        if (!sin_efecto.count(id)) teclas.push_back(id);
    EXPECT_EQ(Ids(t4), teclas);
    // The 3-D toolbar: a separator, then those without the ids that have no icon.
    std::vector<int32_t> expected{10};
    for (int32_t id : teclas)
        if (id != 1339 && id != 1340 && id != 1341 && id != 1330 && id != 867 && id != 1359 && id != 1360)
            expected.push_back(id);
    EXPECT_EQ(Ids(t3), expected);

    TListaTodasComandas t15;
    t15.Llena(15);
    EXPECT_EQ(Ids(t15), (std::vector<int32_t>{10, 1906, 1907, 1908, 868, 651, 351, 2214, 450, 451, 452, 453, 454,
                                              455, 457}));
    // Ids two groups bring appear twice.
    TListaTodasComandas t1;
    t1.Llena(1);
    const std::vector<int32_t> keys = Ids(t1);
    for (int32_t id : {243, 254, 261, 262, 269}) EXPECT_EQ(std::count(keys.begin(), keys.end(), id), 2) << id;
    // Menu-only entries: 509 follows 506 in the main menu and not in the keys.
    TListaTodasComandas menu;
    menu.Llena(5);
    const std::vector<int32_t> m = Ids(menu);
    EXPECT_EQ(*(std::find(m.begin(), m.end(), 506) + 1), 509);
    EXPECT_EQ(std::count(keys.begin(), keys.end(), 509), 0);
    EXPECT_EQ(m[0], 11);
    TListaTodasComandas handheld;
    handheld.Llena(12);
    EXPECT_EQ(handheld.Elem(0), 12);
    EXPECT_EQ(handheld.Elem(1), 247);
}

TEST(Catalogo, DroppingIconlessIdsKeepsTheOrder)
{
    TListaTodasComandas l;
    for (int32_t id : {119, 101, 1346, 10, 5000, 102}) l.Anyadir(id);
    l.Quita_Comandas_Sin_Icono();
    EXPECT_EQ(Ids(l), (std::vector<int32_t>{101, 10, 102}));
}

} // namespace
