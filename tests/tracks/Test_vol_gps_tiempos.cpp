/*
 * Checks what a track does with time: finding the point at an instant, interpolating its state
 * there, turning a selection by time or distance into point indices, moving the track to another
 * date, two-point summary tracks and local time. The helpers build short tracks whose times are
 * seconds from a fixed UTC base. Values derived from the points, such as whether the times
 * increase, come from a recalculation, so it has to be run after points are added or a time is
 * changed by hand.
 */
#include "data/Campos.h"
#include "tracks/Punt_vol.h"
#include "tracks/Vol_gps.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <numbers>
#include <string>

namespace {

const TTempsUTC Base(2024, 7, 3, 10, 0, 0);

// Works on a copy, so the shared base is never moved. Negative seconds give instants before it.
TTempsUTC Mas(double s, const TTempsUTC& base = Base)
{
    TTempsUTC t = base;
    t.Suma_Segundos(TDifTemps(s));
    return t;
}

void Anyade(TVolGPS& t, double lon, double lat, double alt, double s, const TTempsUTC& base = Base)
{
    // Created with new and handed to the track, and not freed here. Longitude comes before
    // latitude in the arguments and in TPuntoCoord.
    auto* q = new TPuntVol(&t);
    q->Posicion = TPuntoCoord(float(lon), float(lat));
    q->Hora = Mas(s, base);
    q->Pon_Altitudes(alt);
    t.Anyadir_Punto(q, -1, false);
}

void Recalcula(TVolGPS& t)
{
    // Raised by hand because a test may write a point's time directly, and nothing in such an
    // assignment tells the track that its derived values are out of date.
    t.Recalcular = 1;
    t.Recalculate();
}

// Four points east then north, 10 s apart, on the central meridian of a UTM zone (no
// grid convergence) and near the equator (fine float positions).
void Ele(TVolGPS& t)
{
    // A thousandth of a degree is about 111 m here in both directions, so the points lie at 0,
    // 111, 222 and 333 m along the track.
    Anyade(t, 3.000, 1.000, 100, 0);
    Anyade(t, 3.001, 1.000, 110, 10);
    Anyade(t, 3.002, 1.000, 120, 20);
    Anyade(t, 3.002, 1.001, 130, 30);
    Recalcula(t);
}

// Sets the process to Madrid time for one test and puts the old zone back in TearDown, which runs
// even when an ASSERT ends the test early.
class ZonaMadrid : public ::testing::Test {
protected:
    void SetUp() override
    {
        const char* tz = std::getenv("TZ");
        // Kept as a string, since the pointer from getenv may not survive the setenv below. hubo_
        // tells an unset variable from an empty one.
        if (tz) antes_ = tz;
        hubo_ = tz != nullptr;
        setenv("TZ", "Europe/Madrid", 1);
        tzset();
    }
    void TearDown() override
    {
        if (hubo_)
            setenv("TZ", antes_.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    std::string antes_;
    bool hubo_ = false;
};

} // namespace

TEST(Tiempos, BuscaPuntoHoraBiseccionYRecorrido)
{
    TVolGPS t(nullptr);
    for (int i = 0; i < 7; i++) Anyade(t, 6, 45 + i * 0.001, 100, i * 10);
    Recalcula(t);
    ASSERT_TRUE(t.Horas_Crecientes);
    struct Caso {
        double s;
        bool sin_limites;
        int indice;
    };
    // Points are at 0, 10, ... 60 s, and the answer is the first one at or after the time: 15 s
    // gives index 2, at 20 s. Outside the track the answer is -1, or the nearest end when
    // sin_limites is true.
    const Caso casos[] = {{-5, false, -1}, {-5, true, 0}, {0, false, 0}, {15, false, 2},
                          {60, false, 6}, {61, false, -1}, {61, true, 6}};
    for (const Caso& c : casos) {
        EXPECT_EQ(t.Busca_Punto_Hora(Mas(c.s), c.sin_limites), c.indice) << c.s;
        // The scan (times not known to be increasing) gives the same answers.
        t.Horas_Crecientes = 0;
        EXPECT_EQ(t.Busca_Punto_Hora(Mas(c.s), c.sin_limites), c.indice) << c.s;
        t.Horas_Crecientes = 1;
    }
    // Times that go back: the first point at or after the time in index order.
    t.Punto(2).Hora = Mas(45);
    Recalcula(t);
    EXPECT_FALSE(t.Horas_Crecientes);
    // The times are now 0, 10, 45, 30, 40, 50, 60. Looking for 25, index 2 is the first that is
    // not earlier, although index 3 is nearer in time.
    EXPECT_EQ(t.Busca_Punto_Hora(Mas(25), false), 2);
    TVolGPS vacio(nullptr);
    // With no points there is no end to fall back on, so even a search without limits gives -1.
    EXPECT_EQ(vacio.Busca_Punto_Hora(Base, true), -1);
}

TEST(Tiempos, EstadoEnUnaHora)
{
    TVolGPS t(nullptr);
    Ele(t);
    TDatosPosTrack d;
    // Asks for everything except attachments and the extra field.
    d.Mascara = ~(TDatosPosTrack::Pide_Adjuntos | TDatosPosTrack::Pide_Campo);
    // Before the first point.
    ASSERT_TRUE(t.Interpola_Punto_Tiempo(Mas(-5), d));
    EXPECT_EQ(d.Interpolado, 0);
    EXPECT_FLOAT_EQ(d.Posicion.longitud, 3.0f);
    EXPECT_EQ(d.Altitud_GPS, 100);
    EXPECT_EQ(d.Vario, t.Retorna_Vario(0));
    EXPECT_EQ(d.Velocidad, 0);
    EXPECT_EQ(d.Rumbo, 0);
    // Half way along the first leg: east, and after its middle blending towards the
    // next leg (also east).
    ASSERT_TRUE(t.Interpola_Punto_Tiempo(Mas(5), d));
    EXPECT_EQ(d.Interpolado, 1);
    EXPECT_NEAR(d.Posicion.longitud, 3.0005, 1e-6);
    EXPECT_NEAR(d.Altitud_GPS, 105, 1e-6);
    // East is 0, and rounding may put the course just under a full turn. Adding 0.01 before fmod
    // brings both sides together: 2 pi - 0.001 becomes 0.009.
    EXPECT_NEAR(std::fmod(d.Rumbo + 0.01, 2 * std::numbers::pi), 0.01, 0.01);
    // At a point: its values.
    ASSERT_TRUE(t.Interpola_Punto_Tiempo(Mas(20), d));
    EXPECT_NEAR(d.Altitud_GPS, 120, 1e-6);
    // In the middle of the last leg (north): heading pi/2; a quarter in, blended
    // with the leg before (east) half way.
    ASSERT_TRUE(t.Interpola_Punto_Tiempo(Mas(25), d));
    EXPECT_NEAR(d.Rumbo, std::numbers::pi / 2, 0.01);
    ASSERT_TRUE(t.Interpola_Punto_Tiempo(Mas(20), d));
    // At the start of the last leg the course is half way between east (0) and north (pi/2), hence
    // pi/4.
    EXPECT_NEAR(d.Rumbo, std::numbers::pi / 4, 0.01);
    // After the last point: 1.5 s sets the flag, 0.5 s does not.
    ASSERT_TRUE(t.Interpola_Punto_Tiempo(Mas(31.5), d));
    EXPECT_EQ(d.Despues_Final, 1);
    EXPECT_NEAR(d.Altitud_GPS, 130, 1e-6);
    ASSERT_TRUE(t.Interpola_Punto_Tiempo(Mas(30.5), d));
    EXPECT_EQ(d.Despues_Final, 0);
    EXPECT_NEAR(d.Altitud_GPS, 130, 1e-6);

    // Two points at one time give the earlier one; two within 0.1 m give heading 0.
    TVolGPS mismo(nullptr);
    Anyade(mismo, 6, 45, 100, 0);
    // As a float 6.0000001 is exactly 6, so the points share position and time. The altitudes, 100
    // and 200, show which of them was used.
    Anyade(mismo, 6.0000001, 45, 200, 0);
    Recalcula(mismo);
    ASSERT_TRUE(mismo.Interpola_Punto_Tiempo(Mas(0), d));
    EXPECT_EQ(d.Interpolado, 0);
    ASSERT_TRUE(mismo.Interpola_Punto_Tiempo(Mas(0.5), d));
    EXPECT_EQ(d.Interpolado, 1);
    EXPECT_NEAR(d.Altitud_GPS, 100, 1e-6);
    EXPECT_EQ(d.Rumbo, 0);
    TVolGPS vacio(nullptr);
    EXPECT_FALSE(vacio.Interpola_Punto_Tiempo(Base, d));
}

TEST(Tiempos, Selecciones)
{
    TVolGPS t(nullptr);
    Ele(t);
    int a, b;
    TSeleccionTrack s;
    EXPECT_TRUE(s.Es_Vacia());
    s.Hora_Inicio = Mas(-100);
    s.Hora_Final = Mas(100);
    // False means that the selection covers the whole track and so restricts nothing; the indices
    // are filled in all the same.
    EXPECT_FALSE(t.Indices_Seleccion(s, a, b));
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 3);
    s.Hora_Inicio = Mas(5);
    s.Hora_Final = Mas(15);
    EXPECT_TRUE(t.Indices_Seleccion(s, a, b));
    EXPECT_EQ(a, 1);
    // The end is the first point at or after 15 s, so the range reaches index 2, at 20 s, beyond
    // the time selected.
    EXPECT_EQ(b, 2);
    s.Hora_Final = Mas(100);
    EXPECT_TRUE(t.Indices_Seleccion(s, a, b));
    EXPECT_EQ(b, 3);

