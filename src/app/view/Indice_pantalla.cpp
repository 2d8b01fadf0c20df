/*
 * Finds the point nearest to a pixel by sorting device positions into a grid of square cells.
 * Construye asks the callback for each position and packs the ones inside into flat arrays in cell
 * order; Cercano then scans just the cells under the search square. TEstadoPantalla keeps a
 * snapshot of the view and the element list for comparison. The grid never checks the view itself,
 * so whoever holds both has to test Igual before relying on Cercano.
 */
#include "app/view/Indice_pantalla.h"

#include "coords/Proyeccion.h"
#include "drawing/Idc_coord.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Relative margin of a squared-distance bound over the rounding of the two ways of
// computing a distance.
constexpr double Holgura = 1 + 1e-9;

} // namespace

TEstadoPantalla::TEstadoPantalla() = default;
TEstadoPantalla::~TEstadoPantalla() = default;

void TEstadoPantalla::Fija(IDCcoord& dc, const std::vector<TElementoPantalla>& elementos)
{
    matriz_ = dc.directa;
    proyectivo_ = dc.proyectivo;
    modo_grados_ = dc.modo_grados;
    rect_ = dc.GetRect();
    proyeccion_.reset();
    if (const TProyeccion* p = dc.Retorna_Proyeccion()) {
        // A copy, not the view's pointer, so that a later change inside the view's own projection
        // shows as a difference in Igual.
        proyeccion_ = std::make_unique<TProyeccion>();
        proyeccion_->Copia(p);
    }
    elementos_ = elementos;
    valido_ = true;
}

bool TEstadoPantalla::Igual(IDCcoord& dc, const std::vector<TElementoPantalla>& elementos) const
{
    if (!valido_ || proyectivo_ != dc.proyectivo || modo_grados_ != dc.modo_grados) return false;
    // The matrix is compared byte by byte, so even 0.0 against -0.0 counts as a change; the
    // comparison errs towards calling the state stale.
    if (std::memcmp(matriz_.m, dc.directa.m, sizeof matriz_.m) != 0 || !(rect_ == dc.GetRect())) return false;
    if (elementos_ != elementos) return false;
    const TProyeccion* p = dc.Retorna_Proyeccion();
    if (!p || !proyeccion_) return !p && !proyeccion_;
    return p->Igual(*proyeccion_);
}

int TIndicePantalla::Celda(double x, double y) const
{
    const double cx = (x - x0_) / Lado_Celda, cy = (y - y0_) / Lado_Celda;
    // Written so that a NaN position falls outside too.
    if (!(cx >= 0 && cx < columnas_ && cy >= 0 && cy < filas_)) return -1;
    return int(cy) * columnas_ + int(cx);
}

void TIndicePantalla::Construye(const TRect& rect, const std::vector<int>& puntos, const TPosicion& posicion)
{
    Vacia();
    x0_ = rect.left - Margen;
    y0_ = rect.top - Margen;
    // Rounded up to whole cells: a width of 800 gives (800 + 64 + 15) / 16 = 54 columns. A
    // negative width counts as 0 and still leaves the 4 columns of the margins.
    columnas_ = (std::max(0, rect.Width()) + 2 * Margen + Lado_Celda - 1) / Lado_Celda;
    filas_ = (std::max(0, rect.Height()) + 2 * Margen + Lado_Celda - 1) / Lado_Celda;
    int64_t total = 0;
    for (int n : puntos) {
        primeros_.push_back(int32_t(total));
        total += std::max(0, n);
    }
    // Each point's cell (-1 outside) and position, then a counting sort by cell
    // that keeps the numbering order within a cell.
    std::vector<int32_t> celdas(static_cast<size_t>(total), -1);
    std::vector<vector2D> todas(static_cast<size_t>(total));
    inicio_.assign(size_t(columnas_) * filas_ + 1, 0);
    for (int e = 0; e < int(puntos.size()); e++)
        for (int i = 0; i < puntos[size_t(e)]; i++) {
            const size_t k = size_t(primeros_[size_t(e)]) + size_t(i);
            // A point that cannot be placed keeps cell -1 but still uses up its number, so the
            // numbers after it still lead to the right element and index.
            if (!posicion(e, i, todas[k])) continue;
            celdas[k] = Celda(todas[k].x, todas[k].y);
            if (celdas[k] >= 0) inicio_[size_t(celdas[k]) + 1]++;
        }
    // Counts were stored one slot late, so the running sum turns them into starts: cells holding
    // 2, 0 and 3 points give 0, 2, 2, 5.
    for (size_t c = 1; c < inicio_.size(); c++) inicio_[c] += inicio_[c - 1];
    posiciones_.resize(size_t(inicio_.back()));
    numeros_.resize(size_t(inicio_.back()));
    std::vector<int32_t> siguiente(inicio_.begin(), inicio_.end() - 1);
    for (size_t k = 0; k < celdas.size(); k++) {
        if (celdas[k] < 0) continue;
        const int32_t j = siguiente[size_t(celdas[k])]++;
        posiciones_[size_t(j)] = {todas[k].x, todas[k].y};
        numeros_[size_t(j)] = int32_t(k);
    }
}

