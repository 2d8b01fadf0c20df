// The simple elements of 3-D models: faces, cones and cylinders, ellipsoids and
// spheres, boxes, lines, circles and discs, and the transforms.
#include "view3d/Elementos_3d.h"

#include "base/Formulas_ulx.h"
#include "data/Avisos_lectura.h"
#include "terrain/Luz.h"
#include "view3d/Idc_opengl.h"
#include "view3d/Objetos_3d.h"

#include <GL/gl.h>

#include <cmath>
#include <cstdlib>
#include <numbers>

namespace {

constexpr double Pi = std::numbers::pi;

// The direction follows the order of the corners: (0,0,0), (1,0,0), (1,1,0) give (0,0,1). Corners
// in a line give a zero vector, which is left as it is because it has no length to divide by.
vector3D Normal_Cara(const vector3D& a, const vector3D& b, const vector3D& c)
{
    vector3D n = (b - a).Producto_Vectorial(c - b);
    if (n.Modulo() > 0) n.Normaliza();
    return n;
}

} // namespace

// With a maximum of 3, "1:2:3:4" gives "1", "2" and "3:4"; a maximum of 0 sets no limit. Two
// separators in a row give an empty field, but one at the very end adds none, and an empty text
// gives no fields.
std::vector<std::string> Divide_Campos_3Di(const std::string& valor, char sep, int maximo)
{
    std::vector<std::string> campos;
    size_t desde = 0;
    while (desde < valor.size()) {
        if (maximo > 0 && int(campos.size()) == maximo - 1) {
            campos.push_back(valor.substr(desde));
            return campos;
        }
        const size_t i = valor.find(sep, desde);
        if (i == std::string::npos) {
            campos.push_back(valor.substr(desde));
            return campos;
        }
        campos.push_back(valor.substr(desde, i - desde));
        desde = i + 1;
    }
    return campos;
}

vector3D Lee_Punto_3Di(const std::string& texto)
{
    std::string t;
    for (char c : texto)
        if (c != ' ' && c != '\t') t += c;
    vector3D v(0, 0, 0);
    TLectorFormulas().Evalua_Vector(t.c_str(), v);
    // Each component is checked by itself, so one value out of range rejects the whole point by
    // throwing.
    for (double x : {v.x, v.y, v.z}) Comprueba_Valor_3Di(x);
    return v;
}

double Lee_Numero_3Di(const std::string& texto)
{
    return Comprueba_Valor_3Di(DString(texto.c_str()).A_Double());
}

double Comprueba_Valor_3Di(double v)
{
    // A model's coordinates and sizes within what a file can carry: beyond them the
    // value is damage, and sums of them would overflow.
    if (!Valor_En_Rango(v, -Coordenada_Maxima_Leida, Coordenada_Maxima_Leida))
        throw TXErrorObjeto3D{Texto_Motivo(Motivo_Aviso::Rango)};
    return v;
}

// The split stops at n fields, so the count can only fall short. A surplus separator stays inside
// the last field and is left to whatever reads that field.
std::vector<std::string> TElementoObj3D::Campos(const std::string& valor, int n, const char* error) const
{
    std::vector<std::string> c = Divide_Campos_3Di(valor, ':', n);
    if (int(c.size()) != n) throw TXErrorObjeto3D{error};
    return c;
}

TColorIG TElementoObj3D::Sombreado(const vector3D& normal, bool dos_caras) const
{
    return Luz_Objetos().Color_Iluminado(color, normal, dos_caras);
}

// The number of fields expected is the size puntos already has, so it must be set, to at least 3,
// before reading. The normal comes from the first three corners and stands for the whole face.
void TElementoCara3D::Lee(const std::string& valor, std::string&)
{
    const std::vector<std::string> c = Campos(valor, int(puntos.size()), error_);
    for (size_t i = 0; i < puntos.size(); ++i) puntos[i] = Lee_Punto_3Di(c[i]);
    normal = Normal_Cara(puntos[0], puntos[1], puntos[2]);
}

void TElementoCara3D::Triangulos(std::vector<vector3D>& t) const
{
    // A fan from the first corner: a quad gives 0-1-2 and 0-2-3, a triangle just itself.
    for (size_t i = 2; i < puntos.size(); ++i) t.insert(t.end(), {puntos[0], puntos[i - 1], puntos[i]});
}

