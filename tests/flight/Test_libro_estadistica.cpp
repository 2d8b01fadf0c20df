// The logbook's statistics by interval and period, its year and month nodes, the
// calendar's rows and day lists, and the glider polar.

#include "flight/Anys_meses_libro.h"
#include "flight/Cabecera_vol.h"
#include "flight/Libro_de_vuelo.h"
#include "flight/Polar.h"
#include "graphs/Graficas_barras.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// A logbook in memory whose flights are only their headers.
struct Libro {
    TLibro_de_Vuelos libro;
    // Appends a header in call order, not by date, and numbers it from 1. The reference lets a
    // test set further fields; the header stays in the logbook's list. The month nodes are not
    // refreshed here, so tests that look at them after adding flights call Actualiza_Anys_Meses.
    TCabeceraVol& Vuelo(const TTempsLocal& despegue, double duracion = 3600, double distancia = 10000)
    {
        auto* v = new TCabeceraVol(&libro);
        v->Id = libro.Num_Vuelos() + 1;
        v->Hora_Despegue = despegue;
        v->Duracion = duracion;
        v->Distancia_Total = distancia;
        libro.Vuelos.Inserta(v);
        return *v;
    }
    // The second result p is dropped. The call is expected to succeed for whatever id a test
    // passes, even 999, which just sums to 0.
    double Suma(int id, const TTemps& a, const TTemps& b)
    {
        double v = 0, p = 0;
        EXPECT_TRUE(libro.Suma_Campo_Intervalo(id, a, b, v, p));
        return v;
    }
};

// Noon by default keeps flights clear of the midnight limits; tests of those limits give the time.
TTempsLocal T(int a, int m, int d, int h = 12, int mi = 0, int s = 0)
{
    return TTempsLocal(a, m, d, h, mi, s);
}

TEST(EstadisticaLibro, IntervalsAreHalfOpenAndMeansAreWeighted)
{
    Libro l;
    l.Vuelo(T(2007, 3, 1, 0, 0, 0), 3600, 10000).Vario_Minimo = 0.5;
    // This is the last second of March, so together with the flight at midnight on the 1st it
    // covers both ends of the interval.
    l.Vuelo(T(2007, 3, 31, 23, 59, 59), 3600, 30000).Vario_Minimo = 0.2;
    // A take-off at midnight of the first counts in that month only.
    EXPECT_EQ(l.Suma(1001, T(2007, 3, 1, 0, 0, 0), T(2007, 4, 1, 0, 0, 0)), 2);
    // The end is excluded: the flight at exactly 1 March 00:00 is not counted in February.
    EXPECT_EQ(l.Suma(1001, T(2007, 2, 1, 0, 0, 0), T(2007, 3, 1, 0, 0, 0)), 0);
    // Total distance over total time: 40 km in 2 h is 20 km/h.
    EXPECT_NEAR(l.Suma(1009, T(2007, 1, 1), T(2008, 1, 1)) * 3.6, 20.0, 1e-9);
    // Field 1006 is a mean, not a sum: 7200 s over two flights is 3600.
    EXPECT_NEAR(l.Suma(1006, T(2007, 1, 1), T(2008, 1, 1)), 3600, 1e-9);
    // The lowest climb starts from 0.
    EXPECT_EQ(l.Suma(1004, T(2007, 1, 1), T(2008, 1, 1)), 0);
    EXPECT_EQ(l.Suma(999, T(2007, 1, 1), T(2008, 1, 1)), 0);
}

TEST(EstadisticaLibro, BarsPerPeriod)
{
    Libro l;
    l.Vuelo(T(2007, 3, 10));
    l.Vuelo(T(2007, 5, 2));
    l.Vuelo(T(2007, 5, 20));
    TValoresBarras b;
    TDatosGraficasBarras p;
    // With no dates in the request the chart runs from the first flight's month to the last one's,
    // and April keeps a bar of 0.
    l.libro.Estadistica_Periodos(b, p, nullptr);
    ASSERT_EQ(b.Num_Barras, 3);
    EXPECT_EQ(b.Etiquetas, (std::vector<std::string>{"03-07", "04-07", "05-07"}));
    EXPECT_EQ(b.Valores, (std::vector<double>{1, 0, 2}));
    EXPECT_EQ(b.Textos_Valor.size(), 3u);
    EXPECT_EQ(b.Titulo_X, "");

    // Days: 72 bars, no value texts from 50 bars on.
    p.Periodo = TTemps::Periodo_Dia;
    l.libro.Estadistica_Periodos(b, p, nullptr);
    // 10 March to 20 May, both included, is 22 + 30 + 20 = 72 days.
    EXPECT_EQ(b.Num_Barras, 72);
    // The same b held three texts from the monthly chart, so the call has to clear what an earlier
    // one left.
    EXPECT_TRUE(b.Textos_Valor.empty());

    // The request's dates bound the chart.
    p.Periodo = TTemps::Periodo_Mes;
    p.Inicio = T(2007, 4, 15);
    p.Fin = T(2007, 8, 1);
    l.libro.Estadistica_Periodos(b, p, nullptr);
    // Dates inside a month take in that month's bar: 15 April starts at 04-07 and 1 August still
    // adds 08-07. The March flight falls outside.
    EXPECT_EQ(b.Etiquetas, (std::vector<std::string>{"04-07", "05-07", "06-07", "07-07", "08-07"}));
    EXPECT_EQ(b.Valores, (std::vector<double>{0, 2, 0, 0, 0}));
}

