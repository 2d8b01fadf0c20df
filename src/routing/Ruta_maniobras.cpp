/*
 * Turns the chain of nodes found by a search into a route with waypoints, drawn legs, turn codes,
 * symbols and voice. Construye_Ruta makes the waypoints and resolves a first batch;
 * Calcula_Lote_Maniobras continues later from the network and the count of resolved waypoints kept
 * in the on-road data. Each batch draws its legs and codes its nodes, then resolves connectors,
 * numbers roundabout exits, removes waypoints without instruction and assigns symbols. Waypoint i
 * and on-road point i must stay in step throughout, and a leg belongs to the waypoint where it
 * starts.
 */
#include "routing/Ruta_maniobras.h"

#include "base/Monitor_proc.h"
#include "data/Baliza.h"
#include "data/Contenedor.h"
#include "data/Polilinea_coords.h"
#include "data/Ruta.h"
#include "data/Ruta_on_road.h"
#include "routing/Camino_corto.h"
#include "routing/Red_mapa.h"
#include "routing/Simbolos_navegacion.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

namespace {

constexpr double Grados_Radian = 57.29577951308232;

struct TVec {
    double x = 0, y = 0;
};

// The bearing is in radians, with x along bearing 0 and y a quarter turn on. Bearings grow to the
// right, which is why a positive Cruz means right.
TVec Unitario(double rumbo)
{
    return {std::cos(rumbo), std::sin(rumbo)};
}

// For unit vectors this is the sine of the angle from a to b.
double Cruz(const TVec& a, const TVec& b)
{
    return a.x * b.y - a.y * b.x;
}

double Punto(const TVec& a, const TVec& b)
{
    return a.x * b.x + a.y * b.y;
}

// Signed degrees from a to b, positive to the right.
double Angulo_Signado(const TVec& a, const TVec& b)
{
    // asin only reaches 90 degrees, so a negative dot product moves the angle to the far half:
    // bearings 0 and 120 degrees give 60, then 180 - 60 = 120. The clamp stops a rounded 1.0000001
    // from becoming NaN.
    const double c = Cruz(a, b);
    double s = std::abs(std::asin(std::clamp(c, -1.0, 1.0))) * Grados_Radian;
    if (Punto(a, b) < 0) s = 180 - s;
    return c < 0 ? -s : s;
}

double Angulo(const TVec& a, const TVec& b)
{
    return std::abs(Angulo_Signado(a, b));
}

TBaliza& Baliza(TRuta& r, int i)
{
    return r.Retorna_Baliza(i);
}

// Sets code and symbol together, so that the icon does not lag behind the code.
void Pon_Codigo(TBaliza& b, int32_t codigo)
{
    b.icono_garmin = codigo;
    Asigna_Simbolo_Maniobra(b);
}

// The codes whose waypoints Quita_Balizas_Sin_Maniobra removes. Entering and leaving a roundabout
// are not among them, so both waypoints survive.
bool Sin_Maniobra(int32_t c)
{
    return c == Maniobra_Ninguna || c == Maniobra_Rotonda_Sin_Salida || c == Maniobra_Pasa_Salida ||
           c == Maniobra_Entra_Conector || c == Maniobra_Sale_Conector || c == Maniobra_En_Conector;
}

// What the code of a node reads of each of its links.
struct TEnlaceNodo {
    int32_t destino;
    // A velocidad below 1 excludes the link from the branches a driver could take.
    int categoria, velocidad;
    // Radians, pointing away from the node; the direction of travel on arrival is therefore the
    // arrival link's bearing plus pi.
    double rumbo;
    DString nombre;
    int capa;
};

// Going from one of these categories to the other is neither entering nor leaving.
bool Autopista(int categoria)
{
    return categoria == 2 || categoria == 6;
}

// A link on capa 0 has its own pair of codes, which replaces the caller's. A side of exactly 0
// counts as left.
int32_t Giro_Lado(double lado, bool capa_0, int32_t derecha, int32_t izquierda)
{
    if (lado > 0) return capa_0 ? 704 : derecha;
    return capa_0 ? 705 : izquierda;
}

// giro is unsigned degrees and the side comes only from the sign of lado: 75 with a negative lado
// gives 302. The limits belong to the upper band, so exactly 40 gives 201 or 302.
int32_t Por_Angulo(double giro, double lado)
{
    const bool d = lado > 0;
    if (giro < 40) return d ? 200 : 301;
    if (giro < 120) return d ? 201 : 302;
    return d ? 202 : 303;
}

} // namespace

