#include "coords/Datums.h"
#include "coords/Punto_utm.h"
#include "data/Contenedor.h"
#include "drawing/Colores_idc.h"
#include "tracks/Reductor_puntos.h"
#include "tracks/Track_vivo.h"
#include "tracks/Vol_gps.h"

#include "drawing/Superficie_prueba.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <unistd.h>
#include <string>
#include <iterator>
#include <fstream>
#include <filesystem>

namespace {

const TTempsUTC Inicio(2007, 6, 1, 10, 0, 0);

// n points heading east about 11 m apart (1e-4 degree), one a second, altitudes 1000 + i.
void Llena(TVolGPS& t, int n, double paso_grados = 1e-4, double segundos = 1)
{
    for (int i = 0; i < n; i++) {
        auto* p = new TPuntVol(&t);
        p->Posicion = TPuntoCoord(float(6.0 + i * paso_grados), 45.0f);
        p->Hora = Inicio + TDifTemps(i * segundos);
        p->Altitud_GPS = float(1000 + i);
        p->Flags_Validez = 0x03;
        t.Anyadir_Punto(p, -1, false);
    }
    t.Recalculate();
}

int Segmentos(const TVolGPS& t)
{
    int s = 0;
    for (int i = 0; i < t.Num(); i++) s += t.Punto(i).Datos_Tramo != nullptr;
    return s;
}

double Segundos(const TTemps& a, const TTemps& b)
{
    return TTemps::Diferencia(b, a).Segundos;
}

} // namespace

TEST(EdicionTrack, CopiaDeTramoYLimites)
{
    TVolGPS a(nullptr), b(nullptr);
    Llena(a, 10);
    a.Texto_G = "Gabc";
    a.Copia_Tramo(b, 20, -1); // a first index past the end copies the last point
    ASSERT_EQ(b.Num(), 1);
    EXPECT_EQ(b.Punto(0).Altitud_GPS, 1009.0f);
    a.Copia_Tramo(b, 2, 4); // the destination holds the stretch alone
    ASSERT_EQ(b.Num(), 3);
    EXPECT_EQ(b.Punto(0).Altitud_GPS, 1002.0f);
    EXPECT_FALSE(b.Tiene_Firma_IGC());
}

TEST(EdicionTrack, InsercionDeOtroTrack)
{
    TVolGPS a(nullptr), b(nullptr);
    Llena(a, 5);
    Llena(b, 4);
    b.Punto(0).Altitud_GPS = 1;
    a.Inserta_Puntos_Track(b, 0, 99, false, false);
    ASSERT_EQ(a.Num(), 9);
    EXPECT_EQ(a.Punto(0).Altitud_GPS, 1.0f);
    EXPECT_EQ(a.Punto(4).Conectado, 0); // the old first point starts a new piece
    a.Inserta_Puntos_Track(b, 1, 2, true, true);
    ASSERT_EQ(a.Num(), 11);
    EXPECT_EQ(a.Punto(9).Conectado, 0);
    EXPECT_EQ(a.Punto(9).Altitud_GPS, 1002.0f); // reversed: b's points 2 and 1 of the reversed order
    EXPECT_TRUE(a.Punto(0).Datos_Tramo != nullptr);
}

TEST(EdicionTrack, DivisionEnPiezasYPausas)
{
    struct Caso {
        int puntos, tamanyo;
        std::vector<int> piezas;
    };
    const Caso casos[] = {
        {1000, 500, {500, 500, 2}}, // pieces 0..499, 499..998, 998..999
        {1000, 100, {}},            // below 250 nothing
        {300, 301, {}},             // larger than the track
        {499, 250, {250, 250, 1}},
    };
    for (const Caso& c : casos) {
        TVolGPS t(nullptr);
        Llena(t, c.puntos);
        VectorP<TVolGPS> lista(10, 10, true);
        t.Divide(1, lista, c.tamanyo);
        ASSERT_EQ(lista.Num(), int(c.piezas.size())) << c.puntos << " " << c.tamanyo;
        for (int k = 0; k < lista.Num(); k++) EXPECT_EQ(lista.Elem(k).Num(), c.piezas[k]);
        if (c.tamanyo == 500) {
            EXPECT_EQ(lista.Elem(1).Punto(0).Altitud_GPS, 1499.0f);
            EXPECT_EQ(lista.Elem(2).Punto(0).Altitud_GPS, 1998.0f);
        }
    }
    TVolGPS t(nullptr);
    Llena(t, 20);
    EXPECT_FALSE(t.Tiene_Pausas());
    for (int i = 8; i < 20; i++) t.Punto(i).Hora = t.Punto(i).Hora + TDifTemps(700);
    EXPECT_FALSE(t.Tiene_Pausas()); // joined: not a pause
    t.Punto(8).Conectado = 0;
    EXPECT_TRUE(t.Tiene_Pausas());
    VectorP<TVolGPS> lista(10, 10, true);
    t.Divide(0, lista, 0);
    ASSERT_EQ(lista.Num(), 2);
    EXPECT_EQ(lista.Elem(0).Num(), 8);
    EXPECT_EQ(lista.Elem(1).Num(), 12);
    EXPECT_EQ(lista.Elem(1).Color, t.Color); // the last piece keeps the colour
}

TEST(EdicionTrack, SegmentosIniciadosYBorrados)
{
    TVolGPS t(nullptr);
    Llena(t, 10);
    t.Parte_Tramo(1); // nothing at point 1
    EXPECT_EQ(t.Num(), 10);
    t.Parte_Tramo(2);
    ASSERT_EQ(t.Num(), 11);
    EXPECT_EQ(t.Punto(3).Conectado, 0);
    ASSERT_TRUE(t.Punto(3).Datos_Tramo);
    ASSERT_TRUE(t.Punto(0).Datos_Tramo);
    EXPECT_NE(t.Punto(3).Datos_Tramo->Color, t.Punto(0).Datos_Tramo->Color);
    EXPECT_EQ(t.Busca_Inicio_Tramo(6), 3);
    EXPECT_EQ(t.Busca_Fin_Tramo(1), 2);
    EXPECT_EQ(t.Busca_Fin_Tramo(5), 11);
    t.Parte_Tramo(3); // a point that begins a piece
    EXPECT_EQ(t.Num(), 11);
    t.Borra_Tramo(5); // the second segment, points 3..10
    EXPECT_EQ(t.Num(), 3);
    EXPECT_EQ(Segmentos(t), 0); // the first segment data folded back into the track

    TVolGPS u(nullptr);
    Llena(u, 10);
    u.Parte_Tramo(4);
    u.Parte_Tramo(7);
    ASSERT_EQ(Segmentos(u), 3);
    u.Quita_Inicios_Tramo(true); // both starts lie 0 m from their predecessor
    EXPECT_EQ(Segmentos(u), 0);
    for (int i = 1; i < u.Num(); i++) EXPECT_EQ(u.Punto(i).Conectado, 1);
}