void TElementoQuad3D::Pinta(IDCOpenGL& dc)
{
    dc.SetColor(Sombreado(normal, true));
    if (textura) {
        // Crea_Textura goes before Usable, which is asked for its result. When that is null, the
        // shaded colour set above still holds and the plain face is painted.
        textura->Crea_Textura(dc);
        const double w = textura->Ancho();
        const vector2D mapa[4] = {{0, 0}, {w, 0}, {w, w}, {0, w}};
        // A usable texture is drawn in white: the picture's own colours.
        if (const TTexturaIG* t = textura->Usable()) {
            dc.SetColor(0xFFFFFF);
            dc.Pinta_Poligono_Textura(puntos.data(), mapa, 4, *t);
            return;
        }
    }
    dc.Pinta_Poligono(puntos.data(), 4, nullptr, 2);
}

void TElementoTriang3D::Pinta(IDCOpenGL& dc)
{
    dc.SetColor(Sombreado(normal, true));
    dc.Pinta_Poligono(puntos.data(), 3, nullptr, 2);
}

// Replaces the corners and the normal together, as Pinta shades with the stored normal.
void TElementoTriang3D::Pon_Esquinas(const vector3D& a, const vector3D& b, const vector3D& c)
{
    puntos = {a, b, c};
    normal = Normal_Cara(a, b, c);
}

void TElementoCono3D::Lee(const std::string& valor, std::string&)
{
    const std::vector<std::string> c = Campos(valor, 4, "Error reading Cone");
    puntos[0] = Lee_Punto_3Di(c[0]);
    puntos[1] = Lee_Punto_3Di(c[1]);
    radio1 = Lee_Numero_3Di(c[2]);
    radio2 = Lee_Numero_3Di(c[3]);
}

void TElementoCylinder3D::Lee(const std::string& valor, std::string&)
{
    const std::vector<std::string> c = Campos(valor, 3, "Error reading Cylinder");
    puntos[0] = Lee_Punto_3Di(c[0]);
    puntos[1] = Lee_Punto_3Di(c[1]);
    // A cylinder is a cone with two equal radii.
    radio1 = radio2 = Lee_Numero_3Di(c[2]);
}

void TElementoCono3D::Pinta(IDCOpenGL& dc)
{
    dc.SetColor(color);
    if (textura) textura->Crea_Textura(dc);
    if (dueno.render) {
        dc.Pinta_Cono(puntos[0], puntos[1], radio1, radio2, color, 2, textura ? textura->Usable() : nullptr);
    } else {
        dc.SetLineWidth(ancho_linea);
        // Outside render mode the radii grow by 5 percent, so a radius of 2 is drawn as 2.1,
        // without texture.
        dc.Pinta_Cono(puntos[0], puntos[1], 1.05 * radio1, 1.05 * radio2, color, 3, nullptr);
    }
}

void TElementoElipsoide3D::Lee(const std::string& valor, std::string&)
{
    const std::vector<std::string> c = Campos(valor, 6, "Error reading Elipsoid");
    puntos[0] = Lee_Punto_3Di(c[0]);
    eje1 = Lee_Punto_3Di(c[1]);
    eje2 = Lee_Punto_3Di(c[2]);
    for (int i = 0; i < 3; ++i) radios[i] = Lee_Numero_3Di(c[size_t(3 + i)]);
}

void TElementoEsfera3D::Lee(const std::string& valor, std::string&)
{
    const std::vector<std::string> c = Campos(valor, 2, "Error reading Sphere");
    puntos[0] = Lee_Punto_3Di(c[0]);
    // A sphere is an ellipsoid with three equal radii; its text gives no axes.
    radios[0] = radios[1] = radios[2] = Lee_Numero_3Di(c[1]);
}

void TElementoElipsoide3D::Pinta(IDCOpenGL& dc)
{
    dc.SetColor(color);
    if (textura) textura->Crea_Textura(dc);
    dc.Pinta_Elipsoide(puntos[0], radios[0], radios[1], radios[2], color, 2, textura ? textura->Usable() : nullptr,
                       true, 8, nullptr);
}

