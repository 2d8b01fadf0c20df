// Searches of a polyline set at a position, its point density, and the orders and
// geometry kinds that its tools and commands ask about.

#include "coords/Punto_proy.h"
#include "maps/vector/Polilineas.h"

#include <cmath>
#include <vector>

namespace {

// Degrees of one metre, to widen longitude/latitude extents by a radius in metres.
constexpr double Grados_Metro = 0.000008814735309704973;
// Size of the visibility table in Busca_Polilinea_Punto; a polyline with a category of 10 or more
// is not filtered by category there.
constexpr int Num_Categorias = 10;

} // namespace

// Three divided by the mean segment length of the whole set: segments averaging 60 give 0.05.
// Every segment weighs the same, whichever polyline it belongs to.
double TCjtoPolilineasCoords::Densidad() const
{
    const int metodo = proyeccion.Retorna_Tipo() == 0 ? 0 : 1;
    double suma = 0;
    int64_t segmentos = 0, puntos_solos = 0;
    for (int i = 0; i < Num_Polilineas(); i++) {
        if (!Existe(i)) continue;
        const TPolilineaCoords& p = Polilinea(i);
        if (p.puntos.Num() == 1) puntos_solos++;
        for (int k = 1; k < p.puntos.Num(); k++) {
            suma += p.puntos.Elem(k - 1).Distancia(p.puntos.Elem(k), metodo);
            segmentos++;
        }
    }
    // Without segments there is no mean to divide by: a set with one-point polylines counts as
    // very dense, and a set with nothing to measure as 1.
    if (segmentos == 0) return puntos_solos > 0 ? 1000 : 1;
    const double media = suma / double(segmentos);
    // Segments between coincident points give a mean near zero, which would blow up the quotient.
    return media >= 1e-6 ? 3 / media : 1;
}

// False means only that the projection is null. The outcome of each polyline is ignored, so true
// does not promise that every one was projected.
bool TCjtoPolilineasCoords::Calcula_Proyectados(TProyeccion* proy)
{
    if (!proy) return false;
    for (int i = 0; i < Num_Polilineas(); i++)
        if (Existe(i)) Polilinea(i).Calcula_Proyectados(proy, false);
    return true;
}

// Selection sort that brings the largest polygons to the front. Busca_Poligono_Punto walks from
// the end, so a small polygon inside a large one is found first. Polylines that are not polygons
// keep area 0 and are only moved when a polygon takes their place, so indices held from before the
// call may no longer match.
void TCjtoPolilineasCoords::Ordena_Poligonos_Area()
{
    const int n = Num_Polilineas();
    std::vector<double> areas(size_t(std::max(n, 0)), 0.0);
    for (int i = 0; i < n; i++)
        if (Existe(i) && Polilinea(i).tipo == Polilinea_Poligono)
            areas[size_t(i)] = std::fabs(Polilinea(i).Area());
    for (int i = 0; i + 1 < n; i++) {
        int mayor = -1;
        for (int j = i; j < n; j++)
            if (areas[size_t(j)] > 1 && (mayor < 0 || areas[size_t(j)] > areas[size_t(mayor)])) mayor = j;
        if (mayor > i) {
            polilineas.Intercambia(i, mayor);
            // The areas move with their polylines, or the next rounds would compare the wrong
            // ones.
            std::swap(areas[size_t(i)], areas[size_t(mayor)]);
        }
    }
}

// A shapefile holds one kind of geometry, so the first polyline fixes the type for the rest. Sets
// with no parent, with another extension or with no first polyline accept any type.
bool TCjtoPolilineasCoords::Admite_Tipo(int tipo) const
{
    const TElementoGPS* padre = Retorna_Padre();
    if (!padre || !padre->fichero.Es_Extension("shp") || Num_Polilineas() == 0 || !Existe(0)) return true;
    return Polilinea(0).tipo == tipo;
}

// Returns the first polyline hit in index order, not the nearest, or -1. Details of the hit are
// left in `b`. The selected polyline goes before the others and skips the visibility and extents
// tests.
int TCjtoPolilineasCoords::Busca_Polilinea_Punto(const TPuntoCoord& coord, TDatosBuscaPolilinea& b,
                                                 double radio, double metros_pixel)
{
    if (!b.proyeccion) return -1;
    b.distancia_recorrida = 0;
    vector3D q3;
    if (!b.proyeccion->Coord_a_Proy(coord, q3, -1)) return -1;
    const vector2D q(q3.x, q3.y);
    // A negative radius means ten pixels: at 2.5 metres per pixel it becomes 25. Zero, or a
    // product that is still not positive, ends up as 100.
    if (radio < 0) radio = 10 * metros_pixel;
    if (!(radio > 0)) radio = 100;
    b.radio = radio;
    // The radius in metres, for the longitude/latitude extents.
    const double margen = radio * Grados_Metro;
    b.Prepara();
    if (b.opciones == 0) b.opciones = Busca_Vertices | Busca_Segmentos_Sin_Vertice;
    if (Existe(linea_sel) && Polilinea(linea_sel).Busca_Cercano_XY(q, b)) return linea_sel;
    bool categoria_visible[Num_Categorias];
    for (int c = 0; c < Num_Categorias; c++) {
        TAttrLines estilo;
        categoria_visible[c] = categorias.Estilo_Capa(metros_pixel, c, estilo);
    }
    for (int i = 0; i < Num_Polilineas(); i++) {
        if (!Existe(i)) continue;
        TPolilineaCoords& p = Polilinea(i);
        if (p.capa && !p.capa->Visible_Escala(metros_pixel)) continue;
        if (p.categoria < Num_Categorias && !categoria_visible[p.categoria]) continue;
        // A cheap rejection before the vertices are looked at. It relies on current extents: a
        // polyline edited without Calcula_Extremos can be missed here.
        if (!p.extremos.Es_Valido() || !p.extremos.Contiene(coord, margen)) continue;
        if (p.Busca_Cercano_XY(q, b)) return i;
    }
    if (!(b.opciones & Busca_Poligonos)) return -1;
    // The containing polygon was not hit at a vertex or segment, so no index from the failed
    // searches may remain in the result.
    b.vertice = b.vertice_real = b.tramo = -1;
    int indice = -1;
    Busca_Poligono_Punto(coord, indice, b.proyeccion);
    return indice;
}

// Goes backwards, so the last polygon in the set that contains the point wins; `indice` is -1 when
// none does. The set is projected first because the inside test works with the same projection.
bool TCjtoPolilineasCoords::Busca_Poligono_Punto(const TPuntoCoord& coord, int& indice, TProyeccion* proy)
{
    indice = -1;
    if (!proy) return false;
    Calcula_Proyectados(proy);
    for (int i = Num_Polilineas() - 1; i >= 0; i--) {
        if (!Existe(i)) continue;
        TPolilineaCoords& p = Polilinea(i);
        if (p.tipo != Polilinea_Poligono || !p.extremos.Contiene(coord, 0)) continue;
        if (p.Punto_Dentro(coord, proy)) {
            indice = i;
            return true;
        }
    }
    return false;
}
