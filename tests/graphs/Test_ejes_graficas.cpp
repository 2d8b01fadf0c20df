// The axis rules of the track graphs by table: time-axis patterns, distance
// increments, time and value steps, the point stride and the zoom limit.
#include "graphs/Ejes_graficas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

// The range is in days: 10.0 / 1440 is ten minutes and shows seconds, with the labels turned by 90
// degrees, while 0.012 is about 17 minutes and already drops them. 30 sits in the table because it
// must already give month and year.
TEST(Ejes_Graficas, Formato_Tiempo_Por_Rango)
{
    struct Caso {
        double dias;
        const char* formato;
        int angulo;
    } casos[] = {{10.0 / 1440, "hh:mm:ss", 90},
                 {3.0 / 24, "hh:mm", 0},
                 {0.012, "hh:mm", 0},
                 {2, "hh:mm/dd", 0},
                 {40, "mm/YYYY", 0},
                 {30, "mm/YYYY", 0}};
    for (const Caso& c : casos) {
        const TFormatoTiempo f = Formato_Eje_X_Tiempo(c.dias);
        EXPECT_STREQ(f.Formato, c.formato) << c.dias;
        EXPECT_EQ(f.Angulo, c.angulo) << c.dias;
    }
}

TEST(Ejes_Graficas, Incremento_Distancia_Por_Rango)
{
    // The range picks both the step and the number pattern. 1000 and 999 pin an edge: 1000 itself
    // belongs to the coarser step of 10. The last two rows share the step 0.05 and differ only in
    // the decimals of the pattern.
    struct Caso {
        double rango, incremento;
        const char* formato;
    } casos[] = {{1500, 10, "#,###"}, {1000, 10, "#,###"},   {999, 8, "#,###"},       {90, 6, "#,###"},
                 {60, 4, "#,###"},    {30, 2, "#,###"},      {15, 1, "#,##0.#"},      {7, 0.5, "#,##0.#"},
                 {2, 0.2, "#,##0.#"}, {1, 0.05, "#,##0.#0"}, {0.1, 0.05, "#,##0.##0"}};
    for (const Caso& c : casos) {
        // Starts at a value no row expects, so an output left unset fails the comparison.
        double incremento = -1;
        std::string formato;
        ASSERT_TRUE(Ajusta_Incremento_Eje_X(c.rango, incremento, formato)) << c.rango;
        EXPECT_EQ(incremento, c.incremento) << c.rango;
        EXPECT_EQ(formato, c.formato) << c.rango;
    }
    // A negative range is refused and both outputs keep what the caller had in them, here 7 and
    // "x".
    double incremento = 7;
    std::string formato = "x";
    EXPECT_FALSE(Ajusta_Incremento_Eje_X(-1, incremento, formato));
    EXPECT_EQ(incremento, 7);
    EXPECT_EQ(formato, "x");
}

TEST(Ejes_Graficas, Pasos_De_Tiempo_Y_Valores)
{
    // Pairs of raw seconds and the rounded step, which goes up to the next rung: 61 passes one
    // minute and becomes 300. Past an hour the next rung is a whole day, then 30 days and 365
    // days.
    const double redondeos[][2] = {{0.5, 1},         {3, 5},         {59, 60},     {61, 300},
                                   {300, 600},       {700, 1800},    {2000, 3600}, {4000, 86400},
                                   {90000, 2592000}, {3e6, 31536000}};
    for (const auto& r : redondeos) EXPECT_EQ(Redondea_Paso_Tiempo(r[0]), r[1]) << r[0];
    // A 77-minute flight over 833 pixels: 26 labels, 178 s each, rounded to 5 minutes.
    EXPECT_EQ(Ajusta_Incremento_Tiempo(4628, 833), 300);
    // 4628 s is more than an hour, so it rounds up to a day.
    EXPECT_EQ(Ajusta_Incremento_Tiempo(4628, 20), 86400); // no room: the whole span
    // Each row is value range, pixels, expected step. The rows agree with a label per 32 pixels:
    // 64 pixels hold two, so 4.4 / 2 = 2.2 goes up to 2.5.
    const double valores[][3] = {{844, 342, 100}, {80, 171, 20}, {10, 320, 1},  {1, 320, 0.1},
                                 {0.9, 64, 0.5},  {7, 64, 5},    {4.4, 64, 2.5}};
    for (const auto& v : valores)
        EXPECT_DOUBLE_EQ(Paso_Eje_Valores(v[0], int(v[1])), v[2]) << v[0] << " " << v[1];
    // Raised 1-2-5 until 32 pixels apart.
    EXPECT_DOUBLE_EQ(Paso_Eje_Distancia(2, 24), 2);
    // The second argument is pixels per unit: steps of 0.5 and 1 give 12 and 24 pixels, too close,
    // and 2 gives 48.
    EXPECT_DOUBLE_EQ(Paso_Eje_Distancia(0.5, 24), 2);
    EXPECT_DOUBLE_EQ(Paso_Eje_Distancia(2, 5), 10);
    // Marks are multiples of the step inside the range, not offsets from its start, hence 300 to
    // 1100.
    const std::vector<double> m = Marcas_Eje(266, 1110, 100);
    ASSERT_EQ(m.size(), 9u);
    EXPECT_EQ(m.front(), 300);
    EXPECT_EQ(m.back(), 1100);
}

