/*
 * Implements a polyline or polygon: its vertices, optional altitudes, division into parts,
 * attributes, and the searches made on it. Projected points and cumulative distances are caches
 * built on demand from the vertices, and Borra_Proyectados drops both. Code that edits puntos
 * directly has to finish with Marca_Modificado, which drops the caches, recomputes the extent and
 * parts, and then notifies the parent. A search projects the line, compares vertices and segments
 * in the plane, and turns the best hit back into coordinates and distance along the line.
 */
#include "data/Polilinea_coords.h"

#include "base/Segmentos.h"
#include "coords/Proyeccion.h"
#include "coords/Punto_proy.h"
#include "data/Registro_atributos.h"
#include "drawing/Idc_coord.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace {

constexpr double Radio_Busqueda_Defecto = 10;
// Degrees of one metre, for searches in planes that are not metric.
constexpr double Grados_Metro = 0.000008814735309704973;

} // namespace

void TDatosBuscaPolilinea::Prepara()
{
    // A negative radius asks for the default of 10 metres. In a plane that is not metric it
    // becomes 10 * 0.0000088147, about 0.000088 degrees. The scaling is written back to radio, so
    // this runs once for each radius that is set.
    if (radio < 0) radio = Radio_Busqueda_Defecto;
    if (proyeccion && !proyeccion->Es_Metrica()) radio *= Grados_Metro;
    radio2 = radio * radio;
}

namespace {

// Atomic, so lines created in different threads get different numbers. Copying a line does not
// copy its number.
std::atomic<uint64_t> Siguiente_Serie{1};

} // namespace

TPolilineaCoords::TPolilineaCoords(TElementoGPS* padre) : TElementoGPS(Tipo_Polilinea, padre), serie(Siguiente_Serie++) {}

int TPolyCounts::Tamano(int i) const
{
    // Checked by hand because the vector's own index operator does not check.
    if (i < 0 || i >= Num()) throw TXErrorVectoresDG(1);
    return tamanos[i];
}

int64_t TPolyCounts::Suma() const
{
    int64_t s = 0;
    for (int32_t t : tamanos) s += t;
    return s;
}

TPolilineaCoords::~TPolilineaCoords()
{
    datos_dbf.reset();
    partes.reset();
    fuente.reset();
    atributos.reset();
    distancias.reset();
    proyectados.Vacia();
    puntos.Vacia();
}

void TPolilineaCoords::Pinta(IDC& dc, int modo, int64_t sub1, int64_t, void*)
{
    auto* c = dynamic_cast<IDCcoord*>(&dc);
    if (!c) return;
    // Bit 1 wins over bit 2: a modo of 3 paints in mode 1.
    const int m = (modo & 1) ? 1 : (modo & 2) ? 2 : 0;
    Pinta_Ex(*c, m, int(std::clamp<int64_t>(sub1, -1, INT32_MAX)), -1, nullptr, true);
}

void TPolilineaCoords::Retorna_Nombre(DString& texto)
{
    texto = nombre;
}

void TPolilineaCoords::Vacia()
{
    puntos.Vacia();
    partes.reset();
    altitudes.clear();
    Borra_Proyectados();
}

double TPolilineaCoords::Altitud(int i) const
{
    // Altitudes count only when there is one for each vertex; a list of any other length is
    // treated as having none.
    if (altitudes.size() != static_cast<size_t>(puntos.Num()) || i < 0 || i >= puntos.Num())
        return Sin_Altitud_Polilinea;
    return altitudes[i];
}

void TPolilineaCoords::Pon_Altitud(int i, double metros)
{
    if (i < 0 || i >= puntos.Num()) return;
    // The list is created at the first altitude set, and the vertices not yet given one are marked
    // as having none.
    altitudes.resize(puntos.Num(), static_cast<float>(Sin_Altitud_Polilinea));
    altitudes[i] = static_cast<float>(metros);
}