void TIndicePantalla::Vacia()
{
    // Vacio looks at this vector alone, so clearing it is what marks the index as empty.
    inicio_.clear();
    posiciones_.clear();
    numeros_.clear();
    primeros_.clear();
    posiciones_.shrink_to_fit();
    numeros_.shrink_to_fit();
}

bool TIndicePantalla::Cercano(const vector2D& p, double radio, int& elemento, int& indice,
                              double& distancia) const
{
    elemento = indice = -1;
    distancia = -1;
    if (Vacio()) return false;
    // Opposite corners of the square around the circle; with both inside the grid, the whole
    // square is. For a rectangle starting at 0, p = (100, 100) and radio 10 span columns and rows
    // 7 to 8, four cells.
    const int a = Celda(p.x - radio, p.y - radio), b = Celda(p.x + radio, p.y + radio);
    if (a < 0 || b < 0) return false;
    int mejor = -1;
    // The squared distance against a bound slightly above the nearest so far leaves
    // out most points cheaply; the distance that decides is the one projecting
    // gives, so that the answer is the same.
    double limite = radio * radio * Holgura;
    // Neighbouring cells of a row are adjacent in the arrays, so a single run of entries covers
    // all the columns needed in that row.
    for (int fila = a / columnas_; fila <= b / columnas_; fila++)
        for (int32_t j = inicio_[size_t(fila * columnas_ + a % columnas_)];
             j < inicio_[size_t(fila * columnas_ + b % columnas_ + 1)]; j++) {
            const TXY& q = posiciones_[size_t(j)];
            const double dx = q.x - p.x, dy = q.y - p.y;
            if (dx * dx + dy * dy > limite) continue;
            const double d = std::hypot(dx, dy);
            // Cells are not visited in numbering order, so a tie has to be settled by the lower
            // number explicitly.
            if (d < radio &&
                (mejor < 0 || d < distancia || (d == distancia && numeros_[size_t(j)] < mejor))) {
                distancia = d;
                mejor = numeros_[size_t(j)];
                limite = d * d * Holgura;
            }
        }
    // True with -1 is a definite answer, that nothing is near; false means that the caller must
    // search another way.
    if (mejor < 0) return true;
    // Takes the last element whose first number is not above mejor, which skips elements without
    // points. Counts 3, 0, 2 give starts 0, 3, 3, so number 3 is element 2, index 0.
    const auto e = std::upper_bound(primeros_.begin(), primeros_.end(), mejor) - primeros_.begin() - 1;
    elemento = int(e);
    indice = mejor - primeros_[size_t(e)];
    return true;
}

int64_t TIndicePantalla::Bytes() const
{
    return int64_t(inicio_.capacity() + numeros_.capacity() + primeros_.capacity()) *
               int64_t(sizeof(int32_t)) +
           int64_t(posiciones_.capacity()) * int64_t(sizeof(TXY));
}
