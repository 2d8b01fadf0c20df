// The map editor's changes of a polyline: points inserted and deleted, sketch
// strokes over lines and polygons, and the generated shapes (arcs, the starting
// triangle of a zone, the helix).

#include "base/Gpc_polygon.h"
#include "coords/Proyeccion.h"
#include "data/Polilinea_coords.h"
#include "data/Ruta.h"
#include "drawing/Idc_coord.h"
#include "drawing/Interfaz_grafico.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

namespace {

// Stroke points closer than this to the previous point (x plus y pixels) are skipped.
constexpr int Paso_Trazo = 11;
// Arcs get a point every 9 degrees.
constexpr double Paso_Arco = 0.15707963267948966;
// Dividing by it turns degrees into radians and multiplying does the reverse, so the arcs can be
// worked in degrees while the bearings of TPuntoCoord stay in radians.
constexpr double Grados_Radian = 57.29577951308232;
constexpr double Lado_Triangulo = 1000;

// Polygon stroke modes as operations of the clipper.
int Operacion_Trazo(int modo)
{
    switch (modo) {
    case 1:
        return 0; // difference
    case 2:
        return 1; // intersection
    default:
        return 3; // union
    }
}

// The point at a true azimuth (radians) and ellipsoidal distance from the centre: the
// step on the UTM plane corrected twice by the azimuth and distance it misses (the
// grid's convergence and scale).
bool Punto_Geodesico(const TPuntoCoord& centro, double rumbo, double distancia, TPuntoCoord& p)
{
    // The first step tries the wanted values unchanged. If it asks for 1000 and lands at a
    // measured 1000.4, the next one asks for 1000 * 1000 / 1000.4, about 999.6.
    double rumbo_plano = rumbo, distancia_plano = distancia;
    for (int i = 0; i < 2; i++) {
        if (!centro.Punto_a_Distancia(p, rumbo_plano, distancia_plano)) return false;
        const double medida = centro.Distancia(p, 3);
        // A distance of zero would be the divisor below, and NaN fails this test too. The point
        // already found is then returned as it stands.
        if (!(medida > 0)) return true;
        // The remainder keeps the error between minus and plus half a turn: a measured 359 degrees
        // against a wanted 1 counts as -2, not 358, so the correction turns the short way.
        rumbo_plano -= std::remainder(centro.Rumbo(p) - rumbo, 2 * std::numbers::pi);
        distancia_plano *= distancia / medida;
    }
    return centro.Punto_a_Distancia(p, rumbo_plano, distancia_plano);
}

TPointIG Pixel_Trazo(const vector3D& v)
{
    return TPointIG(Trunca_Dispositivo(v.x), Trunca_Dispositivo(v.y));
}

// The part holding vertex i (the last one for an index past the end), -1 without
// part counts.
int Parte_De(const TPolyCounts* partes, int i)
{
    // With sizes 4 and 3, index 3 gives part 0, index 4 gives part 1 and index 9 also gives part
    // 1.
    if (!partes || partes->Num() == 0) return -1;
    int64_t fin = 0;
    for (int c = 0; c < partes->Num(); c++) {
        fin += partes->tamanos[c];
        if (i < fin) return c;
    }
    return partes->Num() - 1;
}

} // namespace

// Keeps the points, the altitudes and the explicit part sizes in step for one insertion. The
// projected points and the extents are left alone, so callers refresh them once after their last
// change.
void TPolilineaCoords::Inserta_Vertice(int i, const TPuntoCoord& p, double altitud)
{
    // Altitudes are held one per point or not used, and this must be settled before the point
    // count changes. When the line has none, the altitude passed in is dropped.
    const bool con_altitudes = altitudes.size() == size_t(puntos.Num()) && !altitudes.empty();
    i = std::clamp(i, 0, puntos.Num());
    // Explicit sizes grow with the part the point joins: the point after which it goes.
    if (partes && partes->explicita) {
        // On a border between parts the point joins the earlier one: with sizes 4 and 3, an
        // insertion at index 4 looks at point 3 and makes the sizes 5 and 3. An insertion at 0
        // joins the first part.
        const int c = Parte_De(partes.get(), std::max(i - 1, 0));
        if (c >= 0) partes->tamanos[c]++;
    }
    puntos.Anyadir(new TPuntoCoord(p), i);
    if (con_altitudes) altitudes.insert(altitudes.begin() + i, float(altitud));
}