double TPolilineaCoords::Altura() const
{
    // Contours and polygons take the altitude of their first vertex, with 0 when it has none.
    // Other types, or a line without points, use the level in the attributes if it is above -9998.
    if ((tipo == Polilinea_Nivel || tipo == Polilinea_Poligono) && puntos.Num() > 0) {
        const double a = Altitud(0);
        return a == Sin_Altitud_Polilinea ? 0 : a;
    }
    return atributos && atributos->nivel > -9998 ? atributos->nivel : 0;
}

void TPolilineaCoords::Pon_Altura(double altitud, double altura)
{
    // An altitude of -1 or less means "leave the altitudes alone"; the height below is still
    // stored.
    if (altitud > -1) {
        for (int i = 0; i < puntos.Num(); i++) Pon_Altitud(i, altitud);
        if (atributos) atributos->nivel = float(altitud);
    }
    if (atributos) atributos->altura = float(altura);
}

void TPolilineaCoords::Cambia_Datum(int datum_anterior, int datum_nuevo)
{
    for (int i = 0; i < puntos.Num(); i++)
        if (puntos.Existe(i)) puntos.Elem(i).Cambia_Datum(datum_anterior, datum_nuevo);
    Borra_Proyectados();
    Calcula_Extremos();
}

bool TPolilineaCoords::Calcula_Extension(TRectCoord& rect)
{
    // The extent is computed late, at the first request. The corners are added to rect, which
    // keeps what it already covered.
    if (!extremos.Es_Valido() && puntos.Num() > 0) Calcula_Extremos();
    if (!extremos.Es_Valido()) return false;
    rect.Anyadir_Punto(TPuntoCoord(extremos.lon_min, extremos.lat_min), 0, false);
    rect.Anyadir_Punto(TPuntoCoord(extremos.lon_max, extremos.lat_max), 0, false);
    return true;
}

// Every cache that follows the points goes with a change of them: the projected
// points and the cumulative distances, which would otherwise answer for the old
// vertices.
void TPolilineaCoords::Borra_Proyectados()
{
    proyectados.Vacia();
    proyeccion_cache = nullptr;
    error_proyeccion = false;
    distancias.reset();
}

void TPolilineaCoords::Crea_Atributos()
{
    if (!atributos) atributos = std::make_unique<TAttrLines>();
}

void TPolilineaCoords::Copia(const TPolilineaCoords& otra)
{
    Copia_Tramo(otra, -1, -1);
}

void TPolilineaCoords::Copia_Tramo(const TPolilineaCoords& otra, int desde, int hasta)
{
    if (&otra == this) return;
    const int n = otra.puntos.Num();
    // Negative limits mean the whole line, which is how Copia calls this, and a limit past the end
    // is cut to the last vertex. With 10 points, (3, -1) copies vertices 3 to 9; a start after the
    // end leaves the line empty.
    if (desde < 0) desde = 0;
    if (hasta < 0 || hasta >= n) hasta = n - 1;
    puntos.Vacia();
    if (hasta >= desde) {
        puntos.Reserva(hasta - desde + 1, true);
        for (int i = desde; i <= hasta; i++) puntos.Nuevo() = otra.puntos.Elem(i);
    }
    altitudes.clear();
    // The slice follows the same limits as the points, so altitude i still belongs to vertex i.
    if (otra.altitudes.size() == static_cast<size_t>(n) && hasta >= desde)
        altitudes.assign(otra.altitudes.begin() + desde, otra.altitudes.begin() + hasta + 1);
    // The rings of some of the points no longer match them: the copy is one line.
    if (otra.partes && desde == 0 && hasta == n - 1)
        partes = std::make_unique<TPolyCounts>(*otra.partes);
    else
        partes.reset();
    Borra_Proyectados();
    Copia_Atributos(otra);
}

