// Addresses of a fast vector map: its address index read on demand, the places of
// the index's sections on the map's road lines, the road line nearest a point and
// the road and address there.

#include "maps/vector/Mapa_vectorial_fast.h"

#include "base/Warnings.h"
#include "coords/Punto_proy.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Links points on the ground with road elements and addresses. From a point, the nearest line is
// searched in its cell and the eight around, its pieces are joined to measure how far along the
// point lies, and the address index is asked with that fraction. In the other direction, an
// element and a fraction give back a point. The index reaches the map through a callback set when
// it is loaded. Geometry comes from cells pinned in the shared cache and copied into vectors, so
// no pin is held once a search returns. Routing is handed to the road network when there is one.
constexpr int Aviso_Indice_Geocodes = 15002;
// Cells of the first level looked through for a section's road line.
constexpr int Max_Celdas_Tramo = 100;
// Cells each way from a point where the pieces of its nearest line are gathered.
constexpr int Celdas_Elemento = 2;

// Plain function the index can store as a pointer; datos must be the map that Lee_Indice_Geocodes
// registers beside it.
bool Busca_Lugar(void* datos, const TPuntoCoord& a, const TPuntoCoord& b, const DString& nombre,
                 TPuntoCoord& punto)
{
    return static_cast<TMapaVectorialFast*>(datos)->Busca_Lugar_Cercano(a, b, nombre, punto);
}

// The nearest place of the line to p: its squared distance, the point and the
// fraction of the line's length before it.
struct TPuntoEnLinea {
    double d2 = std::numeric_limits<double>::max();
    vector2D punto;
    double fraccion = 0;
};

// Projects p on each segment, held to its ends, and keeps the nearest point; on a tie the earlier
// one stays. For the line (0,0), (10,0), (10,10) and p = (12,5), the second segment gives (10,5)
// with squared distance 4, reached after 15 of 20 units, so the fraction is 0.75. An empty line
// keeps the maximum distance.
TPuntoEnLinea Mas_Cercano(const std::vector<vector2D>& linea, const vector2D& p)
{
    TPuntoEnLinea r;
    if (linea.empty()) return r;
    r.d2 = (linea[0] - p).Modulo2();
    r.punto = linea[0];
    double recorrido = 0, en = 0;
    for (size_t k = 1; k < linea.size(); k++) {
        const vector2D a = linea[k - 1], ab = linea[k] - a;
        const double l2 = ab.Modulo2(), l = std::sqrt(l2);
        // Repeated points make a segment of zero length; u = 0 then avoids the division by zero.
        const double u = l2 > 0 ? std::clamp(((p - a).x * ab.x + (p - a).y * ab.y) / l2, 0.0, 1.0) : 0.0;
        const vector2D q(a.x + u * ab.x, a.y + u * ab.y);
        if (const double d2 = (q - p).Modulo2(); d2 < r.d2) {
            r.d2 = d2;
            r.punto = q;
            en = recorrido + u * l;
        }
        recorrido += l;
    }
    r.fraccion = recorrido > 0 ? en / recorrido : 0;
    return r;
}

// The point at the fraction t of the line's length.
vector2D Punto_Fraccion(const std::vector<vector2D>& linea, double t)
{
    double total = 0;
    for (size_t k = 1; k < linea.size(); k++) total += (linea[k] - linea[k - 1]).Modulo();
    // The inverse of the fraction in Mas_Cercano: 0.75 of a line with two segments of 10 leaves
    // 15, the first takes 10 and the remaining 5 fall halfway along the second.
    double falta = t * total;
    for (size_t k = 1; k < linea.size(); k++) {
        const double l = (linea[k] - linea[k - 1]).Modulo();
        // The last segment takes whatever is left, so a rounding excess or a t above 1 ends at the
        // last point; a negative t gives the first.
        if (falta <= l || k + 1 == linea.size()) {
            const double u = l > 0 ? std::clamp(falta / l, 0.0, 1.0) : 0.0;
            return vector2D(linea[k - 1].x + u * (linea[k].x - linea[k - 1].x),
                            linea[k - 1].y + u * (linea[k].y - linea[k - 1].y));
        }
        falta -= l;
    }
    // Reached only with fewer than two points, when there is no segment to walk.
    return linea.empty() ? vector2D(0, 0) : linea[0];
}

