/*
 * Answers questions about places on the network: which node or road lies nearest a coordinate,
 * which road joins two nodes, and which ways lead on from a node or from a place along a road.
 * Stored data is reached through Vista_Nodo and Posicion_Nodo, which may load one cell and unload
 * another, so a view's pointers hold only for a short while and loops fetch the view again. Limits
 * are squared degrees, and a search shrinks its limit to the best hit so far. The two free
 * functions at the end do the same kind of search on a road's polyline.
 */
#include "routing/Consultas_red.h"

#include "data/Polilinea_coords.h"
#include "routing/Alternativas_ruta.h"
#include "routing/Pseudo_red.h"
#include "routing/Red_mapa.h"

#include <cmath>
#include <memory>

namespace {

// Squared distance in plain degrees, without scaling longitude by latitude, so results are
// comparable with the squared limits and no root is needed. The conversion to double comes before
// the subtraction, which keeps small differences between float coordinates.
double D2(const TPuntoCoord& a, const TPuntoCoord& b)
{
    const double x = double(a.longitud) - b.longitud, y = double(a.latitud) - b.latitud;
    return x * x + y * y;
}

// Distance from c to segment ab in degrees and its foot; -1 when the foot falls outside.
double Distancia_Segmento(const TPuntoCoord& a, const TPuntoCoord& b, const TPuntoCoord& c, TPuntoCoord& pie,
                          double& t)
{
    const double dx = double(b.longitud) - a.longitud, dy = double(b.latitud) - a.latitud;
    const double l2 = dx * dx + dy * dy;
    // A segment whose ends coincide has no direction; leaving here also avoids dividing by zero
    // below.
    if (l2 <= 0) return -1;
    // The projection of c as a fraction of the segment: with a (0,0), b (4,0) and c (1,3), l2 is
    // 16 and t is 4/16 = 0.25, so the foot is (1,0) and the distance 3.
    t = ((double(c.longitud) - a.longitud) * dx + (double(c.latitud) - a.latitud) * dy) / l2;
    if (t < 0 || t > 1) return -1;
    pie = TPuntoCoord(float(a.longitud + t * dx), float(a.latitud + t * dy));
    return std::sqrt(D2(pie, c));
}

} // namespace

bool TRedMapa::Busca_Cercano(const TPuntoCoord& c, double limite, bool prefiere_nodos, int32_t& nodo,
                             TPosicionRed& resultado)
{
    if (numnodes < 2) return false;
    const TPuntoCoord p(c.longitud, c.latitud);
    // A node passed in is kept without a search when it lies within about 3% of the radius, since
    // the limit is squared: a limit of 1e-6 is a radius of 0.001 degrees and keeps a node within
    // about 0.00003.
    if (nodo >= 0 && nodo < numnodes && D2(Posicion_Nodo(nodo), p) < limite * 0.001) {
        resultado.desde = -1;
        return true;
    }
    int32_t primero = 0, ultimo = numnodes - 1;
    // With a file behind the network the search stays in the first cell containing the point, so
    // one cell at most is loaded for the node pass. A point outside the cells fails here with nodo
    // and resultado untouched.
    if (fichero) {
        const int k = Celda_De_Punto(p.longitud, p.latitud);
        if (k < 0) return false;
        primero = celdas[size_t(k)]->primero;
        ultimo = celdas[size_t(k)]->ultimo;
    }
    int32_t mejor = -1;
    const double r = std::sqrt(limite);
    TVistaNodo v;
    for (int32_t n = primero; n <= ultimo; n++) {
        Vista_Nodo(n, v);
        // A node without links cannot be entered or left, so it must not win over a connected one
        // farther away.
        if (v.Num_Enlaces() < 1) continue;
        const TPuntoCoord q = Posicion_Nodo(n);
        if (std::abs(double(q.longitud) - p.longitud) >= r || std::abs(double(q.latitud) - p.latitud) >= r) continue;
        const double d = D2(q, p);
        // The limit shrinks with each better node, and the road pass below then starts from the
        // best node's distance.
        if (d < limite) {
            limite = d;
            mejor = n;
        }
    }
    nodo = mejor;
    resultado.desde = -1;
    // Below 1e-9 squared degrees, about 0.00003 degrees, the point counts as being on the node,
    // and a road position would add nothing.
    if (mejor >= 0 && (prefiere_nodos || limite < 1e-9)) return true;
    for (int32_t n = primero; n <= ultimo; n++) {
        const TPuntoCoord q = Posicion_Nodo(n);
        const double dn = D2(q, p);
        Vista_Nodo(n, v);
        for (int k = 0; k < v.Num_Enlaces(); k++) {
            // Projecting onto a road can load other cells and unload this one, so the view is
            // renewed before its link is read.
            Vista_Nodo(n, v);
            const double alcance = double(v.Longitud_Enlace(k)) * Metros_A_Grados;
            // A point farther from this end than the link is long is skipped before the costly
            // geometry step. A link of length 0 is skipped as well.
            if (dn >= alcance * alcance) continue;
            const int32_t carretera = v.Carretera_Enlace(k), destino = v.Destino_Enlace(k);
            float posicion = -1;
            TPuntoCoord proyectado;
            if (!Proyecta_En_Carretera(carretera, q, Posicion_Nodo(destino), p, limite, posicion, proyectado)) continue;
            resultado.carretera = carretera;
            resultado.desde = n;
            resultado.hasta = destino;
            resultado.posicion = posicion;
            resultado.punto = proyectado;
            // A road hit replaces the node found earlier: callers tell the two results apart by
            // nodo being -1 and resultado.desde being set.
            nodo = -1;
        }
    }
    return !(resultado.desde == -1 && nodo == -1);
}

