/*
 * Builds a road network from polylines. Crea copies the lines into roads, cuts them where vertices
 * of different roads meet, joins nearby road ends into nodes and gives each road its two node
 * indexes; above level 0 it also simplifies the graph before the network is written. Roads and
 * nodes refer to each other by index into two vectors, so deletions leave null holes that Renumera
 * closes in one go. Failures inside the steps travel as TErrorCreacionRed, which Crea turns into
 * an error text and an empty network.
 */
#include "routing/builders/Red_creator.h"

#include "base/Monitor_proc.h"
#include "maps/vector/Polilineas.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

// Closes the bracket that the text leaves open: "joints (" with 12 becomes "joints (12)".
DString Texto_Paso(const char* texto, size_t n)
{
    return DString(texto) + DString(std::to_string(n)) + ")";
}

void Fase(TMonitorProc* monitor, const DString& texto, size_t n)
{
    if (!monitor) return;
    monitor->Texto = texto;
    monitor->Pon_Total(int(n));
}

// Squared degrees, to be compared with d2 without a root; longitude is not scaled by latitude.
double Distancia2(const TPuntoCoord& a, const TPuntoCoord& b)
{
    const double dx = double(a.longitud) - b.longitud, dy = double(a.latitud) - b.latitud;
    return dx * dx + dy * dy;
}

// The unchecked cast holds because Crea puts nothing but TExtremoLinea2 objects in the list.
TExtremoLinea2& Extremo2(TExtremos& e, size_t i)
{
    return static_cast<TExtremoLinea2&>(*e[i]);
}

// A vertex of the intersection search.
struct TPuntAuxLnk {
    double lon, lat;
    TCarretera3* carretera;
    int32_t vertice;
};

// Trims the tail only: holes further in stay, so the indexes of the remaining elements do not
// change.
template <class T> void Recorta_Vacios(std::vector<std::unique_ptr<T>>& v)
{
    while (!v.empty() && !v.back()) v.pop_back();
}

} // namespace

void TExtremoLinea2::Absorbe(TExtremoLinea2& otro)
{
    // The sums are started from the position at the first join. The position itself stays put
    // until step 7 divides the sums: longitudes 2.0 and 2.2 give 4.2 and later 2.1.
    if (Num_Carreteras() == 1) {
        suma_lon = posicion.longitud;
        suma_lat = posicion.latitud;
    }
    if (otro.Num_Carreteras() == 1) {
        otro.suma_lon = otro.posicion.longitud;
        otro.suma_lat = otro.posicion.latitud;
    }
    for (int32_t r : otro.carreteras) Anyade_Carretera(*this, r);
    suma_lon += otro.suma_lon;
    suma_lat += otro.suma_lat;
}

// Compares vertices, not segments: two roads that cross where neither has a vertex near the
// other's stay uncut. False means cancelled.
bool TRedCreator::Busca_Intersecciones(TCarreteras& carreteras, TMonitorProc* monitor, double d2)
{
    std::vector<TPuntAuxLnk> puntos;
    size_t total = 0;
    for (const auto& c : carreteras)
        if (c && c->geometria) total += size_t(c->geometria->puntos.Num());
    puntos.reserve(total);
    Fase(monitor, Texto_Paso("Step 2. Intersections: Making a tree of points (", carreteras.size()), carreteras.size());
    for (auto& c : carreteras) {
        if (monitor && monitor->Cancelado()) return false;
        if (monitor) monitor->Avanza();
        auto* r = static_cast<TCarretera3*>(c.get());
        if (!r || !r->geometria) continue;
        for (int k = 0; k < r->geometria->puntos.Num(); k++) {
            const TPuntoCoord& p = r->geometria->puntos.Elem(k);
            puntos.push_back({p.longitud, p.latitud, r, k});
        }
    }
    // The latitude order lets the inner loop below stop at the first point too far north instead
    // of testing all pairs.
    std::sort(puntos.begin(), puntos.end(), [](const TPuntAuxLnk& a, const TPuntAuxLnk& b) { return a.lat < b.lat; });
    Fase(monitor, DString("Step 3. Intersections: Marking vectors to cut."), puntos.size());
    for (size_t i = 0; i < puntos.size(); i++) {
        if (monitor && monitor->Cancelado()) return false;
        if (monitor) monitor->Avanza();
        const TPuntAuxLnk& p = puntos[i];
        for (size_t j = i; j < puntos.size() && (puntos[j].lat - p.lat) * (puntos[j].lat - p.lat) < d2; j++) {
            const TPuntAuxLnk& q = puntos[j];
            const double dx = q.lon - p.lon, dy = q.lat - p.lat;
            // Points of the same road are passed over, which also covers j == i; a road that
            // touches itself is not cut here.
            if (q.carretera == p.carretera || dx * dx + dy * dy >= d2) continue;
            // Cuts are only marked here and applied in step 4, so the vertex numbers held in
            // puntos stay valid during the whole search.
            p.carretera->Anyade_Corte(p.vertice);
            q.carretera->Anyade_Corte(q.vertice);
        }
    }
    // Taken before the loop because each call receives the list itself; roads added behind this
    // count are not walked again.
    const size_t antes = carreteras.size();
    Fase(monitor, DString("Step 4. Intersections: Cutting the vectors"), antes);
    for (size_t i = 0; i < antes; i++) {
        if (monitor) monitor->Avanza();
        if (carreteras[i]) static_cast<TCarretera3&>(*carreteras[i]).Aplica_Cortes(carreteras);
    }
    return true;
}