// Counterpart of Inserta_Vertice, with the same duty left to the caller. An index that does not
// exist changes nothing.
void TPolilineaCoords::Borra_Vertice(int i)
{
    if (!puntos.Existe(i)) return;
    if (partes && partes->explicita) {
        // The part is looked up, and the altitude count compared, while the point is still there;
        // after the deletion both would refer to shifted numbers.
        const int c = Parte_De(partes.get(), i);
        if (c >= 0 && partes->tamanos[c] > 0) partes->tamanos[c]--;
    }
    if (altitudes.size() == size_t(puntos.Num())) altitudes.erase(altitudes.begin() + i);
    puntos.Borra(i);
}

void TPolilineaCoords::Asigna_Ruta(TRuta& ruta)
{
    // Altitudes and part sizes describe the old points, so they go with them. Gaps in the route
    // are skipped, which means a point's index can be lower than that of its waypoint.
    puntos.Vacia();
    altitudes.clear();
    partes.reset();
    for (int i = 0; i < ruta.Num_Balizas(); i++)
        if (ruta.Existe_Baliza(i)) puntos.Nuevo() = ruta.Retorna_Baliza(i).coord;
    Borra_Proyectados();
    Calcula_Extremos();
}

void TPolilineaCoords::Asigna_Puntos_3D(const VectorP<vector3D>& puntos3d, const TProyeccion& proyeccion)
{
    puntos.Vacia();
    altitudes.clear();
    partes.reset();
    puntos.Reserva(puntos3d.Num(), true);
    // The source vector may start at an index other than zero, hence the loop from Primero. Each
    // entry that exists adds one point and one altitude, keeping both lists the same length.
    for (int i = puntos3d.Primero(); i < puntos3d.Primero() + puntos3d.Num(); i++) {
        if (!puntos3d.Existe(i)) continue;
        proyeccion.Proy_a_Coord(puntos3d.Elem(i), puntos.Nuevo(), -1);
        altitudes.push_back(float(puntos3d.Elem(i).z));
    }
    Borra_Proyectados();
    Calcula_Extremos();
    Calcula_Partes();
}

void TPolilineaCoords::Desplaza_Metros(const vector3D& desplazamiento)
{
    for (int i = 0; i < puntos.Num(); i++) puntos.Elem(i).Desplaza_Metros(desplazamiento);
    // Entries without altitude keep their marker, since adding to it would turn it into an
    // ordinary height. The marker is narrowed to float because that is how the list stores it.
    for (float& h : altitudes)
        if (h != float(Sin_Altitud_Polilinea)) h += float(desplazamiento.z);
    Marca_Modificado();
}

// On entry posicion is the index of the point to insert after, or -2 to take the nearest point; on
// success it becomes the index of the new point. The result is true for a first point, and
// otherwise only if the point did not land at index 0 and the position asked for was inside the
// line.
bool TPolilineaCoords::Anyade_Punto_Edicion(const TPuntoCoord& punto, int64_t& posicion,
                                            TProyeccion* proyeccion)
{
    const int n = puntos.Num();
    if (n == 0) {
        Inserta_Vertice(0, punto, Sin_Altitud_Polilinea);
        posicion = 0;
        Marca_Modificado();
        Calcula_Proyectados(proyeccion, false);
        return true;
    }
    if (tipo == Polilinea_Punto) return false;
    // This must come before the clamping below, which would take -2 for a position ahead of the
    // line and insert at index 0.
    if (posicion == -2) {
        int indice = -1;
        if (!Punto_Mas_Cercano(punto, indice, proyeccion, nullptr)) return false;
        posicion = indice;
    }
    // Compared with the count before the insertion. In a line of 5 points, posicion 2 inserts at
    // 3, -1 inserts at 0, and 9 appends at 5 and sets this flag.
    const bool detras = posicion >= n;
    // A position outside the line inserts at its nearer end, never past it.
    const int k = int(std::clamp<int64_t>(posicion + 1, 0, n));
    Inserta_Vertice(k, punto, Sin_Altitud_Polilinea);
    // The second point of a polygon closes the ring by repeating the first one, with its altitude:
    // A, B becomes A, B, A. Points added after B then fall before the closing one.
    if (tipo == Polilinea_Poligono && puntos.Num() == 2) {
        const TPuntoCoord primero = puntos.Elem(0);
        Inserta_Vertice(2, primero, Altitud(0));
    }
    posicion = k;
    Marca_Modificado();
    Calcula_Proyectados(proyeccion, false);
    return posicion > 0 && !detras;
}

