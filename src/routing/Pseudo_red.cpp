/*
 * Builds small node records in memory so that a search can start and end in the middle of a road
 * while the stored cells stay unchanged. Prepara makes the temporary nodes and puts altered copies
 * of the road's end nodes into slots; Nodo and Posicion then serve these in place of the stored
 * ones, for as long as activa is set. Records use the full link layout, and their unions come from
 * a table filled in order during Prepara. The merged junction node is kept apart, with its own
 * record and unions, and is filled by the grouping calls.
 */
#include "routing/Pseudo_red.h"

#include "coords/Angulos.h"

#include <cmath>
#include <cstring>
#include <numbers>
#include <tuple>

namespace {

// The four block bits in the last byte of a link's attributes, as Bloqueo_Enlace reads them.
constexpr uint8_t Bloqueos = 0x0F;

uint8_t* Enlace(uint8_t* registro, int k)
{
    return registro + 4 + k * red::Bytes_Enlace_Completo;
}

void Pon_Num_Enlaces(uint8_t* registro, int n)
{
    // Rewrites the whole header, so the compact flag in bit 31 and the position bits become 0. The
    // count must stay at 7 or below, because 8 would set the compact flag.
    red::Pon32(registro, uint32_t(n) << 28);
}

} // namespace

void TPseudoRed::Vacia()
{
    // An id of -1 marks a slot as free, so lookups pass over the old copies.
    for (THueco& h : huecos) h.id = -1;
    agrupado.clear();
    activa = false;
}

float TPseudoRed::Tramo(TRedMapa& red, const TPosicionRed& p, const TPuntoCoord& desde, const TPuntoCoord& hasta,
                        TPolilineaCoords& polilinea)
{
    polilinea.puntos.Vacia();
    int32_t carretera = p.carretera;
    // The geometry needs two points to have a length and a heading; otherwise a straight line
    // stands in, measured directly between its ends.
    if (red.Geometria_Carretera(carretera, p.posicion, desde, hasta, polilinea) && polilinea.puntos.Num() > 1) {
        polilinea.Calcula_Longitud();
        return polilinea.longitud;
    }
    polilinea.puntos.Vacia();
    polilinea.puntos.Nuevo() = desde;
    polilinea.puntos.Nuevo() = hasta;
    return float(desde.Distancia(hasta, 1));
}

int TPseudoRed::Copia_Nodo(THueco& hueco, const TVistaNodo& origen)
{
    const int n = std::min(origen.Num_Enlaces(), Max_Enlaces);
    Pon_Num_Enlaces(hueco.registro, n);
    for (int k = 0; k < n; k++) {
        int32_t u = origen.Carretera_Enlace(k);
        // The table has room for the worst case: 2 unions for the start plus 4 copied nodes of 7
        // links make 30. A copied union carries just the road and the truck bit; speed, length and
        // category are in the link itself. Without unions the field holds the road number.
        if (origen.con_uniones && num_uniones < Max_Uniones) {
            TUnionRed& t = uniones[num_uniones];
            t = TUnionRed();
            t.Pon_Carretera(u);
            if (origen.Camiones_Enlace(k)) t.b[6] |= 4;
            u = num_uniones++;
        }
        // Compact links come out in the full layout here, so a copy can be edited link by link
        // whatever its source.
        const uint32_t atributos = origen.Atributos_Enlace(k);
        uint8_t* e = Enlace(hueco.registro, k);
        red::Pon32(e, uint32_t(origen.Destino_Enlace(k)));
        red::Pon32(e + 4, uint32_t(u));
        const float longitud = origen.Longitud_Enlace(k);
        std::memcpy(e + 8, &longitud, 4);
        red::Pon32(e + 12, atributos);
    }
    return n;
}

void TPseudoRed::Redirige_Enlace(uint8_t* registro, int k, int32_t nuevo, float longitud)
{
    // A k of -1 means that this end has no link along the road, as on a one-way road, and then
    // nothing is redirected.
    if (k < 0 || k >= red::Num_Enlaces(registro)) return;
    uint8_t* e = Enlace(registro, k);
    red::Pon32(e, uint32_t(nuevo));
    std::memcpy(e + 8, &longitud, 4);
}

