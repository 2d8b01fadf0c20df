#pragma once
// A drawing context over an off-screen image of its own, with pixel queries, for
// the tests of the drawing library.

#include "drawing/Idc.h"
#include "drawing/Imagen_ig.h"
#include "platform/gdi/Gdi_contexto.h"

struct Superficie {
    TImagenIG imagen;
    IDCdir dc;
    TColorIG fondo;

    explicit Superficie(int w = 100, int h = 100, TColorIG background = 0xFFFFFF) : fondo(background)
    {
        gdi::Pon_Familia_Fija("DejaVu Sans");
        imagen.Crea(w, h, -1);
        dc.ancho = w;
        dc.alto = h;
        dc.SetHDC(imagen.Retorna_HDC());
        dc.Borra(background);
    }
    ~Superficie() { dc.SetHDC(nullptr); }

    static TColorIG Pixel_De(TImagenIG& image, int x, int y)
    {
        QRgb p = image.bitmap.Imagen()->Qimage().pixel(x, y);
        return TColorIG(uint32_t(qRed(p)) | uint32_t(qGreen(p)) << 8 | uint32_t(qBlue(p)) << 16);
    }
    TColorIG Pixel(int x, int y) { return Pixel_De(imagen, x, y); }
    // Pixels of exactly that colour.
    int Cuenta(TColorIG c)
    {
        int n = 0;
        for (int y = 0; y < imagen.Alto(); y++)
            for (int x = 0; x < imagen.Ancho(); x++) n += Pixel(x, y) == c;
        return n;
    }
    // The box of every pixel that is not the background; empty when none.
    TRect Tinta()
    {
        TRect r(imagen.Ancho(), imagen.Alto(), -1, -1);
        for (int y = 0; y < imagen.Alto(); y++)
            for (int x = 0; x < imagen.Ancho(); x++)
                if (Pixel(x, y) != fondo) Anyade_Punto_Rect(r, TPointIG(x, y));
        return r;
    }
    bool Vacia() { return Tinta().right < 0; }
};