// Hangs a two-point line on waypoint i. Does nothing if either waypoint is missing.
void Tramo_Recto(TRuta& ruta, int i, int j)
{
    if (!ruta.Existe_Baliza(i) || !ruta.Existe_Baliza(j)) return;
    auto g = new TPolilineaCoords(nullptr);
    g->puntos.Nuevo() = Baliza(ruta, i).coord;
    g->puntos.Nuevo() = Baliza(ruta, j).coord;
    g->Calcula_Extremos();
    g->Calcula_Longitud();
    ruta.Asigna_Polilinea_Tramo(g, i);
}

void Ruta_Directa(TRuta& ruta, const TPuntoCoord& a, const TPuntoCoord& b, TPolilineaCoords* geometria)
{
    while (ruta.Num_Balizas() > 0) ruta.Borra(ruta.Primera_Baliza());
    // Without on-road data the manoeuvre functions return at once, so this route stays as it is.
    ruta.ruta_carretera.reset();
    for (const auto& [c, nombre] : {std::pair{a, "Start"}, std::pair{b, "End"}}) {
        ruta.Anyade_Punto(c, nombre);
        Baliza(ruta, ruta.Num_Balizas() - 1).radio = 0.001f;
    }
    if (geometria) ruta.Asigna_Polilinea_Tramo(geometria, 0);
}

void Crea_Balizas(TRedMapa& red, TDadesCamiCurt& datos)
{
    TRuta& ruta = *datos.ruta;
    TRutaOnRoad& c = *ruta.ruta_carretera;
    while (ruta.Num_Balizas() > 0) ruta.Borra(ruta.Primera_Baliza());
    const double t = datos.umbral_carretera;
    // The requested end is compared with the place found on the network. With both ends off the
    // road the names run Start, OnRoadStart, ..., OnRoadEnd, End.
    const bool fuera_inicio = datos.inicio_trabajo.Distancia(datos.inicio_red, 1) > t;
    const bool fuera_fin = datos.fin_trabajo.Distancia(datos.fin_red, 1) > t;
    const char* primero = fuera_inicio ? "OnRoadStart" : "Start";
    const char* ultimo = fuera_fin ? "OnRoadEnd" : "End";
    auto anyade = [&](const TPuntoCoord& p, const char* nombre, int32_t codigo, float radio) {
        TBaliza* b = ruta.Nueva_Baliza(p);
        b->nombre = nombre ? nombre : "";
        b->simbolo = "";
        b->icono_garmin = codigo;
        // A pending code has no symbol yet; Asigna_Simbolos_Voz gives it one after the code is
        // known.
        if (codigo != Maniobra_Por_Calcular) Asigna_Simbolo_Maniobra(*b);
        b->radio = radio;
        ruta.Anyadir_Baliza(b, -1, true);
        return b;
    };
    // From here until the point is inserted at the front below, waypoint indices are one ahead of
    // the on-road points.
    if (fuera_inicio) anyade(datos.inicio_trabajo, "Start", Maniobra_Inicio, 0.001f);
    if (datos.monitor) datos.monitor->Pon_Total(c.Num());
    const int n = c.Num();
    for (int i = 0; i < n; i++) {
        if (datos.monitor) datos.monitor->Avanza();
        const char* nombre = nullptr;
        int32_t codigo = Maniobra_Por_Calcular;
        if (i == 0) {
            nombre = primero;
            codigo = fuera_inicio ? Maniobra_Inicio_Fuera : Maniobra_Inicio;
        } else if (i == n - 1) {
            nombre = ultimo;
            codigo = fuera_fin ? Maniobra_Llegada_Fuera : Maniobra_Llegada;
        }
        TBaliza* b = anyade(red.Posicion_Nodo(c.Punto(i).nodo), nombre, codigo, 0);
        b->presentacion = 4;
        // Kept now because later merging of points removes neighbours from the list, while
        // Codigo_Maniobra still needs the node actually driven from.
        if (i > 0) c.Punto(i).nodo_previo = c.Punto(i - 1).nodo;
    }
    datos.construida = 1;
    // An off-road leg is a point with no node: 0 m taking 1 s.
    auto punto_fuera = [](TPuntRutaOnRoad& p) {
        p.distancia = 0;
        p.velocidad = 1;
        p.tiempo = 1;
    };
    if (fuera_inicio) {
        punto_fuera(c.Inserta_Punto(0));
        // This leg has its geometry already, so Calcula_Maniobras passes over it.
        Tramo_Recto(ruta, 0, 1);
    }
    // Taken before End is added: m - 1 is then the last waypoint on the road and m the new one.
    const int m = ruta.Num_Balizas();
    if (fuera_fin) {
        anyade(datos.fin_trabajo, "End", Maniobra_Llegada, 0.001f);
        punto_fuera(c.Inserta_Punto(-1));
        Tramo_Recto(ruta, m - 1, m);
    } else if (m >= 2) {
        // Matters for a single node after an off-road start: the loop gave it only the start code,
        // and it is also the arrival.
        Pon_Codigo(Baliza(ruta, m - 1), Maniobra_Llegada);
        Baliza(ruta, m - 1).Carga_Icono();
    }
    datos.fuera_inicio = fuera_inicio;
    datos.fuera_fin = fuera_fin;
}

