// Drawing of a coordinate polyline on a map view: the style resolved from its own
// attributes, the caller's (else its layer's) and the kind's defaults; one point as
// a named mark, areas filled opaque, translucent or hatched, quads, lines thinned to
// about one vertex every two pixels; the selected, highlighted and zone-mask forms
// with their vertex marks, and the rubber band of a dragged vertex.

#include "data/Polilinea_coords.h"

#include "base/Config_base.h"
#include "coords/Proyeccion.h"
#include "drawing/Idc_3d.h"
#include "drawing/Idc_coord.h"
#include "drawing/Region_ig.h"
#include "drawing/Tdibigymask.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

constexpr uint32_t Negro = 0x000000, Blanco = 0xFFFFFF, Gris = 0x777777, Gris_Claro = 0x999999;
constexpr uint32_t Rojo = 0x0000FF, Azul = 0xFF0000;
constexpr int Modo_Seleccion = 1, Modo_Resaltado = 2, Modo_Mascara = 23;
constexpr int Estilo_Sin_Relleno = 1, Estilo_Cruz_Diagonal = 7, Estilo_Mascara = 4;
constexpr int Estilo_Raya_Punto = 3, Estilo_Doble = 6;
// Above these many vertices lines are thinned by count, and perspective lines drawn
// 1 pixel wide.
constexpr int Max_Puntos_Pantalla = 3000;
constexpr int Max_Puntos_Perspectiva = 15000;

Atributos_Capa_Fn atributos_de_capa = nullptr;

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

// The passed values fill what the own ones leave unset.
void Rellena_Huecos(TEstilo& e, const TAttrLines& a)
{
    if (e.color < 0 && TAttrLines::Color_Definido(a.color_linea)) e.color = a.color_linea;
    if (e.relleno < 0 && TAttrLines::Color_Definido(a.color_relleno)) e.relleno = a.color_relleno;
    if (a.ancho_metros > 0 && e.metros <= 0) e.metros = a.ancho_metros;
    if (a.ancho_pixels > 0 && e.ancho <= 0) e.ancho = a.ancho_pixels;
    if (a.estilo_linea > 0 && e.estilo <= 0) e.estilo = a.estilo_linea;
}

void Completa(TEstilo& e, uint32_t relleno)
{
    if (e.color < 0) e.color = Negro;
    if (e.relleno < 0) e.relleno = relleno;
    if (e.estilo < 0) e.estilo = 0;
    if (e.ancho < 0) e.ancho = 1;
}

// The style of a line: the kind's colour, all of the own values, the passed ones in
// the gaps, black and 1 pixel solid for what stays unset.
TEstilo Estilo_Linea(int tipo, const TAttrLines* propios, const TAttrLines* pasados)
{
    TEstilo e;
    if (tipo == Polilinea_Nivel)
        e.color = Color_o_Nada(uint32_t(Config_Base().Color_Linea_Nivel.Valor()));
    else if (tipo == Polilinea_Arista)
        e.color = Negro;
    else if (tipo == Polilinea_Rio)
        e.color = Azul;
    if (propios) Toma_Propio(e, *propios);
    if (pasados) {
        Rellena_Huecos(e, *pasados);
        if (pasados->estilo_relleno >= 0 && e.estilo_relleno <= 0) e.estilo_relleno = pasados->estilo_relleno;
    }
    Completa(e, Negro);
    return e;
}

// The style of an area: a passed opacity stands in for an own one outside
// 0.01 .. 0.99, a passed fill style always wins, the fill is white when unset.
TEstilo Estilo_Area(const TAttrLines* propios, const TAttrLines* pasados)
{
    TEstilo e;
    if (propios) {
        Toma_Propio(e, *propios);
        e.metros = std::trunc(e.metros);
    }
    if (pasados) {
        if (pasados->opacidad >= 0 && (e.opacidad < 0.01 || e.opacidad > 0.99)) e.opacidad = pasados->opacidad;
        Rellena_Huecos(e, *pasados);
        if (pasados->estilo_relleno >= 0) e.estilo_relleno = pasados->estilo_relleno;
    }
    if (e.estilo_relleno < 0) e.estilo_relleno = 0;
    Completa(e, Blanco);
    return e;
}

// The pen width: the width on the ground at the view's scale or the width in
// pixels, whichever is larger.
int Ancho_Pluma(const TEstilo& e, double escala)
{
    return std::max(Trunca_Dispositivo(escala * e.metros), e.ancho);
}