TEST(EstadisticaLibro, OnlyEarlyFlightsDrawNoChart)
{
    Libro l;
    l.Vuelo(T(1995, 1, 1, 1, 1, 1));
    TValoresBarras b;
    l.libro.Estadistica_Periodos(b, TDatosGraficasBarras(), nullptr);
    // A count of -1 stands for no chart.
    EXPECT_EQ(b.Num_Barras, -1);
}

TEST(ArbolLibro, MonthsFromTheFirstTakeOffToToday)
{
    Libro l;
    TCabeceraVol& primero = l.Vuelo(T(2005, 11, 20));
    // One second separates this flight from the next, yet they belong to different months.
    l.Vuelo(T(2006, 6, 30, 23, 59, 59));
    l.Vuelo(T(2006, 7, 1, 0, 0, 0));
    // The date passed in plays the part of today, so the node counts do not depend on when the
    // test runs.
    l.libro.Actualiza_Anys_Meses(T(2007, 2, 10));
    ASSERT_EQ(l.libro.Anys.size(), 3u);
    size_t meses = 0;
    for (auto& a : l.libro.Anys) meses += a->Meses.size();
    // November 2005 to February 2007 is 2 + 12 + 2 months, the empty ones included.
    EXPECT_EQ(meses, 16u);
    EXPECT_EQ(l.libro.Anys[0]->Meses.size(), 2u);
    EXPECT_EQ(l.libro.Busca_Mes(2005, 11)->Vuelos, std::vector<TCabeceraVol*>{&primero});
    EXPECT_EQ(l.libro.Busca_Mes(2006, 6)->Vuelos.size(), 1u);
    EXPECT_EQ(l.libro.Busca_Mes(2006, 7)->Vuelos.size(), 1u);
    EXPECT_EQ(l.libro.Busca_Mes(2007, 1)->Vuelos.size(), 0u);

    // A month without flights answers 0; the year counts its months.
    TValCampo v;
    EXPECT_TRUE(l.libro.Busca_Mes(2007, 1)->Retorna_Val_Campo_Global(1001, v, true, false));
    EXPECT_EQ(v.valor, 0);
    EXPECT_TRUE(l.libro.Anys[1]->Retorna_Val_Campo_Global(1001, v, true, false));
    EXPECT_EQ(v.valor, 2);

    // A later take-off still gets its month; no node is dropped.
    l.Vuelo(T(2007, 5, 3));
    // The date is still February, so the May node must come from the flight itself; the range runs
    // to the later of the two.
    l.libro.Actualiza_Anys_Meses(T(2007, 2, 10));
    ASSERT_NE(l.libro.Busca_Mes(2007, 5), nullptr);
    EXPECT_EQ(l.libro.Busca_Mes(2007, 5)->Vuelos.size(), 1u);
}

// The data tree shows the years and months that hold flights, not every month up to
// today; the empty months stay for the calendar and the statistics.
TEST(ArbolLibro, TheTreeListsOnlyTheYearsAndMonthsThatHoldFlights)
{
    Libro l;
    l.Vuelo(T(2005, 11, 20));
    l.Vuelo(T(2006, 6, 30));
    l.Vuelo(T(2006, 7, 1, 0, 0, 0));
    VectorP<TElementoGPS> anys(4, 4, false);
    // Actualiza_Anys_Meses is not called before this, so the tree has to be right without it.
    l.libro.Retorna_Hijos(anys);
    std::vector<std::string> arbol;
    for (int i = 0; i < anys.Num(); i++) {
        // A cast to a reference throws on a node of another type, which fails the test instead of
        // reading a wrong object.
        auto& anyo = dynamic_cast<TAnysLibroVol&>(anys.Elem(i));
        std::string linea = std::to_string(anyo.Anyo()) + ":";
        VectorP<TElementoGPS> meses(4, 4, false);
        anyo.Retorna_Hijos(meses);
        // Num_Hijos has to agree with the filtered list, not with the size of Meses: 2005 has
        // nodes for November and December but one child.
        EXPECT_EQ(anyo.Num_Hijos(), meses.Num());
        for (int m = 0; m < meses.Num(); m++)
            linea += " " + std::to_string(dynamic_cast<TMesesLibroVol&>(meses.Elem(m)).Inicio().Mes);
        arbol.push_back(linea);
    }
    // Empty years after 2006 are left out, which keeps this result the same whatever today's date
    // is.
    EXPECT_EQ(arbol, (std::vector<std::string>{"2005: 11", "2006: 6 7"}));
    EXPECT_NE(l.libro.Busca_Mes(2006, 1), nullptr) << "the calendar still has the empty months";
}

