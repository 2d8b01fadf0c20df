/*
 * Turns polylines into road records, sorts and splits the nodes into cells, and serialises nodes,
 * links and unions into each cell's byte block. A node's number is its position in the line-end
 * vector, so sorting and cell splitting must be finished before roads store node numbers.
 * Graba_Uniones then writes 16-byte links and leaves the unions in a loose list, and Compacta_Red
 * packs the links and appends the unions to the block. The turn editors fit only between those two
 * steps, because they patch bytes that a compact link no longer has.
 */
#include "routing/builders/Red_creator_base.h"

#include "base/Monitor_proc.h"
#include "maps/vector/Polilineas.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <unordered_map>

// --- Roads ---

void TCarretera2::Inicializa(TPolilineaCoords& p)
{
    sentido_unico = p.sentido_unico ? 1 : 0;
    p.Calcula_Longitud();
    // The road's length on the ellipsoid: the polyline's own is a great-circle one.
    double metros = 0;
    // A polyline with fewer than two points never enters the loop and gets length 0.
    for (int i = 1; i < p.puntos.Num(); i++) metros += p.puntos.Elem(i - 1).Distancia(p.puntos.Elem(i), 3);
    longitud = float(metros);
}

// Reads the first and last point directly, so the polyline must have at least one; Copia_Vectores
// lets through only those with two or more.
void TCarretera3::Inicializa(TPolilineaCoords& p)
{
    TCarretera2::Inicializa(p);
    p_inicio = p.puntos.Elem(0);
    p_fin = p.puntos.Elem(p.puntos.Num() - 1);
    rumbo_inicio = float(p.Rumbo_Extremo(false, 3));
    // Half a turn is added to the bearing at the far end, and the sum is not brought back into a
    // fixed range here.
    rumbo_fin = float(p.Rumbo_Extremo(true, 3) + M_PI);
}

// Compares each point with the last one kept, in squared coordinate units. With t2 = 9 and points
// at 0, 1, 2 and 10 on a line, 1 and 2 go and 0 and 10 stay.
void TCarretera3::Simplifica(double t2)
{
    if (!geometria) return;
    VectorQ<TPuntoCoord>& pt = geometria->puntos;
    int n = pt.Num();
    if (n < 2) return;
    TPuntoCoord ref = pt.Elem(0);
    for (int p = 1; p < n;) {
        const double dx = double(pt.Elem(p).longitud) - ref.longitud, dy = double(pt.Elem(p).latitud) - ref.latitud;
        // With only two points left the distance no longer matters, so a road shorter than the
        // tolerance still keeps both ends.
        if (t2 <= dx * dx + dy * dy || n < 3) {
            ref = pt.Elem(p);
            p++;
            continue;
        }
        // Too close: the last point stays, its predecessor goes.
        if (p == n - 1 && p > 1) pt.Borra(p - 1);
        else pt.Borra(p);
        // p is not advanced after a removal, because the next point has moved into its place. When
        // the predecessor of the last point was removed, p now equals n and the loop ends.
        n--;
    }
    geometria->Marca_Modificado();
}

// Cuts at either end are ignored, since they would leave a piece with a single point. The list
// stays sorted and free of duplicates, which Aplica_Cortes relies on; the index refers to the
// thinned geometry, not to the source polyline.
void TCarretera3::Anyade_Corte(int i)
{
    if (!geometria || i <= 0 || i >= geometria->puntos.Num() - 1) return;
    const auto pos = std::lower_bound(cortes.begin(), cortes.end(), i);
    if (pos == cortes.end() || *pos != i) cortes.insert(pos, i);
}

