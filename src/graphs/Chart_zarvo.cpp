/*
 * Lays out and paints a chart of lines, areas or points, and converts between its pixels and its
 * data. Pinta first runs Calcula, which sets the plot rectangle, then the bottom axis, then the
 * vertical axes, each step reading the one before; background, clipped series and axes follow, and
 * last the Despues_De_Pintar hook. The conversions, hit tests and zoom methods read the ranges
 * left by the last Calcula, so they need one to have run and answer for the old layout until the
 * next. A zoom is stored as an X range, and the Y ranges follow from it.
 */
#include "graphs/Chart_zarvo.h"

#include "drawing/Dib_ig.h"
#include "drawing/Idc.h"
#include "drawing/Region_ig.h"
#include "graphs/Ejes_graficas.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr int Margen_Superior = 26;
constexpr size_t Puntos_Tramo_Linea = 16;
constexpr int Pluma_Solida = 0;
constexpr double Grados = 3.14159265358979323846 / 180;

// Distance from a pixel to the segment a-b, in pixels.
double Distancia_Segmento(double x, double y, double ax, double ay, double bx, double by)
{
    const double dx = bx - ax, dy = by - ay, l = dx * dx + dy * dy;
    // t is the pixel's projection along the segment, 0 at a and 1 at b, and clamping it measures
    // from the nearer end when the pixel lies beyond. A segment of no length takes t = 0 instead
    // of dividing by zero. For (0,0)-(10,0) and pixel (13,4), t goes from 1.3 to 1 and the
    // distance is 5.
    double t = l > 0 ? ((x - ax) * dx + (y - ay) * dy) / l : 0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(x - (ax + t * dx), y - (ay + t * dy));
}

// A VCL colour (0x00BBGGRR) half way to white.
uint32_t Aclara(uint32_t c)
{
    // Averages one byte with 255 and puts it back in its place: 0x40 is 64, and (64 + 255) / 2
    // gives 159.
    auto canal = [c](int d) { return ((c >> d & 0xFF) + 255) / 2 << d; };
    return canal(0) | canal(8) | canal(16);
}

} // namespace

double TSerieChart::Min_X() const
{
    // A series without points returns this starting value, so callers must check for points first,
    // as Extension_X does.
    double m = std::numeric_limits<double>::max();
    for (const TPuntoSerie& p : Puntos) m = std::min(m, p.X);
    return m;
}

double TSerieChart::Max_X() const
{
    // lowest and not min, which for a double is the smallest positive number and would beat
    // negative values.
    double m = std::numeric_limits<double>::lowest();
    for (const TPuntoSerie& p : Puntos) m = std::max(m, p.X);
    return m;
}

TSerieChart& TChartZarvo::Anyade_Serie(const std::string& nombre, TTipoSerie tipo)
{
    // Each series has its own allocation, so the returned reference survives later additions and
    // reordering, until the series is erased. Names are not checked for duplicates: Busca_Serie
    // and Quita_Serie act on the first match.
    Series.push_back(std::make_unique<TSerieChart>());
    Series.back()->Nombre = nombre;
    Series.back()->Tipo = tipo;
    return *Series.back();
}

bool TChartZarvo::Quita_Serie(const std::string& nombre)
{
    const auto i = std::find_if(Series.begin(), Series.end(), [&](auto& s) { return s->Nombre == nombre; });
    if (i == Series.end()) return false;
    Series.erase(i);
    return true;
}

TSerieChart* TChartZarvo::Busca_Serie(const std::string& nombre)
{
    for (auto& s : Series)
        if (s->Nombre == nombre) return s.get();
    return nullptr;
}

int TChartZarvo::Indice_Serie(const TSerieChart* s) const
{
    for (size_t i = 0; i < Series.size(); i++)
        if (Series[i].get() == s) return int(i);
    return -1;
}

void TChartZarvo::Mueve_Al_Principio(const TSerieChart* s)
{
    const int i = Indice_Serie(s);
    // Brings element i to the front and moves the ones before it back by one: with i = 2, A B C D
    // becomes C A B D. The first series is painted first and so lies under the others. An unknown
    // series (-1) or one already in front changes nothing.
    if (i > 0) std::rotate(Series.begin(), Series.begin() + i, Series.begin() + i + 1);
}

void TChartZarvo::Vacia_Puntos()
{
    for (auto& s : Series) s->Puntos.clear();
}

