#include "drawing/Marcos_paginas_print.h"

#include "base/Idioma_zarvogps.h"
#include "drawing/Idc_zarvogps.h"
#include "drawing/Interfaz_grafico.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

double Pixels_Metro_Suelo(IDCcoord& dc, const vector2D& c, double dx, double dy)
{
    const vector2D lados[2] = {{std::max(dx, 1.0), 0}, {0, std::max(dy, 1.0)}};
    double suelo = 0, pixels = 0;
    for (const vector2D& d : lados) {
        TPuntoCoord a, b;
        if (!dc.Pixel_a_Coord(c - d, a) || !dc.Pixel_a_Coord(c + d, b)) return 0;
        suelo += a.Distancia(b, 3);
        pixels += 2 * d.Modulo();
    }
    return suelo > 0 ? pixels / suelo : 0;
}

namespace {

// Centres the printer view on c at 1:N on the ground: the plane's own scale differs
// from the ground's by the projection's scale there (on Mercator by the secant of
// the latitude). The view is set to 1:N on the plane first, then zoomed by the ratio
// of the pixels a ground metre it shows around c to those that 1:N asks.
void Centra_Escala_Suelo(IDC_ZarvoGPS& impresora, const TPuntoCoord& c, double escala, int W, int H)
{
    const double pedidos = impresora.Pixels_por_mm() * 1000 / escala;
    impresora.Centra_Coord_Escala(c, pedidos);
    vector2D centro(0, 0);
    if (!impresora.Coord_a_Pixel(c, centro)) return;
    const double suelo = Pixels_Metro_Suelo(impresora, centro, W / 8.0, H / 8.0);
    if (suelo > 0) impresora.Centra_Coord_Escala(c, pedidos * pedidos / suelo);
}

} // namespace

bool TMarcosPaginasPrint::Anyade_Pagina(const TPuntoCoord& c, IDCcoord& dc, int W, int H)
{
    auto p = new TPaginaPrint;
    paginas.Inserta(p);
    p->centro = c;
    // The device point of the centre (plus a half, truncated), so that a pixel that
    // went through a position comes back as itself.
    vector2D d(0, 0);
    dc.Coord_a_Pixel(c, d);
    const TPointIG centro(Redondea_Dispositivo(d.x), Redondea_Dispositivo(d.y));
    const int w = W / 2, h = H / 2;
    const TPointIG desplazamientos[4] = {{-w, -h}, {w, -h}, {w, h}, {-w, h}};
    // A corner without a position is left unset and fails the page, whichever it is.
    bool todas = true;
    for (const TPointIG& d : desplazamientos) {
        TPuntoCoord esquina;
        todas = dc.Pixel_a_Coord(centro + d, esquina) && todas;
        p->esquinas.Anyadir(esquina);
    }
    return todas;
}

void TMarcosPaginasPrint::Pinta(IDCcoord& dc)
{
    if (dc.escala_fuentes > 1.1 || !area.Es_Valido()) return;
    // The area's corners in ring order from the first corner's x with the second's y.
    TPuntoProy q[4] = {area.p1, area.p2, area.p2, area.p1};
    q[0].y = area.p2.y;
    q[2].y = area.p1.y;
    TPointIG contorno[5];
    for (int i = 0; i < 4; i++) {
        TPuntoCoord c;
        c.Set_Proy(q[i], -1);
        dc.Coord_a_Pixel(c, contorno[i]);
    }
    contorno[4] = contorno[0];
    dc.SetPen(TColorIG(0), 3, 0);
    dc.Pinta_Polilinea(contorno, 5, nullptr, 3);
    dc.SetPen(Color_RGB(0, 0, 255), 3, 0);
    for (int n = 0; n < paginas.Num(); n++) {
        TPaginaPrint& p = paginas[n];
        TPointIG marco[5];
        for (int i = 0; i < 4 && i < p.esquinas.Num(); i++) dc.Coord_a_Pixel(p.esquinas[i], marco[i]);
        marco[4] = marco[0];
        dc.Pinta_Polilinea(marco, 5, nullptr, 3);
        if (marco[1].x - marco[0].x <= 100) continue;
        DString texto = IdiomaPrinter.Texto(4);
        texto += " ";
        texto += DString(std::to_string(n + 1).c_str());
        texto += " ";
        dc.Set_Fuente_Estandar(2);
        dc.SetTextColor(Color_RGB(255, 255, 255));
        dc.SetBkColor(Color_RGB(0, 0, 255));
        dc.SetBkMode(Fondo_Opaco);
        dc.TextOut(marco[0].x + 1, marco[0].y, texto.c_str());
    }
}

bool TMarcosPaginasPrint::Llena_Paginas(IDC_ZarvoGPS& impresora, double escala, bool varias, int* nx, int* ny)
{
    Borra_Paginas();
    if (nx) *nx = 1;
    if (ny) *ny = 1;
    TPuntoCoord centro;
    if (!area.Centro(centro)) return false;
    int32_t W = 0, H = 0;
    impresora.GetSize(W, H);
    if (escala <= 0) {
        impresora.Zoom_a_Rect(area, false);
        return Anyade_Pagina(centro, impresora, W, H);
    }
    Centra_Escala_Suelo(impresora, centro, escala, W, H);
    TRect r;
    if (!varias || !impresora.Coords_a_Rect(area, r)) return Anyade_Pagina(centro, impresora, W, H);
    const int columnas = r.Width() / W + 1, filas = r.Height() / H + 1;
    if (nx) *nx = columnas;
    if (ny) *ny = filas;
    bool ok = true;
    for (int i = 0; i < filas; i++)
        for (int j = 0; j < columnas; j++) {
            TPuntoCoord c;
            ok = impresora.Pixel_a_Coord(TPointIG(W / 2 + r.left + W * j, H / 2 + r.top + H * i), c) &&
                 Anyade_Pagina(c, impresora, W, H) && ok;
        }
    return ok;
}

DString Texto_Escala_Impresion(double& escala)
{
    if (!(escala > 0)) return DString("1.000.000");
    escala *= 1.005;
    const double p = std::pow(10.0, std::trunc(std::log10(escala) - 2));
    DString t;
    t.Formatea("%.0f", std::trunc(std::trunc(escala / p) * p));
    return t;
}

double Lee_Escala_Impresion(const char* texto, bool con_escala)
{
    if (!con_escala) return -1;
    std::string cifras;
    for (const char* c = texto ? texto : ""; *c; c++)
        if (*c != '.') cifras += *c;
    const double n = std::atof(cifras.c_str());
    return n < 1000 ? 1000 : std::trunc(n);
}
