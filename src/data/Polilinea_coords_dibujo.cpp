// Drawing of a coordinate polyline on a map view: the style resolved from its own
// attributes, the caller's and the kind's defaults; one point as a named mark,
// areas filled, lines thinned to about one vertex every two pixels; the selected
// and highlighted forms.

#include "data/Polilinea_coords.h"

#include "coords/Proyeccion.h"
#include "drawing/Idc_coord.h"
#include "drawing/Tdibigymask.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr uint32_t Negro = 0x000000, Blanco = 0xFFFFFF, Gris = 0x777777, Rojo = 0x0000FF;
constexpr uint32_t Azul = 0xFF0000;
constexpr uint32_t Color_Linea_Nivel = 0x004080;
constexpr int Max_Puntos_Pantalla = 3000;

// The style values of one drawing; -1 unset.
struct TEstilo {
    int64_t color = -1, relleno = -1;
    int ancho = -1, estilo = -1, estilo_relleno = -1;
    double metros = -1;
    double opacidad = -1;
};

int64_t Color_o_Nada(uint32_t c)
{
    return TAttrLines::Color_Definido(c) ? int64_t(c) : -1;
}

void Toma_Propio(TEstilo& e, const TAttrLines& a)
{
    e.color = Color_o_Nada(a.color_linea);
    e.relleno = Color_o_Nada(a.color_relleno);
    e.ancho = a.ancho_pixels;
    e.metros = a.ancho_metros;
    e.estilo = a.estilo_linea;
    e.estilo_relleno = a.estilo_relleno;
    e.opacidad = a.opacidad;
}

void Rellena_Huecos(TEstilo& e, const TAttrLines& a)
{
    if (e.color < 0 && TAttrLines::Color_Definido(a.color_linea)) e.color = a.color_linea;
    if (e.relleno < 0 && TAttrLines::Color_Definido(a.color_relleno)) e.relleno = a.color_relleno;
    if (a.ancho_metros > 0 && e.metros <= 0) e.metros = a.ancho_metros;
    if (a.ancho_pixels > 0 && e.ancho <= 0) e.ancho = a.ancho_pixels;
    if (a.estilo_linea > 0 && e.estilo <= 0) e.estilo = a.estilo_linea;
}

uint32_t Invierte_Color(int64_t c)
{
    if (c == Negro || c == Blanco) return Gris;
    return uint32_t(c) ^ 0xFFFFFF;
}

} // namespace

// A one-point polyline: its icon, its name as a label (a font of its own sets the
// size, none under 8 pixels), a cross and a small square when it has neither.
void TPolilineaCoords::Pinta_Punto(IDCcoord& dc, int modo, const TAttrLines* pasados, int64_t color)
{
    TPointIG p;
    dc.XY_a_Pixel(proyectados.Elem(0), p);
    const TPointIG centro = p;
    dc.SetPen(TColorIG(Negro), 1, 0);
    TDibIGyMask* icono = atributos && atributos->icono ? atributos->icono
                         : pasados                     ? pasados->icono
                                                       : nullptr;
    const int k = std::max(1, dc.escala_fuentes);
    if (icono) {
        const int w = icono->Retorna_Ancho(), h = icono->Retorna_Alto();
        const TRect destino(p.x - w * k / 2, p.y - h * k / 2, p.x - w * k / 2 + w * k,
                            p.y - h * k / 2 + h * k);
        dc.Pinta_DibYMask(destino, TRect(0, 0, w, h), *icono);
        p.x += w / 2;
    }
    if (!nombre.Es_Vacia()) {
        int tamano = 33;
        if (fuente) {
            tamano = static_cast<int>(dc.Retorna_Escala() * fuente->altura * 1.6);
            if (tamano >= 8)
                dc.SetFont(fuente->nombre_fuente.Es_Vacia() ? "Arial" : fuente->nombre_fuente.c_str(), tamano,
                           0, 0, 0, 400);
        } else {
            dc.SetFont("Arial", 13 * k, 0, 0, 0, 400);
            dc.SetTextColor(TColorIG(Negro));
        }
        if (tamano >= 8) {
            dc.SetTextColor(TColorIG(uint32_t(color)));
            dc.SetTextAlign(Alinea_Base);
            dc.SetBkColor(TColorIG(Blanco));
            dc.SetBkMode(Fondo_Transparente);
            dc.TextOut(p, nombre.c_str());
        }
    } else if (!icono) {
        dc.Pinta_Cruz(p, 10);
        dc.SetBrush(TColorIG(Negro));
        dc.Rectangle(TRect(p.x - 2, p.y - 2, p.x + 3, p.y + 3));
    }
    if (modo != 0) {
        dc.SetPen(TColorIG(Rojo), modo == 1 ? 2 : 1, 0);
        dc.Circunferencia(centro, 5);
    }
}