bool TChartZarvo::Extension_X(double& minimo, double& maximo) const
{
    // The first active series with points sets both ends and later ones widen them. When none
    // counts, the arguments are left untouched and the result is false.
    bool hay = false;
    for (const auto& s : Series) {
        if (s->Puntos.empty() || !s->Activa) continue;
        const double a = s->Min_X(), b = s->Max_X();
        minimo = hay ? std::min(minimo, a) : a;
        maximo = hay ? std::max(maximo, b) : b;
        hay = true;
    }
    return hay;
}

int TChartZarvo::Ancho_3D() const
{
    // Horizontal depth of the 3-D view in pixels, out of at most 40: a rotation of 0 gives 40 and
    // one of 60 gives 20.
    return Vista_3D ? int(std::lround(40 * std::cos(Rotacion * Grados))) : 0;
}

int TChartZarvo::Alto_3D() const
{
    // The elevation counts down from 360, so 330 means 30 degrees and gives 40 * 0.5 + 4 = 24
    // pixels.
    return Vista_3D ? int(std::lround(40 * std::sin((360 - Elevacion) * Grados))) + 4 : 0;
}

void TChartZarvo::Calcula()
{
    // Room at the left for every axis' labels and titles (7 px a character).
    int izquierda = 10;
    auto ancho_etiquetas = [](const TEjeVertical& e) { return e.Tam_Etiquetas + 20; };
    int etiquetas = ancho_etiquetas(Izquierdo);
    for (const TEjeVertical& e : Ejes) etiquetas = std::max(etiquetas, ancho_etiquetas(e));
    izquierda += etiquetas;
    // Room for the labels and title under the plot: 32 pixels with flat labels, 66 with upright
    // ones, and 16 more for a footer.
    const int abajo = 16 + (Inferior.Angulo == 90 ? 50 : 16) + (Pie.empty() ? 0 : 16);
    Plot = TRect(izquierda, Margen_Superior + Alto_3D(), Ancho - 12 - Ancho_3D(), Alto - abajo);
    // In a window too small for its margins the plot keeps 10 pixels each way, so the conversions
    // do not divide by a zero or negative width.
    if (Plot.right <= Plot.left + 10) Plot.right = Plot.left + 10;
    if (Plot.bottom <= Plot.top + 10) Plot.bottom = Plot.top + 10;
    Calcula_Eje_Inferior();
    // -1 is the index by which a series names Izquierdo; the other axes go by their position in
    // Ejes.
    Calcula_Eje_Vertical(Izquierdo, -1);
    for (size_t i = 0; i < Ejes.size(); i++) Calcula_Eje_Vertical(Ejes[i], int(i));
}

void TChartZarvo::Calcula_Eje_Inferior()
{
    TEjeInferior& e = Inferior;
    double a = 0, b = 1;
    if (zoom_) {
        a = zoom_min_;
        b = zoom_max_;
    } else if (!Extension_X(a, b)) {
        a = 0;
        b = 1;
    }
    // Equal ends, as with a single point, are opened by one second on a time axis, whose unit is
    // the day, or by one unit otherwise. Pixel_X divides by this range.
    if (!(b > a)) b = a + (e.Tiempo ? 1.0 / 86400 : 1);
    const int ancho = std::max(1, Plot.right - Plot.left - e.Margen_Min - e.Margen_Max);
    // The pixel offsets widen the range so that the data keeps clear of the ends.
    const double por_pixel = (b - a) / ancho;
    // With data from 0 to 100, a plot of 520 pixels and margins of 10 at each side, 500 pixels
    // carry the data, one pixel is worth 0.2 and the axis runs from -2 to 102.
    e.Minimo = a - e.Margen_Min * por_pixel;
    e.Maximo = b + e.Margen_Max * por_pixel;
    const int pixeles = Plot.right - Plot.left;
    if (e.Tiempo) {
        // Axis values are days but the step is chosen in seconds, hence the factor 86400 on the
        // way in and out.
        const double paso = Ajusta_Incremento_Tiempo((e.Maximo - e.Minimo) * 86400, pixeles);
        e.Paso = paso / 86400;
    } else {
        // A copy, so that an automatic increment is not written into the axis's own setting and is
        // worked out afresh on the next layout. A positive Incremento is taken as it is, and 1 is
        // the last resort.
        double incremento = e.Incremento;
        std::string formato;
        if (!(incremento > 0) && Ajusta_Incremento_Eje_X(e.Maximo - e.Minimo, incremento, formato)) {
        }
        e.Paso = Paso_Eje_Distancia(incremento > 0 ? incremento : 1, pixeles / (e.Maximo - e.Minimo));
    }
    e.Marcas = Marcas_Eje(e.Minimo, e.Maximo, e.Paso);
}