// Mode 2 gives bare waypoints at the nodes, with no names, legs or codes. The other modes build
// the full route and resolve its first batch.
void Construye_Ruta(TRedMapa& red, TDadesCamiCurt& datos, int modo)
{
    TRuta& ruta = *datos.ruta;
    if (!ruta.ruta_carretera) return;
    TRutaOnRoad& c = *ruta.ruta_carretera;
    if (modo == 2) {
        while (ruta.Num_Balizas() > 0) ruta.Borra(ruta.Primera_Baliza());
        for (int i = 0; i < c.Num(); i++) {
            TBaliza* b = ruta.Nueva_Baliza(red.Posicion_Nodo(c.Punto(i).nodo));
            b->nombre = "";
            b->radio = 0.001f;
            ruta.Anyadir_Baliza(b, -1, true);
        }
        datos.construida = 1;
        return;
    }
    Crea_Balizas(red, datos);
    int ultima = ruta.Num_Balizas() - 1;
    // With 300 waypoints and anticipacion 20, only the first 20 legs are resolved now. Zero, or a
    // value past the end, resolves the whole route.
    if (datos.anticipacion > 0 && datos.anticipacion < ultima) ultima = datos.anticipacion;
    Calcula_Maniobras(red, ruta, ultima);
    // Lets later batches go on with the same network, which has to stay alive for as long as they
    // may be asked for.
    c.red = &red;
}

// Resolves more once the position comes within five waypoints of the resolved part. With 21
// resolved, position 16 does nothing and 17 works on up to waypoint 27. True means a batch was
// run, and waypoints may have been removed.
bool Calcula_Lote_Maniobras(TRuta& ruta, int aproximada)
{
    TRutaOnRoad* c = ruta.ruta_carretera.get();
    if (!c || !c->red || c->resueltas >= ruta.Num_Balizas() || aproximada + 5 <= c->resueltas) return false;
    int ultima = std::min(aproximada + 10, ruta.Num_Balizas() - 1);
    Calcula_Maniobras(*static_cast<TRedMapa*>(c->red), ruta, ultima);
    return true;
}

