// The primitives of the OpenGL drawing context: lines, polygons, textured faces,
// quad strips, cones, spheres, ellipsoid patches, circles, rings, axes and timed
// lines.
#include "view3d/Idc_opengl.h"

#include "base/Rect_double.h"
#include "base/Registra.h"

#include <GL/gl.h>

#include <cmath>
#include <numbers>

namespace {

constexpr double Pi = std::numbers::pi;
int errores_strip = 0;
int errores_cara = 0;

} // namespace

vector3D Punto_Esferico(double r, double az, double el)
{
    // Angles are in radians: az turns from x towards y and el rises from the xy plane, so r = 1,
    // az = Pi / 2, el = 0 gives (0, 1, 0).
    return {r * std::cos(az) * std::cos(el), r * std::sin(az) * std::cos(el), r * std::sin(el)};
}

vector3D Punto_Elipsoide(double lon, double lat, double a, double b, double c)
{
    // Takes a sphere of radius a and stretches y and z: with a = 2 and b = 4, a y of 2 becomes 4.
    // So lat is the angle on that sphere, not the slope of the ellipsoid's surface. An a near zero
    // skips the divisions.
    vector3D p = Punto_Esferico(a, lon, lat);
    if (std::fabs(a) > 0.00001) {
        p.y *= b / a;
        p.z *= c / a;
    }
    return p;
}

bool Interpola_Punto_Tiempo(const vector3Dex* p, int k, double tiempo, vector3Dex& s)
{
    // Needs points k and k + 1. Equal or decreasing times return false and leave s untouched.
    const double d = p[k + 1].tiempo - p[k].tiempo;
    if (d < 0.000001) return false;
    const double f = (tiempo - p[k].tiempo) / d;
    s.p = p[k].p + (p[k + 1].p - p[k].p) * f;
    s.tiempo = tiempo;
    // Blends one channel: 100 to 200 at f = 0.25 gives 125. The callers here pass times between
    // the two points, which keeps f from 0 to 1. The top byte of the colour comes out as 0.
    auto canal = [f](uint8_t a, uint8_t b) { return uint32_t(std::trunc(a + (double(b) - a) * f)) & 0xFF; };
    const TColorIG a = p[k].color, b = p[k + 1].color;
    s.color = canal(a.Rojo(), b.Rojo()) | canal(a.Verde(), b.Verde()) << 8 | canal(a.Azul(), b.Azul()) << 16;
    return true;
}

void IDCOpenGL::Envia(const vector3D& p)
{
    // The subtraction is done in double before narrowing. Near 6378137 a float moves in steps of
    // 0.5, whereas 137.3 from a nearby origin keeps its decimals. The loaded matrices must be
    // built for the same origin.
    glVertex3f(float(p.x - Origen_Local.x), float(p.y - Origen_Local.y), float(p.z - Origen_Local.z));
}

void IDCOpenGL::Vertice(const vector3D& p)
{
    Envia(p);
}

void IDCOpenGL::Pinta_Linea(const vector3D& a, const vector3D& b)
{
    glBegin(GL_LINES);
    Envia(a);
    Envia(b);
    glEnd();
}

void IDCOpenGL::Pinta_Linea_Strip(const vector3D* p, int n)
{
    glBegin(GL_LINE_STRIP);
    for (int i = 0; i < n; ++i) Envia(p[i]);
    glEnd();
}

void IDCOpenGL::Pinta_Poligono(const vector3D* p, int n, const TColorIG* colores, int modo)
{
    // The outline is not closed: four points give three sides unless the first is repeated. It is
    // drawn in the current colour, as colores is ignored in mode 3. Filled polygons must be
    // convex, as GL_POLYGON requires.
    glBegin(modo == 3 ? GL_LINE_STRIP : GL_POLYGON);
    for (int i = 0; i < n; ++i) {
        if (colores && modo != 3) SetColor(colores[i]);
        Envia(p[i]);
    }
    glEnd();
}

void IDCOpenGL::Pinta_Poligono_Textura(const vector3D* p, const vector2D* mapa, int n, const TTexturaIG& t)
{
    std::vector<vector2D> st(size_t(std::max(n, 0)));
    bool texturado = Bits_Color >= 16;
    // One vertex without a texture coordinate leaves the whole polygon untextured, drawn in the
    // current colour.
    for (int i = 0; texturado && i < n; ++i) texturado = t.Coord_Textura(mapa[i], st[size_t(i)].x, st[size_t(i)].y);
    if (texturado) {
        // White keeps the texels as they are when the texture is multiplied by the current colour.
        SetColor(0xFFFFFF);
        Activa_Textura(t);
    }
    glBegin(GL_POLYGON);
    for (int i = 0; i < n; ++i) {
        if (texturado) glTexCoord2f(float(st[size_t(i)].x), float(st[size_t(i)].y));
        Envia(p[i]);
    }
    glEnd();
    if (texturado) Desactiva_Textura(t);
}

