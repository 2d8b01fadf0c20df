#include "base/Config_base.h"
#include "data/Baliza.h"
#include "data/Contenedor.h"
#include "data/Thread_block_elem.h"
#include "tracks/Punt_vol.h"
#include "tracks/Vol_gps.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <numbers>
#include <thread>

namespace {

struct P {
    double lon, lat, alt, segundos;
    uint8_t conectado = 1;
};

const TTempsUTC Base(2024, 7, 3, 10, 0, 0);

TPuntVol* Punto(TVolGPS& t, const P& p)
{
    auto* q = new TPuntVol(&t);
    q->Posicion = TPuntoCoord(float(p.lon), float(p.lat));
    q->Hora = Base;
    q->Hora.Suma_Segundos(TDifTemps(p.segundos));
    if (p.alt > -1000) q->Pon_Altitudes(p.alt);
    q->Conectado = p.conectado;
    return q;
}

void Llena(TVolGPS& t, std::initializer_list<P> puntos)
{
    for (const P& p : puntos) t.Anyadir_Punto(Punto(t, p), -1, false);
    t.Recalcular = 1;
    t.Recalculate();
}

// A straight line north along a meridian, `paso` metres (about) every second.
void Linea(TVolGPS& t, int n, double grados_paso = 0.001)
{
    for (int i = 0; i < n; i++) t.Anyadir_Punto(Punto(t, {6.0, 45.0 + i * grados_paso, 1000.0 + i, double(i)}), -1, false);
    t.Recalcular = 1;
    t.Recalculate();
}

double Gc(const TVolGPS& t, int a, int b)
{
    return t.Punto(a).Posicion.Distancia(t.Punto(b).Posicion, 1);
}

// The exact great-circle distance of two points on one meridian.
double Meridiano(const TVolGPS& t, int a, int b)
{
    return std::fabs(double(t.Punto(b).Posicion.latitud) - t.Punto(a).Posicion.latitud) * std::numbers::pi / 180 *
           6371000;
}

} // namespace

TEST(Recalculo, VacioYUnPunto)
{
    TVolGPS vacio(nullptr);
    vacio.Recalculate();
    EXPECT_EQ(vacio.Distancia_Total, 0);
    EXPECT_EQ(vacio.Intervalo_Medio, -1.0);
    EXPECT_EQ(vacio.Distancia_Media, 0);
    EXPECT_EQ(vacio.Altitud_Minima, 10000.0);
    EXPECT_FALSE(vacio.Sin_Hora);
    EXPECT_EQ(vacio.Num_Balizas(), 0);

    TVolGPS uno(nullptr);
    Llena(uno, {{6, 45, 500, 0}});
    EXPECT_EQ(uno.Num_Balizas(), 1);
    EXPECT_EQ(uno.Intervalo_Medio, -1.0);
    EXPECT_EQ(uno.Punto(0).Distancia, 0);
}