// Copies the road's two ends into slots a and b, the link of that road between them
// now leading to the temporary node. Only that link: a parallel link of another road
// between the same two nodes keeps its way (it may hold the other end of the search).
void TPseudoRed::Reemplaza(TRedMapa& red, int a, int b, int32_t carretera, int32_t nodo_a, int32_t nodo_b,
                           int32_t temporal, float la, float lb)
{
    TVistaNodo v;
    for (const auto& [hueco, nodo, otro, longitud] :
         {std::tuple{a, nodo_a, nodo_b, la}, std::tuple{b, nodo_b, nodo_a, lb}}) {
        THueco& h = huecos[hueco];
        h.id = -1;
        h.posicion = red.Posicion_Nodo(nodo);
        // This reads through the network while the overlay is active. When the destination's road
        // shares a node with the start's, the copy is made from the start's copy and keeps its
        // cut.
        red.Vista_Nodo(nodo, v);
        Copia_Nodo(h, v);
        Redirige_Enlace(h.registro, v.Enlace_Hacia(otro, carretera), temporal, longitud);
    }
    // The ids are set once both copies are complete, so lookups made meanwhile do not return a
    // half-filled slot.
    huecos[a].id = nodo_a;
    huecos[b].id = nodo_b;
}

// The start is handled before the destination because the destination's copies build on those of
// the start. An end that is already a node (index 0 or above) is left as it is.
void TPseudoRed::Prepara(int32_t& nodo_inicio, const TPosicionRed& pi, double rumbo, int32_t& nodo_fin,
                         const TPosicionRed& pf, TRedMapa& red)
{
    Vacia();
    num_uniones = 0;
    activa = true;
    if (nodo_inicio < 0) {
        nodo_inicio = Nodo_Inicio_Temporal;
        const int32_t a = pi.desde, b = pi.hasta;
        const TPuntoCoord pa = red.Posicion_Nodo(a), pb = red.Posicion_Nodo(b);
        const float la = Tramo(red, pi, pi.punto, pa, polilineas[0]);
        const float lb = Tramo(red, pi, pi.punto, pb, polilineas[1]);
        TVistaNodo v;
        // The attributes of both directions are read, since the link from the start towards a
        // follows the direction b to a and takes that link's speed and turns.
        red.Vista_Nodo(a, v);
        const int ka = v.Enlace_Hacia(b, pi.carretera);
        const uint32_t a_b = ka >= 0 ? v.Atributos_Enlace(ka) : 0;
        red.Vista_Nodo(b, v);
        const int kb = v.Enlace_Hacia(a, pi.carretera);
        const uint32_t b_a = kb >= 0 ? v.Atributos_Enlace(kb) : 0;
        bool abierta_a = true, abierta_b = true;
        if (rumbo >= -0.001) {
            const double da = std::abs(Dif_Angulos(polilineas[0].Rumbo_Extremo(false, 1.0), rumbo));
            const double db = std::abs(Dif_Angulos(polilineas[1].Rumbo_Extremo(false, 1.0), rumbo));
            // A side is closed only when the headings differ clearly. On an east-west road with
            // heading east, one side differs by 0 and the other by pi, so the latter closes;
            // heading north gives pi/2 for both and leaves both open.
            if (std::abs(da - db) > std::numbers::pi / 2) (da < db ? abierta_b : abierta_a) = false;
        }
        for (int k = 0; k < 2; k++) {
            uniones[k] = TUnionRed();
            uniones[k].Pon_Carretera(pi.carretera);
            uniones[k].b[6] |= 4;
        }
        num_uniones = 2;
        Pon_Num_Enlaces(inicio, 2);
        const struct {
            int32_t destino;
            float longitud;
            uint32_t atributos;
            bool abierta;
        } enlaces[2] = {{a, la, b_a, abierta_a}, {b, lb, a_b, abierta_b}};
        // The low five bits are the speed. The heading may close a side only if both directions
        // can be driven, otherwise a one-way road could lose its single way out.
        const bool ambas = (b_a & 31) && (a_b & 31);
        for (int k = 0; k < 2; k++) {
            uint8_t* e = Enlace(inicio, k);
            red::Pon32(e, uint32_t(enlaces[k].destino));
            red::Pon32(e + 4, uint32_t(red.con_uniones ? k : pi.carretera));
            std::memcpy(e + 8, &enlaces[k].longitud, 4);
            // Blocks on the road's links are removed so that the search can leave the start.
            uint32_t w = enlaces[k].atributos & ~(uint32_t(Bloqueos) << 24);
            if (ambas && !enlaces[k].abierta) w &= ~31u;
            red::Pon32(e + 12, w);
        }
        posicion_inicio = pi.punto;
        Reemplaza(red, 0, 1, pi.carretera, a, b, Nodo_Inicio_Temporal, la, lb);
    }
    if (nodo_fin < 0) {
        nodo_fin = Nodo_Fin_Temporal;
        const int32_t c = pf.desde, d = pf.hasta;
        // These pieces run from the road's ends to the destination, opposite to the start's, so
        // each polyline follows the direction of travel.
        const float lc = Tramo(red, pf, red.Posicion_Nodo(c), pf.punto, polilineas[2]);
        const float ld = Tramo(red, pf, red.Posicion_Nodo(d), pf.punto, polilineas[3]);
        posicion_fin = pf.punto;
        // The destination has no links of its own; it is reached through the redirected links of
        // its road's ends.
        Pon_Num_Enlaces(fin, 0);
        Reemplaza(red, 2, 3, pf.carretera, c, d, Nodo_Fin_Temporal, lc, ld);
    }
}