TEST(EdicionTrack, PuntosErroneos)
{
    TVolGPS t(nullptr);
    Llena(t, 6);
    for (int i = 0; i < 6; i++) t.Punto(i).Distancia = float(i * 11);
    t.Punto(2).Hora = TTempsUTC(1980, 1, 6, 0, 0, 0);
    Vector<int32_t> lista;
    t.Busca_Puntos_Erroneos(lista);
    ASSERT_EQ(lista.Num(), 1);
    EXPECT_EQ(lista.Elem(0), 2);
    // All in 1980: kept.
    TVolGPS viejo(nullptr);
    Llena(viejo, 6);
    for (int i = 0; i < 6; i++) viejo.Punto(i).Hora = TTempsUTC(1980, 1, 6, 0, 0, i);
    viejo.Busca_Puntos_Erroneos(lista);
    EXPECT_EQ(lista.Num(), 0);
    // A jump of 600 km and back; the first point leaving at over 200 km/h.
    TVolGPS salto(nullptr);
    Llena(salto, 5);
    const float d[] = {0, 10, 600010, 1200010, 1200020};
    for (int i = 0; i < 5; i++) salto.Punto(i).Distancia = d[i];
    salto.Punto(1).Altitud_GPS = 20000;
    salto.Busca_Puntos_Erroneos(lista);
    ASSERT_EQ(lista.Num(), 1);
    EXPECT_EQ(lista.Elem(0), 2);
    salto.Quita_Puntos_Erroneos();
    EXPECT_EQ(salto.Num(), 4);
    EXPECT_EQ(salto.Punto(1).Altitud_GPS, -1.0f);
    const float despues[] = {0, 500, 510, 520};
    for (int i = 0; i < 4; i++) salto.Punto(i).Distancia = despues[i];
    salto.Busca_Puntos_Erroneos(lista);
    ASSERT_EQ(lista.Num(), 1);
    EXPECT_EQ(lista.Elem(0), 0);
}

namespace {

// A track as a reader leaves it: its points in one block.
void Bloque(TVolGPS& t, int n)
{
    t.Puntos.Reserva(n, true);
    for (int i = 0; i < n; i++) {
        TPuntVol& p = t.Puntos.Nuevo();
        p.Pon_Padre(&t);
        p.Posicion = TPuntoCoord(float(6 + 0.001 * i), 45.0f);
        p.Pon_Pulso(int16_t(100 + i));
    }
}

} // namespace

// Deleting points of a track read into one block compacts it in place: the others
// keep their order and their parts (apart and segment data), nothing is freed twice,
// and the track takes new points afterwards. Cutting such a track shortens it.
TEST(EdicionTrack, BorradoEnBloque)
{
    TVolGPS t(nullptr);
    Bloque(t, 6);
    t.Puntos.Elem(3).Tramo().Nombre = "tres";
    t.Quita_Puntos({1, 0, 1, 0, 0, 1});
    ASSERT_TRUE(t.Puntos.En_Bloque());
    ASSERT_EQ(t.Num(), 3);
    const int16_t pulsos[] = {101, 103, 104};
    for (int i = 0; i < 3; i++) EXPECT_EQ(t.Punto(i).Pulso(), pulsos[i]) << i;
    ASSERT_NE(t.Punto(1).Datos_Tramo, nullptr);
    EXPECT_STREQ(t.Punto(1).Datos_Tramo->Nombre.c_str(), "tres");
    EXPECT_EQ(t.Punto(2).Datos_Tramo, nullptr);
    t.Quita_Puntos({0, 0, 0});
    EXPECT_EQ(t.Num(), 3);
    t.Quita_Puntos({0, 0, 1});
    ASSERT_EQ(t.Num(), 2);
    t.Anyadir_Punto(new TPuntVol(&t), -1, false);
    ASSERT_EQ(t.Num(), 3);
    EXPECT_EQ(t.Punto(1).Pulso(), 103);

    TVolGPS leido(nullptr), resto(nullptr);
    Bloque(leido, 6);
    leido.Corta_Track(2, resto);
    ASSERT_EQ(leido.Num(), 2);
    ASSERT_EQ(resto.Num(), 4);
    EXPECT_EQ(leido.Punto(1).Pulso(), 101);
    EXPECT_EQ(resto.Punto(0).Pulso(), 102);
}

TEST(EdicionTrack, BorradoDePuntos)
{
    TVolGPS t(nullptr);
    Llena(t, 10);
    t.Borra_Primeros(3);
    ASSERT_EQ(t.Num(), 7);
    EXPECT_EQ(t.Punto(0).Altitud_GPS, 1003.0f);
    t.Borra_Desde(5);
    EXPECT_EQ(t.Num(), 5);
    t.Borra_Punto(1, true);
    ASSERT_EQ(t.Num(), 4);
    EXPECT_EQ(t.Punto(1).Altitud_GPS, 1005.0f);
    t.Borra_Desde(-4);
    EXPECT_EQ(t.Num(), 0);
}

TEST(EdicionTrack, SeleccionBorradaYSubtrack)
{
    TVolGPS t(nullptr);
    Llena(t, 12);
    t.fichero = TStringNomFitx("/datos/vuelos/vuelo.trk");
    TSeleccionTrack d;
    d.Por_Distancia = true;
    d.Distancia_Inicio = t.Punto(3).Distancia;
    d.Distancia_Final = t.Punto(8).Distancia;
    TVolGPS sub(nullptr);
    EXPECT_TRUE(t.Crea_Subtrack(sub, d));
    ASSERT_EQ(sub.Num(), 6);
    EXPECT_EQ(sub.Punto(0).Altitud_GPS, 1003.0f);
    EXPECT_STREQ(sub.fichero.c_str(), "/datos/vuelos/vuelo_subtrack.TRK");
    // Bounds included, by distance and by time.
    t.Borra_Seleccion(d);
    ASSERT_EQ(t.Num(), 6);
    EXPECT_EQ(t.Punto(3).Altitud_GPS, 1009.0f);
    TSeleccionTrack h;
    h.Hora_Inicio = Inicio + TDifTemps(1);
    h.Hora_Final = Inicio + TDifTemps(9);
    t.Borra_Seleccion(h);
    ASSERT_EQ(t.Num(), 3);
    EXPECT_EQ(t.Punto(1).Altitud_GPS, 1010.0f);
}