bool TRedCreator::Crea(const std::vector<TCjtoPolilineasCoords*>& datos, TRedMapa& red, TMonitorProc* monitor, DString& error, int nivel,
                       double tolerancia, bool intersecciones, int datum)
{
    // The tolerance arrives in metres and is kept in degrees, the unit of the coordinates;
    // Simplifica_Grafo still gets the metres, as it compares road lengths.
    const double d = tolerancia * Metros_A_Grados, d2 = d * d;
    red.Vacia();
    red.tolerancia = d;
    red.tolerancia2 = d2;
    TCarreteras carreteras;
    size_t polilineas = 0;
    for (const auto* d : datos) polilineas += size_t(d->Num_Polilineas());
    carreteras.reserve(polilineas * 2);
    TExtremos extremos;
    // offset_id rises by each input's line count during the copy: from 0, with inputs of 100 and
    // 50 lines, the second is copied at 100. Afterwards it returns to this value, on a thrown
    // error too.
    const int32_t offset = offset_id;
    try {
        for (auto* d : datos) {
            Copia_Vectores(*d, carreteras, monitor, nivel, d2, true);
            offset_id += d->Num_Polilineas();
        }
        offset_id = offset;
        if (carreteras.empty()) {
            error = "You should activate 'usable for routing' in some layers";
            return false;
        }
        if (intersecciones && !Busca_Intersecciones(carreteras, monitor, d2)) return false;
        // The cuts were the last step to need the vertices; the joints are made from p_inicio and
        // p_fin alone.
        for (auto& c : carreteras) c->geometria.reset();

        // Step 5: both ends of every road, ordered by latitude (equal ones keep their order).
        Fase(monitor, Texto_Paso("Step 5. Making a three with all the joints (", carreteras.size()), carreteras.size());
        extremos.reserve(carreteras.size() * 2);
        for (size_t r = 0; r < carreteras.size(); r++) {
            if (monitor) monitor->Avanza();
            const auto& c = static_cast<const TCarretera3&>(*carreteras[r]);
            for (const TPuntoCoord& p : {c.p_inicio, c.p_fin}) {
                auto e = std::make_unique<TExtremoLinea2>();
                e->posicion = p;
                // The road is held by its index, so the road list must not be compacted from here
                // on without renumbering these lists.
                e->carreteras.push_back(int32_t(r));
                extremos.push_back(std::move(e));
            }
        }
        std::stable_sort(extremos.begin(), extremos.end(), [](const auto& a, const auto& b) {
            return a->posicion.latitud < b->posicion.latitud;
        });

        // Step 6: an end joins the first earlier free end within d of it.
        Fase(monitor, DString("Step 6. Joining near points"), extremos.size());
        for (size_t s = 0; s + 1 < extremos.size(); s++) {
            if (monitor) monitor->Avanza();
            TExtremoLinea2& semilla = Extremo2(extremos, s);
            if (semilla.absorbido) continue;
            for (size_t e = s + 1; e < extremos.size(); e++) {
                TExtremoLinea2& otro = Extremo2(extremos, e);
                const double dl = double(otro.posicion.latitud) - semilla.posicion.latitud;
                // Sorted by latitude, so all later ends are at least as far away.
                if (dl * dl >= d2) break;
                if (otro.absorbido || Distancia2(otro.posicion, semilla.posicion) >= d2) continue;
                // Distances are measured from the seed, whose position does not move, so a joint
                // cannot creep along a chain. With d = 10 and ends at 0, 8 and 16 on a line, 0
                // takes 8, and 16 starts a joint of its own.
                semilla.Absorbe(otro);
                otro.absorbido = 1;
            }
        }

        // Step 7: the joints to the front, at the mean of their ends.
        Fase(monitor, DString("Step 7. Deleting repeated joints"), extremos.size());
        size_t libres = 0;
        for (size_t i = 0; i < extremos.size(); i++) {
            if (monitor) monitor->Avanza();
            // Keeps the latitude order. While nothing has been dropped an element moves onto
            // itself, which unique_ptr allows.
            if (!extremos[i]->Esta_Absorbido()) extremos[libres++] = std::move(extremos[i]);
        }
        extremos.resize(libres);
        for (size_t i = 0; i < libres; i++) {
            TExtremoLinea2& j = Extremo2(extremos, i);
            // An end that absorbed nothing has no sums set and keeps its own position.
            if (j.Num_Carreteras() > 1)
                j.posicion = TPuntoCoord(j.suma_lon / float(j.Num_Carreteras()), j.suma_lat / float(j.Num_Carreteras()));
        }

        // A limit set by the owner wins; otherwise it is 4000 at level 1 and 1000 elsewhere, and
        // the flag passed on is true above twice that, as with 8001 joints at level 1. This has to
        // come before step 8, which fixes the node indexes in the roads.
        const int limite = limite_celda > 0 ? limite_celda : nivel == 1 ? 4000 : 1000;
        Recorta_Celdas(red, extremos, int(extremos.size()) > 2 * limite, monitor, limite);

        // Step 8: every road takes its two nodes.
        Fase(monitor, Texto_Paso("Step 8. Creating the unions between joints. (", extremos.size()), extremos.size());
        for (size_t n = 0; n < extremos.size(); n++) {
            if (monitor) monitor->Avanza();
            for (int32_t r : extremos[n]->carreteras) {
                auto& c = static_cast<TCarretera3&>(*carreteras[size_t(r)]);
                const TPuntoCoord& p = extremos[n]->posicion;
                // A joint lies at a mean and may match neither end exactly, so the nearer end
                // decides; a tie counts as the far end, p_fin.
                Asigna_Extremo(c, int32_t(n), Distancia2(p, c.p_inicio) < Distancia2(p, c.p_fin));
            }
        }
        for (size_t r = carreteras.size(); r-- > 0;)
            if (carreteras[r]->inicio < 0 && carreteras[r]->fin < 0) {
                error = "Error #1 creating net info";
                return false;
            }
        // The second pass works on what the first leaves: bridging a node between A and B can
        // create a road parallel to an existing A-B road, and parallels are removed before the
        // chain stage.
        if (nivel > 0) {
            Simplifica_Grafo(red, extremos, carreteras, monitor, tolerancia);
            Simplifica_Grafo(red, extremos, carreteras, monitor, tolerancia);
        }
        Graba_Uniones(red, extremos, carreteras, monitor, datum);
        Compacta_Red(red);
    } catch (const TErrorCreacionRed& e) {
        offset_id = offset;
        error = e.texto;
        // Steps may have filled part of the network before the throw, so it is emptied again.
        red.Vacia();
        return false;
    }
    return true;
}

