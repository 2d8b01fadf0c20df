// The relief layer's grid operations on lines: a grid made from the points of the
// landscape's lines, and the grid nodes inside a polygon set to 0.

#include "terrain/Relieve.h"

#include "base/Monitor_proc.h"
#include "coords/Datums.h"
#include "coords/Proyeccion.h"
#include "data/Polilinea_coords.h"
#include "data/Thread_block_elem.h"
#include "maps/raster/Mapa.h"
#include "terrain/Dem.h"
#include "terrain/Tin.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace {

constexpr double Sin_Dato = -9999.0;

bool Cancelado(const TMonitorProc* monitor)
{
    return monitor && monitor->Cancelado();
}

void Empieza(TMonitorProc* monitor, const char* texto, int total)
{
    if (!monitor) return;
    monitor->Texto = texto;
    monitor->Pon_Total(total);
    monitor->Avanza(-monitor->Hechos());
}

void Avanza_a(TMonitorProc* monitor, int hechos)
{
    if (monitor) monitor->Avanza(hechos - monitor->Hechos());
}

// The points of the lines in the plane, those at or below the floor left out.
bool Puntos_Lineas(const TLineasNivel& lineas, const TProyeccion& proyeccion, double suelo, TMonitorProc* monitor,
                   std::vector<vector3D>& puntos)
{
    Empieza(monitor, "Preparing points", lineas.Num());
    puntos.reserve(1000);
    for (int l = 0; l < lineas.Num(); l++) {
        const TPolilineaCoords& linea = lineas.Elem(l);
        for (int i = 0; i < linea.puntos.Num(); i++) {
            const double z = linea.Altitud(i);
            vector2D p;
            if (z > suelo && proyeccion.Coord_a_XY(linea.puntos.Elem(i), p, -1)) puntos.emplace_back(p.x, p.y, z);
        }
        Avanza_a(monitor, l + 1);
        if (Cancelado(monitor)) return false;
    }
    return true;
}

// Sorted by y (ties keep line order); a point closer than 0.01 in x and in y to the
// one before it in that order counts once.
void Ordena_Puntos(std::vector<vector3D>& puntos)
{
    std::stable_sort(puntos.begin(), puntos.end(), [](const vector3D& a, const vector3D& b) { return a.y < b.y; });
    auto repetido = [](const vector3D& a, const vector3D& b) {
        return std::fabs(a.x - b.x) < 0.01 && std::fabs(a.y - b.y) < 0.01;
    };
    puntos.erase(std::unique(puntos.begin(), puntos.end(), repetido), puntos.end());
}

// The value at the centre from its three nearest points closer than the radius,
// among the band's points ordered by x: inverse-distance weighted, the point's own
// altitude when one lies on the centre, no-data with fewer than three. Distances are
// compared squared; the three kept are the only roots taken.
double Valor_Nodo(const vector2D& centro, const std::vector<vector3D>& banda, double radio)
{
    struct TCercano {
        double d2 = -1;
        double z = 0;
    };
    std::array<TCercano, 3> c;
    const double radio2 = radio * radio;
    auto desde = std::lower_bound(banda.begin(), banda.end(), centro.x - radio,
                                  [](const vector3D& p, double x) { return p.x < x; });
    for (auto it = desde; it != banda.end() && it->x <= centro.x + radio; ++it) {
        const double dx = it->x - centro.x, dy = it->y - centro.y, e2 = dx * dx + dy * dy;
        if (e2 >= radio2) continue;
        if (e2 == 0) return it->z;
        const TCercano nuevo{e2, it->z};
        if (c[0].d2 < 0 || e2 < c[0].d2) {
            c[2] = c[1];
            c[1] = c[0];
            c[0] = nuevo;
        } else if (c[1].d2 < 0 || e2 < c[1].d2) {
            c[2] = c[1];
            c[1] = nuevo;
        } else if (c[2].d2 < 0 || e2 < c[2].d2) {
            c[2] = nuevo;
        }
    }
    if (c[2].d2 <= 0) return Sin_Dato;
    double suma = 0, pesos = 0;
    for (const TCercano& k : c) {
        const double e = std::sqrt(k.d2);
        suma += k.z / e;
        pesos += 1 / e;
    }
    return suma / pesos;
}