uint32_t Invierte_Color(int64_t c)
{
    if (c == Negro || c == Blanco) return Gris;
    return uint32_t(c) ^ 0xFFFFFF;
}

// The step between the vertices drawn of n vertices along `pixels`: about one every
// two pixels and at most about 3000, but every vertex of a multi-part polyline
// under 3000 and in the editing forms.
int Paso_Vertices(int n, double pixels, int partes, bool edicion)
{
    if ((n < Max_Puntos_Pantalla && partes >= 1) || edicion) return 1;
    int paso = 1;
    const double media = pixels / n;
    if (pixels > 0 && media > 0.000001) paso = std::max(1, Trunca_Dispositivo(2 / media));
    return std::max(paso, n / Max_Puntos_Pantalla);
}

// The part sizes cut to the n points there are (a damaged record may claim more);
// empty for one part.
std::vector<int> Tamanos_Partes(const TPolyCounts* partes, int n)
{
    std::vector<int> t;
    if (!partes) return t;
    for (int k = 0, suma = 0; k < partes->Num() && suma < n; k++) {
        t.push_back(std::clamp(partes->Tamano(k), 0, n - suma));
        suma += t.back();
    }
    return t;
}

// The brush of an area: fill style 1 hollow (the context's hatch styles would take
// it as horizontal hatching), else the colour in its fill style.
void Selecciona_Relleno(IDC& dc, TBrushIG& hueca, const TEstilo& e)
{
    if (e.estilo_relleno != Estilo_Sin_Relleno) return dc.SetBrushStyle(TColorIG(uint32_t(e.relleno)), e.estilo_relleno);
    hueca.Define(TColorIG(uint32_t(e.relleno)), Brocha_Hueca);
    dc.SetBrushIG(hueca);
}

} // namespace

void Instala_Atributos_Capa(Atributos_Capa_Fn atributos_capa)
{
    atributos_de_capa = atributos_capa;
}

void TPolilineaCoords::Pinta_3D(IDC3D& dc)
{
    const TAttrLines* a = atributos                   ? atributos.get()
                          : capa && atributos_de_capa ? atributos_de_capa(capa)
                                                      : nullptr;
    dc.SetColor(TColorIG(a && TAttrLines::Color_Definido(a->color_linea) ? a->color_linea : 0));
    const int n = puntos.Num();
    if (!a || n == 0 || !Tiene_Flag(Flag_Visible)) return;
    const bool solido = tipo == Polilinea_Poligono && a->altura > 0;
    std::vector<vector3D> p(static_cast<size_t>(n)), suelo(solido ? static_cast<size_t>(n) : 0);
    for (int i = 0; i < n; i++) {
        const TPuntoCoord& c = puntos.Elem(i);
        if (!dc.Coord_a_Mundo(c, solido ? a->altura : Altitud_Punto(i), p[size_t(i)])) return;
        if (solido && !dc.Coord_a_Mundo(c, a->nivel > Sin_Altitud_Polilinea ? a->nivel : 0, suelo[size_t(i)]))
            return;
    }
    if (!solido) return dc.Pinta_Linea_Strip(p.data(), n);
    dc.Pinta_Poligono(p.data(), n);
    // A wall for each edge, the ring closed when its last point is not its first.
    const TColorIG pared(TAttrLines::Color_Definido(a->color_relleno) ? a->color_relleno : 0xFFFFFF);
    const int lados = puntos.Elem(0).Igual(puntos.Elem(n - 1)) ? n - 1 : n;
    for (int l = 0; l < lados; l++) {
        const size_t i = size_t(l), j = size_t((l + 1) % n);
        const vector3D q[4] = {p[i], p[j], suelo[j], suelo[i]};
        vector3D normal = (q[1] - q[0]).Producto_Vectorial(q[3] - q[0]);
        normal.Normaliza();
        dc.SetColor(dc.Color_Iluminado(pared, normal));
        dc.Pinta_Poligono(q, 4);
    }
}