void TCarretera3::Aplica_Cortes(TCarreteras& carreteras)
{
    if (geometria) {
        // Goes from the highest cut down, so the lower indices still point at the same vertices of
        // what remains.
        for (auto i = cortes.rbegin(); i != cortes.rend(); ++i) {
            auto nueva = std::make_unique<TCarretera3>();
            auto trozo = std::make_unique<TPolilineaCoords>();
            geometria->Divide(*i, *trozo);
            trozo->id_capa = geometria->id_capa;
            trozo->sentido_unico = geometria->sentido_unico;
            // The pieces keep the id of the road they came from, so an id may stand for several
            // roads; Graba_Uniones tells them apart by their length as well.
            nueva->id = id;
            nueva->categoria = categoria;
            nueva->velocidad = velocidad;
            nueva->Inicializa(*trozo);
            // The vector may reallocate here, but it holds pointers, so this road stays where it
            // is. A caller that walks the same vector must go by index, not by iterator.
            carreteras.push_back(std::move(nueva));
        }
        // Only a road that was cut is measured again, and then on its thinned geometry; an uncut
        // one keeps the length taken from the full polyline.
        if (!cortes.empty()) Inicializa(*geometria);
    }
    // Swapping with an empty vector frees the memory as well. With the geometry gone too, a second
    // call does nothing.
    std::vector<int32_t>().swap(cortes);
    geometria.reset();
}

// --- Line ends ---

void Anyade_Carretera(TExtremoLinea& e, int32_t carretera)
{
    // Checked before the insertion, so the list is unchanged when this throws: the 127th road is
    // accepted and the 128th refused.
    if (e.Num_Carreteras() >= Max_Carreteras_Extremo) throw TErrorCreacionRed{"More than 127 roads end at one joint"};
    e.carreteras.push_back(carretera);
}

// The position must be a valid one; the -1 of Posicion_Carretera must be caught by the caller. The
// order of the remaining roads is kept.
void Quita_Carretera_En(TExtremoLinea& e, int posicion)
{
    e.carreteras.erase(e.carreteras.begin() + posicion);
}

// Gives the first match. A road that starts and ends at the same joint can be listed twice, and
// the second entry is not reported.
int Posicion_Carretera(const TExtremoLinea& e, int32_t carretera)
{
    const auto i = std::find(e.carreteras.begin(), e.carreteras.end(), carretera);
    return i == e.carreteras.end() ? -1 : int(i - e.carreteras.begin());
}

// Replaces one entry only, so a loop listed twice needs two calls. Nothing happens when the old
// road is not in the list.
void Cambia_Carretera(TExtremoLinea& e, int32_t vieja, int32_t nueva)
{
    const int i = Posicion_Carretera(e, vieja);
    if (i >= 0) e.carreteras[size_t(i)] = nueva;
}

// The first call picks the side by cerca_inicio; the second fills whichever side is still -1,
// whatever the flag says. Once the start is set, a further call overwrites the end.
void Asigna_Extremo(TCarretera2& c, int32_t nodo, bool cerca_inicio)
{
    if (c.inicio >= 0) c.fin = nodo;
    else if (c.fin >= 0) c.inicio = nodo;
    else if (cerca_inicio) c.inicio = nodo;
    else c.fin = nodo;
}

// A loop gives back the same node, and a side not yet assigned gives -1. A node that is at neither
// end gets the start, so the caller must pass one of the road's own nodes.
int32_t Otro_Extremo(const TCarretera2& c, int32_t nodo)
{
    return nodo == c.inicio ? c.fin : c.inicio;
}

// One-way traffic runs from inicio to fin, so a builder must store the ends in driving order.
bool Transitable_Desde(const TCarretera2& c, int32_t nodo)
{
    return !c.sentido_unico || nodo == c.inicio;
}

float Clave_Latitud(const TExtremoLinea& e)
{
    return e.posicion.latitud;
}

float Clave_Longitud(const TExtremoLinea& e)
{
    return e.posicion.longitud;
}

// ultimo is inclusive. The sort moves the nodes and thereby renumbers them, so node numbers held
// elsewhere for this range become stale.
void Ordena_Extremos(TExtremos& extremos, int primero, int ultimo, TClaveExtremo clave)
{
    std::sort(extremos.begin() + primero, extremos.begin() + ultimo + 1,
              [clave](const auto& a, const auto& b) { return clave(*a) < clave(*b); });
}

// --- Cells ---

