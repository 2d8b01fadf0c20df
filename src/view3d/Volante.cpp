/*
 * Turns a mouse drag into changes of the simulator's heading, altitude or vertical speed, and
 * draws the control at the point where the drag began. Empieza must come first, since it stores
 * the start point and start values that the later calls measure from. Altitude and vertical speed
 * change during Arrastra itself, while the wheel only sets an angle there and Aplica turns it into
 * heading as time passes.
 */
#include "view3d/Volante.h"

#include "view3d/Idc_opengl.h"
#include "view3d/Simulador.h"
#include "view3d/Textura_ig.h"

#include <GL/gl.h>

namespace {
// Wheel degrees per pixel of drag.
constexpr double Grados_Pixel = 90 * 0.002;
constexpr double Giro_Por_Grado = 0.01;
constexpr double Vertical_Pixel = 0.001;
// Half the side of the wheel: Pinta draws from -0.15 to 0.15 around the start point.
constexpr double Lado_Volante = 0.15;
} // namespace

void TVolante::Empieza(int x, int y, int m, const TSimulador& s)
{
    x0 = x;
    y0 = y;
    modo = m;
    arrastrando = true;
    altitud_inicial = s.altitud;
    vertical_inicial = s.velocidad_vertical;
}

void TVolante::Arrastra(int x, int y, int m, TSimulador& s)
{
    modo = m;
    const int dx = x0 - x, dy = y0 - y;
    switch (modo) {
    // The angle follows the whole offset from the start: 100 pixels to the left give 18 degrees,
    // and going back to the start gives 0.
    case Modo_Volante: angulo = dx * Grados_Pixel; break;
    case Modo_Altitud: s.altitud += dy; break;
    case Modo_Vertical: s.velocidad_vertical += dy * Vertical_Pixel; break;
    default: break;
    }
}

void TVolante::Suelta()
{
    arrastrando = false;
    // The mode stays as it was, so the zero angle is what stops Aplica from turning any further.
    angulo = 0;
}

void TVolante::Aplica(TSimulador& s, double dt) const
{
    if (modo == Modo_Volante) s.rumbo += angulo * Giro_Por_Grado * dt;
}

void TVolante::Pinta(IDCOpenGL& dc, const TSimulador& s, const TTexturaIG& textura) const
{
    if (!visible || !arrastrando || dc.Viewport[2] < 1 || dc.Viewport[3] < 1) return;
    // In overlay space (the caller's): moved to the start point.
    glPushMatrix();
    // Pixels become overlay units with y pointing up: x0 = 200 in a window 800 wide gives -0.5.
    glTranslated(2.0 * x0 / dc.Viewport[2] - 1, -(2.0 * y0 / dc.Viewport[3] - 1), 0);
    if (modo == Modo_Volante && textura.Creada()) {
        glRotated(angulo, 0, 0, 1);
        const double h = Lado_Volante, l = textura.Ancho;
        const vector3D p[4] = {{-h, -h, 0}, {h, -h, 0}, {h, h, 0}, {-h, h, 0}};
        const vector2D m[4] = {{0, l}, {l, l}, {l, 0}, {0, 0}};
        dc.SetBlend(true);
        dc.Pinta_Poligono_Textura(p, m, 4, textura);
        dc.SetBlend(false);
    } else if (modo == Modo_Altitud) {
        Pinta_Barra(dc, altitud_inicial, s.altitud, 0, 10000);
    } else if (modo == Modo_Vertical) {
        Pinta_Barra(dc, vertical_inicial, s.velocidad_vertical, -20, 20);
    }
    glPopMatrix();
}

void TVolante::Pinta_Barra(IDCOpenGL& dc, double inicio, double actual, double lo, double hi)
{
    // The scale is one unit tall and shifted so that the start value lies at height 0. For
    // 0..10000, a start of 2500 puts the top at 0.75, and a current value of 4000 puts its tick at
    // 0.15.
    const double a = 1 - (inicio - lo) / (hi - lo);
    const double c = a - 1 + (actual - lo) / (hi - lo);
    dc.SetColor(0);
    dc.SetLineWidth(2);
    dc.Pinta_Linea({0, a, 0}, {0, a - 1, 0});
    dc.Pinta_Linea({0, 0, 0}, {0.2, 0, 0});
    dc.Pinta_Linea({-0.2, c, 0}, {0.2, c, 0});
    dc.SetLineWidth(1);
}