void IDCOpenGL::Pinta_Quad_Colores(const vector3D* p, const vector2D* st, const TTexturaIG* t, int modo,
                                   const float colores[4][3])
{
    // The texture is only used here, not activated: the caller does that around a whole series of
    // quads, as Pinta_Cono and Pinta_Elipsoide do. The values in st go straight to OpenGL.
    const bool texturado = modo == 0 && t && t->Creada() && Bits_Color > 15;
    glBegin(modo == 3 ? GL_LINE_STRIP : GL_QUADS);
    for (int i = 0; i < 4; ++i) {
        if (texturado) glTexCoord2f(float(st[i].x), float(st[i].y));
        glColor3f(colores[i][0], colores[i][1], colores[i][2]);
        Envia(p[i]);
    }
    glEnd();
}

void IDCOpenGL::Quad_Strip_Textura_Fst(int n, const vector3D* p, const vector2D* st, const TTexturaIG* t, int modo,
                                       const float (*colores)[3])
{
    try {
        const bool texturado = t && modo == 0 && t->Creada() && Bits_Color >= 16;
        glBegin(modo == 3 ? GL_LINE_STRIP : GL_QUAD_STRIP);
        for (int i = 0; i < n; ++i) {
            // The outline runs as one serpentine: 0, 1, 3, 2, 4, 5, 7, 6, ...
            int j = i;
            // Swaps the two points of every second pair: i = 2 takes 3 and i = 3 takes 2. In this
            // mode n must be even, or the last swap would read one point too far.
            if (modo == 3 && (i / 2) % 2 == 1) j = i % 2 ? i - 1 : i + 1;
            if (texturado) glTexCoord2f(float(st[j].x), float(st[j].y));
            if (colores) glColor3f(colores[j][0], colores[j][1], colores[j][2]);
            Envia(p[j]);
        }
        glEnd();
    } catch (...) {
        // Nine messages at most for the whole run.
        if (++errores_strip < 10)
            RegistroGPS().Escribe("3D Error catch(...) in IDCOpenGL::Quad_Strip_Textura_Fst", true);
    }
}

void IDCOpenGL::Pinta_Cara(int n, const vector3D* p, const vector2D* mapa, const TTexturaIG* t, int modo,
                           const TColorIG* colores, bool por_vertice, vector2D* area)
{
    // Room for faces of three or four vertices; n must not exceed 4.
    vector2D st[4];
    bool texturado = modo == 0 && t && t->Creada() && Bits_Color >= 16 && mapa;
    for (int i = 0; texturado && i < n && i < 4; ++i) texturado = t->Coord_Textura(mapa[i], st[i].x, st[i].y);
    if (texturado) Activa_Textura(*t);
    // colores needs at least one entry even when the vertices have no colours of their own.
    if (!por_vertice) SetColor(colores[0]);
    glBegin(modo == 3 ? GL_LINE_STRIP : n == 3 ? GL_POLYGON : GL_QUADS);
    try {
        for (int i = 0; i < n; ++i) {
            if (texturado) glTexCoord2f(float(st[i].x), float(st[i].y));
            if (por_vertice) SetColor(colores[i]);
            Envia(p[i]);
        }
    } catch (...) {
        errores_cara++;
    }
    // Placed after the handler, so the primitive is closed even when a vertex throws.
    glEnd();
    if (texturado) Desactiva_Textura(*t);
    if (!area) return;
    *area = vector2D(1.0, 1.0);
    // Measures the face on screen from its first three vertices, after glEnd because matrices and
    // depth cannot be read inside a primitive. The product is the area of the parallelogram:
    // (0,0), (10,0), (10,5) give 50 pixels, twice the triangle. With none of the three visible,
    // the area stays at 1.
    vector2D q[3];
    bool v[3];
    for (int i = 0; i < 3; ++i) Proyecta_2D(p[i], q[i], v[i], true);
    if (v[0] || v[1] || v[2]) area->x = std::fabs((q[1] - q[0]).Producto_Vectorial(q[2] - q[1]));
}

