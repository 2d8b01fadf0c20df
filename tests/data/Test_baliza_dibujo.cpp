#include "base/Config_base.h"
#include "base/Nom_fitx.h"
#include "coords/Punt_coords.h"
#include "coords/Punto_utm.h"
#include "data/Baliza.h"
#include "data/Cjto_balizas.h"
#include "data/Contenedor.h"
#include "drawing/Colores_idc.h"
#include "drawing/Icono_ig.h"
#include "drawing/Idc_zarvogps.h"
#include "drawing/Imagen_ig.h"
#include "drawing/Tdibigymask.h"
#include "platform/gdi/Gdi_contexto.h"

#include "drawing/Ico_prueba.h"
#include "drawing/Vista_imagen_prueba.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr double Este = 500000, Norte = 4600000;
// A symbol name that no symbol set holds: its waypoints draw the cross.
constexpr const char* Sin_Simbolo = "No Such Symbol";

// A 24-bit BMP of w x h in one colour, its top-right pixel magenta (the key colour
// of the mask).
void Escribe_Bmp(const fs::path& f, int w, int h, uint32_t bgr = 0x20A040)
{
    std::string pixels;
    const int stride = (3 * w + 3) & ~3;
    for (int fila = 0; fila < h; fila++) {
        for (int x = 0; x < w; x++)
            pixels += fila == h - 1 && x == w - 1 ? std::string("\xFF\x00\xFF", 3)
                                                  : std::string{char(bgr), char(bgr >> 8), char(bgr >> 16)};
        pixels.append(size_t(stride - 3 * w), '\0');
    }
    std::ofstream(f, std::ios::binary) << Bmp(w, h, 24, 0, {}, pixels);
}

TPuntoCoord Posicion(double x, double y)
{
    TPuntoCoord c;
    c.Set_UTM(TPuntoUTM(x, y, 31, 'T'));
    return c;
}

// A 400 x 400 UTM view centred at (Este, Norte) over a white picture.
class Dibujo : public TVistaImagenPrueba {
protected:
    Dibujo() : TVistaImagenPrueba("dibujo") {}
    void SetUp() override
    {
        TVistaImagenPrueba::SetUp();
        Escala(1);
    }
    void TearDown() override
    {
        TVistaImagenPrueba::TearDown();
        Config_Base().Ignorar_Nivel_Zoom_Marcas = false;
        Config_Base().Wpt_Icon_Scale.Pon(1.0);
        Config_Base().IconsPlay.Pon(".");
        if (!carpeta.empty()) fs::remove_all(carpeta);
    }
    // A folder of the test's own for symbol and icon files.
    const fs::path& Carpeta()
    {
        if (carpeta.empty()) {
            carpeta = fs::temp_directory_path() / ("zarvo_simbolos_" + std::to_string(::getpid()));
            fs::create_directories(carpeta);
        }
        return carpeta;
    }
    void Escala(double pixels_metro)
    {
        v.Centra_Coord_Escala(Posicion(Este, Norte), pixels_metro);
        v.Borra(ColorIG_White());
        v.Coord_a_Pixel(Posicion(Este, Norte), c0);
    }
    // Relative to the screen point of the centre.
    TColorIG Pixel(int dx, int dy) { return Superficie::Pixel_De(imagen, c0.x + dx, c0.y + dy); }
    bool Tinta(int dx, int dy) { return Pixel(dx, dy) != ColorIG_White(); }
    // The ring's colour (blue) dominates the pixel.
    bool Anillo(int dx, int dy)
    {
        const TColorIG c = Pixel(dx, dy);
        return c.Azul() > 128 && c.Rojo() < 128;
    }
    // Ring ink within a pixel of the point r pixels right of the centre.
    bool Anillo_Cerca(int r)
    {
        for (int dx = r - 1; dx <= r + 1; dx++)
            for (int dy = -1; dy <= 1; dy++)
                if (Anillo(dx, dy)) return true;
        return false;
    }
    int Cuenta_No_Blancos()
    {
        int n = 0;
        for (int y = 0; y < 400; y++)
            for (int x = 0; x < 400; x++) n += Superficie::Pixel_De(imagen, x, y) != ColorIG_White();
        return n;
    }
    // The inked box, relative to the centre's screen point.
    TRect Caja_Tinta()
    {
        TRect r(1000, 1000, -1000, -1000);
        for (int y = 0; y < 400; y++)
            for (int x = 0; x < 400; x++)
                if (Superficie::Pixel_De(imagen, x, y) != ColorIG_White())
                    r = TRect(std::min(int(r.left), x - c0.x), std::min(int(r.top), y - c0.y),
                              std::max(int(r.right), x - c0.x + 1), std::max(int(r.bottom), y - c0.y + 1));
        return r;
    }
    // Crosses, whose pixels are counted.
    TBaliza* Nueva(TBalizas& c, double x, double y)
    {
        auto* b = new TBaliza(&c);
        b->nombre = "WPT";
        b->simbolo = Sin_Simbolo;
        b->coord = Posicion(x, y);
        c.Anyadir_Baliza(b, -1, false);
        return b;
    }

