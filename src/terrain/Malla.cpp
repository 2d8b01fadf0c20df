/*
 * Turns a zone of an elevation grid into quadrilaterals in a view's projection, plus the walls
 * around its rim. Crea_Malla picks the node range and step, then for each cell fills in the grid
 * and node indices that Calcula reads, so these must be set before that call. Calcula projects the
 * corners and derives the normals, centre and area. The cell's place in the loop then decides its
 * edge flags, and the flags decide its walls.
 */
#include "terrain/Malla.h"

#include "coords/Punt_coords.h"
#include "terrain/Dem.h"
#include "terrain/Luz.h"

#include <cmath>
#include <memory>

namespace {

constexpr double Altura_Minima = -200;

// A point of the cell's ring in the projection, with whether it exists.
struct TPunto {
    vector3D p{0, 0, 0};
    bool valido = false;
};

TPunto Punto(const Tdem& d, const TProyeccion& proyeccion, int32_t c, int32_t r)
{
    TPunto t;
    TPuntoCoord pc;
    float h;
    if (c < 0 || r < 0 || c >= d.columnas || r >= d.filas || !d.Grid_a_Coord_Altura(c, r, 1, pc, h)) return t;
    // A height below -200, such as -9999, is taken as 0, so the node stays valid and the cell is
    // still drawn.
    const double z = h < Altura_Minima ? 0 : h;
    if (!proyeccion.Coord_a_Proy(pc, t.p, -1)) return t;
    t.p.z = z * proyeccion.factor_vertical;
    t.valido = true;
    return t;
}

vector3D Unitario(vector3D v)
{
    v.Normaliza();
    return v;
}

// The normal at a corner from its four ring neighbours (south, west, north, east).
vector3D Normal_Anillo(const TPunto& centro, const TPunto* const (&anillo)[4])
{
    vector3D suma(0, 0, 0);
    for (int i = 0; i < 4; i++) {
        const TPunto& a = *anillo[i];
        const TPunto& b = *anillo[(i + 1) % 4];
        if (!a.valido || !b.valido) continue;
        // Unit vectors make near and far neighbours count alike; only the angle between them
        // weighs. A pair with a missing neighbour is left out, so rim corners use what remains.
        vector3D n = Unitario(a.p - centro.p).Producto_Vectorial(Unitario(b.p - centro.p));
        if (n.z < 0) n = -n;
        suma = suma + n;
    }
    return Unitario(suma);
}

} // namespace

bool TQuadProy::Calcula(const TProyeccion& proyeccion, bool suave)
{
    const int32_t r = x1 - x0, s = y1 - y0;
    // Nodes 0 to 3 are the corners; 4 to 11 lie one cell further out and serve only the smooth
    // normals, so they may be missing.
    const int32_t nodos[12][2] = {{x1, y1},     {x0, y1},     {x0, y0},     {x1, y0},     {x1, y1 + s}, {x0, y1 + s},
                                  {x0 - r, y1}, {x0 - r, y0}, {x0, y0 - s}, {x1, y0 - s}, {x1 + r, y0}, {x1 + r, y1}};
    TPunto p[12];
    for (int i = 0; i < (suave ? 12 : 4); i++) {
        p[i] = Punto(*dem, proyeccion, nodos[i][0], nodos[i][1]);
        if (i < 4 && !p[i].valido) return false;
    }
    centro = vector3D(0, 0, 0);
    for (int i = 0; i < 4; i++) {
        esquinas[i].posicion = p[i].p;
        centro = centro + p[i].p / 4;
    }
    // Indices into nodos for each corner, in the order Normal_Anillo expects: corner 0 at (x1, y1)
    // has 4 to the south, 1 west, 3 north and 11 east.
    static const int Anillos[4][4] = {{4, 1, 3, 11}, {5, 6, 2, 0}, {1, 7, 8, 3}, {0, 2, 9, 10}};
    for (int i = 0; i < 4; i++) {
        if (suave) {
            const TPunto* const anillo[4] = {&p[Anillos[i][0]], &p[Anillos[i][1]], &p[Anillos[i][2]], &p[Anillos[i][3]]};
            esquinas[i].normal = Normal_Anillo(p[i], anillo);
        } else
            esquinas[i].normal = dem->Normal(nodos[i][0], nodos[i][1], &proyeccion, -1, -1, 0, -1);
    }
    Calcula_Normal();
    return true;
}

