// The view: a track of 200,000 points opened through the viewer's file opening into a
// viewer bound to no window, which makes the chart around it and fits the 800 x 600
// view to it; then closed again. The track is the document benchmark's GPX file
// (written by bench_document beside this program), which opens as a GPX session, and
// the same number of points in the own track format. And the refit alone. Times are
// wall-clock: a session is read in the slow-task runner's thread. The paint at
// 1920 x 1080 of the own-format track with 10,000 waypoints over it: the base layers,
// and the overlays over the reused base; and 1000 hover hit tests over that view.
// 1000 hit tests of the track alone at 1920 x 1080 (half the pixels beside its
// points), and its nearest point from the positions the paint indexed and by
// projecting every point, with the index's bytes per point; and the index's build by
// the first test after a paint. "zarvo-view pick X,Y
// --size 1920x1080 --repeat N" on the GPX file times one pixel's test from outside.
// The opens count the heap bytes the open track holds a point.
// "bench_view --write-gpx FILE" only writes that track as GPX (for
// bench/view_vs_gdal.sh).
#include "../tests/common/Visor_sin_ventana.h"
#include "app/settings/Config.h"
#include "app/view/Servicio_mapas_raster.h"
#include "data/Baliza.h"
#include "data/Cjto_balizas.h"
#include "drawing/Imagen_ig.h"
#include "data/Ruta.h"
#include "maps/raster/Instala_mapas_raster.h"
#include "tracks/Vol_gps.h"

#include "Entorno_bench.h"
#include "Vuelo_sintetico.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <malloc.h>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int Num_Puntos = 200000;
constexpr int Num_Balizas = 10000;
constexpr int Ancho_Pintado = 1920, Alto_Pintado = 1080;

struct TFichero : TCarpetaBench {
    TStringNomFitx trk, gpx;

    TFichero() : TCarpetaBench("view")
    {
        Crea_Config_Global();
        Instala_Mapas_Raster();
        trk = TStringNomFitx(DString((carpeta / "big.trk").c_str()));
        TVolGPS t(nullptr);
        Llena_Vuelo_Sintetico(t, Num_Puntos);
        DString e;
        if (!t.Guarda_Como(trk, e, nullptr)) std::fprintf(stderr, "%s\n", e.c_str());
        gpx = TStringNomFitx(DString((carpeta / "documento_200000.gpx").c_str()));
        const auto programa = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "bench_document";
        const std::string orden = "'" + programa.string() + "' --write-gpx '" + gpx.Std() + "'";
        if (std::system(orden.c_str()) != 0) std::fprintf(stderr, "cannot write %s\n", gpx.c_str());
    }
};

TFichero& Fichero()
{
    static TFichero f;
    return f;
}

// One heap arena for every thread, so that the counts below see what the slow-task
// thread allocates too.
const int Arena_Unica = mallopt(M_ARENA_MAX, 1);

// The bytes the heap holds now, large blocks (mapped apart) among them.
double Bytes_En_Uso()
{
    const struct mallinfo2 m = mallinfo2();
    return double(m.uordblks + m.hblkhd);
}

// Timed opens; the counter bytes_per_point is what the open track holds in the heap
// (its points and all it keeps), over its number of points.
void Abre_Y_Ajusta(benchmark::State& state, const TStringNomFitx& fichero)
{
    TVisorSinVentana visor(800, 600);
    double retenidos = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const double antes = Bytes_En_Uso();
        state.ResumeTiming();
        visor.Abre_Archivo(fichero, false, nullptr, nullptr, nullptr);
        if (visor.Vuelos.Vuelos.Num() != 1 || visor.Vuelos.Vuelo(0).Num() != Num_Puntos || visor.Sin_Referencia()) {
            state.SkipWithError("the track did not open into a fitted view");
            break;
        }
        state.PauseTiming();
        retenidos = Bytes_En_Uso() - antes;
        visor.Cierra_Elemento(&visor.Vuelos.Vuelo(0));
        visor.Cjto_Charts->Vacia();
        visor.Vista.Borra_Proyeccion();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * Num_Puntos);
    state.counters["bytes_per_point"] = retenidos / Num_Puntos;
}

void BM_OpenAndRefit(benchmark::State& state)
{
    Abre_Y_Ajusta(state, Fichero().gpx);
}
BENCHMARK(BM_OpenAndRefit)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_OpenAndRefit_TRK(benchmark::State& state)
{
    Abre_Y_Ajusta(state, Fichero().trk);
}
BENCHMARK(BM_OpenAndRefit_TRK)->Unit(benchmark::kMillisecond)->UseRealTime();