void Pinta_Poligono_Transparente(IDC& dc, TPointIG* puntos, int n, double opacidad, const TPolyCounts* partes,
                                 uint32_t color_linea, int ancho, int estilo)
{
    if (n < 2) return;
    const std::vector<int> tamanos = Tamanos_Partes(partes, n);
    const int np = int(tamanos.size());
    if (opacidad <= -0.01 || opacidad >= 0.999) {
        if (np > 0)
            dc.PolyPolygon(puntos, tamanos.data(), np);
        else
            dc.Polygon(puntos, n);
        return;
    }
    if (np > 0)
        dc.Pinta_PoliPoligono_Transparente(puntos, tamanos.data(), np, opacidad);
    else
        dc.Pinta_Poligono_Transparente(puntos, n, opacidad);
    dc.SetPen(TColorIG(color_linea), ancho, estilo);
    if (np > 0) return dc.Pinta_Polilineas(puntos, tamanos.data(), np, ancho);
    dc.Pinta_Polilinea(puntos, n, nullptr, 1);
    // The outline closed as the opaque polygon is.
    if (puntos[n - 1] != puntos[0]) dc.Linea(puntos[n - 1], puntos[0]);
}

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
            tamano = Trunca_Dispositivo(dc.Retorna_Escala() * fuente->altura * 1.6);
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
    if (modo == 0) return;
    if (modo == Modo_Seleccion || modo == Modo_Resaltado)
        dc.SetPen(TColorIG(Rojo), modo == Modo_Seleccion ? 2 : 1, 0);
    dc.Circunferencia(centro, 5);
}

void TPolilineaCoords::Pinta_Ex(IDCcoord& dc, int modo, int a, int b, const TAttrLines* pasados,
                                bool comprueba)
{
    if (!pasados && capa && atributos_de_capa) pasados = atributos_de_capa(capa);
    const int n = puntos.Num();
    if (n == 0 || !Tiene_Flag(Flag_Visible)) return;
    if (comprueba) {
        if (modo == 0 && !Es_Visible_Escala(dc)) return;
        if (!Calcula_Proyectados(dc.Retorna_Proyeccion(), dc.modo_grados != 0)) return;
    }
    if (proyectados.Num() != n) return;

    TEstilo e = Estilo_Linea(tipo, atributos.get(), pasados);
    const double escala = dc.Retorna_Escala();
    if (n == 1) return Pinta_Punto(dc, modo, pasados, e.color);

    if (tipo == Polilinea_Poligono || tipo == Polilinea_Cuadrilateros) {
        if (modo == Modo_Seleccion || modo == Modo_Resaltado) e.estilo_relleno = Estilo_Sin_Relleno;
        if (e.estilo_relleno != Estilo_Sin_Relleno) {
            Pinta_Poligono(dc, pasados, modo);
            if (modo == 0) return;
        }
    }
    if (modo == Modo_Mascara) {
        // Everything of the view outside the zone hatched.
        TRegionIG vista(dc.GetRect()), zona, fuera;
        Region_Pantalla(dc, zona);
        fuera.Combina(vista, zona, TRegionIG::Diferencia);
        dc.SetPen(TColorIG(Rojo), 1, 0);
        dc.SetBrushStyle(TColorIG(Azul), Estilo_Mascara);
        dc.Pinta_Region(fuera);
        e.ancho = 3;
    }
    if (modo == Modo_Seleccion && e.ancho >= 1) e.ancho += 2;
    if (modo == Modo_Resaltado) {
        e.ancho = 1;
        e.color = Invierte_Color(e.color);
        e.relleno = Invierte_Color(e.relleno);
    }

    const int np = Num_Partes();
    const bool edicion = modo == Modo_Seleccion || modo == Modo_Mascara;
    const int paso = Paso_Vertices(n, longitud * escala, np, edicion);
    const bool cerrada = tipo == Polilinea_Cerrada || tipo == Polilinea_Poligono;
    const int capacidad = (n - 1) / paso + 3;
    TPointIG* p = dc.Buffer_Puntos(capacidad);
    uint8_t* situado = dc.Buffer_Bytes(capacidad);
    int m = 0;
    auto toma = [&](int i) {
        situado[m] = dc.Mundo_a_Pixel(proyectados.Elem(i), p[m]);
        m++;
    };
    for (int i = 0; i < n - 1; i += paso) toma(i);
    toma(n - 1);
    if (cerrada) toma(0);
    if (dc.proyectivo) dc.Recorta_Puntos_Fila(m, 2 * dc.GetRect().Height(), false);

    const int ancho = Ancho_Pluma(e, escala);
    int estilo = int(e.estilo);
    if (ancho < 3 && estilo >= Estilo_Doble) {
        // Too thin for a drawn style: a plain line, a double line in its fill colour.
        if (estilo == Estilo_Doble && e.relleno != Blanco) e.color = e.relleno;
        estilo = 0;
    }
    dc.SetPen(TColorIG(uint32_t(e.color)), ancho, estilo);
    if (estilo >= Estilo_Doble) dc.SetBrush(TColorIG(uint32_t(e.relleno)));
    if (dc.proyectivo && e.metros > 0.5) {
        dc.Polilinea_Ancho_Metros(p, m, e.metros, m > Max_Puntos_Perspectiva ? 1 : ancho);
    } else if (ancho >= 1) {
        if (np >= 1 && n < Max_Puntos_Pantalla) {
            const std::vector<int> tamanos = Tamanos_Partes(partes.get(), n);
            dc.Pinta_Polilineas(p, tamanos.data(), int(tamanos.size()), ancho);
        } else {
            dc.Pinta_Polilinea(p, m, nullptr, ancho);
        }
    }
    if (edicion) Pinta_Seleccion(dc, a, b, p, m, ancho, estilo, uint32_t(e.color));
}

