#include "app/settings/Config.h"
#include "data/Campos.h"
#include "drawing/Colores_idc.h"
#include "drawing/Idc.h"
#include "drawing/Imagen_ig.h"
#include "navigation/Control_flota.h"
#include "navigation/Mapa_satelites.h"
#include "navigation/Visor_campos.h"
#include "platform/gdi/Gdi_contexto.h"

#include <gtest/gtest.h>

#include <QImage>

#include <cmath>
#include <numbers>
#include <string>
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

// Field 49: the fleet answers the current record's satellite sentences, and the tile
// draws them as the satellite view does.
TEST_F(VisorCampo, SatelliteTileDrawsTheSkyOfTheFleetsSentences)
{
    TControlFlota flota(nullptr);
    TDatosGPSActual d;
    d.Estado = TDatosGPSActual::Estado_Datos;
    d.Textos[TDatosGPSActual::Texto_Satelites] = "$GPGSV,1,1,02,05,60,090,45,12,20,270,30*77\r\n";
    d.Textos[TDatosGPSActual::Texto_Activos] = "$GPGSA,A,3,05,,,,,,,,,,,,2.0,1.5,1.3*33\r\n";
    flota.Pon_Datos_Actuales(0, d);
    TValCampo texto;
    ASSERT_TRUE(flota.Retorna_Val_Campo_Global(49, texto, false, true));
    EXPECT_EQ(std::string(texto.texto.c_str()),
              std::string(d.Textos[TDatosGPSActual::Texto_Satelites].c_str()) +
                  d.Textos[TDatosGPSActual::Texto_Activos].c_str());

    TVisorCampo c(reloj);
    c.Consulta = [&](int, TValCampo& v) { v.texto = texto.texto; };
    c.Inicializa(nullptr, 49);
    ASSERT_EQ(c.Ancho, 320);
    TImagenIG tile, sola;
    ASSERT_TRUE(tile.Crea(c.Ancho, c.Alto, -1));
    IDCdir dc;
    dc.SetHDC(tile.Retorna_HDC());
    c.Pinta(dc);
    dc.SetHDC(nullptr);
    // The same sentences drawn by the satellite view alone, in the tile's value area.
    const TRect area(1, 20, c.Ancho - 2, c.Alto - 2);
    ASSERT_TRUE(sola.Crea(c.Ancho, c.Alto, -1));
    dc.SetHDC(sola.Retorna_HDC());
    TMapaSatelites mapa;
    mapa.Lee_Sentencias(texto.texto.c_str(), true, true);
    ASSERT_EQ(mapa.Satelites.size(), 2u);
    mapa.Pinta(dc, area);
    dc.SetHDC(nullptr);
    const QImage& a = tile.bitmap.Imagen()->Qimage();
    const QImage& b = sola.bitmap.Imagen()->Qimage();
    int distintos = 0, verdes = 0;
    for (int y = area.top; y < area.bottom; y++)
        for (int x = area.left; x < area.right; x++) {
            distintos += a.pixel(x, y) != b.pixel(x, y);
            verdes += a.pixel(x, y) == qRgb(0, 200, 0);
        }
    EXPECT_EQ(distintos, 0);
    // Satellite 5 takes part in the fix: its bar is green.
    EXPECT_GT(verdes, 20);
}

// Field 314 stretches the picture its value names over the value area, loading it
// again only for another file; field 2606 draws the shipped boat under its lines.
TEST_F(VisorCampo, PictureTilesStretchTheirImages)
{
    const std::string carpeta = testing::TempDir();
    const QRgb colores[] = {qRgb(200, 30, 30), qRgb(30, 30, 200)};
    std::string ficheros[2];
    for (int i = 0; i < 2; i++) {
        QImage q(8, 6, QImage::Format_RGB32);
        q.fill(colores[i]);
        ficheros[i] = carpeta + "/simbolo" + std::to_string(i) + ".bmp";
        ASSERT_TRUE(q.save(QString::fromStdString(ficheros[i]), "BMP"));
    }
    std::string valor_texto;
    auto pinta = [&](int id) {
        TVisorCampo c(reloj);
        c.Consulta = [&](int, TValCampo& v) { v.texto = valor_texto.c_str(); };
        c.Inicializa(nullptr, id);
        TImagenIG im;
        EXPECT_TRUE(im.Crea(c.Ancho, c.Alto, -1));
        IDCdir dc;
        dc.SetHDC(im.Retorna_HDC());
        c.Pinta(dc);
        dc.SetHDC(nullptr);
        return im.bitmap.Imagen()->Qimage().copy();
    };
    const struct {
        std::string texto;
        QRgb centro;
    } casos[] = {
        {"", qRgb(255, 255, 255)}, // no target: the background only
        {ficheros[0], colores[0]},
        {ficheros[1], colores[1]},
        {carpeta + "/none.bmp", qRgb(255, 255, 255)},
    };
    for (const auto& k : casos) {
        valor_texto = k.texto;
        const QImage q = pinta(314);
        EXPECT_EQ(q.pixel(80, 100) & 0xFFFFFF, k.centro & 0xFFFFFF) << k.texto;
        EXPECT_EQ(q.pixel(5, 25) & 0xFFFFFF, k.centro & 0xFFFFFF) << k.texto;
    }
    valor_texto = "";
    const QImage barco = pinta(2606);
    int agua = 0;
    for (int y = 25; y < barco.height() - 2; y++) agua += (barco.pixel(5, y) & 0xFFFFFF) == (qRgb(220, 236, 250) & 0xFFFFFF);
    EXPECT_GT(agua, 100);
}