void TChartZarvo::Calcula_Eje_Vertical(TEjeVertical& eje, int indice)
{
    const int alto = Plot.bottom - Plot.top;
    // Inicio and Fin are percentages of the plot's height counted from the top: in a plot from 26
    // to 226, 50 and 100 give a band from 126 to 226.
    eje.Arriba = Plot.top + int(std::lround(alto * eje.Inicio / 100));
    eje.Abajo = Plot.top + int(std::lround(alto * eje.Fin / 100));
    // The shown extremes: the points of its series inside the visible X range.
    bool hay = false;
    double a = 0, b = 0;
    for (const auto& s : Series) {
        if (s->Eje != indice || !s->Activa) continue;
        for (const TPuntoSerie& p : s->Puntos) {
            // Only points inside the visible X range count, so the vertical scale refits itself
            // after a zoom or a shift. A line that merely crosses the range without a point in it
            // has no say.
            if (p.X < Inferior.Minimo || p.X > Inferior.Maximo) continue;
            a = hay ? std::min(a, p.Y) : p.Y;
            b = hay ? std::max(b, p.Y) : p.Y;
            hay = true;
        }
    }
    if (!hay) {
        a = 0;
        b = 1;
    } else if (!(b > a)) {
        // A flat series gets one unit on either side, which centres it in the band and keeps the
        // range from being zero: a constant 5 is shown between 4 and 6.
        a -= 1;
        b += 1;
    }
    eje.Minimo = a;
    eje.Maximo = b;
    eje.Paso = Paso_Eje_Valores(b - a, eje.Abajo - eje.Arriba);
    eje.Marcas = Marcas_Eje(a, b, eje.Paso);
}

int TChartZarvo::Pixel_X(double x) const
{
    const double r = Inferior.Maximo - Inferior.Minimo;
    // Values beyond the axis are not clamped: they map to pixels outside the plot, and the clip
    // region cuts them when painting.
    return Plot.left + int(std::lround((x - Inferior.Minimo) / r * (Plot.right - Plot.left)));
}

double TChartZarvo::Valor_X(double px) const
{
    return Inferior.Minimo +
           (px - Plot.left) / double(Plot.right - Plot.left) * (Inferior.Maximo - Inferior.Minimo);
}

const TEjeVertical& TChartZarvo::Eje_De(const TSerieChart& s) const
{
    // An index outside Ejes, -1 included, falls back to Izquierdo, so it can never read past the
    // vector.
    return s.Eje >= 0 && s.Eje < int(Ejes.size()) ? Ejes[size_t(s.Eje)] : Izquierdo;
}

int TChartZarvo::Pixel_Y(const TSerieChart& s, double y) const
{
    const TEjeVertical& e = Eje_De(s);
    // Screen rows grow downwards, so the height is taken off the band's bottom: in a band from 126
    // to 226 showing 0 to 50, the value 10 lands on 226 - 20 = 206.
    return e.Abajo - int(std::lround((y - e.Minimo) / (e.Maximo - e.Minimo) * (e.Abajo - e.Arriba)));
}

double TChartZarvo::Valor_Y(const TSerieChart& s, double py) const
{
    const TEjeVertical& e = Eje_De(s);
    return e.Minimo + (e.Abajo - py) / double(std::max(1, e.Abajo - e.Arriba)) * (e.Maximo - e.Minimo);
}

bool TChartZarvo::Dentro_Plot(int x, int y) const
{
    // In 3-D the pixel is moved by the depth before the test, so the area that counts is the back
    // wall drawn by Pinta_Fondo. In a flat chart both shifts are 0.
    x -= Ancho_3D();
    y += Alto_3D();
    return x >= Plot.left && x <= Plot.right && y >= Plot.top && y <= Plot.bottom;
}