void TPolilineaCoords::Pinta_Seleccion(IDCcoord& dc, int a, int b, const TPointIG* p, int m, int ancho,
                                       int estilo, uint32_t color)
{
    const int n = puntos.Num();
    // The segment after a single selected vertex; none after the end of a ring, whose
    // next point starts another ring.
    if (a >= 0 && a + 1 < n && (b == a || b < 0) && !Es_Fin_Parte(a)) {
        TPointIG s0, s1;
        dc.XY_a_Pixel(proyectados.Elem(a), s0);
        dc.XY_a_Pixel(proyectados.Elem(a + 1), s1);
        if (ancho > 3)
            dc.SetPen(TColorIG(color ^ 0xFFFFFF), ancho / 2, estilo);
        else
            dc.SetPen(TColorIG(color), ancho + 1, estilo);
        dc.Linea(s0, s1);
    }
    if (ancho > 5) {
        dc.SetPen(TColorIG(color), 1, Estilo_Raya_Punto);
        dc.Pinta_Polilinea(p, m, nullptr, 1);
    }
    const bool primero_marcado = a == -1 || a == 0;
    if (a == -1) a = b = 0;
    if (b < 0) b = a;
    const bool altitud = tipo == Polilinea_Arista || tipo == Polilinea_Rio;
    TPointIG anterior(-1000, -1000);
    for (int i = 0; i < n; i++) {
        const bool marcado = i == 0 ? primero_marcado : a <= i && i <= b;
        Pinta_Vertice(dc, i, marcado ? 2 : 1, altitud, anterior);
    }
}

void TPolilineaCoords::Pinta_Vertice(IDCcoord& dc, int i, int marcador, bool altitud, TPointIG& anterior)
{
    if (marcador == 0 || i < 0 || i >= proyectados.Num()) return;
    vector2D d;
    dc.Mundo_a_Pixel(proyectados.Elem(i), d);
    const TPointIG p(Trunca_Dispositivo(d.x), Trunca_Dispositivo(d.y));
    int pareja = -1;
    const bool extremo = Es_Extremo_Parte(i, pareja);
    const bool ultimo = i == proyectados.Num() - 1;
    const uint32_t contorno = ultimo ? Gris : extremo ? Rojo : Gris_Claro;
    const uint32_t relleno = extremo ? Rojo : Negro;
    if (std::abs(p.x - anterior.x) + std::abs(p.y - anterior.y) > 7) {
        const TRect caja(p.x - 4, p.y - 4, p.x + 4, p.y + 4);
        if (marcador == 1) {
            dc.SetPen(TColorIG(contorno), 1, 0);
            for (int k = -2; k <= 2; k++) dc.Linea(p.x - 2, p.y + k, p.x + 3, p.y + k);
        } else if (i == 0 || ultimo) {
            dc.SetPen(TColorIG(relleno), 1, 0);
            dc.SetBrush(TColorIG(relleno));
            dc.Rectangle(caja);
            dc.SetPen(TColorIG(Blanco), 1, 0);
            dc.SetBrush(TColorIG(Blanco));
            dc.Rectangle(TRect(p.x - 2, p.y - 2, p.x + 2, p.y + 2));
        } else {
            dc.SetPen(TColorIG(contorno), 1, 0);
            dc.SetBrush(TColorIG(contorno));
            dc.Rectangle(caja);
            dc.SetPen(TColorIG(Blanco), 1, 0);
            for (int k = -1; k <= 1; k++) dc.Linea(p.x - 1, p.y + k, p.x + 2, p.y + k);
        }
        if (altitud && Altitud(i) > -0.5) {
            DString texto;
            texto << Altitud(i);
            dc.SetBrush(TColorIG(Blanco));
            dc.SetBkColor(TColorIG(Blanco));
            dc.SetBkMode(Fondo_Opaco);
            dc.SetTextColor(TColorIG(Negro));
            dc.TextOut(p.x + 7, p.y, texto.c_str());
        }
    }
    anterior = p;
}