// --- Graph simplification ---

void TRedCreator::Borra_Carretera(TExtremos& nodos, TCarreteras& carreteras, int32_t r)
{
    const TCarretera2& c = *carreteras[size_t(r)];
    // Both end nodes drop the road from their lists before it is freed; otherwise they would hold
    // the index of a hole.
    for (int32_t n : {c.inicio, c.fin}) {
        if (n < 0 || size_t(n) >= nodos.size() || !nodos[size_t(n)]) continue;
        const int i = Posicion_Carretera(*nodos[size_t(n)], r);
        if (i >= 0) Quita_Carretera_En(*nodos[size_t(n)], i);
    }
    carreteras[size_t(r)].reset();
    // This can shorten the vector, so callers that loop over roads must test their index again
    // after a deletion.
    Recorta_Vacios(carreteras);
}

// Plain mean over the node's roads, not weighted by length; a node without roads gives 0.
double TRedCreator::Velocidad_Media_Nodo(const TExtremos& nodos, const TCarreteras& carreteras, int32_t n)
{
    const auto& lista = nodos[size_t(n)]->carreteras;
    double suma = 0;
    for (int32_t r : lista) suma += carreteras[size_t(r)]->velocidad;
    return lista.empty() ? 0 : suma / double(lista.size());
}