TEST(EdicionTrack, DatosUnidosPorHora)
{
    TVolGPS t(nullptr), origen(nullptr);
    Llena(t, 20);
    t.Punto(12).Pon_Pulso(77);
    for (int i = 0; i < 10; i++) {
        auto* p = new TPuntVol(&origen);
        p->Posicion = TPuntoCoord(7.0f, 46.0f);
        p->Hora = Inicio + TDifTemps(5 + i);
        p->Altitud_GPS = p->Altitud_Baro = float(500 + i);
        p->Velocidad_Aire = float(10 + i);
        p->Pon_Pulso(int16_t(100 + i));
        origen.Anyadir_Punto(p, -1, false);
    }
    origen.Recalculate();
    ASSERT_TRUE(t.Une_Datos_Hora(origen, true));
    // Before the source starts: its first altitudes, no air speed, no heart rate.
    EXPECT_EQ(t.Punto(0).Altitud_GPS, 500.0f);
    EXPECT_EQ(t.Punto(0).Velocidad_Aire, 0.0f);
    EXPECT_EQ(t.Punto(0).Pulso(), 0);
    EXPECT_EQ(t.Punto(10).Altitud_Baro, 505.0f);
    EXPECT_EQ(t.Punto(10).Velocidad_Aire, 15.0f);
    EXPECT_EQ(t.Punto(10).Pulso(), 105);
    EXPECT_EQ(t.Punto(12).Pulso(), 77); // a heart rate of its own is kept
    // After its end: its last point's values.
    EXPECT_EQ(t.Punto(19).Altitud_GPS, 509.0f);
    EXPECT_EQ(t.Punto(19).Velocidad_Aire, 19.0f);
    EXPECT_EQ(t.Punto(19).Pulso(), 109);
    EXPECT_GE(t.Campos_Punto.Busca_Campo(56), 0);
    // Without altitudes they stay.
    TVolGPS u(nullptr);
    Llena(u, 20);
    u.Une_Datos_Hora(origen, false);
    EXPECT_EQ(u.Punto(10).Altitud_GPS, 1010.0f);
    EXPECT_EQ(u.Punto(10).Velocidad_Aire, 15.0f);
}

namespace {

// A flight north, one point a second: `parado` points at the start, `moviendo`
// points 10 m apart, `parado` points 10 m past the last one; altitudes flat.
void Vuelo(TVolGPS& t, int parado, int moviendo, double desfase = 0)
{
    const int n = 2 * parado + moviendo;
    for (int i = 0; i < n; i++) {
        const double metros = 10.0 * std::clamp(i - parado + 1, 0, moviendo + 1);
        auto* p = new TPuntVol(&t);
        p->Posicion = TPuntoCoord(6.0f, float(45.0 + metros / 111132.0));
        p->Hora = Inicio + TDifTemps(desfase + i);
        p->Altitud_GPS = 1000;
        p->Flags_Validez = 0x03;
        t.Anyadir_Punto(p, -1, false);
    }
    t.Recalculate();
}

} // namespace

TEST(EdicionTrack, RecorteDeLoParado)
{
    TVolGPS t(nullptr);
    Vuelo(t, 20, 100);
    EXPECT_TRUE(t.Tiene_Recorte());
    EXPECT_EQ(t.Num(), 140);
    // The box leaves 150 m at points 35 and 104; the points beside the moving ones
    // still move by their speed over the two legs around them.
    EXPECT_FALSE(t.Recorta_Parado(false));
    ASSERT_EQ(t.Num(), 103);
    EXPECT_EQ(Segundos(Inicio, t.Punto(0).Hora), 18.0);
    EXPECT_EQ(Segundos(Inicio, t.Punto(102).Hora), 120.0);
    EXPECT_FALSE(t.Tiene_Recorte());
    // Nothing moves: nothing is trimmed; three points or fewer: nothing asked.
    TVolGPS quieto(nullptr), corto(nullptr);
    Vuelo(quieto, 50, 0);
    EXPECT_FALSE(quieto.Tiene_Recorte());
    quieto.Recorta_Parado(false);
    EXPECT_EQ(quieto.Num(), 100);
    Vuelo(corto, 1, 1);
    EXPECT_FALSE(corto.Tiene_Recorte());
}

TEST(EdicionTrack, Sincronizacion)
{
    struct Caso {
        int moviendo_a, moviendo_b;
        bool sincroniza;
    };
    // Trimmed durations: moving points + 2 s.
    const Caso casos[] = {{600, 670, false}, {600, 650, true}, {600, 540, true}, {200, 200, false}, {600, 530, false}};
    for (const Caso& c : casos) {
        TVolGPS a(nullptr), b(nullptr);
        Vuelo(a, 20, c.moviendo_a);
        Vuelo(b, 30, c.moviendo_b, 1000);
        EXPECT_EQ(TVolGPS::Sincroniza(a, b, false), c.sincroniza) << c.moviendo_a << " " << c.moviendo_b;
        EXPECT_EQ(Segundos(Inicio, b.Punto(0).Hora), 1000.0);
        if (!c.sincroniza) continue;
        // The trimmed starts (points 18 and 28) come to the same time.
        ASSERT_TRUE(TVolGPS::Sincroniza(a, b, true));
        EXPECT_EQ(Segundos(a.Punto(18).Hora, b.Punto(28).Hora), 0.0);
        EXPECT_EQ(b.Num(), 60 + c.moviendo_b);
    }
}

TEST(EdicionTrack, FirmaTrasEdicion)
{
    TVolGPS t(nullptr);
    Llena(t, 5);
    t.Texto_G = "Gotra";
    t.Firmado_IGC = 1;
    t.Borra_Punto(0, false); // another party's record is dropped
    EXPECT_FALSE(t.Tiene_Firma_IGC());
    t.Firmado_IGC = t.Firma_Propia_IGC = 1;
    t.Texto_G = "Gpropia";
    t.Borra_Punto(0, false);
    EXPECT_EQ(t.Texto_G, "G___");
    EXPECT_EQ(t.Estado_Seguridad(), 1);
}