void TPolilineaCoords::Copia_Atributos(const TPolilineaCoords& otra)
{
    if (&otra == this) return;
    tipo = otra.tipo;
    if (otra.atributos) {
        // The attributes are copied by value, so the two lines never share the object. A source
        // without attributes leaves those of this line in place.
        Crea_Atributos();
        *atributos = *otra.atributos;
    }
    extremos = otra.extremos;
    longitud = otra.longitud;
    id_capa = otra.id_capa;
    capa = otra.capa;
    categoria = otra.categoria;
    sentido_unico = otra.sentido_unico;
    nombre = otra.nombre;
    Pon_Flag(Flag_Visible, otra.Tiene_Flag(Flag_Visible));
    // Values are copied only when both lines already have a record; none is created here.
    if (datos_dbf && otra.datos_dbf) datos_dbf->Copia_Valores(*otra.datos_dbf);
}

void TPolilineaCoords::Divide(int i, TPolilineaCoords& otra)
{
    const int n = puntos.Num();
    if (i < 0 || i >= n || &otra == this) return;
    // Comes first because it also copies the extent of the whole line, which is recomputed below
    // for each half.
    otra.Copia_Atributos(*this);
    otra.puntos.Vacia();
    otra.puntos.Reserva(n - i, true);
    // Vertex i ends up in both lines so that they still touch: 5 points divided at 2 give 2, 3, 4
    // to otra and leave 0, 1, 2 here.
    for (int k = i; k < n; k++) otra.puntos.Nuevo() = puntos.Elem(k);
    for (int k = n - 1; k > i; k--) puntos.Borra_Ultimo();
    otra.Borra_Proyectados();
    Borra_Proyectados();
    otra.Calcula_Extremos();
    Calcula_Extremos();
}

void TPolilineaCoords::Anyade_Puntos(const TPolilineaCoords& otra)
{
    const int n = otra.puntos.Num();
    for (int i = 0; i < n; i++) puntos.Nuevo() = otra.puntos.Elem(i);
    Borra_Proyectados();
    Calcula_Extremos();
    Calcula_Longitud();
}

void TPolilineaCoords::Anyade_Puntos_Inicio(const TPolilineaCoords& otra)
{
    const int n = otra.puntos.Num();
    // The insertion position advances with i, which keeps the order of otra; inserting each point
    // at 0 would reverse it.
    for (int i = 0; i < n; i++) puntos.Anyadir(new TPuntoCoord(otra.puntos.Elem(i)), i);
    Borra_Proyectados();
    Calcula_Extremos();
}

void TPolilineaCoords::Invierte()
{
    puntos.Invierte();
    // The extent does not depend on the order of the points, so only the caches are dropped.
    Borra_Proyectados();
}

void TPolilineaCoords::Ajusta_Partes()
{
    if (!partes) {
        partes = std::make_unique<TPolyCounts>();
        partes->explicita = 1;
    }
    // Points not covered by the listed sizes become one more part: 12 points with sizes adding up
    // to 8 gain a part of 4.
    const int64_t falta = puntos.Num() - partes->Suma();
    if (falta > 0) partes->tamanos.push_back(static_cast<int32_t>(falta));
}

