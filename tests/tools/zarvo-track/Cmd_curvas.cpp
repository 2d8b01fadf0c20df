// zarvo-track contours: contour lines of an ESRI ASCII grid (nodes at the cell
// centres, the first row northmost, NODATA samples passed as -32768), one line per
// polyline of the drawing and a total.
#include "Runner.h"

#include "data/Curvas_nivel.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

// A height grid read from text, with row 0 at the north. The samples lie row by row in just one of
// two vectors: while z_ is empty they are in enteros_, and afterwards all of them are in z_.
class TRejillaAscii : public TRejillaAltitudes {
public:
    bool Lee(const std::string& path, std::string& error)
    {
        std::ifstream f(path);
        if (!f) return (error = "cannot read " + path), false;
        std::map<std::string, double> cabecera;
        std::string clave;
        // Header lines are a word and a number; the samples follow.
        while (f >> std::ws && std::isalpha(f.peek())) {
            double v;
            if (!(f >> clave >> v)) return (error = "bad header line in " + path), false;
            // Keys are lowered so that NCOLS and ncols are the same; a repeated key keeps its last
            // value.
            for (char& c : clave) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            cabecera[clave] = v;
        }
        for (const char* k : {"ncols", "nrows", "cellsize"})
            if (!cabecera.count(k)) return (error = std::string("missing ") + k), false;
        columnas_ = static_cast<int>(cabecera["ncols"]);
        filas_ = static_cast<int>(cabecera["nrows"]);
        lado_ = cabecera["cellsize"];
        // Writing the test as !(lado_ > 0) also refuses a NaN, which lado_ <= 0 would let through.
        if (columnas_ < 1 || filas_ < 1 || columnas_ > 100000 || filas_ > 100000 || !(lado_ > 0))
            return (error = "bad grid size"), false;
        const bool centro = cabecera.count("xllcenter") != 0;
        // Nodes are cell centres, so a corner is moved by half a cell: corner 100 with cell size
        // 10 gives 105. The presence of xllcenter decides for both axes.
        x0_ = centro ? cabecera["xllcenter"] : cabecera["xllcorner"] + lado_ / 2;
        y0_ = centro ? cabecera["yllcenter"] : cabecera["yllcorner"] + lado_ / 2;
        const bool hay_nodata = cabecera.count("nodata_value") != 0;
        const double nodata = hay_nodata ? cabecera["nodata_value"] : 0;
        // Widened before multiplying, since the largest sides allowed give a product beyond an
        // int.
        const size_t n = static_cast<size_t>(columnas_) * filas_;
        // Whole heights of 16 bits are kept as such (a quarter of the memory), the
        // grid going over to doubles at the first sample that is not one.
        enteros_.reserve(n);
        for (size_t i = 0; i < n; i++) {
            double z;
            if (!(f >> z)) return (error = "too few samples in " + path), false;
            // Replaced before the test below. The mark fits in 16 bits, so gaps alone do not push
            // the grid over to doubles.
            if (hay_nodata && z == nodata) z = -32768;
            // Negative zero counts as not whole, since an integer would lose its sign. With
            // samples 12, 13 and 13.5, the first two go to enteros_; at the third they are copied
            // to z_ and 13.5 is added. From then on z_ is not empty and takes every sample.
            if (!z_.empty() || z != std::trunc(z) || z < -32768 || z > 32767 || (z == 0 && std::signbit(z))) {
                if (z_.empty()) {
                    z_.reserve(n);
                    z_.assign(enteros_.begin(), enteros_.end());
                    enteros_ = {};
                }
                z_.push_back(z);
            } else
                enteros_.push_back(static_cast<int16_t>(z));
        }
        return true;
    }

    int Num_Filas() const override { return filas_; }
    int Num_Columnas() const override { return columnas_; }
    double Altitud_Nodo(int c, int r) const override
    {
        // An index outside the grid takes the height of the nearest border node.
        c = std::clamp(c, 0, columnas_ - 1);
        r = std::clamp(r, 0, filas_ - 1);
        const size_t i = static_cast<size_t>(r) * columnas_ + c;
        return z_.empty() ? enteros_[i] : z_[i];
    }
    bool Punto_Nodo(int c, int r, vector3D& p) const override
    {
        // Rows count down from the north while y grows northwards. With 3 rows, cell size 10 and
        // y0_ 5, row 0 lies at 25 and row 2 at 5.
        p = vector3D(x0_ + c * lado_, y0_ + (filas_ - 1 - r) * lado_, Altitud_Nodo(c, r));
        return true;
    }
    const TProyeccion* Proyeccion() const override { return nullptr; }

private:
    int filas_ = 0, columnas_ = 0;
    double lado_ = 0, x0_ = 0, y0_ = 0;
    std::vector<int16_t> enteros_;
    std::vector<double> z_;
};

int Curvas(const runner::Args& args)
{
    double intervalo = 0;
    if (args.size() != 2 || !runner::Lee_Numero(args[1], intervalo) || !(intervalo > 0))
        return runner::Fail("usage: contours GRID.asc INTERVAL (INTERVAL above 0)");
    TRejillaAscii rejilla;
    std::string error;
    if (!rejilla.Lee(args[0], error)) return runner::Fail(error);
    // One line a polyline in the drawing's order; they are summed up as they are
    // finished, so that their points are not all held.
    struct TResumen {
        // The polyline's place in the drawing, by which the summaries are sorted before printing.
        int64_t numero;
        double nivel;
        size_t puntos;
        double longitud;
        bool cerrada;
    };
    std::vector<TResumen> lineas;
    size_t piezas = 0;
    const bool ok = Recorre_Curvas_Nivel(
        rejilla, intervalo, nullptr,
        [&](int64_t numero, std::unique_ptr<TPolilinea9> l) {
            // Length in plan: differences in height do not count.
            double longitud = 0;
            for (size_t i = 1; i < l->puntos.size(); i++) {
                const vector3D& a = l->puntos[i - 1];
                const vector3D& b = l->puntos[i];
                longitud += std::hypot(b.x - a.x, b.y - a.y);
            }
            // Two points that coincide do not make a ring, so more than 2 are needed; the ends
            // must match exactly.
            const bool cerrada = l->puntos.size() > 2 && l->puntos.front().x == l->puntos.back().x &&
                                 l->puntos.front().y == l->puntos.back().y;
            // The level is the first point's height brought to the nearest multiple of the
            // interval, which removes rounding noise: with interval 10, a height of 29.9999 gives
            // 30. The polyline itself is freed when this callback returns.
            lineas.push_back({numero, std::round(l->puntos.front().z / intervalo) * intervalo, l->puntos.size(),
                              longitud, cerrada});
        },
        &piezas);
    if (!ok) return runner::Fail("contour generation failed");
    std::sort(lineas.begin(), lineas.end(), [](const TResumen& a, const TResumen& b) { return a.numero < b.numero; });
    for (const TResumen& l : lineas)
        std::printf("%.10g\t%zu\t%.6f\t%d\n", l.nivel, l.puntos, l.longitud, l.cerrada ? 1 : 0);
    // The total gives the polylines printed and then the count of pieces that the generator
    // reported.
    std::printf("total\t%zu\t%zu\n", lineas.size(), piezas);
    return 0;
}

runner::Runner_Command contours_command("contours", "GRID.asc INTERVAL", Curvas);

} // namespace
