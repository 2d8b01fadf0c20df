#pragma once
// TIndicePantalla: the device positions of the points of a list of elements at one
// view state, kept in a uniform grid of device-pixel cells, so that the point
// nearest to a pixel is found among the few cells around it instead of by
// projecting every point. TEstadoPantalla: what those positions depend on (the
// view's transform, size and projection, and the elements' point storage), to tell
// whether an index still answers for the view.

#include "base/Matrix3.h"
#include "drawing/Rect4_ig.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class IDCcoord;
class TProyeccion;

// One element of an index: who it is, how many points it has and where they are
// stored, which change when its points are replaced, added or removed.
struct TElementoPantalla {
    const void* elemento = nullptr;
    int num = 0;
    const void* primero = nullptr;
    const void* ultimo = nullptr;
    bool operator==(const TElementoPantalla&) const = default;
};

class TEstadoPantalla {
public:
    TEstadoPantalla();
    ~TEstadoPantalla();
    TEstadoPantalla(const TEstadoPantalla&) = delete;
    TEstadoPantalla& operator=(const TEstadoPantalla&) = delete;

    // Takes the view's state with these elements.
    void Fija(IDCcoord& dc, const std::vector<TElementoPantalla>& elementos);
    // Whether the view and the elements are as when taken.
    bool Igual(IDCcoord& dc, const std::vector<TElementoPantalla>& elementos) const;

private:
    bool valido_ = false;
    TMatriz3 matriz_;
    int32_t proyectivo_ = 0;
    uint8_t modo_grados_ = 0;
    TRect rect_;
    std::unique_ptr<TProyeccion> proyeccion_;
    std::vector<TElementoPantalla> elementos_;
};

class TIndicePantalla {
public:
    // The device position of point i of element e; false when the view cannot
    // place it.
    using TPosicion = std::function<bool(int e, int i, vector2D& p)>;

    // Indexes the points of elements with these point counts, numbered in element
    // order and point order, over the rectangle widened by Margen pixels; points
    // outside it are left out.
    void Construye(const TRect& rect, const std::vector<int>& puntos, const TPosicion& posicion);
    void Vacia();
    bool Vacio() const { return inicio_.empty(); }
    // The point nearer than radio to p (the first in numbering order among equally
    // near ones): its element, index and distance in pixels, -1 when none. False
    // when the circle reaches out of the indexed rectangle and so the index cannot
    // tell.
    bool Cercano(const vector2D& p, double radio, int& elemento, int& indice, double& distancia) const;
    // Bytes held, for the memory figures.
    int64_t Bytes() const;

    // Side of a cell and the border indexed around the rectangle, in pixels.
    static constexpr int Lado_Celda = 16;
    static constexpr int Margen = 32;

private:
    int Celda(double x, double y) const;

    // A device position without the virtual table of vector2D.
    struct TXY {
        double x, y;
    };

    int x0_ = 0, y0_ = 0, columnas_ = 0, filas_ = 0;
    // First entry of each cell, and one past the last.
    std::vector<int32_t> inicio_;
    // The entries in cell order, and within a cell in numbering order.
    std::vector<TXY> posiciones_;
    std::vector<int32_t> numeros_;
    // Number of the first point of each element.
    std::vector<int32_t> primeros_;
};