void TElementoPrisma3D::Lee(const std::string& valor, std::string&)
{
    const std::vector<std::string> c = Campos(valor, 3, error_);
    Pon_Caja(Lee_Punto_3Di(c[0]), Lado(c[1]));
}

// The cube shares the box's reading and differs only here: one number serves as all three sides.
vector3D TElementoCubo3D::Lado(const std::string& campo) const
{
    const double e = Lee_Numero_3Di(campo);
    return {e, e, e};
}

void TElementoPrisma3D::Pon_Caja(const vector3D& c, const vector3D& s)
{
    // Corners 1-4 at the bottom, 5-8 at the top, counter-clockwise from (-x, -y).
    const double dx[4] = {-1, 1, 1, -1}, dy[4] = {-1, -1, 1, 1};
    // The point c is the centre and s the full sides, hence the halves. Around (0,0,0) with sides
    // 2, 4 and 6, index 0 is (-1,-2,-3) and index 6 is (1,2,3).
    for (int i = 0; i < 8; ++i)
        puntos[size_t(i)] = c + vector3D(dx[i % 4] * s.x / 2, dy[i % 4] * s.y / 2, (i < 4 ? -1 : 1) * s.z / 2);
}

namespace {

// The six faces of a box (corner numbers from 0) and their normals.
constexpr int Caras_Caja[6][4] = {{0, 1, 2, 3}, {4, 5, 6, 7}, {0, 1, 5, 4}, {1, 2, 6, 5}, {2, 3, 7, 6}, {0, 3, 7, 4}};
// Must keep the order of Caras_Caja. They are written out because the corner order does not always
// point outward: the bottom face 0-1-2-3 would give (0,0,1) through Normal_Cara instead of
// (0,0,-1).
const vector3D Normales_Caja[6] = {{0, 0, -1}, {0, 0, 1}, {0, -1, 0}, {1, 0, 0}, {0, 1, 0}, {-1, 0, 0}};

} // namespace

void TElementoPrisma3D::Pinta(IDCOpenGL& dc)
{
    for (int f = 0; f < 6; ++f) {
        vector3D q[4];
        for (int k = 0; k < 4; ++k) q[k] = puntos[size_t(Caras_Caja[f][k])];
        dc.SetColor(Sombreado(Normales_Caja[f], true));
        dc.Pinta_Poligono(q, 4, nullptr, 2);
    }
}

void TElementoPrisma3D::Triangulos(std::vector<vector3D>& t) const
{
    for (const auto& f : Caras_Caja) {
        const vector3D& a = puntos[size_t(f[0])];
        // Each face is cut along the diagonal from its first to its third corner, so a box adds 12
        // triangles, or 36 points.
        t.insert(t.end(), {a, puntos[size_t(f[1])], puntos[size_t(f[2])], a, puntos[size_t(f[2])], puntos[size_t(f[3])]});
    }
}

void TElementoLinea::Lee(const std::string& valor, std::string&)
{
    const std::vector<std::string> c = Campos(valor, 2, "Error reading LINE");
    puntos[0] = Lee_Punto_3Di(c[0]);
    puntos[1] = Lee_Punto_3Di(c[1]);
}

void TElementoLinea::Pinta(IDCOpenGL& dc)
{
    dc.SetColor(color);
    dc.SetLineWidth(ancho_linea);
    dc.Pinta_Linea(puntos[0], puntos[1]);
}

