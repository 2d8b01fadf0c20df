/*
 * Searches a TRedMapa for a road path between two points and has the route built from it.
 * Calcula_Camino snaps both ends to the network, Calcula_Camino_Enlaces handles two ends on the
 * same link and prepares the pseudo-network, Calcula_Camino_Pasadas tries a strict pass and then a
 * looser one, and Busca_Camino runs a single pass. Inside a pass, settling a candidate makes a
 * tree node, and the links of that node become new candidates that point back to it. The used
 * marks belong to the network, not to the tree, so they outlive a pass and have to be cleared
 * before the next.
 */
#include "routing/Camino_corto.h"

#include "app/settings/Config.h"
#include "base/Idioma_zarvogps.h"
#include "base/Monitor_proc.h"
#include "coords/Angulos.h"
#include "data/Baliza.h"
#include "data/Ruta.h"
#include "data/Ruta_on_road.h"
#include "maps/vector/Polilineas.h"
#include "routing/Red_mapa.h"
#include "routing/Ruta_maniobras.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

namespace {

// 60 km/h in metres a second, given by Extrae_Ruta to the start point and to roads whose own speed
// is below 1 m/s.
constexpr float Velocidad_Defecto = 16.666668f;
constexpr double Radio_Esfera = 6371000.0;
constexpr int Max_Iteraciones = 1000000;

// Degrees of a great circle on a sphere: 2000 m give 2000 * 180 / (pi * 6371000), about 0.018.
double Metros_A_Grados_Esfera(double metros)
{
    return metros * 180.0 / (std::numbers::pi * Radio_Esfera);
}

// The bearing of the link's first 20 m from node n towards its target.
double Rumbo_Enlace(TRedMapa& red, int32_t carretera, const TPuntoCoord& a, const TPuntoCoord& b)
{
    TPolilineaCoords p;
    // Without at least two geometry points the straight line between both nodes is used, so there
    // is still a bearing to measure.
    if (!red.Geometria_Carretera(carretera, -1.0f, a, b, p) || p.puntos.Num() < 2) {
        p.puntos.Vacia();
        p.puntos.Nuevo() = a;
        p.puntos.Nuevo() = b;
    }
    return p.Rumbo_Extremo(false, 20.0);
}

// One pass of the search: its candidate pool, its tree and its pruning.
class TArbolCamino2 {
public:
    TArbolCamino2(TRedMapa& red, const TOpcionesRuta& opciones) : red(red), opciones(opciones) {}

    void Inicia(int32_t s, int32_t d, double rumbo, TPolilineaCoordsCajas* corredor, double factor);
    int32_t Siguiente_Nodo();
    bool Extrae_Ruta(int32_t destino, TRutaOnRoad& camino);
    // Every tree node with a parent as a three-point line from the parent, named by
    // its slot, cost and link length, on the layer of the pass.
    void Exporta_Debug(TCjtoPolilineasCoords& mapa, double factor);

    TArbolCandidatos candidatos;
    TListaNodosA nodos;
    int32_t destino = -1;
    TPuntoCoord punto_inicio, punto_fin;
    double recta = 0;
    // Largest sum of the distances to both ends that a node may have; tested only on long trips
    // without a corridor.
    double elipse = 0;
    bool largo = false;
    bool con_cota = false;
    TPolilineaCoordsCajas* corredor = nullptr;
    TRectCoordf caja_inicio, caja_fin;
    double mejor_resto = 0;
    // With con_cota, nodes farther than this from the destination are dropped. It starts at twice
    // the straight distance and, from the first settled node that comes closer, stays 200 km above
    // mejor_resto.
    double cota_resto = 0;
    // Off in debug runs, where exhausted branches must still be in the tree for Exporta_Debug.
    bool libera_ramas = true;
    bool ignora_opciones = false;
    int max_candidatos = 0;

private:
    int Expande_Nodo(TNodoArbolCamino& t, double rumbo, int vivos);
    void Libera_Rama(TNodoArbolCamino* t);
    float Coste(float longitud, int velocidad, int categoria) const;

