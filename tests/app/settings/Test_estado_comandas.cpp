/*
 * Pins down what Estado_Comanda reports for a command id: a style number and the checked, shown
 * and enabled flags. The result depends on the settings in ConfigGPS, on named conditions such as
 * "referenced", and for recent-file items on a letter that picks the list. The State helper turns
 * one call into a four-field string, so each expectation compares everything at once. Changes to
 * ConfigGPS last until the end of the test, so the order of lines inside a test matters.
 */
#include "app/settings/Estado_comandas.h"

#include "app/settings/Config.h"
#include "app/settings/Config_global_prueba.h"

#include <string>
#include <vector>

namespace {

class Estado : public Config_Global_Test_Home {
protected:
    // "STYLE CHECKED SHOWN ENABLED" of an id under the conditions given.
    static std::string State(int32_t id, const std::vector<std::pair<const char*, int>>& given = {},
                             const char* list = nullptr)
    {
        // Fresh conditions for each call: nothing given to one expectation leaks into the next.
        TCondicionesPorNombre c;
        // Pon answers false to a name it doesn't know, so a misspelt condition fails here instead
        // of quietly testing the default state.
        for (auto [name, value] : given) EXPECT_TRUE(c.Pon(name, value)) << name;
        // Starts at -1 so that a style left unset would show up in the string as "-1".
        int32_t style = -1;
        bool checked, shown, enabled;
        Estado_Comanda(id, style, checked, shown, enabled, c, list);
        return std::to_string(style) + " " + std::to_string(checked) + " " + std::to_string(shown) + " " +
               std::to_string(enabled);
    }
};

TEST_F(Estado, RowsWithoutChangeAndIdsWithoutRow)
{
    EXPECT_EQ(State(9999), "0 0 1 1");
    EXPECT_EQ(State(0), "0 0 1 1");
    for (int32_t id : {152, 247, 316, 366, 369, 1801, 1803, 1805}) EXPECT_EQ(State(id), "1 0 1 1") << id;
    EXPECT_EQ(State(805, {{"referenced", 1}, {"realtime", 1}}), "1 0 0 1") << "805 is never shown";
}

TEST_F(Estado, DeviceCommandsWithAndWithoutAProtocol)
{
    for (int32_t id : {1001, 1002, 1003, 1005, 1006, 1010, 1011, 1012, 1014, 1015, 1016, 1017})
        EXPECT_EQ(State(id), "0 0 1 1") << id;
    EXPECT_EQ(State(1018), "1 0 1 1");
    EXPECT_EQ(State(1020), "1 0 1 1");
    // A protocol that doesn't offer the command hides it but leaves it enabled; contrast 201
    // below, which stays shown and is disabled.
    EXPECT_EQ(State(1001, {{"protocol0", 1}}), "0 0 0 1");
    EXPECT_EQ(State(1001, {{"protocol0", 1}, {"protocol0_offers", 1}}), "0 0 1 1");
    // Real time: enabled without a protocol, or with one that offers it.
    EXPECT_EQ(State(201), "1 0 1 1");
    EXPECT_EQ(State(201, {{"protocol0", 1}}), "1 0 1 0");
    EXPECT_EQ(State(201, {{"protocol0", 1}, {"protocol0_realtime", 1}, {"port0_live", 1}}), "1 1 1 1");
    // The reverse of 201: 756 is disabled until there is a protocol that offers it.
    EXPECT_EQ(State(756, {{"protocol0", 1}, {"protocol0_offers", 1}}), "1 0 1 1");
    EXPECT_EQ(State(756), "1 0 1 0");
    // The second GPS needs a second port setting.
    EXPECT_EQ(State(242, {{"protocol1_realtime", 1}}), "1 0 1 0");
    auto* second = new TConfigPuerto(ConfigGPS);
    // The condition alone was not enough above; the entry at index 1 is what enables 242.
    ConfigGPS->Puertos.Inserta(second, 1);
    EXPECT_EQ(State(242, {{"protocol1_realtime", 1}}), "1 0 1 1");
}

TEST_F(Estado, RecentFileItemsFollowTheChosenList)
{
    for (const char* name : {"/t/1.trk", "/t/2.trk", "/t/3.trk"}) ConfigGPS->Recent_Tracks.Anyade_Reciente(name);
    // Three names are too few for 513; the fourth one, added next, makes it appear.
    EXPECT_EQ(State(513, {}, "T"), "1 0 0 1");
    ConfigGPS->Recent_Tracks.Anyade_Reciente("/t/4.trk");
    EXPECT_EQ(State(513, {}, "T"), "1 0 1 1");
    EXPECT_EQ(State(513, {}, "M"), "1 0 0 1");
    EXPECT_EQ(State(513), "1 0 0 1") << "no letter: the list of all files";
    ConfigGPS->Recent.Anyade("/a/b.igc");
    EXPECT_EQ(State(510, {}, "X"), "1 0 1 1");
}

TEST_F(Estado, SettingsDecideCheckedAndShown)
{
    EXPECT_EQ(State(402), "1 0 1 1");
    EXPECT_EQ(State(403, {{"waypoint_file", 1}}), "1 0 1 1");
    ConfigGPS->Simple_File_Mode = true;
    for (int32_t id : {402, 403, 404, 406, 407, 410, 412, 413, 414, 502, 503, 701, 709}) {
        // Character 4 is the shown flag: "1 0 0 1" has its fields at 0, 2, 4 and 6. This holds
        // while style and checked take one character each.
        EXPECT_EQ(State(id).substr(4, 1), "0") << id << " is hidden in simple file mode";
    }
    ConfigGPS->Simple_File_Mode = false;
    // Leaving simple file mode is not enough for 413: it also needs Multiples_WaypointFiles, set
    // next.
    EXPECT_EQ(State(413).substr(4, 1), "0");
    ConfigGPS->Multiples_WaypointFiles = true;
    EXPECT_EQ(State(413), "1 0 1 1");

    ConfigGPS->CenterMode_MovingMap = 2;
    EXPECT_EQ(State(217, {{"realtime", 1}}), "1 1 1 1");
    EXPECT_EQ(State(216, {{"realtime", 1}}), "1 0 1 1");
    EXPECT_EQ(State(216), "1 0 1 0");
    // 1 | 16 sets bits 0 and 4, which check 2503 and 2505 and leave 2504, between them, unchecked.
    ConfigGPS->Params_Shortest_Route = 1 | 16;
    EXPECT_EQ(State(2503), "1 1 1 1");
    EXPECT_EQ(State(2504), "1 0 1 1");
    EXPECT_EQ(State(2505), "1 1 1 1");
    ConfigGPS->Ignorar_Nivel_Zoom_Marcas = true;
    EXPECT_EQ(State(401), "1 1 1 1");
}

TEST_F(Estado, ViewerConditions)
{
    EXPECT_EQ(State(101), "0 0 1 0");
    EXPECT_EQ(State(101, {{"referenced", 1}}), "0 0 1 1");
    EXPECT_EQ(State(105, {{"referenced", 1}, {"tool", 1}}), "1 1 1 1");
    EXPECT_EQ(State(104, {{"referenced", 1}, {"tool", 1}}), "1 0 1 1");
    EXPECT_EQ(State(106, {{"referenced", 1}}), "2 0 1 1");
    // Checked and enabled are independent: action 5 checks 103 even though it stays disabled here.
    EXPECT_EQ(State(103, {{"action", 5}}), "1 1 1 0");
    EXPECT_EQ(State(322, {{"action", 17}, {"vector_chart", 1}}), "0 0 0 1");
    EXPECT_EQ(State(1605, {{"action", 19}, {"edit_layer", 1}, {"edit_shape_kind", 4}}), "0 0 1 0");
    EXPECT_EQ(State(1606, {{"action", 19}, {"edit_layer", 1}, {"edit_shape_kind", 4}}), "0 0 1 1");
    EXPECT_EQ(State(224, {{"followed_navigating", 1}, {"followed_route", 1}}), "0 0 1 1");
    EXPECT_EQ(State(225, {{"followed_navigating", 1}, {"followed_route", 1}, {"followed_route_points", 2}}), "1 0 1 0");
    EXPECT_EQ(State(708, {{"animator", 3}, {"tracks", 1}}), "1 1 1 1");
    // The same animator value as above, but with real time in place of tracks: still checked, yet
    // hidden and disabled.
    EXPECT_EQ(State(708, {{"animator", 3}, {"realtime", 1}}), "1 1 0 0");
    EXPECT_EQ(State(606), "1 0 1 1") << "no elevation model";
    EXPECT_EQ(State(606, {{"dems", 2}}), "1 0 1 0");
    TCondicionesPorNombre c;
    // The refusal that State relies on to catch misspelt names.
    EXPECT_FALSE(c.Pon("no_such_condition", 1));
}

} // namespace