TEST(ArbolLibro, EmptyLogbookHasTheCurrentMonthAndChildrenAreInTakeOffOrder)
{
    // Month captions follow the system's language; English here.
    ::setenv("LC_ALL", "C", 1);
    Libro l;
    l.libro.Actualiza_Anys_Meses(T(2010, 3, 4));
    ASSERT_EQ(l.libro.Anys.size(), 1u);
    ASSERT_EQ(l.libro.Anys[0]->Meses.size(), 1u);
    DString nombre;
    l.libro.Anys[0]->Meses[0]->Retorna_Nombre(nombre);
    EXPECT_STREQ(nombre.c_str(), "March - 2010");

    // The variable names do not follow the insertion order, which is c, a, b, d. Sorting by
    // take-off gives d, c, a, b; a and b share a time and keep the order they were added in.
    TCabeceraVol& c = l.Vuelo(T(2010, 3, 5, 14, 0, 0));
    TCabeceraVol& a = l.Vuelo(T(2010, 3, 6, 9, 30, 0));
    TCabeceraVol& b = l.Vuelo(T(2010, 3, 6, 9, 30, 0));
    TCabeceraVol& d = l.Vuelo(T(2010, 3, 5, 10, 0, 0));
    l.libro.Actualiza_Anys_Meses(T(2010, 3, 10));
    VectorP<TElementoGPS> hijos(4, 4, false);
    l.libro.Busca_Mes(2010, 3)->Retorna_Hijos(hijos);
    ASSERT_EQ(hijos.Num(), 4);
    EXPECT_EQ(&hijos.Elem(0), &d);
    EXPECT_EQ(&hijos.Elem(1), &c);
    EXPECT_EQ(&hijos.Elem(2), &a);
    EXPECT_EQ(&hijos.Elem(3), &b);

    // Calendar days: 10:00 above 15:00 whatever the order they came in.
    const auto dias = Vuelos_Dias_Mes(l.libro, 2010, 3);
    ASSERT_EQ(dias.size(), 31u);
    // The lists are indexed by day minus one, so 4 is the 5th and 5 is the 6th.
    EXPECT_EQ(dias[4], (std::vector<TCabeceraVol*>{&d, &c}));
    EXPECT_EQ(dias[5].size(), 2u);
}

TEST(CalendarioLibro, RowsOfAMonth)
{
    // Rows are weeks starting on Monday. July 2007 starts on a Sunday: 6 blank cells + 31 days =
    // 37, hence 6 rows. February 2015 also starts on a Sunday and needs 5 rows, where weeks from
    // Sunday would need 4. February 2100 starts on a Monday and fits in 4 because 2100 is not a
    // leap year.
    const struct {
        int anyo, mes, filas;
    } casos[] = {{2007, 2, 5}, {2007, 7, 6}, {2010, 2, 4}, {2000, 2, 5}, {2100, 2, 4}, {2021, 2, 4}, {2015, 2, 5}};
    for (const auto& c : casos) EXPECT_EQ(Filas_Calendario(c.anyo, c.mes), c.filas) << c.anyo << "-" << c.mes;
}

class PolarFichero : public ::testing::Test {
protected:
    // The counter gives every call its own file, so a test can hold several at once. The path is
    // noted for TearDown, which runs even when an ASSERT ends the test early.
    std::string Fichero(const char* texto)
    {
        const std::string p = (std::filesystem::temp_directory_path() /
                               ("zarvo_polar_" + std::to_string(::getpid()) + "_" + std::to_string(n_++) + ".pol"))
                                  .string();
        std::ofstream(p, std::ios::binary) << texto;
        ficheros_.push_back(p);
        return p;
    }
    void TearDown() override
    {
        for (const auto& f : ficheros_) std::filesystem::remove(f);
    }
    std::vector<std::string> ficheros_;
    int n_ = 0;
};