void TPolilineaCoords::Pinta_Ex(IDCcoord& dc, int modo, int a, int b, const TAttrLines* pasados,
                                bool comprueba)
{
    const int n = puntos.Num();
    if (n == 0 || !Tiene_Flag(Flag_Visible)) return;
    if (comprueba) {
        if (modo == 0 && !Es_Visible_Escala(dc)) return;
        if (!Calcula_Proyectados(dc.Retorna_Proyeccion(), dc.modo_grados != 0)) return;
    }
    if (proyectados.Num() != n) return;

    TEstilo e;
    if (tipo == Polilinea_Nivel)
        e.color = Color_Linea_Nivel;
    else if (tipo == Polilinea_Arista)
        e.color = Negro;
    else if (tipo == Polilinea_Rio)
        e.color = Azul;
    if (atributos) Toma_Propio(e, *atributos);
    if (pasados) {
        Rellena_Huecos(e, *pasados);
        if (pasados->estilo_relleno >= 0 && e.estilo_relleno <= 0) e.estilo_relleno = pasados->estilo_relleno;
    }
    if (e.color < 0) e.color = Negro;
    if (e.relleno < 0) e.relleno = Negro;
    if (e.estilo < 0) e.estilo = 0;
    if (e.ancho < 0) e.ancho = 1;
    const double escala = dc.Retorna_Escala();

    if (n == 1) {
        Pinta_Punto(dc, modo, pasados, e.color);
        return;
    }

    if (tipo == Polilinea_Poligono || tipo == Polilinea_Cuadrilateros) {
        if (modo == 1 || modo == 2) e.estilo_relleno = 1;
        if (e.estilo_relleno != 1) {
            Pinta_Poligono(dc, pasados, modo);
            if (modo == 0) return;
        }
    }
    if (modo == 1 && e.ancho >= 1) e.ancho += 2;
    if (modo == 2) {
        e.ancho = 1;
        e.color = Invierte_Color(e.color);
        e.relleno = Invierte_Color(e.relleno);
    }

    int paso = 1;
    if (longitud > 0) {
        const double media = longitud / n * escala;
        if (media > 0.000001) paso = std::max(1, int(2 / media));
    }
    paso = std::max(paso, n / Max_Puntos_Pantalla);
    if (modo == 1) paso = 1;

    const bool cerrada = tipo == Polilinea_Cerrada || tipo == Polilinea_Poligono;
    TPointIG* p = dc.Buffer_Puntos(n / paso + 3);
    int m = 0;
    for (int i = 0; i < n - 1; i += paso) dc.XY_a_Pixel(proyectados.Elem(i), p[m++]);
    dc.XY_a_Pixel(proyectados.Elem(n - 1), p[m++]);
    if (cerrada) p[m++] = p[0];

    const int ancho = std::max(int(escala * e.metros), e.ancho);
    int estilo = e.estilo;
    if (ancho < 3 && estilo >= 6) {
        if (estilo == 6 && e.relleno != Blanco) e.relleno = e.color;
        estilo = 0;
    }
    dc.SetPen(TColorIG(uint32_t(e.color)), ancho, estilo);
    if (estilo >= 6) dc.SetBrush(TColorIG(uint32_t(e.relleno)));
    if (ancho >= 1) dc.Pinta_Polilinea(p, m, nullptr, ancho);

    if (modo != 1) return;
    // The selected segment over the line, then the vertex marks.
    if (a == -1) a = 0;
    if (b < 0) b = a;
    if (a >= 0 && a + 1 < n && b == a) {
        TPointIG s[2];
        dc.XY_a_Pixel(proyectados.Elem(a), s[0]);
        dc.XY_a_Pixel(proyectados.Elem(a + 1), s[1]);
        if (ancho > 3)
            dc.SetPen(TColorIG(uint32_t(e.color) ^ 0xFFFFFF), ancho / 2, estilo);
        else
            dc.SetPen(TColorIG(uint32_t(e.color)), ancho + 1, estilo);
        dc.Linea(s[0], s[1]);
    }
    if (ancho > 5) {
        dc.SetPen(TColorIG(uint32_t(e.color)), 1, 3);
        dc.Pinta_Polilinea(p, m, nullptr, 1);
    }
    TPointIG anterior(-1000, -1000);
    for (int i = 0; i < n; i++) {
        TPointIG v;
        dc.XY_a_Pixel(proyectados.Elem(i), v);
        if (std::abs(v.x - anterior.x) + std::abs(v.y - anterior.y) > 7) {
            const uint32_t contorno = i == n - 1 ? Gris : 0x999999;
            if (i < a || i > b) {
                dc.SetPen(TColorIG(contorno), 1, 0);
                for (int k = -2; k <= 2; k++) dc.Linea(v.x - 2, v.y + k, v.x + 3, v.y + k);
            } else if (i == 0 || i == n - 1) {
                dc.SetPen(TColorIG(Negro), 1, 0);
                dc.SetBrush(TColorIG(Negro));
                dc.Rectangle(TRect(v.x - 4, v.y - 4, v.x + 4, v.y + 4));
                dc.SetPen(TColorIG(Blanco), 1, 0);
                dc.SetBrush(TColorIG(Blanco));
                dc.Rectangle(TRect(v.x - 2, v.y - 2, v.x + 2, v.y + 2));
            } else {
                dc.SetPen(TColorIG(contorno), 1, 0);
                dc.SetBrush(TColorIG(contorno));
                dc.Rectangle(TRect(v.x - 4, v.y - 4, v.x + 4, v.y + 4));
                dc.SetPen(TColorIG(Blanco), 1, 0);
                for (int k = -1; k <= 1; k++) dc.Linea(v.x - 1, v.y + k, v.x + 2, v.y + k);
            }
        }
        anterior = v;
    }
}