// Deletes inner points only; whatever Es_Extremo_Parte reports as the end of a part is refused,
// and the line is then not marked as modified.
bool TPolilineaCoords::Borra_Punto(int i)
{
    int pareja = -1;
    if (!puntos.Existe(i) || Es_Extremo_Parte(i, pareja)) return false;
    Borra_Vertice(i);
    Marca_Modificado();
    return true;
}

// For a polygon the stroke is a contour to combine with it according to modo, and s and fin play
// no role. For other lines the stroke starts at vertex s (-1 if the line is empty) and ends at
// pixel fin, and it extends the line or replaces the stretch between two vertices.
void TPolilineaCoords::Aplica_Trazo(const std::vector<vector3D>& trazo, IDCcoord& dc, int s,
                                    const TPointIG& fin, int modo)
{
    // The change drops the cache; the plane it was made for is kept to refill it.
    TProyeccion* proyeccion = proyeccion_cache;
    if (tipo == Polilinea_Poligono) {
        if (!proyeccion) return;
        Tgpc_polygon a, b, r;
        Convierte_a_Gpc(a, *proyeccion);
        std::vector<vector2D> contorno;
        for (const vector3D& v : trazo) {
            TPuntoCoord c;
            vector2D xy;
            if (dc.Pixel_a_Coord(Pixel_Trazo(v), c) && proyeccion->Coord_a_XY(c, xy, -1))
                contorno.push_back(xy);
        }
        // Counted after the conversion, because stroke pixels that have no coordinate are left out
        // of the contour.
        const int m = int(contorno.size());
        b.Dimensiona(1, &m);
        for (int k = 0; k < m; k++) b.Pon_Vertice(0, k, contorno[k]);
        // If the clipper fails, the polygon keeps its points and is not marked as modified.
        if (!Tgpc_polygon::Opera(Operacion_Trazo(modo), a, b, r)) return;
        Asigna_Gpc(r, *proyeccion);
        Marca_Modificado();
        Calcula_Proyectados(proyeccion, false);
        return;
    }
    if ((puntos.Num() > 0 || s != -1) && !puntos.Existe(s)) return;
    int e = -1;
    if (puntos.Num() > 0) {
        int vertice = -1, tramo = -1;
        if (!Busca_Pixel(fin, vertice, e, dc, tramo)) e = -1;
    }
    if (e == s && e >= 0) return;
    std::vector<vector3D> nuevos(trazo);
    int k = s + 1;
    // A stroke from the first vertex that ends on no other one extends the line backwards. Drawn
    // as a, b, it is reversed and inserted from index 0, giving b, a and then the old first
    // vertex.
    if (s == 0 && e == -1) {
        std::reverse(nuevos.begin(), nuevos.end());
        k = 0;
    } else if (e >= 0) {
        // The stroke was drawn against the order of the line. From vertex 7 to 3 it is reversed, s
        // and e become 3 and 7, and insertion starts at 4.
        if (e < s) {
            std::reverse(nuevos.begin(), nuevos.end());
            std::swap(s, e);
            k = s + 1;
        }
        // Only the vertices strictly between both ends are replaced. Going from the back keeps the
        // lower indices valid while deleting.
        for (int i = e - 1; i > s; i--) Borra_Vertice(i);
    }
    for (const vector3D& v : nuevos) {
        const TPointIG c = Pixel_Trazo(v);
        // A far-off pixel stands in when there is no previous vertex, so that the first point is
        // not rejected as too close.
        TPointIG anterior(-1000, -1000);
        if (k > 0) dc.Coord_a_Pixel(puntos.Elem(k - 1), anterior);
        TPuntoCoord coord;
        // The distance is taken from the last vertex accepted, as k does not advance on a skipped
        // point: 6 + 4 pixels is skipped, 6 + 5 is kept. Short steps thus add up until they are
        // far enough.
        if (std::abs(c.x - anterior.x) + std::abs(c.y - anterior.y) < Paso_Trazo ||
            !dc.Pixel_a_Coord(c, coord))
            continue;
        Inserta_Vertice(k++, coord, v.z);
    }
    Marca_Modificado();
    Calcula_Proyectados(proyeccion, false);
}