std::vector<vector2D> Puntos(const TDibVect& g, const TPolilineaFast& e)
{
    std::vector<vector2D> v;
    for (int k = 0; k < e.num_puntos; k++) v.push_back(g.Punto(e.primer_punto + k));
    return v;
}

// Pieces of one line cut at cell borders joined again from its start: a piece
// follows the one whose end it begins at (within the tolerance).
std::vector<vector2D> Encadena(std::vector<std::vector<vector2D>> piezas, double tolerancia)
{
    const auto junto = [tolerancia](const vector2D& a, const vector2D& b) {
        return (a - b).Modulo() <= tolerancia;
    };
    // The start is the first piece that begins at no other piece's end. In a closed ring every
    // piece follows another, so index 0 stays and the ring opens there.
    size_t inicio = 0;
    for (size_t i = 0; i < piezas.size(); i++) {
        bool sigue_a_otra = false;
        for (size_t k = 0; k < piezas.size() && !sigue_a_otra; k++)
            sigue_a_otra = k != i && junto(piezas[k].back(), piezas[i].front());
        if (!sigue_a_otra) {
            inicio = i;
            break;
        }
    }
    std::vector<vector2D> linea = piezas.empty() ? std::vector<vector2D>() : piezas[inicio];
    if (!piezas.empty()) piezas.erase(piezas.begin() + long(inicio));
    // A pass that joins something removes one piece, and a pass that joins nothing ends the loop.
    // Pieces left over, beyond a gap wider than the tolerance, are not part of the result.
    for (bool unida = true; unida && !piezas.empty();) {
        unida = false;
        for (size_t k = 0; k < piezas.size(); k++)
            if (junto(linea.back(), piezas[k].front())) {
                // The first point of the joined piece is skipped, as it repeats the end of the
                // line within the tolerance.
                linea.insert(linea.end(), piezas[k].begin() + 1, piezas[k].end());
                piezas.erase(piezas.begin() + long(k));
                unida = true;
                break;
            }
    }
    return linea;
}

// The distance from p to the rectangle, 0 inside.
double Distancia_Rect(const TRectDouble& r, const vector2D& p)
{
    // At most one of the two differences is positive on each axis: for a rectangle from 0 to 10
    // both ways, (13,14) gives 3 and 4, so the distance is 5.
    const double dx = std::max({r.left - p.x, 0.0, p.x - r.right}),
                 dy = std::max({r.bottom - p.y, 0.0, p.y - r.top});
    return std::hypot(dx, dy);
}

} // namespace

void TMapaVectorialFast::Lee_Indice_Geocodes(int64_t tam)
{
    error_indice.Vacia();
    // Filled apart and put in place only after a good read; a failure also drops the index loaded
    // before, so no half-read or outdated one answers.
    auto indice = std::make_unique<TIndiceGeoCodesMPVF>(this, pagina_codigos);
    if (!indice->Lee(fichero_datos, true, datum, tam)) {
        indice_geocodes.reset();
        error_indice = "Error Reading the geocodes index";
        CallbackWarnings().Aviso(Aviso_Indice_Geocodes, (error_indice + ": " + fichero).c_str(),
                                 Aviso_Mensaje);
        return;
    }
    indice->busca_lugar = Busca_Lugar;
    indice->datos_busca_lugar = this;
    indice_geocodes = std::move(indice);
}

bool TMapaVectorialFast::Posicion_Nodo(int32_t nodo, TPuntoCoord& c)
{
    return redes && redes->Posicion_Nodo(nodo, c);
}