// The refit alone over the open track: the data extent, a new chart around it, the fit.
void BM_Refit(benchmark::State& state)
{
    TFichero& fichero = Fichero();
    TVisorSinVentana visor(800, 600);
    if (!visor.Abre_Archivo(fichero.trk, false, nullptr, nullptr, nullptr)) {
        state.SkipWithError("the track did not open");
        return;
    }
    for (auto _ : state) visor.Reencuadra(true, nullptr);
    state.SetItemsProcessed(state.iterations() * Num_Puntos);
}
BENCHMARK(BM_Refit)->Unit(benchmark::kMillisecond)->UseRealTime();

// A 1920 x 1080 view of the track with 10,000 waypoints spread over its extent,
// painted into an image that stands for the window.
struct TVistaPintada {
    TVisorSinVentana visor{Ancho_Pintado, Alto_Pintado};
    TImagenIG imagen;
    bool valida = false;

    explicit TVistaPintada(int num_balizas = Num_Balizas)
    {
        vol = dynamic_cast<TVolGPS*>(visor.Abre_Archivo(Fichero().trk, false, nullptr, nullptr, nullptr));
        if (!vol) return;
        auto* balizas = new TBalizas(&visor.Balizas);
        for (int i = 0; i < num_balizas; i++) {
            auto* b = new TBaliza(balizas);
            const TPuntVol& p = vol->Puntos.Elem(int(int64_t(i) * Num_Puntos / Num_Balizas));
            b->coord = p.Posicion;
            b->nombre.Formatea("W%05d", i);
            balizas->Anyadir_Baliza(b, -1, false);
        }
        visor.Balizas.balizas.Inserta(balizas);
        imagen.Crea(Ancho_Pintado, Alto_Pintado, 32);
        visor.Vista.SetHDC(imagen.Retorna_HDC());
        valida = true;
    }
    ~TVistaPintada() { visor.Vista.SetHDC(nullptr); }

    TVolGPS* vol = nullptr;
};

void BM_PaintBase(benchmark::State& state)
{
    TVistaPintada v;
    if (!v.valida) {
        state.SkipWithError("the track did not open");
        return;
    }
    for (auto _ : state) {
        v.visor.Vista.repintado_total = 1;
        v.visor.Pinta();
    }
    state.SetItemsProcessed(state.iterations() * (Num_Puntos + Num_Balizas));
}
BENCHMARK(BM_PaintBase)->Unit(benchmark::kMillisecond);

void BM_PaintOverlays(benchmark::State& state)
{
    TVistaPintada v;
    if (!v.valida) {
        state.SkipWithError("the track did not open");
        return;
    }
    v.visor.Pinta();
    for (auto _ : state) v.visor.Pinta();
    if (v.visor.Reusos_Base < int(state.iterations())) state.SkipWithError("the base was painted again");
}
BENCHMARK(BM_PaintOverlays)->Unit(benchmark::kMillisecond);

// 1000 hover hit tests over that view: each asks the finders in their order for the
// object under a pixel, as a pointer move does.
void BM_HoverHitTests(benchmark::State& state)
{
    constexpr int Num_Pruebas = 1000;
    TVistaPintada v;
    if (!v.valida) {
        state.SkipWithError("the track did not open");
        return;
    }
    v.visor.Pinta();
    std::mt19937 rng(5);
    std::uniform_int_distribution<int> x(0, Ancho_Pintado - 1), y(0, Alto_Pintado - 1);
    std::vector<TPointIG> puntos;
    for (int i = 0; i < Num_Pruebas; i++) puntos.emplace_back(x(rng), y(rng));
    for (auto _ : state) {
        int64_t sub = -1;
        for (const TPointIG& p : puntos) benchmark::DoNotOptimize(v.visor.Objeto_En_Punto(p, &sub));
    }
    state.SetItemsProcessed(state.iterations() * Num_Pruebas);
}
BENCHMARK(BM_HoverHitTests)->Unit(benchmark::kMillisecond);

