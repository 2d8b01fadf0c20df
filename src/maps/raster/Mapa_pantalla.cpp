// The chart on a view: image pixels to view points and back, the image corners and
// bounding box on the view, the calibration point under the pointer, and the chart's
// grid angle, plane extent and outline in pixels.

#include "maps/raster/Mapa.h"

#include "base/Rect_double.h"
#include "coords/Punt_coords.h"
#include "coords/Punto_grados.h"
#include "drawing/Idc_zarvogps.h"
#include "drawing/Rect4_ig.h"

#include <algorithm>
#include <cmath>

namespace {

// Differences at or below this on both axes give no direction.
constexpr double Diferencia_Minima = 0.0001;

} // namespace

// The pixel goes through the calibration to a chart coordinate and then through the view's
// projection; a view without a projection is refused before either step.
bool TMapa::Pixel_a_Pantalla(IDCcoord& dc, const vector2D& pixel, vector2D& pantalla) const
{
    TPuntoProy c;
    return dc.Retorna_Proyeccion() && Pixel_a_Coord(pixel, c) && dc.Proy_a_Pixel(c, pantalla);
}

bool TMapa::Pantalla_a_Pixel(IDCcoord& dc, const vector2D& pantalla, vector2D& pixel) const
{
    TPuntoProy c;
    return dc.Pixel_a_Proy(pantalla, c) && Coord_a_Pixel(c, pixel);
}

// Stops at the first corner that fails, so on false the later entries of pixels are left as they
// came in.
bool TMapa::Pantalla_a_Pixel(IDCcoord& dc, const vector2D (&pantalla)[4], vector2D (&pixels)[4]) const
{
    for (int i = 0; i < 4; i++)
        if (!Pantalla_a_Pixel(dc, pantalla[i], pixels[i])) return false;
    return true;
}

// The margin m is in image pixels and pushes the corners outward, in order around the image: a 100
// x 50 image with m = 2 gives (-2,-2), (102,-2), (102,52), (-2,52).
bool TMapa::Esquinas_en_Pantalla(IDCcoord& dc, vector2D (&pantalla)[4], double m) const
{
    const double w = ancho, h = alto;
    const vector2D esquinas[4] = {{-m, -m}, {w + m, -m}, {w + m, h + m}, {-m, h + m}};
    for (int i = 0; i < 4; i++)
        if (!Pixel_a_Pantalla(dc, esquinas[i], pantalla[i])) return false;
    return true;
}

bool TMapa::Rectangulo_Vista(TRect& rect, IDCcoord& dc)
{
    if (Es_Mapa_Vacio() && !sin_proyeccion) return false;
    vector2D e[4];
    if (!Esquinas_en_Pantalla(dc, e, 0)) return false;
    double x0 = e[0].x, x1 = e[0].x, y0 = e[0].y, y1 = e[0].y;
    for (const vector2D& p : e) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    // Rounded outward so that partly covered view pixels count: 10.3 to 20.2 becomes 10 to 21.
    rect = TRect(int32_t(std::floor(x0)), int32_t(std::floor(y0)), int32_t(std::ceil(x1)), int32_t(std::ceil(y1)));
    return true;
}

// The direction, in radians, of the image's top edge on the projection plane, or in degrees of
// longitude and latitude for a Lat/Long chart. An edge rising 1 for each 10 across gives about
// 0.0997; 0 also stands for a failed conversion.
double TMapa::Angulo_Norte() const
{
    TPuntoProy a, b;
    if (!Pixel_a_Coord(vector2D(0, 0), a) || !Pixel_a_Coord(vector2D(ancho, 0), b)) return 0;
    vector2D pa, pb;
    if (proyeccion.Retorna_Tipo() == Proy_LatLon) {
        TPuntoGrados ga, gb;
        if (!a.A_Grados(ga, -1) || !b.A_Grados(gb, -1)) return 0;
        pa = vector2D(ga.x, ga.y);
        pb = vector2D(gb.x, gb.y);
    } else if (!Coord_a_Proy(a, pa) || !Coord_a_Proy(b, pb)) {
        return 0;
    }
    const vector2D d = pb - pa;
    if (std::fabs(d.x) <= Diferencia_Minima && std::fabs(d.y) <= Diferencia_Minima) return 0;
    return std::atan2(d.y, d.x);
}

void TMapa::Extension_Proyectada(TRectDouble& rect)
{
    // With no projection or datum to work from, the points' plane positions are set here, as given
    // or as plain degrees, and the matrix is fitted again before the corners below go through it.
    if (proyeccion.No_Definida() || datum < 0) {
        for (int i = puntos.Primero(); i < puntos.Num(); i++) {
            TPuntoUnion& p = puntos[i];
            TPuntoGrados g;
            if (puntos_en_proyeccion)
                p.proyectado = p.proyectado_dado;
            else if (p.coordenada.A_Grados(g, datum))
                p.proyectado = vector2D(g.x, g.y);
        }
        Calcula_Matriz_Calibracion();
    }
    vector3D a, b;
    Pixel_a_Proy(vector2D(0, 0), a);
    Pixel_a_Proy(vector2D(ancho, alto), b);
    rect = TRectDouble(vector2D(a.x, a.y), vector2D(b.x, b.y));
}

void TMapa::Pixels_Desde_Poligono()
{
    // Without an outline in coordinates, the pixel outline already held is kept.
    if (poligono.puntos.Num() <= poligono.puntos.Primero()) return;
    poligono_pixels.Vacia();
    for (int i = poligono.puntos.Primero(); i < poligono.puntos.Num(); i++) {
        vector2D pixel;
        // An outline that does not fit the calibration leaves the image corners.
        if (!Coord_a_Pixel(TPuntoProy(poligono.puntos[i]), pixel)) {
            poligono_pixels.Vacia();
            return;
        }
        poligono_pixels.Inserta(new vector2D(pixel));
    }
}

// Returns the first point in list order that is near enough, not the nearest, as an index counted
// from Primero(), or -1. Distance is |dx| + |dy| and must stay below the tolerance: with 5,
// offsets 2 and 2 match, 3 and 2 do not.
int TMapa::Busca_Punto_Calibracion(IDCcoord& dc, int tolerancia, const TPointIG& punto) const
{
    for (int i = puntos.Primero(); i < puntos.Num(); i++) {
        vector2D v;
        if (!dc.Proy_a_Pixel(puntos[i].coordenada_trabajo, v)) continue;
        const long dx = std::lround(v.x) - punto.x, dy = std::lround(v.y) - punto.y;
        if (std::labs(dx) + std::labs(dy) < tolerancia) return i;
    }
    return -1;
}

int TMapa::Punto_Calibracion_En(const TPointIG& punto, IDC_ZarvoGPS& dc, double radio)
{
    // The radius loses its fraction, so 5.9 searches as 5.
    return Busca_Punto_Calibracion(dc, int(radio), punto);
}
