// Whole-set tools of a polyline set: grouping by layer, dropping per-line styles and
// empty layers, moving duplicated lines away, naming lines from label points,
// merging sub-layers, deleting a layer, splitting a line by coincidence and moving
// everything by control vectors.

#include "maps/vector/Polilineas.h"

#include "coords/Transformacion_puntos.h"
#include "data/Atributos_lineas.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <set>
#include <vector>

namespace {

// Layer id that receives the polylines found to be duplicates; those already in it no longer serve
// to cover others.
constexpr int Capa_Duplicadas = 9999;
// Stands for no level. Quita_Estilos_Lineas compares against a slightly higher value, which avoids
// testing floats for equality.
constexpr float Sin_Nivel = -9999.0f;
// Degrees of one metre, to widen longitude/latitude extents by a radius in metres.
constexpr double Grados_Metro = 0.000008814735309704973;
// A point lies on the set when one of its vertices is this close.
constexpr double Radio_Coincidencia_Metros = 1.0;

// Extents within `metros` of each other; a degree of longitude shrinks with the
// cosine of the latitude.
bool Extremos_Cerca(const TRectCoordf& a, const TRectCoordf& b, double metros)
{
    if (!a.Es_Valido() || !b.Es_Valido()) return false;
    const double lat = std::max(std::fabs(double(a.lat_min)), std::fabs(double(a.lat_max)));
    const double margen = metros * Grados_Metro;
    // At latitude 60 the cosine is 0.5, so the longitude margin is twice the latitude one. The
    // floor of 0.01 keeps the division finite at the poles.
    const double margen_lon = margen / std::max(std::cos(lat * std::numbers::pi / 180), 0.01);
    return a.lon_min <= b.lon_max + margen_lon && b.lon_min <= a.lon_max + margen_lon &&
           a.lat_min <= b.lat_max + margen && b.lat_min <= a.lat_max + margen;
}

bool Es_Etiqueta_K(const DString& nombre)
{
    // The length is tested before the characters are read; only a capital K followed by a dot
    // counts.
    return nombre.Longitud() >= 2 && nombre[0] == 'K' && nombre[1] == '.';
}

} // namespace

// Groups the polylines in the order of the layer list; `j` is the first place not yet settled.
// With layers 1 and 2 and polylines of layers 2 1 2 1, the swaps give 1 2 2 1 and then 1 1 2 2.
// Order within a group may change, and polylines whose layer is not in the list end up last.
void TCjtoPolilineasCoords::Ordena_Por_Capa()
{
    int j = 0;
    for (int c = 0; c < capas.Num(); c++) {
        const int id = capas.Capa(c).id;
        for (int k = j; k < Num_Polilineas(); k++) {
            if (!Existe(k) || Polilinea(k).id_capa != id) continue;
            if (k != j) polilineas.Intercambia(j, k);
            j++;
        }
    }
    ordenado_por_capa = true;
}

void TCjtoPolilineasCoords::Quita_Estilos_Lineas()
{
    for (int i = 0; i < Num_Polilineas(); i++) {
        if (!Existe(i)) continue;
        TPolilineaCoords& p = Polilinea(i);
        // The level lives inside the attributes that are about to be dropped, so it is read first
        // and put back in fresh ones.
        const float nivel = p.atributos ? p.atributos->nivel : Sin_Nivel;
        p.atributos.reset();
        p.fuente.reset();
        if (nivel > -9998.0f) {
            p.Crea_Atributos();
            p.atributos->nivel = nivel;
        }
    }
}

void TCjtoPolilineasCoords::Elimina_Capas_Vacias()
{
    Asigna_Capas();
    capas.Elimina_Vacias();
}