const uint8_t* TPseudoRed::Nodo(int32_t id, const TUnionRed** u) const
{
    if (u) *u = uniones;
    if (id == Nodo_Inicio_Temporal) return inicio;
    if (id == Nodo_Fin_Temporal) return fin;
    // Destination slots come first: if a node was copied for both ends, slots 2 and 3 hold the
    // copy with both cuts.
    for (int h : {2, 3, 0, 1})
        if (huecos[h].id == id) return huecos[h].registro;
    if (id == Nodo_Unido_Temporal) {
        if (u) *u = uniones_unido;
        return unido;
    }
    return nullptr;
}

bool TPseudoRed::Posicion(int32_t id, TPuntoCoord& c) const
{
    if (id == Nodo_Inicio_Temporal) c = posicion_inicio;
    else if (id == Nodo_Fin_Temporal) c = posicion_fin;
    else if (id == Nodo_Unido_Temporal) c = posicion_unido;
    else {
        for (const THueco& h : huecos)
            if (h.id == id) {
                c = h.posicion;
                return true;
            }
        return false;
    }
    return true;
}

void TPseudoRed::Vacia_Agrupado()
{
    Pon_Num_Enlaces(unido, 0);
    agrupado.clear();
}

bool TPseudoRed::Anyade_Agrupado(int32_t nodo, const TPuntoCoord& c)
{
    // Refusing a node already present keeps the mean correct and tells the caller not to expand it
    // again.
    for (int32_t n : agrupado)
        if (n == nodo) return false;
    if (agrupado.empty()) {
        suma_lon = c.longitud;
        suma_lat = c.latitud;
    } else {
        suma_lon += c.longitud;
        suma_lat += c.latitud;
    }
    agrupado.push_back(nodo);
    const float n = float(agrupado.size());
    // The merged node sits at the mean of its members: latitudes 40 and 41 give 40.5.
    posicion_unido = TPuntoCoord(suma_lon / n, suma_lat / n);
    return true;
}

void TPseudoRed::Anyade_Enlace_Agrupado(int32_t destino, const TUnionRed& u, int categoria, int velocidad)
{
    const int c = red::Num_Enlaces(unido);
    // Exits beyond the seventh are dropped, as the header's count has no room for them.
    if (c >= Max_Enlaces) return;
    uint8_t* e = Enlace(unido, c);
    red::Pon32(e, uint32_t(destino));
    red::Pon32(e + 4, uint32_t(c));
    const float longitud = 33.0f;
    std::memcpy(e + 8, &longitud, 4);
    // Speed fills the low five bits and category those above: speed 10 and category 2 give 74,
    // hence 0xFFFF4A. The ones in the middle set each turn code to 3, so no turn is forbidden.
    red::Pon32(e + 12, uint32_t((velocidad & 31) | (categoria << 5)) | 0xFFFF00u);
    uniones_unido[c] = u;
    Pon_Num_Enlaces(unido, c + 1);
}