void TPolilineaCoords::Region_Pantalla(IDCcoord& dc, TRegionIG& region)
{
    const int n = puntos.Num();
    TRegionIG nueva;
    if (n > 0) {
        TPointIG* p = dc.Buffer_Puntos(n);
        for (int i = 0; i < n; i++) dc.Coord_a_Pixel(puntos.Elem(i), p[i]);
        TRegionIG poligono(p, n);
        nueva.Toma(poligono);
    }
    region.Toma(nueva);
}

void TPolilineaCoords::Pinta_Edicion(IDCcoord& dc, const TPointIG& cursor, int i)
{
    const int n = puntos.Num();
    if (i < 0 || i >= n) return;
    dc.SetPen(TColorIG(Negro), 1, 0);
    auto hasta_cursor = [&](int j) {
        TPointIG q;
        if (dc.Coord_a_Pixel(puntos.Elem(j), q)) dc.Linea(q, cursor);
    };
    if (n == 1) return hasta_cursor(i);
    if (i > 0) hasta_cursor(i - 1);
    if (i + 1 < n) hasta_cursor(i + 1);
}

void TPolilineaCoords::Pinta_Arrastre(IDC& dc, const TPointIG& cursor, int sub)
{
    if (auto* c = dynamic_cast<IDCcoord*>(&dc)) Pinta_Edicion(*c, cursor, sub);
}

void TPolilineaCoords::Pinta_Poligono(IDCcoord& dc, const TAttrLines* pasados, int modo)
{
    const int n = proyectados.Num();
    if (n < 3) return;
    const TEstilo e = Estilo_Area(atributos.get(), pasados);
    const uint32_t color = uint32_t(e.color);
    // The hollow brush stays selected only while this area is drawn.
    TBrushIG hueca;
    struct Suelta {
        IDC& dc;
        ~Suelta() { dc.Libera_Brocha(); }
    } suelta{dc};
    if (tipo == Polilinea_Cuadrilateros) {
        // Every four points one quadrilateral, through its points 0, 1, 3, 2.
        dc.SetPen(TColorIG(color), 1, 0);
        Selecciona_Relleno(dc, hueca, e);
        for (int g = 0; g + 3 < n; g += 4) {
            TPointIG q[4];
            const int orden[4] = {0, 1, 3, 2};
            for (int k = 0; k < 4; k++) dc.XY_a_Pixel(proyectados.Elem(g + orden[k]), q[k]);
            dc.Polygon(q, 4);
        }
        return;
    }
    // With parts every ring keeps its points; without, a point on the previous
    // pixel is dropped.
    const TPolyCounts* anillos = Num_Partes() > 0 ? partes.get() : nullptr;
    TPointIG* p = dc.Buffer_Puntos(n);
    int m = 0;
    for (int i = 0; i < n; i++) {
        TPointIG q;
        dc.XY_a_Pixel(proyectados.Elem(i), q);
        if (anillos || m == 0 || q != p[m - 1]) p[m++] = q;
    }
    if (m < 2) return;
    const int ancho = Ancho_Pluma(e, dc.Retorna_Escala());
    dc.SetPen(TColorIG(color), ancho, e.estilo);
    Selecciona_Relleno(dc, hueca, e);
    Pinta_Poligono_Transparente(dc, p, m, e.opacidad, anillos, color, ancho, e.estilo);
    if (modo == Modo_Seleccion && e.estilo_relleno <= Estilo_Sin_Relleno) {
        dc.SetBrushStyle(TColorIG(Negro), Estilo_Cruz_Diagonal);
        Pinta_Poligono_Transparente(dc, p, m, -1, anillos, color, ancho, e.estilo);
    }
}