void TPolilineaCoords::Calcula_Partes()
{
    // Parts given explicitly are only completed, never guessed again from the coordinates.
    if (partes && partes->explicita) {
        Ajusta_Partes();
        return;
    }
    if (tipo != Polilinea_Poligono) return;
    const int n = puntos.Num();
    std::vector<int32_t> tamanos;
    int s = 0;
    // A ring closes where a vertex repeats the exact coordinates of the ring's first one. The last
    // vertex is left out of the scan, so the last ring is always taken as the remainder. Two
    // closed rings of 4 points: the match at q = 3 stores 4 and sets s = 4, and the rest, 8 - 4,
    // gives the second 4.
    for (int q = 1; q < n - 1; q++) {
        const TPuntoCoord& a = puntos.Elem(s);
        const TPuntoCoord& b = puntos.Elem(q);
        if (q <= s || a.longitud != b.longitud || a.latitud != b.latitud) continue;
        const int e = q - s + 1;
        // Three points or fewer, counting the repeated one, enclose no area, so the scan goes on
        // with the same start.
        if (e <= 3) continue;
        tamanos.push_back(e);
        s = q + 1;
        q = s;
    }
    if (!tamanos.empty() && (n - s > 2 || tamanos.size() > 1)) tamanos.push_back(n - s);
    // A single ring needs no list of parts: null partes already stands for one undivided line.
    if (tamanos.size() < 2) {
        partes.reset();
        return;
    }
    if (!partes) partes = std::make_unique<TPolyCounts>();
    partes->tamanos = std::move(tamanos);
}

bool TPolilineaCoords::Es_Fin_Parte(int i) const
{
    if (!partes) return false;
    int64_t fin = -1;
    for (int32_t t : partes->tamanos) {
        fin += t;
        if (fin == i) return true;
        // The ends only grow, so once past i there is nothing left to find.
        if (fin > i) return false;
    }
    return false;
}

bool TPolilineaCoords::Es_Extremo_Parte(int i, int& pareja) const
{
    pareja = -1;
    if (!partes) return false;
    int64_t inicio = 0;
    for (int32_t t : partes->tamanos) {
        const int64_t fin = inicio + t - 1;
        // Only the first vertex of a part reports its partner. With sizes 4 and 3, vertex 4
        // returns true with pareja 6, while vertex 6 returns true with pareja -1.
        if (i == inicio && t > 0) {
            pareja = static_cast<int>(fin);
            return true;
        }
        if (i == fin) return true;
        if (i < fin) return false;
        inicio = fin + 1;
    }
    return false;
}

void TPolilineaCoords::Marca_Modificado()
{
    Borra_Proyectados();
    Calcula_Extremos();
    // Parts are recomputed before the area is taken for the record, so both describe the edited
    // shape.
    if (Num_Partes() > 0) Calcula_Partes();
    if (datos_dbf) datos_dbf->Guarda_Cambios(Area_Metros());
    TElementoGPS* padre = Retorna_Padre();
    // The base class handles the change only when there is no parent or the parent answers that it
    // did not take it.
    if (!padre || !padre->Polilinea_Modificada(this)) TElementoGPS::Marca_Modificado();
}

const char* TPolilineaCoords::Nombre_Tipo(int t)
{
    switch (t) {
    case Polilinea_Nivel:
        return "POLIL__NIVEL";
    case Polilinea_Arista:
        return "POLIL__ARISTA";
    case Polilinea_Rio:
        return "POLIL__RIO";
    case Polilinea_Poligono:
        return "Polygon";
    case Polilinea_Linea:
        return "Line";
    case Polilinea_Cuadrilateros:
        return "POLIL__POLIGTRANGS";
    case Polilinea_Cerrada:
        return "POLIL__LINEA_CERRADA";
    case Polilinea_Punto:
        return "Point";
    default:
        return "!!!";
    }
}

void TPolilineaCoords::Calcula_Extremos()
{
    // Taken in a local extent, which stays in registers over the points.
    TRectCoordf e;
    for (int i = 0; i < puntos.Num(); i++)
        if (puntos.Existe(i)) e.Anyadir_Punto(puntos.Elem(i));
    extremos = e;
}

void TPolilineaCoords::Calcula_Longitud()
{
    // Summed in double and narrowed once at the end, so rounding does not build up over long
    // lines. Fewer than two points give 0.
    double l = 0;
    for (int i = 1; i < puntos.Num(); i++) l += puntos.Elem(i - 1).Distancia(puntos.Elem(i), 1);
    longitud = float(l);
}

