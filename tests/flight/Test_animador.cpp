// The replay animator on small flights: the clock in both time modes, the speed
// factors, pause and the fast modes, the landed icon following the clock, the finish
// and restart, section jumps and the field values of the followed flight.
#include "Vuelos_prueba.h"
#include "drawing/Vista_prueba.h"

#include "app/settings/Config.h"
#include "data/Campos.h"
#include "drawing/Imagen_ig.h"
#include "flight/Animador.h"
#include "tracks/Tramos_track.h"
#include "tracks/Vec_vuelos.h"

#include <gtest/gtest.h>

namespace {

using flight_prueba::Track;
using TSit = TAnimador::TSituacion;

// Two straight flights of 101 points, one second apart; the second starts later by
// `retraso` seconds.
class Animador : public ::testing::Test {
protected:
    void SetUp() override
    {
        ConfigGPS->Velocidad = 10.0;
        ConfigGPS->Animation_Time_Mode = 0;
        ConfigGPS->Restart_when_Finish = false;
        Prepara_Vista_UTM(dc, 32);
        imagen.Crea(400, 400, 32);
        animador.Asigna_Vuelos(&vuelos);
        animador.Evento_Fin = [this] { fines++; };
    }
    void TearDown() override
    {
        ConfigGPS->Animation_Time_Mode = 0;
        ConfigGPS->Restart_when_Finish = false;
    }
    TVolGPS& Anyade(double retraso, double lon0)
    {
        std::vector<std::pair<double, double>> p;
        for (int i = 0; i <= 100; i++) p.emplace_back(lon0 + i * 1e-4, 46.0);
        auto t = Track(p);
        for (int i = 0; i < t->Num_Puntos(); i++) t->Punto(i).Hora.Suma_Segundos(retraso);
        t->Recalculate();
        t->Pon_Flag(Flag_Visible, true);
        t->fichero = ("vuelo" + std::to_string(vuelos.Vuelos.Num()) + ".igc").c_str();
        TVolGPS& r = *t;
        vuelos.Anyadir(t.release(), -1);
        return r;
    }
    double Reloj() { return animador.Tiempo_Vuelo(0).A_Segundos_1970(); }
    void Pinta()
    {
        dc.Centra_Coord_Escala(vuelos.Vuelo(0).Punto(50).Posicion, 0.2);
        dc.Push_Imagen(imagen);
        animador.Pinta(dc);
        dc.Pop_HDC();
    }