    TRedMapa& red;
    const TOpcionesRuta& opciones;
};

TRectCoordf Caja(const TPuntoCoord& c, double metros)
{
    const float m = float(Metros_A_Grados_Esfera(metros));
    TRectCoordf r;
    r.lon_min = c.longitud - m;
    r.lon_max = c.longitud + m;
    r.lat_min = c.latitud - m;
    r.lat_max = c.latitud + m;
    return r;
}

bool Dentro(const TRectCoordf& r, const TPuntoCoord& c)
{
    return c.longitud > r.lon_min && c.longitud < r.lon_max && c.latitud > r.lat_min && c.latitud < r.lat_max;
}

void TArbolCamino2::Inicia(int32_t s, int32_t d, double rumbo, TPolilineaCoordsCajas* cor, double factor)
{
    corredor = cor;
    destino = d;
    punto_inicio = red.Posicion_Nodo(s);
    punto_fin = red.Posicion_Nodo(d);
    recta = punto_inicio.Distancia(punto_fin, 2);
    mejor_resto = recta;
    cota_resto = 2 * recta;
    if (corredor) {
        // The free zone around each end is 2 km plus, with more than three guide points, twice the
        // gap to the guide: a start 500 m from its first point gets 3 km to each side.
        double margen_inicio = 2000, margen_fin = 2000;
        const auto& p = corredor->polilinea.puntos;
        if (p.Num() > 3) {
            margen_inicio += 2 * punto_inicio.Distancia(p.Elem(0), 1);
            margen_fin += 2 * punto_fin.Distancia(p.Elem(p.Num() - 1), 1);
        }
        caja_inicio = Caja(punto_inicio, margen_inicio);
        caja_fin = Caja(punto_fin, margen_fin);
    }
    // A 300 km trip allows a sum of 337 km with factor 1.09 and of 610 km with 2.0.
    elipse = recta * factor + 10000;
    largo = recta > 200000;
    nodos.Reinicia();
    TNodoArbolCamino& raiz = nodos.Nodo(nodos.Nuevo());
    raiz.nodo = s;
    // Only the root is expanded with the start heading; Siguiente_Nodo passes -1 for the rest.
    Expande_Nodo(raiz, rumbo, 1);
}

// Plain metres in distance mode; in time mode metres over the speed class, which is not seconds,
// so costs of the two modes cannot be compared.
float TArbolCamino2::Coste(float longitud, int velocidad, int categoria) const
{
    if (!opciones.Por_Tiempo()) return longitud;
    // A link closed in its direction (allowed by the options) costs as the slowest
    // class; the vehicle's cap slows the faster classes.
    double clase = std::max(velocidad, 1);
    clase = std::min(clase, opciones.Velocidad_Maxima() / red.Velocidad_Unidad());
    // Applied after the cap, so category 0 costs 25 % more than another link of equal length and
    // class even for a slow vehicle.
    if (categoria == 0) clase *= 0.8;
    return float(longitud / clase);
}

// Puts one candidate in the pool for each link of t that may be used and returns how many are
// waiting. A neighbour can get several candidates, from parallel links or from different nodes;
// Siguiente_Nodo sorts that out. The node t must keep its address, because its candidates point to
// it.
int TArbolCamino2::Expande_Nodo(TNodoArbolCamino& t, double rumbo, int vivos)
{
    TVistaNodo v;
    red.Vista_Nodo(t.nodo, v);
    const int32_t padre = t.padre ? t.padre->nodo : Nodo_Inicio_Temporal - 100;
    const TPuntoCoord pn = red.Posicion_Nodo(t.nodo);
    const int n = v.Num_Enlaces();
    // The turn rule starts from the link arrived by: of parallel links back to the
    // parent, the one of the road taken.
    int vuelta = t.padre ? v.Enlace_Hacia(padre, t.carretera) : -1;
    if (t.padre && vuelta < 0) vuelta = v.Enlace_Hacia(padre);
    for (int i = 0; i < n; i++) {
        red.Vista_Nodo(t.nodo, v);
        const int32_t e = v.Destino_Enlace(i);
        if (e == padre || red.Esta_Usado(e, t.nodo, i)) continue;
        const TPuntoCoord pe = red.Posicion_Nodo(e);
        int k = -1;
        bool en_cajas = false;
        if (corredor) {
            en_cajas = Dentro(caja_inicio, pe) || Dentro(caja_fin, pe);
            k = corredor->Busca_Caja(pe, t.caja);
            // Near the ends, or while fewer than 100 tree nodes are alive, a node outside the
            // boxes passes as if in box 0, so the search can get from the start to a guide that
            // begins some way off.
            if (k < 0 && (en_cajas || vivos < 100)) k = 0;
            if (k < 0) {
                red.Marca_Usado(e, -1, -1);
                continue;
            }
        } else if (largo) {
            const double ds = punto_inicio.Distancia(pe, 4), dd = punto_fin.Distancia(pe, 4);
            // With the closest settled node 50 km from the destination, con_cota drops nodes more
            // than 250 km from it, even inside the ellipse.
            if (ds + dd > elipse || (con_cota && dd > cota_resto)) {
                red.Marca_Usado(e, -1, -1);
                continue;
            }
        }
        red.Vista_Nodo(t.nodo, v);
        const int velocidad = v.Velocidad_Enlace(i), categoria = v.Categoria_Enlace(i);
        bool permitida =
            camino::Via_Permitida(velocidad, categoria, v.Camiones_Enlace(i), ignora_opciones, opciones.parametros);
        // The turn table is consulted only at nodes of up to 8 links and when the arrival link is
        // known, so it refuses nothing at the root.
        if (permitida && v.Giros_Enlace(i) != 0 && n <= 8 && vuelta >= 0 && vuelta < 8)
            permitida = v.Giro(vuelta, i) != 0;
        if (v.Bloqueo_Enlace(i) != 0) permitida = false;
        // Along the corridor, away from both ends, only main links are followed; for a network
        // version below '7' a speed of at least 35 km/h decides instead.
        if (permitida && corredor && !en_cajas) {
            permitida = red.version >= '7' ? v.Principal_Enlace(i)
                                           : velocidad * red.Velocidad_Unidad() * 3.6 >= 35;
        }
        const int32_t carretera = v.Carretera_Enlace(i);
        const float longitud = v.Longitud_Enlace(i);
        // Keeps the links that leave within 90 degrees of the heading; -1 turns the test off. The
        // bearing needs the road's geometry, so it is worked out only for links still permitted.
        if (permitida && rumbo > -0.1 &&
            std::abs(Dif_Angulos(Rumbo_Enlace(red, carretera, pn, pe), rumbo)) > std::numbers::pi / 2)
            permitida = false;
        if (!permitida) continue;
        TCandidatoCamino* c = candidatos.Inserta(t.coste + Coste(longitud, velocidad, categoria));
        c->nodo_arbol = &t;
        c->destino = e;
        c->carretera = carretera;
        c->longitud = longitud;
        // The box found here is the hint from which the target's own neighbours will be looked up.
        c->caja = int16_t(k);
        c->enlace = uint8_t(i);
        t.pendientes++;
    }
    max_candidatos = std::max(max_candidatos, candidatos.Vivos());
    return t.pendientes;
}

// Frees t and then each ancestor left with neither candidates nor children, stopping at the first
// that still has some. The caller must make sure t itself has none, since candidates and children
// hold pointers to it.
void TArbolCamino2::Libera_Rama(TNodoArbolCamino* t)
{
    if (!libera_ramas) return;
    while (t) {
        TNodoArbolCamino* padre = t->padre;
        nodos.Libera_Nodo(t);
        if (!padre) return;
        padre->hijos--;
        if (padre->pendientes > 0 || padre->hijos > 0) return;
        t = padre;
    }
}

// Settles the cheapest candidate whose target is still unused and returns that target, or -1 when
// the frontier is empty. Keys come out lowest first, so of several candidates for one node the
// cheapest wins and the others are dropped here, which may leave their tree node without a
// purpose.
int32_t TArbolCamino2::Siguiente_Nodo()
{
    for (;;) {
        TCandidatoCamino* c = candidatos.Extrae_Minimo();
        if (!c) return -1;
        TNodoArbolCamino* t = c->nodo_arbol;
        if (red.Esta_Usado(c->destino, t->nodo, c->enlace)) {
            t->pendientes--;
            candidatos.Recicla(c);
            if (t->pendientes == 0 && t->hijos == 0) Libera_Rama(t);
            continue;
        }
        const int32_t s = nodos.Nuevo();
        TNodoArbolCamino& r = nodos.Nodo(s);
        r.padre = t;
        r.nodo = c->destino;
        r.coste = c->clave;
        r.carretera = c->carretera;
        r.longitud = c->longitud;
        r.caja = c->caja;
        const double resto = punto_fin.Distancia(red.Posicion_Nodo(r.nodo), 5);
        if (resto < mejor_resto) {
            mejor_resto = resto;
            cota_resto = resto + 200000;
        }
        // The candidate is still held during this call: Expande_Nodo takes records from the pool
        // and could overwrite one already recycled, while c->enlace is read just below.
        const int anyadidos = Expande_Nodo(r, -1, nodos.Vivos());
        red.Marca_Usado(r.nodo, t->nodo, c->enlace);
        // Copied because freeing the slot sets r.nodo to -1.
        const int32_t nodo = r.nodo;
        candidatos.Recicla(c);
        t->pendientes--;
        // The destination is kept even without onward links, or Extrae_Ruta would not find it.
        if (anyadidos > 0 || nodo == destino) t->hijos++;
        else {
            // A dead end leaves the tree at once, even in debug runs, but is still returned as
            // settled.
            nodos.Libera(s);
            if (t->pendientes == 0 && t->hijos == 0) Libera_Rama(t);
        }
        return nodo;
    }
}

// Needs the tree as the search left it: the live slot of d is found by a linear scan, and the
// result is false when there is none.
bool TArbolCamino2::Extrae_Ruta(int32_t d, TRutaOnRoad& camino)
{
    TNodoArbolCamino* t = nullptr;
    for (int32_t s = 0; s < nodos.Usados() && !t; s++)
        if (nodos.Vivo(s) && nodos.Nodo(s).nodo == d) t = &nodos.Nodo(s);
    camino.Vacia();
    if (!t) return false;
    const float tope = float(opciones.Velocidad_Maxima());
    // Collected from the destination up, each with the link it arrived by.
    for (; t->padre; t = t->padre) {
        double v = red.Velocidad_Carretera(t->nodo, t->carretera);
        if (v < 1) v = Velocidad_Defecto;
        camino.Anyade_Punto(t->nodo, t->carretera, t->longitud, std::min(float(v), tope));
    }
    camino.Anyade_Punto(t->nodo, -1, 0, Velocidad_Defecto);
    camino.Termina();
    return true;
}

void TArbolCamino2::Exporta_Debug(TCjtoPolilineasCoords& mapa, double factor)
{
    DString capa = corredor ? "arbol0" : "arbol1";
    // Tells the passes apart: the first runs with factor 1.09, the second with 2.0.
    if (factor >= 1.9) capa += "-G";
    const int id = mapa.capas.Busca_Capa_Nombre(capa);
    for (int32_t s = 0; s < nodos.Usados(); s++) {
        if (!nodos.Vivo(s) || !nodos.Nodo(s).padre) continue;
        const TNodoArbolCamino& t = nodos.Nodo(s);
        const TPuntoCoord a = red.Posicion_Nodo(t.padre->nodo), b = red.Posicion_Nodo(t.nodo);
        auto* p = new TPolilineaCoords;
        p->puntos.Nuevo() = a;
        p->puntos.Nuevo() = TPuntoCoord((a.longitud + b.longitud) / 2, (a.latitud + b.latitud) / 2);
        p->puntos.Nuevo() = b;
        p->nombre.Formatea("%d  %g  %gm", int(s), double(t.coste), double(t.longitud));
        p->id_capa = id;
        p->Calcula_Extremos();
        mapa.Anyade_Polilinea(p);
    }
    mapa.Asigna_Capas();
}

} // namespace

