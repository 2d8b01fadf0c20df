/*
 * Pins down the date and time class TTemps, its local and UTC variants and the difference type
 * TDifTemps, mainly with tables of inputs and expected fields. Values can hold fields out of
 * range, and the tests fix which operations keep them, carry them or refuse them. A value with all
 * fields at zero means unset and gets its own treatment in differences, zone shifts and ranges.
 * Zone offsets are UTC minus local, so they are negative east of Greenwich. The tests that depend
 * on a zone set TZ for their own duration.
 */
#include "base/Dstring.h"
#include "base/Temps.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

namespace {

// Seconds are set afterwards so that they can have a fraction. No field is checked here, which
// lets the tables hold dates such as month 13 or day 0.
TTemps Fecha(int anyo, int mes, int dia, int hora = 0, int minuto = 0, float segundos = 0)
{
    TTemps t(anyo, mes, dia, hora, minuto, 0);
    t.Segundos = segundos;
    return t;
}

// The seconds are a float, so they are compared with a margin; the other fields have to match
// exactly.
void Espera_Campos(const TTemps& t, int anyo, int mes, int dia, int hora, int minuto, float segundos)
{
    EXPECT_EQ(t.Anyo, anyo);
    EXPECT_EQ(t.Mes, mes);
    EXPECT_EQ(t.Dia, dia);
    EXPECT_EQ(t.Hora, hora);
    EXPECT_EQ(t.Minuto, minuto);
    EXPECT_NEAR(t.Segundos, segundos, 1e-4);
}

// Sets TZ for the life of the object and restores the previous zone.
class Zona_Fija {
public:
    explicit Zona_Fija(const char* tz)
    {
        if (const char* antes = std::getenv("TZ")) {
            // Copied, because the setenv below may overwrite the text that getenv points to.
            antes_ = antes;
            habia_ = true;
        }
        setenv("TZ", tz, 1);
        // The C library takes the new zone from the variable when this is called; the destructor
        // needs it for the same reason.
        tzset();
    }
    ~Zona_Fija()
    {
        if (habia_)
            setenv("TZ", antes_.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    std::string antes_;
    // Tells a variable that was not set from one that was set but empty, so that the destructor
    // restores the right state.
    bool habia_ = false;
};

} // namespace

TEST(Temps, UnsetValueAndValidity)
{
    TTemps t;
    EXPECT_TRUE(t.Es_Nulo());
    EXPECT_FALSE(t.Es_Valido());
    // Half a millisecond still counts as unset, a hundredth of a second no longer does.
    t.Segundos = 0.0005f;
    EXPECT_TRUE(t.Es_Nulo());
    t.Segundos = 0.01f;
    EXPECT_FALSE(t.Es_Nulo());

    // The earliest valid year is 1900, and exactly 60 seconds are accepted while 60.5 are not.
    EXPECT_TRUE(Fecha(1900, 1, 1, 23, 59, 60).Es_Valido());
    EXPECT_FALSE(Fecha(1899, 12, 31).Es_Valido());
    EXPECT_FALSE(Fecha(2007, 13, 1).Es_Valido());
    EXPECT_FALSE(Fecha(2007, 1, 32).Es_Valido());
    EXPECT_FALSE(Fecha(2007, 1, 1, 24).Es_Valido());
    EXPECT_FALSE(Fecha(2007, 1, 1, 0, 0, 60.5f).Es_Valido());
}

TEST(Temps, ConstructorCompletesTwoDigitYears)
{
    // Years below 50 go to 2000 and those from 50 to 99 to 1900; 100 is taken as written.
    EXPECT_EQ(TTemps(49, 1, 1, 0, 0, 0).Anyo, 2049);
    EXPECT_EQ(TTemps(50, 1, 1, 0, 0, 0).Anyo, 1950);
    EXPECT_EQ(TTemps(0, 1, 1, 0, 0, 0).Anyo, 2000);
    EXPECT_EQ(TTemps(99, 1, 1, 0, 0, 0).Anyo, 1999);
    EXPECT_EQ(TTemps(100, 1, 1, 0, 0, 0).Anyo, 100);
}

TEST(Temps, OrderComparesFieldsFromYearToSeconds)
{
    // The later cases raise one field at a time. The one from 2006 has a larger month, day and
    // hour and is still earlier, because the year decides first.
    const TTemps a = Fecha(2007, 3, 5, 10, 0, 1.5f);
    struct Caso {
        TTemps b;
        bool menor;
    } casos[] = {
        {Fecha(2008, 1, 1), true},        {Fecha(2007, 4, 1), true},
        {Fecha(2007, 3, 6), true},        {Fecha(2007, 3, 5, 11), true},
        {Fecha(2007, 3, 5, 10, 1), true}, {Fecha(2007, 3, 5, 10, 0, 1.6f), true},
        {Fecha(2006, 12, 31, 23), false}, {Fecha(2007, 3, 5, 10, 0, 1.4f), false},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(a < c.b, c.menor);
        EXPECT_EQ(c.b > a, c.menor);
        EXPECT_EQ(a >= c.b, !c.menor);
    }
    const TTemps igual = a;
    EXPECT_TRUE(a == igual);
    EXPECT_FALSE(a < igual);
    EXPECT_TRUE(a <= igual && a >= igual);
    // Only the date is compared here, not the time.
    EXPECT_TRUE(TTemps::Mismo_Dia(a, Fecha(2007, 3, 5, 23, 59)));
    EXPECT_FALSE(TTemps::Mismo_Dia(a, Fecha(2007, 3, 6)));
}

TEST(Temps, DaysOfMonthFollowGregorianLeapYears)
{
    // 1900 and 2100 are divisible by 100 but not by 400, so their February has 28 days, while 2000
    // has 29. A month outside 1 to 12 gives -1.
    struct Caso {
        int mes, anyo, dias;
    } casos[] = {{2, 2008, 29}, {2, 2007, 28}, {2, 1900, 28},  {2, 2100, 28}, {2, 2000, 29},
                 {1, 2007, 31}, {4, 2007, 30}, {12, 2007, 31}, {0, 2007, -1}, {13, 2007, -1}};
    for (const Caso& c : casos) EXPECT_EQ(TTemps::Dias_Mes(c.mes, c.anyo), c.dias) << c.mes << "/" << c.anyo;
}

TEST(Temps, SecondsSince1970)
{
    struct Caso {
        TTemps t;
        double segundos;
    } casos[] = {
        {Fecha(1970, 1, 1), 0},
        {Fecha(2007, 3, 5, 14, 3, 9), 1173103389},
        {Fecha(1969, 12, 31, 23, 59, 59), -1},
        {Fecha(1601, 1, 1), -11644473600.0},
        {Fecha(2100, 3, 1), 4107542400.0},
    };
    for (const Caso& c : casos) {
        // For 5 March 2007 this is 13577 days of 86400 s, 1173052800, plus 50589 s for 14:03:09.
        EXPECT_DOUBLE_EQ(c.t.A_Segundos_1970(), c.segundos);
        TTemps vuelta;
        vuelta.Desde_Segundos_1970(c.segundos);
        EXPECT_TRUE(vuelta == c.t);
    }
    // The fraction of the seconds is kept both ways, to the millisecond.
    const TTemps t = Fecha(2007, 3, 5, 14, 3, 9.7f);
    EXPECT_NEAR(t.A_Segundos_1970(), 1173103389.7, 1e-5);
    TTemps vuelta;
    vuelta.Desde_Segundos_1970(t.A_Segundos_1970());
    Espera_Campos(vuelta, 2007, 3, 5, 14, 3, 9.7f);
    // Negative values go down to the second before: -0.25 is 59.75 s of the last minute of 1969,
    // not a negative fraction.
    vuelta.Desde_Segundos_1970(-0.25);
    Espera_Campos(vuelta, 1969, 12, 31, 23, 59, 59.75f);
    // A difference built from a date holds its seconds since 1970, here one whole day.
    EXPECT_DOUBLE_EQ(TDifTemps(Fecha(1970, 1, 2)).Segundos, 86400);
    // Dates asked in turn, fields out of range among them (carried as the calendar
    // carries them): each answer is its own date's, whatever was asked before.
    const struct {
        TTemps t;
        double segundos;
    } turnos[] = {
        {Fecha(2007, 3, 5, 14, 3, 9), 1173103389},  {Fecha(2007, 3, 6, 0, 0, 0), 1173139200},
        {Fecha(2007, 3, 5, 14, 3, 10), 1173103390}, {Fecha(2007, 2, 33, 0, 0, 0), 1173052800},
        {Fecha(2007, 3, 5, 25, 0, 0), 1173142800},  {Fecha(1970, 1, 1), 0},
    };
    // 33 February 2007 is 5 March (33 - 28), and hour 25 of 5 March is 01:00 on the 6th. The
    // second round asks for the same dates after others have been asked.
    for (int vuelta = 0; vuelta < 2; vuelta++)
        for (const auto& c : turnos) EXPECT_DOUBLE_EQ(c.t.A_Segundos_1970(), c.segundos);
}

TEST(Temps, DifferenceWithUnsetTimes)
{
    const TTemps a = Fecha(2007, 3, 5, 10), b = Fecha(2007, 3, 4, 23, 0, 30), nulo;
    // From 23:00:30 to 10:00:00 the next day is 10 h 59 min 30 s, or 39570 s; the sign is that of
    // the first minus the second.
    EXPECT_DOUBLE_EQ(TTemps::Diferencia(a, b).Segundos, 39570);
    EXPECT_DOUBLE_EQ(TTemps::Diferencia(b, a).Segundos, -39570);
    // An unset time counts as far earlier than a set one, and two unset times as equal.
    EXPECT_DOUBLE_EQ(TTemps::Diferencia(nulo, b).Segundos, -268435455);
    EXPECT_DOUBLE_EQ(TTemps::Diferencia(a, nulo).Segundos, 268435455);
    EXPECT_DOUBLE_EQ(TTemps::Diferencia(nulo, nulo).Segundos, 0);

    TTempsLocal ahora;
    ahora.Ahora();
    const double desde = TTemps::Diferencia_Hasta_Ahora(ahora).Segundos;
    EXPECT_GE(desde, 0);
    // The wide limit leaves room for a slow machine between the two clock readings.
    EXPECT_LT(desde, 60);
}

TEST(Temps, AddingAndSubtractingSeconds)
{
    // 2008 is a leap year, so the day after 28 February is the 29th; in 2007 it is 1 March.
    TTemps t = Fecha(2008, 2, 28);
    t.Suma_Segundos(86400);
    Espera_Campos(t, 2008, 2, 29, 0, 0, 0);
    t = Fecha(2007, 2, 28);
    t.Suma_Segundos(86400);
    Espera_Campos(t, 2007, 3, 1, 0, 0, 0);
    t -= 1.5;
    Espera_Campos(t, 2007, 2, 28, 23, 59, 58.5f);

    const TTempsUTC suma = Fecha(2007, 12, 31, 23, 59, 59) + 1.0;
    Espera_Campos(suma, 2008, 1, 1, 0, 0, 0);
    // This constructor subtracts the seconds by default; passing true as the third argument adds
    // them instead.
    Espera_Campos(TTemps(Fecha(2007, 3, 5, 1), 3600.0), 2007, 3, 5, 0, 0, 0);
    Espera_Campos(TTemps(Fecha(2007, 3, 5, 1), 3600.0, true), 2007, 3, 5, 2, 0, 0);
}

TEST(Temps, ZoneShiftsKeepUnsetValues)
{
    // UTC minus local, in seconds. Taking it away from 01:30 UTC gives 03:30 local, and adding it
    // back returns the start.
    const TDifTemps madrid_verano = -7200.0;
    const TTemps utc = Fecha(2007, 7, 1, 1, 30);
    TTempsLocal local;
    TTemps::Resta_Zona_Horaria(utc, local, madrid_verano);
    Espera_Campos(local, 2007, 7, 1, 3, 30, 0);
    TTemps vuelta;
    TTemps::Suma_Desfase(local, vuelta, madrid_verano);
    EXPECT_TRUE(vuelta == utc);

    // A shift must not turn an unset time into a date, so it comes out unset whichever way it is
    // applied.
    TTemps::Resta_Zona_Horaria(TTemps(), local, madrid_verano);
    EXPECT_TRUE(local.Es_Nulo());
    EXPECT_TRUE(TTempsLocal(TTemps(), 3600.0).Es_Nulo());
    EXPECT_TRUE(TTempsLocal(TTemps(), 3600.0, true).Es_Nulo());
    Espera_Campos(TTempsLocal(utc, 3600.0, true), 2007, 7, 1, 2, 30, 0);
}

TEST(Temps, NormalizeCarriesFields)
{
    // Day 62 of January loses 31 and then 28, leaving 3 March. Day 0 is the last day of the month
    // before, so day -40 of March is 40 days before 28 February. 400 Gregorian years have 146097
    // days, hence the jumps of exactly 800 and 400 years.
    struct Caso {
        TTemps antes;
        TTemps despues;
    } casos[] = {
        {Fecha(2006, 12, 32), Fecha(2007, 1, 1)},
        {Fecha(2007, 3, 5, 10, 0, 61.5f), Fecha(2007, 3, 5, 10, 1, 1.5f)},
        {Fecha(2007, 3, 5, 10, 130), Fecha(2007, 3, 5, 12, 10)},
        {Fecha(2007, 3, 5, 49), Fecha(2007, 3, 7, 1)},
        {Fecha(2008, 2, 30), Fecha(2008, 3, 1)},
        {Fecha(2007, 3, 0), Fecha(2007, 2, 28)},
        {Fecha(2007, 1, 0), Fecha(2006, 12, 31)},
        {Fecha(2007, 13, 5), Fecha(2008, 1, 5)},
        // Overflows of more than one month carry month by month.
        {Fecha(2007, 1, 62), Fecha(2007, 3, 3)},
        {Fecha(2007, 12, 1, 24 * 400), Fecha(2009, 1, 4)},
        {Fecha(2007, 3, -40), Fecha(2007, 1, 19)},
        {Fecha(2007, 1, 2 * 146097 + 1), Fecha(2807, 1, 1)},
        {Fecha(2007, 1, -146097), Fecha(1606, 12, 31)},
        // Fields already in range stay.
        {Fecha(2007, 3, 5, 23, 59, 59.9f), Fecha(2007, 3, 5, 23, 59, 59.9f)},
    };
    for (const Caso& c : casos) {
        // A copy, because the fields are carried in place.
        TTemps t = c.antes;
        t.Normaliza_Campos();
        Espera_Campos(t, c.despues.Anyo, c.despues.Mes, c.despues.Dia, c.despues.Hora, c.despues.Minuto,
                      c.despues.Segundos);
    }
}

TEST(Temps, DayOfWeekAndPlatformDateValues)
{
    // Weeks run from Monday as 1 to Sunday as 7.
    EXPECT_EQ(Fecha(2007, 3, 5).Dia_Semana(), 1);  // Monday
    EXPECT_EQ(Fecha(2007, 3, 11).Dia_Semana(), 7); // Sunday
    EXPECT_EQ(Fecha(1899, 12, 30).Dia_Semana(), 6);
    EXPECT_EQ(Fecha(1800, 1, 1).Dia_Semana(), 3);

    // Day zero of these values is 30 December 1899, so noon on that day is 0.5.
    EXPECT_NEAR(Fecha(1899, 12, 30, 12).A_TDateTime().Valor, 0.5, 1e-7);
    // One millisecond is added to the time. The other checks here do not see it, as it is about
    // 1.2e-8 of a day and their margin is 1e-7.
    EXPECT_NEAR(Fecha(2000, 1, 1).A_TDateTime().Valor, 36526 + 1 / 86400000.0, 1e-9);
    // Before day zero the whole part is negative but the fraction still counts forward from
    // midnight: one day back at 06:00 is -(1 + 0.25).
    EXPECT_NEAR(Fecha(1899, 12, 29, 6).A_TDateTime().Valor, -1.25, 1e-7);
    TTemps sin_fecha;
    // With no date only the fraction of the day remains: 18 / 24 = 0.75.
    sin_fecha.Hora = 18;
    EXPECT_NEAR(sin_fecha.A_TDateTime().Valor, 0.75, 1e-7);

    // This form is exact, without the added millisecond. It answers 0 for the date in 1900 and for
    // 30 February.
    EXPECT_DOUBLE_EQ(Fecha(2000, 1, 1, 6).A_Fecha_Double(), 36526.25);
    EXPECT_DOUBLE_EQ(Fecha(1900, 6, 1).A_Fecha_Double(), 0);
    EXPECT_DOUBLE_EQ(Fecha(2007, 2, 30).A_Fecha_Double(), 0);

    struct Caso {
        // Reading rounds to the millisecond: 0.0016 s becomes 0.002 s, and a value 0.0001 s short
        // of midnight carries over into the next day.
        double valor;
        TTemps t;
    } casos[] = {
        {36526.25, Fecha(2000, 1, 1, 6)},
        {-1.25, Fecha(1899, 12, 29, 6)},
        {39146.5 + 0.0016 / 86400, Fecha(2007, 3, 5, 12, 0, 0.002f)},
        {1.0 - 0.0001 / 86400, Fecha(1899, 12, 31)},
    };
    for (const Caso& c : casos) {
        const TTemps t(TDateTime{c.valor});
        Espera_Campos(t, c.t.Anyo, c.t.Mes, c.t.Dia, c.t.Hora, c.t.Minuto, c.t.Segundos);
    }
    const TTemps t = Fecha(2007, 3, 5, 14, 3, 9.6f);
    const TTempsLocal vuelta(t.A_TDateTime());
    // A_TDateTime drops the fraction of the seconds and adds its millisecond, so 9.6 comes back as
    // 9.001.
    Espera_Campos(vuelta, 2007, 3, 5, 14, 3, 9.001f);

    const platform::Campos_Reloj c = t.A_SYSTEMTIME();
    EXPECT_EQ(c.anyo, 2007);
    // The weekday stays at 0 although the date is a Monday, for which Dia_Semana gives 1.
    EXPECT_EQ(c.dia_semana, 0);
    EXPECT_EQ(c.segundo, 9);
    EXPECT_EQ(c.milisegundo, 600);
}

TEST(Temps, PeriodsAndRanges)
{
    TTemps t = Fecha(2007, 5, 17, 13, 20, 5);
    t.Inicio_Periodo(TTemps::Periodo_Mes);
    Espera_Campos(t, 2007, 5, 1, 0, 0, 0);
    t = Fecha(2007, 5, 17, 13, 20, 5);
    t.Inicio_Periodo(TTemps::Periodo_Anyo);
    Espera_Campos(t, 2007, 1, 1, 0, 0, 0);
    t = Fecha(2007, 5, 17, 13, 20, 5);
    t.Inicio_Periodo(TTemps::Periodo_Semana);
    // 17 May 2007 was a Thursday: the week code clears the time but does not go back to the
    // Monday, and code 7 does the same.
    Espera_Campos(t, 2007, 5, 17, 0, 0, 0);
    t.Inicio_Periodo(7);
    Espera_Campos(t, 2007, 5, 17, 0, 0, 0);

    // A month after December moves to the next year, and a week adds seven days. A year changes
    // only the year field, so 29 February 2008 becomes the 29th of a February with 28 days. Code 9
    // changes nothing.
    struct Caso {
        TTemps antes;
        int codigo;
        TTemps despues;
    } casos[] = {
        {Fecha(2007, 12, 1), TTemps::Periodo_Mes, Fecha(2008, 1, 1)},
        {Fecha(2007, 5, 1), TTemps::Periodo_Mes, Fecha(2007, 6, 1)},
        {Fecha(2008, 2, 29), TTemps::Periodo_Anyo, Fecha(2009, 2, 29)},
        {Fecha(2007, 12, 28), TTemps::Periodo_Semana, Fecha(2008, 1, 4)},
        {Fecha(2008, 2, 28), TTemps::Periodo_Dia, Fecha(2008, 2, 29)},
        {Fecha(2008, 2, 28), 9, Fecha(2008, 2, 28)},
    };
    for (const Caso& c : casos) {
        TTemps s = c.antes;
        s.Siguiente_Periodo(c.codigo);
        EXPECT_TRUE(s == c.despues) << c.codigo;
    }

    const TTemps a = Fecha(2007, 1, 1), b = Fecha(2007, 1, 11);
    TTemps primero, ultimo;
    // Both ends are unset, so the first date becomes both of them. Later dates only widen the
    // range, and 3 January, already inside, changes nothing.
    TTemps::Amplia_Rango(primero, ultimo, Fecha(2007, 1, 5));
    EXPECT_TRUE(primero == Fecha(2007, 1, 5) && ultimo == Fecha(2007, 1, 5));
    TTemps::Amplia_Rango(primero, ultimo, a);
    TTemps::Amplia_Rango(primero, ultimo, b);
    TTemps::Amplia_Rango(primero, ultimo, Fecha(2007, 1, 3));
    EXPECT_TRUE(primero == a && ultimo == b);

    // The end nearer to the date moves onto it. In a range from 1 to 11 January the middle is the
    // 6th, so the 3rd moves the first end and the 8th the last; a date outside moves the end on
    // its side.
    struct Ajuste {
        TTemps t, primero, ultimo;
    } ajustes[] = {
        {Fecha(2007, 1, 3), Fecha(2007, 1, 3), b},   {Fecha(2007, 1, 8), a, Fecha(2007, 1, 8)},
        {Fecha(2007, 1, 6), a, Fecha(2007, 1, 6)}, // the middle itself moves the last
        {Fecha(2006, 12, 1), Fecha(2006, 12, 1), b}, {Fecha(2007, 2, 1), a, Fecha(2007, 2, 1)},
    };
    for (const Ajuste& c : ajustes) {
        // Both ends are set again for each case, since the adjustment changes them.
        primero = a;
        ultimo = b;
        TTemps::Ajusta_Rango(primero, ultimo, c.t);
        EXPECT_TRUE(primero == c.primero && ultimo == c.ultimo);
    }
    primero = ultimo = TTemps();
    TTemps::Ajusta_Rango(primero, ultimo, a);
    EXPECT_TRUE(primero == a && ultimo == a);
}

TEST(Temps, TextForms)
{
    const TTemps t = Fecha(2007, 3, 5, 14, 3, 9.6f);
    DString s;
    struct Caso {
        // A plain function pointer, filled with lambdas that capture nothing, lets forms with
        // different arguments share one table.
        void (*forma)(const TTemps&, DString&);
        const char* texto;
    } casos[] = {
        {[](const TTemps& t, DString& s) { t.Fecha_A_Texto(s); }, "05-03-2007"},
        {[](const TTemps& t, DString& s) { t.Texto_Fecha_Corta(s, "/"); }, "05/03/07"},
        {[](const TTemps& t, DString& s) { t.Texto_Mes_Anyo(s, "-"); }, "03-07"},
        {[](const TTemps& t, DString& s) { t.Texto_Fecha_Mes(s); }, "05-MAR-07"},
        {[](const TTemps& t, DString& s) { t.Texto_Fecha_Mes_Largo(s); }, "05-MAR-2007"},
        {[](const TTemps& t, DString& s) { t.Fecha_ISO(s); }, "2007-03-05"},
        {[](const TTemps& t, DString& s) { t.Hora_a_Texto(s); }, "14:03:09"},
        {[](const TTemps& t, DString& s) { t.Hora_a_Texto(s, true, true, false); }, "14:03"},
        {[](const TTemps& t, DString& s) { t.Hora_a_Texto(s, false, true, true, true); }, "03:09.6"},
        {[](const TTemps& t, DString& s) { t.Fecha_Hora_A_Texto(s); }, "2007-03-05 14:03:09"},
        {[](const TTemps& t, DString& s) { t.Texto_Fecha_Mes_Hora(s); }, "05-MAR-07 14:03:09"},
        {[](const TTemps& t, DString& s) { t.Texto_Config(s); }, "05-MAR-2007 14:03:09"},
        {[](const TTemps& t, DString& s) { t.Texto_Fecha_Hora_Largo(s); }, "05-03-2007   14:03:09"},
    };
    for (const Caso& c : casos) {
        // Old text in the string shows that each form replaces it rather than adding to it.
        s = "previous text";
        c.forma(t, s);
        EXPECT_STREQ(s.c_str(), c.texto);
    }
    // The last flag adds the tenths, which are cut and not rounded: 9.97 shows as 9.9.
    Fecha(2007, 3, 5, 14, 3, 9.97f).Hora_a_Texto(s, true, true, true, true);
    EXPECT_STREQ(s.c_str(), "14:03:09.9");
    // An unset time still has a text form, with NUL in place of the month.
    TTemps().Texto_Config(s);
    EXPECT_STREQ(s.c_str(), "00-NUL-0 00:00:00");
    EXPECT_STREQ(TTemps::Abreviatura_Mes(13), "XX1");
    EXPECT_STREQ(TTemps::Abreviatura_Mes(99), "NUL");
}

TEST(Temps, DifferenceTextForms)
{
    struct Caso {
        // The fraction is dropped and the sign goes in front of everything. Hours do not wrap at
        // 24 (100000 s is 27:46:40), and hours left out are not moved to the minutes: 3725 s shows
        // as 02:05, not 62:05.
        double segundos;
        bool h, m, s;
        const char* texto;
    } casos[] = {
        {-3725.8, true, true, true, "-01:02:05"}, {100000, true, true, true, "27:46:40"},
        {0, true, true, true, "00:00:00"},        {3725, false, true, true, "02:05"},
        {3725, true, true, false, "01:02"},       {400000, true, false, false, "111"},
    };
    DString s;
    for (const Caso& c : casos) {
        TDifTemps(c.segundos).Texto_HMS(s, c.h, c.m, c.s);
        EXPECT_STREQ(s.c_str(), c.texto);
    }

    // The sign belongs to the whole text, so it also works with zero hours: -00:30:00 is -1800 s.
    // Parts may have a single digit, and an empty text reads as zero.
    struct Lectura {
        const char* texto;
        double segundos;
    } lecturas[] = {{"01:02:05", 3725}, {"-01:02:05", -3725}, {"27:46:40", 100000},
                    {"1:2:3", 3723},    {"-00:30:00", -1800}, {"", 0}};
    for (const Lectura& c : lecturas) {
        TDifTemps d;
        EXPECT_TRUE(d.Lee_Texto(c.texto));
        EXPECT_DOUBLE_EQ(d.Segundos, c.segundos) << c.texto;
    }

    TDifTemps d;
    // 30000 days are 2592000000 seconds, more than a signed 32-bit integer holds, so the product
    // must be made in floating point.
    d.Set_Dias(30000);
    EXPECT_DOUBLE_EQ(d.Segundos, 30000 * 86400.0);
    d += 5.0;
    d -= 2.0;
    // The net change is 5 - 2 = 3 seconds, which lies between the two limits.
    EXPECT_TRUE(d > TDifTemps(30000 * 86400.0) && d < TDifTemps(30000 * 86400.0 + 4));
}

TEST(Temps, ReadingTimes)
{
    struct Caso {
        const char* texto;
        // The hour may be negative but must stay below 24. 60 seconds are refused here, although
        // Es_Valido accepts them. A comma is no decimal sign, so 05,5 reads as 5.
        bool ok;
        int hora, minuto;
        float segundos;
    } casos[] = {
        {"14:03:09.5", true, 14, 3, 9.5f}, {"-5:30:00", true, -5, 30, 0},  {" 7:05:01 ", true, 7, 5, 1},
        {"24:00:00", false, 24, 0, 0},     {"10:60:00", false, 10, 60, 0}, {"10:00:60", false, 10, 0, 60},
        {"10:00:05,5", true, 10, 0, 5},    {"10:30", false, 0, 0, 0},      {"", false, 0, 0, 0},
        // A third colon stays in the seconds; an empty part is skipped.
        {"12:34:56:78", true, 12, 34, 56}, {"08::05:03", true, 8, 5, 3},   {"8:05:03.", true, 8, 5, 3},
        {"08:05:3x", true, 8, 5, 3},
    };
    for (const Caso& c : casos) {
        TTemps t;
        EXPECT_EQ(t.Lee_Hora(c.texto), c.ok) << c.texto;
        // A time refused for its range still fills the fields, so those are compared too. Failed
        // cases with hour 0 in the table skip the comparison.
        if (c.ok || c.hora) {
            EXPECT_EQ(t.Hora, c.hora) << c.texto;
            EXPECT_EQ(t.Minuto, c.minuto) << c.texto;
            EXPECT_FLOAT_EQ(t.Segundos, c.segundos) << c.texto;
        }
    }
}

TEST(Temps, ReadingDates)
{
    // The trailing underscore keeps this enumerator from hiding the helper Fecha, which is called
    // further down in this test.
    enum Lector { Fecha_, Iso, Texto, Mes, Config };
    struct Caso {
        Lector lector;
        const char* texto;
        bool ok;
        // Compared after a failure too: a reader keeps what it had stored before it stopped, such
        // as day 5 of 05-XYZ-2007. Short years in these texts split one year later than in the
        // constructor: 50 becomes 2050 and 51 becomes 1951.
        int anyo, mes, dia;
    } casos[] = {
        {Fecha_, "05-03-2007", true, 2007, 3, 5},
        {Fecha_, "11/25/2007", true, 2007, 11, 25},
        {Fecha_, "12/25/2007", true, 2007, 25, 12},
        {Fecha_, "5.3.50", true, 2050, 3, 5},
        {Fecha_, "5.3.51", true, 1951, 3, 5},
        {Fecha_, "0-3-2007", false, 2007, 3, 0},
        {Fecha_, "05-03", false, 0, 0, 0},
        {Iso, "2007-03-05", true, 2007, 3, 5},
        {Iso, "07:3:5", true, 2007, 3, 5},
        {Iso, "2007-13-05", false, 2007, 13, 5},
        {Iso, "2007-02-32", false, 2007, 2, 32},
        {Texto, "2007-03-05 14:03:09", true, 2007, 3, 5},
        {Texto, "2007-03-05 14:03", false, 0, 0, 0},
        {Texto, "2007-00-05 14:03:09", false, 2007, 0, 5},
        {Mes, "05-MAR-2007", true, 2007, 3, 5},
        {Mes, "05-mar-50", true, 2050, 3, 5},
        {Mes, "05-Mar-51", true, 1951, 3, 5},
        {Mes, "00-NUL-0", true, 0, 0, 0},
        {Mes, "05-XYZ-2007", false, 0, 0, 5},
        {Mes, "05-MA", false, 0, 0, 5},
        {Config, "05-MAR-2007 14:03:09", true, 2007, 3, 5},
        {Config, "05-MAR-2007", false, 2007, 3, 5},
        {Config, "05-MAR-2007 25:00:00", false, 2007, 3, 5},
    };
    for (const Caso& c : casos) {
        // A new, unset value for each case, so the zeros in the table mean fields that were not
        // stored.
        TTemps t;
        bool ok = false;
        switch (c.lector) {
        case Fecha_:
            ok = t.Lee_Fecha(c.texto);
            break;
        case Iso:
            ok = t.Lee_Fecha_ISO(c.texto);
            break;
        case Texto:
            ok = t.Lee_Texto(c.texto);
            break;
        case Mes:
            ok = t.Lee_Fecha_Mes(c.texto);
            break;
        case Config:
            ok = t.Lee_Texto_Config(c.texto);
            break;
        }
        EXPECT_EQ(ok, c.ok) << c.texto;
        EXPECT_EQ(t.Anyo, c.anyo) << c.texto;
        EXPECT_EQ(t.Mes, c.mes) << c.texto;
        EXPECT_EQ(t.Dia, c.dia) << c.texto;
    }
    TTemps t;
    // A true result does not promise a valid date: this text gives day 12 of month 25, which
    // Es_Valido then refuses.
    ASSERT_TRUE(t.Lee_Fecha("12/25/2007"));
    EXPECT_FALSE(t.Es_Valido());
    // The second argument is a set of separator characters, one of them here and four in the texts
    // with T and Z.
    ASSERT_TRUE(t.Lee_Texto("2007_03_05_14_03_09", "_"));
    Espera_Campos(t, 2007, 3, 5, 14, 3, 9);
    // The seconds are the leading number of the rest; a short year is completed.
    ASSERT_TRUE(t.Lee_Texto("2007-03-05T14:03:09.75+02:00", "TZ:-"));
    // The +02:00 is not applied, so the hour remains 14, and the .75 is dropped.
    Espera_Campos(t, 2007, 3, 5, 14, 3, 9);
    ASSERT_TRUE(t.Lee_Texto("07-03-05T14:03:9Z", "TZ:-"));
    Espera_Campos(t, 2007, 3, 5, 14, 3, 9);
    EXPECT_FALSE(t.Lee_Texto("2007-13-05T14:03:09Z", "TZ:-"));

    // The settings form reads back what it wrote.
    DString s;
    const TTemps escrito = Fecha(2007, 3, 5, 14, 3, 9);
    escrito.Texto_Config(s);
    ASSERT_TRUE(t.Lee_Texto_Config(s));
    EXPECT_TRUE(t == escrito);
}

TEST(Temps, ClocksAgree)
{
    TTempsUTC utc;
    TTempsLocal local;
    TTemps plain;
    utc.Ahora();
    local.Ahora();
    plain.Ahora();
    EXPECT_TRUE(utc.Es_Valido() && local.Es_Valido());
    EXPECT_GT(utc.Anyo, 2020);
    // UTC minus local, the same order as the difference on the next line. The margin of 2 s allows
    // for a second passing between the clock readings.
    const double zona = Zona_Horaria_En_UTC(utc).Segundos;
    EXPECT_NEAR(TTemps::Diferencia(utc, local).Segundos, zona, 2);
    // Without a variant of its own, plain TTemps reads the local clock.
    EXPECT_NEAR(TTemps::Diferencia(plain, local).Segundos, 0, 2);
    const std::time_t ahora = std::time(nullptr);
    EXPECT_NEAR(utc.A_Segundos_1970(), static_cast<double>(ahora), 2);
}

TEST(Temps, ZoneOffsetIsTheOneInForceOnTheDate)
{
    Zona_Fija zona("Europe/Madrid");
    struct Caso {
        TTemps fecha;
        // In seconds: -3600 for Madrid in winter and -7200 in summer. The two cases of October
        // 2024 are one second apart, on either side of the change.
        double utc_menos_local;
    } casos[] = {
        {Fecha(2007, 1, 15, 12), -3600},
        {Fecha(2007, 7, 15, 12), -7200},
        // Summer time of 2024 ends at 01:00 UTC on 27 October.
        {Fecha(2024, 10, 27, 0, 59, 59), -7200},
        {Fecha(2024, 10, 27, 1), -3600},
    };
    for (const Caso& c : casos) EXPECT_DOUBLE_EQ(Zona_Horaria_En_UTC(c.fecha).Segundos, c.utc_menos_local);
    // This one takes the local date; noon is far from the hour at which the clocks change.
    EXPECT_DOUBLE_EQ(Zona_Horaria_En_Local(Fecha(2007, 1, 15, 12)).Segundos, -3600);
    EXPECT_DOUBLE_EQ(Zona_Horaria_En_Local(Fecha(2007, 7, 15, 12)).Segundos, -7200);

    // Stores the offset in force now in the global Zona_Horaria_PC, which does not follow a later
    // change of TZ until this is called again.
    Calcula_Zona_Horaria();
    TTempsUTC utc;
    utc.Ahora();
    EXPECT_DOUBLE_EQ(Zona_Horaria_PC.Segundos, Zona_Horaria_En_UTC(utc).Segundos);
    {
        // Nested on purpose: leaving the block restores Madrid, and the outer object later
        // restores the zone the program started with.
        Zona_Fija otra("UTC");
        Calcula_Zona_Horaria();
        EXPECT_DOUBLE_EQ(Zona_Horaria_PC.Segundos, 0);
    }
    // The global outlives this test, so it is left at 0 whatever was computed above.
    Zona_Horaria_PC = 0.0;
}

TEST(Temps, SettingTheClockRejectsInvalidFields)
{
    DString error;
    // 30 February has a day below 32 but does not exist. Using a date that must be refused lets
    // the test run without setting the machine's clock.
    EXPECT_FALSE(Fecha(2007, 2, 30, 10).Pon_Hora_Sistema(error));
    EXPECT_FALSE(error.Es_Vacia());
}