void Parte_Celda(TCeldaNodos& a, TCeldaNodos& b, TExtremos& extremos, bool fuerza_latitud)
{
    // The cut crosses the longer side, measured in degrees. The cell needs at least three nodes:
    // with two, m would equal primero and the first half would be empty.
    const bool latitud = (a.lat_max - a.lat_min > a.lon_max - a.lon_min) || fuerza_latitud;
    const TClaveExtremo clave = latitud ? Clave_Latitud : Clave_Longitud;
    // The range is sorted again only when the axis changes; por_latitud records the present order.
    if (a.por_latitud != latitud) Ordena_Extremos(extremos, a.primero, a.ultimo, clave);
    // Node m goes to the second cell: a range of 0 to 9 gives m = 4, so a keeps 0 to 3 and b takes
    // 4 to 9.
    const int32_t m = (a.primero + a.ultimo) / 2;
    b.lon_min = a.lon_min;
    b.lat_min = a.lat_min;
    b.lon_max = a.lon_max;
    b.lat_max = a.lat_max;
    b.primero = m;
    b.ultimo = a.ultimo;
    a.ultimo = m - 1;
    a.por_latitud = b.por_latitud = latitud;
    // The shared border lies midway between the two nodes next to the cut, summed in double before
    // rounding to float.
    const float limite = float((double(clave(*extremos[size_t(m - 1)])) + clave(*extremos[size_t(m)])) * 0.5);
    if (latitud) a.lat_max = b.lat_min = limite;
    else a.lon_max = b.lon_min = limite;
}

// Expects the nodes sorted by latitude, since the latitude bounds are read from the first and last
// one and the cell is marked as being in that order. Without nodes there is still one cell, with
// ultimo = -1.
void Recorta_Celdas(TRedMapa& red, TExtremos& extremos, bool partir, TMonitorProc* monitor, int limite)
{
    red.celdas.clear();
    auto c = std::make_unique<TCeldaNodos>();
    const int32_t n = int32_t(extremos.size());
    c->primero = 0;
    c->ultimo = n - 1;
    c->por_latitud = true;
    c->lon_min = 1000;
    c->lon_max = -1000;
    if (n > 0) {
        c->lat_min = extremos.front()->posicion.latitud;
        c->lat_max = extremos.back()->posicion.latitud;
    }
    for (const auto& e : extremos) {
        c->lon_min = std::min(c->lon_min, e->posicion.longitud);
        c->lon_max = std::max(c->lon_max, e->posicion.longitud);
    }
    red.celdas.push_back(std::move(c));
    if (!partir || n <= limite) return;
    // The very first cut is by latitude whatever the shape of the area; later ones follow the
    // longer side.
    bool primera = true;
    for (bool otra = true; otra;) {
        otra = false;
        // Each pass halves the cells above the limit once. With 6000 nodes and a limit of 1000,
        // passes give 2, 4 and then 8 cells of about 750 nodes.
        for (size_t i = 0; i < red.celdas.size(); i++) {
            TCeldaNodos& a = *red.celdas[i];
            if (a.Num_Nodos() <= limite) continue;
            if (monitor) monitor->Detalle = DString("recortando np=") + DString(std::to_string(a.Num_Nodos()));
            auto b = std::make_unique<TCeldaNodos>();
            Parte_Celda(a, *b, extremos, primera);
            primera = false;
            otra = otra || a.Num_Nodos() > limite || b->Num_Nodos() > limite;
            // The new half goes right after its sibling, so cells stay in the order of their node
            // ranges, and the extra step of i leaves it for the next pass.
            red.celdas.insert(red.celdas.begin() + ptrdiff_t(i) + 1, std::move(b));
            i++;
        }
        if (monitor) monitor->Detalle = "";
    }
}

// --- Step 9 ---

namespace {

constexpr double Metros_Grado = 111319.49079327357;

} // namespace