TEST(EdicionTrack, VideoVinculado)
{
    TVolGPS t(nullptr);
    Llena(t, 100);
    DString error;
    const TStringNomFitx video(DString("/v/vuelo.mp4"));
    // At the first point's time or ending past the last point: refused.
    EXPECT_FALSE(t.Vincula_Video_a_Track(video, Inicio, 10, error));
    EXPECT_EQ(error, "TVolGPS::Vincula_Video_a_Track err1");
    EXPECT_FALSE(t.Vincula_Video_a_Track(video, Inicio + TDifTemps(50), 60, error));
    EXPECT_EQ(t.Num(), 100);
    ASSERT_TRUE(t.Vincula_Video_a_Track(video, Inicio + TDifTemps(20), 30, error));
    EXPECT_EQ(t.Num(), 102);
    ASSERT_EQ(Segmentos(t), 3);
    ASSERT_TRUE(t.Punto(20).Datos_Tramo);
    ASSERT_TRUE(t.Punto(20).Datos_Tramo->Adjuntos);
    EXPECT_EQ(t.Punto(20).Datos_Tramo->Adjuntos->Num(), 1);
    EXPECT_EQ(t.Punto(20).Datos_Tramo->Adjuntos->Elem(0).tipo, 7);
    EXPECT_EQ(t.Punto(20).Conectado, 0);
    EXPECT_TRUE(t.Punto(51).Datos_Tramo && !t.Punto(51).Datos_Tramo->Adjuntos);
    // A start on the second point: that point carries the video.
    TVolGPS u(nullptr);
    Llena(u, 10);
    ASSERT_TRUE(u.Vincula_Video_a_Track(video, Inicio + TDifTemps(1), 3, error));
    ASSERT_TRUE(u.Punto(1).Datos_Tramo && u.Punto(1).Datos_Tramo->Adjuntos);
}

TEST(EdicionTrack, Inversion)
{
    TVolGPS t(nullptr);
    Llena(t, 100);
    for (int i = 1; i < 100; i++) t.Punto(i).Hora = t.Punto(i - 1).Hora + TDifTemps(i % 7 + 1);
    t.Punto(0).Tramo().Color = 1;
    t.Punto(50).Tramo().Color = 2;
    t.Punto(50).Conectado = 0;
    std::vector<double> huecos;
    for (int i = 0; i + 1 < 100; i++) huecos.push_back(Segundos(t.Punto(i).Hora, t.Punto(i + 1).Hora));
    t.Invierte();
    ASSERT_TRUE(t.Punto(0).Datos_Tramo && t.Punto(50).Datos_Tramo);
    EXPECT_EQ(Segmentos(t), 2);
    EXPECT_EQ(t.Punto(0).Datos_Tramo->Color, 2u); // the old second segment now comes first
    EXPECT_EQ(t.Punto(50).Datos_Tramo->Color, 1u);
    EXPECT_EQ(t.Punto(50).Conectado, 0);
    EXPECT_EQ(t.Punto(49).Conectado, 1);
    EXPECT_EQ(t.Punto(0).Hora, Inicio);
    EXPECT_EQ(t.Punto(0).Altitud_GPS, 1099.0f);
    for (int j = 1; j < 100; j++) EXPECT_EQ(Segundos(t.Punto(j - 1).Hora, t.Punto(j).Hora), huecos[99 - j]);
    TVolGPS dos(nullptr);
    Llena(dos, 2, 1e-4, 7);
    dos.Invierte();
    EXPECT_EQ(dos.Punto(0).Altitud_GPS, 1001.0f);
    EXPECT_EQ(dos.Punto(0).Hora, Inicio);
    EXPECT_EQ(Segundos(dos.Punto(0).Hora, dos.Punto(1).Hora), 7.0);
}

TEST(EdicionTrack, TiemposYSegundosGPS)
{
    TVolGPS t(nullptr);
    Llena(t, 3, 100.0 / 78846.0); // about 100 m apart at 45 degrees north
    const double d = t.Punto(0).Posicion.Distancia(t.Punto(1).Posicion, 1);
    t.Texto_G = "Gx";
    t.Asigna_Tiempos_Velocidad(TTempsUTC(2010, 1, 1, 0, 0, 0), 0); // speed 0: times kept
    EXPECT_EQ(t.Punto(1).Hora, Inicio + TDifTemps(1));
    EXPECT_FALSE(t.Tiene_Firma_IGC());
    t.Asigna_Tiempos_Velocidad(TTempsUTC(2010, 1, 1, 0, 0, 0), 10);
    EXPECT_NEAR(Segundos(t.Punto(0).Hora, t.Punto(1).Hora), d / 10, 0.01);
    EXPECT_NEAR(d, 100, 1);

    struct Caso {
        TTempsUTC hora;
        double resta;
    };
    const Caso casos[] = {
        {TTempsUTC(2005, 12, 31, 23, 0, 0), 13}, {TTempsUTC(2006, 1, 1, 1, 0, 0), 14},
        {TTempsUTC(2012, 6, 30, 0, 0, 0), 15},   {TTempsUTC(2012, 7, 2, 0, 0, 0), 16},
        {TTempsUTC(2016, 12, 31, 0, 0, 0), 17},  {TTempsUTC(2024, 3, 1, 0, 0, 0), 18},
        // GPS 00:00:07 of the new year is still 2016 in UTC.
        {TTempsUTC(2017, 1, 1, 0, 0, 7), 17},
    };
    constexpr int n = int(std::size(casos));
    TVolGPS g(nullptr);
    Llena(g, n);
    for (int i = 0; i < n; i++) g.Punto(i).Hora = casos[i].hora;
    g.Resta_Segundos_GPS();
    for (int i = 0; i < n; i++) EXPECT_NEAR(Segundos(g.Punto(i).Hora, casos[i].hora), casos[i].resta, 1e-3) << i;
}

