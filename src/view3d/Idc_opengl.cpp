/*
 * Manages the state behind 3-D drawing: it binds a platform context, loads matrices, sets
 * blending, fog and depth testing, converts points between world and screen, and draws texts
 * through display lists. SetWindow comes first; a frame then runs Clear, SetMatrices, the drawing
 * and Swap. The projections read the matrices and viewport back from OpenGL, so their answers
 * follow whatever was loaded last, and they subtract Origen_Local just as the vertices do.
 * Visibility is judged against one copy of the depth buffer, which Clear marks as out of date and
 * the next depth lookup reads again.
 */
#include "view3d/Idc_opengl.h"

#include "base/Registra.h"
#include "base/Warnings.h"
#include "drawing/Dib_ig.h"
#include "drawing/Rect4_ig.h"
#include "platform/gl/Contexto_gl.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace {

int max_textura_aprendida = -1;
// Failures to make the font lists, counted for the whole run and shared by all contexts; above 1,
// Pinta_Texto_3D stops trying.
int errores_texto = 0;

// The glyphs are drawn once per run; every context makes its lists from them.
const std::vector<gl::TGlifo>& Glifos()
{
    static const std::vector<gl::TGlifo> glifos = gl::Glifos_Fuente(255);
    return glifos;
}

// UTF-8 text as the Latin-1 bytes of the font lists; other characters become '?'.
std::string A_Latin1(const char* texto)
{
    std::string r;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(texto); *p;) {
        if (*p < 0x80) {
            r += char(*p++);
        } else if ((*p & 0xE0) == 0xC0 && (p[1] & 0xC0) == 0x80) {
            // The two bytes carry 5 and 6 bits of the code: C3 A9 gives 3 << 6 | 0x29 = 233, an
            // accented e. Looking at p[1] stays inside the text even at its last byte, because the
            // terminating zero is not a continuation byte.
            const unsigned c = unsigned(*p & 0x1F) << 6 | unsigned(p[1] & 0x3F);
            r += c < 255 ? char(c) : '?';
            p += 2;
        } else {
            r += char(*p++);
        }
    }
    return r;
}

} // namespace

int Max_Textura_Aprendida()
{
    return max_textura_aprendida;
}

void Pon_Max_Textura_Aprendida(int lado)
{
    max_textura_aprendida = lado;
}

void Color_a_Vec3(TColorIG c, float v[3])
{
    v[0] = c.Rojo() / 255.0f;
    v[1] = c.Verde() / 255.0f;
    v[2] = c.Azul() / 255.0f;
}

IDCOpenGL::IDCOpenGL() = default;

IDCOpenGL::~IDCOpenGL()
{
    ReleaseWindow();
}

bool IDCOpenGL::SetWindow(gl::TContextoGL* ventana, int& bits, TColorIG fondo, const TRect& r, int max_textura,
                          DString& error)
{
    // The old context is released first, while its textures can still be deleted in it.
    ReleaseWindow();
    if (!ventana) {
        error = "Error creating the OpenGL context: no window";
        return false;
    }
    if (!ventana->Haz_Actual()) {
        error = "Error creating the OpenGL context: it cannot be made current";
        return false;
    }
    Contexto = ventana;
    Bits_Color = ventana->Bits_Color();
    bits = Bits_Color;
    SetBackColor(fondo);
    glClearDepth(1.0);
    glEnable(GL_DEPTH_TEST);
    glMatrixMode(GL_PROJECTION);
    Max_Textura = max_textura;
    const int ancho = r.right - r.left, alto = r.bottom - r.top;
    Viewport[0] = Viewport[1] = 0;
    Viewport[2] = ancho;
    Viewport[3] = alto;
    // Stops before the aspect ratio divides by the height. The context is already bound by now,
    // but it has no font lists; Pinta_Texto_3D makes them on demand.
    if (alto < 1) {
        error = "Error in IDCOpenGL::SetWindow, minimized window!";
        return false;
    }
    glViewport(0, 0, ancho, alto);
    if (Perspectiva) {
        gluPerspective(Angulo_Vision, double(float(ancho) / float(alto)), Plano_Cercano, Plano_Lejano);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
    } else {
        glMatrixMode(GL_MODELVIEW);
    }
    Crea_Fuente();
    return true;
}

void IDCOpenGL::ReleaseWindow()
{
    // Textures belong to the context, so they can be deleted only while it is current; if it
    // cannot be made current they are not touched.
    if (Contexto && Contexto->Haz_Actual()) Gestor_Texturas().Libera_Todas();
    Contexto = nullptr;
    // List numbers mean nothing in another context; -1 makes the next one build its own.
    Base_Fuente = -1;
}

bool IDCOpenGL::MakeCurrent()
{
    return Contexto && Contexto->Haz_Actual();
}