// Moves a polyline to the duplicates layer when each of its vertices lies within the radius of
// some earlier polyline, not necessarily the same one for all. Only earlier ones count, so the
// first of two equal lines stays. The course of the line between its vertices is not checked.
void TCjtoPolilineasCoords::Simplifica_Duplicadas(double radio, TProyeccion* proy)
{
    if (!proy) return;
    Calcula_Proyectados(proy);
    // Extents are widened by the radius: parallel lines have extents that touch
    // nowhere though they lie within it.
    for (int i = 0; i < Num_Polilineas(); i++) {
        if (!Existe(i)) continue;
        TPolilineaCoords& p = Polilinea(i);
        const int n = p.puntos.Num();
        std::vector<bool> cubierto(size_t(n), false);
        int quedan = n;
        for (int j = 0; j < i && quedan > 0; j++) {
            if (!Existe(j)) continue;
            TPolilineaCoords& q = Polilinea(j);
            // Duplicates do not cover others, which prevents chains: with radius 1 and parallel
            // lines at 0, 0.8 and 1.6 metres, the second is a duplicate of the first, but the
            // third stays because only the second is near it.
            if (q.id_capa == Capa_Duplicadas || !Extremos_Cerca(q.extremos, p.extremos, radio)) continue;
            for (int k = 0; k < n; k++) {
                if (cubierto[size_t(k)]) continue;
                TDatosBuscaPolilinea d;
                d.proyeccion = proy;
                d.opciones = Busca_Vertices | Busca_Segmentos;
                d.radio = radio;
                if (q.Busca_Cercano(p.puntos.Elem(k), d)) {
                    cubierto[size_t(k)] = true;
                    quedan--;
                }
            }
        }
        // An empty polyline also has nothing left to cover, hence the test on n.
        if (n > 0 && quedan == 0) {
            p.id_capa = Capa_Duplicadas;
            p.capa = nullptr;
        }
    }
    Asigna_Capas();
}

// Each label names the first unnamed polyline, in index order, that has a vertex within the
// radius, and is then deleted; labels that match nothing stay. A negative layer means any layer.
// The walk goes backwards so that deleting a label does not shift those still to visit.
void TCjtoPolilineasCoords::Etiqueta_Lineas(int capa_lineas, int capa_etiquetas, bool excluir_k, double radio)
{
    for (int i = Num_Polilineas() - 1; i >= 0; i--) {
        if (!Existe(i)) continue;
        const TPolilineaCoords& l = Polilinea(i);
        // With a label layer, everything in it is a label. Without one, labels are the single
        // points that have a name.
        const bool etiqueta = capa_etiquetas >= 0
                                  ? l.id_capa == capa_etiquetas
                                  : (l.tipo == Polilinea_Punto || l.puntos.Num() == 1) && !l.nombre.Es_Vacia();
        if (!etiqueta || l.puntos.Num() == 0 || (excluir_k && Es_Etiqueta_K(l.nombre))) continue;
        const TPuntoCoord punto = l.puntos.Elem(0);
        bool dada = false;
        for (int j = 0; j < Num_Polilineas() && !dada; j++) {
            if (j == i || !Existe(j)) continue;
            TPolilineaCoords& m = Polilinea(j);
            // A named polyline is passed over, so a second label nearby goes on to another line
            // rather than replacing the name.
            if (!m.nombre.Es_Vacia() || (capa_lineas >= 0 && m.id_capa != capa_lineas)) continue;
            for (int k = 0; k < m.puntos.Num() && !dada; k++) {
                const TPuntoCoord& v = m.puntos.Elem(k);
                // Exact equality is tested apart because the distance must be strictly less than
                // the radius: with radius 0, coincident points still match.
                dada = (v.latitud == punto.latitud && v.longitud == punto.longitud) || v.Distancia(punto, 1) < radio;
            }
            if (dada) m.nombre = l.nombre;
        }
        // The label goes with its table record, so that polyline i keeps record i.
        if (dada) Borra_Polilinea(i);
    }
}