// The result is a stride through the points: 65 keeps 462 of 30000. It must not drop below 1, or a
// walk over the points could not advance.
TEST(Ejes_Graficas, Paso_De_Puntos)
{
    struct Caso {
        int n;
        double minimo, maximo;
        bool tiempo;
        int paso;
    } casos[] = {
        {10000, 0, 50, false, 1},              // up to 10000 points every point
        {30000, 0, 200, false, 65},            // 80 - trunc(30000 / (2 * 200) / 5)
        {10001, 0, 10002, false, 30},          // n - range = -1: 80 - (100 - 10 * 5)
        {20000, 45000.25, 45000.75, true, 40}, // 80 - trunc(20000 / 50 / 10)
        {66000, 0, 35, false, 1},              // 80 - 125 is raised to 1
    };
    for (const Caso& c : casos)
        EXPECT_EQ(Paso_Puntos_Calculado(c.n, c.minimo, c.maximo, c.tiempo), c.paso) << c.n << " " << c.maximo;
}

// True means the zoom step is refused. The arguments are the span in view, the span of the data
// and the direction, 1 for in and -1 for out.
TEST(Ejes_Graficas, Limite_Zoom)
{
    // The same units on both sides: a view of a tenth of the data may zoom both ways.
    EXPECT_FALSE(Limite_Zoom(0.1, 1, -1));
    EXPECT_FALSE(Limite_Zoom(0.1, 1, 1));
    // Far out only zooming in is allowed; far in only zooming out.
    EXPECT_TRUE(Limite_Zoom(101, 1, -1));
    EXPECT_FALSE(Limite_Zoom(101, 1, 1));
    EXPECT_TRUE(Limite_Zoom(1.0 / 400, 1, 1));
    EXPECT_FALSE(Limite_Zoom(1.0 / 400, 1, -1));
}

TEST(Ejes_Graficas, Formatos_De_Texto)
{
    // A 0 after the point forces the decimals up to it, so 0.5 gives "0.50", while a lone # drops
    // an empty decimal together with its point. Halves round away from zero here: 1234.5 gives
    // "1,235".
    struct Caso {
        double v;
        const char* formato;
        const char* texto;
    } casos[] = {{1234.5678, "#,##0.###", "1,234.568"},
                 {1234.5, "#,###", "1,235"},
                 {0.25, "#,##0.#0", "0.25"},
                 {0.5, "#,##0.#0", "0.50"},
                 {12, "#,##0.#", "12"},
                 {-3.5, "#,##0.#", "-3.5"},
                 {0, "#,###", "0"}};
    for (const Caso& c : casos)
        EXPECT_EQ(Formatea_Numero(c.v, c.formato), c.texto) << c.v << " " << c.formato;
    // 15 June 2019 12:34:56 (day 43631).
    const double t = 43631 + (12 * 3600 + 34 * 60 + 56) / 86400.0;
    // Seconds are cut, not rounded: 12:34:56 stays 12:34. The letters mm are minutes after hh but
    // the month before YYYY.
    EXPECT_EQ(Formatea_Fecha(t, "hh:mm"), "12:34");
    EXPECT_EQ(Formatea_Fecha(t, "hh:mm:ss"), "12:34:56");
    EXPECT_EQ(Formatea_Fecha(t, "hh:mm/dd"), "12:34/15");
    EXPECT_EQ(Formatea_Fecha(t, "mm/YYYY"), "06/2019");
}
