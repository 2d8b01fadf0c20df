// The chart's calibration: the fit of its matrices to the calibration points, the
// conversions between coordinates, its plane and its pixels, its resolution, the
// containment test and the calibration over a coordinate rectangle.

#include "maps/raster/Mapa.h"

#include "base/Poligono_2d.h"
#include "coords/Datums.h"
#include "coords/Punt_coords.h"
#include "coords/Punto_grados.h"
#include "coords/Punto_proy.h"
#include "coords/Punto_utm.h"
#include "coords/Transformacion_puntos.h"
#include "maps/raster/Submapas.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <vector>

namespace {

// Beyond this UTM northing (metres from the equator) a corner is near a pole.
constexpr double Norte_Polar = 8000000.0;

// Tells whether a corner is too near a pole for Mercator. The northing is put into its northern
// form and compared by absolute value, so corners in both hemispheres meet the same limit.
bool Es_Polar(const TPuntoProy& c)
{
    TPuntoUTM u;
    // A position the UTM grid cannot hold lies beyond its polar limits.
    if (!c.A_UTM(u, -1)) return true;
    u.A_Hemisferio_Norte();
    return std::fabs(u.y) > Norte_Polar;
}

// A rectangle whose first (south-western) corner lies east of its second runs east
// across the antimeridian. On a plane that breaks at 180° (Lat/Long, Mercator) its
// second corner is then taken one turn further east, so that the chart is the narrow
// one across 180° and not the wide one between the corners, mirrored.
void Cruza_Antimeridiano(const TMapa& mapa, const TRectCoord& rect, const TPuntoUnion& oeste, TPuntoUnion& este)
{
    TPuntoGrados a, b;
    // Nothing changes when the second corner already projects east of the first, when the
    // longitudes do not run backwards, or when the first corner is not the southern one.
    if (este.proyectado.x > oeste.proyectado.x || !rect.p1.A_Grados(a, -1) || !rect.p2.A_Grados(b, -1) ||
        a.x <= b.x || a.y > b.y)
        return;
    // From 170 to -170 the second longitude becomes 190, which leaves a chart 20 degrees wide
    // instead of 340.
    b.x += 360;
    TPuntoProy girado;
    girado.Set_Grados(b);
    vector2D x;
    // The turned corner is taken only if it really lands east of the first. A projection that
    // brings longitudes back into one turn would give the old place again, and the corner then
    // stays untouched.
    if (!mapa.Coord_a_Proy(girado, x) || x.x <= oeste.proyectado.x) return;
    este.coordenada.Copia(girado);
    este.coordenada_trabajo.Copia(girado);
    este.proyectado = x;
}

} // namespace

// Fits the plane-to-pixel matrix to the valid points and keeps its inverse beside it. Both members
// are assigned only at the end, so every failure leaves the previous pair in place and the two
// always match.
bool TMapa::Calcula_Matriz_Calibracion()
{
    std::vector<vector2D> proyectados, pixels;
    for (int i = puntos.Primero(); i < puntos.Num(); i++) {
        TPuntoUnion& p = puntos[i];
        // Pixel rows grow downwards and the plane's y grows upwards, so the fit works on the
        // negated row: pixel (100, 250) enters as (100, -250). Proy_a_Pixel and Pixel_a_Proy apply
        // the same sign and must change together with this line.
        p.ajuste = vector2D(p.pixel.x, -p.pixel.y);
        if (!p.Valido()) continue;
        // The shift is added here and not stored in the points, so repeating the fit does not
        // apply it twice.
        proyectados.push_back(p.proyectado + desplazamiento);
        pixels.push_back(p.ajuste);
    }
    const int n = int(proyectados.size());
    if (n < 2) return false;
    TFilasTransformacion filas;
    if (!Calcula_Transformacion_Puntos(n, proyectados.data(), pixels.data(), escalas_dos_puntos == 1, filas))
        return false;
    TMatriz3 m, inversa;
    m.Pon_Fila(0, filas[0]);
    m.Pon_Fila(1, filas[1]);
    m.Pon_Fila(2, vector3D(0, 0, 1));
    if (!m.Inversa(inversa)) return false;
    matriz = m;
    matriz_inversa = inversa;
    return true;
}

// The sign of the row is handled outside the matrices, so with both at identity the plane point
// (x, y) still maps to pixel (x, -y).
void TMapa::Reinicia_Matrices()
{
    matriz.Identidad();
    matriz_inversa.Identidad();
}

// Without a projection the coordinates themselves are the plane. Otherwise p is written even when
// the conversion fails, so callers must look at the result before using it.
bool TMapa::Coord_a_Proy(const TPuntoProy& c, vector2D& p) const
{
    if (sin_proyeccion) {
        p = vector2D(c.x, c.y);
        return true;
    }
    vector3D r(0, 0, 0);
    const bool ok = proyeccion.PuntoProy_a_Proy(c, r, -1);
    p = vector2D(r.x, r.y);
    return ok;
}