TEST_F(PolarFichero, ReadsSortsAndFits)
{
    TPolar polar;
    DString error;
    // The points come in the order 50, 40, 30 to show the sorting. The skipped first line holds a
    // valid point, so reading it would give four; spaces around the name and a fourth value are
    // accepted.
    ASSERT_TRUE(polar.Abre(TStringNomFitx(Fichero("Point=20,1,1\r\n Point = 50,1.6,1\r\nPoint=40,1.2,0,9\r\n"
                                                  "Point=45,,1\r\n; Point=60,3,1\r\nOther=1,2,3\r\n"
                                                  "Point=30,1.0,1\r\n")
                                              .c_str()),
                           error, nullptr));
    // The first line is skipped; the empty value and the comment add nothing.
    ASSERT_EQ(polar.Puntos.Num(), 3);
    EXPECT_EQ(polar.Puntos.Elem(0).Velocidad, 30);
    EXPECT_EQ(polar.Puntos.Elem(1).Velocidad, 40);
    EXPECT_EQ(polar.Puntos.Elem(1).Marca, 0);
    EXPECT_EQ(polar.Puntos.Elem(2).Velocidad, 50);
    ASSERT_NE(polar.Formula(), nullptr);
    // The three points lie exactly on this curve, with speed in km/h and sink in m/s: at 40, 1.6 -
    // 2 + 1.6 = 1.2.
    EXPECT_NEAR(polar.Formula()->A, 0.001, 1e-12);
    EXPECT_NEAR(polar.Formula()->B, -0.05, 1e-12);
    EXPECT_NEAR(polar.Formula()->C, 1.6, 1e-12);

    const double pi = 3.14159265358979323846;
    // Without wind the best speed is the root of (C - vertical) / A: 1.6 / 0.001 gives 40 km/h,
    // and 1.1 / 0.001 gives 33.17. Wind is passed in m/s; along the course, +10 km/h lowers the
    // speed to 36.90 and -10 raises it to 44.64, while wind at a right angle leaves it at 40.
    const struct {
        double vertical, viento, rumbo, kmh;
    } casos[] = {{0, 0, 0, 40.00}, {0.5, 0, 0, 33.17}, {0, 10 / 3.6, 0, 36.90}, {0, -10 / 3.6, 0, 44.64},
                 {0, 10 / 3.6, pi / 2, 40.00}};
    for (const auto& c : casos)
        EXPECT_NEAR(polar.Velocidad_Optima(c.vertical, c.rumbo, c.viento, 0) * 3.6, c.kmh, 0.005) << c.vertical;
    // No tangent: r below 0.
    EXPECT_EQ(polar.Velocidad_Optima(2, 0, 0, 0), 0);

    // Written and read back: the same points; a second file replaces them.
    polar.fichero = TStringNomFitx(Fichero("").c_str());
    ASSERT_TRUE(polar.Gravate(error, nullptr));
    TPolar otra;
    ASSERT_TRUE(otra.Abre(polar.fichero, error, nullptr));
    ASSERT_EQ(otra.Puntos.Num(), 3);
    EXPECT_EQ(otra.Puntos.Elem(2).Descenso, 1.6);
    // Opening into an object that already holds three points must leave one, not four. The version
    // line is the skipped first line.
    ASSERT_TRUE(otra.Abre(TStringNomFitx(Fichero("version= 1 \r\n Point=35,1,1\r\n").c_str()), error, nullptr));
    EXPECT_EQ(otra.Puntos.Num(), 1);
}

TEST_F(PolarFichero, NoFormulaWithoutThreeSpeedsOrATangent)
{
    // The second case has four points but two distinct speeds, which do not fix a parabola. The
    // third does fit one, with A = 0.001, B = -0.01 and C = -0.5, so C/A is -500 and has no root.
    const char* casos[] = {"v\r\nPoint=30,1,1\r\nPoint=40,1.2,1\r\n",
                           "v\r\nPoint=30,1,1\r\nPoint=30,1.1,1\r\nPoint=40,1.2,1\r\nPoint=40,1.3,1\r\n",
                           // No line from the origin touches it: C/A below 0.
                           "v\r\nPoint=30,0.1,1\r\nPoint=40,0.7,1\r\nPoint=50,1.5,1\r\n"};
    for (const char* texto : casos) {
        TPolar polar;
        DString error;
        // Such a file still opens; what is missing is the formula, and the best speed then answers
        // 0.
        ASSERT_TRUE(polar.Abre(TStringNomFitx(Fichero(texto).c_str()), error, nullptr));
        EXPECT_EQ(polar.Formula(), nullptr) << texto;
        EXPECT_EQ(polar.Velocidad_Optima(0, 0, 0, 0), 0);
    }
    TPolar polar;
    DString error;
    EXPECT_FALSE(polar.Abre(TStringNomFitx("/nonexistent/none.pol"), error, nullptr));
    // The message has to name the file that could not be opened.
    EXPECT_NE(std::string(error.c_str()).find("none.pol"), std::string::npos);
}

} // namespace
