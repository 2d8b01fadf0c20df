// A track turned into a route whose legs follow it.

#include "Vuelos_prueba.h"

#include "data/Baliza.h"
#include "data/Contenedor.h"
#include "data/Polilinea_coords.h"
#include "data/Ruta.h"
#include "flight/Calculos_rutas_tracks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace flight_prueba;

namespace {

std::vector<std::string> Nombres(const TRuta& r)
{
    std::vector<std::string> n;
    for (int k = 0; k < r.Num_Balizas(); k++) n.emplace_back(r.Retorna_Baliza(k).nombre.c_str());
    return n;
}

void Adjunta(TVolGPS& t, int i, const char* fichero, int32_t tipo = 0)
{
    TPuntVol& p = t.Punto(i);
    if (!p.Adjuntos) p.Adjuntos = new TContenedor(&t);
    p.Adjuntos->Anyadir_Fitx(fichero, tipo, "");
}

// Every leg's geometry holds the track points from its waypoint to the next.
int Vertices_Tramos(const TRuta& r)
{
    int total = 0;
    for (int k = 0; k + 1 < r.Num_Balizas(); k++) {
        const TPolilineaCoords* g = r.Retorna_Baliza(k).polilinea_tramo.get();
        EXPECT_TRUE(g) << k;
        if (g) total += g->puntos.Num() - 1;
    }
    return total;
}

} // namespace

TEST(TrackARuta, SinReduccionUnTramoConTodoElTrack)
{
    const auto t = Track_Aleatorio(50, 3);
    TRuta r(nullptr);
    Convierte_Track_A_Ruta(*t, r, 0, nullptr);
    EXPECT_EQ(Nombres(r), (std::vector<std::string>{"Start", "End"}));
    ASSERT_TRUE(r.Retorna_Baliza(0).polilinea_tramo);
    EXPECT_EQ(r.Retorna_Baliza(0).polilinea_tramo->puntos.Num(), 50);
    EXPECT_TRUE(r.Retorna_Baliza(1).coord.Igual(t->Punto(49).Posicion));
}

// Reduced to 10 points: the reduced points before the last become numbered
// waypoints, matched by time; a track without times is flown at 100 m/s.
TEST(TrackARuta, ReducidoADiezPuntos)
{
    auto sin_horas = Track_Aleatorio(100, 8);
    for (int i = 0; i < sin_horas->Num(); i++) sin_horas->Punto(i).Hora = TTempsUTC(2024, 5, 1, 10, 0, 0);
    for (TVolGPS* t : {Track_Aleatorio(100, 8).release(), sin_horas.release()}) {
        std::unique_ptr<TVolGPS> track(t);
        TRuta r(nullptr);
        Convierte_Track_A_Ruta(*track, r, 10, nullptr);
        const std::vector<std::string> n = Nombres(r);
        ASSERT_GE(n.size(), 10u);
        ASSERT_LE(n.size(), 11u);
        EXPECT_EQ(n.front(), "Start");
        EXPECT_EQ(n.back(), "End");
        for (size_t k = 1; k + 1 < n.size(); k++) EXPECT_EQ(n[k], std::to_string(k));
        EXPECT_EQ(Vertices_Tramos(r), 99);
    }
}

TEST(TrackARuta, PuntosConAdjuntos)
{
    // An attachment at the first point: a second waypoint on the start.
    auto t = Track_Aleatorio(30, 5);
    Adjunta(*t, 0, "/fotos/a.jpg");
    TRuta r(nullptr);
    Convierte_Track_A_Ruta(*t, r, 0, nullptr);
    ASSERT_EQ(r.Num_Balizas(), 3);
    EXPECT_EQ(Nombres(r)[0], "Start");
    EXPECT_NE(Nombres(r)[1].find("a.jpg"), std::string::npos);
    EXPECT_TRUE(r.Retorna_Baliza(1).coord.Igual(r.Retorna_Baliza(0).coord));
    ASSERT_TRUE(r.Retorna_Baliza(1).contenedor);
    EXPECT_EQ(r.Retorna_Baliza(1).contenedor->Num(), 1);

    // Three photos decide the waypoints whatever the number asked; a symbol
    // picture becomes the waypoint's symbol.
    t = Track_Aleatorio(60, 6);
    Adjunta(*t, 10, "/fotos/b.jpg");
    Adjunta(*t, 20, "/fotos/c.jpg");
    Adjunta(*t, 40, "/simbolos/d.bmp", 3);
    Convierte_Track_A_Ruta(*t, r, 10, nullptr);
    const std::vector<std::string> n = Nombres(r);
    ASSERT_EQ(n.size(), 5u);
    EXPECT_NE(n[1].find("b.jpg"), std::string::npos);
    EXPECT_NE(n[3].find("d.bmp"), std::string::npos);
    EXPECT_STREQ(r.Retorna_Baliza(3).simbolo.c_str(), "/simbolos/d.bmp");
    EXPECT_EQ(Vertices_Tramos(r), 59);
}