void IDCOpenGL::SetSize(int ancho, int alto)
{
    // When the context cannot be made current the old size stays, so Viewport and the OpenGL
    // viewport do not drift apart.
    if (!MakeCurrent()) return;
    Viewport[2] = ancho;
    Viewport[3] = alto;
    glViewport(0, 0, ancho, alto);
}

void IDCOpenGL::Clear()
{
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // The copy of the depth buffer belongs to the previous frame from here on.
    profundidad_leida_ = false;
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Filled polygons are pushed slightly back in depth, so that lines and points lying on them
    // win the depth test.
    glPolygonOffset(1, 1);
}

void IDCOpenGL::Swap()
{
    if (Contexto) Contexto->Presenta();
}

void IDCOpenGL::SetBackColor(TColorIG c)
{
    glClearColor(c.Rojo() / 256.0f, c.Verde() / 256.0f, c.Azul() / 256.0f, 0);
}

void IDCOpenGL::SetMatrices(const TMatriz4& vista, const TMatriz4& proyeccion, bool componer)
{
    double columnas[16];
    Matriz_Actual = vista;
    // Without perspective the whole product goes into the modelview matrix and the projection
    // stays as the identity. With componer the product is multiplied onto the modelview already
    // loaded, and the projection is not reset. This path returns with GL_PROJECTION as the current
    // matrix mode.
    if (!Perspectiva) {
        glMatrixMode(GL_MODELVIEW);
        if (!componer) glLoadIdentity();
        Matriz_Actual = proyeccion * vista;
        Matriz_Actual.A_Columnas(columnas);
        if (componer) glMultMatrixd(columnas);
        else glLoadMatrixd(columnas);
        glMatrixMode(GL_PROJECTION);
        if (!componer) glLoadIdentity();
        return;
    }
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    proyeccion.A_Columnas(columnas);
    glLoadMatrixd(columnas);
    // Multiplies onto the matrix just loaded, so a vertex passes through vista, then the
    // perspective, then proyeccion. Loading proyeccion afterwards would wipe the perspective out.
    // componer has no effect on this path.
    Carga_Proyeccion_Perspectiva();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    vista.A_Columnas(columnas);
    glLoadMatrixd(columnas);
}

void IDCOpenGL::Carga_Proyeccion_Perspectiva()
{
    // The aspect comes from Viewport, so a SetSize takes effect at the next SetMatrices: 800 by
    // 600 gives 1.333. A zero height uses 1 instead of dividing by it.
    const float aspecto = Viewport[3] > 0 ? float(Viewport[2]) / float(Viewport[3]) : 1.0f;
    gluPerspective(Angulo_Vision, aspecto, Plano_Cercano, Plano_Lejano);
}

void IDCOpenGL::Push_Matrices()
{
    // Saves both matrices and leaves identities with the modelview current. Each call needs its
    // Pop_Matrices, and OpenGL promises only two levels of projection stack, so pairs should not
    // be nested.
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
}

void IDCOpenGL::Pop_Matrices()
{
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
}

void IDCOpenGL::Inicia_2D(bool hacia_arriba)
{
    Push_Matrices();
    glMatrixMode(GL_PROJECTION);
    // One unit is one pixel, with y growing upwards from the bottom or downwards from the top. The
    // caller ends the 2-D drawing with Pop_Matrices.
    if (hacia_arriba) gluOrtho2D(0, Viewport[2], 0, Viewport[3]);
    else glOrtho(0, Viewport[2], Viewport[3], 0, -1, 1);
    glMatrixMode(GL_MODELVIEW);
}

void IDCOpenGL::SetBlend(bool on)
{
    if (on) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    } else {
        glDisable(GL_BLEND);
    }
}

void IDCOpenGL::SetDepthTest(bool on)
{
    if (on) glEnable(GL_DEPTH_TEST);
    else glDisable(GL_DEPTH_TEST);
}

void IDCOpenGL::SetLineWidth(double ancho)
{
    glLineWidth(float(ancho));
}

void IDCOpenGL::Desactiva_Iluminacion()
{
    glDisable(GL_LIGHTING);
}