// --- Options ---

TOpcionesRuta TOpcionesRuta::De_Config()
{
    // Without a configuration the struct's defaults stand: time, road bits 31 and vehicle 2.
    TOpcionesRuta o;
    if (ConfigGPS) {
        o.algoritmo = ConfigGPS->Algorithm_Shortest_Route.Valor();
        o.parametros = ConfigGPS->Params_Shortest_Route.Valor();
        o.vehiculo = ConfigGPS->Vehicle_Type.Valor();
    }
    return o;
}

double TOpcionesRuta::Velocidad_Maxima() const
{
    // In km/h these are 5, 20 and 80, and 160 for vehicle 2 and any other value.
    switch (vehiculo) {
    case 0: return 1.3888889;
    case 1: return 5.5555556;
    case 3: return 22.222223;
    default: return 44.444447;
    }
}

// The closed and camiones tests come before `ignora`, so they also hold in the second pass. With
// the default 31, which is 1 + 2 + 4 + 8 + 16, every category passes, closed links are refused and
// the camiones flag is not asked for.
bool camino::Via_Permitida(int velocidad, int categoria, bool camiones, bool ignora, int p)
{
    if (velocidad < 1 && !(p & Via_Cerrada)) return false;
    if (!camiones && (p & Via_Camiones)) return false;
    if (ignora) return true;
    switch (categoria) {
    case 2: return p & Via_Autopista;
    case 4: return p & Via_Ferry;
    case 5: return p & Via_Peatonal;
    case 6: return p & Via_Peaje;
    case 7: return p & Via_Sin_Asfaltar;
    default: return true;
    }
}