// Needs the cells already cut and the road ends holding final node numbers. A node's record is a
// 4-byte header followed by 16 bytes per link.
void Graba_Uniones(TRedMapa& red, TExtremos& extremos, const TCarreteras& carreteras, TMonitorProc* monitor, int datum)
{
    const int32_t n = int32_t(extremos.size());
    // At most 7 links are written per node, as the count has three bits; the top bit of the header
    // is the compact mark set by Compacta_Nodo.
    auto enlaces = [&](int32_t k) { return extremos[size_t(k)] ? std::min(extremos[size_t(k)]->Num_Carreteras(), 7) : 0; };
    int64_t total = 0;
    for (int32_t k = 0; k < n; k++) total += enlaces(k);
    red.numnodes = n;
    red.memused = int32_t(int64_t(n) * 4 + total * 16);
    if (monitor) {
        monitor->Texto = DString("Step 9: Saving the joints. (") + DString(std::to_string(n)) + ")";
        monitor->Pon_Total(n);
    }
    for (auto& celda : red.celdas) {
        TCeldaNodos& c = *celda;
        int64_t lc = 0;
        for (int32_t k = c.primero; k <= c.ultimo; k++) lc += enlaces(k);
        c.num_uniones = int32_t(lc);
        c.tam_datos = int32_t(c.Num_Nodos() * 4 + lc * 16);
        // The same metres per degree serve for longitude and latitude, so an east-west span counts
        // as longer than it is away from the equator.
        const bool extra = std::max(c.lon_max - c.lon_min, c.lat_max - c.lat_min) * Metros_Grado >= 10000;
        TCuantizadorCelda q;
        q.Inicializa(c.lon_min, c.lat_min, c.lon_max, c.lat_max, extra);
        // Sized for the largest case and not grown while nodes are written, so the registro
        // pointers into it stay valid; it is trimmed after the loop.
        c.bloque.assign(size_t(c.tam_datos), 0);
        c.punteros.assign(size_t(c.Num_Nodos()), 0);
        c.coords.assign(size_t(c.Num_Nodos()), TPuntoCoord());
        c.uniones_sueltas.clear();
        c.uniones_sueltas.reserve(size_t(lc));
        c.extra_sueltos.assign(extra ? size_t(c.Num_Nodos()) * 2 : 0, 0);
        // Unions by road id and whole metres.
        std::unordered_map<uint64_t, int32_t> hechas;
        size_t p = 0;
        for (int32_t k = c.primero; k <= c.ultimo; k++) {
            const int32_t i = k - c.primero;
            c.punteros[size_t(i)] = uint32_t(p);
            uint8_t* registro = &c.bloque[p];
            const TExtremoLinea* e = extremos[size_t(k)].get();
            c.coords[size_t(i)] = e ? e->posicion : TPuntoCoord();
            uint32_t ql = 0, qa = 0;
            uint8_t el = 0, ea = 0;
            q.Cuantiza(c.coords[size_t(i)], ql, qa, el, ea);
            if (extra) {
                c.extra_sueltos[2 * size_t(i)] = el;
                c.extra_sueltos[2 * size_t(i) + 1] = ea;
            }
            p += 4;
            const int h = enlaces(k);
            if (e && red.version >= '8' && e->frontera && h == 1) red.externos.push_back({k});
            int escritos = 0;
            for (int j = 0; j < h; j++) {
                const TCarretera2& r = *carreteras[size_t(e->carreteras[size_t(j)])];
                const int32_t u = Otro_Extremo(r, k);
                // A road whose other end was never assigned gives no link here, which is why the
                // written count can be lower than h.
                if (u < 0) continue;
                const bool abierta = Transitable_Desde(r, k);
                // The category takes the top three bits and the speed the low five, where 0 means
                // closed in this direction. Category 2 with speed 9 gives 65 and then 73 when
                // open, and 64 when closed.
                uint8_t atributo = uint8_t((abierta ? 1 : 0) + r.categoria * 32);
                if (abierta && r.velocidad > 1) atributo = uint8_t((atributo & ~31) | (r.velocidad & 31));
                const int32_t id = r.id & 0x0FFFFFFF;
                // An id of -1 becomes 0x0FFFFFFF after the mask and is refused here as well.
                if (id > 0xFFFFFF || id < 0) throw TErrorCreacionRed{"A road id needs more than 24 bits"};
                const uint32_t metros = r.longitud > 0 ? uint32_t(r.longitud) : 0;
                // Both directions of a road within a cell find the same union through this key,
                // while pieces with one id but different lengths get their own.
                const uint64_t clave = (uint64_t(uint32_t(id)) << 32) | metros;
                auto hallada = hechas.find(clave);
                int32_t indice;
                if (hallada != hechas.end()) indice = hallada->second;
                else {
                    TUnionRed un;
                    un.b[0] = uint8_t((r.velocidad & 15) | ((r.categoria & 7) << 4) | (r.principal ? 128 : 0));
                    un.Pon_Carretera(id);
                    un.Pon_Longitud(r.longitud);
                    // Must follow the two setters above: it keeps the low two bits they left in
                    // this byte and fills the flags over them.
                    un.b[6] = uint8_t((un.b[6] & 3) | (r.camiones ? 4 : 0) | (r.peaje ? 8 : 0) | ((r.conector & 3) << 4));
                    indice = int32_t(c.uniones_sueltas.size());
                    c.uniones_sueltas.push_back(un);
                    // A union whose decoded length differs is never found again.
                    if (un.Longitud() == metros) hechas.emplace(clave, indice);
                }
                red::Pon_Enlace_Completo(registro + 4 + 16 * escritos, u, indice, r.longitud, atributo, r.peaje ? 16 : 0);
                escritos++;
                p += 16;
            }
            red::Pon32(registro, red::Lee32(registro) | (uint32_t(escritos) << 28) | (qa << 14) | ql);
            // The line end is freed as soon as it is written. Later nodes need only the numbers
            // held in the roads, not this object.
            extremos[size_t(k)].reset();
            if (monitor) monitor->Avanza();
        }
        if (int64_t(c.uniones_sueltas.size()) > c.num_uniones) throw TErrorCreacionRed{"ni>=red.celdas[celda_acual].num_uniones"};
        c.num_uniones = int32_t(c.uniones_sueltas.size());
        c.tam_datos = int32_t(p);
        c.bloque.resize(p);
        c.offset_uniones = 0;
    }
    red.datum_guardado = red.datum_actual = datum;
}