// Each pass handles the leg from i - 1 to i and the code of its first waypoint. ultima grows when
// a roundabout or connector chain crosses the end of the batch and shrinks with each waypoint
// removed, so callers must not rely on its old value.
void Calcula_Maniobras(TRedMapa& red, TRuta& ruta, int& ultima)
{
    if (!ruta.ruta_carretera) return;
    TRutaOnRoad& c = *ruta.ruta_carretera;
    // How the previous leg ended tells how this node is reached. Both start false, which holds
    // only because batches do not stop halfway through such a chain.
    bool sale_rotonda_previa = false, sale_conector_previa = false;
    int primera = -1;
    for (int i = 1; i <= ultima && i < ruta.Num_Balizas() && i < c.Num(); i++) {
        TBaliza& w = Baliza(ruta, i - 1);
        const int32_t a = c.Punto(i - 1).nodo, b = c.Punto(i).nodo;
        bool sale_rotonda = false, sale_conector = false;
        // Legs with geometry were resolved by an earlier batch or are off-road; a node of -1 has
        // nothing to look up.
        if (!w.polilinea_tramo && a != -1 && b != -1) {
            // The passes after the loop start here, so that finished waypoints are not worked over
            // again.
            if (primera < 0) primera = i - 1;
            const bool llega_rotonda = sale_rotonda_previa, llega_conector = sale_conector_previa;
            int32_t carretera = c.Punto(i - 1).carretera;
            if (carretera < 0) carretera = red.Carretera_Entre(a, b);
            TVistaNodo v;
            red.Vista_Nodo(a, v);
            const int d = v.Enlace_Hacia(b);
            sale_rotonda = d >= 0 && v.Categoria_Enlace(d) == 3;
            sale_conector = d >= 0 && v.Conector_Enlace(d) != 0;
            sale_rotonda_previa = sale_rotonda;
            sale_conector_previa = sale_conector;
            auto g = std::make_unique<TPolilineaCoords>(nullptr);
            int32_t id = carretera;
            if (red.Geometria_Carretera(id, -1.0f, red.Posicion_Nodo(a), red.Posicion_Nodo(b), *g) &&
                g->puntos.Num() > 1) {
                if (c.Punto(i - 1).carretera < 0) c.Punto(i - 1).carretera = id;
                // Only empty names are filled, which keeps Start and OnRoadStart.
                if (w.nombre.Es_Vacia()) w.nombre = g->nombre;
                ruta.Asigna_Polilinea_Tramo(g.release(), i - 1);
            } else {
                Tramo_Recto(ruta, i - 1, i);
            }
            // Start and arrival codes were set with the waypoints and stay. The first waypoint has
            // no previous node, hence -1.
            if (w.icono_garmin == Maniobra_Por_Calcular)
                w.icono_garmin = Codigo_Maniobra(red, a, i == 1 ? -1 : c.Punto(i - 1).nodo_previo, b, llega_rotonda,
                                                 sale_rotonda, llega_conector, sale_conector);
        }
        // A batch never ends inside a roundabout or a connector chain.
        for (bool dentro : {sale_rotonda, sale_conector})
            if (dentro && i >= ultima - 1 && ultima < ruta.Num_Balizas() - 1) ultima++;
    }
    if (primera >= 0) {
        // The order matters: connector chains and roundabout exits are read from waypoints that
        // the removal deletes, and symbols need the final codes.
        Resuelve_Conectores(red, ruta, primera, ultima);
        Numera_Rotondas(ruta, primera, ultima);
        Quita_Balizas_Sin_Maniobra(ruta, primera, ultima);
        Asigna_Simbolos_Voz(ruta, primera, ultima);
    }
    // ultima already discounts the removed waypoints: a batch up to 20 that loses 6 ends at 14 and
    // leaves 15 resolved.
    c.resueltas = ultima + 1;
}