// --- Corridor ---

bool TPolilineaCoordsCajas::Crea(TRuta& ruta, double margen)
{
    polilinea.puntos.Vacia();
    for (int i = 0; i < ruta.Num_Balizas(); i++) polilinea.puntos.Nuevo() = ruta.Retorna_Baliza(i).coord;
    // Calcula_Cajas pads each box by the length of its segment, so an undivided 200 km segment
    // would open the corridor by about 200 km to each side.
    polilinea.Densifica(40000);
    if (polilinea.puntos.Num() < 2) return false;
    Calcula_Cajas(margen);
    return true;
}

// Box i - 1 covers points i - 1 to i, widened on every side by the margin plus the segment's
// length, all in degrees: a segment of 0.3 by 0.4 has length 0.5, so with margin 0.001 each side
// moves out by 0.501. It may be called again with another margin.
void TPolilineaCoordsCajas::Calcula_Cajas(double margen)
{
    cajas.clear();
    const auto& p = polilinea.puntos;
    for (int i = 1; i < p.Num(); i++) {
        const TPuntoCoord &a = p.Elem(i - 1), &b = p.Elem(i);
        const float m = float(margen + std::hypot(double(b.longitud - a.longitud), double(b.latitud - a.latitud)));
        TRectCoordf r;
        r.lon_min = std::min(a.longitud, b.longitud) - m;
        r.lon_max = std::max(a.longitud, b.longitud) + m;
        r.lat_min = std::min(a.latitud, b.latitud) - m;
        r.lat_max = std::max(a.latitud, b.latitud) + m;
        cajas.push_back(r);
    }
}

