#include "base/Config_base.h"
#include "coords/Catalogo_prueba.h"
#include "drawing/Color_variable.h"
#include "drawing/Superficie_prueba.h"
#include "drawing/Vista_prueba.h"
#include "tracks/Vec_vuelos.h"
#include "tracks/Vol_gps.h"
#include "data/Campos.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <future>

namespace {

constexpr uint32_t Blanco = 0xFFFFFF, Azul = 0xFF0000;

// A 400 x 400 view on UTM 32 centred on 45 N 6 E at one pixel a metre, on white.
struct Lienzo {
    TImagenIG imagen;
    IDC_ZarvoGPS v;
    Lienzo()
    {
        imagen.Crea(400, 400, -1);
        v.SetHDC(imagen.Retorna_HDC());
        Prepara_Vista_UTM(v, 32);
        v.Centra_Coord_Escala(TPuntoCoord(6.0f, 45.0f), 1.0);
        v.Borra(TColorIG(Blanco));
    }
    ~Lienzo()
    {
        v.SetHDC(nullptr);
        if (const char* f = std::getenv("LIENZO_PNG")) imagen.bitmap.Imagen()->Qimage().save(f, "PNG");
    }
    TColorIG Pixel(int x, int y) { return Superficie::Pixel_De(imagen, x, y); }
    TPointIG En_Pantalla(const TPuntoCoord& c)
    {
        TPointIG p;
        v.Coord_a_Pixel(c, p);
        return p;
    }
};

class Marcas : public ::testing::Test {
protected:
    static void SetUpTestSuite() { Carga_Catalogo(); }
    void TearDown() override
    {
        TConfigBase& c = Config_Base();
        c.ShowWindArrows.Pon(false);
        c.DrawTrackArrows.Pon(false);
        c.Colorear.Pon(-1);
    }
    // n points `paso` metres apart northwards from 45 N 6 E, `segundos` apart.
    static void Rellena(TVolGPS& t, int n, double paso, int segundos)
    {
        for (int i = 0; i < n; i++) {
            auto* p = new TPuntVol;
            p->Posicion = TPuntoCoord(6.0f, float(45.0 + i * paso / 111140.0));
            p->Hora = TTempsUTC(2024, 7, 3, 10, 0, 0);
            p->Hora.Suma_Segundos(TDifTemps(double(i) * segundos));
            p->Distancia = float(i * paso);
            p->Pon_Altitudes(100.0 * i);
            t.Anyadir_Punto(p, -1, false);
        }
        t.Distancia_Total = (n - 1) * paso;
        t.Recalcula_Extension();
    }
};

} // namespace

TEST_F(Marcas, CuadradosSegunLaMascara)
{
    Superficie s(40, 40);
    const TPointIG puntos[2] = {{10, 10}, {30, 30}};
    const bool mascara[2] = {false, true};
    EXPECT_EQ(Dibuja_Cuadrados_Puntos(s.dc, puntos, 0, nullptr, nullptr), 0);
    EXPECT_TRUE(s.Vacia());
    EXPECT_EQ(Dibuja_Cuadrados_Puntos(s.dc, puntos, 2, mascara, nullptr), 2);
    EXPECT_EQ(s.Tinta(), TRect(27, 27, 33, 33));
    EXPECT_EQ(s.Pixel(27, 30), TColorIG(0));
}

TEST_F(Marcas, FlechaDeVientoHaciaSuRumbo)
{
    Config_Base().ShowWindArrows.Pon(true);
    TVolGPS t(nullptr);
    Rellena(t, 400, 1, 1);
    // Wind of 6 m/s towards the east: 30 pixels to the right of the point.
    for (int i = 0; i < t.Num(); i++) {
        t.Punto(i).Velocidad_Viento = 6;
        t.Punto(i).Direccion_Viento = 90;
    }
    Lienzo l;
    t.Color = 0x00FF00;
    t.Pinta_Rango(0, l.v, -1, -1, nullptr, true, 0, false);
    // 399 pixels of track want 3 arrows: one every 11 * 11 points, the first on screen at 121.
    const TPointIG p = l.En_Pantalla(t.Punto(121).Posicion);
    // Blue within a pixel of the row.
    auto azul = [&](int x, int y) {
        return l.Pixel(x, y - 1) == TColorIG(Azul) || l.Pixel(x, y) == TColorIG(Azul) ||
               l.Pixel(x, y + 1) == TColorIG(Azul);
    };
    int azules = 0;
    for (int x = p.x + 5; x < p.x + 28; x++) azules += azul(x, p.y);
    EXPECT_GT(azules, 15);
    for (int x = p.x - 28; x < p.x - 5; x++) EXPECT_FALSE(azul(x, p.y));
    const TPointIG q = l.En_Pantalla(t.Punto(100).Posicion);
    EXPECT_FALSE(azul(q.x + 15, q.y));
}

