#include "app/settings/Config.h"
#include "app/view/Simulador_moving_map.h"
#include "coords/Datums.h"
#include "tracks/Datos_gps_actual.h"
#include "tracks/Vol_gps.h"

#include <gtest/gtest.h>

namespace {

constexpr const char* Tri = ZARVO_TESTDATA "/flights/tri.igc";

class Simulador : public ::testing::Test {
protected:
    void SetUp() override
    {
        DString error;
        if (Lista_Datums().Num_Datums() == 0) {
            ASSERT_TRUE(Lista_Datums().Lee(error)) << error.c_str();
        }
        ASSERT_TRUE(referencia.Abre_Fichero(TStringNomFitx(Tri), error, nullptr, false)) << error.c_str();
    }
    void TearDown() override { ConfigGPS->Tipo_Simulador_Movingmap = 1; }
    TVolGPS referencia{nullptr, TVolGPS::TSinColor{}};
    TSimuladorMovingMap s;
};

// Point by point: every point of the track once, in order, then nothing.
TEST_F(Simulador, PointByPointGivesEachPointOnce)
{
    ConfigGPS->Tipo_Simulador_Movingmap = 1;
    DString error;
    ASSERT_TRUE(s.Inicia(Tri, error)) << error.c_str();
    int n = 0;
    TDatosGPSActual r;
    while (s.Siguiente_Posicion(r)) {
        ASSERT_LT(n, referencia.Num());
        EXPECT_EQ(r.Coord.latitud, referencia.Punto(n).Posicion.latitud);
        EXPECT_TRUE(r.Posicion_Valida);
        n++;
    }
    EXPECT_EQ(n, referencia.Num());
    EXPECT_TRUE(s.Activo()); // an exhausted track waits for the stop
}

// By time: the track's clock runs from the start; the point 5 s after the first
// comes 5 s after the start, and past the end there is no position.
TEST_F(Simulador, ByTimeFollowsTheTracksClock)
{
    ConfigGPS->Tipo_Simulador_Movingmap = 0;
    DString error;
    ASSERT_TRUE(s.Inicia(Tri, error)) << error.c_str();
    const TPuntVol& cinco = referencia.Punto(5);
    ASSERT_NEAR(TTemps::Diferencia(cinco.Hora, referencia.Punto(0).Hora).Segundos, 5, 1e-6);
    TTempsUTC t = cinco.Hora;
    t.Suma_Segundos(s.Desfase());
    TDatosGPSActual r;
    ASSERT_TRUE(s.Siguiente_Posicion(r, t));
    EXPECT_NEAR(r.Coord.latitud, cinco.Posicion.latitud, 1e-6);
    EXPECT_NEAR(r.Coord.longitud, cinco.Posicion.longitud, 1e-6);
    EXPECT_NEAR(TTemps::Diferencia(r.Hora, t).Segundos, 0, 1e-6);
    EXPECT_GE(r.Rumbo, 0);
    TTempsUTC fin = referencia.Punto(referencia.Num() - 1).Hora;
    fin.Suma_Segundos(TDifTemps(s.Desfase().Segundos + 10));
    EXPECT_FALSE(s.Siguiente_Posicion(r, fin));
}

TEST_F(Simulador, FileThatCannotBeReplayedDoesNotStart)
{
    DString error;
    EXPECT_FALSE(s.Inicia("/nonexistent/flight.igc", error));
    EXPECT_FALSE(error.Es_Vacia());
    EXPECT_FALSE(s.Activo());
}

} // namespace