// Gives the code for going from node p through a to n. ar and lr say whether the arriving and
// leaving links are on a roundabout, ac and lc the same for connectors. Roundabouts are tested
// first, then connectors, and only a plain junction reaches the comparison of links. A result of 0
// means no instruction.
int32_t Codigo_Maniobra(TRedMapa& red, int32_t a, int32_t p, int32_t n, bool ar, bool lr, bool ac, bool lc)
{
    TVistaNodo v;
    if (lr && !ar) return Maniobra_Entra_Rotonda;
    if (lr && ar) {
        red.Vista_Nodo(a, v);
        return v.Num_Enlaces_Abiertos() >= 2 ? Maniobra_Pasa_Salida : Maniobra_Rotonda_Sin_Salida;
    }
    if (ar) return Maniobra_Sale_Rotonda;
    if (lc && !ac) return Maniobra_Entra_Conector;
    if (ac && !lc) return Maniobra_Sale_Conector;
    if (lc && ac) return Maniobra_En_Conector;
    red.Vista_Nodo(a, v);
    const int num = v.Num_Enlaces();
    // With only the way in and the way out there is nothing to choose.
    if (num < 3) return 0;
    const int in = v.Enlace_Hacia(p), out = v.Enlace_Hacia(n);
    // Every branch below is no instruction without both links.
    if (in < 0 || out < 0) return 0;
    bool entra = false, sale = false, rampa = false;
    if (in < 8 && out < 8) {
        const bool in_autopista = Autopista(v.Categoria_Enlace(in)), out_autopista = Autopista(v.Categoria_Enlace(out));
        entra = out_autopista && !in_autopista;
        sale = in_autopista && !out_autopista;
        // Leaving by a category 0 link is announced even where following the road would be silent,
        // so several exits below test it.
        rampa = v.Categoria_Enlace(out) == 0;
        if (!rampa && v.Giro(in, out) == 2) return 0;
    }
    // The record may go when the geometry loads other cells: its facts are copied first.
    std::vector<TEnlaceNodo> e(static_cast<size_t>(num));
    std::vector<int> giro(static_cast<size_t>(num));
    for (int j = 0; j < num; j++) {
        e[size_t(j)] = {v.Destino_Enlace(j), v.Categoria_Enlace(j), v.Velocidad_Enlace(j), 0, DString(), 0};
        // Giro is asked only for arrival links below 8. The 3 used otherwise counts as a branch,
        // being neither the continuation (2) nor left out (0).
        giro[size_t(j)] = in < 8 ? v.Giro(in, j) : 3;
    }
    int in_link = -1, out_link = -1, continuacion = -1, contados = 0;
    for (int j = 0; j < num; j++) {
        TEnlaceNodo& x = e[size_t(j)];
        red.Datos_Enlace(a, x.destino, v.Carretera_Enlace(j), x.rumbo, x.nombre, x.capa);
        // The call above may have loaded other cells, so the node is fetched again before its next
        // link is read.
        red.Vista_Nodo(a, v);
        if (x.destino == p) in_link = j;
        if (x.destino == n) out_link = j;
    }
    for (int j = 0; j < num; j++) {
        if (j == in || j == out || e[size_t(j)].velocidad < 1) continue;
        if (giro[size_t(j)] == 2) continuacion = j;
        if (giro[size_t(j)] != 0) contados++;
    }
    if (contados == 0) return 0;
    const DString& llegada = e[size_t(in_link)].nombre;
    // Without a continuation from the turn values, the road name decides, but only if unambiguous:
    // one other link with the arrival's name continues it, two do not.
    if (continuacion < 0 && !llegada.Es_Vacia()) {
        int iguales = 0, ultimo = -1;
        for (int j = 0; j < num; j++)
            if (j != in_link && e[size_t(j)].nombre == llegada) {
                iguales++;
                ultimo = j;
            }
        if (iguales == 1) continuacion = ultimo;
    }
    // Following the continuation, or joining a motorway from another road, needs no instruction.
    if ((!rampa && continuacion == out_link) || entra) return 0;
    const TVec viaje = Unitario(e[size_t(in)].rumbo + std::numbers::pi);
    std::vector<double> s(static_cast<size_t>(num));
    for (int j = 0; j < num; j++) s[size_t(j)] = Angulo_Signado(viaje, Unitario(e[size_t(j)].rumbo));
    // The branches: the open links but the arrival, each left, right or straight.
    std::vector<int> ramas;
    for (int j = 0; j < num; j++)
        if (j != in && e[size_t(j)].velocidad >= 1 && std::abs(s[size_t(j)]) != 5) ramas.push_back(j);
    // Silent as well when going back by the same link, exactly straight on, or with a single
    // branch left.
    if (in == out || s[size_t(out)] == 0 || ramas.size() == 1) return 0;
    const TVec vo = Unitario(e[size_t(out)].rumbo);
    const bool capa_0 = e[size_t(out)].capa == 0;
    const int capa_in = e[size_t(in)].capa, capa_out = e[size_t(out)].capa;
    const bool out_rama = std::find(ramas.begin(), ramas.end(), out) != ramas.end();
    if (ramas.size() == 2 && out_rama) {
        const int otra = ramas[0] == out ? ramas[1] : ramas[0];
        // The way out does not drop below the arrival's capa and the other branch lies on a higher
        // one, so it counts as simply going on.
        if (!rampa && capa_in <= capa_out && capa_out < e[size_t(otra)].capa) return 0;
        const TVec b0 = Unitario(e[size_t(ramas[0])].rumbo), b1 = Unitario(e[size_t(ramas[1])].rumbo);
        // The side is measured from the middle of the fork, not from the direction of travel. With
        // branches 15 and 50 degrees to the right the middle is at 32.5, so taking the first gives
        // 301, a left code.
        TVec m{b0.x + b1.x, b0.y + b1.y};
        const double l = std::hypot(m.x, m.y);
        if (l > 0) m = {m.x / l, m.y / l};
        double lado = Cruz(m, vo);
        if (sale) return Giro_Lado(lado, capa_0, 701, 702);
        const double abertura = Angulo(b0, b1);
        if (abertura < 20) return Giro_Lado(lado, capa_0, 200, 301);
        // Nearly opposite branches almost cancel out in the sum, so their middle says little and
        // the direction of travel decides.
        if (abertura > 160) lado = Cruz(viaje, vo);
        const double giro_out = Angulo(viaje, vo);
        if (giro_out < 10) return 0;
        return Por_Angulo(giro_out, lado);
    }
    if (!rampa && capa_in <= capa_out) {
        // Stays true if each other branch has a higher capa than the way out, the same rule as for
        // a fork of two.
        bool menor = true;
        for (int j : ramas)
            if (j != out && e[size_t(j)].capa <= capa_out) menor = false;
        if (menor) return 0;
    }
    const double lado = Cruz(viaje, vo);
    if (sale) return Giro_Lado(lado, capa_0, 701, 702);
    const double giro_out = Angulo(viaje, vo);
    // Nearly straight is announced only if another branch could be mistaken for it: out at 8
    // degrees and another at 25 are 17 apart, so a code is given.
    if (giro_out < 20) {
        bool cerca = false;
        for (int j : ramas)
            if (j != out && Angulo(vo, Unitario(e[size_t(j)].rumbo)) < 20) cerca = true;
        if (!cerca) return 0;
    }
    return Por_Angulo(giro_out, lado);
}