TEST(Recalculo, SaltosCortesYDistanciasGuardadas)
{
    // Leg 1 is a jump of more than 1000 km; point 3 starts a new piece.
    TVolGPS t(nullptr);
    Llena(t, {{6, 45, 0, 0}, {6, 45.01, 0, 10}, {6, 55.01, 0, 20}, {6, 55.02, 0, 30, 0}, {6, 55.03, 0, 40}});
    const double normal = Meridiano(t, 0, 1) + Meridiano(t, 3, 4);
    EXPECT_NEAR(t.Distancia_Total, normal, 1e-6);
    EXPECT_NEAR(t.Distancia_3D, Gc(t, 0, 1) + Gc(t, 1, 2) + Gc(t, 3, 4), 1e-3);
    EXPECT_FLOAT_EQ(t.Punto(2).Distancia, t.Punto(1).Distancia);
    EXPECT_FLOAT_EQ(t.Punto(3).Distancia, t.Punto(2).Distancia);
    // Three legs (the break has none), 10 s each.
    EXPECT_DOUBLE_EQ(t.Intervalo_Medio, 10.0);
    EXPECT_NEAR(t.Distancia_Media, normal / 3, 1e-6);

    // Every point a new piece: treated as one joined line.
    TVolGPS cortes(nullptr);
    Llena(cortes, {{6, 45, 0, 0, 0}, {6, 45.01, 0, 10, 0}, {6, 45.02, 0, 20, 0}});
    EXPECT_EQ(cortes.Punto(2).Conectado, 1);
    EXPECT_NEAR(cortes.Distancia_Total, Gc(cortes, 0, 2), 1e-3);

    // Stored distances stay even when they disagree; negative ones are filled.
    TVolGPS guardadas(nullptr);
    guardadas.Distancias_Del_Fichero = 1;
    for (const P& p : {P{6, 45, 0, 0}, P{6, 45.01, 0, 10}, P{6, 45.02, 0, 20}})
        guardadas.Anyadir_Punto(Punto(guardadas, p), -1, false);
    guardadas.Punto(0).Distancia = 5;
    guardadas.Punto(1).Distancia = 7;
    guardadas.Recalculate();
    EXPECT_FLOAT_EQ(guardadas.Punto(1).Distancia, 7);
    EXPECT_NEAR(guardadas.Punto(2).Distancia, 7 + Gc(guardadas, 1, 2), 0.01);
}

TEST(Recalculo, PiernasDeCentimetrosCuentan)
{
    // 20 cm legs along the equator, as a logger at 10 Hz walking gives: the track is
    // as long as the arc from its first to its last point.
    TVolGPS t(nullptr);
    const double paso = 0.2 / 6371000 * 180 / std::numbers::pi;
    for (int i = 0; i < 5000; i++) t.Anyadir_Punto(Punto(t, {1.0 + i * paso, 0, 0, i * 0.1}), -1, false);
    t.Recalculate();
    const double arco = (double(t.Punto(4999).Posicion.longitud) - double(t.Punto(0).Posicion.longitud)) *
                        std::numbers::pi / 180 * 6371000;
    EXPECT_NEAR(arco, 999.8, 0.05);
    EXPECT_NEAR(t.Distancia_Total, arco, 1e-6);
    EXPECT_NEAR(t.Punto(2500).Distancia, 500, 0.05);
}

TEST(Recalculo, DatosDeTramoRumbosYExtension)
{
    // Segment data on every point, colours only (a file's segment per point), goes.
    TVolGPS t(nullptr);
    for (const P& p : {P{6, 45, 0, 0}, P{6, 45.01, 0, 10}, P{6, 45.02, 0, 20}}) {
        TPuntVol* q = Punto(t, p);
        q->Tramo().Color = 0x00FF00;
        q->Rumbo = 0;
        t.Anyadir_Punto(q, -1, false);
    }
    t.Campos_Punto.Anyadir_Campo_IGC(16, 3);
    t.Recalculate();
    for (int i = 0; i < 3; i++) {
        EXPECT_EQ(t.Punto(i).Datos_Tramo, nullptr);
        EXPECT_FLOAT_EQ(t.Punto(i).Rumbo, -1.0f);
    }
    EXPECT_EQ(t.Campos_Punto.Busca_Campo(16), -1);
    EXPECT_FALSE(t.Hay_Tramos_Con_Nombre());
    EXPECT_TRUE(t.Tiene_Extension);

    // Segment data on one point of three stays and names the segments.
    TVolGPS uno(nullptr);
    Llena(uno, {{6, 45, 0, 0}, {6, 45.01, 0, 10}, {6, 45.02, 0, 20}});
    uno.Punto(1).Tramo().Nombre = "B";
    uno.Recalcular = 1;
    uno.Recalculate();
    EXPECT_TRUE(uno.Hay_Tramos_Con_Nombre());

    // On every point, names and attached files stay; the colour-only data goes.
    TVolGPS todos(nullptr);
    Llena(todos, {{6, 45, 0, 0}, {6, 45.01, 0, 10}, {6, 45.02, 0, 20}});
    todos.Punto(0).Tramo().Nombre = "A";
    todos.Punto(1).Tramo().Adjuntos = new TContenedor(&todos.Punto(1));
    todos.Punto(2).Tramo().Color = 0x00FF00;
    todos.Recalcular = 1;
    todos.Recalculate();
    ASSERT_NE(todos.Punto(0).Datos_Tramo, nullptr);
    EXPECT_EQ(todos.Punto(0).Datos_Tramo->Nombre, DString("A"));
    EXPECT_NE(todos.Punto(1).Datos_Tramo, nullptr);
    EXPECT_EQ(todos.Punto(2).Datos_Tramo, nullptr);
    EXPECT_TRUE(todos.Hay_Tramos_Con_Nombre());

    TVolGPS quieto(nullptr);
    Llena(quieto, {{6, 45, 0, 0}, {6, 45, 0, 10}, {6, 45, 0, 20}});
    EXPECT_FALSE(quieto.Tiene_Extension);
}