// Moves the roads of b to a and frees b. x and c are the length and speed of the short road
// between them, which is added to each moved road so that its travel time still counts.
void TRedCreator::Une_Nodos(TExtremos& nodos, TCarreteras& carreteras, int32_t a, int32_t b, float x, int c)
{
    c = std::max(c, 1);
    for (int i = nodos[size_t(b)]->Num_Carreteras(); i-- > 0;) {
        // A deletion below may take more than one entry from this list, so the index is tested
        // again.
        if (i >= nodos[size_t(b)]->Num_Carreteras()) continue;
        const int32_t r = nodos[size_t(b)]->carreteras[size_t(i)];
        TCarretera2& road = *carreteras[size_t(r)];
        // Roads that join a and b, the short one included, would become loops at a.
        if (Otro_Extremo(road, b) == a) {
            Borra_Carretera(nodos, carreteras, r);
            continue;
        }
        Anyade_Carretera(*nodos[size_t(a)], r);
        if (road.velocidad <= 0) road.velocidad = 1;
        const int f = std::min(c, int(road.velocidad));
        // Total length over total time: 10 at speed 20 plus 90 at speed 60 takes 0.5 + 1.5 = 2, so
        // the road becomes 100 long at speed 50.
        const double media = (x + road.longitud) / (x / c + road.longitud / road.velocidad);
        road.longitud = x + road.longitud;
        // Rounded to the nearest whole speed and held at or above the slower of the two.
        road.velocidad = int8_t(std::max(int(std::floor(media + 0.5)), f));
        if (road.inicio == b) road.inicio = a;
        if (road.fin == b) road.fin = a;
    }
    // Leaves a hole, so the indexes of the other nodes still hold.
    nodos[size_t(b)].reset();
}