// Packs a node only as a whole: a single link that does not fit leaves all of them full. With 3
// links the record shrinks from 52 to 16 bytes.
int Compacta_Nodo(uint8_t* registro, int32_t nodo)
{
    const int n = red::Num_Enlaces(registro);
    for (int j = 0; j < n; j++) {
        const uint8_t* e = registro + 4 + 16 * j;
        float longitud;
        std::memcpy(&longitud, e + 8, 4);
        const int64_t salto = int64_t(int32_t(red::Lee32(e))) - nodo;
        // The jump must fit in 18 signed bits and the union index in 12. A turn word other than
        // all ones holds an edited turn, which a compact link has no room for; the negated
        // comparison also rejects a NaN length.
        if (salto > 131000 || salto < -131000 || !(longitud <= 512000.0f) || e[13] != 0xFF || e[14] != 0xFF ||
            red::Lee32(e + 4) > 4095) {
            red::Pon32(registro, red::Lee32(registro) & 0x7FFFFFFF);
            return 4 + n * 16;
        }
    }
    for (int j = 0; j < n; j++) {
        const uint8_t* e = registro + 4 + 16 * j;
        // Negative jumps are kept in two's complement: from node 100 to 98 gives 0x3FFFE. Bit 30
        // holds only whether the link is open, so speed and length must come from the union.
        const uint32_t salto = uint32_t(int32_t(red::Lee32(e)) - nodo) & 0x3FFFF;
        const uint32_t v = salto | (red::Lee32(e + 4) << 18) | ((e[12] & 31) ? 1u << 30 : 0);
        // Writing in place is possible because the compact link j never reaches the full links
        // after j, which are still to be read.
        red::Pon32(registro + 4 + 4 * j, v);
    }
    red::Pon32(registro, red::Lee32(registro) | 0x80000000u);
    return 4 + n * 4;
}

