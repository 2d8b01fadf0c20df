/*
 * Checks when a field alarm fires, how it narrows a range and what it keeps in the settings. The
 * limit tests build their alarms through one helper. The storage tests use the section "Alarms"
 * with the field id as key, and each id from 9101 to 9103 has its own text, so the cases do not
 * overwrite one another.
 */
#include "app/view/Alarma_campo.h"
#include "base/Config_base.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

TAlarmaCampo Alarma(bool superior, double max, bool inferior, double min)
{
    TAlarmaCampo a("Alarms");
    a.Superior_Activa = superior;
    a.Superior = max;
    a.Inferior_Activa = inferior;
    a.Inferior = min;
    return a;
}

TEST(AlarmaCampo, FiresOnlyBeyondAnActiveLimit)
{
    // Limits are exclusive: 10 against a maximum of 10 stays quiet, 10.0001 fires. NaN fires an
    // active lower limit but not an upper one.
    struct Caso {
        bool sup;
        double max;
        bool inf;
        double min;
        double valor;
        bool salta;
    } casos[] = {
        {true, 10, false, 0, 10, false},      {true, 10, false, 0, 10.0001, true},
        {false, 0, true, -2, -2, false},      {false, 0, true, -2, -2.1, true},
        {false, 0, true, -2, NaN, true},      {true, 10, false, 0, NaN, false},
        {false, 10, false, -2, 1e9, false},   {false, 10, false, -2, -1e9, false},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(Alarma(c.sup, c.max, c.inf, c.min).Salta(c.valor), c.salta) << c.valor << " max " << c.max;
}

TEST(AlarmaCampo, ClampsARangeToTheActiveLimits)
{
    double lo = -5, hi = 12;
    Alarma(true, 10, true, 0).Limita(lo, hi);
    EXPECT_EQ(lo, 0);
    EXPECT_EQ(hi, 10);
    lo = -5, hi = 12;
    Alarma(false, 10, false, 0).Limita(lo, hi);
    EXPECT_EQ(lo, -5);
    EXPECT_EQ(hi, 12);
}

TEST(AlarmaCampo, StoredTextRoundTripsThroughTheSettings)
{
    TAlarmaCampo a = Alarma(true, 2.5, false, 0);
    a.Id_Campo = 9101;
    // After the leading 1 come the upper flag and limit, the lower flag and limit, the sound flag
    // and the file name, here empty after the last comma.
    EXPECT_STREQ(a.Texto().c_str(), "1,1,2.50000000,0,0.00000000,0,");
    a.Sonido_Activo = true;
    a.Fichero_Sonido = "/tmp/a b,c.wav";
    a.Inferior_Activa = true;
    a.Inferior = -1.25;
    a.Graba();
    TAlarmaCampo b("Alarms");
    b.Carga(9101);
    EXPECT_TRUE(b.Superior_Activa);
    EXPECT_DOUBLE_EQ(b.Superior, 2.5);
    EXPECT_TRUE(b.Inferior_Activa);
    EXPECT_DOUBLE_EQ(b.Inferior, -1.25);
    EXPECT_TRUE(b.Sonido_Activo);
    // The file name is the last part, kept whole with its comma.
    EXPECT_STREQ(b.Fichero_Sonido.c_str(), "/tmp/a b,c.wav");
}

TEST(AlarmaCampo, ShortOrMissingTextsLoadWhatTheyHold)
{
    Config_Base().Escribe_Valor("Alarms", "9102", "1,1,7.5,1,-3");
    Config_Base().Escribe_Valor("Alarms", "9103", "1,0,4");
    TAlarmaCampo a("Alarms");
    a.Sonido_Activo = true;
    a.Fichero_Sonido = "keep.wav";
    a.Carga(9102);
    // Five parts: the limits, and the sound off with its file kept.
    EXPECT_TRUE(a.Superior_Activa);
    EXPECT_DOUBLE_EQ(a.Superior, 7.5);
    EXPECT_DOUBLE_EQ(a.Inferior, -3);
    EXPECT_FALSE(a.Sonido_Activo);
    EXPECT_STREQ(a.Fichero_Sonido.c_str(), "keep.wav");
    // Too short, or missing: the values stay, the field id changes.
    for (int id : {9103, 9104}) {
        // The 7.5 left by 9102 must survive: 9103 holds a 4 in that place but has only three
        // parts, and 9104 is never written.
        a.Carga(id);
        EXPECT_EQ(a.Id_Campo, id);
        EXPECT_DOUBLE_EQ(a.Superior, 7.5);
        EXPECT_TRUE(a.Inferior_Activa);
    }
}

} // namespace