TEST_F(Marcas, ColorPorElValorDeUnCampo)
{
    TVolGPS t(nullptr);
    Rellena(t, 3, 100, 10); // altitudes 0, 100, 200 m
    TColorVariableParams rampa;
    rampa.Inicia_Rojo_Verde();
    rampa.Pon_Rango(0, 100);
    t.Colores_Valor = &rampa;
    Config_Base().Colorear.Pon(6);
    Lienzo l;
    t.Pinta_Rango(0, l.v, -1, -1, nullptr, true, 0, false);
    // Each leg takes the colour of its first point's altitude.
    auto medio = [&](int i) {
        const TPointIG a = l.En_Pantalla(t.Punto(i).Posicion), b = l.En_Pantalla(t.Punto(i + 1).Posicion);
        return l.Pixel((a.x + b.x) / 2, (a.y + b.y) / 2);
    };
    EXPECT_NE(rampa.Retorna_Color(0), rampa.Retorna_Color(100));
    EXPECT_EQ(medio(0), rampa.Retorna_Color(0));
    EXPECT_EQ(medio(1), rampa.Retorna_Color(100));
    // Without the setting the track keeps its colour.
    Config_Base().Colorear.Pon(-1);
    t.Color = 0x00FF00;
    Lienzo m;
    t.Pinta_Rango(0, m.v, -1, -1, nullptr, true, 0, false);
    const TPointIG a = m.En_Pantalla(t.Punto(0).Posicion), b = m.En_Pantalla(t.Punto(1).Posicion);
    EXPECT_EQ(m.Pixel((a.x + b.x) / 2, (a.y + b.y) / 2), TColorIG(0x00FF00));
}

TEST_F(Marcas, PuntoNoValidoConSuCirculoRojo)
{
    TVolGPS t(nullptr);
    Rellena(t, 3, 50, 10);
    t.Color = 0x00FF00;
    // 30 m off the line from its neighbours, which join past it.
    t.Punto(1).Posicion.longitud += float(30 / (111140.0 * 0.7071));
    t.Punto(1).Flags_Validez &= uint8_t(~Validez_Posicion);
    t.Recalcula_Extension();
    Lienzo l;
    t.Pinta_Rango(0, l.v, -1, -1, nullptr, true, 0, false);
    const TPointIG p = l.En_Pantalla(t.Punto(1).Posicion);
    int rojos = 0;
    for (int y = p.y - 4; y <= p.y + 4; y++)
        for (int x = p.x - 4; x <= p.x + 4; x++) rojos += l.Pixel(x, y) == TColorIG(0x0000FF);
    EXPECT_GT(rojos, 8);
    for (int y = p.y - 4; y <= p.y + 4; y++)
        for (int x = p.x - 10; x <= p.x + 10; x++) EXPECT_NE(l.Pixel(x, y), TColorIG(0x00FF00));
    const TPointIG a = l.En_Pantalla(t.Punto(0).Posicion), b = l.En_Pantalla(t.Punto(2).Posicion);
    EXPECT_EQ(l.Pixel((a.x + b.x) / 2, (a.y + b.y) / 2), TColorIG(0x00FF00));
}

// More than 2000 points are thinned to legs of 10 pixels; a whole track shorter than
// that still shows, from its first point to its last, or as a dot within one pixel.
TEST_F(Marcas, UnTrackMenorQueElPasoDelAclaradoSeVe)
{
    for (const double paso : {0.004, 0.0001}) {
        TVolGPS t(nullptr);
        Rellena(t, 2001, paso, 1);
        t.Color = 0x00FF00;
        Lienzo l;
        t.Pinta_Rango(0, l.v, -1, -1, nullptr, false, 0, false);
        const TPointIG a = l.En_Pantalla(t.Punto(0).Posicion), b = l.En_Pantalla(t.Punto(2000).Posicion);
        EXPECT_EQ(l.Pixel(a.x, (a.y + b.y) / 2), TColorIG(0x00FF00)) << paso;
        EXPECT_EQ(l.Pixel(a.x, b.y), TColorIG(0x00FF00)) << paso;
    }
}

TEST_F(Marcas, SegmentoVivoEnBloques)
{
    TVolGPS t(nullptr);
    Rellena(t, 2600, 0.1, 1);
    t.Punto(1500).Conectado = 0;
    t.Punto(1500).Tramo();
    Lienzo l;
    const uint32_t rojo = 0x0000FF;
    EXPECT_EQ(t.Pinta_Segmento(0, 0, 2, l.v, &rojo, true), 1500);
    EXPECT_EQ(t.Pinta_Segmento(1500, 1500, 2, l.v, &rojo, true), -1);
    EXPECT_EQ(t.Pinta_Segmento(0, 2600, 2, l.v, &rojo, true), -1);
    // The line runs through the block ends and on into the second segment.
    for (int i : {999, 1000, 1001, 1500, 1999}) {
        const TPointIG p = l.En_Pantalla(t.Punto(i).Posicion);
        EXPECT_EQ(l.Pixel(p.x, p.y), TColorIG(rojo)) << i;
        EXPECT_EQ(t.Punto(i).Pantalla[1], p.y);
    }
}