// Does not test against the image size: a point off the chart gives a negative or too large pixel
// and still returns true.
bool TMapa::Proy_a_Pixel(const vector2D& p, vector2D& pixel) const
{
    const vector2D f = matriz.Transforma(p);
    pixel = vector2D(f.x, -f.y);
    return true;
}

bool TMapa::Coord_a_Pixel(const TPuntoProy& c, vector2D& pixel) const
{
    vector2D p;
    return Coord_a_Proy(c, p) && Proy_a_Pixel(p, pixel);
}

bool TMapa::Coord_a_Pixel(const TPuntoCoord& c, vector2D& pixel)
{
    return Coord_a_Pixel(TPuntoProy(c), pixel);
}

bool TMapa::Pixel_a_Proy(const vector2D& pixel, vector3D& p) const
{
    const vector2D f = matriz_inversa.Transforma(vector2D(pixel.x, -pixel.y));
    p = vector3D(f.x, f.y, 0);
    return true;
}

bool TMapa::Proy_a_Coord(const vector2D& p, TPuntoProy& c) const
{
    if (sin_proyeccion) {
        c.x = p.x;
        c.y = p.y;
        return true;
    }
    return proyeccion.Proy_a_PuntoProy(vector3D(p.x, p.y, 0), c, -1);
}

bool TMapa::Pixel_a_Coord(const vector2D& pixel, TPuntoProy& c) const
{
    vector3D p;
    return Pixel_a_Proy(pixel, p) && Proy_a_Coord(vector2D(p.x, p.y), c);
}

bool TMapa::Pixel_a_Coord(const vector2D& pixel, TPuntoCoord& c)
{
    TPuntoProy p;
    return Pixel_a_Coord(pixel, p) && p.A_Coord(c, -1);
}

namespace {

// The coordinates of four pixels, each brought into its system's range on a
// projected chart; false at the first that does not convert.
bool Pixels_a_Coords(const TMapa& mapa, const vector2D* pixels, TPuntoProy* const* c)
{
    for (int i = 0; i < 4; i++) {
        if (!mapa.Pixel_a_Coord(pixels[i], *c[i])) return false;
        if (!mapa.sin_proyeccion) {
            c[i]->Limita_X();
            c[i]->Limita_Y();
        }
    }
    return true;
}

} // namespace

// The order is top left, top right, bottom right, bottom left, clockwise on the picture.
// Contiene_Coord relies on it for the sign of its side test.
bool TMapa::Esquinas(TPuntoProy& c0, TPuntoProy& c1, TPuntoProy& c2, TPuntoProy& c3) const
{
    const double w = ancho, h = alto;
    const vector2D pixels[4] = {{0, 0}, {w, 0}, {w, h}, {0, h}};
    TPuntoProy* c[4] = {&c0, &c1, &c2, &c3};
    return Pixels_a_Coords(*this, pixels, c);
}

bool TMapa::Puntos_Medios(TPuntoProy& c0, TPuntoProy& c1, TPuntoProy& c2, TPuntoProy& c3) const
{
    const double w = ancho, h = alto, w2 = ancho / 2, h2 = alto / 2;
    const vector2D pixels[4] = {{w2, 0}, {w, h2}, {w2, h}, {0, h2}};
    TPuntoProy* c[4] = {&c0, &c1, &c2, &c3};
    return Pixels_a_Coords(*this, pixels, c);
}

// Tries three shapes in turn: the layers of a multi-layer chart, the outline if it has at least
// three points, and finally the four corners of the image. The given projection serves the outline
// test, here or in the layers; the corner test uses the chart's own.
bool TMapa::Contiene_Coord(const TPuntoCoord& c, TProyeccion* proyeccion_dada)
{
    if (Tiene_Capas_Chart()) {
        for (int i = submapas->mapas.Primero(); i < submapas->mapas.Num(); i++)
            if (submapas->mapas[i].Contiene_Coord(c, proyeccion_dada)) return true;
        return false;
    }
    try {
        if (poligono.puntos.Num() > 2) {
            const TProyeccion& p = proyeccion_dada ? *proyeccion_dada : proyeccion;
            Vector<vector2D> contorno(poligono.puntos.Num(), 10);
            vector2D punto;
            for (int i = poligono.puntos.Primero(); i < poligono.puntos.Num(); i++) {
                // The outline and the tested point must go through the same projection to be
                // comparable. One outline point that does not convert makes the answer false.
                if (!p.Coord_a_XY(poligono.puntos[i], punto, -1)) return false;
                contorno.Anyadir(punto);
            }
            return p.Coord_a_XY(c, punto, -1) && Contiene_Punto(contorno, punto);
        }
        vector2D e[4], punto;
        if (!Esquinas_Plano(e) || !Coord_a_Proy(TPuntoProy(c), punto)) return false;
        for (int k = 0; k < 4; k++) {
            const vector2D lado = e[(k + 1) % 4] - e[k];
            if (lado.Modulo() < 0.00001) return false;
            // With clockwise corners the inside lies to the right of each side, where the cross
            // product is negative. For the side (0,10) to (10,10) and the point (5,5) it is 10 *
            // -5 - 0 * 5 = -50, inside. A point exactly on a side gives 0 and counts as outside.
            if (lado.Producto_Vectorial(punto - e[k]) >= 0) return false;
        }
        return true;
    } catch (...) {
        return false;
    }
}

