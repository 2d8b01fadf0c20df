/*
 * Finds north on the screen by converting the map point at the centre of a rectangle, and another
 * one degree south of it, to pixels, and draws the compass image turned by the angle between them.
 * For the scale bar it measures the ground between two pixels, rounds that length in the user's
 * units and shortens the bar to match. The bar is laid out before the compass, because its layout
 * also gives the square the compass is drawn in.
 */
#include "drawing/Brujula.h"

#include "base/Config_base.h"
#include "base/Dstring.h"
#include "coords/Punt_coords.h"
#include "coords/Unidades.h"
#include "drawing/Idc_zarvogps.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Outside the range of atan2, -pi to pi, so it cannot be taken for an angle.
constexpr double Nada = -100;

} // namespace

double TBrujula::Pinta(IDCcoord& dc, const TRect& r, bool siempre)
{
    const TPointIG centro((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    TPuntoCoord c;
    if (!dc.Pixel_a_Coord(centro, c)) return Nada;
    vector2D p0, p1;
    dc.Coord_a_Pixel(c, p0);
    c.latitud -= 1.0f;
    dc.Coord_a_Pixel(c, p1);
    const vector2D d = p1 - p0;
    // Less than a tenth of a pixel either way gives no usable direction.
    if (std::fabs(d.x) < 0.1 && std::fabs(d.y) < 0.1) return Nada;
    // With x as the first argument the angle is measured from straight down: south at (0, 50)
    // gives 0, a north-up map, and south at (50, 0) gives pi/2.
    const double angulo = std::atan2(d.x, d.y);
    if (std::fabs(angulo) < 0.1 && !siempre) return Nada;
    Dibuja(dc, angulo, r);
    return angulo;
}

void TBrujula::Dibuja(IDC& dc, double angulo, const TRect& r)
{
    if (imagen.Vacio() && !fallo_carga) {
        TStringNomFitx nombre(tipo == 1 ? "brujula128.bmp" : "brujula.bmp");
        nombre.Pon_Dir_Programa();
        nombre.Cambia_Dir_Relativo("symbols/internal");
        DString error;
        fallo_carga = !imagen.Lee_Fichero(nombre.c_str(), error);
    }
    // The unturned width is a divisor below, so it must not be zero.
    if (imagen.Vacio() || imagen.Imagen_Sin_Girar().Retorna_Ancho() <= 0) return;
    imagen.Gira(angulo);
    // The rose keeps its size however it is turned.
    const TPointIG c((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    // The target widens as the turned image does: for r 64 pixels wide and an image that goes from
    // 64 to 90 pixels, half the side is 45.
    const int medio = int((r.right - r.left) *
                          (double(imagen.Retorna_Ancho()) / imagen.Imagen_Sin_Girar().Retorna_Ancho()) * 0.5);
    dc.SetStretchMode(false);
    dc.Pinta_DibYMask(TRect(c.x - medio, c.y - medio, c.x + medio, c.y + medio),
                      TRect(0, 0, imagen.Retorna_Ancho(), imagen.Retorna_Alto()), imagen);
}

void TBrujulaEscala::Pinta(IDC_ZarvoGPS& dc, bool izquierda)
{
    TRect cuadrado;
    // The answer can be ignored: the square is set before the bar can fail.
    if (Config_Base().Map_Scale_Roler.Valor()) Pinta_Escala(dc, cuadrado, izquierda);
    const int modo = Config_Base().PintarBrujula.Valor();
    // Mode 2 draws the compass on a north-up map too; other non-zero modes need a turned one.
    if (modo != 0) TBrujula::Pinta(dc, cuadrado, modo == 2);
}

bool TBrujulaEscala::Longitud_Redonda(IDCcoord& dc, const TPointIG& o, TPointIG& e, double& metros,
                                      char* texto, int tamano, double* suelo)
{
    TPuntoCoord a, b;
    try {
        if (!dc.Pixel_a_Coord(o, a) || !dc.Pixel_a_Coord(e, b)) return false;
    } catch (...) {
        return false;
    }
    const double distancia = a.Distancia(b, 1);
    // Written as a negation so that NaN is refused as well.
    if (!(distancia > 0.0001)) return false;
    if (suelo) *suelo = distancia;
    double valor = distancia;
    TEnumUnidades unidad;
    DString t;
    Texto_Distancia(valor, unidad, t, true, 1, true);
    metros = TUnidades::Convierte_de_Usuario(valor, 1, unidad);
    // If 100 pixels cover 1234 m and the label says 1000 m, the end moves to 81 pixels from o.
    // Only x changes, so the bar has to be horizontal.
    e.x = int(o.x + (e.x - o.x) * metros / distancia);
    std::snprintf(texto, size_t(tamano), "%s", t.c_str());
    return true;
}

int Denominador_Escala(double R, int L, double p)
{
    // L / p is the bar in millimetres. 1000 m over 100 pixels at 4 per mm is 25 mm: n is 40080, c
    // is 2, and the cut to hundreds gives 40000.
    double n = R * 1002 / (L / p);
    // Infinity and NaN end here too, as neither can be cast to int.
    if (!(n < 2147483647.0)) n = 2147483647.0;
    int N = int(n);
    if (N > 0) {
        const int c = int(std::log10(double(N)) - 2);
        const double f = std::pow(10.0, c);
        N = int(std::trunc(N / f) * f);
    }
    return N;
}

bool TBrujulaEscala::Pinta_Escala(IDC_ZarvoGPS& dc, TRect& cuadrado, bool izquierda)
{
    const int m = dc.escala_fuentes;
    const int L = 100 * m, M = 20 * m, K = 20 * m, F = 5 * m, H = 4 * m;
    const bool pantalla = m < 1.1;
    dc.Actualiza_Rect();
    const TRect& v = dc.viewport;
    dc.Set_Fuente_Estandar(3);
    // A line of text goes 25 pixels below the length label (the metres per pixel on
    // screen, the ratio on paper): the bar rises as far as it needs to end inside
    // the view.
    const int sube = std::max(0, 25 * m + dc.GetTextExtent("0").cy - M - K);
    const int y = v.bottom - M - H - sube;
    const TPointIG o = izquierda ? TPointIG(v.left + M, y) : TPointIG(v.right - M - L, y);
    TPointIG e(o.x + L, o.y);
    const TPointIG a(o.x, o.y + H - K);
    const int cx = (o.x + e.x) / 2;
    // Centred on the full bar, since e is shortened only afterwards.
    cuadrado = TRect(cx - 32 * m, o.y - 20 * m - 64 * m, cx + 32 * m, o.y - 20 * m);

    double R, suelo;
    char texto[64];
    if (!Longitud_Redonda(dc, o, e, R, texto, sizeof texto, &suelo)) return false;
    const int Lp = e.x - o.x;
    for (int i = 0; i < 4; i++)
        for (int j = 0; j < 2; j++) {
            const TColorIG color = (i + j) % 2 ? 0xFFFFFF : 0x000000;
            dc.SetPen(color, 1, 0);
            dc.SetBrush(color);
            // Each edge is computed from o, so rounding does not add up: a bar of 81 pixels is cut
            // at 0, 20, 40, 60 and 81.
            dc.Rectangle(TRect(o.x + i * Lp / 4, o.y + j * H, o.x + (i + 1) * Lp / 4, o.y + (j + 1) * H));
        }
    dc.SetPen(0x000000, 1, 0);
    for (int k = 0; k < 3; k++) dc.Linea(o.x, o.y + k * H, e.x, e.y + k * H);
    dc.Linea(o.x, o.y - F, o.x, o.y + 2 * H + F);
    dc.Linea(e.x, o.y - F, e.x, o.y + 2 * H + F);

    dc.SetBkColor(0xFFFFFF);
    dc.SetBkMode(Fondo_Opaco);
    dc.SetTextAlign(Alinea_Izquierda);
    dc.SetTextColor(0x000000);
    const TSizeIG s = dc.GetTextExtent(texto);
    const TPointIG t(a.x + Lp / 2 - s.cx / 2, a.y);
    dc.TextOut(t, texto);

    const double p = dc.Pixels_por_mm();
    // Too coarse for a ratio, but the bar is drawn, hence true.
    if (p < 1) return true;
    const int N = Denominador_Escala(R, Lp, p);
    char razon[32];
    std::snprintf(razon, sizeof razon, "1:%d", N);
    dc.TextOut(t.x + (pantalla ? 150 : 0), t.y + 25 * m, razon);
    // Both suelo and L date from before the rounding; Lp would not match suelo.
    if (pantalla && dc.Retorna_Escala() > 0.00001) dc.TextOut(t.x, t.y + 25, Texto_Metros_Pixel(suelo, L).c_str());
    return true;
}

DString Texto_Metros_Pixel(double suelo, int L)
{
    DString t;
    t.Formatea("%.1lf%s/pix", TUnidades::Convierte_a_Usuario(suelo / L, 8), TUnidades::Retorna_Nombre_Usuario(8));
    return t;
}