    TPointIG c0;
    fs::path carpeta;
};

} // namespace

TEST_F(Dibujo, NivelDeZoom)
{
    TBaliza b(nullptr);
    EXPECT_TRUE(b.Visible_Escala(0.01));
    b.nivel_zoom = 500;
    EXPECT_FALSE(b.Visible_Escala(0.1));
    EXPECT_TRUE(b.Visible_Escala(0.2));
    EXPECT_TRUE(b.Visible_Escala(1e-8));
    Config_Base().Ignorar_Nivel_Zoom_Marcas = true;
    EXPECT_TRUE(b.Visible_Escala(0.1));
}

TEST_F(Dibujo, AnillosDeRadio)
{
    TBaliza b(nullptr);
    b.coord = Posicion(Este, Norte);
    b.radio = 100;
    const struct {
        double pixels_metro;
        int segmentos;
    } casos[] = {{0.03, 0}, {0.045, 8}, {0.2, 10}, {100, 2500}};
    for (const auto& k : casos) {
        Escala(k.pixels_metro);
        EXPECT_EQ(b.Pinta_Radio(v), k.segmentos) << k.pixels_metro;
    }
    b.presentacion &= ~Presenta_Radio;
    EXPECT_EQ(b.Pinta_Radio(v), 0);
    // No radius: the default radius of route waypoints while it has attachments.
    TBaliza c(nullptr);
    c.coord = b.coord;
    EXPECT_DOUBLE_EQ(c.Radio_Dibujo(), 0);
    c.Crea_Contenedor();
    c.contenedor->Anyadir_Fitx("a.wav", 1, "");
    EXPECT_DOUBLE_EQ(c.Radio_Dibujo(), 400);
    Escala(0.05);
    c.Pinta_Baliza(v, false, false, 0, true);
    EXPECT_TRUE(Anillo_Cerca(20)) << "the ring of 400 m at 0.05 pixels per metre";
}

TEST_F(Dibujo, SimboloDesconocidoDibujaLaCruz)
{
    TBaliza b(nullptr);
    b.coord = Posicion(Este, Norte);
    b.nombre = "NAME";
    b.simbolo = Sin_Simbolo;
    b.Pinta_Baliza(v, true, true, 0, true);
    EXPECT_EQ(Pixel(3, 0), ColorIG_Red());
    EXPECT_EQ(Pixel(0, -3), ColorIG_Red());
    EXPECT_FALSE(Tinta(4, 0));
    EXPECT_FALSE(Tinta(0, 4));
    // The label at the right of the mark: no ink left of it but the cross.
    for (int x = -190; x < -3; x++)
        for (int y = -50; y < 50; y++) ASSERT_FALSE(Tinta(x, y)) << x << "," << y;
    bool tinta_derecha = false;
    for (int x = 10; x < 60 && !tinta_derecha; x++)
        for (int y = -10; y < 10; y++) tinta_derecha |= Tinta(x, y);
    EXPECT_TRUE(tinta_derecha);

    // Without the symbol bit no mark: the label is centred on the point.
    Escala(1);
    b.presentacion = Presenta_Nombre;
    b.Pinta_Baliza(v, true, true, 0, true);
    bool izquierda = false, derecha = false;
    for (int y = -10; y < 10; y++) {
        for (int x = -20; x < 0; x++) izquierda |= Tinta(x, y);
        for (int x = 1; x < 20; x++) derecha |= Tinta(x, y);
    }
    EXPECT_TRUE(izquierda && derecha);
    const TColorIG rojo = ColorIG_Red();
    EXPECT_FALSE(Pixel(0, -3) == rojo && Pixel(0, 3) == rojo && Pixel(-3, 0) == rojo && Pixel(3, 0) == rojo)
        << "no cross";
}

