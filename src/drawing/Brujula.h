#pragma once
// TBrujula: the compass rose, drawn turned to the map's north when the view is
// rotated. TBrujulaEscala: the compass with the scale bar of the map view (ground
// length, 1:N ratio and metres per pixel).

#include "base/Dstring.h"
#include "drawing/Rect4_ig.h"
#include "drawing/Tdibigymask.h"

#include <cstdint>

class IDC;
class IDCcoord;
class IDC_ZarvoGPS;

class TBrujula {
public:
    explicit TBrujula(uint8_t tipo = 0) : tipo(tipo) {}
    virtual ~TBrujula() = default;
    TBrujula(const TBrujula&) = delete;
    TBrujula& operator=(const TBrujula&) = delete;

    // Draws the rose centred in r turned to north; without siempre nothing is drawn
    // while the map is within 0.1 radian of north-up. The answer is the angle drawn
    // (radians), or a negative value above 10 when nothing was drawn.
    double Pinta(IDCcoord& dc, const TRect& r, bool siempre);
    // The image "brujula.bmp" (kind 0) or "brujula128.bmp" (kind 1) of the program
    // folder's "symbols/internal", read on first use, turned and drawn with its mask.
    void Dibuja(IDC& dc, double angulo, const TRect& r);

    uint8_t tipo;
    TDibIGyMask imagen;
    // Set when the image could not be read; it is not tried again.
    bool fallo_carga = false;
};

class TBrujulaEscala : public TBrujula {
public:
    TBrujulaEscala() : TBrujula(0) {}

    void Pinta(IDC_ZarvoGPS& dc, bool izquierda);
    // Draws the scale bar and gives the square above it; false when not drawn.
    bool Pinta_Escala(IDC_ZarvoGPS& dc, TRect& cuadrado, bool izquierda);
    // The rounded length of the bar from o to e: its metres, its label and the
    // shortened end, and the ground metres from o to e before rounding (suelo);
    // false when the ends do not convert or lie too close.
    static bool Longitud_Redonda(IDCcoord& dc, const TPointIG& o, TPointIG& e, double& metros, char* texto,
                                 int tamano, double* suelo = nullptr);
};

// The ground length of one pixel of a bar of L pixels over suelo metres, in the
// user's short-distance unit ("15.5m/pix"): on the ground, as the bar measures it,
// since a projection's units stretch away from its true-scale line.
DString Texto_Metros_Pixel(double suelo, int L);

// The ratio denominator of a bar of L pixels covering R metres at p pixels per mm,
// cut to three significant digits.
int Denominador_Escala(double R, int L, double p);