// 1000 pixels of the painted track-only view, every other one beside a point.
std::vector<TPointIG> Pixeles_Track(TVistaPintada& v)
{
    std::mt19937 rng(9);
    std::uniform_int_distribution<int> x(0, Ancho_Pintado - 1), y(0, Alto_Pintado - 1), i(0, Num_Puntos - 1),
        d(-5, 5);
    std::vector<TPointIG> puntos;
    for (int k = 0; k < 1000; k++) {
        TPointIG p(x(rng), y(rng));
        if (k % 2 && v.visor.Vista.Coord_a_Pixel(v.vol->Punto(i(rng)).Posicion, p))
            p = {p.x + d(rng), p.y + d(rng)};
        puntos.push_back(p);
    }
    return puntos;
}

// Over the painted track-only view: the whole hit test, or only its nearest track
// point from the paint's positions or by projecting. The index is built by a first
// search before the timing.
enum class TPrueba { Objeto, Cercano, Proyectando };

void Prueba_Track(benchmark::State& state, TPrueba prueba)
{
    TVistaPintada v(0);
    if (!v.valida) {
        state.SkipWithError("the track did not open");
        return;
    }
    v.visor.Pinta();
    const std::vector<TPointIG> puntos = Pixeles_Track(v);
    int t = -1, i = -1;
    int64_t sub = -1;
    v.visor.Busca_Punto_Track_Cercano(puntos[0], t, i);
    for (auto _ : state)
        for (const TPointIG& p : puntos) {
            if (prueba == TPrueba::Objeto)
                benchmark::DoNotOptimize(v.visor.Objeto_En_Punto(p, &sub));
            else if (prueba == TPrueba::Cercano)
                benchmark::DoNotOptimize(v.visor.Busca_Punto_Track_Cercano(p, t, i));
            else
                benchmark::DoNotOptimize(v.visor.Busca_Punto_Track_Proyectando(p, t, i));
        }
    state.SetItemsProcessed(state.iterations() * int64_t(puntos.size()));
    state.counters["bytes_per_point"] = double(v.visor.Pantalla_Tracks.Bytes()) / Num_Puntos;
}

void BM_TrackHitTest(benchmark::State& state)
{
    Prueba_Track(state, TPrueba::Objeto);
}
BENCHMARK(BM_TrackHitTest)->Unit(benchmark::kMillisecond);

void BM_TrackNearestPoint(benchmark::State& state)
{
    Prueba_Track(state, TPrueba::Cercano);
}
BENCHMARK(BM_TrackNearestPoint)->Unit(benchmark::kMillisecond);

void BM_TrackNearestPointProjecting(benchmark::State& state)
{
    Prueba_Track(state, TPrueba::Proyectando);
}
BENCHMARK(BM_TrackNearestPointProjecting)->Unit(benchmark::kMillisecond);

// The first hit test after a paint: the index built from every point, then asked.
void BM_TrackIndexBuild(benchmark::State& state)
{
    TVistaPintada v(0);
    if (!v.valida) {
        state.SkipWithError("the track did not open");
        return;
    }
    v.visor.Pinta();
    const TPointIG p = Pixeles_Track(v)[1];
    int t = -1, i = -1;
    for (auto _ : state) {
        v.visor.Tracks_Pintados();
        benchmark::DoNotOptimize(v.visor.Busca_Punto_Track_Cercano(p, t, i));
    }
    state.SetItemsProcessed(state.iterations() * Num_Puntos);
}
BENCHMARK(BM_TrackIndexBuild)->Unit(benchmark::kMillisecond);

// The synthetic track as a GPX file.
bool Escribe_GPX(const char* fichero)
{
    Crea_Config_Global();
    TVolGPS t(nullptr);
    Llena_Vuelo_Sintetico(t, Num_Puntos);
    FILE* f = std::fopen(fichero, "w");
    if (!f) return false;
    std::fprintf(f, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<gpx version=\"1.1\" creator=\"bench\" "
                    "xmlns=\"http://www.topografix.com/GPX/1/1\">\n<trk><name>bench</name><trkseg>\n");
    for (int i = 0; i < t.Puntos.Num(); i++) {
        const TPuntoCoord& c = t.Puntos.Elem(i).Posicion;
        std::fprintf(f, "<trkpt lat=\"%.7f\" lon=\"%.7f\"></trkpt>\n", double(c.latitud), double(c.longitud));
    }
    std::fprintf(f, "</trkseg></trk></gpx>\n");
    return std::fclose(f) == 0;
}

} // namespace

int main(int argc, char** argv)
{
    return Main_Con_GPX(argc, argv, Escribe_GPX);
}