int TChartZarvo::Hit_Test(const TSerieChart& s, int x, int y) const
{
    const size_t n = s.Puntos.size();
    if (n == 0) return -1;
    // Half the pen's width, so a hit anywhere on a wide line counts, and at least one pixel for
    // thin ones.
    const double tolerancia = std::max(1.0, s.Ancho_Pluma / 2.0);
    // Only the points inside the visible range (and their neighbours) can pass.
    double ax = Pixel_X(s.Puntos[0].X), ay = Pixel_Y(s, s.Puntos[0].Y);
    if (n == 1) return std::hypot(x - ax, y - ay) <= tolerancia ? 0 : -1;
    for (size_t i = 1; i < n; i++) {
        const double bx = Pixel_X(s.Puntos[i].X), by = Pixel_Y(s, s.Puntos[i].Y);
        // The comparison of columns is a cheap filter before the exact distance. The first segment
        // close enough wins, and the answer is its end nearer in X, the earlier point on a tie.
        if (std::min(ax, bx) <= x + tolerancia && std::max(ax, bx) >= x - tolerancia &&
            Distancia_Segmento(x, y, ax, ay, bx, by) <= tolerancia)
            return int(std::fabs(x - ax) <= std::fabs(x - bx) ? i - 1 : i);
        ax = bx;
        ay = by;
    }
    return -1;
}

int TChartZarvo::Hit_Test_6(const TSerieChart& s, int x, int y) const
{
    // Tries the pixel itself and then the four diagonal neighbours at growing offsets, so a closer
    // hit is found first. A miss costs 28 full passes over the series.
    for (int d = 0; d <= 6; d++)
        for (auto [px, py] : {std::pair{x + d, y + d}, {x - d, y - d}, {x + d, y - d}, {x - d, y + d}})
            if (int i = Hit_Test(s, px, py); i >= 0) return i;
    return -1;
}

int TChartZarvo::Punto_Cercano(const TSerieChart& s, int x, int y, int radio) const
{
    int mejor = -1;
    // A negative radius means no limit. The test below is <=, so a point exactly at the radius
    // counts and the later of two equally near points wins.
    double d_mejor = radio < 0 ? 1e300 : radio;
    for (size_t i = 0; i < s.Puntos.size(); i++) {
        const int px = Pixel_X(s.Puntos[i].X);
        // Points left or right of the plot are not candidates, so even an unlimited search can
        // return -1.
        if (px < Plot.left || px > Plot.right) continue;
        const double d = std::hypot(x - px, y - Pixel_Y(s, s.Puntos[i].Y));
        if (d <= d_mejor) {
            d_mejor = d;
            mejor = int(i);
        }
    }
    return mejor;
}

void TChartZarvo::Zoom_Rango(double minimo, double maximo)
{
    // Written as a negation so that a NaN is refused along with an empty or reversed range. The
    // axis itself changes only at the next Calcula.
    if (!(maximo > minimo)) return;
    zoom_ = true;
    zoom_min_ = minimo;
    zoom_max_ = maximo;
}

void TChartZarvo::Zoom_Porcentaje(double porcentaje)
{
    if (!(porcentaje > 0)) return;
    const double a = Inferior.Minimo, b = Inferior.Maximo, medio = (a + b) / 2;
    // Above 100 narrows the range about its middle and below 100 widens it: from an axis of 0 to
    // 100, 200 asks for 25 to 75 and 50 asks for -50 to 150.
    const double mitad = (b - a) / 2 * 100 / porcentaje;
    Zoom_Rango(medio - mitad, medio + mitad);
}

void TChartZarvo::Deshaz_Zoom()
{
    zoom_ = false;
}

void TChartZarvo::Desplaza(int dx)
{
    // The shift in pixels becomes axis units and is subtracted, so a positive dx brings in lower
    // values and the picture moves right with it.
    const double d = dx * (Inferior.Maximo - Inferior.Minimo) / std::max(1, Plot.right - Plot.left);
    Zoom_Rango(Inferior.Minimo - d, Inferior.Maximo - d);
}

std::string TChartZarvo::Texto_X(double v) const
{
    return Inferior.Tiempo ? Formatea_Fecha(v, Inferior.Formato) : Formatea_Numero(v, Inferior.Formato);
}

void TChartZarvo::Pinta(IDC& dc)
{
    Calcula();
    Pinta_Fondo(dc);
    // The clip reaches up and right by the 3-D depth, where the ribbons of the lines extend beyond
    // the front of the plot.
    TRect recorte(Plot.left, Plot.top - Alto_3D(), Plot.right + Ancho_3D() + 1, Plot.bottom + 1);
    TRegionIG region(recorte);
    dc.Set_Clip_Region(region);
    for (const auto& s : Series)
        if (s->Activa) Pinta_Serie(dc, *s);
    // The labels and titles lie partly outside the plot, so the clip must be lifted before the
    // axes are drawn.
    dc.Quita_Clip();
    Pinta_Ejes(dc);
    if (Despues_De_Pintar) Despues_De_Pintar(dc);
}