// The search follows the guide, so a node's box is expected near that of its parent: with hint 50,
// box 50 is tried first and then 49 to 149. Boxes further back are not looked at.
int TPolilineaCoordsCajas::Busca_Caja(const TPuntoCoord& c, int pista) const
{
    const int n = int(cajas.size());
    if (pista >= 0 && pista < n && Dentro(cajas[size_t(pista)], c)) return pista;
    const int desde = pista >= 0 ? std::max(pista - 1, 0) : 0;
    for (int k = desde; k <= std::min(desde + 100, n - 1); k++)
        if (Dentro(cajas[size_t(k)], c)) return k;
    return -1;
}

// --- The search ---

bool TRedMapa::Busca_Camino(TDadesCamiCurt& datos, int32_t inicio, int32_t fin, double rumbo, double factor,
                            bool ignora, TPolilineaCoordsCajas* corredor, TRutaOnRoad& camino)
{
    // Nothing is written to `camino`, and the caller, finding it empty, builds no route.
    if (inicio == fin) return true;
    // A pass that fails or is cancelled returns with its marks still set, so each one begins by
    // clearing them.
    Borra_Marcas();
    TArbolCamino2 arbol(*this, datos.opciones);
    arbol.libera_ramas = !datos.mapa_debug;
    arbol.ignora_opciones = ignora;
    // With the factors used below, this means the first pass when there is no corridor.
    arbol.con_cota = factor < 1.4 && !corredor;
    arbol.Inicia(inicio, fin, rumbo, corredor, factor);
    Marca_Usado(inicio, -1, -1);
    TMonitorProc* monitor = datos.monitor;
    int limite = Max_Iteraciones;
    bool extendido = false;
    if (monitor) monitor->Pon_Total(int(arbol.recta));
    int32_t nodo;
    int cuenta = 0;
    do {
        nodo = arbol.Siguiente_Nodo();
        cuenta++;
        if (monitor && cuenta % 100 == 0) {
            // Progress is the ground gained by the closest settled node: with 300 km in a straight
            // line and 120 km left, 180000 of 300000 is shown.
            const int hecho = int(std::max(arbol.recta - arbol.mejor_resto, 0.0));
            monitor->Avanza(hecho - monitor->Hechos());
            DString texto;
            texto.Formatea("%dKm %d", int(arbol.mejor_resto / 1000), arbol.nodos.Vivos());
            monitor->Texto = texto;
            if (monitor->Cancelado()) return false;
            // With a monitor, once a settled node is within 1 km of the destination only 20000
            // more steps are granted: seen at step 5000, the limit becomes 25000.
            if (arbol.mejor_resto < 1000 && !extendido) {
                limite = cuenta + 20000;
                extendido = true;
            }
        }
    } while (nodo != -1 && nodo != fin && cuenta < limite);
    if (datos.mapa_debug) {
        if (monitor) monitor->Texto = "Exportando a MapaDebug";
        arbol.Exporta_Debug(*datos.mapa_debug, factor);
    }
    // Adds up over both passes and counts each step, including one that returned -1.
    datos.asentados += cuenta;
    datos.max_candidatos = std::max(datos.max_candidatos, arbol.max_candidatos);
    if (nodo != fin) {
        datos.error = IdiomaMovingmap.Texto(129);
        return false;
    }
    for (int32_t s = 0; s < arbol.nodos.Usados(); s++)
        if (arbol.nodos.Vivo(s) && arbol.nodos.Nodo(s).nodo == fin) {
            datos.coste = arbol.nodos.Nodo(s).coste;
            break;
        }
    const bool hallado = arbol.Extrae_Ruta(fin, camino);
    Borra_Marcas();
    return hallado && camino.Num() >= 2;
}