void IDCOpenGL::SetFog(bool on, const TDatosNiebla& n)
{
    if (!on) {
        glDisable(GL_FOG);
        return;
    }
    // An empty or reversed range leaves fog and background as they were; the linear mode divides
    // by fin - inicio. With 1 and 5 the test is 4.9995 > 1. Written as a negation, it also rejects
    // NaN.
    if (!(n.fin * 0.9999 > n.inicio)) return;
    // The background takes the fog colour so that distant objects fade into it; turning the fog
    // off does not bring the earlier colour back.
    SetBackColor(n.color);
    static const GLint modos[] = {GL_EXP, GL_EXP2, GL_LINEAR};
    glFogi(GL_FOG_MODE, modos[std::clamp(n.modo, 0, 2)]);
    const GLfloat color[] = {n.color.Rojo() / 256.0f, n.color.Verde() / 256.0f, n.color.Azul() / 256.0f, 1.0f};
    glFogfv(GL_FOG_COLOR, color);
    glFogf(GL_FOG_DENSITY, float(n.densidad));
    glHint(GL_FOG_HINT, GL_DONT_CARE);
    glFogf(GL_FOG_START, float(n.inicio));
    glFogf(GL_FOG_END, float(n.fin));
    glEnable(GL_FOG);
}

bool IDCOpenGL::Captura(TDibIG& salida)
{
    const int w = Viewport[2], h = Viewport[3];
    if (w < 1 || h < 1 || !salida.Crea(w, h, 24, 0, nullptr)) return false;
    // Bitmap rows are padded to 4 bytes and OpenGL must write them the same way: 5 pixels take 15
    // bytes, stored as 16.
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, w, h, GL_BGR, GL_UNSIGNED_BYTE, salida.Bits());
    return glGetError() == GL_NO_ERROR;
}

void IDCOpenGL::SetColor(TColorIG c)
{
    // Alpha is the top byte of the colour, so a plain 0xFFFFFF has alpha 0, which matters once
    // SetBlend is on.
    glColor4f(c.Rojo() / 256.0f, c.Verde() / 256.0f, c.Azul() / 256.0f, float(c.color >> 24) / 256.0f);
}

void IDCOpenGL::Color_Iluminado(TColorIG& c, const vector3D& normal, bool dos_caras) const
{
    c = Luz.Color_Iluminado(c, normal, dos_caras);
}

bool IDCOpenGL::Proyecta_Punto(const vector3D& p, vector3D& ventana, vector3D& pixel, int real[4]) const
{
    GLdouble mv[16], pr[16];
    glGetDoublev(GL_MODELVIEW_MATRIX, mv);
    glGetDoublev(GL_PROJECTION_MATRIX, pr);
    glGetIntegerv(GL_VIEWPORT, real);
    // With this viewport gluProject returns x and y from -1 to 1 across the window, since -1 + (x
    // + 1) * 2 / 2 = x. The depth is not affected: it runs from 0 to 1 in both results.
    const GLint normalizado[4] = {-1, -1, 2, 2};
    const vector3D q = p - Origen_Local;
    if (gluProject(q.x, q.y, q.z, mv, pr, normalizado, &ventana.x, &ventana.y, &ventana.z) != GL_TRUE) return false;
    return gluProject(q.x, q.y, q.z, mv, pr, real, &pixel.x, &pixel.y, &pixel.z) == GL_TRUE;
}

void IDCOpenGL::Proyecta(const vector3D& p, vector3D& pantalla, bool& visible, bool pixeles)
{
    visible = false;
    vector3D n, w;
    GLint real[4];
    if (!Proyecta_Punto(p, n, w, real)) return;
    // The depth under the point in the frame being drawn.
    GLfloat profundidad = 33;
    const int ix = int(std::trunc(w.x)), iy = int(std::trunc(w.y));
    // The sign is tested on w itself, because -0.3 truncates to pixel 0. Outside the window the
    // depth stays at 33, beyond any real one, so nothing there hides the point.
    if (w.x >= 0 && w.y >= 0 && ix < real[2] && iy < real[3]) profundidad = Profundidad(ix, iy, real);
    if (pixeles) pantalla = vector3D(w.x, real[3] - w.y, w.z);
    else pantalla = vector3D(n.x, n.y, Perspectiva ? n.z : n.z - 0.5);
    visible = w.z < profundidad;
    if (pixeles && (w.x < 0 || w.y < 0 || w.x > real[2] || w.y > real[3])) visible = false;
    // In perspective a depth above 1 means beyond the far plane or behind the eye.
    if (Perspectiva && w.z > 1) visible = false;
}

float IDCOpenGL::Profundidad(int x, int y, const int real[4])
{
    // One read serves every lookup until the next Clear or change of size, so what is drawn after
    // that read does not hide points.
    if (!profundidad_leida_ || profundidad_ancho_ != real[2] || profundidad_alto_ != real[3]) {
        profundidad_ancho_ = real[2];
        profundidad_alto_ = real[3];
        profundidad_.assign(size_t(real[2]) * size_t(real[3]), 1.0f);
        glReadPixels(real[0], real[1], real[2], real[3], GL_DEPTH_COMPONENT, GL_FLOAT, profundidad_.data());
        profundidad_leida_ = true;
    }
    x -= real[0];
    y -= real[1];
    if (x < 0 || y < 0 || x >= profundidad_ancho_ || y >= profundidad_alto_) return 33;
    return profundidad_[size_t(y) * size_t(profundidad_ancho_) + size_t(x)];
}

