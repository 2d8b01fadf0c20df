// Contour lines (interval 20 m) of 1201 x 1201 and 3601 x 3601 grids of hills and
// valleys, 30 m apart; also the first phase alone and, on a small grid, the chaining
// by the plain search of open ends against the index. The grids are written to
// ZARVO_BENCH_DIR (else the temporary folder) as zarvo_curvas_N.bil with its .hdr,
// so that bench_curvas.py can time gdal_contour on them.
#include "data/Curvas_nivel.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Node spacing in metres. Punto_Nodo and the XDIM and YDIM written by Guarda both use it, so the
// grid in memory and the file on disk lie in the same place.
constexpr double Lado = 30;
constexpr double Intervalo = 20;

// The heights are worked out once in the constructor and then served from z_, so a timed run pays
// for a lookup and not for the sines. Guarda writes that same buffer, so both programs contour
// identical numbers.
class TRejillaBench : public TRejillaAltitudes {
public:
    explicit TRejillaBench(int n) : n_(n), z_(size_t(n) * n)
    {
        for (int r = 0; r < n; r++)
            for (int c = 0; c < n; c++) {
                const double u = c / 97.0, v = r / 131.0;
                // The two waves add at most 1300 to either side of 1500, so the value stays within
                // 200 to 2800 and fits int16_t. The cast drops the fraction, leaving whole metres.
                z_[size_t(r) * n + c] =
                    int16_t(1500 + 800 * std::sin(u) * std::cos(v) + 500 * std::sin(0.37 * u + 1.3 * v));
            }
    }
    int Num_Filas() const override { return n_; }
    int Num_Columnas() const override { return n_; }
    double Altitud_Nodo(int c, int r) const override { return z_[size_t(r) * n_ + c]; }
    bool Punto_Nodo(int c, int r, vector3D& p) const override
    {
        // Row 0 is the northern edge. With n = 1201 it lies at y = (1201 - 0.5) * 30 = 36015 and
        // row 1200 at y = 15, while x starts at 15. Guarda writes the same corner as ULXMAP and
        // ULYMAP, so a change here must be made there too.
        p = vector3D(0.5 * Lado + c * Lado, (n_ - 0.5 - r) * Lado, Altitud_Nodo(c, r));
        return true;
    }
    const TProyeccion* Proyeccion() const override { return nullptr; }

    // Rows top-down, as the header says.
    void Guarda(const std::string& base) const
    {
        std::ofstream(base + ".bil", std::ios::binary)
            .write(reinterpret_cast<const char*>(z_.data()), std::streamsize(z_.size() * 2));
        // The stream prints doubles with six significant digits. That is just enough for the 3601
        // grid, whose ULYMAP is 108015; a corner with more digits would be rounded.
        std::ofstream(base + ".hdr") << "BYTEORDER I\nLAYOUT BIL\nNROWS " << n_ << "\nNCOLS " << n_
                                     << "\nNBANDS 1\nNBITS 16\nPIXELTYPE SIGNEDINT\nULXMAP " << 0.5 * Lado
                                     << "\nULYMAP " << (n_ - 0.5) * Lado << "\nXDIM " << Lado << "\nYDIM "
                                     << Lado << "\n";
    }

private:
    int n_;
    std::vector<int16_t> z_;
};

std::string Carpeta()
{
    const char* d = std::getenv("ZARVO_BENCH_DIR");
    // A variable that is set but empty counts as unset.
    return d && *d ? d : std::filesystem::temp_directory_path().string();
}

void BM_Curvas(benchmark::State& state)
{
    const int n = int(state.range(0));
    TRejillaBench rejilla(n);
    // Written ahead of the loop, so the disk work stays out of the timing.
    rejilla.Guarda(Carpeta() + "/zarvo_curvas_" + std::to_string(n));
    int lineas = 0;
    for (auto _ : state) {
        // A new drawing for each pass, so lines don't pile up from one pass to the next and the
        // count belongs to a single run.
        TDibujoVectorial dibujo;
        benchmark::DoNotOptimize(Genera_Curvas_Nivel(rejilla, dibujo, Intervalo, nullptr));
        lineas = dibujo.polilineas.Num();
    }
    state.counters["lines"] = lineas;
    state.SetItemsProcessed(state.iterations() * int64_t(n) * n);
}

void BM_Curvas_Piezas(benchmark::State& state)
{
    TRejillaBench rejilla(int(state.range(0)));
    size_t piezas = 0;
    for (auto _ : state) {
        std::vector<TLineaCelda> lista;
        benchmark::DoNotOptimize(Piezas_Curvas_Nivel(rejilla, Intervalo, lista, nullptr));
        piezas = lista.size();
    }
    state.counters["pieces"] = double(piezas);
}

void BM_Curvas_Encadenado(benchmark::State& state)
{
    TRejillaBench rejilla(301);
    std::vector<TLineaCelda> piezas;
    // The pieces are made once outside the loop: only the joining is timed, and both variants get
    // the same input.
    Piezas_Curvas_Nivel(rejilla, Intervalo, piezas, nullptr);
    for (auto _ : state) {
        TDibujoVectorial dibujo;
        benchmark::DoNotOptimize(Une_Piezas_Curvas(piezas, dibujo, nullptr, state.range(0) != 0));
    }
    state.SetLabel(state.range(0) ? "plain search" : "index");
}

} // namespace

BENCHMARK(BM_Curvas)->Arg(1201)->Arg(3601)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Curvas_Piezas)->Arg(3601)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Curvas_Encadenado)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
