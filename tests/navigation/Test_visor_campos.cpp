#include "app/settings/Config.h"
#include "data/Campos.h"
#include "drawing/Colores_idc.h"
#include "drawing/Idc.h"
#include "drawing/Imagen_ig.h"
#include "navigation/Visor_campos.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace {

constexpr double Grados = std::numbers::pi / 180;

std::vector<TRect> Casillas(const std::vector<std::pair<int, int>>& tamanos)
{
    std::vector<TRect> r;
    for (auto [w, h] : tamanos) r.emplace_back(-1, -1, -1 + w, -1 + h);
    return r;
}

TEST(ColocaCampos, FillsCellsInListOrderAndWideTilesTakeTwoFreeCells)
{
    // Four 160 x 57 tiles and a 320 x 57 one in 480 x 114: three columns, two rows.
    std::vector<TRect> r = Casillas({{160, 57}, {320, 57}, {160, 57}, {160, 57}, {160, 57}});
    Coloca_Campos(480, 114, r);
    const std::pair<int, int> esperado[] = {{0, 0}, {160, 0}, {0, 57}, {160, 57}, {320, 57}};
    for (size_t i = 0; i < r.size(); ++i) {
        EXPECT_EQ(r[i].left, esperado[i].first) << i;
        EXPECT_EQ(r[i].top, esperado[i].second) << i;
    }
    EXPECT_EQ(r[1].Width(), 320);
}

TEST(ColocaCampos, AddsALineWhenCellsAreShortAndKeepsTilesWithoutPlace)
{
    // Five tiles in 320 x 114 need five of four cells: with no spare pixels either
    // way a row is added.
    std::vector<TRect> r = Casillas({{160, 57}, {160, 57}, {160, 57}, {160, 57}, {160, 57}});
    Coloca_Campos(320, 114, r);
    EXPECT_EQ(r[4].left, 0);
    EXPECT_EQ(r[4].top, 114);
    // A panel narrower than every tile: one column of the panel's width; a tile twice
    // as wide as the panel finds no place.
    r = Casillas({{160, 57}, {320, 57}});
    Coloca_Campos(150, 200, r);
    EXPECT_EQ(r[0].left, 0);
    EXPECT_EQ(r[0].top, 0);
    EXPECT_EQ(r[1].left, -1);
    EXPECT_EQ(r[1].top, -1);
}

TEST(RelojAnalogico, ScalesAndAnglesOfTheThreeDials)
{
    TRelojAnalogico r;
    struct Caso {
        double valor;
        double maximo;
    } velocidades[] = {{0, 50}, {49.9, 50}, {50, 140}, {139.9, 140}, {140, 220}, {std::nan(""), 50}};
    for (const Caso& c : velocidades) {
        ASSERT_TRUE(Reloj_Campo(21, c.valor, r));
        EXPECT_EQ(r.Maximo, c.maximo) << c.valor;
    }
    Reloj_Campo(21, 0, r);
    EXPECT_NEAR(r.Angulo(0), 250 * Grados, 1e-12);
    EXPECT_NEAR(r.Angulo(50), 0, 1e-12);
    Reloj_Campo(62, 0, r);
    EXPECT_NEAR(r.Angulo(-5), 345 * Grados, 1e-12);
    EXPECT_NEAR(r.Angulo(0), 180 * Grados, 1e-12);
    EXPECT_NEAR(r.Angulo(5), 15 * Grados, 1e-12);
    // The course dial turns clockwise from the top: 90 degrees points right.
    Reloj_Campo(22, 0, r);
    EXPECT_NEAR(std::cos(r.Angulo(0)), 0, 1e-12);
    EXPECT_NEAR(std::sin(r.Angulo(0)), 1, 1e-12);
    EXPECT_NEAR(std::cos(r.Angulo(90)), 1, 1e-12);
    EXPECT_FALSE(Reloj_Campo(41, 0, r));
}

// A tile on a fake clock whose value query answers `valor` in base units.
class VisorCampo : public ::testing::Test {
protected:
    double ahora = 1000;
    double valor = 0;
    int sonidos = 0;
    TRelojCampos reloj = [this] { return ahora; };

    void Prepara(TVisorCampo& c)
    {
        c.Consulta = [this](int, TValCampo& v) {
            v.valor = valor;
            v.texto.Formatea("%.1f", valor);
        };
        c.Suena = [this](const DString&) { ++sonidos; };
    }
};