void IDCOpenGL::Pinta_Cono(const vector3D& base, const vector3D& punta, double a, double b, TColorIG color, int modo,
                           const TTexturaIG* t)
{
    const vector3D luz = Luz.direccion;
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    if (t) Activa_Textura(*t);
    // The cone is built along z from its own base, with radius a there and b at the tip, and the
    // modelview matrix carries it into place.
    const vector3D b0 = base - Origen_Local;
    glTranslatef(float(b0.x), float(b0.y), float(b0.z));
    const vector3D d = punta - base;
    const double h = d.Modulo();
    vector3D u = d;
    u.Normaliza();
    // The product of z and u is the rotation axis and its length the sine of the angle. The
    // arcsine only reaches 90 degrees, so a downward u takes the supplement: (0.8, 0, -0.6) gives
    // 53.13, then 126.87. Rounding can push the sine past 1, where asin would return NaN.
    const vector3D eje = vector3D(0, 0, 1).Producto_Vectorial(u);
    const double s = eje.Modulo();
    double angulo = std::fabs(s) >= 1 ? s * Pi / 2 : std::asin(s);
    if (u.z < 0) angulo = Pi - angulo;
    glRotatef(float(angulo * 180 / Pi), float(eje.x), float(eje.y), float(eje.z));
    // The normals below are in the cone's own axes, so the light is turned back by the same angle
    // to shade as in the world. With no axis to divide by, it stays as it is.
    if (s > 1e-12) Luz.direccion = Matriz_Rotacion_Eje(eje / s, -angulo).Transforma(luz);
    // The cone is drawn about the local origin: vertices go as they are.
    const vector3D origen = Origen_Local;
    // The translation already subtracted the local origin; leaving it set would make Envia
    // subtract it twice.
    Origen_Local = vector3D(0, 0, 0);
    for (int i = 0; i < 16; ++i) {
        const double t0 = 2 * Pi * i / 16, t1 = 2 * Pi * (i + 1) / 16;
        const vector3D q[4] = {{a * std::cos(t0), a * std::sin(t0), 0},
                               {a * std::cos(t1), a * std::sin(t1), 0},
                               {b * std::cos(t1), b * std::sin(t1), h},
                               {b * std::cos(t0), b * std::sin(t0), h}};
        TColorIG c[4];
        for (int k = 0; k < 4; ++k) {
            // The normal is the direction from the base centre: radial at the base, and along the
            // axis at a pointed tip.
            vector3D nrm = q[k];
            nrm.Normaliza();
            c[k] = Luz.Color_Iluminado(color, nrm, false);
        }
        if (t) {
            const vector2D st[4] = {{i / 16.0, 0}, {(i + 1) / 16.0, 0}, {(i + 1) / 16.0, 1}, {i / 16.0, 1}};
            float f[4][3];
            for (int k = 0; k < 4; ++k) Color_a_Vec3(c[k], f[k]);
            Pinta_Quad_Colores(q, st, t, modo, f);
        } else {
            Pinta_Poligono(q, 4, c, modo);
        }
    }
    // The origin and the light are members that later drawing uses, so both must be put back on
    // every way out.
    Origen_Local = origen;
    if (t) Desactiva_Textura(*t);
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    Luz.direccion = luz;
}

void IDCOpenGL::Pinta_Esfera(const vector3D& centro, double r, TColorIG color, int modo, int n)
{
    // n counts divisions per quarter turn: 2 gives steps of 45 degrees, 4 bands of 8 quads. Ending
    // the loops half a step early keeps rounding from adding an extra band.
    const double d = (Pi / 2) / std::max(n, 1);
    for (double fi = -Pi / 2; fi < Pi / 2 - d / 2; fi += d)
        for (double th = -Pi; th < Pi - d / 2; th += d) {
            const vector3D q[4] = {Punto_Esferico(r, th, fi), Punto_Esferico(r, th + d, fi),
                                   Punto_Esferico(r, th + d, fi + d), Punto_Esferico(r, th, fi + d)};
            TColorIG c[4];
            vector3D w[4];
            for (int k = 0; k < 4; ++k) {
                vector3D nrm = q[k];
                nrm.Normaliza();
                c[k] = Luz.Color_Iluminado(color, nrm, false);
                w[k] = q[k] + centro;
            }
            Pinta_Poligono(w, 4, c, modo);
        }
}

