#include "Visor_prueba.h"

#include "drawing/Dib_ig.h"

#include <GL/gl.h>

#include <vector>

namespace {

// A headless context bound to a drawing context with a given texture limit.
struct TContextoTexturas {
    std::unique_ptr<gl::TContextoGL> contexto;
    IDCOpenGL dc;
    bool Abre(int maximo)
    {
        std::string error;
        contexto = gl::Crea_Contexto_EGL(64, 64, error);
        int bits = 0;
        DString texto;
        return contexto && dc.SetWindow(contexto.get(), bits, 0, TRect(0, 0, 64, 64), maximo, texto);
    }
};

void Dibujo(TDibIG& dib, int w, int h)
{
    dib.Crea(w, h, 24, 0, nullptr);
    dib.Rellena(Color_RGB(200, 30, 30));
}

// The texels of the bound texture, rows from the bottom, as 0xAARRGGBB.
std::vector<uint32_t> Texeles(const TTexturaIG& t)
{
    std::vector<uint32_t> v(size_t(t.Ancho_Subido) * size_t(t.Alto_Subido));
    glBindTexture(GL_TEXTURE_2D, t.Id_GL());
    glGetTexImage(GL_TEXTURE_2D, 0, GL_BGRA, GL_UNSIGNED_BYTE, v.data());
    return v;
}

TEST(Texturas, SubidaDirectaORellenaPorTamanyo)
{
    struct Caso {
        int w, h, maximo, lado;
        double escala;
    } casos[] = {
        {512, 256, 1024, 512, 1.0},
        {300, 200, 1024, 512, 1.0},
        {3000, 2000, 1024, 1024, 1 / 2.9296875},
        {15, 16, 1024, 16, 1.0}, // 15 wide: never uploaded directly
    };
    for (const Caso& k : casos) {
        TContextoTexturas c;
        ASSERT_TRUE(c.Abre(k.maximo));
        TDibIG dib;
        Dibujo(dib, k.w, k.h);
        TTexturaIG t;
        DString error;
        ASSERT_TRUE(c.dc.Crea_Textura(dib, nullptr, 24, 0, t, error)) << error.c_str();
        EXPECT_EQ(t.Lado, k.lado) << k.w;
        EXPECT_DOUBLE_EQ(t.Escala, k.escala) << k.w;
        EXPECT_NE(t.Id_GL(), 0u);
        const bool directa = t.Ancho_Subido == k.w;
        EXPECT_EQ(directa, k.w == 512) << k.w;
    }
}

TEST(Texturas, CoordenadasDeTextura)
{
    TContextoTexturas c;
    ASSERT_TRUE(c.Abre(1024));
    TDibIG dib;
    Dibujo(dib, 512, 256);
    TTexturaIG t;
    DString error;
    ASSERT_TRUE(c.dc.Crea_Textura(dib, nullptr, 24, 0, t, error));
    double s = 0, u = 0;
    ASSERT_TRUE(t.Coord_Textura(vector2D(128, 64), s, u));
    EXPECT_DOUBLE_EQ(s, 128.0 / 512);
    EXPECT_DOUBLE_EQ(u, (256.0 - 64) / 256);
    EXPECT_FALSE(t.Coord_Textura(vector2D(600, 64), s, u)); // clamped: outside
}

TEST(Texturas, CuadradoRellenoLlevaLaImagenAbajoALaIzquierda)
{
    // The padded path uploads the square it made: the picture in its lower-left
    // 300 x 200 texels, grey beyond, and the coordinates agree with that placement.
    TContextoTexturas c;
    ASSERT_TRUE(c.Abre(1024));
    TDibIG dib;
    Dibujo(dib, 300, 200);
    TTexturaIG t;
    t.Limitada = false;
    DString error;
    ASSERT_TRUE(c.dc.Crea_Textura(dib, nullptr, 24, 0, t, error));
    ASSERT_EQ(t.Ancho_Subido, 512);
    ASSERT_EQ(t.Alto_Subido, 512);
    const std::vector<uint32_t> v = Texeles(t);
    EXPECT_EQ(v[size_t(10 * 512 + 10)] & 0xFFFFFFu, 0xC81E1Eu);   // inside the picture
    EXPECT_EQ(v[size_t(10 * 512 + 400)] & 0xFFFFFFu, 0x777777u);  // right of it
    EXPECT_EQ(v[size_t(300 * 512 + 10)] & 0xFFFFFFu, 0x777777u);  // above it
    double s = 0, u = 0;
    ASSERT_TRUE(t.Coord_Textura(vector2D(300, 0), s, u));
    EXPECT_DOUBLE_EQ(s, 300.0 / 512);
    EXPECT_DOUBLE_EQ(u, 200.0 / 512);
}

TEST(Texturas, FallosYLiberacion)
{
    TContextoTexturas c;
    ASSERT_TRUE(c.Abre(1024));
    TDibIG dib;
    Dibujo(dib, 64, 64);
    DString error;
    // Too few colour bits.
    c.dc.Bits_Color = 8;
    TTexturaIG a;
    EXPECT_FALSE(c.dc.Crea_Textura(dib, nullptr, 24, 0, a, error));
    EXPECT_STREQ(error.c_str(), "Error: Textures need 16 color bits or more!");
    c.dc.Bits_Color = 16;
    EXPECT_TRUE(c.dc.Crea_Textura(dib, nullptr, 24, 0, a, error));
    // No intersection with the picture.
    TTexturaIG b;
    const TRect fuera(100, 100, 200, 200);
    EXPECT_FALSE(c.dc.Crea_Textura(dib, &fuera, 24, 0, b, error));
    EXPECT_STREQ(error.c_str(), "TextureError: No rect intersection");
    // Never inside a display list: the upload would be recorded in it.
    TListaIG lista;
    c.dc.Inicia_Lista(lista, false);
    TTexturaIG d;
    EXPECT_FALSE(c.dc.Crea_Textura(dib, nullptr, 24, 0, d, error));
    c.dc.Fin_Lista(lista);
    EXPECT_TRUE(lista.Existe());
    // Releasing the context releases every texture.
    TTexturaIG e;
    ASSERT_TRUE(c.dc.Crea_Textura(dib, nullptr, 24, 0, e, error));
    c.dc.ReleaseWindow();
    EXPECT_FALSE(a.Creada());
    EXPECT_FALSE(e.Creada());
    EXPECT_EQ(Gestor_Texturas().Num(), 0);
}

TEST(Texturas, NombresDeOpenGLSeConservan)
{
    // The names come from OpenGL and stay: a name made outside the registry is
    // never given again to a texture.
    TContextoTexturas c;
    ASSERT_TRUE(c.Abre(1024));
    GLuint ajena = 0;
    glGenTextures(1, &ajena);
    TDibIG dib;
    Dibujo(dib, 32, 32);
    TTexturaIG t;
    DString error;
    ASSERT_TRUE(c.dc.Crea_Textura(dib, nullptr, 24, 0, t, error));
    EXPECT_NE(t.Id_GL(), ajena);
    glDeleteTextures(1, &ajena);
}

TEST(ContextoGL, ColoresNieblaYPrimitivas)
{
    TContextoTexturas c;
    ASSERT_TRUE(c.Abre(1024));
    c.dc.SetColor(0x00FFFFFF);
    GLfloat color[4];
    glGetFloatv(GL_CURRENT_COLOR, color);
    EXPECT_FLOAT_EQ(color[0], 0.99609375f);
    EXPECT_FLOAT_EQ(color[3], 0.0f);
    // Fog whose end equals its start changes nothing; 1 .. 5 turns a linear fog on.
    TDatosNiebla n;
    n.inicio = n.fin = 3;
    c.dc.SetFog(true, n);
    EXPECT_FALSE(glIsEnabled(GL_FOG));
    n.inicio = 1;
    n.fin = 5;
    c.dc.SetFog(true, n);
    EXPECT_TRUE(glIsEnabled(GL_FOG));
    GLint modo = 0;
    glGetIntegerv(GL_FOG_MODE, &modo);
    EXPECT_EQ(modo, GL_LINEAR);
    GLfloat fondo[4];
    glGetFloatv(GL_COLOR_CLEAR_VALUE, fondo);
    EXPECT_FLOAT_EQ(fondo[0], 0x77 / 256.0f);
}

TEST(ContextoGL, InterpolacionDeLineasConTiempo)
{
    vector3Dex p[3];
    p[0].p = vector3D(0, 0, 0);
    p[0].color = Color_RGB(0, 0, 0);
    p[0].tiempo = 10;
    p[1].p = vector3D(10, 0, 0);
    p[1].color = Color_RGB(100, 200, 50);
    p[1].tiempo = 20;
    p[2] = p[1];
    vector3Dex q;
    ASSERT_TRUE(Interpola_Punto_Tiempo(p, 0, 15, q));
    EXPECT_DOUBLE_EQ(q.p.x, 5);
    EXPECT_EQ(q.color, Color_RGB(50, 100, 25));
    EXPECT_FALSE(Interpola_Punto_Tiempo(p, 1, 20, q)); // same time: not interpolated
}

TEST(ContextoGL, TextoFueraDeLaVistaNoTocaLasListas)
{
    TEscenaPrueba e;
    ASSERT_TRUE(e.Abre());
    IDC_3D_Coords& c = e.visor.Camara();
    c.MakeCurrent();
    c.Actualiza();
    const int base = c.Base_Fuente;
    c.Base_Fuente = -1; // a text drawn would make the lists again
    vector3D lejos;
    c.Coord_a_Mundo(TPuntoCoord(7.5f, 46.5f), 0, lejos);
    c.Pinta_Texto_3D(lejos, "far");
    EXPECT_EQ(c.Base_Fuente, -1);
    c.Base_Fuente = base;
}

} // namespace
