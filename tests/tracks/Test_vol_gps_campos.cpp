#include "base/Config_base.h"
#include "base/Idioma_zarvogps.h"
#include "data/Campos.h"
#include "data/Contenedor.h"
#include "tracks/Campos_track.h"
#include "tracks/Punt_vol.h"
#include "tracks/Vol_gps.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

const TTempsUTC Base(2024, 7, 3, 10, 0, 0);
constexpr double Pi = std::numbers::pi;

TPuntVol& Anyade(TVolGPS& t, double lon, double lat, double alt, double s)
{
    auto* q = new TPuntVol(&t);
    q->Posicion = TPuntoCoord(float(lon), float(lat));
    q->Hora = Base;
    q->Hora.Suma_Segundos(TDifTemps(s));
    q->Pon_Altitudes(alt);
    t.Anyadir_Punto(q, -1, false);
    return *q;
}

void Recalcula(TVolGPS& t)
{
    t.Recalcular = 1;
    t.Recalculate();
}

// A circle of radius about `radio` metres flown counter-clockwise (sentido 1) or
// clockwise (-1), `n` points a second over `vueltas` turns; near the equator, where
// float positions are fine.
void Circulo(TVolGPS& t, int n, double vueltas, int sentido, double radio = 50)
{
    const double m_lat = 111195.0, m_lon = m_lat * std::cos(1 * Pi / 180);
    for (int i = 0; i < n; i++) {
        const double a = sentido * 2 * Pi * vueltas * i / (n - 1);
        Anyade(t, 3 + radio * std::cos(a) / m_lon, 1 + radio * std::sin(a) / m_lat, 1000, i);
    }
    Recalcula(t);
}

} // namespace

TEST(CamposTrack, PocosPuntosYCamposDesconocidos)
{
    TVolGPS t(nullptr);
    Anyade(t, 6, 45, 500, 0);
    Recalcula(t);
    for (int id : {107, 122, 125, 137, 138, 165, 200, 208, 209, 214}) {
        TValCampo v;
        ASSERT_TRUE(t.Retorna_Val_Campo_Global(id, v, true, false)) << id;
        EXPECT_EQ(v.texto, DString(IdiomaVuelos.Texto(20))) << id;
        EXPECT_FALSE(Campo_Track_Con_Numero(t, id, false)) << id;
    }
    TValCampo v;
    EXPECT_FALSE(t.Retorna_Val_Campo_Global(99, v, true, false));
    EXPECT_FALSE(t.Retorna_Val_Campo_Global(190, v, true, false));
    EXPECT_TRUE(t.Retorna_Val_Campo_Global(116, v, true, false));
    EXPECT_EQ(v.valor, 1);
    TVolGPS vacio(nullptr);
    EXPECT_FALSE(vacio.Retorna_Val_Campo_Punto(3, 0, v, true, false));
    // Without altitudes every altitude field is unknown: no text.
    TVolGPS plano(nullptr);
    for (int i = 0; i < 2; i++) {
        auto* q = new TPuntVol(&plano);
        q->Posicion = TPuntoCoord(6, 45 + i * 0.001f);
        q->Hora = Base;
        plano.Anyadir_Punto(q, -1, false);
    }
    Recalcula(plano);
    for (int id : {119, 121, 122, 123, 124, 125, 137, 138}) {
        ASSERT_TRUE(plano.Retorna_Val_Campo_Global(id, v, false, true)) << id;
        EXPECT_TRUE(v.texto.Es_Vacia()) << id << " " << v.texto.c_str();
    }
    // A fixed maximum of a summary still shows.
    plano.Altitud_Maxima_Fija = 1200;
    ASSERT_TRUE(plano.Retorna_Val_Campo_Global(119, v, false, true));
    EXPECT_EQ(v.texto, DString("1200 m"));
}