void IDCOpenGL::Proyecta_2D(const vector3D& p, vector2D& pantalla, bool& visible, bool pixeles)
{
    vector3D s;
    Proyecta(p, s, visible, pixeles);
    pantalla = vector2D(s.x, s.y);
}

bool IDCOpenGL::Desproyecta(const vector3D& pantalla, vector3D& p, bool pixeles)
{
    GLdouble mv[16], pr[16];
    GLint real[4];
    glGetDoublev(GL_MODELVIEW_MATRIX, mv);
    glGetDoublev(GL_PROJECTION_MATRIX, pr);
    glGetIntegerv(GL_VIEWPORT, real);
    const GLint normalizado[4] = {-1, -1, 2, 2};
    // Pixel y counts from the top and OpenGL from the bottom. pantalla.z is a depth from 0 to 1 in
    // both modes; p is left alone when the matrices cannot be inverted.
    const double y = (pixeles ? real[3] : 0) - pantalla.y;
    GLdouble x = 0, yy = 0, z = 0;
    if (gluUnProject(pantalla.x, pixeles ? y : pantalla.y, pantalla.z, mv, pr, pixeles ? real : normalizado, &x, &yy,
                     &z) != GL_TRUE)
        return false;
    p = vector3D(x, yy, z) + Origen_Local;
    return true;
}

void IDCOpenGL::Inicia_Lista(TListaIG& l, bool ejecuta)
{
    l.Genera();
    glNewList(GLuint(l.Nombre), ejecuta ? GL_COMPILE_AND_EXECUTE : GL_COMPILE);
}

void IDCOpenGL::Fin_Lista(TListaIG&)
{
    glEndList();
}

void IDCOpenGL::Pinta_Lista(const TListaIG& l)
{
    if (l.Existe()) glCallList(GLuint(l.Nombre));
}

void IDCOpenGL::Crea_Fuente()
{
    const auto& glifos = Glifos();
    // The lists are consecutive, so the list of a character is the base plus its code. This must
    // not run while another list is being recorded, as glNewList cannot be nested.
    Base_Fuente = int32_t(glGenLists(GLsizei(glifos.size())));
    if (Base_Fuente == 0) {
        static bool registrado = false;
        if (!registrado) RegistroGPS().Escribe("Error making the font lists of 3-D texts", true);
        registrado = true;
        Base_Fuente = -1;
        return;
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // A code without a glyph draws one clear pixel (an empty bitmap cannot be
    // recorded in a list) and advances.
    static const GLubyte vacio = 0;
    for (size_t c = 0; c < glifos.size(); ++c) {
        const gl::TGlifo& g = glifos[c];
        glNewList(GLuint(Base_Fuente) + GLuint(c), GL_COMPILE);
        if (g.bits.empty()) glBitmap(1, 1, 0, 0, g.avance, 0, &vacio);
        else glBitmap(g.ancho, g.alto, g.origen_x, g.origen_y, g.avance, 0, g.bits.data());
        glEndList();
    }
}

void IDCOpenGL::Pinta_Texto_3D(const vector3D& p, const char* texto)
{
    if (Sin_Textos || !texto || !*texto || errores_texto > 1) return;
    // Whether the point is in the view: no depth read, which would stall the pipeline
    // at every text.
    vector3D n, w;
    GLint real[4];
    if (!Proyecta_Punto(p, n, w, real)) return;
    if (!Perspectiva) n.z -= 0.5;
    // A raster position outside the view is invalid and would drop the text anyway.
    if (std::fabs(n.x) >= 1 || std::fabs(n.y) >= 1 || std::fabs(n.z) >= 1) return;
    if (Base_Fuente < 0) Crea_Fuente();
    if (Base_Fuente < 0) {
        if (++errores_texto < 3)
            CallbackWarnings().Aviso(20001, "Error in IDCOpenGL::Pinta_Texto_3D: no font lists", Aviso_Registro);
        return;
    }
    const std::string bytes = A_Latin1(texto);
    const vector3D q = p - Origen_Local;
    // The raster position takes the colour current at this moment, so the caller sets the colour
    // before calling.
    glRasterPos3d(q.x, q.y, q.z);
    glPushAttrib(GL_LIST_BIT);
    // Each byte is added to this base: 'A' calls list Base_Fuente + 65. The attribute push around
    // it gives the previous base back.
    glListBase(GLuint(Base_Fuente));
    glCallLists(GLsizei(bytes.size()), GL_UNSIGNED_BYTE, bytes.data());
    glPopAttrib();
}