TEST(EdicionTrack, CorteYHuecos)
{
    TVolGPS t(nullptr), resto(nullptr);
    Llena(t, 10);
    t.Corta_Track(6, resto);
    EXPECT_EQ(t.Num(), 6);
    ASSERT_EQ(resto.Num(), 4);
    EXPECT_EQ(resto.Punto(0).Altitud_GPS, 1006.0f);

    TVolGPS h(nullptr);
    Llena(h, 8);
    for (int i : {0, 1, 2, 5}) h.Punto(i).Flags_Validez = 0; // no fix, no altitude
    h.Interpola_Huecos();
    for (int i : {0, 1, 2}) EXPECT_TRUE(h.Punto(i).Posicion.Igual(h.Punto(3).Posicion)) << i;
    EXPECT_NEAR(h.Punto(5).Posicion.longitud, 6.0005, 1e-6);
    EXPECT_EQ(h.Punto(0).Altitud_GPS, 1003.0f);
    EXPECT_EQ(h.Punto(5).Altitud_GPS, 1005.0f);
}

TEST(EdicionTrack, DatosTramoInicial)
{
    TVolGPS t(nullptr);
    Llena(t, 5);
    t.Color = 0x123456;
    t.Crea_Datos_Tramo_Inicial();
    ASSERT_TRUE(t.Punto(0).Datos_Tramo);
    EXPECT_EQ(t.Punto(0).Datos_Tramo->Color, 0x123456u);
    t.Punto(3).Tramo().Color = 5;
    t.Absorbe_Datos_Tramo_Inicial(); // two segments: unchanged
    EXPECT_TRUE(t.Punto(0).Datos_Tramo);
    delete t.Punto(3).Datos_Tramo;
    t.Punto(3).Datos_Tramo = nullptr;
    t.Punto(0).Datos_Tramo->Color = 0x654321;
    t.Punto(0).Datos_Tramo->Ancho_Linea = 4;
    t.Absorbe_Datos_Tramo_Inicial();
    EXPECT_FALSE(t.Punto(0).Datos_Tramo);
    EXPECT_EQ(t.Color, 0x654321u);
    EXPECT_EQ(t.Ancho_Linea, 4);
    TPuntoCoord p;
    for (int i = 0; i < 2; i++) t.Punto(i).Flags_Validez = 0;
    ASSERT_TRUE(t.Primera_Posicion_Valida(p));
    EXPECT_TRUE(p.Igual(t.Punto(2).Posicion));
}

TEST(EdicionTrack, FusionDeFixRepetido)
{
    TVolGPS t(nullptr);
    Llena(t, 2);
    t.Punto(1).Altitud_GPS = Altitud_Nueva;
    TPuntVol n;
    n.Posicion = t.Punto(1).Posicion;
    EXPECT_FALSE(t.Funde_Punto_Igual_Hora(n)); // no time: never merged
    n.Hora = t.Punto(1).Hora;
    n.Velocidad = 5;
    n.Rumbo = 90;
    n.Altitud_GPS = 812;
    n.Satelites = 7;
    ASSERT_TRUE(t.Funde_Punto_Igual_Hora(n));
    EXPECT_EQ(t.Punto(1).Velocidad, 5.0f);
    EXPECT_EQ(t.Punto(1).Rumbo, 90.0f);
    EXPECT_EQ(t.Punto(1).Altitud_GPS, 812.0f);
    EXPECT_EQ(t.Punto(1).Satelites, 7);
    n.Velocidad = 9;
    ASSERT_TRUE(t.Funde_Punto_Igual_Hora(n)); // present values stay
    EXPECT_EQ(t.Punto(1).Velocidad, 5.0f);
    n.Hora = n.Hora + TDifTemps(1);
    EXPECT_FALSE(t.Funde_Punto_Igual_Hora(n));
    EXPECT_EQ(t.Num(), 2);
}

// --- Point reduction ---

namespace {

void Cuadrado(TVolGPS& t, const std::vector<std::pair<double, double>>& v)
{
    for (size_t i = 0; i < v.size(); i++) {
        auto* p = new TPuntVol(&t);
        p->Posicion = TPuntoCoord(float(v[i].first), float(v[i].second));
        p->Hora = Inicio + TDifTemps(double(i));
        t.Anyadir_Punto(p, -1, false);
    }
}

// The headings come from UTM coordinates, which need the datum list.
class ReduccionPuntos : public ::testing::Test {
protected:
    void SetUp() override
    {
        DString error;
        if (Lista_Datums().Num_Datums() == 0) {
            ASSERT_TRUE(Lista_Datums().Lee(error)) << error.c_str();
        }
    }
};

int Reduce(TVolGPS& t, int objetivo, bool* resultado = nullptr)
{
    Fuente_Reduccion f;
    f.Track = &t;
    const bool r = TReductorPuntosTrack(f).Reduce(objetivo);
    if (resultado) *resultado = r;
    return t.Num();
}

} // namespace

TEST_F(ReduccionPuntos, CuadradoPierdeElPuntoDelLado)
{
    // The first corner lies in zone 31, the others in zone 32.
    TVolGPS t(nullptr);
    Cuadrado(t, {{6.0, 45.0}, {6.01, 45.0}, {6.02, 45.0}, {6.02, 45.01}, {6.0, 45.01}});
    bool ok;
    EXPECT_EQ(Reduce(t, 4, &ok), 4);
    EXPECT_TRUE(ok);
    EXPECT_NEAR(t.Punto(1).Posicion.longitud, 6.02, 1e-6);
    EXPECT_TRUE(t.Tiene_Flag(Flag_Modificado));
}

TEST_F(ReduccionPuntos, DuplicadosYLimites)
{
    TVolGPS t(nullptr);
    // Points 0.1 m apart collapse; a protected one of them survives.
    Cuadrado(t, {{0.5, 0.5}, {0.5, 0.5000009}, {0.5, 0.5000018}, {0.501, 0.5}, {0.502, 0.5}, {0.503, 0.5}});
    t.Punto(2).Tramo().Color = 3;
    bool ok;
    EXPECT_EQ(Reduce(t, 10, &ok), 5); // a target not below the count: only duplicates go
    EXPECT_FALSE(ok);
    EXPECT_TRUE(t.Punto(1).Datos_Tramo);
    EXPECT_EQ(Reduce(t, 2, &ok), 5);
    EXPECT_FALSE(ok);
    // Protected interior points only: reduction stops above the target.
    TVolGPS p(nullptr);
    Llena(p, 8);
    for (int i = 1; i < 7; i++) p.Punto(i).Tramo().Color = 3;
    EXPECT_EQ(Reduce(p, 7), 8);
    // More protected points than the target: they go like any other.
    EXPECT_EQ(Reduce(p, 3), 3);
    EXPECT_EQ(p.Punto(0).Altitud_GPS, 1000.0f);
    EXPECT_EQ(p.Punto(2).Altitud_GPS, 1007.0f);
}