TEST(CamposTrack, TotalesDeUnTrack)
{
    TVolGPS t(nullptr);
    Anyade(t, 6, 45.000, 1000, 0);
    Anyade(t, 6, 45.001, 1010, 10);
    Anyade(t, 6, 45.002, 1020, 20);
    Anyade(t, 6, 45.003, 1000, 30);
    Recalcula(t);
    auto valor = [&](int id) {
        TValCampo v;
        EXPECT_TRUE(t.Retorna_Val_Campo_Global(id, v, true, false)) << id;
        return v.valor;
    };
    EXPECT_NEAR(valor(112), t.Punto(3).Distancia, 1e-3);
    EXPECT_EQ(valor(116), 4);
    EXPECT_EQ(valor(119), 1020);
    EXPECT_EQ(valor(121), 1000);
    EXPECT_EQ(valor(122), 0);
    EXPECT_EQ(valor(108), 30);
    EXPECT_NEAR(valor(127), t.Distancia_Total / 30, 1e-9);
    EXPECT_NEAR(valor(104), 1.0, 1e-9);
    EXPECT_NEAR(valor(105), -2.0, 1e-9);
    // A stored maximum of 0.8 m/s is ignored, one of 3 is shown.
    t.Vario_Maximo_Fijo = 0.8f;
    EXPECT_NEAR(valor(104), 1.0, 1e-9);
    t.Vario_Maximo_Fijo = 3;
    EXPECT_NEAR(valor(104), 3.0, 1e-9);
    // Per point: speed, vario, index, distance since the last attachment.
    TValCampo v;
    ASSERT_TRUE(t.Retorna_Val_Campo_Punto(15, 9, v, true, false));
    EXPECT_EQ(v.valor, 3); // clamped
    ASSERT_TRUE(t.Retorna_Val_Campo_Punto(10, 2, v, true, false));
    EXPECT_NEAR(v.valor, -0.5, 1e-9);
    ASSERT_TRUE(t.Retorna_Val_Campo_Punto(112, 2, v, true, false)); // the track's value
    EXPECT_NEAR(v.valor, t.Distancia_Total, 1e-3);
    t.Punto(1).Pon_Icono("x.bmp", "A");
    ASSERT_TRUE(t.Retorna_Val_Campo_Punto(1301, 3, v, true, false));
    EXPECT_NEAR(v.valor, t.Punto(3).Distancia - t.Punto(1).Distancia, 1e-3);
    // Range of a field, by points and the altitude over the whole track.
    double a, b;
    ASSERT_TRUE(t.Rango_Campo(10, a, b, true, -1, -1));
    EXPECT_NEAR(a, -2.0, 1e-9);
    EXPECT_NEAR(b, 1.0, 1e-9);
    ASSERT_TRUE(t.Rango_Campo(6, a, b, true, -1, -1));
    EXPECT_EQ(a, 1000);
    EXPECT_EQ(b, 1020);
    DString texto;
    t.Retorna_Texto_Punto(texto, 2);
    const std::string lineas = texto.Std();
    EXPECT_EQ(std::count(lineas.begin(), lineas.end(), '\n'), 3) << lineas;
}

TEST(CamposTrack, AcumuladoDeSubida)
{
    // Samples every 11 s, threshold 5 m: +4, +4 (a run of 8), -6 closes it, then +3
    // (a run too small); steps of exactly -5 neither add nor close.
    struct Caso {
        std::vector<double> alturas;
        double subida, bajada;
    };
    const Caso casos[] = {
        {{0, 4, 8, 2, 5}, 8, 0}, // the rise of 3 after 8 -> 2 leaves a descent run of 3
        {{0, 5, 10, 15}, 15, 0},
        {{0, 3, 0, 3, 0}, 0, 0},
        {{0, 4}, 0, 0},
    };
    for (const Caso& c : casos) {
        TVolGPS t(nullptr);
        for (size_t i = 0; i < c.alturas.size(); i++) Anyade(t, 6, 45, 100 + c.alturas[i], i * 11.0);
        Recalcula(t);
        EXPECT_DOUBLE_EQ(t.Desnivel_Acumulado(-1, -1, true), c.subida);
        EXPECT_DOUBLE_EQ(t.Desnivel_Acumulado(-1, -1, false), c.bajada);
    }
}

