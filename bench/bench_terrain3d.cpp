// The terrain of the 3-D view on llvmpipe at 1920 x 1080 over a 4000 x 4000 grid of
// 30 m (an analytic ridge and peak, in memory) draped with a calibrated 4000 x 4000
// map picture: one frame with the default quad layers, textured; the rebuild of
// each layer (sampling, borders, colours and its map texture, as the terrain thread
// does it); the map texture of the finest layer alone; the peak memory of the
// process is the counter "peak_MB" of each row.
#include "../tests/common/Documento_sin_vista.h"
#include "../tests/view3d/Visor_sin_ventana_3d.h"
#include "Entorno_bench.h"
#include "Terreno_analitico_bench.h"
#include "app/settings/Config.h"
#include "app/view/Servicio_mapas_raster.h"
#include "maps/raster/Instala_mapas_raster.h"
#include "drawing/Dib_ig.h"
#include "drawing/Rect4_ig.h"
#include "platform/gl/Contexto_gl.h"
#include "terrain/Dem.h"
#include "terrain/Relieve.h"
#include "terrain/Relieves.h"
#include "view3d/Modelo_montanyas_3d.h"
#include "view3d/Quads_capa_total.h"
#include "view3d/Textura_coords.h"

#include <GL/gl.h>
#include <QGuiApplication>
#include <QImage>

#include <cmath>
#include <fstream>
#include <memory>

namespace {

// A checkerboard picture over the grid with its OziExplorer calibration.
std::string Mapa(const std::filesystem::path& carpeta)
{
    QImage imagen(Lado, Lado, QImage::Format_RGB32);
    for (int y = 0; y < Lado; ++y) {
        auto* fila = reinterpret_cast<uint32_t*>(imagen.scanLine(y));
        // The squares are 100 pixels wide: at x = 150, y = 50 the sum of the quotients is 1, odd,
        // which gives the first colour, and at x = 150, y = 150 it is 2, which gives the second.
        for (int x = 0; x < Lado; ++x) fila[x] = ((x / 100 + y / 100) % 2) ? 0xFFD04020u : 0xFF2040D0u;
    }
    // The calibration file names the picture without a folder, so both have to be written to the
    // same one.
    imagen.save(QString::fromStdString((carpeta / "mapa.png").string()));
    const double e0 = X0, n1 = Y0 + Lado * Celda, e1 = X0 + Lado * Celda, n0 = Y0;
    std::ofstream f(carpeta / "mapa.map", std::ios::binary);
    f << "OziExplorer Map Data File Version 2.2\r\ntest\r\nmapa.png\r\n1 ,Map Code,\r\n"
         "WGS 84,WGS 84,   0.0000,   0.0000,WGS 84\r\nReserved 1\r\nReserved 2\r\nMagnetic Variation,,,E\r\n"
         "Map Projection,(UTM) Universal Transverse Mercator,PolyCal,No,AutoCalOnly,No,BSBUseWPX,No\r\n";
    // Each row pairs a pixel corner with its easting and northing, clockwise from the upper left.
    // Pixel rows grow downwards, so row 0 takes the north edge n1 and row Lado the south edge n0.
    // One pixel covers one grid cell: 4000 pixels of 30 m make 120 km a side.
    const double puntos[4][4] = {{0, 0, e0, n1}, {Lado, 0, e1, n1}, {Lado, Lado, e1, n0}, {0, Lado, e0, n0}};
    // The point table has 30 lines. The first four carry the corners and the other 26 keep their
    // number but leave the coordinates blank.
    for (int i = 0; i < 30; ++i) {
        char linea[200];
        if (i < 4)
            std::snprintf(linea, sizeof linea,
                          "Point%02d,xy,%5d,%5d,in, deg,    ,        ,N,    ,        ,E, grid,   32,%12.1f,%12.1f,N\r\n",
                          i + 1, int(puntos[i][0]), int(puntos[i][1]), puntos[i][2], puntos[i][3]);
        else
            std::snprintf(linea, sizeof linea,
                          "Point%02d,xy,     ,     ,in, deg,    ,        ,,    ,        ,, grid,   ,           ,           ,\r\n",
                          i + 1);
        f << linea;
    }
    f << "Projection Setup,,,,,,,,,,\r\nMM0,Yes\r\nMOP,Map Open Position,0,0\r\nIWH,Map Image Width/Height," << Lado << ","
      << Lado << "\r\n";
    return (carpeta / "mapa.map").string();
}

// Members are destroyed in reverse order, so the GL context, declared first, outlives the viewer
// and the document. Keep it first if members are added.
struct TEscenaTerreno {
    std::unique_ptr<gl::TContextoGL> contexto;
    TDocumentoSinVista documento;
    TVisor3D_Sin_Ventana visor;