void TQuadProy::Calcula_Normal()
{
    const vector3D e1 = esquinas[1].posicion - esquinas[0].posicion, e3 = esquinas[3].posicion - esquinas[0].posicion;
    // The area is that of the parallelogram on the two edges leaving corner 0: perpendicular edges
    // of 10 and 20 give 200.
    area = e3.Producto_Vectorial(e1).Modulo();
    normal = Unitario(e3).Producto_Vectorial(Unitario(e1));
    if (normal.z < 0) normal = -normal;
}

void TQuadProy::Pon_Bordes(bool primera_fila, bool ultima_fila, bool ultima_columna, bool primera_columna)
{
    bordes = uint8_t((primera_fila ? Primera_Fila : 0) | (ultima_fila ? Ultima_Fila : 0) |
                     (ultima_columna ? Ultima_Columna : 0) | (primera_columna ? Primera_Columna : 0));
}

bool Tdem::Crea_Malla(const TRectCoord& zona, std::vector<std::unique_ptr<TQuadProy>>& quads,
                      std::vector<TPartePared>& paredes, const TProyeccion& proyeccion_vista, TColorIG color,
                      bool decimar, int64_t n) const
{
    int32_t c0, c1, r0, r1;
    if (!Rango_Grid(zona, true, c0, c1, r0, r1)) return false;
    int32_t sx = 1, sy = 1;
    if (decimar) {
        // Aims at about w cells per axis: 480 columns with n = 10000 give 480 / 100 + 0.5 = 5.3, a
        // step of 5.
        const double w = std::sqrt(double(std::max<int64_t>(n, 10)));
        sx = std::max(1, Trunca_Int32((c1 - c0) / w + 0.5));
        sy = std::max(1, Trunca_Int32((r1 - r0) / w + 0.5));
    }
    c1 = std::min(c1 + sx, columnas - 1);
    r1 = std::min(r1 + sy, filas - 1);
    // Each cell reaches back one step from x and y, so starting lower would ask for negative
    // nodes.
    c0 = std::max(c0, sx);
    r0 = std::max(r0, sy);
    try {
        for (int32_t y = r0; y <= r1; y += sy)
            for (int32_t x = c0; x <= c1; x += sx) {
                auto q = std::make_unique<TQuadProy>();
                q->color = color;
                // The cell only borrows the grid, which must outlive any later use of this
                // pointer.
                q->dem = this;
                q->x0 = x - sx;
                q->x1 = x;
                q->y0 = y - sy;
                q->y1 = y;
                if (!q->Calcula(proyeccion_vista, true)) continue;
                q->Pon_Bordes(y == r0, y + sy > r1, x + sx > c1, x == c0);
                const auto& e = q->esquinas;
                if (q->bordes & TQuadProy::Primera_Fila) paredes.emplace_back(e[2].posicion, e[3].posicion);
                if (q->bordes & TQuadProy::Ultima_Fila) paredes.emplace_back(e[0].posicion, e[1].posicion);
                if (q->bordes & TQuadProy::Primera_Columna) paredes.emplace_back(e[1].posicion, e[2].posicion);
                if (q->bordes & TQuadProy::Ultima_Columna) paredes.emplace_back(e[0].posicion, e[3].posicion);
                quads.push_back(std::move(q));
            }
    } catch (const std::bad_alloc&) {
        // Cells and walls added before memory ran out stay in the caller's vectors.
        return false;
    }
    return true;
}