void TPolilineaCoords::Pinta_Poligono(IDCcoord& dc, const TAttrLines* pasados, int modo)
{
    const int n = proyectados.Num();
    if (n < 3) return;
    TEstilo e;
    if (atributos) {
        Toma_Propio(e, *atributos);
        e.metros = int(e.metros);
    }
    if (pasados) {
        if (pasados->opacidad >= 0 && (e.opacidad < 0.01 || e.opacidad > 0.99)) e.opacidad = pasados->opacidad;
        Rellena_Huecos(e, *pasados);
        if (pasados->estilo_relleno >= 0) e.estilo_relleno = pasados->estilo_relleno;
    }
    if (e.relleno < 0) e.relleno = Blanco;
    if (e.color < 0) e.color = Negro;
    if (e.estilo_relleno < 0) e.estilo_relleno = 0;
    if (e.estilo < 0) e.estilo = 0;
    if (e.ancho < 0) e.ancho = 1;
    const int ancho = std::max(int(dc.Retorna_Escala() * e.metros), e.ancho);

    std::vector<TPointIG> p;
    p.reserve(size_t(n));
    if (tipo == Polilinea_Poligono) {
        // With parts every ring is filled and outlined on its own (the holes stay
        // open); without, a point on the previous pixel is dropped.
        std::vector<int> partes_px;
        if (Num_Partes() > 0)
            for (int k = 0, suma = 0; k < partes->Num() && suma < n; k++) {
                partes_px.push_back(std::min(partes->Tamano(k), n - suma));
                suma += partes_px.back();
            }
        for (int i = 0; i < n; i++) {
            TPointIG q;
            dc.XY_a_Pixel(proyectados.Elem(i), q);
            if (!partes_px.empty() || p.empty() || q.x != p.back().x || q.y != p.back().y) p.push_back(q);
        }
        if (p.size() < 2) return;
        const int np = int(partes_px.size());
        dc.SetPen(TColorIG(uint32_t(e.color)), ancho, e.estilo);
        dc.SetBrushStyle(TColorIG(uint32_t(e.relleno)), e.estilo_relleno);
        const bool opaco = e.opacidad <= -0.01 || e.opacidad >= 0.999;
        if (opaco && np > 0) {
            dc.PolyPolygon(p.data(), partes_px.data(), np);
        } else if (opaco) {
            dc.Polygon(p.data(), int(p.size()));
        } else if (np > 0) {
            dc.SetBrush(TColorIG(uint32_t(e.relleno)));
            for (int k = 0, i = 0; k < np; i += partes_px[k++])
                dc.Pinta_Poligono_Transparente(p.data() + i, partes_px[k], e.opacidad);
            dc.SetPen(TColorIG(uint32_t(e.color)), ancho, e.estilo);
            dc.Pinta_Polilineas(p.data(), partes_px.data(), np);
        } else {
            dc.SetBrush(TColorIG(uint32_t(e.relleno)));
            dc.Pinta_Poligono_Transparente(p.data(), int(p.size()), e.opacidad);
            p.push_back(p.front());
            dc.SetPen(TColorIG(uint32_t(e.color)), ancho, e.estilo);
            dc.Pinta_Polilinea(p.data(), int(p.size()), nullptr, 1);
            p.pop_back();
        }
        if (modo == 1 && e.estilo_relleno <= 1) {
            dc.SetBrushStyle(TColorIG(Negro), 7);
            if (np > 0)
                dc.PolyPolygon(p.data(), partes_px.data(), np);
            else
                dc.Polygon(p.data(), int(p.size()));
        }
        return;
    }
    dc.SetPen(TColorIG(uint32_t(e.color)), 1, 0);
    dc.SetBrushStyle(TColorIG(uint32_t(e.relleno)), e.estilo_relleno);
    for (int g = 0; g + 3 < n; g += 4) {
        TPointIG q[4];
        const int orden[4] = {0, 1, 3, 2};
        for (int k = 0; k < 4; k++) dc.XY_a_Pixel(proyectados.Elem(g + orden[k]), q[k]);
        dc.Polygon(q, 4);
    }
}
