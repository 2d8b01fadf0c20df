#pragma once
// What the chart drawing tests share: a 400 x 300 image of coloured blocks
// calibrated by a UTM chart file, a view of the chart's projection over it, and the
// check that every block lands where the chart's calibration puts it.

#include "base/Config_base.h"
#include "drawing/Dibig_format.h"
#include "drawing/Idc_zarvogps.h"
#include "drawing/Imagen_ig.h"
#include "maps/raster/Mapa.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

const std::string Fixture = ZARVO_SOURCE_DIR "/tests/maps/raster/data/pinta/norte_utm31.map";
constexpr int Ancho_Imagen = 400, Alto_Imagen = 300, Bloque = 50;
constexpr uint32_t Blanco = 0xFFFFFF;

// The colour (0x00BBGGRR) of the block holding a picture pixel.
inline uint32_t Color_Bloque(int x, int y)
{
    const int bx = x / Bloque, by = y / Bloque;
    return uint32_t(30 * bx) | uint32_t(40 * by) << 8 | uint32_t((bx + by) % 2 ? 255 : 0) << 16;
}

// A 24-bit image of blocks, stored bottom-up (as BMP files are) or top-down; or one
// colour when given.
inline std::unique_ptr<TDibIGformat> Imagen(int w, int h, bool abajo_arriba, int64_t color = -1)
{
    auto d = std::make_unique<TDibIGformat>();
    d->Crea(w, abajo_arriba ? h : -h, 24, 0, nullptr);
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++)
            d->Pon_Pixel(x, abajo_arriba ? h - 1 - y : y,
                         TColorIG(color >= 0 ? uint32_t(color) : Color_Bloque(x, y)));
    return d;
}

// The chart's image, in place of the one it held and of its turned copy.
inline void Pon_Imagen(TMapa& m, std::unique_ptr<TDibIGformat> imagen)
{
    m.Cierra_Bitmap();
    m.ancho = imagen->Retorna_Ancho();
    m.alto = imagen->Alto_Absoluto();
    m.imagen = std::move(imagen);
    m.imagen_dibujada = m.imagen.get();
}

// A white view of its own projection, centred on a position at the metres per pixel
// and turned by the degrees; a view of 16 bits draws through the rasterizer.
struct Vista {
    static constexpr int W = 800, H = 600;
    TImagenIG imagen;
    IDC_ZarvoGPS dc;

    Vista(const TProyeccion& proyeccion, const TPuntoCoord& centro, double metros_pixel, int bits = 32,
          double grados = 0)
    {
        imagen.Crea(W, H, bits);
        dc.Push_Imagen(imagen);
        dc.viewport_explicito = 1;
        dc.rect_viewport = TRect(0, 0, W, H);
        dc.Set_Proyeccion(proyeccion);
        dc.rotacion_usuario = grados * M_PI / 180;
        dc.Calcula_Matrices();
        dc.Centra_Coord_Escala(centro, 1 / metros_pixel);
        dc.Borra(TColorIG(Blanco));
    }
    ~Vista() { dc.Pop_HDC(); }
    // The picture's pixel as 0x00BBGGRR.
    uint32_t Pixel(int x, int y)
    {
        if (!copia) copia = std::make_unique<TDibIGformat>(imagen.bitmap, true);
        return uint32_t(copia->Retorna_Pixel(x, H - 1 - y)) & 0xFFFFFF;
    }
    std::unique_ptr<TDibIGformat> copia;
};

inline int Canal(uint32_t c, int i)
{
    return int(c >> (8 * i) & 0xFF);
}

inline bool Cerca(uint32_t a, uint32_t b, int tolerancia)
{
    for (int i = 0; i < 3; i++)
        if (std::abs(Canal(a, i) - Canal(b, i)) > tolerancia) return false;
    return true;
}

struct PintaBloques : ::testing::Test {
    void SetUp() override
    {
        Config_Base().Vision_Nocturna = false;
        DString error;
        ASSERT_TRUE(mapa.Abre(TStringNomFitx(Fixture.c_str()), error, nullptr)) << error.c_str();
        ASSERT_TRUE(mapa.Retorna_Proyeccion(proyeccion));
        ASSERT_TRUE(mapa.Pixel_a_Coord(vector2D(Ancho_Imagen / 2.0, Alto_Imagen / 2.0), centro));
        ASSERT_TRUE(mapa.Pixel_a_Coord(vector2D(0, 0), esquina));
    }
    // Every 5th view pixel whose centre falls on the image at least a view pixel
    // from a block edge shows its block's colour; the rest of the view stays white
    // away from the image's border. Returns how many samples fell on the image.
    int Comprueba_Bloques(Vista& v, double metros_pixel, int tolerancia = 0)
    {
        const double margen = 1.0 * metros_pixel / mapa.Metros_Pixel() + 0.5;
        int dentro = 0;
        for (int y = 2; y < Vista::H; y += 5)
            for (int x = 2; x < Vista::W; x += 5) {
                TPuntoCoord c;
                vector2D p;
                if (!v.dc.Pixel_a_Coord(vector2D(x + 0.5, y + 0.5), c) || !mapa.Coord_a_Pixel(c, p)) {
                    ADD_FAILURE() << x << "," << y;
                    return dentro;
                }
                const double ex = std::fabs(p.x - Bloque * std::round(p.x / Bloque));
                const double ey = std::fabs(p.y - Bloque * std::round(p.y / Bloque));
                const bool fuera = p.x < -margen || p.y < -margen || p.x > Ancho_Imagen + margen ||
                                   p.y > Alto_Imagen + margen;
                if (fuera) {
                    EXPECT_TRUE(Cerca(v.Pixel(x, y), Blanco, tolerancia)) << x << "," << y;
                } else if (ex > margen && ey > margen && p.x > 0 && p.y > 0 && p.x < Ancho_Imagen &&
                           p.y < Alto_Imagen) {
                    dentro++;
                    EXPECT_TRUE(Cerca(v.Pixel(x, y), Color_Bloque(int(p.x), int(p.y)), tolerancia))
                        << std::hex << v.Pixel(x, y) << std::dec << " view " << x << "," << y << " image "
                        << p.x << "," << p.y;
                }
            }
        return dentro;
    }
    TMapa mapa{nullptr};
    TProyeccion proyeccion;
    TPuntoCoord centro, esquina;
};

} // namespace
