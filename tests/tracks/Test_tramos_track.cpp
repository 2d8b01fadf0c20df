#include "data/Campos.h"
#include "data/Cjto_balizas.h"
#include "data/Baliza.h"
#include "tracks/Termicas.h"
#include "tracks/Viento_dir.h"
#include "tracks/Vol_gps.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

namespace {

constexpr double Pi = std::numbers::pi;
const TTempsUTC Base(2024, 7, 3, 10, 0, 0);

TTempsUTC Hora(double s)
{
    TTempsUTC t = Base;
    t.Suma_Segundos(TDifTemps(s));
    return t;
}

TPuntVol& Anyade(TVolGPS& t, double este, double norte, double alt, double s)
{
    // Metres east and north of 6 E, 5 N.
    auto* q = new TPuntVol(&t);
    q->Posicion = TPuntoCoord(float(6 + este / 110900.0), float(5 + norte / 111200.0));
    q->Hora = Hora(s);
    q->Pon_Altitudes(alt);
    t.Anyadir_Punto(q, -1, false);
    return *q;
}

void Recalcula(TVolGPS& t, bool analiza = true)
{
    t.Recalcular = 1;
    t.Recalculate(analiza);
}

// --- Wind estimate ---

struct TMuestra {
    double velocidad, rumbo;
};

// Feeds the samples one second apart; the estimate starts at -1, -1.
int Alimenta(TCalcVientoDir& c, const std::vector<TMuestra>& muestras, double& v, double& d, double t0 = 0)
{
    v = d = -1;
    int estimaciones = 0;
    for (size_t i = 0; i < muestras.size(); i++) {
        const double antes = v;
        c.Anyade_Dato(muestras[i].velocidad, muestras[i].rumbo, v, d, t0 + double(i));
        if (v != antes) estimaciones++;
    }
    return estimaciones;
}

// A steady circle at 10 m/s airspeed in a 3 m/s wind toward the east, courses as
// azimuths (x north, y east), `n` samples 10 degrees of heading apart.
std::vector<TMuestra> Circulo(int n)
{
    std::vector<TMuestra> m;
    for (int k = 0; k < n; k++) {
        const double h = (k + 0.5) * Pi / 18;
        const double norte = 10 * std::cos(h), este = 10 * std::sin(h) + 3;
        m.push_back({std::hypot(norte, este), std::atan2(este, norte)});
    }
    return m;
}

TEST(VientoDir, CirculoDaElVientoAlCubrirTreceSectores)
{
    TCalcVientoDir c;
    double v = -1, d = -1;
    // Estimates come only once 13 sectors hold a sample.
    const std::vector<TMuestra> m = Circulo(100);
    int i = 0;
    for (; i < 100 && v == -1; i++) {
        c.Anyade_Dato(m[i].velocidad, m[i].rumbo, v, d, i);
        if (v == -1) {
            EXPECT_LT(c.Num_Datos(), 13);
        }
    }
    EXPECT_EQ(c.Num_Datos(), 13);
    EXPECT_NEAR(v, 3, 1e-6);
    EXPECT_NEAR(d, 3 * Pi / 2, 1e-6);
    for (; i < 100; i++) c.Anyade_Dato(m[i].velocidad, m[i].rumbo, v, d, i);
    EXPECT_EQ(c.Num_Datos(), 16);
    EXPECT_NEAR(v, 3, 1e-6);
    EXPECT_NEAR(d, 3 * Pi / 2, 1e-6);
}

TEST(VientoDir, CasosSinEstimacion)
{
    struct Caso {
        const char* nombre;
        std::vector<TMuestra> muestras;
    };
    std::vector<TMuestra> recto, paralelas, fuera;
    // A straight flight: every sample in one or two sectors.
    for (int i = 0; i < 50; i++) recto.push_back({10, 0.3 + 0.1 * std::sin(i)});
    // Velocities on one line (signed speeds give every sector): the bisectors are
    // parallel and the system singular.
    paralelas.push_back({1, Pi / 2});
    for (int k = 0; k < 16; k++) {
        const double c = (k + 0.5) * Pi / 8;
        paralelas.push_back({1 / std::sin(c), c});
    }
    // A fitted centre above the largest y component of the velocities.
    fuera.push_back({1, 0});
    const double s[] = {3, 13, 8, 8, 8, 5, 13, 2, 2, 8, 2, 1, 2};
    for (int k = 0; k < 13; k++) fuera.push_back({s[k], (k + 0.5) * Pi / 8});
    for (const Caso& caso : {Caso{"straight", recto}, Caso{"singular", paralelas}, Caso{"outside", fuera}}) {
        TCalcVientoDir c;
        double v, d;
        EXPECT_EQ(Alimenta(c, caso.muestras, v, d), 0) << caso.nombre;
        EXPECT_EQ(v, -1) << caso.nombre;
    }
}

TEST(VientoDir, SectorRepetidoYMuestrasViejas)
{
    TCalcVientoDir c;
    double v = -1, d = -1;
    c.Anyade_Dato(10, 0.1, v, d, 0);
    c.Anyade_Dato(10, 0.2, v, d, 1);
    c.Anyade_Dato(10, 0.3, v, d, 2); // sector 0 again: replaces
    ASSERT_EQ(c.Num_Datos(), 1);
    EXPECT_NEAR(c.Dato(0).Velocidad.y, 10 * std::sin(0.3), 1e-9);
    c.Anyade_Dato(10, 1.0, v, d, 3);
    ASSERT_EQ(c.Num_Datos(), 2);
    // Five hours and a second later both older samples are gone.
    c.Anyade_Dato(10, 2.0, v, d, 3 + 18001);
    ASSERT_EQ(c.Num_Datos(), 1);
    EXPECT_EQ(c.Dato(0).Sector, 5);
    // The bisector of the chord from the previous velocity.
    const TDatoPuntVel& dato = c.Dato(0);
    const vector2D previo(10 * std::cos(1.0), 10 * std::sin(1.0));
    EXPECT_NEAR(dato.Normal.x, previo.x - dato.Velocidad.x, 1e-9);
    EXPECT_NEAR(dato.Constante, dato.Normal.Producto_Escalar((previo + dato.Velocidad) / 2), 1e-9);
    // A sample without time ages no other, and goes when a timed one comes.
    c.Anyade_Dato(10, 3.0, v, d, std::nan(""));
    ASSERT_EQ(c.Num_Datos(), 2);
    c.Anyade_Dato(10, 4.0, v, d, 3 + 18002);
    ASSERT_EQ(c.Num_Datos(), 2);
    EXPECT_EQ(c.Dato(0).Sector, 5);
}

// --- Radius smoothing ---

TEST(Termicas, SuavizaRadios)
{
    struct Caso {
        std::vector<double> entrada, salida;
    };
    const Caso casos[] = {
        {{30, 32, 31, 90}, {30, 32, 31, 31}},
        {{30, 90}, {30, 90}},           // fewer than three
        {{40, 40, 40}, {40, 40, 40}},   // none below the mean deviation
        {{10, 10, 50, 50}, {10, 10, 50, 50}},
    };
    for (const Caso& c : casos) {
        std::vector<double> r = c.entrada;
        VectorP<double> punteros(10, 10, false);
        for (double& x : r) punteros.Inserta(&x);
        Suaviza_Radios(punteros);
        EXPECT_EQ(r, c.salida);
    }
}

// --- Sections ---

// A circle of `vueltas` turns of 30 m counter-clockwise, 20 points a turn, 1 s
// apart, climbing `subida` m/s, drifting 2 m/s east; on the border of UTM zones
// 31 and 32.
void Espiral(TVolGPS& t, int vueltas, double subida, double alt = 1000)
{
    const int n = vueltas * 20 + 1;
    for (int i = 0; i < n; i++) {
        const double a = i * 2 * Pi / 20;
        Anyade(t, 30 * std::cos(a) + 2 * i, 30 * std::sin(a), alt + subida * i, i);
    }
    Recalcula(t, false);
}

TEST(Termicas, CirculosDeUnaYDosVueltas)
{
    for (int vueltas : {1, 2, 3}) {
        TVolGPS copia(nullptr);
        Espiral(copia, vueltas, 1.5);
        TTermica termica(nullptr);
        termica.Ajusta_Termica(copia, 7);
        EXPECT_EQ(termica.Indice_Inicio, 7);
        EXPECT_EQ(termica.Indice_Final, 7 + copia.Num() - 1);
        // The last two points turn no more: the last turn closes only with a spare point.
        const int cerradas = vueltas - 1;
        EXPECT_EQ(termica.Num_Vueltas, cerradas) << vueltas;
        EXPECT_EQ(termica.Vueltas_Positivas, cerradas);
        ASSERT_EQ(termica.Puntos_Termica.Num(), cerradas);
        if (cerradas == 1) {
            EXPECT_EQ(termica.Puntos_Termica.Elem(0).Radio, 0);
            EXPECT_EQ(termica.Puntos_Termica.Elem(0).Ascenso, 0);
        }
        if (cerradas == 2) {
            const TPuntTermica& a = termica.Puntos_Termica.Elem(0);
            const TPuntTermica& b = termica.Puntos_Termica.Elem(1);
            EXPECT_GT(b.Radio, 0);
            EXPECT_EQ(a.Radio, b.Radio);
            EXPECT_NEAR(b.Ascenso, 1.5, 0.01);
            EXPECT_EQ(a.Ascenso, b.Ascenso);
            EXPECT_NEAR(b.Centro.Distancia(a.Centro, 1), 40, 2); // 20 s of 2 m/s drift
        }
        // A climb shows as a negative altitude difference; the tilt uses the gain.
        EXPECT_LT(termica.Desnivel, 0);
        EXPECT_GT(termica.Inclinacion, 0);
        EXPECT_LT(termica.Inclinacion, Pi / 2);
        EXPECT_NEAR(termica.Vel_Vertical_Media, 1.5, 0.05);
        EXPECT_NEAR(termica.Fraccion_Giro_Positivo, 1, 0.11);
    }
}

TEST(Termicas, AscensoNuloSeGuardaComoMinimo)
{
    TVolGPS copia(nullptr);
    Espiral(copia, 4, -0.5);
    TTermica termica(nullptr);
    termica.Ajusta_Termica(copia, 0);
    ASSERT_GE(termica.Puntos_Termica.Num(), 2);
    for (int i = 0; i < termica.Puntos_Termica.Num(); i++)
        EXPECT_EQ(termica.Puntos_Termica.Elem(i).Ascenso, 0.01);
}

TEST(Tramos, AnalisisSinTermicasYConUna)
{
    {
        // Circling that climbs 90 m: below the 100 m threshold, no thermal.
        TVolGPS t(nullptr);
        Espiral(t, 3, 1.5);
        t.Analiza_Vuelo(-1, -1);
        EXPECT_EQ(t.Retorna_Tramos().Num_Termicas(), 0);
    }
    TVolGPS t(nullptr);
    Espiral(t, 6, 1.5);
    t.Analiza_Vuelo(-1, -1);
    ASSERT_EQ(t.Retorna_Tramos().Num_Termicas(), 1);
    const TTramoTrack& s = t.Retorna_Tramos().Elem(0);
    EXPECT_EQ(s.Indice_Inicio, 0);
    EXPECT_EQ(s.Indice_Final, t.Num() - 1);
    EXPECT_NEAR(t.Retorna_Tramos().Tiempo_Termicas(), 120, 1e-6);
    // The track fields read the list.
    TValCampo v;
    t.Retorna_Val_Campo_Global(154, v, true, false);
    EXPECT_EQ(v.valor, 1);
    t.Retorna_Val_Campo_Global(168, v, true, false);
    EXPECT_GT(v.valor, 85);
}

TEST(Tramos, TransicionAbreTrasCincoPuntosYSesentaSegundos)
{
    // Circling, a straight run north of `largo` points 1 s apart, circling again.
    for (int largo : {50, 70}) {
        TVolGPS t(nullptr);
        double x = 0, y = 0, s = 0;
        auto gira = [&](int n) {
            for (int i = 0; i < n; i++) {
                const double a = i * 2 * Pi / 20;
                Anyade(t, x + 30 * std::sin(a), y - 30 + 30 * std::cos(a), 1000, s++);
            }
        };
        gira(30);
        x = 0;
        y = 100;
        for (int i = 0; i < largo; i++) Anyade(t, 0, y += 10, 1000, s++);
        gira(30);
        Recalcula(t, false);
        t.Analiza_Vuelo(-1, -1);
        int transiciones = 0;
        for (int i = 0; i < t.Retorna_Tramos().Num(); i++)
            if (auto* r = dynamic_cast<TTransicion*>(&t.Retorna_Tramos().Elem(i))) {
                transiciones++;
                EXPECT_GE(r->Duracion.Segundos, largo - 2);
                EXPECT_NEAR(r->Planeo, 0, 1e-9); // level: no glide ratio
            }
        EXPECT_EQ(transiciones, largo > 60 ? 1 : 0) << largo;
    }
}

TEST(Tramos, EstadisticasDeTransicion)
{
    TVolGPS t(nullptr);
    Anyade(t, 0, 0, 1000, 0);
    Anyade(t, 0, 500, 900, 0.05);
    Anyade(t, 0, 1000, 800, 0.1);
    Recalcula(t, false);
    TTransicion r(&t, 0, 2);
    // 0.1 s: no speeds, so no glide ratio from speeds; the one from distance stands.
    EXPECT_EQ(r.Velocidad_Media, 0);
    EXPECT_EQ(r.Vel_Vertical_Media, 0);
    EXPECT_EQ(r.Planeo_Velocidades, 0);
    EXPECT_NEAR(r.Planeo, r.Distancia_Recta / 200, 1e-9);
    EXPECT_EQ(r.Vario_Max, 0); // no vario known: 0, not -1000
    TValCampo v;
    EXPECT_FALSE(r.Retorna_Val_Campo_Global(108, v, true, false));
    EXPECT_STREQ(v.texto.c_str(), "00:00:00");
    EXPECT_TRUE(r.Retorna_Val_Campo_Global(209, v, true, false));
    EXPECT_NEAR(v.valor, r.Planeo, 1e-9);
}

TEST(Tramos, DivisionEnSegmentos)
{
    struct Caso {
        std::vector<int> con_datos;
        std::vector<std::pair<int, int>> secciones;
    };
    const Caso casos[] = {
        {{}, {}},
        {{0}, {{0, 9}}},
        {{0, 5, 6}, {{0, 4}, {6, 9}}},
        {{3}, {{0, 2}, {3, 9}}},
    };
    for (const Caso& c : casos) {
        TVolGPS t(nullptr);
        for (int i = 0; i < 10; i++) Anyade(t, 0, 100 * i, 1000, 10 * i);
        for (int i : c.con_datos) t.Punto(i).Tramo().Nombre = "s";
        Recalcula(t, false);
        t.Analiza_Segmentos();
        ASSERT_EQ(t.Retorna_Tramos().Num(), int(c.secciones.size()));
        for (size_t k = 0; k < c.secciones.size(); k++) {
            auto* s = dynamic_cast<TTramoTrackVirn*>(&t.Retorna_Tramos().Elem(int(k)));
            ASSERT_TRUE(s);
            EXPECT_EQ(s->Indice_Inicio, c.secciones[k].first);
            EXPECT_EQ(s->Indice_Final, c.secciones[k].second);
            EXPECT_EQ(s->Numero_Tramo, int(k) + 1);
        }
        // A second split keeps the section objects of the same starts.
        if (c.secciones.empty()) continue;
        TTramoTrack* antes = &t.Retorna_Tramos().Elem(0);
        t.Analiza_Segmentos();
        EXPECT_EQ(&t.Retorna_Tramos().Elem(0), antes);
    }
}

TEST(Tramos, CamposDeSegmentoSinDatos)
{
    TVolGPS t(nullptr);
    for (int i = 0; i < 10; i++) Anyade(t, 0, 100 * i, 1000, 10 * i);
    t.Comentario = "track name";
    t.Punto(5).Tramo().Nombre = "second\r\nline";
    Recalcula(t, false);
    t.Analiza_Segmentos();
    ASSERT_EQ(t.Retorna_Tramos().Num(), 2);
    TValCampo v;
    t.Retorna_Tramos().Elem(0).Retorna_Val_Campo_Global(113, v, true, false);
    EXPECT_STREQ(v.texto.c_str(), "track name");
    DString nombre;
    t.Retorna_Tramos().Elem(1).Retorna_Nombre(nombre);
    // The number and the first line of the segment's name follow the kind's text.
    EXPECT_TRUE(nombre.Std().ends_with(" 2  second")) << nombre.c_str();
    DString error;
    v.texto = "renamed";
    EXPECT_TRUE(t.Retorna_Tramos().Elem(1).Asigna_Val_Campo(113, v, error));
    EXPECT_STREQ(t.Punto(5).Datos_Tramo->Nombre.c_str(), "renamed");
}

TEST(Tramos, CopiaDeSegmentoTomaSusDatos)
{
    TVolGPS t(nullptr);
    for (int i = 0; i < 10; i++) Anyade(t, 0, 100 * i, 1000, 10 * i);
    t.fichero = TStringNomFitx("/vuelos/dia.trk");
    t.Color = 0x0000FF;
    t.Punto(5).Tramo().Color = 0x123456;
    t.Punto(5).Tramo().Ancho_Linea = 5;
    Recalcula(t, false);
    t.Analiza_Segmentos();
    ASSERT_EQ(t.Retorna_Tramos().Num(), 2);
    std::unique_ptr<TElementoGPS> copia(t.Retorna_Tramos().Elem(1).Crea_Elemento_Derivado(nullptr));
    auto* v = dynamic_cast<TVolGPS*>(copia.get());
    ASSERT_TRUE(v);
    ASSERT_EQ(v->Num(), 5);
    // The segment's pens become the copy's own.
    EXPECT_EQ(v->Color, 0x123456u);
    EXPECT_EQ(v->Ancho_Linea, 5);
    EXPECT_EQ(v->Punto(0).Datos_Tramo, nullptr);
    EXPECT_TRUE(v->fichero.Std().starts_with("/vuelos/dia ")) << v->fichero.c_str();
    EXPECT_TRUE(v->fichero.Std().ends_with(".trk")) << v->fichero.c_str();
}

TEST(Tramos, BalizasDeTermicasYBusquedaPorHora)
{
    TVolGPS t(nullptr);
    for (int i = 0; i < 40; i++) Anyade(t, 0, 10 * i, 1000, i);
    Recalcula(t, false);
    for (int k = 0; k < 3; k++) {
        auto* s = new TTermica(&t);
        s->Indice_Inicio = 10 * k;
        s->Indice_Final = 10 * k + 5;
        s->Pos_Inicio = t.Punto(10 * k).Posicion;
        t.Retorna_Tramos().Inserta(s);
    }
    TBalizas balizas(nullptr);
    for (const char* n : {"th1", "th3"}) {
        auto* b = new TBaliza(&balizas);
        b->nombre = n;
        balizas.Anyadir_Baliza(b, -1, false);
    }
    t.Retorna_Tramos().Crea_Balizas_Termicas(balizas);
    ASSERT_EQ(balizas.Num_Balizas(), 5);
    EXPECT_STREQ(balizas.Retorna_Baliza(2).nombre.c_str(), "th2");
    EXPECT_STREQ(balizas.Retorna_Baliza(3).nombre.c_str(), "th4");
    EXPECT_STREQ(balizas.Retorna_Baliza(4).nombre.c_str(), "th5");

    int posicion = -1, segundo = 0;
    EXPECT_TRUE(t.Retorna_Tramos().Busca_Tramo_Hora(Hora(13), posicion, segundo));
    EXPECT_EQ(posicion, 1);
    EXPECT_EQ(segundo, -1);
    EXPECT_FALSE(t.Retorna_Tramos().Busca_Tramo_Hora(Hora(17), posicion, segundo));
    EXPECT_EQ(posicion, 2);
    TTempsUTC h = Hora(13);
    t.Retorna_Tramos().Inicio_Tramo_Anterior(h);
    EXPECT_EQ(h, Hora(0));
    h = Hora(13);
    t.Retorna_Tramos().Inicio_Tramo_Siguiente(h);
    EXPECT_EQ(h, Hora(20));
    EXPECT_EQ(t.Retorna_Tramos().Busca_Tramo_Punto(22), 2);
    EXPECT_EQ(t.Retorna_Tramos().Busca_Tramo_Punto(8), -1);
}

} // namespace

