#pragma once
// TRasterizerULX16: draws straight into a buffer of 16-bit 5-6-5 pixels (red in
// the top five bits), rows from the top: spans, rectangles, thin and thick lines
// with square ends, cased-line styles, variable-width segments, discs, and blits of
// another 5-6-5 buffer through a perspective transform, with a transparency plane
// or bilinear sampling. Everything inside the pixel loops is integer or fixed-point
// arithmetic.

#include "drawing/Objetos_idc.h"
#include "drawing/Rect4_ig.h"

#include <cstdint>

class TMatriz3;

class TRasterizerULX16 {
public:
    // Pen styles that the rasterizer tells apart: the edges of a cased line only,
    // and the inside of a cased line.
    enum : int32_t { Bordes = 1235, Interior = 1236, Interior_Fino = 1237, Bordes_Finos = 1238 };

    int32_t ancho = 0, alto = 0;
    // Right and bottom exclusive; the whole buffer by default.
    TRect clip;
    // Pixels per row: the width rounded up to an even number.
    int32_t longitud_fila = 0;
    int32_t formato = 565;
    uint16_t color_pluma = 0, color_pluma_previo = 0;
    TColorIG color_pluma_ig;
    uint16_t color_brocha = 0xFFFF;
    TColorIG color_brocha_ig = TColorIG(0xFFFFFF);
    int32_t ancho_pluma = 1;
    int32_t medio_antes = 0, medio_despues = 0, ancho_borde = 0, medio_span = 0;
    int32_t estilo = 0;
    // Bilinear sampling allowed in magnified blits.
    uint8_t suave = 0;
    uint8_t color_vertice = 0;
    // Not owned; row r starts longitud_fila x r pixels further.
    uint16_t* pixeles = nullptr;

    TRasterizerULX16();

    void Pon_Destino(int32_t w, int32_t h, int32_t codigo_formato, uint16_t* pixels);
    void Quita_Clip();
    void Pon_Color_Pluma(TColorIG c);
    // The colour of the next polyline vertex (segments take their end vertex's).
    void Pon_Color_Vertice(TColorIG c);
    void Pon_Color_Brocha(TColorIG c);
    void Pon_Ancho_Pluma(int32_t w);
    void Pon_Estilo_Pluma(int32_t s);
    static int32_t Ancho_Borde(int32_t w, int32_t s);

    // The row (column) must lie inside the buffer; the ends are ordered and clamped.
    void Span_H(int32_t x1, int32_t x2, int32_t fila, uint16_t c);
    void Span_V(int32_t columna, int32_t y1, int32_t y2, uint16_t c);
    // Columns left ... right - 1, rows top ... bottom - 1, in the brush colour.
    void Rellena_Rect(const TRect& r);
    void Borra(TColorIG c);
    void Linea(const TPointIG& a, const TPointIG& b);
    void Linea_Ancho_Variable(const TPointIG& a, int32_t w1, const TPointIG& b, int32_t w2);
    void Disco(const TPointIG& centro, int32_t radio);
    // A disc of the pen's half width less one: the join of two thick segments.
    void Disco_Union(const TPointIG& p);

    // Draws the source through the transform (source pixels to destination pixels);
    // with a plane, each source pixel's transparency (255 keeps the destination).
    // 0 when it stopped early (singular or overflowing transform, nothing visible).
    int Pinta_Transformada(const TRect& destino, const TRect& origen, const TRasterizerULX16& fuente,
                           const TMatriz3& transformacion, const uint8_t* plano);
    // The source rectangle stretched onto the destination through the plane.
    int Pinta_Alpha(const TRect& destino, const TRect& origen, const TRasterizerULX16& fuente,
                    const uint8_t* plano);

    // Segment clipping against the clip rectangle widened by inflado: 0 invisible,
    // else 4 + 1 when a was not moved + 2 when b was not moved (7: both inside). With
    // end widths the width at a moved end is interpolated.
    int Recorta_Segmento(TPointIG& a, TPointIG& b, int32_t inflado, int32_t* w1 = nullptr,
                         int32_t* w2 = nullptr) const;

    static int32_t Raiz_Entera(int64_t a);
    static int32_t Raiz_Redondeada(int64_t a);
    // Half extent h across the major axis of a band of half width w, and the shift v
    // of its end corners along it.
    static void Extension_Span(int32_t w, int32_t menor, int32_t mayor, int32_t& h, int32_t& v);

    uint16_t Pixel(int32_t x, int32_t y) const { return pixeles[int64_t(y) * longitud_fila + x]; }

private:
    void Linea_Fina(TPointIG a, TPointIG b);
    void Linea_Gruesa(TPointIG a, TPointIG b);
    // One band span at a step of the major axis, as the style draws it.
    void Span_Banda(bool filas, int32_t mayor, int32_t lo, int32_t hi);
    uint16_t Bilineal(const TRasterizerULX16& f, int64_t u, int64_t v, int log_fila) const;

    uint8_t tabla_discos_[256];
};