TEST_F(Marcas, SumasDelConjunto)
{
    TVecVuelos vuelos;
    TValCampo v;
    for (int id : {1901, 1902, 124, 186}) {
        ASSERT_TRUE(vuelos.Retorna_Val_Campo_Global(id, v, true, false)) << id;
        EXPECT_EQ(v.valor, 0) << id;
    }
    EXPECT_FALSE(vuelos.Hay_Vuelos());
    auto* t = new TVolGPS(nullptr);
    Rellena(*t, 4, 10, 1);
    t->fichero = "/vuelos/Pista.TRK";
    vuelos.Anyadir(t, -1);
    EXPECT_EQ(vuelos.Busca("/vuelos/pista.trk"), 0);
    EXPECT_EQ(vuelos.Busca("/vuelos/otra.trk"), -1);
    ASSERT_TRUE(vuelos.Retorna_Val_Campo_Global(1902, v, true, false));
    EXPECT_EQ(v.valor, 4);
    EXPECT_FALSE(vuelos.Retorna_Val_Campo_Global(999, v, true, false));
}

TEST_F(Marcas, SeleccionYSusExtremos)
{
    constexpr uint32_t Verde = 0x00FF00, Rojo = 0x0000FF, Negro = 0x000000;
    TVolGPS t(nullptr);
    Rellena(t, 20, 10, 10); // 10 m and 10 s apart
    t.Color = Verde;
    Lienzo l;
    t.Pinta_Rango(0, l.v, -1, -1, nullptr, true, 0, false);
    TSeleccionTrack s;
    s.Hora_Inicio = t.Punto(5).Hora;
    s.Hora_Final = t.Punto(12).Hora;
    const uint32_t rojo = Rojo;
    t.Pinta_Seleccion(2, l.v, s, &rojo);
    t.Pinta_Extremos_Seleccion(l.v, s);
    auto medio = [&](int i) {
        const TPointIG a = l.En_Pantalla(t.Punto(i).Posicion), b = l.En_Pantalla(t.Punto(i + 1).Posicion);
        return l.Pixel((a.x + b.x) / 2, (a.y + b.y) / 2);
    };
    EXPECT_EQ(medio(8), TColorIG(Rojo));
    EXPECT_EQ(medio(2), TColorIG(Verde));
    EXPECT_EQ(medio(15), TColorIG(Verde));
    // A circle of radius 5 in the track's colour with a black rim at each end.
    for (int i : {5, 12}) {
        const TPointIG c = l.En_Pantalla(t.Punto(i).Posicion);
        EXPECT_EQ(l.Pixel(c.x, c.y), TColorIG(Verde)) << i;
        auto borde = [&](int signo) {
            for (int d = 3; d <= 6; d++)
                if (l.Pixel(c.x + signo * d, c.y) == TColorIG(Negro)) return true;
            return false;
        };
        EXPECT_TRUE(borde(1) && borde(-1)) << i;
        EXPECT_EQ(l.Pixel(c.x + 8, c.y), TColorIG(Blanco)) << i;
        EXPECT_EQ(l.Pixel(c.x - 8, c.y), TColorIG(Blanco)) << i;
    }
    // A selection wholly before the track draws nothing.
    Lienzo vacio;
    s.Hora_Inicio = t.Punto(0).Hora + TDifTemps(-100);
    s.Hora_Final = t.Punto(0).Hora + TDifTemps(-50);
    t.Pinta_Seleccion(2, vacio.v, s, &rojo);
    t.Pinta_Extremos_Seleccion(vacio.v, s);
    const TPointIG c = vacio.En_Pantalla(t.Punto(0).Posicion);
    EXPECT_EQ(vacio.Pixel(c.x, c.y), TColorIG(Blanco));
}

// Two threads drawing a flight whose analysis is pending, coloured by a value: the
// analysis is completed once and neither waits for the other for ever.
TEST_F(Marcas, DosHilosDibujanUnVueloConElAnalisisPendiente)
{
    TVolGPS t(nullptr);
    DString error;
    ASSERT_TRUE(t.Abre_Ex(TStringNomFitx(ZARVO_TESTDATA "/flights/tri.igc"), error, nullptr, 2, nullptr))
        << error.c_str();
    ASSERT_TRUE(t.Analisis_Pendiente());
    TColorVariableParams rampa;
    rampa.Inicia_Rojo_Verde();
    rampa.Pon_Rango(0, 5);
    t.Colores_Valor = &rampa;
    Config_Base().Colorear.Pon(6);
    // The canvases are made here: the painter's first use wants the process's fonts.
    Lienzo uno, otro;
    auto dibuja = [&t](Lienzo& l) {
        l.v.Centra_Coord_Escala(TPuntoCoord(5.77f, 45.3f), 1 / 60.0);
        t.Pinta_Rango(0, l.v, -1, -1, nullptr, true, 0, false);
    };
    auto a = std::async(std::launch::async, dibuja, std::ref(uno));
    auto b = std::async(std::launch::async, dibuja, std::ref(otro));
    const auto limite = std::chrono::seconds(120);
    if (a.wait_for(limite) != std::future_status::ready || b.wait_for(limite) != std::future_status::ready) {
        ADD_FAILURE() << "the two drawings wait for each other";
        std::_Exit(1);
    }
    EXPECT_FALSE(t.Analisis_Pendiente());
}