TEST(Recalculo, SinHoraYMarcadoresQueNoSeAcumulan)
{
    TVolGPS t(nullptr);
    for (const P& p : {P{6, 45, 0, 0}, P{6, 45.01, 0, 10}, P{6, 45.02, 0, 20}})
        t.Anyadir_Punto(Punto(t, p), -1, false);
    t.Punto(1).Hora = TTempsUTC(1980, 1, 1, 0, 0, 0);
    t.Punto(2).Hora = TTempsUTC();
    t.Recalculate();
    EXPECT_TRUE(t.Sin_Hora);
    EXPECT_EQ(t.Num_Balizas(), 2);
    t.Punto(1).Pon_Icono("mark.bmp", "Top");
    for (int k = 0; k < 3; k++) {
        t.Recalcular = 1;
        t.Recalculate();
    }
    ASSERT_EQ(t.Num_Balizas(), 3);
    EXPECT_EQ(t.Retorna_Baliza(1).indice_track, 1);
    EXPECT_EQ(t.Retorna_Baliza(1).nombre, DString("Top"));
}

TEST(Recalculo, VelocidadVarioYPendiente)
{
    TVolGPS t(nullptr);
    Linea(t, 5);
    // Centred differences of the distances and altitudes.
    EXPECT_NEAR(t.Retorna_Velocidad(2), (t.Punto(3).Distancia - t.Punto(1).Distancia) / 2.0, 1e-3);
    EXPECT_NEAR(t.Retorna_Vario(2), 1.0, 1e-6);
    EXPECT_NEAR(t.Retorna_Velocidad(0), t.Punto(1).Distancia, 1e-3);
    EXPECT_EQ(t.Retorna_Velocidad(9), 0);
    // A stored speed of 0 and a vertical speed of -100 are absent.
    t.Punto(2).Velocidad = 0;
    t.Punto(2).Vario = -100;
    EXPECT_GT(t.Retorna_Velocidad(2), 100);
    EXPECT_NEAR(t.Retorna_Vario(2), 1.0, 1e-6);
    t.Punto(2).Velocidad = 3;
    t.Punto(2).Vario = -99;
    EXPECT_FLOAT_EQ(float(t.Retorna_Velocidad(2)), 3);
    EXPECT_FLOAT_EQ(float(t.Retorna_Vario(2)), -99);
    EXPECT_EQ(t.Retorna_Pendiente(0), 0);
    // 1 m up per ~111 m.
    EXPECT_NEAR(t.Retorna_Pendiente(2), 1 / 111.2, 1e-3);
    EXPECT_NEAR(t.Retorna_Pendiente_Maxima(), 1 / 111.2, 1e-3);
    EXPECT_NEAR(t.Vario_Maximo, 1.0, 1e-6);
    EXPECT_EQ(t.Retorna_Tiempo_Parado(), 0);
    EXPECT_DOUBLE_EQ(t.Retorna_Tiempo_Subiendo(), 4);
}