bool TPolilineaCoords::Calcula_Proyectados(TProyeccion* proyeccion, bool crudo)
{
    const int n = puntos.Num();
    if (n == 0) return false;
    // Raw mode uses longitude and latitude as plane x and y, and leaves the length and distances
    // untouched.
    if (crudo) {
        proyectados.Vacia();
        proyectados.Reserva(n, true);
        for (int i = 0; i < n; i++) {
            const TPuntoCoord& c = puntos.Elem(i);
            proyectados.Nuevo() = vector2D(c.longitud, c.latitud);
        }
        proyeccion_cache = proyeccion;
        return true;
    }
    if (!proyeccion) return false;
    // The projection is recognised by its pointer. A failure is remembered as well, so a line that
    // cannot be projected is not tried again on every call; Borra_Proyectados clears that memory.
    if (proyeccion == proyeccion_cache) {
        if (error_proyeccion) return false;
        if (proyectados.Num() == n) return true;
    }
    proyectados.Vacia();
    proyectados.Reserva(n, true);
    if (distancias) {
        distancias->Vacia();
        distancias->Reserva(n, true);
    }
    longitud = 0;
    bool ok = true;
    for (int i = 0; i < n; i++) {
        const TPuntoCoord& c = puntos.Elem(i);
        vector2D p(0, 0);
        // One bad point spoils the whole result. The loop still fills every slot, but the list is
        // emptied at the end and false returned.
        if (!c.Grados_Validos() || !proyeccion->Coord_a_XY(c, p, -1)) {
            p = vector2D(0, 0);
            ok = false;
        }
        proyectados.Nuevo() = p;
        if (distancias) distancias->Nuevo() = 0;
    }
    proyeccion_cache = proyeccion;
    if (ok && !extremos.Es_Valido()) {
        Calcula_Extremos();
        ok = extremos.Es_Valido();
    }
    if (ok) {
        double l = 0;
        for (int k = 1; k < n; k++) {
            l += puntos.Elem(k - 1).Distancia(puntos.Elem(k), 2);
            // Element k holds the distance from the first vertex to vertex k, and element 0 stays
            // 0: legs of 100 and 150 give 0, 100, 250.
            if (distancias) distancias->Elem(k) = float(l);
        }
        longitud = float(l);
    } else {
        proyectados.Vacia();
    }
    error_proyeccion = !ok;
    return ok;
}

void TPolilineaCoords::Calcula_Distancias(TProyeccion* proyeccion)
{
    if (distancias) return;
    const int n = puntos.Num();
    distancias = std::make_unique<VectorQ<float>>(100, 100, 1);
    distancias->Reserva(n, true);
    for (int i = 0; i < n; i++) distancias->Nuevo() = 0;
    if (proyeccion) {
        // Without this, points already projected would make Calcula_Proyectados return early and
        // leave the new distances at zero.
        proyeccion_cache = nullptr;
        Calcula_Proyectados(proyeccion, false);
        return;
    }
    double l = 0;
    for (int i = 1; i < n; i++) {
        l += puntos.Elem(i - 1).Distancia(puntos.Elem(i), 1);
        distancias->Elem(i) = float(l);
    }
}

double TPolilineaCoords::Distancia_Entre(int i, int j) const
{
    // Distances not yet computed, or an index out of range, give 0 rather than an error.
    if (!distancias || !distancias->Existe(i) || !distancias->Existe(j)) return 0;
    return double(distancias->Elem(j)) - double(distancias->Elem(i));
}

bool TPolilineaCoords::Busca_Cercano(const TPuntoCoord& posicion, TDatosBuscaPolilinea& datos)
{
    if (!datos.proyeccion) return false;
    vector2D p;
    if (!datos.proyeccion->Coord_a_XY(posicion, p, -1)) return false;
    datos.Prepara();
    return Busca_Cercano_XY(p, datos);
}