    // Builds the scene in order of dependence: relief and map go into the document, the context is
    // created, and then the viewer starts on both. It returns false at the first step that fails
    // and leaves the rest undone.
    bool Abre(const std::filesystem::path& carpeta)
    {
        documento.Relieves->Anyade(Relieve_Analitico());
        // The pointer owns the map until the document's set has accepted it, so a failed open or
        // insertion destroys it on return.
        std::unique_ptr<TInterfazMapa> chart(Fabrica_Mapas_Raster().Crea_Mapa(documento.Cjto_Charts.get()));
        DString texto;
        bool falta = false;
        if (!chart || !chart->Abre(Mapa(carpeta).c_str(), texto, nullptr) ||
            !documento.Cjto_Charts->Anyade_Chart(chart.get(), 1, texto, falta, nullptr)) {
            std::fprintf(stderr, "map: %s\n", texto.c_str());
            return false;
        }
        // The set has taken the map by now; keeping ownership here as well would delete it twice.
        chart.release();
        std::string error;
        contexto = gl::Crea_Contexto_EGL(1920, 1080, error);
        if (!contexto) return false;
        // The area comes from the relief added above, so it can't be computed earlier.
        TRectCoord area;
        documento.Relieves->Calcula_Extension(area);
        visor.Inicializa(&documento, area, false, 6000);
        if (!visor.Inicia_3D(4, true, TRect(0, 0, 1920, 1080), contexto.get())) return false;
        IDC_3D_Coords& c = visor.Camara();
        c.Pon_Perspectiva();
        c.Pon_Distancia(15000);
        c.Rumbo = 3.5;
        c.Cabeceo = 0.4;
        // The textures order of the creation, run here, and its upload.
        TQuadsCapaTotal& cadena = visor.Modelo().Cadena();
        // The chain's own thread is stopped first, so that it doesn't work on the layers while
        // their textures are made here.
        if (cadena.Thread()) cadena.Para_Thread();
        cadena.Crea_Texturas(documento, &c, false, false, nullptr);
        DString e;
        return cadena.Crea_Texturas_GL(c, e);
    }
};

// Returns the one scene that all the benchmarks share, built on the first call. The statics are
// initialised from top to bottom: the folder must exist before the scene writes its map there, and
// the application and map formats must be ready before the scene opens.
TEscenaTerreno& Escena()
{
    static TCarpetaBench carpeta("terrain3d");
    // QGuiApplication keeps references to argc and argv, so they are static to remain valid as
    // long as it does.
    static int argc = 1;
    static char nombre[] = "bench_terrain3d";
    static char* argv[] = {nombre, nullptr};
    static QGuiApplication* aplicacion = [] {
        // The zero keeps a platform already chosen in the environment. Qt reads this variable when
        // the application is constructed, so it has to be set before that.
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        Crea_Config_Global();
        Instala_Mapas_Raster();
        Instala_Terrenos();
        return new QGuiApplication(argc, argv);
    }();
    (void)aplicacion;
    static TEscenaTerreno escena;
    static const bool abierta = escena.Abre(carpeta.carpeta);
    if (!abierta) std::fprintf(stderr, "the terrain scene did not open\n");
    return escena;
}

void BM_Fotograma_Texturado(benchmark::State& state)
{
    TEscenaTerreno& e = Escena();
    for (auto _ : state) {
        e.visor.Repintate(false, false);
        // GL calls may return before the drawing is done; waiting here makes the measured time
        // cover the whole frame.
        glFinish();
    }
    state.counters["layers"] = e.visor.Modelo().Cadena().Num_Capas();
    state.counters["nodes"] = e.visor.Modelo().Num_Elementos();
    // This is the peak of the whole process, so a row can't show less than the rows run before it.
    state.counters["peak_MB"] = Memoria_Pico_MB();
}
BENCHMARK(BM_Fotograma_Texturado)->Unit(benchmark::kMillisecond);

void BM_Regenera_Capa(benchmark::State& state)
{
    TEscenaTerreno& e = Escena();
    TQuadsCapa* capa = &e.visor.Modelo().Cadena();
    // Argument 1 is the head of the chain and each further unit goes one child down, so 3 takes
    // two steps. The walk stops at the last layer, so on a shorter chain the larger arguments
    // measure that layer again.
    for (int i = 1; i < state.range(0) && capa->hija; ++i) capa = capa->hija;
    const vector2D centro((capa->extension.left + capa->extension.right) / 2,
                          (capa->extension.top + capa->extension.bottom) / 2);
    for (auto _ : state) {
        capa->Orden_Regeneracion_Thread(centro, e.documento, nullptr, nullptr, false);
        // The frame drawn after each rebuild is left out of the measured time.
        state.PauseTiming();
        e.visor.Repintate(false, false);
        state.ResumeTiming();
    }
    state.counters["spacing_m"] = capa->dx;
    state.counters["peak_MB"] = Memoria_Pico_MB();
}
BENCHMARK(BM_Regenera_Capa)->DenseRange(1, 6)->Unit(benchmark::kMillisecond);

void BM_Textura_Capa_Fina(benchmark::State& state)
{
    TEscenaTerreno& e = Escena();
    TQuadsCapa* capa = e.visor.Modelo().Cadena().Ultima_Capa();
    TTexturaCoords t;
    DString error;
    for (auto _ : state)
        capa->Crea_Textura_Chart(nullptr, t, capa->extension, false, e.documento, e.visor.Proyeccion_Mundo(), nullptr,
                                 error, nullptr);
    // Width of the texture left by the last pass, or 0 if there is no picture.
    state.counters["side"] = t.dib ? t.dib->Retorna_Ancho() : 0;
    state.counters["peak_MB"] = Memoria_Pico_MB();
}
BENCHMARK(BM_Textura_Capa_Fina)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