// Removes loops, merges nodes joined by roads shorter than `metros`, thins parallel roads and
// bridges chains, then renumbers and checks. Until Renumera runs, both vectors may contain nulls
// and every index must be tested.
void TRedCreator::Simplifica_Grafo(TRedMapa& red, TExtremos& nodos, TCarreteras& carreteras, TMonitorProc* monitor,
                                   double metros)
{
    Fase(monitor, DString("Simplificando Grafo (carreteras bucle simple)"), carreteras.size());
    for (size_t r = carreteras.size(); r-- > 0;) {
        if (monitor) monitor->Avanza();
        // The tail may have been trimmed by an earlier deletion, hence the bounds test before the
        // access.
        if (r < carreteras.size() && carreteras[r] && carreteras[r]->inicio == carreteras[r]->fin)
            Borra_Carretera(nodos, carreteras, int32_t(r));
    }
    Fase(monitor, DString("Simplificando Grafo (uniendo nodos cercanos)"), nodos.size());
    for (size_t n = 0; n < nodos.size(); n++) {
        if (monitor) monitor->Avanza();
        // Repeats because a merge brings new roads to node n, which may be short too; it ends as
        // well when n itself was merged away.
        while (n < nodos.size() && nodos[n]) {
            int32_t corta = -1, otro = -1;
            for (int32_t r : nodos[n]->carreteras) {
                const TCarretera2& c = *carreteras[size_t(r)];
                const int32_t o = Otro_Extremo(c, int32_t(n));
                // Asking for a higher index handles a pair from its lower node and leaves out
                // loops and a missing end of -1.
                if (c.longitud < metros && o > int32_t(n)) {
                    corta = r;
                    otro = o;
                    break;
                }
            }
            if (corta < 0) break;
            const float x = carreteras[size_t(corta)]->longitud;
            const int v = carreteras[size_t(corta)]->velocidad;
            // The node with the faster roads survives at its own position; on a tie it is n.
            if (Velocidad_Media_Nodo(nodos, carreteras, int32_t(n)) >= Velocidad_Media_Nodo(nodos, carreteras, otro))
                Une_Nodos(nodos, carreteras, int32_t(n), otro, x, v);
            else
                Une_Nodos(nodos, carreteras, otro, int32_t(n), x, v);
        }
        if (n >= nodos.size() || !nodos[n]) continue;
        // Parallel roads: the slower one per metre goes, the later one on a tie.
        for (bool otra = true; otra;) {
            otra = false;
            const auto& lista = nodos[n]->carreteras;
            for (size_t a = 1; a < lista.size() && !otra; a++)
                for (size_t b = 0; b < a && !otra; b++) {
                    const TCarretera2& ra = *carreteras[size_t(lista[a])];
                    const TCarretera2& rb = *carreteras[size_t(lista[b])];
                    if (Otro_Extremo(ra, int32_t(n)) != Otro_Extremo(rb, int32_t(n))) continue;
                    // Travel time decides, not length: 100 at speed 50 costs 2 and stays, while 90
                    // at speed 30 costs 3 and goes.
                    const double ca = ra.longitud / std::max<int>(ra.velocidad, 1);
                    const double cb = rb.longitud / std::max<int>(rb.velocidad, 1);
                    Borra_Carretera(nodos, carreteras, cb > ca ? lista[b] : lista[a]);
                    otra = true;
                }
        }
    }
    // Chains: a node between two roads of one speed is bridged.
    for (size_t n = nodos.size(); n-- > 0;) {
        if (n >= nodos.size() || !nodos[n] || nodos[n]->Num_Carreteras() != 2) continue;
        const int32_t r1 = nodos[n]->carreteras[0], r2 = nodos[n]->carreteras[1];
        if (r1 == r2) continue;
        TCarretera2& c1 = *carreteras[size_t(r1)];
        TCarretera2& c2 = *carreteras[size_t(r2)];
        const int32_t a = Otro_Extremo(c1, int32_t(n)), m = Otro_Extremo(c2, int32_t(n));
        // With a == m the bridged road would be a loop.
        if (c1.velocidad != c2.velocidad || a == m || a < 0 || m < 0) continue;
        const TPuntoCoord &pa = nodos[size_t(a)]->posicion, &pm = nodos[size_t(m)]->posicion, &pn = nodos[n]->posicion;
        const double dx = double(pm.longitud) - pa.longitud, dy = double(pm.latitud) - pa.latitud;
        const double l = std::hypot(dx, dy);
        // Coinciding neighbours: the distance to their point.
        const double desvio = (l > 0 ? std::fabs(dx * (double(pn.latitud) - pa.latitud) - dy * (double(pn.longitud) - pa.longitud)) / l
                                     : std::sqrt(Distancia2(pn, pa))) *
                              M_PI / 180 * 6400000;
        // A node is kept only when both roads are longer than 500 and it lies 300 m or more off
        // the straight line between its neighbours. The offset is turned from degrees into metres:
        // 0.001 degrees is about 112 m.
        if (!(c1.longitud <= 500 || c2.longitud <= 500 || desvio < 300)) continue;
        // The speeds are equal, so adding the lengths keeps the travel time.
        c1.longitud += c2.longitud;
        if (c1.inicio == int32_t(n)) c1.inicio = m;
        else c1.fin = m;
        // Node a already lists r1; m listed r2 and has to follow the road that remains.
        Cambia_Carretera(*nodos[size_t(m)], r2, r1);
        c2.inicio = c2.fin = -1;
        carreteras[size_t(r2)].reset();
        nodos[n].reset();
    }
    Renumera(red, nodos, carreteras);
    Comprueba_Grafo(nodos, carreteras);
}