void IDCOpenGL::Pinta_Elipsoide(const vector3D& centro, double a, double b, double c, TColorIG color, int modo,
                                const TTexturaIG* t, bool sombrea, int n, const TRectDouble* lim)
{
    const double d = (Pi / 2) / std::max(n, 1);
    double lon0 = -Pi, lon1 = Pi, lat0 = -Pi / 2, lat1 = Pi / 2;
    // The limits are in radians, longitude from left to right and latitude from bottom to top.
    if (lim) {
        lon0 = lim->left;
        lon1 = lim->right;
        lat1 = lim->top;
        lat0 = lim->bottom;
    }
    if (t) Activa_Textura(*t);
    // The step is not adjusted to the limits: a span of 1.2 steps gets one patch and one of 1.6
    // gets two. An empty span draws nothing, so the divisions by the span below are never reached.
    for (double lat = lat0; lat < lat1 - d / 2; lat += d)
        for (double lon = lon0; lon < lon1 - d / 2; lon += d) {
            const double ll[4][2] = {{lon, lat}, {lon + d, lat}, {lon + d, lat + d}, {lon, lat + d}};
            vector3D w[4];
            TColorIG cs[4];
            vector2D st[4];
            for (int k = 0; k < 4; ++k) {
                const vector3D q = Punto_Elipsoide(ll[k][0], ll[k][1], a, b, c);
                // The direction from the centre serves as the normal, which is exact only for a
                // sphere.
                vector3D nrm = q;
                nrm.Normaliza();
                cs[k] = sombrea ? Luz.Color_Iluminado(color, nrm, false) : color;
                w[k] = q + centro;
                st[k] = vector2D((ll[k][0] - lon0) / (lon1 - lon0), (ll[k][1] - lat0) / (lat1 - lat0));
            }
            if (t) {
                float f[4][3];
                for (int k = 0; k < 4; ++k) Color_a_Vec3(cs[k], f[k]);
                Pinta_Quad_Colores(w, st, t, modo, f);
            } else {
                Pinta_Poligono(w, 4, cs, modo);
            }
        }
    if (t) Desactiva_Textura(*t);
}

void IDCOpenGL::Pinta_Circulo(const vector3D& centro, double r, int segmentos)
{
    segmentos = std::max(segmentos, 16);
    glBegin(GL_LINE_STRIP);
    // The last step repeats the first point to close the circle, which lies in a plane of constant
    // z.
    for (int i = 0; i <= segmentos; ++i) {
        const double th = 2 * Pi * i / segmentos;
        Envia(centro + vector3D(r * std::cos(th), r * std::sin(th), 0));
    }
    glEnd();
}

void IDCOpenGL::Pinta_Anillo(const vector3D& centro, double r1, double r2, TColorIG interior, TColorIG exterior,
                             int segmentos)
{
    segmentos = std::max(segmentos, 16);
    const double d = 2 * Pi / segmentos;
    for (int i = 0; i <= segmentos; ++i) {
        const double th = i * d;
        glBegin(GL_POLYGON);
        SetColor(interior);
        Envia(centro + vector3D(r1 * std::cos(th), r1 * std::sin(th), 0));
        // The inner edge takes one colour and the outer edge the other, and OpenGL grades between
        // them across the width.
        Envia(centro + vector3D(r1 * std::cos(th + d), r1 * std::sin(th + d), 0));
        SetColor(exterior);
        Envia(centro + vector3D(r2 * std::cos(th + d), r2 * std::sin(th + d), 0));
        Envia(centro + vector3D(r2 * std::cos(th), r2 * std::sin(th), 0));
        glEnd();
    }
}

void IDCOpenGL::Pinta_Ejes(const vector3D& o, double l)
{
    const vector3D ejes[3] = {{l, 0, 0}, {0, l, 0}, {0, 0, l}};
    const TColorIG colores[3] = {0x0000FF, 0x00FF00, 0xFF0000};
    const char* nombres[3] = {"X", "Y", "Z"};
    for (int i = 0; i < 3; ++i) {
        SetColor(colores[i]);
        Pinta_Linea(o, o + ejes[i]);
        // The arrowhead covers the last fifth of the axis. It changes the current colour, so each
        // axis sets its own again.
        Pinta_Cono(o + ejes[i] * 0.8, o + ejes[i], 0.1 * l, 0, colores[i], 2, nullptr);
    }
    SetColor(0);
    for (int i = 0; i < 3; ++i) Pinta_Texto_3D(o + ejes[i], nombres[i]);
}

void IDCOpenGL::Pinta_Track_Tiempo(const vector3Dex* p, int n, double desde, double hasta)
{
    int i = 0;
    while (i < n && p[i].tiempo < desde) ++i;
    if (i >= n) return;
    glBegin(GL_LINE_STRIP);
    vector3Dex q;
    // The cut at desde falls inside a segment: with times 0, 10, 20 and a range of 5 to 15, the
    // line runs from the point at 5 through the one at 10 to the point at 15. A track that begins
    // after desde starts at its first point.
    if (i > 0 && Interpola_Punto_Tiempo(p, i - 1, desde, q)) {
        SetColor(q.color);
        Envia(q.p);
    }
    int j = i;
    for (; j < n && p[j].tiempo < hasta; ++j) {
        SetColor(p[j].color);
        Envia(p[j].p);
    }
    // Adds the end at hasta, also when both cuts fall in the same segment. With j at 0 the whole
    // track lies after hasta and nothing is drawn.
    if (j < n && j > 0 && Interpola_Punto_Tiempo(p, j - 1, hasta, q)) {
        SetColor(q.color);
        Envia(q.p);
    }
    glEnd();
}