double TRedMapa::Velocidad_Carretera(int32_t nodo, int32_t carretera)
{
    // A temporary node belongs to no cell, so a default speed is returned: 16.67 m/s is 60 km/h.
    if (nodo < 0) return 16.666666666666668;
    const int c = Celda_De_Nodo(nodo);
    if (c < 0 || !con_uniones) return -1.0;
    const TCeldaNodos& celda = Celda_Cargada(c);
    const TUnionRed* u = celda.Uniones();
    // The road is sought among the unions of this node's cell, so nodo must lie in a cell that the
    // road touches. The first match gives the speed in m/s; -1 means it is not known.
    for (int32_t i = 0; u && i < celda.num_uniones; i++)
        if (u[i].Carretera() == carretera) return u[i].Velocidad() * unidad_velocidad;
    return -1.0;
}

int32_t TRedMapa::Carretera_Entre(int32_t a, int32_t b)
{
    TVistaNodo v;
    // Links from a to b are tried first; the opposite direction is consulted only when there is
    // none, so a road stored in one direction is still found.
    for (const auto& [desde, hacia] : {std::pair{a, b}, std::pair{b, a}}) {
        Vista_Nodo(desde, v);
        int mejor = -1;
        float coste = 0;
        for (int k = 0; k < v.Num_Enlaces(); k++) {
            if (v.Destino_Enlace(k) != hacia) continue;
            const float c = v.Velocidad_Enlace(k) == 0 ? 0.0f : v.Longitud_Enlace(k);
            if (mejor < 0 || c < coste) {
                mejor = k;
                coste = c;
            }
        }
        if (mejor >= 0) return v.Carretera_Enlace(mejor);
    }
    return -1;
}

void TRedMapa::Agrupa_Nodos(int32_t nodo)
{
    // A node already in the group ends the recursion here, which is what stops it on connector
    // loops.
    if (!pseudo->Anyade_Agrupado(nodo, Posicion_Nodo(nodo))) return;
    TVistaNodo v;
    Vista_Nodo(nodo, v);
    for (int k = 0; k < v.Num_Enlaces(); k++) {
        Vista_Nodo(nodo, v);
        // Connector links are followed into the group, while other links become exits of the
        // merged node. The view is renewed on each turn because the recursion may have unloaded
        // the cell.
        if (v.Conector_Enlace(k) != 0) Agrupa_Nodos(v.Destino_Enlace(k));
        else {
            const TUnionRed* u = v.uniones && v.con_uniones ? v.uniones + v.Union_Enlace(k) : nullptr;
            pseudo->Anyade_Enlace_Agrupado(v.Destino_Enlace(k), u ? *u : TUnionRed(), v.Categoria_Enlace(k),
                                           v.Velocidad_Enlace(k));
        }
    }
}