// The shipped set's symbol, centred on the point through its mask, and the label at
// the right of the point beyond the gap.
TEST_F(Dibujo, SimboloDelConjuntoConEtiquetaAlLado)
{
    TBaliza b(nullptr);
    b.coord = Posicion(Este, Norte);
    b.nombre = "NAME";
    ASSERT_EQ(b.simbolo, "Waypoint");
    ASSERT_TRUE(b.Carga_Icono());
    TDibIGyMask& s = *b.icono;
    ASSERT_EQ(s.Retorna_Ancho(), 16);
    ASSERT_EQ(s.Retorna_Alto(), 16);
    b.Pinta_Baliza(v, true, true, 0, true);
    int opacos = 0;
    for (int y = 0; y < 16; y++)
        for (int x = 0; x < 16; x++) {
            const int fila = s.Retorna_Alto_Signo() > 0 ? 15 - y : y;
            const bool transparente = s.Mascara().Retorna_Pixel(x, fila) == ColorIG_White();
            opacos += !transparente;
            const TColorIG esperado = transparente ? ColorIG_White() : s.Imagen().Retorna_Pixel(x, fila);
            ASSERT_EQ(Pixel(x - 8, y - 8), esperado) << x << "," << y;
        }
    EXPECT_GT(opacos, 30);
    bool tinta_derecha = false;
    for (int y = -12; y < 12; y++) {
        EXPECT_FALSE(Tinta(8, y)) << "the gap of 9 pixels, row " << y;
        for (int x = 9; x < 60; x++) tinta_derecha |= Tinta(x, y);
    }
    EXPECT_TRUE(tinta_derecha);
    for (int x = -190; x < -8; x++)
        for (int y = -50; y < 50; y++) ASSERT_FALSE(Tinta(x, y)) << x << "," << y;
}

// Device symbols (Garmin icon number not 0) above 16 pixels are drawn at 16 x 16;
// the icon scale and the font scale multiply the size.
TEST_F(Dibujo, TamanoDelSimbolo)
{
    const fs::path grande = Carpeta() / "big.bmp";
    Escribe_Bmp(grande, 32, 32);
    const struct {
        int icono_garmin;
        double escala;
        int u, lado;
    } casos[] = {{18, 1, 1, 16}, {0, 1, 1, 32}, {0, 1.5, 1, 48}, {5, 2, 1, 32}, {0, 1, 2, 64}};
    for (const auto& k : casos) {
        Escala(1);
        TBaliza b(nullptr);
        b.coord = Posicion(Este, Norte);
        b.simbolo = grande.c_str();
        b.icono_garmin = k.icono_garmin;
        Config_Base().Wpt_Icon_Scale.Pon(k.escala);
        v.escala_fuentes = k.u;
        EXPECT_TRUE(b.Pinta_Simbolo(v, c0));
        v.escala_fuentes = 1;
        const TRect caja = Caja_Tinta();
        EXPECT_EQ(caja.left, -k.lado / 2) << k.icono_garmin << " " << k.escala << " " << k.u;
        EXPECT_EQ(caja.top, -k.lado / 2) << k.icono_garmin << " " << k.escala << " " << k.u;
        EXPECT_EQ(caja.Width(), k.lado) << k.icono_garmin << " " << k.escala << " " << k.u;
        EXPECT_EQ(caja.Height(), k.lado) << k.icono_garmin << " " << k.escala << " " << k.u;
    }
    TBaliza sin_nombre(nullptr);
    sin_nombre.simbolo = "";
    EXPECT_FALSE(sin_nombre.Pinta_Simbolo(v, c0));
}

// A symbol that no set holds is looked for beside the parent's file, its name
// relative to that file's folder and ".bmp" when it has no extension; a failed
// lookup is tried again, a changed name finds its own image, a copy looks anew.
TEST_F(Dibujo, SimboloJuntoAlFichero)
{
    fs::create_directories(Carpeta() / "sub");
    Escribe_Bmp(Carpeta() / "own.bmp", 5, 3);
    Escribe_Bmp(Carpeta() / "sub" / "other.bmp", 7, 4);
    TBalizas conjunto(nullptr);
    conjunto.fichero = (Carpeta() / "points.wpt").c_str();
    TBaliza* b = Nueva(conjunto, Este, Norte);
    b->simbolo = "own";
    ASSERT_TRUE(b->Carga_Icono());
    EXPECT_EQ(b->icono->Retorna_Ancho(), 5);
    EXPECT_EQ(DString(b->icono->nombre), (Carpeta() / "own.bmp").c_str());
    b->simbolo = "sub/other.bmp";
    ASSERT_TRUE(b->Carga_Icono());
    EXPECT_EQ(b->icono->Retorna_Ancho(), 7);
    TBaliza copia(&conjunto);
    copia.Copia(*b);
    EXPECT_EQ(copia.icono, nullptr);
    EXPECT_TRUE(copia.Carga_Icono());
    TBaliza sola(nullptr);
    sola.simbolo = "own";
    EXPECT_FALSE(sola.Carga_Icono()) << "without a parent there is no file to look beside";
    b->simbolo = "later";
    EXPECT_FALSE(b->Carga_Icono());
    EXPECT_EQ(b->icono, nullptr);
    Escribe_Bmp(Carpeta() / "later.bmp", 3, 3);
    EXPECT_TRUE(b->Carga_Icono());
}

