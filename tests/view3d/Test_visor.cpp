/*
 * Drives the 3D viewer from start to painted frame and checks camera state, paint counts, OpenGL
 * state and captured pixels. Tests of pure camera or command logic build a bare TVisorPrueba,
 * while those that need a real context open a TEscenaPrueba with Abre and reach the camera through
 * it. Many use a table of cases and a loop, setting the camera again or comparing differences so
 * that one case does not disturb the next. ConfigGPS is shared between the tests, so a setting
 * changed here is put back at the end, and settings that the start-up reads are written before
 * Abre.
 */
#include "Visor_prueba.h"

#include "app/settings/Config.h"
#include "base/Warnings.h"
#include "drawing/Dib_ig.h"

#include <GL/gl.h>
#include <QImage>
#include <QTemporaryDir>

#include <cmath>
#include <numbers>
#include <vector>

namespace {

constexpr double Pi = std::numbers::pi;
// The camera's angles are in radians; the tables below give degrees and multiply by this.
constexpr double Grado = Pi / 180;

// At file scope because the callback is a plain function and can capture nothing; a test clears it
// before counting.
std::vector<int> avisos;
void Recoge_Aviso(void*, int32_t codigo, const char*, int32_t)
{
    avisos.push_back(codigo);
}

// A broken context and a null one must fail alike, with one 3002 warning per attempt. Repainting
// and resizing after the failed start have to be harmless, so the frame count stays at 0.
TEST(Visor, ContextoQueFallaDaAviso3002YNoPinta)
{
    avisos.clear();
    CallbackWarnings().Pon_Callback(Recoge_Aviso, nullptr);
    TDocumentoPrueba documento;
    TVisorPrueba visor;
    TRectCoord area;
    area.Set_Grados(6.49, 45.49, 6.51, 45.51);
    visor.Inicializa(&documento, area, false, 500);
    TContextoRoto roto;
    EXPECT_FALSE(visor.Inicia_3D(4, true, TRect(0, 0, 400, 300), &roto));
    EXPECT_FALSE(visor.Inicia_3D(4, true, TRect(0, 0, 400, 300), nullptr));
    EXPECT_EQ(avisos, (std::vector<int>{3002, 3002}));
    visor.Repintate(false, false);
    visor.Redimensiona(TRect(0, 0, 200, 100));
    EXPECT_EQ(visor.Pintados(), 0);
    EXPECT_FALSE(visor.Inicializado());
    // Unhook the collector, or warnings raised by later tests would still be added to avisos.
    CallbackWarnings().Pon_Callback(nullptr, nullptr);
}

TEST(Visor, FalloDelDriverParaTodoPintado)
{
    // The context is lost after the start: the first repaint marks the driver as
    // failed and none paints again, even after a resize.
    TEscenaPrueba e;
    ASSERT_TRUE(e.Abre());
    e.visor.Repintate(false, false);
    EXPECT_EQ(e.visor.Pintados(), 1);
    TContextoRoto roto;
    int bits = 0;
    DString error;
    // Bind a broken context under the started viewer.
    EXPECT_FALSE(e.visor.Camara().SetWindow(&roto, bits, 0, TRect(0, 0, 400, 300), 0, error));
    // Passes Haz_Actual on to the scene's real context until roto is set, so the loss can be
    // staged between two repaints of a viewer that has already painted.
    struct TContextoQueSeRompe : gl::TContextoGL {
        gl::TContextoGL* real;
        bool roto = false;
        bool Haz_Actual() override { return !roto && real->Haz_Actual(); }
        int Ancho() const override { return 400; }
        int Alto() const override { return 300; }
        unsigned Framebuffer() const override { return 0; }
        void Presenta() override {}
    } fragil;
    fragil.real = e.contexto.get();
    ASSERT_TRUE(e.visor.Camara().SetWindow(&fragil, bits, 0, TRect(0, 0, 400, 300), 0, error));
    e.visor.Repintate(false, false);
    EXPECT_EQ(e.visor.Pintados(), 2);
    fragil.roto = true;
    e.visor.Repintate(false, false);
    EXPECT_TRUE(e.visor.Fallo_Driver());
    EXPECT_NE(e.visor.estado.find("malfunction in the OpenGL drivers"), std::string::npos);
    // The context works again from here, yet the count must stay at 2: the driver failure is
    // remembered and neither the resize nor the repaint clears it.
    fragil.roto = false;
    e.visor.Redimensiona(TRect(0, 0, 300, 200));
    e.visor.Repintate(false, false);
    EXPECT_EQ(e.visor.Pintados(), 2);
    // The camera is still bound to fragil, a local that is destroyed before the scene is, so it
    // must be released while fragil is alive.
    e.visor.Camara().ReleaseWindow();
}

TEST(Visor, AnilloDeTiemposDePintado)
{
    TTiemposPintado t;
    t.Registra(0, 40);
    EXPECT_EQ(t.Media(), 40u); // one frame: its own duration
    // With the first frame that makes twelve, so the two oldest end ticks, 40 and 130, have
    // dropped out of the ring.
    for (uint32_t i = 1; i < 12; ++i) t.Registra(100 * i, 100 * i + 30);
    // Ten end ticks 230 .. 1130 kept: (1130 - 230) / 10.
    EXPECT_EQ(t.cuenta, 10);
    EXPECT_EQ(t.Media(), 90u);
    // A pause far beyond the last duration empties the ring.
    t.Registra(50000, 50010);
    // With the ring empty the mean falls back to the last frame's own duration, 50010 - 50000.
    EXPECT_EQ(t.Media(), 10u);
    EXPECT_EQ(t.cuenta, 0);
}

TEST(Visor, ModoDeArrastrePorBotonesYVista)
{
    TVisorPrueba v;
    // The right button wins over the left when both are down. In perspective alt or ctrl changes
    // what the left button does, and the middle button alone gives the same mode as ctrl with
    // left. The designated initialisers must keep the order in which TBotonesRaton declares its
    // fields.
    struct Caso {
        bool perspectiva;
        TBotonesRaton b;
        int modo;
    } casos[] = {
        {false, {.derecho = true}, 1},
        {false, {.izquierdo = true}, 2},
        {false, {.derecho = true, .izquierdo = true}, 1},
        {false, {}, 0},
        {true, {.izquierdo = true}, 4},
        {true, {.alt = true, .izquierdo = true}, 6},
        {true, {.ctrl = true, .izquierdo = true}, 5},
        {true, {.medio = true}, 5},
        {true, {.derecho = true}, 1},
    };
    for (const Caso& c : casos) {
        v.Camara().Perspectiva = c.perspectiva;
        EXPECT_EQ(v.Modo_Arrastre(c.b), c.modo);
    }
}

// Without perspective the pitch is kept between -90 degrees and 0, so 0.3 becomes 0; with
// perspective it may also rise to +90.
TEST(Visor, LimitesDeInclinacion)
{
    TVisorPrueba v;
    struct Caso {
        bool perspectiva;
        double cabeceo, limitado;
    } casos[] = {{false, 0.3, 0}, {true, 2.0, Pi / 2}, {true, -2.0, -Pi / 2}, {false, -2.0, -Pi / 2}};
    for (const Caso& c : casos) {
        v.Camara().Perspectiva = c.perspectiva;
        v.Camara().Cabeceo = c.cabeceo;
        v.Limita_Inclinacion();
        EXPECT_DOUBLE_EQ(v.Camara().Cabeceo, c.limitado);
    }
    // In space mode, not following, the lowest pitch is about -19.9 degrees.
    ConfigGPS->Space_3D_Enabled = true;
    v.Camara().Perspectiva = true;
    v.Camara().Cabeceo = -1.0;
    v.Limita_Inclinacion();
    EXPECT_NEAR(v.Camara().Cabeceo, -0.3473, 1e-4);
    ConfigGPS->Space_3D_Enabled = false;
}

TEST(Visor, PlanosDeCortePorAltura)
{
    TEscenaPrueba e;
    ASSERT_TRUE(e.Abre());
    IDC_3D_Coords& c = e.visor.Camara();
    c.Pon_Perspectiva();
    c.Distancia = 0;
    c.Cabeceo = 0;
    // The near and far planes step separately: from 4500 to 5000 the near one goes from 2 to 5
    // while the far one stays at 100000.
    struct Caso {
        double altura, cercano, lejano;
    } casos[] = {{12, 0.01, 100}, {3500, 1, 1000}, {4500, 2, 100000}, {5000, 5, 100000}, {200000, 40, 400000}};
    for (const Caso& k : casos) {
        c.Altitud_Referencia = k.altura;
        c.Actualiza();
        e.visor.Ajusta_Planos_Corte();
        EXPECT_DOUBLE_EQ(c.Plano_Cercano, k.cercano) << k.altura;
        EXPECT_DOUBLE_EQ(c.Plano_Lejano, k.lejano) << k.altura;
    }
}

TEST(Visor, ElevaSobreElTerreno)
{
    TVisorPrueba v;
    v.suelo = -19999; // no terrain: the ground is 0
    TPuntoCoord p(6.5f, 45.5f);
    double alt = 3, altura = 0;
    // The result tells whether the altitude was already high enough. Here 3 is under 0 + 10, so it
    // is raised to 10 and the call returns false; 50 below passes unchanged.
    EXPECT_FALSE(v.Eleva_Sobre_Terreno(p, alt, 10, &altura));
    EXPECT_DOUBLE_EQ(alt, 10);
    EXPECT_DOUBLE_EQ(altura, 10);
    alt = 50;
    EXPECT_TRUE(v.Eleva_Sobre_Terreno(p, alt, 10, &altura));
    EXPECT_DOUBLE_EQ(altura, 50);
    // Lowering the camera below the ground brings it back above it.
    v.suelo = 800;
    v.Camara().Altitud_Referencia = 802;
    v.Baja_Altura();
    EXPECT_DOUBLE_EQ(v.Camara().Altitud_Referencia, 800 + ConfigGPS->Minimum_Altitide_MovingMap.Valor());
}

TEST(Visor, PasosDeZoomSiguiendo)
{
    TEscenaPrueba e;
    ASSERT_TRUE(e.Abre());
    IDC_3D_Coords& c = e.visor.Camara();
    c.Pon_Perspectiva();
    c.Cabeceo = 1.0;
    // Positive amounts move away and negative ones divide by the same factor, so opposite steps
    // cancel out. An amount of 50 still counts as a full step of 120, giving 1.02, while 500 gives
    // 1 + 0.02 * 500 / 120 = 1.0833, so 1000 becomes about 1083.3.
    struct Caso {
        double cantidad, factor;
    } casos[] = {{50, 1.02}, {-50, 1 / 1.02}, {500, 1 + 0.02 * 500.0 / 120}, {-500, 1 / (1 + 0.02 * 500.0 / 120)}};
    for (const Caso& k : casos) {
        c.Pon_Distancia(1000);
        e.visor.Zoom(k.cantidad, true, false);
        EXPECT_NEAR(c.Distancia, 1000 * k.factor, 1e-9) << k.cantidad;
    }
    // Zooming in below the minimum distance ends the following.
    c.Pon_Distancia(e.visor.Distancia_Minima() * 1.01);
    // 1.01 / 1.0833 is about 0.93 of the minimum, so the limit is crossed in one step and the
    // distance drops to 0 instead of stopping at the minimum.
    e.visor.Zoom(-500, true, false);
    EXPECT_FALSE(c.Siguiendo);
    EXPECT_DOUBLE_EQ(c.Distancia, 0);
}

TEST(Visor, PasosDeGiroEInclinacion)
{
    TEscenaPrueba e;
    ASSERT_TRUE(e.Abre());
    IDC_3D_Coords& c = e.visor.Camara();
    c.Vista_Inicial();
    c.Pon_Perspectiva();
    c.Quita_Perspectiva(false); // not following: the plain signs
    c.Cabeceo = 0.5;
    // Expected changes in degrees. A repeated command, as from a held key, takes a smaller step:
    // 2/3 instead of 2 in pitch, 1 instead of 10 in heading.
    struct Caso {
        int id;
        bool repetida;
        double cabeceo, rumbo;
    } casos[] = {{1326, false, 2, 0}, {1326, true, 2.0 / 3, 0}, {1327, false, -2, 0},
                 {1336, false, 0, -10}, {1336, true, 0, -1}, {1337, false, 0, 10}};
    for (const Caso& k : casos) {
        // The camera keeps turning from case to case, so the change is measured from the values
        // just before the command.
        const double p = c.Cabeceo, r = c.Rumbo;
        ASSERT_TRUE(e.visor.Ejecuta_Comanda(k.id, k.repetida));
        EXPECT_NEAR(c.Cabeceo - p, k.cabeceo * Grado, 1e-12) << k.id;
        EXPECT_NEAR(c.Rumbo - r, k.rumbo * Grado, 1e-12) << k.id;
    }
    EXPECT_FALSE(e.visor.Ejecuta_Comanda(1308, false));
}

TEST(Visor, ValoresDeBarras)
{
    TVisorPrueba v;
    v.Camara().Rumbo = Pi;
    // The heading bar shows the heading less half a turn: Pi reads as 0, and writing 0.5 stores
    // 0.5 + Pi.
    EXPECT_DOUBLE_EQ(v.Retorna_Valor_Barra(1316), 0);
    v.Pon_Valor_Barra(1316, 0.5);
    EXPECT_DOUBLE_EQ(v.Camara().Rumbo, 0.5 + Pi);
    const int antes = v.repintados;
    v.Pon_Valor_Barra(1333, 4.0);
    EXPECT_DOUBLE_EQ(ConfigGPS->Velocidad.Valor(), 4.0);
    EXPECT_EQ(v.repintados, antes); // the replay speed repaints nothing
    ConfigGPS->Velocidad = 10.0;
    EXPECT_DOUBLE_EQ(v.Retorna_Valor_Barra(9999), 0);
}

TEST(Visor, GiroContinuoOscilaEntreLimites)
{
    struct Caso {
        bool perspectiva;
        double arriba, abajo;
    } casos[] = {{true, 70 * Grado, -70 * Grado}, {false, 0, -70 * Grado}};
    for (const Caso& k : casos) {
        TVisorPrueba v;
        v.Camara().Perspectiva = k.perspectiva;
        // Both starting values lie outside the range of pitches in radians, so the first step
        // replaces them.
        double maximo = -10, minimo = 10;
        for (int i = 0; i < 2000; ++i) {
            v.Paso_Giro_Continuo();
            maximo = std::max(maximo, v.Camara().Cabeceo);
            minimo = std::min(minimo, v.Camara().Cabeceo);
        }
        // The tight tolerance requires the swing to land on its limits: passing one by part of a
        // step would fail, and so would not reaching it within the 2000 steps.
        EXPECT_NEAR(maximo, k.arriba, 1e-12);
        EXPECT_NEAR(minimo, k.abajo, 1e-12);
    }
}

TEST(Visor, NieblaSoloMirandoPocoHaciaAbajo)
{
    // Fog in perspective: looking down steeply the frame is drawn without it.
    TEscenaPrueba e;
    ASSERT_TRUE(e.Abre());
    ConfigGPS->Use_3D_Fog = true;
    IDC_3D_Coords& c = e.visor.Camara();
    // The order matters: the first frame leaves fog enabled in the context, so the second shows
    // that a steep view turns it off and not merely that it was never on.
    for (double cabeceo : {0.2, -0.6}) {
        c.Cabeceo = cabeceo;
        c.MakeCurrent();
        e.visor.Pinta_Todo(c);
        const bool niebla = glIsEnabled(GL_FOG) == GL_TRUE;
        EXPECT_EQ(niebla, cabeceo > -0.5) << cabeceo;
    }
    ConfigGPS->Use_3D_Fog = false;
}

TEST(Visor, TexturasDeLasSuperposiciones)
{
    // The program's own 32-bit pictures become textures; a logo named in the
    // settings that does not exist gives the wide logo.
    ConfigGPS->Logo_3D_Name = "/no/such/logo.png";
    TEscenaPrueba e;
    ASSERT_TRUE(e.Abre());
    EXPECT_TRUE(e.visor.Textura_Volante().Creada());
    EXPECT_TRUE(e.visor.Textura_Diana().Creada());
    EXPECT_TRUE(e.visor.Textura_Logo().Creada());
    EXPECT_TRUE(e.visor.Hay_Logo());
    EXPECT_EQ(e.visor.Textura_Logo().Ancho, 256);
    ConfigGPS->Logo_3D_Name = "";
}

TEST(Visor, PanoramaDelCieloGiraConElRumbo)
{
    // A panorama red on its left half and blue on its right: its top-left pixel
    // becomes the clear colour; one heading turn runs over it four times, so a
    // quarter turn shows the same colour in the middle of the band and an eighth
    // the other half.
    QTemporaryDir carpeta;
    QImage dibujo(64, 32, QImage::Format_RGB32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 64; ++x) dibujo.setPixel(x, y, x < 32 ? qRgb(220, 0, 0) : qRgb(0, 0, 220));
    // A colour found nowhere else in the picture, so the clear colour can only have come from this
    // pixel. PNG is lossless, so it is read back exactly, with green 200 as 0xC8.
    dibujo.setPixel(0, 0, qRgb(0, 200, 0));
    const QString fichero = carpeta.filePath("cielo.png");
    ASSERT_TRUE(dibujo.save(fichero));
    ConfigGPS->Tipo_Fondo_3D = 2;
    ConfigGPS->Dibujo_Fondo_3D = fichero.toUtf8().constData();
    TEscenaPrueba e;
    ASSERT_TRUE(e.Abre());
    EXPECT_TRUE(e.visor.Textura_Fondo().Creada());
    EXPECT_EQ(e.visor.Color_Limpiar().color, 0x00C800u);
    IDC_3D_Coords& c = e.visor.Camara();
    c.Pon_Perspectiva();
    c.Cabeceo = 0;
    c.Altitud_Referencia = 1000;
    // Heading 22.5 degrees puts the band's middle a quarter into the picture.
    auto Color_Centro = [&](double rumbo) {
        c.Rumbo = rumbo * Grado;
        e.visor.Repintate(false, false);
        TDibIG cuadro;
        EXPECT_TRUE(c.MakeCurrent() && c.Captura(cuadro));
        const TColorIG p = cuadro.Retorna_Pixel(200, 225);
        // Thresholds leave room for small colour changes in drawing; anything else, the green
        // clear colour included, gives '?' and fails the comparison.
        return p.Rojo() > 200 && p.Azul() < 20 ? 'r' : p.Azul() > 200 && p.Rojo() < 20 ? 'b' : '?';
    };
    EXPECT_EQ(Color_Centro(22.5), 'r');
    EXPECT_EQ(Color_Centro(112.5), 'r');
    EXPECT_EQ(Color_Centro(67.5), 'b');
    ConfigGPS->Tipo_Fondo_3D = 0;
    ConfigGPS->Dibujo_Fondo_3D = "";
}

} // namespace
