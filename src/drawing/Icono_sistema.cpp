/*
 * Saves the desktop's small icon of a file as a 24-bit bitmap, with pixels of alpha below 128
 * replaced by the key colour.
 */
#include "drawing/Icono_sistema.h"

#include "drawing/Dib_ig.h"
#include "platform/shell/Iconos_fichero.h"

#include <vector>

bool Guarda_Icono_Sistema_Fichero(const char* fichero, const char* fichero_bmp)
{
    int w = 0, h = 0;
    std::vector<uint32_t> argb;
    if (!shell::Icono_Pequenyo_Fichero(fichero, w, h, argb)) return false;
    TDibIG d;
    // The negative height makes the bitmap top-down, so y counts rows as argb does.
    if (!d.Crea(w, -h, 24, 0, nullptr)) return false;
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) {
            const uint32_t p = argb[size_t(y) * size_t(w) + size_t(x)];
            d.Pon_Pixel(x, y, (p >> 24) < 128 ? Color_RGB(255, 0, 255) : Color_De_Palabra(p));
        }
    return d.Guarda_BMP(fichero_bmp);
}

bool Pinta_Icono_Sistema_Fichero(const char* fichero, const char* fichero_bmp)
{
    return Guarda_Icono_Sistema_Fichero(fichero, fichero_bmp);
}