// Every node from the points sorted by y: per row the points within the radius in
// y, ordered by x, give each node of the row its value.
bool Calcula_Nodos(Tdem& dem, const std::vector<vector3D>& puntos, double celda, TMonitorProc* monitor)
{
    const double radio = 10 * celda;
    const vector2D origen = dem.Grid_a_Proy(0, 0);
    Empieza(monitor, "Calculating DEM", dem.filas);
    std::vector<vector3D> banda;
    for (int32_t r = 0; r < dem.filas; r++) {
        const double y = origen.y - r * celda;
        auto lo = std::lower_bound(puntos.begin(), puntos.end(), y - radio,
                                   [](const vector3D& p, double v) { return p.y < v; });
        auto hi = std::upper_bound(lo, puntos.end(), y + radio, [](double v, const vector3D& p) { return v < p.y; });
        banda.assign(lo, hi);
        std::stable_sort(banda.begin(), banda.end(), [](const vector3D& a, const vector3D& b) { return a.x < b.x; });
        for (int32_t k = 0; k < dem.columnas; k++)
            dem.Pon_Valor(k, r, std::trunc(Valor_Nodo(vector2D(origen.x + k * celda, y), banda, radio)));
        Avanza_a(monitor, r + 1);
        if (Cancelado(monitor)) return false;
    }
    return true;
}

} // namespace

bool TRelieve::Crea_Dem_de_Lineas(double celda, const TProyeccion& proyeccion, TMonitorProc* monitor, DString& error,
                                  bool mantiene_cero)
{
    TThreadBlockElem escritor(this, true);
    if (!(celda > 0)) {
        error = "The cell size must be above 0";
        return false;
    }
    std::vector<vector3D> puntos;
    if (!Puntos_Lineas(tin_->lineas, proyeccion, mantiene_cero ? -0.5 : 0.5, monitor, puntos)) return false;
    if (puntos.size() < 2) {
        error = "Not enough lines in this 3DR to make a DEM";
        return false;
    }
    Empieza(monitor, "Sorting points", int(puntos.size()));
    Ordena_Puntos(puntos);
    if (Cancelado(monitor)) return false;
    double xmin = puntos[0].x, xmax = xmin;
    for (const vector3D& p : puntos) {
        xmin = std::min(xmin, p.x);
        xmax = std::max(xmax, p.x);
    }
    auto dem = std::make_unique<Tdem>(this, chart_.get());
    dem->Crea_Grid(proyeccion, xmin, puntos.front().y, xmax, puntos.back().y, celda, celda);
    if (dem->filas < 1 || dem->columnas < 1 || !dem->Datos()) {
        error = "The lines cover too small or too large an area for a DEM of this cell size";
        return false;
    }
    dem->datum = Lista_Datums().Indice_Actual();
    chart_->Cierra_Bitmap();
    dem_ = std::move(dem);
    if (!Calcula_Nodos(*dem_, puntos, celda, monitor)) return false;
    return dem_->Arregla_Agujeros(monitor, Sin_Dato + 0.1, error, nullptr);
}

bool TRelieve::Pon_Cero_en_Poligono(const TPolilineaCoords& poligono, TMonitorProc* monitor)
{
    TThreadBlockElem escritor(this, true);
    if (!dem_) return true;
    TProyeccion& p = dem_->proyeccion;
    bool hay = false;
    vector2D minimo, maximo;
    for (int i = 0; i < poligono.puntos.Num(); i++) {
        vector2D v;
        if (!p.Coord_a_XY(poligono.puntos.Elem(i), v, -1)) continue;
        minimo = hay ? vector2D(std::min(minimo.x, v.x), std::min(minimo.y, v.y)) : v;
        maximo = hay ? vector2D(std::max(maximo.x, v.x), std::max(maximo.y, v.y)) : v;
        hay = true;
    }
    if (!hay) return true;
    const vector2D a = dem_->Proy_a_Grid(minimo.x, maximo.y), b = dem_->Proy_a_Grid(maximo.x, minimo.y);
    const double c0 = std::max(0.0, std::min(a.x, b.x)), c1 = std::min(double(dem_->columnas - 1), std::max(a.x, b.x));
    const double f0 = std::max(0.0, std::min(a.y, b.y)), f1 = std::min(double(dem_->filas - 1), std::max(a.y, b.y));
    // Inside is asked of a copy: the test caches projected points in the polyline,
    // which may be the view's edited line while this runs on a worker.
    TPolilineaCoords copia;
    copia.Copia(poligono);
    Empieza(monitor, "Modificando DEM", int(f1 - f0));
    for (int32_t f = int32_t(f0); f <= f1; f++) {
        for (int32_t c = int32_t(c0); c <= c1; c++) {
            TPuntoCoord posicion;
            float altura;
            if (dem_->Grid_a_Coord_Altura(c, f, 0, posicion, altura) && copia.Punto_Dentro(posicion, &p))
                dem_->Pon_Altura_Nodo(c, f, 0);
        }
        if (monitor) monitor->Avanza();
        if (Cancelado(monitor)) return false;
    }
    dem_->Marca_Modificado();
    Marca_Modificado();
    return true;
}