TEST_F(ReduccionPuntos, ExtremosYProtegidosConservados)
{
    TVolGPS t(nullptr);
    for (int i = 0; i < 5000; i++) {
        auto* q = new TPuntVol(&t);
        q->Posicion = TPuntoCoord(float(6.0 + i * 1e-4), float(45.0 + 0.01 * std::sin(i * 0.05)));
        q->Hora = Inicio + TDifTemps(double(i));
        q->Altitud_GPS = float(i);
        t.Anyadir_Punto(q, -1, false);
    }
    for (int i : {777, 2500, 4321}) t.Punto(i).Tramo().Color = 7;
    EXPECT_EQ(Reduce(t, 100), 100);
    EXPECT_EQ(t.Punto(0).Altitud_GPS, 0.0f);
    EXPECT_EQ(t.Punto(99).Altitud_GPS, 4999.0f);
    int protegidos = 0;
    for (int i = 0; i < t.Num(); i++) protegidos += t.Punto(i).Datos_Tramo != nullptr;
    EXPECT_EQ(protegidos, 3);
    for (int i = 1; i < t.Num(); i++) EXPECT_LT(t.Punto(i - 1).Altitud_GPS, t.Punto(i).Altitud_GPS);
}

namespace {

// A point for the reference reducer: its number in the generated track.
struct PuntoRef {
    int numero;
    TPuntoCoord posicion;
    bool protegido;
};

// The reduction done plainly: near duplicates, then half-steps that rate every
// interior point, sort the list by a literal selection sort (largest first, the
// first of equal values winning, swapped into place) and mark from its end. The
// numbers of the points that stay.
std::vector<int> Reduccion_Referencia(std::vector<PuntoRef> p, int objetivo)
{
    int protegidos = 0;
    for (int i = int(p.size()) - 1; i >= 1; i--) {
        protegidos += p[i].protegido;
        const double d = p[i].posicion.Distancia(p[i - 1].posicion, 1);
        if (!p[i].protegido && d >= 0 && d < 0.2) p.erase(p.begin() + i);
    }
    const int n0 = int(p.size());
    auto numeros = [&p] {
        std::vector<int> v;
        for (const PuntoRef& q : p) v.push_back(q.numero);
        return v;
    };
    if (n0 < objetivo || n0 < 3 || objetivo < 3) return numeros();
    const bool protege = objetivo >= protegidos;
    auto direccion = [](const vector2D& v) {
        return std::fabs(v.x) > 0.1 || std::fabs(v.y) > 0.1 ? std::atan2(v.y, v.x) : 0.0;
    };
    // One half-step by giro (true) or by mean leg; the number of points removed.
    auto media = [&](bool por_giro) {
        const int n = int(p.size());
        std::vector<TPuntoUTM> utm(n);
        for (int i = 0; i < n; i++) p[i].posicion.Get_UTM(utm[i], -1);
        struct Registro {
            int indice;
            double clave;
        };
        std::vector<Registro> lista;
        for (int i = 1; i + 1 < n; i++) {
            vector2D a(0, 0), b(0, 0);
            if (!utm[i - 1].Diferencia(utm[i], a)) a = vector2D(0, 0);
            if (!utm[i].Diferencia(utm[i + 1], b)) b = vector2D(0, 0);
            double giro = direccion(a) - direccion(b);
            while (giro > std::numbers::pi) giro -= 2 * std::numbers::pi;
            while (giro < -std::numbers::pi) giro += 2 * std::numbers::pi;
            const double longitud = (std::hypot(a.x, a.y) + std::hypot(b.x, b.y)) / 2;
            lista.push_back({i, por_giro ? std::fabs(giro) : longitud});
        }
        for (size_t k = 0; k < lista.size(); k++) {
            size_t mayor = k;
            for (size_t j = k + 1; j < lista.size(); j++)
                if (lista[j].clave > lista[mayor].clave) mayor = j;
            std::swap(lista[k], lista[mayor]);
        }
        const int maximo = std::min(n / 4, n - objetivo);
        std::vector<char> marcado(n, 0);
        int marcados = 0;
        for (auto it = lista.rbegin(); it != lista.rend() && marcados < maximo; ++it) {
            const int i = it->indice;
            if ((protege && p[i].protegido) || marcado[i - 1] || marcado[i + 1]) continue;
            marcado[i] = 1;
            marcados++;
        }
        for (int i = n - 1; i >= 0; i--)
            if (marcado[i]) p.erase(p.begin() + i);
        return marcados;
    };
    int quitados;
    do {
        quitados = media(true);
        quitados += media(false);
    } while (quitados > 0 && int(p.size()) > objetivo);
    return numeros();
}

struct Generado {
    const char* nombre;
    std::vector<PuntoRef> puntos;
};

// A wandering track: legs of 3 to 60 m with random turns, some of them sharp.
Generado Track_Aleatorio(int n, unsigned semilla, int cada_protegido)
{
    std::srand(semilla);
    auto azar = [] { return double(std::rand()) / RAND_MAX; };
    Generado g{"random", {}};
    double lon = 2.5, lat = 45.0, rumbo = 0;
    for (int i = 0; i < n; i++) {
        g.puntos.push_back({i, TPuntoCoord(float(lon), float(lat)), cada_protegido > 0 && i % cada_protegido == 3});
        rumbo += azar() < 0.1 ? (azar() - 0.5) * 6 : (azar() - 0.5) * 0.6;
        const double paso = 3 + 57 * azar();
        lat += paso * std::cos(rumbo) / 111000;
        lon += paso * std::sin(rumbo) / (111000 * std::cos(lat * std::numbers::pi / 180));
    }
    return g;
}

// Back and forth on a zone's central meridian between points of a small lattice:
// the turns are exactly 0 or half a turn and the legs repeat, so that most values tie.
Generado Track_Empates(int n, unsigned semilla)
{
    std::srand(semilla);
    Generado g{"ties", {}};
    int k = 50;
    for (int i = 0; i < n; i++) {
        g.puntos.push_back({i, TPuntoCoord(3.0f, float(45.0 + k * 1e-4)), false});
        k += std::rand() % 3 == 0 ? -1 : 1;
        if (std::rand() % 7 == 0) k += 1;
    }
    return g;
}

} // namespace