void TElementoCircle::Lee(const std::string& valor, std::string&)
{
    const std::vector<std::string> c = Campos(valor, 3, "Error reading CIRCLE");
    centro = Lee_Punto_3Di(c[0]);
    normal = Lee_Punto_3Di(c[1]);
    radio = Lee_Numero_3Di(c[2]);
    // A vector at right angles to the normal, from which the rim is turned. A normal of (1,0,0)
    // gives (0,-1,0); one along z has no x or y to swap, so (0,0,1) takes the second case and
    // gives (1,0,0).
    vector3D u(0, 0, 0);
    if (std::fabs(normal.x) > 0.000001 || std::fabs(normal.y) > 0.00001)
        u = vector3D(normal.y, -normal.x, 0);
    else if (std::fabs(normal.z) > 0.00001)
        u = vector3D(normal.z, 0, -normal.x);
    u.Normaliza();
    const double paso = 2 * Pi / segmentos;
    // Half the texture's width is both centre and radius of the circle on the picture: a width of
    // 64 gives h = 32 and a first map point of (64,32). The texture has to be set before this
    // runs, or the whole map stays at zero.
    const int h = textura ? textura->Ancho() / 2 : 0;
    for (int i = 0; i < 16; ++i) {
        puntos[size_t(i)] = centro + Matriz_Rotacion_Eje(normal, i * paso).Transforma(u * radio);
        mapa[size_t(i)] = vector2D(h * std::cos(i * paso) + h, h * std::sin(i * paso) + h);
    }
    // The 17th point repeats the first, which closes the outline when it is drawn as a strip.
    puntos[16] = puntos[0];
    mapa[16] = mapa[0];
}

void TElementoCircle::Pinta(IDCOpenGL& dc)
{
    if (!disco) {
        dc.SetColor(color);
        dc.SetLineWidth(ancho_linea);
        dc.Pinta_Linea_Strip(puntos.data(), 17);
        return;
    }
    dc.SetColor(Sombreado(normal, false));
    if (textura) {
        textura->Crea_Textura(dc);
        if (const TTexturaIG* t = textura->Usable()) {
            dc.Pinta_Poligono_Textura(puntos.data(), mapa.data(), 17, *t);
            return;
        }
    }
    dc.Pinta_Poligono(puntos.data(), 17, nullptr, 2);
}

void TElementoCircle::Triangulos(std::vector<vector3D>& t) const
{
    if (!disco) return;
    // A fan over the 16 distinct rim points, 14 triangles; the repeated 17th would only add an
    // empty one. A plain circle has no surface and gives none.
    for (size_t i = 2; i < 16; ++i) t.insert(t.end(), {puntos[0], puntos[i - 1], puntos[i]});
}

void TElementoPush::Pon_Matriz(const TMatriz4& m)
{
    matriz = m;
    // The depth counter serves twice. During reading it lets a POP without a matching push be
    // rejected; during painting it counts the matrices really pushed.
    dueno.profundidad++;
}

void TElementoPush::Pinta(IDCOpenGL&)
{
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    dueno.profundidad++;
    double c[16];
    matriz.A_Columnas(c);
    // OpenGL expects the 16 values column by column. The product goes on the right of the current
    // matrix, so with nested pushes the innermost transform reaches the points first.
    glMultMatrixd(c);
}

void TElementoPushTrans::Lee(const std::string& valor, std::string&)
{
    Pon_Matriz(Matriz_Traslacion(Lee_Punto_3Di(valor)));
}

void TElementoPushScale::Lee(const std::string& valor, std::string&)
{
    const double s = Lee_Numero_3Di(valor);
    // A scale below 0.00001, zero and negative ones included, becomes 1 instead of flattening or
    // mirroring the model: -2 gives 1, while 0.5 stays.
    Pon_Matriz(Matriz_Escala_3D(s < 0.00001 ? 1.0 : s));
}

void TElementoPushTurn::Lee(const std::string& valor, std::string&)
{
    const std::vector<std::string> c = Divide_Campos_3Di(valor, '|', 2);
    if (c.size() != 2) throw TXErrorObjeto3D{"Error PUSHTURN command"};
    // The file gives the angle in degrees: 90 becomes about 1.571 radians.
    Pon_Matriz(Matriz_Rotacion_Eje(Lee_Punto_3Di(c[0]), Lee_Numero_3Di(c[1]) * Pi / 180));
}

void TElementoPop::Lee(const std::string&, std::string&)
{
    if (dueno.profundidad <= 0) throw TXErrorObjeto3D{"Error invalid POP command"};
    dueno.profundidad--;
}

void TElementoPop::Pinta(IDCOpenGL&)
{
    // Without this check an unmatched POP would take a matrix that the model did not push and
    // upset the view's own transform.
    if (dueno.profundidad <= 0) return;
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    dueno.profundidad--;
}