bool TRedMapa::Calcula_Camino_Pasadas(TDadesCamiCurt& datos, int32_t inicio, int32_t fin,
                                      TPolilineaCoordsCajas* corredor, int modo)
{
    auto camino = std::make_unique<TRutaOnRoad>();
    datos.pasada = 0;
    datos.asentados = 0;
    datos.max_candidatos = 0;
    datos.coste = 0;
    if (Busca_Camino(datos, inicio, fin, datos.rumbo_inicio, 1.09, false, corredor, *camino)) datos.pasada = 1;
    else {
        // A cancelled first pass also returns false, and must not start the second.
        if (datos.monitor && datos.monitor->Cancelado()) return false;
        // The margin grows from the 0.001 degrees set by Calcula_Camino, about 110 m, to about 1.1
        // km, on top of the segment length.
        if (corredor) corredor->Calcula_Cajas(0.01);
        if (!Busca_Camino(datos, inicio, fin, -1, 2.0, true, corredor, *camino)) return false;
        datos.pasada = 2;
    }
    if (datos.monitor) datos.monitor->Texto = ">>>";
    if (camino->Num() > 0 && datos.ruta) {
        // The path has to be in the route before the call, as Construye_Ruta gets it only through
        // datos.
        datos.ruta->ruta_carretera = std::move(camino);
        Construye_Ruta(*this, datos, modo);
    }
    return true;
}