TEST_F(ReduccionPuntos, QuitaLoMismoQueLaReduccionLiteral)
{
    std::vector<Generado> tracks = {Track_Aleatorio(10, 1, 0),   Track_Aleatorio(57, 2, 0),
                                    Track_Aleatorio(400, 3, 0),  Track_Aleatorio(120, 4, 9),
                                    Track_Empates(40, 5),        Track_Empates(300, 6)};
    // The ties are there: on the meridian every turn is 0 or half a turn.
    {
        const Generado& e = tracks[5];
        std::vector<TPuntoUTM> utm(3);
        for (int i = 0; i < 3; i++) e.puntos[i].posicion.Get_UTM(utm[i], -1);
        vector2D a(0, 0), b(0, 0);
        ASSERT_TRUE(utm[0].Diferencia(utm[1], a) && utm[1].Diferencia(utm[2], b));
        EXPECT_EQ(a.x, 0.0);
        EXPECT_EQ(b.x, 0.0);
    }
    for (const Generado& g : tracks) {
        const int n = int(g.puntos.size());
        int protegidos = 0;
        for (const PuntoRef& q : g.puntos) protegidos += q.protegido;
        for (int objetivo : {3, 4, n / 3, n / 2, n - 1, n}) {
            TVolGPS t(nullptr);
            for (const PuntoRef& q : g.puntos) {
                auto* p = new TPuntVol(&t);
                p->Posicion = q.posicion;
                p->Hora = Inicio + TDifTemps(double(q.numero));
                p->Altitud_GPS = float(q.numero);
                t.Anyadir_Punto(p, -1, false);
                if (q.protegido) t.Punto(t.Num() - 1).Tramo().Color = 3;
            }
            // Asked for the indices alone, the reduction leaves the track whole.
            Fuente_Reduccion f;
            f.Track = &t;
            std::vector<int32_t> indices;
            TReductorPuntosTrack(f).Reduce(objetivo, &indices);
            ASSERT_EQ(t.Num(), n);
            Reduce(t, objetivo);
            std::vector<int> quedan;
            for (int i = 0; i < t.Num(); i++) quedan.push_back(int(t.Punto(i).Altitud_GPS));
            const std::vector<int> referencia = Reduccion_Referencia(g.puntos, objetivo);
            EXPECT_EQ(quedan, referencia)
                << g.nombre << " of " << n << " points (" << protegidos << " protected) to " << objetivo;
            EXPECT_EQ(std::vector<int>(indices.begin(), indices.end()), referencia)
                << g.nombre << " to " << objetivo << ", indices only";
        }
    }
}

// A random walk of 20,000 points drifting east across the zone 31/32 border, with
// repeated positions (duplicates) and segment data (protected points); the altitude
// holds the original index.
void Paseo(TVolGPS& t)
{
    uint32_t r = 12345;
    double lon = 5.95, lat = 45.0;
    for (int i = 0; i < 20000; i++) {
        r = r * 1664525u + 1013904223u;
        if (i % 50 != 7) {
            lon += 1e-5 + (int((r >> 8) % 5) - 2) * 2e-5;
            lat += (int((r >> 16) % 5) - 2) * 1.5e-5;
        }
        auto* q = new TPuntVol(&t);
        q->Posicion = TPuntoCoord(float(lon), float(lat));
        q->Hora = Inicio + TDifTemps(double(i));
        q->Altitud_GPS = float(i);
        if (i % 331 == 100) q->Tramo().Color = 5;
        t.Anyadir_Punto(q, -1, false);
    }
}

TEST_F(ReduccionPuntos, QuitaLosMismosPuntosQueAntes)
{
    // The points this reduction has always kept of the walk.
    const std::vector<int> guardados = {
        0, 100, 265, 431, 469, 511, 591, 743, 762, 809, 844, 1019, 1093, 1153, 1277, 1337, 1424, 1496, 1587,
        1684, 1755, 1789, 1915, 2029, 2086, 2202, 2330, 2417, 2553, 2586, 2677, 2748, 2850, 2947, 3079, 3166,
        3223, 3305, 3348, 3410, 3445, 3489, 3647, 3741, 3866, 3967, 4019, 4072, 4117, 4253, 4331, 4403, 4480,
        4628, 4734, 4868, 4900, 4992, 5065, 5109, 5242, 5396, 5448, 5571, 5620, 5727, 5786, 5883, 6012, 6058,
        6176, 6242, 6347, 6389, 6395, 6514, 6564, 6692, 6720, 6744, 6827, 6865, 6963, 7051, 7145, 7299, 7323,
        7382, 7535, 7631, 7678, 7713, 7817, 7974, 8044, 8096, 8126, 8179, 8296, 8351, 8375, 8532, 8706, 8768,
        8912, 9037, 9047, 9178, 9226, 9291, 9368, 9439, 9459, 9580, 9699, 9752, 9817, 9950, 9960, 10030, 10145,
        10270, 10361, 10535, 10573, 10644, 10692, 10752, 10798, 10945, 11000, 11023, 11130, 11161, 11206, 11354,
        11529, 11568, 11685, 11687, 11828, 11893, 12016, 12024, 12116, 12208, 12291, 12347, 12400, 12472, 12494,
        12678, 12747, 12786, 12958, 13009, 13120, 13174, 13216, 13340, 13344, 13409, 13559, 13671, 13735, 13859,
        13891, 14002, 14058, 14171, 14201, 14333, 14392, 14539, 14593, 14664, 14825, 14858, 14901, 14908, 14995,
        15094, 15164, 15244, 15326, 15372, 15496, 15552, 15644, 15657, 15700, 15769, 15823, 15922, 15988, 16084,
        16133, 16177, 16275, 16319, 16398, 16511, 16602, 16650, 16817, 16825, 16902, 16981, 17043, 17068, 17182,
        17312, 17484, 17529, 17643, 17699, 17746, 17803, 17816, 17895, 17974, 18029, 18080, 18162, 18195, 18237,
        18305, 18387, 18396, 18561, 18636, 18740, 18819, 18884, 18967, 19052, 19149, 19234, 19298, 19384, 19518,
        19534, 19629, 19742, 19808, 19864, 19871, 19945, 19960, 19999
    };
    TVolGPS t(nullptr);
    Paseo(t);
    ASSERT_EQ(Reduce(t, 250), 250);
    std::vector<int> quedan;
    for (int i = 0; i < t.Num(); i++) quedan.push_back(int(t.Punto(i).Altitud_GPS));
    EXPECT_EQ(quedan, guardados);
}

