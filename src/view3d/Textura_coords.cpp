/*
 * Ties a map bitmap to the terrain's plane and turns plane points into texture coordinates. Create
 * needs the bitmap and a drawing context that matches it, and fits the map from plane to pixels.
 * Crea_Textura_GL uploads the bitmap and lets it go, at once or in a later call when OpenGL is at
 * hand. Coord_Textura works only after both steps.
 */
#include "view3d/Textura_coords.h"

#include "app/settings/Config.h"
#include "coords/Proyeccion.h"
#include "coords/Punt_coords.h"
#include "drawing/Dib_ig.h"
#include "drawing/Idc_coord.h"
#include "view3d/Idc_opengl.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace {

std::atomic<int32_t> serie_texturas{1};

} // namespace

TTexturaCoords::TTexturaCoords() = default;

TTexturaCoords::~TTexturaCoords() = default;

bool TTexturaCoords::Create(IDCOpenGL* gl, IDCcoord& dc, const TProyeccion& mundo, bool crea_gl, DString& error)
{
    if (!dib) {
        error = "TTexturaCoord::Create dib=NULL";
        return false;
    }
    const double w = dib->Retorna_Ancho(), h = dib->Alto_Absoluto();
    // Top left, bottom right and bottom left: three corners not in a line are enough to fix the
    // six coefficients.
    const vector2D pixeles[3] = {{0, 0}, {w, h}, {0, h}};
    TPuntoCoord c[3];
    vector3D p[3];
    try {
        for (int i = 0; i < 3; ++i)
            if (!dc.Pixel_a_Coord(pixeles[i], c[i]) || !mundo.Coord_a_Proy(c[i], p[i], -1)) throw 0;
    } catch (...) {
        error = "TTexturaCoord::Create error in cvar";
        return false;
    }
    rect_coord = TRectCoord(c[0], c[1]);
    rect_coord.Normaliza();
    // The affine map from the world plane to pixels through the three pairs.
    const double ax = p[1].x - p[0].x, ay = p[1].y - p[0].y, bx = p[2].x - p[0].x, by = p[2].y - p[0].y;
    const double det = ax * by - ay * bx;
    // Corners that fall on one line or one point in the plane have no inverse map.
    if (std::abs(det) < 1e-12) {
        error = "TTexturaCoord::Create error in cvar";
        return false;
    }
    // Pixel differences: (w, h) along a, (0, h) along b.
    const double du[2] = {w, 0}, dv[2] = {h, h};
    // For a 100 by 50 pixel bitmap at 2 m per pixel with north up, a is (200, -100), b is (0,
    // -100) and det is -20000, giving 0.5 pixels per metre in x and -0.5 in y.
    m_[0] = (du[0] * by - du[1] * ay) / det;
    m_[1] = (du[1] * ax - du[0] * bx) / det;
    m_[3] = (dv[0] * by - dv[1] * ay) / det;
    m_[4] = (dv[1] * ax - dv[0] * bx) / det;
    // The offsets make the first corner land on pixel (0, 0).
    m_[2] = -(m_[0] * p[0].x + m_[1] * p[0].y);
    m_[5] = -(m_[3] * p[0].x + m_[4] * p[0].y);
    georreferencia_ = true;
    rect_proy = TRectDouble(std::trunc(p[0].x), std::trunc(p[1].x), std::trunc(p[0].y), std::trunc(p[1].y));
    rect_proy.Normaliza();
    if (crea_gl && gl) return Crea_Textura_GL(*gl, error);
    return true;
}

bool TTexturaCoords::Crea_Textura_GL(IDCOpenGL& gl, DString& error)
{
    if (!dib) {
        error = "Crea_Textura_GL dib=NULL";
        return false;
    }
    textura.Libera();
    const bool bien = gl.Crea_Textura(*dib, nullptr, -1, ConfigGPS->Usar_Texturas_Mipmap.Valor() ? 1 : 0, textura, error);
    if (!bien) textura.Libera();
    // The bitmap goes even when the upload failed, so another try needs a new one.
    dib.reset();
    serie = serie_texturas++;
    return bien;
}

void TTexturaCoords::Libera()
{
    textura.Libera();
    georreferencia_ = false;
}

bool TTexturaCoords::Pixel(const vector2D& p, vector2D& pixel) const
{
    if (!georreferencia_) return false;
    pixel = vector2D(m_[0] * p.x + m_[1] * p.y + m_[2], m_[3] * p.x + m_[4] * p.y + m_[5]);
    return true;
}

bool TTexturaCoords::Coord_Textura(const vector2D& p, double& s, double& t) const
{
    // The pixel kept fractional: a node falls where it lies within its texel.
    vector2D pixel;
    const TTexturaIG& x = textura;
    if (!Pixel(p, pixel) || !x.Creada() || x.Ancho_Subido <= 0 || x.Alto_Subido <= 0) return false;
    double b = pixel.y - x.Y0;
    // For an image stored upside down, the row is measured from the opposite edge.
    if (x.Invertir_Y) b = x.Alto - b;
    // Pixel 300 with X0 at 0, scale 0.5 and an uploaded width of 512 gives 150 / 512, about 0.293.
    // Points outside the bitmap are held at its edge.
    s = std::clamp((pixel.x - x.X0) * x.Escala / x.Ancho_Subido, 0.0, 1.0);
    t = std::clamp(b * x.Escala / x.Alto_Subido, 0.0, 1.0);
    return true;
}