// A waypoint whose symbol is not found shows the device icon of its Garmin icon
// number from the IconsPlay folder at its natural size, its top-left corner 16
// pixels up and left of the point; without that icon file, the cross.
TEST_F(Dibujo, IconoGarminCuandoFaltaElSimbolo)
{
    const uint32_t verde = 0xFF20C040;
    std::ofstream(Carpeta() / "iconGarmin18.ico", std::ios::binary)
        << Ico({{32, 32, Entrada_32(32, 32, [&](int x, int y) { return x < 8 && y < 8 ? 0u : verde; })}});
    Config_Base().IconsPlay.Pon(Carpeta().c_str());
    TBaliza b(nullptr);
    b.coord = Posicion(Este, Norte);
    b.nombre = "";
    b.simbolo = Sin_Simbolo;
    TIconIG icono;
    ASSERT_TRUE(b.Carga_Icono_Garmin(icono));
    b.Pinta_Baliza(v, false, false, 0, true);
    const TColorIG tinta(0x40C020);
    EXPECT_EQ(Pixel(-16 + 9, -16 + 9), tinta);
    EXPECT_EQ(Pixel(15, 15), tinta);
    EXPECT_EQ(Pixel(3, 0), tinta) << "no cross over the icon";
    EXPECT_FALSE(Tinta(-16 + 3, -16 + 3)) << "the icon's transparent corner";
    EXPECT_FALSE(Tinta(16, 0));
    EXPECT_FALSE(Tinta(0, -17));
    // Another number has no icon file: the icon is released and the cross drawn.
    Escala(1);
    b.icono_garmin = 7;
    EXPECT_FALSE(b.Carga_Icono_Garmin(icono));
    EXPECT_EQ(icono.Handle(), nullptr);
    b.Pinta_Baliza(v, false, false, 0, true);
    EXPECT_EQ(Pixel(3, 0), ColorIG_Red());
    EXPECT_EQ(Cuenta_No_Blancos(), 13);
}

TEST_F(Dibujo, RectanguloDeEtiqueta)
{
    const TSizeIG t{40, 10};
    const TPointIG p(100, 100);
    const struct {
        int modo, left, top;
    } casos[] = {{1, 80, 81}, {2, 80, 109}, {3, 51, 95}, {4, 109, 95}, {5, 80, 95}, {7, 109, 95}};
    for (const auto& k : casos) {
        const TRect r = TBaliza::Rect_Etiqueta(k.modo, t, p, 9);
        EXPECT_EQ(r.left, k.left) << k.modo;
        EXPECT_EQ(r.top, k.top) << k.modo;
        EXPECT_EQ(r.Width(), 40);
    }
    Config_Base().TextPos.Pon(1);
    EXPECT_EQ(TBaliza::Rect_Etiqueta(0, t, p, 9).top, 81);
    Config_Base().TextPos.Pon(0);
}

TEST_F(Dibujo, MarcasDeObjetivo)
{
    TBaliza b(nullptr);
    b.coord = Posicion(Este, Norte);
    b.nombre = "";
    b.simbolo = Sin_Simbolo;
    b.Pinta(v, 1, -1, -1, nullptr);
    // Black circles of radius 10 and 14 (white ones of 12 and 16 between them).
    EXPECT_EQ(Pixel(-10, 0), ColorIG_Black());
    EXPECT_EQ(Pixel(-14, 0), ColorIG_Black());
    EXPECT_EQ(Pixel(0, -14), ColorIG_Black());
    for (int dx : {-16, -12, -6, 5}) EXPECT_FALSE(Tinta(dx, 0)) << dx;
}

TEST_F(Dibujo, PuntoRojo)
{
    TBaliza b(nullptr);
    b.coord = Posicion(Este, Norte);
    b.nombre = "";
    b.simbolo = Sin_Simbolo;
    b.Pinta(v, 2, -1, -1, nullptr);
    EXPECT_EQ(Pixel(0, 2), ColorIG_Red());
    EXPECT_EQ(Pixel(-2, 0), ColorIG_Red());
    EXPECT_FALSE(Tinta(0, 8));
}