TEST(CamposTrack, GirosAceleracionesYRumbo)
{
    // Two quarter turns to the left count as one turn, one quarter as none.
    for (auto [vueltas, izquierda] : {std::pair{0.55, 1}, std::pair{0.3, 0}, std::pair{2.0, 2}}) {
        TVolGPS t(nullptr);
        Circulo(t, 201, vueltas, 1);
        int i, d;
        bool fino;
        t.Cuenta_Giros(0, t.Num() - 1, i, d, fino);
        EXPECT_EQ(i, izquierda) << vueltas;
        EXPECT_EQ(d, 0);
        EXPECT_TRUE(fino);
    }
    // A circle of 50 m flown clockwise: the turn radius and the lateral acceleration
    // v^2/r towards the right, the same with and without a projection.
    TVolGPS t(nullptr);
    Circulo(t, 101, 1, -1);
    double radio, lateral, tangencial;
    vector3D a;
    t.Retorna_Aceleraciones(50, radio, lateral, tangencial, false, a);
    EXPECT_NEAR(radio, 50, 1.5);
    const double v = t.Calcula_Velocidad(50, 1);
    EXPECT_NEAR(lateral, v * v / 50, 0.05 * v * v / 50);
    EXPECT_NEAR(tangencial, 0, 0.01);
    TProyeccion utm;
    utm.Set_Zona_UTM("UTM32N");
    t.Proyecta_Puntos(&utm);
    double radio2, lateral2, tangencial2;
    t.Retorna_Aceleraciones(50, radio2, lateral2, tangencial2, false, a);
    EXPECT_NEAR(radio2, radio, 1.0);
    // The turning angles add up to the turn (the last two points have none).
    double giro = 0;
    for (int i = 0; i < t.Num(); i++) giro += t.Retorna_Giro(i);
    EXPECT_NEAR(giro, -2 * Pi * (t.Num() - 3) / 100.0, 0.01);
    EXPECT_LT(t.Retorna_Giro(50), 0);
    EXPECT_EQ(t.Retorna_Rumbo_Punto(0), 0);
    EXPECT_EQ(t.Retorna_Giro(0), 0);
    t.Punto(5).Rumbo = 1.25f;
    EXPECT_FLOAT_EQ(float(t.Retorna_Rumbo(5)), 1.25f);
    // Walked with the previous leg kept, every turn is the one asked alone: past a
    // repeated point (a leg of nothing) and when either end of the kept leg moves
    // between two steps.
    t.Punto(20).Posicion = t.Punto(19).Posicion;
    TVolGPS::TPiernaPrevia previa;
    for (int i = 0; i < t.Num(); i++) {
        if (i == 40) t.Punto(39).Posicion = t.Punto(37).Posicion;
        if (i == 60) t.Punto(60).Posicion = t.Punto(62).Posicion;
        EXPECT_EQ(t.Retorna_Giro(i, &previa), t.Retorna_Giro(i)) << i;
    }
}

TEST(CamposTrack, VientoPlaneoYPuntosKilometricos)
{
    TVolGPS t(nullptr);
    for (int i = 0; i < 60; i++) Anyade(t, 6, 45 + i * 0.0001, 1000 - i, i);
    Recalcula(t);
    // The recalculation leaves the wind estimate on every point: none known here.
    for (int i = 0; i < 60; i++) t.Punto(i).Velocidad_Viento = -1;
    t.Punto(10).Velocidad_Viento = 4;
    t.Punto(10).Direccion_Viento = 90;
    EXPECT_EQ(t.Retorna_Viento_Velocidad(49), 4);  // 39 back
    EXPECT_EQ(t.Retorna_Viento_Direccion(49), 90);
    EXPECT_EQ(t.Retorna_Viento_Velocidad(51), -1); // the point 40 back, untested
    EXPECT_EQ(t.Retorna_Viento_Velocidad(99), -1);
    TValCampo v;
    ASSERT_TRUE(t.Retorna_Val_Campo_Punto(9, 30, v, true, false));
    EXPECT_NEAR(v.valor, Pi / 2, 1e-9);
    EXPECT_NEAR(t.Retorna_Planeo(30), t.Retorna_Velocidad(30), 1e-6);
    ASSERT_TRUE(t.Retorna_Val_Campo_Punto(32, 30, v, true, false));
    EXPECT_EQ(v.valor, 0);

    EXPECT_NEAR(t.Retorna_PK(20), t.Punto(20).Distancia / 1000.0, 1e-9);
    t.Pon_PK(20, 12.5);
    EXPECT_NEAR(t.Retorna_PK(20), 12.5, 1e-9);
    EXPECT_NEAR(t.Retorna_PK(30), 12.5 + (t.Punto(30).Distancia - t.Punto(20).Distancia) / 1000.0, 1e-6);
    EXPECT_NEAR(t.Retorna_PK(10), t.Punto(10).Distancia / 1000.0, 1e-9);
}
