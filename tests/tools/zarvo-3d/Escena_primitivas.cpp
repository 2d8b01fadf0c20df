/*
 * Fills a chequered test picture and draws a fixed set of shapes and labels, all placed relative
 * to one point. The two functions are tied by the picture's size: the face's texture coordinates
 * run to 300 and 200, so the caller's texture should have that size. Without a created texture the
 * face is left out, while its label is still drawn.
 */
#include "Escena_primitivas.h"

#include "drawing/Dib_ig.h"

#include <cmath>

void Dibujo_Prueba(TDibIG& dib)
{
    dib.Crea(300, 200, 24, 0, nullptr);
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 300; ++x) {
            // Equal flags mark diagonal quarters: (10, 10) and (200, 150) get the yellow, (200,
            // 10) the blue.
            const bool a = x < 150, b = y < 100;
            dib.Pon_Pixel(x, y, a == b ? Color_RGB(230, 200, 20) : Color_RGB(20, 90, 200));
        }
}

void Pinta_Primitivas(IDC_3D_Coords& dc, const vector3D& o, TTexturaIG& textura)
{
    // A quad strip of a wavy band, coloured, and its outline.
    vector3D banda[16];
    float colores[16][3];
    for (int i = 0; i < 8; ++i) {
        const double x = -400 + 100 * i, z = 30 * std::sin(i);
        banda[2 * i] = o + vector3D(x, -300, z);
        banda[2 * i + 1] = o + vector3D(x, -200, z);
        for (int k = 0; k < 2; ++k) {
            // The float conversion keeps the ramp: integer division would give 0 until i = 7.
            colores[2 * i + k][0] = float(i) / 7;
            colores[2 * i + k][1] = 0.6f;
            colores[2 * i + k][2] = 1 - float(i) / 7;
        }
    }
    dc.Quad_Strip_Textura_Fst(16, banda, nullptr, nullptr, 1, colores);
    dc.SetColor(0);
    dc.Quad_Strip_Textura_Fst(16, banda, nullptr, nullptr, 3, nullptr);
    dc.Pinta_Cono(o + vector3D(-250, 50, 0), o + vector3D(-250, 50, 200), 60, 0, Color_RGB(220, 60, 40), 2, nullptr);
    dc.Pinta_Esfera(o + vector3D(0, 50, 80), 80, Color_RGB(60, 180, 80), 2, 8);
    dc.Pinta_Anillo(o + vector3D(250, 50, 5), 40, 90, Color_RGB(255, 255, 255), Color_RGB(200, 0, 200), 32);
    if (textura.Creada()) {
        const vector3D cara[4] = {o + vector3D(-150, 250, 0), o + vector3D(150, 250, 0), o + vector3D(150, 250, 200),
                                  o + vector3D(-150, 250, 200)};
        // The vertices at z = 0 take 200 and those at z = 200 take 0, so the second coordinate
        // grows downwards.
        const vector2D mapa[4] = {{0, 200}, {300, 200}, {300, 0}, {0, 0}};
        const TColorIG blanco[1] = {0xFFFFFF};
        dc.Pinta_Cara(4, cara, mapa, &textura, 0, blanco, false, nullptr);
    }
    dc.Pinta_Ejes(o + vector3D(300, -150, 0), 100);
    dc.SetColor(0x202020);
    dc.Pinta_Texto_3D(o + vector3D(-250, 50, 230), "cone");
    dc.Pinta_Texto_3D(o + vector3D(0, 50, 180), "sphere");
    dc.Pinta_Texto_3D(o + vector3D(250, 50, 40), "ring");
    dc.Pinta_Texto_3D(o + vector3D(0, 250, 220), "texture 300x200");
}
