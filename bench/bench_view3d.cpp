// The 3-D view on llvmpipe at 1920 x 1080 in a headless context: one frame of the
// viewer over a 2 km area (background, ground lines, axes), the same frame with the
// primitives of "zarvo-3d primitives" over it, and 1000 3-D texts at random
// positions around the camera (the font lists made once). Each iteration ends with
// glFinish, so the time is the rendering's, not only the calls'.
#include "../tests/common/Documento_sin_vista.h"
#include "../tests/tools/zarvo-3d/Escena_primitivas.h"
#include "../tests/view3d/Visor_sin_ventana_3d.h"
#include "Entorno_bench.h"
#include "app/settings/Config.h"
#include "coords/Punto_proy.h"
#include "drawing/Dib_ig.h"
#include "drawing/Rect4_ig.h"
#include "platform/gl/Contexto_gl.h"

#include <GL/gl.h>
#include <QGuiApplication>

#include <memory>
#include <random>

namespace {

struct TEscenaBench {
    std::unique_ptr<gl::TContextoGL> contexto;
    TDocumentoSinVista documento;
    TVisor3D_Sin_Ventana visor;
    TTexturaIG textura;
    vector3D origen;

    bool Abre()
    {
        std::string error;
        contexto = gl::Crea_Contexto_EGL(1920, 1080, error);
        if (!contexto) return false;
        TRectCoord area;
        area.Set_Grados(6.49, 45.49, 6.51, 45.51);
        visor.Inicializa(&documento, area, false, 1400);
        if (!visor.Inicia_3D(4, true, TRect(0, 0, 1920, 1080), contexto.get())) return false;
        IDC_3D_Coords& c = visor.Camara();
        c.Rumbo = 200 * 3.14159265358979 / 180;
        c.Cabeceo = 35 * 3.14159265358979 / 180;
        TDibIG dib;
        Dibujo_Prueba(dib);
        DString texto;
        c.MakeCurrent();
        c.Coord_a_Mundo(c.Coord_Referencia, c.Altitud_Referencia, origen);
        return c.Crea_Textura(dib, nullptr, 24, 0, textura, texto);
    }
};

TEscenaBench& Escena()
{
    static TCarpetaBench carpeta("view3d");
    static int argc = 1;
    static char nombre[] = "bench_view3d";
    static char* argv[] = {nombre, nullptr};
    static QGuiApplication* aplicacion = [] {
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        Crea_Config_Global();
        return new QGuiApplication(argc, argv);
    }();
    (void)aplicacion;
    static TEscenaBench escena;
    static const bool abierta = escena.Abre();
    if (!abierta) std::fprintf(stderr, "no headless OpenGL context\n");
    return escena;
}

void BM_Fotograma(benchmark::State& state)
{
    TEscenaBench& e = Escena();
    for (auto _ : state) {
        e.visor.Repintate(false, false);
        glFinish();
    }
}
BENCHMARK(BM_Fotograma)->Unit(benchmark::kMillisecond);

void BM_Primitivas(benchmark::State& state)
{
    TEscenaBench& e = Escena();
    for (auto _ : state) {
        e.visor.Repintate(false, false);
        Pinta_Primitivas(e.visor.Camara(), e.origen, e.textura);
        glFinish();
    }
}
BENCHMARK(BM_Primitivas)->Unit(benchmark::kMillisecond);

void BM_Textos_1000(benchmark::State& state)
{
    TEscenaBench& e = Escena();
    std::mt19937 azar(3);
    std::uniform_real_distribution<double> d(-600, 600);
    std::vector<vector3D> puntos;
    for (int i = 0; i < 1000; ++i) puntos.push_back(e.origen + vector3D(d(azar), d(azar), std::fabs(d(azar)) / 3));
    for (auto _ : state) {
        e.visor.Repintate(false, false);
        IDC_3D_Coords& c = e.visor.Camara();
        c.SetColor(0x202020);
        for (const vector3D& p : puntos) c.Pinta_Texto_3D(p, "Waypoint 123");
        glFinish();
    }
}
BENCHMARK(BM_Textos_1000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