void TPolilineaCoords::Anyade_Arco(const TPuntoCoord& centro, bool horario, double radio, double a1,
                                   double a2)
{
    // Puts the end angle ahead in the direction of travel: clockwise from 350 to 10 runs to 370,
    // anticlockwise from 10 to 350 runs to -10. Equal angles give a full turn.
    if (horario && !(a2 > a1)) a2 += 360;
    if (!horario && a2 >= a1) a2 -= 360;
    auto anyade = [&](double grados) {
        TPuntoCoord p;
        if (Punto_Geodesico(centro, grados / Grados_Radian, radio, p))
            Inserta_Vertice(puntos.Num(), p, Sin_Altitud_Polilinea);
    };
    anyade(a1);
    const double paso = Paso_Arco * Grados_Radian;
    for (int i = 1;; i++) {
        // Each angle is computed from the start, so rounding does not build up. The end is added
        // apart: from 0 to 20 clockwise gives 0, 9, 18 and 20.
        const double a = horario ? a1 + i * paso : a1 - i * paso;
        if (horario ? a >= a2 : a <= a2) break;
        anyade(a);
    }
    anyade(a2);
    Borra_Proyectados();
    Calcula_Extremos();
}

void TPolilineaCoords::Anyade_Arco_Puntos(const TPuntoCoord& centro, bool horario, const TPuntoCoord& inicio,
                                          const TPuntoCoord& fin)
{
    // The radius comes from inicio alone. fin only sets the final angle, so the arc ends on its
    // bearing but not necessarily at its distance.
    Anyade_Arco(centro, horario, centro.Distancia(inicio, 1), centro.Rumbo(inicio) * Grados_Radian,
                centro.Rumbo(fin) * Grados_Radian);
}

void TPolilineaCoords::Crea_Triangulo(const TPuntoCoord& p)
{
    TPuntoCoord norte = p, este = p;
    p.Punto_a_Distancia(norte, 0, Lado_Triangulo);
    p.Punto_a_Distancia(este, std::numbers::pi / 2, Lado_Triangulo);
    // The first point is repeated to close the ring. The four points are appended, so whatever the
    // line already held stays in front of them.
    for (const TPuntoCoord& q : {p, norte, este, p}) Inserta_Vertice(puntos.Num(), q, Sin_Altitud_Polilinea);
    Borra_Proyectados();
    Calcula_Extremos();
    Calcula_Partes();
}

// Replaces the vertices between c and d with a helix whose axis runs from one to the other, both
// of which stay in the line.
void TPolilineaCoords::Crea_Tornillo(int vueltas, double radio, int puntos_vuelta, int c, int d)
{
    TProyeccion* proyeccion = proyeccion_cache;
    if (c > d) std::swap(c, d);
    // The ends are read from the projected points, which therefore have to match the points one to
    // one.
    if (!proyeccion || proyectados.Num() != puntos.Num() || !puntos.Existe(c) || !puntos.Existe(d)) return;
    const int n = vueltas * puntos_vuelta;
    if (n < 2 || puntos_vuelta < 2) return;
    const vector3D pc(proyectados.Elem(c).x, proyectados.Elem(c).y, Altitud_Punto(c));
    const vector3D pd(proyectados.Elem(d).x, proyectados.Elem(d).y, Altitud_Punto(d));
    // Advance along the axis per generated point: 2 turns of 12 points climbing 300 rise 12.5
    // each. It is computed before the deletion below, which moves the index of d.
    const vector3D paso = (pd - pc) / double(n);
    for (int i = d - 1; i > c; i--) Borra_Vertice(i);
    for (int i = 0; i < vueltas; i++)
        for (int j = 0; j < puntos_vuelta; j++) {
            // Each turn starts at angle 0, so the first point lies one radius along x from c, not
            // on c itself.
            const double angulo = 2 * std::numbers::pi * j / puntos_vuelta;
            const int k = puntos_vuelta * i + j;
            const vector3D p =
                pc + paso * double(k) + vector3D(radio * std::cos(angulo), radio * std::sin(angulo), 0);
            TPuntoCoord coord;
            if (proyeccion->Proy_a_Coord(p, coord, -1)) Inserta_Vertice(c + k + 1, coord, p.z);
        }
    Marca_Modificado();
    Calcula_Proyectados(proyeccion, false);
}