void TRedMapa::Datos_Enlace(int32_t nodo, int32_t destino, int32_t carretera, double& rumbo, DString& nombre,
                            int& capa)
{
    const TPuntoCoord a = Posicion_Nodo(nodo), b = Posicion_Nodo(destino);
    TPolilineaCoords g(nullptr);
    // Without usable geometry the heading is taken from the straight line between the two nodes,
    // so g has two points in either case.
    if (!Geometria_Carretera(carretera, -1.0f, a, b, g) || g.puntos.Num() < 2) {
        g.puntos.Vacia();
        g.puntos.Nuevo() = a;
        g.puntos.Nuevo() = b;
    }
    rumbo = g.Rumbo_Extremo(false, 20);
    nombre = g.nombre;
    capa = g.id_capa;
}

void TRedMapa::Alternativas_Nodo(int32_t nodo, TAlternativasRuta& alternativas)
{
    int32_t p = -1;
    TPosicionRed sitio;
    // This must run before the list is emptied and its position overwritten: the old position
    // tells where the traveller comes from. If it lies on a road touching nodo, p becomes that
    // road's other end.
    if (Busca_Cercano(alternativas.posicion, tolerancia2, true, p, sitio) && p < 0) {
        if (sitio.desde == nodo) p = sitio.hasta;
        else if (sitio.hasta == nodo) p = sitio.desde;
    }
    alternativas.Vacia();
    if (nodo < 0 || nodo >= numnodes) return;
    const TPuntoCoord c = Posicion_Nodo(nodo);
    alternativas.posicion = c;
    TVistaNodo v;
    Vista_Nodo(nodo, v);
    const int n = v.Num_Enlaces();
    alternativas.num_enlaces = n;
    // The link of nodo that leads back to where one came from, used as the entry when turn codes
    // are read; -1 when unknown.
    const int d = p == -1 ? -1 : v.Enlace_Hacia(p);
    for (int k = 0; k < n; k++) {
        Vista_Nodo(nodo, v);
        bool abierto = v.Velocidad_Enlace(k) >= 1;
        int entrada = 3;
        // A turn mask holds eight 2-bit codes, hence the bounds. With mask 0x24, entry 0 reads 0
        // (forbidden), entry 1 reads 1 (fork) and entry 2 reads 2 (continuation). A mask of 0
        // counts as no turn data, and entrada stays 3.
        if (abierto && v.Giros_Enlace(k) != 0 && d >= 0 && d < 8 && n <= 8) {
            entrada = v.Giro(d, k);
            abierto = entrada != 0;
        }
        if (!abierto || v.Bloqueo_Enlace(k) != 0) continue;
        const int32_t destino = v.Destino_Enlace(k);
        int32_t carretera = v.Carretera_Enlace(k);
        const int velocidad = v.Velocidad_Enlace(k), categoria = v.Categoria_Enlace(k);
        const bool camiones = v.Camiones_Enlace(k);
        const TPuntoCoord f = Posicion_Nodo(destino);
        auto a = std::make_unique<TAlternativaRuta>();
        if (!Geometria_Carretera(carretera, -1.0f, c, f, a->geometria)) continue;
        const double km = a->geometria.longitud * 0.001;
        // The number is the link's index plus one, so skipped links leave gaps. Short roads get
        // more decimals: 0.05 km prints as 0.050, 0.5 as 0.50 and 12.34 as 12.3.
        a->nombre.Formatea("%d: (%.*f Km) %s  (%.0fKm/h)  (cat=%d truck=%d)", k + 1, km < 0.1 ? 3 : km < 1 ? 2 : 1, km,
                           a->geometria.nombre.c_str(), velocidad * unidad_velocidad * 3.6, categoria, camiones ? 1 : 0);
        a->fin = f;
        const int m = a->geometria.puntos.Num();
        // The ends are moved exactly onto the nodes so that consecutive pieces meet.
        if (m > 1) {
            a->geometria.puntos.Elem(0) = c;
            a->geometria.puntos.Elem(m - 1) = f;
        }
        a->nodo_destino = destino;
        a->continuacion = entrada == 2;
        a->bifurcacion = entrada == 1;
        a->velocidad = float(velocidad);
        alternativas.Anyade(a.release());
    }
}