// The recalculation's slope extremes are those of every point's own slope window:
// steps from standing still to longer than the window, a broken leg, distances
// from the file that go back.
TEST(Recalculo, PendientesExtremasComoLasDeCadaPunto)
{
    for (int semilla = 1; semilla <= 6; semilla++) {
        TVolGPS t(nullptr);
        uint32_t r = semilla;
        auto azar = [&r](int m) {
            r = r * 1103515245u + 12345u;
            return int((r >> 16) % uint32_t(m));
        };
        double lat = 45.0;
        for (int i = 0; i < 300; i++) {
            const int paso = azar(4) == 0 ? 0 : azar(140); // metres, about
            lat += paso / 111200.0;
            t.Anyadir_Punto(Punto(t, {6.0, lat, 1000.0 + azar(40), double(i)}), -1, false);
        }
        t.Punto(150).Conectado = 0;
        const bool del_fichero = semilla > 4;
        if (del_fichero) {
            t.Distancias_Del_Fichero = 1;
            for (int i = 0; i < t.Num(); i++) t.Punto(i).Distancia = float(i * 20 - (i % 7 == 0 ? 90 : 0));
        }
        t.Recalcular = 1;
        t.Recalculate(false);
        double maxima = 0, minima = 0;
        for (int i = 1; i < t.Num(); i++) {
            if (!t.Punto(i).Conectado) continue;
            maxima = std::max(maxima, t.Retorna_Pendiente(i));
            minima = std::min(minima, t.Retorna_Pendiente(i));
        }
        EXPECT_EQ(t.Retorna_Pendiente_Maxima(), maxima) << semilla;
        EXPECT_EQ(t.Retorna_Pendiente_Minima(), minima) << semilla;
        EXPECT_NE(maxima, 0) << semilla;
    }
}

TEST(Recalculo, PotenciaYArea)
{
    TVolGPS t(nullptr);
    Llena(t, {{6, 45, 0, 0}, {6.01, 45, 0, 10}, {6.01, 45.01, 0, 20}, {6, 45.01, 0, 30}});
    const double area = t.Area_Encerrada();
    EXPECT_NEAR(std::fabs(area), 786.0 * 1112.0, 786.0 * 1112.0 * 0.01);
    TVolGPS inverso(nullptr);
    Llena(inverso, {{6, 45.01, 0, 0}, {6.01, 45.01, 0, 10}, {6.01, 45, 0, 20}, {6, 45, 0, 30}});
    EXPECT_NEAR(inverso.Area_Encerrada(), -area, std::fabs(area) * 1e-6);
    TVolGPS dos(nullptr);
    Llena(dos, {{6, 45, 0, 0}, {6.01, 45, 0, 10}});
    EXPECT_EQ(dos.Area_Encerrada(), 0);

    TVolGPS sube(nullptr);
    Linea(sube, 10);
    sube.Masa = 100;
    EXPECT_NEAR(sube.Retorna_Potencia(5), 1.0 * 100 * 9.8, 1e-6);
    sube.Punto(5).Pon_RPM(0);
    EXPECT_EQ(sube.Retorna_Potencia(5), 0);
    EXPECT_NEAR(sube.Potencia_Ascenso(0, 9), 100 * 9.0 * 9.81 / 9, 1e-6);
}

TEST(Recalculo, EsperaAQueNadieLeaElTrack)
{
    // Recalculation writes the points: it waits for a reader (a drawing) to finish.
    TVolGPS t(nullptr);
    Linea(t, 50);
    std::atomic<bool> leyendo{false}, recalculado{false};
    std::thread lector([&] {
        TThreadBlockElem hold(&t, false);
        leyendo = true;
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        EXPECT_FALSE(recalculado);
    });
    while (!leyendo) std::this_thread::yield();
    t.Recalcular = 1;
    t.Recalculate();
    recalculado = true;
    lector.join();
}
