// The operations that change a grid in place or derive a grid from it: hole filling,
// the decimated sub-grid of a zone, the altitude of an ellipse (with undo) and the
// move by an offset; and the stopper of long relief computations.

#include "terrain/Dem.h"

#include "base/Monitor_proc.h"
#include "coords/Datums.h"
#include "coords/Punto_utm.h"
#include "drawing/Dibig_format.h"
#include "maps/raster/Mapa.h"
#include "maps/raster/Undo_raster.h"
#include "maps/raster/Visor_rmap.h"

#include <algorithm>
#include <cmath>

namespace {

// One of the four searches from a hole: the first usable sample along a direction,
// the steps taken, and the last sample read when none was usable (-1 when nothing
// was read).
struct TVecino {
    // The -1 fails the "> 0" tests of Arregla_Agujeros, so a search that starts on the grid's edge
    // and reads nothing drops its pair, and its distance of 0 is never a divisor.
    double valor = -1;
    int distancia = 0;
};

// Starts at the node next to desde and includes hasta: from column 5 to 0 with paso -1 it reads 4,
// 3, 2, 1, 0. The distance counts nodes, whatever the cell size.
template <class Lee> TVecino Busca_Vecino(int desde, int hasta, int paso, double umbral, Lee lee)
{
    TVecino v;
    for (int k = desde + paso; paso > 0 ? k <= hasta : k >= hasta; k += paso) {
        v.distancia++;
        v.valor = lee(k);
        if (v.valor > umbral) break;
    }
    return v;
}

} // namespace

// Fills in place, column by column, so a node filled earlier serves as a neighbour for later ones.
// A cancelled run keeps the nodes filled so far.
bool Tdem::Arregla_Agujeros(TMonitorProc* monitor, double umbral, DString& error, const TRectCoord* zona)
{
    if (!datos) {
        error = "This dem cannot bee fixed.";
        return false;
    }
    if (monitor) {
        monitor->Pon_Total(columnas);
        monitor->Texto = DString("Fixing DEM holes ") + fichero.Nombre();
    }
    int32_t c0 = 0, c1 = columnas - 1, f0 = 0, f1 = filas - 1;
    if (zona && !Rango_Grid(*zona, true, c0, c1, f0, f1)) return false;
    for (int32_t i = c0; i <= c1; i++) {
        if (monitor) {
            // The advance is the difference to an absolute count, so a zone starting at column 10
            // begins its progress at 11 of columnas.
            monitor->Avanza(i + 1 - monitor->Hechos());
            if (monitor->Cancelado()) return false;
        }
        for (int32_t j = f0; j <= f1; j++) {
            if (!(Valor(i, j, 1) < umbral)) continue;
            auto en_fila = [&](int k) { return Valor(k, j, 1); };
            auto en_columna = [&](int k) { return Valor(i, k, 1); };
            // The searches run to the edges of the grid, not of the zone: a hole on the zone's
            // border can still take heights from outside it.
            const TVecino l = Busca_Vecino(i, 0, -1, umbral, en_fila), r = Busca_Vecino(i, columnas - 1, 1, umbral, en_fila);
            const TVecino u = Busca_Vecino(j, 0, -1, umbral, en_columna), d = Busca_Vecino(j, filas - 1, 1, umbral, en_columna);
            double peso = 0, suma = 0;
            // A direction counts only with a height above zero on both sides, so nothing is
            // extrapolated from one side. Nearer samples weigh more: 100 at distance 1 and 200 at
            // distance 3 give (100 + 66.67) / 1.333 = 125.
            if (u.valor > 0 && d.valor > 0) {
                peso = 1.0 / d.distancia + 1.0 / u.distancia;
                suma = d.valor / d.distancia + u.valor / u.distancia;
            }
            if (r.valor > 0 && l.valor > 0) {
                peso += 1.0 / l.distancia + 1.0 / r.distancia;
                suma += l.valor / l.distancia + r.valor / r.distancia;
            }
            if (peso > 0.0001 && suma > 0) Pon_Altura_Nodo(i, j, suma / peso);
        }
    }
    // The image holds its own copy of the samples, so it must be rebuilt to show the filled nodes.
    Crea_Colores(true, nullptr);
    return true;
}