// Treats a connector chain as one junction: the code is worked out at the grouped node, from the
// node before the chain to the one after it, and placed on the chain's first waypoint. The inner
// waypoints keep codes that the removal drops.
void Resuelve_Conectores(TRedMapa& red, TRuta& ruta, int primera, int ultima)
{
    TRutaOnRoad& c = *ruta.ruta_carretera;
    for (int a = primera; a <= ultima && a < ruta.Num_Balizas(); a++) {
        if (Baliza(ruta, a).icono_garmin != Maniobra_Entra_Conector) continue;
        int e = a + 1;
        while (e <= ultima && e < ruta.Num_Balizas() && Baliza(ruta, e).icono_garmin != Maniobra_Sale_Conector) e++;
        // No end of the chain within the batch: the entry code stays.
        if (e > ultima || e >= ruta.Num_Balizas()) continue;
        const int32_t unido = red.Nodo_Agrupado(c.Punto(a).nodo);
        const int32_t siguiente = e < ultima && e + 1 < c.Num() ? c.Punto(e + 1).nodo : -1;
        // All four flags are false so that Codigo_Maniobra goes on to compare the links.
        Baliza(ruta, a).icono_garmin =
            Codigo_Maniobra(red, unido, c.Punto(a).nodo_previo, siguiente, false, false, false, false);
    }
}