void Compacta_Red(TRedMapa& red)
{
    int64_t total = 0;
    for (auto& celda : red.celdas) {
        TCeldaNodos& c = *celda;
        std::vector<uint8_t> nuevo;
        nuevo.reserve(c.bloque.size() + c.uniones_sueltas.size() * 8 + c.extra_sueltos.size());
        // Room for the largest record, a header and the 7 full links Graba_Uniones allows.
        uint8_t copia[4 + 7 * 16];
        for (int i = 0; i < c.Num_Nodos(); i++) {
            const uint8_t* r = &c.bloque[c.punteros[size_t(i)]];
            const int tam = red::Tamanyo_Nodo(r);
            std::memcpy(copia, r, size_t(tam));
            const int nuevo_tam = Compacta_Nodo(copia, c.primero + i);
            nuevo.insert(nuevo.end(), copia, copia + nuevo_tam);
        }
        c.offset_uniones = int32_t(nuevo.size());
        for (const TUnionRed& u : c.uniones_sueltas) nuevo.insert(nuevo.end(), u.b, u.b + 8);
        if (c.uniones_sueltas.empty()) c.offset_uniones = 0;
        if (!c.extra_sueltos.empty()) {
            c.offset_extra = int32_t(nuevo.size());
            nuevo.insert(nuevo.end(), c.extra_sueltos.begin(), c.extra_sueltos.end());
        } else {
            c.offset_extra = -1;
        }
        // The loose lists are emptied once they are in the block, so this step can run only once
        // on a network.
        std::vector<TUnionRed>().swap(c.uniones_sueltas);
        std::vector<uint8_t>().swap(c.extra_sueltos);
        c.bloque = std::move(nuevo);
        c.tam_datos = int32_t(c.bloque.size());
        // The node offsets from Graba_Uniones no longer match the packed records, so indexing has
        // to wait until the new block is in place.
        c.Indexa(red.version, red.numnodes);
        total += c.tam_datos;
    }
    red.memused = int32_t(total);
    red.con_uniones = true;
}

// --- Turn editors ---

namespace {

// Each departure link has a 16-bit word with two bits per arrival link, and a is the arrival
// link's position. For a = 2, writing 0 turns 0xFFFF into 0xFFCF; 3 is the untouched state.
struct TGiros {
    uint8_t* registro = nullptr;
    int a = -1;

    uint8_t* Palabra(int k) const { return registro + 4 + 16 * k + 13; }
    int Entrada(int k) const { return ((Palabra(k)[0] | (Palabra(k)[1] << 8)) >> (2 * a)) & 3; }
    void Pon(int k, int v) const
    {
        uint16_t w = uint16_t(Palabra(k)[0] | (Palabra(k)[1] << 8));
        w = uint16_t((w & ~(3 << (2 * a))) | (v << (2 * a)));
        Palabra(k)[0] = uint8_t(w);
        Palabra(k)[1] = uint8_t(w >> 8);
    }
};

// The last link of the node whose road is the id; -1 when none.
int Enlace_Carretera(const TVistaNodo& v, int32_t id)
{
    int k = -1;
    for (int j = 0; j < v.Num_Enlaces(); j++)
        if (v.Carretera_Enlace(j) == id) k = j;
    return k;
}

// The node's record with its arrival link; false when the editors leave it alone.
bool Prepara(TRedMapa& red, int32_t nodo, int32_t llegada, TVistaNodo& v, TGiros& g)
{
    red.Vista_Nodo(nodo, v);
    // Eight arrival links of two bits fill the word, and a compact link has no turn word at all.
    if (v.Compacto() || v.Num_Enlaces() > 8) return false;
    g.registro = const_cast<uint8_t*>(v.registro);
    g.a = Enlace_Carretera(v, llegada);
    return g.a >= 0;
}

// One turn of the node: the edit runs on the departure link when it is found.
template <class F> void Edita_Giro(TRedMapa& red, int32_t nodo, int32_t llegada, int32_t salida, F edita)
{
    TVistaNodo v;
    TGiros g;
    if (!Prepara(red, nodo, llegada, v, g)) return;
    const int c = Enlace_Carretera(v, salida);
    if (c >= 0) edita(v, g, c);
}

} // namespace

void Prohibe_Giro(TRedMapa& red, int32_t nodo, int32_t llegada, int32_t salida)
{
    Edita_Giro(red, nodo, llegada, salida, [](const TVistaNodo&, const TGiros& g, int c) { g.Pon(c, 0); });
}

// The entry of the required exit itself is not changed. If that exit is not found at the node, the
// others are not closed either.
void Obliga_Giro(TRedMapa& red, int32_t nodo, int32_t llegada, int32_t salida)
{
    Edita_Giro(red, nodo, llegada, salida, [](const TVistaNodo& v, const TGiros& g, int c) {
        for (int k = 0; k < v.Num_Enlaces(); k++)
            if (k != c) g.Pon(k, 0);
    });
}

void Restringe_Giro(TRedMapa& red, int32_t nodo, int32_t llegada, int32_t salida)
{
    Edita_Giro(red, nodo, llegada, salida, [](const TVistaNodo&, const TGiros& g, int c) { g.Pon(c, 2); });
}