TEST(OrdenSeleccion, IgualQueLaOrdenacionPorIntercambios)
{
    // The plain selection sort: swap the leftmost largest of the rest into place.
    auto por_intercambios = [](std::vector<double> v) {
        std::vector<int> orden(v.size());
        for (size_t i = 0; i < v.size(); i++) orden[i] = int(i);
        for (size_t p = 0; p < v.size(); p++) {
            size_t q = p;
            for (size_t k = p + 1; k < v.size(); k++)
                if (v[k] > v[q]) q = k;
            std::swap(v[p], v[q]);
            std::swap(orden[p], orden[q]);
        }
        return orden;
    };
    uint32_t r = 7;
    // Few distinct values make long runs of ties, whose order the swaps decide; the
    // signs bring in negative values and both zeros, which tie.
    for (int distintos : {1, 2, 3, 5, 1000})
        for (int n : {0, 1, 2, 7, 64, 301}) {
            std::vector<double> v(n);
            for (double& x : v) {
                r = r * 1664525u + 1013904223u;
                x = ((r >> 8) % distintos) * (r & 2 ? -1.0 : 1.0);
            }
            EXPECT_EQ(Orden_Seleccion(v), por_intercambios(v)) << distintos << " values, " << n << " elements";
        }
    // Ties among the largest values alone: the distinct rest comes in the order of
    // the values, whatever places the swaps of the ties left them in.
    std::vector<double> v(64);
    for (int i = 0; i < 64; i++) v[i] = i % 3 == 0 ? 1000.0 : double(i * 37 % 64);
    EXPECT_EQ(Orden_Seleccion(v), por_intercambios(v));
}

// --- Live track log: the refusals that write nothing ---

TEST(TrackVivo, ReducidoSinFicheroNiNombrePropio)
{
    TVolGPS t(nullptr);
    DString error;
    t.fichero = TStringNomFitx(DString("/no/such/folder/vivo.trk"));
    EXPECT_TRUE(GravateAppendReduciendo(t, error, 10)); // no points: nothing to write
    Llena(t, 5);
    t.Puntos_Descartados = 6;
    t.Hora_Ultimo_Guardado = Inicio;
    EXPECT_FALSE(GravateAppendReduciendo(t, error, 10)); // the file is gone
    EXPECT_TRUE(error.Compara_N("The file of this reduced track no longer exists", 47) == 0) << error.c_str();
    error = "";
    EXPECT_FALSE(t.Guarda_Como(t.fichero, error, nullptr)); // a save comes back to the append once
    EXPECT_FALSE(error.Es_Vacia());
    EXPECT_EQ(DString(t.fichero.c_str()), "/no/such/folder/vivo.trk");
    t.fichero = TStringNomFitx(DString("/tmp/vivo.gpx"));
    EXPECT_FALSE(GravateAppendReduciendo(t, error, 10));
    EXPECT_EQ(error, "Error name in GravateAppendReduciendo");
    EXPECT_EQ(t.Num(), 5);
    EXPECT_EQ(t.Puntos_Descartados, 6);
}

TEST(TrackVivo, ReducidoNoSeGuardaEnOtroFichero)
{
    const std::filesystem::path carpeta =
        std::filesystem::temp_directory_path() / ("zarvo_vivo_otro_" + std::to_string(::getpid()));
    std::filesystem::create_directories(carpeta);
    const std::string otro = (carpeta / "otro.trk").string();
    {
        std::ofstream f(otro);
        f << "kept\n";
    }
    TVolGPS t(nullptr);
    Llena(t, 5);
    t.fichero = TStringNomFitx(DString((carpeta / "vivo.trk").c_str()));
    t.Puntos_Descartados = 6;
    t.Hora_Ultimo_Guardado = Inicio;
    DString error;
    EXPECT_FALSE(t.Guarda_Como(TStringNomFitx(DString(otro.c_str())), error, nullptr));
    EXPECT_TRUE(error.Compara_N("A reduced track can only be saved to its own file", 49) == 0) << error.c_str();
    EXPECT_EQ(DString(t.fichero.c_str()), DString((carpeta / "vivo.trk").c_str()));
    std::ifstream f(otro);
    std::string contenido((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    EXPECT_EQ(contenido, "kept\n");
    std::filesystem::remove_all(carpeta);
}

// --- Point marks and rectangle selection ---

TEST(EdicionTrack, MarcasYSeleccionEnPantalla)
{
    Superficie s(40, 40, 0x808080);
    TVolGPS t(nullptr);
    Llena(t, 2);
    t.Punto(0).Pantalla[0] = 10;
    t.Punto(0).Pantalla[1] = 10;
    t.Punto(1).Pantalla[0] = 30;
    t.Punto(1).Pantalla[1] = 30;
    const int indices[] = {0, 7};
    EXPECT_EQ(t.Pinta_Marcas_Puntos(2, indices, s.dc), 2);
    EXPECT_EQ(t.Pinta_Marcas_Puntos(0, indices, s.dc), 0);
    EXPECT_EQ(s.Pixel(10, 10), TColorIG(0xFFFFFF));
    EXPECT_EQ(s.Pixel(12, 10), TColorIG(0xFFFFFF));
    EXPECT_EQ(s.Pixel(14, 10), TColorIG(0x000000));
    EXPECT_EQ(s.Pixel(15, 10), TColorIG(0x000000));
    EXPECT_EQ(s.Pixel(17, 10), TColorIG(0x808080));
    EXPECT_EQ(s.Pixel(30, 30), TColorIG(0x808080));
    EXPECT_FALSE(t.Selecciona_Puntos_Rect(TRect(0, 0, 5, 5), s.dc));
    ASSERT_TRUE(t.Selecciona_Puntos_Rect(TRect(20, 20, 39, 39), s.dc));
    EXPECT_TRUE(t.Punto(1).Flags_Validez & Validez_Seleccion);
    EXPECT_FALSE(t.Punto(0).Flags_Validez & Validez_Seleccion);
    EXPECT_EQ(s.Pixel(32, 30), TColorIG(0x000000));
    EXPECT_EQ(s.Pixel(33, 30), TColorIG(0x808080));
    t.Olvida_Pantalla();
    EXPECT_EQ(t.Punto(0).Pantalla[0], Pantalla_Fuera);
}