void TChartZarvo::Pinta_Fondo(IDC& dc)
{
    dc.SetPen(TColorIG(Fondo), 1, Pluma_Solida);
    dc.SetBrush(TColorIG(Fondo));
    dc.Rectangle(TRect(0, 0, Ancho, Alto));
    if (Degradado) {
        TVerticeDegradado v[2];
        auto pon = [](TVerticeDegradado& d, int x, int y, uint32_t c) {
            d.x = x;
            d.y = y;
            // Gradient vertices take 16-bit channels, so each byte moves to the upper half: 0x80
            // becomes 0x8000. Red is the lowest byte of the colour.
            d.rojo = uint16_t((c & 0xFF) << 8);
            d.verde = uint16_t((c >> 8 & 0xFF) << 8);
            d.azul = uint16_t((c >> 16 & 0xFF) << 8);
        };
        pon(v[0], 0, 0, Fondo);
        pon(v[1], Ancho, Alto, Fondo2);
        const uint32_t malla[2] = {0, 1};
        dc.GradientFill(v, 2, malla, 1, Degradado_Vertical);
    }
    if (Imagen_Fondo) {
        dc.Pinta_Dib(TRect(0, 0, Ancho, Alto),
                     TRect(0, 0, Imagen_Fondo->Retorna_Ancho(), Imagen_Fondo->Retorna_Alto()), *Imagen_Fondo, 0);
    }
    // The plot's frame; in 3-D its back wall and floor.
    const int dx = Ancho_3D(), dy = Alto_3D();
    dc.SetPen(TColorIG(0x808080), 1, Pluma_Solida);
    // The picture shows through the plot.
    TBrushIG hueca;
    if (Imagen_Fondo) {
        hueca.Define(TColorIG(Fondo), Brocha_Hueca);
        dc.SetBrushIG(hueca);
    } else {
        dc.SetBrush(TColorIG(Fondo));
    }
    if (dx || dy) {
        dc.Rectangle(TRect(Plot.left + dx, Plot.top - dy, Plot.right + dx + 1, Plot.bottom - dy + 1));
        dc.Linea(Plot.left, Plot.bottom, Plot.left + dx, Plot.bottom - dy);
        dc.Linea(Plot.right, Plot.bottom, Plot.right + dx, Plot.bottom - dy);
        dc.Linea(Plot.left, Plot.top, Plot.left + dx, Plot.top - dy);
    } else {
        dc.Rectangle(TRect(Plot.left, Plot.top, Plot.right + 1, Plot.bottom + 1));
    }
    // Replaces the hollow brush, a local object that ends with this method.
    dc.SetBrush(TColorIG(Fondo));
}

void TChartZarvo::Reduce_A_Pixeles(const TSerieChart& s, std::vector<TPointIG>& p,
                                   std::vector<uint32_t>& colores) const
{
    // Of the points that fall on one pixel column only the first, the highest, the
    // lowest and the last are drawn: the same picture from a few per column.
    p.clear();
    colores.clear();
    size_t inicio = 0;
    auto cierra_columna = [&](size_t desde, size_t hasta) {
        size_t alto = desde, bajo = desde;
        for (size_t k = desde; k < hasta; k++) {
            // A smaller Y pixel is higher on the screen, so alto takes the minimum.
            if (Pixel_Y(s, s.Puntos[k].Y) < Pixel_Y(s, s.Puntos[alto].Y)) alto = k;
            if (Pixel_Y(s, s.Puntos[k].Y) > Pixel_Y(s, s.Puntos[bajo].Y)) bajo = k;
        }
        // Indices in rising order, so the points come out in the order of the data: for a column
        // of points 10 to 19 with the highest at 17 and the lowest at 12, they are 10, 12, 17 and
        // 19. Equal indices are always neighbours here, so comparing with the previous one removes
        // repeats, and a column of one point yields one.
        size_t orden[4] = {desde, std::min(alto, bajo), std::max(alto, bajo), hasta - 1};
        for (size_t k = 0; k < 4; k++) {
            if (k && orden[k] == orden[k - 1]) continue;
            const TPuntoSerie& q = s.Puntos[orden[k]];
            p.push_back(TPointIG(Pixel_X(q.X), Pixel_Y(s, q.Y)));
            colores.push_back(q.Color);
        }
    };
    // i runs one past the last point to close the final column; the size test comes first so that
    // this index is never read. An empty series does not enter the loop.
    for (size_t i = 1; i <= s.Puntos.size(); i++)
        if (i == s.Puntos.size() || Pixel_X(s.Puntos[i].X) != Pixel_X(s.Puntos[inicio].X)) {
            cierra_columna(inicio, i);
            inicio = i;
        }
}