    TVecVuelos vuelos;
    TAnimador animador;
    IDC_ZarvoGPS dc;
    TImagenIG imagen;
    int fines = 0;
};

TEST_F(Animador, NoFlightNoPlay)
{
    EXPECT_FALSE(animador.Inicia());
    EXPECT_EQ(animador.Estado(), 3);
}

// One clock from the earliest start: the later flight waits on its first point, and
// each 200 ms step adds speed x 0.2 s (x 20 fast, x -20 back).
TEST_F(Animador, RealTimeOneClockAndSpeedFactors)
{
    Anyade(0, 7.0);
    Anyade(86400 + 30, 7.1);
    ASSERT_TRUE(animador.Inicia());
    const double inicio = vuelos.Vuelo(0).Retorna_Hora_Inicio().A_Segundos_1970();
    EXPECT_DOUBLE_EQ(Reloj(), inicio);
    TPuntoCoord p;
    EXPECT_EQ(animador.Situacion(1, p), TSit::Esperando);
    struct {
        int accion; // 0 play, 1 fast forward, 2 rewind
        double delta;
        int estado;
    } const casos[] = {{0, 2, 1}, {1, 40, 5}, {2, -40, 4}, {0, 2, 1}};
    for (const auto& c : casos) {
        if (c.accion == 0) animador.Inicia();
        if (c.accion == 1) animador.Avance_Rapido();
        if (c.accion == 2) animador.Retrocede();
        const double antes = Reloj();
        animador.Avanza(dc, true, 200);
        EXPECT_NEAR(Reloj() - antes, c.delta, 1e-3);
        EXPECT_EQ(animador.Estado(), c.estado);
    }
    EXPECT_EQ(animador.Situacion(0, p), TSit::Volando);
}

// Fast forward or rewind while paused plays again, at the faster speed.
TEST_F(Animador, FastModesResumeAPausedReplay)
{
    Anyade(0, 7.0);
    animador.Inicia();
    for (bool rapido : {true, false}) {
        animador.Pausa();
        EXPECT_EQ(animador.Estado(), 2);
        EXPECT_EQ(animador.Factor_Velocidad(), 0);
        EXPECT_TRUE(rapido ? animador.Avance_Rapido() : animador.Retrocede());
        EXPECT_EQ(animador.Estado(), rapido ? 5 : 4);
        EXPECT_DOUBLE_EQ(animador.Factor_Velocidad(), rapido ? 200 : -200);
    }
}

// Same start: every flight at its own start plus one offset; a start at a time
// with a followed flight takes the offset from that flight.
TEST_F(Animador, SameStartOffsets)
{
    ConfigGPS->Animation_Time_Mode = 1;
    TVolGPS& a = Anyade(0, 7.0);
    TVolGPS& b = Anyade(3 * 86400 + 7, 7.1);
    animador.Inicia();
    animador.Avanza(dc, true, 1000);
    EXPECT_NEAR(animador.Tiempo_Vuelo(0).A_Segundos_1970() - a.Retorna_Hora_Inicio().A_Segundos_1970(), 10, 1e-3);
    EXPECT_NEAR(animador.Tiempo_Vuelo(1).A_Segundos_1970() - b.Retorna_Hora_Inicio().A_Segundos_1970(), 10, 1e-3);
    animador.Inicia_En_Tiempo(b.Hora_Punto(40), 1);
    EXPECT_NEAR(animador.Tiempo_Vuelo(0).A_Segundos_1970(), a.Hora_Punto(40).A_Segundos_1970(), 1e-3);
    EXPECT_EQ(animador.Seguido(), 1);
}

// The landed icon comes after the last point and goes again when the clock goes
// back into the flight; the finish event fires once every flight has ended.
TEST_F(Animador, LandedIconFollowsTheClock)
{
    Anyade(0, 7.0);
    animador.Inicia();
    animador.Avanza(dc, true, 10500); // 105 s: past the end and its margin
    Pinta();
    ASSERT_NE(animador.Estado_Vuelo(0), nullptr);
    EXPECT_TRUE(animador.Estado_Vuelo(0)->Icono.Es_Caido());
    EXPECT_EQ(fines, 1);
    animador.Retrocede();
    animador.Avanza(dc, true, 200); // back 40 s: 65 s into the flight
    Pinta();
    EXPECT_FALSE(animador.Estado_Vuelo(0)->Icono.Es_Caido());
    EXPECT_EQ(fines, 1);
}

TEST_F(Animador, RestartWhenEveryFlightHasEnded)
{
    ConfigGPS->Restart_when_Finish = true;
    Anyade(0, 7.0);
    Anyade(20, 7.1);
    animador.Inicia();
    const double inicio = Reloj();
    animador.Avanza(dc, true, 11000);
    EXPECT_NEAR(Reloj() - inicio, 110, 1e-3);
    animador.Avanza(dc, true, 1500);
    EXPECT_DOUBLE_EQ(Reloj(), inicio);
    EXPECT_EQ(animador.Estado(), 1);
    // A flight that cannot be positioned is left out, its visible flag untouched.
    vuelos.Anyadir(new TVolGPS(nullptr), -1);
    vuelos.Vuelo(2).Pon_Flag(Flag_Visible, true);
    Pinta();
    EXPECT_TRUE(vuelos.Vuelo(2).Tiene_Flag(Flag_Visible));
    EXPECT_EQ(animador.Estado_Vuelo(2), nullptr);
}

TEST_F(Animador, SectionJumpsOnlyWithOneFlight)
{
    TVolGPS& a = Anyade(0, 7.0);
    TListaTtramosVol& tramos = a.Retorna_Tramos();
    tramos.Vacia();
    for (auto [i, j] : {std::pair{0, 30}, {30, 60}, {60, 100}}) tramos.Inserta(new TTransicion(&a, i, j));
    animador.Inicia();
    animador.Avanza(dc, true, 4000); // 40 s: the second section
    EXPECT_TRUE(animador.Tramo_Siguiente());
    EXPECT_DOUBLE_EQ(Reloj(), a.Hora_Punto(60).A_Segundos_1970());
    EXPECT_TRUE(animador.Tramo_Anterior());
    EXPECT_DOUBLE_EQ(Reloj(), a.Hora_Punto(30).A_Segundos_1970());
    Anyade(0, 7.1);
    EXPECT_FALSE(animador.Tramo_Siguiente());
}

TEST_F(Animador, FieldsOfTheFollowedFlight)
{
    Anyade(0, 7.0);
    animador.Inicia();
    TValCampo v;
    // Nothing drawn yet: answered with nothing.
    EXPECT_TRUE(animador.Retorna_Val_Campo_Global(41, v, true, false));
    Pinta();
    EXPECT_TRUE(animador.Retorna_Val_Campo_Global(605, v, true, false));
    EXPECT_FALSE(v.texto.Es_Vacia());
    EXPECT_TRUE(animador.Retorna_Val_Campo_Global(41, v, true, false));
    EXPECT_NEAR(v.valor, 1000, 1e-6);
}

} // namespace