// Polylines of the sub-layers pass to the parent layer, both id and link, before the sub-layers
// are dropped; otherwise their links would point to layers no longer there.
void TCjtoPolilineasCoords::Fusiona_Subcapas(TCapaPolilineas& capa)
{
    if (!capa.Tiene_Subcapas()) return;
    Vector<int32_t> lista;
    capa.Subcapas().Lista_Ids(lista);
    std::set<int32_t> ids;
    for (int i = 0; i < lista.Num(); i++) ids.insert(lista[i]);
    for (int i = 0; i < Num_Polilineas(); i++) {
        if (!Existe(i) || !ids.count(Polilinea(i).id_capa)) continue;
        Polilinea(i).id_capa = capa.id;
        Polilinea(i).capa = &capa;
    }
    capa.subcapas.reset();
    Marca_Modificado();
}

void TCjtoPolilineasCoords::Borra_Capa(TCapaPolilineas& capa, bool con_polilineas)
{
    // Read now because `capa` may not outlive its removal from the list below.
    const int id = capa.id;
    const bool fija = capa.fija;
    // No polyline keeps a link to the deleted layers.
    for (int i = 0; i < Num_Polilineas(); i++)
        if (Existe(i) && Polilinea(i).capa && capa.Contiene_Capa(Polilinea(i).capa)) Polilinea(i).capa = nullptr;
    if (fija) categorias.Quita_Capa_Nivel(&capa);
    else capas.Quita_Capa(&capa);
    // Polylines that are kept retain the id of the layer and lose only the link to it.
    if (!con_polilineas) return;
    // Each polyline leaves with its table record, so that polyline i keeps record i.
    for (int i = Num_Polilineas() - 1; i >= 0; i--) {
        if (!Existe(i)) continue;
        const TPolilineaCoords& p = Polilinea(i);
        // A fixed layer owns its polylines by category, the others by layer id. Only the id of the
        // deleted layer itself is compared, not those of its sub-layers.
        if (fija ? p.categoria == id : p.id_capa == id) Borra_Polilinea(i);
    }
}

// Cuts a polyline into runs of vertices that lie on this set and runs that do not, added to
// `dentro` and `fuera`. Segments joining the two kinds go to `fuera`. With v0 v1 off, v2 v3 on and
// v4 off, the pieces are v0 v1 v2 outside, v2 v3 inside and v3 v4 outside.
void TCjtoPolilineasCoords::Separa_Polilinea_Coincidente(const TPolilineaCoords& polilinea,
                                                          TCjtoPolilineasCoords& fuera, TCjtoPolilineasCoords& dentro,
                                                          TProyeccion* proy)
{
    const int n = polilinea.puntos.Num();
    std::vector<bool> en(size_t(n), false);
    int cuantos = 0;
    for (int k = 0; k < n; k++) {
        TDatosBuscaPolilinea d;
        d.proyeccion = proy;
        d.opciones = Busca_Vertices;
        en[size_t(k)] = Busca_Polilinea_Punto(polilinea.puntos.Elem(k), d, Radio_Coincidencia_Metros, 0) >= 0;
        cuantos += en[size_t(k)];
    }
    // With no change of side the polyline is copied whole; an empty one counts as outside.
    if (cuantos == 0 || cuantos == n) {
        auto* copia = new TPolilineaCoords(nullptr);
        copia->Copia(polilinea);
        (cuantos == 0 ? fuera : dentro).Anyade_Polilinea(copia);
        return;
    }
    const auto empieza = [&](TCjtoPolilineasCoords& cjto) {
        auto* p = new TPolilineaCoords(nullptr);
        p->Copia_Atributos(polilinea);
        cjto.Anyade_Polilinea(p);
        return p;
    };
    TPolilineaCoords* pieza = empieza(en[0] ? dentro : fuera);
    pieza->puntos.Nuevo() = polilinea.puntos.Elem(0);
    for (int k = 1; k < n; k++) {
        const TPuntoCoord& v = polilinea.puntos.Elem(k);
        if (en[size_t(k)] == en[size_t(k - 1)]) {
            pieza->puntos.Nuevo() = v;
        } else if (en[size_t(k)]) {
            // The first coincident vertex both ends the outside piece and starts the inside one,
            // so no gap opens between them.
            pieza->puntos.Nuevo() = v;
            pieza = empieza(dentro);
            pieza->puntos.Nuevo() = v;
        } else {
            pieza = empieza(fuera);
            // The outside piece starts again from the last coincident vertex, which brings the
            // connecting segment with it.
            pieza->puntos.Nuevo() = polilinea.puntos.Elem(k - 1);
            pieza->puntos.Nuevo() = v;
        }
    }
    for (TCjtoPolilineasCoords* cjto : {&fuera, &dentro}) {
        for (int i = cjto->Num_Polilineas() - 1; i >= 0; i--) {
            if (!cjto->Existe(i)) continue;
            // A single coincident vertex between two others leaves an inside piece of one point,
            // dropped here. The pieces were filled directly, so their extents are still to be
            // computed.
            if (cjto->Polilinea(i).puntos.Num() < 2) cjto->Borra_Polilinea(i);
            else cjto->Polilinea(i).Calcula_Extremos();
        }
    }
}

