/*
 * Reads date and duration settings from an ini file, writes new ones and checks the written text
 * through a second store. A missing key, or the text @ for a duration, gives the default passed to
 * the constructor. Pon writes through to the file, so a store opened afterwards finds the new
 * text.
 */
#include "base/Config_temps.h"

#include "Config_test_home.h"

namespace {

using Config_Temps = Config_Test_Home;

TEST_F(Config_Temps, DefaultWhileAtSignThenStoredTextAndWrittenForm)
{
    Put("gps.ini", "[S]\r\nT=05-MAR-2007 14:03:09\r\nD=-01:02:05\r\nAt=@\r\n");
    TConfiguracion store(DString(Ini().c_str()));
    TTempsConfig t(&store, "S", "T", TTemps(2000, 1, 1, 0, 0, 0)),
        none(&store, "S", "None", TTemps(2000, 1, 1, 0, 0, 0));
    TDifTempsConfig d(&store, "S", "D", TDifTemps(86400)), at(&store, "S", "At", TDifTemps(86400));
    TTemps v = t.Valor_Temps();
    EXPECT_EQ(v.Anyo * 10000 + v.Mes * 100 + v.Dia, 20070305);
    EXPECT_EQ(v.Hora * 10000 + v.Minuto * 100 + int(v.Segundos), 140309);
    EXPECT_EQ(none.Valor_Temps().Anyo, 2000);
    // The sign covers the whole text: -(1 * 3600 + 2 * 60 + 5) = -3725.
    EXPECT_DOUBLE_EQ(d.Valor_Dif().Segundos, -3725.0);
    EXPECT_DOUBLE_EQ(at.Valor_Dif().Segundos, 86400.0);

    none.Pon(TTemps(1971, 11, 23, 0, 0, 0));
    at.Pon(TDifTemps(100000.4));
    TConfiguracion reread(DString(Ini().c_str()));
    DString text;
    ASSERT_TRUE(reread.Lee_Valor(text, "S", "None"));
    EXPECT_STREQ(text.c_str(), "23-NOV-1971 00:00:00");
    ASSERT_TRUE(reread.Lee_Valor(text, "S", "At"));
    // 100000 s is 27 h (97200) + 46 min (2760) + 40 s: hours run past 24 and the 0.4 does not
    // appear.
    EXPECT_STREQ(text.c_str(), "27:46:40");
    EXPECT_EQ(none.Valor_Temps().Anyo, 1971);

    // Setting the text by name parses it again.
    store.Asigna_Texto_Item("S", "D", "00:00:30");
    EXPECT_DOUBLE_EQ(d.Valor_Dif().Segundos, 30.0);
}

} // namespace