    TSeleccionTrack d;
    d.Por_Distancia = true;
    d.Distancia_Inicio = 500;
    d.Distancia_Final = 200;
    // A reversed range counts as empty until Normaliza swaps its ends.
    EXPECT_TRUE(d.Es_Vacia());
    d.Normaliza();
    EXPECT_EQ(d.Distancia_Inicio, 200);
    EXPECT_EQ(d.Distancia_Final, 500);
    EXPECT_FALSE(d.Es_Vacia());
    d.Distancia_Inicio = d.Distancia_Final = 0;
    EXPECT_TRUE(d.Es_Vacia());
    d.Distancia_Inicio = 50; // points at 0, 111, 222 and 333 m
    d.Distancia_Final = 150;
    EXPECT_TRUE(t.Indices_Seleccion(d, a, b));
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);
    TRectCoord r;
    TSeleccionTrack corta = d;
    corta.Distancia_Inicio = 10;
    corta.Distancia_Final = 50;
    t.Extension_Seleccion(r, corta);
    EXPECT_FALSE(r.Es_Valido()); // no point lies within 10..50 m
    t.Extension_Seleccion(r, d);
    EXPECT_TRUE(r.Es_Valido());
}

TEST(Tiempos, NuevaFechaPasandoMedianoche)
{
    TVolGPS t(nullptr);
    const TTempsUTC tarde(2020, 3, 1, 23, 59, 0);
    Anyade(t, 6, 45, 100, 0, tarde);
    Anyade(t, 6, 45.001, 100, 30, tarde);
    Anyade(t, 6, 45.002, 100, 90, tarde); // 00:00:30 the next day
    Recalcula(t);
    t.Sin_Hora = 1;
    t.Pon_Fecha_Inicio(TTempsLocal(2024, 12, 31, 0, 0, 0));
    // The first point keeps its time of day and takes the new date; the rest keep their distance
    // from it. The third, 90 s later, therefore falls in the next year.
    EXPECT_EQ(t.Punto(0).Hora, TTempsUTC(2024, 12, 31, 23, 59, 0));
    EXPECT_EQ(t.Punto(1).Hora, TTempsUTC(2024, 12, 31, 23, 59, 30));
    EXPECT_EQ(t.Punto(2).Hora, TTempsUTC(2025, 1, 1, 0, 0, 30));
    EXPECT_FALSE(t.Sin_Hora);
    EXPECT_FALSE(t.Datos_Originales);
}