// Each control polyline is a vector from its first point to its second. The vectors give a
// transformation in the plane of the projection, which is then applied to the rest of the set. If
// none can be used or the fit fails, nothing moves.
void TCjtoPolilineasCoords::Desplaza_Vectores_Control()
{
    std::vector<vector2D> origen, destino;
    for (int i = 0; i < Num_Polilineas(); i++) {
        if (!Existe(i) || Polilinea(i).tipo != Polilinea_Control || Polilinea(i).puntos.Num() == 0) continue;
        const TPolilineaCoords& p = Polilinea(i);
        vector2D a, b;
        if (!proyeccion.Coord_a_XY(p.puntos.Elem(0), a, -1) ||
            !proyeccion.Coord_a_XY(p.puntos.Elem(std::min(1, p.puntos.Num() - 1)), b, -1))
            continue;
        origen.push_back(a);
        destino.push_back(b);
    }
    TFilasTransformacion filas;
    if (origen.size() == 1) {
        // One vector fixes a shift and no more.
        const vector2D d = destino[0] - origen[0];
        // Each row holds the factors of x and y and then the shift: a vector from (10, 20) to (13,
        // 18) gives (1, 0, 3) and (0, 1, -2).
        filas.Anyadir(vector3D(1, 0, d.x));
        filas.Anyadir(vector3D(0, 1, d.y));
    } else if (origen.empty() || !Calcula_Transformacion_Puntos(int(origen.size()), origen.data(),
                                                                destino.data(), false, filas)) {
        return;
    }
    Transforma_Matriz(filas, proyeccion);
}

// Applies the two rows to the projected points and converts them back to coordinates. Control
// polylines stay where they are, and one that cannot be projected is left untouched.
void TCjtoPolilineasCoords::Transforma_Matriz(const Vector<vector3D>& filas, TProyeccion& plano)
{
    if (filas.Num() < 2) return;
    const vector3D& fx = filas[0];
    const vector3D& fy = filas[1];
    for (int i = 0; i < Num_Polilineas(); i++) {
        if (!Existe(i) || Polilinea(i).tipo == Polilinea_Control) continue;
        TPolilineaCoords& p = Polilinea(i);
        if (!p.Calcula_Proyectados(&plano, false)) continue;
        for (int k = 0; k < p.puntos.Num() && k < p.proyectados.Num(); k++) {
            vector2D& v = p.proyectados.Elem(k);
            // Both components are computed from the old point before it is replaced; assigning x
            // first would spoil y.
            v = vector2D(fx.x * v.x + fx.y * v.y + fx.z, fy.x * v.x + fy.y * v.y + fy.z);
            plano.XY_a_Coord(v, p.puntos.Elem(k), -1);
        }
        p.Calcula_Extremos();
        p.Marca_Modificado();
    }
    Asigna_Capas();
}
