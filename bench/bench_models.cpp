// 3-D models: reading a 3DS file of 100 000 faces (two meshes of 50 000) in
// process, the whole "zarvo-3d model-info" process on it beside "assimp info -r"
// on the same file in the same run, and one frame of the depth-ordered list with 20
// textured models (a textured surface of revolution, extrusion and quads) over the
// view on llvmpipe at 1280 x 720, ended by glFinish.
#include "../tests/common/Documento_sin_vista.h"
#include "../tests/view3d/Visor_sin_ventana_3d.h"
#include "Entorno_bench.h"
#include "app/settings/Config.h"
#include "base/Fichero_ulx.h"
#include "coords/Punto_proy.h"
#include "drawing/Dib_ig.h"
#include "drawing/Rect4_ig.h"
#include "platform/gl/Contexto_gl.h"
#include "view3d/Lista_objetos_z.h"
#include "view3d/Objetos_3d.h"

#include <GL/gl.h>
#include <QGuiApplication>

#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace {

namespace fs = std::filesystem;

// Wraps data as a 3DS chunk: a two-byte id, low byte first, and a four-byte length that includes
// this 6-byte header, so empty data gives length 6. The length is copied in the machine's byte
// order, which fits the format on a little-endian machine. Inner chunks must be complete before
// they are wrapped, since the outer length counts them.
std::string Trozo(int id, const std::string& datos)
{
    std::string r(6, '\0');
    const uint32_t n = uint32_t(6 + datos.size());
    r[0] = char(id & 0xFF);
    r[1] = char(id >> 8);
    std::memcpy(&r[2], &n, 4);
    return r + datos;
}

// The type of the argument decides how many bytes are written, so the casts at the calls are part
// of the file format: a count must go in as uint16_t and a coordinate as float.
template <class T> void Pon(std::string& s, T v)
{
    s.append(reinterpret_cast<const char*>(&v), sizeof v);
}

// A wavy grid of n x n vertices and 2 (n - 1)^2 faces, trimmed to `caras`.
std::string Malla(int n, int caras, float x0)
{
    std::string v, c;
    // Counts and indices are 16-bit, which limits a mesh to 65535 vertices. A side of 160 gives
    // 25600 vertices and room for 2 * 159 * 159 = 50562 faces, enough for the 50000 asked for.
    Pon(v, uint16_t(n * n));
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
            Pon(v, x0 + float(i));
            Pon(v, float(j));
            Pon(v, float(0.5 * std::sin(i * 0.3) * std::cos(j * 0.2)));
        }
    Pon(c, uint16_t(caras));
    for (int k = 0; k < caras; ++k) {
        // Two consecutive faces share grid square q, with corner vertex a at row i and column j.
        // For n = 160 and k = 321, q is 160, i and j are 1 and a is 161; k is odd, so the second
        // triangle 162, 321, 322 is written.
        const int q = k / 2, i = q / (n - 1), j = q % (n - 1), a = i * n + j;
        const uint16_t t[2][3] = {{uint16_t(a), uint16_t(a + n), uint16_t(a + 1)},
                                  {uint16_t(a + 1), uint16_t(a + n), uint16_t(a + n + 1)}};
        for (uint16_t x : t[k % 2]) Pon(c, x);
        // Each 3DS face ends with a 16-bit flags word after its three indices. Without it the
        // reader would take the next face from the wrong offset.
        Pon(c, uint16_t(0));
    }
    // The length 6 is given so that the terminating null stays in the string; the format needs it
    // to end the object's name.
    return Trozo(0x4000, std::string("malla\0", 6) + Trozo(0x4100, Trozo(0x4110, v) + Trozo(0x4120, c)));
}

struct TDatosBench {
    TCarpetaBench carpeta{"models"};
    fs::path grande, modelo;
    TDatosBench()
    {
        const fs::path d = fs::temp_directory_path() / ("zarvo_bench_models_" + std::to_string(::getpid()));
        fs::create_directories(d);
        grande = d / "grande.3ds";
        // The second mesh starts at x = 200, clear of the first, which ends at 159. The unnamed
        // stream closes at the end of the statement, so the file is complete before anything reads
        // it.
        std::ofstream(grande, std::ios::binary) << Trozo(0x4D4D, Trozo(0x3D3D, Malla(160, 50000, 0) + Malla(160, 50000, 200)));
        TDibIG dib;
        dib.Crea(128, 128, 24, 0, nullptr);
        // A checkerboard of 16-pixel squares, starting with the light colour at 0, 0.
        for (int y = 0; y < 128; ++y)
            for (int x = 0; x < 128; ++x) dib.Pon_Pixel(x, y, ((x / 16 + y / 16) % 2) ? Color_RGB(220, 60, 40) : Color_RGB(240, 230, 200));
        dib.Guarda_BMP((d / "t.bmp").c_str());
        // The model names its texture without a folder, so it is written beside t.bmp.
        modelo = d / "m.3di";
        std::ofstream(modelo) << "TEXTURET=t.bmp\n"
                                 "REVOLUTION=[0,0,0]|[0,0,1]|[1,0,0]:[1.5,0,1]:[0.8,0,2]:[0.2,0,3]\n"
                                 "XTRUSION=[0,0,0]|[0,0,0]:[0.3,0,0]:[0.3,0.3,0]|[2,0,0]:1:[2,0,2]:0.3:[2,0,4]:1\n"
                                 "QUAD=[-2,0,0]:[-1,0,0]:[-1,0,1]:[-2,0,1]\nSPHERE=[0,0,3.5]:0.5\n";
    }
};