bool TRedMapa::Calcula_Camino_Enlaces(TDadesCamiCurt& datos, int32_t inicio, const TPosicionRed& pi, int32_t fin,
                                      const TPosicionRed& pf, TPolilineaCoordsCajas* corredor, int modo)
{
    // Two places on the same link, neither of them a node, need no search: the route is the piece
    // of road between them. The link's ends may come in either order.
    if (inicio < 0 && fin < 0 && pi.carretera == pf.carretera &&
        ((pi.desde == pf.desde && pi.hasta == pf.hasta) || (pi.desde == pf.hasta && pi.hasta == pf.desde))) {
        // With positions this close there is nothing to travel: success, with the route left as it
        // was.
        if (std::abs(pi.posicion - pf.posicion) < 0.9f) return true;
        auto g = std::make_unique<TPolilineaCoords>();
        int32_t id = pi.carretera;
        if (Geometria_Carretera(id, pi.posicion, pi.punto, pf.punto, *g) && g->puntos.Num() > 1) {
            // Ruta_Directa receives the raw pointer; without a route nothing is released and g
            // frees the geometry itself.
            if (datos.ruta) Ruta_Directa(*datos.ruta, pi.punto, pf.punto, g.release());
            datos.pasada = 1;
            return true;
        }
    }
    bool hallado = false;
    try {
        // The pseudo-network serves this one search, so each way out below, exceptions included,
        // empties it.
        pseudo->Prepara(inicio, pi, datos.rumbo_inicio, fin, pf, *this);
        hallado = Calcula_Camino_Pasadas(datos, inicio, fin, corredor, modo);
    } catch (const TXErrorRouting&) {
        pseudo->Vacia();
        datos.error = "Error TXErrorRouting: Out of memory";
        return false;
    } catch (...) {
        // A search that outgrows the candidate pool ends here, because TXErrorLimitesCaminoCorto
        // is not a TXErrorRouting; if that happens in the first pass, the second is not tried.
        pseudo->Vacia();
        datos.error = "Undef exception TRedMapa::Calcula_Camino";
        return false;
    }
    pseudo->Vacia();
    return hallado;
}

bool TRedMapa::Calcula_Camino(TDadesCamiCurt& datos, double radio2, TRuta* ruta_corredor, int modo)
{
    if (datos.monitor) {
        datos.monitor->Texto = "...";
        datos.monitor->Pon_Total(0);
    }
    try {
        int32_t fin = -1, inicio = -1;
        TPosicionRed pf, pi;
        if (!Busca_Cercano(datos.fin_trabajo, radio2, false, fin, pf)) {
            datos.error = "Not found any reference at dest.!";
            return false;
        }
        // A negative index means the end snapped to a place on a road and not to a node; that
        // place then counts as the network end.
        datos.fin_red = fin >= 0 ? Posicion_Nodo(fin) : pf.punto;
        if (!Busca_Cercano(datos.inicio_trabajo, radio2, false, inicio, pi)) {
            datos.error = "Not found any reference at start!";
            return false;
        }
        datos.inicio_red = inicio >= 0 ? Posicion_Nodo(inicio) : pi.punto;
        std::unique_ptr<TPolilineaCoordsCajas> corredor;
        if (ruta_corredor) {
            corredor = std::make_unique<TPolilineaCoordsCajas>();
            // A guide with too few points for a box is ignored, and the search runs without a
            // corridor.
            if (!corredor->Crea(*ruta_corredor, 0.001)) corredor.reset();
        }
        const double a = datos.inicio.Distancia(datos.inicio_red, 1), b = datos.fin.Distancia(datos.fin_red, 1),
                     s = datos.inicio.Distancia(datos.fin, 1);
        // When reaching the network is longer than the whole trip, a straight line is built
        // instead: ends 300 m apart with the road 500 m from the start are joined directly.
        if (s < a || s < b) {
            if (datos.ruta) Ruta_Directa(*datos.ruta, datos.inicio_trabajo, datos.fin_trabajo, nullptr);
            datos.construida = 0;
            return true;
        }
        if (datos.monitor) datos.monitor->Texto = "...";
        return Calcula_Camino_Enlaces(datos, inicio, pi, fin, pf, corredor.get(), modo);
    } catch (const TXErrorRouting&) {
        datos.error = "Error TXErrorRouting: Out of memory";
        return false;
    }
}