namespace {

// Circling at 10 m/s airspeed on a 30 m radius in a 3 m/s wind toward the east.
void Circulo_En_Viento(TVolGPS& t, int segundos)
{
    double x = 0, y = 0, rumbo = 0;
    for (int s = 0; s <= segundos; s++) {
        Anyade(t, x + 200, y, 1000 + s, s);
        for (int k = 0; k < 100; k++) {
            rumbo += 10.0 / 30 * 0.01;
            x += (10 * std::sin(rumbo) + 3) * 0.01;
            y += 10 * std::cos(rumbo) * 0.01;
        }
    }
}

TEST(VientoTrack, VientoYVelocidadAire)
{
    TVolGPS t(nullptr);
    Circulo_En_Viento(t, 120);
    Recalcula(t);
    for (int i = 40; i < t.Num() - 2; i++) {
        EXPECT_NEAR(t.Retorna_Viento_Velocidad(i), 3, 0.3) << i;
        EXPECT_NEAR(t.Retorna_Viento_Direccion(i), 270, 12) << i;
        // The air moves toward the east: the airspeed is the ground speed less the wind.
        EXPECT_NEAR(t.Punto(i).Velocidad_Aire, 10, 1.0) << i;
    }

    // A track that carries airspeeds keeps them.
    TVolGPS leido(nullptr);
    Circulo_En_Viento(leido, 120);
    leido.Punto(7).Velocidad_Aire = 12;
    Recalcula(leido);
    EXPECT_EQ(leido.Punto(7).Velocidad_Aire, 12);
    EXPECT_EQ(leido.Punto(50).Velocidad_Aire, 0);
    EXPECT_NEAR(leido.Retorna_Viento_Velocidad(50), 3, 0.3);
}

} // namespace