void TChartZarvo::Pinta_Serie(IDC& dc, const TSerieChart& s)
{
    if (s.Puntos.empty()) return;
    std::vector<TPointIG> p;
    std::vector<uint32_t> colores;
    Reduce_A_Pixeles(s, p, colores);
    const size_t n = p.size();
    const int dx = Ancho_3D(), dy = Alto_3D();
    if (s.Tipo == TTipoSerie::Area) {
        const int base = Eje_De(s).Abajo;
        std::vector<TPointIG> q(p);
        // Two corners on the bottom of the axis band close the outline under the curve.
        q.push_back(TPointIG(p.back().x, base));
        q.push_back(TPointIG(p.front().x, base));
        dc.SetPen(TColorIG(s.Color), 1, s.Pluma_Visible ? Pluma_Solida : 5);
        dc.SetBrush(TColorIG(s.Color));
        dc.Polygon(q.data(), int(q.size()));
        return;
    }
    if (s.Tipo == TTipoSerie::Linea && s.Pluma_Visible) {
        if (dx || dy) {
            // A ribbon from the front line back to its copy at the chart's depth.
            for (size_t i = 0; i + 1 < n; i++) {
                TPointIG cinta[4] = {p[i], p[i + 1], TPointIG(p[i + 1].x + dx, p[i + 1].y - dy),
                                     TPointIG(p[i].x + dx, p[i].y - dy)};
                // The ribbons are painted before the line itself, which therefore stays on top of
                // them.
                const TColorIG claro(Aclara(colores[i]));
                dc.SetPen(claro, 1, Pluma_Solida);
                dc.SetBrush(claro);
                dc.Polygon(cinta, 4);
            }
        }
        // Runs of one colour: each point's colour colours the segment it starts.
        size_t inicio = 0;
        for (size_t i = 1; i <= n; i++) {
            if (i < n && colores[i] == colores[inicio]) continue;
            // A run extends to the first point of the next colour, so no gap opens between runs.
            // With colours A A B B, the first run draws points 0 to 2 in A and the second 2 to 3
            // in B.
            const size_t fin = std::min(i, n - 1);
            dc.SetPen(TColorIG(colores[inicio]), std::max(1, s.Ancho_Pluma), Pluma_Solida);
            // In short pieces: a wide pen's outline of a long zigzag is slow to fill.
            for (size_t a = inicio; a < fin; a += Puntos_Tramo_Linea)
                dc.Polyline(&p[a], int(std::min(fin, a + Puntos_Tramo_Linea) - a + 1));
            // Happens when the last point has a colour of its own or the series has a single one:
            // there is no segment left to draw, only the point.
            if (fin == inicio) dc.Polyline(&p[inicio], 1);
            inicio = i;
        }
    }
    if (s.Marcas_Visibles || s.Tipo == TTipoSerie::Puntos) {
        dc.SetPen(TColorIG(0), 1, Pluma_Solida);
        dc.SetBrush(TColorIG(s.Color_Marcas));
        const int r = std::max(1, s.Tam_Marcas / 2);
        // The markers use the reduced points, so one pixel column of consecutive points shows at
        // most four of them.
        for (const TPointIG& q : p) {
            if (q.x < Plot.left || q.x > Plot.right) continue;
            if (s.Marcas_Circulo)
                dc.Circulo(q, r + 1); // as wide as the square, its corners cut
            else
                dc.Rectangle(TRect(q.x - r, q.y - r, q.x + r + 1, q.y + r + 1));
        }
    }
}