// Expects radio2 ready in the units of the plane, so a caller that comes here directly runs
// Prepara first.
bool TPolilineaCoords::Busca_Cercano_XY(const vector2D& q, TDatosBuscaPolilinea& d)
{
    if (!Calcula_Proyectados(d.proyeccion, false)) return false;
    const int n = proyectados.Num();
    double mejor = d.radio2;
    bool hallado = false;
    d.vertice_real = -1;
    if (d.opciones & Busca_Vertices) {
        for (int i = 0; i < n; i++) {
            const vector2D v = proyectados.Elem(i) - q;
            const double d2 = v.x * v.x + v.y * v.y;
            // Squared distances are compared here to spare a root per vertex. The limit shrinks
            // with each hit, so the nearest vertex wins and, on a tie, the earlier one.
            if (d2 < mejor) {
                hallado = true;
                d.vertice_real = i;
                // The first vertex is reported as -1 in vertice, while vertice_real keeps its true
                // index 0.
                d.vertice = i == 0 ? -1 : i;
                mejor = d2;
            }
        }
    }
    // Segments are measured in plain distance, so the limit changes units here. After a vertex hit
    // at distance 3, only a segment nearer than 3 replaces it.
    mejor = std::sqrt(mejor);
    d.tramo = -1;
    bool en_segmento = false;
    vector2D pie_mejor;
    if ((d.opciones & Busca_Segmentos) || ((d.opciones & Busca_Segmentos_Sin_Vertice) && !hallado)) {
        for (int k = 1; k < n; k++) {
            const vector2D& a = proyectados.Elem(k - 1);
            const vector2D& b = proyectados.Elem(k);
            // Skips a segment when q lies farther from its bounding box than the best distance so
            // far. With a limit of 10 and a segment from x = 100 to 200, a q.x of 85 is discarded
            // without computing the distance.
            if (q.x < std::min(a.x, b.x) - mejor || q.x > std::max(a.x, b.x) + mejor ||
                q.y < std::min(a.y, b.y) - mejor || q.y > std::max(a.y, b.y) + mejor)
                continue;
            vector2D pie;
            const double dist = Distancia_Punto_Segmento(q, a, b, &pie);
            if (dist < mejor && dist > -0.0001) {
                hallado = en_segmento = true;
                mejor = dist;
                d.tramo = k - 1;
                d.vertice = d.vertice_real = -1;
                pie_mejor = pie;
            }
        }
    }
    if (!hallado) return false;
    // The distance along the line needs the point found, so asking for the distance also fills the
    // point.
    const bool con_punto = d.opciones & (Busca_Punto_Hallado | Busca_Distancia_Recorrida);
    const bool con_distancia = d.opciones & Busca_Distancia_Recorrida;
    if (en_segmento) {
        if (con_punto) d.proyeccion->XY_a_Coord(pie_mejor, d.punto, -1);
        if (con_distancia) {
            Calcula_Distancias(d.proyeccion);
            // Distance up to the start of the segment plus the stretch from there to the foot:
            // with 100 at the start and 30 beyond it, 130.
            d.distancia_recorrida = Distancia_Entre(0, d.tramo) + puntos.Elem(d.tramo).Distancia(d.punto, 1);
        }
    } else {
        if (con_punto) d.punto = puntos.Elem(d.vertice_real);
        if (con_distancia) {
            Calcula_Distancias(d.proyeccion);
            d.distancia_recorrida = Distancia_Entre(0, d.vertice_real);
        }
    }
    return true;
}

bool TPolilineaCoords::Es_Visible_Escala(IDCcoord& dc) const
{
    // Without attributes or with no positive limit the line shows at every scale.
    if (!atributos || atributos->escala_max <= 0) return true;
    const double escala = dc.Retorna_Escala();
    // Near-zero scales are rejected before the division. A scale of 0.0001 stands for 1:10000, so
    // a line with escala_max 5000 is hidden.
    return !(escala < 0.00000001 || 1 / escala > atributos->escala_max);
}