void TRedMapa::Alternativas_Enlace(const TPosicionRed& sitio, TAlternativasRuta& alternativas)
{
    alternativas.Vacia();
    alternativas.posicion = sitio.punto;
    alternativas.num_enlaces = 2;
    int numero = 1;
    for (int32_t nodo : {sitio.desde, sitio.hasta}) {
        auto a = std::make_unique<TAlternativaRuta>();
        int32_t carretera = sitio.carretera;
        const TPuntoCoord f = Posicion_Nodo(nodo);
        const bool hallada = Geometria_Carretera(carretera, sitio.posicion, sitio.punto, f, a->geometria);
        // The number advances even when the geometry is missing, so the way towards hasta is 2 in
        // either case.
        const int n = numero++;
        if (!hallada) continue;
        // The geometry gets the starting place as its first point, so extents and length must be
        // computed again before the name prints the length.
        a->geometria.puntos.Anyadir(new TPuntoCoord(sitio.punto), 0);
        a->geometria.Calcula_Extremos();
        a->geometria.Calcula_Longitud();
        a->nombre.Formatea("%d: (%.1f) %s", n, a->geometria.longitud * 0.001, a->geometria.nombre.c_str());
        a->fin = f;
        a->nodo_destino = nodo;
        alternativas.Anyade(a.release());
    }
}

int32_t TRedMapa::Nodo_Agrupado(int32_t nodo)
{
    // There is one merged node at a time: a new call replaces the previous group, although the
    // returned id is the same.
    pseudo->Vacia_Agrupado();
    Agrupa_Nodos(nodo);
    return Nodo_Unido_Temporal;
}

bool Tramo_Polilinea(const TPolilineaCoords& p, const TPuntoCoord& a, const TPuntoCoord& b, double tolerancia2,
                     int& primero, int& ultimo, bool& invertido)
{
    primero = ultimo = -1;
    // The search radius is wider than the tolerance: vertices count up to twice its square.
    double la = 2 * tolerancia2, lb = 2 * tolerancia2;
    for (int i = 0; i < p.puntos.Num(); i++) {
        const double da = D2(p.puntos.Elem(i), a), db = D2(p.puntos.Elem(i), b);
        if (da < la) {
            primero = i;
            la = da;
        }
        if (db < lb) {
            ultimo = i;
            lb = db;
        }
    }
    if (primero == -1 && ultimo >= 0) {
        // a lies inside a segment: the vertex after it, towards b.
        double limite = la;
        TPuntoCoord pie;
        float posicion = -1;
        if (Punto_Cercano_Polilinea(p, 0, p.puntos.Num() - 1, a, limite, pie, posicion) && posicion >= 0) {
            // With a at 3.4, s is 3: if b's vertex is 7 the range starts at 4, and if it is 2 it
            // starts at 3. Either way the range does not run back past a.
            const int s = int(std::floor(posicion));
            primero = s < ultimo ? s + 1 : s;
        }
    }
    if (primero == -1 || ultimo == -1) return false;
    // After the swap primero <= ultimo holds; they are equal when both places share a nearest
    // vertex.
    invertido = ultimo < primero;
    if (invertido) std::swap(primero, ultimo);
    return true;
}

bool Punto_Cercano_Polilinea(const TPolilineaCoords& p, int primero, int ultimo, const TPuntoCoord& c, double& limite2,
                             TPuntoCoord& cercano, float& posicion)
{
    posicion = -1;
    for (int i = primero; i <= ultimo; i++) {
        const double d = D2(p.puntos.Elem(i), c);
        if (d < limite2) {
            limite2 = d;
            posicion = float(i);
            cercano = p.puntos.Elem(i);
        }
    }
    // A vertex within the limit wins even if a segment passes closer; segments are tried only when
    // no vertex qualifies.
    if (posicion >= 0) return true;
    double mejor = std::sqrt(limite2);
    for (int j = primero + 1; j <= ultimo; j++) {
        const TPuntoCoord &a = p.puntos.Elem(j - 1), &b = p.puntos.Elem(j);
        // Skips segments whose box, widened by the best distance so far, does not contain the
        // point. From here distances are plain degrees, not squared, and are squared again on
        // success.
        if (c.longitud < std::min(a.longitud, b.longitud) - mejor || c.longitud > std::max(a.longitud, b.longitud) + mejor ||
            c.latitud < std::min(a.latitud, b.latitud) - mejor || c.latitud > std::max(a.latitud, b.latitud) + mejor)
            continue;
        TPuntoCoord pie;
        double t = 0;
        const double d = Distancia_Segmento(a, b, c, pie, t);
        if (d >= 0 && d < mejor) {
            mejor = d;
            // The fraction along the segment: places on one segment stay apart.
            posicion = float(j - 1 + t);
            cercano = pie;
        }
    }
    if (posicion < 0) return false;
    limite2 = mejor * mejor;
    return true;
}
