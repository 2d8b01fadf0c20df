#pragma once
// Contour lines of an elevation grid: every grid cell is cut into straight pieces at
// the levels it spans (phase one), and the pieces are chained into the polylines of
// a vector drawing (phase two). The grid is read through TRejillaAltitudes, which
// the terrain models implement.

#include "base/Matrix3.h"
#include "data/Dibujo_vectorial.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class TMonitorProc;
class TProyeccion;

// The operations of an elevation grid that contour generation reads.
class TRejillaAltitudes {
public:
    virtual ~TRejillaAltitudes() = default;
    virtual int Num_Filas() const = 0;
    virtual int Num_Columnas() const = 0;
    // The sample of node (column, row); samples below -19999 are missing.
    virtual double Altitud_Nodo(int columna, int fila) const = 0;
    // x, y of the node in the grid's projection, z its elevation; false when the
    // node's position cannot be computed.
    virtual bool Punto_Nodo(int columna, int fila, vector3D& p) const = 0;
    // The plane of the nodes' x and y; null for a plain grid.
    virtual const TProyeccion* Proyeccion() const = 0;
};

// One contour piece inside one cell.
struct TLineaCelda {
    int32_t nivel;
    int32_t columna;
    vector3D a, b;
};

// Samples at or below this are missing.
constexpr double Altitud_Minima_Curvas = -19999.0;

// Where the edge p-q crosses the level z; false for a flat edge or one that the
// level does not cross.
bool Corte_Arista_Nivel(double z, const vector3D& p, const vector3D& q, vector3D& corte);

// Adds the pieces of levels primero..ultimo of the cell whose corners are, in
// order, (c-1, r-1), (c-1, r), (c, r-1), (c, r).
void Segmentos_Curva_Celda(const vector3D esquinas[4], std::vector<TLineaCelda>& piezas, double intervalo,
                           int primero, int ultimo, int32_t columna);

// The first polyline of the drawing (of two or more points, at the point's level)
// that starts at the point (extremo 0) or else ends there (extremo 1); -1 when none.
int Busca_Extremo_Polilinea9(const TDibujoVectorial& dibujo, const vector3D& p, int& extremo);

// Phase one: every piece of the grid, row by row, column by column, level by
// level; false when the monitor cancels.
bool Piezas_Curvas_Nivel(const TRejillaAltitudes& rejilla, double intervalo, std::vector<TLineaCelda>& piezas,
                         TMonitorProc* monitor);

// Phase two: the pieces chained, in their order, into the polylines of an empty
// drawing. The ends are found through an index that answers what the search of
// Busca_Extremo_Polilinea9 over the drawing answers, and a merge copies the shorter
// line's points; `barrido` runs that search itself and always copies the second
// line's points instead (slow: for comparisons). False, with the drawing empty,
// when the monitor cancels.
bool Une_Piezas_Curvas(const std::vector<TLineaCelda>& piezas, TDibujoVectorial& dibujo, TMonitorProc* monitor,
                       bool barrido = false);

// Phases one and two, each row's pieces chained once the row is cut: the same lines
// as the phases one after the other, without holding all the pieces (the monitor
// shows the rows only). Each polyline goes to `linea` once no later piece can change
// it, with a number that orders them as the drawing does (they come in another
// order), and the number of pieces is given when asked. False when the monitor
// cancels.
bool Recorre_Curvas_Nivel(const TRejillaAltitudes& rejilla, double intervalo, TMonitorProc* monitor,
                          const std::function<void(int64_t numero, std::unique_ptr<TPolilinea9> linea)>& linea,
                          size_t* num_piezas = nullptr);

// The same into an empty drawing in the grid's plane, in the drawing order.
bool Genera_Curvas_Nivel(const TRejillaAltitudes& rejilla, TDibujoVectorial& dibujo, double intervalo,
                         TMonitorProc* monitor, size_t* num_piezas = nullptr);