TEST_F(VisorCampo, RepaintsAtMostOnceASecondButPositionsEveryTime)
{
    for (int id : {21, 0, 18}) {
        TVisorCampo c(reloj);
        Prepara(c);
        c.Inicializa(nullptr, id);
        TImagenIG imagen;
        ASSERT_TRUE(imagen.Crea(c.Ancho, c.Alto, -1));
        IDCdir dc;
        dc.SetHDC(imagen.Retorna_HDC());
        c.Pinta(dc);
        ahora += 0.5;
        EXPECT_EQ(c.Actualiza(), id != 21) << id;
        ahora += 0.6;
        EXPECT_TRUE(c.Actualiza()) << id;
        dc.SetHDC(nullptr);
    }
}

TEST_F(VisorCampo, AlarmTurnsTheTileRedAndSoundsAtEveryRefreshWhileBeyond)
{
    TVisorCampo c(reloj);
    Prepara(c);
    c.Inicializa(nullptr, 62);
    c.Alarma.Superior_Activa = true;
    c.Alarma.Superior = 2;
    c.Alarma.Sonido_Activo = true;
    valor = 3;
    c.Actualiza();
    c.Actualiza();
    EXPECT_TRUE(c.En_Alarma());
    EXPECT_EQ(c.Color_Fondo.color, ColorIG_Red().color);
    EXPECT_EQ(sonidos, 2);
    valor = 2;
    c.Actualiza();
    EXPECT_FALSE(c.En_Alarma());
    EXPECT_EQ(c.Color_Fondo.color, ColorIG_White().color);
    EXPECT_EQ(sonidos, 2);
}

TEST_F(VisorCampo, SizesAndDialModeByField)
{
    struct Caso {
        int id, ancho, alto;
    } casos[] = {{21, 160, 57}, {603, 320, 57}, {49, 320, 171}, {66, 160, 171}, {67, 160, 171}, {313, 160, 171}};
    for (const Caso& k : casos) {
        TVisorCampo c(reloj);
        Prepara(c);
        c.Inicializa(nullptr, k.id);
        EXPECT_EQ(c.Ancho, k.ancho) << k.id;
        EXPECT_EQ(c.Alto, k.alto) << k.id;
    }
    TVisorCampo c(reloj);
    Prepara(c);
    c.Inicializa(nullptr, 41);
    EXPECT_FALSE(c.Pon_Modo(1));
    EXPECT_EQ(c.Modo, 0);
    EXPECT_EQ(c.Alto, 57);
    // The speed dial from the menu is four times the height; at the next start the
    // stored mode gives three times.
    TVisorCampo v(reloj);
    Prepara(v);
    v.Inicializa(nullptr, 21);
    ASSERT_TRUE(v.Pon_Modo(1));
    EXPECT_EQ(v.Alto, 228);
    TVisorCampo otra(reloj);
    Prepara(otra);
    otra.Inicializa(nullptr, 21);
    EXPECT_EQ(otra.Modo, 1);
    EXPECT_EQ(otra.Alto, 171);
    otra.Pon_Modo(0);
}

TEST_F(VisorCampo, PanelMakesATilePerListedFieldAndRefreshesOnTheTimerEveryFiveSeconds)
{
    const DString antes = ConfigGPS->Campos_Status_MovingMap2.Valor();
    struct Caso {
        const char* lista;
        size_t tiles;
    } casos[] = {{"21,41,62,22,19,", 5}, {"21,42,41", 2}, {"", 0}};
    for (const Caso& k : casos) {
        ConfigGPS->Campos_Status_MovingMap2 = k.lista;
        TVisorCampos p;
        p.Reloj = reloj;
        p.Prepara_Campo = [this](TVisorCampo& c) { Prepara(c); };
        p.Inicializa(nullptr, 480, 114);
        ASSERT_EQ(p.Campos.size(), k.tiles) << k.lista;
        for (const auto& c : p.Campos) {
            EXPECT_EQ(c.rect.Width(), 160);
            EXPECT_EQ(c.rect.Height(), 57);
        }
    }
    ConfigGPS->Campos_Status_MovingMap2 = "21,";
    TVisorCampos p;
    p.Reloj = reloj;
    p.Ultimo_Tick = ahora;
    p.Prepara_Campo = [this](TVisorCampo& c) { Prepara(c); };
    TDatos_ZarvoGPS* sin_visor = nullptr;
    p.Inicializa(sin_visor, 160, 57);
    std::vector<int> r;
    ahora += 10;
    // Without a viewer the timer does nothing.
    EXPECT_FALSE(p.Tick(r));
    // Never read: the tiles have their own value query.
    p.Visor = reinterpret_cast<TDatos_ZarvoGPS*>(&p);
    p.Ultimo_Tick = ahora;
    int refrescos = 0;
    for (int tick = 1; tick <= 10; ++tick) {
        ahora += 1;
        if (p.Tick(r)) ++refrescos;
    }
    EXPECT_EQ(refrescos, 2);
    ConfigGPS->Campos_Status_MovingMap2 = antes;
}

} // namespace