// Changes only an untouched entry, so a ban or a restriction set earlier survives.
void Marca_Giro(TRedMapa& red, int32_t nodo, int32_t llegada, int32_t salida)
{
    Edita_Giro(red, nodo, llegada, salida, [](const TVistaNodo&, const TGiros& g, int c) {
        if (g.Entrada(c) == 3) g.Pon(c, 1);
    });
}

// Without salida2 nothing is marked, while a missing salida1 is just skipped. An entry of 2 is
// left alone.
void Marca_Bifurcacion(TRedMapa& red, int32_t nodo, int32_t llegada, int32_t salida1, int32_t salida2)
{
    TVistaNodo v;
    TGiros g;
    if (salida2 < 0 || !Prepara(red, nodo, llegada, v, g)) return;
    for (int32_t s : {salida1, salida2}) {
        const int c = s < 0 ? -1 : Enlace_Carretera(v, s);
        if (c >= 0 && g.Entrada(c) != 2) g.Pon(c, 1);
    }
}

// salida1 gets its 2 first, so if both exits are the same road the second step finds the 2 and
// keeps it.
void Marca_Salida(TRedMapa& red, int32_t nodo, int32_t llegada, int32_t salida1, int32_t salida2)
{
    TVistaNodo v;
    TGiros g;
    if (salida2 < 0 || !Prepara(red, nodo, llegada, v, g)) return;
    const int c = salida1 < 0 ? -1 : Enlace_Carretera(v, salida1);
    if (c >= 0) g.Pon(c, 2);
    const int d = Enlace_Carretera(v, salida2);
    if (d >= 0 && g.Entrada(d) != 2) g.Pon(d, 1);
}

// --- Step 1 ---

void TRedCreatorBase::Copia_Vectores(TCjtoPolilineasCoords& datos, TCarreteras& carreteras, TMonitorProc* monitor,
                                     int nivel, double tolerancia2, bool copia_geometria)
{
    const int n = datos.Num_Polilineas();
    if (monitor) {
        monitor->Texto = DString("Step 1. copying vectors (") + DString(std::to_string(n)) + ")";
        monitor->Pon_Total(n);
    }
    for (int i = 0; i < n; i++) {
        if (monitor) monitor->Avanza();
        // Skipped polylines still use up their index, so a road's id remains its polyline's index
        // plus offset_id.
        if (!datos.Existe(i)) continue;
        TPolilineaCoords& p = datos.Polilinea(i);
        if (filtro.Es_Valido()) {
            TRectCoord r;
            p.Calcula_Extension(r);
            // The test is on the polyline's bounding box; a road that crosses the border is taken
            // whole, not clipped.
            if (!filtro.Intersecta(r)) continue;
        }
        const TCapaPolilineas* capa = datos.capas.Busca_Capa(p.id_capa);
        if ((nivel != -1 && p.categoria != nivel) || !capa) continue;
        p.Calcula_Longitud();
        // Written as a negation so that a NaN length is dropped too. A layer of routing class 0
        // gives no roads.
        if (!(p.longitud > 2.0f) || p.puntos.Num() < 2 || p.tipo != Polilinea_Linea || capa->clase_routing == 0) continue;
        // The divisor is 10 / 3.6, which turns metres per second into tens of km/h: 25 gives class
        // 9. Values out of range or NaN become 15, and 0 becomes 1.
        double q = capa->velocidad / 2.7777777777777777;
        if (q > 15 || q < 0 || std::isnan(q)) q = 15;
        if (q == 0) q = 1.0;
        auto c = std::make_unique<TCarretera3>();
        if (copia_geometria) {
            c->geometria = std::make_unique<TPolilineaCoords>();
            c->geometria->Copia(p);
            c->Simplifica(tolerancia2);
        }
        c->categoria = uint8_t(capa->clase_routing & 7);
        c->velocidad = int8_t(q + 0.5);
        if (c->velocidad == 0 && q > 0.1) c->velocidad = 1;
        c->id = i + offset_id;
        // Measured on the source polyline, not on the thinned copy, so thinning does not shorten
        // the road.
        c->Inicializa(p);
        carreteras.push_back(std::move(c));
    }
}