// The settings and, for the view's fonts, an application without a window.
TDatosBench& Datos()
{
    // QGuiApplication keeps references to the argument count and list, so they are static like the
    // application itself.
    static char nombre[] = "bench_models";
    static char* argumentos[] = {nombre, nullptr};
    static int cuenta = 1;
    // The comma expression fixes the order: the platform is chosen, then the settings are created,
    // and only then does the next static build the application. An already set QT_QPA_PLATFORM is
    // kept.
    static const bool preparado = (setenv("QT_QPA_PLATFORM", "offscreen", 0), Crea_Config_Global(), true);
    static QGuiApplication aplicacion(cuenta, argumentos);
    (void)preparado;
    static TDatosBench datos;
    return datos;
}

void BM_Lee_3DS_100000(benchmark::State& state)
{
    const TDatosBench& d = Datos();
    for (auto _ : state) {
        TObjeto3D o;
        DString mensaje;
        // The face count is checked as well, 50000 from each mesh, so that a file read in part
        // does not pass for a fast reading.
        if (!o.Abre(d.grande.c_str(), mensaje) || o.Num_Elementos() != 100000) state.SkipWithError("read failed");
    }
}
BENCHMARK(BM_Lee_3DS_100000)->Unit(benchmark::kMillisecond);

// The whole processes, one run each an iteration.
void Proceso(benchmark::State& state, const std::string& orden)
{
    // std::system waits for the command to end. The shell it starts is part of the time, equally
    // for both programs compared.
    for (auto _ : state)
        if (std::system((orden + " > /dev/null 2>&1").c_str()) != 0) state.SkipWithError(orden.c_str());
}

void BM_Proceso_Zarvo_Model_Info(benchmark::State& state)
{
    // In a build with the address sanitizer a leak report would make the exit status nonzero and
    // be taken for a failed run, so leak detection is turned off.
    Proceso(state, std::string("ASAN_OPTIONS=detect_leaks=0 ") + ZARVO_BIN_DIR + "/zarvo-3d model-info " +
                       Datos().grande.string());
}
BENCHMARK(BM_Proceso_Zarvo_Model_Info)->Unit(benchmark::kMillisecond);

void BM_Proceso_Assimp_Info(benchmark::State& state)
{
    if (std::system("command -v assimp > /dev/null") != 0) {
        state.SkipWithError("assimp missing");
        return;
    }
    Proceso(state, "assimp info " + Datos().grande.string() + " -r");
}
BENCHMARK(BM_Proceso_Assimp_Info)->Unit(benchmark::kMillisecond);

void BM_Fotograma_20_Modelos(benchmark::State& state)
{
    const TDatosBench& d = Datos();
    std::string error;
    // Declared before the view and the model, so it is destroyed after them and outlives whatever
    // they hold in it.
    auto contexto = gl::Crea_Contexto_EGL(1280, 720, error);
    if (!contexto) {
        state.SkipWithError("no headless OpenGL context");
        return;
    }
    TDocumentoSinVista documento;
    TVisor3D_Sin_Ventana visor;
    TRectCoord area;
    area.Set_Grados(6.49, 45.49, 6.51, 45.51);
    // The ground lines and their axis labels stay out: the models alone are timed.
    visor.pinta_suelo = false;
    visor.Inicializa(&documento, area, false, 300);
    if (!visor.Inicia_3D(4, true, TRect(0, 0, 1280, 720), contexto.get())) {
        state.SkipWithError("the view did not start");
        return;
    }
    TObjeto3D modelo;
    DString mensaje;
    if (!modelo.Abre(d.modelo.c_str(), mensaje)) {
        state.SkipWithError(mensaje.c_str());
        return;
    }
    IDC_3D_Coords& c = visor.Camara();
    vector3D o;
    for (auto _ : state) {
        visor.Repintate(false, false);
        c.MakeCurrent();
        c.Coord_a_Mundo(c.Coord_Referencia, c.Altitud_Referencia, o);
        // Five columns and four rows, 30 units apart and centred on the reference point. Model 7
        // is in column 2 and row 1, at offset 0, -15. Each one also gets its own angle, 0.3 * i.
        for (int i = 0; i < 20; ++i)
            visor.Objetos_Z().Anyadir(&modelo, o + vector3D(30.0 * (i % 5) - 60, 30.0 * (i / 5) - 45, 0), 0.3 * i, 4, 0,
                                      i / 20.0, nullptr, nullptr);
        visor.Pinta_Objetos_Z(c);
        // OpenGL may return before the drawing is done. Waiting here puts the whole rendering of
        // the frame into the time.
        glFinish();
        // The same 20 models are added again in the next frame, so the list is emptied to keep
        // them from piling up.
        visor.Objetos_Z().Vacia();
    }
    // Ends the view while its context still exists.
    visor.Finaliza_3D(false);
}
BENCHMARK(BM_Fotograma_20_Modelos)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
