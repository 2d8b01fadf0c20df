#include "app/settings/Config.h"
#include "app/view/Simulador_moving_map.h"
#include "coords/Datums.h"
#include "tracks/Datos_gps_actual.h"
#include "tracks/Vol_gps.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <utility>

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

// Both modes give the point's altitudes as a receiver does; by time also the track's
// vertical speed. A track without altitudes gives none (not the absent mark).
TEST_F(Simulador, BothModesGiveTheTracksAltitudes)
{
    const std::string sin_altitud = ::testing::TempDir() + "sin_altitud.gpx";
    {
        std::ofstream f(sin_altitud);
        f << "<?xml version=\"1.0\"?><gpx version=\"1.1\" creator=\"t\" "
             "xmlns=\"http://www.topografix.com/GPX/1/1\">"
             "<trk><trkseg>";
        for (int i = 0; i < 8; i++)
            f << "<trkpt lat=\"42." << i << "\" lon=\"1.5\"><time>2024-06-30T12:00:0" << i
              << "Z</time></trkpt>";
        f << "</trkseg></trk></gpx>\n";
    }
    const TPuntVol& cinco = referencia.Punto(5);
    ASSERT_GT(cinco.Altitud_GPS, 0);
    ASSERT_GT(cinco.Altitud_Baro, 0);
    const std::pair<const char*, TTempsUTC> tracks[] = {
        {Tri, referencia.Punto(0).Hora}, {sin_altitud.c_str(), TTempsUTC(2024, 6, 30, 12, 0, 0)}};
    for (int modo : {0, 1}) {
        for (const auto& [fichero, primero] : tracks) {
            SCOPED_TRACE(std::string(fichero) + " mode " + std::to_string(modo));
            ConfigGPS->Tipo_Simulador_Movingmap = modo;
            DString error;
            ASSERT_TRUE(s.Inicia(fichero, error)) << error.c_str();
            TDatosGPSActual r;
            if (modo == 0) {
                // The sixth point of either track lies 5 s after its first.
                TTempsUTC t = primero;
                t.Suma_Segundos(TDifTemps(s.Desfase().Segundos + 5));
                ASSERT_TRUE(s.Siguiente_Posicion(r, t));
            } else {
                for (int i = 0; i < 6; i++) ASSERT_TRUE(s.Siguiente_Posicion(r));
            }
            const bool con = fichero == Tri;
            EXPECT_EQ(r.Hay_Altitud_GPS, con);
            EXPECT_EQ(r.Hay_Altitud_Baro, con);
            if (!con) continue;
            EXPECT_NEAR(r.Altitud_GPS, cinco.Altitud_GPS, 0.01);
            EXPECT_NEAR(r.Altitud_Baro, cinco.Altitud_Baro, 0.01);
            EXPECT_EQ(r.Hay_Vario, modo == 0);
            if (modo == 0) {
                EXPECT_NEAR(r.Vario, referencia.Retorna_Vario(5), 0.01);
            }
        }
    }
}

TEST_F(Simulador, FileThatCannotBeReplayedDoesNotStart)
{
    DString error;
    EXPECT_FALSE(s.Inicia("/nonexistent/flight.igc", error));
    EXPECT_FALSE(error.Es_Vacia());
    EXPECT_FALSE(s.Activo());
}

} // namespace