// The source stays untouched; destino loses its old samples and viewer at once, even when the call
// then fails.
bool Tdem::Crea_SubDem(const TRectCoord& zona, Tdem& destino, int64_t maximo, TMonitorProc* monitor,
                       DString& error) const
{
    destino.datos.reset();
    destino.visor.reset();
    destino.bandas = 1;
    destino.proyeccion.Copia(&proyeccion);
    destino.proyeccion.Set_Metros_LatLon(false);
    destino.bytes_muestra = 2;
    destino.orden_bytes = 1;
    destino.dx = dx;
    destino.dy = dy;
    destino.datum = Lista_Datums().Indice_Actual();
    int32_t c0, c1, r0, r1;
    if (!Rango_Grid(zona, true, c0, c1, r0, r1)) return false;
    if (c1 < c0 || r1 < r0) return false;
    int32_t s = 1;
    int64_t nf = int64_t(r1) - r0 + 1, nc = int64_t(c1) - c0 + 1;
    if (maximo > 0 && maximo < nf * nc) {
        // maximo counts nodes, not bytes. For 1000 x 1000 nodes and a maximum of 250000, sqrt(4) +
        // 1 gives step 3 and 334 x 334 nodes.
        s = Trunca_Int32(std::sqrt(double(nf * nc) / double(maximo)) + 1);
        nf = (r1 - r0) / s + 1;
        nc = (c1 - c0) / s + 1;
        destino.dx = s * dx;
        destino.dy = s * dy;
    }
    // The far corner is the last node kept, not the zone's last: columns 0 to 1000 at step 3 end
    // at 999. Using c1 and r1 would stretch the sub-grid.
    const vector2D a = Grid_a_Proy(c0, r0), b = Grid_a_Proy(c0 + double(nc - 1) * s, r0 + double(nf - 1) * s);
    char zona_proy[2] = {0, 0};
    destino.proyeccion.Get_Zona(zona_proy);
    for (TRectCoord* r : {&destino.rect_leido, &destino.rect}) {
        Pon_Esquinas(*r, a, b);
        for (TPuntoProy* e : {&r->p1, &r->p2}) {
            e->sistema = destino.proyeccion.Retorna_Tipo();
            if (e->sistema == Sistema_UTM) std::copy(zona_proy, zona_proy + 2, e->zona);
        }
    }
    destino.filas = int32_t(nf);
    destino.columnas = int32_t(nc);
    destino.bytes_fila = nc * 2;
    destino.tamano_datos = nf * nc * 2;
    destino.nodo_sup_izq = a;
    destino.nodo_inf_der = b;
    destino.Calcula_Extension();
    if (!destino.Crea_Buffer(error)) return false;
    if (monitor) monitor->Pon_Total(int(nf));
    for (int32_t i = 0; i < nf; i++) {
        for (int32_t j = 0; j < nc; j++)
            destino.Pon_Valor(j, i, std::trunc(Valor(j * s + c0, i * s + r0, s)));
        if (monitor) {
            monitor->Avanza(i - monitor->Hechos());
            if (monitor->Cancelado()) return false;
        }
    }
    return true;
}

void Tdem::Pon_Altura_Elipse(const TRectCoord& rectangulo, double altura, TRasterUndo* undo)
{
    TPuntoCoord pa, pb;
    vector2D a, b;
    if (!rectangulo.p1.A_Coord(pa, -1) || !rectangulo.p2.A_Coord(pb, -1) || !proyeccion.Coord_a_XY(pa, a, -1) ||
        !proyeccion.Coord_a_XY(pb, b, -1))
        return;
    vector2D g1 = Proy_a_Grid(a.x, a.y), g2 = Proy_a_Grid(b.x, b.y);
    // The rectangle's corners may come in any order, and grid rows can run against the
    // projection's y.
    const double c1 = std::min(g1.x, g2.x), c2 = std::max(g1.x, g2.x);
    const double r1 = std::min(g1.y, g2.y), r2 = std::max(g1.y, g2.y);
    const double cc = (c1 + c2) / 2, rc = (r1 + r2) / 2, ac = (c2 - c1) / 2, ar = (r2 - r1) / 2;
    // A flat rectangle holds no ellipse (its test would divide by zero).
    if (!(ac > 0) || !(ar > 0)) return;
    // Stays null without an in-memory image; then only the heights change.
    TDibIG* imagen = chart && chart->imagen && !chart->imagen->Tiene_Visor() ? chart->imagen.get() : nullptr;
    for (int32_t c = Trunca_Int32(c1); c <= c2; c++)
        for (int32_t r = Trunca_Int32(r1); r <= r2; r++) {
            if (c < 0 || r < 0 || c >= columnas || r >= filas) continue;
            // Nodes on the rim belong to the ellipse: with c1 = 10 and c2 = 20, column 20 on the
            // centre row gives 25 / 25 = 1 and is set.
            if ((r - rc) * (r - rc) / (ar * ar) + (c - cc) * (c - cc) / (ac * ac) > 1) continue;
            // The old height must be saved before Pon_Altura_Nodo overwrites it.
            if (undo) undo->Guarda_Valor(c, r, Trunca_Int32(Valor(c, r, 0)));
            Pon_Altura_Nodo(c, r, altura);
            if (imagen) imagen->Pon_Pixel(c, r, Color_RGB(255, 0, 0));
        }
}

// Moves the corners only; the samples keep their rows and columns.
void Tdem::Desplaza(double desplazamiento_x, double desplazamiento_y)
{
    for (TPuntoProy* e : {&rect_leido.p1, &rect_leido.p2}) {
        // A grid in degrees is moved through UTM, so its offsets are metres; other grids take them
        // in their projection's own units.
        if (proyeccion.Retorna_Tipo() == Sistema_Grados) {
            TPuntoUTM u;
            if (!e->A_UTM(u, -1)) continue;
            u.x += desplazamiento_x;
            u.y += desplazamiento_y;
            e->Set_UTM(u);
            e->Cambia_Sistema(Sistema_Grados, true, -1);
        } else {
            e->x += desplazamiento_x;
            e->y += desplazamiento_y;
        }
    }
    rect.p1 = rect_leido.p1;
    rect.p2 = rect_leido.p2;
    Calcula_Extension();
    // The chart's calibration points are grid nodes with their coordinates, so they must be taken
    // again after the move; the picture itself is unchanged.
    if (chart) Calibra_Mapa(*chart);
}

TStopperRelieve& Stopper_Relieve()
{
    static TStopperRelieve stopper;
    return stopper;
}

// Leaves the computation by exception, so callers must catch a DString. The flag is not cleared
// here: further calls throw too while it stays set.
void TStopperRelieve::Comprueba() const
{
    // No pending events are run here: the layer could be closed under the computation.
    if (parar_) throw DString("Regeneracion abortada tras pulsar ESC");
}