TEST(Tiempos, Resumen)
{
    TVolGPS t(nullptr);
    t.Crea_Resumen(Base, TDifTemps(3600));
    ASSERT_EQ(t.Num(), 2);
    EXPECT_TRUE(t.Solo_Resumen);
    EXPECT_DOUBLE_EQ(t.Retorna_Duracion().Segundos, 3600);
    EXPECT_EQ(t.Altitud_Minima, 0);
    // Marked as saved first, so that the modified state below can come only from the field just
    // assigned.
    t.Marca_Guardado();
    t.Asigna_Val_Campo_Texto(101, "Ana", 0);
    EXPECT_EQ(t.Piloto, DString("Ana"));
    EXPECT_TRUE(t.Esta_Modificado());
    // Writing the duration of a summary moves its end: two hours is 7200 s. A normal track refuses
    // this, since its duration follows from its points.
    t.Asigna_Val_Campo_Texto(108, "02:00:00", 0);
    EXPECT_DOUBLE_EQ(t.Retorna_Duracion().Segundos, 7200);
    EXPECT_TRUE(t.Campo_Editable(108));
    EXPECT_TRUE(t.Campo_Editable(101));
    EXPECT_FALSE(t.Campo_Editable(190));
    TVolGPS normal(nullptr);
    EXPECT_FALSE(normal.Campo_Editable(108));
}

TEST_F(ZonaMadrid, HoraLocalConElDesfaseDeSuFecha)
{
    for (auto [mes, desfase] : {std::pair{1, 3600.0}, std::pair{7, 7200.0}}) {
        TVolGPS t(nullptr);
        const TTempsUTC base(2023, mes, 15, 12, 0, 0);
        Anyade(t, 6, 45, 100, 0, base);
        Anyade(t, 6, 45.001, 100, 10, base);
        Recalcula(t);
        TValCampo utc, local;
        // Point fields 2 and 35 give the same instant in UTC and in local time, as seconds, so
        // their difference is the offset.
        ASSERT_TRUE(t.Retorna_Val_Campo_Punto(2, 1, utc, true, false));
        ASSERT_TRUE(t.Retorna_Val_Campo_Punto(35, 1, local, true, false));
        EXPECT_DOUBLE_EQ(local.valor - utc.valor, desfase) << mes;
        // The track's zone has the opposite sign, UTC minus local: -3600 s in January. That is why
        // the -3 hours set below put local time three hours ahead, whatever the system zone says.
        EXPECT_DOUBLE_EQ(-t.Retorna_Zona_Horaria().Segundos, desfase) << mes;
        // A zone of its own wins.
        t.Pon_Zona_Horaria(TDifTemps(-3 * 3600));
        ASSERT_TRUE(t.Retorna_Val_Campo_Punto(35, 1, local, true, false));
        EXPECT_DOUBLE_EQ(local.valor - utc.valor, 3 * 3600);
    }
}