// Counts exits from the entry up to and including the one taken. Two exits passed and then the way
// out make 3, so the entry gets Maniobra_Sale_Rotonda + 3. With more than 8 it keeps the general
// entry code.
void Numera_Rotondas(TRuta& ruta, int primera, int ultima)
{
    for (int i = primera; i <= ultima && i < ruta.Num_Balizas(); i++) {
        TBaliza& b = Baliza(ruta, i);
        if (b.icono_garmin != Maniobra_Entra_Rotonda) continue;
        int salidas = 0;
        for (int j = i + 1; j <= ultima && j < ruta.Num_Balizas(); j++) {
            const int32_t k = Baliza(ruta, j).icono_garmin;
            if (k == Maniobra_Rotonda_Sin_Salida) continue;
            if (k != Maniobra_Pasa_Salida && k != Maniobra_Sale_Rotonda) break;
            salidas++;
        }
        if (salidas >= 1 && salidas <= 8) b.icono_garmin = Maniobra_Sale_Rotonda + salidas;
    }
}

void Quita_Balizas_Sin_Maniobra(TRuta& ruta, int primera, int& ultima)
{
    TRutaOnRoad* c = ruta.ruta_carretera.get();
    // Runs backwards so that deleting does not shift waypoints still to be visited. Waypoint 0 and
    // the batch's last one are kept; the latter's code may still be pending.
    for (int b = ultima - 1; b >= primera && b >= 1; b--) {
        if (b >= ruta.Num_Balizas() - 1 || !Sin_Maniobra(Baliza(ruta, b).icono_garmin)) continue;
        TBaliza& anterior = Baliza(ruta, b - 1);
        // The removed waypoint's leg is appended to the one before it, or the drawn route would
        // have a gap.
        if (anterior.polilinea_tramo && Baliza(ruta, b).polilinea_tramo)
            anterior.polilinea_tramo->Anyade_Puntos(*Baliza(ruta, b).polilinea_tramo);
        ruta.Borra(b);
        // The on-road points are merged likewise, which keeps both lists in step.
        if (c) c->Une_Puntos(b - 1, b);
        ultima--;
    }
}

void Asigna_Simbolos_Voz(TRuta& ruta, int primera, int ultima)
{
    for (int i = primera; i <= ultima && i < ruta.Num_Balizas(); i++) {
        TBaliza& b = Baliza(ruta, i);
        Asigna_Simbolo_Maniobra(b);
        DString voz;
        // The last waypoint of a batch comes round again as the first of the next, so an existing
        // container is left alone and gets no second voice entry.
        if (Texto_Navegacion(b.icono_garmin, voz) && !b.contenedor) {
            b.Crea_Contenedor();
            b.contenedor->Anyadir_Fitx(voz.c_str(), 0, "");
            for (double d : {800.0, 300.0, 40.0}) b.contenedor->numeros.Anyadir(d);
        }
        // Replaces the radius of 0 that Crea_Balizas gave to waypoints on the road.
        b.radio = 0.001f;
    }
}