void TChartZarvo::Pinta_Ejes(IDC& dc)
{
    dc.SetBkMode(Fondo_Transparente);
    dc.SetFont("DejaVu Sans", -11, 0, 0, 0, 400);
    dc.SetTextColor(TColorIG(Color_Textos));
    // Bottom axis: ticks and labels.
    dc.SetPen(TColorIG(Color_Textos), 1, Pluma_Solida);
    dc.Linea(Plot.left, Plot.bottom, Plot.right, Plot.bottom);
    for (double v : Inferior.Marcas) {
        const int x = Pixel_X(v);
        dc.Linea(x, Plot.bottom, x, Plot.bottom + 4);
        const std::string t = Texto_X(v);
        if (Inferior.Angulo == 90) {
            dc.SetTextAlign(Alinea_Centro | Alinea_Arriba);
            // Upright labels take their characters one under the other's width.
            dc.TextOut(x, Plot.bottom + 5, t.substr(0, 5).c_str());
            // The character at index 5, the separator in a time, is dropped between the two rows:
            // "12:30:45" is written as "12:30" over "45".
            dc.TextOut(x, Plot.bottom + 18, t.size() > 6 ? t.substr(6).c_str() : "");
        } else {
            dc.SetTextAlign(Alinea_Centro | Alinea_Arriba);
            dc.TextOut(x, Plot.bottom + 5, t.c_str());
        }
    }
    dc.SetTextAlign(Alinea_Centro | Alinea_Arriba);
    if (!Inferior.Titulo.empty())
        dc.TextOut((Plot.left + Plot.right) / 2, Plot.bottom + (Inferior.Angulo == 90 ? 34 : 19),
                   Inferior.Titulo.c_str());
    // Vertical axes, each in its band.
    auto pinta_eje = [&](const TEjeVertical& e) {
        dc.SetPen(TColorIG(e.Color), 2, Pluma_Solida);
        dc.Linea(Plot.left, e.Arriba, Plot.left, e.Abajo);
        if (!e.Etiquetas) return;
        dc.SetPen(TColorIG(Color_Textos), 1, Pluma_Solida);
        dc.SetTextAlign(Alinea_Derecha | Alinea_Arriba);
        for (double v : e.Marcas) {
            // The same conversion as Pixel_Y, repeated because the mark belongs to an axis and
            // there is no series to pass.
            const int y =
                e.Abajo - int(std::lround((v - e.Minimo) / (e.Maximo - e.Minimo) * (e.Abajo - e.Arriba)));
            dc.Linea(Plot.left - 4, y, Plot.left, y);
            dc.TextOut(Plot.left - 6, y - 7, Formatea_Numero(v, "#,##0.###").c_str());
        }
    };
    // Izquierdo is drawn only when there are no other axes, though Calcula leaves room for its
    // labels in either case.
    if (Ejes.empty()) pinta_eje(Izquierdo);
    for (const TEjeVertical& e : Ejes) pinta_eje(e);
    // Axis titles: each band's at its top left inside the plot, written across.
    dc.SetTextAlign(Alinea_Izquierda | Alinea_Arriba);
    auto titulo = [&](const TEjeVertical& e) {
        if (e.Titulo.empty()) return;
        dc.SetTextColor(TColorIG(e.Color == 0xFFFFFF ? Color_Textos : e.Color));
        dc.TextOut(Plot.left + 4, e.Arriba + 2, e.Titulo.c_str());
    };
    if (Ejes.empty()) titulo(Izquierdo);
    for (const TEjeVertical& e : Ejes) titulo(e);
    dc.SetTextColor(TColorIG(Color_Textos));
    if (!Titulo.empty()) {
        dc.SetTextAlign(Alinea_Centro | Alinea_Arriba);
        dc.TextOut(Ancho / 2, 4, Titulo.c_str());
    }
    if (!Pie.empty()) {
        dc.SetTextAlign(Alinea_Centro | Alinea_Arriba);
        dc.TextOut(Ancho / 2, Alto - 16, Pie.c_str());
    }
    if (Leyenda) {
        int y = Plot.top + 4;
        dc.SetTextAlign(Alinea_Derecha | Alinea_Arriba);
        for (const auto& s : Series) {
            if (s->Tipo != TTipoSerie::Linea || s->Puntos.empty()) continue;
            dc.SetPen(TColorIG(s->Color), 2, Pluma_Solida);
            dc.Linea(Plot.right - 20, y + 7, Plot.right - 6, y + 7);
            dc.TextOut(Plot.right - 24, y, s->Nombre.c_str());
            // The row advances only after a listed series, so the skipped ones leave no gap in the
            // legend.
            y += 14;
        }
    }
}