// Closes the holes in both vectors and rewrites the indexes that point into them: roads in nodes,
// nodes in roads and node ranges in cells. The order of the survivors is kept, so a cell's nodes
// remain one run.
void TRedCreator::Renumera(TRedMapa& red, TExtremos& nodos, TCarreteras& carreteras)
{
    const size_t n = nodos.size();
    std::vector<int32_t> nuevo(n, -1), siguiente(n + 1, 0), anterior(n, -1);
    int32_t k = 0;
    for (size_t i = 0; i < n; i++) {
        if (nodos[i]) nuevo[i] = k++;
        anterior[i] = k - 1;
    }
    siguiente[n] = k;
    // For a hole, siguiente gives the next survivor and anterior the previous one. With nodes 1
    // and 3 of 0 to 4 gone, siguiente is 0, 1, 1, 2, 2 and anterior 0, 0, 1, 1, 2, so a cell from
    // 1 to 3 becomes 1 to 1.
    for (size_t i = n; i-- > 0;) siguiente[i] = nodos[i] ? nuevo[i] : siguiente[i + 1];
    std::vector<int32_t> nueva_carretera(carreteras.size(), -1);
    int32_t j = 0;
    for (size_t i = 0; i < carreteras.size(); i++)
        if (carreteras[i]) nueva_carretera[i] = j++;
    // Erased after the maps are made, since these are indexed by the old positions.
    std::erase_if(nodos, [](const auto& e) { return !e; });
    std::erase_if(carreteras, [](const auto& c) { return !c; });
    for (auto& e : nodos)
        for (int32_t& r : e->carreteras) r = nueva_carretera[size_t(r)];
    for (auto& c : carreteras) {
        if (c->inicio >= 0) c->inicio = nuevo[size_t(c->inicio)];
        if (c->fin >= 0) c->fin = nuevo[size_t(c->fin)];
    }
    for (auto& c : red.celdas) {
        const int32_t primero = c->primero, ultimo = c->ultimo;
        c->primero = siguiente[size_t(primero)];
        c->ultimo = anterior[size_t(ultimo)];
    }
    // A cell that lost all its nodes now has its last before its first: in the example above, 1 to
    // 1 becomes 1 to 0.
    std::erase_if(red.celdas, [](const auto& c) { return c->Num_Nodos() <= 0; });
}

// Tests the links both ways: the roads a node lists must exist and end at it, and the end nodes of
// a road must exist and list it. Throws at the first mismatch, which makes Crea fail with that
// text.
void TRedCreator::Comprueba_Grafo(const TExtremos& nodos, const TCarreteras& carreteras)
{
    for (size_t n = 0; n < nodos.size(); n++) {
        if (!nodos[n]) continue;
        for (int32_t r : nodos[n]->carreteras) {
            if (r < 0 || size_t(r) >= carreteras.size() || !carreteras[size_t(r)]) throw TErrorCreacionRed{"Error Grafo 1"};
            if (carreteras[size_t(r)]->inicio != int32_t(n) && carreteras[size_t(r)]->fin != int32_t(n))
                throw TErrorCreacionRed{"Error Grafo 2"};
        }
    }
    auto existe = [&](int32_t n) { return n >= 0 && size_t(n) < nodos.size() && nodos[size_t(n)]; };
    for (size_t r = 0; r < carreteras.size(); r++) {
        if (!carreteras[r]) continue;
        const TCarretera2& c = *carreteras[r];
        if (!existe(c.inicio)) throw TErrorCreacionRed{"Error Grafo 3"};
        if (!existe(c.fin)) throw TErrorCreacionRed{"Error Grafo 4"};
        if (Posicion_Carretera(*nodos[size_t(c.inicio)], int32_t(r)) < 0 ||
            Posicion_Carretera(*nodos[size_t(c.fin)], int32_t(r)) < 0)
            throw TErrorCreacionRed{"Error Grafo 5"};
    }
}