// Returns the image corners on the plane from a cache, since the containment test needs them for
// each point asked. The lock covers the comparison, the refill and the copy out. A failed
// conversion is cached too, through validas, and is not retried until one of the compared values
// changes.
bool TMapa::Esquinas_Plano(vector2D (&e)[4])
{
    const std::lock_guard<std::mutex> cerrojo(cerrojo_esquinas_);
    TEsquinasPlano& k = esquinas_plano_;
    const int tipo = proyeccion.Retorna_Tipo(), datum_actual = Lista_Datums().Indice_Actual();
    // Everything the corners depend on has to be compared here. A new input to the conversions
    // that is missing from this test would leave old corners in use.
    if (!k.hechas || std::memcmp(k.matriz_inversa.m, matriz_inversa.m, sizeof matriz_inversa.m) != 0 ||
        k.ancho != ancho || k.alto != alto || k.sin_proyeccion != sin_proyeccion ||
        k.proyeccion != proyeccion.proyeccion || k.tipo != tipo || k.datum != datum_actual) {
        // Stays false until every field is filled, so an exception during the conversions makes
        // the next call compute again.
        k.hechas = false;
        TPuntoProy esquinas[4];
        bool validas = Esquinas(esquinas[0], esquinas[1], esquinas[2], esquinas[3]);
        for (int i = 0; validas && i < 4; i++) validas = Coord_a_Proy(esquinas[i], k.e[i]);
        k.validas = validas;
        k.matriz_inversa = matriz_inversa;
        k.ancho = ancho;
        k.alto = alto;
        k.sin_proyeccion = sin_proyeccion;
        k.proyeccion = proyeccion.proyeccion;
        k.tipo = tipo;
        k.datum = datum_actual;
        k.hechas = true;
    }
    std::copy(std::begin(k.e), std::end(k.e), std::begin(e));
    return k.validas;
}

// Gives pixels per metre on the ground. A world chart is measured from pole to pole against half
// the circumference; if a pole does not convert, and for other charts, the first two calibration
// points decide.
double TMapa::Retorna_Pixels_Metro()
{
    if (sin_proyeccion) return 1.0;
    if (mundo) {
        vector2D norte, sur;
        if (Coord_a_Pixel(TPuntoCoord(0, 90), norte) && Coord_a_Pixel(TPuntoCoord(0, -90), sur))
            return Distancia(norte, sur) / (M_PI * Lista_Datums().Datum(0).semieje_mayor);
    }
    if (puntos.Num() - puntos.Primero() < 2) return 1.0;
    const TPuntoUnion& p0 = puntos[puntos.Primero()];
    const TPuntoUnion& p1 = puntos[puntos.Primero() + 1];
    const double d_pixels = Distancia(p0.pixel, p1.pixel);
    double d_plano = Distancia(p0.proyectado, p1.proyectado);
    if (!mundo) {
        TPuntoCoord c;
        p0.coordenada_trabajo.A_Coord(c, -1);
        double fx = 1, fy = 1;
        proyeccion.Factores_Escala(c, fx, fy);
        // The mean scale factor at the first point turns the plane distance into a ground
        // distance.
        d_plano *= (fx + fy) / 2;
    }
    // The floor of one keeps the division below valid when both points coincide. As an example,
    // 500 pixels over 2000 metres give 0.25.
    if (d_plano < 1) d_plano = 1;
    const double r = d_pixels / d_plano;
    return std::fabs(r) < 1e-7 ? 1.0 : r;
}

double TMapa::Resolucion()
{
    return sin_proyeccion ? 1.0 : Retorna_Pixels_Metro();
}

double TMapa::Metros_Pixel()
{
    if (sin_proyeccion) return 1.0;
    const double r = Retorna_Pixels_Metro();
    return r > 1e-7 ? 1.0 / r : r;
}