// The zone tells which cells to search for the element: its corners become cells, the pieces found
// there are joined, and t is measured along the result. Parts of the element outside those cells
// don't count towards its length.
bool TMapaVectorialFast::Punto_Elemento(int32_t elemento, double t, const TRectCoord& zona, TPuntoCoord& c)
{
    if (niveles.Num() == 0 || !zona.Es_Valido()) return false;
    TCapaVectorialFast& nivel = niveles.Elem(0);
    TPuntoCoord so, ne;
    zona.Esquina_SO(so);
    zona.Esquina_NE(ne);
    vector2D a, b;
    int c0 = 0, r0 = 0, c1 = 0, r1 = 0;
    if (!proyeccion.Coord_a_XY(so, a, datum) || !proyeccion.Coord_a_XY(ne, b, datum)) return false;
    // Corners outside the grid are held to its edge cells.
    const auto celda = [&](const vector2D& p, int& col, int& fila) {
        const double x = std::clamp(p.x, nivel.limites.left, nivel.limites.right - 1e-9);
        const double y = std::clamp(p.y, nivel.limites.bottom, nivel.limites.top - 1e-9);
        return nivel.Celda_De_XY(x, y, col, fila);
    };
    if (!celda(a, c0, r0) || !celda(b, c1, r1)) return false;
    // Counts both end cells: a 10 by 10 block is 100 and passes, 10 by 11 is 110 and is refused
    // before any cell is read.
    if ((std::abs(c1 - c0) + 1) * (std::abs(r1 - r0) + 1) > Max_Celdas_Tramo) return false;
    const std::vector<vector2D> linea =
        Geometria_Elemento(elemento, std::min(c0, c1), std::min(r0, r1), std::max(c0, c1), std::max(r0, r1));
    return !linea.empty() && proyeccion.XY_a_Coord(Punto_Fraccion(linea, t), c, datum);
}

// Gathers the element's pieces from a block of cells, cut to the grid, and joins them with a
// tolerance of a thousandth of a cell's width. nombre and capa are optional and come from the
// first piece met in row and column order, not from the start of the line; they stay untouched
// when nothing is found. numero must be a valid level, as it isn't tested here.
std::vector<vector2D> TMapaVectorialFast::Geometria_Elemento(int32_t elemento, int c0, int r0, int c1, int r1,
                                                             int numero, DString* nombre, int* capa)
{
    TCapaVectorialFast& nivel = niveles.Elem(numero);
    std::vector<std::vector<vector2D>> piezas;
    for (int fila = std::max(r0, 0); fila <= std::min(r1, nivel.filas - 1); fila++)
        for (int col = std::max(c0, 0); col <= std::min(c1, nivel.columnas - 1); col++) {
            // The pin lasts one turn of the loop; that is enough because Puntos copies the points
            // out of the cell.
            TBlockerCelda pin;
            TCeldaMapaVectFast* cel = Cache_Celdas_MPVF().Busca_o_Lee(fichero_datos, &nivel, fila, col, pin);
            // An element can cross a cell more than once, so the search resumes at i + 1 until it
            // returns -1. An unreadable cell starts at -1 and is passed over.
            for (int i = cel ? cel->Busca_Polilinea(elemento, 0) : -1; i >= 0;
                 i = cel->Busca_Polilinea(elemento, i + 1)) {
                if (piezas.empty()) {
                    const char* n = cel->geometria.Nombre(i);
                    if (nombre) *nombre = n ? n : "";
                    if (capa) *capa = cel->geometria.Polilinea(i).id_capa;
                }
                piezas.push_back(Puntos(cel->geometria, cel->geometria.Polilinea(i)));
            }
        }
    // Coordinates of neighbouring cells round apart by a step of their grid.
    const double paso = (nivel.limites.right - nivel.limites.left) / nivel.columnas / 1000;
    return Encadena(std::move(piezas), paso);
}