TEST_F(Dibujo, LimitesDelConjunto)
{
    TBalizas c(nullptr);
    for (int i = 0; i < 13; i++)
        for (int j = 0; j < 13; j++) Nueva(c, Este - 180 + 30 * i, Norte - 180 + 30 * j);
    // 169 visible waypoints: crosses of 13 pixels without labels.
    c.Pinta_Balizas(v, false);
    EXPECT_EQ(Cuenta_No_Blancos(), 169 * 13);
    Escala(1);
    while (c.Num_Balizas() > 21) c.Borra(c.Num_Balizas() - 1);
    c.Pinta_Balizas(v, true);
    EXPECT_EQ(Cuenta_No_Blancos(), 0) << "quick drawing skips sets of more than 20";
    c.Borra(20);
    c.Pinta_Balizas(v, true);
    EXPECT_EQ(Cuenta_No_Blancos(), 20 * 13) << "quick drawing has no labels";
    Escala(1);
    c.Pinta_Balizas(v, false);
    EXPECT_GT(Cuenta_No_Blancos(), 20 * 13) << "labels";
    // Waypoints outside the drawing rectangle are not drawn.
    Escala(1);
    TBalizas fuera(nullptr);
    Nueva(fuera, Este + 5000, Norte);
    fuera.Pinta_Balizas(v, false);
    TPointIG p;
    EXPECT_EQ(fuera.Puntos_Visibles(v, &p), 0);
    EXPECT_EQ(Cuenta_No_Blancos(), 0);
}

TEST_F(Dibujo, MuchasBalizasSonPixeles)
{
    TBalizas c(nullptr);
    for (int i = 0; i < 80 && c.Num_Balizas() < 5001; i++)
        for (int j = 0; j < 80 && c.Num_Balizas() < 5001; j++)
            Nueva(c, Este - 198 + 5 * i, Norte - 198 + 5 * j);
    c.Pinta_Balizas(v, false);
    EXPECT_EQ(Cuenta_No_Blancos(), 5001);
    Escala(1);
    v.moviendo = 1;
    c.Pinta_Balizas(v, false);
    EXPECT_EQ(Cuenta_No_Blancos(), 0) << "moving views skip sets of more than 500";
    v.moviendo = 0;
}

TEST_F(Dibujo, AnilloEnConjuntoSoloDesdeDosMetros)
{
    TBalizas c(nullptr);
    TBaliza* b = Nueva(c, Este, Norte);
    b->radio = 1.5f;
    b->nombre = "";
    Escala(100);
    c.Pinta_Balizas(v, false);
    EXPECT_FALSE(Anillo_Cerca(150)) << "no ring in a set below 2 m";
    Escala(100);
    b->Pinta_Baliza(v, false, false, 0, true);
    EXPECT_TRUE(Anillo_Cerca(150)) << "alone it has its ring";
}

TEST_F(Dibujo, ListaImpresa)
{
    TBalizas c(nullptr);
    for (int i = 0; i < 30; i++) Nueva(c, Este + i, Norte);
    int indice = 0;
    EXPECT_TRUE(c.Pinta_Lista(v, TRect(0, 0, 400, 400), indice));
    EXPECT_GT(indice, 5);
    EXPECT_LT(indice, 30);
    const int primera = indice;
    while (c.Pinta_Lista(v, TRect(0, 0, 400, 400), indice)) {
    }
    EXPECT_EQ(indice, 30);
    EXPECT_GT(primera, 0);
    // A row starts with the symbol at four times its size, the name 68 pixels in.
    Escala(1);
    TBaliza* b = &c.Retorna_Baliza(0);
    b->simbolo = "Waypoint";
    b->Pinta_Fila_Lista(v, TPointIG(0, 100), 150, 300);
    int simbolo = 0;
    for (int x = 0; x < 64; x++)
        for (int y = 100; y < 164; y++) simbolo += Superficie::Pixel_De(imagen, x, y) != ColorIG_White();
    EXPECT_GT(simbolo, 16 * 30);
    for (int y = 90; y < 180; y++) {
        EXPECT_EQ(Superficie::Pixel_De(imagen, 64, y), ColorIG_White()) << y;
        EXPECT_EQ(Superficie::Pixel_De(imagen, 0, y + 80), ColorIG_White()) << y;
    }
}