// Makes the rectangle's corners the first two calibration points, chooses a projection and fits
// the chart inside the given pixel size with one scale for both axes. The resulting ancho and alto
// can therefore be smaller than asked.
bool TMapa::Calibra_Rectangulo(const TRectCoord& rect, double ancho_pixels, double alto_pixels,
                               TProyeccion* proyeccion_dada)
{
    escalas_dos_puntos = 1;
    datum = Datum_Trabajo();
    TPuntoUnion& p0 = puntos[puntos.Primero()];
    TPuntoUnion& p1 = puntos[puntos.Primero() + 1];
    p0.coordenada.Copia(rect.p1);
    p1.coordenada.Copia(rect.p2);

    const bool polar = Es_Polar(rect.p1) || Es_Polar(rect.p2);
    // Mercator stretches without limit towards the poles, so a given Mercator is refused for a
    // polar rectangle and Lat/Long takes its place. Other given projections are kept.
    const bool dada = proyeccion_dada && !proyeccion_dada->No_Definida() &&
                      !(polar && proyeccion_dada->Retorna_Tipo() == Proy_Mercator);
    if (dada)
        proyeccion.Copia(proyeccion_dada);
    else
        proyeccion.Set_Tipo(polar ? Proy_LatLon : Proy_Mercator);

    // Both pixels start at zero because only one coordinate of each is set later: p0 ends at the
    // bottom left and p1 at the top right.
    p0.pixel = p1.pixel = vector2D(0, 0);
    DString error;
    // The projection must be set by now, and the antimeridian step after this compares the
    // projected corners.
    if (!Calcula_Puntos_Proyectados(error)) return false;
    Cruza_Antimeridiano(*this, rect, p0, p1);

    // The extent is held in single precision, as the virtual image needs no more.
    float dx = float(p0.proyectado.x - p1.proyectado.x);
    float dy = float(p0.proyectado.y - p1.proyectado.y);
    // A rectangle without width or height would otherwise divide by zero in the scales.
    if (std::fabs(dx) < 0.0001f) dx = 0.0001f;
    if (std::fabs(dy) < 0.0001f) dy = 0.0001f;
    const double sx = ancho_pixels / std::fabs(dx), sy = alto_pixels / std::fabs(dy);
    if (std::max(sx, sy) < 1e-8) return false;
    // The smaller scale rules both axes. A plane extent of 200 by 100 in 800 by 600 pixels gives
    // sx = 4 and sy = 6, so the height becomes 600 * 4 / 6 = 400 and the chart 800 by 400.
    if (sx >= sy) {
        p1.pixel.x = ancho_pixels * sy / sx;
        p0.pixel.y = alto_pixels;
        ancho = int32_t(ancho_pixels * sy / sx);
        alto = int32_t(alto_pixels);
    } else {
        p0.pixel.y = alto_pixels * sx / sy;
        p1.pixel.x = ancho_pixels;
        ancho = int32_t(ancho_pixels);
        alto = int32_t(alto_pixels * sx / sy);
    }
    // A multi-layer chart keeps its file: it is calibrated over its layers.
    if (!Tiene_Capas_Chart()) {
        generado = 1;
        fichero = Nombre_Mapa_Nuevo();
        nombre_imagen = "";
    }
    const bool ok = Calcula_Matriz_Calibracion();
    Calcula_Mundial();
    return ok;
}

// Moves the chart by metres on the ground. A vector map that can shift itself does so and the
// calibration stays; otherwise the calibration is shifted on the plane and fitted again.
bool TMapa::Desplaza_Calibracion(double este, double norte)
{
    if (vectorial && vectorial->Desplaza_Metros(este, norte)) {
        Toma_Extension_Parte();
        Marca_Modificado();
        return true;
    }
    // The image's centre moved on the ground by the metres gives the move on the
    // chart's plane, whatever its units.
    TPuntoCoord centro;
    vector2D antes, despues;
    if (ancho <= 0 || alto <= 0 || !Pixel_a_Coord(vector2D(ancho * 0.5, alto * 0.5), centro) ||
        !Coord_a_Proy(TPuntoProy(centro), antes))
        return false;
    TPuntoCoord movido = centro;
    if (!movido.Desplaza_Metros(vector3D(este, norte, 0)) || !Coord_a_Proy(TPuntoProy(movido), despues)) return false;
    // Successive moves add up here, while the calibration points keep their own coordinates.
    desplazamiento = desplazamiento + (despues - antes);
    if (!Calcula_Matriz_Calibracion()) return false;
    // The outline is rebuilt from its pixels after the fit, so that it follows the image to its
    // new place.
    Poligono_Desde_Pixels();
    Calcula_Mundial();
    descarta_subchart = true;
    Marca_Modificado();
    return true;
}