// Searches the first level only, and a point outside its grid finds nothing. The fraction is first
// measured on the nearest piece and then replaced by the one along the joined element.
bool TMapaVectorialFast::Linea_Cercana(const TPuntoCoord& c, TLineaCercana& linea)
{
    int columna = 0, fila = 0;
    vector2D p;
    if (niveles.Num() == 0 || !proyeccion.Coord_a_XY(c, p, datum)) return false;
    TCapaVectorialFast& nivel = niveles.Elem(0);
    if (!nivel.Celda_De_XY(p.x, p.y, columna, fila)) return false;
    double mejor = std::numeric_limits<double>::max();
    vector2D punto;
    bool hallada = false;
    // The point's own cell first: a neighbour is looked at only when its edge is
    // nearer than the best line so far.
    const int orden[9][2] = {{0, 0}, {-1, 0}, {1, 0}, {0, -1}, {0, 1}, {-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
    for (const auto& d : orden) {
        const int col = columna + d[0], fil = fila + d[1];
        if (col < 0 || fil < 0 || col >= nivel.columnas || fil >= nivel.filas) continue;
        // mejor is a squared distance, hence the root: with a best of 25, a neighbour whose edge
        // is 5 or more away can't improve it and isn't loaded.
        if (hallada && Distancia_Rect(nivel.Rect_Celda(col, fil), p) >= std::sqrt(mejor)) continue;
        TBlockerCelda pin;
        TCeldaMapaVectFast* celda = Cache_Celdas_MPVF().Busca_o_Lee(fichero_datos, &nivel, fil, col, pin);
        if (!celda) continue;
        const TDibVect& g = celda->geometria;
        for (int i = 0; i < g.Num_Polilineas(); i++) {
            const TPolilineaFast& e = g.Polilinea(i);
            // Areas are no roads to stand on; a single point is accepted and gets fraction 0.
            if (e.Es_Area() || e.num_puntos < 1) continue;
            const TPuntoEnLinea r = Mas_Cercano(Puntos(g, e), p);
            if (r.d2 >= mejor) continue;
            mejor = r.d2;
            punto = r.punto;
            hallada = true;
            const char* nombre = g.Nombre(i);
            linea.nombre = nombre ? nombre : "";
            linea.id_elemento = Id_Con_Signo(e.id_elemento);
            linea.clase_velocidad = e.clase_velocidad;
            linea.fraccion = r.fraccion;
        }
    }
    // The fraction is along the whole element, whose pieces lie in the cells around.
    if (hallada && linea.id_elemento >= 0) {
        const std::vector<vector2D> entera =
            Geometria_Elemento(linea.id_elemento, columna - Celdas_Elemento, fila - Celdas_Elemento,
                               columna + Celdas_Elemento, fila + Celdas_Elemento);
        if (!entera.empty()) linea.fraccion = Mas_Cercano(entera, p).fraccion;
    }
    return hallada && proyeccion.XY_a_Coord(punto, linea.punto, datum);
}

bool TMapaVectorialFast::Coordenada_a_GeoCode(const TPuntoCoord& c, double, TGeoCode& direccion, int,
                                              TProyeccion*, double)
{
    // No cell stays pinned while the index is asked: its lock comes first.
    TLineaCercana linea;
    if (!Linea_Cercana(c, linea)) return false;
    direccion.map_name = fichero.Nombre();
    // The dots are only for the answer; the index below still gets the name as it is, empty or
    // not.
    direccion.street = linea.nombre.Es_Vacia() ? DString("...") : linea.nombre;
    direccion.element_id = linea.id_elemento;
    direccion.distance = c.Distancia(linea.punto, 1);
    // The last factor is 1 / 3.6, so class 9 gives 90 / 3.6 = 25. Class 0 leaves the caller's
    // speed unchanged.
    if (linea.clase_velocidad != 0) direccion.speed = linea.clase_velocidad * 10 * 0.2777777777777778;
    // The index only adds to an answer already valid: without one, the road, its distance and its
    // id are still returned.
    if (indice_geocodes)
        indice_geocodes->Direccion_De_Punto(c, linea.id_elemento, linea.fraccion, linea.nombre, direccion);
    return true;
}

bool TMapaVectorialFast::Calcula_Ruta(const TPuntoCoord& inicio, double rumbo, const TPuntoCoord& fin, TRuta& ruta,
                                      TMonitorProc* monitor, DString& error, TCjtoPolilineasCoords* depuracion)
{
    if (redes) return redes->Calcula_Ruta(inicio, rumbo, fin, ruta, monitor, error, depuracion);
    error = "The map has no road network";
    return false;
}

int TMapaVectorialFast::Test_Routing(int veces, const TStringNomFitx& carpeta, TMonitorProc* monitor, DString& error)
{
    if (redes) return redes->Test_Routing(veces, carpeta, monitor, error);
    error = "The map has no road network";
    // Tells a map without a network apart from a count of zero.
    return -1;
}
